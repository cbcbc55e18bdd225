#pragma once
// A weak handle to a pool element. Pools outlive their elements: an element is destroyed with its parent
// (an effect left on a vehicle, a marker under a removed block), so a pool must notice that instead of
// reading freed memory.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/world/i_generic_pool_element.h"

namespace Pooling {

class PoolElementRef {
 public:
  PoolElementRef() = default;
  explicit PoolElementRef(IGenericPoolElement* element)
      : owner_(dynamic_cast<zk::Component*>(element)), element_(element) {}

  // Null once the element's component is destroyed.
  IGenericPoolElement* get() const { return owner_ ? element_ : nullptr; }
  // The same element, alive or not: a destroyed element's address may be reused, its handle's life is not.
  bool sameAs(const PoolElementRef& other) const { return owner_.lifeBlock() == other.owner_.lifeBlock(); }
  bool is(const IGenericPoolElement* element) const { return element && get() == element; }

 private:
  zk::Ref<zk::Component> owner_;
  IGenericPoolElement* element_ = nullptr;
};

}  // namespace Pooling
