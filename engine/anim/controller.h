#pragma once
// A controller: parameters, states, sub-state machines and transitions. Immutable once loaded and shared by
// every animator that plays it; the per-object state lives in the Animator.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/string_id.h"

namespace zk::anim {

enum class ParamKind : uint8_t { Trigger, Bool, Int, Float };

struct Parameter {
  std::string name;
  StringId id = 0;
  ParamKind kind = ParamKind::Bool;
};

enum class Op : uint8_t { Set, Equal, NotEqual, Less, Greater };

struct Condition {
  int param = 0;  // index into Controller::parameters
  Op op = Op::Set;
  float value = 0;  // int and bool values are held exactly as floats
};

inline constexpr int kAnyState = -1;
inline constexpr int kNoMachine = -1;

struct Transition {
  int from = kAnyState;  // state index or kAnyState
  int toState = -1;      // exactly one of toState / toMachine is >= 0
  int toMachine = kNoMachine;
  std::vector<Condition> conditions;
  float exitTime = -1;  // normalised time the state must have reached; negative when unused
};

struct State {
  std::string name;
  int clip = -1;  // index into Controller::clips, -1 for none
  float speed = 1;
  int machine = kNoMachine;
};

struct Machine {
  std::string name;
  StringId behaviour = 0;  // 0: none
  std::string behaviourName;
  std::vector<Transition> entry;  // from is unused; the last entry needs no condition
};

struct NamedClip {
  std::string name;
  std::shared_ptr<const Clip> clip;  // never null
};

struct Controller {
  std::string source;
  std::vector<Parameter> parameters;
  std::vector<NamedClip> clips;
  std::vector<State> states;
  std::vector<Machine> machines;
  std::vector<Transition> anyTransitions;
  std::vector<std::vector<Transition>> transitionsFrom;  // per state
  int entryState = 0;
  int entryMachine = kNoMachine;   // when the first "state" is a machine
  std::vector<std::string> bones;  // every bone path any clip names, once each
  // Per clip, per track: index into bones.
  std::vector<std::vector<int>> trackBones;

  int findParameter(StringId id) const;
  int findState(std::string_view name) const;
  int findMachine(std::string_view name) const;
  int findClip(std::string_view name) const;

  // Fills bones and trackBones from the clips; called by the loader once the clips are final.
  void indexBones();
};

}  // namespace zk::anim
