/*
 * Turns the text of a replay script into a list of commands. ParseReplayScript cuts the text into
 * lines, skips blank ones and comments, and gives each remaining line to a LineParser, which
 * splits it into words, chooses a parse method by the first word and fills the fields of that
 * operation. The first invalid line ends the work, with its number and a message in the error.
 * Words are views into the caller's text, which must stay alive during parsing; the results hold
 * copies.
 */
#include "platform/replay_script.h"

#include <algorithm>
#include <charconv>

#include "platform/ascii_text.h"
#include "platform/key_map.h"

namespace {

bool IsPrintable(char c) { return c >= 32 && c <= 126; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Trailing blanks leave i equal to start, so no empty word is added.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Decimal or 0x hexadecimal, no sign; false when not a number or out of range.
bool ParseNumber(std::string_view word, long long maxValue, long long& value) {
  int base = 10;
  // "0x1F" is read as 31. A bare "0x" is too short for this branch and fails below, since decimal
  // parsing stops at the x.
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    word.remove_prefix(2);
  }
  if (word.empty()) return false;
  long long parsed = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), parsed, base);
  // The number must fill the whole word, so "12a" is refused. from_chars itself takes a minus
  // sign, hence the test for negative values. The caller's value changes only on success.
  if (ec != std::errc() || end != word.data() + word.size() || parsed < 0 || parsed > maxValue) {
    return false;
  }
  value = parsed;
  return true;
}

// Parses one line, which must hold at least one word because Parse reads words_[0];
// ParseReplayScript ensures this by skipping blank lines first. It borrows both the text and the
// error object.
class LineParser {
 public:
  LineParser(int lineNumber, std::string_view text, ReplayError& error)
      : lineNumber_(lineNumber), text_(text), words_(SplitWords(text)), error_(error) {}

  // False (with the error set) when the line is not valid.
  bool Parse(ReplayLine& line) {
    line.lineNumber = lineNumber_;
    const std::string_view command = words_[0];
    if (command == "move") return ParseMove(line);
    if (command == "press" || command == "release") return ParseButton(line);
    if (command == "wheel") return ParseWheel(line);
    if (command == "key") return ParseKey(line);
    if (command == "type") return ParseType(line);
    if (command == "raw") return ParseRaw(line);
    if (command == "pass") return ParsePass(line);
    if (command == "shot") return ParseShot(line);
    if (command == "wait") return ParseWait(line);
    return Fail("unknown command '" + std::string(command) + "'");
  }

 private:
  // Returns false in every case, so that a parse method can set the error and leave in one
  // statement.
  bool Fail(const std::string& message) {
    error_.lineNumber = lineNumber_;
    error_.message = message;
    return false;
  }

  // The count includes the command word: "move X Y" needs 3.
  bool WantWords(std::size_t count, const char* usage) {
    if (words_.size() == count) return true;
    return Fail(std::string("expected '") + usage + "'");
  }

  // Everything after the command word and the one space that follows it.
  std::string_view Rest() const {
    // Works on the raw text instead of the words so that inner blanks survive: "type  a" with two
    // spaces gives " a". Leading blanks go first, so that the cut by the command's length hits the
    // command itself.
    std::string_view rest = text_;
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    rest.remove_prefix(words_[0].size());
    if (!rest.empty()) rest.remove_prefix(1);
    return rest;
  }

  bool ParseMove(ReplayLine& line) {
    if (!WantWords(3, "move X Y")) return false;
    long long x = 0, y = 0;
    // The limits are the last column and row of the 640 x 480 screen.
    if (!ParseNumber(words_[1], 639, x)) return Fail("move: X must be a number 0..639");
    if (!ParseNumber(words_[2], 479, y)) return Fail("move: Y must be a number 0..479");
    line.op = ReplayOp::Move;
    line.x = static_cast<int>(x);
    line.y = static_cast<int>(y);
    return true;
  }

  bool ParseButton(ReplayLine& line) {
    const bool press = words_[0] == "press";
    if (!WantWords(2, press ? "press left|right|middle" : "release left|right|middle")) {
      return false;
    }
    if (words_[1] == "left") {
      line.button = MouseButton::Left;
    } else if (words_[1] == "right") {
      line.button = MouseButton::Right;
    } else if (words_[1] == "middle") {
      line.button = MouseButton::Middle;
    } else {
      return Fail("unknown button '" + std::string(words_[1]) + "' (left, right or middle)");
    }
    line.op = press ? ReplayOp::Press : ReplayOp::Release;
    return true;
  }

  bool ParseWheel(ReplayLine& line) {
    if (!WantWords(2, "wheel up|down")) return false;
    if (words_[1] == "up") {
      line.notch = 1;
    } else if (words_[1] == "down") {
      line.notch = -1;
    } else {
      return Fail("unknown wheel direction '" + std::string(words_[1]) + "' (up or down)");
    }
    line.op = ReplayOp::Wheel;
    return true;
  }

  bool ParseKey(ReplayLine& line) {
    if (!WantWords(2, "key NAME")) return false;
    line.op = ReplayOp::Keys;
    if (!LookUpKeyName(words_[1], line.keys)) {
      return Fail("unknown key name '" + std::string(words_[1]) + "'");
    }
    return true;
  }

  bool ParseType(ReplayLine& line) {
    const std::string_view rest = Rest();
    if (rest.empty()) return Fail("type: no text after 'type '");
    line.op = ReplayOp::Keys;
    for (char c : rest) {
      // A tab is refused here too. Keys gathered before a bad character are lost with the line,
      // which is not added to the script.
      if (!IsPrintable(c)) return Fail("type: only printable ASCII characters can be typed");
      line.keys.push_back(static_cast<std::uint8_t>(c));
    }
    return true;
  }

  bool ParseRaw(ReplayLine& line) {
    if (words_.size() < 2) return Fail("expected 'raw N ...'");
    line.op = ReplayOp::Keys;
    // Starts after the command word; "raw 0 0x2D" queues the two bytes 0 and 45.
    for (std::size_t i = 1; i < words_.size(); ++i) {
      long long value = 0;
      if (!ParseNumber(words_[i], 255, value)) {
        return Fail("raw: '" + std::string(words_[i]) + "' is not a byte (0..255 or 0x00..0xFF)");
      }
      line.keys.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
  }

  bool ParsePass(ReplayLine& line) {
    line.op = ReplayOp::Pass;
    line.count = 1;
    if (words_.size() == 1) return true;
    if (!WantWords(2, "pass [N]")) return false;
    long long count = 0;
    // ParseNumber lets 0 through, so the lower limit is tested here. The upper limit keeps the
    // value within an int for the cast below.
    if (!ParseNumber(words_[1], 1000000000, count) || count < 1) {
      return Fail("pass: N must be a number 1..1000000000");
    }
    line.count = static_cast<int>(count);
    return true;
  }

  bool ParseShot(ReplayLine& line) {
    // Taken from the raw text, so a file name may contain spaces; only blanks at its end are
    // trimmed.
    std::string_view path = Rest();
    while (!path.empty() && IsBlank(path.back())) path.remove_suffix(1);
    if (path.empty()) return Fail("expected 'shot FILE'");
    // The length test refuses a name that is nothing but the extension, such as ".png".
    if (path.size() <= 4 || (!EndsWithNoCase(path, ".png") && !EndsWithNoCase(path, ".ppm"))) {
      return Fail("shot: the file name must end in .png or .ppm");
    }
    line.op = ReplayOp::Shot;
    line.path = std::string(path);
    return true;
  }

  // Seconds with at most three decimals: "2", "0.5", "1.250".
  bool ParseWait(ReplayLine& line) {
    constexpr const char* kRule =
        "wait: SECONDS must be a number 0..1000000000 with at most 3 decimals";
    if (!WantWords(2, "wait SECONDS")) return false;
    std::string_view word = words_[1];
    const std::size_t dot = word.find('.');
    std::string_view whole = word.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? "" : word.substr(dot + 1);
    // Refuses ".5", "2." and "1.2345": digits must stand before the point, and one to three after
    // it if there is one.
    if (whole.empty() || fraction.size() > 3 || (dot != std::string_view::npos && fraction.empty()))
      return Fail(kRule);
    long long seconds = 0, thousandths = 0;
    // The digit test comes first because ParseNumber alone would accept hexadecimal such as
    // "0x10".
    if (!IsDigits(whole) || !ParseNumber(whole, 1000000000, seconds)) return Fail(kRule);
    if (!fraction.empty() && (!IsDigits(fraction) || !ParseNumber(fraction, 999, thousandths)))
      return Fail(kRule);
    // Scales the fraction to thousandths by its number of digits: "0.5" gives 5, then 50, then
    // 500, while "1.250" is already 250.
    for (std::size_t i = fraction.size(); i < 3; ++i) thousandths *= 10;
    line.op = ReplayOp::Wait;
    line.milliseconds = seconds * 1000 + thousandths;
    return true;
  }

  // True for an empty word as well, so callers test for emptiness themselves.
  static bool IsDigits(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
  }

  int lineNumber_;
  std::string_view text_;
  std::vector<std::string_view> words_;
  ReplayError& error_;
};

}  // namespace

bool LookUpKeyName(std::string_view name, std::vector<std::uint8_t>& bytes) {
  KeyBytes key;
  const bool known = KeyBytesByName(name, key);
  // Replaces what bytes held instead of appending to it.
  bytes.assign(key.bytes, key.bytes + key.count);
  return known;
}

bool ParseReplayScript(std::string_view text, ReplayScript& script, ReplayError& error) {
  // After a failure the script still holds the valid lines that came before the bad one.
  script.lines.clear();
  int lineNumber = 0;
  while (!text.empty()) {
    // Counted before any line is skipped, so that blank and comment lines keep the reported
    // numbers equal to those in the text.
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Removes the line and its newline; a last line without a newline takes all that is left,
    // which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Without this, text with CRLF line ends would give words such as "left\r", which match
    // nothing.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    // A # starts a comment only as the first non-blank character, so "type #1" still types it.
    if (first == line.size() || line[first] == '#') continue;

    ReplayLine parsed;
    if (!LineParser(lineNumber, line, error).Parse(parsed)) return false;
    script.lines.push_back(std::move(parsed));
  }
  return true;
}
