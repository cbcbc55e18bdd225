/*
 * Turns JSON text into two maps of key to text, the pushed defaults and the fetched values, and
 * answers lookups from the fetched map first. The kind stored with a default decides which JSON
 * types a fetch accepts for that key, so defaults have to be set before the fetch they are meant
 * to check; setting them later does not recheck values already fetched. A fetch builds its result
 * aside and moves it in only after the document has parsed, so a failed one leaves lookups as they
 * were.
 */
#include "platform/publisher_sdk/desktop_remote_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/file_read.h"
#include "engine/core/json_reader.h"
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
  auto parsed = zk::json::parse(json, "remote configuration defaults");
  if (!parsed || !parsed->is_object()) {
    desktopRemoteConfigLog()->error("remote configuration defaults are not a JSON object; ignored");
    return;
  }
  const nlohmann::json& doc = *parsed;
  // Cleared only once the new text has parsed, so malformed text leaves the earlier defaults in
  // force.
  defaults_.clear();
  for (auto& [key, v] : doc.items()) {
    // The integer test has to come before the general number test, which is true for integers too:
    // 5 becomes "5" as an integer, 5.5 becomes a decimal.
    if (v.is_string())
      defaults_[key] = {v.get<std::string>(), Kind::kString};
    else if (v.is_boolean())
      defaults_[key] = {v.get<bool>() ? "true" : "false", Kind::kBool};
    else if (v.is_number_integer())
      defaults_[key] = {zk::json::dump(v), Kind::kInteger};
    else if (v.is_number())
      defaults_[key] = {zk::json::dump(v), Kind::kFloat};
    // null and containers have no text form a remote-config service would keep as a default.
  }
}

bool DesktopRemoteConfig::fetch(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    // Without a file, lookups fall back to the defaults. Forgetting the last text lets the same
    // bad file be reported again if it comes back.
    activated_.clear();
    lastFileText_.reset();
    return true;
  }
  const zk::json::ReadLimits limits;
  zk::FileContents contents = zk::readFileContents(file, limits.maxBytes);
  const std::string name = file.filename().string();
  if (!contents) {
    // Fetched every few minutes: one line per distinct problem.
    const bool report = !lastFileText_ || *lastFileText_ != contents.error;
    lastFileText_ = contents.error;
    if (report) desktopRemoteConfigLog()->error("{}; keeping the values fetched before", contents.error);
    return false;
  }
  // Compared before the old text is overwritten. The flag also gates the warnings for single keys
  // below, so an unchanged file is applied again on each fetch but warns once.
  const bool report = !lastFileText_ || *lastFileText_ != contents.bytes;
  lastFileText_ = contents.bytes;
  // A number out of range (1e999) reads as null, so that one key is ignored below and the rest still applies.
  auto parsed = zk::json::tryParse(contents.bytes, name, limits);
  if (!parsed || !parsed->is_object()) {
    if (report)
      desktopRemoteConfigLog()->error("{}; keeping the values fetched before",
                                      parsed ? name + ": not a JSON object" : parsed.error.describe());
    return false;
  }
  const nlohmann::json& doc = *parsed.value;
  Map fetched;
  for (auto& [key, v] : doc.items()) {
    auto it = defaults_.find(key);
    const bool hasDefault = it != defaults_.end();
    // Without a default the kind here is only a filler: the scalar branches test hasDefault first
    // and accept any type, while an object or array needs a real text default.
    const Kind want = hasDefault ? it->second.kind : Kind::kString;
    std::optional<Entry> entry;
    if (v.is_string()) {
      if (!hasDefault || want == Kind::kString) entry = Entry{v.get<std::string>(), Kind::kString};
    } else if (v.is_boolean()) {
      if (!hasDefault || want == Kind::kBool) entry = Entry{v.get<bool>() ? "true" : "false", Kind::kBool};
    } else if (v.is_number_integer()) {
      // An integer also satisfies a decimal default: 2 is accepted where the default is 1.5, but
      // 1.5 is refused where the default is 2.
      if (!hasDefault || want == Kind::kInteger || want == Kind::kFloat)
        entry = Entry{zk::json::dump(v), Kind::kInteger};
    } else if (v.is_number()) {
      if (!hasDefault || want == Kind::kFloat) entry = Entry{zk::json::dump(v), Kind::kFloat};
    } else if (v.is_object() || v.is_array()) {
      // A structured value for a text key (the cross-promotion list, say) is handed out as its JSON text; the
      // reader's depth limit keeps this dump from running out of stack.
      if (hasDefault && want == Kind::kString) entry = Entry{zk::json::dump(v), Kind::kString};
    }
    if (entry) {
      fetched.emplace(key, std::move(*entry));
    } else if (report && hasDefault) {
      // Indexed by Kind, so the order must follow the enum. The decimal entry says "a number"
      // because integers are accepted there too.
      static constexpr const char* kWanted[] = {"a string", "an integer", "a number", "a boolean"};
      desktopRemoteConfigLog()->warn("{}: key '{}' is {}, but its default is {}; the key is ignored",
                                     file.filename().string(), key, kindName(v.type()), kWanted[int(want)]);
    } else if (report) {
      desktopRemoteConfigLog()->warn("{}: key '{}' is {}, which no remote value can be; the key is ignored",
                                     file.filename().string(), key, kindName(v.type()));
    }
  }
  // Replaces the whole map: a key that was left out or ignored this time loses its earlier fetched
  // value and falls back to its default.
  activated_ = std::move(fetched);
  return true;
}

// The returned view points into the stored entry, so it must be used or copied before the next
// setDefaults or fetch.
std::optional<std::string_view> DesktopRemoteConfig::value(std::string_view key) const {
  if (auto it = activated_.find(key); it != activated_.end()) return std::string_view(it->second.text);
  if (auto it = defaults_.find(key); it != defaults_.end()) return std::string_view(it->second.text);
  return std::nullopt;
}

}  // namespace zk::platform
