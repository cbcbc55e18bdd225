/*
 * Builds the whole daily game in code: each helper makes nodes under the canvas, adds components
 * and fills in their fields. Everything happens inside one outer batch, so no component wakes with
 * a field still unset, and the smaller batches in the helpers nest within it. The board comes
 * first, then the two popups and last the manager. The parts share no state here beyond the canvas
 * and the look; at run time they find each other through instances and signals.
 */
#include "game/minigame/daily_game_layout.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics2d/world2d.h"
#include "engine/physics2d_components/collider_2d.h"
#include "engine/physics2d_components/physics_root_2d.h"
#include "engine/physics2d_components/rigidbody_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/minigame/ball.h"
#include "game/minigame/daily_reward_pop_up.h"
#include "game/minigame/daily_reward_time_pop_up.h"
#include "game/minigame/mini_game_mg1.h"
#include "game/minigame/pin.h"
#include "game/minigame/zone_drop.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/ui/abilities/ability_tabs_layout.h"
#include "game/ui/main_menu_layout.h"
#include "game/ui/rewards/reward_panel_layout.h"
#include "game/ui/ui_parts.h"

namespace MiniGame {

namespace {

namespace sprites = zk::ui::sprites;
namespace parts = UI::parts;
using zk::ui::RectTransform;

// The board in canvas units (100 to the metre): 1000 x 1600, the floor 750 below its middle.
constexpr float kWidth = 1000, kHeight = 1600, kFloorY = -750;
constexpr int kZones = 5;
// 1000 / 5 gives zones 200 wide, four times the width of the ball.
constexpr float kZoneWidth = kWidth / kZones, kZoneHeight = 150;
constexpr float kBallSize = 50, kBallStartY = 660;

// Makes an image, moves it to a position relative to its parent and tags it if asked. The tag is
// what Ball's contact code compares, so "Pin" and "Divider" must match the strings there.
RectTransform* placed(zk::World& w, const std::string& name, zk::Transform* parent, zk::Vector2 at, zk::Vector2 size,
                      zk::ui::SpriteId sprite, zk::Color color, const char* tag = nullptr) {
  zk::ui::Image* img = parts::image(w, name, parent, sprite, color, size);
  RectTransform* rt = parts::rectOf(img);
  rt->setAnchoredPosition(at);
  if (tag) rt->gameObject()->setTag(tag);
  return rt;
}

// Adds a collider of the given class to an existing node. A sensor reports contacts without
// blocking the ball, which is how the zones differ from walls, floor, dividers and pins.
template <class C>
C* collider(zk::World& w, RectTransform* rt, bool sensor, zk::physics2d::Material material = {}) {
  w.beginBatch();  // a collider reads its settings when it wakes
  C* c = rt->gameObject()->addComponent<C>();
  c->isSensor = sensor;
  c->material = material;
  w.endBatch();
  return c;
}

zk::ui::Label* caption(zk::World& w, const char* name, zk::Transform* parent, const char* text, float size,
                       zk::Vector2 box, zk::Vector2 at, zk::Color color) {
  zk::ui::Label* l = parts::label(w, name, parent, text, size, box);
  l->setColor(color);
  l->setAlignment(zk::ui::Alignment::MiddleCenter);
  parts::rectOf(l)->setAnchoredPosition(at);
  return l;
}

// Makes two nested full-size nodes: a holder that carries the popup's component and a "Root" below
// it that holds the visible parts. Hiding the popup switches off Root only, so the component on
// the holder stays active and can still hear the signal that shows it again. The node names are
// part of the fixed paths to the buttons.
RectTransform* popupRoot(zk::World& w, RectTransform* canvas, const char* name, const UI::MenuLook& look,
                         RectTransform** holderOut) {
  RectTransform* holder = parts::node(w, name, canvas, {1080, 1920});
  holder->stretchToParent();
  RectTransform* root = parts::node(w, "Root", holder, {1080, 1920});
  root->stretchToParent();
  UI::buildPopupShade(w, root, look);
  *holderOut = holder;
  return root;
}

// Builds from back to front: panel, walls, floor, zones, dividers, pins, ball, tap area. The
// MiniGameMg1 component is added last and given pointers to what it controls.
MiniGameMg1* buildBoard(zk::World& w, RectTransform* canvas, const UI::MenuLook& look, uint32_t seed) {
  RectTransform* view = parts::node(w, "Board", canvas, {kWidth, kHeight});
  // Added before any collider or body below it; its pixelsPerMetre also converts the swing limits
  // further down.
  auto* root = view->gameObject()->addComponent<zk::PhysicsRoot2D>();
  parts::image(w, "Back", view, sprites::kPanel, look.palette.panel, {kWidth + 40, kHeight + 40});

  const zk::Color wallColor = look.palette.panelRaised;
  for (float x : {-kWidth / 2, kWidth / 2})
    collider<zk::EdgeCollider2D>(w, placed(w, "Wall", view, {x, 0}, {8, kHeight}, sprites::kWhite, wallColor), false);
  collider<zk::EdgeCollider2D>(w, placed(w, "Floor", view, {0, kFloorY}, {kWidth, 8}, sprites::kWhite, wallColor),
                               false);

  // The zones side by side over the whole floor, so wherever the ball rests it rests in one.
  std::vector<ZoneDrop*> zones;
  for (int i = 0; i < kZones; ++i) {
    // Centre of zone i: the first is at -500 + 200 * 0.5 = -400 and the last at -500 + 200 * 4.5 =
    // 400, so the outer edges meet the walls at -500 and 500.
    const float x = -kWidth / 2 + kZoneWidth * (float(i) + 0.5f);
    RectTransform* zone = placed(w, "Zone" + std::to_string(i + 1), view, {x, kFloorY + kZoneHeight / 2},
                                 {kZoneWidth, kZoneHeight}, sprites::kWhite, {1, 1, 1, 0.08f});
    zk::ui::Label* points =
        caption(w, "Points", zone, "0", look.type.body, {kZoneWidth, 80}, {0, -20}, look.palette.coin);
    // Starts with alpha 0, so the white flash is invisible until the zone changes it.
    zk::ui::Image* white = parts::image(w, "White", zone, sprites::kWhite, {1, 1, 1, 0}, {kZoneWidth, kZoneHeight});
    auto* box = collider<zk::BoxCollider2D>(w, zone, true);
    auto* drop = zone->gameObject()->addComponent<ZoneDrop>();
    drop->_pointText = points;
    // Ids run from dropZoneReward1 to dropZoneReward5, left to right; renaming them or changing
    // kZones changes the set of ids in use.
    drop->ZoneDropId = "dropZoneReward" + std::to_string(i + 1);
    drop->_srWhite = white;
    drop->_box = box;
    zones.push_back(drop);
  }
  // Starts at 1 because dividers stand only between zones: at -300, -100, 100 and 300. The walls
  // already close the two outer sides.
  for (int i = 1; i < kZones; ++i)
    collider<zk::BoxCollider2D>(
        w,
        placed(w, "Divider", view, {-kWidth / 2 + kZoneWidth * float(i), kFloorY + kZoneHeight / 2}, {10, kZoneHeight},
               sprites::kWhite, wallColor, "Divider"),
        false);
  // Eight staggered rows of 8 and 7, far enough from the walls that the ball cannot wedge beside an outer pin.
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < (row % 2 ? 7 : 8); ++col) {
      // Even rows span -420 to 420 and odd rows -360 to 360 in steps of 120, so each pin of an odd
      // row sits below a gap. Rows go down from 470 to -405, which stays above the zones' top edge
      // at -600. An outer pin of radius 12 leaves 500 - 420 - 12 = 68 to the wall line, enough for
      // the ball's 50.
      const zk::Vector2 at{(row % 2 ? -360.0f : -420.0f) + 120 * float(col), 470 - 125 * float(row)};
      RectTransform* pin = placed(w, "Pin", view, at, {24, 24}, sprites::kCircle, look.palette.textSoft, "Pin");
      // The lamp is a child of its pin, slightly larger than it, and starts switched off.
      placed(w, "Lamp", pin, {0, 0}, {34, 34}, sprites::kCircle, look.palette.accent)->gameObject()->setActive(false);
      collider<zk::CircleCollider2D>(w, pin, false, {0.2f, 0.5f, 1});
      pin->gameObject()->addComponent<Pin>();
    }

  RectTransform* ballRect =
      placed(w, "Ball", view, {0, kBallStartY}, {kBallSize, kBallSize}, sprites::kCircle, look.palette.coin, "Ball");
  // A kinematic body ignores gravity and forces, so the ball hangs at the top and can be moved by
  // hand until its type is changed for the drop.
  auto* body = ballRect->gameObject()->addComponent<zk::Rigidbody2D>(zk::physics2d::BodyType::Kinematic);
  // A circle rolls on a flat floor for ever; the damping lets it come to rest in its zone.
  body->def.angularDamping = 8;
  body->def.linearDamping = 0.5f;
  body->def.gravityScale = 2;  // a brisker fall through a 16 m board
  collider<zk::CircleCollider2D>(w, ballRect, false, {0.2f, 0.4f, 1});
  auto* ball = ballRect->gameObject()->addComponent<Ball>();
  // Set here, so Ball::awake finds the body present and skips its own lookup.
  ball->_rb = body;
  // One seed gives one sequence of nudges, which makes a drop repeatable as far as the nudges go.
  ball->random.setSeed(seed);
  // Sideways kicks, never upward: a kick that lifted it off the floor would start a new contact, and a new kick.
  ball->_minX = -0.12f;
  ball->_maxX = 0.12f;
  ball->_minY = -0.04f;
  ball->_maxY = 0;

  // The tap area over the whole board, live only while the ball waits for its drop.
  zk::ui::Image* tapFace = parts::image(w, "TapZone", view, sprites::kWhite, {0, 0, 0, 0}, {kWidth, kHeight});
  // The face has alpha 0, so nothing is seen, yet it must still catch taps.
  tapFace->setRaycastTarget(true);
  auto* tap = tapFace->gameObject()->addComponent<zk::ui::Button>();
  tapFace->gameObject()->setActive(false);

  // Last: the board takes its ball's body when it wakes.
  w.beginBatch();
  auto* board = view->gameObject()->addComponent<MiniGameMg1>();
  board->zones = std::move(zones);
  board->ball = ball;
  board->ballBody = body;
  board->board = root;
  // Canvas units become metres: (500 - 60) / 100 = 4.4, so the ball's centre swings between -4.4
  // and 4.4. The margin of 60 is more than the ball's radius of 25 and keeps it clear of the
  // walls.
  board->limitMinX = -(kWidth / 2 - 60) / root->pixelsPerMetre;
  board->limitMaxX = (kWidth / 2 - 60) / root->pixelsPerMetre;
  board->MovingSpeed = 4;
  // In metres as well. The floor lies at -7.5, so a ball of radius 0.25 resting on it has its
  // centre near -7.25, below this line. Moving the floor or resizing the ball means checking this
  // value again.
  board->detectStopY = -7;
  board->rootView = view->gameObject();
  board->_tapZone = tapFace->gameObject();
  w.endBatch();
  tap->onClick.addListener([board] { board->TapClick(); }, board);
  return board;
}

// The shared reward panel supplies labels and buttons, and this function only hands them to the
// popup. Its fields must be set before the batch ends, because DailyRewardPopUp::awake attaches
// the button listeners and skips a button that is null.
DailyRewardPopUp* buildRewardPopUp(zk::World& w, RectTransform* canvas, const UI::MenuLook& look) {
  RectTransform* holder = nullptr;
  RectTransform* root = popupRoot(w, canvas, "RewardPopUp", look, &holder);
  const UI::RewardPanel panel = UI::buildRewardPanel(w, root, look, "DAILY REWARD");
  w.beginBatch();
  auto* popup = holder->gameObject()->addComponent<DailyRewardPopUp>();
  popup->_root = root->gameObject();
  popup->_rewardValueText = panel.reward;
  popup->_rewardMultipliedText = panel.multiplied;
  popup->_adsMultiplierText = panel.multiplier;
  popup->_claimBtn = panel.collect;
  popup->_claimWithAdsBtn = panel.video;
  w.endBatch();
  return popup;
}

DailyRewardTimePopUp* buildTimePopUp(zk::World& w, RectTransform* canvas, const UI::MenuLook& look) {
  RectTransform* holder = nullptr;
  RectTransform* root = popupRoot(w, canvas, "TimePopUp", look, &holder);
  const zk::Vector2 size{880, 900};
  RectTransform* panel = parts::node(w, "Panel", root, size);
  parts::image(w, "Back", panel, sprites::kPanel, look.palette.panel, size);
  caption(w, "Title", panel, "NEXT DROP IN", look.type.heading, {760, 110}, {0, 340}, look.palette.text);
  zk::ui::Label* time =
      caption(w, "Time", panel, "00:00:00", look.type.title * 0.7f, {760, 150}, {0, 170}, look.palette.coin);
  // The pill gets a null last argument because its icon and caption are added by hand below.
  zk::ui::Button* now = UI::pill(w, "GetItNowButton", panel, {620, 180}, {0, -40}, look.palette.accent, look, nullptr);
  // The icon covers -252 to -188 and the caption box -170 to 250, so the two do not overlap within
  // the button's 620.
  parts::rectOf(parts::image(w, "VideoIcon", parts::rectOf(now), sprites::kTriangle, look.palette.text, {64, 64}))
      ->setAnchoredPosition({-220, 0});
  caption(w, "Text", parts::rectOf(now), "PLAY NOW", look.type.heading, {420, 130}, {40, 0}, look.palette.text);
  zk::ui::Button* back =
      UI::pill(w, "BackButton", panel, {460, 140}, {0, -270}, look.palette.panelRaised, look, nullptr);
  caption(w, "Text", parts::rectOf(back), "BACK", look.type.body, {420, 110}, {0, 0}, look.palette.text);
  w.beginBatch();
  auto* popup = holder->gameObject()->addComponent<DailyRewardTimePopUp>();
  popup->_root = root->gameObject();
  popup->_timeText = time;
  popup->_backBtn = back;
  popup->_getItNowBtn = now;
  w.endBatch();
  return popup;
}

}  // namespace

DailyGame buildDailyGame(zk::World& w, const UI::MenuLook& look, uint32_t seed) {
  DailyGame out;
  w.beginBatch();  // every part wakes once all are built and wired, in the order they were made
  out.canvas = zk::ui::createCanvas(w, "DailyGame", DailyGame::kSortingOrder);
  RectTransform* canvas = out.canvas->gameObject()->transformAs<RectTransform>();
  out.board = buildBoard(w, canvas, look, seed);
  out.rewardPopUp = buildRewardPopUp(w, canvas, look);
  out.timePopUp = buildTimePopUp(w, canvas, look);
  // On an object of its own and made last, so it wakes after the board and popups.
  // DailyRewardPopUp has therefore subscribed to the reward signal before the manager starts.
  out.manager = w.createObject("DailyRewardManager")->addComponent<DailyReward::DailyRewardManager>();
  w.endBatch();
  return out;
}

}  // namespace MiniGame
