/*
 * Queues key pairs first in, first out in a fixed ring, refusing new ones when full so that the
 * oldest survive.
 */
#include "shell/waiting_keys.h"

namespace {

struct WaitingKey {
  std::uint8_t ascii;
  std::uint8_t scan;
};

WaitingKey waiting[kMaxWaitingKeys];  // a ring from `first`
int first = 0;                        // the oldest waiting key
int count = 0;                        // keys waiting

}  // namespace

bool KeepWaitingKey(std::uint8_t ascii, std::uint8_t scan) {
  if (count == kMaxWaitingKeys) return false;
  // The write slot wraps: with first 250 and count 10 it is 260 % 256 = 4.
  waiting[(first + count) % kMaxWaitingKeys] = {ascii, scan};
  ++count;
  return true;
}

bool TakeWaitingKey(std::uint8_t& ascii, std::uint8_t& scan) {
  if (count == 0) return false;
  ascii = waiting[first].ascii;
  scan = waiting[first].scan;
  first = (first + 1) % kMaxWaitingKeys;
  --count;
  return true;
}

void ClearWaitingKeys() {
  first = 0;
  count = 0;
}
