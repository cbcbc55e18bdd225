#pragma once
// Approximate glyph metrics for laying out labels without a font: advances by character class (narrow,
// digits, capitals, wide), a line height of 1.2 x the largest size on the line. Headless layout and auto-size
// use these; the renderer shapes the text with its real font inside the same rect.
#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/ui/rich_text.h"

namespace zk::ui {

struct TextExtent {
  float width = 0;   // the widest line
  float height = 0;  // all lines
  int lines = 0;
};

inline constexpr float kLineHeight = 1.2f;  // times the font size

float glyphAdvance(uint32_t codepoint, float fontSize, bool bold = false);

// Greedy word wrap at wrapWidth (<= 0: no wrapping; '\n' always breaks). A word wider than the line
// overflows it. Spans are measured at their size for a label of base size `baseSize`.
TextExtent measureText(const std::vector<RichSpan>& spans, float baseSize, float wrapWidth, float lineSpacing = 1);

// The largest whole font size in [minSize, maxSize] whose text fits the box; minSize when none does.
float bestFitSize(const std::vector<RichSpan>& spans, Vector2 box, float minSize, float maxSize, bool wrap,
                  float lineSpacing = 1);

}  // namespace zk::ui
