/*
 * Reads the skin and character lists from a JSON file and answers lookups on them. Load checks the
 * entries one by one, gathers the good ones in two vectors and hands them to the constructor; it
 * returns a catalogue even when the file cannot be read, so callers get an empty one rather than
 * null. Lookups are linear searches that return pointers into those vectors, valid while the
 * catalogue lives. The random draw also asks the player's profile which skins are unlocked.
 */
#include "game/profile/designer_skin_catalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/profile/player_profile.h"

namespace Skins {

using Characters::CharacterInfo;
using Characters::CharacterSex;

namespace {

auto designerSkinCatalogueLog() { return zk::log::get("skins"); }

// Replaces in place, so a repeated id keeps its first position with the later data: A, B, A gives
// the second A, then B. This keeps ids unique, as the lookups return the first match.
template <class T>
void putUnique(std::vector<T>& list, T item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return e.Id == item.Id; });
  if (it != list.end())
    *it = std::move(item);
  else
    list.push_back(std::move(item));
}

}  // namespace

std::shared_ptr<DesignerSkinCatalogue> DesignerSkinCatalogue::Load(const std::filesystem::path& file) {
  std::vector<SkinInfo> skins;
  std::vector<CharacterInfo> characters;
  auto read = zk::json::tryReadFile(file);
  // A failed read becomes a JSON null, so the single object test below catches both an unreadable
  // file and one whose top level is something else.
  const nlohmann::json json = read ? std::move(*read.value) : nlohmann::json();
  if (!json.is_object()) {
    designerSkinCatalogueLog()->error("{}: cannot read the skin catalogue ({}); no skins", file.string(),
                                      read ? "not a JSON object" : read.error.describe());
    return std::make_shared<DesignerSkinCatalogue>(std::move(skins), std::move(characters));
  }
  auto warn = [&](const char* list, size_t i, const std::string& what) {
    designerSkinCatalogueLog()->error("{}: {}[{}]: {}; skipped", file.string(), list, i, what);
  };
  // A missing or mistyped list is logged and leaves its vector empty; the other list is still
  // read.
  if (const auto it = json.find("skins"); it != json.end() && it->is_array()) {
    for (size_t i = 0; i < it->size(); i++) {
      const auto& e = (*it)[i];
      // The order of the tests matters: indexing a const JSON object by a missing key is
      // undefined, so contains must come before the lookup.
      if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || e["id"].get<std::string>().empty()) {
        warn("skins", i, "no id");
        continue;
      }
      SkinInfo s;
      s.Id = e["id"].get<std::string>();
      // A skin without a name shows its id instead.
      s.SkinName = e.value("name", s.Id);
      // A missing unlockType means Distance, while an unrecognised one drops the entry, so a
      // typing error cannot quietly turn into a distance skin.
      std::string type = e.value("unlockType", std::string("Distance"));
      if (type == "Distance")
        s.UnlockType = SkinUnlockType::Distance;
      else if (type == "Included")
        s.UnlockType = SkinUnlockType::Included;
      else if (type == "HardCurrency")
        s.UnlockType = SkinUnlockType::HardCurrency;
      else {
        warn("skins", i, "unknown unlockType \"" + type + "\"");
        continue;
      }
      // Defaults to 0 when absent. The type is signed, so a negative number in the file is seen as
      // such and rejected.
      s.ValueToUnlock = e.value("value", std::int64_t{0});
      if (s.ValueToUnlock < 0) {
        warn("skins", i, "negative value");
        continue;
      }
      s.AvailableFromStart = e.value("availableFromStart", false);
      s.IsRandomizerSkin = e.value("randomizer", false);
      // Reached only after the checks have passed, so a faulty duplicate does not displace an
      // earlier good entry.
      putUnique(skins, std::move(s));
    }
  } else {
    designerSkinCatalogueLog()->error("{}: no \"skins\" list", file.string());
  }
  if (const auto it = json.find("characters"); it != json.end() && it->is_array()) {
    for (size_t i = 0; i < it->size(); i++) {
      const auto& e = (*it)[i];
      if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || e["id"].get<std::string>().empty()) {
        warn("characters", i, "no id");
        continue;
      }
      CharacterInfo c;
      c.Id = e["id"].get<std::string>();
      // Follows the same pattern as unlockType: absent means Male, and an unknown word skips the
      // entry.
      std::string sex = e.value("sex", std::string("Male"));
      if (sex == "Male")
        c.Sex = CharacterSex::Male;
      else if (sex == "Female")
        c.Sex = CharacterSex::Female;
      else {
        warn("characters", i, "unknown sex \"" + sex + "\"");
        continue;
      }
      putUnique(characters, std::move(c));
    }
  } else {
    designerSkinCatalogueLog()->error("{}: no \"characters\" list", file.string());
  }
  return std::make_shared<DesignerSkinCatalogue>(std::move(skins), std::move(characters));
}

DesignerSkinCatalogue::DesignerSkinCatalogue(std::vector<SkinInfo> skins, std::vector<CharacterInfo> characters)
    : skins_(std::move(skins)), characters_(std::move(characters)) {}

std::vector<std::string> DesignerSkinCatalogue::KnownSkinIds() const {
  std::vector<std::string> out;
  for (const auto& s : skins_) out.push_back(s.Id);
  return out;
}

// Ids are compared exactly, including case; an unknown id gives null, which callers must check.
const SkinInfo* DesignerSkinCatalogue::GetSkinById(std::string_view id) const {
  for (const auto& s : skins_)
    if (s.Id == id) return &s;
  return nullptr;
}

const CharacterInfo* DesignerSkinCatalogue::GetCharacterById(std::string_view id) const {
  for (const auto& c : characters_)
    if (c.Id == id) return &c;
  return nullptr;
}

// Draws evenly from the skins the player can use: included ones and unlocked ones, leaving out
// randomizer skins so that the draw cannot return another randomizer. The pool is rebuilt on each
// call, so a new unlock counts at once. Null when nothing qualifies.
const SkinInfo* DesignerSkinCatalogue::GetRandomSkin() {
  std::vector<const SkinInfo*> pool;
  for (const auto& s : skins_) {
    if (s.IsRandomizerSkin) continue;
    if (s.UnlockType == SkinUnlockType::Included || PlayerControl::PlayerProfile::HasUnlockedSkin(s.Id))
      pool.push_back(&s);
  }
  if (pool.empty()) return nullptr;
  zk::World* world = zk::World::current();
  // The result is used directly as an index, so the range must exclude its upper bound: a pool of
  // 3 needs 0 to 2. Without a world the first skin in catalogue order is taken.
  int i = world ? world->random().range(0, static_cast<int>(pool.size())) : 0;
  return pool[static_cast<size_t>(i)];
}

}  // namespace Skins
