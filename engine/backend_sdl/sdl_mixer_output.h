#pragma once
// Voices on SDL_mixer's channels. Clips are converted once to the device's 16-bit mono format; handles
// carry a generation per channel, so a handle whose channel was since reused reads as stopped.
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"

struct Mix_Chunk;

namespace zk::sdl {

class SdlMixerOutput : public AudioOutput {
 public:
  // Null (logged) when no audio device can be opened; SDL_AUDIODRIVER=dummy gives a silent device.
  static std::unique_ptr<SdlMixerOutput> open(int sampleRate = 44100, int channels = 32);
  ~SdlMixerOutput() override;

  std::string_view name() const override { return "SDL_mixer"; }
  OutputClip prepare(const AudioClip& clip) override;
  OutputVoice start(OutputClip clip, bool loop, float gain) override;
  void setGain(OutputVoice voice, float gain) override;
  void stop(OutputVoice voice) override;
  bool playing(OutputVoice voice) const override;

 private:
  SdlMixerOutput() = default;
  int channelOf(OutputVoice voice) const;

  struct Clip {
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  int rate_ = 44100;
  std::vector<std::unique_ptr<Clip>> clips_;
  std::vector<uint32_t> generation_;
};

}  // namespace zk::sdl
