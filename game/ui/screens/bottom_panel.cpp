#include "game/ui/screens/bottom_panel.h"

#include "engine/core/reset_registry.h"
#include "game/ui/screens/panel_bg.h"

namespace UI {
namespace {
const bool kResetRegistered = (zk::registerStaticReset([] { BottomPanel::ActiveTab = nullptr; }), true);
}

void BottomPanel::Show() {
  (void)kResetRegistered;
  if (_panelBG) _panelBG->Show();
}

void BottomPanel::Hide() {
  if (_panelBG) _panelBG->Hide();
}

bool BottomPanel::IsMoving() const { return _panelBG && _panelBG->IsMoving(); }

}  // namespace UI
