/*
 * Rasterises glyphs on demand, packs them into rows of one texture and remembers where each one
 * went. glyph() looks in the map first; on a miss it renders through SDL_ttf, crops to the ink,
 * asks place() for room, blanks the rows it will touch and uploads. When room runs out it only
 * sets a flag, and beginFrame() does the clearing, so coordinates handed out earlier in a frame
 * stay valid until that frame is over. beginFrame() therefore has to be called between frames,
 * before text is laid out.
 */
#include "engine/backend_sdl/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"

namespace zk::sdl {
namespace {

// Size fills the low 12 bits, style starts at bit 12 and the code point at bit 16; the clamp keeps
// a size from spilling into the style. Code point 65, Bold, 20 pixels gives 65 * 65536 + 4096 + 20
// = 4263956.
uint64_t glyphKey(uint32_t cp, FontStyle style, int px) {
  return (uint64_t(cp) << 16) | (uint64_t(style) << 12) | uint64_t(std::clamp(px, 0, 4095));
}

}  // namespace

std::string GlyphAtlas::fontDirectory() {
  if (const char* dir = std::getenv("ZK_FONT_DIR")) return dir;
  return "/usr/share/fonts/truetype/dejavu";
}

GlyphAtlas::GlyphAtlas() {
  auto log = log::get("render");
  // TTF_Init counts its callers, so each atlas starts and ends its own use.
  if (TTF_Init() != 0) {
    log->error("cannot start SDL_ttf: {}", TTF_GetError());
    // Leaves the fonts null and ttfStarted_ false, so ready() reports false and the destructor
    // skips TTF_Quit.
    return;
  }
  ttfStarted_ = true;
  // Listed in the order of the FontStyle values, because a style is used directly as the index
  // into fonts_.
  const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                          "DejaVuSans-BoldOblique.ttf"};
  const int fallbackStyle[4] = {TTF_STYLE_NORMAL, TTF_STYLE_BOLD, TTF_STYLE_ITALIC, TTF_STYLE_BOLD | TTF_STYLE_ITALIC};
  const std::string dir = fontDirectory();
  // The regular face comes first, as the other three fall back to it.
  for (int i = 0; i < 4; i++) {
    std::string path = dir + "/" + files[i];
    fonts_[size_t(i)] = std::filesystem::exists(path) ? TTF_OpenFont(path.c_str(), 32) : nullptr;
    if (!fonts_[size_t(i)] && i > 0 && fonts_[0]) {
      // Without the styled file, the regular face drawn in that style.
      fonts_[size_t(i)] = TTF_OpenFont((dir + "/" + files[0]).c_str(), 32);
      if (fonts_[size_t(i)]) TTF_SetFontStyle(fonts_[size_t(i)], fallbackStyle[i]);
    }
    if (fonts_[size_t(i)]) {
      // Records the size the font was opened at, so that font() can tell when a change is needed.
      fontSize_[size_t(i)] = 32;
      TTF_SetFontHinting(fonts_[size_t(i)], TTF_HINTING_LIGHT);
    }
  }
  if (!fonts_[0]) {
    log->error("no font in {}: text will not be drawn (install fonts-dejavu-core or set ZK_FONT_DIR)", dir);
    return;
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Single-byte texels make rows of any length; the default alignment of 4 would misread rows
  // whose width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Left undefined: rows are zeroed as glyphs reach them, so only the part in use takes memory.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
  for (TTF_Font*& f : fonts_) {
    if (!f) continue;
    // The same font may not be closed twice.
    for (TTF_Font*& g : fonts_)
      if (&g != &f && g == f) g = nullptr;
    TTF_CloseFont(f);
    f = nullptr;
  }
  if (texture_) glDeleteTextures(1, &texture_);
  // Comes after the fonts are closed, since SDL_ttf must still be running for that.
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* GlyphAtlas::font(FontStyle style, int px) {
  size_t i = size_t(style);
  TTF_Font* f = fonts_[i] ? fonts_[i] : fonts_[0];
  if (!f) return nullptr;
  size_t slot = fonts_[i] ? i : 0;
  // One font object serves all sizes, so its size is switched only when it differs. The record is
  // kept for the slot really used: a style that falls back to the regular face must update slot 0.
  if (fontSize_[slot] != px) {
    TTF_SetFontSize(f, px);
    fontSize_[slot] = px;
  }
  return f;
}

FontMetrics GlyphAtlas::metrics(FontStyle style, int px) {
  uint32_t key = (uint32_t(style) << 16) | uint32_t(px);
  auto it = metrics_.find(key);
  if (it != metrics_.end()) return it->second;
  // An estimate for when no font is open, so layout still gets a usable line height: 100 pixels
  // gives 93 above and 24 below the baseline.
  FontMetrics m{float(px) * 0.93f, float(px) * 0.24f};
  // SDL_ttf reports the descent as a negative number, while FontMetrics wants it positive.
  if (TTF_Font* f = font(style, px)) m = {float(TTF_FontAscent(f)), float(-TTF_FontDescent(f))};
  metrics_.emplace(key, m);
  return m;
}

float GlyphAtlas::kerning(FontStyle style, int px, uint32_t previous, uint32_t cp) {
  TTF_Font* f = font(style, px);
  return f ? float(TTF_GetFontKerningSizeGlyphs32(f, previous, cp)) : 0.0f;
}

// Packs left to right on shelves as tall as their tallest box. With shelfX_ at 2000, a box 60 wide
// would end at 2060, past 2048, so it opens a new shelf below. x and y are written only on
// success.
bool GlyphAtlas::place(int w, int h, int& x, int& y) {
  if (w > kSize || h > kSize) return false;
  if (shelfX_ + w > kSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

// metrics_ is kept, as it holds nothing that depends on the texture.
void GlyphAtlas::clear() {
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  zeroedRows_ = 0;  // the old glyphs are wiped as new ones reach their rows
}

void GlyphAtlas::zeroRowsThrough(int row) {
  if (row < zeroedRows_) return;
  // Filtering reads a texel beyond a glyph's padded box, so everything around a glyph must be blank too:
  // whole rows are zeroed, a band at a time, down to at least the row under the glyph.
  constexpr int kBand = 64;
  // From zero rows, a request for row 30 clears 0 to 63; a later one for row 70 clears 64 to 127.
  // Rows already counted are never touched again, so glyphs stored there survive. The atlas
  // texture must be bound by the caller.
  const int end = std::min(kSize, std::max(row + 1, zeroedRows_ + kBand));
  std::vector<unsigned char> zeros(size_t(kSize) * size_t(end - zeroedRows_), 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, zeroedRows_, kSize, end - zeroedRows_, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
  zeroedRows_ = end;
}

void GlyphAtlas::beginFrame() {
  if (!overflowed_) return;
  overflowed_ = false;
  log::get("render")->debug("glyph atlas full: cleared");
  clear();
}

const Glyph* GlyphAtlas::glyph(uint32_t cp, FontStyle style, int px) {
  if (!ready() || px <= 0) return nullptr;
  const uint64_t key = glyphKey(cp, style, px);
  auto it = glyphs_.find(key);
  // The pointer stays good until the next clear(), because an unordered_map does not move its
  // elements when it grows.
  if (it != glyphs_.end()) return &it->second;
  // Once full, known glyphs are still served, but no new one is rasterised until the atlas is
  // cleared.
  if (overflowed_) return nullptr;
  TTF_Font* f = font(style, px);
  if (!f) return nullptr;
  if (!TTF_GlyphIsProvided32(f, cp)) cp = TTF_GlyphIsProvided32(f, 0xFFFD) ? 0xFFFD : '?';

  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = float(advance);
  // A space keeps only its advance; its zero width and height mark it as blank.
  if (cp != ' ') {
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    // The conversion fixes the layout so that alpha is the top byte of each 32-bit pixel, which
    // the shifts below depend on.
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (s) {
      // Crop to the inked pixels.
      const auto* px32 = static_cast<const uint32_t*>(s->pixels);
      const int pitch = s->pitch / 4;
      // Starts inside out, so a bitmap without ink leaves x1 at -1 and the glyph is stored as a
      // blank with its advance.
      int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
      for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
          if ((px32[y * pitch + x] >> 24) != 0) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      if (x1 >= x0) {
        // Ink from column 4 to 11 is 8 wide and takes 14 with 3 texels of padding on both sides.
        const int w = x1 - x0 + 1 + 2 * kPadding, h = y1 - y0 + 1 + 2 * kPadding;
        int ax = 0, ay = 0;
        // Returns without storing an entry, so the glyph is tried afresh after the clear.
        if (!place(w, h, ax, ay)) {
          overflowed_ = true;
          SDL_FreeSurface(s);
          return nullptr;
        }
        std::vector<unsigned char> alpha(size_t(w) * size_t(h), 0);
        for (int y = y0; y <= y1; y++)
          for (int x = x0; x <= x1; x++)
            alpha[size_t(y - y0 + kPadding) * size_t(w) + size_t(x - x0 + kPadding)] =
                static_cast<unsigned char>(px32[y * pitch + x] >> 24);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Row ay + h lies just under the padded box. This must precede the upload, or the zeroes
        // would wipe the glyph.
        zeroRowsThrough(ay + h);
        glTexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, w, h, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
        // The offset moves out by the padding too, so the ink itself lands where the font placed
        // it: ink at column 4 gives left = 1.
        g.left = x0 - kPadding;
        g.top = y0 - kPadding;
        g.width = w;
        g.height = h;
        g.u0 = float(ax) / kSize;
        g.v0 = float(ay) / kSize;
        g.u1 = float(ax + w) / kSize;
        g.v1 = float(ay + h) / kSize;
      }
      SDL_FreeSurface(s);
    }
  }
  return &glyphs_.emplace(key, g).first->second;
}

}  // namespace zk::sdl
