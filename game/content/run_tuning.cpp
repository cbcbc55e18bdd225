/*
 * Copies designer values out of an asset file into the vehicle, its flight rotator, its gearbox
 * and the camera's settings. A number is read with its key, a fallback and the two ends of its
 * range. Some ranges are bounded by a value read a few lines earlier, so those reads cannot be
 * reordered freely. The vehicle and gearbox functions take their fallbacks from literals written
 * here, while the rotator and camera functions mostly fall back on what the target already holds.
 */
#include "game/content/run_tuning.h"

#include "engine/core/log.h"
#include "engine/tween/ease.h"

namespace zarnok {

// The fallbacks are literals, so the result does not depend on what these fields held before, and
// applying the same asset again gives the same values.
void applyVehicleTuning(const AssetFile& a, PlayerControl::Vehicle& v) {
  v.maxTopHeight = a.getFloat("vehicle.maxTopHeight", 200, 10, 10000);
  v.downhillLength = a.getFloat("vehicle.downhillLength", 60, 5, 1000);
  // The fallback curve falls from 0.35 at 0 to 0 at 1; the trampoline's below it rises from 0 to
  // 0.6 over the same span.
  v._downhillCurve = a.getCurve("vehicle.downhillCurve", zk::AnimationCurve::easeInOut(0, 0.35f, 1, 0));
  v._trampolineCurve = a.getCurve("vehicle.trampolineCurve", zk::AnimationCurve::easeInOut(0, 0, 1, 0.6f));
  v._jumpToFlightRotSmooth = a.getFloat("vehicle.jumpToFlightRotSmooth", 1, 0, 100);
  v._missingShiftEuler = a.getVector3("vehicle.missingShiftEuler", {-60, 0, 0});
  // The range starts at 0.01, which leaves out a duration of zero.
  v._missingShiftDuration = a.getFloat("vehicle.missingShiftDuration", 1, 0.01f, 10);
  v._minWaterLandingSpeed = a.getFloat("vehicle.minWaterLandingSpeed", 3, 0, 1000);
  v._minRelativeVelocityForObstacleCollisionEffect =
      a.getFloat("vehicle.minRelativeVelocityForObstacleCollisionEffect", 5, 0, 1000);
  v._buoyanceCenterOfMass = a.getVector3("vehicle.buoyanceCenterOfMass", {0, -0.5f, 0});
  v.JumpVector = a.getVector3("vehicle.jumpVector", {0, 0, 1});
  v._minWaterLandingPeriod = a.getFloat("vehicle.minWaterLandingPeriod", 1, 0, 100);
  v._tricksParameters.MinIntervalBetweenTricks = a.getFloat("vehicle.tricks.minInterval", 0.5f, 0.01f, 100);
  // The minimum read just before is the lower end of this range, so the interval cannot be turned
  // inside out. With minInterval at 1, maxInterval is held to 1 to 100.
  v._tricksParameters.MaxIntervalBetweenTricks =
      a.getFloat("vehicle.tricks.maxInterval", 2.5f, v._tricksParameters.MinIntervalBetweenTricks, 100);
  v._tricksParameters.MinTrickHeight = a.getFloat("vehicle.tricks.minTrickHeight", 10, 0, 1000);
  // A reference, so the writes below land in the vehicle; a copy would lose them.
  auto& m = v._physicsMaterialPars;
  m.InitialMaterial.dynamicFriction = a.getFloat("vehicle.physicsMaterial.dynamicFriction", 0.3f, 0, 10);
  m.InitialMaterial.staticFriction = a.getFloat("vehicle.physicsMaterial.staticFriction", 0.3f, 0, 10);
  m.InitialMaterial.bounciness = a.getFloat("vehicle.physicsMaterial.bounciness", 0.05f, 0, 1);
  m.FrictionIncreaseCeilPosY = a.getFloat("vehicle.physicsMaterial.frictionIncreaseCeilPosY", 0.94f, -100, 100);
  m.DynamicFrictionIncreaseSpeed = a.getFloat("vehicle.physicsMaterial.dynamicFrictionIncreaseSpeed", 1, 0, 100);
  m.StaticFrictionIncreaseSpeed = a.getFloat("vehicle.physicsMaterial.staticFrictionIncreaseSpeed", 1, 0, 100);
}

// Here the fallback is the rotator's present value, so an asset that names only some keys retunes
// only those. It also means the values set before this call matter.
void applyFlightRotationTuning(const AssetFile& a, PlayerControl::VehicleFlightRotator& r) {
  auto axis = [&a](const std::string& name, PlayerControl::VehicleFlightRotationByAxisParameters& p) {
    // For pitch this gives keys such as "vehicle.flightRotation.pitch.amplitudeMin".
    const std::string key = "vehicle.flightRotation." + name;
    p.AmplitudeMin = a.getFloat(key + ".amplitudeMin", p.AmplitudeMin, 0, 90);
    // Bounded below by the AmplitudeMin just stored: with a minimum of 10, the range is 10 to 90.
    p.AmplitudeMax = a.getFloat(key + ".amplitudeMax", p.AmplitudeMax, p.AmplitudeMin, 90);
    p.Speed = a.getFloat(key + ".speed", p.Speed, 0, 1000);
  };
  axis("pitch", r._flightRotationPars.Pitch);
  axis("yaw", r._flightRotationPars.Yaw);
  axis("roll", r._flightRotationPars.Roll);
}

// Only returns the values; putting them on a physics body is up to the caller. The fallbacks
// repeat VehicleBody's member defaults, so change both together. Mass and radius have lower ends
// above zero, while the two drags may be zero.
VehicleBody vehicleBody(const AssetFile& a) {
  VehicleBody b;
  b.mass = a.getFloat("vehicle.body.mass", 70, 0.1f, 10000);
  b.drag = a.getFloat("vehicle.body.drag", 0.05f, 0, 100);
  b.angularDrag = a.getFloat("vehicle.body.angularDrag", 0.5f, 0, 100);
  b.radius = a.getFloat("vehicle.body.radius", 0.5f, 0.05f, 5);
  return b;
}

// Reads the gearbox values in an order that matters for the timers, then checks the one pair of
// speeds that could make the run pointless.
void applyGearBoxTuning(const AssetFile& a, PlayerControl::GearBox& g) {
  g.UpgradableParsBearingValues.TotalGears = a.getInt("gearBox.totalGears", 3, 1, 20);
  g.UpgradableParsBearingValues.StartSpeed = a.getFloat("gearBox.startSpeed", 20, 0, 1000);
  g.UpgradableParsBearingValues.AdditiveSpeed = a.getFloat("gearBox.additiveSpeed", 4, 0, 1000);
  // Has to be read before switchTimeGood and nextGearTimer, which use it as their upper end: at
  // the fallback of 5, both are held to 0 to 5.
  g.TimeToSwitch = a.getFloat("gearBox.timeToSwitch", 5, 0.1f, 100);
  g.TimePower = a.getFloat("gearBox.timePower", 3, 0.01f, 10);
  g.SwitchTimeGood = a.getFloat("gearBox.switchTimeGood", 3, 0, g.TimeToSwitch);
  // Unlike switchTimeGood, this is held to 0 to 1 whatever timeToSwitch is.
  g.SwitchTimePerfect = a.getFloat("gearBox.switchTimePerfect", 0.2f, 0, 1);
  g.SwitchTimeGoodChangeBySwitching = a.getFloat("gearBox.switchTimeGoodChangeBySwitching", 0.8f, 0, 1);
  g.MaxSpeed = a.getFloat("gearBox.maxSpeed", 80, 0, 10000);
  g.InitialStartSpeed = a.getFloat("gearBox.initialStartSpeed", 8, 0, 1000);
  g.MissingGearSlowdown = a.getFloat("gearBox.missingGearSlowdown", 0.2f, 0, 1);
  g.boosterTime = a.getFloat("gearBox.boosterTime", 4, 0.01f, 100);
  g.TooSlowSpeed = a.getFloat("gearBox.tooSlowSpeed", 24, 0, 10000);
  g.NextGearTimer = a.getFloat("gearBox.nextGearTimer", 0.5f, 0, g.TimeToSwitch);
  g.StartSpeedUpgradeCoef = a.getFloat("gearBox.startSpeedUpgradeCoef", 0.05f, 0, 10);
  g.AdditiveSpeedUpgradeCoef = a.getFloat("gearBox.additiveSpeedUpgradeCoef", 0.05f, 0, 10);
  g.AdditiveSpeedWhenBoostCoef = a.getFloat("gearBox.additiveSpeedWhenBoostCoef", 0.2f, 0, 10);
  // Checked once both speeds are final. It only warns and keeps the values as read. Equal speeds
  // count as wrong too: 24 against 24 is reported, the fallbacks 80 and 24 are not.
  if (g.MaxSpeed <= g.TooSlowSpeed)
    zk::log::get("assets")->warn(
        "{}: gearBox.maxSpeed ({}) is not above gearBox.tooSlowSpeed ({}): every run will end too slow", a.name(),
        g.MaxSpeed, g.TooSlowSpeed);
}

// Starts from PlayerCameraConfig's own defaults and passes them as fallbacks, so a default is
// changed in that struct and not here. The keys carry no prefix, unlike the vehicle's and
// gearbox's.
PlayerControl::PlayerCameraConfig cameraConfig(const AssetFile& a) {
  PlayerControl::PlayerCameraConfig c;
  c.PositionSmooth = a.getFloat("positionSmooth", c.PositionSmooth, 0, 100);
  c.OffsetSmooth = a.getFloat("offsetSmooth", c.OffsetSmooth, 0, 100);
  c.LookOffsetSmooth = a.getFloat("lookOffsetSmooth", c.LookOffsetSmooth, 0, 100);
  c.RotationSmooth = a.getFloat("rotationSmooth", c.RotationSmooth, 0, 1000);
  c.FovMaxShiftWhenSwitchGear = a.getFloat("fovMaxShiftWhenSwitchGear", c.FovMaxShiftWhenSwitchGear, 0, 90);
  c.FovShiftDurationWhenSwitchGear =
      a.getFloat("fovShiftDurationWhenSwitchGear", c.FovShiftDurationWhenSwitchGear, 0, 10);
  c.FovShiftStayDurationWhenSwitchGear =
      a.getFloat("fovShiftStayDurationWhenSwitchGear", c.FovShiftStayDurationWhenSwitchGear, 0, 10);
  c.FovShiftBackDurationWhenSwitchGear =
      a.getFloat("fovShiftBackDurationWhenSwitchGear", c.FovShiftBackDurationWhenSwitchGear, 0, 10);
  // A missing key and a misspelt one end differently: the first reads as "Linear", the second is
  // logged and leaves the config's own easing in place.
  std::string ease = a.getString("fovShiftEaseWhenSwitchGear", "Linear");
  if (auto e = zk::tween::easeFromName(ease))
    c.FovShiftEaseWhenSwitchGear = *e;
  else
    zk::log::get("assets")->warn("{}: key 'fovShiftEaseWhenSwitchGear' names no easing ('{}')", a.name(), ease);
  c.FovShiftWhenMissingShift = a.getFloat("fovShiftWhenMissingShift", c.FovShiftWhenMissingShift, 0, 90);
  c.FovShiftDurationWhenMissingShift =
      a.getFloat("fovShiftDurationWhenMissingShift", c.FovShiftDurationWhenMissingShift, 0, 10);
  c.FovShiftBackDurationWhenMissingShift =
      a.getFloat("fovShiftBackDurationWhenMissingShift", c.FovShiftBackDurationWhenMissingShift, 0, 10);
  c.Offset_default = a.getVector3("offsetDefault", c.Offset_default);
  c.OffsetList_behindPlayer = a.getVector3List("offsetListBehindPlayer");
  // Has to follow the read above: getVector3List is given no fallback, so the list may be empty at
  // this point. The text names the asset and key for the report.
  c.EnsureBehindPlayerOffset(a.name() + " key 'offsetListBehindPlayer'");
  c.PositionSmooth_behindPlayer = a.getFloat("positionSmoothBehindPlayer", c.PositionSmooth_behindPlayer, 0, 100);
  c.OffsetSmooth_behindPlayer = a.getFloat("offsetSmoothBehindPlayer", c.OffsetSmooth_behindPlayer, 0, 100);
  c.Offset_fromSide = a.getVector3("offsetFromSide", c.Offset_fromSide);
  c.Offset_inFlight = a.getVector3("offsetInFlight", c.Offset_inFlight);
  c.Offset_afterFirstLanding = a.getVector3("offsetAfterFirstLanding", c.Offset_afterFirstLanding);
  c.Offset_whenStopped = a.getVector3("offsetWhenStopped", c.Offset_whenStopped);
  c.LookOffset_default = a.getVector3("lookOffsetDefault", c.LookOffset_default);
  c.LookOffset_behindPlayer = a.getVector3("lookOffsetBehindPlayer", c.LookOffset_behindPlayer);
  c.LookOffset_fromSide = a.getVector3("lookOffsetFromSide", c.LookOffset_fromSide);
  c.LookOffset_inFlight = a.getVector3("lookOffsetInFlight", c.LookOffset_inFlight);
  c.LookOffset_afterFirstLanding = a.getVector3("lookOffsetAfterFirstLanding", c.LookOffset_afterFirstLanding);
  c.LookOffset_whenStopped = a.getVector3("lookOffsetWhenStopped", c.LookOffset_whenStopped);
  return c;
}

}  // namespace zarnok
