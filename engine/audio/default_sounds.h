#pragma once
// The synthesised sounds as ready-made sound groups, one per sound named as in synth::sounds(), with a few
// variations for sounds heard often, plus a "music" playlist of the main theme. Game data maps its own
// group names onto these or defines groups of its own from synth::synthesize.
#include <vector>

#include "engine/audio/audio_manager.h"
#include "engine/audio/sound_group.h"

namespace zk {

std::vector<SoundGroupDef> defaultSoundGroups(int sampleRate = 44100);
// Defines every default group and the "music" playlist on the manager.
void defineDefaultSounds(AudioManager& manager, int sampleRate = 44100);

}  // namespace zk
