/*
 * Takes the drawable's full width first and falls back to its full height when the picture would
 * be too tall.
 */
#include "engine/backend_sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace zk::sdl {

Viewport letterbox(int dw, int dh, float aspect) {
  dw = std::max(dw, 1);
  dh = std::max(dh, 1);
  // Written as a negated test so that a NaN aspect fills the drawable too.
  if (!(aspect > 0)) return {0, 0, dw, dh};
  // Example: 1920 x 1080 at 0.5625 gives h = 3413, too tall, so h = 1080, w = 608 and x = 656.
  int w = dw, h = int(std::lround(float(dw) / aspect));
  if (h > dh) {
    h = dh;
    w = std::max(1, int(std::lround(float(dh) * aspect)));
  }
  h = std::max(h, 1);
  return {(dw - w) / 2, (dh - h) / 2, w, h};
}

Vector2 windowToPicture(Vector2 p, int ww, int wh, int dw, int dh, const Viewport& vp) {
  float sx = ww > 0 ? float(dw) / float(ww) : 1.0f;
  float sy = wh > 0 ? float(dh) / float(wh) : 1.0f;
  float px = p.x * sx, py = float(dh) - p.y * sy;  // drawable pixels, origin bottom left
  return {px - float(vp.x), py - float(vp.y)};
}

}  // namespace zk::sdl
