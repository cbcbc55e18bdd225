/*
 * Builds an object tree and places its root inside one world batch.
 */
#include "engine/core/object_template.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace zk {
namespace {
uint64_t gNextTemplateId = 1;
}

ObjectTemplate::ObjectTemplate(std::string name, Builder build)
    : name_(std::move(name)), build_(std::move(build)), id_(gNextTemplateId++) {}

GameObject* ObjectTemplate::instantiate(World& world, Vector3 position, Quaternion rotation, Transform* parent) const {
  world.beginBatch();
  GameObject* root = build_(world);
  if (root) {
    // Parent first: the position and rotation set next are world values, which their setters
    // convert through the parent.
    if (parent) root->transform().setParent(parent, false);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
  }
  world.endBatch();
  return root;
}

}  // namespace zk
