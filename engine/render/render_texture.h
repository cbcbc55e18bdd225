#pragma once
// An offscreen picture, colour and depth, that a camera draws into instead of the screen and that UI raw
// images show: the shared handle between the two. The picture lives on the graphics device only; showing it
// copies nothing back to the CPU, and headless nothing is drawn at all while the size and the rest still
// read back.
//
//   auto target = RenderTexture::create(512, 512);
//   previewCamera->setTargetTexture(target);      // draws there, before the screen's cameras
//   previewCamera->setCullingMask(layerMask(kPreviewLayer));
//   gameCamera->setCullingMask(kEveryLayer & ~layerMask(kPreviewLayer));
//   rawImage->setRenderTexture(target);           // shows it in the UI the same frame
//
// The renderer makes its device objects the first time the target is drawn or shown (cleared to
// transparent black), keeps them while the target lives, makes them again only when the size or format
// changes, and frees them in the first frame after the last owner let go. The picture keeps what it was
// last drawn while no camera draws into it; clear() empties it for a later showing.
#include <cstdint>
#include <memory>

#include "engine/math/color.h"

namespace zk {

enum class RenderTextureFormat : uint8_t {
  Rgba8,   // 8 bits a channel with alpha: what UI shows best
  Rgb565,  // 16 bits a pixel, no alpha
};

class RenderTexture : public std::enable_shared_from_this<RenderTexture> {
  struct Key {
    explicit Key() = default;
  };

 public:
  // Sides outside 1..kMaxSide are refused (logged) and made 1 pixel, so a bad size still draws.
  static std::shared_ptr<RenderTexture> create(int width, int height,
                                               RenderTextureFormat format = RenderTextureFormat::Rgba8);
  RenderTexture(Key, int width, int height, RenderTextureFormat format);
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  // Unique per target, so the renderer keys its device objects on it rather than on an address.
  uint64_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  float aspect() const { return float(width_) / float(height_); }
  RenderTextureFormat format() const { return format_; }

  // A refused size leaves the target as it was and returns false. A new size or format starts a new picture,
  // cleared as the latest clear() asked (transparent black if none did).
  bool resize(int width, int height);
  void setFormat(RenderTextureFormat f) { format_ = f; }

  // Colour and depth are cleared to `color` in the next frame, before any camera draws into the target.
  void clear(Color color = Color::clear());
  // Counts clear() calls, so a renderer applies each request once; the colour of the latest.
  uint64_t clearRequests() const { return clearRequests_; }
  Color clearColor() const { return clearColor_; }

  static constexpr int kMaxSide = 8192;

 private:
  uint64_t id_;
  int width_ = 1, height_ = 1;
  RenderTextureFormat format_;
  uint64_t clearRequests_ = 0;
  Color clearColor_ = Color::clear();
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace zk
