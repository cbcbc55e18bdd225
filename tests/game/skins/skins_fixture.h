#pragma once
// A ready profile over a small catalogue: a distance skin at 0 (available from the start), the randomiser, an
// included skin, distance skins at 500 and 2000 and a gem skin at 50; riders "boy" and "girl". The skins'
// settings are pushed, and the remote configuration answers from `remote` (empty text: the local value).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/profile/auto_login.h"
#include "game/profile/player_profile.h"
#include "game/skins/skin_catalogue_asset.h"
#include "game/skins/skin_lookup.h"
#include "game/skins/skin_models.h"
#include "tests/game/profile/profile_fixture.h"

namespace Skins::testing {

inline Skin skin(std::string id, SkinUnlockType type, int32_t value, bool fromStart = false, bool randomizer = false) {
  Skin s;
  s._id = id;
  s.SkinName = id;
  s._unlockType = type;
  s._valueToUnlock = value;
  s.AvailableFromStart = fromStart;
  s.IsRandomizerSkin = randomizer;
  if (!randomizer) s.InGameTemplate = makeSkinModel({"ring", {}}, "Tube-" + id);
  return s;
}

inline Characters::CharacterList riders() {
  Characters::CharacterList list;
  for (auto [id, sex] :
       {std::pair{"boy", Characters::CharacterSex::Male}, {"girl", Characters::CharacterSex::Female}}) {
    Characters::Character& c = list._characters.emplace_back();
    c._id = id;
    c._sex = sex;
    c._inGameTemplate =
        std::make_shared<zk::ObjectTemplate>("Rider", [](zk::World& w) { return w.createObject("Rider"); });
  }
  return list;
}

class SkinsFixture : public PlayerControl::testing::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    sdk_->setResponder(
        [this](std::string_view method, std::span<const zk::platform::NativeArg> args) -> std::optional<std::string> {
          const auto* key = args.empty() ? nullptr : std::get_if<std::string_view>(&args[0]);
          if (method != "getStringFirebaseRemoteConfig" || !key) return std::nullopt;
          auto it = remote.find(std::string(*key));
          return it == remote.end() ? std::string() : it->second;
        });
    cloud_->initialize();
    makeProfile();
    PlayerControl::AutoLogin::LoginFailed.Fire("offline");  // a failed sign-in still makes the profile ready
    step(3);
    ASSERT_TRUE(PlayerControl::PlayerProfile::IsReady());
    catalogue = std::make_shared<SkinCatalogueAsset>(
        std::vector<Skin>{
            skin("zero", SkinUnlockType::Distance, 0, true), skin("random", SkinUnlockType::Included, 0, false, true),
            skin("ring", SkinUnlockType::Included, 0), skin("d500", SkinUnlockType::Distance, 500),
            skin("d2000", SkinUnlockType::Distance, 2000), skin("gem50", SkinUnlockType::HardCurrency, 50)},
        riders());
    SkinCatalogue::SetCurrent(catalogue);
    settings.Skins = catalogue->SettingsEntries();
    settings.PushLocalDefaults();
    lookup = make("SkinLookup")->addComponent<SkinLookup>();
    lookup->_catalogue = catalogue;
    lookup->_allSkins = &settings;
    lookup->awake();  // the catalogue was set after the component woke
    tracked();
  }

  std::map<std::string, std::string> remote;
  std::shared_ptr<SkinCatalogueAsset> catalogue;
  SkinSettings settings;
  SkinLookup* lookup = nullptr;
};

}  // namespace Skins::testing
