#pragma once
// SDL events into the world: the left mouse button and touches are pointer presses (taps), the keyboard's
// Space, Escape (back), Enter, arrows, Tab and F11 are keys; a game controller's A is Space (a tap) and B is
// the back key. Window focus and minimising become the application's focus and pause events; closing the
// window delivers a pause and then asks the world to quit.
#include <SDL.h>

#include <unordered_map>

#include "engine/backend_sdl/letterbox.h"

namespace zk {
class World;
}

namespace zk::sdl {

class InputTranslator {
 public:
  struct Result {
    bool quit = false;
    bool toggleFullscreen = false;
  };

  InputTranslator() = default;
  ~InputTranslator();
  InputTranslator(const InputTranslator&) = delete;
  InputTranslator& operator=(const InputTranslator&) = delete;

  // The window's current shape, for mapping pointer positions into the picture.
  void setGeometry(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, const Viewport& vp);
  Result handle(const SDL_Event& e, World& world);
  bool minimised() const { return minimised_; }

 private:
  Vector2 toPicture(float windowX, float windowY) const;

  int ww_ = 1, wh_ = 1, dw_ = 1, dh_ = 1;
  Viewport vp_{0, 0, 1, 1};
  bool minimised_ = false;
  std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace zk::sdl
