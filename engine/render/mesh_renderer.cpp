/*
 * Holds what to draw and joins or leaves the world's RenderScene list as the component is enabled
 * or disabled; collectVisible walks that list.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_scene.h"

namespace zk {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
  if (material) materials_.push_back(std::move(material));
}

Material* MeshRenderer::material(size_t i) const {
  if (materials_.empty()) return nullptr;
  return materials_[i < materials_.size() ? i : materials_.size() - 1].get();
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> m, size_t i) {
  // Slots skipped over by the resize hold null, and collectVisible passes over a sub-mesh whose
  // material is null.
  if (i >= materials_.size()) materials_.resize(i + 1);
  materials_[i] = std::move(m);
}

void MeshRenderer::onEnable() { RenderScene::add(world().system<RenderScene>().renderers_, this); }

void MeshRenderer::onDisable() {
  if (RenderScene* s = world().findSystem<RenderScene>()) RenderScene::remove(s->renderers_, this);
}

}  // namespace zk
