#pragma once
// Handles to 2D physics objects (engine/core/handle.h): a stale handle is detected, generation 0 is null.
#include "engine/core/handle.h"

namespace zk::physics2d {

using BodyId = Handle<struct BodyTag>;
using ColliderId = Handle<struct ColliderTag>;

}  // namespace zk::physics2d
