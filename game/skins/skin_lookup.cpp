/*
 * Answers skin and rider queries from the catalogue held by the scene's lookup, or from the
 * installed one when there is no lookup or it holds no catalogue. awake indexes the held catalogue
 * by id, and the static getters find the instance again on each call. Value and unlock type try
 * the settings before the skin's own fields; ownership builds on the type, and the random draw on
 * ownership.
 */
#include "game/skins/skin_lookup.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/profile/player_profile.h"
#include "game/skins/skin_catalogue_asset.h"

namespace Skins {

using Characters::Character;
using PlayerControl::PlayerProfile;

namespace {

// A static vector, so the getters can return a reference that stays valid after the call.
const std::vector<Skin>& noSkins() {
  static const std::vector<Skin> empty;
  return empty;
}

const std::vector<Character>& noCharacters() {
  static const std::vector<Character> empty;
  return empty;
}

// A key the settings do not hold yet (before the defaults are pushed) reads as the local default: reading it
// would answer 0, which would unlock every distance skin at once.
bool hasKey(const SkinSettings* s, const std::string& key) { return s && s->LocalLookup.count(key) != 0; }

// The catalogue in use: the scene's lookup's, else the installed one.
const SkinCatalogueAsset* source() {
  if (SkinLookup* l = SkinLookup::Instance(); l && l->_catalogue) return l->_catalogue.get();
  return SkinCatalogueAsset::Installed();
}

}  // namespace

int64_t Skin::ValueToUnlock() const { return SkinLookup::GetSkinValue(*this); }
SkinUnlockType Skin::UnlockType() const { return SkinLookup::GetSkinUnlockType(*this); }

SkinLookup* SkinLookup::Instance() {
  // The world search covers calls made before awake has stored the instance. Its result is not
  // stored here, so each such call searches again.
  if (SkinLookup* l = _instance.get()) return l;
  zk::World* w = zk::World::current();
  return w ? w->findObjectOfType<SkinLookup>() : nullptr;
}

void SkinLookup::awake() {
  _instance = this;
  _skinsLookup.clear();
  _charactersLookup.clear();
  if (!_catalogue) return;
  // The maps hold pointers into the catalogue's vectors, so _catalogue must be set before awake
  // and stay in place while they are in use.
  for (const Skin& s : _catalogue->AllSkins()) _skinsLookup[s._id] = &s;
  for (const Character& c : _catalogue->AllCharacters()._characters) _charactersLookup[c._id] = &c;
  _skinCache.reserve(_catalogue->AllSkins().size());
}

void SkinLookup::onDestroy() {
  // A newer lookup may have registered before this one goes; its reference must survive.
  if (_instance.get() == this) _instance.reset();
}

const std::vector<Skin>& SkinLookup::AllSkins() {
  const SkinCatalogueAsset* c = source();
  return c ? c->AllSkins() : noSkins();
}

const std::vector<Character>& SkinLookup::AllCharacters() {
  const SkinCatalogueAsset* c = source();
  return c ? c->AllCharacters()._characters : noCharacters();
}

int32_t SkinLookup::TotalAvailableSkins() { return int32_t(AllSkins().size()); }  // one entry per id

const Skin* SkinLookup::GetSkinById(std::string_view id) {
  // Once the scene's lookup has a catalogue its answer is final: an id missing there gives null,
  // without asking the installed one.
  if (SkinLookup* l = Instance(); l && l->_catalogue) {
    auto it = l->_skinsLookup.find(id);
    return it == l->_skinsLookup.end() ? nullptr : it->second;
  }
  const SkinCatalogueAsset* c = source();
  return c ? c->FindSkin(id) : nullptr;
}

const Character* SkinLookup::GetCharacterById(std::string_view id) {
  if (SkinLookup* l = Instance(); l && l->_catalogue) {
    auto it = l->_charactersLookup.find(id);
    return it == l->_charactersLookup.end() ? nullptr : it->second;
  }
  const SkinCatalogueAsset* c = source();
  return c ? c->FindCharacter(id) : nullptr;
}

int64_t SkinLookup::GetSkinValue(const Skin& skin) {
  SkinLookup* l = Instance();
  SkinSettings* settings = l ? l->_allSkins : nullptr;
  if (skin.IsRandomizerSkin || !hasKey(settings, skin._valueKey)) return skin._valueToUnlock;
  return settings->GetLong(skin._valueKey);
}

SkinUnlockType SkinLookup::GetSkinUnlockType(const Skin& skin) {
  SkinLookup* l = Instance();
  SkinSettings* settings = l ? l->_allSkins : nullptr;
  if (skin.IsRandomizerSkin || !hasKey(settings, skin._unlockTypeKey)) return skin._unlockType;
  const int32_t type = settings->GetInt(skin._unlockTypeKey);
  // The range check comes before the cast: a 3 from the settings falls back to the local type
  // instead of becoming an enum value without a name.
  if (type < 0 || type > 2) {
    // Logged on every read: a wrong remote type is worth fixing, and reads are once a second at most.
    zk::log::get("skins")->error("{} is {}, not an unlock type (0, 1 or 2); the local one", skin._unlockTypeKey, type);
    return skin._unlockType;
  }
  return SkinUnlockType(type);
}

bool SkinLookup::IsOwned(const Skin& skin) {
  // An included skin counts as owned without an entry in the profile.
  return GetSkinUnlockType(skin) == SkinUnlockType::Included || PlayerProfile::HasUnlockedSkin(skin._id);
}

const Skin* SkinLookup::GetRandomSkin() {
  SkinLookup* l = Instance();
  std::vector<const Skin*> local;
  std::vector<const Skin*>& cache = l ? l->_skinCache : local;
  cache.clear();
  for (const Skin& s : AllSkins())
    if (!s.IsRandomizerSkin && IsOwned(s)) cache.push_back(&s);
  if (cache.empty()) return nullptr;
  zk::World* w = zk::World::current();
  // The index must stay below the count: with three owned skins, 0 to 2. Without a world the first
  // owned skin in catalogue order is taken.
  const int i = w ? w->random().range(0, int(cache.size())) : 0;
  return cache[size_t(i)];
}

}  // namespace Skins
