/*
 * Checks the daily currency reward for subscribers: when it is granted, how the day of the last
 * grant is stored, and what survives if the process dies or a write fails. Each simulated launch
 * restarts the world, loads the profile, fixes the clock and lets the manager run a frame. Two
 * files take part, the profile with the balance and Alloc.dat with the day. The profile has to be
 * written first, because a stored day without its grant would cost the player the reward.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/atomic_write.h"
#include "engine/serialization/writer.h"
#include "game/profile/profile_data_serializer.h"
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
  // The old value is copied into a string because the pointer from getenv may no longer be valid
  // after setenv. tzset makes the C library take up the new zone.
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    // A variable that was not set before is removed again, since an empty TZ would not mean the
    // same as none.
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
  // Kept apart from SetUp() because launchAt() needs it again after each restart. The reward is
  // pushed and the settings assigned before the profile is made, so they are in place when the
  // manager runs.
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
    // Read after the profile has loaded, so the difference returned is this launch's grant and not
    // the balance carried over from earlier ones.
    std::int64_t before = PlayerProfile::SoftCurrency();
    // The clock is replaced before the component exists, because the grant is decided on its first
    // frame.
    VIPManager::Clock = [now] { return now; };
    make("VIPManager")->addComponent<VIPManager>();
    step();
    return PlayerProfile::SoftCurrency() - before;
  }
  std::filesystem::path allocPath() const { return dataDir() / "Persistence" / "Alloc.dat"; }

  std::unique_ptr<RuntimeSettings::MonetizationSettings> settings_;
};

// The cases build on each other, as each launch sees the day stored by the one before. Any day
// other than the stored one earns a grant, even an earlier one: after 11 March is stored, 10 March
// pays again.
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
  // The value stands for the start of the local day, not for the moment itself, so 23:30 UTC gives
  // the same number as any other time on that day. Berlin is an hour ahead, at 00:30 on 2 January,
  // which is one TicksPerDay more.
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
  // The stored form is compared byte for byte with a reference file, so a change in the layout
  // shows even if reading and writing still agree with each other.
  const auto golden = ::PlayerControl::testing::goldenDir();
  auto bytes = zk::nrbf::write(VIPManager::ToDocument({638396640000000000}));
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(*bytes == testing::fileBytes(golden / "alloc.dat"));

  ScopedTimeZone tz("UTC");
  std::filesystem::create_directories(allocPath().parent_path());
  ASSERT_TRUE(zk::writeFileAtomic(allocPath(), "garbage"));
  EXPECT_EQ(launchAt(utc(2024, 5, 1, 8)), kReward) << "an unreadable file counts as never granted";
  // The bad file is expected under its own name with a suffix added, hence the search for a
  // prefix. A readable Alloc.dat must then stand in its old place.
  bool kept = false;
  for (const auto& e : std::filesystem::directory_iterator(allocPath().parent_path()))
    kept |= e.path().filename().string().rfind("Alloc.dat.bad-", 0) == 0;
  EXPECT_TRUE(kept);
  EXPECT_EQ(ReadSaveFile(allocPath()).status, SaveFileRead::Status::Read);
}

// The profile on disk, or none.
std::optional<std::int64_t> savedSoftCurrency(const std::filesystem::path& file) {
  auto record = ProfileDataSerializer::Deserialize(testing::fileBytes(file));
  // Either the result or the record it holds may be empty, so both are checked before the balance
  // is read.
  if (!record || !*record) return std::nullopt;
  return (*record)->SoftCurrency();
}

TEST_F(VIPManagerTest, TheDayIsWrittenOnlyAfterTheProfileSaveThatHoldsTheGrant) {
  ScopedTimeZone tz("UTC");
  const auto now = utc(2024, 6, 1, 10);
  const std::int64_t today = VIPManager::LocalDayTicks(now);
  const auto profilePath = dataDir() / "Persistence" / "LocalData.dat";
  // The launch's writes are the profile's, then the day's; a kill at each step of each.
  for (int write : {1, 2}) {
    for (auto step :
         {zk::AtomicWriteStep::AfterBytes, zk::AtomicWriteStep::BeforeRename, zk::AtomicWriteStep::BeforeFolderFlush}) {
      SCOPED_TRACE(::testing::Message() << "write " << write << ", step " << int(step));
      // Every round starts without a profile and without a stored day, so a grant is due and a
      // balance cannot come from the previous kill.
      std::filesystem::remove_all(dataDir() / "Persistence");
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        zk::log::setLevel(spdlog::level::off);
        // The last value picks the write that is hit: 1 is the profile's, 2 the day's. The fault
        // is set in the child, so the parent's own launch below is not affected.
        zk::setAtomicWriteFault(zk::AtomicWriteFault{step, 40, write});
        launchAt(now);
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the launch made fewer writes";
      auto day = ReadSaveFile(allocPath());
      // The document is looked at only if the file was read, which covers kills that left no
      // Alloc.dat at all.
      const bool dayWritten =
          day.status == SaveFileRead::Status::Read && VIPManager::FromDocument(day.document)->LastAllocDate == today;
      // The rule runs one way. A saved grant without its day is accepted, and the next launch then
      // pays a second time; a saved day without its grant is not. That is why the balances are
      // compared with at least one reward and not with exactly one.
      if (dayWritten) {
        EXPECT_GE(savedSoftCurrency(profilePath).value_or(0), kReward) << "the day is kept, the grant lost";
      }
      // Whatever the kill left, the next launch ends with the grant kept.
      launchAt(now);
      EXPECT_GE(savedSoftCurrency(profilePath).value_or(0), kReward);
    }
  }
}

TEST_F(VIPManagerTest, TheDayIsNotWrittenWhenTheProfileSaveFails) {
  ScopedTimeZone tz("UTC");
  // The counter covers the whole process, so the test compares it with its value from before the
  // launch.
  const auto failures = zk::saveStats().failures;
  // The launch's first write, the profile's, fails as on a full disk.
  zk::setAtomicWriteFault(zk::AtomicWriteFault{zk::AtomicWriteStep::BeforeRename, 0, 1, false});
  // The grant still reaches the balance in memory; what fails is storing it, and the day must then
  // stay unwritten too.
  EXPECT_EQ(launchAt(utc(2024, 6, 1, 10)), kReward);
  // Clears the fault so that it cannot hit a write of a later test.
  zk::setAtomicWriteFault(std::nullopt);
  EXPECT_EQ(zk::saveStats().failures, failures + 1);
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "Persistence" / "LocalData.dat"));
  EXPECT_FALSE(std::filesystem::exists(allocPath())) << "the next launch must grant again";
  EXPECT_TRUE(logs_.contains("Alloc.dat is not written"));
}

}  // namespace
}  // namespace PlayerControl
