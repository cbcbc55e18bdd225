#pragma once
// The riders: a seated person built from primitive meshes as a hierarchy of named parts, so animation clips
// can pose them by path ("Pelvis/Torso/ArmL/ForearmL/HandL"). The root faces +z with the seat near y = 0.4
// and the top of the head near 1.45 m; both sexes share the pelvis height and the bone paths, so one set of
// clips poses either.
#include <array>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/color.h"

namespace zarnok {

enum class RiderSex { Male, Female };

// The colours a skin sets. Each slot is one material shared by the parts of that colour, so a change is four
// writes and needs no rebuild.
struct RiderLook {
  zk::Color skin{1.0f, 0.8f, 0.65f, 1};
  zk::Color shirt{0.95f, 0.35f, 0.2f, 1};
  zk::Color shorts{0.2f, 0.3f, 0.9f, 1};
  zk::Color hair{0.2f, 0.3f, 0.9f, 1};  // the male rider's cap, the female rider's hair
};
RiderLook defaultRiderLook(RiderSex sex);

// Every part of a rider, parents before children.
inline constexpr std::array<std::string_view, 14> kRiderBones{
    "Pelvis",
    "Pelvis/Torso",
    "Pelvis/Torso/Head",
    "Pelvis/Torso/Head/Hair",
    "Pelvis/Torso/ArmL",
    "Pelvis/Torso/ArmL/ForearmL",
    "Pelvis/Torso/ArmL/ForearmL/HandL",
    "Pelvis/Torso/ArmR",
    "Pelvis/Torso/ArmR/ForearmR",
    "Pelvis/Torso/ArmR/ForearmR/HandR",
    "Pelvis/ThighL",
    "Pelvis/ThighL/ShinL",
    "Pelvis/ThighR",
    "Pelvis/ThighR/ShinR",
};

// A rider named `name` under `parent` (none: a root object) at `local`, in its seated pose, with an Animator
// waiting for a controller.
zk::GameObject* buildRider(zk::World& w, zk::GameObject* parent, std::string_view name, zk::Vector3 local, RiderSex sex,
                           const RiderLook& look);
// Recolours a rider built by buildRider; anything else is left alone with a logged warning.
void applyRiderLook(zk::GameObject& rider, const RiderLook& look);

}  // namespace zarnok
