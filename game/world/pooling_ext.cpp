/*
 * AutoPooler derives from GenericPooler, so one search finds both kinds and the cast tells them
 * apart.
 */
#include "game/world/pooling_ext.h"

#include "engine/core/world.h"

namespace Pooling {

void PoolingExt::Cache() {
  zk::World* w = zk::World::current();
  if (!w) return;
  for (GenericPooler* p : w->findObjectsOfType<GenericPooler>(true)) {
    if (auto* a = dynamic_cast<AutoPooler*>(p))
      _autoPooler = a;
    else
      _genericPooler = p;
  }
}

}  // namespace Pooling
