/*
 * In debug builds this shows each published vehicle speed with two decimals, so 12.5 reads
 * "12.50"; without a label it logs an error and never subscribes.
 */
#include "game/run/vehicle_speed_text.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/run/game_manager.h"

namespace PlayerControl {

void VehicleSpeedText::awake() {
  if (!DebugBuild) {
    world().destroy(gameObject());
    return;
  }
  _label = getComponent<zk::ui::Label>();
  if (!_label) {
    zk::log::get("vehicle")->error("the speed text has no label on its object");
    return;
  }
  _label->setText("");
  // The callback checks this reference before it touches the label, as the component may be gone.
  zk::Ref<VehicleSpeedText> self(this);
  GameManager::VehicleCurrentSpeed
      .Subscribe([self](const float& speed) {
        if (self && self->_label) self->_label->setText(fmt::format("{:.2f}", speed));
      })
      .addTo(this);
}

}  // namespace PlayerControl
