/*
 * Shows a promotional video from a remotely configured list and opens its store page on a click.
 * Two real-time routines start in onEnable: one records whether the network is reachable, the
 * other calls RefreshBanner, which either hides the banner or chooses an entry and requests its
 * address over HTTP. A good answer prepares the player, and only OnVideoPrepared makes the banner
 * visible. _videoFetched marks an entry as taken from the choice onwards, while _fetchGeneration
 * makes answers to abandoned requests count for nothing. The launch number and the entry index are
 * static and kept in the preferences.
 */
#include "game/ui/cross_promo_banner.h"

#include <algorithm>
#include <climits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"
#include "engine/ui/animated_element.h"
#include "engine/ui/label.h"
#include "engine/video/video_player.h"
#include "game/profile/player_profile.h"
#include "game/publisher_sdk/kovix_const.h"
#include "game/publisher_sdk/kovix_tracking.h"
#include "game/run/vehicle.h"
#include "game/settings/firebase_manager.h"
#include "game/settings/settings.h"
#include "game/settings/settings_const.h"
#include "platform/http/http_client.h"
#include "platform/reachability/reachability.h"
#include "platform/url_opener/url_opener.h"

namespace UI {
namespace {

auto bannerLog() { return zk::log::get("crosspromo"); }

// Shared by all banners until a static reset, so a missing client is reported once and not once
// per banner.
struct Statics {
  std::shared_ptr<zk::platform::HttpClient> http;
  std::function<std::shared_ptr<zk::platform::HttpClient>()> httpFactory;
  bool noHttpReported = false;
};

Statics& statics() {
  static Statics s;
  return s;
}

// The comma expression registers the reset during static initialisation. The value -1 means "not
// read from the preferences yet", so after a reset the next start counts a new launch.
const bool kResetRegistered = (zk::registerStaticReset([] {
                                 statics() = {};
                                 CrossPromoBanner::GameSessionNumber = -1;
                                 CrossPromoBanner::BannerIndex = -1;
                               }),
                               true);

// Routines wait at least this long, so a bad delay cannot turn them into per-frame work.
constexpr float kMinDelay = 0.1f;

// Read anew for each wait, so a changed delay applies from the next round. Without settings it is
// 5 seconds; a configured 0.02 becomes 0.1.
float delayOf(float RuntimeSettings::MonetizationSettings::*field) {
  RuntimeSettings::MonetizationSettings* m = RuntimeSettings::Settings::MonetizationSettings;
  const float d = m ? m->*field : 5.0f;
  return d >= kMinDelay ? d : kMinDelay;  // NaN too
}

size_t shownEntries(const CrossPromoJSONContainer& c) {
  return size_t(
      std::count_if(c.CrossPromoList.begin(), c.CrossPromoList.end(), [](const CrossPromoData& d) { return d.Show; }));
}

}  // namespace

void CrossPromoBanner::UseHttpClient(std::shared_ptr<zk::platform::HttpClient> client) {
  (void)kResetRegistered;
  statics().http = std::move(client);
}

void CrossPromoBanner::UseHttpClientFactory(std::function<std::shared_ptr<zk::platform::HttpClient>()> factory) {
  (void)kResetRegistered;
  statics().httpFactory = std::move(factory);
}

zk::platform::HttpClient* CrossPromoBanner::HttpClient() {
  Statics& s = statics();
  // An installed client takes precedence and the factory runs only when one is first needed. If it
  // returns null, the next call asks it again.
  if (!s.http && s.httpFactory) s.http = s.httpFactory();
  return s.http.get();
}

bool CrossPromoBanner::IsShown() const { return _uiElement && _uiElement->isShown(); }

void CrossPromoBanner::onEnable() {
  startRoutine(InternetConnectionCheck());
  startRoutine(BannerRefresh());
}

zk::Routine CrossPromoBanner::InternetConnectionCheck() {
  while (true) {
    zk::platform::Reachability* network = zk::platform::Reachability::current();
    // Without a reachability service the network counts as unavailable, which keeps the banner
    // hidden.
    _internetConnectionAvailable = network && network->isReachable();
    co_await zk::WaitRealSeconds{delayOf(&RuntimeSettings::MonetizationSettings::InternetConnectionCheckDelay)};
  }
}

zk::Routine CrossPromoBanner::BannerRefresh() {
  while (true) {
    RefreshBanner();
    co_await zk::WaitRealSeconds{delayOf(&RuntimeSettings::MonetizationSettings::CrossPromoBannerRefreshDelay)};
  }
}

void CrossPromoBanner::start() {
  using PlayerControl::Vehicle;
  ShouldShowInGameState = true;
  // This handler and the next one only hide at once. Showing again is left to the next refresh,
  // which tests both flags.
  Vehicle::StateChanged
      .Subscribe([this](const Vehicle::StateChange& change) {
        ShouldShowInGameState = change.newState == Vehicle::State::Ready;
        if (!ShouldShowInGameState) HideBanner();
      })
      .addTo(this);
  PanelState
      .Subscribe([this](const bool& open) {
        _panelOpened = open;
        if (open) HideBanner();
      })
      .addTo(this);

  // Only the first banner to start in a launch counts it. A stored 4 makes this launch 5, a stored
  // -3 makes it 1, and the upper clamp leaves room for the + 1.
  if (GameSessionNumber < 0) {
    zk::Preferences& prefs = world().preferences();
    // A hand-edited count below 0 or at the top of the range starts again from a sane value.
    const int stored = std::clamp(prefs.getInt(GameSessionNumberKey, 0), 0, INT_MAX - 1);
    GameSessionNumber = stored + 1;
    prefs.setInt(GameSessionNumberKey, GameSessionNumber);
  }

  RuntimeSettings::FirebaseManager::NewConfigFetched.Subscribe([this] { ReloadConfig(); }).addTo(this);
  ReloadConfig();

  if (_videoPlayer) {
    // Remembers the player that got the listeners, so onDestroy removes them from that one even if
    // _videoPlayer is changed later.
    _listenedPlayer = _videoPlayer;
    _preparedListener = _videoPlayer->prepareCompleted.addListener([this] { OnVideoPrepared(); }, this);
    _errorListener = _videoPlayer->errorReceived.addListener([this](const std::string&) { OnVideoError(); }, this);
    _endListener = _videoPlayer->loopPointReached.addListener([this] { OnVideoEndReached(); }, this);
  }
  if (_uiElement && _uiElement->gameObject()->activeInHierarchy()) _uiElement->hide(false);
  // Set last: until then every refresh only hides, as the configuration and the player's listeners
  // may not be in place.
  _started = true;
}

void CrossPromoBanner::ReloadConfig() {
  _monetizationSettings = RuntimeSettings::Settings::MonetizationSettings;
  if (!_monetizationSettings) {
    _shouldShowFirebaseBanner = false;
    return;
  }
  _shouldShowFirebaseBanner = _monetizationSettings->GetBool(RuntimeSettings::SettingsConst::CrossPromoBannerEnabled);
  _jsonString = _monetizationSettings->GetString(RuntimeSettings::SettingsConst::CrossPromoJSON);
  std::string why;
  // The container is replaced only after the whole text has parsed. Success also forgets the
  // refused text, so the same bad text would be reported again if it came back.
  if (std::optional<CrossPromoJSONContainer> parsed = CrossPromoJSONContainer::FromJson(_jsonString, &why)) {
    _dataContainer = std::move(*parsed);
    _refusedJson.clear();
  } else if (_jsonString != _refusedJson) {
    // Every fetch hands out the same text again: one report per text.
    _refusedJson = _jsonString;
    bannerLog()->warn("the cross-promotion list was refused, the previous one ({} entries) stays: {}",
                      _dataContainer.CrossPromoList.size(), why);
  }
}

int CrossPromoBanner::SwitchEachX() {
  // The result is used as a divisor, so it must be above 0.
  if (_dataContainer.SwitchBannerEachX > 0) return _dataContainer.SwitchBannerEachX;
  // Read once per launch (the first entry choice), so this is said once.
  bannerLog()->warn("SwitchBannerEachX is {}: the banner switches entries on every launch, as with 1",
                    _dataContainer.SwitchBannerEachX);
  return 1;
}

void CrossPromoBanner::RefreshBanner() {
  const bool allowed = _started && _shouldShowFirebaseBanner && _internetConnectionAvailable && !_panelOpened &&
                       ShouldShowInGameState && PlayerControl::PlayerProfile::IsReady() &&
                       PlayerControl::PlayerProfile::TutorialCompleted();
  if (!allowed) return HideBanner();
  // An entry is already loading or playing; choosing again on every refresh would restart it.
  if (_videoFetched) return;
  if (shownEntries(_dataContainer) > 0) return ChooseAndFetch();
  HideBanner();
}

void CrossPromoBanner::ChooseAndFetch() {
  const std::vector<CrossPromoData>& list = _dataContainer.CrossPromoList;
  if (list.empty()) return HideBanner();
  zk::Preferences& prefs = world().preferences();
  // The first choice of a launch resumes the saved index and may move on by one. With a saved
  // index of 2 and a switch every 3 launches, launch 6 gives 3 and launch 7 stays at 2.
  if (BannerIndex < 0) {
    BannerIndex = std::clamp(prefs.getInt(CurrentBannerIndexKey, 0), 0, INT_MAX - 1);
    if (GameSessionNumber != 0 && GameSessionNumber % SwitchEachX() == 0) BannerIndex += 1;
    prefs.setInt(CurrentBannerIndexKey, BannerIndex);
    prefs.save();
  }
  const int n = int(list.size());
  // Wraps an index that has run past the list, which may also have become shorter: 5 with four
  // entries gives 1. Adding n keeps a negative index valid as well, so -1 gives 3.
  int index = ((BannerIndex % n) + n) % n;
  // Skips entries that are not to be shown, in at most n - 1 steps. With four entries of which
  // only the first is shown, index 1 goes through 2 and 3 to 0. Both callers make sure that at
  // least one entry is shown.
  for (int tries = 0; tries < n - 1 && !list[size_t(index)].Show; tries++) index = (index + 1) % n;
  BannerIndex = index;
  prefs.setInt(CurrentBannerIndexKey, BannerIndex);
  // A copy, so a configuration reloaded meanwhile does not change the text, video or link of the
  // entry in use.
  _currentData = list[size_t(index)];
  _currentStoreLink = _currentData.PlayStoreURL;
  if (_displayText) _displayText->setText(_currentData.DisplayText);
  // Must precede FetchVideo, which clears the flag again when there is no client or the request
  // fails.
  _videoFetched = true;
  FetchVideo();
}

void CrossPromoBanner::FetchVideo() {
  // The request carries this number, and a later fetch or a hide raises the counter, so its answer
  // is then ignored.
  const uint64_t generation = ++_fetchGeneration;
  zk::platform::HttpClient* http = HttpClient();
  if (!http) {
    if (!statics().noHttpReported) {
      statics().noHttpReported = true;
      bannerLog()->warn("no HTTP client is installed: the cross-promotion banner stays hidden");
    }
    // Leaves the next refresh free to try again, in case a client has been installed by then.
    _videoFetched = false;
    return;
  }
  // The address is tried by the HTTP client first, which takes http and https only, so the player is never
  // handed another scheme from the remote configuration.
  http->get(_currentData.VideoURL,
            [self = zk::Ref<CrossPromoBanner>(this), generation](const zk::platform::HttpResult& result) {
              CrossPromoBanner* banner = self.get();
              if (!banner || generation != banner->_fetchGeneration) return;  // hidden or gone since
              if (!result.ok) {
                bannerLog()->info("promoted video at {} unreachable ({}): the next refresh tries the next entry",
                                  zk::platform::HttpClient::loggableHost(banner->_currentData.VideoURL), result.error);
                // May step past the end of the list; ChooseAndFetch wraps it and saves the result.
                BannerIndex += 1;
                banner->_videoFetched = false;
                return;
              }
              if (!banner->_videoPlayer) return;
              banner->_videoPlayer->setUrl(banner->_currentData.VideoURL);
              // Replaying is done by OnVideoEndReached, not by the player's own looping.
              banner->_videoPlayer->setLooping(false);
              banner->_videoPlayer->prepare();
            });
}

void CrossPromoBanner::OnVideoPrepared() {
  // A clip that prepares ends the run of failures, so only consecutive errors count towards the
  // limit.
  _errorsInARow = 0;
  _videoPlayer->play();
  if (_uiElement && _uiElement->gameObject()->activeInHierarchy()) _uiElement->show();
}

void CrossPromoBanner::OnVideoError() {
  BannerIndex += 1;
  world().preferences().setInt(CurrentBannerIndexKey, BannerIndex);
  // Cleared before the limit is tested, so that after giving up the next refresh can choose again.
  _videoFetched = false;
  // A player that fails every clip (no decoder, say) would otherwise fetch round the list without end; with
  // no entry left to show (the list was replaced meanwhile) this stops at once too.
  if (++_errorsInARow >= std::max<size_t>(1, shownEntries(_dataContainer))) {
    _errorsInARow = 0;
    bannerLog()->info("no promoted video could be played: the next refresh tries again");
    return;
  }
  ChooseAndFetch();
}

void CrossPromoBanner::OnVideoEndReached() {
  _videoPlayer->rewind();
  // If the player is no longer prepared after the rewind, preparing it again leads back to play
  // through OnVideoPrepared.
  if (_videoPlayer->isPrepared())
    _videoPlayer->play();
  else
    _videoPlayer->prepare();
}

// Can be called repeatedly, as refreshes do while the banner is not allowed. BannerIndex is left
// alone, so the next allowed refresh returns to the same entry if the list has not changed.
void CrossPromoBanner::HideBanner() {
  if (_videoPlayer) _videoPlayer->stop();
  _videoFetched = false;
  _errorsInARow = 0;
  // Abandons a request still under way; its late answer would otherwise start the player behind a
  // hidden banner.
  ++_fetchGeneration;
  if (_uiElement && _uiElement->gameObject()->activeInHierarchy() && _uiElement->isShown()) _uiElement->hide();
}

void CrossPromoBanner::OnPointerClick() {
  // A click counts only while an entry is taken and has a store link. It is tracked before the
  // page opens, because opening it can take the player out of the game.
  if (!_videoFetched || _currentStoreLink.empty()) return;
  KovixSDK::KovixTracking::CustomEvent(std::string(KovixSDK::KovixConst::CrossPromoBanner))
      .AddCustomParameter(std::string(KovixSDK::KovixConst::DisplayName), _currentData.DisplayText)
      .AddCustomParameter(std::string(KovixSDK::KovixConst::Link), _currentStoreLink)
      .Track(true);
  // The opener takes http and https addresses only; a store link of another scheme is refused there.
  if (zk::platform::UrlOpener* opener = zk::platform::UrlOpener::current())
    opener->open(_currentStoreLink);
  else
    bannerLog()->warn("no URL opener: the store page is not opened");
}

void CrossPromoBanner::onDestroy() {
  if (_rt) _rt->fill(zk::Color::black());
  // The listeners capture this, so they must not outlive the banner. The reference gives null if
  // the player went first.
  if (zk::video::VideoPlayer* player = _listenedPlayer.get()) {
    player->prepareCompleted.removeListener(_preparedListener);
    player->errorReceived.removeListener(_errorListener);
    player->loopPointReached.removeListener(_endListener);
  }
}

}  // namespace UI
