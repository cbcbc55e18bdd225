#pragma once
// What the profile needs to know about skins and characters: the known skin ids, each skin's display name
// and kind, the characters and their sex, and a draw for the randomiser skin. The skins module answers it
// (game/skins), which installs the catalogue at start-up.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/profile/skin_kinds.h"

namespace Characters {

struct CharacterInfo {
  std::string Id;
  CharacterSex Sex = CharacterSex::Male;
};

}  // namespace Characters

namespace Skins {

struct SkinInfo {
  std::string Id;
  std::string SkinName;
  SkinUnlockType UnlockType = SkinUnlockType::Distance;
  std::int64_t ValueToUnlock = 0;  // metres for Distance, price for HardCurrency
  bool AvailableFromStart = false;
  bool IsRandomizerSkin = false;
};

class SkinCatalogue {
 public:
  virtual ~SkinCatalogue() = default;

  // Catalogue order.
  virtual std::vector<std::string> KnownSkinIds() const = 0;
  virtual const SkinInfo* GetSkinById(std::string_view id) const = 0;
  virtual const Characters::CharacterInfo* GetCharacterById(std::string_view id) const = 0;
  // A uniformly drawn owned skin (unlocked, or included for everyone) other than the randomiser; null
  // when there is none.
  virtual const SkinInfo* GetRandomSkin() = 0;

  // The catalogue the game consults; null until one is installed. Tearing down a world uninstalls it.
  static SkinCatalogue* Current();
  static std::shared_ptr<SkinCatalogue> CurrentShared();
  static void SetCurrent(std::shared_ptr<SkinCatalogue> catalogue);
};

}  // namespace Skins
