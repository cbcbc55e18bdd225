#pragma once
// Small helpers the scene and template builders share.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace zarnok {

// A new object under `parent`, at a local position.
inline zk::GameObject* createChild(zk::World& w, zk::GameObject* parent, const std::string& name, zk::Vector3 local) {
  zk::GameObject* go = w.createObject(name);
  go->transform().setParent(&parent->transform(), false);
  go->transform().setLocalPosition(local);
  return go;
}

}  // namespace zarnok
