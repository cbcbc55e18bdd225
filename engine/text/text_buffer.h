#pragma once
// Growable character buffer with inline storage: formatting short texts into it never touches the heap.
#include <cstddef>
#include <string>
#include <string_view>

namespace zk::text {

class TextBuffer {
 public:
  static constexpr size_t kInlineCapacity = 120;

  TextBuffer() = default;
  TextBuffer(const TextBuffer& other);
  TextBuffer(TextBuffer&& other) noexcept;
  TextBuffer& operator=(const TextBuffer& other);
  TextBuffer& operator=(TextBuffer&& other) noexcept;
  ~TextBuffer();

  void push(char c) {
    if (size_ == capacity_) grow(size_ + 1);
    data_[size_++] = c;
  }
  void append(std::string_view s);
  void append(size_t count, char c);
  // Inserts count copies of c before position pos (pos <= size()).
  void insert(size_t pos, size_t count, char c);
  void clear() { size_ = 0; }
  void resize(size_t n);

  const char* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool onHeap() const { return data_ != inline_; }
  std::string_view view() const { return {data_, size_}; }
  std::string str() const { return std::string(data_, size_); }
  char operator[](size_t i) const { return data_[i]; }

  // Copies the text into dst followed by a terminating NUL; returns false (writing nothing) if it does not fit.
  bool copyTo(char* dst, size_t capacity) const;

 private:
  void grow(size_t needed);

  char* data_ = inline_;
  size_t size_ = 0;
  size_t capacity_ = kInlineCapacity;
  char inline_[kInlineCapacity];
};

}  // namespace zk::text
