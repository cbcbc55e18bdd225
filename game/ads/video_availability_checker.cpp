#include "game/ads/video_availability_checker.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/ads/admob_manager.h"

namespace Ads {

// At the first frame rather than at creation: a builder sets _button after adding the component.
void VideoAvailabilityChecker::start() {
  if (!_button) _button = gameObject()->getComponent<zk::ui::Button>();
  _availabilityChanged = AdmobManager::VideoAvailabilitiyChanged.Subscribe([this](const bool& v) { Apply(v); });
  Apply(AdmobManager::IsVideoAvailable());
}

void VideoAvailabilityChecker::Apply(bool available) {
  if (_button) _button->setInteractable(available);
}

}  // namespace Ads
