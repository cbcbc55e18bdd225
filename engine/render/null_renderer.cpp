/*
 * Runs the culling and sorting for each camera and adds up the results over one call, reusing its
 * frame and camera list between calls.
 */
#include "engine/render/null_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_scene.h"

namespace zk {

void NullRenderer::render(World& world, int width, int height) {
  stats_ = {};
  RenderScene& scene = world.system<RenderScene>();
  camerasInDrawOrder(scene, cameras_);
  for (Camera* cam : cameras_) {
    const PictureSize size = pictureSize(*cam, width, height);
    collectVisible(scene, *cam, size.width, size.height, frame_);
    stats_.cameras++;
    stats_.targetCameras += cam->targetTexture() ? 1 : 0;
    // Counts draw items, so a mesh with three visible sub-meshes adds three.
    stats_.meshesDrawn += int(frame_.opaque.size() + frame_.blended.size());
    stats_.meshesCulled += frame_.culled;
    stats_.labels += int(frame_.labels.size());
  }
}

}  // namespace zk
