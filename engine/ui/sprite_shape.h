#pragma once
// A sprite described by its shape, not by pixels: the repository holds no art. The same description serves
// the renderer (rasterise it, or evaluate it in a shader) and hit testing (alpha at a point). Shapes fill the
// element's rect; distances are in canvas units so edges stay crisp at any size.
#include <cstdint>

#include "engine/math/vector3.h"

namespace zk::ui {

enum class SpriteKind : uint8_t {
  Rect,         // the whole rect (the plain white sprite)
  RoundedRect,  // panel: corners of cornerRadius canvas units
  Circle,       // disc inscribed in the rect (an ellipse when the rect is not square)
  Ring,         // disc with a hole of innerRadius (fraction of the outer radius)
  Needle,       // tapered bar from the bottom centre (baseWidth) to the top centre (tipWidth), widths as fractions
  Triangle,     // "play" arrow pointing right
  Cross,        // diagonal cross, bars of thickness (fraction of the smaller side)
  Plus,         // upright cross, same thickness
  Star,         // points tips on the circle, inner vertices at innerRadius
  Check,        // tick mark, strokes of thickness
};

struct SpriteShape {
  SpriteKind kind = SpriteKind::Rect;
  float cornerRadius = 0;  // RoundedRect, canvas units
  float innerRadius = 0;   // Ring, Star: fraction of the outer radius
  float baseWidth = 0.2f;  // Needle
  float tipWidth = 0.05f;  // Needle
  float thickness = 0.2f;  // Cross, Plus, Check
  int points = 5;          // Star
  float softness = 1.5f;   // anti-aliased edge width, canvas units; alpha goes 1 -> 0 across it

  // Signed distance to the edge in canvas units (negative inside) of a point given as fractions of the rect
  // (uv (0, 0) bottom left, (1, 1) top right), for a rect of `size` canvas units.
  float signedDistance(Vector2 uv, Vector2 size) const;
  // Coverage 0..1 at uv; 0.5 on the edge.
  float alphaAt(Vector2 uv, Vector2 size) const;
};

}  // namespace zk::ui
