#pragma once
// The one skin and rider catalogue, read from assets/skins/catalogue.json at start-up and installed as the
// profile's catalogue; the game scene's SkinLookup and the skins' settings keys read the same one.
//   {"skins": [{"id", "name", "unlockType": "Distance" | "Included" | "HardCurrency", "value",
//               "availableFromStart", "randomizer", "animations": "ANIMAL" | "BANAN" | "FREE" | "HAND",
//               "model": {"shape", "colors": ["#rrggbb", ...]}, "camPos": [x, y, z]}, ...],
//    "characters": [{"id", "sex": "Male" | "Female", "look": {"skin", "shirt", "shorts", "hair"}}, ...]}
// Entries with problems are logged (file and entry named) and skipped or given a default; a later duplicate id
// replaces an earlier one.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/profile/skin_catalogue.h"
#include "game/settings/skin_settings.h"
#include "game/skins/character.h"
#include "game/skins/skin.h"

namespace Skins {

class SkinCatalogueAsset : public SkinCatalogue {
 public:
  // An unreadable file gives an empty catalogue (logged).
  static std::shared_ptr<SkinCatalogueAsset> Load(const std::filesystem::path& file);
  // The installed catalogue when it is one of these; null otherwise.
  static SkinCatalogueAsset* Installed();

  SkinCatalogueAsset(std::vector<Skin> skins, Characters::CharacterList characters);

  const std::vector<Skin>& AllSkins() const { return skins_; }
  const Characters::CharacterList& AllCharacters() const { return characters_; }
  const Skin* FindSkin(std::string_view id) const;
  const Characters::Character* FindCharacter(std::string_view id) const;
  // The rider models come from the game's content, which builds on this module.
  void SetRiderTemplates(const std::function<zk::TemplatePtr(const Characters::Character&)>& make);
  // The entries of the skins' settings asset, in catalogue order.
  std::vector<SkinSettingsEntry> SettingsEntries() const;

  std::vector<std::string> KnownSkinIds() const override;
  const SkinInfo* GetSkinById(std::string_view id) const override;
  const Characters::CharacterInfo* GetCharacterById(std::string_view id) const override;
  const SkinInfo* GetRandomSkin() override;

 private:
  std::vector<Skin> skins_;  // catalogue order, one per id
  Characters::CharacterList characters_;
  std::vector<SkinInfo> skinInfos_;  // the profile's view, index for index
  std::vector<Characters::CharacterInfo> characterInfos_;
};

}  // namespace Skins
