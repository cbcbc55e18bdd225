/*
 * Tests the desktop key-value store against real files in the fixture's data folder. A store has
 * to be initialised first, and its result arrives through a subscription on a later dispatcher
 * pass. Values set afterwards stay pending until a frame step, an explicit flush or the destructor
 * writes them. Opening a second store on the same folder is how the tests see what really reached
 * the disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/atomic_write.h"
#include "engine/core/file_read.h"
#include "platform/cloud/desktop_key_value_store.h"
#include "platform/cloud/fake_key_value_store.h"
#include "platform/reachability/fake_reachability.h"
#include "tests/support/world_fixture.h"

namespace zk::platform {
namespace {

class DesktopStoreTest : public testing::WorldFixture {
 protected:
  // Stores made here share one folder, so a later store reads what an earlier one wrote for the
  // same account. The account is captured by value because the callback outlives this call.
  std::shared_ptr<DesktopKeyValueStore> makeStore(std::string account = "alice", bool offline = false) {
    return std::make_shared<DesktopKeyValueStore>(
        DesktopKeyValueStoreOptions{dataDir() / "cloud", [account] { return account; }, offline, reachability_});
  }
  // Initialises and returns the reports delivered by the next dispatcher pass.
  std::vector<bool> initialize(KeyValueStore& store) {
    std::vector<bool> reports;
    auto sub = store.subscribeInitialized([&](bool ok) { reports.push_back(ok); });
    store.initialize();
    EXPECT_TRUE(reports.empty()) << "reports are queued, never delivered inside initialize()";
    step();
    // Ends the subscription before returning, since its callback refers to the local vector.
    sub.dispose();
    return reports;
  }

  std::shared_ptr<FakeReachability> reachability_ = std::make_shared<FakeReachability>(true);
};

// The inner block destroys the first store, so the values read afterwards can only have come from
// its file.
TEST_F(DesktopStoreTest, ValuesSurviveANewStoreOnTheSameFolder) {
  {
    auto store = makeStore();
    ASSERT_EQ(initialize(*store), std::vector<bool>{true});
    // Larger than 32 bits can hold, so a narrowing anywhere on the way would show.
    store->setLong("HighScore", 1234567890123);
    store->setBool("tutorialCompleted", true);
    store->setStringList("UnlockedSkins", {"a", "b"});
    store->setIntMap("UpgradeLookup", {{"speed", 2}, {"boost", -1}});
    step();  // the pending keys are written at the frame's dispatcher pass
    EXPECT_FALSE(store->hasPendingWrites());
  }
  auto again = makeStore();
  ASSERT_EQ(initialize(*again), std::vector<bool>{true});
  EXPECT_EQ(again->getLong("HighScore"), 1234567890123);
  EXPECT_TRUE(again->getBool("tutorialCompleted"));
  EXPECT_EQ(again->getList("UnlockedSkins"), (CloudList{std::string("a"), std::string("b")}));
  // Plain ints went in; they are expected back as 64-bit integers.
  EXPECT_EQ(again->getMap("UpgradeLookup"), (CloudMap{{"speed", std::int64_t{2}}, {"boost", std::int64_t{-1}}}));
  // Another account has its own file.
  auto bob = makeStore("bob");
  initialize(*bob);
  EXPECT_EQ(bob->getLong("HighScore"), 0);
}

// Keys and values that came from a save may hold bytes that are not UTF-8: neither the write at the frame's
// end nor the last one in the destructor may throw.
TEST_F(DesktopStoreTest, BytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
  {
    auto store = makeStore();
    initialize(*store);
    // The byte FF cannot occur in UTF-8 at all.
    store->setStringList("UnlockedSkins", {"skin_\xff"});
    EXPECT_NO_THROW(step());
    // C3 opens a two-byte sequence, but the letter k cannot continue it, so just that one byte is
    // replaced and "key" survives. No step follows, which leaves this write to the destructor.
    store->setLong("bad\xc3key", 5);
  }  // flushed by the destructor
  auto again = makeStore();
  initialize(*again);
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
  EXPECT_EQ(again->getList("UnlockedSkins"), (CloudList{std::string("skin_\xEF\xBF\xBD")}));
  EXPECT_EQ(again->getLong("bad\xEF\xBF\xBDkey"), 5);
}

TEST_F(DesktopStoreTest, AbsentKeysAndOtherKindsReadAsAbsent) {
  auto store = makeStore();
  initialize(*store);
  // Gives the store one key of a known kind, which is then read as the other kinds below: a list
  // read as a number gives 0, not an error.
  store->setStringList("list", {"x"});
  EXPECT_EQ(store->getLong("missing"), 0);
  EXPECT_FALSE(store->getBool("missing"));
  EXPECT_FALSE(store->getList("missing"));
  EXPECT_FALSE(store->getMap("missing"));
  EXPECT_EQ(store->getLong("list"), 0);
  EXPECT_FALSE(store->getBool("list"));
  EXPECT_FALSE(store->getMap("list"));
}

TEST_F(DesktopStoreTest, FailsAtOnceWhenOfflineOrSignedOutAndThenAnswersNothing) {
  struct Case {
    const char* name;
    std::string account;
    bool offlineFlag;
    bool reachable;
  };
  // Each case breaks one condition and keeps the other two good: the offline flag, the network,
  // then an empty account name.
  for (const Case& c : {Case{"--offline", "alice", true, true}, Case{"unreachable", "alice", false, false},
                        Case{"nobody signed in", "", false, true}}) {
    SCOPED_TRACE(c.name);
    reachability_->set(c.reachable);
    auto store = makeStore(c.account, c.offlineFlag);
    EXPECT_EQ(initialize(*store), std::vector<bool>{false});
    EXPECT_FALSE(store->isInitialized());
    // A write after a failed start is dropped: it can neither be read back nor is it left pending.
    store->setLong("HighScore", 5);
    EXPECT_EQ(store->getLong("HighScore"), 0);
    EXPECT_FALSE(store->hasPendingWrites());
  }
  // Checked after the stores are destroyed, so their destructors must not have created the folder
  // either.
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "cloud"));
}

TEST_F(DesktopStoreTest, KeysAnotherWriterChangedSurviveOurWrite) {
  auto store = makeStore();
  initialize(*store);
  store->setLong("HighScore", 10);
  step();
  // Another machine syncs the folder: it adds a key and changes one we hold.
  ASSERT_TRUE(writeFileAtomic(store->file(), R"({"HighScore": 10, "CurrentLevel": 7})", {.createDirectories = true}));
  store->setLong("LaunchCount", 3);
  // Writes immediately, without waiting for a frame. The pending LaunchCount has to be merged into
  // what the file holds now, not written over it.
  EXPECT_TRUE(store->flush());
  auto text = readWholeFile(store->file());
  ASSERT_TRUE(text);
  auto json = nlohmann::json::parse(*text);
  EXPECT_EQ(json["CurrentLevel"], 7);
  EXPECT_EQ(json["LaunchCount"], 3);
  // The merge also brings the foreign key into the open store, with no second initialisation.
  EXPECT_EQ(store->getLong("CurrentLevel"), 7);
}

TEST_F(DesktopStoreTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
  auto store = makeStore();
  std::filesystem::create_directories(dataDir() / "cloud");
  // The broken file must be there before initialisation, which is when the store reads it.
  ASSERT_TRUE(writeFileAtomic(store->fileFor("alice"), "{ not json", {.createDirectories = true}));
  // Damaged content does not count as a failure; the store starts empty and stays usable.
  EXPECT_EQ(initialize(*store), std::vector<bool>{true});
  EXPECT_EQ(store->getLong("HighScore"), 0);
  int aside = 0;
  // Counts files by the prefix given to the copy set aside. Exactly one must exist, so the
  // unreadable content is still there for recovery.
  for (const auto& e : std::filesystem::directory_iterator(dataDir() / "cloud"))
    if (e.path().filename().string().rfind("alice.json.bad-", 0) == 0) aside++;
  EXPECT_EQ(aside, 1);
  EXPECT_TRUE(logs_.contains("kept as"));
}

TEST_F(DesktopStoreTest, WithNoStoreInstalledInitialisationFails) {
  ASSERT_FALSE(KeyValueStore::installed());
  // Even with nothing installed, current() gives an object that can be used, and its failure
  // arrives queued like the result of a real store.
  EXPECT_EQ(initialize(KeyValueStore::current()), std::vector<bool>{false});
  KeyValueStore::setCurrent(std::make_shared<FakeKeyValueStore>());
  EXPECT_EQ(initialize(KeyValueStore::current()), std::vector<bool>{true});
}

}  // namespace
}  // namespace zk::platform
