#pragma once
// The panel every reward popup shows: a title, the coin and the plain reward, a video button with the
// multiplied amount and its multiplier badge (greyed out while no video can be played), and a plain collect
// button. The popups wire the buttons themselves.
#include "engine/math/vector3.h"

namespace zk {
class Transform;
class World;
}  // namespace zk
namespace zk::ui {
class Button;
class Label;
class RectTransform;
}  // namespace zk::ui

namespace UI {

struct MenuLook;

struct RewardPanel {
  zk::ui::RectTransform* panel = nullptr;
  zk::ui::Label* reward = nullptr;
  zk::ui::Button* video = nullptr;
  zk::ui::Label* multiplied = nullptr;
  zk::ui::Label* multiplier = nullptr;
  zk::ui::Button* collect = nullptr;
};

// "Panel" below parent, with "CollectWithVideoButton" (badge "Multiplier") and "CollectButton".
RewardPanel buildRewardPanel(zk::World& w, zk::Transform* parent, const MenuLook& look, const char* title);

// A full-screen shade that takes the taps meant for what lies behind the popup.
void buildPopupShade(zk::World& w, zk::ui::RectTransform* parent, const MenuLook& look);

}  // namespace UI
