#pragma once
// Key tables: what a key does is one row of a table, with the key, its
// action, what it redraws and its line in the key help (F1). The main
// screen dispatches one key a pass through its table; every dialog runs its
// table in RunModal (platform/modal_loop.h).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/key_codes.h"

// Which keys a row takes.
enum class KeyKind : std::uint8_t {
  Ascii,    // the ASCII code `code` (Space, Enter, '+', Ctrl+Z ...)
  Letter,   // the letter `code` (upper case) in either case
  Scan,     // the extended key with scan code `code`
  Text,     // any ASCII code that no other row takes (a prompt's text)
  Any,      // any key that no other row takes
  Pointer,  // a mouse button or the wheel: a line of the help, no key
  Window,   // a key the window keeps (Alt+Enter, Ctrl+0): a line of the help
};

struct KeyMatch {
  KeyKind kind;
  std::uint8_t code;
  bool operator==(const KeyMatch&) const = default;
};

constexpr KeyMatch AsciiKey(std::uint8_t code) { return {KeyKind::Ascii, code}; }
constexpr KeyMatch LetterKey(char upper) {
  return {KeyKind::Letter, static_cast<std::uint8_t>(upper)};
}
constexpr KeyMatch ScanKey(std::uint8_t scan) { return {KeyKind::Scan, scan}; }
constexpr KeyMatch TextKeys() { return {KeyKind::Text, 0}; }
constexpr KeyMatch AnyKey() { return {KeyKind::Any, 0}; }

enum class PointerInput : std::uint8_t { LeftButton, RightButton, MiddleButton, Wheel };
constexpr KeyMatch PointerRow(PointerInput input) {
  return {KeyKind::Pointer, static_cast<std::uint8_t>(input)};
}
enum class WindowKey : std::uint8_t { FullScreen, AutomaticSize };
constexpr KeyMatch WindowRow(WindowKey key) {
  return {KeyKind::Window, static_cast<std::uint8_t>(key)};
}

// One key as the keyboard delivered it: scan is kNoKey unless ascii is 0.
struct KeyRead {
  std::uint8_t ascii = kNoKey;
  std::uint8_t scan = kNoKey;
};

constexpr bool KeyMatches(KeyMatch match, KeyRead key) {
  switch (match.kind) {
    case KeyKind::Ascii:
      return key.ascii == match.code;
    case KeyKind::Letter:
      return key.ascii == match.code || key.ascii == (match.code | 0x20);
    case KeyKind::Scan:
      return key.ascii == 0 && key.scan == match.code;
    case KeyKind::Text:
      return key.ascii != 0 && key.ascii != kNoKey;
    case KeyKind::Any:
      return key.ascii != kNoKey || key.scan != kNoKey;
    case KeyKind::Pointer:
    case KeyKind::Window:
      return false;
  }
  return false;
}

// The row's line in the key help: the keys column and what they do.
struct HelpLine {
  std::string_view keys;
  std::string_view text;
  bool operator==(const HelpLine&) const = default;
};
// A row that shares the help line of the row before it ("+ A", "sipky").
inline constexpr HelpLine kSameHelpLine = {"", "="};
// A row without a line of its own in the help.
inline constexpr HelpLine kNoHelpLine = {"", ""};

enum class KeyResult : std::uint8_t {
  Done,     // acted: the row's redraw follows
  Ignored,  // nothing to do, and nothing said: no redraw
  Refused,  // nothing to do: the bell, no redraw
  Ends,     // acted, and the dialog ends after the redraw
};

// Flags of a row, each table's own.
inline constexpr std::uint8_t kActsWhileOutlining = 1;  // main screen: a view key

// One binding. Context is the table's own state (a dialog's window, the
// prompt's text), passed to every action; it has a member `key`, the key
// that chose the row.
template <class Context>
struct KeyRow {
  KeyMatch key;
  KeyResult (*action)(Context&);  // null: a line of the help only
  void (*redraw)(Context&);       // after an action that was Done or Ends; null: none
  HelpLine help;
  std::uint8_t flags = 0;
};

constexpr bool TakesOtherKeys(KeyKind kind) {
  return kind == KeyKind::Text || kind == KeyKind::Any;
}

// The row that takes the key, or null: the first row bound to it, else the
// first that takes the keys no row is bound to. Rows without an action take
// no key.
template <class Context>
const KeyRow<Context>* FindKeyRow(std::span<const KeyRow<Context>> rows, KeyRead key) {
  const KeyRow<Context>* other = nullptr;
  for (const KeyRow<Context>& row : rows) {
    if (row.action == nullptr || !KeyMatches(row.key, key)) continue;
    if (!TakesOtherKeys(row.key.kind)) return &row;
    if (other == nullptr) other = &row;
  }
  return other;
}

// Runs the row's action for the key, then its redraw unless refused; the
// caller rings the bell for Refused.
template <class Context>
KeyResult RunKeyRow(const KeyRow<Context>& row, Context& context, KeyRead key) {
  context.key = key;
  const KeyResult result = row.action(context);
  const bool redraw = result == KeyResult::Done || result == KeyResult::Ends;
  if (redraw && row.redraw != nullptr) row.redraw(context);
  return result;
}

// A table without its actions: for the key help and for the checks of the
// tables against the help and the manuals.
struct KeyRowInfo {
  KeyMatch key;
  HelpLine help;
  bool acts;  // false for a line of the help only
};

template <class Context>
std::vector<KeyRowInfo> DescribeKeyRows(std::span<const KeyRow<Context>> rows) {
  std::vector<KeyRowInfo> described;
  described.reserve(rows.size());
  for (const KeyRow<Context>& row : rows) {
    described.push_back({row.key, row.help, row.action != nullptr});
  }
  return described;
}
