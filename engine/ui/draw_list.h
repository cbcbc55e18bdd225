#pragma once
// What the renderer draws: for each canvas in sorting order, its visible graphics back to front with their
// final geometry and colour. Pointers refer to the graphics themselves and stay valid until objects are next
// destroyed (the end of the frame), so read the list during the frame's render.
#include <array>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/ui/affine2.h"
#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"
#include "engine/ui/sprite_registry.h"

namespace zk::ui {

class Canvas;

struct DrawItem {
  GraphicKind kind = GraphicKind::Image;
  const Graphic* graphic = nullptr;
  Rect rect;                       // in the element's own space (the pivot at the origin)
  Affine2 toCanvas;                // the element's own space to canvas units
  std::array<Vector2, 4> corners;  // canvas units, counter-clockwise from the bottom left
  float rotation = 0;              // degrees, counter-clockwise on screen
  Color color;                     // colour x tint, alpha also x groupAlpha
  float groupAlpha = 1;            // product of the opacity groups above
  bool clipped = false;
  Rect clip;  // canvas units, when clipped: draw only inside it

  // Images.
  SpriteId sprite = sprites::kWhite;
  bool filled = false;
  ImageFill fill;

  // Raw images: the texture or the render texture (both null: the colour alone) and the part of it shown.
  const Texture* texture = nullptr;
  const RenderTexture* renderTexture = nullptr;
  Rect uvRect{0, 0, 1, 1};

  // Labels: runs carry their own colour (multiply its alpha by groupAlpha) and size.
  const std::string* text = nullptr;  // as written, with markup
  const std::vector<TextRun>* runs = nullptr;
  float fontSize = 0;  // resolved (after auto-size)
  Alignment alignment = Alignment::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;
};

struct CanvasDrawList {
  const Canvas* canvas = nullptr;
  int sortingOrder = 0;
  float scaleFactor = 1;  // window pixels per canvas unit
  Vector2 size;           // canvas units; canvas (0, 0) is the window's bottom left
  std::vector<DrawItem> items;
};

}  // namespace zk::ui
