// cuprex-monkey SEED [EVENTS]: writes to standard output a random but valid
// cuprex-replay script of EVENTS input lines (500 when not given), the same
// for the same seed on every machine. The script moves the mouse anywhere,
// presses both buttons, presses every key that the main loop and each dialog
// know (and keys they ignore), loads the files of the run's directory through
// the chooser and saves under typed names. It ends so that the program quits
// with its report, whatever dialog is open.
//
// The generator follows which dialog the keys reach. Where the program may
// differ from that model (a save or a load that fails waits for one key; the
// group manager does not open without a board; an outline starts only from
// Idle with a current group; a name prompt needs a board or a group) it sends
// keys that mean the same in either case, and the closing keys end the
// program from any state.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// ---- random numbers -----------------------------------------------------------

// splitmix64: the same sequence everywhere, unlike the standard distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Percent(int p) { return Below(100) < p; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  std::uint64_t state_;
};

// ---- key tables -----------------------------------------------------------------

// The main loop's keys (script key names); F2 shows the copper view, F3 the
// design check, Tab and Shift+Tab then move the view to its findings.
constexpr const char* kMainViewKeys[] = {"L",    "l",     "G",  "g",  "+",   "A",        "a",
                                         "P",    "p",     "-",  "Z",  "z",   "Up",       "Down",
                                         "Left", "Right", "F2", "F3", "Tab", "Shift+Tab"};
// Edit keys that open nothing: while an outline is drawn they wait for it.
constexpr const char* kMainEditKeys[] = {"R",      "r", "E", "e", "Delete", "Insert", "Ctrl+Z",
                                         "Ctrl+Y", "M", "m", "D", "d",      "V",      "v"};
// Keys that no table of the main loop holds (Alt+X is left out: it quits).
constexpr const char* kMainIgnoredKeys[] = {"x",     "K",     "n",    "Enter", "Backspace", "1",
                                            "Home",  "End",   "PgUp", "F10",   "F5",        "Alt+A",
                                            "Alt+Q", "Alt+M", "?",    "%"};
// Keys that do nothing while an outline is drawn.
constexpr const char* kOutlineIgnoredKeys[] = {"x", "1", "Home", "F5", "Alt+Q", "%", "k"};
// Characters typed into a name prompt: kept ones, and ones that no name
// keeps. None of them does anything in the main loop or the group manager
// beyond a mark, in case the prompt did not open (no board, no groups).
constexpr std::string_view kPromptCharacters =
    "bcfhiqstuwxyBCFHIQSTUWXY0123456789 :/?.,_@[]{}~;<=>";
// Names typed whole into a name prompt, the longest beyond 64 characters.
constexpr const char* kPromptNames[] = {
    "Zdroj",       "U1",
    "x",           " y",
    "Ab Cd/12:3?", "0123456789012345678901234567890123456789012345678901234567890123456789"};
// Keys that the menu ignores.
constexpr const char* kMenuIgnoredKeys[] = {
    "b",      "x",     "Space", "1",   "Up",        "Down", "Left", "Right", "Insert",
    "Delete", "Alt+X", "F1",    "Tab", "Backspace", "L",    "z",    "PgDn"};
// Characters that make a file name.
constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._";
// Keys that the save-as prompt refuses.
constexpr const char* kSaveAsForbiddenKeys[] = {
    "Space", "-",    "*",      "\\",   "/",  ":",     "?",     "\"", "<", ">",
    "|",     ",",    ";",      "=",    "@",  "[",     "]",     "~",  "!", "Tab",
    "Up",    "Left", "Delete", "Home", "F2", "Alt+X", "Alt+K", "+",  "#", "&"};
// Names typed whole into the prompt: the directory X.CUP, files of the run's
// directory, names at and past the length limit, names without or with a dot.
constexpr const char* kSaveAsNames[] = {
    "X",    "VALID", "NESTED", "DEEP",     "MEM",       "LOCKED",
    "FIFO", "NOVY",  "JUNK",   "a",        "abc.cup",   "A.B",
    ".",    "..",    "...",    "12345678", "123456789", "ABCDEFGHIJKLMNOP",
    "_",    "x.CUP", "DANGLE", "NOBOARD",  "EMPTY",     "Q.cup",
    "TWO"};
constexpr const char* kChooserIgnoredKeys[] = {"Left",   "Right", "Space", "a",    "x",
                                               "Insert", "Alt+X", "Home",  "PgDn", "Tab"};
constexpr const char* kGroupKeys[] = {"Up", "Down", "Left", "Right", "Space", "Insert"};
// Keys that change the tree: new groups after the cursor's and below it,
// removing one that holds nothing.
constexpr const char* kGroupTreeKeys[] = {"N", "n", "V", "v", "Delete"};
// The letters of the arrows and Insert as characters do nothing in the manager.
constexpr const char* kGroupIgnoredKeys[] = {"H", "P",     "M",    "K",   "R",
                                             "x", "Alt+X", "Home", "Tab", "Backspace"};

// World positions of some points of the corpus files (whole units).
constexpr std::pair<int, int> kCorpusPoints[] = {
    {10, 20},   {30, -4},    {-120, 80}, {150, 90},  {7, 8},      {-60, -60},
    {-80, 40},  {200, -100}, {140, 54},  {111, 101}, {67, 134},   {14, 149},
    {-41, 144}, {-91, 119},  {-128, 79}, {-148, 27}, {-147, -28}, {-127, -79}};

// ---- the script -------------------------------------------------------------------

enum class Mode {
  Main,
  Menu,
  SaveAs,
  Chooser,
  GroupManager,
  Outlining,
  NamePrompt,
  Settings,
  SettingsPrompt
};

// The settings dialog's rows: the first nine are typed (a length, the edge
// group's name), the last three choices that Enter changes.
constexpr int kSettingRows = 12;
constexpr int kTypedSettingRows = 9;
constexpr int kEdgeGroupRow = 6;
// Values typed into the settings: lengths in and out of range, and junk.
constexpr const char* kSettingValues[] = {"0.4",
                                          "2",
                                          "0,8",
                                          "0.0396875",
                                          "0",
                                          "100",
                                          "1000",
                                          "0.0000000001",
                                          "1.2.3",
                                          ".",
                                          "99999999999999999999",
                                          "0.8",
                                          "1.6",
                                          "x"};

class Monkey {
 public:
  Monkey(std::uint64_t seed, int events) : random_(seed), seed_(seed), budget_(events) {
    // Where the points of VALID.CUP and of NESTED.CUP's ring stand in the
    // view at start-up (zoom 100, the world origin at the centre 320, 180),
    // so that the points of loaded boards get dragged and their connections
    // split and deleted.
    for (const auto& [x, y] : kCorpusPoints) spots_.emplace_back(320 + x, 180 + y);
  }

  std::string Write() {
    Line("# cuprex-monkey " + std::to_string(seed_) + " " + std::to_string(budget_));
    while (events_ < budget_ && !quit_) Step();
    Close();
    return out_;
  }

 private:
  // ---- lines

  void Line(const std::string& text) {
    out_ += text;
    out_ += '\n';
  }
  // An input line; the budget counts these.
  void Event(const std::string& text) {
    Line(text);
    ++events_;
  }
  void Key(std::string_view name) { Event("key " + std::string(name)); }
  void Pass(int n = 1) { Line(n == 1 ? "pass" : "pass " + std::to_string(n)); }
  // Mostly one pass after an input, sometimes none (the inputs pile up in
  // the queue), sometimes several.
  void MaybePass() {
    const int roll = random_.Below(100);
    if (roll < 15) return;
    if (roll < 85) return Pass();
    if (roll < 98) return Pass(random_.Between(2, 5));
    Pass(random_.Between(10, 40));
  }
  // In a dialog, a pass is a number of polls with no key.
  void MaybeDialogPass() {
    if (random_.Percent(20)) Pass(random_.Between(1, 3));
  }

  // ---- the mouse

  void MoveTo(int x, int y) {
    x = x < 0 ? 0 : (x > 639 ? 639 : x);
    y = y < 0 ? 0 : (y > 479 ? 479 : y);
    mouseX_ = x;
    mouseY_ = y;
    Event("move " + std::to_string(x) + " " + std::to_string(y));
  }
  // Anywhere, mostly in the drawing area, often back on a spot where a point
  // was probably made, so that connections meet and points get dragged.
  void RandomMove() {
    const int roll = random_.Below(100);
    if (roll < 10) return MoveTo(random_.Below(640), random_.Below(480));
    if (roll < 15) return MoveTo(random_.Pick(kEdgesX), random_.Between(0, 479));
    if (roll < 55 || spots_.empty()) {
      return MoveTo(random_.Between(10, 630), random_.Between(10, 350));
    }
    if (roll < 80) {
      const auto& spot = spots_[random_.Below(static_cast<int>(spots_.size()))];
      return MoveTo(spot.first + random_.Between(-3, 3), spot.second + random_.Between(-3, 3));
    }
    // Between two spots: on or near a connection.
    const auto& a = spots_[random_.Below(static_cast<int>(spots_.size()))];
    const auto& b = spots_[random_.Below(static_cast<int>(spots_.size()))];
    MoveTo((a.first + b.first) / 2 + random_.Between(-4, 4),
           (a.second + b.second) / 2 + random_.Between(-4, 4));
  }
  void RememberSpot() {
    if (mouseX_ < 10 || mouseX_ > 630 || mouseY_ < 10 || mouseY_ > 350) return;
    if (spots_.size() < 40) {
      spots_.emplace_back(mouseX_, mouseY_);
    } else {
      spots_[random_.Below(40)] = {mouseX_, mouseY_};
    }
  }
  void Button(bool left, bool down) {
    bool& state = left ? leftDown_ : rightDown_;
    state = down;
    Event(std::string(down ? "press " : "release ") + (left ? "left" : "right"));
  }

  // ---- the main loop

  void Step() {
    switch (mode_) {
      case Mode::Main:
        return MainStep();
      case Mode::Menu:
        return MenuStep();
      case Mode::SaveAs:
        return SaveAsStep();
      case Mode::Chooser:
        return ChooserStep();
      case Mode::GroupManager:
        return GroupManagerStep();
      case Mode::Outlining:
        return OutliningStep();
      case Mode::NamePrompt:
        return NamePromptStep();
      case Mode::Settings:
        return SettingsStep();
      case Mode::SettingsPrompt:
        return SettingsPromptStep();
    }
  }

  void MainStep() {
    const int roll = random_.Below(1000);
    if (roll < 250) {
      RandomMove();
    } else if (roll < 265) {
      Event(random_.Percent(50) ? "wheel up" : "wheel down");
    } else if (roll < 278) {
      ViewDrag();
    } else if (roll < 283) {
      KeyHelp();
    } else if (roll < 293) {
      // An outline of the current group; it does not start outside Idle or
      // without a group, and then Enter and the other keys of the outline
      // mean nothing or what they mean on the main screen.
      Key(random_.Percent(50) ? "O" : "o");
      mode_ = Mode::Outlining;
    } else if (roll < 300) {
      Key(random_.Percent(50) ? "J" : "j");
      OpenNamePrompt(Mode::Main);
      return;
    } else if (roll < 400) {
      Key("Space");
      RememberSpot();
    } else if (roll < 440) {
      Connect();
    } else if (roll < 470) {
      Drag();
    } else if (roll < 540) {
      Button(true, !leftDown_);
    } else if (roll < 570) {
      Button(false, !rightDown_);
    } else if (roll < 700) {
      Key(random_.Pick(kMainViewKeys));
    } else if (roll < 800) {
      Key(random_.Pick(kMainEditKeys));
    } else if (roll < 880) {
      Key("Esc");
      mode_ = Mode::Menu;
    } else if (roll < 930) {
      Key(random_.Pick(kMainIgnoredKeys));
    } else if (roll < 960) {
      RawBytes();
    } else if (roll < 990) {
      ZoomBurst();
    } else if (roll < 999) {
      UndoBurst();
    } else if (random_.Percent(10)) {
      // Rarely the program is ended from the main loop in the middle.
      Key("Alt+X");
      quit_ = true;
    } else {
      Key("Space");
    }
    MaybePass();
  }

  // A connection between two places, often spots seen before.
  void Connect() {
    RandomMove();
    Key("Space");
    RememberSpot();
    Pass(random_.Between(1, 3));
    RandomMove();
    Pass();
    Key("Space");
    RememberSpot();
    Pass(random_.Between(1, 3));
  }

  // The left button held while the mouse moves.
  void Drag() {
    if (!spots_.empty() && random_.Percent(70)) {
      const auto& spot = spots_[random_.Below(static_cast<int>(spots_.size()))];
      MoveTo(spot.first, spot.second);
    } else {
      RandomMove();
    }
    Pass();
    Button(true, true);
    Pass();
    for (int i = random_.Between(1, 6); i > 0; --i) {
      MoveTo(mouseX_ + random_.Between(-60, 60), mouseY_ + random_.Between(-60, 60));
      if (random_.Percent(70)) Pass();
    }
    Button(true, false);
    RememberSpot();
  }

  // Takes back several steps, often past the first, then does some again.
  void UndoBurst() {
    for (int i = random_.Between(1, 12); i > 0; --i) {
      Key("Ctrl+Z");
      Pass();
    }
    for (int i = random_.Between(0, 12); i > 0; --i) {
      Key("Ctrl+Y");
      Pass();
    }
  }

  // The middle button held while the mouse moves, the wheel turned on the way.
  void ViewDrag() {
    RandomMove();
    Event("press middle");
    MaybePass();
    for (int i = random_.Between(1, 6); i > 0; --i) {
      if (random_.Percent(20)) Event("wheel up");
      MoveTo(mouseX_ + random_.Between(-80, 80), mouseY_ + random_.Between(-80, 80));
      if (random_.Percent(70)) Pass();
    }
    Event("release middle");
  }

  // F1 waits for any key and does nothing else with it.
  void KeyHelp() {
    Key("F1");
    MaybePass();
    Key(random_.Percent(50) ? "Esc" : random_.Pick(kMainViewKeys));
  }

  // Zooms to a limit and back, or pans far, in one go.
  void ZoomBurst() {
    const char* key =
        random_.Percent(50) ? (random_.Percent(50) ? "+" : "-") : random_.Pick(kMainViewKeys);
    for (int i = random_.Between(5, 25); i > 0; --i) {
      Key(key);
      Pass();
    }
  }

  // Bytes that no key name gives: extended keys with any scan code but
  // Alt+X's, bytes above 127 and control characters. A lone 0 is never sent:
  // it would take the next key as its scan code.
  void RawBytes() {
    const int roll = random_.Below(3);
    int byte = 0;
    if (roll == 0) {
      do {
        byte = random_.Between(1, 255);
      } while (byte == 0x2D);
      Event("raw 0 " + std::to_string(byte));
      return;
    }
    if (roll == 1) {
      byte = random_.Between(128, 255);
    } else {
      do {
        byte = random_.Between(1, 31);
      } while (byte == 8 || byte == 13 || byte == 27);
    }
    Event("raw " + std::to_string(byte));
  }

  // ---- the menu

  void MenuStep() {
    const int roll = random_.Below(1000);
    if (roll < 230) {
      Key(random_.Percent(50) ? "N" : "n");
      mode_ = Mode::Chooser;
      chooserMoved_ = false;
    } else if (roll < 380) {
      Key(random_.Percent(50) ? "U" : "u");
      AfterFileOperation();
    } else if (roll < 560) {
      Key(random_.Percent(50) ? "A" : "a");
      mode_ = Mode::SaveAs;
      saveAsTyped_ = false;
    } else if (roll < 740) {
      Key(random_.Percent(50) ? "G" : "g");
      mode_ = Mode::GroupManager;
    } else if (roll < 860) {
      Key(random_.Percent(50) ? "Enter" : "Esc");
      mode_ = Mode::Main;
    } else if (roll < 900) {
      Key(random_.Percent(50) ? "V" : "v");
      mode_ = Mode::Settings;
      settingRow_ = 0;
    } else if (roll < 999) {
      Key(random_.Pick(kMenuIgnoredKeys));
    } else {
      Key(random_.Percent(50) ? "K" : "k");
      quit_ = true;
    }
    MaybeDialogPass();
  }

  // A save or a load that fails shows why and waits for a key, which it
  // consumes; "x" is that key, or else a key that the main loop ignores.
  void AfterFileOperation() {
    mode_ = Mode::Main;
    Pass();
    Key("x");
    MaybePass();
  }

  // ---- the save-as prompt

  void SaveAsStep() {
    if (!saveAsTyped_) {
      saveAsTyped_ = true;
      // Usually the old name goes first, as a user would do it.
      if (random_.Percent(70)) {
        for (int i = random_.Between(0, 14); i > 0; --i) Key("Backspace");
      }
      if (random_.Percent(60)) {
        Event("type " + std::string(random_.Pick(kSaveAsNames)));
        MaybeDialogPass();
        return;
      }
    }
    const int roll = random_.Below(100);
    if (roll < 45) {
      Key(std::string(1, kNameCharacters[random_.Below(static_cast<int>(kNameCharacters.size()))]));
    } else if (roll < 60) {
      Key(random_.Pick(kSaveAsForbiddenKeys));
    } else if (roll < 70) {
      Key("Backspace");
    } else if (roll < 73) {
      RawBytes();
    } else if (roll < 90) {
      Key("Enter");
      AfterFileOperation();
      return;
    } else {
      Key("Esc");
      mode_ = Mode::Main;
    }
    MaybeDialogPass();
  }

  // ---- the file chooser

  void ChooserStep() {
    if (!chooserMoved_) {
      // Down to any of the files, so that every one gets loaded.
      chooserMoved_ = true;
      for (int i = random_.Below(40); i > 0; --i) Key("Down");
      MaybeDialogPass();
      return;
    }
    const int roll = random_.Below(100);
    if (roll < 35) {
      Key("Down");
    } else if (roll < 55) {
      Key("Up");
    } else if (roll < 62) {
      Key(random_.Pick(kChooserIgnoredKeys));
    } else if (roll < 65) {
      for (int i = random_.Between(10, 40); i > 0; --i) Key("Down");
    } else if (roll < 88) {
      Key("Enter");
      AfterFileOperation();
      return;
    } else {
      Key("Esc");
      mode_ = Mode::Main;
    }
    MaybeDialogPass();
  }

  // ---- the group manager

  void GroupManagerStep() {
    const int roll = random_.Below(100);
    if (roll < 62) {
      Key(random_.Pick(kGroupKeys));
    } else if (roll < 70) {
      Key(random_.Pick(kGroupTreeKeys));
    } else if (roll < 73) {
      Key(random_.Percent(50) ? "J" : "j");
      OpenNamePrompt(Mode::GroupManager);
      return;
    } else if (roll < 76) {
      Key(random_.Pick(kGroupIgnoredKeys));
    } else if (roll < 80) {
      for (int i = random_.Between(10, 30); i > 0; --i) Key(random_.Percent(70) ? "Down" : "Right");
    } else if (roll < 90) {
      Key("Enter");
      mode_ = Mode::Main;
    } else {
      Key("Esc");
      mode_ = Mode::Main;
    }
    MaybeDialogPass();
  }

  // ---- an outline being drawn

  void OutliningStep() {
    const int roll = random_.Below(100);
    if (roll < 30) {
      RandomMove();
    } else if (roll < 55) {
      Key("Space");
    } else if (roll < 63) {
      Key("Backspace");
    } else if (roll < 75) {
      Key(random_.Pick(kMainViewKeys));
    } else if (roll < 83) {
      Key(random_.Pick(kMainEditKeys));  // waits until the outline ends
    } else if (roll < 86) {
      Button(false, !rightDown_);
    } else if (roll < 90) {
      Key(random_.Pick(kOutlineIgnoredKeys));
    } else {
      // Enter mostly: where no outline started it means nothing, while Esc
      // would open the menu.
      Key(random_.Percent(75) ? "Enter" : "Esc");
      mode_ = Mode::Main;
    }
    MaybePass();
  }

  // ---- the prompt for a new name (J on the main screen and in the manager)

  void OpenNamePrompt(Mode back) {
    promptBack_ = back;
    mode_ = Mode::NamePrompt;
    if (random_.Percent(60)) {
      for (int i = random_.Between(0, 70); i > 0; --i) Key("Backspace");
    }
  }

  void NamePromptStep() {
    const int roll = random_.Below(100);
    if (roll < 50) {
      const char c = kPromptCharacters[random_.Below(static_cast<int>(kPromptCharacters.size()))];
      Key(c == ' ' ? std::string("Space") : std::string(1, c));
    } else if (roll < 65) {
      Key("Backspace");
    } else if (roll < 75) {
      Event("type " + std::string(random_.Pick(kPromptNames)));
    } else if (roll < 95) {
      Key("Enter");
      mode_ = promptBack_;
    } else {
      // Esc only in the manager: on the main screen a prompt that did not
      // open (no board) would let it open the menu.
      Key(promptBack_ == Mode::GroupManager ? "Esc" : "Enter");
      mode_ = promptBack_;
    }
    if (mode_ == Mode::NamePrompt) {
      MaybeDialogPass();
    } else if (mode_ == Mode::Main) {
      MaybePass();
    }
  }

  // ---- the fabrication settings (the menu's V)

  void SettingsStep() {
    const int roll = random_.Below(100);
    if (roll < 30) {
      Key("Down");
      if (settingRow_ + 1 < kSettingRows) ++settingRow_;
    } else if (roll < 50) {
      Key("Up");
      if (settingRow_ > 0) --settingRow_;
    } else if (roll < 85) {
      Key("Enter");
      if (settingRow_ < kTypedSettingRows) mode_ = Mode::SettingsPrompt;
    } else if (roll < 90) {
      Key(random_.Pick(kGroupIgnoredKeys));
    } else {
      Key("Esc");
      mode_ = Mode::Main;
    }
    MaybeDialogPass();
  }

  void SettingsPromptStep() {
    const int roll = random_.Below(100);
    if (roll < 40) {
      const bool name = settingRow_ == kEdgeGroupRow && random_.Percent(50);
      Event("type " +
            std::string(name ? random_.Pick(kPromptNames) : random_.Pick(kSettingValues)));
    } else if (roll < 55) {
      Key("Backspace");
    } else if (roll < 65) {
      Key(random_.Pick(kSaveAsForbiddenKeys));
    } else {
      Key(random_.Percent(85) ? "Enter" : "Esc");
      mode_ = Mode::Settings;
    }
    MaybeDialogPass();
  }

  // ---- the end

  // Buttons up, Esc for a dialog left open, then Alt+X. The alternation of
  // Alt+X and Esc after it ends the program from any state the model may
  // have missed: Esc closes every dialog and a waiting message takes any key,
  // while Alt+X quits from the main loop and is ignored everywhere else.
  void Close() {
    Line("# closing");
    if (leftDown_) Button(true, false);
    if (rightDown_) Button(false, false);
    if (mode_ != Mode::Main) Key("Esc");
    Pass();
    for (int i = 0; i < 3; ++i) {
      Key("Alt+X");
      Pass(kDrainPasses);
      if (i < 2) {
        Key("Esc");
        Pass(2);
      }
    }
  }

  // Keys sent without a pass of their own wait in the queue; the main loop
  // takes one a pass, so the last ones need as many passes to be read. The
  // program quits as soon as Alt+X is read and leaves the rest unread.
  static constexpr int kDrainPasses = 400;
  static constexpr int kEdgesX[] = {0, 9, 10, 11, 320, 629, 630, 631, 639};

  Random random_;
  std::uint64_t seed_;
  int budget_;
  int events_ = 0;
  std::string out_;
  Mode mode_ = Mode::Main;
  bool quit_ = false;
  bool leftDown_ = false;
  bool rightDown_ = false;
  Mode promptBack_ = Mode::Main;  // where a name prompt returns to
  bool saveAsTyped_ = false;      // the prompt has had its first keys
  bool chooserMoved_ = false;     // the chooser has had its first keys
  int settingRow_ = 0;            // the settings dialog's cursor
  int mouseX_ = 0;
  int mouseY_ = 0;
  std::vector<std::pair<int, int>> spots_;  // where a point was probably made
};

bool ParseCount(const char* text, std::uint64_t& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 0;
  std::uint64_t events = 500;
  if (argc < 2 || argc > 3 || !ParseCount(argv[1], seed) ||
      (argc == 3 && (!ParseCount(argv[2], events) || events > 10000000))) {
    std::fprintf(stderr, "usage: cuprex-monkey SEED [EVENTS]\n");
    return 2;
  }
  const std::string script = Monkey(seed, static_cast<int>(events)).Write();
  return std::fwrite(script.data(), 1, script.size(), stdout) == script.size() &&
                 std::fflush(stdout) == 0
             ? 0
             : 1;
}
