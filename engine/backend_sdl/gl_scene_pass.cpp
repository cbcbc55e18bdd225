/*
 * Draws one camera's sky and meshes with three programs: plain mesh, water mesh and sky. The
 * constructor builds them along with a fixed screen grid for the sky. drawMeshes loads the
 * per-frame uniforms into both mesh programs, then walks the items in the order given and changes
 * GL state only where the material changes. The sky relies on the depth the opaque meshes leave,
 * so the order is opaque items, sky, blended items. A GL context must be current for every call,
 * the destructor included.
 */
#include "engine/backend_sdl/gl_scene_pass.h"

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/backend_sdl/gl_mesh_cache.h"
#include "engine/backend_sdl/gl_shaders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace zk::sdl {
namespace {

void setColor3(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }

// The way the light travels, at unit length. A setting without a usable length falls back to
// straight down, so the shaders never light with a zero vector.
Vector3 lightDirection(const RenderSettings& s) {
  Vector3 d = s.lightDirection.normalized();
  return d.sqrMagnitude() > 0 ? d : Vector3::down();
}

}  // namespace

// Links one mesh program and caches its uniform locations, so drawing needs no lookups by name. On
// failure it returns before touching the locations, and ok() then reports the invalid program.
bool ScenePass::build(MeshProgram& mp, const char* name, const std::string& vs, const std::string& fs) {
  GlProgram& p = mp.program;
  if (!p.build(name, vs.c_str(), fs.c_str())) return false;
  // The order must match the fields of MeshUniforms, since this fills them by position. The
  // variants differ in their uniforms: uLit exists only without WATER, uDeep only with it. GL
  // ignores a set at location -1, its answer for an absent name.
  mp.u = {p.uniform("uModel"),      p.uniform("uViewProj"), p.uniform("uNormalMatrix"), p.uniform("uTime"),
          p.uniform("uWave"),       p.uniform("uColor"),    p.uniform("uLit"),          p.uniform("uLightDir"),
          p.uniform("uLightColor"), p.uniform("uAmbient"),  p.uniform("uCameraPos"),    p.uniform("uSpecular"),
          p.uniform("uShininess"),  p.uniform("uFog"),      p.uniform("uFogColor"),     p.uniform("uFogRange"),
          p.uniform("uDeep"),       p.uniform("uShallow"),  p.uniform("uSkyTop"),       p.uniform("uSkyBottom")};
  return true;
}

ScenePass::ScenePass() {
  build(mesh_, "mesh", shaders::kMeshVertex, shaders::kMeshFragment);
  build(water_, "water", shaders::withDefine(shaders::kMeshVertex, "WATER"),
        shaders::withDefine(shaders::kMeshFragment, "WATER"));
  sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  // The sky's screen grid: rows fine enough for the gradient, which changes mostly with height, and fewer
  // columns, enough for the sun's glow. Each triangle costs a software rasteriser as much as many pixels.
  const int rows = 24, columns = 8;
  std::vector<float> ndc;
  std::vector<uint16_t> idx;
  for (int y = 0; y <= rows; y++)
    for (int x = 0; x <= columns; x++) {
      // Maps column 0..8 to -1..1, so column 4 lands on 0. The grid has 25 x 9 = 225 vertices,
      // well within 16-bit indices.
      ndc.push_back(float(x) / float(columns) * 2 - 1);
      ndc.push_back(float(y) / float(rows) * 2 - 1);
    }
  for (int y = 0; y < rows; y++)
    for (int x = 0; x < columns; x++) {
      // The corners of one cell: a and b below, c and d above. With 9 vertices per row, cell x =
      // 2, y = 1 gives 11, 12, 20, 21 and the triangles 11 12 21 and 11 21 20.
      uint16_t a = uint16_t(y * (columns + 1) + x), b = uint16_t(a + 1), c = uint16_t(a + columns + 1),
               d = uint16_t(c + 1);
      idx.insert(idx.end(), {a, b, d, a, d, c});
    }
  skyIndices_ = GLsizei(idx.size());
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glGenBuffers(1, &skyIbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ndc.size() * sizeof(float)), ndc.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // The vertex array object records this binding, so it must be bound here and released before any
  // other index buffer is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

ScenePass::~ScenePass() {
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (skyVbo_) glDeleteBuffers(1, &skyVbo_);
  if (skyIbo_) glDeleteBuffers(1, &skyIbo_);
}

void ScenePass::drawSky(const RenderFrame& f) {
  const RenderSettings& s = f.settings;
  glm::mat4 vp = glm::make_mat4(f.view.viewProjection.m);
  glm::mat4 inv = glm::inverse(vp);
  sky_.use();
  glUniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3f(sky_.uniform("uCameraPos"), f.view.position.x, f.view.position.y, f.view.position.z);
  setColor3(sky_.uniform("uTop"), s.skyTopColor);
  setColor3(sky_.uniform("uBottom"), s.skyBottomColor);
  Vector3 sun = -lightDirection(s);
  glUniform3f(sky_.uniform("uSunDir"), sun.x, sun.y, sun.z);
  Color lc = s.lightColor;
  glUniform3f(sky_.uniform("uSunColor"), lc.r * s.lightIntensity, lc.g * s.lightIntensity, lc.b * s.lightIntensity);
  // Drawn after the opaque meshes at the far plane: the depth test skips every pixel they cover.
  glEnable(GL_DEPTH_TEST);
  // The sky's vertices lie at depth 1, equal to a cleared depth buffer. GL_LESS would reject them
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  // The grid winds counter-clockwise, which is a back face once drawMeshes has set GL_CW, so
  // culling would remove it.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawElements(GL_TRIANGLES, skyIndices_, GL_UNSIGNED_SHORT, nullptr);
  // Depth clears obey this mask too, so it must be on again before the next clear.
  glDepthMask(GL_TRUE);
}

// Loads what stays the same for all items of a frame and leaves the program in use. The sky
// colours are the ones drawSky uses, so water reflects the sky that is shown.
void ScenePass::beginProgram(MeshProgram& mp, const RenderFrame& f) {
  const RenderSettings& s = f.settings;
  const MeshUniforms& u = mp.u;
  mp.program.use();
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, f.view.viewProjection.m);
  Vector3 l = lightDirection(s);
  glUniform3f(u.lightDir, l.x, l.y, l.z);
  glUniform3f(u.lightColor, s.lightColor.r * s.lightIntensity, s.lightColor.g * s.lightIntensity,
              s.lightColor.b * s.lightIntensity);
  setColor3(u.ambient, s.ambientColor);
  glUniform3f(u.cameraPos, f.view.position.x, f.view.position.y, f.view.position.z);
  setColor3(u.fogColor, s.fogColor);
  glUniform2f(u.fogRange, s.fogStart, s.fogEnd);
  setColor3(u.skyTop, s.skyTopColor);
  setColor3(u.skyBottom, s.skyBottomColor);
  glUniform1f(u.time, float(f.time));
}

void ScenePass::drawMeshes(const RenderFrame& f, bool blended, GlMeshCache& cache, uint64_t frame, RenderStats& stats) {
  const std::vector<DrawItem>& items = blended ? f.blended : f.opaque;
  if (items.empty()) return;
  const RenderSettings& s = f.settings;
  // Uniforms stay with their program, so a later switch needs only use(). The plain program comes
  // last because `active` starts with it.
  beginProgram(water_, f);
  beginProgram(mesh_, f);
  MeshProgram* active = &mesh_;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(blended ? GL_FALSE : GL_TRUE);
  if (blended)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  glFrontFace(GL_CW);  // see Mesh: front faces wind clockwise in the engine's left-handed axes

  const Material* current = nullptr;
  // Neither 0 nor 1, so the first material always sets the culling state.
  int cull = -1;
  for (size_t i = 0; i < items.size(); i++) {
    const DrawItem& item = items[i];
    const Material& m = *item.material;
    if (&m != current) {
      current = &m;
      MeshProgram* want = m.water ? &water_ : &mesh_;
      if (want != active) {
        active = want;
        active->program.use();
      }
      const MeshUniforms& u = active->u;
      glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
      glUniform1i(u.lit, m.lit ? 1 : 0);
      glUniform1f(u.specular, m.specular);
      glUniform1f(u.shininess, m.shininess);
      glUniform1i(u.fog, m.fog && s.fog ? 1 : 0);
      if (m.water) {
        // The shader divides by the wavelength, and its fade needs a detail distance above zero to
        // keep its two edges apart.
        glUniform4f(u.wave, m.waves.amplitude, std::max(m.waves.wavelength, 0.1f), m.waves.speed,
                    std::max(m.waves.detailDistance, 1.0f));
        setColor3(u.deep, m.waves.deepColor);
        setColor3(u.shallow, m.waves.shallowColor);
      }
      int wantCull = m.doubleSided ? 0 : 1;
      if (wantCull != cull) {
        if (wantCull)
          glEnable(GL_CULL_FACE);
        else
          glDisable(GL_CULL_FACE);
        cull = wantCull;
      }
      if (blended) {
        // Alpha gets its own factors so that coverage adds up in the target: 0.5 over an opaque 1
        // stays 1, where the colour factors would give 0.75.
        if (m.blend == BlendMode::Additive)
          glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
    // A mesh that can't be bound is skipped. Its material is already set, so later items that
    // share it still draw correctly.
    if (!cache.bind(*item.mesh, frame)) continue;
    const MeshUniforms& u = active->u;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, item.model.m);
    // The inverse transpose keeps normals perpendicular under uneven scale: with x scaled by 2,
    // (1, 1, 0) becomes (0.5, 1, 0). The shader restores the length.
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(glm::make_mat4(item.model.m))));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    SubMesh sm = item.mesh->subMesh(item.subMesh);
    // Neighbouring visible pieces of one mesh (water tiles) go in one call.
    while (i + 1 < items.size()) {
      const DrawItem& next = items[i + 1];
      SubMesh ns = next.mesh->subMesh(next.subMesh);
      // Only index ranges that follow on directly can merge: 600 indices from 0 and 600 from 600
      // become one call of 1200, counted as two meshes and 400 triangles.
      if (next.mesh != item.mesh || next.material != item.material || ns.firstIndex != sm.firstIndex + sm.indexCount ||
          !(next.model == item.model))
        break;
      sm.indexCount += ns.indexCount;
      stats.meshesDrawn++;
      i++;
    }
    if (sm.indexCount == 0) continue;
    // With an index buffer bound, the pointer argument is a byte offset: first index 600 means
    // 2400.
    glDrawElements(GL_TRIANGLES, GLsizei(sm.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(sm.firstIndex) * sizeof(uint32_t)));
    stats.drawCalls++;
    stats.meshesDrawn++;
    stats.triangles += int(sm.indexCount / 3);
  }
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace zk::sdl
