/*
 * Keeps a list of voices and mirrors it into an AudioOutput, which does the sounding. play picks a
 * clip from a group, makes room under the group's voice limit, starts an output voice and records
 * it in voices_. Mutes, volumes and fades change stored state and then push new gains to the
 * voices through applyGains. update must run each frame, because it moves fades along, drops ended
 * voices and starts the next playlist group.
 */
#include "engine/audio/audio_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/null_audio_output.h"
#include "engine/core/log.h"

namespace zk {
namespace {
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

AudioManager::AudioManager() : output_(std::make_unique<NullAudioOutput>()) {}

AudioManager::~AudioManager() { stopAll(); }

void AudioManager::setOutput(std::unique_ptr<AudioOutput> output) {
  // Voice handles belong to the output that issued them, so they are stopped while it still
  // exists. Prepared clips are tied to it as well; clearing them below makes play prepare them
  // again.
  stopAll();
  output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
  for (auto& [name, g] : groups_) g.prepared.clear();
  log::get("audio")->info("audio output: {}", output_->name());
}

bool AudioManager::defineGroup(SoundGroupDef def) {
  auto log = log::get("audio");
  if (def.name.empty()) {
    log->warn("sound group without a name ignored");
    return false;
  }
  // Nulls go first, so a group of nothing but nulls counts as empty and play can dereference
  // whichever clip it picks.
  std::erase(def.clips, nullptr);
  if (def.clips.empty()) {
    log->warn("sound group '{}' has no clips; ignored", def.name);
    return false;
  }
  def.maxVoices = std::max(def.maxVoices, 1);
  def.volume = clamp01(def.volume);
  std::string name = def.name;
  stopGroup(name);
  // The empty prepared list makes play prepare the new clips, and the sequential order starts
  // again at 0.
  groups_[name] = Group{std::move(def), {}, 0};
  return true;
}

bool AudioManager::hasGroup(std::string_view name) const { return groups_.count(name) > 0; }

std::vector<std::string> AudioManager::groupNames() const {
  std::vector<std::string> out;
  for (auto& [name, g] : groups_) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

VoiceId AudioManager::play(std::string_view groupName, float volume) {
  auto it = groups_.find(groupName);
  if (it == groups_.end()) {
    if (warnedUnknown_.insert(std::string(groupName)).second)
      log::get("audio")->warn("no sound group named '{}'", groupName);
    return 0;
  }
  Group& g = it->second;
  // Ended voices go first, so the search for the oldest cannot land on one that playingCount left
  // out.
  dropEnded();
  // Over the voice limit: the oldest voice of the group makes room.
  int count = playingCount(groupName);
  while (count >= g.def.maxVoices) {
    // New voices are appended and erasing keeps the order, so the first match is the oldest. With
    // maxVoices 2 and two playing, one stops and the count falls to 1.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.group == g.def.name; });
    if (oldest == voices_.end()) break;
    output_->stop(oldest->out);
    voices_.erase(oldest);
    count--;
  }
  size_t pick = 0;
  if (g.def.clips.size() > 1) {
    // With 3 clips, sequential picks run 0, 1, 2, 0.
    if (g.def.order == VariationOrder::Sequential)
      pick = g.next++ % g.def.clips.size();
    else
      pick = size_t(random_.range(0, int(g.def.clips.size())));
  }
  // -2 marks a clip not prepared yet. A -1 from prepare is kept, so a failed clip is not tried
  // again until the output changes or the group is redefined.
  if (g.prepared.size() != g.def.clips.size()) g.prepared.assign(g.def.clips.size(), -2);
  if (g.prepared[pick] == -2) g.prepared[pick] = output_->prepare(*g.def.clips[pick]);
  if (g.prepared[pick] < 0) return 0;

  Voice v;
  v.id = nextId_++;
  // Views the map's key and not the caller's text, which may be gone after the call; unordered_map
  // keys stay put when the table grows.
  v.group = it->first;
  v.volume = clamp01(volume) * g.def.volume;
  v.bus = g.def.bus;
  v.order = order_++;
  // The gain is worked out before the start, so a sound played while muted begins at 0.
  v.out = output_->start(g.prepared[pick], g.def.loop, gainOf(v));
  if (v.out < 0) {
    log::get("audio")->debug("no free channel for '{}'", groupName);
    return 0;
  }
  voices_.push_back(v);
  return v.id;
}

void AudioManager::stop(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  output_->stop(it->out);
  voices_.erase(it);
}

void AudioManager::stopGroup(std::string_view group) {
  for (auto& v : voices_)
    if (v.group == group) output_->stop(v.out);
  std::erase_if(voices_, [&](const Voice& v) { return v.group == group; });
}

void AudioManager::stopAll() {
  if (output_)
    for (auto& v : voices_) output_->stop(v.out);
  voices_.clear();
  // playlist_ stays set, so the next update carries on as if the track had ended.
  trackVoice_ = 0;
}

void AudioManager::fadeGroupTo(std::string_view group, float volume, float seconds, bool stopWhenSilent) {
  volume = clamp01(volume);
  for (auto& v : voices_) {
    if (v.group != group) continue;
    v.target = volume;
    v.stopWhenSilent = stopWhenSilent;
    if (seconds <= 0) {
      v.level = volume;
      v.rate = 0;
    } else {
      // Measured from the present level, so a fade begun in the middle of another still takes the
      // full time asked: 1 to 0.25 over 3 s is 0.25 per second.
      v.rate = std::fabs(volume - v.level) / seconds;
    }
  }
  applyGains();
  // Lets an immediate fade to 0 with stopWhenSilent end its voices now, not at the next update.
  if (seconds <= 0) dropEnded();
}

bool AudioManager::isGroupPlaying(std::string_view group) const { return playingCount(group) > 0; }

int AudioManager::playingCount(std::string_view group) const {
  int n = 0;
  for (auto& v : voices_)
    if (v.group == group && output_->playing(v.out)) n++;
  return n;
}

AudioManager::Voice* AudioManager::find(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioManager::Voice* AudioManager::find(VoiceId id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

bool AudioManager::isPlaying(VoiceId id) const {
  const Voice* v = find(id);
  return v && output_->playing(v->out);
}

float AudioManager::voiceGain(VoiceId id) const {
  const Voice* v = find(id);
  return v && output_->playing(v->out) ? gainOf(*v) : 0.0f;
}

float AudioManager::gainOf(const Voice& v) const {
  if (mixerMuted_ || (v.bus == AudioBus::Music && playlistsMuted_)) return 0;
  // Play volume 0.5 in a group at 0.8 stores 0.4; halfway through a fade-out, with bus 1 and
  // listener 0.5, that gives 0.1.
  return v.volume * v.level * busVolume_[size_t(v.bus)] * listenerVolume_;
}

void AudioManager::applyGains() {
  for (auto& v : voices_) output_->setGain(v.out, gainOf(v));
}

void AudioManager::setMixerMuted(bool muted) {
  mixerMuted_ = muted;
  applyGains();
}

void AudioManager::setPlaylistsMuted(bool muted) {
  playlistsMuted_ = muted;
  applyGains();
}

void AudioManager::setBusVolume(AudioBus bus, float volume) {
  busVolume_[size_t(bus)] = clamp01(volume);
  applyGains();
}

void AudioManager::setListenerVolume(float volume) {
  listenerVolume_ = clamp01(volume);
  applyGains();
}

bool AudioManager::definePlaylist(PlaylistDef def) {
  if (def.name.empty() || def.groups.empty()) {
    log::get("audio")->warn("playlist '{}' has no name or no groups; ignored", def.name);
    return false;
  }
  std::string name = def.name;
  playlists_[name] = std::move(def);
  return true;
}

bool AudioManager::startPlaylist(std::string_view name) {
  auto it = playlists_.find(std::string(name));
  if (it == playlists_.end()) {
    log::get("audio")->warn("no playlist named '{}'", name);
    return false;
  }
  stopPlaylist();
  // Uses the map's key because name may be a view of playlist_, which stopPlaylist has just
  // cleared.
  playlist_ = it->first;
  track_ = 0;
  trackVoice_ = play(it->second.groups[0]);
  return true;
}

void AudioManager::stopPlaylist() {
  if (trackVoice_) stop(trackVoice_);
  trackVoice_ = 0;
  playlist_.clear();
  track_ = 0;
}

std::string AudioManager::currentTrack() const {
  if (playlist_.empty() || !isPlaying(trackVoice_)) return {};
  return playlists_.at(playlist_).groups[track_];
}

void AudioManager::dropEnded() {
  // The target is tested too, so a voice fading up from 0 is not cut off at its start.
  for (auto& v : voices_)
    if (v.stopWhenSilent && v.level <= 0 && v.target <= 0) output_->stop(v.out);
  std::erase_if(voices_, [&](const Voice& v) { return !output_->playing(v.out); });
}

void AudioManager::update(float dt) {
  // Comes first so that the checks below see voices that end in this frame.
  output_->advance(dt);
  bool moved = false;
  for (auto& v : voices_) {
    if (v.rate <= 0 || v.level == v.target) continue;
    float d = v.rate * dt;
    // Clamping lands the level exactly on the target, which is what makes the equality test above
    // end the fade.
    v.level = v.level < v.target ? std::min(v.level + d, v.target) : std::max(v.level - d, v.target);
    moved = true;
  }
  if (moved) applyGains();
  dropEnded();

  // Playlist: the next group when the current one has ended.
  if (!playlist_.empty() && !isPlaying(trackVoice_)) {
    const PlaylistDef& p = playlists_.at(playlist_);
    size_t next = track_ + 1;
    if (next >= p.groups.size()) {
      if (!p.loop) {
        playlist_.clear();
        trackVoice_ = 0;
        return;
      }
      next = 0;
    }
    track_ = next;
    // A group that fails to start leaves 0 here, which the next update treats as ended and moves
    // past.
    trackVoice_ = play(p.groups[track_]);
  }
}

}  // namespace zk
