#pragma once
// Draws a mesh with the object's transform: one material per sub-mesh (the last material serves any extra
// sub-meshes). Drawn while the component is enabled, its object active and `visible` set.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace zk {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  // The shared materials; changing one changes every renderer that shares it.
  const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
  void setMaterials(std::vector<std::shared_ptr<Material>> m) { materials_ = std::move(m); }
  // Material of sub-mesh i (null when there are none).
  Material* material(size_t i = 0) const;
  // Replaces the material at index i; out-of-range indices extend the list.
  void setMaterial(std::shared_ptr<Material> m, size_t i = 0);

  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }

  void onEnable() override;
  void onDisable() override;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  bool visible_ = true;
};

}  // namespace zk
