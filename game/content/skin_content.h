#pragma once
// The skins in the game scene: the lookup and the unlocker over the installed catalogue, the riders' models,
// and the vehicle's skin setter with the two parents its models go under.
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Skins {
class PlayerSkinSetter;
}

namespace zarnok {

// Before the vehicle: the lookup answers by id from the first frame on.
void addSkinServices(zk::World& w);
// Under the vehicle's model object, where the fixed tube and rider were.
Skins::PlayerSkinSetter* addSkinSetter(zk::World& w, zk::GameObject* vehicle, zk::GameObject* model);

}  // namespace zarnok
