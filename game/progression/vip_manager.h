#pragma once
// The daily allocation: once per local calendar day the player receives the soft currency of the setting
// "vipSubscriptionSoftCurrencyReward" when the game scene starts. The day of the last grant is kept in
// "Persistence/Alloc.dat"; any other day (earlier or later) grants again. The file is written after the
// profile save that holds the grant, and not at all if that save fails.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/serialization/document.h"

namespace RuntimeSettings {
class MonetizationSettings;
}

namespace PlayerControl {

struct VIPAllocContainer {
  // The local day of the last grant: 100-ns ticks from 0001-01-01 to that day's midnight. 0: never.
  std::int64_t LastAllocDate = 0;
};

class VIPManager : public zk::Component {
 public:
  static constexpr std::string_view DirName = "Persistence";
  static constexpr std::string_view FileName = "Alloc.dat";
  static constexpr std::string_view ClassName = "PlayerControl.VIPAllocContainer";
  static constexpr std::int64_t TicksPerDay = 864000000000;

  // The device clock; replaceable for tests.
  static inline std::function<std::chrono::system_clock::time_point()> Clock;

  // Grants if due, then stores today. Runs on the component's first frame.
  void CheckSoftCurrencyAlloc();

  // Once per launch: later calls keep the record in memory.
  static void LoadAllocContainer();
  static void SaveAllocContainer();
  static const std::optional<VIPAllocContainer>& AllocContainer() { return _allocContainer; }
  static std::filesystem::path FullPath();

  // Midnight of the moment's local calendar day (the device's time zone), in ticks since 0001-01-01.
  static std::int64_t LocalDayTicks(std::chrono::system_clock::time_point moment);

  static zk::nrbf::Document ToDocument(const VIPAllocContainer& record);
  // Nullopt (with the reason) for a graph that is not the record.
  static std::optional<VIPAllocContainer> FromDocument(const zk::nrbf::Document& doc, std::string* error = nullptr);

 protected:
  void start() override;

 private:
  static void ensureResetRegistered();

  RuntimeSettings::MonetizationSettings* _settings = nullptr;
  static inline std::optional<VIPAllocContainer> _allocContainer;
  static inline bool _rejectedFile = false;
  static inline bool _unreadableFile = false;  // read failed before any byte was judged
};

}  // namespace PlayerControl
