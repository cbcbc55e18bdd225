#include "game/publisher_sdk/base_tracking.h"

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "game/publisher_sdk/json_helper.h"
#include "game/publisher_sdk/kovix.h"
#include "game/publisher_sdk/tracking_events.h"

namespace KovixSDK {
namespace {

// The general writer's text read back as a tree; a refusal (logged by the reader) sends an empty list.
nlohmann::ordered_json reparse(const std::string& text) {
  return zk::json::parseOrdered(text, "tracking parameter").value_or(nlohmann::ordered_json::array());
}

}  // namespace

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
  return reparse(text);
}

BaseLevelStart& BaseLevelStart::AddActiveBooster(const std::vector<std::string>& boosters) {
  return With("activeBooster", reparse(JsonHelper::getJSONFromObject(BoxedValue(boosters))));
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
