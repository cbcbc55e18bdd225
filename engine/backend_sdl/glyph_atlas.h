#pragma once
// Glyphs of the system's DejaVu fonts (regular, bold, oblique, bold oblique), rasterised by SDL2_ttf on
// first use into one single-channel texture shared by all text, so the UI draws in one batch. When the
// texture fills up it is cleared at the start of the next frame and refilled with what is still in use.
#include <epoxy/gl.h>

#include <array>
#include <string>
#include <unordered_map>

#include "engine/backend_sdl/glyph_source.h"

typedef struct _TTF_Font TTF_Font;

namespace zk::sdl {

class GlyphAtlas : public GlyphSource {
 public:
  static constexpr int kSize = 2048;
  static constexpr int kPadding = 3;  // empty texels around each glyph, room for outlines and filtering

  GlyphAtlas();
  ~GlyphAtlas() override;
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // False when no font could be opened (text is then not drawn; logged once).
  bool ready() const { return fonts_[0] != nullptr; }
  GLuint texture() const { return texture_; }

  const Glyph* glyph(uint32_t codepoint, FontStyle style, int pixelSize) override;
  FontMetrics metrics(FontStyle style, int pixelSize) override;
  float kerning(FontStyle style, int pixelSize, uint32_t previous, uint32_t codepoint) override;

  // Clears the atlas if it overflowed during the last frame.
  void beginFrame();
  size_t glyphCount() const { return glyphs_.size(); }

  // Where the fonts are looked for.
  static std::string fontDirectory();

 private:
  TTF_Font* font(FontStyle style, int pixelSize);
  bool place(int w, int h, int& x, int& y);
  void clear();
  void zeroRowsThrough(int row);

  std::array<TTF_Font*, 4> fonts_{};
  std::array<int, 4> fontSize_{};
  GLuint texture_ = 0;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<uint32_t, FontMetrics> metrics_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int zeroedRows_ = 0;  // rows above this are blank or hold glyphs
  bool overflowed_ = false;
  bool ttfStarted_ = false;
};

}  // namespace zk::sdl
