#pragma once
// The scene objects of the loop between runs that have no screen of their own: the rewarded-video
// manager, the free ability offer and the level unlocker.
namespace zk {
class World;
}

namespace zarnok {

void addUpgradeLoop(zk::World& w);

}  // namespace zarnok
