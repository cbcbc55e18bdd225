/*
 * Keeps the CPU-side record of an offscreen picture: its identity, size, format and latest clear
 * request. Construction and resizing share one size check, and nothing here touches the graphics
 * device.
 */
#include "engine/render/render_texture.h"

#include <atomic>

#include "engine/core/log.h"

namespace zk {
namespace {

// Atomic, so targets made on different threads still get distinct ids; counting from 1 leaves 0
// unused.
std::atomic<uint64_t> gNextTargetId{1};

bool validSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= RenderTexture::kMaxSide && height <= RenderTexture::kMaxSide;
}

void refuse(int width, int height) {
  log::get("render")->warn("render texture: refused size {}x{} (1..{} a side)", width, height, RenderTexture::kMaxSide);
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height, RenderTextureFormat format) {
  return std::make_shared<RenderTexture>(Key{}, width, height, format);
}

RenderTexture::RenderTexture(Key, int width, int height, RenderTextureFormat format)
    : id_(gNextTargetId++), format_(format) {
  resize(width, height);  // a refused size keeps the 1 x 1 of the members' defaults
}

bool RenderTexture::resize(int width, int height) {
  if (!validSize(width, height)) {
    refuse(width, height);
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void RenderTexture::clear(Color color) {
  clearColor_ = color;
  // Two calls before a frame raise the count by two, but only the later colour remains.
  clearRequests_++;
}

}  // namespace zk
