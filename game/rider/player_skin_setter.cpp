/*
 * Keeps the tube and rider models under two parent transforms in step with the profile. Profile
 * changes and run resets arrive as signals and end in ChangeSkin or ChangeCharacter, which clear
 * the parent, instantiate the new template and then fire their own signal. The skin is settled
 * before the rider, since the animator linker needs both.
 */
#include "game/rider/player_skin_setter.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/profile/player_profile.h"
#include "game/rider/vehicle_animator_controller_linker.h"
#include "game/run/game_manager.h"
#include "game/skins/skin_lookup.h"

namespace Skins {

using PlayerControl::PlayerProfile;

namespace {

// Takes the last child until none is left. The destruction has to be immediate: the loop ends only
// because childCount drops with each pass.
void clearChildren(zk::World& w, zk::Transform* parent) {
  while (parent && parent->childCount() > 0) w.destroyImmediate(parent->child(parent->childCount() - 1)->gameObject());
}

}  // namespace

void PlayerSkinSetter::awake() {
  // The signals are static and can outlive this component, so the handlers hold a weak reference
  // and do nothing once it is gone.
  zk::Ref<PlayerSkinSetter> self(this);
  PlayerProfile::CurrentSkinChanged
      .Subscribe([self](const PlayerControl::SkinData& d) {
        if (PlayerSkinSetter* s = self.get()) s->ChangeSkin(d);
      })
      .addTo(this);
  PlayerProfile::CurrentCharacterChanged
      .Subscribe([self](const std::string& id) {
        if (PlayerSkinSetter* s = self.get()) s->ChangeCharacter(id);
      })
      .addTo(this);
  PlayerControl::GameManager::GameReset
      .Subscribe([self] {
        if (PlayerSkinSetter* s = self.get()) s->OnRestart();
      })
      .addTo(this);
}

void PlayerSkinSetter::ChangeSkin(const PlayerControl::SkinData& d) {
  if (!d.IsPopUpActive) ChangeSkin(d.Id);
}

void PlayerSkinSetter::ChangeSkin(const std::string& id) {
  _currentSkin = SkinLookup::GetSkinById(id);
  // An unknown id leaves the models on the vehicle as they are, but CurrentSkin() is null from
  // then on.
  if (_currentSkin) ChangeSkin();
}

void PlayerSkinSetter::ChangeSkin() {
  if (_currentSkin && _currentSkin->IsRandomizerSkin) {
    const Skin* drawn = SkinLookup::GetSkinById(PlayerProfile::CurrentRandomSkin());
    if (!drawn) {
      // No draw stored (an old save, or nothing was owned when it was selected): draw now.
      drawn = SkinLookup::GetRandomSkin();
      if (drawn) PlayerProfile::ChangeRandomSkinTo(drawn->_id);
    }
    // From here on the drawn skin stands in for the randomiser, so everything below, SkinChanged
    // included, sees the real one. Another draw is shown only after the randomiser is looked up by
    // id again.
    _currentSkin = drawn;
  }
  if (!_currentSkin) {
    zk::log::get("skins")->warn("the randomiser skin has no owned skin to show; the tube is kept");
    return;
  }
  PutOnSkinModel();
  // The rider is rebuilt even when its id is the same, because its animations are linked to the
  // skin type. CharacterChanged therefore fires before SkinChanged.
  if (PlayerProfile::HasCharacterAssigned()) ChangeCharacter(PlayerProfile::CurrentCharacter());
  SkinChanged.Fire(_currentSkin->_id);
}

void PlayerSkinSetter::PutOnSkinModel() {
  clearChildren(world(), _parentSkinTo);
  if (_currentSkin->InGameTemplate && _parentSkinTo)
    _currentSkin->InGameTemplate->instantiate(world(), _parentSkinTo->position(), _parentSkinTo->rotation(),
                                              _parentSkinTo);
}

void PlayerSkinSetter::ShowDefault() {
  // A skin that is already on is kept, so repeated resets without a profile selection don't
  // rebuild the default.
  if (_currentSkin) return;
  for (const Skin& s : SkinLookup::AllSkins())
    if (!s.IsRandomizerSkin) {
      _currentSkin = &s;
      break;
    }
  if (!_currentSkin) return;
  PutOnSkinModel();
  const auto& riders = SkinLookup::AllCharacters();
  if (!_currentCharacter && !riders.empty()) ChangeCharacter(riders.front()._id);
  SkinChanged.Fire(_currentSkin->_id);
}

void PlayerSkinSetter::ChangeCharacter(const std::string& id) {
  _currentCharacter = SkinLookup::GetCharacterById(id);
  if (!_currentCharacter) return;
  clearChildren(world(), _parentCharacterTo);
  // The old rider was destroyed just above; without this the pointer would dangle when the new
  // character has no template.
  CurrentCharacterDebug = nullptr;
  if (_currentCharacter->_inGameTemplate && _parentCharacterTo)
    CurrentCharacterDebug = _currentCharacter->_inGameTemplate->instantiate(
        world(), _parentCharacterTo->position(), _parentCharacterTo->rotation(), _parentCharacterTo);
  CharacterChanged.Fire(id);
  if (_animatorLinker) _animatorLinker->Link(_currentCharacter, _currentSkin);
}

void PlayerSkinSetter::OnRestart() {
  if (!PlayerProfile::HasSkinAssigned()) {
    ShowDefault();
    return;
  }
  // The draw is stored before ChangeSkin looks it up, and it happens whichever skin is selected.
  // If nothing can be drawn, the stored one stays.
  if (const Skin* drawn = SkinLookup::GetRandomSkin()) PlayerProfile::ChangeRandomSkinTo(drawn->_id);
  ChangeSkin(PlayerProfile::CurrentSkin());
}

}  // namespace Skins
