/*
 * Splits marked-up label text into spans of one style each. parseRichText() scans for angle
 * brackets and hands plain stretches to Parser::text() and tag bodies to Parser::tag(). The parser
 * keeps a stack of open tags and derives the style of each stretch from the whole stack. A tag it
 * refuses comes back as ordinary text. stripRichText() joins the spans of the same parse, so both
 * agree on what counts as markup.
 */
#include "engine/ui/rich_text.h"

#include <charconv>
#include <cstdlib>

namespace zk::ui {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view unquote(std::string_view v) {
  // Needs two characters, so a lone quote stays, as do quotes that do not match.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool parseNumber(std::string_view s, float& out) {
  if (s.empty()) return false;
  // strtof needs a terminated string, which a view does not promise.
  std::string tmp(s);
  char* end = nullptr;
  out = std::strtof(tmp.c_str(), &end);
  // The whole input must be consumed, so "12px" fails. Zero is refused too, since an absoluteSize
  // of 0 means that none is set.
  return end == tmp.c_str() + tmp.size() && out > 0;
}

struct Style {
  std::optional<Color> color;
  float absoluteSize = 0;
  float relativeSize = 1;
  bool bold = false, italic = false;
  bool operator==(const Style& o) const {
    return color == o.color && absoluteSize == o.absoluteSize && relativeSize == o.relativeSize && bold == o.bold &&
           italic == o.italic;
  }
};

class Parser {
 public:
  explicit Parser(std::vector<RichSpan>& out) : out_(out) {}

  void text(std::string_view s) {
    if (s.empty()) return;
    Style st = current();
    // Merging makes "a<b></b>c" one span "ac", and joins a refused tag to the text around it.
    if (!out_.empty() && styleOf(out_.back()) == st) {
      out_.back().text.append(s);
      return;
    }
    RichSpan span;
    span.text.assign(s);
    span.color = st.color;
    span.absoluteSize = st.absoluteSize;
    span.relativeSize = st.relativeSize;
    span.bold = st.bold;
    span.italic = st.italic;
    out_.push_back(std::move(span));
  }

  // The tag without its angle brackets; false if it is not one we know (it then stays as text).
  bool tag(std::string_view t) {
    // Names match exactly, case and spaces included, so <B> stays as text.
    if (t == "b") return push(Kind::Bold, {});
    if (t == "i") return push(Kind::Italic, {});
    if (t == "/b") return pop(Kind::Bold);
    if (t == "/i") return pop(Kind::Italic);
    if (t == "/color") return pop(Kind::Color);
    if (t == "/size") return pop(Kind::Size);
    if (t.starts_with("color=")) {
      auto c = parseHexColor(unquote(t.substr(6)));
      if (!c) return false;
      Style s;
      s.color = c;
      return push(Kind::Color, s);
    }
    if (t.starts_with("size=")) {
      std::string_view v = unquote(t.substr(5));
      Style s;
      float n = 0;
      if (v.ends_with('%')) {
        if (!parseNumber(v.substr(0, v.size() - 1), n)) return false;
        // "150%" becomes 1.5.
        s.relativeSize = n / 100.0f;
      } else {
        if (!parseNumber(v, n)) return false;
        s.absoluteSize = n;
      }
      return push(Kind::Size, s);
    }
    return false;
  }

 private:
  enum class Kind { Bold, Italic, Color, Size };
  // One open tag. Only the value field that belongs to its kind is read; bold and italic need
  // none.
  struct Open {
    Kind kind;
    Style value;
  };
  static Style styleOf(const RichSpan& s) { return {s.color, s.absoluteSize, s.relativeSize, s.bold, s.italic}; }
  Style current() const {
    Style st;
    // Replays the open tags from outermost to innermost, so closing one brings back what it
    // covered. Size 20 with 150% inside gives an absolute 30; 50% with 200% inside gives a
    // relative 1; 50% with size 20 inside gives 20.
    for (const Open& o : stack_) switch (o.kind) {
        case Kind::Bold:
          st.bold = true;
          break;
        case Kind::Italic:
          st.italic = true;
          break;
        case Kind::Color:
          st.color = o.value.color;
          break;
        case Kind::Size:
          // A relative size scales whatever size is in force; an absolute one replaces it.
          if (o.value.absoluteSize > 0) {
            st.absoluteSize = o.value.absoluteSize;
            st.relativeSize = 1;
          } else if (st.absoluteSize > 0) {
            st.absoluteSize *= o.value.relativeSize;
          } else {
            st.relativeSize *= o.value.relativeSize;
          }
          break;
      }
    return st;
  }
  bool push(Kind k, Style v) {
    stack_.push_back({k, v});
    return true;
  }
  bool pop(Kind k) {
    // Closes the innermost tag of this kind even when others were opened after it: after
    // <b><i></b> italic is still in force. Testing before the decrement keeps the unsigned index
    // valid on an empty stack.
    for (size_t i = stack_.size(); i-- > 0;)
      if (stack_[i].kind == k) {
        stack_.erase(stack_.begin() + std::ptrdiff_t(i));
        return true;
      }
    return false;
  }
  std::vector<RichSpan>& out_;
  std::vector<Open> stack_;
};

}  // namespace

std::optional<Color> parseHexColor(std::string_view s) {
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
  float c[4] = {1, 1, 1, 1};
  // Runs over three or four digit pairs; with three, alpha keeps its 1. The pair "80" is 8 * 16 +
  // 0 = 128, or about 0.502.
  for (size_t i = 0; i < (s.size() - 1) / 2; i++) {
    int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[i] = float(hi * 16 + lo) / 255.0f;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

std::vector<RichSpan> parseRichText(std::string_view text, bool richText) {
  std::vector<RichSpan> out;
  Parser p(out);
  // Empty text gives no span at all, here and in the markup case.
  if (!richText) {
    p.text(text);
    return out;
  }
  size_t i = 0, plainStart = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      i++;
      continue;
    }
    size_t close = text.find('>', i + 1);
    size_t nextOpen = text.find('<', i + 1);
    // No '>' is left, so no further tag can follow; the rest goes out as text after the loop.
    if (close == std::string_view::npos) break;
    // In "a < b <i>" the first '<' is literal. The scan restarts at the second, while plainStart
    // stays put so that the skipped part is still emitted.
    if (nextOpen != std::string_view::npos && nextOpen < close) {
      i = nextOpen;
      continue;
    }
    std::string_view body = text.substr(i + 1, close - i - 1);
    // Text before the tag belongs to the style in force before it.
    std::string_view before = text.substr(plainStart, i - plainStart);
    // Must come before tag(), which changes the stack that text() reads.
    p.text(before);
    if (!p.tag(body)) p.text(text.substr(i, close + 1 - i));  // not a tag we know: it stays as text
    plainStart = i = close + 1;
  }
  // When the text ends in a tag, plainStart equals its length, which substr allows; text() ignores
  // the empty result. Tags still open here need no closing.
  p.text(text.substr(plainStart));
  return out;
}

std::string stripRichText(std::string_view text) {
  std::string out;
  for (const RichSpan& s : parseRichText(text, true)) out += s.text;
  return out;
}

}  // namespace zk::ui
