/*
 * Keeps a label's styled runs and resolved font size as a cache that is rebuilt on demand. Setters
 * store values and raise dirty flags; refresh() then works in order, from text to spans, from
 * spans and box to size, and from those to each run's size and colour, redoing a stage only when
 * its inputs changed.
 */
#include "engine/ui/label.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text_metrics.h"

namespace zk::ui {

void Label::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  spansDirty_ = true;
}

void Label::setFontSize(float s) {
  if (s == fontSize_) return;
  fontSize_ = s;
  sizeDirty_ = true;
}

void Label::setRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  spansDirty_ = true;
}

void Label::setWrap(bool on) {
  wrap_ = on;
  sizeDirty_ = true;
}

void Label::setLineSpacing(float s) {
  lineSpacing_ = s;
  sizeDirty_ = true;
}

void Label::setAutoSize(bool on, float minSize, float maxSize) {
  autoSize_ = on;
  minSize_ = minSize;
  // A maximum below the minimum is raised to it: (20, 10) becomes 20 to 20.
  maxSize_ = maxSize < minSize ? minSize : maxSize;
  sizeDirty_ = true;
}

void Label::refresh(Vector2 box) const {
  if (spansDirty_) {
    spans_ = parseRichText(text_, richText_);
    spansDirty_ = false;
    // New spans may fit at another size, and the rebuilt runs have no size or colour yet, so both
    // later stages must follow.
    sizeDirty_ = true;
    runsDirty_ = true;
    runs_.clear();
    runs_.resize(spans_.size());
    for (size_t i = 0; i < spans_.size(); i++) {
      runs_[i].text = spans_[i].text;
      runs_[i].bold = spans_[i].bold;
      runs_[i].italic = spans_[i].italic;
    }
  }
  if (sizeDirty_ || !(box == lastBox_)) {
    float size = autoSize_ ? bestFitSize(spans_, box, minSize_, maxSize_, wrap_, lineSpacing_) : fontSize_;
    if (size != resolvedSize_) runsDirty_ = true;
    resolvedSize_ = size;
    lastBox_ = box;
    sizeDirty_ = false;
  }
  // Colour setters raise no flag, so a change is found by comparing with the colour last applied.
  Color c = color();
  if (runsDirty_ || !(c == lastColor_)) {
    for (size_t i = 0; i < spans_.size(); i++) {
      const RichSpan& s = spans_[i];
      runs_[i].fontSize = s.sizeFor(resolvedSize_);
      runs_[i].color = s.color ? Color{s.color->r, s.color->g, s.color->b, s.color->a * c.a} : c;
    }
    lastColor_ = c;
    runsDirty_ = false;
  }
}

float Label::resolvedFontSize() const {
  refresh(rectTransform() ? rectTransform()->rect().size() : Vector2{});
  return resolvedSize_;
}

const std::vector<TextRun>& Label::runs() const {
  refresh(rectTransform() ? rectTransform()->rect().size() : Vector2{});
  return runs_;
}

std::string Label::plainText() const { return richText_ ? stripRichText(text_) : text_; }

Vector2 Label::preferredSize() const {
  // Reusing the last box brings the spans up to date without fitting to a different rect.
  refresh(lastBox_);
  TextExtent e = measureText(spans_, fontSize_, 0, lineSpacing_);
  return {e.width, e.height};
}

}  // namespace zk::ui
