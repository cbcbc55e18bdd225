#pragma once
// Makes its toggles exclusive: at most one on; with allowSwitchOff false (the default) exactly one once any
// is on, and clicking the one that is on keeps it on.
#include <vector>

#include "engine/core/component.h"

namespace zk::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
  bool anyTogglesOn() const;
  Toggle* firstActiveToggle() const;
  const std::vector<Toggle*>& toggles() const { return toggles_; }
  // Turns every other toggle of the group off.
  void notifyToggleOn(Toggle* on, bool notify = true);

  void onDestroy() override;

 private:
  friend class Toggle;
  void add(Toggle* t);
  void remove(Toggle* t);
  std::vector<Toggle*> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace zk::ui
