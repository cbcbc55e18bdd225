/*
 * Checks two decisions made on SDL events: whether the open debug panel keeps an event from the
 * game, and whether an event is the key that toggles the panel. Both are asked through free
 * functions, with the panel's wishes passed in as flags, so the tests need no window and no drawn
 * panel. Events are built by hand and hold little more than a type and a key.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/backend_sdl/debug_panel.h"

namespace zk::sdl {
namespace {

// SDL_Event is a union, so the key is written into pointer and window events too; its default of
// zero leaves those bytes as they were cleared.
SDL_Event event(Uint32 type, SDL_Keycode key = SDLK_UNKNOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

// The open panel keeps from the game only what is aimed at it: the pointer while it wants it, keys and text
// while a field of it is being typed in.
TEST(DebugPanelInput, TheGameGetsEveryEventThePanelDoesNotWant) {
  struct Case {
    const char* name;
    SDL_Event e;
    bool wantsPointer, wantsText, taken;
  };
  // The pointer flag decides for mouse and touch, the text flag for keys and text. Rows that set
  // just the other flag show that the two don't mix, and focus and quit reach the game even with
  // both set.
  const Case cases[] = {
      {"press over the panel", event(SDL_MOUSEBUTTONDOWN), true, false, true},
      {"press beside it", event(SDL_MOUSEBUTTONDOWN), false, false, false},
      {"release of a press begun on it", event(SDL_MOUSEBUTTONUP), true, false, true},
      {"motion beside it", event(SDL_MOUSEMOTION), false, true, false},
      {"wheel over it", event(SDL_MOUSEWHEEL), true, false, true},
      {"touch over it", event(SDL_FINGERDOWN), true, false, true},
      {"touch beside it", event(SDL_FINGERUP), false, false, false},
      {"space while typing", event(SDL_KEYDOWN, SDLK_SPACE), false, true, true},
      {"text while typing", event(SDL_TEXTINPUT), false, true, true},
      {"space with the pointer on it, not typing", event(SDL_KEYDOWN, SDLK_SPACE), true, false, false},
      {"escape, not typing", event(SDL_KEYUP, SDLK_ESCAPE), false, false, false},
      {"window focus", event(SDL_WINDOWEVENT), true, true, false},
      {"quit", event(SDL_QUIT), true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(panelTakesEvent(c.e, c.wantsPointer, c.wantsText), c.taken);
  }
}

// Press and release both count as the toggle. The last case carries the F1 code in a text event,
// so the type has to be checked as well as the key.
TEST(DebugPanelInput, F1IsThePanelsOwnKey) {
  EXPECT_TRUE(isPanelToggle(event(SDL_KEYDOWN, SDLK_F1)));
  EXPECT_TRUE(isPanelToggle(event(SDL_KEYUP, SDLK_F1)));
  EXPECT_FALSE(isPanelToggle(event(SDL_KEYDOWN, SDLK_F11)));
  EXPECT_FALSE(isPanelToggle(event(SDL_TEXTINPUT, SDLK_F1)));
}

}  // namespace
}  // namespace zk::sdl
