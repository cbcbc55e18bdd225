#pragma once
// The gear dial of the play screen: a timer arc that runs from the start angle to the finish angle while the
// current gear's shift timer runs, a needle at the timer's head, the good and perfect zones near the finish and
// the gear label ("2/5"). It only reads the bound vehicle's gearbox, pulses on shifts and misses, flashes on a
// perfect shift, and shows itself only while the gearbox is in a state in which the player can shift.
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"
#include "game/run/gear_box.h"

namespace zk::ui {
class Image;
class Label;
class RectTransform;
}  // namespace zk::ui

namespace PlayerControl {
class Vehicle;
}

namespace UI {

class GearState2UI : public zk::Component {
 public:
  // Designer values.
  bool filling = true;  // true: the arc grows from the start angle; false: a full arc shrinks toward the finish
  zk::ui::Label* gearLabel = nullptr;
  zk::ui::Image* greenZone = nullptr;  // the timer arc (radial fill)
  zk::ui::RectTransform* tickStart = nullptr;
  zk::ui::RectTransform* tickFinish = nullptr;
  zk::ui::RectTransform* tickSuperFinish = nullptr;
  zk::ui::RectTransform* tickGreenFinish = nullptr;  // the needle
  zk::ui::Image* tickGreenFinishImg = nullptr;
  zk::ui::Image* boostZoneImage = nullptr;       // the good zone (radial fill)
  zk::ui::Image* superBoostZoneImage = nullptr;  // the perfect zone (radial fill)
  float startAngle = 0;                          // degrees about the screen normal, counter-clockwise positive
  float finishAngle = 0;                         // the shift deadline
  zk::GameObject* smallTutor = nullptr;          // tutorial hint on the dial; not driven here
  zk::Color greenZoneColor = zk::Color::white();
  zk::Color boostZoneColor = zk::Color::white();
  zk::Color superBoostZoneColor = zk::Color::white();
  zk::ui::Image* tutorGreenZoneImage = nullptr;
  zk::ui::Image* tutorBoostZoneImage = nullptr;
  zk::ui::Image* tutorSuperBoostZoneImage = nullptr;
  zk::ui::Image* shiftTopImage = nullptr;  // flash overlay over the perfect zone, normally transparent
  float blinkShiftDuration = 0.6f;
  float blinkShiftBackDuration = 0.6f;
  float scaleUpAmount = 0.2f;
  float scaleUpDuration = 0.6f;
  float scaleUpBackDuration = 0.6f;
  float scaleDownAmount = 0.2f;
  float scaleDownDuration = 0.6f;
  float scaleDownBackDuration = 0.6f;

  // The bound vehicle and its gearbox (set by SetupUI).
  PlayerControl::GearBox* gearBox = nullptr;
  zk::Ref<PlayerControl::Vehicle> player;

  // Binds the HUD to a vehicle; a null vehicle is ignored.
  void SetupUI(PlayerControl::Vehicle* newPlayer);
  // Timer arc, needle and perfect zone for the timer value t (0..1).
  void AdjustZones(float gearTimerNormalized);
  // The good zone.
  void AdjustZones();
  void ColorizeGear();
  void OnGearboxShiftedPerfect() { BlinkShiftTopImage(); }
  void OnGearboxShifted() { ScaleGearUpBack(); }
  void OnMissingShift() { ScaleGearDownBack(); }

  // The gearbox states in which the dial is shown (those in which the player can shift).
  static bool ShownIn(PlayerControl::GearBox::State s);
  // Fill of the good zone for a dial spanning `d` of a circle: the good window W of a timer T raised to P.
  static float GoodZoneFill(float d, float W, float T, float P);
  // "gear/total", as the label shows it.
  static std::string GearText(int gear, int total);

  void start() override;
  void update() override;

 private:
  void BlinkShiftTopImage();
  void ScaleGearUpBack();
  void ScaleGearDownBack();
  bool bound() const;

  zk::tween::Sequence _blinkShiftSeq, _scaleUpBackSeq, _scaleDownBackSeq;
};

}  // namespace UI
