#pragma once
// The reader's open elements, innermost last, kept in no more memory than the
// start tags that opened them took in the file: the names lie end to end in
// chunks of bytes, each followed by its length (one byte: a token has at most
// 255 characters), and a run of equal names one inside the other is one entry
// with a count, so 100 million nested <A> take a few bytes. Chunks are never
// moved when the stack grows, so growing never holds the stack twice.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ElementStack {
 public:
  // The top level (the file itself, name "") is open at the start.
  ElementStack();

  // Opens an element; a name keeps its first 255 characters, as a token does.
  void Push(std::string_view name);
  // Closes the innermost element, or the top level when no element is open.
  void Pop();
  // The innermost open name; "" for the top level.
  std::string_view Top() const { return depth_ == 0 ? std::string_view() : top_; }
  // Open elements inside the top level.
  std::uint64_t Depth() const { return depth_; }
  // Whether an element is open inside the top level.
  bool Enclosed() const { return depth_ > 0; }
  // Whether the top level has been closed too.
  bool Empty() const { return closed_; }
  // Memory the stack holds now: its chunks, their index and the top name.
  std::size_t BytesHeld() const;

 private:
  static constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

  struct Entry {
    std::size_t nameBegin;  // offset of the name's first byte
    std::uint8_t length;    // of the name
    std::uint64_t count;    // nested elements of that name
  };

  unsigned char At(std::size_t offset) const {
    return chunks_[offset / kChunkBytes][offset % kChunkBytes];
  }
  void Append(unsigned char byte);
  void Truncate(std::size_t size);
  Entry LastEntry() const;
  void StoreTop();
  void LoadTop();

  // The innermost run is held here, the ones below it in the chunks, so that
  // a run grows and shrinks without touching them.
  std::vector<std::unique_ptr<unsigned char[]>> chunks_;
  std::size_t used_ = 0;        // bytes in use, from the first chunk on
  std::uint64_t depth_ = 0;     // open elements inside the top level
  bool closed_ = false;         // the top level was closed
  std::string top_;             // the innermost name
  std::uint64_t topCount_ = 0;  // elements of that name open one in another, innermost
};
