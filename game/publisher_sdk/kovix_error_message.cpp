/*
 * Defines the error catalogue and the conversion of error records to and from JSON. Each entry is
 * a constant object, and All() lists their addresses in id order, which lets FromId turn an id
 * into an array index without a search. The JSON functions work on free-standing records and don't
 * consult the catalogue, so a record read from JSON carries whatever text the sender put in it.
 * Ids, list positions and the bound 44 have to be changed together.
 */
#include "game/publisher_sdk/kovix_error_message.h"

#include "game/publisher_sdk/json_int_member.h"

namespace KovixSDK {

// The initialisers follow the field order id, name, message. Each name repeats its identifier
// exactly, and the ids run from 1 without gaps. The entries are namespace-scope objects holding
// strings, so a static initialiser in another source file can't rely on their contents being
// ready.
const KovixErrorMessage KovixErrorMessage::LoadFailed{1, "LoadFailed", "Data container is empty!"};
const KovixErrorMessage KovixErrorMessage::ItemNotFound{2, "ItemNotFound", "The item was not found."};
const KovixErrorMessage KovixErrorMessage::CurrencyNotFound{3, "CurrencyNotFound", "The currency was not found."};
const KovixErrorMessage KovixErrorMessage::BundleNotFound{4, "BundleNotFound", "The bundle was not found."};
const KovixErrorMessage KovixErrorMessage::WalletNotFound{5, "WalletNotFound", "The wallet was not found."};
const KovixErrorMessage KovixErrorMessage::InventoryNotFound{6, "InventoryNotFound", "The inventory was not found."};
const KovixErrorMessage KovixErrorMessage::NotEnoughCurrency{7, "NotEnoughCurrency", "There is not enough currency."};
// The name text is spelled like the identifier, "ItemAmountToLow", so a comparison by name has to
// use this spelling.
const KovixErrorMessage KovixErrorMessage::ItemAmountToLow{8, "ItemAmountToLow", "The item amount is too low."};
const KovixErrorMessage KovixErrorMessage::CurrencyOperation{9, "CurrencyOperation", "The currency operation failed."};
const KovixErrorMessage KovixErrorMessage::ItemOperation{10, "ItemOperation", "The item operation failed."};
const KovixErrorMessage KovixErrorMessage::BundleOperation{11, "BundleOperation", "The bundle operation failed."};
const KovixErrorMessage KovixErrorMessage::UserIdMissing{12, "UserIdMissing", "The user id is missing."};
const KovixErrorMessage KovixErrorMessage::OtherUsersGameStateError{
    13, "OtherUsersGameStateError", "The game states of other users could not be loaded."};
const KovixErrorMessage KovixErrorMessage::DailyBonusServerError{14, "DailyBonusServerError",
                                                                 "The daily bonus server returned an error."};
const KovixErrorMessage KovixErrorMessage::DailyBonusLoadError{15, "DailyBonusLoadError",
                                                               "The daily bonus could not be loaded."};
const KovixErrorMessage KovixErrorMessage::SplashScreenLoadError{16, "SplashScreenLoadError",
                                                                 "The splash screen could not be loaded."};
const KovixErrorMessage KovixErrorMessage::ImageLoadFailedError{17, "ImageLoadFailedError",
                                                                "The image could not be loaded."};
const KovixErrorMessage KovixErrorMessage::RewardServerError{18, "RewardServerError", ""};
const KovixErrorMessage KovixErrorMessage::ConfigServerError{19, "ConfigServerError", "Error retrieving config"};
const KovixErrorMessage KovixErrorMessage::GameDataServerError{20, "GameDataServerError",
                                                               "The game data server returned an error."};
const KovixErrorMessage KovixErrorMessage::GameStateServerError{21, "GameStateServerError",
                                                                "The game state server returned an error."};
const KovixErrorMessage KovixErrorMessage::IAPServerError{22, "IAPServerError",
                                                          "The purchase server returned an error."};
const KovixErrorMessage KovixErrorMessage::PlayerDataServerError{23, "PlayerDataServerError",
                                                                 "The player data server returned an error."};
// An example of the id rule: id 24 makes this the 24th pointer in All(), at index 23.
const KovixErrorMessage KovixErrorMessage::ServerTimeRequestError{24, "ServerTimeRequestError",
                                                                  "Error retrieving server time"};
const KovixErrorMessage KovixErrorMessage::LiveEventServerError{25, "LiveEventServerError",
                                                                "The live event server returned an error."};
const KovixErrorMessage KovixErrorMessage::LiveEventInvalid{26, "LiveEventInvalid", "The live event is not valid."};
const KovixErrorMessage KovixErrorMessage::LiveEventMissingNextStage{27, "LiveEventMissingNextStage",
                                                                     "The live event has no next stage."};
const KovixErrorMessage KovixErrorMessage::LiveEventLoadError{28, "LiveEventLoadError",
                                                              "The live event could not be loaded."};
const KovixErrorMessage KovixErrorMessage::GachaNotFound{29, "GachaNotFound", "The gacha was not found."};
const KovixErrorMessage KovixErrorMessage::GachaOperation{30, "GachaOperation", "The gacha operation failed."};
const KovixErrorMessage KovixErrorMessage::NotEnoughGachaBoxes{31, "NotEnoughGachaBoxes",
                                                               "There are not enough gacha boxes."};
const KovixErrorMessage KovixErrorMessage::InvalidKovixTokenError{32, "InvalidKovixTokenError",
                                                                  "The token is not valid."};
// The name text shares the identifier's spelling, "RequriesLoginError"; changing only one of them
// would break the match between the two.
const KovixErrorMessage KovixErrorMessage::RequriesLoginError{33, "RequriesLoginError",
                                                              "This operation requires a login."};
const KovixErrorMessage KovixErrorMessage::InvalidSocialTokenError{34, "InvalidSocialTokenError",
                                                                   "The social login token is not valid."};
const KovixErrorMessage KovixErrorMessage::UserAlreadyLinkedError{35, "UserAlreadyLinkedError",
                                                                  "The user is already linked."};
const KovixErrorMessage KovixErrorMessage::SocialIdAlreadyLinkedError{
    36, "SocialIdAlreadyLinkedError", "The social account is already linked to another user."};
const KovixErrorMessage KovixErrorMessage::SocialLoginServerError{37, "SocialLoginServerError",
                                                                  "The login server could not be reached."};
const KovixErrorMessage KovixErrorMessage::UserDataServerError{38, "UserDataServerError",
                                                               "The user data server could not be reached."};
const KovixErrorMessage KovixErrorMessage::ConfigResetError{39, "ConfigResetError",
                                                            "The configuration could not be reset."};
const KovixErrorMessage KovixErrorMessage::GameDataResetError{40, "GameDataResetError",
                                                              "The game data could not be reset."};
const KovixErrorMessage KovixErrorMessage::UserDataResetError{41, "UserDataResetError",
                                                              "The user data could not be reset."};
const KovixErrorMessage KovixErrorMessage::TieredEventShowProgressError{
    42, "TieredEventShowProgressError", "The tiered event progress could not be shown."};
const KovixErrorMessage KovixErrorMessage::TieredEventUpdateProgressError{
    43, "TieredEventUpdateProgressError", "The tiered event progress could not be updated."};
// The last id. A further entry would take 45 and also need a place at the end of All(), a larger
// array size in both declaration and definition, and a higher bound in FromId.
const KovixErrorMessage KovixErrorMessage::TieredEventClaimTierError{44, "TieredEventClaimTierError",
                                                                     "The tier could not be claimed."};

// Returns the same array at each call, by reference, so nothing is copied. The pointers refer to
// static objects: callers don't own them and must not delete them.
const std::array<const KovixErrorMessage*, 44>& KovixErrorMessage::All() {
  // Built on the first call. Position is what counts: the entry with id n has to stand at index n
  // - 1, since FromId doesn't compare the id it finds. Swapping two lines would make it return the
  // wrong error, and leaving one out would shift the later ones and end the array with a null
  // pointer.
  static const std::array<const KovixErrorMessage*, 44> all = {
      &LoadFailed,
      &ItemNotFound,
      &CurrencyNotFound,
      &BundleNotFound,
      &WalletNotFound,
      &InventoryNotFound,
      &NotEnoughCurrency,
      &ItemAmountToLow,
      &CurrencyOperation,
      &ItemOperation,
      &BundleOperation,
      &UserIdMissing,
      &OtherUsersGameStateError,
      &DailyBonusServerError,
      &DailyBonusLoadError,
      &SplashScreenLoadError,
      &ImageLoadFailedError,
      &RewardServerError,
      &ConfigServerError,
      &GameDataServerError,
      &GameStateServerError,
      &IAPServerError,
      &PlayerDataServerError,
      &ServerTimeRequestError,
      &LiveEventServerError,
      &LiveEventInvalid,
      &LiveEventMissingNextStage,
      &LiveEventLoadError,
      &GachaNotFound,
      &GachaOperation,
      &NotEnoughGachaBoxes,
      &InvalidKovixTokenError,
      &RequriesLoginError,
      &InvalidSocialTokenError,
      &UserAlreadyLinkedError,
      &SocialIdAlreadyLinkedError,
      &SocialLoginServerError,
      &UserDataServerError,
      &ConfigResetError,
      &GameDataResetError,
      &UserDataResetError,
      &TieredEventShowProgressError,
      &TieredEventUpdateProgressError,
      &TieredEventClaimTierError,
  };
  return all;
}

// Looks the entry up by position. Id 1 gives index 0, id 44 gives index 43, and 0, -3 or 45 give
// null, so a caller with an id from outside has to check the result.
const KovixErrorMessage* KovixErrorMessage::FromId(int32_t id) {
  // The range test comes before the subtraction and cast because id 0 would otherwise become -1
  // and then a huge size_t index.
  return id >= 1 && id <= 44 ? All()[size_t(id - 1)] : nullptr;
}

// Found by the JSON library through the argument's namespace, so it has to stay in the same
// namespace as KovixErrorMessage. It overwrites all three fields, leaving nothing of the record's
// earlier content after a successful read.
void from_json(const nlohmann::json& j, KovixErrorMessage& e) {
  e.id = JsonInt32Member(j, "id", 0);
  // A missing key gives an empty string, but a key holding another type, null included, makes
  // value() throw. By then the id has already been overwritten, so a failed read can leave the
  // record half filled.
  e.name = j.value("name", std::string());
  e.message = j.value("message", std::string());
}

// Writes the same three keys that from_json reads; a key renamed in one has to be renamed in the
// other.
void to_json(nlohmann::json& j, const KovixErrorMessage& e) {
  // The library turns a list of pairs that each start with a string into an object, not an array.
  // The assignment replaces whatever j held before.
  j = nlohmann::json{{"id", e.id}, {"name", e.name}, {"message", e.message}};
}

}  // namespace KovixSDK
