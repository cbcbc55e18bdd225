/*
 * Turns the frame's labels into textured triangles and draws them with one call. For each label it
 * picks a raster size from the height on screen, lays the text out through the glyph atlas and
 * places the glyph corners in world space, so labels with different transforms share one buffer.
 * The vertex, run and layout members are scratch storage reused between labels and frames.
 * Construction, drawing and destruction need a current GL context.
 */
#include "engine/backend_sdl/gl_label_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/backend_sdl/color_bytes.h"
#include "engine/backend_sdl/gl_shaders.h"
#include "engine/backend_sdl/glyph_atlas.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/world_label.h"

namespace zk::sdl {

LabelPass::LabelPass() {
  program_.build("world text", shaders::kWorldTextVertex, shaders::kWorldTextFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, uv)));
  glEnableVertexAttribArray(2);
  // The byte colours are normalised, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, outline)));
  glBindVertexArray(0);
}

LabelPass::~LabelPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

void LabelPass::draw(const RenderFrame& f, GlyphAtlas& atlas, int viewportHeight, RenderStats& stats) {
  if (f.labels.empty() || !atlas.ready()) return;
  vertices_.clear();
  const float tanHalf = std::tan(f.view.camera->fieldOfView() * 0.5f * mathf::kDeg2Rad);
  for (const LabelItem& item : f.labels) {
    const WorldLabel& l = *item.label;
    // A label 0.6 high thus gets a font size of 0.5.
    const float size = l.height() / 1.2f;  // a line is 1.2 x the font size
    // Raster the glyphs near the size they appear on screen, within limits that keep the atlas small.
    float onScreen = l.height() * float(viewportHeight) / (2.0f * tanHalf * std::max(item.distance, 0.1f));
    // A label 0.5 high, 10 away, under a 60 degree field of view and 1080 pixels comes to about 47
    // pixels. The distance floor above keeps a label at the camera from dividing by zero.
    int px = rasterSize(std::clamp(onScreen, 12.0f, 96.0f));
    runs_.assign(1, StyledRun{l.text(), l.color(), size, l.bold(), false});
    // An empty box with centred alignment makes the glyph coordinates offsets from the label's own
    // centre.
    TextBox box{{0, 0, 0, 0}, ui::Alignment::MiddleCenter, false, 1};
    // The scale is raster pixels per world unit: 48 pixels for a size of 0.5 gives 96.
    layoutText(atlas, runs_, box, float(px) / size, layout_);
    Vector3 right = f.view.right, up = f.view.up;
    const Matrix4& m = item.model;
    auto place = [&](float x, float y) {
      return l.billboard() ? item.position + right * x + up * y : m.multiplyPoint({x, y, 0});
    };
    Color o = l.outlineColor();
    for (const PlacedGlyph& g : layout_.glyphs) {
      Vector3 p[4] = {place(g.x0, g.y0), place(g.x1, g.y0), place(g.x1, g.y1), place(g.x0, g.y1)};
      // y grows upwards while v runs the other way, so y0 takes v1; pairing them straight would
      // flip the glyphs.
      float uv[4][2] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
      // There is no index buffer, so a glyph costs six vertices: two triangles sharing the corners
      // 0 and 2.
      const int order[6] = {0, 1, 2, 0, 2, 3};
      for (int k : order)
        vertices_.push_back({{p[k].x, p[k].y, p[k].z},
                             {uv[k][0], uv[k][1]},
                             {toByte(g.color.r), toByte(g.color.g), toByte(g.color.b), toByte(g.color.a)},
                             {toByte(o.r), toByte(o.g), toByte(o.b), toByte(o.a)}});
    }
    stats.labels++;
  }
  if (vertices_.empty()) return;
  program_.use();
  glUniformMatrix4fv(program_.uniform("uViewProj"), 1, GL_FALSE, f.view.viewProjection.m);
  glUniform1i(program_.uniform("uAtlas"), 0);
  glUniform2f(program_.uniform("uTexel"), 1.0f / GlyphAtlas::kSize, 1.0f / GlyphAtlas::kSize);
  glUniform1i(program_.uniform("uFog"), f.settings.fog ? 1 : 0);
  glUniform3f(program_.uniform("uFogColor"), f.settings.fogColor.r, f.settings.fogColor.g, f.settings.fogColor.b);
  glUniform2f(program_.uniform("uFogRange"), f.settings.fogStart, f.settings.fogEnd);
  glUniform3f(program_.uniform("uCameraPos"), f.view.position.x, f.view.position.y, f.view.position.z);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas.texture());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.75, where the
  // colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(TextVertex)), vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  stats.drawCalls++;
  // glClear obeys the depth mask, so leaving it off would stop the next depth clear from working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace zk::sdl
