#pragma once
// The device side of render textures: a framebuffer with a colour texture and a depth buffer each, keyed by
// the target's id. An entry follows its target through a weak reference, so it is freed in the first frame
// after the target dies (not when it merely goes unused: its picture must survive until shown again), and
// is made again only when the target's size or format changes.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/render_texture.h"

namespace zk::sdl {

class GlRenderTargets {
 public:
  GlRenderTargets() = default;
  ~GlRenderTargets();
  GlRenderTargets(const GlRenderTargets&) = delete;
  GlRenderTargets& operator=(const GlRenderTargets&) = delete;

  // Frees the entries of dead targets. Once a frame, before the targets are used.
  void beginFrame();
  // Binds the target's framebuffer and sets the viewport to all of it; false (and the screen's framebuffer
  // left bound) when the device refused to make it.
  bool bindForDrawing(const RenderTexture& target);
  // The target's colour texture, for sampling; 0 when the device refused to make it.
  GLuint colorTexture(const RenderTexture& target);

  size_t size() const { return entries_.size(); }
  // Framebuffers made so far, remade ones included.
  uint64_t created() const { return created_; }

 private:
  struct Entry {
    std::weak_ptr<const RenderTexture> owner;
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    RenderTextureFormat format = RenderTextureFormat::Rgba8;
    uint64_t clears = 0;  // the target's clear requests applied
    bool refused = false;
  };
  // The entry, made or remade as the target now is and with its pending clear applied; null when refused.
  Entry* ready(const RenderTexture& target);
  bool make(const RenderTexture& target, Entry& e);
  static void release(Entry& e);

  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t created_ = 0;
};

}  // namespace zk::sdl
