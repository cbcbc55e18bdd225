/*
 * Checks what a tracking event looks like when it reaches the native trackEvent call: a name and a
 * JSON text of parameters. Each event starts from a function that takes its required values,
 * chained Add calls append optional ones, and Track builds the JSON and sends it through whichever
 * SDK was last given to Kovix::UseNativeSdk. The tests compare the text exactly, so key order and
 * number format matter as well as the values. The last one uses the desktop SDK and reads the
 * events back from its file.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

#include "game/publisher_sdk/kovix.h"
#include "game/publisher_sdk/kovix_const.h"
#include "game/publisher_sdk/kovix_tracking.h"
#include "platform/publisher_sdk/desktop_native_sdk.h"
#include "platform/publisher_sdk/fake_native_sdk.h"
#include "tests/support/world_fixture.h"

namespace KovixSDK {
namespace {

using Calls = std::vector<std::string>;
using T = KovixTracking;

class KovixTrackingTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The tracking calls take no SDK argument, so this shared setting is what leads them to the
    // fake. It has to be in place before the first Track.
    Kovix::UseNativeSdk(native);
  }
  std::shared_ptr<zk::platform::FakeNativeSdk> native = std::make_shared<zk::platform::FakeNativeSdk>();
};

BoxedMap record(std::initializer_list<std::pair<const char*, BoxedValue>> entries) {
  // Entries are added in the order written, and that order shows in the JSON: {"id", "hammer"},
  // {"n", 2} comes out as {"id":"hammer","n":2}.
  BoxedMap m;
  for (const auto& [k, v] : entries) m.TryAdd(k, v);
  return m;
}

TEST_F(KovixTrackingTest, EachEventFamilyHasItsWireForm) {
  // Holds a complete chain up to Track, with the name and the parameter text that the single
  // native call should carry.
  struct Case {
    std::function<void()> send;
    const char* name;
    const char* json;
  };
  // Some parameters come from the event function and not from the caller: both notification events
  // add "type":"local", and the wallet event adds "trackingOnly":true. In the privacy event,
  // acceptGDPR appears when the last argument is true and is left out altogether when it is false.
  const Case cases[] = {
      {[] { T::CustomEvent("x").Track(true); }, "x", "{}"},
      {[] { T::CustomEvent(std::string(KovixConst::PreloaderComplete)).Track(false); }, "preloaderComplete", "{}"},
      {[] {
         T::CustomEvent(std::string(KovixConst::SkinUnlock))
             .AddCustomParameter(std::string(KovixConst::LevelNumber), 4)
             .AddCustomParameter(std::string(KovixConst::SkinName), "Duck")
             .Track(true);
       },
       "skinUnlock", R"({"levelNumber":4,"skinName":"Duck"})"},
      {[] {
         // The level is text and stays quoted, while iteration is a bare number. Keys follow the
         // order of the calls, with the required level first.
         T::LevelStart("3")
             .AddLevelId("L3")
             .AddCustomCreated(true)
             .AddIteration(2)
             .AddActiveBooster({"a", "b"})
             .Track(true);
       },
       "levelStart", R"({"level":"3","levelId":"L3","customCreated":true,"iteration":2,"activeBooster":["a","b"]})"},
      {[] {
         // Floats are written with float precision: 0.1f must come out as 0.1, whereas widening it
         // to double first would print 0.10000000149011612. A whole float keeps its decimal point,
         // as in the milestone case, where a score of 2 becomes 2.0.
         T::LevelComplete("4")
             .AddScore(1.5f)
             .AddStars(3)
             .AddAvgCombos(0.1f)
             .AddObjectUsed({record({{"id", "hammer"}, {"n", 2}})})
             .Track(true);
       },
       "levelComplete", R"({"level":"4","score":1.5,"stars":3,"avgCombos":0.1,"objectUsed":[{"id":"hammer","n":2}]})"},
      {[] { T::LevelFailed("5").AddRating("bad").Track(true); }, "levelFailed", R"({"level":"5","rating":"bad"})"},
      {[] { T::PlayerDies("2").Track(true); }, "playerDies", R"({"level":"2"})"},
      {[] { T::LevelUp("6", "hero").AddSkillId("jump").Track(true); }, "levelUp",
       R"({"level":"6","objectId":"hero","skillId":"jump"})"},
      {[] { T::Upgrade("speed", "2").AddReason("shop").Track(true); }, "upgrade",
       R"({"upgradeId":"speed","level":"2","reason":"shop"})"},
      {[] { T::EndlessModeEnd(120).Track(true); }, "endlessModeEnd", R"({"distance":120})"},
      {[] { T::MilestoneAchieved("first").AddScore(2).Track(true); }, "milestoneAchieved",
       R"({"name":"first","score":2.0})"},
      {[] { T::TimeElapLoad(1500, "menu").AddStartPoint("boot").Track(true); }, "timeElapLoad",
       R"({"timeElap":1500,"pointInGame":"menu","startPoint":"boot"})"},
      {[] { T::NotificationOpened("n1", true).Track(true); }, "notificationOpened",
       R"({"uniqueNotificationId":"n1","didLaunchApp":true,"type":"local"})"},
      {[] { T::NotificationDismissed("n2").Track(true); }, "notificationDismissed",
       R"({"uniqueNotificationId":"n2","type":"local"})"},
      {[] { T::UIElementClicked("play").AddGrade(1).Track(true); }, "uiElementClicked",
       R"({"element":"play","grade":1})"},
      {[] { T::DialogueChosen("d", "c", "t", true, false, false, true, false).AddTime(3).Track(true); },
       "dialogueChosen",
       R"({"name":"d","choice":"c","choiceType":"t","hasToken":true,"isPremiumChoice":false,"isQuiz":false,"isForced":true,"isTimed":false,"time":3})"},
      {[] { T::MatchWon().AddMatchId("m").Track(true); }, "matchWon", R"({"matchId":"m"})"},
      {[] { T::TimedAction("build").AddEffectMultiplier(1.25f).Track(true); }, "timedAction",
       R"({"timedAction":"build","effectMultiplier":1.25})"},
      {[] {
         // The wallet travels as a string holding JSON, not as a nested object, and its quotes are
         // escaped twice: after the event's JSON is decoded once, the string still contains \"
         // around each name. The list passed in is wrapped under "currencies", and an "offset" of
         // 0 is added after it.
         T::WalletInventoryEvent("reward", "shop")
             .AddWallet({record({{"currencyId", "gems"}, {"amount", 5}})})
             .Track(true);
       },
       "updatePlayerData",
       R"({"reason":"reward","location":"shop","trackingOnly":true,"wallet":"{\\\"currencies\\\":[{\\\"currencyId\\\":\\\"gems\\\",\\\"amount\\\":5}],\\\"offset\\\":0}"})"},
      {[] {
         // The same key, "wallet", in a custom event stays a nested object, so the key alone does
         // not trigger the string form above.
         BoxedMap wallet = record({{"offset", 0}});
         T::CustomEvent("other").AddCustomParameter("wallet", wallet).Track(true);
       },
       "other", R"({"wallet":{"offset":0}})"},
      {[] {
         // Covers the remaining value kinds. A null parameter is kept as null instead of being
         // dropped, and a map or list becomes a nested object or array.
         T::CustomEvent("mixed")
             .AddCustomParameter("none", nullptr)
             .AddCustomParameter("nested", record({{"a", true}}))
             .AddCustomParameter("ints", std::vector<int32_t>{1, 2})
             .AddCustomParameter("names", std::vector<std::string>{"x"})
             .Track(true);
       },
       "mixed", R"({"none":null,"nested":{"a":true},"ints":[1,2],"names":["x"]})"},
      {[] { Kovix::Instance()->TrackPrivacyPolicyChanged(true, false, "StartScreen", true); }, "privacyChanged",
       R"({"personalizedAds":true,"personalizedContents":false,"location":"StartScreen","acceptGDPR":true})"},
      {[] { Kovix::Instance()->TrackPrivacyPolicyChanged(false, true, "AdsSettingsScreen", false); }, "privacyChanged",
       R"({"personalizedAds":false,"personalizedContents":true,"location":"AdsSettingsScreen"})"},
  };
  for (const Case& c : cases) {
    // Each case must start from an empty record, because the check below expects exactly one call.
    native->clearCalls();
    c.send();
    ASSERT_EQ(native->calls().size(), 1u) << c.name;
    const auto& call = native->calls()[0];
    EXPECT_EQ(call.method, "trackEvent");
    // Checked before args[1] is read, since indexing past the end would be undefined.
    ASSERT_EQ(call.args.size(), 2u);
    EXPECT_EQ(std::get<std::string>(call.args[0]), c.name);
    EXPECT_EQ(std::get<std::string>(call.args[1]), c.json) << c.name;
  }
}

TEST_F(KovixTrackingTest, ADuplicateKeyAbandonsTheEvent) {
  // LevelStart has already set "level" to "3". The second value neither replaces the first nor
  // gets skipped: nothing is sent at all.
  T::LevelStart("3").AddCustomParameter("level", "4").Track(true);
  EXPECT_EQ(native->count("trackEvent"), 0u);
  EXPECT_TRUE(logs_.contains("An item with the same key has already been added. Key: level"));
}

TEST_F(KovixTrackingTest, AnIllegalValueTypeIsDroppedAndTheRestSent) {
  // The refusal goes by type, not size: 5 would fit an int, but int64_t is not accepted. Unlike a
  // duplicate key, this costs only the one parameter, and {"ok":1} is still sent.
  T::CustomEvent("e").AddCustomParameter("big", int64_t(5)).AddCustomParameter("ok", 1).Track(true);
  EXPECT_EQ(native->callTexts(), Calls{R"(trackEvent("e", "{\"ok\":1}"))"});
  EXPECT_TRUE(
      logs_.contains("Tried to add a value with an illegal type to a JSONObject: Key \"big\" with value type "
                     "System.Int64. Only values of type string, bool, float, int, JSONOBject or "
                     "DIctionary<string, object> are allowed."));
}

TEST_F(KovixTrackingTest, EventsThroughTheDesktopSdkLandInTheEventsFile) {
  zk::platform::DesktopNativeSdkOptions options;
  options.dataDir = dataDir();
  // Replaces the fake from SetUp, so these events go to the desktop SDK and its file under the
  // test's data directory.
  Kovix::UseNativeSdk(std::make_shared<zk::platform::DesktopNativeSdk>(options));
  T::CustomEvent("preloaderComplete").Track(false);
  T::LevelStart("1").Track(true);
  T::CustomEvent("skinUse").AddCustomParameter("skinName", "Duck").Track(true);
  T::WalletInventoryEvent("r", "l").Track(true);

  // The file is read without stepping the world first, so each event has to be written by the time
  // its Track returns.
  std::ifstream in(dataDir() / zk::platform::DesktopNativeSdk::kEventsFile);
  std::vector<std::string> names, params;
  for (std::string line; std::getline(in, line);) {
    // Each line is a JSON document of its own. Passing false turns off exceptions, so a broken
    // line gives a discarded value that the next check reports along with its text. The ordered
    // type keeps keys as they were written; the default one would sort them and break the
    // comparisons with the parameter text.
    auto j = nlohmann::ordered_json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    names.push_back(j["event"]);
    params.push_back(j["params"].dump());
  }
  EXPECT_EQ(names, (Calls{"preloaderComplete", "levelStart", "skinUse", "updatePlayerData"}));
  // The wallet event here had no AddWallet call, so it carries no "wallet" key, not even an empty
  // one.
  EXPECT_EQ(params, (Calls{"{}", R"({"level":"1"})", R"({"skinName":"Duck"})",
                           R"({"reason":"r","location":"l","trackingOnly":true})"}));
}

}  // namespace
}  // namespace KovixSDK
