/*
 * Plays clips through SDL_mixer, with one voice per mixer channel. prepare resamples a clip to the
 * device rate and stores it until the output is destroyed; start puts it on an idle channel and
 * returns a handle combining channel and generation. setGain, stop and playing first resolve the
 * handle through channelOf, so a stale one has no effect on the sound now using that channel.
 */
#include "engine/backend_sdl/sdl_mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace zk::sdl {

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::open(int rate, int channels) {
  auto log = log::get("audio");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log->warn("no audio: {}", SDL_GetError());
    return nullptr;
  }
  // No allowed changes: SDL converts to the hardware, so the format below is what the chunks must hold.
  // Mono: every sound is mono and none is panned, so stereo chunks would only double their memory.
  if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
    log->warn("cannot open the audio device ({}): playing without sound", Mix_GetError());
    // Balances the init above; no object exists yet whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerOutput> out(new SdlMixerOutput());
  out->rate_ = rate;
  // The mixer may grant fewer channels than asked, so the generation table takes its size from the
  // answer.
  int n = Mix_AllocateChannels(channels);
  out->generation_.assign(size_t(n), 0);
  log->info("audio device open on {} ({} Hz, {} channels)", SDL_GetCurrentAudioDriver(), rate, n);
  return out;
}

SdlMixerOutput::~SdlMixerOutput() {
  // Playback must stop before the chunks go, as the mixer reads their samples while playing.
  Mix_HaltChannel(-1);
  for (auto& c : clips_)
    if (c->chunk) Mix_FreeChunk(c->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

OutputClip SdlMixerOutput::prepare(const AudioClip& clip) {
  if (clip.samples.empty() || clip.sampleRate <= 0) return -1;
  auto c = std::make_unique<Clip>();
  // Linear resampling to the device rate.
  const double step = double(clip.sampleRate) / double(rate_);
  // Example: a 22050 Hz clip of 1000 samples on a 44100 Hz device has step 0.5 and gives 2000
  // frames; frame 3 lies at 1.5, halfway between samples 1 and 2.
  const size_t frames = size_t(double(clip.samples.size()) / step);
  c->pcm.resize(frames);
  for (size_t i = 0; i < frames; i++) {
    double pos = double(i) * step;
    size_t a = size_t(pos);
    // The last frames can lie past the final sample, which is then blended with itself.
    size_t b = std::min(a + 1, clip.samples.size() - 1);
    float t = float(pos - double(a));
    float v = clip.samples[a] * (1 - t) + clip.samples[b] * t;
    v = v < -1 ? -1 : (v > 1 ? 1 : v);
    auto s = int16_t(std::lround(v * 32767.0f));
    c->pcm[i] = s;
  }
  // The chunk borrows the pcm buffer instead of copying it, so pcm must not be resized or freed
  // while the chunk exists.
  c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c->pcm.data()), Uint32(c->pcm.size() * sizeof(int16_t)));
  if (!c->chunk) {
    log::get("audio")->warn("cannot load clip '{}': {}", clip.name, Mix_GetError());
    return -1;
  }
  clips_.push_back(std::move(c));
  return OutputClip(clips_.size() - 1);
}

int SdlMixerOutput::channelOf(OutputVoice voice) const {
  if (voice < 0) return -1;
  // The low 8 bits are the channel and the rest the generation: 1283 is channel 3, generation 5.
  // Channel numbers must therefore stay below 256.
  int ch = int(voice & 0xff);
  uint32_t gen = uint32_t(voice >> 8);
  if (ch >= int(generation_.size()) || generation_[size_t(ch)] != gen) return -1;
  return ch;
}

OutputVoice SdlMixerOutput::start(OutputClip clip, bool loop, float gain) {
  if (clip < 0 || size_t(clip) >= clips_.size()) return -1;
  // Pick the channel first so its volume is set before the first sample plays.
  int ch = -1;
  for (int i = 0; i < int(generation_.size()); i++)
    if (!Mix_Playing(i)) {
      ch = i;
      break;
    }
  // With no idle channel the new sound is dropped; no playing voice is cut off.
  if (ch < 0) return -1;
  Mix_Volume(ch, int(std::lround(gain * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(ch, clips_[size_t(clip)]->chunk, loop ? -1 : 0) < 0) return -1;
  // Outdates earlier handles to this channel. The mask keeps the stored value equal to what the
  // handle carries.
  uint32_t gen = ++generation_[size_t(ch)] & 0xffffff;
  generation_[size_t(ch)] = gen;
  return (OutputVoice(gen) << 8) | OutputVoice(ch);
}

void SdlMixerOutput::setGain(OutputVoice voice, float gain) {
  int ch = channelOf(voice);
  if (ch >= 0) Mix_Volume(ch, int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerOutput::stop(OutputVoice voice) {
  int ch = channelOf(voice);
  if (ch >= 0) {
    Mix_HaltChannel(ch);
    // Makes the stopped handle stale at once, before the channel is reused.
    generation_[size_t(ch)] = (generation_[size_t(ch)] + 1) & 0xffffff;
  }
}

bool SdlMixerOutput::playing(OutputVoice voice) const {
  int ch = channelOf(voice);
  return ch >= 0 && Mix_Playing(ch);
}

}  // namespace zk::sdl
