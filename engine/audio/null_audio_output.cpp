/*
 * Simulates playback with countdowns instead of sound. A clip handle is an index into the stored
 * durations, and start copies that duration into a voice which advance then counts down. Voice ids
 * rise from 1 and are not reused, so a stale id finds nothing.
 */
#include "engine/audio/null_audio_output.h"

#include <algorithm>

namespace zk {

OutputClip NullAudioOutput::prepare(const AudioClip& clip) {
  durations_.push_back(clip.duration());
  return OutputClip(durations_.size() - 1);
}

OutputVoice NullAudioOutput::start(OutputClip clip, bool loop, float gain) {
  if (clip < 0 || size_t(clip) >= durations_.size()) return -1;
  OutputVoice id = next_++;
  voices_.push_back({id, durations_[size_t(clip)], loop, gain});
  return id;
}

const NullAudioOutput::Voice* NullAudioOutput::find(OutputVoice voice) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

void NullAudioOutput::stop(OutputVoice voice) {
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void NullAudioOutput::setGain(OutputVoice voice, float gain) {
  if (Voice* v = find(voice)) v->gain = gain;
}

// A 0.5 s clip stepped by 0.3 s twice reaches -0.1 and ends on the second call.
void NullAudioOutput::advance(float dt) {
  for (Voice& v : voices_)
    if (!v.loop) v.remaining -= dt;
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

float NullAudioOutput::gain(OutputVoice voice) const {
  const Voice* v = find(voice);
  return v ? v->gain : -1.0f;
}

}  // namespace zk
