#pragma once
// Plays a UiScript into a world through the input queue the backend fills, so a scripted tap meets the same
// hit test and game input as a player's. Before each frame the loop calls beforeFrame; after the frame is
// drawn, screenshotAfter tells where its picture goes.
//
// A tap by path presses the centre of the named object, and first checks that the press would reach it:
// the object is on screen and active, and the top-most raycast target there is the object or one of its
// children. An object with no raycast target in it (a zone that leaves its taps to the game) passes when
// nothing at all is hit there. A failed check stops the script with a message naming the path and what was
// hit instead.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/ui/ui_script.h"

namespace zk {
class World;
}

namespace zk::ui {

class UiScriptPlayer {
 public:
  // With `stopAfterLast`, the run ends after the frame of the last action.
  UiScriptPlayer(UiScript script, bool stopAfterLast);

  // Feeds the actions of `frame`. False: stop the loop (the script failed, or it is over).
  bool beforeFrame(World& world, uint64_t frame);
  // The picture to write once `frame` is drawn; empty for none.
  std::filesystem::path screenshotAfter(uint64_t frame) const;

  bool failed() const { return !error_.empty(); }
  // "script line 3, frame 40: tap Menu/Play: ..."
  const std::string& error() const { return error_; }

 private:
  bool tapPath(World& world, const UiScriptAction& a);

  UiScript script_;
  bool stopAfterLast_;
  std::size_t next_ = 0;
  std::string error_;
};

}  // namespace zk::ui
