#pragma once
// Where voices sound: a device (the desktop's mixer) or nothing (headless). The AudioManager does groups,
// fades and volumes and talks to an output only through these few calls.
#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace zk {

using OutputClip = int32_t;   // -1: none
using OutputVoice = int64_t;  // -1: none; never reused for a later voice, so a stale handle reads as stopped

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual std::string_view name() const = 0;
  // Makes a clip playable (converting it to the device format); called once per clip and output.
  virtual OutputClip prepare(const AudioClip& clip) = 0;
  // Starts a clip at a gain (0..1); -1 when it cannot (no free channel).
  virtual OutputVoice start(OutputClip clip, bool loop, float gain) = 0;
  virtual void setGain(OutputVoice voice, float gain) = 0;
  virtual void stop(OutputVoice voice) = 0;
  virtual bool playing(OutputVoice voice) const = 0;
  // Outputs without a device clock advance their voices here (the manager calls it every update).
  virtual void advance(float dt) {}
};

}  // namespace zk
