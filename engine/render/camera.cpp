/*
 * Turns a camera's transform and lens settings into matrices, and uses them to map between world
 * points and screen pixels. Enabled cameras register with the render scene, and the main camera is
 * picked from that list.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"

namespace zk {
namespace {

Matrix4 fromGlm(const glm::mat4& g) {
  Matrix4 m;
  const float* p = glm::value_ptr(g);
  std::copy(p, p + 16, m.m);
  return m;
}

glm::mat4 toGlm(const Matrix4& m) { return glm::make_mat4(m.m); }

}  // namespace

void Camera::setFieldOfView(float degrees) {
  // Clamping would let a NaN through, so the old angle is kept instead.
  if (!std::isfinite(degrees)) return;
  fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::setClipPlanes(float nearClip, float farClip) {
  // Near is settled first because far is measured from it: planes of 5 and 2 become 5 and 5.001.
  near_ = std::max(nearClip, 1e-4f);
  far_ = std::max(farClip, near_ + 1e-3f);
}

Camera* Camera::main(World& world) {
  RenderScene* scene = world.findSystem<RenderScene>();
  if (!scene) return nullptr;
  for (Camera* c : scene->cameras())
    if (c->gameObject()->compareTag("MainCamera")) return c;
  for (Camera* c : scene->cameras())
    if (!c->targetTexture()) return c;
  return nullptr;
}

Matrix4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Unit scale keeps a scaled object from stretching the view.
  Matrix4 world = Matrix4::trs(t.position(), t.rotation(), Vector3::one());
  Matrix4 flip;
  flip(2, 2) = -1;  // left-handed +z forward becomes right-handed -z forward
  return flip * world.inverse();
}

Matrix4 Camera::projectionMatrix(float aspect) const {
  // Written as a negated test so that NaN, as from 0 / 0, also becomes 1.
  if (!(aspect > 0)) aspect = 1;
  return fromGlm(glm::perspective(glm::radians(fieldOfView_), aspect, near_, far_));
}

Vector3 Camera::worldToScreenPoint(Vector3 p, float w, float h) const {
  glm::vec4 eye = toGlm(viewMatrix()) * glm::vec4(p.x, p.y, p.z, 1);
  glm::vec4 clip = toGlm(projectionMatrix(w / h)) * eye;
  float depth = -eye.z;
  // A point level with the camera has w near zero, so the screen centre stands in for the
  // division.
  if (std::fabs(clip.w) < 1e-8f) return {w * 0.5f, h * 0.5f, depth};
  return {(clip.x / clip.w * 0.5f + 0.5f) * w, (clip.y / clip.w * 0.5f + 0.5f) * h, depth};
}

Ray Camera::screenPointToRay(Vector2 pixel, float w, float h) const {
  glm::mat4 inv = glm::inverse(toGlm(projectionMatrix(w / h)) * toGlm(viewMatrix()));
  // Pixel 600 of 800 becomes 0.5 in the -1 to 1 range.
  float nx = pixel.x / w * 2 - 1, ny = pixel.y / h * 2 - 1;
  glm::vec4 a = inv * glm::vec4(nx, ny, -1, 1), b = inv * glm::vec4(nx, ny, 1, 1);
  Vector3 pa{a.x / a.w, a.y / a.w, a.z / a.w}, pb{b.x / b.w, b.y / b.w, b.z / b.w};
  return {pa, (pb - pa).normalized()};
}

void Camera::onEnable() { RenderScene::add(world().system<RenderScene>().cameras_, this); }

void Camera::onDisable() {
  if (RenderScene* s = world().findSystem<RenderScene>()) RenderScene::remove(s->cameras_, this);
}

}  // namespace zk
