/*
 * Forwards the static volume calls to the current world's AudioSystem; with no world, a set value
 * is dropped, not remembered.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace zk {

float AudioListener::volume() {
  World* w = World::current();
  return w ? AudioSystem::of(*w).listenerVolume() : 1.0f;
}

void AudioListener::setVolume(float v) {
  if (World* w = World::current()) AudioSystem::of(*w).setListenerVolume(v);
}

}  // namespace zk
