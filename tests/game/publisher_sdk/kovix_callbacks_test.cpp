/*
 * Feeds the facade the named text callbacks that the native SDK would send and checks which typed
 * events come out. A callback's argument is parsed first; if that succeeds the matching event is
 * raised, otherwise nothing is raised. The fixture subscribes to the events and writes each one
 * down as a line of text, so a test can compare both payload and order. The tests also cover how
 * consent starts the SDK and how unknown callback names are treated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/publisher_sdk/kovix_native_implementation.h"
#include "platform/publisher_sdk/fake_native_sdk.h"
#include "tests/support/world_fixture.h"

namespace KovixSDK {
namespace {

using Events = std::vector<std::string>;

// Every event of the facade, written down as "Event(payload)".
class KovixCallbacksTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Holds the subscriptions: each is tied to this component with addTo, so destroying its object
    // ends them all.
    owner = make("listener")->addComponent<zk::Component>();
    // The handlers below capture by value and so keep their own copy of note. A reference would
    // dangle once SetUp() returns, while the captured this stays valid as long as the fixture.
    auto note = [this](std::string s) { events.push_back(std::move(s)); };
    kovix.OnAdAvailable
        .subscribe([=](const enumAdType& t) { note("OnAdAvailable(" + std::string(AdTypeName(t)) + ")"); })
        .addTo(owner);
    kovix.OnAdNotAvailable
        .subscribe([=](const enumAdType& t) { note("OnAdNotAvailable(" + std::string(AdTypeName(t)) + ")"); })
        .addTo(owner);
    kovix.OnAdStarted.subscribe([=](const zk::rx::Unit&) { note("OnAdStarted()"); }).addTo(owner);
    kovix.OnAdFinished
        .subscribe([=](const KovixAdFinishedResponse& r) {
          // The reward is always written, so a result that carries none shows up as 0 in the
          // expected text.
          note("OnAdFinished(" + std::string(AdTypeName(r.GetTypeAsEnum())) + "," + r.reason + "," +
               std::to_string(r.reward.reward) + ")");
        })
        .addTo(owner);
    kovix.OnServerTimeRequestSuccess
        .subscribe([=](const int64_t& t) { note("OnServerTimeRequestSuccess(" + std::to_string(t) + ")"); })
        .addTo(owner);
    kovix.OnServerTimeRequestFailed
        .subscribe([=](const KovixErrorMessage& e) {
          note("OnServerTimeRequestFailed(" + std::to_string(e.id) + "," + e.name + ")");
        })
        .addTo(owner);
    kovix.OnFirebaseRemoteConfigUpdated.subscribe([=](const zk::rx::Unit&) { note("OnFirebaseRemoteConfigUpdated()"); })
        .addTo(owner);
    kovix.OnConfigUpdated.subscribe([=](const zk::rx::Unit&) { note("OnConfigUpdated()"); }).addTo(owner);
    kovix.OnPrivacyPolicyStatus
        .subscribe([=](const bool& b) { note(std::string("OnPrivacyPolicyStatus(") + (b ? "true" : "false") + ")"); })
        .addTo(owner);
    kovix.OnNotificationRewardReceived
        .subscribe([=](const KovixNotificationReward& r) {
          note("OnNotificationRewardReceived(" + std::to_string(r.reward.reward) + ")");
        })
        .addTo(owner);
    // This event passes its argument on as it came, without parsing, which is why the JSON text
    // appears unchanged in the expected line.
    kovix.RawEvent("DailyBonusReward")
        ->subscribe([=](const std::string& s) { note("DailyBonusReward(" + s + ")"); })
        .addTo(owner);
  }

  // Declared before kovix because members are initialised in this order and kovix takes the
  // pointer when it is built.
  std::shared_ptr<zk::platform::FakeNativeSdk> native = std::make_shared<zk::platform::FakeNativeSdk>();
  KovixNativeImplementation kovix{native};
  zk::Component* owner = nullptr;
  Events events;
};

TEST_F(KovixCallbacksTest, EachCallbackParsesItsArgumentAndRaisesItsEvent) {
  struct Case {
    const char* callback;
    const char* argument;
    Events raised;
  };
  // An empty list means that the argument was refused and no event raised. Ad types are matched
  // without regard to case or surrounding blanks, and a name that is not recognised still raises
  // the event, as Unknown. For the number limits, 4294967320 is 2^32 + 24 and would wrap to a
  // plausible 24, -2147483649 is one below the smallest 32-bit int, and 24.0 is accepted because
  // it is whole.
  const Case cases[] = {
      {"AdAvailable", " RewardVideo ", {"OnAdAvailable(RewardVideo)"}},
      {"AdAvailable", "video", {"OnAdAvailable(Unknown)"}},
      {"AdNotAvailable", "BANNER", {"OnAdNotAvailable(Banner)"}},
      {"AdNotAvailable", "moreApps", {"OnAdNotAvailable(MoreApps)"}},
      {"AdStart", "", {"OnAdStarted()"}},
      {"AdFinished",
       R"({"type":"RewardVideo","reason":"close","reward":{"reward":5},"network":"n"})",
       {"OnAdFinished(RewardVideo,close,5)"}},
      {"AdFinished", R"({"type":"interstitial","reason":"dismiss"})", {"OnAdFinished(Interstitial,dismiss,0)"}},
      {"AdFinished", R"({"type":"RewardVideo","reason":)", {}},
      {"AdFinished", R"({"type":5})", {}},
      {"AdFinished", R"({"type":"popup","reason":"close"})", {"OnAdFinished(Unknown,close,0)"}},
      {"ServerTimeRequestSuccess", "1718000000123", {"OnServerTimeRequestSuccess(1718000000123)"}},
      {"ServerTimeRequestSuccess", "12abc", {}},
      {"ServerTimeRequestSuccess", "", {}},
      {"ServerTimeRequestFailed",
       R"({"id":24,"name":"ServerTimeRequestError","message":"Error retrieving server time"})",
       {"OnServerTimeRequestFailed(24,ServerTimeRequestError)"}},
      {"ServerTimeRequestFailed", "oops", {}},
      // A number beyond an int fails the record instead of wrapping or truncating.
      {"ServerTimeRequestFailed", R"({"id":4294967320,"name":"Wrapped"})", {}},
      {"ServerTimeRequestFailed", R"({"id":1e300,"name":"Huge"})", {}},
      {"ServerTimeRequestFailed", R"({"id":24.0,"name":"Whole"})", {"OnServerTimeRequestFailed(24,Whole)"}},
      {"AdFinished", R"({"type":"RewardVideo","reason":"close","reward":{"reward":-2147483649}})", {}},
      {"FirebaseRemoteConfigUpdated", "", {"OnFirebaseRemoteConfigUpdated()"}},
      {"ConfigUpdated", "", {"OnConfigUpdated()"}},
      {"PrivacyPolicyStatus", "false", {"OnPrivacyPolicyStatus(false)"}},
      {"PrivacyPolicyStatus", "True", {"OnPrivacyPolicyStatus(true)"}},
      {"PrivacyPolicyStatus", "maybe", {}},
      {"OnResponseReceived",
       R"({"type":" NotificationReward ","reward":{"reward":7}})",
       {"OnNotificationRewardReceived(7)"}},
      {"OnResponseReceived", R"({"type":"other"})", {}},
      {"DailyBonusReward", "{\"x\":1}", {"DailyBonusReward({\"x\":1})"}},
  };
  for (const Case& c : cases) {
    events.clear();
    // True says that the callback name is known, not that the argument was good, so it is expected
    // for the refused payloads as well.
    EXPECT_TRUE(kovix.DispatchCallback(c.callback, c.argument));
    EXPECT_EQ(events, c.raised) << c.callback << " " << c.argument;
  }
  // The log is not cleared between the cases, so these checks look back over the whole table.
  EXPECT_TRUE(logs_.contains("'12abc' is not a timestamp"));
  EXPECT_TRUE(logs_.contains("AdFinished: the payload is not an ad result"));
  // A finished ad names its unknown type in the log; availability answers map it to Unknown quietly.
  EXPECT_TRUE(logs_.contains("unrecognised ad type 'popup'"));
  EXPECT_FALSE(logs_.contains("unrecognised ad type 'video'"));
}

// The refusal comes first, so the single init counted afterwards must belong to the acceptance.
TEST_F(KovixCallbacksTest, AcceptedConsentStartsTheSdkAndARefusalDoesNot) {
  kovix.DispatchCallback("PrivacyPolicyStatus", "false");
  EXPECT_EQ(native->count("init"), 0u);
  kovix.DispatchCallback("PrivacyPolicyStatus", "true");
  ASSERT_EQ(native->count("init"), 1u);
  // Starting the SDK has to be the first call the native side receives, hence front().
  EXPECT_EQ(native->callTexts().front(), "init(true)") << "the native consent screen was used";
}

TEST_F(KovixCallbacksTest, EveryCallbackNameIsKnownAndUnknownOnesAreRefused) {
  // None of these raises an event the fixture listens to, yet each must be accepted, even with an
  // empty argument.
  for (const char* name : {"UserIdChangeRequest", "AssetBundlesNotAvailabl", "PermissionResponse", "LoginFailed"})
    EXPECT_TRUE(kovix.DispatchCallback(name, "")) << name;
  // The known name lacks the final "e", as in the list above. Names are matched exactly, so the
  // full spelling is refused and logged.
  EXPECT_FALSE(kovix.DispatchCallback("AssetBundlesNotAvailable", ""));
  EXPECT_TRUE(logs_.contains("unknown native callback 'AssetBundlesNotAvailable'"));
}

TEST_F(KovixCallbacksTest, EventsWithoutSubscribersAreNotRaised) {
  // Destroying the object at once, and not at the end of a frame, ends the subscriptions before
  // the callback is dispatched.
  zk::World::current()->destroyImmediate(owner->gameObject());
  kovix.DispatchCallback("AdStart", "");
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(kovix.OnAdStarted.hasObservers());
}

}  // namespace
}  // namespace KovixSDK
