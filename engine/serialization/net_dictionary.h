#pragma once
// A string-keyed map that keeps what the .NET Framework 4.x Dictionary<string, V> serialises: its bucket count
// ("HashSize"), its mutation counter ("Version") and the order of its entries, free-list reuse after removals
// included.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/serialization/hash_primes.h"

namespace zk::nrbf {

template <class V>
class NetDictionary {
 public:
  NetDictionary() = default;
  // new Dictionary<string, V>(capacity)
  explicit NetDictionary(std::int32_t capacity) {
    if (capacity > 0) buckets_ = hashPrime(capacity);
  }
  // The state a deserialised dictionary has: the stored bucket count and version, the pairs added in order.
  static NetDictionary restored(std::int32_t hashSize, std::int32_t version,
                                std::vector<std::pair<std::string, V>> pairs) {
    NetDictionary d;
    d.buckets_ = hashSize > 0 ? hashSize : 0;
    for (auto& [k, v] : pairs) d.insert(std::move(k), std::move(v), true);
    d.version_ = version;
    return d;
  }

  // Add: false (and no change) when the key is present.
  bool add(std::string key, V value) { return insert(std::move(key), std::move(value), true); }
  // The indexer's set: adds or overwrites; either way one version step.
  void set(std::string key, V value) { insert(std::move(key), std::move(value), false); }

  bool remove(std::string_view key) {
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return false;
    auto i = it->second;
    index_.erase(it);
    entries_[i] = Entry{};
    entries_[i].next = freeList_;
    freeList_ = i;
    ++freeCount_;
    ++version_;
    return true;
  }

  void clear() {
    if (entries_.empty()) return;
    entries_.clear();
    index_.clear();
    freeList_ = -1;
    freeCount_ = 0;
    ++version_;
  }

  const V* find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second].value;
  }
  V* find(std::string_view key) {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second].value;
  }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  std::int32_t size() const { return static_cast<std::int32_t>(entries_.size()) - freeCount_; }
  // 0 until the first add (the runtime has no buckets then).
  std::int32_t bucketCount() const { return buckets_; }
  std::int32_t version() const { return version_; }

  // The same dictionary state (entry order, free slots, bucket count, version) with each value mapped by
  // f(key, value): how a map of game objects becomes a map of document objects to serialise.
  template <class F>
  auto mapValues(F&& f) const {
    using W = std::decay_t<std::invoke_result_t<F&, const std::string&, const V&>>;
    NetDictionary<W> out;
    out.buckets_ = buckets_;
    out.freeList_ = freeList_;
    out.freeCount_ = freeCount_;
    out.version_ = version_;
    out.index_ = index_;
    out.entries_.reserve(entries_.size());
    for (const auto& e : entries_) {
      typename NetDictionary<W>::Entry n;
      n.used = e.used;
      n.key = e.key;
      n.next = e.next;
      if (e.used) n.value = f(e.key, e.value);
      out.entries_.push_back(std::move(n));
    }
    return out;
  }

  // The pairs in the order the runtime serialises them (entry order).
  std::vector<std::pair<std::string, V>> pairs() const {
    std::vector<std::pair<std::string, V>> out;
    out.reserve(static_cast<std::size_t>(size()));
    for (const auto& e : entries_) {
      if (e.used) out.emplace_back(e.key, e.value);
    }
    return out;
  }

 private:
  template <class>
  friend class NetDictionary;

  struct Entry {
    bool used = false;
    std::string key;
    V value{};
    std::int32_t next = -1;
  };

  bool insert(std::string key, V value, bool addOnly) {
    if (buckets_ == 0) buckets_ = hashPrime(0);
    auto it = index_.find(key);
    if (it != index_.end()) {
      if (addOnly) return false;
      entries_[it->second].value = std::move(value);
      ++version_;
      return true;
    }
    std::int32_t i;
    if (freeCount_ > 0) {
      i = freeList_;
      freeList_ = entries_[i].next;
      --freeCount_;
    } else {
      if (static_cast<std::int32_t>(entries_.size()) == buckets_) buckets_ = expandedHashPrime(buckets_);
      i = static_cast<std::int32_t>(entries_.size());
      entries_.emplace_back();
    }
    entries_[i] = Entry{true, key, std::move(value), -1};
    index_.emplace(std::move(key), i);
    ++version_;
    return true;
  }

  std::vector<Entry> entries_;  // used slots and freed ones; its length is the runtime's "count"
  std::unordered_map<std::string, std::int32_t> index_;
  std::int32_t buckets_ = 0;
  std::int32_t freeList_ = -1;
  std::int32_t freeCount_ = 0;
  std::int32_t version_ = 0;
};

}  // namespace zk::nrbf
