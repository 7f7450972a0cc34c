/*
 * Lets long work gather input, then drain the keyboard in search of Esc.
 */
#include "platform/busy_poll.h"

#include "platform/backend.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

void BusyPoll() {
  BackendBusyPoll();
  MouseApplyAllQueued();
}

bool TakeEscKey() {
  bool esc = false;
  // Runs on after Esc, so keys queued behind it go too.
  while (!KeyboardEmpty()) {
    const std::uint8_t ascii = ReadKey();
    if (ascii == 0) {
      (void)ReadKey();  // an extended key's scan code
    } else if (ascii == kKeyEsc) {
      esc = true;
    }
  }
  return esc;
}
