#include "game/skins/new_skin_queue.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/skin_screen_signals.h"

namespace Skins {

void NewSkinQueue::Announce(const PlayerControl::SkinUnlockData& data) {
  const bool ignored = std::find(_ignoredSkins.begin(), _ignoredSkins.end(), data.SkinId) != _ignoredSkins.end();
  if (!ignored && std::find(_pending.begin(), _pending.end(), data.SkinId) == _pending.end())
    _pending.push_back(data.SkinId);
  // Nothing to show and nothing on screen: nobody would ever fire SkinSelect.
  if (_pending.empty() && !_showing) Finish();
}

std::optional<std::string> NewSkinQueue::TakeNext() {
  if (_pending.empty()) return std::nullopt;
  std::string id = std::move(_pending.front());
  _pending.erase(_pending.begin());
  _showing = true;
  return id;
}

void NewSkinQueue::Finish() {
  _showing = false;
  _finishPending = true;
  _finishFrame = world().time().frameCount;
}

void NewSkinQueue::update() {
  // Fired a frame after the request, so a listener attaching right after announcing still hears it.
  if (!_finishPending || world().time().frameCount == _finishFrame) return;
  _finishPending = false;
  if (!_pending.empty() || _showing) return;  // a later announcement arrived: the popup shows it first
  closePopup();
  UI::Skins::NewSkinPopUpSignals::SkinSelect();
}

}  // namespace Skins
