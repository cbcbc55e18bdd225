#pragma once
// Cores for values read and written through a getter and a setter: floats, vectors and colours blended
// component-wise, rotations blended through Euler angles, alpha alone, and a plain from-to value.
#include <functional>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_function.h"

namespace zk::tween {

namespace detail {
inline float blend(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 blend(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 blend(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color blend(Color a, Color b, float t) { return Color::lerpUnclamped(a, b, t); }
inline float add(float a, float b) { return a + b; }
inline Vector2 add(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 add(Vector3 a, Vector3 b) { return a + b; }
inline Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
}  // namespace detail

template <class T>
class LerpCore final : public TweenCore {
 public:
  LerpCore(Function<T()> get, Function<void(T)> set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void begin(bool relative) override {
    start_ = get_();
    if (relative) end_ = detail::add(start_, end_);
  }
  void apply(float t, const EaseCurve& ease) override {
    float e = ease(t);
    set_(e == 1 ? end_ : detail::blend(start_, end_, e));  // exact end value when done
  }

 private:
  Function<T()> get_;
  Function<void(T)> set_;
  T start_{}, end_;
};

// Each Euler axis turns the short way: its change is wrapped into (-180, 180]. Relative rotations are taken
// as given (a relative 360 is a full turn).
class EulerRotationCore final : public TweenCore {
 public:
  EulerRotationCore(Function<Quaternion()> get, Function<void(Quaternion)> set, Vector3 endEuler)
      : get_(std::move(get)), set_(std::move(set)), end_(endEuler) {}
  void begin(bool relative) override {
    start_ = get_().eulerAngles();
    if (relative) {
      change_ = end_;
      end_ = start_ + change_;
    } else {
      change_ = {mathf::deltaAngle(start_.x, end_.x), mathf::deltaAngle(start_.y, end_.y),
                 mathf::deltaAngle(start_.z, end_.z)};
    }
  }
  void apply(float t, const EaseCurve& ease) override {
    float e = ease(t);
    set_(Quaternion::euler(e == 1 ? end_ : start_ + change_ * e));
  }

 private:
  Function<Quaternion()> get_;
  Function<void(Quaternion)> set_;
  Vector3 start_, end_, change_;
};

// Only the alpha moves: the colour is read on every update, so a colour change made meanwhile is kept.
class AlphaCore final : public TweenCore {
 public:
  AlphaCore(Function<Color()> get, Function<void(Color)> set, float endAlpha)
      : get_(std::move(get)), set_(std::move(set)), end_(endAlpha) {}
  void begin(bool relative) override {
    start_ = get_().a;
    if (relative) end_ += start_;
  }
  void apply(float t, const EaseCurve& ease) override {
    float e = ease(t);
    Color c = get_();
    c.a = e == 1 ? end_ : detail::blend(start_, end_, e);
    set_(c);
  }

 private:
  Function<Color()> get_;
  Function<void(Color)> set_;
  float start_ = 0, end_;
};

// From and to are given: nothing is read at the start.
class ValueCore final : public TweenCore {
 public:
  ValueCore(float from, float to, Function<void(float)> onValue) : from_(from), to_(to), onValue_(std::move(onValue)) {}
  void begin(bool relative) override {
    if (relative) to_ += from_;
  }
  void apply(float t, const EaseCurve& ease) override {
    float e = ease(t);
    if (onValue_) onValue_(e == 1 ? to_ : detail::blend(from_, to_, e));
  }

 private:
  float from_, to_;
  Function<void(float)> onValue_;
};

}  // namespace zk::tween
