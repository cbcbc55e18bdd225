#pragma once
// Text drawn in the element's rect. The renderer draws runs(): the text split into styled runs with their
// final colour (before group alpha) and font size. With auto-size the font size is the largest whole size
// between the min and max that fits the rect (by approximate metrics), else fontSize.
#include <string>
#include <vector>

#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace zk::ui {

struct TextRun {
  std::string text;
  Color color;     // the colour tag's rgb (or the label's), alpha = tag alpha x label alpha
  float fontSize;  // canvas units
  bool bold = false, italic = false;
};

class Label : public Graphic {
 public:
  GraphicKind kind() const override { return GraphicKind::Label; }

  const std::string& text() const { return text_; }
  void setText(std::string t);
  float fontSize() const { return fontSize_; }
  void setFontSize(float s);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment a) { alignment_ = a; }
  bool richText() const { return richText_; }
  void setRichText(bool on);
  bool wrap() const { return wrap_; }
  void setWrap(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float s);

  bool autoSize() const { return autoSize_; }
  float minFontSize() const { return minSize_; }
  float maxFontSize() const { return maxSize_; }
  void setAutoSize(bool on, float minSize = 10, float maxSize = 80);

  // For the current rect.
  float resolvedFontSize() const;
  const std::vector<TextRun>& runs() const;
  // The text without markup.
  std::string plainText() const;
  // Size of the text at fontSize without wrapping.
  Vector2 preferredSize() const;

  // Brings size and runs up to date for a rect of `box` canvas units (the UI pass calls this).
  void refresh(Vector2 box) const;

 private:
  friend class CanvasSystem;  // reads the cache right after refresh(box)
  std::string text_;
  float fontSize_ = 36;
  Alignment alignment_ = Alignment::MiddleCenter;
  bool richText_ = true;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  bool autoSize_ = false;
  float minSize_ = 10, maxSize_ = 80;

  mutable std::vector<RichSpan> spans_;
  mutable std::vector<TextRun> runs_;
  mutable bool spansDirty_ = true;
  mutable bool sizeDirty_ = true;
  mutable bool runsDirty_ = true;
  mutable Vector2 lastBox_{-1, -1};
  mutable float resolvedSize_ = 36;
  mutable Color lastColor_;
};

}  // namespace zk::ui
