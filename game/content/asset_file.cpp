/*
 * Answers typed lookups in one parsed JSON document. Every getter goes through find, checks what
 * it got, and on failure calls warn and falls back. A file that cannot be read, or is not an
 * object, is replaced by an empty object, so later lookups simply miss. It is logged once as an
 * error, and warn then stays silent instead of repeating the trouble for every key.
 */
#include "game/content/asset_file.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"

#ifndef ZK_ASSETS_DIR
// Used when the build defines no folder; being relative, it depends on the current directory.
#define ZK_ASSETS_DIR "assets"
#endif

namespace zarnok {

std::filesystem::path assetsDir() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("ZARNOK_ASSETS"); env && *env) return env;
  return ZK_ASSETS_DIR;
}

AssetFile::AssetFile(const std::string& relativePath) : name_(relativePath) {
  auto read = zk::json::tryReadFile(assetsDir() / relativePath);
  if (!read) {
    zk::log::get("assets")->error("{}: cannot read the asset ({}); using the built-in defaults", name_,
                                  read.error.describe());
    data_ = nlohmann::json::object();
    return;
  }
  data_ = std::move(*read.value);
  if (!data_.is_object()) {
    zk::log::get("assets")->error("{}: not a JSON object; using the built-in defaults", name_);
    data_ = nlohmann::json::object();
    return;
  }
  loaded_ = true;
}

AssetFile::AssetFile(std::string name, nlohmann::json data) : name_(std::move(name)), data_(std::move(data)) {
  // Data that is not an object is kept, but leaves loaded_ false: every lookup misses and the
  // defaults apply without a warning.
  loaded_ = data_.is_object();
}

// Walks one object deeper per dotted part: "gearBox.MaxSpeed" finds "gearBox", moves start to 8,
// then returns "MaxSpeed". A member whose own name holds a dot cannot be reached. The pointer
// leads into data_, so it must not outlive this object.
const nlohmann::json* AssetFile::find(const std::string& key) const {
  const nlohmann::json* node = &data_;
  size_t start = 0;
  while (true) {
    size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // A path through a number or a list ends here and is reported as missing.
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string::npos) return node;
    start = dot + 1;
  }
}

void AssetFile::warn(const std::string& key, const std::string& what) const {
  if (loaded_) zk::log::get("assets")->warn("{}: key '{}' {}; using the built-in default", name_, key, what);
}

float AssetFile::getFloat(const std::string& key, float def, float min, float max) const {
  const auto* v = find(key);
  if (!v) return warn(key, "is missing"), def;
  if (!v->is_number()) return warn(key, "is not a number"), def;
  double d = v->get<double>();
  // Checked as a double, before narrowing: 1e39 is refused here instead of overflowing a float.
  // Both bounds are allowed values.
  if (!std::isfinite(d) || d < min || d > max) return warn(key, "is out of range"), def;
  return float(d);
}

int AssetFile::getInt(const std::string& key, int def, int min, int max) const {
  const auto* v = find(key);
  if (!v) return warn(key, "is missing"), def;
  // A number written as 2.0 is a float in JSON terms and is refused too.
  if (!v->is_number_integer()) return warn(key, "is not an integer"), def;
  // Read wide so that 3000000000 fails the range check instead of wrapping when cut to int.
  long long i = v->get<long long>();
  if (i < min || i > max) return warn(key, "is out of range"), def;
  return int(i);
}

bool AssetFile::getBool(const std::string& key, bool def) const {
  const auto* v = find(key);
  if (!v) return warn(key, "is missing"), def;
  if (!v->is_boolean()) return warn(key, "is not a boolean"), def;
  return v->get<bool>();
}

std::string AssetFile::getString(const std::string& key, const std::string& def) const {
  const auto* v = find(key);
  if (!v) return warn(key, "is missing"), def;
  if (!v->is_string()) return warn(key, "is not a string"), def;
  return v->get<std::string>();
}

namespace {
// out is written only after all three numbers pass, so a failure leaves it as it was.
bool toVector(const nlohmann::json& v, zk::Vector3& out) {
  if (!v.is_array() || v.size() != 3) return false;
  for (auto& c : v)
    if (!c.is_number() || !std::isfinite(c.get<double>())) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}
}  // namespace

zk::Vector3 AssetFile::getVector3(const std::string& key, zk::Vector3 def) const {
  const auto* v = find(key);
  if (!v) return warn(key, "is missing"), def;
  zk::Vector3 out;
  if (!toVector(*v, out)) return warn(key, "is not a [x, y, z] vector"), def;
  return out;
}

// There is no default to pass: a missing key or a wrong type gives an empty list. Bad entries are
// dropped and the good ones move up, so an index may not match the position in the file.
std::vector<zk::Vector3> AssetFile::getVector3List(const std::string& key) const {
  std::vector<zk::Vector3> out;
  const auto* v = find(key);
  if (!v) return warn(key, "is missing"), out;
  if (!v->is_array()) return warn(key, "is not a list"), out;
  for (auto& e : *v) {
    zk::Vector3 p;
    if (!toVector(e, p)) {
      warn(key, "holds an entry that is not a [x, y, z] vector");
      continue;
    }
    out.push_back(p);
  }
  return out;
}

zk::AnimationCurve AssetFile::getCurve(const std::string& key, const zk::AnimationCurve& def) const {
  const auto* v = find(key);
  if (!v) return warn(key, "is missing"), def;
  if (!v->is_array() || v->empty()) return warn(key, "is not a list of keys"), def;
  std::vector<zk::Keyframe> keys;
  for (auto& k : *v) {
    // Unlike the vector list, one malformed key rejects the whole curve, as dropping it would
    // change the shape.
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return warn(key, "holds a malformed key"), def;
    for (auto& c : k)
      if (!c.is_number() || !std::isfinite(c.get<double>())) return warn(key, "holds a malformed key"), def;
    zk::Keyframe kf;
    kf.time = k[0].get<float>();
    kf.value = k[1].get<float>();
    // Two-number keys keep the tangents a new Keyframe starts with.
    if (k.size() == 4) {
      kf.inTangent = k[2].get<float>();
      kf.outTangent = k[3].get<float>();
    }
    keys.push_back(kf);
  }
  return zk::AnimationCurve(std::move(keys));
}

}  // namespace zarnok
