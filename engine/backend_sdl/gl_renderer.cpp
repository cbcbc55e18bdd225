/*
 * Draws a world's frame: cameras with a target texture first, then the screen cameras, then the
 * UI. drawCamera collects what one camera sees into the shared frame_ and runs the mesh, sky,
 * particle and label passes over it. Fences in a ring limit how many frames the GPU may lag
 * behind, and frameCount_ both picks the fence slot and dates the mesh cache entries.
 */
#include "engine/backend_sdl/gl_renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

#include "engine/backend_sdl/gl_label_pass.h"
#include "engine/backend_sdl/gl_mesh_cache.h"
#include "engine/backend_sdl/gl_particle_pass.h"
#include "engine/backend_sdl/gl_render_targets.h"
#include "engine/backend_sdl/gl_scene_pass.h"
#include "engine/backend_sdl/gl_ui_pass.h"
#include "engine/backend_sdl/glyph_atlas.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"

namespace zk::sdl {

GlRenderer::GlRenderer() {
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  deviceName_ = name ? name : "unknown";
  atlas_ = std::make_unique<GlyphAtlas>();
  meshes_ = std::make_unique<GlMeshCache>();
  scene_ = std::make_unique<ScenePass>();
  particles_ = std::make_unique<ParticlePass>();
  labels_ = std::make_unique<LabelPass>();
  ui_ = std::make_unique<UiPass>();
  targets_ = std::make_unique<GlRenderTargets>();
  ok_ = scene_->ok() && particles_->ok() && labels_->ok() && ui_->ok();
  if (!ok_) log::get("render")->error("renderer not ready: a shader program failed (see above)");
}

GlRenderer::~GlRenderer() {
  for (void* f : frameFences_)
    if (f) glDeleteSync(static_cast<GLsync>(f));
}

void GlRenderer::waitForFrameSlot() {
  // Runs before frameCount_ moves, hence the + 1: this is the slot fenceFrame will fill for the
  // coming frame. With two slots and a count of 7, frame 8 uses slot 0, last filled by frame 6.
  void*& slot = frameFences_[(frameCount_ + 1) % kFramesInFlight];  // the frame kFramesInFlight back
  if (!slot) return;
  auto oldest = static_cast<GLsync>(slot);
  constexpr GLuint64 kSecond = 1'000'000'000;
  // The flush makes sure the fence itself reaches the GPU. After a timeout the loop carries on
  // rather than hang.
  if (glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond) == GL_TIMEOUT_EXPIRED)
    log::get("render")->warn("the frame {} frames back took over a second to draw", kFramesInFlight);
  glDeleteSync(oldest);
  slot = nullptr;
}

void GlRenderer::fenceFrame() {
  frameFences_[frameCount_ % kFramesInFlight] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderer::drawCamera(World& world, const RenderScene& scene, const Camera& cam, int width, int height,
                            bool firstOnScreen) {
  collectVisible(scene, cam, width, height, frame_);
  stats_.cameras++;
  stats_.meshesCulled += frame_.culled;
  // render has already cleared the depth for the first screen camera; texture cameras pass false
  // and clear their own.
  GLbitfield clear = firstOnScreen ? 0 : GL_DEPTH_BUFFER_BIT;  // each camera draws over what earlier ones drew
  if (frame_.view.clear == CameraClear::SolidColor) {
    Color c = frame_.view.clearColor;
    // A texture keeps the colour's alpha for the UI that shows it; the screen is opaque.
    glClearColor(c.r, c.g, c.b, cam.targetTexture() ? c.a : 1.0f);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (clear) glClear(clear);
  scene_->drawMeshes(frame_, false, *meshes_, frameCount_, stats_);
  // The sky comes between the mesh passes so that the second one blends over it.
  if (frame_.view.clear == CameraClear::Sky) scene_->drawSky(frame_);
  scene_->drawMeshes(frame_, true, *meshes_, frameCount_, stats_);
  particles_->draw(world, frame_, stats_);
  labels_->draw(frame_, *atlas_, height, stats_);
}

void GlRenderer::render(World& world, int width, int height) {
  stats_ = {};
  waitForFrameSlot();
  frameCount_++;
  RenderScene& scene = world.system<RenderScene>();
  cameras_.clear();
  // Without working shaders the list stays empty, and the frame ends after the black clear below.
  if (ok_) camerasInDrawOrder(scene, cameras_);
  targets_->beginFrame();
  atlas_->beginFrame();

  // Render textures first, so the UI below shows this frame's pictures.
  size_t firstScreen = 0;
  while (firstScreen < cameras_.size() && cameras_[firstScreen]->targetTexture()) firstScreen++;
  // The count stops at the first camera without a target, so this relies on texture cameras coming
  // first in the order: texture, texture, screen gives 2.
  if (firstScreen > 0) {
    GLint screen = 0;
    // The caller's framebuffer is saved rather than assumed to be 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    glDisable(GL_SCISSOR_TEST);
    glClearDepth(1.0);
    for (size_t ci = 0; ci < firstScreen; ci++) {
      const Camera& cam = *cameras_[ci];
      const RenderTexture& target = *cam.targetTexture();
      // Going on after a refusal would draw into whatever framebuffer is still bound.
      if (!targets_->bindForDrawing(target)) continue;
      stats_.targetCameras++;
      drawCamera(world, scene, cam, target.width(), target.height(), false);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screen));
  }

  Viewport vp = viewport_;
  if (vp.width <= 0 || vp.height <= 0) vp = {0, 0, width, height};
  glViewport(vp.x, vp.y, vp.width, vp.height);
  // A scissored clear costs a pass over the pixels on a software rasteriser; a full one is nearly free.
  if (fullFramebuffer_) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
  }
  // A first camera that draws the sky paints every pixel (the sky fills what the meshes leave), so only the
  // depth needs clearing.
  const bool skyFirst = firstScreen < cameras_.size() && cameras_[firstScreen]->clear() == CameraClear::Sky;
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT | (skyFirst ? 0 : GL_COLOR_BUFFER_BIT));
  // No fence is set on this path; the slot was emptied by the wait, so a later wait on it returns
  // at once.
  if (!ok_) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  for (size_t ci = firstScreen; ci < cameras_.size(); ci++)
    drawCamera(world, scene, *cameras_[ci], vp.width, vp.height, ci == firstScreen);
  ui_->draw(world, *atlas_, *targets_, vp, stats_);
  // After the drawing, so meshes used in this frame carry the current stamp and are kept.
  meshes_->collect(frameCount_);
  glDisable(GL_SCISSOR_TEST);
  // Comes last so that the fence covers the frame's commands, the UI included.
  fenceFrame();
}

void GlRenderer::finish() { glFinish(); }

// Reads the back buffer, so call it after render and before the swap, which leaves that buffer
// undefined. It needs viewport_ to be set and has no fallback to the window size as render has.
bool GlRenderer::saveScreenshot(const std::filesystem::path& path) const {
  const Viewport& vp = viewport_;
  if (vp.width <= 0 || vp.height <= 0) return false;
  std::vector<unsigned char> rgb(size_t(vp.width) * size_t(vp.height) * 3);
  // Rows must be packed tightly: at width 101 a row is 303 bytes, but the default alignment of 4
  // would write 304 and run past the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(vp.x, vp.y, vp.width, vp.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // GL rows run bottom to top; PNG rows top to bottom.
  const size_t row = size_t(vp.width) * 3;
  std::vector<unsigned char> flipped(rgb.size());
  for (int y = 0; y < vp.height; y++)
    std::copy_n(rgb.begin() + long(size_t(vp.height - 1 - y) * row), row, flipped.begin() + long(size_t(y) * row));
  // The error code only keeps create_directories from throwing; a folder that could not be made
  // shows up as a failed write below.
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!stbi_write_png(path.string().c_str(), vp.width, vp.height, 3, flipped.data(), int(row))) {
    log::get("render")->error("cannot write screenshot {}", path.string());
    return false;
  }
  log::get("render")->info("screenshot {} ({}x{})", path.string(), vp.width, vp.height);
  return true;
}

}  // namespace zk::sdl
