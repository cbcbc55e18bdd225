/*
 * Copies the SDK's current JSON text into the helpers, storing "{}" in place of a null answer so
 * readers still find an object.
 */
#include "game/publisher_sdk/kovix_publisher_data.h"

#include "game/publisher_sdk/kovix.h"

namespace KovixSDK {

void KovixGameData::RefreshFromSdk() { json_ = Kovix::Instance()->GetKovixGameDataFromSdk().value_or("{}"); }

void KovixPlayerData::RefreshFromSdk() {
  wallet_ = Kovix::Instance()->GetWalletFromSdk().value_or("{}");
  inventory_ = Kovix::Instance()->GetInventoryFromSdk().value_or("{}");
}

}  // namespace KovixSDK
