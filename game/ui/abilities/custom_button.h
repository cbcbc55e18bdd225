#pragma once
// A pressable tab with two looks, default and active: a sprite and a colour for the button's target image.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/sprite_registry.h"

namespace zk::ui {
class Button;
class Image;
}  // namespace zk::ui

namespace Abilities {

class CustomButton : public zk::Component {
 public:
  zk::ui::Button* Button = nullptr;  // on the same object, taken at creation
  zk::ui::SpriteId DefaultSprite = zk::ui::sprites::kPanel;
  zk::ui::SpriteId ActiveSprite = zk::ui::sprites::kPanel;
  zk::Color DefaultColor{1, 1, 1, 1};
  zk::Color ActiveColor{1, 1, 1, 1};

  void SetDefaultSprite();
  void SetActiveSprite();

  void awake() override;

 private:
  zk::ui::Image* TargetImage() const;
};

}  // namespace Abilities
