#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend_sdl/text_layout.h"

namespace zk::sdl {
namespace {

// Every glyph a 10 x 10 box advancing 10 pixels at size 10 (scaled with the size); spaces are blank.
class BoxGlyphs : public GlyphSource {
 public:
  const Glyph* glyph(uint32_t cp, FontStyle, int px) override {
    g_ = Glyph{0, 0, 1, 1, 0, 0, cp == ' ' ? 0 : px, cp == ' ' ? 0 : px, float(px)};
    return &g_;
  }
  FontMetrics metrics(FontStyle, int px) override { return {float(px) * 0.8f, float(px) * 0.2f}; }

 private:
  Glyph g_;
};

TextLayoutResult lay(const std::string& text, TextBox box, float size = 10, float ppu = 1) {
  BoxGlyphs g;
  TextLayoutResult r;
  layoutText(g, {{text, Color::white(), size}}, box, ppu, r);
  return r;
}

TEST(TextLayout, WrapsAtWordsAndBreaksAtNewlines) {
  struct Case {
    const char* text;
    float width;
    bool wrap;
    int lines;
    float widest;
  };
  const Case cases[] = {
      {"one two three", 200, true, 1, 130}, {"one two three", 75, true, 2, 70},  // "one two" | "three"
      {"one two three", 35, true, 3, 50},  // a word wider than the box overflows its own line
      {"one two three", 35, false, 1, 130}, {"a\nbb\n\nccc", 200, true, 4, 30}, {"   ", 200, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = lay(c.text, {{0, 0, c.width, 100}, ui::Alignment::UpperLeft, c.wrap, 1});
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_FLOAT_EQ(r.width, c.widest);
    EXPECT_FLOAT_EQ(r.height, 12.0f * float(c.lines));
  }
  EXPECT_EQ(lay("", {{0, 0, 100, 100}}).glyphs.size(), 0u);
}

TEST(TextLayout, AlignsTheBlockInTheBox) {
  struct Case {
    ui::Alignment align;
    float left, bottom;  // of the laid-out glyphs
  };
  // "ab" is 20 x 10 ink in a line 12 high; the box is 100 x 50 at (10, 20).
  const Case cases[] = {
      {ui::Alignment::UpperLeft, 10, 59},
      {ui::Alignment::MiddleCenter, 50, 40},
      {ui::Alignment::LowerRight, 90, 21},
  };
  for (const Case& c : cases) {
    auto r = lay("ab", {{10, 20, 100, 50}, c.align, true, 1});
    ASSERT_EQ(r.glyphs.size(), 2u);
    float left = std::min(r.glyphs[0].x0, r.glyphs[1].x0);
    EXPECT_NEAR(left, c.left, 1e-3f) << int(c.align);
    EXPECT_NEAR(r.glyphs[0].y0, c.bottom, 1e-3f) << int(c.align);
  }
}

TEST(TextLayout, RasterSizeFollowsTheScreenNotTheUnits) {
  // 10 units at 3 pixels per unit raster at 30 px but lay out in units.
  auto r = lay("ab", {{0, 0, 0, 0}, ui::Alignment::MiddleCenter, false, 1}, 10, 3);
  ASSERT_EQ(r.glyphs.size(), 2u);
  EXPECT_NEAR(r.glyphs[0].x1 - r.glyphs[0].x0, 10, 1e-3f);
  EXPECT_NEAR(r.width, 20, 1e-3f);
  for (float px : {3.0f, 23.6f, 47.0f, 90.0f, 500.0f}) {
    int s = rasterSize(px);
    EXPECT_LE(std::abs(float(s) - std::min(px, 160.0f)), std::max(1.0f, px / 12)) << px;
  }
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
  std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC3";
  size_t i = 0;
  std::vector<uint32_t> cps;
  while (i < s.size()) cps.push_back(nextCodepoint(s, i));
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0x1F600, 0xFFFD}));
}

}  // namespace
}  // namespace zk::sdl
