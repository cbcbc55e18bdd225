#pragma once
// What one camera sees in one frame, gathered from the RenderScene: the camera's matrices and the visible
// items, culled against its view and sorted for drawing. Renderers of any kind start from this.
#include <cstdint>
#include <vector>

#include "engine/math/matrix4.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"

namespace zk {

class Mesh;
class Material;
class RenderScene;
class Transform;
class WorldLabel;

struct CameraView {
  const Camera* camera = nullptr;
  Matrix4 view, projection, viewProjection;
  Vector3 position, forward, right, up;
  float aspect = 1;
  CameraClear clear = CameraClear::Sky;
  Color clearColor;
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  uint32_t subMesh = 0;
  Matrix4 model;
  float distance = 0;  // from the camera to the bounds centre
  uint32_t order = 0;  // of collection: equal distances keep it
};

struct LabelItem {
  const WorldLabel* label = nullptr;
  Vector3 position;
  Matrix4 model;  // the object's transform, for labels that are not billboards
  float distance = 0;
  uint32_t order = 0;
};

struct RenderFrame {
  int width = 0, height = 0;
  double time = 0;  // the world's scaled time (water waves)
  RenderSettings settings;
  CameraView view;
  std::vector<DrawItem> opaque;   // near to far: early depth rejection saves shading
  std::vector<DrawItem> blended;  // far to near, for correct blending
  std::vector<LabelItem> labels;  // far to near
  int culled = 0;                 // sub-meshes outside the view

  void clear() {
    opaque.clear();
    blended.clear();
    labels.clear();
    culled = 0;
  }
};

// The object's local-to-world matrix, composed through its parents.
Matrix4 localToWorldMatrix(const Transform& t);

CameraView makeCameraView(const Camera& camera, float aspect);

// Fills `out` (cleared first) with what `camera` sees in a width x height frame. Skips renderers and labels
// on layers outside the camera's culling mask, renderers that are invisible, have no mesh or no material,
// and sub-meshes whose bounds lie outside the view (only these count as culled).
void collectVisible(const RenderScene& scene, const Camera& camera, int width, int height, RenderFrame& out);

struct PictureSize {
  int width = 0, height = 0;
};
// What a camera draws into: its render texture's size, else the screen's.
PictureSize pictureSize(const Camera& camera, int screenWidth, int screenHeight);

// Enabled cameras in drawing order, into `out` (cleared first, its storage kept): those with a render texture
// first, then the screen's, each group by depth (stable: equal depths keep their enabling order).
void camerasInDrawOrder(const RenderScene& scene, std::vector<Camera*>& out);

}  // namespace zk
