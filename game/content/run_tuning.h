#pragma once
// Applies the run's designer values (assets/run/*.json) to the vehicle, its gearbox and the camera.
#include "game/content/asset_file.h"
#include "game/run/player_camera.h"
#include "game/run/vehicle.h"
#include "game/run/vehicle_flight_rotator.h"

namespace zarnok {

struct VehicleBody {
  float mass = 70, drag = 0.05f, angularDrag = 0.5f, radius = 0.5f;
};

void applyVehicleTuning(const AssetFile& a, PlayerControl::Vehicle& v);
void applyFlightRotationTuning(const AssetFile& a, PlayerControl::VehicleFlightRotator& r);
VehicleBody vehicleBody(const AssetFile& a);
void applyGearBoxTuning(const AssetFile& a, PlayerControl::GearBox& g);
// An empty behind-player list is reported and takes the camera's one fallback offset.
PlayerControl::PlayerCameraConfig cameraConfig(const AssetFile& a);

}  // namespace zarnok
