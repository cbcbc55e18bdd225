/*
 * Keeps one GL texture per CPU texture id and hands out its name, uploading pixels only when the
 * id is new or its revision differs. Each get() stamps the entry with the caller's frame number,
 * and collect() uses that stamp to delete entries left idle.
 */
#include "engine/backend_sdl/gl_texture_cache.h"

namespace zk::sdl {

GLuint makeUiTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

GlTextureCache::~GlTextureCache() {
  for (auto& [id, e] : entries_)
    if (e.name) glDeleteTextures(1, &e.name);
}

GLuint GlTextureCache::get(const Texture& texture, uint64_t frame, GLenum unit, bool* uploaded) {
  if (uploaded) *uploaded = false;
  const int w = texture.width(), h = texture.height();
  // The product is taken in size_t so large dimensions cannot overflow int, and a rejected texture
  // creates no entry.
  if (w <= 0 || h <= 0 || texture.pixels().size() < size_t(w) * size_t(h) * 4) return 0;
  auto [it, added] = entries_.try_emplace(texture.id());
  Entry& e = it->second;
  e.lastUsed = frame;
  // A hit binds nothing, so the caller must bind the name. `added` is tested because a new entry's
  // revision 0 could equal the texture's.
  if (!added && e.revision == texture.revision()) return e.name;
  glActiveTexture(unit);
  if (!e.name) {
    e.name = makeUiTexture();
  } else {
    glBindTexture(GL_TEXTURE_2D, e.name);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows arrive from the top, so the texture's t = 0 is the picture's top row.
  if (e.width == w && e.height == h) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
    e.width = w;
    e.height = h;
  }
  e.revision = texture.revision();
  glActiveTexture(GL_TEXTURE0);  // other passes bind on the first unit without selecting it
  if (uploaded) *uploaded = true;
  return e.name;
}

void GlTextureCache::collect(uint64_t frame, uint64_t idle) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The subtraction is unsigned, so `frame` must not be behind any stamp. With idle 120, a stamp
    // of 10 survives frame 130 and goes at 131.
    if (frame - it->second.lastUsed > idle) {
      if (it->second.name) glDeleteTextures(1, &it->second.name);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace zk::sdl
