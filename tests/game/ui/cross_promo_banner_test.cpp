// The cross-promotion banner against fakes: the network, the HTTP client, the video source and the URL
// opener. A launch is a fresh world on the same data folder, so the stored entry index and launch count
// carry over as they do between launches of the game.
#include "game/ui/cross_promo_banner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/animated_element.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "engine/video/fake_video_source.h"
#include "engine/video/video_player.h"
#include "game/run/vehicle.h"
#include "game/settings/firebase_manager.h"
#include "game/ui/cross_promo_banner_layout.h"
#include "game/ui/main_menu_layout.h"
#include "platform/http/fake_http_client.h"
#include "platform/reachability/fake_reachability.h"
#include "platform/url_opener/fake_url_opener.h"
#include "tests/game/profile/profile_fixture.h"
#include "tests/support/shipped_settings.h"

namespace UI {
namespace {

using PlayerControl::PlayerProfile;
using PlayerControl::Vehicle;
using Strings = std::vector<std::string>;

// Opens like a FakeVideoSource scripted to fail when the address names a broken clip, else like one that plays.
class ClipByAddress : public zk::video::VideoSource {
 public:
  void open(const std::string& url) override {
    current_ = url.find("broken") != std::string::npos ? &broken_ : &fine_;
    current_->open(url);
  }
  zk::video::SourceStatus status() const override { return current_->status(); }
  std::string error() const override { return current_->error(); }
  double duration() const override { return current_->duration(); }
  bool present(double t, zk::Texture* out) override { return current_->present(t, out); }
  void rewind() override { current_->rewind(); }
  void close() override { current_->close(); }

 private:
  // Static, because the member initializers below call it while the object is still being built.
  static zk::video::FakeVideoSource::Script script(const char* failWith) {
    zk::video::FakeVideoSource::Script s;
    s.failWith = failWith;
    return s;
  }
  zk::video::FakeVideoSource fine_{script("")};
  zk::video::FakeVideoSource broken_{script("no video stream")};
  // Set from construction, so a status query before the first open has a source to answer it.
  zk::video::FakeVideoSource* current_ = &fine_;
};

// The name serves as label, store page and video address alike, so a test can tell from any of
// them which entry was used. {"A"} is switched on, {"A", false} is off.
struct Entry {
  const char* name;
  bool show = true;
};

// The setting's text for entries named A, B, ...: video https://videos.test/<name>.mp4, store page
// https://store.test/<name>.
std::string promoJson(const std::vector<Entry>& entries, int switchEachX = 10) {
  // The text is joined by hand and names go in unescaped, so a name must not hold quotes or
  // backslashes. A comma precedes each entry but the first, and an empty list gives a valid empty
  // array.
  std::string list;
  for (const Entry& e : entries) {
    if (!list.empty()) list += ",";
    list += std::string(R"({"Show":)") + (e.show ? "true" : "false") + R"(,"DisplayText":")" + e.name +
            R"(","PlayStoreURL":"https://store.test/)" + e.name +
            R"(","AppStoreURL":"","VideoURL":"https://videos.test/)" + e.name + R"(.mp4"})";
  }
  return R"({"SwitchBannerEachX":)" + std::to_string(switchEachX) + R"(,"CrossPromoList":[)" + list + "]}";
}

class CrossPromoBannerTest : public PlayerControl::testing::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    // Installed before any launch, so the player that a banner creates takes its clips from the
    // fake source.
    zk::video::VideoPlayer::setSourceFactory([](bool) { return std::make_unique<ClipByAddress>(); }, true);
  }
  void TearDown() override {
    // The factory belongs to the class and not to one player, so it would otherwise stay in force
    // for later tests.
    zk::video::VideoPlayer::resetSourceFactory();
    ProfileFixture::TearDown();
  }

  // One launch of the game: the services, a ready profile with the tutorial done, the banner on a menu canvas.
  void launch(const std::string& json, bool enabled = true, bool tutorialDone = true) {
    // The first launch uses the world the fixture has just set up; each later one restarts it,
    // which keeps the stored preferences.
    if (launched_) restart();
    launched_ = true;
    // Settings and fakes go in before the banner is built at the end, so it never meets the real
    // services or the shipped list.
    settings = std::make_unique<zk::testing::ShippedSettings>();
    settings->local("crossPromoBannerEnabled").BoolValue = enabled;
    settings->local("crossPromoJSON").StringValue = json;
    zk::platform::Reachability::setCurrent(network);
    zk::platform::UrlOpener::setCurrent(opener);
    CrossPromoBanner::UseHttpClient(http);
    makeProfile();
    PlayerProfile::SetProfileReady();  // as the sign-in makes it
    PlayerProfile::CompleteTutorial(tutorialDone);
    zk::ui::Canvas* canvas = zk::ui::createCanvas(world(), "MainMenu");
    banner = buildCrossPromoBanner(world(), canvas->gameObject()->transformAs<zk::ui::RectTransform>(), {});
    step();
  }
  // Past the next refresh, with time for the address test and the player's preparing.
  void nextRefresh() {
    // One call is counted as one refresh: the test with two broken clips expects two requests
    // after the first call and four after the second.
    stepSeconds(5);
    step(4);
  }
  bool playing() { return banner && banner->IsShown() && banner->_videoPlayer->isPlaying(); }
  std::string label() { return banner->_displayText->text(); }
  // The fallback of -99 is an index no test expects, so a key that was never stored cannot pass
  // for a real position.
  int storedIndex() { return world().preferences().getInt(CrossPromoBanner::CurrentBannerIndexKey, -99); }

  std::unique_ptr<zk::testing::ShippedSettings> settings;
  std::shared_ptr<zk::platform::FakeReachability> network = std::make_shared<zk::platform::FakeReachability>(true);
  // The same client serves all launches of a test, so its request list keeps growing; tests
  // compare its size with one taken after the launch.
  std::shared_ptr<zk::platform::FakeHttpClient> http = std::make_shared<zk::platform::FakeHttpClient>();
  std::shared_ptr<zk::platform::FakeUrlOpener> opener = std::make_shared<zk::platform::FakeUrlOpener>();
  zk::Ref<CrossPromoBanner> banner;
  bool launched_ = false;
};

TEST_F(CrossPromoBannerTest, TheEntryChangesOnEveryTenthLaunchAndWraps) {
  const std::string json = promoJson({{"A"}, {"B"}, {"C"}});
  Strings shown, expected;
  for (int n = 1; n <= 31; n++) {
    // One answer is queued for each launch, for the address test that comes before the clip is
    // played.
    http->answerBody("clip");
    launch(json);
    nextRefresh();
    ASSERT_TRUE(playing()) << "launch " << n;
    shown.push_back(label());
    // With a switch every 10 launches, 1 to 9 show A, 10 to 19 show B, 20 to 29 show C, and 30
    // wraps back to A.
    expected.push_back(n < 10 ? "A" : n < 20 ? "B" : n < 30 ? "C" : "A");
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(world().preferences().getInt(CrossPromoBanner::GameSessionNumberKey), 31);
}

TEST_F(CrossPromoBannerTest, ASwitchEveryZeroOrFewerLaunchesSwitchesOnEveryLaunchLoggedOnce) {
  for (int x : {0, -3}) {
    SCOPED_TRACE(x);
    // Drops the stored index and launch count, so the second value starts again from a first
    // launch. Removing a file that does not exist yet is not an error.
    std::filesystem::remove(dataDir() / "prefs.json");
    Strings shown;
    for (int n = 1; n <= 3; n++) {
      http->answerBody("clip");
      // Cleared before each launch, so the count below covers this launch alone.
      logs_.clear();
      launch(promoJson({{"A"}, {"B"}, {"C"}, {"D"}}, x));
      nextRefresh();
      // A second refresh in the same launch must neither repeat the message nor move on to another
      // entry.
      nextRefresh();
      shown.push_back(label());
      EXPECT_EQ(logs_.count("SwitchBannerEachX is"), 1u) << "launch " << n;
    }
    // The very first launch already switches, so the row starts at B and A is not seen.
    EXPECT_EQ(shown, (Strings{"B", "C", "D"}));
  }
}

TEST_F(CrossPromoBannerTest, EntriesSwitchedOffAreSkippedAndAllOffShowsNothing) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    int storedIndex;
    const char* shown;  // empty: no banner
  } cases[] = {
      {"the stored entry is off", {{"A", false}, {"B"}, {"C", false}}, 0, "B"},
      {"stepping wraps past the end", {{"A"}, {"B", false}, {"C", false}}, 1, "A"},
      {"a stored index beyond the list wraps", {{"A", false}, {"B"}}, 7, "B"},
      {"all off", {{"A", false}, {"B", false}}, 0, ""},
  };
  // The four launches stay below the default switch at 10, so the stored index alone decides. From
  // 1, B and C are off and the search wraps to A; 7 in a list of two gives 7 mod 2 = 1, which is
  // B.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    http->answerBody("clip");
    launch(promoJson(c.entries));
    // Written after the launch but before the first refresh, which is when the index is used to
    // pick the entry.
    world().preferences().setInt(CrossPromoBanner::CurrentBannerIndexKey, c.storedIndex);
    const size_t requestsBefore = http->requested().size();
    nextRefresh();
    nextRefresh();
    // An empty expected label has the terminator as its first character, which stands for no
    // banner.
    EXPECT_EQ(playing(), *c.shown != 0);
    if (*c.shown) {
      EXPECT_EQ(label(), c.shown);
      EXPECT_EQ(http->requested().back(), std::string("https://videos.test/") + c.shown + ".mp4");
    } else {
      EXPECT_EQ(http->requested().size(), requestsBefore) << "a switched-off entry's video was fetched";
    }
  }
}

TEST_F(CrossPromoBannerTest, HiddenWhileAPanelIsOpenOrARunIsOnBackAfterTheNextRefresh) {
  struct Case {
    const char* what;
    std::function<void()> away, back;
  } cases[] = {
      {"a panel", [] { CrossPromoBanner::PanelState.Fire(true); }, [] { CrossPromoBanner::PanelState.Fire(false); }},
      {"a run",
       [] {
         Vehicle::StateChanged.Fire({Vehicle::State::Ready, Vehicle::State::Running});
       },
       [] {
         Vehicle::StateChanged.Fire({Vehicle::State::Finished, Vehicle::State::Ready});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several answers are queued because the banner refreshes more than once within a launch.
    for (int i = 0; i < 3; i++) http->answerBody("clip");
    launch(promoJson({{"A"}}));
    nextRefresh();
    ASSERT_TRUE(playing());
    c.away();
    step();
    EXPECT_FALSE(banner->IsShown());
    EXPECT_FALSE(banner->_videoPlayer->isPlaying());
    nextRefresh();
    // Time alone must not bring it back: a whole refresh passes here while the panel is open or
    // the run is on.
    EXPECT_FALSE(banner->IsShown()) << "a refresh showed it while away";
    c.back();
    step();
    // The way back lifts the block but shows nothing itself; the banner returns with the refresh
    // that follows.
    EXPECT_FALSE(banner->IsShown()) << "back before a refresh";
    nextRefresh();
    EXPECT_TRUE(playing());
  }
}

TEST_F(CrossPromoBannerTest, NoBannerOfflineSwitchedOffOrBeforeTheTutorialIsDone) {
  struct Case {
    const char* what;
    bool online, enabled, tutorialDone;
  } cases[] = {{"offline", false, true, true}, {"switched off", true, false, true}, {"tutorial", true, true, false}};
  // Each row turns off just one of the three conditions, which proves that any one of them is
  // enough to stop the banner.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set in each row, since the network object outlives the launch and would keep the offline
    // state of the first.
    network->set(c.online);
    http->answerBody("clip");
    launch(promoJson({{"A"}}), c.enabled, c.tutorialDone);
    const size_t requestsBefore = http->requested().size();
    nextRefresh();
    nextRefresh();
    EXPECT_FALSE(banner->IsShown());
    // Being hidden is not enough: the video's address must not be requested either.
    EXPECT_EQ(http->requested().size(), requestsBefore);
  }
}

TEST_F(CrossPromoBannerTest, AnUnreachableVideoWaitsForTheNextRefreshABrokenOneMovesOnAtOnce) {
  // A fails its address test: nothing shows until the next refresh tries B.
  http->answer({false, 404, {}, "HTTP 404"});
  // Answers are used in the order queued: the 404 goes to A and this one to B.
  http->answerBody("clip");
  launch(promoJson({{"A"}, {"B"}}));
  nextRefresh();
  EXPECT_FALSE(banner->IsShown());
  nextRefresh();
  EXPECT_TRUE(playing());
  EXPECT_EQ(label(), "B");
  EXPECT_EQ(http->requested(), (Strings{"https://videos.test/A.mp4", "https://videos.test/B.mp4"}));

  // A's clip cannot be played: B is fetched in the same refresh, and the index is stored.
  http->answerBody("clip");
  http->answerBody("clip");
  // Starts the index from the beginning again, so that the broken entry is the first one tried.
  std::filesystem::remove(dataDir() / "prefs.json");
  // The broken clip passes its address test and fails only when the player opens it, so both
  // entries use up an answer.
  launch(promoJson({{"broken"}, {"B"}}));
  nextRefresh();
  EXPECT_TRUE(playing());
  EXPECT_EQ(label(), "B");
  // 1 is B's position in the list, stored once the player error had moved the banner past entry 0.
  EXPECT_EQ(storedIndex(), 1);
}

TEST_F(CrossPromoBannerTest, PlayerErrorsOnEveryEntryStopUntilTheNextRefresh) {
  // More answers than are needed, so the requests stop because the round has ended and not because
  // the answers ran out.
  for (int i = 0; i < 10; i++) http->answerBody("clip");
  launch(promoJson({{"broken1"}, {"broken2"}}));
  nextRefresh();
  EXPECT_EQ(http->requested().size(), 2u) << "one round of the list per refresh";
  // The index is stored unwrapped: 2 is one past the last entry of this list and is brought back
  // into range when an entry is picked.
  EXPECT_EQ(storedIndex(), 2) << "the next launch starts past the entries that failed";
  nextRefresh();
  EXPECT_EQ(http->requested().size(), 4u);
  EXPECT_FALSE(banner->IsShown());
}

TEST_F(CrossPromoBannerTest, TheClipLoopsWhileShown) {
  http->answerBody("clip");
  launch(promoJson({{"A"}}));
  nextRefresh();
  ASSERT_TRUE(playing());
  stepSeconds(4.5f);  // two passes of the 2 s clip
  EXPECT_TRUE(playing());
  // After more than 4.5 s of play, a position below 2 shows that the time starts over with each
  // pass.
  EXPECT_LT(banner->_videoPlayer->time(), 2.0);
  // Gone, it leaves its texture black rather than on the clip's last frame.
  const zk::TexturePtr texture = banner->_rt;
  ASSERT_GT(texture->pixels().size(), 0u);
  // Byte 1 is a colour byte of the first pixel. It must be lit beforehand, or the check for black
  // below would prove nothing.
  ASSERT_NE(texture->pixels()[1], 0);
  world().destroy(banner->gameObject());
  step();
  const std::vector<uint8_t>& px = texture->pixels();
  // Steps four bytes at a time and adds the three colour bytes, leaving out alpha. They are
  // unsigned, so the sum is 0 only when each of them is 0.
  for (size_t i = 0; i + 3 < px.size(); i += 4) ASSERT_EQ(px[i] + px[i + 1] + px[i + 2], 0) << "pixel " << i / 4;
}

// Answers only when the test says so, as a slow network does.
class HeldHttpClient : public zk::platform::HttpClient {
 public:
  // Keeps the callback and gives no answer, so the request stays open until the test calls
  // release.
  void get(const std::string&, zk::platform::HttpCallback callback) override { held.push_back(std::move(callback)); }
  void release(zk::platform::HttpResult result) {
    // Each callback gets its own copy of the result and is handed over for the main thread, so the
    // test must step before looking at the effect. Clearing the list afterwards keeps a second
    // release from calling them again.
    for (auto& cb : held) zk::platform::deliverOnMainThread(std::move(cb), result);
    held.clear();
  }
  std::vector<zk::platform::HttpCallback> held;
};

TEST_F(CrossPromoBannerTest, AnAddressAnswerArrivingAfterAPanelOpenedShowsNothing) {
  auto slow = std::make_shared<HeldHttpClient>();
  launch(promoJson({{"A"}}));
  // Swapped in after the launch, because launch installs the ordinary fake client.
  CrossPromoBanner::UseHttpClient(slow);
  nextRefresh();
  // Makes sure that a request is really under way before the panel opens.
  ASSERT_EQ(slow->held.size(), 1u);
  CrossPromoBanner::PanelState.Fire(true);
  step();
  slow->release({true, 200, "clip", {}});
  step(4);
  EXPECT_FALSE(banner->IsShown());
  // The late answer must not even start preparing the clip, which being hidden alone would not
  // show.
  EXPECT_FALSE(banner->_videoPlayer->isPrepared());
}

TEST_F(CrossPromoBannerTest, ARefusedListKeepsThePreviousOneReportedOncePerText) {
  http->answerBody("clip");
  launch(promoJson({{"A"}}));
  nextRefresh();
  ASSERT_TRUE(playing());
  // A copy taken by value, so it still holds the accepted list if the banner's own one changes.
  const CrossPromoJSONContainer before = banner->DataContainer();
  // The texts fail in different ways: broken syntax, a string for a flag, a fraction for a whole
  // number, an array at the top, and an object in place of the list. One wrong member is enough to
  // refuse the whole text.
  for (const char* bad : {"{not json", R"({"CrossPromoList":[{"Show":"yes"}]})", R"({"SwitchBannerEachX":2.5})",
                          R"([{"Show":true}])", R"({"CrossPromoList":{"Show":true}})"}) {
    SCOPED_TRACE(bad);
    logs_.clear();
    settings->local("crossPromoJSON").StringValue = bad;
    RuntimeSettings::FirebaseManager::NewConfigFetched.Fire();
    // The same text is announced twice, yet the count below must be 1.
    RuntimeSettings::FirebaseManager::NewConfigFetched.Fire();
    step();
    EXPECT_EQ(banner->DataContainer(), before);
    EXPECT_EQ(logs_.count("the cross-promotion list was refused"), 1u);
  }
  // The clip that was on screen has kept playing through all the refusals.
  EXPECT_TRUE(playing());
}

TEST(CrossPromoJSONContainer, MissingMembersKeepTheirDefaults) {
  struct Case {
    const char* json;
    int switchEachX;
    std::vector<CrossPromoData> list;
  } cases[] = {
      {"{}", 10, {}},
      {R"({"SwitchBannerEachX":3})", 3, {}},
      {R"({"CrossPromoList":[{"Show":true,"Extra":1},{}]})", 10, {{true, "", "", "", ""}, {}}},
      {R"({"CrossPromoList":[{"DisplayText":"X","VideoURL":"https://v.test/x"}]})",
       10,
       {{false, "X", "", "", "https://v.test/x"}}},
  };
  // Unknown members such as Extra are ignored, and an empty object still makes an entry. A missing
  // Show means false, unlike the Entry helper above, where an entry is on by default.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string why;
    auto parsed = CrossPromoJSONContainer::FromJson(c.json, &why);
    ASSERT_TRUE(parsed) << why;
    EXPECT_EQ(parsed->SwitchBannerEachX, c.switchEachX);
    EXPECT_EQ(parsed->CrossPromoList, c.list);
  }
}

TEST_F(CrossPromoBannerTest, ATapTracksTheEntryAndOpensItsStorePage) {
  http->answerBody("clip");
  launch(promoJson({{"A"}}));
  auto* button = banner->gameObject()->getComponent<zk::ui::Button>();
  nextRefresh();
  ASSERT_TRUE(playing());
  tracked();
  // Calls the button's handler directly, so neither the banner's place on screen nor input
  // handling plays a part here.
  button->onClick.invoke();
  Strings clicks;
  // Other calls may be tracked too, so the click is picked out by its event name.
  for (const std::string& call : tracked())
    if (call.find("crossPromoClick") != std::string::npos) clicks.push_back(call);
  ASSERT_EQ(clicks.size(), 1u);
  // The backslashes are part of the searched text: the tracked call carries the data as JSON
  // inside a string, with its quotes escaped.
  EXPECT_NE(clicks[0].find(R"(\"displayName\":\"A\",\"link\":\"https://store.test/A\")"), std::string::npos)
      << clicks[0];
  EXPECT_EQ(opener->launched, (Strings{"https://store.test/A"}));
}

}  // namespace
}  // namespace UI

namespace UI {
namespace {

// The banner, shown, overlaps none of the menu's own controls and stays on screen, in portrait and landscape.
TEST(CrossPromoBannerLayout, ClearOfTheTapHintTabsAndHeader) {
  struct Box {
    float x0, y0, x1, y1;
  };
  auto box = [](zk::ui::RectTransform* rt) {
    // Starts inside out, so the first corner replaces all four sides: min(1e9, 100) and max(-1e9,
    // 100) both give 100.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (zk::Vector2 c : rt->canvasCorners()) {
      b = {std::min(b.x0, c.x), std::min(b.y0, c.y), std::max(b.x1, c.x), std::max(b.y1, c.y)};
    }
    return b;
  };
  // Strict comparisons let boxes share an edge: one ending at x = 100 does not overlap one that
  // starts at 100.
  auto overlap = [](Box a, Box b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; };
  for (zk::Vector2 screen : {zk::Vector2{720, 1280}, zk::Vector2{1280, 720}}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    zk::log::LogCapture quiet;
    zk::World world(zk::WorldOptions{{}, 1});
    world.setScreenSize(screen.x, screen.y);
    world.beginBatch();
    MainMenuWidgets menu = createMainMenu(world, {});
    world.endBatch();
    // A frame must run before any corner is read, because the layout for the new screen size is
    // worked out in it.
    world.runFrame(1.0f / 60);
    auto* root = menu.canvas->gameObject()->transformAs<zk::ui::RectTransform>();
    auto at = [&](const char* path) {
      zk::Transform* t = root->find(path);
      EXPECT_NE(t, nullptr) << path;
      // A missing path is reported above, and the root stands in for it so that the test goes on
      // without a null pointer.
      return t ? t->gameObject()->transformAs<zk::ui::RectTransform>() : root;
    };
    zk::ui::RectTransform* bannerRt = at("Screens/BrandingScreen/CrossPromoBanner");
    // Shown by hand, so the layout can be measured without a list, a network or a refresh. The
    // next frame lets it take effect before the boxes are read.
    bannerRt->gameObject()->getComponent<CrossPromoBanner>()->_uiElement->show(false);
    world.runFrame(1.0f / 60);
    const Box banner = box(bannerRt), canvas = box(root);
    // Here touching the canvas edge is allowed, so the comparisons include equality.
    EXPECT_TRUE(banner.x0 >= canvas.x0 && banner.x1 <= canvas.x1 && banner.y0 >= canvas.y0 && banner.y1 <= canvas.y1);
    for (const char* other :
         {"Screens/BrandingScreen/TapZone/TapHint", "Screens/BrandingScreen/BottomPanel/Back",
          "Screens/BrandingScreen/BottomPanel/Info", "Screens/BrandingScreen/BottomPanel/Tabs",
          "Screens/HeaderScreen/Band", "Screens/HeaderScreen/Buttons", "Screens/HeaderScreen/LevelBar",
          "Screens/HeaderScreen/Coins", "Screens/HeaderScreen/Gems"})
      EXPECT_FALSE(overlap(banner, box(at(other)))) << other;
  }
}

}  // namespace
}  // namespace UI
