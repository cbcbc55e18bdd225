#pragma once
// A per-world facility with hooks in the frame (tweens, physics events, UI, rendering).
namespace zk {

class World;
class GameObject;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void afterPhysicsStep() {}  // inside a fixed step, after the world advance
  virtual void beforeUpdate() {}      // after input, before the start pass (UI hit testing)
  virtual void tweenPass() {}         // after the dispatcher pass, before late updates
  virtual void render() {}
  virtual void onObjectDestroyed(GameObject& go) {}
};

}  // namespace zk
