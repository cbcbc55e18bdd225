#pragma once
// A group of buttons shown and hidden together (its direct children, taken when it wakes).
#include <vector>

#include "engine/core/component.h"

namespace UI {

class ButtonsParent : public zk::Component {
 public:
  std::vector<zk::GameObject*> buttons;

  void Show() { SetAll(true); }
  void Hide() { SetAll(false); }

  void awake() override;

 private:
  void SetAll(bool on);
};

}  // namespace UI
