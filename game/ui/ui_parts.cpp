/*
 * Builds UI elements with shared defaults, each builder resting on a simpler one. node() creates a
 * sized object, image() and label() put a component on it, and arc() turns an image into a radial
 * gauge. The results ignore the pointer unless a caller turns raycasts back on.
 */
#include "game/ui/ui_parts.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_object.h"

namespace UI::parts {

zk::ui::RectTransform* rectOf(const zk::Component* c) {
  return c ? c->gameObject()->transformAs<zk::ui::RectTransform>() : nullptr;
}

zk::ui::RectTransform* node(zk::World& w, std::string name, zk::Transform* parent, zk::Vector2 size) {
  zk::ui::RectTransform* rt = zk::ui::createUiObject(w, std::move(name), parent);
  rt->setSizeDelta(size);
  return rt;
}

zk::ui::Image* image(zk::World& w, std::string name, zk::Transform* parent, zk::ui::SpriteId sprite, zk::Color color,
                     zk::Vector2 size) {
  auto* img = node(w, std::move(name), parent, size)->gameObject()->addComponent<zk::ui::Image>();
  img->setSprite(sprite);
  img->setColor(color);
  img->setRaycastTarget(false);
  return img;
}

zk::ui::Image* arc(zk::World& w, std::string name, zk::Transform* parent, zk::ui::SpriteId sprite, zk::Color color,
                   float diameter) {
  zk::ui::Image* img = image(w, std::move(name), parent, sprite, color, {diameter, diameter});
  img->setType(zk::ui::ImageType::Filled);
  img->setFillMethod(zk::ui::FillMethod::Radial360);
  img->setFillOrigin(zk::ui::Origin360::Top);
  // Starts empty: nothing of the arc shows until the caller raises the fill above 0.
  img->setFillAmount(0);
  return img;
}

zk::ui::Label* label(zk::World& w, std::string name, zk::Transform* parent, std::string text, float fontSize,
                     zk::Vector2 size) {
  auto* l = node(w, std::move(name), parent, size)->gameObject()->addComponent<zk::ui::Label>();
  l->setText(std::move(text));
  l->setFontSize(fontSize);
  // With both options off, markup in the text appears as plain characters and a line wider than
  // the given size runs on instead of breaking.
  l->setRichText(false);
  l->setWrap(false);
  l->setRaycastTarget(false);
  return l;
}

}  // namespace UI::parts
