#pragma once
// A perspective camera. It looks along its transform's forward (+z) with its up (+y); the field of view is
// vertical, in degrees, and is what field-of-view tweens animate. A camera draws into the screen, or into a
// render texture when it has one (its picture's size and aspect then come from the texture); it draws only
// objects on the layers of its culling mask (render_layers.h). A disabled camera draws nothing.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/math/vector3.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_texture.h"

namespace zk {

enum class CameraClear : uint8_t {
  Sky,         // the scene's sky gradient
  SolidColor,  // the camera's clear colour
  DepthOnly,   // keeps what earlier cameras drew
};

struct Ray {
  Vector3 origin;
  Vector3 direction;  // normalised
  Vector3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView() const { return fieldOfView_; }
  // Clamped to (0.01, 179] degrees.
  void setFieldOfView(float degrees);
  float nearClip() const { return near_; }
  float farClip() const { return far_; }
  // A far plane at or before the near plane is moved just past it.
  void setClipPlanes(float nearClip, float farClip);
  Color clearColor() const { return clearColor_; }
  void setClearColor(Color c) { clearColor_ = c; }
  CameraClear clear() const { return clear_; }
  void setClear(CameraClear c) { clear_ = c; }
  // Cameras with a render texture draw first, then the screen's; each group in ascending depth. The lowest
  // screen camera also clears the whole frame, a textured camera only its texture.
  float depth() const { return depth_; }
  void setDepth(float d) { depth_ = d; }

  // Null: the screen. The camera clears the texture as its clear mode says, with its clear colour.
  const RenderTexturePtr& targetTexture() const { return target_; }
  void setTargetTexture(RenderTexturePtr t) { target_ = std::move(t); }
  // Layers drawn, one bit each (kEveryLayer by default).
  uint32_t cullingMask() const { return cullingMask_; }
  void setCullingMask(uint32_t mask) { cullingMask_ = mask; }
  bool drawsLayer(int layer) const { return maskHasLayer(cullingMask_, layer); }

  // The camera tagged "MainCamera" if one is enabled, else the first enabled camera that draws to the screen,
  // else null.
  static Camera* main(World& world);

  // OpenGL conventions: the view matrix maps the left-handed world to a right-handed eye space looking down -z;
  // the projection maps eye space to clip space with depth in [-1, 1].
  Matrix4 viewMatrix() const;
  Matrix4 projectionMatrix(float aspect) const;

  // Pixels with the origin at the bottom left; z is the distance in front of the camera (negative behind it).
  Vector3 worldToScreenPoint(Vector3 world, float screenWidth, float screenHeight) const;
  // The ray from the camera through a pixel (origin on the near plane).
  Ray screenPointToRay(Vector2 pixel, float screenWidth, float screenHeight) const;

  void onEnable() override;
  void onDisable() override;

 private:
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  Color clearColor_{0.19f, 0.3f, 0.47f, 1};
  CameraClear clear_ = CameraClear::Sky;
  float depth_ = 0;
  RenderTexturePtr target_;
  uint32_t cullingMask_ = kEveryLayer;
};

}  // namespace zk
