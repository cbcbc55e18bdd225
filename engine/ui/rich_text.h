#pragma once
// Rich-text markup of labels: <color=#rrggbb> or <color=#rrggbbaa>, <size=n> (units) or <size=n%>, <b>, <i>,
// each closed by its </tag>; tags nest. Anything that is not a well-formed known tag, and a closing tag with
// nothing open, stays in the text as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace zk::ui {

// A piece of text in one style, as written in the markup.
struct RichSpan {
  std::string text;
  std::optional<Color> color;  // from a colour tag; none: the label's colour
  float absoluteSize = 0;      // from <size=n>; 0: none
  float relativeSize = 1;      // from <size=n%>
  bool bold = false, italic = false;

  // The font size of this span for a label of base size `base`.
  float sizeFor(float base) const { return absoluteSize > 0 ? absoluteSize : base * relativeSize; }
};

// With richText false the whole text is one plain span. Adjacent spans of the same style are merged.
std::vector<RichSpan> parseRichText(std::string_view text, bool richText = true);
// The text without its markup.
std::string stripRichText(std::string_view text);
// "#rrggbb" or "#rrggbbaa" (case-insensitive).
std::optional<Color> parseHexColor(std::string_view s);

}  // namespace zk::ui
