/*
 * Draws particles as instances of one shared quad. draw sorts the sprites of the systems this
 * camera shows into an alpha and an additive batch and sets the uniforms and depth state common to
 * both; drawBatch then picks the blending, uploads the instances and draws them. The batches and
 * the sprite list are refilled on every draw but keep their storage.
 */
#include "engine/backend_sdl/gl_particle_pass.h"

#include <cstddef>

#include "engine/backend_sdl/gl_shaders.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_world.h"
#include "engine/render/camera.h"

namespace zk::sdl {

ParticlePass::ParticlePass() {
  program_.build("particles", shaders::kParticleVertex, shaders::kParticleFragment);
  // Corners in triangle strip order, centred on the origin with side 1, so the four of them make
  // two triangles without indices.
  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &quad_);
  glGenBuffers(1, &instances_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  auto attrib = [](GLuint loc, GLint n, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset));
    // Divisor 1 steps these attributes once per instance, while the corner at location 0 still
    // steps per vertex.
    glVertexAttribDivisor(loc, 1);
  };
  // Four floats starting at position also take in size, and two starting at rotation take in
  // softness, so the field order in Instance must not change.
  attrib(1, 4, offsetof(Instance, position));
  attrib(2, 4, offsetof(Instance, color));
  attrib(3, 2, offsetof(Instance, rotation));
  glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (quad_) glDeleteBuffers(1, &quad_);
  if (instances_) glDeleteBuffers(1, &instances_);
}

void ParticlePass::draw(World& world, const RenderFrame& f, RenderStats& stats) {
  ParticleWorld* pw = world.findSystem<ParticleWorld>();
  if (!pw) return;
  alpha_.clear();
  additive_.clear();
  for (const ParticleSystem* ps : pw->systems()) {
    // A system that belongs to a canvas is left out of the scene here.
    if (!ps->isActiveAndEnabled() || ps->particles().empty() || !f.view.camera->drawsLayer(ps->gameObject()->layer()) ||
        canvasOf(*ps))
      continue;
    sprites_.clear();
    appendSprites(*ps, sprites_);
    auto& batch = ps->settings().blend == ParticleBlend::Additive ? additive_ : alpha_;
    for (const ParticleSprite& s : sprites_)
      batch.push_back({{s.position.x, s.position.y, s.position.z},
                       s.size,
                       {s.color.r, s.color.g, s.color.b, s.color.a},
                       s.rotation,
                       s.softness});
  }
  if (alpha_.empty() && additive_.empty()) return;
  program_.use();
  glUniformMatrix4fv(program_.uniform("uViewProj"), 1, GL_FALSE, f.view.viewProjection.m);
  glUniform3f(program_.uniform("uRight"), f.view.right.x, f.view.right.y, f.view.right.z);
  glUniform3f(program_.uniform("uUp"), f.view.up.x, f.view.up.y, f.view.up.z);
  glUniform3f(program_.uniform("uCameraPos"), f.view.position.x, f.view.position.y, f.view.position.z);
  glUniform1i(program_.uniform("uFog"), f.settings.fog ? 1 : 0);
  glUniform3f(program_.uniform("uFogColor"), f.settings.fogColor.r, f.settings.fogColor.g, f.settings.fogColor.b);
  glUniform2f(program_.uniform("uFogRange"), f.settings.fogStart, f.settings.fogEnd);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha goes first: drawn after the glows, it would cover light already added.
  drawBatch(alpha_, false, stats);
  drawBatch(additive_, true, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void ParticlePass::drawBatch(const std::vector<Instance>& batch, bool additive, RenderStats& stats) {
  if (batch.empty()) return;
  glUniform1i(program_.uniform("uAdditive"), additive ? 1 : 0);
  // Added light ignores the source alpha: 0.3 over 0.4 gives 0.7, and black changes nothing. The
  // shader is told the mode through uAdditive.
  if (additive)
    glBlendFunc(GL_ONE, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // Orphan the old storage so the driver need not wait for the previous frame.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.size() * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  // Both batches go through the same buffer, so the fresh storage also keeps this upload from
  // disturbing the draw of the batch before it.
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(batch.size() * sizeof(Instance)), batch.data());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(batch.size()));
  stats.drawCalls++;
  stats.particles += int(batch.size());
}

}  // namespace zk::sdl
