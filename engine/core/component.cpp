#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace zk {

Component::~Component() = default;

World& Component::world() const { return gameObject_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::addDisposable(std::shared_ptr<Disposable> d) {
  if (!d) return;
  if (destroying_) {
    d->dispose();
    return;
  }
  // Pooled objects tie a fresh subscription on every reuse and end the previous one early: the ended ones
  // go before the list would grow, so its storage settles after a few reuses.
  if (disposables_.size() == disposables_.capacity())
    std::erase_if(disposables_, [](const std::shared_ptr<Disposable>& x) { return x->disposed(); });
  disposables_.push_back(std::move(d));
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!gameObject_->activeInHierarchy() || !isAlive()) return;
  World& w = world();
  World::HookScope scope(w);
  if (enabled)
    w.activate(this);
  else if (enableCalled_) {
    enableCalled_ = false;
    onDisable();
  }
}

RoutineHandle Component::startRoutine(Routine routine) {
  ZK_ASSERT(isAlive(),
            "startRoutine on a destroyed component: the routine would never run; check the component (or a "
            "Ref to it) before starting routines from callbacks that may outlive it");
  if (!isAlive() || !gameObject_->activeInHierarchy()) return {};
  return world().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }

void Component::stopAllRoutines() { world().routines().stopAllOf(this); }

}  // namespace zk
