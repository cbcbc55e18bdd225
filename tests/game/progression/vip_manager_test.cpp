#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/atomic_write.h"
#include "engine/serialization/writer.h"
#include "game/profile/save_file.h"
#include "game/progression/vip_manager.h"
#include "game/settings/monetization_settings.h"
#include "game/settings/settings.h"
#include "tests/game/profile/profile_fixture.h"

namespace PlayerControl {
namespace {

using std::chrono::hours;
using std::chrono::system_clock;

// Sets TZ for one test and puts the previous value back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

system_clock::time_point utc(int y, unsigned m, unsigned d, int hour) {
  using namespace std::chrono;
  return sys_days{year{y} / month{m} / day{d}} + hours(hour);
}

class VIPManagerTest : public testing::ProfileFixture {
 protected:
  static constexpr std::int64_t kReward = 750;

  void SetUp() override {
    ProfileFixture::SetUp();
    prepare();
  }
  void prepare() {
    settings_ = std::make_unique<RuntimeSettings::MonetizationSettings>();
    RuntimeSettings::LocalSettingsData reward;
    reward.Id = "vipSubscriptionSoftCurrencyReward";
    reward.SettingType = RuntimeSettings::SettingType::Long;
    reward.LongValue = kReward;
    settings_->_localProperties.push_back(reward);
    settings_->PushLocalDefaults();
    RuntimeSettings::Settings::Assign(nullptr, nullptr, settings_.get(), nullptr, nullptr);
    makeProfile();
  }
  // One start of the game scene at the given moment, as a new launch.
  std::int64_t launchAt(system_clock::time_point now) {
    restart();
    prepare();
    std::int64_t before = PlayerProfile::SoftCurrency();
    VIPManager::Clock = [now] { return now; };
    make("VIPManager")->addComponent<VIPManager>();
    step();
    return PlayerProfile::SoftCurrency() - before;
  }
  std::filesystem::path allocPath() const { return dataDir() / "Persistence" / "Alloc.dat"; }

  std::unique_ptr<RuntimeSettings::MonetizationSettings> settings_;
};

TEST_F(VIPManagerTest, GrantsOncePerLocalDayWhicheverWayTheClockMoves) {
  ScopedTimeZone tz("UTC");
  struct Case {
    const char* what;
    system_clock::time_point now;
    std::int64_t granted;
  };
  const Case cases[] = {
      {"first start ever", utc(2024, 3, 10, 9), kReward},
      {"later the same day", utc(2024, 3, 10, 23), 0},
      {"the next day", utc(2024, 3, 11, 0), kReward},
      {"the clock moved back a day", utc(2024, 3, 10, 12), kReward},
      {"and forward again", utc(2024, 3, 11, 12), kReward},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(launchAt(c.now), c.granted);
    EXPECT_EQ(VIPManager::AllocContainer()->LastAllocDate, VIPManager::LocalDayTicks(c.now));
  }
}

TEST_F(VIPManagerTest, TheTimeZoneDecidesWhereTheDayEnds) {
  // 2024-01-01 23:30 UTC is already 2024-01-02 in Berlin, still 2024-01-01 in New York.
  auto moment = utc(2024, 1, 1, 23) + std::chrono::minutes(30);
  const std::int64_t jan1 = 638396640000000000;
  struct Case {
    const char* tz;
    std::int64_t want;
  };
  for (const Case& c :
       {Case{"UTC", jan1}, Case{"America/New_York", jan1}, Case{"Europe/Berlin", jan1 + VIPManager::TicksPerDay}}) {
    ScopedTimeZone tz(c.tz);
    EXPECT_EQ(VIPManager::LocalDayTicks(moment), c.want) << c.tz;
  }
}

TEST_F(VIPManagerTest, WritesTheReferenceRecordAndKeepsAnUnreadableFileAside) {
  ZK_GOLDEN_OR_SKIP(golden);
  auto bytes = zk::nrbf::write(VIPManager::ToDocument({638396640000000000}));
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(*bytes == testing::fileBytes(golden / "alloc.dat"));

  ScopedTimeZone tz("UTC");
  std::filesystem::create_directories(allocPath().parent_path());
  ASSERT_TRUE(zk::writeFileAtomic(allocPath(), "garbage"));
  EXPECT_EQ(launchAt(utc(2024, 5, 1, 8)), kReward) << "an unreadable file counts as never granted";
  bool kept = false;
  for (const auto& e : std::filesystem::directory_iterator(allocPath().parent_path()))
    kept |= e.path().filename().string().rfind("Alloc.dat.bad-", 0) == 0;
  EXPECT_TRUE(kept);
  EXPECT_EQ(ReadSaveFile(allocPath()).status, SaveFileRead::Status::Read);
}

}  // namespace
}  // namespace PlayerControl
