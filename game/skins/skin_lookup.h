#pragma once
// The game scene's way to the catalogue: skins and riders by id, the live unlock values and types (remote
// configuration may change them), and the draw for the randomiser skin. Without a lookup in the scene, the
// installed catalogue answers with its local values.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/settings/skin_settings.h"
#include "game/skins/character.h"
#include "game/skins/skin.h"

namespace Skins {

class SkinCatalogueAsset;

class SkinLookup : public zk::Component {
 public:
  std::shared_ptr<const SkinCatalogueAsset> _catalogue;  // the skins in catalogue order, and the riders
  SkinSettings* _allSkins = nullptr;                     // the skins' settings; none: the local values

  // The stored instance, else the first one in the loaded scenes.
  static SkinLookup* Instance();
  static const std::vector<Skin>& AllSkins();
  static const std::vector<Characters::Character>& AllCharacters();
  static int32_t TotalAvailableSkins();
  static const Skin* GetSkinById(std::string_view id);
  static const Characters::Character* GetCharacterById(std::string_view id);
  // The randomiser's own value and type; any other skin's from the settings.
  static int64_t GetSkinValue(const Skin& skin);
  static SkinUnlockType GetSkinUnlockType(const Skin& skin);
  // In the unlocked list, or included for everyone.
  static bool IsOwned(const Skin& skin);
  // A uniformly drawn owned skin other than the randomiser; none when nothing is owned.
  static const Skin* GetRandomSkin();

  void awake() override;
  void onDestroy() override;

 private:
  static inline zk::Ref<SkinLookup> _instance;
  std::vector<const Skin*> _skinCache;
  std::map<std::string, const Skin*, std::less<>> _skinsLookup;
  std::map<std::string, const Characters::Character*, std::less<>> _charactersLookup;
};

}  // namespace Skins
