#include "game/ui/cross_promo_banner_layout.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/animated_element.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_registry.h"
#include "engine/video/video_player.h"
#include "game/ui/cross_promo_banner.h"
#include "game/ui/main_menu_layout.h"
#include "game/ui/ui_parts.h"

namespace UI {

CrossPromoBanner* buildCrossPromoBanner(zk::World& w, zk::ui::RectTransform* parent, const MenuLook& look) {
  // A 16:9 video 340 wide over a one-line name. Anchored at the middle of the right edge and growing up:
  // in portrait (1080 x 1920 units) it sits between the tap hint and the title, in landscape (1920 x 1080)
  // right of the bottom panel's information view and under the header's band.
  const zk::Vector2 size{360, 250};
  const zk::Vector2 video{340, 191};
  zk::ui::RectTransform* rt = parts::node(w, "CrossPromoBanner", parent, size);
  rt->setAnchors({1, 0.5f}, {1, 0.5f});
  rt->setPivot({1, 0});
  rt->setAnchoredPosition({-24, 0});

  parts::image(w, "Back", rt, zk::ui::sprites::kPanel, look.palette.panel, size);
  zk::ui::RectTransform* screen = parts::node(w, "Video", rt, video);
  screen->setAnchors({0.5f, 1}, {0.5f, 1});
  screen->setPivot({0.5f, 1});
  screen->setAnchoredPosition({0, -10});
  auto* image = screen->gameObject()->addComponent<zk::ui::RawImage>();
  auto texture = std::make_shared<zk::Texture>();
  image->setTexture(texture);
  zk::ui::Label* name = parts::label(w, "Label", rt, "", look.type.caption, {size.x - 20, 44});
  name->setColor(look.palette.text);
  zk::ui::RectTransform* nameRt = parts::rectOf(name);
  nameRt->setAnchors({0.5f, 0}, {0.5f, 0});
  nameRt->setPivot({0.5f, 0});
  nameRt->setAnchoredPosition({0, 6});

  // The whole card takes the press.
  zk::ui::Image* hit = rt->gameObject()->addComponent<zk::ui::Image>();
  hit->setColor({0, 0, 0, 0});
  hit->setRaycastTarget(true);
  auto* button = rt->gameObject()->addComponent<zk::ui::Button>();
  auto* element = rt->gameObject()->addComponent<zk::ui::AnimatedElement>();
  element->startHidden = true;
  element->showMotion.scale = element->hideMotion.scale = true;
  auto* player = rt->gameObject()->addComponent<zk::video::VideoPlayer>();
  player->setTargetTexture(texture);

  auto* banner = rt->gameObject()->addComponent<CrossPromoBanner>();
  banner->_root = rt->gameObject();
  banner->_parent = parent->gameObject();
  banner->_uiElement = element;
  banner->_videoPlayer = player;
  banner->_rt = texture;
  banner->_displayText = name;
  button->onClick.addListener([banner] { banner->OnPointerClick(); }, banner);
  return banner;
}

}  // namespace UI
