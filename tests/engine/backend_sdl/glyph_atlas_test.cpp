#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/backend_sdl/glyph_atlas.h"
#include "engine/backend_sdl/sdl_window.h"
#include "tests/engine/backend_sdl/offscreen_env.h"
#include "tests/support/device_required.h"

namespace zk::sdl {
namespace {

// Filtering reads past a glyph's padded box, so after the atlas was full and cleared, a new glyph must sit
// in blank texels, not among the ink of the glyphs that were there before.
TEST(GlyphAtlas, AGlyphAfterAClearIsSurroundedByBlankTexels) {
  testing::useOffscreenDrivers();
  WindowOptions o;
  o.width = 64;
  o.height = 64;
  o.vsync = false;
  auto window = SdlWindow::open(o);
  if (!window) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  GlyphAtlas atlas;
  if (!atlas.ready()) ZK_DEVICE_MISSING() << "no system font";

  // Large glyphs until the atlas is full.
  bool full = false;
  for (int px = 120; px < 400 && !full; px += 7)
    for (uint32_t cp = 'A'; cp <= 'Z' && !full; cp++) full = atlas.glyph(cp, FontStyle::Bold, px) == nullptr;
  ASSERT_TRUE(full);
  atlas.beginFrame();
  const Glyph* g = atlas.glyph('W', FontStyle::Regular, 40);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(atlas.glyphCount(), 1u);

  const int n = GlyphAtlas::kSize;
  std::vector<unsigned char> texels(size_t(n) * size_t(n));
  glBindTexture(GL_TEXTURE_2D, atlas.texture());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
  const int x0 = int(g->u0 * float(n) + 0.5f), y0 = int(g->v0 * float(n) + 0.5f);
  const int x1 = x0 + g->width, y1 = y0 + g->height;
  int ink = 0, stray = 0;
  for (int y = 0; y < y1 + 2; y++)
    for (int x = 0; x < n; x++) {
      const unsigned char t = texels[size_t(y) * size_t(n) + size_t(x)];
      const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
      (inside ? ink : stray) += t != 0;
    }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(stray, 0);
}

}  // namespace
}  // namespace zk::sdl
