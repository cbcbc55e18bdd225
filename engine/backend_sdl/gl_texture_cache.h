#pragma once
// GL textures of the CPU textures the UI draws, keyed by texture id and uploaded again when a texture's
// revision moves. Like the mesh cache it never holds a texture alive, so textures not drawn for a while are
// released.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/texture.h"

namespace zk::sdl {

// Makes a texture, bound to the active unit, that filters linearly and clamps at its edges, as the UI samples.
GLuint makeUiTexture();

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture holding `texture`'s current pixels (uploaded first if needed, through texture unit
  // `unit`); 0 for an empty texture. `uploaded` is set when this call uploaded.
  GLuint get(const Texture& texture, uint64_t frame, GLenum unit, bool* uploaded = nullptr);
  // Releases textures unused for `idleFrames` frames.
  void collect(uint64_t frame, uint64_t idleFrames = 120);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    GLuint name = 0;
    int width = 0, height = 0;
    uint64_t revision = 0;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace zk::sdl
