/*
 * Estimates the size of a label from character widths and searches for the largest font size that
 * fits a box. measureText decodes each span, gathers advances into a word, commits the word to the
 * line at a space, a line break or the end of the text, and closes lines into the extent. The
 * state carries over between spans, so a word may change style midway without becoming two words.
 */
#include "engine/ui/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace zk::ui {
namespace {

// Decodes one UTF-8 code point at s[i] and advances i; invalid bytes read as one replacement character.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  // Keeps the payload bits of the lead byte: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra && i < s.size(); k++) {
    unsigned char d = static_cast<unsigned char>(s[i]);
    // A byte that does not continue the sequence stays unread and starts the next character.
    if ((d & 0xC0) != 0x80) break;
    cp = (cp << 6) | (d & 0x3F);
    i++;
  }
  return extra ? cp : 0xFFFD;
}

struct LineState {
  float lineWidth = 0;     // committed words and spaces on the current line
  float pendingSpace = 0;  // spaces after the last word, counted only if another word follows
  float wordWidth = 0;     // the word being read
  float lineMaxSize = 0;
  float wordMaxSize = 0;
  bool lineHasWord = false;
};

}  // namespace

float glyphAdvance(uint32_t cp, float size, bool bold) {
  float f;
  if (cp == ' ' || cp == 'i' || cp == 'l' || cp == 'j' || cp == 'I' || cp == '.' || cp == ',' || cp == ':' ||
      cp == ';' || cp == '!' || cp == '\'' || cp == '|')
    f = 0.28f;
  else if (cp == 'm' || cp == 'w' || cp == 'M' || cp == 'W' || cp == '@')
    f = 0.85f;
  else if (cp >= '0' && cp <= '9')
    f = 0.56f;
  else if (cp >= 'A' && cp <= 'Z')
    f = 0.66f;
  else if (cp < 0x80)
    f = 0.52f;
  else
    f = 0.6f;
  return f * size * (bold ? 1.06f : 1.0f);
}

TextExtent measureText(const std::vector<RichSpan>& spans, float baseSize, float wrapWidth, float lineSpacing) {
  TextExtent ext;
  LineState st;
  const bool wrap = wrapWidth > 0 && std::isfinite(wrapWidth);
  float firstSize = spans.empty() ? baseSize : spans.front().sizeFor(baseSize);
  auto endLine = [&](float fallbackSize) {
    // A line without words still needs a height, so it takes the size in force there.
    float h = st.lineMaxSize > 0 ? st.lineMaxSize : fallbackSize;
    ext.height += h * kLineHeight * lineSpacing;
    ext.width = std::max(ext.width, st.lineWidth);
    ext.lines++;
    st = LineState{};
  };
  auto commitWord = [&](float size) {
    if (st.wordWidth <= 0) return;
    // With a width of 100, a line of 60, a space of 5 and a word of 40 make 105, so the word moves
    // down. The first word of a line never wraps.
    if (st.lineHasWord && wrap && st.lineWidth + st.pendingSpace + st.wordWidth > wrapWidth) {
      // endLine resets the whole state, so the word is saved and put back; the spaces before it
      // are dropped.
      float w = st.wordWidth, m = st.wordMaxSize;
      endLine(size);
      st.wordWidth = w;
      st.wordMaxSize = m;
    }
    st.lineWidth += (st.lineHasWord ? st.pendingSpace : 0) + st.wordWidth;
    st.lineMaxSize = std::max(st.lineMaxSize, st.wordMaxSize);
    st.lineHasWord = true;
    st.pendingSpace = 0;
    st.wordWidth = 0;
    st.wordMaxSize = 0;
  };
  float lastSize = firstSize;
  for (const RichSpan& span : spans) {
    float size = span.sizeFor(baseSize);
    lastSize = size;
    for (size_t i = 0; i < span.text.size();) {
      uint32_t cp = nextCodepoint(span.text, i);
      if (cp == '\n') {
        commitWord(size);
        endLine(size);
        continue;
      }
      if (cp == ' ' || cp == '\t') {
        commitWord(size);
        st.pendingSpace += glyphAdvance(' ', size, span.bold);
        continue;
      }
      st.wordWidth += glyphAdvance(cp, size, span.bold);
      st.wordMaxSize = std::max(st.wordMaxSize, size);
    }
  }
  commitWord(lastSize);
  // Runs even without text, so an empty label measures one line.
  endLine(lastSize);
  return ext;
}

float bestFitSize(const std::vector<RichSpan>& spans, Vector2 box, float minSize, float maxSize, bool wrap,
                  float lineSpacing) {
  // Rounded inwards to whole sizes; hi is never below lo.
  int lo = int(std::ceil(std::max(minSize, 1.0f))), hi = int(std::floor(std::max(maxSize, float(lo))));
  auto fits = [&](int size) {
    TextExtent e = measureText(spans, float(size), wrap ? box.x : 0, lineSpacing);
    return e.width <= box.x + 1e-3f && e.height <= box.y + 1e-3f;
  };
  if (!fits(lo)) return float(lo);
  while (lo < hi) {  // largest size that fits; fitting is monotonic in the size
    // Rounds up so that lo = mid always advances: lo 10 and hi 11 give 11.
    int mid = lo + (hi - lo + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return float(lo);
}

}  // namespace zk::ui
