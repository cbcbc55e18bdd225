#pragma once
// The cross-promotion banner's look on the main menu: a small card with the video over the game's name, at
// the right edge just above the screen's middle, clear of the tap hint, the bottom panel and the header in
// portrait and landscape. Pressable as <parent path>/CrossPromoBanner.
namespace zk {
class World;
}
namespace zk::ui {
class RectTransform;
}

namespace UI {

class CrossPromoBanner;
struct MenuLook;

CrossPromoBanner* buildCrossPromoBanner(zk::World& w, zk::ui::RectTransform* parent, const MenuLook& look);

}  // namespace UI
