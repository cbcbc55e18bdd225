/*
 * Puts the skin lookup and unlocker into a scene and gives a vehicle the setter that hangs skin
 * and rider models under it. addSkinServices makes sure a catalogue is current, hands it the
 * function that makes rider templates and points the lookup at it. addSkinSetter creates two mount
 * points under the model and links the setter to them.
 */
#include "game/content/skin_content.h"

#include "game/content/rider_model.h"
#include "game/content/scene_building.h"
#include "game/rider/player_skin_setter.h"
#include "game/rider/vehicle_animator_controller_linker.h"
#include "game/settings/settings_asset_loader.h"
#include "game/settings/settings_manager.h"
#include "game/skins/skin_catalogue_asset.h"
#include "game/skins/skin_lookup.h"
#include "game/skins/skin_unlocker.h"

namespace zarnok {

namespace {

RiderLook lookOf(const Characters::Character& c) { return {c._look.skin, c._look.shirt, c._look.shorts, c._look.hair}; }

zk::TemplatePtr riderTemplate(const Characters::Character& c) {
  const RiderSex sex = c._sex == Characters::CharacterSex::Female ? RiderSex::Female : RiderSex::Male;
  const RiderLook look = lookOf(c);
  // Captures copies of the sex and look, not the character reference, because the template may be
  // built after this function has returned.
  return std::make_shared<zk::ObjectTemplate>("Rider", [sex, look](zk::World& w) {
    return buildRider(w, nullptr, "Rider", {0, 0, 0}, sex, look);
  });
}

}  // namespace

void addSkinServices(zk::World& w) {
  // A game scene built without the start-up (tests, benches) still rides a catalogue skin.
  if (!Skins::SkinCatalogue::Current())
    Skins::SkinCatalogue::SetCurrent(
        Skins::SkinCatalogueAsset::Load(RuntimeSettings::AssetsDir() / "skins" / "catalogue.json"));
  auto* lookup = w.createObject("SkinLookup")->addComponent<Skins::SkinLookup>();
  // If the current catalogue is of another type the cast gives null: no rider templates are set
  // and the lookup's _catalogue stays as constructed.
  if (auto catalogue = std::dynamic_pointer_cast<Skins::SkinCatalogueAsset>(Skins::SkinCatalogue::CurrentShared())) {
    // Has to come before the move below, after which this pointer must not be used.
    catalogue->SetRiderTemplates(riderTemplate);
    lookup->_catalogue = std::move(catalogue);
  }
  if (auto* settings = RuntimeSettings::SettingsManager::Instance()) lookup->_allSkins = settings->SkinSettings.get();
  w.createObject("SkinUnlocker")->addComponent<Skins::SkinUnlocker>();
}

Skins::PlayerSkinSetter* addSkinSetter(zk::World& w, zk::GameObject* vehicle, zk::GameObject* model) {
  zk::GameObject* skinParent = createChild(w, model, "Skin", {0, -0.15f, 0});
  zk::GameObject* riderParent = createChild(w, model, "Character", {0, -0.2f, 0});
  auto* setter = vehicle->addComponent<Skins::PlayerSkinSetter>();
  setter->_parentSkinTo = &skinParent->transform();
  setter->_parentCharacterTo = &riderParent->transform();
  // Looked up once, here, so a linker added to the vehicle after this call is not picked up.
  setter->_animatorLinker = vehicle->getComponent<PlayerControl::VehicleAnimatorControllerLinker>();
  return setter;
}

}  // namespace zarnok
