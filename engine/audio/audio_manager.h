#pragma once
// The game's one way to make sound: sound groups played by name, fades, playlists, the mixer and playlist
// mutes, bus volumes and the listener volume. It keeps every voice's state itself and drives an AudioOutput,
// so headless runs behave like the desktop (a voice plays for its clip's length; fades take their time).
//
// A voice's gain = play volume x group volume x its fade level x bus volume x listener volume, and 0 while
// the mixer (or, for music, the playlists) is muted. Muting silences without stopping: a muted looping
// sound is still playing and is heard again when unmuted. Fades move the level of the voices playing when
// the fade starts; later plays start at full level.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/sound_group.h"
#include "engine/math/random.h"

namespace zk {

using VoiceId = uint32_t;  // 0: none

class AudioManager {
 public:
  // Starts with the null output.
  AudioManager();
  ~AudioManager();
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // Replaces the output (the window's device at start-up, the null output at shutdown). Voices playing on
  // the old output stop; groups and playlists are kept.
  void setOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput& output() { return *output_; }

  // False (and logged) for an empty name or no clips. Defining a name again replaces the group.
  bool defineGroup(SoundGroupDef def);
  bool hasGroup(std::string_view name) const;
  std::vector<std::string> groupNames() const;

  // 0 when the group is unknown (logged once per name) or the output has no free channel.
  VoiceId play(std::string_view group, float volume = 1);
  void stop(VoiceId voice);
  void stopGroup(std::string_view group);
  void stopAll();
  // Moves the level of the group's playing voices to `volume` over `seconds` (at once when <= 0). With
  // stopWhenSilent, voices that reach 0 stop.
  void fadeGroupTo(std::string_view group, float volume, float seconds, bool stopWhenSilent = false);
  bool isGroupPlaying(std::string_view group) const;
  int playingCount(std::string_view group) const;
  bool isPlaying(VoiceId voice) const;
  // The gain the output was last given for a voice (0 when it is not playing).
  float voiceGain(VoiceId voice) const;

  void setMixerMuted(bool muted);
  bool mixerMuted() const { return mixerMuted_; }
  void setPlaylistsMuted(bool muted);
  bool playlistsMuted() const { return playlistsMuted_; }
  void setBusVolume(AudioBus bus, float volume);
  float busVolume(AudioBus bus) const { return busVolume_[size_t(bus)]; }
  // The listener's volume (ads set it to 0 while a video plays).
  void setListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }

  bool definePlaylist(PlaylistDef def);
  // Plays the playlist's first group; false when unknown or empty.
  bool startPlaylist(std::string_view name);
  void stopPlaylist();
  const std::string& currentPlaylist() const { return playlist_; }
  // The group now playing from the playlist (empty when none).
  std::string currentTrack() const;

  // Advances fades and playlists and drops voices that ended; call once per frame with real time.
  void update(float dt);

 private:
  struct Group {
    SoundGroupDef def;
    std::vector<OutputClip> prepared;  // per clip, for the current output
    size_t next = 0;                   // sequential order
  };
  struct Voice {
    VoiceId id = 0;
    std::string_view group;  // the group's key in groups_: groups are replaced in place, never erased
    OutputVoice out = -1;
    float volume = 1;  // play volume x group volume
    float level = 1, target = 1, rate = 0;
    bool stopWhenSilent = false;
    AudioBus bus = AudioBus::Sfx;
    uint64_t order = 0;
  };

  float gainOf(const Voice& v) const;
  void applyGains();
  void dropEnded();
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;

  std::unique_ptr<AudioOutput> output_;
  // Looked up by string_view without building a string: playing a sound allocates nothing.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Group, NameHash, std::equal_to<>> groups_;
  std::unordered_map<std::string, PlaylistDef> playlists_;
  std::vector<Voice> voices_;
  std::unordered_set<std::string> warnedUnknown_;
  VoiceId nextId_ = 1;
  uint64_t order_ = 0;
  bool mixerMuted_ = false;
  bool playlistsMuted_ = false;
  float busVolume_[2] = {1, 1};
  float listenerVolume_ = 1;
  std::string playlist_;
  size_t track_ = 0;
  VoiceId trackVoice_ = 0;
  Random random_{0x5eed};
};

}  // namespace zk
