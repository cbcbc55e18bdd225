/*
 * Runs the Kovix component against a native SDK that records its calls, and checks how the consent
 * settings decide which calls are made and when. SetUp installs the fake SDK and subscribes to
 * consent results before a component exists; makeKovix then creates one with its fields already
 * set. From there a test sends native callbacks by name or steps the world, and reads two records:
 * the list of native calls and the statuses heard. The last two tests install a desktop SDK
 * instead, whose answers come from the main loop, so they must step the world before checking
 * them.
 */
#include <gtest/gtest.h>

#include "game/publisher_sdk/consent_screen.h"
#include "game/publisher_sdk/consent_value.h"
#include "game/publisher_sdk/kovix.h"
#include "platform/publisher_sdk/desktop_native_sdk.h"
#include "platform/publisher_sdk/fake_native_sdk.h"
#include "tests/support/recorded_desktop_sdk.h"
#include "tests/support/world_fixture.h"

namespace KovixSDK {
namespace {

using Calls = std::vector<std::string>;

// Kovix creates the screen itself from a template, so a test holds no pointer to it. The static
// list lets the test read the calls anyway; because it outlives each test, SetUp has to clear it.
struct TestConsentScreen : zk::Component, IConsentScreen {
  static inline Calls shown;
  void ShowMainScreen(int openId) override { shown.push_back("main " + std::to_string(openId)); }
  void ShowSettingsScreen(int openId) override { shown.push_back("settings " + std::to_string(openId)); }
};

class KovixComponentTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The SDK goes in before Instance() is first used below, so the subscription belongs to the
    // instance that works with this SDK.
    Kovix::UseNativeSdk(native);
    TestConsentScreen::shown.clear();
    listener = make("listener")->addComponent<zk::Component>();
    // Subscribing before makeKovix means a status raised during start-up is recorded too.
    Kovix::Instance()
        ->OnPrivacyPolicyStatus.subscribe([this](const bool& b) { statuses.push_back(b); })
        .addTo(listener);
  }
  Kovix* makeKovix(const std::function<void(Kovix&)>& configure = {}) {
    // The component is created and configured within one batch so that its start-up sees the
    // fields set by configure. Without that, a setting such as checkPrivacyPolicyAndroid = false
    // would come too late to change the calls made at start.
    world().beginBatch();
    Kovix* k = make("sdk")->addComponent<Kovix>();
    if (configure) configure(*k);
    world().endBatch();
    return k;
  }

  std::shared_ptr<zk::platform::FakeNativeSdk> native = std::make_shared<zk::platform::FakeNativeSdk>();
  std::string callOf(std::string_view method) const {
    // Gives the first matching call only. The empty string for a method that was not called makes
    // a comparison with the expected text fail.
    for (const auto& c : native->calls())
      if (c.method == method) return c.text();
    return "";
  }

  zk::Component* listener = nullptr;
  std::vector<bool> statuses;
};

TEST_F(KovixComponentTest, WithConsentCheckingOffTheSdkStartsAtOnceWithoutConsent) {
  Kovix* kovix = makeKovix([](Kovix& k) {
    k.checkPrivacyPolicyAndroid = false;
    k.ProjectId = "proj-7";
  });
  // The whole start-up happens within makeKovix, as no step is taken before this check. With no
  // consent obtained, init gets false, and the project id goes on to registerDevice.
  EXPECT_EQ(native->callTexts(),
            (Calls{R"(setPluginInformation("zk-engine", "3.3.0"))", "getKovixGameData()", "getWallet()",
                   "getInventory()", "init(false)", R"(registerDevice("proj-7", "GooglePlay"))", "requestPackages()"}));
  // The object was created as "sdk". Start-up renames it because native callbacks are addressed by
  // object name, and moves it to the scene that survives scene loads.
  EXPECT_EQ(kovix->gameObject()->name(), "KovixSDK");
  EXPECT_EQ(kovix->gameObject()->scene(), world().dontDestroyOnLoadScene());
  EXPECT_TRUE(statuses.empty());
}

TEST_F(KovixComponentTest, NativeConsentRefusedKeepsTheSdkStoppedAndAcceptedStartsIt) {
  makeKovix();
  EXPECT_EQ(native->callTexts(), (Calls{R"(setPluginInformation("zk-engine", "3.3.0"))", "checkPrivacyPolicy()"}));
  // Start-up has stopped at the consent question. Clearing its calls leaves only what the two
  // answers cause.
  native->clearCalls();
  native->send("PrivacyPolicyStatus", "false");  // addressed to the object named "KovixSDK"
  // A refusal still reaches the listeners, as the statuses show, but init waits for a later
  // acceptance.
  EXPECT_EQ(native->count("init"), 0u);
  native->send("PrivacyPolicyStatus", "true");
  EXPECT_EQ(native->count("init"), 1u);
  EXPECT_EQ(callOf("init"), "init(true)") << "the native consent screen was used";
  EXPECT_EQ(statuses, (std::vector<bool>{false, true}));
}

TEST_F(KovixComponentTest, ConsentGivenInGameBeforeIsReportedATenthOfASecondLater) {
  world().preferences().setInt(kInGameConsentGivenKey, 1);
  makeKovix([](Kovix& k) { k.useInGameConsent = true; });
  EXPECT_EQ(native->count("checkPrivacyPolicy"), 0u);
  // 0.05 s falls short of the tenth of a second; the next step brings the total to 0.15 s and
  // passes it.
  stepSeconds(0.05f);
  EXPECT_TRUE(statuses.empty());
  stepSeconds(0.1f);
  EXPECT_EQ(statuses, std::vector<bool>{true});
  EXPECT_EQ(callOf("init"), "init(false)") << "the in-game screen was used";
  EXPECT_TRUE(TestConsentScreen::shown.empty());
}

TEST_F(KovixComponentTest, WithoutStoredConsentTheInGameScreenOpensOnItsMainPage) {
  auto screen = std::make_shared<zk::ObjectTemplate>("consent", [](zk::World& w) {
    zk::GameObject* go = w.createObject("PrivacyPolicy");
    go->addComponent<TestConsentScreen>();
    return go;
  });
  // Only the portrait template is filled in, so the chosen orientation has to select that field
  // for a screen to appear.
  makeKovix([&](Kovix& k) {
    k.useInGameConsent = true;
    k.TemplateOrientation = PrivacyPolicyTemplateOrientationEnum::Portrait;
    k.privacyPolicyPortrait = screen;
  });
  EXPECT_EQ(TestConsentScreen::shown, Calls{"main 0"});
  // The settings request goes to the screen that is already open and does not reach the native
  // SDK, since consent is handled in the game.
  Kovix::Instance()->ShowPrivacyPolicySettings();
  EXPECT_EQ(TestConsentScreen::shown, (Calls{"main 0", "settings 1"}));
  EXPECT_EQ(world().findObjectsOfType<TestConsentScreen>().size(), 1u) << "the open screen is reused";
  EXPECT_EQ(native->count("showPrivacyPolicySettings"), 0u);
}

TEST_F(KovixComponentTest, ConsentSettingsNeedConsentCheckingOn) {
  makeKovix([](Kovix& k) { k.checkPrivacyPolicyAndroid = false; });
  Kovix::Instance()->ShowPrivacyPolicySettings();
  EXPECT_EQ(native->count("showPrivacyPolicySettings"), 0u);
}

TEST_F(KovixComponentTest, ANullProjectIdStopsTheStartUp) {
  makeKovix([](Kovix& k) { k.ProjectId.reset(); });
  EXPECT_TRUE(
      logs_.contains("Project ID not set!! Please set your Project Id with the id provided by the Kovix "
                     "representative!"));
  // The plugin information is sent before the project id is checked, so it is the one call that
  // gets through. Neither consent nor init follows.
  EXPECT_EQ(native->callTexts(), Calls{R"(setPluginInformation("zk-engine", "3.3.0"))"});
}

TEST_F(KovixComponentTest, CallbacksWithoutTheKovixSdkObjectAreDropped) {
  // No test object is made here, so nothing bears the name that the callback is addressed to.
  native->send("AdStart");
  EXPECT_TRUE(logs_.contains("no object named \"KovixSDK\""));
}

TEST_F(KovixComponentTest, OnTheDesktopTheSdkStartsOnceWhetherConsentIsCheckedOrNot) {
  // The desktop SDK answers the consent question with true by itself. With checking off no status
  // is raised, and init gets false.
  struct Case {
    bool checkConsent;
    const char* init;
    std::vector<bool> statuses;
  };
  for (const Case& c : {Case{true, "init(true)", {true}}, Case{false, "init(false)", {}}}) {
    SCOPED_TRACE(c.checkConsent ? "consent checked" : "consent checking off");
    zk::platform::DesktopNativeSdkOptions options;
    options.dataDir = dataDir();
    auto desktop = std::make_shared<zk::testing::RecordedDesktopSdk>(options);
    Kovix::UseNativeSdk(desktop);
    statuses.clear();
    // Subscribes again for the newly installed SDK. The expected {true} holds a single entry, so
    // the subscription from SetUp must no longer report.
    Kovix::Instance()
        ->OnPrivacyPolicyStatus.subscribe([this](const bool& b) { statuses.push_back(b); })
        .addTo(listener);
    Kovix* kovix = makeKovix([&](Kovix& k) { k.checkPrivacyPolicyAndroid = c.checkConsent; });
    // The consent answer arrives through the main loop. The spare steps also give a second,
    // unwanted init time to show up in the counts.
    step(5);
    EXPECT_EQ(desktop->count("init"), 1u);
    EXPECT_EQ(desktop->count("registerDevice"), 1u);
    EXPECT_EQ(desktop->count("requestPackages"), 1u);
    for (const auto& call : desktop->calls()) {
      if (call.method == "init") {
        EXPECT_EQ(call.text(), c.init);
      }
    }
    EXPECT_EQ(statuses, c.statuses);
    // The object outlives scene changes, so it is removed by hand; otherwise two objects named
    // "KovixSDK" would exist in the next case.
    world().destroy(kovix->gameObject());
    step();
  }
}

TEST_F(KovixComponentTest, DesktopCallbacksArriveFromTheMainLoopAfterTheCall) {
  zk::platform::DesktopNativeSdkOptions options;
  options.dataDir = dataDir();
  auto desktop = std::make_shared<zk::platform::DesktopNativeSdk>(options);
  Kovix::UseNativeSdk(desktop);
  makeKovix([](Kovix& k) { k.checkPrivacyPolicyAndroid = false; });
  int64_t serverTime = 0;
  Kovix::Instance()->OnServerTimeRequestSuccess.subscribe([&](const int64_t& t) { serverTime = t; }).addTo(listener);
  Kovix::Instance()->RequestServerTime();
  // Still 0 straight after the request: the answer is queued and delivered by the next step, not
  // from inside the call.
  EXPECT_EQ(serverTime, 0);
  step();
  EXPECT_GT(serverTime, 1'600'000'000'000);
}

}  // namespace
}  // namespace KovixSDK
