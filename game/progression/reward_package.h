#pragma once
// The offline reward's record, "PersistentData/daily.dat": the moment the time away is counted from and the
// minutes earned and not yet claimed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/document.h"

namespace OfflineReward {

struct RewardPackage {
  static constexpr std::string_view ClassName = "OfflineReward.RewardPackage";

  int64_t LastRewardDateTime = 0;  // Unix milliseconds, in the time keeper's scale
  int64_t TotalMinutes = 0;        // earned and not yet claimed

  zk::nrbf::Document ToDocument() const;
  // Nullopt (with the reason) for a graph that is not the record.
  static std::optional<RewardPackage> FromDocument(const zk::nrbf::Document& doc, std::string* error = nullptr);

  bool operator==(const RewardPackage&) const = default;
};

}  // namespace OfflineReward
