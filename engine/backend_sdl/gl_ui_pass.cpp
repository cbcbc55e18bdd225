/*
 * Turns the canvases' draw lists and the particle effects parented to them into one stream of
 * quads, then draws that stream in as few calls as the program and texture changes allow.
 * Recording comes first: draw() fills a vertex style per item, quad() stamps it onto four corners,
 * and useBatch() decides whether the current call can take the quad. Only then are the vertices
 * uploaded and the batches drawn in recorded order, which keeps the back-to-front order intact.
 * Glyph rasterising and texture uploads happen while recording, so the textures are filled before
 * the draw calls sample them.
 */
#include "engine/backend_sdl/gl_ui_pass.h"

#include <cmath>
#include <cstddef>

#include "engine/backend_sdl/color_bytes.h"
#include "engine/backend_sdl/gl_render_targets.h"
#include "engine/backend_sdl/gl_shaders.h"
#include "engine/backend_sdl/glyph_atlas.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"

namespace zk::sdl {
namespace {

// Clip bounds for quads without a clip rect, far outside any window, so the same vertex layout
// serves clipped and unclipped quads.
constexpr float kNoClip = 1e9f;
// These share shapeB[3] with the sprite kinds. Being negative, they cannot collide with a kind
// counted from zero and they pass the simple-program test in quad().
constexpr float kGlyph = -1, kParticle = -2, kTexture = -3;
// Must agree with the value 1 given to uTexture in draw(); unit 0 belongs to the glyph atlas.
constexpr GLenum kTextureUnit = GL_TEXTURE1;

void setColor(UiPass::UiVertex& v, Color c) {
  v.color[0] = toByte(c.r);
  v.color[1] = toByte(c.g);
  v.color[2] = toByte(c.b);
  v.color[3] = toByte(c.a);
}

}  // namespace

UiPass::UiPass() {
  programs_[kSimple].build("ui simple", shaders::kUiVertex,
                           shaders::withDefine(shaders::kUiFragment, "SIMPLE_SHAPES").c_str());
  programs_[kFull].build("ui", shaders::kUiVertex, shaders::kUiFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto attrib = [](GLuint loc, GLint n, GLenum type, bool norm, size_t offset) {
    glEnableVertexAttribArray(loc);
    // With a buffer bound to GL_ARRAY_BUFFER, the pointer argument is a byte offset into it, hence
    // the cast.
    glVertexAttribPointer(loc, n, type, norm ? GL_TRUE : GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offset));
  };
  attrib(0, 2, GL_FLOAT, false, offsetof(UiVertex, position));
  attrib(1, 2, GL_FLOAT, false, offsetof(UiVertex, uv));
  // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
  attrib(2, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, color));
  attrib(3, 2, GL_FLOAT, false, offsetof(UiVertex, size));
  attrib(4, 4, GL_FLOAT, false, offsetof(UiVertex, shapeA));
  attrib(5, 4, GL_FLOAT, false, offsetof(UiVertex, shapeB));
  attrib(6, 4, GL_FLOAT, false, offsetof(UiVertex, fill));
  attrib(7, 4, GL_FLOAT, false, offsetof(UiVertex, clip));
  // The vertex array object records the index buffer binding, so it is bound while vao_ is
  // current; draw() then needs to bind only vao_ before drawing.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

void UiPass::quad(const Vector2 corners[4], const float uv[4][2], const UiVertex& style, GLuint texture) {
  // Textures, glyphs, particles and the shapes up to the ring without a fill take the simple program.
  const bool simple = style.shapeB[3] <= float(ui::SpriteKind::Ring) && style.fill[0] < 0;
  const Program program = simple ? kSimple : kFull;
  // Must run before the vertices are added, because it takes the vertex count as the index of the
  // quad about to come.
  useBatch(program, texture);
  // Corners go in order around the quad, which the index pattern 0, 1, 2, 0, 2, 3 in draw() relies
  // on.
  for (int k = 0; k < 4; k++) {
    UiVertex v = style;
    v.position[0] = corners[k].x;
    v.position[1] = corners[k].y;
    v.uv[0] = uv[k][0];
    v.uv[1] = uv[k][1];
    vertices_.push_back(v);
  }
}

void UiPass::useBatch(Program program, GLuint texture) {
  // draw() seeds the list with one batch before any quad, so back() is valid here.
  Batch& last = batches_.back();
  const size_t next = vertices_.size() / 4;
  // Only the seed batch can be empty, since quad() adds vertices right after a new batch is made.
  // It takes on whatever the first quad needs.
  if (last.firstQuad == next) {  // nothing in it yet
    last.program = program;
    last.texture = texture;
    return;
  }
  // A call whose quads sampled no texture yet can take one: nothing before it samples the texture unit.
  if (last.program == program && (texture == 0 || last.texture == 0 || last.texture == texture)) {
    // For quads of one program with textures 0, 5, 0, 7, the first batch starts with none, adopts
    // 5, keeps the third quad, and a second batch opens at 7.
    if (texture) last.texture = texture;
    return;
  }
  batches_.push_back({next, texture, program});
}

void UiPass::draw(World& world, GlyphAtlas& atlas, GlRenderTargets& targets, const Viewport& vp, RenderStats& stats) {
  ui::CanvasSystem* cs = world.findSystem<ui::CanvasSystem>();
  ParticleWorld* pw = world.findSystem<ParticleWorld>();
  // Counted even when nothing is drawn, so unused textures still age and are released.
  frame_++;
  // Runs before any get() of this frame, so a texture name stored in a batch cannot be deleted
  // before its draw call.
  textures_.collect(frame_);
  if (!cs && !pw) return;
  vertices_.clear();
  batches_.clear();
  batches_.push_back({});

  // Effects that live on a canvas, drawn after its elements.
  canvasEffects_.clear();
  // Gathered once per frame as canvas and system pairs, so the canvas lookup is not repeated for
  // every draw list.
  if (pw)
    for (const ParticleSystem* ps : pw->systems())
      if (ps->isActiveAndEnabled() && !ps->particles().empty())
        if (const ui::Canvas* c = canvasOf(*ps)) canvasEffects_.push_back({c, ps});

  // An empty list to refer to when there is no canvas system. The loop body therefore runs only
  // with cs set, and may use it unchecked.
  static const std::vector<ui::CanvasDrawList> kNone;
  const std::vector<ui::CanvasDrawList>& lists = cs ? cs->drawList() : kNone;
  for (const ui::CanvasDrawList& list : lists) {
    const float scale = list.scaleFactor;
    // Canvas units to window pixels. Corners and clip bounds go through this scale, while the size
    // and shape values below stay in canvas units so that they remain in proportion to each other.
    auto toPixels = [&](Vector2 p) { return p * scale; };
    for (const ui::DrawItem& item : list.items) {
      UiVertex style{};
      setColor(style, item.color);
      style.clip[0] = style.clip[1] = -kNoClip;
      style.clip[2] = style.clip[3] = kNoClip;
      if (item.clipped) {
        style.clip[0] = item.clip.xMin() * scale;
        style.clip[1] = item.clip.yMin() * scale;
        style.clip[2] = item.clip.xMax() * scale;
        style.clip[3] = item.clip.yMax() * scale;
      }
      // A negative method means no fill; quad() tests this to choose the program, so it has to be
      // set for every style.
      style.fill[0] = -1;
      if (item.kind == ui::GraphicKind::Image) {
        const ui::SpriteShape& shape = cs->sprites().shape(item.sprite);
        style.size[0] = item.rect.width;
        style.size[1] = item.rect.height;
        style.shapeA[0] = shape.cornerRadius;
        style.shapeA[1] = shape.innerRadius;
        style.shapeA[2] = shape.baseWidth;
        style.shapeA[3] = shape.tipWidth;
        style.shapeB[0] = shape.thickness;
        style.shapeB[1] = float(shape.points);
        style.shapeB[2] = shape.softness;
        style.shapeB[3] = float(shape.kind);
        if (item.filled) {
          style.fill[0] = float(item.fill.method);
          style.fill[1] = float(item.fill.origin);
          style.fill[2] = item.fill.clockwise ? 1.0f : 0.0f;
          style.fill[3] = item.fill.amount;
        }
        Vector2 c[4];
        for (int k = 0; k < 4; k++) c[k] = toPixels(item.corners[size_t(k)]);
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        quad(c, uv, style);
        stats.uiElements++;
      } else if (item.kind == ui::GraphicKind::Texture) {
        bool uploaded = false;
        GLuint tex = 0;
        // A render texture takes precedence when an item carries both. If neither yields a name,
        // tex stays 0 and the plain rect below is drawn.
        if (item.renderTexture)
          tex = targets.colorTexture(*item.renderTexture);
        else if (item.texture)
          tex = textures_.get(*item.texture, frame_, kTextureUnit, &uploaded);
        stats.textureUploads += uploaded ? 1 : 0;
        Vector2 c[4];
        for (int k = 0; k < 4; k++) c[k] = toPixels(item.corners[size_t(k)]);
        if (tex) {
          style.shapeB[3] = kTexture;
          // uvRect counts v from the bottom, as a render texture's t does; a CPU texture's t runs from its top row.
          const ui::Rect& r = item.uvRect;
          // For yMin 0 and yMax 0.25, the bottom quarter, a render texture gets b = 0 and t =
          // 0.25, while a CPU texture gets b = 1 and t = 0.75.
          const float b = item.renderTexture ? r.yMin() : 1 - r.yMin(),
                      t = item.renderTexture ? r.yMax() : 1 - r.yMax();
          const float uv[4][2] = {{r.xMin(), b}, {r.xMax(), b}, {r.xMax(), t}, {r.xMin(), t}};
          quad(c, uv, style, tex);
        } else {
          // Nothing to show yet: the plain rect in its colour.
          style.size[0] = item.rect.width;
          style.size[1] = item.rect.height;
          const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
          quad(c, uv, style);
        }
        stats.uiElements++;
      } else if (item.runs && atlas.ready()) {
        runs_.clear();
        // The group's alpha is folded into each run's colour: a run at 0.5 in a group at 0.5 is
        // laid out with alpha 0.25.
        for (const ui::TextRun& r : *item.runs)
          runs_.push_back({r.text, r.color.withAlpha(r.color.a * item.groupAlpha), r.fontSize, r.bold, r.italic});
        // The absolute value lets mirrored elements, whose scale is negative, keep a usable text
        // size. The floor of 0.001 below keeps the layout scale from reaching zero when an element
        // is scaled to nothing.
        float elementScale = std::fabs(item.toCanvas.scale().x);
        TextBox box{item.rect, item.alignment, item.wrap, item.lineSpacing};
        layoutText(atlas, runs_, box, scale * std::max(elementScale, 1e-3f), layout_);
        style.shapeB[3] = kGlyph;
        // Glyph boxes come back in the element's own units, so each corner passes through the
        // element's transform and then the canvas scale; rotated or scaled text follows its
        // element. Only colour and corners change between glyphs, so one style is reused.
        for (const PlacedGlyph& g : layout_.glyphs) {
          setColor(style, g.color);
          Vector2 c[4] = {toPixels(item.toCanvas.apply({g.x0, g.y0})), toPixels(item.toCanvas.apply({g.x1, g.y0})),
                          toPixels(item.toCanvas.apply({g.x1, g.y1})), toPixels(item.toCanvas.apply({g.x0, g.y1}))};
          // y0 is the glyph's lower edge and v1 its bitmap's bottom row, so the two are paired to
          // keep the text upright.
          const float uv[4][2] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
          quad(c, uv, style);
        }
        stats.uiElements++;
      }
    }
    for (const auto& [canvas, ps] : canvasEffects_) {
      if (canvas != list.canvas) continue;
      // The scratch list is shared by all effects; without clearing it, sprites of the previous
      // effect would be drawn again.
      sprites_.clear();
      appendSprites(*ps, sprites_);
      for (const ParticleSprite& s : sprites_) {
        UiVertex style{};
        setColor(style, s.color);
        style.clip[0] = style.clip[1] = -kNoClip;
        style.clip[2] = style.clip[3] = kNoClip;
        style.fill[0] = -1;
        style.shapeB[2] = s.softness;
        style.shapeB[3] = kParticle;
        // Degrees to radians, and half the size as the reach from the centre. Size 10 turned by 90
        // degrees gives ax = (0, 5) and ay = (-5, 0), so the first corner lies at p + (5, -5).
        float a = s.rotation * 0.01745329f, h = s.size * 0.5f;
        Vector2 ax{std::cos(a) * h, std::sin(a) * h}, ay{-ax.y, ax.x};
        Vector2 p{s.position.x, s.position.y};
        Vector2 c[4] = {toPixels(p - ax - ay), toPixels(p + ax - ay), toPixels(p + ax + ay), toPixels(p - ax + ay)};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        quad(c, uv, style);
        stats.particles++;
      }
    }
  }
  if (vertices_.empty()) return;

  const size_t quads = vertices_.size() / 4;
  glBindVertexArray(vao_);
  // The index pattern is the same for any content, so the buffer is rebuilt only when it must
  // grow. Doubling keeps that rare: after 100 quads (600 indices), 150 quads need 900 and get
  // 1200. The capacity stays a multiple of 6.
  if (quads * 6 > indexCapacity_) {
    indexCapacity_ = std::max(quads * 6, indexCapacity_ * 2);
    std::vector<uint32_t> idx(indexCapacity_);
    for (size_t q = 0; q < indexCapacity_ / 6; q++) {
      uint32_t b = uint32_t(q * 4);
      uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(tri, tri + 6, idx.begin() + long(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The whole stream is specified anew each time, so the driver can give it fresh storage instead
  // of waiting for draws still reading the old one.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(), GL_STREAM_DRAW);

  // Uniform values belong to a program, so both need them, whichever the batches end up using.
  for (GlProgram& p : programs_) {
    p.use();
    glUniform2f(p.uniform("uViewportSize"), float(vp.width), float(vp.height));
    glUniform1i(p.uniform("uAtlas"), 0);
    glUniform1i(p.uniform("uTexture"), 1);
  }
  // No batch's program equals -1, so the first batch selects its own; the loop above left the last
  // program in use.
  int used = -1;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas.texture());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends by source alpha, but alpha accumulates as coverage: 0.5 drawn over 0 leaves 0.5,
  // where the colour factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (size_t b = 0; b < batches_.size(); b++) {
    const size_t first = batches_[b].firstQuad;
    // A batch stores only its start; it ends where the next one begins, or at the last quad.
    const size_t end = b + 1 < batches_.size() ? batches_[b + 1].firstQuad : quads;
    if (end <= first) continue;
    if (batches_[b].program != used) {
      used = batches_[b].program;
      programs_[used].use();
    }
    // A batch without a texture leaves the unit as it is, since none of its quads samples it.
    if (batches_[b].texture) {
      glActiveTexture(kTextureUnit);
      glBindTexture(GL_TEXTURE_2D, batches_[b].texture);
    }
    // The offset is in bytes: a batch starting at quad 10 skips 60 indices of 4 bytes, so 240.
    glDrawElements(GL_TRIANGLES, GLsizei((end - first) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
    stats.drawCalls++;
  }
  // Puts back unit 0, which GlTextureCache::get() also leaves active, and turns off blending.
  // Depth testing and culling stay disabled for whoever draws next.
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace zk::sdl
