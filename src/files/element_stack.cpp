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

ElementStack::Entry ElementStack::TopEntry() const {
  const unsigned char last = At(used_ - 1);
  if (last != 0) return {used_ - 1 - last, last, 1};
  const std::uint8_t length = At(used_ - 2);
  const std::size_t countBytes = At(used_ - 3);
  const std::size_t countBegin = used_ - 3 - countBytes;
  std::uint64_t count = 0;
  for (std::size_t i = countBytes; i-- > 0;) count = count << 8 | At(countBegin + i);
  return {countBegin - length, length, count};
}

void ElementStack::WriteTrailer(std::uint8_t length, std::uint64_t count) {
  if (count == 1 && length != 0) {
    Append(length);
    return;
  }
  unsigned char countBytes = 0;
  for (std::uint64_t rest = count; rest != 0; rest >>= 8, ++countBytes) {
    Append(static_cast<unsigned char>(rest & 0xFF));
  }
  Append(countBytes);
  Append(length);
  Append(0);
}

void ElementStack::LoadTopName() {
  top_.clear();
  if (used_ == 0) return;
  const Entry entry = TopEntry();
  for (std::size_t i = 0; i < entry.length; ++i) {
    top_.push_back(static_cast<char>(At(entry.nameBegin + i)));
  }
}

void ElementStack::Push(std::string_view name) {
  name = name.substr(0, 255);
  if (depth_ > 0 && name == top_) {
    const Entry entry = TopEntry();
    Truncate(entry.nameBegin + entry.length);
    WriteTrailer(entry.length, entry.count + 1);
  } else {
    for (const char c : name) Append(static_cast<unsigned char>(c));
    WriteTrailer(static_cast<std::uint8_t>(name.size()), 1);
    top_.assign(name);
  }
  ++depth_;
}

void ElementStack::Pop() {
  if (depth_ == 0) {
    closed_ = true;
    return;
  }
  const Entry entry = TopEntry();
  if (entry.count > 1) {
    Truncate(entry.nameBegin + entry.length);
    WriteTrailer(entry.length, entry.count - 1);
  } else {
    Truncate(entry.nameBegin);
    LoadTopName();
  }
  --depth_;
}

std::size_t ElementStack::BytesHeld() const {
  return chunks_.size() * kChunkBytes + chunks_.capacity() * sizeof chunks_[0] + top_.capacity();
}
