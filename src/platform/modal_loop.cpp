/*
 * Ends a modal loop on the first key read, through a one-row table that takes any key.
 */
#include "platform/modal_loop.h"

namespace {

struct AnyKeyWait {
  KeyRead key;
};

KeyResult EndWait(AnyKeyWait&) { return KeyResult::Ends; }

constexpr KeyRow<AnyKeyWait> kAnyKey[] = {{AnyKey(), EndWait, nullptr, kNoHelpLine}};

}  // namespace

void WaitForKey() {
  AnyKeyWait wait;
  RunModal<AnyKeyWait>(kAnyKey, wait);
}
