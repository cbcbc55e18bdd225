/*
 * Measures, frame by frame, where the vehicle appears on a portrait screen while the bot plays,
 * and fails if it leaves the view, goes under the header or the dial, or gets too small. The
 * vehicle's meshes are reduced to one world box, which is projected to a pixel rectangle and
 * compared with rectangles for the HUD parts. Vehicle events and the gear box state drive a phase
 * variable that decides which frames count and which size limit applies. Faults are gathered over
 * the whole game and checked at its end, once per seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/content/asset_file.h"
#include "game/content/play_screen_layout.h"
#include "game/run/gear_box.h"
#include "game/run/vehicle.h"
#include "game/ui/gear_state_2_ui.h"
#include "tests/support/autoplay_world.h"

namespace {

using PlayerControl::GearBox;
using PlayerControl::Vehicle;

struct ScreenRect {
  // Starts inside out, so the first point added sets all four sides; a rectangle with no points
  // overlaps nothing.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  void add(float x, float y) {
    x0 = std::min(x0, x), x1 = std::max(x1, x);
    y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  // The comparisons are strict, so rectangles that merely share an edge do not overlap: a rider
  // ending at y 900 is clear of a header starting at 900.
  bool overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The world box of every mesh under `root`, its eight corners projected to pixels; false when a corner is
// behind the camera.
bool project(const zk::Camera& camera, zk::GameObject* root, float w, float h, ScreenRect& out) {
  std::vector<zk::MeshRenderer*> renderers;
  root->getComponentsInChildren(renderers);
  zk::Vector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
  for (zk::MeshRenderer* r : renderers) {
    if (!r->mesh()) continue;
    const zk::Bounds& b = r->mesh()->bounds();
    for (int i = 0; i < 8; i++) {
      // The three low bits of i choose the signs: i = 5, binary 101, gives +x, -y, +z.
      zk::Vector3 local = b.center + zk::Vector3(i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                                                 i & 4 ? b.extents.z : -b.extents.z);
      // All eight corners are transformed, not just two, because a rotated mesh can have its world
      // extremes at any of them.
      zk::Vector3 p = r->transform().transformPoint(local);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  out = {};
  for (int i = 0; i < 8; i++) {
    zk::Vector3 s = camera.worldToScreenPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}, w, h);
    // A point nearer than the near plane has no usable screen position. The rectangle may be half
    // filled by then, so callers must not read it after false.
    if (s.z <= camera.nearClip()) return false;
    out.add(s.x, s.y);
  }
  return true;
}

// Pixels per canvas unit of the canvas an element is drawn on.
float canvasScale(zk::Transform* t) {
  for (; t; t = t->parent())
    if (auto* rt = dynamic_cast<zk::ui::RectTransform*>(t); rt && rt->canvas()) return rt->canvas()->scaleFactor();
  return 1;
}

// Whole autoplayed runs on a 540 x 960 portrait screen: from the launch to rest the tube and its rider stay in
// view, clear of the gear dial and the header, and big enough to read: at least 6% of the screen's height, and
// 10% from the first gear to the take-off, while the player shifts.
TEST(CameraFraming, TheRiderStaysInViewClearOfTheHudAndBigEnoughThroughWholeRuns) {
  zk::log::LogCapture quiet;
  const float W = 540, H = 960;
  const float headerHeight = zarnok::playScreenLayout(zarnok::AssetFile("ui/play_screen.json")).headerHeight;
  for (uint32_t seed = 1; seed <= 5; seed++) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    zk::testing::AutoplayWorld game(seed, 2, 0.7f, {W, H});
    Vehicle* vehicle = game.vehicle();
    auto* camera = zk::Camera::main(game.world());
    auto* dial = game.world().findObjectOfType<UI::GearState2UI>(true);
    ASSERT_TRUE(vehicle && camera && dial);
    auto* dialRect = static_cast<zk::ui::RectTransform*>(&dial->transform());
    enum class Phase { Menu, Downhill, Gears, Flight };
    Phase phase = Phase::Menu;
    // A run goes Downhill, Gears, Flight and back to Menu. Three of the steps come from vehicle
    // events; Gears is found by polling in the loop below.
    auto downhill = vehicle->OnCarStartedDownhill.add([&] { phase = Phase::Downhill; });
    auto jumped = vehicle->OnCarJumped.add([&] { phase = Phase::Flight; });
    auto finished = vehicle->OnCarFinished.add([&] { phase = Phase::Menu; });
    std::vector<std::string> faults;
    float smallestRiding = 1, smallestShifting = 1;
    int frame = 0;
    // Only the first six faults are kept, so a rider that is out of view for hundreds of frames
    // still gives a short message.
    auto fault = [&](const std::string& what) {
      if (faults.size() < 6) faults.push_back(what + " at frame " + std::to_string(frame));
    };
    for (; frame < 60 * 150 && !game.finished(); frame++) {
      game.step();
      if (phase == Phase::Downhill && vehicle->GetGearBox().CurrentState() == GearBox::State::Running)
        phase = Phase::Gears;
      if (phase == Phase::Menu) continue;
      ScreenRect rider;
      if (!project(*camera, vehicle->gameObject(), W, H, rider)) {
        fault("behind the camera");
        continue;
      }
      if (rider.x0 < 0 || rider.x1 > W || rider.y0 < 0 || rider.y1 > H) fault("out of view");
      const float scale = canvasScale(dialRect);
      ScreenRect header;
      // Screen y grows upwards, so the header is the strip below H. A height of 200 canvas units
      // at scale 0.5 would cover y 860 to 960.
      header.add(0, H - headerHeight * scale);
      header.add(W, H);
      if (rider.overlaps(header)) fault("under the header");
      if (dial->gameObject()->activeInHierarchy()) {
        ScreenRect d;
        // The corners come in canvas units and need the scale to be compared with the rider's
        // pixels.
        for (zk::Vector2 c : dialRect->canvasCorners()) d.add(c.x * scale, c.y * scale);
        if (rider.overlaps(d)) fault("under the dial");
      }
      // A share of the screen's height: 96 of 960 pixels is 0.10, the limit while shifting.
      const float height = (rider.y1 - rider.y0) / H;
      smallestRiding = std::min(smallestRiding, height);
      if (phase == Phase::Gears) smallestShifting = std::min(smallestShifting, height);
    }
    // The handlers refer to phase, which is declared after game and so destroyed before it; they
    // are removed while both still exist.
    vehicle->OnCarStartedDownhill.remove(downhill);
    vehicle->OnCarJumped.remove(jumped);
    vehicle->OnCarFinished.remove(finished);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    EXPECT_GE(smallestRiding, 0.06f);
    EXPECT_GE(smallestShifting, 0.10f);
  }
}

}  // namespace
