/*
 * Draws a vehicle's gearbox as a radial dial. start() subscribes to the current player and the
 * shift signals; each new player goes to SetupUI, which installs per-frame watches on its gearbox.
 * A changed timer value redraws the arc, needle and perfect zone, while changed window or duration
 * values redraw the good zone, which update() also refreshes. Shift signals run only the scale and
 * flash tweens and leave the zones alone.
 */
#include "game/ui/gear_state_2_ui.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/reactive/every_frame_watch.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_facade.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/run/game_manager.h"
#include "game/run/gear_box.h"
#include "game/run/vehicle.h"

namespace UI {
namespace {

using PlayerControl::GameManager;
using PlayerControl::GearBox;

void colorize(zk::ui::Image* image, zk::Color c) {
  if (image) image->setColor(c);
}

}  // namespace

bool GearState2UI::ShownIn(GearBox::State s) {
  return s == GearBox::State::Standby || s == GearBox::State::PrepareForGear || s == GearBox::State::Running ||
         s == GearBox::State::Cooldown;
}

// gearBox is a raw pointer into the vehicle and isn't cleared in this code, so the player
// reference has to be tested along with it before the gearbox is read.
bool GearState2UI::bound() const { return gearBox && player; }

float GearState2UI::GoodZoneFill(float d, float W, float T, float P) {
  // The window is in seconds and the dial in powered timer space, as the needle and the perfect zone are: the
  // zone runs from where the needle stands when the window opens to the finish.
  if (!(T > 0)) return 0;
  // With d = 0.5, W = 1, T = 4 and P = 2 the window opens at (3/4)^2 = 0.5625, so the zone fills
  // 0.5 * 0.4375 = 0.21875 of the circle. The clamp keeps the base of the power from going
  // negative: a window as long as the timer or longer fills the whole dial span d.
  return d * (1 - std::pow(std::clamp(T - W, 0.0f, T) / T, P));
}

std::string GearState2UI::GearText(int gear, int total) { return std::to_string(gear) + "/" + std::to_string(total); }

void GearState2UI::start() {
  ColorizeGear();
  // The callbacks capture this reference and test it, so a signal that arrives after the dial is
  // gone does nothing.
  zk::Ref<GearState2UI> self(this);
  if (GameManager* gm = GameManager::Instance())
    gm->CurrentPlayer
        .subscribe([self](PlayerControl::Vehicle* const& v) {
          if (self) self->SetupUI(v);
        })
        .addTo(this);
  GameManager::GearboxShiftedPerfect
      .Subscribe([self] {
        if (self) self->OnGearboxShiftedPerfect();
      })
      .addTo(this);
  GameManager::GearboxShifted
      .Subscribe([self](const float&) {
        if (self) self->OnGearboxShifted();
      })
      .addTo(this);
  GameManager::MissingShift
      .Subscribe([self] {
        if (self) self->OnMissingShift();
      })
      .addTo(this);
}

void GearState2UI::update() {
  if (bound()) AdjustZones();
}

void GearState2UI::ColorizeGear() {
  colorize(greenZone, greenZoneColor);
  colorize(tutorGreenZoneImage, greenZoneColor);
  colorize(boostZoneImage, boostZoneColor);
  colorize(tutorBoostZoneImage, boostZoneColor);
  colorize(superBoostZoneImage, superBoostZoneColor);
  colorize(tutorSuperBoostZoneImage, superBoostZoneColor);
}

void GearState2UI::SetupUI(PlayerControl::Vehicle* newPlayer) {
  if (!newPlayer) return;
  player = newPlayer;
  gearBox = &newPlayer->GetGearBox();
  GearBox* gb = gearBox;
  zk::Ref<GearState2UI> self(this);
  // The watches poll from the frame loop, not from this component's update, so they keep running while the dial
  // is hidden. They end with the vehicle (and with the dial, which is all they draw).
  auto watch = [&](auto read, auto onChange) {
    using T = decltype(read());
    // The watch is tied to the vehicle because read dereferences its gearbox through the raw
    // pointer gb; the dial is reached through self and checked separately.
    zk::rx::everyFrameValueChanged<T>(newPlayer, read, [self, onChange](const T& v) {
      if (GearState2UI* hud = self.get()) onChange(*hud, v);
    }).addTo(this);
  };
  watch([gb] { return gb->GearTimerNormalized(); }, [](GearState2UI& hud, float t) { hud.AdjustZones(t); });
  watch([gb] { return gb->CurrentGear; },
        [gb](GearState2UI& hud, int gear) {
          if (hud.gearLabel) hud.gearLabel->setText(GearText(gear, gb->TotalGears));
        });
  // The label joins two numbers that can change independently, so each has its own watch and reads
  // the other one fresh.
  watch([gb] { return gb->TotalGears; },
        [gb](GearState2UI& hud, int total) {
          if (hud.gearLabel) hud.gearLabel->setText(GearText(gb->CurrentGear, total));
        });
  watch([gb] { return std::pair(gb->SwitchTimeWindowTotal(), gb->TimeToSwitch); },
        [](GearState2UI& hud, const std::pair<float, float>&) { hud.AdjustZones(); });
  watch([gb] { return gb->CurrentState(); },
        [](GearState2UI& hud, GearBox::State s) { hud.gameObject()->setActive(ShownIn(s)); });
  if (tickStart) tickStart->setLocalRotationZ(startAngle);
  if (tickFinish) tickFinish->setLocalRotationZ(finishAngle);
  if (tickSuperFinish) tickSuperFinish->setLocalRotationZ(finishAngle);
  // Draws the dial at timer zero straight away. It has to follow the tick set-up above, since with
  // filling off it moves tickStart to the finish angle.
  AdjustZones(0);
}

void GearState2UI::AdjustZones(float t) {
  const float S = startAngle, F = finishAngle;
  // The share of a full circle the dial spans: angles 90 and -90 give 0.5. At t = 0.25 a filling
  // arc then covers 0.125 of the circle, a shrinking one 0.375, and the needle stands at 45
  // degrees.
  const float d = std::fabs(S - F) / 360.0f;
  if (greenZone) greenZone->setFillClockwise((filling && F <= S) || (!filling && S < F));
  if (tickStart) tickStart->setLocalRotationZ(filling ? S : F);
  const bool perfectClockwise = S < F;
  if (superBoostZoneImage) superBoostZoneImage->setFillClockwise(perfectClockwise);
  if (shiftTopImage) shiftTopImage->setFillClockwise(perfectClockwise);
  if (greenZone) greenZone->setFillAmount(filling ? d * t : d - d * t);
  if (tickGreenFinishImg) tickGreenFinishImg->setEnabled(true);
  if (bound()) {
    const float W = gearBox->SwitchTimeWindowTotal(), T = gearBox->TimeToSwitch, P = gearBox->TimePower;
    // The timer value from which a shift counts as perfect. A perfect window longer than the whole timer starts
    // at 0 (the power of a negative base is undefined). A gear without a timer has no perfect zone.
    const float g = T > 0 ? std::pow(std::max(0.0f, 1 - W * gearBox->SwitchTimePerfect / T), P) : 1;
    // k is how far the timer has eaten into the perfect zone: 0 until t reaches g, 1 at the
    // finish. With d = 0.5 and g = 0.8 the zone fills 0.1, and at t = 0.9 half of that is left.
    // When g is 1 the zone has no width, and the test avoids dividing by zero.
    const float k = g == 1 ? 0 : std::clamp((t - g) / (1 - g), 0.0f, 1.0f);
    const float fill = d * (1 - g) * (1 - k);
    if (superBoostZoneImage) superBoostZoneImage->setFillAmount(fill);
    if (shiftTopImage) shiftTopImage->setFillAmount(fill);
  }
  if (tickGreenFinish) tickGreenFinish->setLocalRotationZ(S + (F - S) * t);
}

// Takes no timer value: the good zone depends only on the window, the gear's duration and the
// power, so it stays put while the needle moves.
void GearState2UI::AdjustZones() {
  if (!boostZoneImage || !bound()) return;
  const float S = startAngle, F = finishAngle;
  const float d = std::fabs(S - F) / 360.0f;
  boostZoneImage->setFillClockwise(S > F);
  boostZoneImage->setFillAmount(
      GoodZoneFill(d, gearBox->SwitchTimeWindowTotal(), gearBox->TimeToSwitch, gearBox->TimePower));
  boostZoneImage->transform().setRotation(zk::Quaternion::euler(0, 0, F));
}

void GearState2UI::BlinkShiftTopImage() {
  if (!shiftTopImage) return;
  // Starts from transparent, so a flash begins the same way even if an earlier one left the
  // overlay partly visible.
  shiftTopImage->setAlpha(0);
  _blinkShiftSeq = zk::tween::sequence()
                       .append(zk::ui::fadeTo(*shiftTopImage, 1, blinkShiftDuration))
                       .append(zk::ui::fadeTo(*shiftTopImage, 0, blinkShiftBackDuration))
                       .setTarget(this);
}

// Both targets are absolute scales, 1.2 and then 1 with the default amount, so repeated pulses
// don't add up.
void GearState2UI::ScaleGearUpBack() {
  _scaleUpBackSeq = zk::tween::sequence()
                        .append(zk::tween::scaleTo(transform(), 1 + scaleUpAmount, scaleUpDuration))
                        .append(zk::tween::scaleTo(transform(), 1.0f, scaleUpBackDuration))
                        .setTarget(this);
}

// The miss pulse mirrors the shift pulse: it shrinks to 0.8 by default and then returns to 1.
void GearState2UI::ScaleGearDownBack() {
  _scaleDownBackSeq = zk::tween::sequence()
                          .append(zk::tween::scaleTo(transform(), 1 - scaleDownAmount, scaleDownDuration))
                          .append(zk::tween::scaleTo(transform(), 1.0f, scaleDownBackDuration))
                          .setTarget(this);
}

}  // namespace UI
