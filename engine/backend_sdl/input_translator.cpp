/*
 * Translates SDL events into the engine's input and application calls. handle() takes one event at
 * a time: keys and controller buttons become Key values, mouse and touch positions become picture
 * coordinates, and window events become focus, pause and quit notices. It tells the caller through
 * its Result about quitting and the fullscreen toggle, which are left for the caller to act on.
 * Pointer events depend on the sizes stored by setGeometry(), so that has to run before the first
 * event and again whenever the window or viewport changes.
 */
#include "engine/backend_sdl/input_translator.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace zk::sdl {
namespace {

// Keys outside this table give nullopt and are dropped by handle(). Several SDL keys may share one
// Key, such as Escape and the Android back button.
std::optional<Key> keyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_F11:
      return Key::F11;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_TAB:
      return Key::Tab;
    default:
      return std::nullopt;
  }
}

// Controller buttons reuse the keyboard's Key values, so code reading the input needs no separate
// path for controllers.
std::optional<Key> buttonOf(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Space;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::Enter;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace

InputTranslator::~InputTranslator() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

void InputTranslator::setGeometry(int ww, int wh, int dw, int dh, const Viewport& vp) {
  ww_ = ww;
  wh_ = wh;
  dw_ = dw;
  dh_ = dh;
  vp_ = vp;
}

// Expects window coordinates, the unit of SDL mouse events; the drawable size and viewport are
// taken into account in the conversion.
Vector2 InputTranslator::toPicture(float x, float y) const { return windowToPicture({x, y}, ww_, wh_, dw_, dh_, vp_); }

InputTranslator::Result InputTranslator::handle(const SDL_Event& e, World& world) {
  Result r;
  Input& in = world.input();
  switch (e.type) {
    case SDL_QUIT:
      // The pause goes out before the quit request, so pause handlers are told first. Closing the
      // window follows the same order.
      world.sendApplicationPause(true);
      world.requestQuit();
      r.quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          world.sendApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          world.sendApplicationFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // minimised_ pairs the notices: one pause per minimising, however many such events
          // arrive.
          if (!minimised_) world.sendApplicationPause(true);
          minimised_ = true;
          break;
        // Any of these can end the minimised state, and several may follow one another. The first
        // one resumes and clears the flag; the rest, or a plain maximise, send nothing.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          if (minimised_) world.sendApplicationPause(false);
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          world.sendApplicationPause(true);
          world.requestQuit();
          r.quit = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key makes SDL repeat its key-down; dropping repeats means one press feeds one down
      // and F11 toggles once.
      if (e.key.repeat) break;
      auto k = keyOf(e.key.keysym.sym);
      if (!k) break;
      if (e.type == SDL_KEYDOWN) {
        in.feedKeyDown(*k);
        // Set on the press alone, so releasing F11 does not toggle back. F11 is still fed to the
        // input like any other key.
        r.toggleFullscreen = *k == Key::F11;
      } else {
        in.feedKeyUp(*k);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; their mouse copies would tap twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        in.feedPointerDown(toPicture(float(e.button.x), float(e.button.y)));
      else
        in.feedPointerUp(toPicture(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      // The same filter as for buttons, as finger motion is fed from its own event.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      in.feedPointerMove(toPicture(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // SDL gives finger positions as fractions of the window, so they are scaled to window units
      // first: 0.5 across a window 800 wide becomes 400.
      Vector2 p = toPicture(e.tfinger.x * float(ww_), e.tfinger.y * float(wh_));
      if (e.type == SDL_FINGERDOWN)
        in.feedPointerDown(p);
      else if (e.type == SDL_FINGERUP)
        in.feedPointerUp(p);
      else
        in.feedPointerMove(p);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // The added event carries a device index, but the removed event carries an instance id, so
        // the map is keyed by the instance id.
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (controllers_.count(id)) {
          SDL_GameControllerClose(c);  // already open: drop the extra reference
          break;
        }
        controllers_[id] = c;
        const char* name = SDL_GameControllerName(c);
        log::get("input")->info("game controller connected: {}", name ? name : "unnamed");
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // An id that was never opened is simply not found, and nothing is closed.
      auto it = controllers_.find(e.cdevice.which);
      if (it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // Press and release go through the same table, so each key-down fed here has a matching
      // key-up.
      auto k = buttonOf(e.cbutton.button);
      if (!k) break;
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        in.feedKeyDown(*k);
      else
        in.feedKeyUp(*k);
      break;
    }
    default:
      break;
  }
  return r;
}

}  // namespace zk::sdl
