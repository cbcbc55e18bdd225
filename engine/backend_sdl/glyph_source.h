#pragma once
// Glyph bitmaps and metrics at a pixel size, as text layout needs them. The glyph atlas provides them from
// the system font; tests provide fixed ones.
#include <cstdint>

namespace zk::sdl {

enum class FontStyle : uint8_t { Regular, Bold, Italic, BoldItalic };

inline FontStyle fontStyle(bool bold, bool italic) {
  return FontStyle(uint8_t(bold ? 1 : 0) | uint8_t(italic ? 2 : 0));
}

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates; v0 is the bitmap's top row
  int left = 0, top = 0;                 // bitmap offset from the pen and from the line's top, pixels
  int width = 0, height = 0;             // bitmap size, pixels (0 for blanks)
  float advance = 0;                     // pixels
};

struct FontMetrics {
  float ascent = 0;   // pixels above the baseline
  float descent = 0;  // pixels below it (positive)
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // Null when the glyph cannot be had (no font, or no room this frame).
  virtual const Glyph* glyph(uint32_t codepoint, FontStyle style, int pixelSize) = 0;
  virtual FontMetrics metrics(FontStyle style, int pixelSize) = 0;
  virtual float kerning(FontStyle style, int pixelSize, uint32_t previous, uint32_t codepoint) { return 0; }
};

}  // namespace zk::sdl
