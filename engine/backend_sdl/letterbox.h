#pragma once
// Where the picture goes inside the window: the largest rect of the wanted aspect, centred, with bars on the
// other sides. Also maps pointer positions from the window into the picture.
#include "engine/math/vector3.h"

namespace zk::sdl {

// Drawable pixels, origin at the bottom left (as OpenGL counts them).
struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Viewport&) const = default;
};

// aspect = width / height; <= 0 fills the whole drawable. Never smaller than 1 x 1.
Viewport letterbox(int drawableWidth, int drawableHeight, float aspect);

// A window position (screen coordinates, origin top left, as input events give it) to picture pixels with
// the origin at the picture's bottom left. The window and drawable sizes differ on high-density displays.
Vector2 windowToPicture(Vector2 windowPos, int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                        const Viewport& vp);

}  // namespace zk::sdl
