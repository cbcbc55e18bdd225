#pragma once
// Game code attached to a sub-state machine by name: told when the machine is entered and left and when each
// of its states starts and ends. Called from inside Animator::advance, so it may set parameters.
namespace zk::anim {

class Animator;

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void onMachineEnter(Animator&) {}
  virtual void onMachineExit(Animator&) {}
  virtual void onStateEnter(Animator&, int /*state*/) {}
  virtual void onStateExit(Animator&, int /*state*/) {}
};

}  // namespace zk::anim
