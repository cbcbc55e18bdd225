/*
 * Steps a game world and carries its objects and components from creation through waking, start
 * and frame calls to destruction. Hooks run while lists are being walked, so what they ask for
 * (starts, deferred destruction, a scene load) goes into queues that later stages of runFrame
 * drain. Destruction has two stages: hooks run, the target is marked dead and its list slots
 * become null, then its memory waits in the buried lists until the outermost HookScope ends. Walks
 * over the component lists go by index and skip nulls; compactLists closes the gaps at the frame's
 * end.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <chrono>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/profiling.h"
#include "engine/core/reset_registry.h"

namespace zk {
namespace {
World* gCurrent = nullptr;
}

World* World::current() { return gCurrent; }
void World::makeCurrent() { gCurrent = this; }

World::World(WorldOptions options)
    : options_(std::move(options)),
      routines_(*this),
      random_(options_.seed ? options_.seed : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count())) {
  gCurrent = this;
  if (!options_.dataDir.empty()) prefs_.open(options_.dataDir / "prefs.json");
  // Held outside scenes_, so the clean-up in performSceneLoad cannot drop it, and sceneAt(-1) does
  // not find it although its build index is -1 too.
  ddolScene_ = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
  ddolScene_->loaded_ = true;
  scenes_.push_back(std::make_unique<Scene>(-1, "Untitled"));
  activeScene_ = scenes_.back().get();
  activeScene_->loaded_ = true;
  live_.reserve(1024);
  pendingStart_.reserve(256);
  startBatch_.reserve(256);
  destroyQueue_.reserve(64);
  buriedObjects_.reserve(64);
  freeingObjects_.reserve(64);
  buriedComponents_.reserve(16);
  freeingComponents_.reserve(16);
}

World::~World() {
  ZK_ASSERT(!inFrame_,
            "a world destroyed from inside its own frame (a hook or callback): the frame would go on in freed "
            "memory; request the end (requestQuit) and destroy the world after runFrame returns");
  World* before = gCurrent;  // alive: a world clears itself from here when it goes
  gCurrent = this;
  tearingDown_ = true;
  // Hooks may create or destroy objects; loop until nothing is left.
  for (int pass = 0; pass < 8; pass++) {
    // Destroyed roots leave a null slot here and nothing compacts during teardown, so a pass with
    // no root left ends the loop. Objects a hook creates are appended and met by the same pass,
    // because the size is read again each time round.
    bool any = false;
    for (size_t i = 0; i < objects_.size(); i++) {
      GameObject* go = objects_[i].get();
      if (go && !go->transform().parent()) {
        destroyNow(go);
        any = true;
      }
    }
    if (!any) break;
  }
  freeBuried();
  routines_.clear();
  dispatcher_.clear();
  objects_.clear();
  // Systems go after the objects, since destroyNow still reports each destroyed object to them,
  // and they go newest first.
  runStaticResets();
  while (!systems_.empty()) systems_.pop_back();
  gCurrent = before == this ? nullptr : before;
}

void World::runFrame(float deltaSeconds) {
  ZK_ASSERT(!inFrame_,
            "runFrame from inside a frame of the same world: the inner frame's end would free objects and load "
            "the pending scene under the running frame; step the world only from the loop that owns it");
  // Declared before the rest of the frame's work so that it ends last, after the lists are
  // compacted and inFrame_ is cleared.
  HookScope scope(*this);
  inFrame_ = true;
  gCurrent = this;
  time_.frameCount++;
  time_.unscaledDeltaTime = deltaSeconds;
  // The cap and the time scale affect scaled time only. With a maximum of 0.1 and a scale of 0.5,
  // a frame of 0.3 s advances time by 0.05 and unscaledTime by the full 0.3.
  float capped = std::min(deltaSeconds, time_.maximumDeltaTime);
  time_.frameDelta_ = capped * time_.timeScale;
  time_.deltaTime = time_.frameDelta_;
  time_.time += time_.deltaTime;
  time_.unscaledTime += deltaSeconds;

  input_.beginFrame();
  for (auto& s : systems_) s->beforeUpdate();

  runFixedSteps();

  runStartPass();
  // The count is fixed before the loop: components woken by an update are appended behind it and
  // have not started yet anyway. Indexing matters because such an append may reallocate the list.
  size_t n = updateList_.size();
  for (size_t i = 0; i < n; i++) {
    Component* c = updateList_[i];
    if (!c || !c->started_ || !c->enableCalled_ || c->destroyRequested_) continue;
    c->update();
    // Still in its slot: not destroyed by its own hook.
    if (updateList_[i] == c && !c->wantsUpdate_) {
      // The slot is nulled rather than erased, which keeps the stored indices of the components
      // behind it correct until compactLists.
      updateList_[i] = nullptr;
      c->updateIndex_ = SIZE_MAX;
      listsDirty_ = true;
    }
  }
  routines_.runFrameSlot();
  dispatcher_.runFrameRoutines();
  dispatcher_.runQueue();
  for (auto& s : systems_) s->tweenPass();
  n = lateList_.size();
  for (size_t i = 0; i < n; i++) {
    Component* c = lateList_[i];
    if (!c || !c->started_ || !c->enableCalled_ || c->destroyRequested_) continue;
    c->lateUpdate();
    if (lateList_[i] == c && !c->wantsLateUpdate_) {
      lateList_[i] = nullptr;
      c->lateIndex_ = SIZE_MAX;
      listsDirty_ = true;
    }
  }

  {
    profiling::Scope timed(profiling::rendering);
    for (auto& s : systems_) s->render();
    if (render_) render_();
  }

  routines_.runEndOfFrameSlot();
  // Runs before the scene load, so queued destruction is finished in the old scene; compacting
  // follows both, as both leave null slots.
  flushDestroyed();
  if (pendingSceneLoad_ >= 0) performSceneLoad();
  compactLists();
  inFrame_ = false;
}  // what was destroyed at once during the frame is freed here

void World::runFixedSteps() {
  // Leftover time carries over to the next frame. With a step of 0.02, a frame of 0.05 runs two
  // steps and leaves 0.01. The small tolerance in the loop test lets a sum that rounding left just
  // under a full step still count as one.
  accumulator_ += double(time_.frameDelta_);
  const double step = time_.fixedDeltaTime;
  int steps = 0;
  while (accumulator_ + 1e-9 >= step && steps < 16) {
    time_.inFixedStep = true;
    // Code run inside a step reads the fixed step as deltaTime; the frame's own value is put back
    // after the loop, before start and update hooks read it.
    time_.deltaTime = time_.fixedDeltaTime;
    size_t n = fixedList_.size();
    for (size_t i = 0; i < n; i++) {
      Component* c = fixedList_[i];
      if (!c || !c->started_ || !c->enableCalled_ || c->destroyRequested_) continue;
      c->fixedUpdate();
      if (fixedList_[i] == c && !c->wantsFixedUpdate_) {
        fixedList_[i] = nullptr;
        c->fixedIndex_ = SIZE_MAX;
        listsDirty_ = true;
      }
    }
    dispatcher_.runStepRoutines();
    for (auto& s : systems_) s->afterPhysicsStep();
    routines_.runFixedStepSlot();
    time_.fixedTime += step;
    accumulator_ -= step;
    steps++;
  }
  // With a step of 0.02, sixteen steps cover 0.32 s, so a backlog of 0.5 loses the remaining 0.18.
  if (steps == 16) accumulator_ = 0;  // far behind: drop the backlog instead of spiralling
  time_.inFixedStep = false;
  time_.deltaTime = time_.frameDelta_;
}

void World::runStartPass() {
  if (pendingStart_.empty()) return;
  // Components enabled by a start hook queue for the next frame's pass. One destroyed at once by an earlier
  // start of this pass is still in memory (freed at the frame's end) and reads as dead.
  startBatch_.swap(pendingStart_);
  for (size_t i = 0; i < startBatch_.size(); i++) {
    Component* c = startBatch_[i];
    if (!c) continue;
    // Cleared before the checks below, so a component skipped because it is disabled can be queued
    // again by activate.
    c->startQueued_ = false;
    if (c->started_ || !c->isAlive()) continue;
    if (!c->enableCalled_) continue;  // queued again when next enabled
    // Set before the hook: if start disables and re-enables its own component, activate sees it as
    // started and queues no second start.
    c->started_ = true;
    c->start();
  }
  startBatch_.clear();
}

// The new object joins the active scene, which during a scene load is already the new one. A
// supplied transform replaces the object's own and has its back pointer set to the new owner.
GameObject* World::createObject(std::string name, std::unique_ptr<Transform> transform) {
  auto go = std::make_unique<GameObject>(*this, std::move(name), nullptr);
  if (transform) {
    go->transform_ = std::move(transform);
    go->transform_->gameObject_ = go.get();
  }
  GameObject* raw = go.get();
  raw->scene_ = activeScene_;
  // The slot number lets destroyNow find the owning pointer without a search; compactLists must
  // update it whenever it moves the object.
  raw->worldIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  return raw;
}

void World::componentAttached(Component* c) {
  if (c->gameObject_->destroying_ || !c->gameObject_->activeInHierarchy()) return;  // never woken on a dying object
  activate(c);
}

void World::activate(Component* c) {
  // Inside a batch waking is only noted, once per component, and endBatch comes back here for it.
  if (batchDepth_ > 0) {
    if (std::find(pendingAwake_.begin(), pendingAwake_.end(), c) == pendingAwake_.end()) pendingAwake_.push_back(c);
    return;
  }
  if (!c->isAlive()) return;
  HookScope scope(*this);
  if (!c->awoken_) {
    // Flag and list slots are set before awake runs, so a nested activation does not wake it twice
    // and a component destroyed by its own awake can be unlisted by index.
    c->awoken_ = true;
    c->listIndex_ = live_.size();
    live_.push_back(c);
    c->updateIndex_ = updateList_.size();
    updateList_.push_back(c);
    c->fixedIndex_ = fixedList_.size();
    fixedList_.push_back(c);
    c->lateIndex_ = lateList_.size();
    lateList_.push_back(c);
    c->awake();
    if (!c->isAlive() || !c->gameObject_->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enableCalled_) {
    // enableCalled_ pairs the two hooks: onDisable runs only while it is set, and whoever calls
    // onDisable clears it first, so neither hook repeats without the other in between.
    c->enableCalled_ = true;
    c->onEnable();
    if (!c->isAlive()) return;  // destroyed by its own hook
    // Start is put off to the next start pass. If onEnable disabled the component again it is
    // still queued, and the pass skips it.
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      pendingStart_.push_back(c);
    }
  }
}

void World::deactivate(Component* c) {
  HookScope scope(*this);
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->onDisable();
  }
  // Routines stop even when the component was not enabled and no hook ran.
  routines_.stopAllOf(c);
}

void World::endBatch() {
  // Only the outermost end wakes anything: at depth 2 this call just drops to 1 and returns.
  if (--batchDepth_ > 0) return;
  HookScope scope(*this);
  std::vector<Component*> batch;
  // Taken into a local list because woken hooks may open batches of their own and fill
  // pendingAwake_ during the loop. The scope above keeps components destroyed meanwhile readable
  // for the isAlive test.
  batch.swap(pendingAwake_);
  for (Component* c : batch)
    if (c && c->isAlive() && c->gameObject_->activeInHierarchy()) activate(c);
}

void World::destroy(GameObject* go) {
  if (!go || go->destroyRequested_) return;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // The whole subtree is marked but only the top object is queued, as destroyNow takes its
    // descendants along. The components' own flags are untouched, so they keep receiving this
    // frame's calls until flushDestroyed.
    g->destroyRequested_ = true;
    for (Transform* t : g->transform().children()) stack.push_back(t->gameObject());
  }
  destroyQueue_.push_back(go);
}

void World::destroy(Component* c) {
  if (!c || c->destroyRequested_) return;
  c->destroyRequested_ = true;
  componentDestroyQueue_.push_back(c);
}

void World::destroyImmediate(GameObject* go) {
  if (!go || go->life()->object == nullptr) return;
  destroyNow(go);
}

void World::destroyImmediate(Component* c) {
  if (!c || c->life()->object == nullptr) return;
  destroyComponentNow(c);
}

void World::dontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // Only the root's scene is changed, which is enough because performSceneLoad looks at roots
  // alone. Called on a child, it keeps the entire hierarchy above and around it.
  go->transform().root()->gameObject()->scene_ = ddolScene_.get();
}

void World::destroyNow(GameObject* go) {
  if (go->destroying_) return;  // already going, further up the stack: dead when that call returns
  HookScope scope(*this);
  // Collect the subtree first: hooks may re-parent or destroy.
  std::vector<GameObject*> tree;
  // The list grows while it is walked, giving parents before their children. Every object is
  // flagged before the first hook, which stops a nested destroyNow on it and keeps components
  // attached from now on asleep.
  tree.push_back(go);
  for (size_t i = 0; i < tree.size(); i++)
    for (Transform* t : tree[i]->transform().children()) tree.push_back(t->gameObject());
  for (GameObject* g : tree) {
    g->destroyRequested_ = true;
    g->destroying_ = true;
  }
  // Index loops: a hook may destroy a sibling component at once, which takes it out of the list.
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); i++)
      if (Component* c = g->components_[i].get(); c->enableCalled_) {
        c->enableCalled_ = false;
        c->onDisable();
      }
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); i++) endComponent(g->components_[i].get());
  // Systems are told after the components have ended but before the objects are marked dead and
  // unlinked.
  for (auto& s : systems_)
    for (GameObject* g : tree) s->onObjectDestroyed(*g);
  if (Transform* p = go->transform().parent()) std::erase(p->children_, &go->transform());
  go->transform().parent_ = nullptr;
  for (GameObject* g : tree) {
    g->markDead();
    size_t idx = g->worldIndex_;
    // A descendant may have been queued by itself earlier; nulling its entry keeps flushDestroyed
    // from touching it again.
    std::replace(destroyQueue_.begin(), destroyQueue_.end(), g, static_cast<GameObject*>(nullptr));
    g->transform().children_.clear();
    if (idx < objects_.size() && objects_[idx].get() == g) buriedObjects_.push_back(std::move(objects_[idx]));
  }
  listsDirty_ = true;
}

void World::destroyComponentNow(Component* c) {
  if (c->destroying_) return;
  HookScope scope(*this);
  // If onDisable destroys this same component at once, the nested call completes the job;
  // endComponent then returns early and the search below finds nothing. The scope keeps c readable
  // throughout.
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->onDisable();
  }
  endComponent(c);
  auto& comps = c->gameObject_->components_;
  for (size_t i = 0; i < comps.size(); i++)
    if (comps[i].get() == c) {
      // Ownership moves out before the slot is erased, so erasing frees nothing while callers may
      // still hold the pointer.
      buriedComponents_.push_back(std::move(comps[i]));
      comps.erase(comps.begin() + std::ptrdiff_t(i));
      break;
    }
}

// The destroy hook, then everything that still knows the component lets go of it.
void World::endComponent(Component* c) {
  if (c->destroying_ || c->life()->object == nullptr) return;
  c->destroying_ = true;
  // A component that was never woken gets no destroy hook. Routines are stopped afterwards, which
  // also catches those the hook started.
  if (c->awoken_) c->onDestroy();
  routines_.stopAllOf(c);
  // Moved out first: a disposable's end may run code that ties new ones (ended at once now).
  auto disposables = std::move(c->disposables_);
  for (size_t i = 0; i < disposables.size(); i++) disposables[i]->dispose();
  if (c->listIndex_ < live_.size() && live_[c->listIndex_] == c) live_[c->listIndex_] = nullptr;
  unlistCalls(c);
  // Entries are nulled in place because flushDestroyed may be walking its queue by index right
  // now. The start pass's snapshot is left alone and relies on isAlive.
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
  std::replace(pendingAwake_.begin(), pendingAwake_.end(), c, static_cast<Component*>(nullptr));
  std::replace(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c, static_cast<Component*>(nullptr));
  c->markDead();
  listsDirty_ = true;
}

void World::freeBuried() {
  // Destructors may destroy more: what they bury is freed in the next round, not under this one.
  hookDepth_++;
  while (!buriedComponents_.empty() || !buriedObjects_.empty()) {
    freeingComponents_.swap(buriedComponents_);
    freeingObjects_.swap(buriedObjects_);
    freeingComponents_.clear();  // components first: they may still look at their object
    freeingObjects_.clear();
  }
  hookDepth_--;
}

// Sizes are read again each round, so destruction queued by a hook during a loop joins that same
// loop. A component queued while objects are being destroyed waits for the next frame, unless it
// goes with its object.
void World::flushDestroyed() {
  for (size_t i = 0; i < componentDestroyQueue_.size(); i++)
    if (Component* c = componentDestroyQueue_[i]) destroyComponentNow(c);
  componentDestroyQueue_.clear();
  for (size_t i = 0; i < destroyQueue_.size(); i++)
    if (GameObject* go = destroyQueue_[i]) destroyNow(go);
  destroyQueue_.clear();
}

void World::unlistCalls(Component* c) {
  if (c->updateIndex_ < updateList_.size() && updateList_[c->updateIndex_] == c) updateList_[c->updateIndex_] = nullptr;
  if (c->fixedIndex_ < fixedList_.size() && fixedList_[c->fixedIndex_] == c) fixedList_[c->fixedIndex_] = nullptr;
  if (c->lateIndex_ < lateList_.size() && lateList_[c->lateIndex_] == c) lateList_[c->lateIndex_] = nullptr;
  // SIZE_MAX fails the bounds checks above, so a repeated call does nothing.
  c->updateIndex_ = c->fixedIndex_ = c->lateIndex_ = SIZE_MAX;
}

void World::compactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  // Closes gaps while keeping creation order, and rewrites the stored indices: A, null, B becomes
  // A, B, with B's index going from 2 to 1.
  auto compact = [](std::vector<Component*>& list, size_t Component::*index) {
    size_t out = 0;
    for (size_t i = 0; i < list.size(); i++)
      if (list[i]) {
        list[i]->*index = out;
        list[out++] = list[i];
      }
    list.resize(out);
  };
  compact(updateList_, &Component::updateIndex_);
  compact(fixedList_, &Component::fixedIndex_);
  compact(lateList_, &Component::lateIndex_);
  size_t out = 0;
  for (size_t i = 0; i < live_.size(); i++)
    if (live_[i]) {
      live_[i]->listIndex_ = out;
      live_[out++] = live_[i];
    }
  live_.resize(out);
  out = 0;
  for (size_t i = 0; i < objects_.size(); i++)
    if (objects_[i]) {
      objects_[i]->worldIndex_ = out;
      // Before the first gap a slot is assigned to itself, which unique_ptr handles by releasing
      // and taking back the same pointer. Slots past the final count are null, so the resize
      // deletes no object.
      objects_[out++] = std::move(objects_[i]);
    }
  objects_.resize(out);
  std::erase(pendingStart_, nullptr);
}

GameObject* World::find(std::string_view name) const {
  for (auto& go : objects_)
    if (go && go->isAlive() && go->name() == name && go->activeInHierarchy()) return go.get();
  return nullptr;
}

size_t World::objectCount() const {
  size_t n = 0;
  for (auto& go : objects_)
    if (go && go->isAlive()) n++;
  return n;
}

int World::addScene(SceneDefinition def) {
  sceneDefs_.push_back(std::move(def));
  // The position serves as the build index and stays valid because definitions are only ever
  // appended.
  return int(sceneDefs_.size() - 1);
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (buildIndex < 0 || buildIndex >= int(sceneDefs_.size())) {
    log::get("scene")->error("no scene with build index {}", buildIndex);
    return op;
  }
  // Nothing loads until the end of a frame. One load is pending at a time, so a later request
  // replaces the earlier one and its operation.
  pendingSceneLoad_ = buildIndex;
  pendingLoadOp_ = op;
  return op;
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(std::string_view name) {
  for (size_t i = 0; i < sceneDefs_.size(); i++)
    if (sceneDefs_[i].name == name) return loadSceneAsync(int(i));
  log::get("scene")->error("no scene named '{}'", name);
  return std::make_shared<AsyncOperation>();
}

Scene* World::sceneAt(int buildIndex) const {
  for (auto& s : scenes_)
    if (s->buildIndex() == buildIndex && s->loaded_) return s.get();
  return nullptr;
}

void World::performSceneLoad() {
  // Both pending fields are emptied first, so a load requested by a hook or by the completion
  // callback is kept for the end of the next frame.
  int index = std::exchange(pendingSceneLoad_, -1);
  auto op = std::move(pendingLoadOp_);
  // Single-scene load: everything not kept across loads goes first.
  for (size_t i = 0; i < objects_.size(); i++) {
    GameObject* go = objects_[i].get();
    if (go && !go->transform().parent() && go->scene_ != ddolScene_.get()) destroyNow(go);
  }
  for (auto& s : scenes_) s->loaded_ = false;
  std::erase_if(scenes_, [](const std::unique_ptr<Scene>& s) { return !s->loaded_; });
  scenes_.push_back(std::make_unique<Scene>(index, sceneDefs_[size_t(index)].name));
  activeScene_ = scenes_.back().get();
  // The batch holds back waking until build has returned, so awake hooks find the scene's objects
  // in place.
  beginBatch();
  sceneDefs_[size_t(index)].build(*this);
  endBatch();
  activeScene_->loaded_ = true;
  log::get("scene")->info("loaded scene '{}'", activeScene_->name());
  // By now awake and onEnable have run for the active components, while their start waits for the
  // next frame's start pass.
  if (op) {
    op->done_ = true;
    if (op->completed_) op->completed_();
  }
}

void World::sendApplicationPause(bool paused) {
  HookScope scope(*this);
  // Components woken by one of these hooks land beyond the count and do not receive this event.
  size_t n = live_.size();
  for (size_t i = 0; i < n; i++)
    if (Component* c = live_[i]; c && c->enableCalled_ && !c->destroyRequested_) c->onApplicationPause(paused);
}

void World::sendApplicationFocus(bool focused) {
  HookScope scope(*this);
  size_t n = live_.size();
  for (size_t i = 0; i < n; i++)
    if (Component* c = live_[i]; c && c->enableCalled_ && !c->destroyRequested_) c->onApplicationFocus(focused);
}

}  // namespace zk
