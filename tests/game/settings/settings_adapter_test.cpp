/*
 * Exercises how a settings asset chooses between a local value and a remote text. The fixture
 * installs a stub facade, fills one asset with keys of five types, some of them bounded, and
 * builds its lookup; the tests then change the stub's map and read through the typed getters.
 * Failed conversions, broken bounds, an unreachable service and unknown keys are covered
 * separately, because they differ in what is returned and in whether something is logged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/settings/firebase_manager.h"
#include "game/settings/game_settings.h"
#include "game/settings/pickup_settings.h"
#include "tests/game/settings/remote_stub.h"
#include "tests/support/world_fixture.h"

namespace RuntimeSettings {
namespace {

using testing::entry;
using testing::RemoteStub;

class SettingsAdapterTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    remote = &RemoteStub::install();
    // Every entry() call below replaces d as a whole, so the value and bounds of one key don't
    // carry over to the next.
    auto add = [&](LocalSettingsData d) { game._localProperties.push_back(std::move(d)); };
    LocalSettingsData d = entry("f", SettingType::Float, true);
    d.FloatValue = 0.25f;
    add(d);
    d = entry("fLocal", SettingType::Float, false);
    d.FloatValue = 0.25f;
    add(d);
    d = entry("i", SettingType::Int, true);
    d.IntValue = 7;
    add(d);
    d = entry("l", SettingType::Long, true);
    d.LongValue = 70;
    add(d);
    d = entry("b", SettingType::Bool, true);
    d.BoolValue = false;
    add(d);
    d = entry("s", SettingType::String, true);
    d.StringValue = "local";
    add(d);
    d = entry("period", SettingType::Int, true);
    d.IntValue = 15;
    d.Min = 1;
    d.Max = 60;
    add(d);
    d = entry("grant", SettingType::Long, true);
    d.LongValue = 1000;
    d.Min = 0;
    add(d);
    d = entry("delay", SettingType::Float, true);
    d.FloatValue = 0.4f;
    d.Min = 0.01;
    add(d);
    d = entry("sLocal", SettingType::String, false);
    d.StringValue = "local";
    add(d);
    // The getters answer from LocalLookup, which this call fills from _localProperties, so it has
    // to follow the last add.
    game.PushLocalDefaults();
  }
  // The value read through the getter of the key's type, as text.
  std::string read(const std::string& key) {
    // The key must already be in LocalLookup. Floats come out with the six decimals of
    // std::to_string, which is why the tables expect texts such as 0.250000.
    switch (game.LocalLookup.at(key).SettingType) {
      case SettingType::Float:
        return std::to_string(game.GetFloat(key));
      case SettingType::Int:
        return std::to_string(game.GetInt(key));
      case SettingType::Long:
        return std::to_string(game.GetLong(key));
      case SettingType::Bool:
        return game.GetBool(key) ? "true" : "false";
      default:
        return game.GetString(key);
    }
  }

  RemoteStub* remote = nullptr;
  GameSettings game;
};

TEST_F(SettingsAdapterTest, RemoteValuesWinOverLocalOnesWhereTheKeyAllowsIt) {
  remote->values = {{"f", "1.5"},    {"fLocal", "1.5"}, {"i", "42"},         {"l", "1234567890123"},
                    {"b", " TRUE "}, {"s", "remote"},   {"sLocal", "remote"}};
  EXPECT_FLOAT_EQ(game.GetFloat("f"), 1.5f);
  EXPECT_FLOAT_EQ(game.GetFloat("fLocal"), 0.25f);
  EXPECT_EQ(game.GetInt("i"), 42);
  EXPECT_EQ(game.GetLong("l"), 1234567890123);
  EXPECT_TRUE(game.GetBool("b"));
  EXPECT_EQ(game.GetString("s"), "remote");
  EXPECT_EQ(game.GetString("sLocal"), "local");
  // Every read asks again: nothing is cached.
  remote->values["f"] = "2";
  EXPECT_FLOAT_EQ(game.GetFloat("f"), 2.0f);
  // The getter decides the type: a String key read as Int gives the Int field's default.
  EXPECT_EQ(game.GetInt("sLocal"), 0);
}

TEST_F(SettingsAdapterTest, RemoteTextsThatDoNotConvertFallBackToTheLocalValueSilently) {
  struct Case {
    const char* key;
    const char* text;
    std::string expected;
  };
  // Float texts may have outer spaces, grouping commas, an exponent, and parentheses or a trailing
  // minus as the sign; 1e40 fails because it exceeds the range of a float. Int texts are stricter:
  // 12.0 and 1,000 fall back to 7. The limits are exact, since 2147483648 is one too many for an
  // Int while -2147483648 still fits. An empty text is a valid String and doesn't fall back to
  // "local".
  const Case cases[] = {
      {"f", "abc", "0.250000"},
      {"f", "", "0.250000"},
      {"f", "NaN", "0.250000"},
      {"f", "Infinity", "0.250000"},
      {"f", "-Infinity", "0.250000"},
      {"f", "1e40", "0.250000"},
      {"f", " 1,234.5 ", "1234.500000"},
      {"f", "(5)", "-5.000000"},
      {"f", "5-", "-5.000000"},
      {"f", "1e3", "1000.000000"},
      {"i", "abc", "7"},
      {"i", "", "7"},
      {"i", "2147483648", "7"},
      {"i", "12.0", "7"},
      {"i", "1,000", "7"},
      {"i", " +12 ", "12"},
      {"i", "-2147483648", "-2147483648"},
      {"l", "9223372036854775808", "70"},
      {"l", "x", "70"},
      {"b", "1", "false"},
      {"b", "yes", "false"},
      {"b", "", "false"},
      {"b", "false", "false"},
      {"s", "", ""},
  };
  logs_.clear();
  for (const Case& c : cases) {
    remote->values[c.key] = c.text;
    EXPECT_EQ(read(c.key), c.expected) << c.key << " <- \"" << c.text << "\"";
  }
  EXPECT_TRUE(logs_.records().empty()) << "reads happen every frame: nothing is logged";
}

TEST_F(SettingsAdapterTest, RemoteNumbersBeyondTheirBoundsFallBackAndAreReportedOncePerFetch) {
  struct Case {
    const char* key;
    const char* text;
    std::string expected;
    const char* message;  // null: nothing logged
  };
  // Bounds are inclusive: with 1 to 60, both 1 and 60 are accepted while 0 and 61 give the local
  // 15. The message prints the converted number and not the text, so -1e3 appears as -1000.
  const Case cases[] = {
      {"period", "0", "15", "Remote value 0 of period is below its minimum 1; using the local value 15"},
      {"period", "61", "15", "Remote value 61 of period is above its maximum 60; using the local value 15"},
      {"period", "1", "1", nullptr},
      {"period", "60", "60", nullptr},
      {"grant", "-5", "1000", "Remote value -5 of grant is below its minimum 0; using the local value 1000"},
      {"grant", "2000000000000", "2000000000000", nullptr},  // no maximum: a big grant is a designer's call
      {"grant", "0", "0", nullptr},
      {"delay", "0", "0.400000", "Remote value 0 of delay is below its minimum 0.01; using the local value 0.4"},
      {"delay", "-1e3", "0.400000", "Remote value -1000 of delay is below its minimum 0.01; using the local value 0.4"},
      {"i", "-2000000000", "-2000000000", nullptr},  // a key without bounds takes any number of its type
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " <- " + c.text);
    logs_.clear();
    // Opens a new fetch so that the next bad value can be reported again; without it, period's 61
    // would be silenced by the report already made for 0.
    SettingsRemoteAdapter::RemoteConfigFetched();
    remote->values[c.key] = c.text;
    EXPECT_EQ(read(c.key), c.expected);
    EXPECT_EQ(read(c.key), c.expected);
    if (c.message) {
      EXPECT_EQ(logs_.count(std::string("GameSettings:: (Game) ") + c.message), 1u) << "once per fetch, not per read";
      EXPECT_EQ(logs_.records().size(), 1u);
    } else {
      EXPECT_TRUE(logs_.records().empty());
    }
  }

  // A new configuration from the facade reports a value still beyond its bounds again.
  make("Services")->addComponent<FirebaseManager>();
  FirebaseManager::StartInitialization();
  remote->values["grant"] = "-5";
  logs_.clear();
  game.GetLong("grant");
  game.GetLong("grant");
  EXPECT_EQ(logs_.count("Remote value -5 of grant"), 1u);
  remote->DispatchCallback("FirebaseRemoteConfigUpdated", "");
  // The log isn't cleared after the callback, so the count of two is the report from before it
  // plus one new report.
  game.GetLong("grant");
  EXPECT_EQ(logs_.count("Remote value -5 of grant"), 2u);
}

// Null from the facade isn't handled like a text that fails to convert: i reads 0 here, yet "abc"
// makes it read its local 7.
TEST_F(SettingsAdapterTest, AMissingServiceReadsZeroForIntegersAndFlagsButTheLocalFloat) {
  remote->reachable = false;
  EXPECT_EQ(game.GetInt("i"), 0);
  EXPECT_EQ(game.GetLong("l"), 0);
  EXPECT_FALSE(game.GetBool("b"));
  EXPECT_EQ(game.GetString("s"), "");
  EXPECT_FLOAT_EQ(game.GetFloat("f"), 0.25f);
}

// Unlike a broken bound, this error is logged on each read, hence two records for two reads.
TEST_F(SettingsAdapterTest, AnUnknownKeyIsAnErrorAndReadsAsZero) {
  EXPECT_EQ(game.GetInt("nope"), 0);
  EXPECT_EQ(game.GetString("nope"), "");
  EXPECT_EQ(logs_.count("GameSettings:: (Game) Parameter (nope) not defined"), 2u);
}

TEST_F(SettingsAdapterTest, TheFirstOfTwoEntriesWithOneKeyWins) {
  PickupSettings pickups;
  LocalSettingsData a = entry("pickupSpawnDelay", SettingType::Float, false), b = a;
  a.FloatValue = 0.4f;
  b.FloatValue = 9;
  pickups._localProperties = {a, b};
  pickups.PushLocalDefaults();
  EXPECT_EQ(logs_.count("PickupSettings:: (Pickups) Contains duplicate of local settings. Id - pickupSpawnDelay "
                        "Ignoring."),
            1u);
  EXPECT_FLOAT_EQ(pickups.GetFloat("pickupSpawnDelay"), 0.4f);
}

TEST_F(SettingsAdapterTest, AKeyOfTwoAssetsIsAnsweredByEachButPushedWithTheLaterValue) {
  PickupSettings pickups;
  LocalSettingsData p = entry("s", SettingType::String, false);
  p.StringValue = "pickup";
  pickups._localProperties = {p};
  pickups.PushLocalDefaults();
  KovixSDK::BoxedMap defaults;
  // The two assets write into one map by key, so pushing game first leaves the pickup text under
  // "s". Swapping these calls would leave "local" there.
  game.PushRemoteDefaults(defaults);
  pickups.PushRemoteDefaults(defaults);
  EXPECT_EQ(game.GetString("sLocal"), "local");
  EXPECT_EQ(pickups.GetString("s"), "pickup");
  EXPECT_EQ(*defaults.Find("s")->get<std::string>(), "pickup");
  EXPECT_FLOAT_EQ(*defaults.Find("f")->get<float>(), 0.25f);
  EXPECT_EQ(*defaults.Find("l")->get<int64_t>(), 70);
  EXPECT_NE(defaults.Find("fLocal"), nullptr) << "local-only keys are pushed too";
  // The ten keys are the fixture's own entries; the pickup asset's "s" replaces one of them and
  // adds none.
  EXPECT_EQ(defaults.size(), 10u);
}

}  // namespace
}  // namespace RuntimeSettings
