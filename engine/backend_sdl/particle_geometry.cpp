/*
 * Finds the canvas a particle system sits under and copies its drawable particles into sprites.
 */
#include "engine/backend_sdl/particle_geometry.h"

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_frame.h"
#include "engine/ui/canvas.h"

namespace zk::sdl {

const ui::Canvas* canvasOf(const ParticleSystem& system) {
  return system.gameObject()->getComponentInParent<ui::Canvas>();
}

void appendSprites(const ParticleSystem& system, std::vector<ParticleSprite>& out) {
  const ParticleSettings& s = system.settings();
  if (!s.visible || system.particles().empty()) return;
  const bool local = s.space == ParticleSpace::Local;
  // Particles in other spaces are used as they stand; Local ones need this matrix, built once per
  // system.
  Matrix4 m = local ? localToWorldMatrix(system.transform()) : Matrix4::identity();
  for (const Particle& p : system.particles()) {
    // Particles without size or opacity would show nothing. The list is appended to, so several
    // systems can share it.
    if (p.size <= 0 || p.color.a <= 0) continue;
    out.push_back({local ? m.multiplyPoint(p.position) : p.position, p.size, p.color, p.rotation, s.softness});
  }
}

}  // namespace zk::sdl
