/*
 * On waking, one material slot of the object's mesh is replaced, provided there is a renderer, the
 * device name has the listed prefix and the slot exists; a bad slot is logged and left alone.
 */
#include "game/effects/gpu_material_changer.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"

namespace Effects {

void GPUMaterialChanger::awake() {
  auto* renderer = getComponent<zk::MeshRenderer>();
  if (!renderer) return;
  if (!world().system<zk::RenderScene>().deviceName().starts_with("Mali-4")) return;
  if (_matIndex < 0 || size_t(_matIndex) >= renderer->materials().size()) {
    zk::log::get("effects")->warn("{}: no material at index {} to replace", gameObject()->name(), _matIndex);
    return;
  }
  renderer->setMaterial(_newMat, size_t(_matIndex));
}

}  // namespace Effects
