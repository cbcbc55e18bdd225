#pragma once
// The world's particle systems as camera-facing quads, one instance per particle, in two batches: blended
// by alpha, then added (glows). Depth-tested against the scene, never written.
#include <vector>

#include "engine/backend_sdl/gl_program.h"
#include "engine/backend_sdl/particle_geometry.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"

namespace zk {
class World;
}

namespace zk::sdl {

class ParticlePass {
 public:
  ParticlePass();
  ~ParticlePass();
  bool ok() const { return program_.valid(); }
  void draw(World& world, const RenderFrame& f, RenderStats& stats);

 private:
  struct Instance {
    float position[3];
    float size;
    float color[4];
    float rotation, softness;
  };
  void drawBatch(const std::vector<Instance>& batch, bool additive, RenderStats& stats);

  GlProgram program_;
  GLuint vao_ = 0, quad_ = 0, instances_ = 0;
  std::vector<ParticleSprite> sprites_;
  std::vector<Instance> alpha_, additive_;
};

}  // namespace zk::sdl
