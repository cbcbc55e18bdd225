#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/sound_synth.h"

namespace zk {
namespace {

TEST(SoundSynth, EverySoundIsAudibleCleanAndRepeatable) {
  ASSERT_GE(synth::sounds().size(), 12u);
  for (const synth::SoundInfo& info : synth::sounds()) {
    SCOPED_TRACE(std::string(info.name));
    auto clip = synth::synthesize(info.name, 22050);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, info.name);
    EXPECT_GT(clip->duration(), 0.03f);
    EXPECT_LT(clip->duration(), 12.0f);
    float peak = 0;
    double energy = 0;
    for (float s : clip->samples) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::fabs(s));
      energy += double(s) * double(s);
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f);
    EXPECT_GT(std::sqrt(energy / double(clip->samples.size())), 0.01);

    const auto& s = clip->samples;
    if (info.loop) {
      // The seam from the last sample back to the first is no bigger a step than the sound takes anyway.
      float largestStep = 0;
      for (size_t i = 1; i < s.size(); i++) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
      EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
    } else {
      // One-shots start and end at silence, so voices never click.
      EXPECT_LT(std::fabs(s.front()), 1e-3f);
      EXPECT_LT(std::fabs(s.back()), 1e-3f);
    }
    auto again = synth::synthesize(info.name, 22050);
    EXPECT_EQ(again->samples, clip->samples);
  }
}

TEST(SoundSynth, VariantsDifferAndBadRequestsFail) {
  auto a = synth::synthesize("coin", 22050, 0), b = synth::synthesize("coin", 22050, 1);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->samples, b->samples);
  EXPECT_FALSE(synth::synthesize("no_such_sound"));
  EXPECT_FALSE(synth::synthesize("coin", 0));
}

}  // namespace
}  // namespace zk
