#pragma once
// The per-world registry of what can be drawn: cameras, mesh renderers and world labels register themselves
// while enabled, so a renderer walks short lists instead of every object. Also holds the scene's lighting
// and the name of the graphics device the frames are drawn on.
#include <string>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/render/render_settings.h"

namespace zk {

class World;
class Camera;
class MeshRenderer;
class WorldLabel;

class RenderScene : public WorldSystem {
 public:
  explicit RenderScene(World& world) : world_(&world) {}

  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }

  // Enabled components, in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<MeshRenderer*>& meshRenderers() const { return renderers_; }
  const std::vector<WorldLabel*>& labels() const { return labels_; }

  // The graphics device's name as its driver reports it ("Null Device" headless).
  const std::string& deviceName() const { return deviceName_; }
  void setDeviceName(std::string name) { deviceName_ = std::move(name); }

  World& world() const { return *world_; }

 private:
  friend class Camera;
  friend class MeshRenderer;
  friend class WorldLabel;
  template <class T>
  static void add(std::vector<T*>& list, T* item);
  template <class T>
  static void remove(std::vector<T*>& list, T* item);

  World* world_;
  RenderSettings settings_;
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<WorldLabel*> labels_;
  std::string deviceName_ = "Null Device";
};

template <class T>
void RenderScene::add(std::vector<T*>& list, T* item) {
  for (T* t : list)
    if (t == item) return;
  list.push_back(item);
}

template <class T>
void RenderScene::remove(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

}  // namespace zk
