#pragma once
// A pooler keeps one pool per object template; elements come back only when their owner says so.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "game/world/i_generic_pool_element.h"
#include "game/world/pool_element_ref.h"

namespace Pooling {

struct GenericPool {
  zk::TemplatePtr Template;
  int identity = 0;
  std::vector<PoolElementRef> AvailableElements;  // idle, in the order they came back
};

class GenericPooler : public zk::Component {
 public:
  // The element of the template as its root object's component T (null if it is not a T).
  template <class T>
  T* InstantiateFromPool(const zk::TemplatePtr& tpl) {
    return asComponent<T>(obtain(tpl));
  }
  template <class T>
  T* InstantiateFromPool(const zk::TemplatePtr& tpl, zk::Vector3 position) {
    zk::GameObject* go = obtain(tpl);
    if (go) go->transform().setPosition(position);
    return asComponent<T>(go);
  }
  template <class T>
  T* InstantiateFromPool(const zk::TemplatePtr& tpl, zk::Quaternion rotation) {
    zk::GameObject* go = obtain(tpl);
    if (go) go->transform().setRotation(rotation);
    return asComponent<T>(go);
  }
  template <class T>
  T* InstantiateFromPool(const zk::TemplatePtr& tpl, zk::Vector3 position, zk::Quaternion rotation) {
    zk::GameObject* go = obtain(tpl);
    if (go) go->transform().setPositionAndRotation(position, rotation);
    return asComponent<T>(go);
  }
  template <class T>
  T* InstantiateFromPool(const zk::TemplatePtr& tpl, zk::Transform* parent, bool worldPositionStays) {
    zk::GameObject* go = obtain(tpl);
    if (go) go->transform().setParent(parent, worldPositionStays);
    return asComponent<T>(go);
  }

  GenericPool& InstantiatePool(const zk::TemplatePtr& tpl);
  void ReturnToPool(IGenericPoolElement* element, int poolHashRef);

  size_t poolCount() const { return pools_.size(); }
  const GenericPool* poolOf(const zk::TemplatePtr& tpl) const;

 protected:
  // Returns the root object of an element, commissioned (or as instantiated).
  virtual zk::GameObject* ObtainElement(GenericPool& pool);
  virtual zk::GameObject* InstantiateElement(GenericPool& pool);
  static IGenericPoolElement* findElement(zk::GameObject* root);
  static zk::GameObject* rootOf(IGenericPoolElement* e);
  // The first idle element still alive, taken out of the pool; idle elements destroyed since are dropped.
  static IGenericPoolElement* takeIdle(GenericPool& pool);

 private:
  zk::GameObject* obtain(const zk::TemplatePtr& tpl);
  template <class T>
  static T* asComponent(zk::GameObject* go) {
    return go ? go->getComponent<T>() : nullptr;
  }

  std::vector<std::unique_ptr<GenericPool>> pools_;
  std::unordered_map<uint64_t, GenericPool*> PoolerLibrary;  // by template identity
  std::unordered_map<int, GenericPool*> HashReference;
  // Shared by every pooler: an element returned to the other pooler must find no pool there.
  static inline int nextIdentity_ = 1;
};

}  // namespace Pooling
