/*
 * Assembles the play screen's objects in code and wires them into the components that drive them.
 * createPlayScreen makes the canvas and puts the gear dial on it; createCheerfulWords builds the
 * praise word separately under whatever parent the caller gives. The dial is a stack of concentric
 * parts around one root: fixed ones are turned here, while the moving ones are stored in
 * GearState2UI, each under a node of its own that can be turned about the dial's centre.
 */
#include "game/ui/play_screen.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/ui/cheerful_words_popup.h"
#include "game/ui/gear_state_2_ui.h"
#include "game/ui/ui_parts.h"

namespace UI {

namespace sprites = zk::ui::sprites;
using zk::Color;

namespace {

// A short bar standing on the rim of a rotating element, pointing at its angle.
void rimMark(zk::World& w, zk::ui::RectTransform* at, Color c, zk::Vector2 size, float inset) {
  // The mark hangs from the middle of the parent's top edge, so turning the parent carries it
  // round the rim. A positive inset pushes it outwards: size 44 with inset 2 reaches from 2 units
  // outside the rim to 42 inside it.
  zk::ui::Image* mark = parts::image(w, "Mark", at, sprites::kWhite, c, size);
  auto* rt = parts::rectOf(mark);
  rt->setAnchors({0.5f, 1}, {0.5f, 1});
  rt->setPivot({0.5f, 1});
  rt->setAnchoredPosition({0, inset});
}

}  // namespace

GearState2UI* createGearDial(zk::World& w, zk::Transform* parent, const GearDialLook& look) {
  const float D = look.diameter;
  zk::ui::RectTransform* root = parts::node(w, "GearDial", parent, {D, D});
  // Placed from the bottom centre: with the default position 380 and diameter 440, the dial's
  // lowest point is 380 - 220 = 160 units up.
  root->setAnchors({0.5f, 0}, {0.5f, 0});
  root->setAnchoredPosition(look.position);
  auto* hud = root->gameObject()->addComponent<GearState2UI>();
  hud->startAngle = look.startAngle;
  hud->finishAngle = look.finishAngle;
  hud->filling = look.filling;
  hud->greenZoneColor = look.timerColor;
  hud->boostZoneColor = look.goodColor;
  hud->superBoostZoneColor = look.perfectColor;
  hud->blinkShiftDuration = look.blinkShiftDuration;
  hud->blinkShiftBackDuration = look.blinkShiftBackDuration;
  hud->scaleUpAmount = look.scaleUpAmount;
  hud->scaleUpDuration = look.scaleUpDuration;
  hud->scaleUpBackDuration = look.scaleUpBackDuration;
  hud->scaleDownAmount = look.scaleDownAmount;
  hud->scaleDownDuration = look.scaleDownDuration;
  hud->scaleDownBackDuration = look.scaleDownBackDuration;

  // The inner rings are smaller than the dial so that the good zone's thin ring, at full diameter,
  // has the rim to itself.
  const float arcD = D * 0.86f;
  // The fill is a share of a full circle: from 135 to -135 is 270 degrees, or 0.75.
  const float span = std::fabs(look.startAngle - look.finishAngle) / 360.0f;
  parts::image(w, "Back", root, sprites::kCircle, look.backColor, {D, D});
  // The dial's whole span, under the zones.
  zk::ui::Image* track = parts::arc(w, "Track", root, sprites::kRing, look.trackColor, arcD);
  // Angles grow counter-clockwise, so a start above the finish means a clockwise fill: from 135 it
  // covers 270 degrees and ends at -135. Swapping the two angles reverses the direction and keeps
  // the span.
  parts::rectOf(track)->setLocalRotationZ(look.startAngle);
  track->setFillClockwise(look.startAngle > look.finishAngle);
  track->setFillAmount(span);

  // The good zone on the outer rim. The zone rule grows its fill away from the finish angle; mirrored, that
  // runs back over the dial, so the zone ends at the finish.
  hud->boostZoneImage = parts::arc(w, "GoodZone", root, sprites::kRingThin, Color::white(), D);
  hud->boostZoneImage->transform().setLocalScale({-1, 1, 1});

  // The timer arc and its mark are children of the tick, so one rotation moves both and they
  // cannot drift apart.
  hud->tickStart = parts::node(w, "TickStart", root, {arcD, arcD});
  hud->greenZone = parts::arc(w, "TimerArc", hud->tickStart, sprites::kRing, Color::white(), arcD);
  rimMark(w, hud->tickStart, Color::white(), {8, 44}, 2);

  hud->tickSuperFinish = parts::node(w, "TickSuperFinish", root, {arcD, arcD});
  hud->superBoostZoneImage = parts::arc(w, "PerfectZone", hud->tickSuperFinish, sprites::kRing, Color::white(), arcD);
  // The flash covers the same ring as the perfect zone and starts with zero alpha, so it is unseen
  // until its colour changes.
  hud->shiftTopImage = parts::arc(w, "PerfectFlash", hud->tickSuperFinish, sprites::kRing, {1, 1, 1, 0}, arcD);

  hud->tickFinish = parts::node(w, "TickFinish", root, {D, D});
  rimMark(w, hud->tickFinish, look.finishMarkColor, {10, 70}, 4);

  hud->tickGreenFinish = parts::node(w, "Needle", root, {arcD, arcD});
  hud->tickGreenFinishImg =
      parts::image(w, "NeedleImage", hud->tickGreenFinish, sprites::kNeedle, Color::white(), {26, arcD * 0.52f});
  // The pivot at the foot keeps the needle's base on the hub while its parent turns. Its length,
  // 0.52 of the ring's diameter, takes the tip just past the ring's edge at 0.5.
  parts::rectOf(hud->tickGreenFinishImg)->setPivot({0.5f, 0});
  parts::image(w, "Hub", root, sprites::kCircle, Color::white(), {46, 46});

  hud->gearLabel = parts::label(w, "GearLabel", root, GearState2UI::GearText(0, 0), 76, {240, 100});
  parts::rectOf(hud->gearLabel)->setAnchoredPosition({0, -D * 0.3f});
  return hud;
}

CheerfulWords::CheerfulWordsPopup* createCheerfulWords(zk::World& w, zk::Transform* parent,
                                                       const CheerfulWords::WordAsset& words) {
  zk::ui::RectTransform* root = parts::node(w, "CheerfulWords", parent, {1000, 220});
  root->setAnchoredPosition({0, 420});
  auto* group = root->gameObject()->addComponent<zk::ui::OpacityGroup>();
  group->setBlocksRaycasts(false);
  // A dark copy under the word keeps it readable over the bright sky and water.
  zk::ui::Label* shadow = parts::label(w, "Shadow", root, "", 120, {1000, 220});
  shadow->setColor({0.08f, 0.05f, 0.2f, 0.75f});
  // Six units right and down; the shadow has the word's size and box, so the two line up apart
  // from this offset.
  parts::rectOf(shadow)->setAnchoredPosition({6, -6});
  zk::ui::Label* text = parts::label(w, "Word", root, "", 120, {1000, 220});
  text->setColor({1.0f, 0.82f, 0.2f, 1});
  auto* popup = root->gameObject()->addComponent<CheerfulWords::CheerfulWordsPopup>();
  popup->_wordAsset = words;
  popup->_textCG = group;
  popup->_wordText = text;
  popup->_shadowText = shadow;
  return popup;
}

PlayScreen createPlayScreen(zk::World& w, const GearDialLook& look, int sortingOrder) {
  PlayScreen s;
  s.canvas = zk::ui::createCanvas(w, "PlayScreen", sortingOrder);
  // Taps on the play screen are shifts: nothing on it takes the pointer.
  s.canvas->gameObject()->addComponent<zk::ui::OpacityGroup>()->setBlocksRaycasts(false);
  // Only the canvas and the dial are filled in; words stays null in the returned struct.
  s.gearDial = createGearDial(w, &s.canvas->transform(), look);
  return s;
}

}  // namespace UI
