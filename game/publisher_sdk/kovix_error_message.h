/*
 * Declares one record type that serves two purposes: as a constant catalogue entry and as a plain
 * value filled from JSON. Catalogue entries are reached by name, by id or through the full list,
 * and stay in place for the whole run, so pointers to them can be kept. Received records are
 * ordinary copies that belong to whoever holds them.
 */
#pragma once
// The native SDK's error records: a fixed catalogue of 44 entries (ids 1 to 44). The native side sends an
// error as JSON with the fields "id", "name" and "message".
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KovixSDK {

// Stays an aggregate: the entries are built with a braced list in field order, so adding a
// constructor or reordering the fields affects all of them.
struct KovixErrorMessage {
  // The default 0 lies outside the catalogue's range, so a default-made record matches no entry
  // and FromId(0) gives null.
  int32_t id = 0;
  std::string name;
  std::string message;

  // Compares id, name and message together. A received record with id 7 but a different message is
  // therefore not equal to NotEnoughCurrency; compare the ids when only the kind of error matters.
  bool operator==(const KovixErrorMessage&) const = default;

  // The catalogue entry with that id, or null.
  static const KovixErrorMessage* FromId(int32_t id);
  // The array size is part of the return type, so it changes here and in the definition together.
  static const std::array<const KovixErrorMessage*, 44>& All();

  // Only declared here, because the type is still incomplete inside its own body; the objects are
  // defined in the source file.
  static const KovixErrorMessage LoadFailed;
  static const KovixErrorMessage ItemNotFound;
  static const KovixErrorMessage CurrencyNotFound;
  static const KovixErrorMessage BundleNotFound;
  static const KovixErrorMessage WalletNotFound;
  static const KovixErrorMessage InventoryNotFound;
  static const KovixErrorMessage NotEnoughCurrency;
  static const KovixErrorMessage ItemAmountToLow;
  static const KovixErrorMessage CurrencyOperation;
  static const KovixErrorMessage ItemOperation;
  static const KovixErrorMessage BundleOperation;
  static const KovixErrorMessage UserIdMissing;
  static const KovixErrorMessage OtherUsersGameStateError;
  static const KovixErrorMessage DailyBonusServerError;
  static const KovixErrorMessage DailyBonusLoadError;
  static const KovixErrorMessage SplashScreenLoadError;
  static const KovixErrorMessage ImageLoadFailedError;
  static const KovixErrorMessage RewardServerError;
  static const KovixErrorMessage ConfigServerError;
  static const KovixErrorMessage GameDataServerError;
  static const KovixErrorMessage GameStateServerError;
  static const KovixErrorMessage IAPServerError;
  static const KovixErrorMessage PlayerDataServerError;
  static const KovixErrorMessage ServerTimeRequestError;
  static const KovixErrorMessage LiveEventServerError;
  static const KovixErrorMessage LiveEventInvalid;
  static const KovixErrorMessage LiveEventMissingNextStage;
  static const KovixErrorMessage LiveEventLoadError;
  static const KovixErrorMessage GachaNotFound;
  static const KovixErrorMessage GachaOperation;
  static const KovixErrorMessage NotEnoughGachaBoxes;
  static const KovixErrorMessage InvalidKovixTokenError;
  static const KovixErrorMessage RequriesLoginError;
  static const KovixErrorMessage InvalidSocialTokenError;
  static const KovixErrorMessage UserAlreadyLinkedError;
  static const KovixErrorMessage SocialIdAlreadyLinkedError;
  static const KovixErrorMessage SocialLoginServerError;
  static const KovixErrorMessage UserDataServerError;
  static const KovixErrorMessage ConfigResetError;
  static const KovixErrorMessage GameDataResetError;
  static const KovixErrorMessage UserDataResetError;
  static const KovixErrorMessage TieredEventShowProgressError;
  static const KovixErrorMessage TieredEventUpdateProgressError;
  static const KovixErrorMessage TieredEventClaimTierError;
};

// Both conversions are free functions beside the type, which is where the JSON library looks for
// them.
void from_json(const nlohmann::json& j, KovixErrorMessage& e);
void to_json(nlohmann::json& j, const KovixErrorMessage& e);

}  // namespace KovixSDK
