#pragma once
// Lays out styled runs of text in a box with real glyph metrics: greedy word wrap at the box width, lines
// 1.2 x their largest size apart (times the line spacing, as the UI measures them), nine-way alignment.
// Works in any units: `pixelsPerUnit` picks the glyph raster size, so text is sharp on screen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend_sdl/glyph_source.h"
#include "engine/math/color.h"
#include "engine/ui/alignment.h"
#include "engine/ui/rect.h"

namespace zk::sdl {

struct StyledRun {
  std::string_view text;  // UTF-8, owned by the label it comes from (a copy per frame would allocate)
  Color color;
  float size = 36;  // in layout units
  bool bold = false, italic = false;
};

struct TextBox {
  ui::Rect rect;  // y up
  ui::Alignment alignment = ui::Alignment::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;
};

struct PlacedGlyph {
  float x0, y0, x1, y1;  // bottom left and top right, layout units
  float u0, v0, u1, v1;  // u0, v0 at the top left of the bitmap
  Color color;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  float width = 0, height = 0;  // the laid-out block
  int lines = 0;
};

// The raster size for text that appears `pixels` tall: whole pixels while small, coarser steps as it grows,
// so a label pulsing in size reuses a few rasters instead of making one per frame.
int rasterSize(float pixels);

void layoutText(GlyphSource& glyphs, const std::vector<StyledRun>& runs, const TextBox& box, float pixelsPerUnit,
                TextLayoutResult& out);

// Decodes one UTF-8 code point at s[i] and advances i (invalid bytes give U+FFFD).
uint32_t nextCodepoint(std::string_view s, size_t& i);

}  // namespace zk::sdl
