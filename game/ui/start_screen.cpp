/*
 * Builds the start screen and keeps its best-distance line current. createStartScreen makes a
 * canvas with one stretched zone and puts the title, the hint and the distance under it, so
 * SetShown switches them all through the zone alone. The component sits on the canvas, outside
 * what it switches off.
 */
#include "game/ui/start_screen.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/ui/ui_parts.h"

namespace UI {

std::string StartScreen::BestDistanceText(int64_t metres) {
  // The empty result also tells RefreshBestDistance to switch the label off.
  return metres > 0 ? "best " + std::to_string(metres) + " m" : std::string();
}

bool StartScreen::shown() const { return _tapZone && _tapZone->activeSelf(); }

void StartScreen::start() {
  RefreshBestDistance();
  if (_tapHint)
    zk::tween::scaleTo(*_tapHint, _hintPulseScale, _hintPulseDuration).setLoops(-1, zk::tween::LoopType::Yoyo);
}

void StartScreen::SetShown(bool shown) {
  if (_tapZone) _tapZone->setActive(shown);
  // A run may have raised the best distance, so it is read again at each showing.
  if (shown) RefreshBestDistance();
}

void StartScreen::RefreshBestDistance() {
  if (!_bestDistanceText) return;
  // Calling an empty std::function throws, so it is tested first; having no source then looks the
  // same as having no distance.
  std::string text = BestDistance ? BestDistanceText(BestDistance()) : std::string();
  _bestDistanceText->gameObject()->setActive(!text.empty());
  _bestDistanceText->setText(std::move(text));
}

StartScreen* createStartScreen(zk::World& w, int sortingOrder) {
  namespace sprites = zk::ui::sprites;
  zk::ui::Canvas* canvas = zk::ui::createCanvas(w, "StartScreen", sortingOrder);
  // Lets presses through the whole canvas; otherwise the stretched zone could take the tap that
  // the main menu has to read.
  canvas->gameObject()->addComponent<zk::ui::OpacityGroup>()->setBlocksRaycasts(false);
  auto* screen = canvas->gameObject()->addComponent<StartScreen>();

  zk::ui::Image* zone =
      parts::image(w, "TapZone", &canvas->transform(), sprites::kWhite, {0.02f, 0.05f, 0.12f, 0.22f}, {0, 0});
  // Created with zero size, the zone gets its extent from its parent here.
  parts::rectOf(zone)->stretchToParent();
  screen->_tapZone = zone->gameObject();

  zk::ui::Label* title = parts::label(w, "Title", parts::rectOf(zone), "Zarnok", 150, {900, 200});
  parts::rectOf(title)->setAnchors({0.5f, 0.72f}, {0.5f, 0.72f});
  parts::rectOf(title)->setAnchoredPosition({0, 0});

  zk::ui::RectTransform* hint = parts::node(w, "TapHint", parts::rectOf(zone), {780, 180});
  hint->setAnchors({0.5f, 0.3f}, {0.5f, 0.3f});
  hint->setAnchoredPosition({0, 0});
  parts::image(w, "Panel", hint, sprites::kPanel, {0, 0, 0, 0.35f}, {780, 180});
  parts::label(w, "Text", hint, "tap to play", 96, {760, 160});
  screen->_tapHint = hint;

  zk::ui::Label* best = parts::label(w, "BestDistance", parts::rectOf(zone), "", 60, {800, 90});
  parts::rectOf(best)->setAnchors({0.5f, 0.3f}, {0.5f, 0.3f});
  // Shares the hint's anchor and sits 170 above it. The hint reaches 90 up, about 97 at the
  // default pulse scale of 1.08, and this line begins at 170 - 45 = 125, so they stay apart.
  parts::rectOf(best)->setAnchoredPosition({0, 170});
  screen->_bestDistanceText = best;
  return screen;
}

}  // namespace UI
