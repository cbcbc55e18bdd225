#include "game/tools/rich_text_terminal.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace zarnok {
namespace {

struct NamedColour {
  std::string_view name;
  std::string_view sgr;  // the foreground part of an SGR sequence
};

constexpr std::array kColours{
    NamedColour{"black", "30"},       NamedColour{"red", "31"},          NamedColour{"green", "32"},
    NamedColour{"yellow", "33"},      NamedColour{"blue", "34"},         NamedColour{"magenta", "35"},
    NamedColour{"fuchsia", "35"},     NamedColour{"cyan", "36"},         NamedColour{"aqua", "36"},
    NamedColour{"white", "37"},       NamedColour{"grey", "90"},         NamedColour{"gray", "90"},
    NamedColour{"lime", "92"},        NamedColour{"orange", "38;5;208"}, NamedColour{"purple", "38;5;129"},
    NamedColour{"brown", "38;5;130"},
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa" (alpha ignored) as a 24-bit foreground; a name from the table; else empty.
std::string sgrOf(std::string_view colour) {
  if (colour.size() >= 2 && (colour.front() == '"' || colour.front() == '\'') && colour.back() == colour.front())
    colour = colour.substr(1, colour.size() - 2);
  if (!colour.empty() && colour[0] == '#' && (colour.size() == 7 || colour.size() == 9)) {
    int rgb[3];
    for (int i = 0; i < 3; i++) {
      int hi = hexDigit(colour[size_t(1 + 2 * i)]), lo = hexDigit(colour[size_t(2 + 2 * i)]);
      if (hi < 0 || lo < 0) return {};
      rgb[i] = hi * 16 + lo;
    }
    return "38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]);
  }
  std::string lower(colour);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const auto& c : kColours)
    if (c.name == lower) return std::string(c.sgr);
  return {};
}

class Styler {
 public:
  explicit Styler(bool ansi) : ansi_(ansi) {}

  // Consumes a tag at text[0] (which is '<') and answers its length, or 0 if it is not a tag.
  size_t tag(std::string_view text, std::string& out) {
    const size_t close = text.find('>');
    if (close == std::string_view::npos) return 0;
    const std::string_view body = text.substr(1, close - 1);
    if (body.starts_with("color=")) {
      colours_.push_back(sgrOf(body.substr(6)));
      emit(out);
    } else if (body == "/color") {
      if (colours_.empty()) return 0;
      colours_.pop_back();
      emit(out);
    } else if (body == "b" || body == "i") {
      (body == "b" ? bold_ : italic_)++;
      emit(out);
    } else if (body == "/b" || body == "/i") {
      int& depth = body == "/b" ? bold_ : italic_;
      if (depth == 0) return 0;
      depth--;
      emit(out);
    } else {
      return 0;
    }
    return close + 1;
  }

  void finish(std::string& out) {
    if (ansi_ && styled_) out += "\x1b[0m";
  }

 private:
  // Writes the whole current style after a reset, so closing a tag needs no memory of what it changed.
  void emit(std::string& out) {
    if (!ansi_) return;
    out += "\x1b[0";
    if (bold_ > 0) out += ";1";
    if (italic_ > 0) out += ";3";
    // An unknown colour inside a known one keeps the known one.
    auto known = std::find_if(colours_.rbegin(), colours_.rend(), [](const std::string& c) { return !c.empty(); });
    if (known != colours_.rend()) out += ";" + *known;
    out += "m";
    styled_ = bold_ > 0 || italic_ > 0 || known != colours_.rend();
  }

  bool ansi_;
  bool styled_ = false;
  int bold_ = 0, italic_ = 0;
  std::vector<std::string> colours_;
};

}  // namespace

std::string richTextForTerminal(std::string_view text, bool ansi) {
  std::string out;
  out.reserve(text.size() + 16);
  Styler styler(ansi);
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      if (size_t n = styler.tag(text.substr(i), out)) {
        i += n;
        continue;
      }
    }
    out += text[i++];
  }
  styler.finish(out);
  return out;
}

}  // namespace zarnok
