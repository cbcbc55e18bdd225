#pragma once
// A small scene with a piece of everything the renderer draws: sky, a slide tube and channel, the
// trampoline, the pool with waves, a ring float with its rider, rocks, buoys, clouds, a splash, a distance
// marker and a UI dial. Smoke tests and benchmarks of the desktop backend render it; it needs no backend.
namespace zk {
class World;
class Camera;
class ParticleSystem;
}  // namespace zk

namespace zk::sdl {

struct DemoScene {
  Camera* camera = nullptr;
  ParticleSystem* splash = nullptr;
};

DemoScene buildDemoScene(World& world, bool withUi = true);

}  // namespace zk::sdl
