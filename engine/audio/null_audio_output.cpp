#include "engine/audio/null_audio_output.h"

namespace zk {

OutputClip NullAudioOutput::prepare(const AudioClip& clip) {
  durations_.push_back(clip.duration());
  return OutputClip(durations_.size() - 1);
}

OutputVoice NullAudioOutput::start(OutputClip clip, bool loop, float gain) {
  if (clip < 0 || size_t(clip) >= durations_.size()) return -1;
  OutputVoice id = next_++;
  voices_[id] = {durations_[size_t(clip)], loop, gain};
  return id;
}

void NullAudioOutput::setGain(OutputVoice voice, float gain) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.gain = gain;
}

void NullAudioOutput::advance(float dt) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.loop) it->second.remaining -= dt;
    if (!it->second.loop && it->second.remaining <= 0)
      it = voices_.erase(it);
    else
      ++it;
  }
}

float NullAudioOutput::gain(OutputVoice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1.0f : it->second.gain;
}

}  // namespace zk
