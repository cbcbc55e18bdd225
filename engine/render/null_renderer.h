#pragma once
// A renderer that draws nothing: it orders cameras, culls and sorts like a real one, so its statistics tell
// tests what would have been drawn. Render textures keep their sizes and are never drawn into.
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"

namespace zk {

class NullRenderer : public Renderer {
 public:
  void render(World& world, int width, int height) override;
  std::string_view deviceName() const override { return "Null Device"; }
  const RenderStats& stats() const override { return stats_; }
  // The frame of the last camera drawn.
  const RenderFrame& lastFrame() const { return frame_; }
  // The cameras of the last frame, in the order drawn (valid until objects are next destroyed).
  const std::vector<Camera*>& camerasDrawn() const { return cameras_; }

 private:
  RenderStats stats_;
  RenderFrame frame_;
  std::vector<Camera*> cameras_;
};

}  // namespace zk
