#pragma once
// Puts the selected tube skin and rider on the vehicle. The signals tell the rider's animation which model
// is on now.
#include <string>

#include "engine/core/component.h"
#include "game/core/signal.h"
#include "game/profile/skin_data.h"

namespace zk {
class GameObject;
class Transform;
}  // namespace zk

namespace Characters {
struct Character;
}

namespace PlayerControl {
class VehicleAnimatorControllerLinker;
}

namespace Skins {

struct Skin;

class PlayerSkinSetter : public zk::Component {
 public:
  // A rider model was put on (the character id).
  static inline SignalsFramework::Signal<std::string> CharacterChanged;
  // A tube model was put on (the id of the skin actually shown).
  static inline SignalsFramework::Signal<std::string> SkinChanged;

  zk::Transform* _parentSkinTo = nullptr;
  zk::Transform* _parentCharacterTo = nullptr;
  PlayerControl::VehicleAnimatorControllerLinker* _animatorLinker = nullptr;
  zk::GameObject* CurrentCharacterDebug = nullptr;

  const Skin* CurrentSkin() const { return _currentSkin; }
  const Characters::Character* CurrentCharacter() const { return _currentCharacter; }

  // A selection made from the new-skin popup waits for the next run reset.
  void ChangeSkin(const PlayerControl::SkinData& d);
  void ChangeSkin(const std::string& id);
  void ChangeSkin();
  void ChangeCharacter(const std::string& id);
  // Every run reset: a new draw for the randomiser skin, then the selected skin. With nothing selected (no
  // profile yet), the first skin and rider of the catalogue, so the vehicle is never bare.
  void OnRestart();

  void awake() override;

 private:
  void ShowDefault();
  void PutOnSkinModel();

  const Skin* _currentSkin = nullptr;
  const Characters::Character* _currentCharacter = nullptr;
};

}  // namespace Skins
