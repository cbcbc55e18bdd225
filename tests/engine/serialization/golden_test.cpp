/*
 * Ties documents built from plain values to stored files in both directions. A table pairs each
 * file with a function that builds its document; one test writes the built document and expects
 * the stored bytes, another reads the stored bytes and expects an equivalent document. Two further
 * tests use the played profile: one takes its collections out of the stored file through typed
 * helpers, the other changes the library name and goes through write and read in memory.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/serialization/equivalence.h"
#include "engine/serialization/reader.h"
#include "engine/serialization/writer.h"
#include "tests/engine/serialization/profile_fixture.h"
#include "tests/engine/serialization/samples.h"

namespace zk::nrbf {
namespace {

using namespace fixture;

// build makes a new document on each call, so the tests share no document through the table.
struct GoldenCase {
  const char* file;
  std::function<Document()> build;
};

// Each row depends on the fixture's values and on the order in which it adds members. A change to
// either alters the written bytes, and the stored file no longer matches.
const GoldenCase kGolden[] = {
    {"profile-new.dat", [] { return buildProfile(newProfile()); }},
    {"profile-registered.dat", [] { return buildProfile(registeredProfile()); }},
    {"profile-played.dat", [] { return buildProfile(playedProfile()); }},
    {"alloc.dat", [] { return buildAlloc(kAllocDate); }},
    {"offline-reward.dat", [] { return buildOfflineReward(kRewardTime, kOfflineMinutes); }},
    {"daily-reward.dat", [] { return buildDailyReward(kRewardTime); }},
};

TEST(GoldenFiles, WriterReproducesEachFileByteForByteFromPlainValues) {
  const auto dir = samples::fixtures();
  for (const auto& c : kGolden) {
    SCOPED_TRACE(c.file);
    auto want = samples::bytes(dir / "golden" / c.file);
    auto got = write(c.build());
    ASSERT_TRUE(got.ok()) << got.error().describe();
    // Compared inside EXPECT_TRUE so that a mismatch prints the first difference and not two whole
    // byte vectors.
    EXPECT_TRUE(want == *got) << samples::firstDifference(want, *got);
  }
}

TEST(GoldenFiles, ReaderReadsEachFileBackToTheValuesItWasBuiltFrom) {
  const auto dir = samples::fixtures();
  for (const auto& c : kGolden) {
    SCOPED_TRACE(c.file);
    auto doc = read(samples::bytes(dir / "golden" / c.file));
    ASSERT_TRUE(doc.ok()) << doc.error().describe();
    std::string why;
    // Measured against the built document and not against a second read, so a value lost by both
    // the reader and the writer still shows up here.
    EXPECT_TRUE(equivalent(c.build(), *doc, &why)) << why;
    // What was read writes back to the very same bytes.
    auto again = write(*doc);
    ASSERT_TRUE(again.ok()) << again.error().describe();
    auto want = samples::bytes(dir / "golden" / c.file);
    EXPECT_TRUE(want == *again) << samples::firstDifference(want, *again);
  }
}

TEST(GoldenFiles, PlayedProfileReadsIntoTheCollectionTrackers) {
  const auto dir = samples::fixtures();
  auto doc = read(samples::bytes(dir / "golden" / "profile-played.dat"));
  ASSERT_TRUE(doc.ok()) << doc.error().describe();
  const ClassObject* root = doc->rootClass();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->typeName, "PlayerControl.PlayerProfileData");
  EXPECT_EQ(root->library, kGameLibrary);
  EXPECT_EQ(root->get("_currentSkin")->text(), "skin_duck");
  EXPECT_TRUE(root->get("_currentRandomSkin")->isNull());
  // The value does not fit in 32 bits, so a read cut to that width would fail here.
  EXPECT_EQ(root->get("_softCurrency")->asInt64(), 98765432109);

  auto skins = readStringList(*doc, *root->get("UnlockedSkins"));
  ASSERT_TRUE(skins.ok()) << skins.error().message;
  EXPECT_EQ(skins->items(), (std::vector<std::string>{"skin_default", "skin_duck", "skin_shark"}));
  // The fixture adds the three names in one addRange call. That gives a capacity of 4, one more
  // than the items need, and version 1, since the range counts as one change.
  EXPECT_EQ(skins->capacity(), 4);
  EXPECT_EQ(skins->version(), 1);

  auto upgrades = readStringIntDictionary(*doc, *root->get("_upgradeLookup"));
  ASSERT_TRUE(upgrades.ok()) << upgrades.error().message;
  EXPECT_EQ(*upgrades->find("speed"), 5);
  // Four adds give version 4, and four entries have outgrown the 3 buckets that are enough for the
  // two ids below.
  EXPECT_EQ(upgrades->bucketCount(), 7);
  EXPECT_EQ(upgrades->version(), 4);

  auto ids = readStringHashSet(*doc, *root->get("_idBuffer"));
  ASSERT_TRUE(ids.ok()) << ids.error().message;
  EXPECT_EQ(ids->elements(), (std::vector<std::string>{"skin_duck", "skin_shark"}));
  EXPECT_EQ(ids->bucketCount(), 3);

  auto props = readStringObjectDictionary(*doc, *root->get("_syncProps"));
  ASSERT_TRUE(props.ok()) << props.error().message;
  // The dictionary's values refer to objects held by the document, so classOf is needed to get
  // from the entry to the property's members.
  const ClassObject* tutorial = doc->classOf(*props->find("tutorialCompleted"));
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->typeName, "PlayerControl.BoolSyncronizedProperty");
  EXPECT_TRUE(tutorial->get("Value")->asBool());
  EXPECT_EQ(doc->classOf(*props->find("perfectLaunches"))->get("Value")->asInt64(), 17);
}

TEST(GoldenFiles, AnyLibraryNameReadsAndRoundTrips) {
  // Only the library differs from the golden played profile. No stored file has this name, so the
  // built document serves as the expected result.
  const auto doc = buildProfile(playedProfile(), "Zarnok.Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
  auto bytes = write(doc);
  ASSERT_TRUE(bytes.ok()) << bytes.error().describe();
  auto back = read(*bytes);
  ASSERT_TRUE(back.ok()) << back.error().describe();
  std::string why;
  EXPECT_TRUE(equivalent(doc, *back, &why)) << why;
  EXPECT_EQ(back->rootClass()->library, "Zarnok.Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
}

}  // namespace
}  // namespace zk::nrbf
