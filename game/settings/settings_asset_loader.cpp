/*
 * Turns the settings JSON files into typed asset objects, putting a default in place of known keys
 * that are missing or do not validate. LoadSettingsAssets reads each document, builds the asset
 * and passes it to LoadSettingsAsset, which fills the remotely adjustable properties first and
 * then the fixed fields of that kind of asset. Properties are checked against the settings
 * catalogue, while fields are checked against limits written here. Problems are logged and loading
 * goes on. The pickup asset is completed last, because it refers to a record in the ability asset.
 */
#include "game/settings/settings_asset_loader.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/text/composite_format.h"

#ifndef ZK_ASSETS_DIR
#define ZK_ASSETS_DIR "assets"
#endif

namespace RuntimeSettings {
namespace {

using nlohmann::json;

auto settingsAssetLoaderLog() { return zk::log::get("settings"); }

// Returns void so that the field readers can log and leave in one statement, with their target
// still holding its earlier value.
void warnKey(std::string_view file, std::string_view key, std::string_view what) {
  settingsAssetLoaderLog()->warn("{}: key '{}' {}; using the built-in default", file, key, what);
}

// The authored value of a property, if it is of its type and within its own bounds; else the reason it is not.
std::string checkValue(const json& v, SettingType type, bool pattern, LocalSettingsData& out) {
  // Gives an empty string when the number is acceptable. Min and Max must already be in `out`, so
  // readBounds has to run before checkValue; a value equal to a bound passes.
  auto bounds = [&](double d) -> std::string {
    if (d < out.Min) return fmt::format("is below its minimum {}", out.Min);
    if (d > out.Max) return fmt::format("is above its maximum {}", out.Max);
    return {};
  };
  switch (type) {
    case SettingType::Float: {
      if (!v.is_number()) return "is not a number";
      double d = v.get<double>();
      // Checked before narrowing: the limit lies just under the largest finite float, so the cast
      // below cannot overflow to infinity.
      if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return "is out of its range";
      if (auto problem = bounds(d); !problem.empty()) return problem;
      out.FloatValue = float(d);
      return {};
    }
    case SettingType::Int: {
      // The JSON library stores 5 as an integer but 5.0 as a floating-point number, so 5.0 is
      // rejected here.
      if (!v.is_number_integer()) return "is not an integer";
      int64_t i = v.get<int64_t>();
      // The value is read in 64 bits and compared before the cast. For example, 3000000000 is
      // reported as out of range instead of wrapping to a negative int.
      if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return "is out of its range";
      if (auto problem = bounds(double(i)); !problem.empty()) return problem;
      out.IntValue = int32_t(i);
      return {};
    }
    case SettingType::Long: {
      if (!v.is_number_integer()) return "is not an integer";
      int64_t i = v.get<int64_t>();
      if (auto problem = bounds(double(i)); !problem.empty()) return problem;
      out.LongValue = i;
      return {};
    }
    case SettingType::Bool:
      if (!v.is_boolean()) return "is not a boolean";
      out.BoolValue = v.get<bool>();
      return {};
    case SettingType::String:
      if (!v.is_string()) return "is not a string";
      out.StringValue = v.get<std::string>();
      // A trial format with one argument finds a bad pattern at load time. StringValue is already
      // set by then, but the caller discards the entry when a problem is returned.
      if (pattern && !zk::text::format(out.StringValue, 1)) return "is not a valid text pattern";
      return {};
    case SettingType::Undefined:
      break;
  }
  return "has no type";
}

// The optional "min" and "max" of a number property; a bound that is not a number is reported and ignored.
void readBounds(const json& p, SettingType type, std::string_view file, LocalSettingsData& out) {
  const bool number = type == SettingType::Float || type == SettingType::Int || type == SettingType::Long;
  // The two keys differ in their second letter, 'i' or 'a', and that letter selects Min or Max
  // below.
  for (const char* key : {"min", "max"}) {
    auto it = p.find(key);
    if (it == p.end()) continue;
    // A rejected bound leaves the default Min or Max in place and does not reject the property
    // itself.
    if (!number || !it->is_number() || !std::isfinite(it->get<double>())) {
      settingsAssetLoaderLog()->warn("{}: key '{}': \"{}\" must be a number, on a Float, Int or Long key; ignored",
                                     file, out.Id, key);
      continue;
    }
    (key[1] == 'i' ? out.Min : out.Max) = it->get<double>();
  }
}

// The field is written only after every check has passed, so on failure it keeps what the asset's
// constructor gave it. That is the built-in default the warning speaks of.
void readFloatField(const json& fields, std::string_view file, const char* key, float& field, float min, float max) {
  auto it = fields.find(key);
  if (it == fields.end()) return warnKey(file, key, "is missing");
  if (!it->is_number()) return warnKey(file, key, "is not a number");
  double d = it->get<double>();
  if (!std::isfinite(d) || d < min || d > max) return warnKey(file, key, "is out of its range");
  field = float(d);
}

void readIntField(const json& fields, std::string_view file, const char* key, int32_t& field, int32_t min,
                  int32_t max) {
  auto it = fields.find(key);
  if (it == fields.end()) return warnKey(file, key, "is missing");
  if (!it->is_number_integer()) return warnKey(file, key, "is not an integer");
  // Read in 64 bits so that the limits are compared before the value is narrowed.
  int64_t i = it->get<int64_t>();
  if (i < min || i > max) return warnKey(file, key, "is out of its range");
  field = int32_t(i);
}

void readTextField(const json& fields, std::string_view file, const char* key, std::string& field, bool pattern) {
  auto it = fields.find(key);
  if (it == fields.end()) return warnKey(file, key, "is missing");
  if (!it->is_string()) return warnKey(file, key, "is not a string");
  // Read into a local first, so that a pattern that fails the trial format never reaches the
  // field.
  std::string text = it->get<std::string>();
  if (pattern && !zk::text::format(text, 1)) return warnKey(file, key, "is not a valid text pattern");
  field = std::move(text);
}

// Returns a reference in every case: into `doc`, which must then outlive its use, or to a shared
// empty object. Callers can look keys up without checking whether the section exists, and each
// lookup then reports a missing key.
const json& objectAt(const json& doc, const char* key) {
  static const json kEmpty = json::object();
  if (!doc.is_object()) return kEmpty;
  auto it = doc.find(key);
  return it != doc.end() && it->is_object() ? *it : kEmpty;
}

// Works in two passes: the authored entries are validated and appended, then each catalogue key of
// this asset not yet seen is appended with its default. Afterwards each catalogue key of the asset
// has an entry, even when the document is null.
void loadProperties(SettingsRemoteAdapter& asset, SettingsAsset kind, const json& doc, std::string_view file) {
  asset._localProperties.clear();
  std::set<std::string, std::less<>> seen;
  // The const operator[] of the JSON library requires the key to exist, so contains must come
  // first.
  const json* props = doc.is_object() && doc.contains("properties") ? &doc["properties"] : nullptr;
  if (!props || !props->is_array()) {
    settingsAssetLoaderLog()->warn("{}: no \"properties\" list; every key takes its built-in default", file);
    props = nullptr;
  }
  if (props) {
    for (size_t i = 0; i < props->size(); i++) {
      const json& p = (*props)[i];
      // The tests run left to right, each making the next one legal. An entry without a usable id
      // cannot be matched to a default, so it is skipped by its index.
      if (!p.is_object() || !p.contains("id") || !p["id"].is_string() || p["id"].get<std::string>().empty()) {
        settingsAssetLoaderLog()->warn("{}: property {} has no key; skipped", file, i);
        continue;
      }
      const std::string key = p["id"].get<std::string>();
      // Null for a key the catalogue does not list under this asset. Such a key is still accepted
      // if its own declaration is valid.
      const SettingSpec* spec = FindSettingSpec(kind, key);
      LocalSettingsData data;
      data.Id = key;
      SettingType type = SettingType::Undefined;
      if (p.contains("type") && p["type"].is_string())
        type = ParseSettingType(p["type"].get<std::string>()).value_or(SettingType::Undefined);
      // The catalogue's type takes precedence here so that bounds survive a wrong declaration. If
      // pickupSpawnDelay is declared "String" with min 0.01, the bound is read as for a Float, the
      // type mismatch is reported, and the fallback entry gets value 0.4 with minimum 0.01.
      readBounds(p, spec ? spec->type : type, file, data);
      // Only the first problem found is kept. The order matters, as the value can be checked only
      // once the type is settled and "remote" and "value" are known to exist.
      std::string problem;
      if (type == SettingType::Undefined)
        problem = "has no valid type";
      else if (spec && type != spec->type)
        problem = "is declared " + std::string(SettingTypeName(type)) + ", but is read as " +
                  std::string(SettingTypeName(spec->type));
      else if (!p.contains("remote") || !p["remote"].is_boolean())
        problem = "has no remote flag";
      else if (!p.contains("value"))
        problem = "has no value";
      if (problem.empty()) {
        data.SettingType = type;
        data.UseRemoteSettings = p["remote"].get<bool>();
        problem = checkValue(p["value"], type, spec && spec->pattern, data);
      }
      // A known key falls back to its default because the game reads it. An unknown key has no
      // default to fall back to and is dropped.
      if (!problem.empty()) {
        if (spec) {
          warnKey(file, key, problem);
          LocalSettingsData fallback = DefaultEntry(*spec);
          fallback.Min = data.Min;  // the bounds still guard the remote value
          fallback.Max = data.Max;
          asset._localProperties.push_back(std::move(fallback));
          // Marks the key as handled; otherwise the second pass would report it missing and append
          // its default again.
          seen.insert(key);
        } else {
          settingsAssetLoaderLog()->warn("{}: key '{}' {}; skipped", file, key, problem);
        }
        continue;
      }
      seen.insert(key);
      asset._localProperties.push_back(std::move(data));
    }
  }
  for (const SettingSpec& spec : SettingsCatalogue()) {
    if (spec.asset != kind || seen.count(spec.key)) continue;
    // When the whole list is absent, one warning has already covered every key, so the defaults
    // are added silently.
    if (props) warnKey(file, spec.key, "is missing");
    asset._localProperties.push_back(DefaultEntry(spec));
  }
}

// One ability record; nullopt, logged, when its id or type is not one the game reads levels under.
std::optional<Abilities::AbilityData> readAbility(const json& a, std::string_view file) {
  Abilities::AbilityData d;
  // Missing or non-string members read as empty text. Only the id and the type are validated
  // below; the other texts are taken as they come.
  auto text = [&](const char* k) {
    return a.is_object() && a.contains(k) && a[k].is_string() ? a[k].get<std::string>() : std::string();
  };
  d.Id = text("Id");
  d.Name = text("Name");
  d.Description = text("Description");
  d.StartPriceId = text("StartPriceId");
  d.PriceMultiplierId = text("PriceMultiplierId");
  d.UpgradePercentId = text("UpgradePercentId");
  auto idType = Abilities::AbilityTypeOfId(d.Id);
  if (!idType) {
    settingsAssetLoaderLog()->warn(
        "{}: ability '{}' has an id the game does not know (boost, speed, acceleration, offlineEarning); skipped", file,
        d.Id);
    return std::nullopt;
  }
  auto type = Abilities::ParseAbilityType(text("AbilityType"));
  // The type is stated twice, by the id and by "AbilityType", and the record is accepted only when
  // both agree.
  if (!type || *type != *idType) {
    settingsAssetLoaderLog()->warn("{}: ability '{}' has no AbilityType or one that does not match its id; skipped",
                                   file, d.Id);
    return std::nullopt;
  }
  d.AbilityType = *type;
  return d;
}

void loadAbilities(Abilities::AbilitySettings& asset, const json& doc, std::string_view file) {
  asset._abilityList.clear();
  // Takes the boost from a freshly constructed asset, so loading into a used object does not keep
  // an earlier boost. Each failure below leaves this one in place.
  asset._boostAbility = Abilities::AbilitySettings()._boostAbility;
  if (doc.is_object() && doc.contains("boost")) {
    auto boost = readAbility(doc["boost"], file);
    if (boost && boost->AbilityType == Abilities::AbilityType::Boost)
      asset._boostAbility = std::move(*boost);
    else if (boost)
      settingsAssetLoaderLog()->warn("{}: \"boost\" holds the ability '{}'; the built-in boost is used", file,
                                     boost->Id);
  } else if (doc.is_object()) {
    settingsAssetLoaderLog()->warn("{}: no \"boost\" record; the built-in boost is used", file);
  }
  const json* list = doc.is_object() && doc.contains("abilities") ? &doc["abilities"] : nullptr;
  if (!list || !list->is_array()) {
    settingsAssetLoaderLog()->warn("{}: no \"abilities\" list; the free ability offer has nothing to draw", file);
    return;
  }
  for (const json& a : *list) {
    auto d = readAbility(a, file);
    // One bad record costs only itself; the rest of the list still loads.
    if (!d) continue;
    if (d->AbilityType == Abilities::AbilityType::Boost) {
      settingsAssetLoaderLog()->warn(
          "{}: the boost has no levels and cannot be offered for free; skipped from "
          "\"abilities\" (it belongs under \"boost\")",
          file);
      continue;
    }
    asset._abilityList.push_back(std::move(*d));
  }
}

// Builds one asset, using the document's name if it has one. A null document still gives a
// complete asset, because LoadSettingsAsset then fills in the defaults. A differing "type" is only
// logged, and loading continues as `kind`.
template <class T>
std::shared_ptr<T> loadAsset(const std::filesystem::path& folder, SettingsAsset kind, const char* fileName) {
  json doc = ReadAssetDocument(folder / fileName);
  std::shared_ptr<T> asset = doc.is_object() && doc.contains("name") && doc["name"].is_string()
                                 ? std::make_shared<T>(doc["name"].get<std::string>())
                                 : std::make_shared<T>();
  if (doc.is_object() && doc.value("type", std::string()) != SettingsAssetTypeName(kind))
    settingsAssetLoaderLog()->warn("{}: \"type\" should be \"{}\"", fileName, SettingsAssetTypeName(kind));
  LoadSettingsAsset(*asset, kind, doc, fileName);
  return asset;
}

}  // namespace

std::filesystem::path AssetsDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("ZARNOK_ASSETS"); env && *env) return env;
  return ZK_ASSETS_DIR;
}

// Both failures are reduced to a JSON null, so callers need only test is_object. The error is
// logged once here, and later steps can stay quiet about the type.
json ReadAssetDocument(const std::filesystem::path& file) {
  auto read = zk::json::tryReadFile(file);
  if (!read) {
    settingsAssetLoaderLog()->error("{}: cannot read the asset ({}); using the built-in defaults",
                                    file.filename().string(), read.error.describe());
    return nullptr;
  }
  json doc = std::move(*read.value);
  if (!doc.is_object()) {
    settingsAssetLoaderLog()->error("{}: not a JSON object; using the built-in defaults", file.filename().string());
    return nullptr;
  }
  return doc;
}

// `kind` must match the real class of `asset`, since the casts below are unchecked.
void LoadSettingsAsset(SettingsRemoteAdapter& asset, SettingsAsset kind, const json& doc, std::string_view file) {
  loadProperties(asset, kind, doc, file);
  // Comes after loadProperties so that a null document still yields the default properties.
  // Stopping here leaves the fields, and the ability records, as they were constructed.
  if (!doc.is_object()) return;
  const json& fields = objectAt(doc, "fields");
  switch (kind) {
    case SettingsAsset::Game: {
      auto& game = static_cast<GameSettings&>(asset);
      readFloatField(fields, file, "_skinUnlockerCheckDelay", game._skinUnlockerCheckDelay, 0.05f, 60);
      break;
    }
    case SettingsAsset::UI: {
      auto& ui = static_cast<UISettings&>(asset);
      readTextField(fields, file, "_metersPattern", ui._metersPattern, true);
      readTextField(fields, file, "_reachToUnlock", ui._reachToUnlock, true);
      readFloatField(fields, file, "_recheckDuration", ui._recheckDuration, 0, 600);
      break;
    }
    case SettingsAsset::Monetization: {
      auto& m = static_cast<MonetizationSettings&>(asset);
      readFloatField(fields, file, "InternetConnectionCheckDelay", m.InternetConnectionCheckDelay, 0.1f, 600);
      readFloatField(fields, file, "CrossPromoBannerRefreshDelay", m.CrossPromoBannerRefreshDelay, 0.1f, 600);
      break;
    }
    case SettingsAsset::Ability:
      loadAbilities(static_cast<Abilities::AbilitySettings&>(asset), doc, file);
      break;
    case SettingsAsset::Pickup: {
      auto& p = static_cast<PickupSettings&>(asset);
      // Starts as the default id, which remains if the key is missing or is not a string. Only the
      // id is stored here; LoadSettingsAssets looks up the full record.
      std::string id = "offlineEarning";
      readTextField(fields, file, "_softCurrencyToAbilityLevel", id, false);
      p._softCurrencyToAbilityLevel.Id = id;
      break;
    }
    case SettingsAsset::Skin:
      break;  // its entries come from the skin catalogue (game/skins)
  }
}

FirebaseSettings LoadFirebaseSettings(const json& doc, std::string_view file) {
  // Each reader changes its member only on success, so a null document returns these initial
  // values after a warning for each key. RefreshHours of 80, for example, is above 72 and is
  // ignored.
  FirebaseSettings s;
  const json& fields = objectAt(doc, "fields");
  readIntField(fields, file, "FetchEachXMinutes", s.FetchEachXMinutes, 1, 1440);
  readIntField(fields, file, "FetchEachXSecondsDebug", s.FetchEachXSecondsDebug, 1, 3600);
  readIntField(fields, file, "RefreshHours", s.RefreshHours, 0, 72);
  readIntField(fields, file, "RefreshMinutes", s.RefreshMinutes, 0, 59);
  readIntField(fields, file, "RefreshSeconds", s.RefreshSeconds, 0, 59);
  return s;
}

// Abilities and pickups must both be loaded before the lookup near the end, which replaces the
// pickup asset's id-only record with the full ability. If no ability has that id, a warning is
// logged and the record keeps just the id.
SettingsAssets LoadSettingsAssets(const std::filesystem::path& folder) {
  SettingsAssets a;
  a.game = loadAsset<GameSettings>(folder, SettingsAsset::Game, "game_settings.json");
  a.ui = loadAsset<UISettings>(folder, SettingsAsset::UI, "ui_settings.json");
  a.monetization = loadAsset<MonetizationSettings>(folder, SettingsAsset::Monetization, "monetization_settings.json");
  a.abilities = loadAsset<Abilities::AbilitySettings>(folder, SettingsAsset::Ability, "ability_settings.json");
  a.pickups = loadAsset<PickupSettings>(folder, SettingsAsset::Pickup, "pickup_settings.json");
  a.skins = std::make_shared<Skins::SkinSettings>();  // filled from the skin catalogue
  // The record of the ability that scales soft-currency pickups.
  if (const auto* ability = a.abilities->FindAbility(a.pickups->_softCurrencyToAbilityLevel.Id))
    a.pickups->_softCurrencyToAbilityLevel = *ability;
  else
    settingsAssetLoaderLog()->warn(
        "pickup_settings.json: key '_softCurrencyToAbilityLevel' names no ability of ability_settings.json");
  a.firebase = LoadFirebaseSettings(ReadAssetDocument(folder / "firebase_settings.json"), "firebase_settings.json");
  return a;
}

}  // namespace RuntimeSettings
