#pragma once
// A list that keeps the capacity and the mutation counter of the .NET Framework 4.x List<T>, so a record
// built from it serialises the same "_items" length and "_version" that the runtime would.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace zk::nrbf {

template <class T>
class NetList {
 public:
  NetList() = default;
  // new List<T>(capacity)
  explicit NetList(std::int32_t capacity) : capacity_(std::max(capacity, 0)) {}

  // new List<T>(collection): capacity equal to the count, version 0.
  static NetList fromCollection(std::vector<T> items) {
    NetList list;
    list.capacity_ = static_cast<std::int32_t>(items.size());
    list.items_ = std::move(items);
    return list;
  }
  // The state a deserialised list has: its "_items" length, "_size" items and "_version".
  static NetList restored(std::vector<T> items, std::int32_t capacity, std::int32_t version) {
    NetList list;
    list.capacity_ = std::max(capacity, static_cast<std::int32_t>(items.size()));
    list.items_ = std::move(items);
    list.version_ = version;
    return list;
  }

  void add(T item) {
    if (size() == capacity_) ensureCapacity(size() + 1);
    items_.push_back(std::move(item));
    ++version_;
  }
  // One version step for the whole range, as InsertRange counts it.
  void addRange(const std::vector<T>& items) {
    if (!items.empty()) {
      ensureCapacity(size() + static_cast<std::int32_t>(items.size()));
      items_.insert(items_.end(), items.begin(), items.end());
    }
    ++version_;
  }
  void insert(std::int32_t index, T item) {
    if (size() == capacity_) ensureCapacity(size() + 1);
    items_.insert(items_.begin() + index, std::move(item));
    ++version_;
  }
  void set(std::int32_t index, T item) {
    items_[static_cast<std::size_t>(index)] = std::move(item);
    ++version_;
  }
  void removeAt(std::int32_t index) {
    items_.erase(items_.begin() + index);
    ++version_;
  }
  bool remove(const T& item) {
    auto i = indexOf(item);
    if (i < 0) return false;
    removeAt(i);
    return true;
  }
  void clear() {
    items_.clear();
    ++version_;
  }

  std::int32_t indexOf(const T& item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<std::int32_t>(it - items_.begin());
  }
  bool contains(const T& item) const { return indexOf(item) >= 0; }

  std::int32_t size() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t capacity() const { return capacity_; }
  std::int32_t version() const { return version_; }
  const std::vector<T>& items() const { return items_; }
  const T& operator[](std::int32_t index) const { return items_[static_cast<std::size_t>(index)]; }

 private:
  void ensureCapacity(std::int32_t min) {
    if (capacity_ >= min) return;
    std::int64_t grown = capacity_ == 0 ? 4 : std::int64_t{capacity_} * 2;
    if (grown > 0x7FEFFFFF) grown = 0x7FEFFFFF;
    if (grown < min) grown = min;
    capacity_ = static_cast<std::int32_t>(grown);
  }

  std::vector<T> items_;
  std::int32_t capacity_ = 0;
  std::int32_t version_ = 0;
};

}  // namespace zk::nrbf
