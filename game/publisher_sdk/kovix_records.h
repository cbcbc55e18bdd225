#pragma once
// Records the native side sends as JSON. Missing members keep their defaults; a member of the wrong JSON
// type makes the whole record fail to parse (JsonHelper logs it).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "game/publisher_sdk/enum_ad_type.h"

namespace KovixSDK {

struct AdvertisementRewardData {
  std::string currencyName;
  std::string currencyId;
  int32_t reward = 0;
  bool operator==(const AdvertisementRewardData&) const = default;
};

struct KovixAdFinishedResponse {
  std::string type;
  std::string reason;  // "close": watched to the end; "dismiss": closed early
  AdvertisementRewardData reward;
  std::string network;

  // The type mapped like the availability callbacks; an unrecognised type is logged.
  enumAdType GetTypeAsEnum() const;
  bool operator==(const KovixAdFinishedResponse&) const = default;
};

// A generic response, routed by its type.
struct KovixResponse {
  std::string name;
  std::string type;
  std::string action;
  std::string message;
  bool operator==(const KovixResponse&) const = default;
};

// The reward a push notification carries.
struct KovixNotificationReward {
  std::string name;
  std::string type;
  std::string action;
  std::string message;
  AdvertisementRewardData reward;
  bool operator==(const KovixNotificationReward&) const = default;
};

void from_json(const nlohmann::json& j, AdvertisementRewardData& r);
void from_json(const nlohmann::json& j, KovixAdFinishedResponse& r);
void from_json(const nlohmann::json& j, KovixResponse& r);
void from_json(const nlohmann::json& j, KovixNotificationReward& r);

}  // namespace KovixSDK
