#include "game/world/auto_pooler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/profiling.h"
#include "engine/core/world.h"

namespace Pooling {

void AutoPooler::start() {
  // Room for every effect a run keeps alive at once, so sweeps and reuse do not allocate mid-game.
  _nonAvailableElements.reserve(64);
  _cache.reserve(64);
  zk::Ref<AutoPooler> self(this);
  world().dispatcher().addFrameRoutine([self] {
    AutoPooler* p = self.get();
    if (!p || !p->isActiveAndEnabled()) return false;
    p->_timer += p->world().time().deltaTime;
    if (p->_timer >= p->MoveBackToPoolEachX) {
      p->_timer = 0;
      p->sweep();
    }
    return true;
  });
}

void AutoPooler::sweep() {
  // Elements destroyed with their parent since the last sweep have nothing left to take back.
  std::erase_if(_nonAvailableElements, [](const PoolElementRef& r) { return !r.get(); });
  for (const PoolElementRef& r : _nonAvailableElements)
    if (r.get()->IsAvailable()) _cache.push_back(r);
  for (const PoolElementRef& r : _cache) {
    if (IGenericPoolElement* e = r.get()) e->Decommission();
    std::erase_if(_nonAvailableElements, [&r](const PoolElementRef& o) { return o.sameAs(r); });
  }
  _cache.clear();
}

zk::GameObject* AutoPooler::ObtainElement(GenericPool& pool) {
  if (IGenericPoolElement* e = takeIdle(pool)) {
    e->Commission();
    if (std::none_of(_nonAvailableElements.begin(), _nonAvailableElements.end(),
                     [e](const PoolElementRef& r) { return r.is(e); }))
      _nonAvailableElements.emplace_back(e);
    zk::GameObject* go = rootOf(e);
    return go ? go->transform().root()->gameObject() : nullptr;
  }
  return InstantiateElement(pool);
}

zk::GameObject* AutoPooler::InstantiateElement(GenericPool& pool) {
  zk::profiling::structuralChanges++;  // a pool growing adds objects, like a block spawning
  zk::GameObject* go = pool.Template->instantiate(world());
  if (!go) return nullptr;
  if (IGenericPoolElement* e = findElement(go)) {
    e->SetPoolRef(pool.identity);
    _nonAvailableElements.emplace_back(e);
  } else {
    zk::log::get("pooling")->info("Unable to find component on generic pool element {}", go->name());
  }
  return go;
}

}  // namespace Pooling
