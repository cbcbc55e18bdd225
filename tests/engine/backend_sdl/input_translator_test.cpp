/*
 * Feeds hand-made SDL events to an InputTranslator and checks where they come out: in the world's
 * input state, in the returned Result, or as application callbacks on a component. Pointer and key
 * state is read after a step of the world that follows the feed, while application events and the
 * quit request are looked at with no step between. The fixture fixes the window geometry once, and
 * the expected pointer positions follow from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend_sdl/input_translator.h"
#include "tests/support/world_fixture.h"

namespace zk::sdl {
namespace {

// Records the application events it receives, in order.
class AppEvents : public Component {
 public:
  std::vector<std::string> seen;
  void onApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
  void onApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
};

// The last argument names the device: SDL marks the mouse events it makes up from touches with
// SDL_TOUCH_MOUSEID.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event window(Uint8 ev) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = ev;
  return e;
}

SDL_Event button(Uint32 type, Uint8 b) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = b;
  return e;
}

// The base set-up has to run first, as the component that records the events is added to an object
// made in the fixture's world.
class InputTranslatorTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    events_ = make("App")->addComponent<AppEvents>();
    // A 1080 x 960 window: the portrait picture sits between bars, from x = 270 to 810.
    translator_.setGeometry(1080, 960, 1080, 960, letterbox(1080, 960, 9.0f / 16));
  }
  InputTranslator::Result feed(const SDL_Event& e) { return translator_.handle(e, world()); }

  InputTranslator translator_;
  AppEvents* events_ = nullptr;
};

TEST_F(InputTranslatorTest, LeftClicksAndTouchesAreTapsInPictureCoordinates) {
  // The window's x of 540 less the left bar of 270 gives 270. SDL counts y from the top, so 240
  // becomes 960 - 240 = 720.
  feed(mouse(SDL_MOUSEBUTTONDOWN, 540, 240));
  step();
  EXPECT_TRUE(world().input().pointerDown());
  EXPECT_TRUE(world().input().pointerPosition() == Vector2(270, 720));  // origin bottom left of the picture
  feed(mouse(SDL_MOUSEBUTTONUP, 540, 240));
  step();
  EXPECT_TRUE(world().input().pointerUp());

  // Right clicks and the mouse copies of touches are not taps.
  feed(mouse(SDL_MOUSEBUTTONDOWN, 540, 240, SDL_BUTTON_RIGHT));
  // A touch arrives both as a finger event and as this copy; taking both would turn one tap into
  // two.
  feed(mouse(SDL_MOUSEBUTTONDOWN, 540, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  step();
  EXPECT_FALSE(world().input().pointerDown());

  // Finger positions are fractions of the window: (0.5, 1) is the point (540, 960), which is (270,
  // 0) once the bar is taken off and y is flipped.
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 1.0f;
  feed(finger);
  step();
  EXPECT_TRUE(world().input().pointerDown());
  EXPECT_TRUE(world().input().pointerPosition() == Vector2(270, 0));
}

TEST_F(InputTranslatorTest, KeysAndControllerButtonsMapToEngineKeys) {
  struct Case {
    SDL_Event down;
    Key key;
  };
  // Space and Back each appear twice, from the keyboard and from the controller, so each case has
  // to release its key before the next one presses it.
  const Case cases[] = {
      {key(SDL_KEYDOWN, SDLK_SPACE), Key::Space},
      {key(SDL_KEYDOWN, SDLK_ESCAPE), Key::Back},
      {key(SDL_KEYDOWN, SDLK_RETURN), Key::Enter},
      {button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), Key::Space},
      {button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), Key::Back},
  };
  for (const Case& c : cases) {
    feed(c.down);
    step();
    EXPECT_TRUE(world().input().keyDown(c.key)) << int(c.key);
    // The copy keeps the key or button code; only the type changes, to the release that matches
    // the press.
    SDL_Event up = c.down;
    up.type = c.down.type == SDL_KEYDOWN ? SDL_KEYUP : SDL_CONTROLLERBUTTONUP;
    feed(up);
    step();
    EXPECT_FALSE(world().input().keyHeld(c.key)) << int(c.key);
  }
  // Auto-repeat is not a new press; F11 asks for full screen.
  feed(key(SDL_KEYDOWN, SDLK_SPACE, true));
  // Space was released in the loop above, so a key down seen here could come only from the repeat.
  step();
  EXPECT_FALSE(world().input().keyDown(Key::Space));
  EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDLK_F11)).toggleFullscreen);
}

TEST_F(InputTranslatorTest, WindowEventsBecomeApplicationEvents) {
  feed(window(SDL_WINDOWEVENT_FOCUS_LOST));
  feed(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  feed(window(SDL_WINDOWEVENT_MINIMIZED));
  feed(window(SDL_WINDOWEVENT_MINIMIZED));  // reported twice by some window managers: one pause
  feed(window(SDL_WINDOWEVENT_RESTORED));
  feed(window(SDL_WINDOWEVENT_RESTORED));  // a restore without a minimise first: nothing
  EXPECT_FALSE(world().quitRequested());
  // Closing asks the world to quit and also pauses the application, which is the last "pause" in
  // the list below.
  InputTranslator::Result r = feed(window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(r.quit);
  EXPECT_TRUE(world().quitRequested());
  EXPECT_EQ(events_->seen, (std::vector<std::string>{"blur", "focus", "pause", "resume", "pause"}));
}

}  // namespace
}  // namespace zk::sdl
