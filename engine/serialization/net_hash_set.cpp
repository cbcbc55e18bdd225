/*
 * Keeps strings in a slot vector, with a map from each string to its slot for lookup. Removed
 * slots form a linked list through next, starting at freeList_, and add() takes from it before it
 * appends, which decides the order elements() returns.
 */
#include "engine/serialization/net_hash_set.h"

#include "engine/serialization/hash_primes.h"

namespace zk::nrbf {

NetHashSet::NetHashSet(std::int32_t capacity) {
  if (capacity > 0) buckets_ = hashPrime(capacity);
}

NetHashSet NetHashSet::restored(std::int32_t capacity, std::int32_t version, const std::vector<std::string>& elements) {
  NetHashSet set;
  set.buckets_ = capacity > 0 ? capacity : 0;
  // With no stored buckets the given elements are left out.
  if (set.buckets_ > 0) {
    for (const auto& e : elements) set.add(e);
  }
  // Set last, because each successful add() above moved the counter.
  set.version_ = version;
  return set;
}

bool NetHashSet::add(const std::string& element) {
  if (buckets_ == 0) buckets_ = hashPrime(0);
  if (index_.count(element)) return false;
  std::int32_t i;
  if (freeList_ >= 0) {
    i = freeList_;
    freeList_ = slots_[i].next;
  } else {
    // With the free list empty every slot is in use, so count_ equals the bucket count here; 3
    // grows to 7.
    if (static_cast<std::int32_t>(slots_.size()) == buckets_) buckets_ = expandedHashPrime(count_);
    i = static_cast<std::int32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[i] = Slot{true, element, -1};
  index_.emplace(element, i);
  ++count_;
  ++version_;
  return true;
}

bool NetHashSet::remove(std::string_view element) {
  auto it = index_.find(std::string(element));
  if (it == index_.end()) return false;
  auto i = it->second;
  index_.erase(it);
  slots_[i] = Slot{};
  slots_[i].next = freeList_;
  --count_;
  ++version_;
  // Emptying the set drops the freed slots too, so the next add starts again at slot 0.
  if (count_ == 0) {
    slots_.clear();
    freeList_ = -1;
  } else {
    freeList_ = i;
  }
  return true;
}

void NetHashSet::clear() {
  if (!slots_.empty()) {
    slots_.clear();
    index_.clear();
    count_ = 0;
    freeList_ = -1;
  }
  ++version_;
}

bool NetHashSet::contains(std::string_view element) const { return index_.count(std::string(element)) != 0; }

std::vector<std::string> NetHashSet::elements() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(count_));
  for (const auto& s : slots_) {
    if (s.used) out.push_back(s.value);
  }
  return out;
}

}  // namespace zk::nrbf
