/*
 * Covers the save tool from its parts up to the built command. The first tests turn in-memory
 * documents into JSON, then change members by path and parse single primitives from text. The last
 * one runs the executable on a save file written from the same profile fixture the earlier tests
 * use. Most checks go through the JSON form, so a fault in toJson can also show up as a failure in
 * the setMember tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "apps/zarnok_save/member_path.h"
#include "apps/zarnok_save/save_json.h"
#include "engine/core/atomic_write.h"
#include "engine/serialization/reader.h"
#include "engine/serialization/writer.h"
#include "tests/engine/serialization/profile_fixture.h"
#include "tests/engine/serialization/samples.h"

namespace zk::savetool {
namespace {

using namespace nrbf;
using json = nlohmann::ordered_json;

// A failed conversion is recorded as a test failure but does not stop the test: the caller gets a
// null JSON value, and its own comparisons then fail too.
json jsonOf(const Document& doc, JsonOptions options = {}) {
  auto j = toJson(doc, options);
  EXPECT_TRUE(j.ok()) << (j.ok() ? "" : j.error().message);
  return j.ok() ? *j : json();
}

TEST(SaveJson, ProfileShowsMembersInOrderAndCollectionsAsJson) {
  auto j = jsonOf(fixture::buildProfile(fixture::playedProfile()));
  EXPECT_EQ(j["$class"], "PlayerControl.PlayerProfileData");
  // Looking up by key says nothing about position, so the iterator checks that $class comes first.
  // This needs the ordered JSON type, as the default one sorts its keys.
  EXPECT_EQ(j.begin().value(), "PlayerControl.PlayerProfileData");
  EXPECT_EQ(std::next(j.begin(), 2).key(), "SoundMute");  // after $class and $library, declaration order
  EXPECT_EQ(j["_softCurrency"], 98765432109);
  EXPECT_EQ(j["_currentRandomSkin"], nullptr);
  EXPECT_EQ(j["UnlockedSkins"], json({"skin_default", "skin_duck", "skin_shark"}));
  EXPECT_EQ(j["_upgradeLookup"], json({{"boost", 2}, {"speed", 5}, {"acceleration", 1}, {"offlineEarning", 0}}));
  EXPECT_EQ(j["_idBuffer"], json({"skin_duck", "skin_shark"}));
  EXPECT_EQ(j["_syncProps"]["tutorialCompleted"]["Value"], true);
  EXPECT_EQ(j["_syncProps"]["perfectLaunches"]["Value"], 17);

  // With folding off, a collection appears as the fields it is stored with. The list holds 3 skins
  // in an array of 4 slots, so _size and the length of _items differ.
  auto raw = jsonOf(fixture::buildProfile(fixture::playedProfile()), {.foldCollections = false});
  EXPECT_EQ(raw["UnlockedSkins"]["_size"], 3);
  EXPECT_EQ(raw["UnlockedSkins"]["_items"].size(), 4u);
  // An object used twice is printed in full once with an $id, and the later use is only a $ref to
  // that number.
  EXPECT_EQ(raw["_upgradeLookup"]["Comparer"]["$id"], raw["_idBuffer"]["Comparer"]["$ref"]);  // one shared comparer
}

TEST(SaveJson, PrimitivesOfEveryKindPrintReadably) {
  struct Case {
    Value value;
    json want;
  };
  // Time spans and dates count ticks of 100 ns. 864000000000 ticks are one day, 36000000000 one
  // hour and 5 are 0.0000005 s, hence "-1.01:00:00.0000005". The float must print as 745.01, not
  // with the extra digits it gains when widened to double, and infinity becomes a string because
  // JSON has no number for it.
  const Case cases[] = {
      {Value::float32(745.01f), 745.01},
      {Value::float64(-0.25), -0.25},
      {Value::float64(1.0 / 0.0), "Infinity"},
      {Value::character(U'\u00e9'), "\u00e9"},
      {Value::decimal("-1.50"), "-1.50"},
      {Value::timeSpan(-(864000000000 + 36000000000 + 5)), "-1.01:00:00.0000005"},
      {Value::dateTime(638396640000000000, DateTimeKind::Utc), "2024-01-01T00:00:00.0000000Z"},
      {Value::dateTime(638448068967890000, DateTimeKind::Local), "2024-02-29T12:34:56.7890000 (local)"},
      {Value::dateTime(0, DateTimeKind::Unspecified), "0001-01-01T00:00:00.0000000"},
      {Value::uint64(18446744073709551615ull), 18446744073709551615ull},
      {Value::sbyte(-5), -5},
  };
  for (const auto& c : cases) EXPECT_EQ(primitiveJson(c.value), c.want) << c.want.dump();
}

TEST(SaveJson, SharedObjectsCyclesAndDeepChainsPrint) {
  Document doc;
  ClassObject node("Node", "");
  // The node's only member points at object 0, the node itself, so following references without
  // remembering visited ones would never end.
  node.add("next", MemberType::object(), Value::object(0));
  doc.add(node);
  doc.root = Value::object(0);
  auto cyclic = jsonOf(doc);
  EXPECT_EQ(cyclic["$id"], 0);
  EXPECT_EQ(cyclic["next"], json({{"$ref", 0}}));

  // A chain much deeper than the inline limit: the rest is listed under $objects.
  Document chain;
  const int n = 5000;
  for (int i = 0; i < n; ++i) {
    ClassObject c("Link", "");
    // Each link names its successor by id before that one is added, which works because ids follow
    // the order of adding, from 0. The last link holds a default Value, which ends the chain.
    c.add("next", MemberType::object(), i + 1 < n ? Value::object(static_cast<NodeId>(i + 1)) : Value());
    chain.add(std::move(c));
  }
  chain.root = Value::object(0);
  auto deep = jsonOf(chain);
  ASSERT_TRUE(deep.contains("$objects"));
  std::size_t printed = 0;
  std::function<void(const json&)> count = [&](const json& j) {
    // Follows next in a loop, so the depth of the chain costs no stack. It stops at the null end
    // or at a bare $ref, which has no $class. Summed over $root and $objects the count must be
    // 5000; a link left out or printed twice would change it.
    for (const json* at = &j; at->is_object() && at->contains("$class"); at = &(*at)["next"]) ++printed;
  };
  count(deep["$root"]);
  for (const auto& [id, object] : deep["$objects"].items()) count(object);
  EXPECT_EQ(printed, static_cast<std::size_t>(n));
}

// One MEMBER=VALUE assignment and a check on the JSON of the document after it was written and
// read back.
struct SetCase {
  const char* assignment;
  std::function<bool(const json&)> holds;
};

TEST(SetMember, ChangesPrimitivesAndStringsByPath) {
  // Besides ordinary values, these take the ends of the accepted ranges, such as 0 and 1000000 for
  // an upgrade or 1 and 1000000 for the level. Nothing after the equals sign sets an empty string,
  // 0 is accepted as false, and list items are addressed by an index from 0.
  const SetCase cases[] = {
      {"_softCurrency=500", [](const json& j) { return j["_softCurrency"] == 500; }},
      {"SoundMute=false", [](const json& j) { return j["SoundMute"] == false; }},
      {"_currentSkin=skin_new", [](const json& j) { return j["_currentSkin"] == "skin_new"; }},
      {"_currentRandomSkin=drawn", [](const json& j) { return j["_currentRandomSkin"] == "drawn"; }},
      {"_currentCharacter=", [](const json& j) { return j["_currentCharacter"] == ""; }},
      {"_syncProps.perfectLaunches.Value=99",
       [](const json& j) { return j["_syncProps"]["perfectLaunches"]["Value"] == 99; }},
      {"_syncProps.tutorialCompleted.Value=0",
       [](const json& j) { return j["_syncProps"]["tutorialCompleted"]["Value"] == false; }},
      {"_upgradeLookup.speed=0", [](const json& j) { return j["_upgradeLookup"]["speed"] == 0; }},
      {"_upgradeLookup.speed=1000000", [](const json& j) { return j["_upgradeLookup"]["speed"] == 1000000; }},
      {"_currentLevel=1", [](const json& j) { return j["_currentLevel"] == 1; }},
      {"_currentLevel=1000000", [](const json& j) { return j["_currentLevel"] == 1000000; }},
      {"_hardCurrency=0", [](const json& j) { return j["_hardCurrency"] == 0; }},
      {"_launchCount=9007199254740992", [](const json& j) { return j["_launchCount"] == 9007199254740992; }},
      {"_syncProps.acroTricksCount.Value=0",
       [](const json& j) { return j["_syncProps"]["acroTricksCount"]["Value"] == 0; }},
      {"UnlockedSkins.2=skin_gold", [](const json& j) { return j["UnlockedSkins"][2] == "skin_gold"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignment);
    // Each case starts from a fresh profile, so no assignment can lean on an earlier one.
    auto doc = fixture::buildProfile(fixture::playedProfile());
    auto r = setMember(doc, c.assignment);
    ASSERT_TRUE(r.ok()) << r.error().message;
    // The change survives writing and reading.
    auto back = read(*write(doc));
    ASSERT_TRUE(back.ok());
    EXPECT_TRUE(c.holds(jsonOf(*back)));
  }
}

TEST(SetMember, RefusesWhatItCannotSetWithAReason) {
  struct Case {
    const char* assignment;
    const char* error;
  };
  // The early rows fail on the path or the parse, the later ones on the range. 2147483648 is one
  // past the largest Int32 and so never gets as far as the range, while 1000001 parses and is
  // refused as outside it. The profile has three skins, which makes index 3 the first missing one.
  const Case cases[] = {
      {"_highScore", "expected MEMBER=VALUE"},
      {"nope=1", "has no member nope"},
      {"_highScore=12x", "\"12x\" is not a valid Int64"},
      {"_highScore=99999999999999999999", "not a valid Int64"},
      {"SoundMute=maybe", "not a valid Boolean"},
      {"UnlockedSkins=x", "is an object"},
      {"UnlockedSkins.3=x", "has no item 3"},
      {"_syncProps.missing.Value=1", "has no key missing"},
      {"_currentSkin.length=1", "is not an object"},
      {"_upgradeLookup.speed=2147483648", "not a valid Int32"},
      // Values the game cannot play from, one past each end of the range it can.
      {"_softCurrency=-1", "_softCurrency: -1 is outside the range the game plays with, 0..9007199254740992"},
      {"_hardCurrency=-1", "outside the range"},
      {"_highScore=9007199254740993", "outside the range"},
      {"_launchCount=9223372036854775807", "_launchCount: 9223372036854775807 is outside the range"},
      {"_currentLevel=0", "_currentLevel: 0 is outside the range the game plays with, 1..1000000"},
      {"_currentLevel=1000001", "outside the range"},
      {"_upgradeLookup.speed=-3", "outside the range the game plays with, 0..1000000"},
      {"_upgradeLookup.speed=1000001", "outside the range"},
      {"_syncProps.perfectLaunches.Value=-1", "outside the range"},
      {"_syncProps.totalSoftCurrencyChanged.Value=9007199254740993", "outside the range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignment);
    auto doc = fixture::buildProfile(fixture::playedProfile());
    auto r = setMember(doc, c.assignment);
    ASSERT_FALSE(r.ok());
    // The expected text is only a part of the message, so some rows spell out the member and its
    // limits and others just the reason.
    EXPECT_NE(r.error().message.find(c.error), std::string::npos) << r.error().message;
  }
}

TEST(ParsePrimitive, EveryKindParsesWithinItsRange) {
  // The third argument is the member's present value. It plays no part in the kinds below that are
  // given this empty one.
  const Value none;
  EXPECT_EQ(*parsePrimitive(PrimitiveType::Byte, "255", none), Value::byte(255));
  EXPECT_FALSE(parsePrimitive(PrimitiveType::Byte, "256", none).ok());
  EXPECT_EQ(*parsePrimitive(PrimitiveType::SByte, "-128", none), Value::sbyte(-128));
  EXPECT_EQ(*parsePrimitive(PrimitiveType::UInt64, "18446744073709551615", none), Value::uint64(~0ull));
  // One character means one code point, not one byte: the euro sign takes three bytes in UTF-8 and
  // is accepted, while "ab" is two characters and is refused.
  EXPECT_EQ(*parsePrimitive(PrimitiveType::Char, "\u20ac", none), Value::character(U'\u20ac'));
  EXPECT_FALSE(parsePrimitive(PrimitiveType::Char, "ab", none).ok());
  EXPECT_EQ(*parsePrimitive(PrimitiveType::Decimal, "-12.50", none), Value::decimal("-12.50"));
  EXPECT_FALSE(parsePrimitive(PrimitiveType::Decimal, "1.2.3", none).ok());
  EXPECT_EQ(parsePrimitive(PrimitiveType::Single, "0.5", none)->asFloat(), 0.5f);
  // The text for a date gives only its ticks. The kind comes from the present value, so 77 stays
  // Local.
  auto local = Value::dateTime(5, DateTimeKind::Local);
  EXPECT_EQ(*parsePrimitive(PrimitiveType::DateTime, "77", local), Value::dateTime(77, DateTimeKind::Local));
}

// ---- the executable

struct Run {
  // The exit code, or -1 when the command did not exit normally.
  int status;
  std::string out;
  std::string err;
};

// Sends both streams to files through the shell, reads them back and deletes them. The file names
// depend only on the process id, so calls must follow one another; two at once would overwrite
// each other's output.
Run run(const std::string& args) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto out = dir / ("zk-save-out-" + std::to_string(::getpid()));
  const auto err = dir / ("zk-save-err-" + std::to_string(::getpid()));
  std::string cmd = std::string(ZARNOK_SAVE_EXE) + " " + args + " >" + out.string() + " 2>" + err.string();
  int status = std::system(cmd.c_str());
  auto slurp = [](const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  Run r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

TEST(ZarnokSaveCommand, PrintsSetsAndRefusesUnreadableFiles) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto save = dir / ("zk-save-" + std::to_string(::getpid()) + ".dat");
  auto bytes = write(fixture::buildProfile(fixture::playedProfile()));
  ASSERT_TRUE(bytes.ok());
  ASSERT_TRUE(zk::writeFileAtomic(save, *bytes).ok());

  auto printed = run(save.string());
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(json::parse(printed.out)["_currentCharacter"], "girl");

  // Both assignments go into one call and must reach the file together. The _highScore check below
  // shows that members not named keep their value.
  auto set = run("--set _softCurrency=12 --set _syncProps.idealLaunches.Value=3 " + save.string());
  EXPECT_EQ(set.status, 0) << set.err;
  auto again = json::parse(run(save.string()).out);
  EXPECT_EQ(again["_softCurrency"], 12);
  EXPECT_EQ(again["_syncProps"]["idealLaunches"]["Value"], 3);
  EXPECT_EQ(again["_highScore"], 1234);

  // One value does not parse and the other parses but is out of range. Both exit with 1, and the
  // file must still hold the 12 set before.
  auto refused = run("--set _softCurrency=lots " + save.string());
  EXPECT_EQ(refused.status, 1);
  auto negative = run("--set _softCurrency=-5 " + save.string());
  EXPECT_EQ(negative.status, 1);
  EXPECT_EQ(json::parse(run(save.string()).out)["_softCurrency"], 12) << "a refused value is not written";

  // The indent is one step per level: a wide one is refused before anything is printed.
  for (const char* indent : {"-2", "17", "30000"}) {
    auto r = run(std::string("--indent ") + indent + " " + save.string());
    EXPECT_EQ(r.status, 2) << indent;
    EXPECT_TRUE(r.out.empty()) << indent;
    EXPECT_NE(r.err.find("--indent"), std::string::npos) << r.err;
  }
  // The two ends of the accepted range, next to the refused -2 and 17 above. The output must still
  // parse as the same JSON.
  for (const char* indent : {"-1", "16"}) {
    auto r = run(std::string("--indent ") + indent + " " + save.string());
    EXPECT_EQ(r.status, 0) << indent << r.err;
    EXPECT_EQ(json::parse(r.out)["_softCurrency"], 12) << indent;
  }

  const auto text = dir / ("zk-save-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(text) << "not a save\n";
  // One file exists but holds no save, the other does not exist. Either way standard output stays
  // empty and the error is a single line that names the file.
  for (const auto& bad : {text, dir / "zk-save-missing.dat"}) {
    auto r = run(bad.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(bad.filename().string()), std::string::npos) << r.err;
  }
  std::filesystem::remove(save);
  std::filesystem::remove(text);
}

}  // namespace
}  // namespace zk::savetool
