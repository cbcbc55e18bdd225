#include "engine/core/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"
#include "engine/core/atomic_write.h"
#include "engine/core/log.h"

namespace zk {

void Preferences::open(std::filesystem::path file) {
  file_ = std::move(file);
  removeStaleTemporaries(file_.parent_path());
  values_.clear();
  dirty_ = false;
  auto text = readWholeFile(file_);
  if (!text) return;
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log::get("prefs")->error("{} is damaged; starting with empty preferences", file_.string());
    return;
  }
  for (auto& [key, v] : j.items()) {
    // Stored as {"i": 1} / {"f": 1.5} / {"s": "x"} so an int and a float stay distinct.
    if (!v.is_object() || v.size() != 1) continue;
    auto it = v.begin();
    if (it.key() == "i" && it->is_number_integer()) values_[key] = it->get<int>();
    else if (it.key() == "f" && it->is_number()) values_[key] = it->get<float>();
    else if (it.key() == "s" && it->is_string()) values_[key] = it->get<std::string>();
    else log::get("prefs")->warn("{}: ignoring malformed value of key '{}'", file_.string(), key);
  }
}

int Preferences::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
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
  if (values_.erase(key)) dirty_ = true;
}

void Preferences::deleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool Preferences::save() {
  if (!dirty_ || file_.empty()) return true;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [key, v] : values_) {
    if (auto* i = std::get_if<int>(&v)) j[key] = {{"i", *i}};
    else if (auto* f = std::get_if<float>(&v)) j[key] = {{"f", *f}};
    else j[key] = {{"s", std::get<std::string>(v)}};
  }
  // The writer logs a failure (once per distinct reason) and counts it.
  if (!writeFileAtomic(file_, j.dump(1), {.createDirectories = true})) return false;
  dirty_ = false;
  return true;
}

}  // namespace zk
