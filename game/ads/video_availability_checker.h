#pragma once
// Put on a button that plays a rewarded video: the button can be pressed only while a video is ready.
#include "engine/core/component.h"
#include "engine/reactive/subscription.h"

namespace zk::ui {
class Button;
}

namespace Ads {

class VideoAvailabilityChecker : public zk::Component {
 public:
  zk::ui::Button* _button = nullptr;  // the button on the same object unless set

  void start() override;

 private:
  void Apply(bool available);
  zk::rx::ScopedSubscription _availabilityChanged;
};

}  // namespace Ads
