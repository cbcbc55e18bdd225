/*
 * Renders named sounds from arithmetic alone. synthesize seeds a random generator, picks a recipe
 * by name and lets it add tones and filtered noise into a Buffer, after which finish scales the
 * result to a fixed peak. Levels inside a recipe are therefore relative to one another. One-shots
 * get short ramps at their ends, while loops are rendered longer than they last and have the
 * surplus folded back into their start before finish runs. Recipes draw random numbers in
 * sequence, so reordering the draws changes the sound.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/random.h"

namespace zk::synth {
namespace {

constexpr float kTau = 6.28318530718f;

// A name listed here needs a branch in synthesize too; without one it yields no clip, and
// defaultSoundGroups would build an empty group for it.
const SoundInfo kSounds[] = {
    {"whoosh", false, "air rushing past: take-off"},
    {"splash", false, "a body hitting water"},
    {"shift_click", false, "a gear lever clicking into place"},
    {"perfect_chime", false, "two bright bell strokes"},
    {"miss_buzz", false, "a low falling buzz"},
    {"coin", false, "two-note coin pickup"},
    {"gem", false, "sparkling three-note arpeggio"},
    {"water_loop", true, "rushing water with bubbles"},
    {"wind_loop", true, "gusting wind"},
    {"trampoline_boing", false, "a springy rising boing"},
    {"reward_fanfare", false, "rising arpeggio and chord"},
    {"ui_click", false, "a short soft tick"},
    {"obstacle_thud", false, "a dull hit"},
    {"pin_tick", false, "a ball striking a peg"},
    {"upgrade_rise", false, "quick rising notes"},
    {"score_pop", false, "a pop and a chime"},
    {"main_theme", true, "a light four-bar tune"},
};

// Sample buffer with the helpers the recipes share.
class Buffer {
 public:
  Buffer(int rate, float seconds) : rate_(rate), s_(size_t(std::max(1.0f, seconds * float(rate))), 0.0f) {}
  int rate() const { return rate_; }
  size_t size() const { return s_.size(); }
  float t(size_t i) const { return float(i) / float(rate_); }
  // Clamps to the buffer at both ends, so a loop that stops at this index needs no bounds check of
  // its own.
  size_t at(float seconds) const { return std::min(s_.size(), size_t(std::max(0.0f, seconds) * float(rate_))); }
  float& operator[](size_t i) { return s_[i]; }
  std::vector<float>& data() { return s_; }

  // Adds a tone starting at `start` for `length` seconds: f(t) gives the frequency, env(t) the amplitude,
  // wave(phase) the waveform (phase in turns).
  template <class Freq, class Env, class Wave>
  void tone(float start, float length, Freq freq, Env env, Wave wave) {
    size_t a = at(start), b = std::min(s_.size(), at(start + length));
    double phase = 0;
    for (size_t i = a; i < b; i++) {
      float lt = float(i - a) / float(rate_);
      // The phase is summed sample by sample rather than computed as frequency times time, so a
      // gliding pitch bends without jumps in the wave. Double precision keeps the sum accurate
      // over long tones.
      phase += double(freq(lt)) / double(rate_);
      s_[i] += wave(float(phase - std::floor(phase))) * env(lt);
    }
  }

 private:
  int rate_;
  std::vector<float> s_;
};

float sine(float p) { return std::sin(kTau * p); }
float triangle(float p) { return 4.0f * std::fabs(p - 0.5f) - 1.0f; }
// Band-limited enough for these pitches: the first odd harmonics of a square.
float softSquare(float p) { return (sine(p) + sine(3 * p) / 3 + sine(5 * p) / 5) * 0.8f; }
float saw(float p) { return (sine(p) + sine(2 * p) / 2 + sine(3 * p) / 3 + sine(4 * p) / 4) * 0.6f; }
float pluckWave(float p) { return sine(p) * 0.8f + sine(2 * p) * 0.2f; }

auto constant(float f) {
  return [f](float) { return f; };
}
// Attack then exponential decay.
auto pluck(float attack, float decay, float gain = 1) {
  // Peaks at gain when t reaches attack, then drops to about 37% of its level with each further
  // decay seconds.
  return [=](float t) { return gain * (t < attack ? t / attack : std::exp(-(t - attack) / decay)); };
}

// Twelve steps double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
float noteHz(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// State-variable filter, band-pass output.
struct Svf {
  float low = 0, band = 0;
  // Here q is the damping, so a smaller value rings more and passes a narrower band. The state
  // carries over between calls, so one instance must serve one signal, sample by sample in order.
  float step(float x, float cutoff, int rate, float q = 0.7f) {
    // The digital form turns unstable at high cutoffs, hence the cap at a fifth of the rate: at
    // 8000 Hz a request for 2600 Hz is treated as 1600 Hz.
    float f = 2.0f * std::sin(3.14159265f * std::min(cutoff, float(rate) * 0.2f) / float(rate));
    low += f * band;
    float high = x - low - q * band;
    band += f * high;
    return band;
  }
};

struct OnePole {
  float y = 0;
  float step(float x, float cutoff, int rate) {
    float a = 1.0f - std::exp(-kTau * cutoff / float(rate));
    y += a * (x - y);
    return y;
  }
};

// The tail beyond `length` seconds is crossfaded into the start, so the result loops without a seam.
void makeLoop(Buffer& b, float length, float fade) {
  auto& s = b.data();
  size_t n = b.at(length), c = std::min(b.at(fade), s.size() - std::min(s.size(), n));
  for (size_t i = 0; i < c; i++) {
    // At i = 0 the sample is wholly s[n], which was rendered right after s[n - 1], the last one
    // kept; the jump from end to start is thus a step between neighbours. The weight then moves
    // back to the original start.
    float w = float(i) / float(c);
    s[i] = s[i] * w + s[n + i] * (1 - w);
  }
  s.resize(n);
}

// Music: notes ringing past the end wrap around onto the start.
void wrapTail(Buffer& b, float length) {
  // Expects the tail to be no longer than the loop; the theme folds 1.5 s into about 9.2 s.
  auto& s = b.data();
  size_t n = b.at(length);
  for (size_t i = n; i < s.size(); i++) s[i - n] += s[i];
  s.resize(n);
}

// Scales the loudest sample to the peak, so recipes may sum past 1 without clipping. Silence has
// no peak to divide by and stays as it is.
void finish(std::vector<float>& s, int rate, bool loop, float peak = 0.85f) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : s) v *= peak / m;
  // Ramps on a loop would dip the volume at each repeat.
  if (loop) return;
  // Short ramps at both ends: no clicks when a voice starts or ends.
  size_t ramp = std::min(s.size() / 2, size_t(rate / 500));
  for (size_t i = 0; i < ramp; i++) {
    float w = float(i) / float(ramp);
    s[i] *= w;
    s[s.size() - 1 - i] *= w;
  }
}

void whoosh(Buffer& b, Random& rng, float pitch) {
  Svf f;
  const float len = 0.7f;
  for (size_t i = 0; i < b.size(); i++) {
    float t = b.t(i) / len;
    // Rounding can put the sine a hair below zero near pi, and a negative base raised to 1.5 is
    // NaN, so it is floored first. Past 0.7 s t is held at 1 and the sound is all but silent.
    float env = std::pow(std::max(0.0f, std::sin(3.14159265f * std::min(t, 1.0f))), 1.5f);
    float centre = (400 + 2200 * std::sin(3.14159265f * std::min(t, 1.0f))) * pitch;
    b[i] = f.step(rng.range(-1.0f, 1.0f), centre, b.rate(), 0.5f) * env;
  }
}

void splash(Buffer& b, Random& rng, float pitch) {
  OnePole lp;
  for (size_t i = 0; i < b.size(); i++) {
    float t = b.t(i);
    // The cutoff falls from 6500 Hz towards 500 Hz, passing about 2700 Hz at 0.12 s, so the bright
    // slap dulls quickly. Pitch affects just the bubbles.
    float cutoff = 500 + 6000 * std::exp(-t / 0.12f);
    float env = (t < 0.01f ? t / 0.01f : 1.0f) * std::exp(-t / 0.3f);
    b[i] = lp.step(rng.range(-1.0f, 1.0f), cutoff, b.rate()) * env * 1.6f;
  }
  // Bubbles in the tail.
  for (int k = 0; k < 12; k++) {
    float start = rng.range(0.08f, 0.8f), f0 = rng.range(350.0f, 800.0f) * pitch;
    b.tone(
        start, 0.05f, [f0](float t) { return f0 * (1 + t * 12); }, pluck(0.003f, 0.015f, 0.25f), sine);
  }
}

void shiftClick(Buffer& b, Random& rng, float pitch) {
  b.tone(0, 0.03f, constant(1800 * pitch), pluck(0.0005f, 0.006f), sine);
  b.tone(0, 0.03f, constant(3400 * pitch), pluck(0.0005f, 0.004f, 0.5f), sine);
  b.tone(0.04f, 0.03f, constant(1200 * pitch), pluck(0.0005f, 0.007f, 0.7f), sine);
  b.tone(
      0, 0.1f, [](float t) { return 140 - 300 * t; }, pluck(0.001f, 0.03f, 0.8f), sine);
  for (size_t i = 0; i < b.at(0.006f); i++) b[i] += rng.range(-0.5f, 0.5f) * (1 - b.t(i) / 0.006f);
}

void bell(Buffer& b, float start, float f, float gain) {
  // The partials above 2 are not whole multiples, which gives the metallic tone, and higher ones
  // die sooner. A stroke lasts up to 1 s; tone cuts it at the buffer's end.
  const float ratios[] = {1.0f, 2.0f, 2.76f, 5.4f};
  const float decays[] = {0.5f, 0.3f, 0.2f, 0.08f};
  const float amps[] = {1.0f, 0.5f, 0.35f, 0.2f};
  for (int k = 0; k < 4; k++)
    b.tone(start, 1.0f, constant(f * ratios[k]), pluck(0.002f, decays[k], gain * amps[k]), sine);
}

void perfectChime(Buffer& b, Random&, float pitch) {
  bell(b, 0, noteHz(84) * pitch, 1.0f);      // C6
  bell(b, 0.09f, noteHz(91) * pitch, 0.9f);  // G6
}

void missBuzz(Buffer& b, Random&, float pitch) {
  OnePole lp;
  // The pitch slides from 140 to 92 Hz while a 25 Hz tremolo swings the level between 0.2 and 1.
  // The last factor fades the final 0.05 s to zero.
  b.tone(
      0, 0.4f, [pitch](float t) { return (140 - 120 * t) * pitch; },
      [](float t) { return (0.6f + 0.4f * std::sin(kTau * 25 * t)) * std::min(1.0f, (0.4f - t) * 20); }, saw);
  for (size_t i = 0; i < b.size(); i++) b[i] = lp.step(b[i], 1500, b.rate());
}

void coin(Buffer& b, Random&, float pitch) {
  b.tone(0, 0.07f, constant(noteHz(83) * pitch), pluck(0.002f, 0.05f, 0.8f), softSquare);      // B5
  b.tone(0.07f, 0.23f, constant(noteHz(88) * pitch), pluck(0.002f, 0.09f, 0.8f), softSquare);  // E6
}

void gem(Buffer& b, Random&, float pitch) {
  const int notes[] = {88, 92, 95};  // E6 G#6 B6
  for (int k = 0; k < 3; k++) {
    float f = noteHz(notes[k]) * pitch, s = 0.06f * float(k);
    b.tone(s, 0.4f, constant(f), pluck(0.002f, 0.12f, 0.6f), sine);
    // A copy 0.4% sharp beats against the first: at E6, about 1319 Hz, some five times a second.
    b.tone(s, 0.4f, constant(f * 1.004f), pluck(0.002f, 0.12f, 0.4f), sine);
    b.tone(s, 0.2f, constant(f * 3), pluck(0.001f, 0.03f, 0.15f), sine);
  }
}

void waterLoop(Buffer& b, Random& rng, float len) {
  OnePole lp, lp2;
  for (size_t i = 0; i < b.size(); i++) {
    float t = b.t(i);
    // Two whole cycles per len, so the swell has the same value and slope where the loop closes.
    float swell = 0.75f + 0.25f * std::sin(kTau * t * 2.0f / len);
    float x = rng.range(-1.0f, 1.0f);
    // Low rumble plus a little hiss: subtracting a low-passed copy leaves the part above about
    // 3000 Hz. Each filter needs its own state.
    b[i] = (lp.step(x, 900, b.rate()) * 1.5f + (x - lp2.step(x, 3000, b.rate())) * 0.08f) * swell;
  }
  // 42 bubbles for 3 s. One that starts just before len rings into the fade tail, and makeLoop
  // carries it over to the start.
  int bubbles = int(len * 14);
  for (int k = 0; k < bubbles; k++) {
    float start = rng.range(0.0f, len), f0 = rng.range(300.0f, 900.0f);
    b.tone(
        start, 0.04f, [f0](float t) { return f0 * (1 + t * 15); }, pluck(0.002f, 0.012f, 0.12f), sine);
  }
}

void windLoop(Buffer& b, Random& rng, float len) {
  Svf f;
  for (size_t i = 0; i < b.size(); i++) {
    float t = b.t(i);
    // One and three whole cycles per len, again so that the ends meet. gust stays within 0.1 to 1
    // and drives both loudness and filter centre, 395 to 800 Hz.
    float gust = 0.55f + 0.3f * std::sin(kTau * t / len) + 0.15f * std::sin(kTau * t * 3 / len + 1.3f);
    float centre = 350 + 450 * gust;
    b[i] = f.step(rng.range(-1.0f, 1.0f), centre, b.rate(), 0.35f) * gust;
  }
}

void boing(Buffer& b, Random&, float pitch) {
  b.tone(
      0, 0.6f,
      [pitch](float t) {
        // Climbs from 180 to 420 Hz in 0.15 s and then holds, while a 12 Hz wobble grows to 6%
        // over the first sixth of a second.
        float base = t < 0.15f ? 180 + 240 * (t / 0.15f) : 420;
        return base * pitch * (1 + 0.06f * std::sin(kTau * 12 * t) * std::min(1.0f, t * 6));
      },
      pluck(0.004f, 0.2f), [](float p) { return sine(p) * 0.85f + sine(2 * p) * 0.15f; });
}

void fanfare(Buffer& b, Random&, float pitch) {
  const int run[] = {72, 76, 79};  // C5 E5 G5
  for (int k = 0; k < 3; k++)
    b.tone(0.12f * float(k), 0.3f, constant(noteHz(run[k]) * pitch), pluck(0.005f, 0.12f, 0.7f), triangle);
  for (int n : {84, 88, 91})  // C6 E6 G6 held
    b.tone(
        0.36f, 1.2f, [n, pitch](float t) { return noteHz(n) * pitch * (1 + 0.004f * std::sin(kTau * 5 * t)); },
        pluck(0.01f, 0.45f, 0.45f), triangle);
}

void uiClick(Buffer& b, Random& rng, float pitch) {
  b.tone(0, 0.02f, constant(2500 * pitch), pluck(0.0005f, 0.004f, 0.8f), sine);
  for (size_t i = 0; i < b.at(0.003f); i++) b[i] += rng.range(-0.3f, 0.3f);
}

void thud(Buffer& b, Random& rng, float pitch) {
  b.tone(
      0, 0.35f, [pitch](float t) { return (90 - 80 * t) * pitch; }, pluck(0.002f, 0.08f), sine);
  OnePole lp;
  for (size_t i = 0; i < b.at(0.12f); i++)
    b[i] += lp.step(rng.range(-1.0f, 1.0f), 700, b.rate()) * std::exp(-b.t(i) / 0.03f) * 1.5f;
}

void pinTick(Buffer& b, Random&, float pitch) {
  b.tone(0, 0.08f, constant(2200 * pitch), pluck(0.0005f, 0.012f), sine);
  b.tone(0, 0.08f, constant(5100 * pitch), pluck(0.0005f, 0.005f, 0.3f), sine);
}

void upgradeRise(Buffer& b, Random&, float pitch) {
  const int notes[] = {72, 79, 84, 88};
  for (int k = 0; k < 4; k++)
    b.tone(0.08f * float(k), 0.35f, constant(noteHz(notes[k]) * pitch), pluck(0.003f, 0.1f, 0.6f), pluckWave);
  bell(b, 0.32f, noteHz(96) * pitch, 0.25f);
}

void scorePop(Buffer& b, Random&, float pitch) {
  b.tone(
      0, 0.06f, [pitch](float t) { return (600 + 10000 * t) * pitch; }, pluck(0.002f, 0.02f), sine);
  bell(b, 0.05f, noteHz(91) * pitch, 0.5f);
}

// Four bars at 104 beats a minute over C, G, A minor, F: bass, a soft pad, an arpeggio and off-beat hats.
void mainTheme(Buffer& b, Random& rng, float len) {
  const float beat = 60.0f / 104.0f;
  const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
  for (int bar = 0; bar < 4; bar++) {
    const int* c = chords[bar];
    float t0 = float(bar) * 4 * beat;
    for (int k : {0, 2})
      b.tone(t0 + float(k) * beat, beat * 1.8f, constant(noteHz(c[0] - 12)), pluck(0.01f, 0.35f, 0.5f), triangle);
    // The pads last 0.3 s into the next bar, fading over their last 0.4 s, so the chords blend;
    // the last bar's overhang reaches the start through wrapTail.
    for (int k = 0; k < 3; k++)
      b.tone(
          t0, 4 * beat + 0.3f, constant(noteHz(c[k])),
          [beat](float t) { return 0.08f * std::min(1.0f, t / 0.3f) * std::min(1.0f, (4 * beat + 0.3f - t) / 0.4f); },
          sine);
    // Arpeggio in eighths: up and down the chord an octave higher.
    const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int e = 0; e < 8; e++) {
      // The seventh eighth leaps another octave: the C bar plays 72, 76, 79, 76, 72, 76, 91, 76.
      int note = c[pattern[e]] + 12 + (e == 6 ? 12 : 0);
      b.tone(t0 + float(e) * beat * 0.5f, beat, constant(noteHz(note)), pluck(0.004f, 0.16f, 0.22f), pluckWave);
    }
    for (int e = 1; e < 8; e += 2) {
      size_t a = b.at(t0 + float(e) * beat * 0.5f), n = b.at(0.03f);
      for (size_t i = 0; i < n && a + i < b.size(); i++)
        b[a + i] += rng.range(-1.0f, 1.0f) * 0.05f * (1 - float(i) / float(n));
    }
  }
  (void)len;
}

}  // namespace

std::span<const SoundInfo> sounds() { return kSounds; }

std::optional<AudioClip> synthesize(std::string_view name, int rate, uint32_t variant) {
  if (rate < 8000 || rate > 192000) return std::nullopt;
  Random rng(0x51d0u + variant * 7919u + uint32_t(name.size()) * 131u);
  // Variants: a few percent of pitch either way.
  const float shifts[5] = {0, 1, -1, 2, -2};
  // Variants 0 to 4 give 1, 1.03, 0.97, 1.06 and 0.94; variant 5 is back at 1 but with other
  // noise. The loops take no pitch, so their variants differ in their random draws.
  const float pitch = 1.0f + 0.03f * shifts[variant % 5];
  auto oneShot = [&](float seconds, void (*recipe)(Buffer&, Random&, float)) {
    Buffer b(rate, seconds);
    recipe(b, rng, pitch);
    return std::move(b.data());
  };
  std::vector<float> s;
  bool loop = false;
  if (name == "whoosh")
    s = oneShot(0.75f, whoosh);
  else if (name == "splash")
    s = oneShot(1.1f, splash);
  else if (name == "shift_click")
    s = oneShot(0.12f, shiftClick);
  else if (name == "perfect_chime")
    s = oneShot(1.0f, perfectChime);
  else if (name == "miss_buzz")
    s = oneShot(0.42f, missBuzz);
  else if (name == "coin")
    s = oneShot(0.32f, coin);
  else if (name == "gem")
    s = oneShot(0.55f, gem);
  else if (name == "trampoline_boing")
    s = oneShot(0.62f, boing);
  else if (name == "reward_fanfare")
    s = oneShot(1.6f, fanfare);
  else if (name == "ui_click")
    s = oneShot(0.05f, uiClick);
  else if (name == "obstacle_thud")
    s = oneShot(0.36f, thud);
  else if (name == "pin_tick")
    s = oneShot(0.09f, pinTick);
  else if (name == "upgrade_rise")
    s = oneShot(0.9f, upgradeRise);
  else if (name == "score_pop")
    s = oneShot(0.8f, scorePop);
  else if (name == "water_loop" || name == "wind_loop") {
    const float len = name == "water_loop" ? 3.0f : 4.0f, fade = 0.4f;
    Buffer b(rate, len + fade);
    (name == "water_loop" ? waterLoop : windLoop)(b, rng, len);
    makeLoop(b, len, fade);
    s = std::move(b.data());
    loop = true;
  } else if (name == "main_theme") {
    const float len = 16 * 60.0f / 104.0f;
    Buffer b(rate, len + 1.5f);
    mainTheme(b, rng, len);
    wrapTail(b, len);
    s = std::move(b.data());
    loop = true;
  } else {
    return std::nullopt;
  }
  finish(s, rate, loop, name == "main_theme" ? 0.6f : 0.85f);
  AudioClip clip;
  clip.name = std::string(name);
  clip.sampleRate = rate;
  clip.samples = std::move(s);
  return clip;
}

}  // namespace zk::synth
