#pragma once
// Text placed in the world (distance markers along the track). The text is centred on the object's position;
// `height` is the world height of a line of text.
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace zk {

class WorldLabel : public Component {
 public:
  WorldLabel() = default;
  explicit WorldLabel(std::string text, float height = 1.0f) : text_(std::move(text)), height_(height) {}

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  Color outlineColor() const { return outline_; }
  // A transparent outline colour draws none.
  void setOutlineColor(Color c) { outline_ = c; }
  float height() const { return height_; }
  void setHeight(float h) { height_ = h > 0 ? h : height_; }
  bool bold() const { return bold_; }
  void setBold(bool b) { bold_ = b; }
  // Billboards turn to face the camera; otherwise the text lies in the object's x/y plane, read from -z.
  bool billboard() const { return billboard_; }
  void setBillboard(bool b) { billboard_ = b; }
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }

  void onEnable() override;
  void onDisable() override;

 private:
  std::string text_;
  Color color_ = Color::white();
  Color outline_{0, 0, 0, 0.6f};
  float height_ = 1.0f;
  bool bold_ = true;
  bool billboard_ = true;
  bool visible_ = true;
};

}  // namespace zk
