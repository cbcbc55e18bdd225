/*
 * Checks the path from profile record to document to bytes and back. The golden files fix the
 * exact bytes for three states of a record, and reading one back must restore its values and write
 * the same bytes again. Other tests stop at the document, where members can be removed or spoiled
 * before FromDocument() turns it into a record. fillPlayed() supplies the shared content for all
 * of this.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/serialization/reader.h"
#include "game/profile/profile_data_serializer.h"
#include "tests/game/profile/profile_fixture.h"

namespace PlayerControl {
namespace {

using testing::fileBytes;
using zk::nrbf::Value;

// These values have to match profile-played.dat exactly, because the written bytes are compared
// with that file. A change here needs a matching golden file.
void fillPlayed(PlayerProfileData& p) {
  // Must come first, since the properties set at the end exist only once they are registered.
  p.InitSyncProperties();
  p.SoundMute = true;
  p.CharacterTabHasAlreadyPressed = true;
  p.SetHighScore(1234);
  p.SetCurrentLevel(3);
  p.SetCurrentSkin("skin_duck");
  p.SetCurrentCharacter("girl");
  p.SetHardCurrency(25);
  // Too large for 32 bits, whose unsigned maximum is 4294967295, so a narrowed value would show
  // up.
  p.SetSoftCurrency(98765432109);
  p.SetLaunchCount(42);
  p.UnlockedSkins.addRange({"skin_default", "skin_duck", "skin_shark"});
  p.UpgradeLookup().add("boost", 2);
  p.UpgradeLookup().add("speed", 5);
  p.UpgradeLookup().add("acceleration", 1);
  p.UpgradeLookup().add("offlineEarning", 0);
  p.IdBuffer().add("skin_duck");
  p.IdBuffer().add("skin_shark");
  p.GetLongSyncProp("perfectLaunches")->Value = 17;
  p.GetLongSyncProp("totalSoftCurrencyChanged")->Value = 98765432109;
  p.GetBoolSyncProp("tutorialCompleted")->Value = true;
}

using RecordTest = testing::ProfileFixture;

TEST_F(RecordTest, WritesTheBytesOfTheReferenceRuntimeForTheSameValues) {
  const auto golden = ::PlayerControl::testing::goldenDir();
  struct Case {
    const char* file;
    std::function<void(PlayerProfileData&)> fill;
  };
  // Three states: an untouched record, one with its properties registered but at their defaults,
  // and one with values filled in.
  const Case cases[] = {
      {"profile-new.dat", [](PlayerProfileData&) {}},
      {"profile-registered.dat", [](PlayerProfileData& p) { p.InitSyncProperties(); }},
      {"profile-played.dat", fillPlayed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    PlayerProfileData p;
    c.fill(p);
    auto bytes = ProfileDataSerializer::Serialize(p);
    ASSERT_TRUE(bytes) << bytes.error().describe();
    auto want = fileBytes(golden / c.file);
    // fileBytes() returns an empty vector when a file cannot be read, so a missing golden file is
    // reported here and not as a difference in bytes.
    ASSERT_FALSE(want.empty());
    EXPECT_TRUE(*bytes == want) << "sizes " << bytes->size() << " vs " << want.size();
  }
}

TEST_F(RecordTest, ReadsTheReferenceFileBackToItsValuesAndBytes) {
  const auto golden = ::PlayerControl::testing::goldenDir();
  auto want = fileBytes(golden / "profile-played.dat");
  auto record = ProfileDataSerializer::Deserialize(want);
  ASSERT_TRUE(record) << record.error().describe();
  // The first star opens the result, the second the pointer it holds.
  PlayerProfileData& p = **record;
  EXPECT_TRUE(p.SoundMute);
  EXPECT_EQ(p.HighScore(), 1234);
  EXPECT_EQ(p.CurrentLevel(), 3);
  EXPECT_EQ(p.CurrentSkin(), "skin_duck");
  // An unset skin reads back as no value, not as an empty string.
  EXPECT_FALSE(p.CurrentRandomSkin().has_value());
  EXPECT_EQ(p.SoftCurrency(), 98765432109);
  EXPECT_EQ(p.UnlockedSkins.items(), (std::vector<std::string>{"skin_default", "skin_duck", "skin_shark"}));
  EXPECT_EQ(p.GetUpgradeLevel("speed"), 5);
  EXPECT_EQ(p.GetLongValue("perfectLaunches"), 17);
  EXPECT_TRUE(p.TutorialCompleted());
  // Values alone could hide a member lost in reading; writing the record again and comparing every
  // byte would reveal it.
  auto again = ProfileDataSerializer::Serialize(p);
  ASSERT_TRUE(again);
  EXPECT_TRUE(*again == want);
}

TEST_F(RecordTest, AnOlderFileWithoutSomeMembersLoadsWithDefaults) {
  PlayerProfileData p;
  fillPlayed(p);
  auto doc = ProfileDataSerializer::ToDocument(p);
  auto& members = doc.rootClass()->members;
  // Imitates an older save by taking two members out of the graph while the others stay as they
  // were.
  std::erase_if(members, [](const zk::nrbf::Member& m) { return m.name == "_launchCount" || m.name == "_syncProps"; });
  auto back = ProfileDataSerializer::FromDocument(doc);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ((*back)->LaunchCount(), 0);
  EXPECT_EQ((*back)->HighScore(), 1234);
  EXPECT_FALSE((*back)->RawSyncProps().has_value());
  (*back)->InitSyncProperties();
  // fillPlayed() had set 17, but that went with _syncProps, so the newly registered counter starts
  // at 0.
  EXPECT_EQ((*back)->GetLongValue("perfectLaunches"), 0);
}

TEST_F(RecordTest, RejectsGraphsThatAreNotAProfile) {
  struct Case {
    const char* what;
    std::function<void(zk::nrbf::Document&)> spoil;
  };
  // The result of find() is used unchecked, so the names passed in must be members that the
  // serialiser writes.
  auto member = [](zk::nrbf::Document& d, const char* name) -> Value& { return d.rootClass()->find(name)->value; };
  // Looks through every node, as properties have no fixed place in the graph; classAt() gives null
  // for nodes that are not classes. The rows below rely on fillPlayed() having registered at least
  // one integer property.
  auto firstProperty = [](zk::nrbf::Document& d) -> zk::nrbf::ClassObject* {
    for (size_t i = 0; i < d.size(); i++)
      if (auto* c = d.classAt(zk::nrbf::NodeId(i)); c && c->typeName == ProfileDataSerializer::kLongPropertyClass)
        return c;
    return nullptr;
  };
  const Case cases[] = {
      {"another root class", [](zk::nrbf::Document& d) { d.rootClass()->typeName = "PlayerControl.Other"; }},
      {"a string root", [](zk::nrbf::Document& d) { d.root = Value::string("profile"); }},
      {"a score that is text", [&](zk::nrbf::Document& d) { member(d, "_highScore") = Value::string("12"); }},
      {"a flag that is a number", [&](zk::nrbf::Document& d) { member(d, "SoundMute") = Value::int32(1); }},
      {"a skin id that is a number", [&](zk::nrbf::Document& d) { member(d, "_currentSkin") = Value::int64(5); }},
      {"a skin list that is text", [&](zk::nrbf::Document& d) { member(d, "UnlockedSkins") = Value::string("a"); }},
      {"a property of an unknown class", [&](zk::nrbf::Document& d) { firstProperty(d)->typeName = "X.Y"; }},
      {"a counter that is text",
       [&](zk::nrbf::Document& d) { firstProperty(d)->find("Value")->value = Value::string("1"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own record and document, so the damage done by one cannot cause the
    // rejection of the next.
    PlayerProfileData p;
    fillPlayed(p);
    auto doc = ProfileDataSerializer::ToDocument(p);
    c.spoil(doc);
    EXPECT_FALSE(ProfileDataSerializer::FromDocument(doc).ok());
  }
  // An empty document has a null root, which is not an error: the result is ok and holds a null
  // pointer, so callers have to check both.
  zk::nrbf::Document nullRoot;
  auto none = ProfileDataSerializer::FromDocument(nullRoot);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->get(), nullptr);
}

}  // namespace
}  // namespace PlayerControl
