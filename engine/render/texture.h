#pragma once
// Pixels that a producer writes on the main thread (a video's frames, later a render target's image) and
// the renderer uploads when the revision changes. RGBA, 8 bits a channel, rows from the top.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"

namespace zk {

class Texture {
 public:
  Texture();
  Texture(int width, int height, Color fill = Color::black());
  // A copy is a new texture (its own id); assigning moves the revision past both, so a renderer keyed on
  // (id, revision) never keeps stale pixels.
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);

  // Unique per texture object, so renderers key their uploads on it rather than on an address.
  uint64_t id() const { return id_; }

  int width() const { return width_; }
  int height() const { return height_; }
  // Grows by one with every change, so a renderer uploads only what changed.
  uint64_t revision() const { return revision_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // Copies width * height * 4 bytes. Sizes outside 0..8192 a side are refused (logged) and leave it as it was.
  bool setPixels(int width, int height, const uint8_t* rgba);
  // Resizes (keeping the buffer's capacity) and returns the bytes to fill; call markChanged() when done.
  // Returns nullptr for a refused size.
  uint8_t* beginWrite(int width, int height);
  void markChanged() { ++revision_; }
  void fill(Color c);

  static constexpr int kMaxSide = 8192;

 private:
  uint64_t id_;
  int width_ = 0, height_ = 0;
  uint64_t revision_ = 0;
  std::vector<uint8_t> pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace zk
