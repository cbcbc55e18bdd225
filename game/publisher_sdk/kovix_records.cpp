/*
 * Fills the SDK's records from JSON. nlohmann::json picks each from_json by the record's type, so
 * value("reward", ...) reaches the reward overload by itself.
 */
#include "game/publisher_sdk/kovix_records.h"

#include "engine/core/log.h"
#include "game/publisher_sdk/json_int_member.h"

namespace KovixSDK {

enumAdType KovixAdFinishedResponse::GetTypeAsEnum() const {
  enumAdType t = ParseAdType(type);
  // The warning quotes the raw text, and the caller still receives Unknown.
  if (t == enumAdType::Unknown) zk::log::get("publisher_sdk")->warn("unrecognised ad type '{}'", type);
  return t;
}

void from_json(const nlohmann::json& j, AdvertisementRewardData& r) {
  r.currencyName = j.value("currencyName", std::string());
  r.currencyId = j.value("currencyId", std::string());
  // The amount goes through JsonInt32Member, not value(), with 0 as its fallback.
  r.reward = JsonInt32Member(j, "reward", 0);
}

void from_json(const nlohmann::json& j, KovixAdFinishedResponse& r) {
  r.type = j.value("type", std::string());
  r.reason = j.value("reason", std::string());
  // Without a "reward" member the record gets a default one: empty names and an amount of 0.
  r.reward = j.value("reward", AdvertisementRewardData{});
  r.network = j.value("network", std::string());
}

void from_json(const nlohmann::json& j, KovixResponse& r) {
  r.name = j.value("name", std::string());
  r.type = j.value("type", std::string());
  r.action = j.value("action", std::string());
  r.message = j.value("message", std::string());
}

void from_json(const nlohmann::json& j, KovixNotificationReward& r) {
  r.name = j.value("name", std::string());
  r.type = j.value("type", std::string());
  r.action = j.value("action", std::string());
  r.message = j.value("message", std::string());
  r.reward = j.value("reward", AdvertisementRewardData{});
}

}  // namespace KovixSDK
