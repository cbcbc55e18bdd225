#pragma once
// Tween handles: small values (slot + generation) that stay safe after the tween died. A dead or empty handle
// reads as not alive and ignores every operation. Setters return the handle, so they chain:
//   tween::scaleTo(t, 1.2f, 0.6f).setEase(Ease::OutBack).onComplete([] { ... });
// Once a tween has been added to a sequence the sequence drives it: controls and setters on the inner
// tween are refused (logged); queries still answer.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/math/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_function.h"

namespace zk {
class Object;
}

namespace zk::tween {

enum class LoopType : int32_t {
  Restart = 0,  // each cycle starts again from the start value
  Yoyo = 1,     // odd cycles play backwards
};

struct TweenId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: empty handle; generations are unique in the process, so a stale id never matches
  constexpr bool operator==(const TweenId&) const = default;
};

namespace detail {
bool isAlive(TweenId id);
bool isPlaying(TweenId id);
bool isComplete(TweenId id);
float duration(TweenId id);
float elapsed(TweenId id);
float timeScale(TweenId id);
void kill(TweenId id, bool complete);
void complete(TweenId id);
void pause(TweenId id);
void play(TweenId id);
void setEase(TweenId id, Ease ease);
void setEase(TweenId id, EaseFunction ease);
void setDelay(TweenId id, float seconds);
void setLoops(TweenId id, int loops, LoopType type);
void setTimeScale(TweenId id, float scale);
void setUnscaledTime(TweenId id, bool unscaled);
void setRelative(TweenId id, bool relative);
void setAutoKill(TweenId id, bool autoKill);
void setTarget(TweenId id, const Object* target);
void onUpdate(TweenId id, Function<void()> fn);
void onComplete(TweenId id, Function<void()> fn);
}  // namespace detail

template <class Self>
class BasicTween {
 public:
  TweenId id() const { return id_; }
  // Created and not killed (a finished tween is killed unless auto-kill is off).
  bool isAlive() const { return detail::isAlive(id_); }
  // Alive, not paused and not finished.
  bool isPlaying() const { return detail::isPlaying(id_); }
  // Finished and kept alive (auto-kill off).
  bool isComplete() const { return detail::isComplete(id_); }
  // One cycle, without delay and loops; 0 for a dead handle.
  float duration() const { return detail::duration(id_); }
  // Time played since the delay ended, over all cycles.
  float elapsed() const { return detail::elapsed(id_); }
  float timeScale() const { return detail::timeScale(id_); }

  // complete: jump to the final value and fire the update and completion callbacks first. An endless tween
  // completes at the end of its current cycle.
  void kill(bool complete = false) const { detail::kill(id_, complete); }
  // Jumps to the final value and fires the update and completion callbacks; then killed if auto-kill is on.
  void complete() const { detail::complete(id_); }
  void pause() const { detail::pause(id_); }
  void play() const { detail::play(id_); }

  // Out-quad for tweens and linear for sequences unless set.
  Self setEase(Ease ease) const { return detail::setEase(id_, ease), self(); }
  Self setEase(EaseFunction ease) const { return detail::setEase(id_, std::move(ease)), self(); }
  // The curve spans the tween: it is read at t times the time of its last key.
  Self setEase(AnimationCurve curve) const {
    float span = curve.length() > 0 ? curve[curve.length() - 1].time : 1.0f;
    return setEase([c = std::move(curve), span](float t) { return c.evaluate(t * span); });
  }
  // Waits this long (in the tween's own time) before the first update; once, not per cycle.
  Self setDelay(float seconds) const { return detail::setDelay(id_, seconds), self(); }
  // loops: number of cycles, -1 forever (an endless tween never completes by itself).
  Self setLoops(int loops, LoopType type = LoopType::Restart) const {
    return detail::setLoops(id_, loops, type), self();
  }
  // Multiplies the frame delta (which already carries the world's time scale).
  Self setTimeScale(float scale) const { return detail::setTimeScale(id_, scale), self(); }
  // Real time: ignores the world's time scale.
  Self setUnscaledTime(bool unscaled = true) const { return detail::setUnscaledTime(id_, unscaled), self(); }
  // The end value is an offset from the start value captured at the first update.
  Self setRelative(bool relative = true) const { return detail::setRelative(id_, relative), self(); }
  Self setAutoKill(bool autoKill) const { return detail::setAutoKill(id_, autoKill), self(); }
  // Ties the tween to an object (a component or a game object): when it is destroyed the tween stops quietly,
  // and killTweensOf(object) finds it.
  Self setTarget(const Object* target) const { return detail::setTarget(id_, target), self(); }
  // After every update, including the last.
  Self onUpdate(Function<void()> fn) const { return detail::onUpdate(id_, std::move(fn)), self(); }
  // After the final value and the last update callback, before the kill.
  Self onComplete(Function<void()> fn) const { return detail::onComplete(id_, std::move(fn)), self(); }

  bool operator==(const BasicTween&) const = default;

 protected:
  BasicTween() = default;
  explicit BasicTween(TweenId id) : id_(id) {}
  Self self() const { return static_cast<const Self&>(*this); }
  TweenId id_;
};

class Tween : public BasicTween<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : BasicTween(id) {}
};

namespace detail {
void append(TweenId seq, TweenId child);
void join(TweenId seq, TweenId child);
void insert(TweenId seq, float atSeconds, TweenId child);
void appendInterval(TweenId seq, float seconds);
void appendCallback(TweenId seq, Function<void()> fn);
void insertCallback(TweenId seq, float atSeconds, Function<void()> fn);
}  // namespace detail

// A timeline of tweens, intervals and callbacks. Items are added before its first update (it starts playing
// on the next tween pass, like any tween); adding to a sequence that has started is refused. The sequence's
// clock drives its items: their own time scales and clocks are not used, and an endless item plays once.
class Sequence : public BasicTween<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : BasicTween(id) {}
  operator Tween() const { return Tween(id_); }

  // At the current end.
  Sequence append(Tween t) const { return detail::append(id_, t.id()), *this; }
  // At the start of the last added item (tween, interval or callback).
  Sequence join(Tween t) const { return detail::join(id_, t.id()), *this; }
  Sequence insert(float atSeconds, Tween t) const { return detail::insert(id_, atSeconds, t.id()), *this; }
  Sequence appendInterval(float seconds) const { return detail::appendInterval(id_, seconds), *this; }
  // Fires when the playhead passes it (in either direction of a yoyo).
  Sequence appendCallback(Function<void()> fn) const { return detail::appendCallback(id_, std::move(fn)), *this; }
  Sequence insertCallback(float atSeconds, Function<void()> fn) const {
    return detail::insertCallback(id_, atSeconds, std::move(fn)), *this;
  }
};

}  // namespace zk::tween
