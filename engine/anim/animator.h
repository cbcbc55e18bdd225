#pragma once
// The animator component: plays a shared controller on this object's child transforms. Each frame it advances
// the state machine; it writes bone poses only while poses are on, so a headless run keeps its states and
// parameters (deterministic and cheap) without touching a transform.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/controller.h"
#include "engine/anim/state_behaviour.h"
#include "engine/core/component.h"
#include "engine/core/string_id.h"

namespace zk {
class Transform;
}

namespace zk::anim {

class Animator : public Component {
 public:
  // Room for the game's behaviours from the start: they are attached a frame after a new model is put on, in
  // what is otherwise an ordinary frame.
  Animator() { behaviours_.reserve(2); }

  // Binds every bone the controller's clips name to a child transform. A missing bone is logged (file and
  // bone) and refused: the previous controller and its state stay. Accepting resets parameters and state.
  bool setController(std::shared_ptr<const Controller> controller);
  const Controller* controller() const { return controller_.get(); }

  // The game's behaviour for machines whose "behaviour" is this name; not owned, null removes it.
  void setBehaviour(StringId name, StateBehaviour* behaviour);

  // Unknown ids or a parameter of another kind: ignored (getters answer false / 0).
  void setTrigger(StringId id);
  void resetTrigger(StringId id);
  bool isTriggerSet(StringId id) const;
  void setBool(StringId id, bool v);
  bool getBool(StringId id) const;
  void setInteger(StringId id, int v);
  int getInteger(StringId id) const;
  void setFloat(StringId id, float v);
  float getFloat(StringId id) const;

  // Multiplies every state's own speed; 0 freezes the character.
  void setSpeed(float speed) { speed_ = speed; }
  float speed() const { return speed_; }

  void setPosesOn(bool on) { posesOn_ = on; }
  bool posesOn() const { return posesOn_; }
  // For animators created afterwards: a headless process turns poses off once at start.
  static void setDefaultPosesOn(bool on);

  int currentState() const { return state_; }
  std::string_view currentStateName() const;
  // Time in the state over its clip's length (1 s without a clip), counting loops.
  float normalizedTime() const;

  // One frame of dt seconds: time, at most one transition, then the pose.
  void advance(float dt);
  void update() override;

 private:
  float& value(StringId id, ParamKind kind);
  float valueOf(StringId id, ParamKind kind) const;
  bool holds(const Transition& t) const;
  void consumeTriggers(const Transition& t);
  void take(const Transition& t);
  StateBehaviour* behaviourOf(int machine) const;
  void writePose();

  std::shared_ptr<const Controller> controller_;
  std::vector<float> values_;
  std::vector<Transform*> bones_;
  std::vector<std::pair<StringId, StateBehaviour*>> behaviours_;
  int state_ = -1;
  float time_ = 0;
  float speed_ = 1;
  bool posesOn_ = defaultPosesOn();
  static bool& defaultPosesOn();
};

}  // namespace zk::anim
