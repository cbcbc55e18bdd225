/*
 * Turns each listed synth sound into a group definition, renders its variants and hands the
 * results to the manager. A small tuning table overrides variant count, volume and voice limit by
 * name. The theme is routed to the music bus, and its playlist is defined after the groups it
 * refers to.
 */
#include "engine/audio/default_sounds.h"

#include <string>

#include "engine/audio/sound_synth.h"

namespace zk {

std::vector<SoundGroupDef> defaultSoundGroups(int sampleRate) {
  struct Tuning {
    std::string_view name;
    int variants;
    float volume;
    int voices;
  };
  // Sounds heard many times a run get takes at slightly different pitches.
  const Tuning tunings[] = {
      {"coin", 3, 0.8f, 6},          {"gem", 2, 0.9f, 4},        {"pin_tick", 3, 0.6f, 8},
      {"shift_click", 2, 0.9f, 3},   {"splash", 2, 1.0f, 3},     {"ui_click", 1, 0.7f, 3},
      {"obstacle_thud", 2, 1.0f, 3}, {"water_loop", 1, 0.7f, 1}, {"wind_loop", 1, 0.5f, 1},
      {"main_theme", 1, 0.55f, 1},
  };
  std::vector<SoundGroupDef> out;
  for (const synth::SoundInfo& info : synth::sounds()) {
    SoundGroupDef g;
    g.name = std::string(info.name);
    g.loop = info.loop;
    // Stands for sounds without a tuning row: whoosh gets one variant, volume 1 and four voices.
    g.maxVoices = info.loop ? 1 : 4;
    int variants = 1;
    for (const Tuning& t : tunings)
      if (t.name == info.name) {
        variants = t.variants;
        g.volume = t.volume;
        g.maxVoices = t.voices;
      }
    if (info.name == "main_theme") g.bus = AudioBus::Music;
    // A rate that synthesize refuses leaves the group defined but without clips.
    for (int v = 0; v < variants; v++)
      if (auto clip = synth::synthesize(info.name, sampleRate, uint32_t(v)))
        g.clips.push_back(std::make_shared<const AudioClip>(std::move(*clip)));
    out.push_back(std::move(g));
  }
  return out;
}

void defineDefaultSounds(AudioManager& manager, int sampleRate) {
  for (SoundGroupDef& g : defaultSoundGroups(sampleRate)) manager.defineGroup(std::move(g));
  manager.definePlaylist({"music", {"main_theme"}, true});
}

}  // namespace zk
