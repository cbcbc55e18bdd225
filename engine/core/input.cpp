/*
 * Turns the events queued since the last call into one frame's state: counts, key edges and the UI
 * claim start afresh, while held flags and positions carry over.
 */
#include "engine/core/input.h"

namespace zk {

void Input::beginFrame() {
  downCount_ = upCount_ = 0;
  claimed_ = false;
  for (auto& k : keys_) k.down = k.up = false;
  for (const Event& e : events_) {
    switch (e.kind) {
      case EventKind::Down:
        downCount_++;
        held_ = true;
        position_ = downPosition_ = e.pos;
        break;
      case EventKind::Up:
        upCount_++;
        held_ = false;
        position_ = e.pos;
        break;
      case EventKind::Move:
        position_ = e.pos;
        break;
      case EventKind::KeyDown: {
        auto& k = keys_[size_t(e.key)];
        // A repeated KeyDown without a KeyUp between is not a new press.
        if (!k.held) k.down = true;
        k.held = true;
        break;
      }
      case EventKind::KeyUp: {
        auto& k = keys_[size_t(e.key)];
        k.up = true;
        k.held = false;
        break;
      }
    }
  }
  events_.clear();
}

}  // namespace zk
