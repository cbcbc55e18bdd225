/*
 * Turns the catalogue's JSON file into skins and riders, and serves them by id. Load parses each
 * entry on its own, so a rejected entry is logged and dropped while the rest are kept. The
 * constructor then derives a short info record for each skin and rider, in the same order as the
 * full lists. The lookups depend on that order: they find an index in one list and use it in the
 * other. Pointers they return belong to the asset.
 */
#include "game/skins/skin_catalogue_asset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "game/skins/skin_lookup.h"
#include "game/skins/skin_models.h"

namespace Skins {

using Characters::Character;
using Characters::CharacterSex;
using nlohmann::json;

namespace {

auto catalogueLog() { return zk::log::get("skins"); }

// A repeated id overwrites the earlier entry in its old position: ids a, b, a give the second a,
// then b. The item is moved only after the search, which still reads its id.
template <class T, class Id>
void putUnique(std::vector<T>& list, T item, Id id) {
  auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return id(e) == id(item); });
  if (it != list.end())
    *it = std::move(item);
  else
    list.push_back(std::move(item));
}

// Accepts exactly "#rrggbb", in either letter case, and gives an opaque colour. Anything else
// gives nullopt, and the caller decides what to use instead.
std::optional<zk::Color> parseColor(const json& j) {
  if (!j.is_string()) return std::nullopt;
  const std::string s = j.get<std::string>();
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  float c[3];
  for (int i = 0; i < 3; i++) {
    int v = 0;
    for (int k = 0; k < 2; k++) {
      // Skips the "#", then two digits per channel: the second green digit has i = 1 and k = 1, so
      // it is at index 4.
      const char h = s[1 + 2 * i + k];
      int d = h >= '0' && h <= '9'   ? h - '0'
              : h >= 'a' && h <= 'f' ? h - 'a' + 10
              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                     : -1;
      if (d < 0) return std::nullopt;
      // "80" becomes 8 * 16 + 0 = 128, and is stored as 128 / 255, about 0.5.
      v = v * 16 + d;
    }
    c[i] = float(v) / 255.0f;
  }
  return zk::Color{c[0], c[1], c[2], 1};
}

// Carries an entry's place into its messages, as in "skins[3]". It refers to the path without
// owning it, so it must not outlive the Load call that made it.
struct EntryLog {
  const std::filesystem::path& file;
  const char* list;
  size_t index;
  void error(const std::string& what) const {
    catalogueLog()->error("{}: {}[{}]: {}", file.string(), list, index, what);
  }
};

// An entry is an object with a non-empty "id".
std::optional<std::string> readId(const json& e, const EntryLog& log) {
  // The order of the tests matters: a const json may be indexed only by a key that exists, and get
  // needs the string type.
  if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || e["id"].get<std::string>().empty()) {
    log.error("no id; skipped");
    return std::nullopt;
  }
  return e["id"].get<std::string>();
}

// A bad id, unlockType or value drops the skin, because its identity or price would be wrong. A
// bad pose, camera, colour or shape is logged and the skin is kept.
std::optional<Skin> readSkin(const json& e, const EntryLog& log) {
  auto id = readId(e, log);
  if (!id) return std::nullopt;
  Skin s;
  s._id = std::move(*id);
  s.SkinName = e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : s._id;
  const std::string type = e.value("unlockType", std::string("Distance"));
  if (type == "Distance")
    s._unlockType = SkinUnlockType::Distance;
  else if (type == "Included")
    s._unlockType = SkinUnlockType::Included;
  else if (type == "HardCurrency")
    s._unlockType = SkinUnlockType::HardCurrency;
  else {
    log.error("unknown unlockType \"" + type + "\"; skipped");
    return std::nullopt;
  }
  // Fetched as json so that its type can be tested before conversion. 3.5 and "10" fail the
  // integer test, and 2147483648 fails the upper limit, which keeps the cast to int32_t exact.
  const json value = e.value("value", json(0));
  if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > INT32_MAX) {
    log.error("value is not a whole number from 0 to 2147483647; skipped");
    return std::nullopt;
  }
  s._valueToUnlock = int32_t(value.get<int64_t>());
  s.AvailableFromStart = e.value("availableFromStart", false);
  s.IsRandomizerSkin = e.value("randomizer", false);
  const std::string anim = e.value("animations", std::string("FREE"));
  bool animKnown = false;
  // The file uses the names that toString gives, so a new pose must be added both there and to
  // this list.
  for (auto t :
       {SkinAnimationsType::ANIMAL, SkinAnimationsType::BANAN, SkinAnimationsType::FREE, SkinAnimationsType::HAND})
    if (toString(t) == anim) {
      s._skinAnimationsType = t;
      animKnown = true;
    }
  if (!animKnown) log.error("unknown animations \"" + anim + "\"; FREE");
  // All three elements are tested before the first is read, so camPos is replaced whole or keeps
  // its default.
  if (const auto cam = e.find("camPos"); cam != e.end()) {
    if (cam->is_array() && cam->size() == 3 && (*cam)[0].is_number() && (*cam)[1].is_number() && (*cam)[2].is_number())
      s.camPos = {(*cam)[0].get<float>(), (*cam)[1].get<float>(), (*cam)[2].get<float>()};
    else
      log.error("camPos is not three numbers; the default");
  }
  SkinModelDesc model;
  if (const auto m = e.find("model"); m != e.end() && m->is_object()) {
    model.shape = m->value("shape", std::string());
    if (const auto colors = m->find("colors"); colors != m->end() && colors->is_array())
      for (const json& c : *colors) {
        if (auto color = parseColor(c))
          model.colors.push_back(*color);
        else
          log.error("a colour is not \"#rrggbb\"; the shape's own");
      }
  }
  // The randomiser needs no shape and so skips the check. For other skins the shape is settled
  // before makeSkinModel receives it.
  if (!s.IsRandomizerSkin) {
    if (!isSkinModelShape(model.shape)) {
      log.error("unknown model shape \"" + model.shape + "\"; a plain ring");
      model.shape = "ring";
    }
    s.InGameTemplate = makeSkinModel(model, "Tube");
  }
  // Without a readable colour the icon stays white.
  if (!model.colors.empty()) s.UnlockedIcon = model.colors.front();
  // The key helpers read only SkinName, so the other fields are fillers. PushLocalDefaults uses
  // the same helpers, which keeps these stored keys equal to those in the lookup.
  s._valueKey = SkinSettings::GetIdForValue({s.SkinName, 0, 0, false});
  s._unlockTypeKey = SkinSettings::GetIdForUnlockType({s.SkinName, 0, 0, false});
  return s;
}

// Only a bad id or sex drops a rider; colours fall back one by one.
std::optional<Character> readCharacter(const json& e, const EntryLog& log) {
  auto id = readId(e, log);
  if (!id) return std::nullopt;
  Character c;
  c._id = std::move(*id);
  const std::string sex = e.value("sex", std::string("Male"));
  if (sex == "Male")
    c._sex = CharacterSex::Male;
  else if (sex == "Female")
    c._sex = CharacterSex::Female;
  else {
    log.error("unknown sex \"" + sex + "\"; skipped");
    return std::nullopt;
  }
  if (const auto look = e.find("look"); look != e.end() && look->is_object()) {
    // An absent colour keeps its default silently, while one that is present but malformed is
    // logged as well.
    auto read = [&](const char* key, zk::Color& into) {
      if (!look->contains(key)) return;
      if (auto color = parseColor((*look)[key]))
        into = *color;
      else
        log.error(std::string("look.") + key + " is not \"#rrggbb\"; the default");
    };
    read("skin", c._look.skin);
    read("shirt", c._look.shirt);
    read("shorts", c._look.shorts);
    read("hair", c._look.hair);
  }
  // Must follow the look, so that the icon takes the shirt colour from the file.
  c._icon = c._look.shirt;
  return c;
}

}  // namespace

// The result is never null: an unreadable file gives an asset with empty lists, and callers need
// no separate failure path.
std::shared_ptr<SkinCatalogueAsset> SkinCatalogueAsset::Load(const std::filesystem::path& file) {
  std::vector<Skin> skins;
  Characters::CharacterList characters;
  auto read = zk::json::tryReadFile(file);
  // A failed read leaves a null json, which is not an object, so both kinds of failure end in the
  // branch below.
  const json doc = read ? std::move(*read.value) : json();
  if (!doc.is_object()) {
    catalogueLog()->error("{}: cannot read the skin catalogue ({}); no skins", file.string(),
                          read ? "not a JSON object" : read.error.describe());
    return std::make_shared<SkinCatalogueAsset>(std::move(skins), std::move(characters));
  }
  // The two lists are independent: if one is missing, that is logged and the other is still read.
  if (const auto it = doc.find("skins"); it != doc.end() && it->is_array()) {
    for (size_t i = 0; i < it->size(); i++)
      if (auto s = readSkin((*it)[i], {file, "skins", i}))
        putUnique(skins, std::move(*s), [](const Skin& x) -> const std::string& { return x._id; });
  } else {
    catalogueLog()->error("{}: no \"skins\" list", file.string());
  }
  if (const auto it = doc.find("characters"); it != doc.end() && it->is_array()) {
    for (size_t i = 0; i < it->size(); i++)
      if (auto c = readCharacter((*it)[i], {file, "characters", i}))
        putUnique(characters._characters, std::move(*c),
                  [](const Character& x) -> const std::string& { return x._id; });
  } else {
    catalogueLog()->error("{}: no \"characters\" list", file.string());
  }
  // Two skins of one name would share their settings keys: the second would silently take the first's values.
  std::set<std::string> names;
  // Runs after repeated ids have been merged, so only different skins can clash. The randomiser is
  // exempt because it gets no settings entries.
  for (const Skin& s : skins)
    if (!s.IsRandomizerSkin && !names.insert(s.SkinName).second)
      catalogueLog()->error("{}: the name \"{}\" is used twice; its settings keys are the first skin's", file.string(),
                            s.SkinName);
  return std::make_shared<SkinCatalogueAsset>(std::move(skins), std::move(characters));
}

// Gives null when the current catalogue is of another type, or when there is none.
SkinCatalogueAsset* SkinCatalogueAsset::Installed() { return dynamic_cast<SkinCatalogueAsset*>(Current()); }

// Fills in the keys of skins that did not come through readSkin. The info records are copies made
// once, so they hold the local unlock type and value, not the live ones.
SkinCatalogueAsset::SkinCatalogueAsset(std::vector<Skin> skins, Characters::CharacterList characters)
    : skins_(std::move(skins)), characters_(std::move(characters)) {
  for (Skin& s : skins_) {
    if (s._valueKey.empty()) s._valueKey = SkinSettings::GetIdForValue({s.SkinName, 0, 0, false});
    if (s._unlockTypeKey.empty()) s._unlockTypeKey = SkinSettings::GetIdForUnlockType({s.SkinName, 0, 0, false});
    skinInfos_.push_back(
        {s._id, s.SkinName, s._unlockType, s._valueToUnlock, s.AvailableFromStart, s.IsRandomizerSkin});
  }
  for (const Character& c : characters_._characters) characterInfos_.push_back({c._id, c._sex});
}

const Skin* SkinCatalogueAsset::FindSkin(std::string_view id) const {
  for (const Skin& s : skins_)
    if (s._id == id) return &s;
  return nullptr;
}

const Character* SkinCatalogueAsset::FindCharacter(std::string_view id) const {
  for (const Character& c : characters_._characters)
    if (c._id == id) return &c;
  return nullptr;
}

// Load leaves the riders without a model, and this supplies one for each. The riders are changed
// in place, so pointers from FindCharacter stay valid.
void SkinCatalogueAsset::SetRiderTemplates(const std::function<zk::TemplatePtr(const Character&)>& make) {
  for (Character& c : characters_._characters) c._inGameTemplate = make(c);
}

// Passes on the local defaults in catalogue order. The randomiser is included with its flag set,
// and SkinSettings skips it by that flag.
std::vector<SkinSettingsEntry> SkinCatalogueAsset::SettingsEntries() const {
  std::vector<SkinSettingsEntry> out;
  for (const Skin& s : skins_)
    out.push_back({s.SkinName, s._valueToUnlock, int32_t(s._unlockType), s.IsRandomizerSkin});
  return out;
}

std::vector<std::string> SkinCatalogueAsset::KnownSkinIds() const {
  std::vector<std::string> out;
  for (const Skin& s : skins_) out.push_back(s._id);
  return out;
}

// Searches skins_ but returns the record at the same index of skinInfos_, so the two lists must
// keep equal length and order.
const SkinInfo* SkinCatalogueAsset::GetSkinById(std::string_view id) const {
  for (size_t i = 0; i < skins_.size(); i++)
    if (skins_[i]._id == id) return &skinInfos_[i];
  return nullptr;
}

const Characters::CharacterInfo* SkinCatalogueAsset::GetCharacterById(std::string_view id) const {
  for (size_t i = 0; i < characters_._characters.size(); i++)
    if (characters_._characters[i]._id == id) return &characterInfos_[i];
  return nullptr;
}

// SkinLookup draws a full Skin, which is mapped to its record by id. The result is null when
// nothing was drawn or this catalogue lacks the id.
const SkinInfo* SkinCatalogueAsset::GetRandomSkin() {
  const Skin* drawn = SkinLookup::GetRandomSkin();
  return drawn ? GetSkinById(drawn->_id) : nullptr;
}

}  // namespace Skins
