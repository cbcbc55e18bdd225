/*
 * Loads typed values from a JSON file into a map, serves reads from that map and writes it back on
 * save. Setters and deletes only touch memory and mark it dirty, so changes reach the disk only
 * when save runs. What open finds wrong with the file decides how save behaves: refused content
 * must first be kept aside, and a file that could not be read blocks writing until the next open.
 */
#include "engine/core/preferences.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/atomic_write.h"
#include "engine/core/json_reader.h"
#include "engine/core/keep_aside.h"
#include "engine/core/log.h"

namespace zk {
namespace {

auto prefsLog() { return log::get("prefs"); }

// A stored value of exactly its type: an int beyond 32 bits or a float beyond a float's range is refused,
// never wrapped or made infinite.
std::optional<std::variant<int, float, std::string>> storedValue(const nlohmann::json& v) {
  if (!v.is_object() || v.size() != 1) return std::nullopt;
  auto it = v.begin();
  if (it.key() == "i" && it->is_number_integer()) {
    // Compared as unsigned first: read as a signed 64-bit number, a huge value could wrap into the
    // int range. 2147483647 passes, 2147483648 is refused.
    if (it->is_number_unsigned()) {
      auto u = it->get<std::uint64_t>();
      if (u > std::uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
      return int(u);
    }
    auto i = it->get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return int(i);
  }
  if (it.key() == "f" && it->is_number()) {
    double d = it->get<double>();
    // The negated comparison also refuses NaN, which fails every ordering test; 1e39 is above the
    // float maximum of about 3.4e38 and is refused too.
    if (!(std::abs(d) <= double(std::numeric_limits<float>::max()))) return std::nullopt;
    return float(d);
  }
  if (it.key() == "s" && it->is_string()) return it->get<std::string>();
  return std::nullopt;
}

}  // namespace

void Preferences::open(std::filesystem::path file) {
  file_ = std::move(file);
  removeStaleTemporaries(file_.parent_path());
  // Reset before reading, so a reopened instance carries no values or save restrictions over from
  // the previous file.
  values_.clear();
  dirty_ = false;
  keepAsidePending_ = false;
  blocked_ = false;
  auto read = json::tryReadFile(file_);
  if (!read) {
    switch (read.error.kind) {
      case json::ReadError::Kind::Missing:
        return;
      case json::ReadError::Kind::Unreadable:
        prefsLog()->error("{}; preferences start empty and are not saved this launch", read.error.describe());
        blocked_ = true;
        return;
      default:
        prefsLog()->error("{} is damaged ({}); starting with empty preferences", file_.string(), read.error.describe());
        keepAsidePending_ = true;
        return;
    }
  }
  const nlohmann::json& j = *read.value;
  if (!j.is_object()) {
    prefsLog()->error("{} is damaged (not a JSON object); starting with empty preferences", file_.string());
    keepAsidePending_ = true;
    return;
  }
  for (auto& [key, v] : j.items()) {
    // Stored as {"i": 1} / {"f": 1.5} / {"s": "x"} so an int and a float stay distinct.
    if (auto value = storedValue(v)) {
      values_[key] = std::move(*value);
    } else {
      prefsLog()->warn("{}: ignoring key '{}': {} is not a stored int, float or string", file_.string(), key,
                       json::dump(v).substr(0, 80));
    }
  }
}

int Preferences::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // get_if yields null for another type, so a key stored as a float reads as the default here,
  // without conversion.
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return def;
}

float Preferences::getFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return def;
}

std::string Preferences::getString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return def;
}

void Preferences::set(const std::string& key, Value v) {
  values_[key] = std::move(v);
  dirty_ = true;
}

void Preferences::deleteKey(const std::string& key) {
  // erase returns the number removed, so deleting an absent key does not cause a write.
  if (values_.erase(key)) dirty_ = true;
}

void Preferences::deleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool Preferences::save() {
  // Tested before blocked_: with nothing to write, even a blocked instance reports success.
  if (!dirty_ || file_.empty()) return true;
  if (blocked_) return false;
  if (keepAsidePending_) {
    std::string error;
    std::filesystem::path aside = keepAside(file_, &error);
    // An empty result matters only while the file still exists; if it has vanished there is
    // nothing to keep and saving goes on.
    if (aside.empty() && std::filesystem::exists(file_)) {
      prefsLog()->error("cannot keep the damaged {} aside ({}); preferences are not saved this launch", file_.string(),
                        error);
      blocked_ = true;
      return false;
    }
    keepAsidePending_ = false;
    if (!aside.empty()) prefsLog()->error("the damaged {} was kept as {}", file_.string(), aside.string());
  }
  nlohmann::json j = nlohmann::json::object();
  for (auto& [key, v] : values_) {
    if (auto* i = std::get_if<int>(&v))
      j[key] = {{"i", *i}};
    else if (auto* f = std::get_if<float>(&v))
      j[key] = {{"f", *f}};
    else
      j[key] = {{"s", std::get<std::string>(v)}};
  }
  // The writer logs a failure (once per distinct reason) and counts it.
  if (!writeFileAtomic(file_, json::dump(j, 1), {.createDirectories = true})) return false;
  // Cleared only after the write succeeded, so the next call tries a failed save again.
  dirty_ = false;
  return true;
}

}  // namespace zk
