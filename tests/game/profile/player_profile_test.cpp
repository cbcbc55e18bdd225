/*
 * Drives the profile through its static calls and signals, then checks up to four results: the
 * live value, what the signals delivered, what the fake cloud holds and what the save file holds.
 * Most tests act, call step() so that queued signals and end-of-frame writes go out, and then
 * compare. PlayerProfileTest begins with an initialised cloud and a profile already started.
 * PlayerProfileLoadTest is the bare fixture, so that a test can put a save on disk before
 * makeProfile() reads it. Saving is measured as the difference between two readings of the save
 * counters.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "engine/core/atomic_write.h"
#include "engine/core/file_read.h"
#include "game/profile/profile_data_serializer.h"
#include "game/profile/save_file.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "tests/game/profile/profile_fixture.h"

namespace PlayerControl {
namespace {

using testing::Recorder;

class PlayerProfileTest : public testing::ProfileFixture {
 protected:
  // The order matters: the base SetUp creates cloud_, which is initialised before the profile
  // starts, and the last step lets start-up work finish before a test begins to record or count.
  void SetUp() override {
    ProfileFixture::SetUp();
    cloud_->initialize();
    makeProfile();
    step();
  }
};

TEST_F(PlayerProfileTest, CurrencyChangesThatWouldGoNegativeAreRefused) {
  struct Case {
    bool soft;
    std::int64_t balance, amount;
    bool ok;
    std::vector<std::int64_t> signals;
    std::int64_t earned;  // "totalSoftCurrencyChanged" afterwards
  };
  // A refused change sends no signal, an accepted one of zero sends one, and any other accepted
  // one sends two with the new balance. 40 - 50 would be -10 and INT64_MAX + 1 would overflow, so
  // both are refused. The earned counter follows soft currency gains only: +25 soft gives 25,
  // while spending 50 soft or gaining 7 hard leaves it at 0.
  const Case cases[] = {
      {true, 40, -50, false, {}, 0},     {true, 50, -50, true, {0, 0}, 0},   {true, 30, 0, true, {30}, 0},
      {true, 0, 25, true, {25, 25}, 25}, {true, INT64_MAX, 1, false, {}, 0}, {false, 10, -11, false, {}, 0},
      {false, 10, -10, true, {0, 0}, 0}, {false, 0, 7, true, {7, 7}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.soft ? "soft " : "hard ") << c.balance << " + " << c.amount);
    auto& p = profile_->Profile();
    // Both copies are reset because a merge keeps the larger side. The row that earns 25 would
    // otherwise leave 25 in the cloud, and the INT64_MAX row after it, which expects 0, could get
    // it back.
    p.GetLongSyncProp("totalSoftCurrencyChanged")->Value = 0;
    cloud_->cloud().erase("totalSoftCurrencyChanged");
    if (c.soft)
      p.SetSoftCurrency(c.balance);
    else
      p.SetHardCurrency(c.balance);
    // Lets anything still queued go out before the recorder subscribes, so that it sees the
    // signals of the Add call alone.
    step();
    Recorder<std::int64_t> changed(c.soft ? PlayerProfile::SoftCurrencyChanged : PlayerProfile::HardCurrencyChanged);
    bool ok = c.soft ? PlayerProfile::AddSoftCurrency(c.amount) : PlayerProfile::AddHardCurrency(c.amount);
    step();
    EXPECT_EQ(ok, c.ok);
    // The sum is evaluated for accepted rows only, so the INT64_MAX row does not overflow here in
    // the test itself.
    EXPECT_EQ(c.soft ? PlayerProfile::SoftCurrency() : PlayerProfile::HardCurrency(),
              c.ok ? c.balance + c.amount : c.balance);
    EXPECT_EQ(changed.values(), c.signals);
    EXPECT_EQ(PlayerProfile::GetLongValue("totalSoftCurrencyChanged"), c.earned);
  }
}

TEST_F(PlayerProfileTest, OnlyAStrictlyBetterScoreBecomesTheBestAndIsCounted) {
  Recorder<std::int64_t> best(PlayerProfile::HighScoreChanged);
  // 500 is a first best, the second 500 only equals it, 400 is lower and 650 beats it. That makes
  // two signals and a beaten count of 2.
  for (std::int64_t score : {500, 500, 400, 650}) {
    PlayerProfile::NewScore.Fire(score);
    step();
  }
  step();  // the last change is delivered a frame after the score
  EXPECT_EQ(best.values(), (std::vector<std::int64_t>{500, 650}));
  EXPECT_EQ(PlayerProfile::HighScore(), 650);
  EXPECT_EQ(PlayerProfile::GetLongValue("highScoreBeatenCount"), 2);
  EXPECT_EQ(cloud_->cloud()["HighScore"], 650);
}

TEST_F(PlayerProfileTest, RunSignalsRaiseTheirCounters) {
  struct Case {
    SignalsFramework::Signal<>* signal;
    const char* counter;
  };
  const Case cases[] = {{&GameManager::GearboxEpicShift, "idealLaunches"},
                        {&GameManager::GearboxShiftedPerfect, "perfectLaunches"},
                        {&Vehicle::AcrobaticTrickDone, "acroTricksCount"},
                        {&Vehicle::BoostReceived, "totalBoostCount"}};
  // Each signal fires twice with no step in between, so a counter that merged the firings of one
  // frame, or worked as a flag, would end at 1 instead of 2.
  for (const auto& c : cases) {
    c.signal->Fire();
    c.signal->Fire();
  }
  step();
  for (const auto& c : cases) EXPECT_EQ(PlayerProfile::GetLongValue(c.counter), 2) << c.counter;
}

TEST_F(PlayerProfileTest, SkinSelectionKeepsOrDrawsTheRandomSkinAndTracksUse) {
  PlayerProfile::UnlockSkin("skin_duck", false);
  step();
  // Throws away the events recorded so far, since tracked() clears the log as it reads it. The
  // counts below then cover skin selection alone. With the duck unlocked, the draw has two
  // candidates, duck and ring; skin_default is a distance skin that is still locked.
  tracked();
  Recorder<SkinData> selected(PlayerProfile::CurrentSkinChanged);

  PlayerProfile::ChangeSkinTo("skin_random", true);
  step();
  // The draw pool: unlocked skins and the included one, never the randomiser itself.
  EXPECT_TRUE(PlayerProfile::CurrentRandomSkin() == "skin_duck" || PlayerProfile::CurrentRandomSkin() == "skin_ring");
  EXPECT_EQ(selected.values(), (std::vector<SkinData>{{"skin_random", false}}));
  ASSERT_EQ(tracked().size(), 1u);

  // Gives the draw a known value, so that the empty string checked below shows that leaving the
  // randomiser for the duck cleared it.
  PlayerProfile::ChangeRandomSkinTo("skin_ring");
  PlayerProfile::ChangeSkinTo("skin_random", true);  // the current id: nothing at all
  PlayerProfile::ChangeSkinTo("skin_duck", false);
  step();
  EXPECT_EQ(PlayerProfile::CurrentRandomSkin(), "");
  // Still the single signal of the first selection. Passing false for the duck keeps the signal
  // quiet, yet its use is tracked all the same.
  EXPECT_EQ(selected.count(), 1u);
  auto events = tracked();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("skinUse"), std::string::npos);
  EXPECT_NE(events[0].find("Duck"), std::string::npos);

  // This time the draw is set while the duck is the current skin, so selecting the randomiser
  // finds one in place and does not draw again.
  PlayerProfile::ChangeRandomSkinTo("skin_ring");
  PlayerProfile::ChangeSkinTo("skin_random", false);
  EXPECT_EQ(PlayerProfile::CurrentRandomSkin(), "skin_ring") << "an existing draw is kept";
}

TEST_F(PlayerProfileTest, CharacterSelectionTracksTheSexOnlyWhenAsked) {
  Recorder<std::string> changed(PlayerProfile::CurrentCharacterChanged);
  // The flag governs tracking, not the signal: this first selection is announced but leaves no
  // event. Of the four calls three change the character, and two of those are tracked.
  PlayerProfile::SelectCharacter("boy", false);
  PlayerProfile::SelectCharacter("boy", true);  // current id: nothing
  PlayerProfile::SelectCharacter("girl", true);
  PlayerProfile::SelectCharacter("boy", true);
  step();
  EXPECT_EQ(changed.values(), (std::vector<std::string>{"boy", "girl", "boy"}));
  auto events = tracked();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NE(events[0].find("femaleSkin"), std::string::npos);
  EXPECT_NE(events[1].find("maleSkin"), std::string::npos);
}

TEST_F(PlayerProfileTest, UnlockingAnnouncesEveryTimeAndReportsWhenAsked) {
  Recorder<SkinUnlockData> unlocked(PlayerProfile::UnlockedSkinsChanged);
  // An empty id is dropped entirely: it adds no list entry, no signal and no event, even though
  // reporting is asked for.
  PlayerProfile::UnlockSkin("", true);
  // The level is set first because the unlock event carries it as levelNumber.
  PlayerProfile::ChangeCurrentLevelTo(4, false);
  PlayerProfile::UnlockSkin("skin_shark", true);
  PlayerProfile::UnlockSkin("skin_shark", false);
  step();
  EXPECT_EQ(PlayerProfile::UnlockedSkins(), std::vector<std::string>{"skin_shark"});
  EXPECT_TRUE(PlayerProfile::HasUnlockedSkin("skin_shark"));
  EXPECT_FALSE(PlayerProfile::HasUnlockedSkin(""));
  // The second unlock of the same skin is announced again although the list keeps one entry. The
  // false in each value marks a local unlock; the cloud merge sends true for skins it finds.
  EXPECT_EQ(unlocked.values(), (std::vector<SkinUnlockData>{{"skin_shark", false}, {"skin_shark", false}}));
  auto events = tracked();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], R"(trackEvent("skinUnlock", "{\"levelNumber\":4,\"skinName\":\"Shark\"}"))");
  EXPECT_EQ(cloud_->cloud()["UnlockedSkins"], nlohmann::ordered_json::array({"skin_shark"}));
}

// The record as the save file holds it now.
std::unique_ptr<PlayerProfileData> saved(const std::filesystem::path& file) {
  // Two checks are needed, because a document with a null root deserialises successfully to a null
  // record. Either case comes back as nullptr, which callers must test or rule out before they
  // dereference.
  auto record = ProfileDataSerializer::Deserialize(testing::fileBytes(file));
  return record && *record ? std::move(*record) : nullptr;
}

// Only differences between two readings mean anything to the tests, so they make no assumption
// about where the count starts.
std::uint64_t writes() { return zk::saveStats().writes; }

TEST_F(PlayerProfileTest, ChangesThatMatterAreWrittenOnceAtTheEndOfTheirFrame) {
  struct Case {
    const char* what;
    std::function<void()> change;
    // Applied to both the record read from the file and the live one, so a case needs no expected
    // number of its own.
    std::function<std::int64_t(PlayerProfileData&)> value;
  };
  // Every change has to alter the record each time it runs, as an unchanged record is not written
  // and each case runs four times. That is why the level, the score and the skin id are built from
  // the current state: the unlock case yields skin_0, skin_1, skin_2 and skin_3.
  const Case cases[] = {
      {"soft currency", [] { PlayerProfile::AddSoftCurrency(40); }, [](auto& p) { return p.SoftCurrency(); }},
      {"hard currency", [] { PlayerProfile::AddHardCurrency(3); }, [](auto& p) { return p.HardCurrency(); }},
      {"level", [] { PlayerProfile::ChangeCurrentLevelTo(PlayerProfile::CurrentLevel() + 1, false); },
       [](auto& p) { return p.CurrentLevel(); }},
      {"upgrade", [] { PlayerProfile::UpgradeAbility("speed"); }, [](auto& p) { return p.GetUpgradeLevel("speed"); }},
      {"unlock", [] { PlayerProfile::UnlockSkin("skin_" + std::to_string(PlayerProfile::UnlockedSkinCount()), false); },
       [](auto& p) { return p.UnlockedSkins.size(); }},
      {"best distance", [] { PlayerProfile::Instance()->OnNewScore(PlayerProfile::HighScore() + 100); },
       [](auto& p) { return p.HighScore(); }},
      {"best distance from the cloud",
       [this] {
         // Puts the cloud 1000 ahead, so the merge raises the local score and the record really
         // differs from the one on disk.
         cloud_->cloud()["HighScore"] = PlayerProfile::HighScore() + 1000;
         profile_->Profile().DoFullCloudSync(false);
       },
       [](auto& p) { return p.HighScore(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Twice: the first frame of each case writes, then the same change again in one frame.
    for (int round = 0; round < 2; round++) {
      const auto before = writes();
      c.change();
      c.change();
      EXPECT_EQ(writes(), before) << "written before the end of the frame";
      step();
      // Two changes in one frame are gathered into a single write.
      EXPECT_EQ(writes(), before + 1);
      step();
      EXPECT_EQ(writes(), before + 1) << "a frame without a change writes nothing";
    }
    auto record = saved(savePath());
    ASSERT_TRUE(record);
    EXPECT_EQ(c.value(*record), c.value(profile_->Profile()));
  }
  // Counters and launches ride along with the next write instead of asking for their own.
  const auto before = writes();
  PlayerProfile::IncreaseLong("perfectLaunches");
  PlayerProfile::IncreaseTotalLaunchCount();
  // Two frames, so a write that was put off by one frame would be seen as well.
  step(2);
  EXPECT_EQ(writes(), before);
}

TEST_F(PlayerProfileTest, APauseAndAFocusLossWriteAtOnceAndAnUnchangedRecordIsNotWrittenAgain) {
  PlayerProfile::AddSoftCurrency(25);
  const auto before = writes();
  // No step comes between the change and the pause, so this write can only come from the pause
  // itself.
  world().sendApplicationPause(true);
  EXPECT_EQ(writes(), before + 1);
  EXPECT_EQ(saved(savePath())->SoftCurrency(), 25) << "written at once, not at the end of the frame";
  world().sendApplicationFocus(false);
  step();
  EXPECT_EQ(writes(), before + 1) << "the focus loss and the frame's request find the record unchanged";
  // Brings the application back to the foreground before the second half, which checks that a
  // focus loss alone writes a changed record: 25 + 5 = 30.
  world().sendApplicationPause(false);
  world().sendApplicationFocus(true);
  step();
  PlayerProfile::AddSoftCurrency(5);
  world().sendApplicationFocus(false);
  EXPECT_EQ(writes(), before + 2);
  EXPECT_EQ(saved(savePath())->SoftCurrency(), 30);
}

TEST_F(PlayerProfileTest, ANewBestIsStillThereAfterARestart) {
  PlayerProfile::NewScore.Fire(1234);
  PlayerProfile::AddSoftCurrency(300);
  PlayerProfile::UnlockSkin("skin_duck", false);
  step();
  world().sendApplicationPause(true);

  // restart() also installs a new cloud fake, so the values below come from the save file and not
  // from the old cloud. profile_ must not be used until makeProfile() has set it again.
  restart();
  makeProfile();
  step();
  EXPECT_EQ(PlayerProfile::HighScore(), 1234);
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 300);
  EXPECT_EQ(PlayerProfile::UnlockedSkins(), std::vector<std::string>{"skin_duck"});
  EXPECT_EQ(PlayerProfile::GetLongValue("totalSoftCurrencyChanged"), 300);
  auto root = ReadSaveFile(savePath());
  ASSERT_EQ(root.status, SaveFileRead::Status::Read);
  EXPECT_EQ(root.document.rootClass()->typeName, "PlayerControl.PlayerProfileData");
}

using PlayerProfileLoadTest = testing::ProfileFixture;

TEST_F(PlayerProfileLoadTest, NothingIsWrittenBeforeTheSaveIsRead) {
  PlayerProfileData p;
  p.SetSoftCurrency(777);
  ASSERT_TRUE(WriteSaveFile(savePath(), ProfileDataSerializer::ToDocument(p)));
  // The component exists but has not been started, so the record in memory still holds defaults
  // while the file holds 777. Neither the frame's write nor the pause may put those defaults on
  // disk.
  makeProfile(false);
  PlayerProfile::AddSoftCurrency(1);
  world().sendApplicationPause(true);
  step();
  EXPECT_EQ(saved(savePath())->SoftCurrency(), 777) << "defaults written over the player's save";
  PlayerProfile::StartInitialization();
  PlayerProfile::AddSoftCurrency(1);
  step();
  // 777 from the file plus the 1 added after loading. The 1 added before it is gone, because
  // loading replaces the record.
  EXPECT_EQ(saved(savePath())->SoftCurrency(), 778);
}

TEST_F(PlayerProfileLoadTest, AStoredLevelBelowOneLoadsAsOne) {
  for (std::int64_t level : {0, -4}) {
    PlayerProfileData p;
    p.SetCurrentLevel(level);
    ASSERT_TRUE(WriteSaveFile(savePath(), ProfileDataSerializer::ToDocument(p)));
    // The file is written first and the world renewed next, so that makeProfile() loads the level
    // of this pass.
    restart();
    makeProfile();
    EXPECT_EQ(PlayerProfile::CurrentLevel(), 1);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);
  }
}

TEST_F(PlayerProfileLoadTest, ARejectedSaveIsKeptAsideBeforeTheFirstSaveReplacesIt) {
  // No profile has saved in this world yet, so the test makes the directory itself.
  std::filesystem::create_directories(savePath().parent_path());
  const std::string garbage = "\x00\x01 not a save";
  ASSERT_TRUE(zk::writeFileAtomic(savePath(), garbage));
  makeProfile();
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 1);
  std::filesystem::path aside;
  // Matches on the prefix because the rest of the name is not fixed. An empty path means that no
  // such file exists.
  auto findAside = [&] {
    for (const auto& e : std::filesystem::directory_iterator(savePath().parent_path()))
      if (e.path().filename().string().rfind("LocalData.dat.bad-", 0) == 0) return e.path();
    return std::filesystem::path();
  };
  EXPECT_TRUE(findAside().empty()) << "nothing moves before a save";
  world().sendApplicationPause(true);
  aside = findAside();
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(zk::readWholeFile(aside), garbage);
  EXPECT_EQ(ReadSaveFile(savePath()).status, SaveFileRead::Status::Read);
  EXPECT_TRUE(logs_.contains("kept as"));
  // Later saves replace the good file and keep nothing more aside.
  step();
  world().sendApplicationPause(true);
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(savePath().parent_path()))
    if (e.path().filename().string().find(".bad-") != std::string::npos) count++;
  EXPECT_EQ(count, 1);
}

// A save that could not be read is left alone for the launch: not written, the records paired with it drop,
// and, since the game chose not to write, no save is counted as failed (the exit status stays 0).
TEST_F(PlayerProfileLoadTest, AnUnreadableSaveIsNotWrittenItsPairedRecordsDropAndNoFailureIsCounted) {
  PlayerProfileData p;
  p.SetSoftCurrency(777);
  ASSERT_TRUE(WriteSaveFile(savePath(), ProfileDataSerializer::ToDocument(p)));
  const std::string before = zk::readWholeFile(savePath()).value_or("");
  {
    // Fails reads of the save with EACCES and lets other files through. The scope covers
    // makeProfile() alone, since that is where the save is read, and the test itself has to read
    // the file again afterwards.
    zk::ScopedFileReadFault noAccess([&](const std::filesystem::path& f) -> std::optional<zk::FileReadFault> {
      if (f == savePath()) return zk::FileReadFault{EACCES, 0, 0};
      return std::nullopt;
    });
    makeProfile();
  }
  // The file is readable again by now, but the block set during loading stays in force.
  ASSERT_TRUE(profile_->SavingBlocked());
  const auto stats = zk::saveStats();
  bool pairedWritten = false;
  // The callback stands for a second file that must match the profile on disk. As the profile is
  // not written, the callback must not run either.
  PlayerProfile::SaveAfterProfile("Alloc.dat", [&] { pairedWritten = true; });
  // Gives the profile a real change to save, then offers both occasions for it: the end of the
  // frame and the pause.
  PlayerProfile::AddSoftCurrency(5);
  step();
  world().sendApplicationPause(true);
  EXPECT_FALSE(pairedWritten);
  EXPECT_TRUE(logs_.contains("Alloc.dat is not written"));
  EXPECT_EQ(zk::readWholeFile(savePath()).value_or(""), before);
  EXPECT_EQ(zk::saveStats().writes, stats.writes) << "the profile's file is not even attempted";
  EXPECT_EQ(zk::saveStats().failures, stats.failures);
}

}  // namespace
}  // namespace PlayerControl
