/*
 * Makes and looks after the framebuffers behind render textures. Drawing into a target and
 * sampling it both go through ready, which makes or remakes the entry, applies a pending clear and
 * remembers a refusal. beginFrame drops entries whose owner has died.
 */
#include "engine/backend_sdl/gl_render_targets.h"

#include "engine/backend_sdl/gl_texture_cache.h"
#include "engine/core/log.h"

namespace zk::sdl {
namespace {

// Draws keep their own framebuffer bound; anything else done here must leave the caller's in place.
class KeepFramebuffer {
 public:
  KeepFramebuffer() { glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_); }
  ~KeepFramebuffer() { glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous_)); }
  KeepFramebuffer(const KeepFramebuffer&) = delete;
  KeepFramebuffer& operator=(const KeepFramebuffer&) = delete;

 private:
  GLint previous_ = 0;
};

void clearBound(Color c) {
  // glClear obeys the scissor box, which would otherwise leave part of the picture uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(c.r, c.g, c.b, c.a);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

GlRenderTargets::~GlRenderTargets() {
  for (auto& [id, e] : entries_) release(e);
}

void GlRenderTargets::release(Entry& e) {
  if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
  if (e.color) glDeleteTextures(1, &e.color);
  if (e.depth) glDeleteRenderbuffers(1, &e.depth);
  // Zeroed names make a second release harmless. Size and format stay, so a refused entry still
  // matches its target.
  e.framebuffer = e.color = e.depth = 0;
}

void GlRenderTargets::beginFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// Leaves the new framebuffer bound on success, which the clear in ready relies on; the caller must
// restore the earlier binding.
bool GlRenderTargets::make(const RenderTexture& t, Entry& e) {
  release(e);
  e.width = t.width();
  e.height = t.height();
  e.format = t.format();
  const bool rgb565 = t.format() == RenderTextureFormat::Rgb565;
  glActiveTexture(GL_TEXTURE0);  // other passes bind on the first unit before they draw
  e.color = makeUiTexture();
  glTexImage2D(GL_TEXTURE_2D, 0, rgb565 ? GL_RGB565 : GL_RGBA8, e.width, e.height, 0, rgb565 ? GL_RGB : GL_RGBA,
               rgb565 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &e.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, e.width, e.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &e.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::get("render")->error("render texture {}x{}: the device refused its framebuffer (status {:#x})", e.width,
                              e.height, status);
    release(e);
    return false;
  }
  created_++;
  return true;
}

GlRenderTargets::Entry* GlRenderTargets::ready(const RenderTexture& t) {
  auto [it, added] = entries_.try_emplace(t.id());
  Entry& e = it->second;
  if (added) e.owner = t.weak_from_this();
  const bool changed = added || e.width != t.width() || e.height != t.height() || e.format != t.format();
  if (changed) {
    KeepFramebuffer keep;
    // The refusal is kept with the size and format that caused it, so the device is asked again
    // only when one of them changes, not on every use.
    e.refused = !make(t, e);
    // A new picture starts empty, or as the latest clear asked.
    if (!e.refused) clearBound(t.clearColor());
    // The new picture already has the latest clear colour, so earlier requests count as done and
    // the check below does not clear twice.
    e.clears = t.clearRequests();
  }
  if (e.refused) return nullptr;
  // Requests are compared as a count: several made since the last use lead to one clear, with the
  // current colour.
  if (e.clears != t.clearRequests()) {
    KeepFramebuffer keep;
    glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
    clearBound(t.clearColor());
    e.clears = t.clearRequests();
  }
  return &e;
}

bool GlRenderTargets::bindForDrawing(const RenderTexture& t) {
  Entry* e = ready(t);
  if (!e) return false;
  // Stays bound after the return, so the caller must save and restore its own framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, e->framebuffer);
  glViewport(0, 0, e->width, e->height);
  return true;
}

GLuint GlRenderTargets::colorTexture(const RenderTexture& t) {
  Entry* e = ready(t);
  return e ? e->color : 0;
}

}  // namespace zk::sdl
