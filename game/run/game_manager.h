#pragma once
// The run's flow controller. Its static signals are the run's event catalogue.
#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "game/run/signal.h"

namespace PlayerControl {

class GameManager : public zk::Component {
 public:
  // In this order.
  static inline SignalsFramework::Signal<> GameReset;
  static inline SignalsFramework::Signal<float> ObstaclesAllowed;  // z from which obstacles may show
  static inline SignalsFramework::Signal<float> GearboxShifted;    // gear timer / TimeToSwitch, 0..1
  static inline SignalsFramework::Signal<> GearboxCooldownEnded;
  static inline SignalsFramework::Signal<> GearboxShiftedGood;
  static inline SignalsFramework::Signal<> GearboxShiftedPerfect;
  static inline SignalsFramework::Signal<> GearboxShiftedNotPerfect;
  static inline SignalsFramework::Signal<> GearboxEpicShift;
  static inline SignalsFramework::Signal<float> VehicleCurrentSpeed;
  static inline SignalsFramework::Signal<> MissingShift;
  static inline SignalsFramework::Signal<> WaterLanding;
  static inline SignalsFramework::Signal<bool> WaterTouch;
  static inline SignalsFramework::Signal<bool> Downhill;
  static inline SignalsFramework::Signal<zk::Vector3> ObstacleCollision;  // contact point
  static inline SignalsFramework::Signal<> SoftCurrencyPickup;
  static inline SignalsFramework::Signal<> HardCurrencyPickup;
};

}  // namespace PlayerControl
