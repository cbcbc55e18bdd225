#pragma once
// Stored preferences: int, float and string values by key, kept in a small JSON file in the data
// directory. Missing keys read as the caller's default. A damaged file is logged, read as empty and kept
// aside ("prefs.json.bad-<time>") before the first save replaces it; a value outside its type is refused.
// A file that cannot be read at all (no permission, an I/O error) is left untouched: saving is off for the
// rest of the launch.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace zk {

class Preferences {
 public:
  Preferences() = default;
  explicit Preferences(std::filesystem::path file) { open(std::move(file)); }

  void open(std::filesystem::path file);
  const std::filesystem::path& file() const { return file_; }

  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0) const;
  std::string getString(const std::string& key, const std::string& def = {}) const;
  void setInt(const std::string& key, int v) { set(key, v); }
  void setFloat(const std::string& key, float v) { set(key, v); }
  void setString(const std::string& key, std::string v) { set(key, std::move(v)); }
  bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
  void deleteKey(const std::string& key);
  void deleteAll();
  // Writes the file atomically if anything changed. Returns false (and logs) on failure.
  bool save();
  bool savingBlocked() const { return blocked_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void set(const std::string& key, Value v);
  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  bool keepAsidePending_ = false;  // the file's content was refused
  bool blocked_ = false;           // the file must not be written this launch
};

}  // namespace zk
