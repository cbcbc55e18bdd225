/*
 * Steps the world's manager with unscaled frame time, so time scaling does not affect it.
 */
#include "engine/audio/audio_system.h"

#include "engine/core/world.h"

namespace zk {

AudioManager& AudioSystem::of(World& world) { return world.system<AudioSystem>().manager(); }

void AudioSystem::render() { manager_.update(world_->time().unscaledDeltaTime); }

}  // namespace zk
