#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace zk {

Component::~Component() = default;

World& Component::world() const { return gameObject_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!gameObject_->activeInHierarchy() || !isAlive()) return;
  World& w = world();
  if (enabled) w.activate(this);
  else if (enableCalled_) {
    enableCalled_ = false;
    onDisable();
  }
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!isAlive() || !gameObject_->activeInHierarchy()) return {};
  return world().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }

void Component::stopAllRoutines() { world().routines().stopAllOf(this); }

}  // namespace zk
