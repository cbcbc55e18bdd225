/*
 * Runs a state machine over a shared, read-only controller and writes the current state's clip
 * into child transforms. setController binds the bones and must succeed first; until then the
 * parameter setters have no effect and advance returns at once. Each advance adds time, looks for
 * the first transition that holds, lets take switch state and call the behaviours, then samples
 * the pose. Parameters of all kinds sit as floats in values_, written by the setters and tested by
 * the transition conditions.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace zk::anim {

namespace {
// value() has to return a reference even when it finds nothing. The getters go through valueOf, so
// what lands here is not read back.
float dummy = 0;  // target of writes to an unknown parameter
}

bool& Animator::defaultPosesOn() {
  static bool on = true;
  return on;
}

void Animator::setDefaultPosesOn(bool on) { defaultPosesOn() = on; }

bool Animator::setController(std::shared_ptr<const Controller> controller) {
  if (!controller) {
    log::get("anim")->error("{}: no controller given", gameObject()->name());
    return false;
  }
  std::vector<Transform*> bones;
  bones.reserve(controller->bones.size());
  for (const std::string& path : controller->bones) bones.push_back(transform().find(path));
  bool ok = true;
  for (size_t c = 0; c < controller->clips.size(); ++c) {
    const Clip& clip = *controller->clips[c].clip;
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
      // Going by clip and track, not by bones, lets the message name each offending track, and the
      // loop runs on so one attempt logs them all.
      if (bones[controller->trackBones[c][t]]) continue;
      log::get("anim")->error("{}: tracks[{}].bone \"{}\" is not a child of \"{}\" (controller {})", clip.source, t,
                              clip.tracks[t].bone, gameObject()->name(), controller->source);
      ok = false;
    }
  }
  // No member has changed up to here, which is what lets a refused controller leave the old one
  // running.
  if (!ok) return false;
  controller_ = std::move(controller);
  bones_ = std::move(bones);
  values_.assign(controller_->parameters.size(), 0.0f);
  // Set directly and not through take, so no behaviour is called for the entry state.
  state_ = controller_->entryState;
  time_ = 0;
  return true;
}

void Animator::setBehaviour(StringId name, StateBehaviour* behaviour) {
  auto it = std::find_if(behaviours_.begin(), behaviours_.end(), [name](auto& p) { return p.first == name; });
  if (it != behaviours_.end()) {
    if (behaviour)
      it->second = behaviour;
    else
      behaviours_.erase(it);
  } else if (behaviour) {
    behaviours_.emplace_back(name, behaviour);
  }
}

float& Animator::value(StringId id, ParamKind kind) {
  if (!controller_) return dummy;
  int i = controller_->findParameter(id);
  // The kind must match because all kinds share values_: setBool on an Int parameter would
  // otherwise overwrite its number.
  if (i < 0 || controller_->parameters[i].kind != kind) return dummy;
  return values_[i];
}

float Animator::valueOf(StringId id, ParamKind kind) const {
  if (!controller_) return 0;
  int i = controller_->findParameter(id);
  if (i < 0 || controller_->parameters[i].kind != kind) return 0;
  return values_[i];
}

// Stays 1 until a transition conditioned on it is taken or resetTrigger clears it; setting it
// twice counts once.
void Animator::setTrigger(StringId id) { value(id, ParamKind::Trigger) = 1; }
void Animator::resetTrigger(StringId id) { value(id, ParamKind::Trigger) = 0; }
bool Animator::isTriggerSet(StringId id) const { return valueOf(id, ParamKind::Trigger) != 0; }
void Animator::setBool(StringId id, bool v) { value(id, ParamKind::Bool) = v ? 1.0f : 0.0f; }
bool Animator::getBool(StringId id) const { return valueOf(id, ParamKind::Bool) != 0; }
// A float holds whole numbers exactly up to 16777216; 16777217 would read back as 16777216.
void Animator::setInteger(StringId id, int v) { value(id, ParamKind::Int) = static_cast<float>(v); }
int Animator::getInteger(StringId id) const { return static_cast<int>(valueOf(id, ParamKind::Int)); }
void Animator::setFloat(StringId id, float v) { value(id, ParamKind::Float) = v; }
float Animator::getFloat(StringId id) const { return valueOf(id, ParamKind::Float); }

std::string_view Animator::currentStateName() const {
  if (!controller_) return {};
  return controller_->states[state_].name;
}

float Animator::normalizedTime() const {
  if (!controller_) return 0;
  int clip = controller_->states[state_].clip;
  float length = clip >= 0 ? controller_->clips[clip].clip->length : 1.0f;
  // Not wrapped: 5 s into a looping 2 s clip gives 2.5, so an exitTime of 1.5 means halfway
  // through the second pass.
  return time_ / length;
}

bool Animator::holds(const Transition& t) const {
  if (t.exitTime >= 0 && normalizedTime() < t.exitTime) return false;
  for (const Condition& c : t.conditions) {
    float v = values_[c.param];
    switch (c.op) {
      case Op::Set:
        if (v == 0) return false;
        break;
      case Op::Equal:
        if (v != c.value) return false;
        break;
      case Op::NotEqual:
        if (v == c.value) return false;
        break;
      case Op::Less:
        if (!(v < c.value)) return false;
        break;
      case Op::Greater:
        if (!(v > c.value)) return false;
        break;
    }
  }
  return true;
}

void Animator::consumeTriggers(const Transition& t) {
  for (const Condition& c : t.conditions)
    if (controller_->parameters[c.param].kind == ParamKind::Trigger) values_[c.param] = 0;
}

StateBehaviour* Animator::behaviourOf(int machine) const {
  if (machine < 0) return nullptr;
  StringId name = controller_->machines[machine].behaviour;
  if (name == 0) return nullptr;
  for (const auto& [id, b] : behaviours_)
    if (id == name) return b;
  return nullptr;
}

void Animator::take(const Transition& t) {
  // Done before the behaviours run, so a trigger that onStateExit sets again is not wiped by this
  // transition's own conditions.
  consumeTriggers(t);
  // Held by value: a behaviour may replace the controller from inside a call.
  std::shared_ptr<const Controller> keep = controller_;
  const Controller& c = *keep;
  int fromMachine = c.states[state_].machine;
  int toMachine = t.toMachine >= 0 ? t.toMachine : c.states[t.toState].machine;
  // Targeting a machine counts as leaving even when it is the current one, so it gets an exit and
  // a new enter; a plain state change inside one machine gives neither.
  bool leavesMachine = fromMachine >= 0 && (fromMachine != toMachine || t.toMachine >= 0);

  if (StateBehaviour* b = behaviourOf(fromMachine)) b->onStateExit(*this, state_);
  if (leavesMachine)
    if (StateBehaviour* b = behaviourOf(fromMachine)) b->onMachineExit(*this);

  int to = t.toState;
  if (t.toMachine >= 0) {
    // Called before the entry conditions are tested, so the behaviour can set the parameters that
    // choose the entry state.
    if (StateBehaviour* b = behaviourOf(toMachine)) b->onMachineEnter(*this);
    const std::vector<Transition>& entry = c.machines[toMachine].entry;
    // The last entry is the fallback when none holds, so the list must not be empty.
    to = entry.back().toState;
    for (const Transition& e : entry) {
      if (holds(e)) {
        consumeTriggers(e);
        to = e.toState;
        break;
      }
    }
  }
  // Changed only now: currentState() still gives the old state during the exit calls and
  // onMachineEnter, and the new one in onStateEnter.
  state_ = to;
  time_ = 0;
  if (StateBehaviour* b = behaviourOf(toMachine)) b->onStateEnter(*this, state_);
}

void Animator::advance(float dt) {
  if (!controller_) return;
  const Controller& c = *controller_;
  time_ += dt * speed_ * c.states[state_].speed;
  const Transition* chosen = nullptr;
  for (const Transition& t : c.anyTransitions) {
    // Without this, a condition that stays true would restart the state every frame. Transitions
    // into a machine have toState -1 and are not skipped.
    if (t.toState == state_) continue;
    if (holds(t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    // Tried only when no any-state transition held. List order is priority, and a state may lead
    // back to itself here, which restarts it.
    for (const Transition& t : c.transitionsFrom[state_]) {
      if (holds(t)) {
        chosen = &t;
        break;
      }
    }
  }
  // Behaviours may swap the controller in here, so c is not used afterwards and the next line
  // tests controller_ again.
  if (chosen) take(*chosen);
  if (posesOn_ && controller_) writePose();
}

void Animator::update() { advance(world().time().deltaTime); }

void Animator::writePose() {
  const Controller& c = *controller_;
  int clipIndex = c.states[state_].clip;
  if (clipIndex < 0) return;
  const Clip& clip = *c.clips[clipIndex].clip;
  float t = clip.localTime(time_);
  const std::vector<int>& boneOf = c.trackBones[clipIndex];
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const Track& track = clip.tracks[i];
    Transform* bone = bones_[boneOf[i]];
    // An empty channel is skipped because sampling reads its first key; the bone keeps the value
    // it had.
    if (!track.position.empty()) bone->setLocalPosition(sampleVector(track.position, t));
    if (!track.rotation.empty()) bone->setLocalRotation(sampleRotation(track.rotation, t));
    if (!track.scale.empty()) bone->setLocalScale(sampleVector(track.scale, t));
  }
}

}  // namespace zk::anim
