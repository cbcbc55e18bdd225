#pragma once
// The UI batch: every canvas of the world in sorting order, each element back to front, in one vertex
// stream and one texture (the glyph atlas), so the whole UI usually takes a single draw call. Sprite shapes
// and fills are evaluated per pixel from the same descriptions the UI hit-tests with. Particle effects
// parented under a canvas draw with it, on top of its elements. Raw images sample a texture of their own on
// a second unit; the stream is split into draw calls only where a raw image needs a texture other than the
// one its part of the stream already binds, or where the program changes: a quad with a fill or a shape past
// the ring needs the full one, the rest (most of a UI) the simple one. A raw image of a render texture samples the
// target's colour texture itself, as the cameras drew it earlier in the frame.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/backend_sdl/gl_program.h"
#include "engine/backend_sdl/gl_texture_cache.h"
#include "engine/backend_sdl/letterbox.h"
#include "engine/backend_sdl/particle_geometry.h"
#include "engine/backend_sdl/text_layout.h"
#include "engine/render/renderer.h"

namespace zk {
class World;
class ParticleSystem;
}  // namespace zk

namespace zk::ui {
class Canvas;
}

namespace zk::sdl {

class GlyphAtlas;
class GlRenderTargets;

class UiPass {
 public:
  UiPass();
  ~UiPass();
  bool ok() const { return programs_[kSimple].valid() && programs_[kFull].valid(); }
  void draw(World& world, GlyphAtlas& atlas, GlRenderTargets& targets, const Viewport& vp, RenderStats& stats);

  struct UiVertex {
    float position[2];
    float uv[2];
    uint8_t color[4];
    float size[2];
    float shapeA[4];
    float shapeB[4];
    float fill[4];
    float clip[4];
  };

 private:
  // The programs built from the UI shader: each quad takes the cheaper one when it draws the quad.
  enum Program : uint8_t { kSimple, kFull, kPrograms };
  // `texture`: the raw-image texture the quad samples (0: none).
  void quad(const Vector2 corners[4], const float uv[4][2], const UiVertex& style, GLuint texture = 0);
  // Starts a new draw call at the next quad when its program or texture differs from the current call's.
  void useBatch(Program program, GLuint texture);

  // A run of quads drawn by one call, with its program and the raw-image texture it binds (0: none needed).
  struct Batch {
    size_t firstQuad = 0;
    GLuint texture = 0;
    Program program = kFull;
  };

  GlProgram programs_[kPrograms];
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t indexCapacity_ = 0;
  std::vector<UiVertex> vertices_;
  std::vector<Batch> batches_;
  GlTextureCache textures_;
  uint64_t frame_ = 0;
  std::vector<StyledRun> runs_;
  std::vector<ParticleSprite> sprites_;
  std::vector<std::pair<const ui::Canvas*, const ParticleSystem*>> canvasEffects_;  // in the systems' order
  TextLayoutResult layout_;
};

}  // namespace zk::sdl
