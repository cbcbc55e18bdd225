/*
 * Turns an easing kind and a normalised time into progress through closed formulas, and translates
 * kinds to and from their names. The end points are settled before any formula runs, so the
 * formulas only have to be right strictly between 0 and 1. In-out kinds squeeze the in shape into
 * the first half and the out shape into the second, meeting at 0.5. Nothing here keeps state
 * between calls.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

namespace zk::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // about 10 % overshoot
// Each half of the in-out curve is scaled by 0.5, which would halve the overshoot too; the larger
// factor, about 2.595, brings it back to roughly 10 %.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.45f;

// Four parabolas with the same curvature, touching 1 where they meet. Since 2.75 squared is
// 7.5625, the first reaches 1 at t = 1/2.75; the second is centred on 1.5/2.75, so at that point
// it gives 0.25 + 0.75 = 1. The added constants are the low points of the ever smaller bounces.
float outBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Indexed by the numeric value of the enumeration, so the order must match it exactly; a new kind
// needs its name at the same position.
constexpr std::array<std::string_view, size_t(kLastEase) + 1> kNames = {
    "Unset",      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};

}  // namespace

float evaluate(Ease ease, float t) {
  // Exact end values matter because some formulas miss them: InExpo at 0 would give 2^-10, about
  // 0.001. Written as a negated comparison because NaN fails every ordering test.
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::Unset:
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = 1 - t;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = 1 - t;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = 1 - t;
      return 1 - u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      float u = 1 - t;
      return 1 - 16 * u * u * u * u * u;
    }
    case Ease::InExpo:
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
      float u = 2 - 2 * t;
      return (std::sqrt(1 - u * u) + 1) / 2;
    }
    case Ease::InElastic: {
      // A quarter-period shift puts the sine at -1 where t reaches 1, so the negated product ends
      // at 1. OutElastic uses the same shift to start at -1 + 1 = 0.
      float s = kElasticPeriod / 4;
      return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / kElasticPeriod);
    }
    case Ease::OutElastic: {
      float s = kElasticPeriod / 4;
      return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
    }
    case Ease::InOutElastic: {
      float s = kElasticPeriodInOut / 4;
      // u runs from -1 to 1. At u = 0 the wave is -1, so both branches give 0.5 and the halves
      // join.
      float u = 2 * t - 1;
      float wave = std::sin((u - s) * 2 * kPi / kElasticPeriodInOut);
      return u < 0 ? -0.5f * std::exp2(10 * u) * wave : 0.5f * std::exp2(-10 * u) * wave + 1;
    }
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutBack: {
      float u = 2 * t;
      if (u < 1) return 0.5f * u * u * ((kBackInOut + 1) * u - kBackInOut);
      // Moves the second half to -1..0, measured back from the end. At the seam the bracket is -1
      // + 2 = 1, giving 0.5 like the first half.
      u -= 2;
      return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
    }
    case Ease::InBounce:
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
  }
  return -t * (t - 2);  // a value outside the enumeration (bad designer data): the default
}

std::string_view easeName(Ease ease) {
  // A negative value becomes a huge unsigned index, so the single upper bound check rejects it as
  // well.
  auto i = size_t(ease);
  return i < kNames.size() ? kNames[i] : std::string_view();
}

// The match is exact and case-sensitive, and "Unset" counts as a valid name.
std::optional<Ease> easeFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); i++)
    if (kNames[i] == name) return Ease(int32_t(i));
  return std::nullopt;
}

}  // namespace zk::tween
