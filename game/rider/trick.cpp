#include "game/rider/trick.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace PlayerControl {

// The world's generator: a seeded run draws the same tricks whether or not poses are written.
void Trick::onMachineEnter(zk::anim::Animator& animator) {
  animator.setInteger(_trickIdxHash, animator.world().random().range(0, _animationsCount));
  animator.setBool(_trickRunningHash, true);
}

void Trick::onStateExit(zk::anim::Animator& animator, int) { animator.setBool(_trickRunningHash, false); }

}  // namespace PlayerControl
