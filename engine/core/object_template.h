#pragma once
// A template is a named blueprint that builds a fresh object tree. Pools key on its identity.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace zk {

class GameObject;
class Transform;
class World;

class ObjectTemplate {
 public:
  using Builder = std::function<GameObject*(World&)>;
  ObjectTemplate(std::string name, Builder build);

  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }

  // Builds the tree; creation and enable hooks run once the whole tree exists and is placed.
  GameObject* instantiate(World& world, Vector3 position = {}, Quaternion rotation = {},
                          Transform* parent = nullptr) const;

 private:
  std::string name_;
  Builder build_;
  uint64_t id_;
};

using TemplatePtr = std::shared_ptr<const ObjectTemplate>;

}  // namespace zk
