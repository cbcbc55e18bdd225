#pragma once
// One run of the engine: owns objects, scenes, time, input, preferences, the dispatcher, routines and
// every per-world system. The app makes one; every test makes a fresh one.
//
// The frame (runFrame):
//  1. input latched;
//  2. fixed steps from the accumulator: physics-step hooks, the dispatcher's step routines (the game
//     clock advances physics there), systems' afterPhysicsStep (contact callbacks), fixed-step routines;
//  3. start pass, update, frame routines, dispatcher frame routines and queue pass, tweens, late update;
//  4. render;
//  5. end-of-frame routines, deferred destruction, pending scene load.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/physics_stepper.h"
#include "engine/core/preferences.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world_system.h"
#include "engine/math/random.h"

namespace zk {

struct WorldOptions {
  std::filesystem::path dataDir;  // empty: preferences are kept in memory only
  uint32_t seed = 0;              // 0: seeded from the clock
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world whose frame is running (or the most recently made one). Static facades read it.
  static World* current();
  void makeCurrent();

  void runFrame(float deltaSeconds);

  // Objects.
  GameObject* createObject(std::string name, std::unique_ptr<Transform> transform = nullptr);
  void destroy(GameObject* go);
  void destroy(Component* c);
  void destroyImmediate(GameObject* go);
  void destroyImmediate(Component* c);
  void dontDestroyOnLoad(GameObject* go);
  // Active objects only.
  GameObject* find(std::string_view name) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (auto& go : objects_)
      if (go && go->isAlive() && (includeInactive || go->activeInHierarchy()))
        if (T* t = go->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& go : objects_)
      if (go && go->isAlive() && (includeInactive || go->activeInHierarchy())) go->getComponents(out);
    return out;
  }
  size_t objectCount() const;

  // Creation hooks of objects built inside a batch run when the outermost batch ends.
  void beginBatch() { batchDepth_++; }
  void endBatch();

  // Scenes.
  int addScene(SceneDefinition def);
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
  Scene* activeScene() const { return activeScene_; }
  Scene* dontDestroyOnLoadScene() const { return ddolScene_.get(); }
  Scene* sceneAt(int buildIndex) const;

  // Application events from the platform.
  void sendApplicationPause(bool paused);
  void sendApplicationFocus(bool focused);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Preferences& preferences() { return prefs_; }
  Dispatcher& dispatcher() { return dispatcher_; }
  RoutineScheduler& routines() { return routines_; }
  Random& random() { return random_; }
  const std::filesystem::path& dataDir() const { return options_.dataDir; }
  // Window size in pixels (the UI scales its canvas to it).
  float screenWidth() const { return screenWidth_; }
  float screenHeight() const { return screenHeight_; }
  void setScreenSize(float w, float h) {
    screenWidth_ = w;
    screenHeight_ = h;
  }
  // Set by whoever draws frames (the desktop backend); headless worlds draw nothing.
  void setRenderCallback(std::function<void()> f) { render_ = std::move(f); }
  // The physics world the game clock advances; a null stepper until a physics world is attached.
  PhysicsStepper& physics() { return physics_ ? *physics_ : nullPhysics_; }
  void setPhysics(PhysicsStepper* p) { physics_ = p; }
  bool quitRequested() const { return quitRequested_; }
  void requestQuit() { quitRequested_ = true; }

  // Per-world systems, made on first use, in creation order.
  template <class T>
  T& system() {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    systemIndex_.emplace(typeid(T), systems_.size());
    systems_.push_back(std::move(sys));
    return ref;
  }
  template <class T>
  T* findSystem() {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
  }

 private:
  friend class GameObject;
  friend class Component;
  // Held around every engine call that runs hooks (a frame, an activation, a destruction). A hook may
  // destroy objects at once; their memory is kept until the outermost scope ends, so no caller up the
  // stack reads freed memory: inside a frame that is the frame's end, outside one it is at once.
  class HookScope {
   public:
    explicit HookScope(World& w) : w_(w) { w_.hookDepth_++; }
    ~HookScope() {
      if (--w_.hookDepth_ == 0) w_.freeBuried();
    }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

   private:
    World& w_;
  };
  void registerObject(GameObject* go);
  void componentAttached(Component* c);
  void activate(Component* c);
  void deactivate(Component* c);
  void destroyNow(GameObject* go);
  void destroyComponentNow(Component* c);
  void endComponent(Component* c);
  void freeBuried();
  void runFixedSteps();
  void runStartPass();
  void flushDestroyed();
  void compactLists();
  void unlistCalls(Component* c);
  void performSceneLoad();

  WorldOptions options_;
  Time time_;
  Input input_;
  Preferences prefs_;
  Dispatcher dispatcher_;
  RoutineScheduler routines_;
  Random random_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> live_;  // awoken components, in creation order
  // Components that still want each call, in creation order; a component whose base hook ran drops out.
  std::vector<Component*> updateList_, fixedList_, lateList_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;    // the start pass's snapshot of pendingStart_
  std::vector<Component*> pendingAwake_;  // inside a batch
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  // Destroyed at once, dead and unlisted, freed when the outermost HookScope ends.
  std::vector<std::unique_ptr<GameObject>> buriedObjects_, freeingObjects_;
  std::vector<std::unique_ptr<Component>> buriedComponents_, freeingComponents_;
  int hookDepth_ = 0;
  bool inFrame_ = false;
  bool listsDirty_ = false;
  int batchDepth_ = 0;
  double accumulator_ = 0;

  std::vector<SceneDefinition> sceneDefs_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> ddolScene_;
  Scene* activeScene_ = nullptr;
  int pendingSceneLoad_ = -1;
  std::shared_ptr<AsyncOperation> pendingLoadOp_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, size_t> systemIndex_;
  std::function<void()> render_;
  float screenWidth_ = 1080, screenHeight_ = 1920;
  bool quitRequested_ = false;
  PhysicsStepper* physics_ = nullptr;
  NullPhysicsStepper nullPhysics_;
  bool tearingDown_ = false;
};

}  // namespace zk
