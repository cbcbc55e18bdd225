#pragma once
// The publisher's game-data and player-data helpers. The game creates them and refreshes them when the SDK
// starts; it reads nothing from them, so they keep the SDK's JSON text as it came.
#include <string>

namespace KovixSDK {

class KovixGameData {
 public:
  void RefreshFromSdk();
  const std::string& json() const { return json_; }

 private:
  std::string json_ = "{}";
};

class KovixPlayerData {
 public:
  void RefreshFromSdk();
  const std::string& walletJson() const { return wallet_; }
  const std::string& inventoryJson() const { return inventory_; }

 private:
  std::string wallet_ = "{}";
  std::string inventory_ = "{}";
};

}  // namespace KovixSDK
