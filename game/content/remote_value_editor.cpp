/*
 * Lists the game's remote settings with their current values and edits them in a JSON config file.
 * Listing and editing both walk the live settings assets in the same order and consider only
 * properties marked for remote use. An edit finds the key, converts the typed text to the key's
 * type, loads the file, changes that one key and writes the file back. Any failure before the
 * write leaves the file as it was. Nothing here changes the live assets; only the file is edited.
 */
#include "game/content/remote_value_editor.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/core/atomic_write.h"
#include "engine/core/file_read.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "game/settings/settings_manager.h"

namespace zarnok {
namespace {

using RuntimeSettings::LocalSettingsData;
using RuntimeSettings::SettingsRemoteAdapter;
using RuntimeSettings::SettingType;

auto remoteValuesLog() { return zk::log::get("debug"); }

// Returns an empty list while there is no settings manager, so rows() is then empty and edit()
// refuses each key. The order matters: when two assets define a key, the first one listed here
// supplies its row and its type.
std::vector<SettingsRemoteAdapter*> liveAssets() {
  RuntimeSettings::SettingsManager* m = RuntimeSettings::SettingsManager::Instance();
  if (!m) return {};
  std::vector<SettingsRemoteAdapter*> out;
  for (SettingsRemoteAdapter* a : std::initializer_list<SettingsRemoteAdapter*>{
           m->GameSettings.get(), m->UISettings.get(), m->MonetizationSettings.get(), m->AbilitySettings.get(),
           m->PickupSettings.get(), m->SkinSettings.get()})
    if (a) out.push_back(a);
  return out;
}

// Asks the asset through the getter for the declared type, so the text is what the asset answers
// now and not the raw property. An undefined type gives an empty text.
std::string currentText(SettingsRemoteAdapter& asset, const LocalSettingsData& d) {
  switch (d.SettingType) {
    case SettingType::Float:
      return zk::text::toString(asset.GetFloat(d.Id));
    case SettingType::Int:
      return std::to_string(asset.GetInt(d.Id));
    case SettingType::Long:
      return std::to_string(asset.GetLong(d.Id));
    case SettingType::Bool:
      return asset.GetBool(d.Id) ? "true" : "false";
    case SettingType::String:
      return asset.GetString(d.Id);
    case SettingType::Undefined:
      break;
  }
  return {};
}

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  // Text that is all whitespace must leave here, since substr would throw on npos. Otherwise "  5
  // " has its first and last kept character at index 2, which gives a length of 1.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The JSON value a typed reader of the key takes; nullopt with `why` when the text is not one.
std::optional<nlohmann::ordered_json> typedValue(SettingType type, const std::string& text, std::string& why) {
  // A view into text, used for the parsed types; the messages quote the text as it was typed.
  const std::string_view t = trimmed(text);
  switch (type) {
    case SettingType::Int:
      // The declared type sets the range: 3000000000 is refused for an Int but accepted for a
      // Long.
      if (auto v = zk::text::parseInt32(t)) return nlohmann::ordered_json(v.value);
      why = "'" + text + "' is not a whole number of 32 bits";
      return std::nullopt;
    case SettingType::Long:
      if (auto v = zk::text::parseInt64(t)) return nlohmann::ordered_json(v.value);
      why = "'" + text + "' is not a whole number of 64 bits";
      return std::nullopt;
    case SettingType::Float:
      // Checked as the reader's float, written as typed so "0.3" stays 0.3 in the file.
      if (zk::text::parseFloat(t).ok())
        if (auto v = zk::text::parseDouble(t)) return nlohmann::ordered_json(v.value);
      // Reached when either parse fails, so a value must be readable both as a float and as a
      // double.
      why = "'" + text + "' is not a finite number";
      return std::nullopt;
    case SettingType::Bool:
      if (auto v = zk::text::parseBool(t)) return nlohmann::ordered_json(v.value);
      why = "'" + text + "' is neither true nor false";
      return std::nullopt;
    case SettingType::String:
      // Strings keep their outer spaces. A wholly blank text doesn't get this far, because edit()
      // takes it as a request to remove the key.
      return nlohmann::ordered_json(text);
    case SettingType::Undefined:
      break;
  }
  why = "the key has no type";
  return std::nullopt;
}

}  // namespace

// restartKeys only adds the note in rows(); it doesn't stop or change an edit.
RemoteValueEditor::RemoteValueEditor(std::filesystem::path configFile, std::set<std::string> restartKeys)
    : file_(std::move(configFile)), restartKeys_(std::move(restartKeys)) {}

std::vector<zk::debug::TableRow> RemoteValueEditor::rows() const {
  std::vector<zk::debug::TableRow> out;
  std::set<std::string_view> seen;  // a key two assets define is read from one of them; list it once
  for (SettingsRemoteAdapter* asset : liveAssets())
    for (const LocalSettingsData& d : asset->_localProperties)
      if (d.UseRemoteSettings && seen.insert(d.Id).second)
        out.push_back({d.Id, currentText(*asset, d), restartKeys_.count(d.Id) ? "restart needed" : ""});
  return out;
}

// Returns an empty string on success and the reason otherwise; each refusal is also logged. A
// blank value removes the key from the file.
std::string RemoteValueEditor::edit(const std::string& key, const std::string& value) const {
  auto refuse = [&](std::string why) {
    remoteValuesLog()->warn("remote value {} not written: {}", key, why);
    return why;
  };
  // Points into the asset's own property list, so that list must not change during the edit. The
  // first match wins, as in rows().
  const LocalSettingsData* data = nullptr;
  for (SettingsRemoteAdapter* asset : liveAssets())
    for (const LocalSettingsData& d : asset->_localProperties)
      if (!data && d.UseRemoteSettings && d.Id == key) data = &d;
  if (!data) return refuse("'" + key + "' is not a remote value of this game");

  std::optional<nlohmann::ordered_json> typed;  // none: the key leaves the file
  if (!trimmed(value).empty()) {
    std::string why;
    typed = typedValue(data->SettingType, value, why);
    if (!typed) return refuse(why);
  }

  // The designer's file is edited, not replaced: its other keys and their order stay.
  const std::string name = file_.filename().string();
  // Stays an empty object when the file is missing, so a first edit writes just the one key. The
  // ordered type keeps the keys in file order.
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  // The read is capped at the JSON reader's own default size limit.
  const zk::FileContents contents = zk::readFileContents(file_, zk::json::ReadLimits{}.maxBytes);
  if (contents) {
    auto parsed = zk::json::tryParseOrdered(contents.bytes, name);
    if (!parsed || !parsed->is_object())
      return refuse(name + " holds no JSON object (" + (parsed ? "another value" : parsed.error.describe()) +
                    "): mend or remove it first");
    doc = std::move(*parsed.value);
  } else if (contents.status != zk::FileContents::Status::Missing) {
    // Only a missing file counts as empty. After any other read error, going on would replace
    // unread content with a single key.
    return refuse(contents.error);
  }
  if (typed)
    doc[key] = std::move(*typed);
  else
    doc.erase(key);
  // The config file's folder may not exist before the first write.
  zk::AtomicWriteOptions options;
  options.createDirectories = true;
  if (zk::WriteResult written = zk::writeFileAtomic(file_, zk::json::dump(doc, 2) + "\n", options); !written)
    return refuse(written.error());
  // The document is asked, since the new value has been moved out of typed. Removing a key that
  // wasn't there still rewrites the file and logs the removal.
  if (doc.contains(key))
    remoteValuesLog()->info("remote value {} = {} written to {}", key, zk::json::dump(doc[key]), name);
  else
    remoteValuesLog()->info("remote value {} removed from {}: the local value applies", key, name);
  return {};
}

// Only the names under "keys" count; their values are ignored, so {"keys": {"a": 1}} gives the set
// {a}. An unusable file gives an empty set and a warning, not a failure.
std::set<std::string> RemoteValueEditor::loadRestartKeys(const std::filesystem::path& file) {
  std::set<std::string> keys;
  const std::optional<nlohmann::json> doc = zk::json::readFile(file);
  // The checks run left to right, so at() is reached only when the key exists. The pointer refers
  // into doc, which must outlive the loop below.
  const nlohmann::json* listed = doc && doc->is_object() && doc->contains("keys") ? &doc->at("keys") : nullptr;
  if (!listed || !listed->is_object()) {
    remoteValuesLog()->warn("{}: no \"keys\" object; no remote value is marked as needing a restart", file.string());
    return keys;
  }
  for (auto it = listed->begin(); it != listed->end(); ++it) keys.insert(it.key());
  return keys;
}

}  // namespace zarnok
