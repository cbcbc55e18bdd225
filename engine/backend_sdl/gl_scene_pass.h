#pragma once
// The sky gradient and the meshes of one camera's frame.
#include <cstdint>
#include <string>

#include "engine/backend_sdl/gl_program.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"

namespace zk::sdl {

class GlMeshCache;

class ScenePass {
 public:
  ScenePass();
  ~ScenePass();
  bool ok() const { return mesh_.program.valid() && water_.program.valid() && sky_.valid(); }

  // After the opaque meshes (it fills only what they left empty).
  void drawSky(const RenderFrame& f);
  // Opaque items with depth writes; blended ones without, in their sorted order.
  void drawMeshes(const RenderFrame& f, bool blended, GlMeshCache& cache, uint64_t frame, RenderStats& stats);

 private:
  struct MeshUniforms {
    GLint model, viewProj, normalMatrix, time, wave, color, lit, lightDir, lightColor, ambient, cameraPos, specular,
        shininess, fog, fogColor, fogRange, deep, shallow, skyTop, skyBottom;
  };
  struct MeshProgram {
    GlProgram program;
    MeshUniforms u{};
  };
  static bool build(MeshProgram& p, const char* name, const std::string& vs, const std::string& fs);
  void beginProgram(MeshProgram& p, const RenderFrame& f);

  MeshProgram mesh_, water_;
  GlProgram sky_;
  GLuint skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
  GLsizei skyIndices_ = 0;
};

}  // namespace zk::sdl
