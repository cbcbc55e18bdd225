#pragma once
// A boxed value and an insertion-ordered map of them: the parameter maps of analytics events and the
// remote-configuration defaults. A map enumerates in insertion order, as the event wire form needs.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace KovixSDK {

class BoxedMap;

struct BoxedValue {
  using Storage = std::variant<std::monostate, std::string, bool, int32_t, int64_t, float, double,
                               std::shared_ptr<const BoxedMap>, nlohmann::ordered_json, std::vector<std::string>,
                               std::vector<bool>, std::vector<float>, std::vector<int32_t>>;
  Storage value;

  BoxedValue() = default;  // null
  BoxedValue(std::nullptr_t) {}
  BoxedValue(const char* v) : value(std::string(v)) {}
  BoxedValue(std::string v) : value(std::move(v)) {}
  BoxedValue(std::string_view v) : value(std::string(v)) {}
  BoxedValue(bool v) : value(v) {}
  BoxedValue(int32_t v) : value(v) {}
  BoxedValue(int64_t v) : value(v) {}
  BoxedValue(float v) : value(v) {}
  BoxedValue(double v) : value(v) {}
  BoxedValue(BoxedMap map);
  BoxedValue(nlohmann::ordered_json tree) : value(std::move(tree)) {}
  BoxedValue(std::vector<std::string> v) : value(std::move(v)) {}
  BoxedValue(std::vector<bool> v) : value(std::move(v)) {}
  BoxedValue(std::vector<float> v) : value(std::move(v)) {}
  BoxedValue(std::vector<int32_t> v) : value(std::move(v)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(value); }
  const BoxedMap* map() const;
  template <class T>
  const T* get() const {
    return std::get_if<T>(&value);
  }
  // The runtime type name of the boxed value (System.Int64, ...), as error messages name it.
  std::string_view typeName() const;
};

class BoxedMap {
 public:
  using Entry = std::pair<std::string, BoxedValue>;

  // Adds a new key; false (and nothing changes) when the key is present.
  bool TryAdd(std::string key, BoxedValue value);
  // Adds or replaces; a replaced key keeps its place.
  void Set(std::string key, BoxedValue value);
  const BoxedValue* Find(std::string_view key) const;
  BoxedValue* Find(std::string_view key);
  bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace KovixSDK
