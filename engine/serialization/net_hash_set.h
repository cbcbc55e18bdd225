#pragma once
// A string set that keeps what the .NET Framework 4.x HashSet<string> serialises: its bucket count
// ("Capacity"), its mutation counter ("Version") and the slot order of its elements, free-list reuse after
// removals included.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zk::nrbf {

class NetHashSet {
 public:
  NetHashSet() = default;
  // new HashSet<string>(capacity)
  explicit NetHashSet(std::int32_t capacity);
  // The state a deserialised set has: the stored capacity and version, the elements added in order.
  static NetHashSet restored(std::int32_t capacity, std::int32_t version, const std::vector<std::string>& elements);

  // False (and no change) when the element is present.
  bool add(const std::string& element);
  bool remove(std::string_view element);
  // Counts a version step even when the set is empty, as the runtime does.
  void clear();
  bool contains(std::string_view element) const;

  std::int32_t size() const { return count_; }
  // 0 until the first add (the runtime has no buckets then).
  std::int32_t bucketCount() const { return buckets_; }
  std::int32_t version() const { return version_; }
  // The elements in the order the runtime serialises them (slot order).
  std::vector<std::string> elements() const;

 private:
  struct Slot {
    bool used = false;
    std::string value;
    std::int32_t next = -1;
  };

  std::vector<Slot> slots_;  // its length is the runtime's "lastIndex"
  std::unordered_map<std::string, std::int32_t> index_;
  std::int32_t buckets_ = 0;
  std::int32_t count_ = 0;
  std::int32_t freeList_ = -1;
  std::int32_t version_ = 0;
};

}  // namespace zk::nrbf
