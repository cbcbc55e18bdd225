#pragma once
// Input state of one world. A backend (the desktop window or a headless driver) feeds events between
// frames; the world latches them at the start of the next frame so every reader sees the same state.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace zk {

enum class Key : uint8_t { Back, Space, Enter, F11, Left, Right, Up, Down, Tab, Count };

class Input {
 public:
  Input() { events_.reserve(32); }

  // Backend side. Positions are in window pixels, origin at the bottom left.
  void feedPointerDown(Vector2 pos) { events_.push_back({EventKind::Down, pos, Key::Count}); }
  void feedPointerUp(Vector2 pos) { events_.push_back({EventKind::Up, pos, Key::Count}); }
  void feedPointerMove(Vector2 pos) { events_.push_back({EventKind::Move, pos, Key::Count}); }
  void feedKeyDown(Key k) { events_.push_back({EventKind::KeyDown, {}, k}); }
  void feedKeyUp(Key k) { events_.push_back({EventKind::KeyUp, {}, k}); }
  // A press and release in one frame, as a quick tap on a touch screen.
  void feedTap(Vector2 pos) {
    feedPointerDown(pos);
    feedPointerUp(pos);
  }

  void beginFrame();

  // Game side.
  bool pointerDown() const { return downCount_ > 0; }  // pressed this frame
  bool pointerUp() const { return upCount_ > 0; }      // released this frame
  bool pointerHeld() const { return held_; }
  int pointerDownCount() const { return downCount_; }
  Vector2 pointerPosition() const { return position_; }
  Vector2 pointerDownPosition() const { return downPosition_; }
  bool keyDown(Key k) const { return keys_[size_t(k)].down; }
  bool keyUp(Key k) const { return keys_[size_t(k)].up; }
  bool keyHeld(Key k) const { return keys_[size_t(k)].held; }

  // The UI claims a press that landed on one of its elements; game taps must then ignore it.
  void claimPointer() { claimed_ = true; }
  bool pointerClaimedByUi() const { return claimed_; }

 private:
  enum class EventKind : uint8_t { Down, Up, Move, KeyDown, KeyUp };
  struct Event {
    EventKind kind;
    Vector2 pos;
    Key key;
  };
  struct KeyState {
    bool down = false, up = false, held = false;
  };
  std::vector<Event> events_;
  std::array<KeyState, size_t(Key::Count)> keys_{};
  Vector2 position_, downPosition_;
  int downCount_ = 0, upCount_ = 0;
  bool held_ = false;
  bool claimed_ = false;
};

}  // namespace zk
