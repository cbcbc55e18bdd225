#pragma once
// Which particle systems draw where: in the 3D scene, or on a UI canvas (effects parented under one), and
// where their particles are this frame. Shared by the 3D billboard pass and the UI batch.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace zk {
class World;
class ParticleSystem;
namespace ui {
class Canvas;
}
}  // namespace zk

namespace zk::sdl {

struct ParticleSprite {
  Vector3 position;  // world units, or canvas units for UI effects
  float size;
  Color color;
  float rotation;  // degrees
  float softness;
};

// The canvas a system draws on (its nearest canvas ancestor), or null for a world effect.
const ui::Canvas* canvasOf(const ParticleSystem& system);

// Appends the visible particles of one system, in the space it is drawn in.
void appendSprites(const ParticleSystem& system, std::vector<ParticleSprite>& out);

}  // namespace zk::sdl
