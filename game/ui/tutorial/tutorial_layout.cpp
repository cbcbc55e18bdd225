/*
 * Assembles the tutorial's interface in code and hands the finished pieces to a TutorialManager as
 * object pointers. buildTutorial() creates the canvas, puts the manager on it, builds the blocker,
 * the launch button, two captioned hints with hands and the upgrade mask, and finally switches
 * these five off. From then on the manager shows and hides them through its refs. The hole in the
 * mask places itself: a RectFollower subclass looks up the buy button by name at run time, so the
 * menu need not exist when this code runs.
 */
#include "game/ui/tutorial/tutorial_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_registry.h"
#include "engine/ui/ui_object.h"
#include "engine/ui/ui_press.h"
#include "game/ui/motion/image_for_hole_raycast.h"
#include "game/ui/tutorial/rect_follower.h"
#include "game/ui/tutorial/tutorial_arrow.h"
#include "game/ui/tutorial/tutorial_hand.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/ui_parts.h"

namespace Tutorial {

namespace parts = UI::parts;
namespace sprites = zk::ui::sprites;
using zk::ui::RectTransform;

namespace {

void place(RectTransform* rt, zk::Vector2 anchor, zk::Vector2 pos) {
  rt->setAnchors(anchor, anchor);
  rt->setAnchoredPosition(pos);
}

// Text with a drop shadow, centred at `pos` from `anchor`.
void caption(zk::World& w, const char* name, zk::Transform* parent, const std::string& t, const TutorialLook& look,
             zk::Vector2 anchor, zk::Vector2 pos) {
  RectTransform* box = parts::node(w, name, parent, {1000, 140});
  place(box, anchor, pos);
  // The shadow is a second label with the same text, made before the real one so that it lies
  // beneath it.
  zk::ui::Label* shadow = parts::label(w, "Shadow", box, t, look.fontSize, {1000, 140});
  shadow->setColor(look.shadow);
  parts::rectOf(shadow)->setAnchoredPosition({4, -6});
  parts::label(w, "Text", box, t, look.fontSize, {1000, 140})->setColor(look.text);
}

// A pointing hand drawn from rounded shapes: a finger up from a palm, the ripple behind the fingertip.
TutorialHand* hand(zk::World& w, zk::Transform* parent, const TutorialLook& look, zk::Vector2 anchor, zk::Vector2 pos) {
  RectTransform* root = parts::node(w, "Hand", parent, {220, 300});
  place(root, anchor, pos);
  zk::ui::Image* ripple = parts::image(w, "Ripple", root, sprites::kRing, look.ripple, {220, 220});
  parts::rectOf(ripple)->setAnchoredPosition({0, 90});
  RectTransform* shape = parts::node(w, "Shape", root, {220, 300});
  // One image carries the hand's fade; the other parts are its children and share its alpha through a group.
  zk::ui::Image* palm = parts::image(w, "Palm", shape, sprites::kPanel, look.hand, {150, 150});
  parts::rectOf(palm)->setAnchoredPosition({0, -60});
  // The finger is a child of the palm, so its offset adds to the palm's: -60 + 110 puts its centre
  // 50 above the root's.
  zk::ui::Image* finger = parts::image(w, "Finger", parts::rectOf(palm), sprites::kPanel, look.hand, {56, 170});
  parts::rectOf(finger)->setAnchoredPosition({-28, 110});
  auto* h = root->gameObject()->addComponent<TutorialHand>();
  // _mode keeps its TAP default and no stripe is set, so hands made here tap.
  h->_handParentTr = root;
  h->_handImg = palm;
  h->_circleImg = ripple;
  return h;
}

zk::ui::Image* fullScreen(zk::World& w, const char* name, zk::Transform* parent, zk::Color color) {
  zk::ui::Image* img = parts::image(w, name, parent, sprites::kWhite, color, {1080, 1920});
  parts::rectOf(img)->stretchToParent();
  // parts::image() turns raycasts off, but these layers have to catch touches even when their
  // colour is fully transparent.
  img->setRaycastTarget(true);
  return img;
}

// Finds the buy button once the menu has been built and keeps the hole on it.
class HoleOverBuyButton : public RectFollower {
 public:
  // Searches again on each call while target is empty, whether the menu is not built yet or the
  // object found has no Button. Until then follow() leaves the hole where it is.
  void lateUpdate() override {
    if (!target) {
      auto* buy = zk::ui::findUiByName(world().system<zk::ui::CanvasSystem>(), "BuySoft");
      if (buy) target = zk::Ref<zk::Component>(buy->gameObject()->getComponent<zk::ui::Button>());
    }
    follow();
  }
};

}  // namespace

TutorialManager* buildTutorial(zk::World& w, const TutorialLook& look) {
  zk::ui::Canvas* canvas = zk::ui::createCanvas(w, "Tutorial", look.sortingOrder);
  zk::Transform* root = &canvas->transform();
  // The manager sits on the canvas object itself, which is not among the pieces hidden at the end,
  // so its routine can run while they are off.
  auto* manager = canvas->gameObject()->addComponent<TutorialManager>();
  manager->_tutorialSettings.UpgradeAbilityType = look.upgradeAbility;
  TutorialUIRefs& refs = manager->_tutorialUIRefs;

  refs.Blocker = fullScreen(w, "Blocker", root, {0, 0, 0, 0})->gameObject();

  // The launch hint: the whole screen is its button, as the start screen's tap zone is.
  zk::ui::Image* launch = fullScreen(w, "ClickableBlocker", root, {0, 0, 0, 0});
  auto* launchButton = launch->gameObject()->addComponent<zk::ui::Button>();
  zk::Ref<TutorialManager> managerRef(manager);
  // The listener holds a Ref and tests it, so a press after the manager is gone does nothing.
  launchButton->onPress.addListener(
      [managerRef] {
        if (managerRef) managerRef->LaunchFromHint();
      },
      manager);
  refs.ClickableBlocker = launch->gameObject();

  RectTransform* launchTip = parts::node(w, "TapToLaunchTip", root, {1080, 1920});
  launchTip->stretchToParent();
  caption(w, "Caption", launchTip, look.tapToLaunch, look, {0.5f, 0.78f}, {0, 0});
  hand(w, launchTip, look, {0.5f, 0.36f}, {60, 0});
  refs.TapToLaunchTip = launchTip->gameObject();

  RectTransform* gearTip = parts::node(w, "SwitchGearTip", root, {1080, 1920});
  gearTip->stretchToParent();
  caption(w, "Caption", gearTip, look.switchGear, look, {0.5f, 0.78f}, {0, 0});
  hand(w, gearTip, look, {0.5f, 0.36f}, {60, 0});
  refs.SwitchGearTip = gearTip->gameObject();

  // The upgrade lesson: touches reach only the buy button, which a frame and a bobbing arrow point out.
  RectTransform* maskRect = parts::node(w, "UpgradeMask", root, {1080, 1920});
  maskRect->stretchToParent();
  auto* holeMask = maskRect->gameObject()->addComponent<UI::ImageForHoleRaycast>();
  holeMask->setColor({0, 0, 0, 0});
  holeMask->setRaycastTarget(true);
  RectTransform* hole = parts::node(w, "Hole", maskRect, {10, 10});
  // RectFollower writes offsets from the parent's bottom left corner, so anchors and pivot must
  // stay there; a centred pivot would shift the hole by half its size.
  hole->setAnchors({0, 0}, {0, 0});
  hole->setPivot({0, 0});
  hole->gameObject()->addComponent<UI::ImageHole>();
  auto* follower = hole->gameObject()->addComponent<HoleOverBuyButton>();
  // A button measuring 200 by 60 on this canvas gets a hole of 224 by 84.
  follower->padding = {12, 12};
  // An outline, so the button's own price stays readable inside it.
  struct Edge {
    const char* name;
    zk::Vector2 anchorMin, anchorMax;
  };
  constexpr float kLine = 10;
  for (const Edge& e : {Edge{"Top", {0, 1}, {1, 1}}, Edge{"Bottom", {0, 0}, {1, 0}}, Edge{"Left", {0, 0}, {0, 1}},
                        Edge{"Right", {1, 0}, {1, 1}}}) {
    RectTransform* edge = parts::rectOf(parts::image(w, e.name, hole, sprites::kWhite, look.highlight, {kLine, kLine}));
    // The anchors span one side of the hole and the size delta is added to that span. A 224 by 84
    // hole gets a top edge of 234 by 10 and a left edge of 10 by 94, and the edges follow when the
    // hole is resized.
    edge->setAnchors(e.anchorMin, e.anchorMax);
    edge->setSizeDelta({kLine, kLine});  // the stretched side runs a line past each corner
  }
  zk::ui::Image* arrow = parts::image(w, "Arrow", hole, sprites::kTriangle, look.highlight, {90, 70});
  RectTransform* arrowRect = parts::rectOf(arrow);
  arrowRect->setAnchors({0.5f, 1}, {0.5f, 1});
  arrowRect->setAnchoredPosition({0, 80});
  arrowRect->setLocalRotation(zk::Quaternion::euler(0, 0, 180));
  // TutorialArrow records its start position in awake(), so the placement comes first. With this
  // shift the arrow swings between 80 and 110 units above the hole's top edge.
  arrow->gameObject()->addComponent<TutorialArrow>()->_shift = {0, 30};
  caption(w, "Caption", maskRect, look.buyUpgrade, look, {0.5f, 0.3f}, {0, 0});
  refs.UpgradeMask = maskRect->gameObject();

  // Runs last because it reads the refs filled above. The hand and arrow animations start in
  // onEnable(), so showing a piece later starts them afresh.
  for (zk::GameObject* go :
       {refs.Blocker, refs.ClickableBlocker, refs.TapToLaunchTip, refs.SwitchGearTip, refs.UpgradeMask})
    go->setActive(false);
  return manager;
}

}  // namespace Tutorial
