/*
 * Holds text in an inline array and moves it to a heap block once it outgrows that. data_ points
 * at whichever is in use, and a block is owned exactly when data_ is not inline_. Appending and
 * inserting check capacity_ and grow before they write. No terminating NUL is stored; copyTo adds
 * one to its copy.
 */
#include "engine/text/text_buffer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/assert.h"

namespace zk::text {

TextBuffer::TextBuffer(const TextBuffer& other) { append(other.view()); }

TextBuffer::TextBuffer(TextBuffer&& other) noexcept { *this = std::move(other); }

TextBuffer& TextBuffer::operator=(const TextBuffer& other) {
  if (this != &other) {
    clear();
    append(other.view());
  }
  return *this;
}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
  if (this == &other) return *this;
  if (other.onHeap()) {
    if (onHeap()) delete[] data_;
    data_ = other.data_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    // Back to inline storage, so the other's destructor does not free the block that now belongs
    // here.
    other.data_ = other.inline_;
    other.capacity_ = kInlineCapacity;
  } else {
    // The other's text fits inline, so it fits our storage whatever it is.
    std::memcpy(data_, other.data_, other.size_);
    size_ = other.size_;
  }
  other.size_ = 0;
  return *this;
}

TextBuffer::~TextBuffer() {
  if (onHeap()) delete[] data_;
}

void TextBuffer::append(std::string_view s) {
  if (s.empty()) return;
  if (size_ + s.size() > capacity_) grow(size_ + s.size());
  std::memcpy(data_ + size_, s.data(), s.size());
  size_ += s.size();
}

void TextBuffer::append(size_t count, char c) {
  if (size_ + count > capacity_) grow(size_ + count);
  std::memset(data_ + size_, c, count);
  size_ += count;
}

void TextBuffer::insert(size_t pos, size_t count, char c) {
  ZK_ASSERT(pos <= size_, "TextBuffer::insert past the end: insert at a position up to size(), or append");
  pos = std::min(pos, size_);
  if (count == 0) return;
  if (size_ + count > capacity_) grow(size_ + count);
  // The gap is opened first, with memmove because the old and new places of the tail can overlap.
  std::memmove(data_ + pos + count, data_ + pos, size_ - pos);
  std::memset(data_ + pos, c, count);
  size_ += count;
}

void TextBuffer::resize(size_t n) {
  if (n > capacity_) grow(n);
  if (n > size_) std::memset(data_ + size_, 0, n - size_);
  size_ = n;
}

bool TextBuffer::copyTo(char* dst, size_t capacity) const {
  if (size_ + 1 > capacity) return false;
  std::memcpy(dst, data_, size_);
  dst[size_] = '\0';
  return true;
}

void TextBuffer::grow(size_t needed) {
  // At least doubling keeps repeated pushes cheap: the 121st character takes the capacity from 120
  // to 240.
  size_t cap = std::max(needed, capacity_ * 2);
  char* heap = new char[cap];
  std::memcpy(heap, data_, size_);
  if (onHeap()) delete[] data_;
  data_ = heap;
  capacity_ = cap;
}

}  // namespace zk::text
