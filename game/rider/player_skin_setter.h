#pragma once
// Puts the selected tube skin and rider on the vehicle. The signals tell the rider's animation which model
// is on now.
#include <string>

#include "engine/core/component.h"
#include "game/core/signal.h"

namespace Skins {

class PlayerSkinSetter : public zk::Component {
 public:
  // A rider model was put on (the character id).
  static inline SignalsFramework::Signal<std::string> CharacterChanged;
  // A tube model was put on (the id of the skin actually shown).
  static inline SignalsFramework::Signal<std::string> SkinChanged;
};

}  // namespace Skins
