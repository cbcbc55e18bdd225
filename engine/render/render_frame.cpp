#include "engine/render/render_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/render/world_label.h"

namespace zk {
namespace {

struct Plane {
  float a, b, c, d;
  float distance(Vector3 p) const { return a * p.x + b * p.y + c * p.z + d; }
};

// The six planes of the view volume from the combined matrix (normals point inside).
void frustumPlanes(const Matrix4& m, Plane out[6]) {
  auto row = [&](int r) { return std::array<float, 4>{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto make = [&](const std::array<float, 4>& x, float s) {
    Plane p{r3[0] + s * x[0], r3[1] + s * x[1], r3[2] + s * x[2], r3[3] + s * x[3]};
    float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    if (len > 0) p = {p.a / len, p.b / len, p.c / len, p.d / len};
    return p;
  };
  out[0] = make(r0, 1);
  out[1] = make(r0, -1);
  out[2] = make(r1, 1);
  out[3] = make(r1, -1);
  out[4] = make(r2, 1);
  out[5] = make(r2, -1);
}

bool sphereVisible(const Plane planes[6], Vector3 c, float r) {
  for (int i = 0; i < 6; i++)
    if (planes[i].distance(c) < -r) return false;
  return true;
}

// A distance the sorts can order: a broken transform's NaN would break std::sort's ordering, so it goes last.
float sortable(float distance) { return std::isnan(distance) ? std::numeric_limits<float>::max() : distance; }

float maxScale(const Matrix4& m) {
  auto len = [&](int col) { return std::sqrt(m(0, col) * m(0, col) + m(1, col) * m(1, col) + m(2, col) * m(2, col)); };
  return std::max({len(0), len(1), len(2)});
}

}  // namespace

Matrix4 localToWorldMatrix(const Transform& t) {
  Matrix4 m = Matrix4::trs(t.localPosition(), t.localRotation(), t.localScale());
  for (const Transform* p = t.parent(); p; p = p->parent())
    m = Matrix4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}

void camerasInDrawOrder(const RenderScene& scene, std::vector<Camera*>& out) {
  out.assign(scene.cameras().begin(), scene.cameras().end());
  // Textures first: a screen camera's frame may show what they drew in the same frame.
  auto before = [](const Camera* a, const Camera* b) {
    const bool at = a->targetTexture() != nullptr, bt = b->targetTexture() != nullptr;
    if (at != bt) return at;
    return a->depth() < b->depth();
  };
  // An insertion sort: stable like std::stable_sort, without its buffer, for the few cameras of a frame.
  for (size_t i = 1; i < out.size(); i++)
    for (size_t j = i; j > 0 && before(out[j], out[j - 1]); j--) std::swap(out[j], out[j - 1]);
}

PictureSize pictureSize(const Camera& camera, int screenWidth, int screenHeight) {
  if (const RenderTexture* t = camera.targetTexture().get()) return {t->width(), t->height()};
  return {screenWidth, screenHeight};
}

CameraView makeCameraView(const Camera& camera, float aspect) {
  CameraView v;
  v.camera = &camera;
  v.aspect = aspect > 0 ? aspect : 1;
  v.view = camera.viewMatrix();
  v.projection = camera.projectionMatrix(v.aspect);
  v.viewProjection = v.projection * v.view;
  const Transform& t = camera.transform();
  v.position = t.position();
  v.forward = t.forward();
  v.right = t.right();
  v.up = t.up();
  v.clear = camera.clear();
  v.clearColor = camera.clearColor();
  return v;
}

void collectVisible(const RenderScene& scene, const Camera& camera, int width, int height, RenderFrame& out) {
  out.clear();
  out.width = width;
  out.height = height;
  out.settings = scene.settings();
  out.time = scene.world().time().time;
  out.view = makeCameraView(camera, height > 0 ? float(width) / float(height) : 1.0f);
  Plane planes[6];
  frustumPlanes(out.view.viewProjection, planes);
  const Vector3 eye = out.view.position;
  // Past the fog's end a fogged surface is the fog colour whatever it is. Below the horizon the sky is its
  // bottom colour, so where that is the fog colour such a surface cannot be told from the sky and is not
  // drawn: on a software renderer most of a long slide's triangles lie there. Above the horizon (clouds)
  // fogged shapes still stand out against the bluer sky.
  const RenderSettings& rs = out.settings;
  const bool skyHidesFog = rs.fog && rs.fogColor.r == rs.skyBottomColor.r && rs.fogColor.g == rs.skyBottomColor.g &&
                           rs.fogColor.b == rs.skyBottomColor.b;
  auto hiddenInFog = [&](const Material& m, Vector3 centre, float distance, float r) {
    return skyHidesFog && m.fog && distance - r > rs.fogEnd && centre.y + r <= out.view.position.y;
  };

  for (const MeshRenderer* r : scene.meshRenderers()) {
    if (!r->visible() || !r->mesh() || r->materials().empty() || !camera.drawsLayer(r->gameObject()->layer())) continue;
    const Mesh& mesh = *r->mesh();
    if (mesh.indices.empty()) continue;
    Matrix4 model = localToWorldMatrix(r->transform());
    const float scale = maxScale(model);
    Vector3 c = model.multiplyPoint(mesh.bounds().center);
    // A metre of slack covers displacement in the vertex stage (water waves).
    const float slack = 1.0f;
    size_t n = mesh.subMeshCount();
    const float radius = mesh.bounds().extents.magnitude() * scale + slack;
    bool wholeVisible = sphereVisible(planes, c, radius);
    // Every piece shares the renderer's distance, so sorting keeps a mesh's pieces together and in order.
    float dist = Vector3::distance(eye, c);
    for (size_t i = 0; i < n; i++) {
      const Material* mat = r->material(i);
      if (!mat) continue;
      bool visible = wholeVisible;
      if (visible && n > 1) {
        const SubMesh sm = mesh.subMesh(i);
        Vector3 centre = model.multiplyPoint(sm.bounds.center);
        float d = Vector3::distance(eye, centre);
        const float pieceRadius = sm.bounds.extents.magnitude() * scale + slack;
        visible = d >= sm.minDistance && d < sm.maxDistance && sphereVisible(planes, centre, pieceRadius) &&
                  !hiddenInFog(*mat, centre, d, pieceRadius);
      } else if (visible) {
        visible = !hiddenInFog(*mat, c, dist, radius);
      }
      if (!visible) {
        out.culled++;
        continue;
      }
      std::vector<DrawItem>& list = mat->transparent() ? out.blended : out.opaque;
      list.push_back({&mesh, mat, uint32_t(i), model, sortable(dist), uint32_t(list.size())});
    }
  }
  for (const WorldLabel* l : scene.labels()) {
    if (!l->visible() || l->text().empty() || !camera.drawsLayer(l->gameObject()->layer())) continue;
    Matrix4 model = localToWorldMatrix(l->transform());
    Vector3 p = model.position();
    float halfWidth = l->height() * float(l->text().size());  // generous: glyphs are narrower than a line
    if (!sphereVisible(planes, p, halfWidth)) continue;
    out.labels.push_back({l, p, model, sortable(Vector3::distance(eye, p)), uint32_t(out.labels.size())});
  }
  // Stable by the collection order: std::stable_sort would allocate its buffer in every frame.
  auto nearFirst = [](const auto& a, const auto& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.order < b.order);
  };
  auto farFirst = [](const auto& a, const auto& b) {
    return a.distance > b.distance || (a.distance == b.distance && a.order < b.order);
  };
  std::sort(out.opaque.begin(), out.opaque.end(), nearFirst);
  std::sort(out.blended.begin(), out.blended.end(), farFirst);
  std::sort(out.labels.begin(), out.labels.end(), farFirst);
}

}  // namespace zk
