#pragma once
// The replay script: parsed whole before the program runs, so that a
// mistake anywhere is reported with its line number before any pass.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mouse.h"

enum class ReplayOp : std::uint8_t { Move, Press, Release, Wheel, Keys, Pass, Shot, Wait };

struct ReplayLine {
  int lineNumber = 0;  // 1-based, in the script text
  ReplayOp op = ReplayOp::Pass;
  int x = 0;  // Move
  int y = 0;
  MouseButton button = MouseButton::Left;  // Press, Release
  int notch = 0;                           // Wheel: +1 up, -1 down
  std::vector<std::uint8_t> keys;          // Keys: bytes for the keyboard buffer
  int count = 1;                           // Pass
  std::string path;                        // Shot
  std::int64_t milliseconds = 0;           // Wait: how far the clock moves
};

struct ReplayScript {
  std::vector<ReplayLine> lines;  // commands only; blank lines and comments are gone
};

struct ReplayError {
  int lineNumber = 0;
  std::string message;
};

// False with the first error when the text is not a valid script.
bool ParseReplayScript(std::string_view text, ReplayScript& script, ReplayError& error);

// The keyboard bytes of a key name ("a", "Space", "F10", "Alt+X"); false for
// an unknown name.
bool LookUpKeyName(std::string_view name, std::vector<std::uint8_t>& bytes);
