#pragma once
// Reads designer values from a JSON asset. A missing key, a wrong type or a value out of its sane range is
// logged with the file and key named, and the caller's built-in default is used.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"

namespace zarnok {

// Where assets/ is: $ZARNOK_ASSETS if set, else the source tree's assets folder.
std::filesystem::path assetsDir();

class AssetFile {
 public:
  // Loads `relativePath` under assetsDir(); a missing or malformed file is logged and reads as empty.
  explicit AssetFile(const std::string& relativePath);
  AssetFile(std::string name, nlohmann::json data);

  bool loaded() const { return loaded_; }
  const std::string& name() const { return name_; }
  // Dotted keys reach into objects: "gearBox.MaxSpeed".
  float getFloat(const std::string& key, float def, float min = -1e30f, float max = 1e30f) const;
  int getInt(const std::string& key, int def, int min = -2147483647, int max = 2147483647) const;
  bool getBool(const std::string& key, bool def) const;
  std::string getString(const std::string& key, const std::string& def) const;
  zk::Vector3 getVector3(const std::string& key, zk::Vector3 def) const;
  std::vector<zk::Vector3> getVector3List(const std::string& key) const;
  // Keys as [[time, value, inTangent, outTangent], ...] or [[time, value], ...] (flat tangents).
  zk::AnimationCurve getCurve(const std::string& key, const zk::AnimationCurve& def) const;
  const nlohmann::json* find(const std::string& key) const;
  const nlohmann::json& data() const { return data_; }

 private:
  void warn(const std::string& key, const std::string& what) const;
  std::string name_;
  nlohmann::json data_;
  bool loaded_ = false;
};

}  // namespace zarnok
