#pragma once
// The OpenGL 3.3 renderer of a world: for each camera the opaque meshes near to far (lit colours, one
// directional light, fog, water waves), the sky gradient in what they leave uncovered, then blended meshes,
// particle billboards and world labels; over it all, the UI canvases. Cameras with a render texture draw
// first, each into its texture's framebuffer, so the UI shows their pictures of the same frame. Needs a
// current OpenGL 3.3 context while it lives.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend_sdl/letterbox.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"

namespace zk::sdl {

class GlyphAtlas;
class GlMeshCache;
class ScenePass;
class ParticlePass;
class LabelPass;
class UiPass;
class GlRenderTargets;

class GlRenderer : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False when a program failed to build (the log says why); render() then only clears.
  bool ok() const { return ok_; }

  // The picture's place in a framebuffer of the given size; render() draws there only. Without a size the
  // picture is taken to fill the framebuffer.
  void setViewport(const Viewport& vp, int framebufferWidth = 0, int framebufferHeight = 0) {
    viewport_ = vp;
    fullFramebuffer_ = (framebufferWidth <= 0 && framebufferHeight <= 0) ||
                       (vp.x == 0 && vp.y == 0 && vp.width == framebufferWidth && vp.height == framebufferHeight);
  }
  const Viewport& viewport() const { return viewport_; }

  void render(World& world, int width, int height) override;
  std::string_view deviceName() const override { return deviceName_; }
  const RenderStats& stats() const override { return stats_; }

  // Waits until the GPU has finished the frame (for timing).
  void finish();
  // The framebuffers of render textures (for tests).
  const GlRenderTargets& targets() const { return *targets_; }
  // Writes the picture as drawn so far (the back buffer's viewport) as a PNG; false on failure (logged).
  bool saveScreenshot(const std::filesystem::path& path) const;

 private:
  bool ok_ = false;
  std::string deviceName_;
  Viewport viewport_;
  bool fullFramebuffer_ = true;
  RenderStats stats_;
  RenderFrame frame_;
  std::vector<Camera*> cameras_;
  uint64_t frameCount_ = 0;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::unique_ptr<GlMeshCache> meshes_;
  std::unique_ptr<ScenePass> scene_;
  std::unique_ptr<ParticlePass> particles_;
  std::unique_ptr<LabelPass> labels_;
  std::unique_ptr<UiPass> ui_;
  std::unique_ptr<GlRenderTargets> targets_;
  // One camera's frame into the bound framebuffer of width x height pixels, cleared as the camera says
  // (the depth unless `firstOnScreen`: the frame's own clear did that).
  void drawCamera(World& world, const RenderScene& scene, const Camera& camera, int width, int height,
                  bool firstOnScreen);
  // A fence after each frame's commands. A software driver records a whole frame before it draws it, and a
  // renderer left to run ahead would keep several recorded frames (tens of MB each) queued.
  static constexpr int kFramesInFlight = 2;
  void* frameFences_[kFramesInFlight] = {};  // GLsync objects
  void waitForFrameSlot();
  void fenceFrame();
};

}  // namespace zk::sdl
