#pragma once
// Diagnostics of the remote configuration: a readout that shows the five test parameters of the game
// settings every frame, and a log that writes "Test - " and the 64-bit test parameter every frame.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace RuntimeSettings {

class SettingsTestReadout : public zk::Component {
 public:
  zk::Ref<zk::ui::Label> intText, boolText, floatText, longText, stringText;
  void update() override;
};

class SettingsTestLog : public zk::Component {
 public:
  void update() override;
};

}  // namespace RuntimeSettings
