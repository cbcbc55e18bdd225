#pragma once
// Easing kinds: a map from normalised time (0..1) to progress. Every standard kind gives exactly 0 at 0 and
// exactly 1 at 1, so a finished tween lands on its end value. The numbering is stable (designer data stores it).
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace zk::tween {

enum class Ease : int32_t {
  Unset = 0,  // the default of whatever it is applied to: out-quad for tweens, linear for sequences
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr Ease kLastEase = Ease::InOutBounce;

// A custom curve: normalised time in, progress out (may leave 0..1 to overshoot).
using EaseFunction = std::function<float(float)>;

// t is clamped to [0, 1]. Unset evaluates as out-quad.
float evaluate(Ease ease, float t);

// "Linear", "OutQuad", ... (the enumerator names); empty for a value outside the enumeration.
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace zk::tween
