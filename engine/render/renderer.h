#pragma once
// Draws a world's cameras into a frame. The desktop backend implements it with OpenGL; NullRenderer keeps
// headless runs and tests on the same path without drawing.
#include <string_view>

namespace zk {

class World;

struct RenderStats {
  int cameras = 0;
  int targetCameras = 0;  // of them, those drawn into a render texture
  int drawCalls = 0;
  int meshesDrawn = 0;  // sub-meshes
  int meshesCulled = 0;
  int triangles = 0;  // of meshes
  int particles = 0;
  int labels = 0;
  int uiElements = 0;
  int textureUploads = 0;  // UI textures sent to the device because their pixels changed
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // One frame of every enabled camera into a width x height picture: first those with a render texture, each
  // into its texture, then the screen's, each group in depth order.
  virtual void render(World& world, int width, int height) = 0;
  virtual std::string_view deviceName() const = 0;
  // Counts of the last frame.
  virtual const RenderStats& stats() const = 0;
};

}  // namespace zk
