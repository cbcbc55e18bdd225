#pragma once
// The remote-configuration store of the desktop SDK. Values are kept as the text the service would hand
// out: the last fetched (activated) value of a key, else its pushed default. A fetch reads a JSON object
// of key -> value from a file; an absent file is a configuration without values.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zk::platform {

class DesktopRemoteConfig {
 public:
  // Replaces the defaults with the members of a JSON object. Malformed text is logged and ignored.
  void setDefaults(std::string_view json);
  // True when the file could be used (absent counts as empty); false keeps the values fetched before.
  bool fetch(const std::filesystem::path& file);
  // Activated value, else default; nullopt when the key has neither.
  std::optional<std::string_view> value(std::string_view key) const;

 private:
  enum class Kind { kString, kInteger, kFloat, kBool };
  struct Entry {
    std::string text;
    Kind kind;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;

  Map defaults_;
  Map activated_;
  std::optional<std::string> lastFileText_;  // to report a file's problems once, not on every fetch
};

}  // namespace zk::platform
