/*
 * Holds RGBA pixels and counts their changes. Each constructor draws a fresh id from one atomic
 * counter. Writers size the buffer through beginWrite, fill it, and only then bump the revision.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/log.h"

namespace zk {

namespace {

std::atomic<uint64_t> gNextTextureId{1};

// Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
uint8_t channel(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Texture::Texture() : id_(gNextTextureId++) {}

Texture::Texture(int width, int height, Color fillColor) : id_(gNextTextureId++) {
  // A refused size leaves an empty 0 x 0 texture at revision 0; an accepted one starts at revision
  // 1.
  if (beginWrite(width, height)) fill(fillColor);
}

Texture::Texture(const Texture& other)
    : id_(gNextTextureId++),
      width_(other.width_),
      height_(other.height_),
      revision_(other.revision_),
      pixels_(other.pixels_) {}

Texture& Texture::operator=(const Texture& other) {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  // The id stays, so the revision must pass both: 3 assigned from 7 becomes 8, 9 assigned from 7
  // becomes 10.
  revision_ = std::max(revision_, other.revision_) + 1;
  return *this;
}

uint8_t* Texture::beginWrite(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    log::get("render")->warn("texture: refused size {}x{} (0..{} a side)", width, height, kMaxSide);
    return nullptr;
  }
  width_ = width;
  height_ = height;
  pixels_.resize(size_t(width) * size_t(height) * 4);
  return pixels_.data();
}

bool Texture::setPixels(int width, int height, const uint8_t* rgba) {
  uint8_t* dst = beginWrite(width, height);
  if (!dst) return false;
  if (!pixels_.empty()) std::memcpy(dst, rgba, pixels_.size());
  markChanged();
  return true;
}

void Texture::fill(Color c) {
  const uint8_t px[4] = {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
  for (size_t i = 0; i + 3 < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
  markChanged();
}

}  // namespace zk
