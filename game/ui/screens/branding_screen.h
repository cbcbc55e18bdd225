#pragma once
// The main menu between runs: a full-screen tap zone that starts the next run, with the header's buttons, the
// bottom panel and the daily-bonus button around it. A press on the zone (or the space key) hides the menu,
// starts the run and lets the input manager pass the ride's taps on. The zone is active only while the menu is
// shown and no panel screen is open.
#include <cstdint>

#include "engine/core/object.h"
#include "game/ui/screens/parent_screen.h"

namespace UI {

class BottomPanel;
class DailyBonus;

class BrandingScreen : public ParentScreen {
 public:
  static BrandingScreen* Instance() { return _instance.get(); }

  zk::GameObject* _tapZone = nullptr;  // carries a button
  DailyBonus* _dailyBonus = nullptr;
  BottomPanel* _bottomPanel = nullptr;

  // Never calls the base: the main menu has no open flag.
  void Show() override;
  void Hide() override;
  void SetTapZone(bool on);
  bool TapZoneActive() const;

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void StartRun();
  static inline zk::Ref<BrandingScreen> _instance;
  uint64_t _zoneOnFrame = 0;
};

}  // namespace UI
