#pragma once
// The skins the new-skin popup has still to show, in the order announced. A skin on the ignore list is never
// shown, yet the end of the run waits for SkinSelect: so when an announcement leaves nothing to show, the
// queue closes the popup and fires SkinSelect itself, once, on the next frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/core/skin_unlock_data.h"

namespace Skins {

class NewSkinQueue : public zk::Component {
 public:
  std::vector<std::string> _ignoredSkins;  // ids the popup never shows
  // Hides the popup when the queue closes it on its own (the popup sets it).
  std::function<void()> closePopup = [] {};

  // What the popup's NewSkinAvailable does first.
  void Announce(const PlayerControl::SkinUnlockData& data);
  // The next skin to show; none when nothing is left.
  std::optional<std::string> TakeNext();
  bool Empty() const { return _pending.empty(); }
  // The popup's last skin was taken: SkinSelect on the next frame.
  void Finish();

  void update() override;

 private:
  std::vector<std::string> _pending;
  bool _finishPending = false;
  uint64_t _finishFrame = 0;  // the frame of the request
  bool _showing = false;      // a skin was taken and not finished yet
};

}  // namespace Skins
