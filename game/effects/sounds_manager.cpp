/*
 * Sends named sound groups to the world's audio manager and keeps a single shared instance. Waking
 * claims that instance and starts following the mute signal, start then plays the main theme, and
 * destruction gives the instance up.
 */
#include "game/effects/sounds_manager.h"

#include "engine/audio/audio_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace Effects {

zk::AudioManager& SoundsManager::audio() const { return zk::AudioSystem::of(world()); }

void SoundsManager::awake() {
  if (_instance && _instance.get() != this) {
    // Stops start from playing the theme a second time if it still runs on this object.
    duplicate_ = true;
    world().destroy(gameObject());
    return;
  }
  _instance = this;
  if (SoundMutedSource) {
    zk::Ref<SoundsManager> self(this);
    SoundMutedSource
        ->Subscribe([self](const bool& muted) {
          if (!self) return;
          self->audio().setMixerMuted(muted);
          self->audio().setPlaylistsMuted(muted);
        })
        .addTo(this);
  }
}

void SoundsManager::start() {
  if (!duplicate_) PlaySound(_mainTheme);
}

void SoundsManager::onDestroy() {
  // A duplicate on its way out must not clear the first manager's registration.
  if (_instance.get() == this) _instance.reset();
}

void SoundsManager::PlaySound(const std::string& soundGroup) { audio().play(soundGroup, 1); }

void SoundsManager::MuteSound_waterTouch(bool mute) {
  zk::AudioManager& a = audio();
  if (a.isGroupPlaying(_waterTouch)) {
    if (mute)
      a.fadeGroupTo(_waterTouch, 0, _waterTouchSoundFadeOutDuration);
    else
      a.fadeGroupTo(_waterTouch, 1, _waterTouchSoundFadeInDuration);
  } else if (!mute) {
    // The first touch fades in like every later one, rather than starting at full volume.
    PlaySound(_waterTouch);
    // play starts the group at 1, so this zero-length fade drops it to 0 before the climb.
    a.fadeGroupTo(_waterTouch, 0, 0);
    a.fadeGroupTo(_waterTouch, 1, _waterTouchSoundFadeInDuration);
  }
}

void SoundsManager::PlayRunSound(const std::string& name) {
  if (name == "badShift")
    PlaySound_BadGearShift();
  else if (name == "takeOff")
    PlaySound_leaveTrampoline();
  else
    PlaySound(name);
}

}  // namespace Effects
