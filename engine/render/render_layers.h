#pragma once
// Layers sort objects into sets that cameras draw or leave out: an object is on one layer (GameObject::layer,
// 0..31, 0 by default) and a camera draws the layers whose bits its culling mask holds. A preview set on a
// layer of its own is kept out of the game camera's picture, and the game out of the preview's, by masks:
//   previewCamera->setCullingMask(layerMask(kPreview));
//   gameCamera->setCullingMask(kEveryLayer & ~layerMask(kPreview));
// A layer is not inherited: a model built of several objects needs setLayerInHierarchy after it is made.
#include <cstdint>

namespace zk {

class GameObject;

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kEveryLayer = ~0u;

// The mask bit of a layer; none for a layer outside 0..31.
constexpr uint32_t layerMask(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

constexpr bool maskHasLayer(uint32_t mask, int layer) { return (mask & layerMask(layer)) != 0; }

// Puts the object and everything under it, active or not, on `layer`.
void setLayerInHierarchy(GameObject& root, int layer);

}  // namespace zk
