/*
 * Fills a caller's world with a fixed show scene and returns borrowed pointers to its camera and
 * splash. Small helpers create objects, attach meshes and make UI nodes; buildDemoScene calls them
 * in sequence. The slide has to be built in order, because the channel is placed from the tube's
 * end frame and the trampoline from the channel's. Positions and mesh parameters are constants or
 * come from loop indices, so each call asks for the same layout. The canvas part comes last and
 * can be left out.
 */
#include "tests/support/demo_scene.h"

#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_scene.h"
#include "engine/render/scenery_meshes.h"
#include "engine/render/slide_meshes.h"
#include "engine/render/world_label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace zk::sdl {
namespace {

GameObject* place(World& w, const char* name, Vector3 pos, Vector3 euler = {}) {
  GameObject* go = w.createObject(name);
  go->transform().setPosition(pos);
  go->transform().setEulerAngles(euler);
  return go;
}

// Takes both pointers by value and moves its own copies on, so a caller can pass one material to
// many objects and still hold it.
MeshRenderer* draw(GameObject* go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
  return go->addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
}

// The RectTransform has to be handed over at creation, since transformAs then reads the object's
// transform as that type. A null parent leaves the object at the top level.
ui::RectTransform* uiObject(World& w, const char* name, ui::RectTransform* parent) {
  GameObject* go = w.createObject(name, std::make_unique<ui::RectTransform>());
  auto* rt = go->transformAs<ui::RectTransform>();
  if (parent) rt->setParent(parent, false);
  return rt;
}

}  // namespace

// Adds to the world without clearing it, so a second call would give a second set of objects.
DemoScene buildDemoScene(World& w, bool withUi) {
  DemoScene d;
  RenderSettings& s = w.system<RenderScene>().settings();
  s.fogStart = 80;
  s.fogEnd = 420;

  // From the pool, looking back up the slide.
  GameObject* cam = place(w, "Main Camera", {16, 11, 52});
  cam->setTag("MainCamera");
  // Aiming comes after place has set the position, because the direction depends on where the
  // camera stands.
  cam->transform().lookAt({-4, 9, -16});
  d.camera = cam->addComponent<Camera>();
  d.camera->setFieldOfView(60);
  d.camera->setClipPlanes(0.3f, 600);

  // One material shared by the trampoline, float, rider, rocks and buoys: a change to it shows on
  // all of them.
  auto white = Material::make(Color::white(), "Vertex colours");
  white->specular = 0.25f;
  auto slideMat = Material::make(Color::white(), "Slide");
  slideMat->specular = 0.5f;

  // The slide comes down from the left behind the camera: a tube, then an open channel to the trampoline.
  meshes::SlideDesc tube;
  tube.length = 30;
  tube.yawDegrees = 10;
  tube.startPitchDegrees = 30;
  tube.endPitchDegrees = 25;
  GameObject* tubeGo = place(w, "Tube", {-18, 24, -40}, {0, 15, 0});
  draw(tubeGo, meshes::slide(tube), slideMat);
  // This frame is in the tube's own space, so it goes through the tube's transform before it can
  // place anything in the world.
  meshes::SlideFrame end = meshes::slideFrameAt(tube, 1);
  // Starts as a copy so that the radius and other unset values match the tube at the joint.
  meshes::SlideDesc channel = tube;
  channel.arcDegrees = 180;
  channel.yawDegrees = 0;
  // Pitches are relative to the frame the section starts in: this one levels out to 3 degrees.
  channel.startPitchDegrees = 0;
  // The tube ends at 25 degrees, and 25 - 22 leaves 3.
  channel.endPitchDegrees = -22;
  channel.ringSpacing = 4;
  GameObject* chGo = place(w, "Channel", tubeGo->transform().transformPoint(end.position));
  // The tube's world rotation goes on the left and the local end rotation on the right; swapped,
  // the channel would not line up with the tube.
  chGo->transform().setRotation(tubeGo->transform().rotation() * end.rotation);
  draw(chGo, meshes::slide(channel), slideMat);
  meshes::SlideFrame chEnd = meshes::slideFrameAt(channel, 1);
  // The radius is subtracted after transformPoint, so the drop is straight down in the world
  // however the channel tilts.
  GameObject* ramp =
      place(w, "Trampoline", chGo->transform().transformPoint(chEnd.position) + Vector3(0, -channel.radius, 0));
  // Only the heading is kept, so the channel's remaining slope does not tilt the trampoline.
  ramp->transform().setEulerAngles({0, chGo->transform().eulerAngles().y, 0});
  draw(ramp, meshes::trampoline(), white);

  // The pool.
  GameObject* water = place(w, "Water", {0, 0, 0});
  draw(water, meshes::waterPlane(400, 400, 2.0f), Material::makeWater());

  // A ring float with its rider, a splash beside it.
  GameObject* ring = place(w, "Float", {1.5f, 0.15f, 26});
  meshes::TorusDesc td;
  td.majorRadius = 1.3f;
  td.minorRadius = 0.45f;
  td.bands = 4;
  draw(ring, meshes::torus(td, {0.95f, 0.25f, 0.2f, 1}), white);
  // Shares the float's x and z but is not its child, so moving one leaves the other behind.
  GameObject* rider = place(w, "Rider", {1.5f, 0.05f, 26}, {0, 200, 0});
  draw(rider, meshes::rider(), white);

  for (int i = 0; i < 5; i++) {
    GameObject* rock = place(w, "Rock", {-20.0f + float(i) * 2.5f, -0.4f, 38.0f - float(i) * 9.0f});
    draw(rock, meshes::rock(uint32_t(i + 1), 1.4f + 0.3f * float(i % 3)), white);
  }
  // The x position alternates between 12 and -10 while z runs 14, 21, 28, 35.
  for (int i = 0; i < 4; i++) {
    GameObject* b = place(w, "Buoy", {12.0f - float(i % 2) * 22.0f, 0, 14.0f + float(i) * 7.0f});
    draw(b, meshes::buoy(), white);
  }
  for (int i = 0; i < 6; i++) {
    GameObject* c =
        place(w, "Cloud", {-110.0f + float(i) * 40.0f, 60.0f + float(i % 3) * 12.0f, -200.0f - float(i % 2) * 50.0f});
    auto mat = Material::makeUnlit(Color::white(), "Cloud");
    // The clouds stand roughly 260 to 320 units from the camera, well inside the 80 to 420 fog
    // range, and would fade if fog applied.
    mat->fog = false;
    draw(c, meshes::cloudPuff(uint32_t(i + 10), 34), mat);
  }

  GameObject* marker = place(w, "Marker", {9, 4.5f, 24});
  auto* label = marker->addComponent<WorldLabel>("100 m", 2.2f);
  label->setColor({1, 0.95f, 0.3f, 1});

  ParticleSettings ps;
  ps.duration = 1.5f;
  ps.looping = true;
  ps.rateOverTime = 60;
  ps.bursts = {{0, 60, 1, 0}};
  ps.startLifetime = {0.6f, 1.1f};
  ps.startSpeed = {3, 7};
  ps.startSize = {0.25f, 0.6f};
  ps.startColor = {1, 1, 1, 0.9f};
  ps.startColorAlt = {0.8f, 0.95f, 1, 0.7f};
  ps.gravityModifier = 1;
  ps.shape = EmitShape::Cone;
  ps.direction = {0, 1, 0};
  ps.angle = 35;
  ps.radius = 1.0f;
  ps.space = ParticleSpace::World;
  ps.colorOverLifetime = {{0, Color::white()}, {0.7f, Color::white()}, {1, Color(1, 1, 1, 0)}};
  // The steady rate needs about 60 x 1.1 = 66 live particles at most, so the cap leaves ample room
  // for the burst.
  ps.maxParticles = 600;
  d.splash = place(w, "Splash", {4.5f, 0.2f, 27})->addComponent<ParticleSystem>(ps);

  // Both result fields are set by now, so leaving out the UI does not change what the caller gets.
  if (withUi) {
    ui::RectTransform* root = uiObject(w, "Canvas", nullptr);
    root->gameObject()->addComponent<ui::Canvas>();
    ui::RectTransform* dial = uiObject(w, "Dial", root);
    dial->setAnchorPoint({0.5f, 0.0f});
    dial->setSize({300, 300});
    dial->setAnchoredPosition({0, 260});
    auto* back = dial->gameObject()->addComponent<ui::Image>();
    back->setSprite(ui::sprites::kCircle);
    back->setColor({0.08f, 0.1f, 0.18f, 0.75f});
    ui::RectTransform* arc = uiObject(w, "Arc", dial);
    arc->stretchToParent();
    auto* fill = arc->gameObject()->addComponent<ui::Image>();
    fill->setSprite(ui::sprites::kRing);
    fill->setColor({0.3f, 0.95f, 0.4f, 1});
    // The fill amount below counts only for a filled image; here it shows 65% of the ring.
    fill->setType(ui::ImageType::Filled);
    fill->setFillAmount(0.65f);
    ui::RectTransform* gear = uiObject(w, "Gear", dial);
    gear->stretchToParent();
    auto* text = gear->gameObject()->addComponent<ui::Label>();
    text->setText("<b>3</b>");
    text->setFontSize(110);
    text->setColor({1, 1, 1, 1});
    // Sparkles around the dial: a particle effect on the canvas, in canvas units.
    ui::RectTransform* sparkles = uiObject(w, "Sparkles", dial);
    ParticleSettings sp;
    sp.looping = true;
    sp.rateOverTime = 40;
    sp.startLifetime = {0.5f, 0.9f};
    sp.startSpeed = {60, 160};
    sp.startSize = {12, 26};
    sp.startColor = {1, 0.9f, 0.3f, 1};
    sp.startColorAlt = {1, 1, 0.8f, 1};
    sp.shape = EmitShape::Circle;
    // Just outside the dial's edge, which lies 300 / 2 = 150 from its centre.
    sp.radius = 160;
    sp.softness = 0.8f;
    sp.colorOverLifetime = {{0, Color::white()}, {1, Color(1, 1, 1, 0)}};
    sparkles->gameObject()->addComponent<ParticleSystem>(sp);
  }
  return d;
}

}  // namespace zk::sdl
