#pragma once
// Where and how an effect is launched: designer records of the effects manager.
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/math/vector3.h"

namespace Effects {

// A world effect: parented to Parent at LocalPos, else placed at SpawnPointReference's position + the shift,
// else left where its pool puts it.
struct ParticleSystemEffectPars {
  zk::TemplatePtr Effect;          // carries a ParticleObject on its root
  zk::Ref<zk::GameObject> Parent;  // its transform; none: not parented
  zk::Vector3 LocalPos;
  zk::Ref<zk::GameObject> SpawnPointReference;  // its transform; none: no reference
  zk::Vector3 SpawnPointShiftFromReference;
};

// A UI effect: parented to Target at Shift, or on the effects canvas at Target's position + Shift.
struct UIParticleSystemEffectPars {
  zk::TemplatePtr UIEffect;
  zk::Ref<zk::GameObject> Target;  // an object with a UI rect
  bool ParentToTarget = false;
  zk::Vector3 Shift;
};

}  // namespace Effects
