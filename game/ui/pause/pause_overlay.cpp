/*
 * Builds the overlay's object tree and hands its parts to the PauseScreen component that shows and
 * hides them. Each helper makes one child and places it; the graphics from image and text ignore
 * the pointer, which leaves the veil alone to take presses.
 */
#include "game/ui/pause/pause_overlay.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/ui/pause/pause_screen.h"

namespace UI {
namespace {

namespace sprites = zk::ui::sprites;

zk::ui::RectTransform* node(zk::World& w, const char* name, zk::Transform* parent, zk::Vector2 size, zk::Vector2 at) {
  zk::ui::RectTransform* rt = zk::ui::createUiObject(w, name, parent);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(at);
  return rt;
}

zk::ui::Image* image(zk::World& w, const char* name, zk::Transform* parent, zk::Color color, zk::Vector2 size,
                     zk::Vector2 at) {
  auto* img = node(w, name, parent, size, at)->gameObject()->addComponent<zk::ui::Image>();
  img->setSprite(sprites::kPanelSmall);
  img->setColor(color);
  img->setRaycastTarget(false);
  return img;
}

zk::GameObject* text(zk::World& w, const char* name, zk::Transform* parent, const std::string& t, zk::Color color,
                     float size) {
  // The box is 1.4 times the font size high, so size 190 gives 266. Both texts share one place
  // because the count-in shows them in turn.
  zk::ui::RectTransform* rt = node(w, name, parent, {1000, size * 1.4f}, {0, -80});
  auto* l = rt->gameObject()->addComponent<zk::ui::Label>();
  l->setText(t);
  l->setFontSize(size);
  l->setColor(color);
  l->setRichText(false);
  l->setWrap(false);
  l->setRaycastTarget(false);
  return rt->gameObject();
}

}  // namespace

PauseScreen* createPauseScreen(zk::World& w, const PauseLook& look) {
  w.beginBatch();
  zk::ui::Canvas* canvas = zk::ui::createCanvas(w, "PauseScreen", PauseLook::kSortingOrder);
  zk::ui::RectTransform* root = node(w, "Root", &canvas->transform(), {0, 0}, {0, 0});
  root->setAnchors({0, 0}, {1, 1});
  auto* veil = root->gameObject()->addComponent<zk::ui::Image>();
  veil->setSprite(sprites::kWhite);
  veil->setColor(look.veil);
  veil->setRaycastTarget(true);  // nothing under the overlay can be pressed while it is up
  // The pause sign: two bars above the texts.
  image(w, "SignLeft", root, look.sign, {70, 220}, {-60, 260});
  // Centres 120 apart and bars 70 wide leave a gap of 50.
  image(w, "SignRight", root, look.sign, {70, 220}, {60, 260});
  // The component sits on the canvas, so hiding Root does not switch off the component itself.
  auto* pause = canvas->gameObject()->addComponent<PauseScreen>();
  // PauseScreen::awake hides these three objects and skips null ones, so they must be set before
  // it runs.
  pause->_root = root->gameObject();
  pause->_readyText = text(w, "ReadyText", root, look.readyText, look.ready, look.textSize);
  pause->_goText = text(w, "GoText", root, look.goText, look.go, look.textSize * 1.2f);
  w.endBatch();
  return pause;
}

}  // namespace UI
