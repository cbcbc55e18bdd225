#pragma once
// Every sound of the game made from oscillators, noise and envelopes at start-up, so the repository holds
// no recorded audio. The same name, rate and variant always give the same samples.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace zk::synth {

struct SoundInfo {
  std::string_view name;
  bool loop;  // made to repeat without a seam
  std::string_view description;
};

// The sounds this synthesiser makes, in a fixed order.
std::span<const SoundInfo> sounds();

// Samples for a named sound, or nothing for an unknown name. Variants shift pitch and timing a little, to
// give a group several takes of one sound.
std::optional<AudioClip> synthesize(std::string_view name, int sampleRate = 44100, uint32_t variant = 0);

}  // namespace zk::synth
