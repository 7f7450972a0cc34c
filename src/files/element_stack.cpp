#include "files/element_stack.h"

// An entry, from lower offsets to higher:
//   one element:       name, length
//   a run of count:    name, count (n bytes, lowest first), n, length, 0
// Read from its end: a last byte 0 marks a run (an empty name, which the
// reader never opens, is always written as one).

ElementStack::ElementStack() { top_.reserve(255); }

void ElementStack::Append(unsigned char byte) {
  if (used_ == chunks_.size() * kChunkBytes) {
    chunks_.push_back(std::unique_ptr<unsigned char[]>(new unsigned char[kChunkBytes]));
  }
  chunks_[used_ / kChunkBytes][used_ % kChunkBytes] = byte;
  ++used_;
}

// One chunk beyond the bytes in use is kept, so that a file that opens and
// closes an element at a chunk's edge does not allocate each time.
void ElementStack::Truncate(std::size_t size) {
  used_ = size;
  const std::size_t needed = (used_ + kChunkBytes - 1) / kChunkBytes;
  while (chunks_.size() > needed + 1) chunks_.pop_back();
}

ElementStack::Entry ElementStack::LastEntry() const {
  const unsigned char last = At(used_ - 1);
  if (last != 0) return {used_ - 1 - last, last, 1};
  const std::uint8_t length = At(used_ - 2);
  const std::size_t countBytes = At(used_ - 3);
  const std::size_t countBegin = used_ - 3 - countBytes;
  std::uint64_t count = 0;
  for (std::size_t i = countBytes; i-- > 0;) count = count << 8 | At(countBegin + i);
  return {countBegin - length, length, count};
}

// The innermost run goes into the chunks below a new name.
void ElementStack::StoreTop() {
  for (const char c : top_) Append(static_cast<unsigned char>(c));
  const auto length = static_cast<std::uint8_t>(top_.size());
  if (topCount_ == 1 && length != 0) {
    Append(length);
    return;
  }
  unsigned char countBytes = 0;
  for (std::uint64_t rest = topCount_; rest != 0; rest >>= 8, ++countBytes) {
    Append(static_cast<unsigned char>(rest & 0xFF));
  }
  Append(countBytes);
  Append(length);
  Append(0);
}

// The last run of the chunks becomes the innermost again.
void ElementStack::LoadTop() {
  top_.clear();
  topCount_ = 0;
  if (used_ == 0) return;
  const Entry entry = LastEntry();
  for (std::size_t i = 0; i < entry.length; ++i) {
    top_.push_back(static_cast<char>(At(entry.nameBegin + i)));
  }
  topCount_ = entry.count;
  Truncate(entry.nameBegin);
}

void ElementStack::Push(std::string_view name) {
  name = name.substr(0, 255);
  if (depth_ > 0 && name == top_) {
    ++topCount_;
  } else {
    if (depth_ > 0) StoreTop();
    top_.assign(name);
    topCount_ = 1;
  }
  ++depth_;
}

void ElementStack::Pop() {
  if (depth_ == 0) {
    closed_ = true;
    return;
  }
  if (--topCount_ == 0) LoadTop();
  --depth_;
}

std::size_t ElementStack::BytesHeld() const {
  return chunks_.size() * kChunkBytes + chunks_.capacity() * sizeof chunks_[0] + top_.capacity();
}
