#include "platform/publisher_sdk/desktop_remote_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"

namespace zk::platform {
namespace {

auto desktopRemoteConfigLog() { return log::get("publisher_sdk"); }

const char* kindName(nlohmann::json::value_t t) {
  switch (t) {
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a decimal number";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::null:
      return "null";
    default:
      return "not a value";
  }
}

}  // namespace

void DesktopRemoteConfig::setDefaults(std::string_view json) {
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    desktopRemoteConfigLog()->error("remote configuration defaults are not a JSON object; ignored");
    return;
  }
  defaults_.clear();
  for (auto& [key, v] : doc.items()) {
    if (v.is_string())
      defaults_[key] = {v.get<std::string>(), Kind::kString};
    else if (v.is_boolean())
      defaults_[key] = {v.get<bool>() ? "true" : "false", Kind::kBool};
    else if (v.is_number_integer())
      defaults_[key] = {v.dump(), Kind::kInteger};
    else if (v.is_number())
      defaults_[key] = {v.dump(), Kind::kFloat};
    // null and containers have no text form a remote-config service would keep as a default.
  }
}

bool DesktopRemoteConfig::fetch(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    activated_.clear();
    lastFileText_.reset();
    return true;
  }
  auto text = readWholeFile(file);
  if (!text) {
    desktopRemoteConfigLog()->error("{}: cannot be read; keeping the values fetched before", file.filename().string());
    return false;
  }
  const bool report = !lastFileText_ || *lastFileText_ != *text;
  lastFileText_ = *text;
  auto doc = nlohmann::json::parse(*text, nullptr, false, true);
  if (doc.is_discarded() || !doc.is_object()) {
    if (report) desktopRemoteConfigLog()->error("{}: not a JSON object; keeping the values fetched before", file.filename().string());
    return false;
  }
  Map fetched;
  for (auto& [key, v] : doc.items()) {
    auto it = defaults_.find(key);
    const bool hasDefault = it != defaults_.end();
    const Kind want = hasDefault ? it->second.kind : Kind::kString;
    std::optional<Entry> entry;
    if (v.is_string()) {
      if (!hasDefault || want == Kind::kString) entry = Entry{v.get<std::string>(), Kind::kString};
    } else if (v.is_boolean()) {
      if (!hasDefault || want == Kind::kBool) entry = Entry{v.get<bool>() ? "true" : "false", Kind::kBool};
    } else if (v.is_number_integer()) {
      if (!hasDefault || want == Kind::kInteger || want == Kind::kFloat) entry = Entry{v.dump(), Kind::kInteger};
    } else if (v.is_number()) {
      if (!hasDefault || want == Kind::kFloat) entry = Entry{v.dump(), Kind::kFloat};
    } else if (v.is_object() || v.is_array()) {
      // A structured value for a text key (the cross-promotion list, say) is handed out as its JSON text.
      if (hasDefault && want == Kind::kString) entry = Entry{v.dump(), Kind::kString};
    }
    if (entry) {
      fetched.emplace(key, std::move(*entry));
    } else if (report && hasDefault) {
      static constexpr const char* kWanted[] = {"a string", "an integer", "a number", "a boolean"};
      desktopRemoteConfigLog()->warn("{}: key '{}' is {}, but its default is {}; the key is ignored", file.filename().string(), key,
                     kindName(v.type()), kWanted[int(want)]);
    } else if (report) {
      desktopRemoteConfigLog()->warn("{}: key '{}' is {}, which no remote value can be; the key is ignored", file.filename().string(),
                     key, kindName(v.type()));
    }
  }
  activated_ = std::move(fetched);
  return true;
}

std::optional<std::string_view> DesktopRemoteConfig::value(std::string_view key) const {
  if (auto it = activated_.find(key); it != activated_.end()) return std::string_view(it->second.text);
  if (auto it = defaults_.find(key); it != defaults_.end()) return std::string_view(it->second.text);
  return std::nullopt;
}

}  // namespace zk::platform
