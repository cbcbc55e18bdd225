/*
 * Builds the no-internet popup in code and switches it on and off through two static signals, so
 * callers need no pointer to it. The component sits on the canvas object and toggles only the root
 * below it, which leaves its own object active while the popup is hidden.
 */
#include "game/settings/no_internet_connection_pop_up.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_object.h"

namespace UI {

bool NoInternetConnectionPopUp::IsShown() const { return root && root->activeSelf(); }

void NoInternetConnectionPopUp::awake() {
  _instance = this;
  SetShown(false);
  Show.Subscribe([this] { SetShown(true); }).addTo(this);
  Hide.Subscribe([this] { SetShown(false); }).addTo(this);
}

void NoInternetConnectionPopUp::onDestroy() {
  // If a newer popup has already taken the slot, destroying the older one must not clear it.
  if (_instance.get() == this) _instance.reset();
}

void NoInternetConnectionPopUp::SetShown(bool shown) {
  // The root is null until the builder assigns it, so an early call does nothing.
  if (root) root->setActive(shown);
}

NoInternetConnectionPopUp* createNoInternetConnectionPopUp(zk::World& w) {
  zk::ui::Canvas* canvas =
      zk::ui::createCanvas(w, NoInternetConnectionPopUp::kCanvasName, NoInternetConnectionPopUp::kSortingOrder);
  auto* popUp = canvas->gameObject()->addComponent<NoInternetConnectionPopUp>();
  zk::ui::RectTransform* rootRt = zk::ui::createUiObject(w, "Root", &canvas->transform());
  // Anchors at opposite corners with no extra size stretch the root over the whole canvas.
  rootRt->setAnchors({0, 0}, {1, 1});
  rootRt->setSizeDelta({0, 0});
  popUp->root = rootRt->gameObject();
  // Awake cannot hide the root if it runs before the assignment above, so it is hidden here as
  // well.
  popUp->root->setActive(false);

  // Just under the header, clear of the centre where a tap starts a run and of the settings panel's buttons:
  // only its own panel takes presses.
  zk::ui::RectTransform* panel = zk::ui::createUiObject(w, "Panel", rootRt);
  // Both anchors sit at the top centre, so the panel keeps its size and its distance from the top
  // edge on any canvas height.
  panel->setAnchors({0.5f, 1}, {0.5f, 1});
  panel->setSizeDelta({900, 280});
  panel->setAnchoredPosition({0, -440});
  auto* back = panel->gameObject()->addComponent<zk::ui::Image>();
  back->setSprite(zk::ui::sprites::kPanel);
  back->setColor({0.42f, 0.1f, 0.14f, 0.96f});
  back->setRaycastTarget(true);  // a tap on the message does not reach the menu behind it

  zk::ui::RectTransform* text = zk::ui::createUiObject(w, "Message", panel);
  text->setSizeDelta({820, 130});
  text->setAnchoredPosition({0, 55});
  auto* message = text->gameObject()->addComponent<zk::ui::Label>();
  message->setText("No internet connection.\nCheck your network and try again.");
  message->setFontSize(44);
  message->setWrap(true);
  message->setRaycastTarget(false);

  zk::ui::RectTransform* ok = zk::ui::createUiObject(w, "OkButton", panel);
  ok->setSizeDelta({260, 96});
  ok->setAnchoredPosition({0, -78});
  auto* face = ok->gameObject()->addComponent<zk::ui::Image>();
  face->setSprite(zk::ui::sprites::kPanel);
  face->setColor({0.95f, 0.95f, 0.98f, 1});
  // The face must take presses for the button to be clicked; the label over it is switched off as
  // a target so that it does not catch them.
  face->setRaycastTarget(true);
  auto* button = ok->gameObject()->addComponent<zk::ui::Button>();
  button->setTargetGraphic(face);
  // Closing only hides the root, so the next refused action can show the popup again.
  button->onClick.addListener([popUp] { popUp->Close(); }, popUp);
  zk::ui::RectTransform* okText = zk::ui::createUiObject(w, "Text", ok);
  okText->setSizeDelta({260, 96});
  auto* okLabel = okText->gameObject()->addComponent<zk::ui::Label>();
  okLabel->setText("OK");
  okLabel->setFontSize(46);
  okLabel->setColor({0.42f, 0.1f, 0.14f, 1});
  okLabel->setRaycastTarget(false);
  return popUp;
}

}  // namespace UI
