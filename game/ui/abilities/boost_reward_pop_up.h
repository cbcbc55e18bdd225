#pragma once
// The popup after a boost video: shows "+n to boost"; its collect button hands the boost to the next run.
// Opening it hides the boost tab until the next run reset, so at most one boost is collected per run.
#include "engine/core/component.h"
#include "game/core/signal.h"

namespace zk {
class GameObject;
}

namespace zk::ui {
class Label;
}

namespace UI {

class BoostRewardPopUp : public zk::Component {
 public:
  static inline SignalsFramework::Signal<> Show;
  static inline SignalsFramework::Signal<> Hide;

  zk::GameObject* _root = nullptr;
  zk::ui::Label* _countText = nullptr;

  void CollectBtn();

  void awake() override;

 private:
  void OnShow();
};

}  // namespace UI
