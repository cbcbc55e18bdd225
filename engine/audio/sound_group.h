#pragma once
// Sound groups and playlists: what the game names when it plays a sound. A group is a set of variations of
// one sound (one is picked per play) with its volume, looping and voice limit; a playlist is a sequence of
// music groups played one after another.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace zk {

enum class AudioBus : uint8_t {
  Sfx,    // effects and UI
  Music,  // themes and playlists (muted with the playlists)
};

enum class VariationOrder : uint8_t { Random, Sequential };

struct SoundGroupDef {
  std::string name;
  std::vector<ClipPtr> clips;
  float volume = 1;
  bool loop = false;
  int maxVoices = 4;  // a new play beyond this stops the group's oldest voice
  AudioBus bus = AudioBus::Sfx;
  VariationOrder order = VariationOrder::Random;
};

struct PlaylistDef {
  std::string name;
  std::vector<std::string> groups;  // played in order
  bool loop = true;                 // start over after the last
};

}  // namespace zk
