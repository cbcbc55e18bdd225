/*
 * Turns styled UTF-8 runs into positioned glyph quads in three passes. The first decodes the text
 * into one list of measured items, the second groups those into lines by word, and the third
 * places the lines from the top down and their glyphs from left to right. Glyphs are fetched at a
 * stepped pixel size and scaled back to layout units, so the passes must use the same rasterSize
 * result for a run.
 */
#include "engine/backend_sdl/text_layout.h"

#include <algorithm>
#include <cmath>

namespace zk::sdl {

// The caller must ensure i < s.size(). At least one byte is consumed, so decoding loops end.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (!extra) return 0xFFFD;
  // Keeps the lead byte's payload bits. Example: C3 A9 has extra = 1, giving 3, then 3 * 64 + 41 =
  // 233, U+00E9.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; k++) {
    // The byte that breaks the sequence is not consumed; the next call decodes it by itself.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

int rasterSize(float px) {
  if (!(px > 0)) return 1;
  if (px <= 24) return std::max(1, int(std::lround(px)));
  // Steps of 2 here, then 4, then 8: 30.7 becomes 30 and 50 becomes 52. Above 160 the raster stops
  // growing and the quad is scaled up.
  if (px <= 48) return int(std::lround(px / 2)) * 2;
  if (px <= 96) return int(std::lround(px / 4)) * 4;
  return std::min(160, int(std::lround(px / 8)) * 8);
}

namespace {

struct Item {
  uint32_t cp;
  size_t run;
  const Glyph* glyph;
  float unitsPerPixel;
  float advance;  // layout units, kerning included
  bool space, newline;
};

struct Line {
  size_t begin, end;  // items
  float width = 0;
  float maxSize = 0;
};

}  // namespace

void layoutText(GlyphSource& src, const std::vector<StyledRun>& runs, const TextBox& box, float ppu,
                TextLayoutResult& out) {
  out.glyphs.clear();
  out.width = out.height = 0;
  out.lines = 0;
  if (!(ppu > 0)) return;

  // Kept between calls: the UI lays out every label in every frame, and steady frames must not allocate.
  static thread_local std::vector<Item> items;
  static thread_local std::vector<Line> lines;
  items.clear();
  lines.clear();
  for (size_t r = 0; r < runs.size(); r++) {
    const StyledRun& run = runs[r];
    if (!(run.size > 0)) continue;
    FontStyle style = fontStyle(run.bold, run.italic);
    int px = rasterSize(run.size * ppu);
    // Undoes the rounding: size 20 at 2.5 pixels per unit is 50 px, rastered at 52, and 20 / 52
    // brings it back to 20 units.
    float upp = run.size / float(px);
    // Starts anew for each run, so there is no kerning across a change of style or size.
    uint32_t prev = 0;
    for (size_t i = 0; i < run.text.size();) {
      uint32_t cp = nextCodepoint(run.text, i);
      if (cp == '\r') continue;
      Item it{cp, r, nullptr, upp, 0, cp == ' ' || cp == '\t', cp == '\n'};
      if (!it.newline) {
        it.glyph = src.glyph(cp == '\t' ? ' ' : cp, style, px);
        float kern = prev ? src.kerning(style, px, prev, cp) : 0.0f;
        it.advance = ((it.glyph ? it.glyph->advance : 0.0f) + kern) * upp;
      }
      prev = it.newline ? 0 : cp;
      items.push_back(it);
    }
  }

  // Greedy wrap by words; spaces at a break are dropped.
  const bool wrap = box.wrap && box.rect.width > 0;
  Line line{0, 0};
  // Space is held back until a word follows it, so trailing spaces cannot push a line over the
  // limit.
  float pendingSpace = 0;
  size_t i = 0;
  auto sizeOf = [&](const Item& it) { return runs[it.run].size; };
  auto closeLine = [&](size_t end) {
    line.end = end;
    lines.push_back(line);
  };
  while (i < items.size()) {
    const Item& it = items[i];
    if (it.newline) {
      // A blank line takes its height from the newline's own run.
      if (line.maxSize == 0) line.maxSize = sizeOf(it);
      closeLine(i);
      line = Line{i + 1, i + 1};
      pendingSpace = 0;
      i++;
      continue;
    }
    if (it.space) {
      pendingSpace += it.advance;
      line.maxSize = std::max(line.maxSize, sizeOf(it));
      i++;
      continue;
    }
    size_t wordEnd = i;
    float wordWidth = 0, wordSize = 0;
    // Items of different runs sit in one list, so a colour or style change inside a word does not
    // allow a break there.
    while (wordEnd < items.size() && !items[wordEnd].space && !items[wordEnd].newline) {
      wordWidth += items[wordEnd].advance;
      wordSize = std::max(wordSize, sizeOf(items[wordEnd]));
      wordEnd++;
    }
    bool lineHasWord = line.width > 0;
    if (wrap && lineHasWord && line.width + pendingSpace + wordWidth > box.rect.width + 1e-3f) {
      closeLine(i);
      line = Line{i, i};
      pendingSpace = 0;
      // Leading spaces of the new line were skipped above; the word starts it.
    }
    line.width += pendingSpace + wordWidth;
    line.maxSize = std::max(line.maxSize, wordSize);
    pendingSpace = 0;
    i = wordEnd;
  }
  closeLine(items.size());
  // No items at all: the result stays empty, with zero lines.
  if (lines.size() == 1 && lines[0].begin == lines[0].end && lines[0].maxSize == 0) return;

  float total = 0;
  for (Line& l : lines) {
    // Text ending in a newline leaves an empty last line, which borrows the first run's size.
    if (l.maxSize == 0) l.maxSize = runs.empty() ? 0 : runs.front().size;
    total += l.maxSize * 1.2f * box.lineSpacing;
  }
  const float hf = ui::horizontalFraction(box.alignment), vf = ui::verticalFraction(box.alignment);
  // y points up. With y = 0, height 100, total 40 and vf = 0.5 the top is 50 + 20 = 70, so the
  // block spans 30 to 70.
  float top = box.rect.y + vf * box.rect.height + (1 - vf) * total;
  out.height = total;
  out.lines = int(lines.size());

  for (const Line& l : lines) {
    const float lineHeight = l.maxSize * 1.2f * box.lineSpacing;
    // Centre the font's ascent + descent in the line box, using the metrics of the line's largest run.
    float ascent = l.maxSize * 0.93f, descent = l.maxSize * 0.24f;
    // The first item of the largest size supplies the metrics; the estimates above remain for
    // lines without items.
    for (size_t k = l.begin; k < l.end; k++) {
      const Item& it = items[k];
      if (sizeOf(it) != l.maxSize) continue;
      const StyledRun& run = runs[it.run];
      FontMetrics m = src.metrics(fontStyle(run.bold, run.italic), rasterSize(run.size * ppu));
      ascent = m.ascent * it.unitsPerPixel;
      descent = m.descent * it.unitsPerPixel;
      break;
    }
    // With line height 24, ascent 15 and descent 5, the baseline lies 2 + 15 = 17 below the top.
    const float baseline = top - (lineHeight - (ascent + descent)) * 0.5f - ascent;
    // Spaces at the line's ends do not count toward its width.
    size_t b = l.begin, e = l.end;
    while (b < e && items[b].space) b++;
    while (e > b && items[e - 1].space) e--;
    float width = 0;
    for (size_t k = b; k < e; k++) width += items[k].advance;
    out.width = std::max(out.width, width);
    float pen = box.rect.x + hf * (box.rect.width - width);
    for (size_t k = b; k < e; k++) {
      const Item& it = items[k];
      const Glyph* g = it.glyph;
      // A glyph without a bitmap gets no quad but still moves the pen.
      if (g && g->width > 0 && g->height > 0) {
        const StyledRun& run = runs[it.run];
        FontMetrics m = src.metrics(fontStyle(run.bold, run.italic), rasterSize(run.size * ppu));
        float u = it.unitsPerPixel;
        // Uses the glyph's own run for the ascent, so mixed sizes share one baseline; g->top
        // counts down from the ascent line.
        float glyphTop = baseline + m.ascent * u - float(g->top) * u;
        PlacedGlyph pg{pen + float(g->left) * u,
                       glyphTop - float(g->height) * u,
                       pen + float(g->left + g->width) * u,
                       glyphTop,
                       g->u0,
                       g->v0,
                       g->u1,
                       g->v1,
                       run.color};
        out.glyphs.push_back(pg);
      }
      pen += it.advance;
    }
    top -= lineHeight;
  }
}

}  // namespace zk::sdl
