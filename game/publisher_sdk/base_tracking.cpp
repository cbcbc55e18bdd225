#include "game/publisher_sdk/base_tracking.h"

#include "engine/core/log.h"
#include "game/publisher_sdk/json_helper.h"
#include "game/publisher_sdk/kovix.h"
#include "game/publisher_sdk/tracking_events.h"

namespace KovixSDK {

void BaseTracking::Add(std::string key, BoxedValue value) {
  if (abandoned_) return;
  if (!parameters.TryAdd(key, std::move(value))) {
    // The map's duplicate-key error ends the chain: the event is not sent.
    zk::log::get("publisher_sdk")
        ->error("An item with the same key has already been added. Key: {} (event '{}' not sent)", key, eventName);
    abandoned_ = true;
  }
}

BaseTracking& BaseTracking::AddCustomParameter(std::string key, BoxedValue value) {
  Add(std::move(key), std::move(value));
  return *this;
}

BaseTracking& BaseTracking::AddTransactionId(std::string transactionId) {
  Add("transactionId", std::move(transactionId));
  return *this;
}

void BaseTracking::Track(bool) {
  if (abandoned_) return;
  Kovix::Instance()->SendCustomEventInternal(eventName, &parameters);
}

BoxedValue BaseTracking::RecordList(const std::vector<BoxedMap>& records) {
  // Through the general writer and back, so the records travel as nested JSON.
  std::string text = "[";
  for (size_t i = 0; i < records.size(); i++) {
    if (i) text += ',';
    text += JsonHelper::getJSONFromObject(records[i]);
  }
  text += ']';
  return nlohmann::ordered_json::parse(text);
}

BaseLevelStart& BaseLevelStart::AddActiveBooster(const std::vector<std::string>& boosters) {
  return With("activeBooster", nlohmann::ordered_json::parse(JsonHelper::getJSONFromObject(BoxedValue(boosters))));
}

BaseWalletInventoryEvent& BaseWalletInventoryEvent::AddWallet(const std::vector<BoxedMap>& currencies) {
  BoxedMap wallet;
  wallet.TryAdd("currencies", RecordList(currencies));
  wallet.TryAdd("offset", 0);
  return With("wallet", std::move(wallet));
}

BaseWalletInventoryEvent& BaseWalletInventoryEvent::AddInventory(const std::vector<BoxedMap>& items) {
  BoxedMap inventory;
  inventory.TryAdd("items", RecordList(items));
  inventory.TryAdd("offset", 0);
  return With("inventory", std::move(inventory));
}

}  // namespace KovixSDK
