/*
 * Builds a message popup and opens or closes it on two static signals. The component sits on the
 * canvas object while everything visible hangs under a child root, and showing or hiding toggles
 * only that root. The component's own object therefore stays active, and update() can time the
 * message and close it.
 */
#include "game/ads/no_video_available_pop_up.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_object.h"

namespace Ads {

// The root's own active flag is the only record of the state; before a root is set the popup
// counts as hidden.
bool NoVideoAvailablePopUp::IsShown() const { return _root && _root->activeSelf(); }

void NoVideoAvailablePopUp::awake() {
  SetShown(false);  // a builder that sets _root later hides it itself
  _show = Show.Subscribe([this] { SetShown(true); });
  _hide = Hide.Subscribe([this] { SetShown(false); });
}

void NoVideoAvailablePopUp::update() {
  if (!IsShown()) return;
  // With _duration at 2 and frames of 0.5 s, the fourth frame reaches 2.0 and hides the message.
  _shownFor += world().time().unscaledDeltaTime;
  if (_shownFor >= _duration) SetShown(false);
}

void NoVideoAvailablePopUp::SetShown(bool shown) {
  // Reset on every call, so a Show while the message is already up gives it the full duration
  // again.
  _shownFor = 0;
  if (_root) _root->setActive(shown);
}

NoVideoAvailablePopUp* createNoVideoAvailablePopUp(zk::World& w) {
  zk::ui::Canvas* canvas =
      zk::ui::createCanvas(w, NoVideoAvailablePopUp::kCanvasName, NoVideoAvailablePopUp::kSortingOrder);
  auto* popUp = canvas->gameObject()->addComponent<NoVideoAvailablePopUp>();
  zk::ui::RectTransform* root = zk::ui::createUiObject(w, "Root", &canvas->transform());
  // Anchors at opposite corners with no extra size make the root fill the canvas.
  root->setAnchors({0, 0}, {1, 1});
  root->setSizeDelta({0, 0});
  popUp->_root = root->gameObject();
  popUp->_root->setActive(false);

  zk::ui::RectTransform* panel = zk::ui::createUiObject(w, "Panel", root);
  panel->setSizeDelta({820, 420});
  auto* back = panel->gameObject()->addComponent<zk::ui::Image>();
  back->setSprite(zk::ui::sprites::kPanel);
  back->setColor({0.1f, 0.1f, 0.16f, 0.94f});
  back->setRaycastTarget(true);  // a tap on the message does not reach the menu behind it

  zk::ui::RectTransform* text = zk::ui::createUiObject(w, "Message", panel);
  text->setSizeDelta({740, 200});
  text->setAnchoredPosition({0, 70});
  auto* message = text->gameObject()->addComponent<zk::ui::Label>();
  message->setText("No video available right now.\nPlease try again in a moment.");
  message->setFontSize(44);
  message->setWrap(true);
  message->setRaycastTarget(false);

  zk::ui::RectTransform* ok = zk::ui::createUiObject(w, "OkButton", panel);
  ok->setSizeDelta({300, 120});
  // With centred anchors and pivots the button spans -180 to -60 and the message -30 to 170, both
  // inside the panel's -210 to 210.
  ok->setAnchoredPosition({0, -120});
  auto* face = ok->gameObject()->addComponent<zk::ui::Image>();
  face->setSprite(zk::ui::sprites::kPanel);
  face->setColor({0.25f, 0.62f, 0.95f, 1});
  face->setRaycastTarget(true);
  auto* button = ok->gameObject()->addComponent<zk::ui::Button>();
  button->setTargetGraphic(face);
  // OK goes through the signal, so it closes the popup by the same path as any other caller of
  // Hide.
  button->onClick.addListener([] { NoVideoAvailablePopUp::Hide.Fire(); }, popUp);
  zk::ui::RectTransform* okText = zk::ui::createUiObject(w, "Text", ok);
  okText->setSizeDelta({300, 120});
  auto* okLabel = okText->gameObject()->addComponent<zk::ui::Label>();
  okLabel->setText("OK");
  okLabel->setFontSize(48);
  // This label is as large as the button face, so it must let taps through to it.
  okLabel->setRaycastTarget(false);
  return popUp;
}

}  // namespace Ads
