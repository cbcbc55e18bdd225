#pragma once
// Fades and locks a whole subtree: the alpha multiplies every graphic below (nested groups multiply), and
// interactable / blocksRaycasts off switch off the buttons below or let the pointer pass through them.
// ignoreParentGroups starts the chain afresh at this group.
#include "engine/core/component.h"

namespace zk::ui {

class OpacityGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float a);
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParent_; }
  void setIgnoreParentGroups(bool on) { ignoreParent_ = on; }

  void awake() override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParent_ = false;
};

}  // namespace zk::ui
