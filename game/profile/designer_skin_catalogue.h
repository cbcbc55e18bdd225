#pragma once
// The skin catalogue read from assets/skins.json:
//   {"skins": [{"id", "name", "unlockType": "Distance" | "Included" | "HardCurrency", "value",
//               "availableFromStart", "randomizer"}, ...],
//    "characters": [{"id", "sex": "Male" | "Female"}, ...]}
// Entries with problems are logged (file and entry named) and skipped; a later duplicate id replaces an
// earlier one. The random draw uses the current world's random source.
#include <filesystem>
#include <map>
#include <memory>

#include "game/profile/skin_catalogue.h"

namespace Skins {

class DesignerSkinCatalogue : public SkinCatalogue {
 public:
  // An unreadable file gives an empty catalogue (logged).
  static std::shared_ptr<DesignerSkinCatalogue> Load(const std::filesystem::path& file);
  DesignerSkinCatalogue(std::vector<SkinInfo> skins, std::vector<Characters::CharacterInfo> characters);

  std::vector<std::string> KnownSkinIds() const override;
  const SkinInfo* GetSkinById(std::string_view id) const override;
  const Characters::CharacterInfo* GetCharacterById(std::string_view id) const override;
  const SkinInfo* GetRandomSkin() override;

  const std::vector<SkinInfo>& AllSkins() const { return skins_; }
  const std::vector<Characters::CharacterInfo>& AllCharacters() const { return characters_; }

 private:
  std::vector<SkinInfo> skins_;  // catalogue order, one per id
  std::vector<Characters::CharacterInfo> characters_;
};

}  // namespace Skins
