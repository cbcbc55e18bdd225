#pragma once
// What the profile needs to know about skins and characters: the known skin ids, each skin's display name
// and kind, the characters and their sex, and a draw for the randomiser skin. The skins module answers it
// once it exists; until then the catalogue read from assets/skins.json does.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Characters {

enum class CharacterSex : std::int32_t { Male = 0, Female = 1 };

struct CharacterInfo {
  std::string Id;
  CharacterSex Sex = CharacterSex::Male;
};

}  // namespace Characters

namespace Skins {

enum class SkinUnlockType : std::int32_t { Distance = 0, Included = 1, HardCurrency = 2 };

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
  static void SetCurrent(std::shared_ptr<SkinCatalogue> catalogue);
};

}  // namespace Skins
