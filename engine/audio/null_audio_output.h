#pragma once
// The headless output: plays nothing, but keeps time, so a voice plays for its clip's length and a looping
// voice until stopped, exactly as the game would observe on a device.
#include <utility>
#include <vector>

#include "engine/audio/audio_output.h"

namespace zk {

class NullAudioOutput : public AudioOutput {
 public:
  std::string_view name() const override { return "null"; }
  OutputClip prepare(const AudioClip& clip) override;
  OutputVoice start(OutputClip clip, bool loop, float gain) override;
  void setGain(OutputVoice voice, float gain) override;
  void stop(OutputVoice voice) override;
  bool playing(OutputVoice voice) const override { return find(voice) != nullptr; }
  void advance(float dt) override;

  // The last gain set on a playing voice (-1 when it is not playing).
  float gain(OutputVoice voice) const;
  size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    OutputVoice id;
    float remaining;
    bool loop;
    float gain;
  };
  const Voice* find(OutputVoice voice) const;
  Voice* find(OutputVoice voice) { return const_cast<Voice*>(std::as_const(*this).find(voice)); }

  std::vector<float> durations_;
  // A handful of voices at a time: a flat list, so starting and ending sounds never allocates once warm.
  std::vector<Voice> voices_;
  OutputVoice next_ = 1;
};

}  // namespace zk
