#pragma once
// Handles to physics objects (engine/core/handle.h): a stale handle is detected, generation 0 is null.
#include "engine/core/handle.h"

namespace zk::physics {

using BodyId = Handle<struct BodyTag>;
using ColliderId = Handle<struct ColliderTag>;
using MeshId = Handle<struct MeshTag>;

}  // namespace zk::physics
