#include "platform/keyboard.h"

#include <deque>

#include "platform/backend.h"
#include "platform/key_codes.h"
#include "platform/mouse.h"

namespace {

// Unbounded: a key is never dropped, however many wait.
std::deque<std::uint8_t> keyBuffer;

}  // namespace

bool KeyPressed() {
  const bool inDialog = BackendNextPollInDialog();
  BackendKeyTest(keyBuffer.empty());
  // A dialog does not read the mouse: what the buttons did while it waited
  // must not reach the board after it, only where the pointer now stands.
  if (inDialog) MouseApplyAllQueued();
  return !keyBuffer.empty();
}

std::uint8_t ReadKey() {
  if (keyBuffer.empty()) return 0;
  const std::uint8_t byte = keyBuffer.front();
  keyBuffer.pop_front();
  return byte;
}

void KeyboardPush(std::uint8_t byte) { keyBuffer.push_back(byte); }

void KeyboardPushQuit(bool inDialog) {
  if (inDialog) {
    keyBuffer.push_back(kKeyEsc);
  } else {
    keyBuffer.push_back(0);
    keyBuffer.push_back(kScanAltX);
  }
}

bool KeyboardEmpty() { return keyBuffer.empty(); }

void KeyboardClear() { keyBuffer.clear(); }
