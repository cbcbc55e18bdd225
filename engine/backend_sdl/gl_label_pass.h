#pragma once
// World labels: text from the glyph atlas as quads in the scene, facing the camera or lying in their
// object's plane, with an outline so they read against any background.
#include <vector>

#include "engine/backend_sdl/gl_program.h"
#include "engine/backend_sdl/text_layout.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"

namespace zk::sdl {

class GlyphAtlas;

class LabelPass {
 public:
  LabelPass();
  ~LabelPass();
  bool ok() const { return program_.valid(); }
  void draw(const RenderFrame& f, GlyphAtlas& atlas, int viewportHeight, RenderStats& stats);

 private:
  struct TextVertex {
    float position[3];
    float uv[2];
    uint8_t color[4];
    uint8_t outline[4];
  };
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<TextVertex> vertices_;
  std::vector<StyledRun> runs_;
  TextLayoutResult layout_;
};

}  // namespace zk::sdl
