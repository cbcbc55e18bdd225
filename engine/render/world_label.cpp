/*
 * Lists a label with its world's render scene while enabled; disabling copes with a world without
 * a scene.
 */
#include "engine/render/world_label.h"

#include "engine/core/world.h"
#include "engine/render/render_scene.h"

namespace zk {

void WorldLabel::onEnable() { RenderScene::add(world().system<RenderScene>().labels_, this); }

void WorldLabel::onDisable() {
  if (RenderScene* s = world().findSystem<RenderScene>()) RenderScene::remove(s->labels_, this);
}

}  // namespace zk
