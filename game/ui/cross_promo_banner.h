#pragma once
// The cross-promotion banner of the main menu: a small looping video of another game with its name; a tap
// opens that game's store page. It shows itself only while the player waits on the main menu with no panel
// open, after the tutorial, with the network reachable and the remote setting on. The entry rotates every
// SwitchBannerEachX launches and moves on when its video cannot be fetched or played.
//
// PanelState is true while a panel screen is open (the banner keeps out of its way) and false once it closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reactive/subscription.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_event.h"
#include "game/core/signal.h"
#include "game/ui/cross_promo_json_container.h"

namespace zk {
class GameObject;
}
namespace zk::platform {
class HttpClient;
}
namespace zk::ui {
class AnimatedElement;
class Label;
}  // namespace zk::ui
namespace zk::video {
class VideoPlayer;
}
namespace RuntimeSettings {
class MonetizationSettings;
}

namespace UI {

class CrossPromoBanner : public zk::Component {
 public:
  static inline SignalsFramework::Signal<bool> PanelState;
  // The launch number of this process (-1 until counted) and the entry shown (-1 until loaded). Reset with
  // every world.
  static inline int GameSessionNumber = -1;
  static inline int BannerIndex = -1;

  static constexpr const char* CurrentBannerIndexKey = "currentBannerIndexKey";
  static constexpr const char* GameSessionNumberKey = "gameSessionNumberKey";
  // The video address is tried with a GET this long before the player is given it.
  static constexpr long VideoTestTimeoutMs = 10000;

  // The client the video address is tried with (tests install a fake). Without one, the factory makes it
  // when the first address is tried, so a launch with the banner off starts no network worker.
  static void UseHttpClient(std::shared_ptr<zk::platform::HttpClient> client);
  static void UseHttpClientFactory(std::function<std::shared_ptr<zk::platform::HttpClient>()> factory);
  static zk::platform::HttpClient* HttpClient();

  // Designer references.
  zk::GameObject* _root = nullptr;
  zk::GameObject* _parent = nullptr;
  zk::ui::AnimatedElement* _uiElement = nullptr;
  zk::video::VideoPlayer* _videoPlayer = nullptr;
  zk::TexturePtr _rt;  // what the video draws into
  zk::ui::Label* _displayText = nullptr;

  bool ShouldShowInGameState = true;

  // The banner's tap.
  void OnPointerClick();

  // The state, for tests.
  bool IsShown() const;
  bool VideoFetched() const { return _videoFetched; }
  const CrossPromoData& CurrentData() const { return _currentData; }
  const std::string& CurrentStoreLink() const { return _currentStoreLink; }
  const CrossPromoJSONContainer& DataContainer() const { return _dataContainer; }

  void onEnable() override;
  void start() override;
  void onDestroy() override;

 private:
  zk::Routine InternetConnectionCheck();
  zk::Routine BannerRefresh();
  void ReloadConfig();
  void RefreshBanner();
  void ChooseAndFetch();
  void FetchVideo();
  void OnVideoPrepared();
  void OnVideoError();
  void OnVideoEndReached();
  void HideBanner();
  int SwitchEachX();

  bool _internetConnectionAvailable = false;
  bool _shouldShowFirebaseBanner = false;
  bool _panelOpened = false;
  bool _videoFetched = false;
  // Player errors since the last entry that played: a whole round of them waits for the next refresh.
  size_t _errorsInARow = 0;
  // Grows with every fetch and hide, so a GET answer that arrives after either is dropped.
  uint64_t _fetchGeneration = 0;

  RuntimeSettings::MonetizationSettings* _monetizationSettings = nullptr;
  std::string _jsonString;
  std::string _refusedJson;  // the last text refused, reported once
  CrossPromoJSONContainer _dataContainer;
  std::string _currentStoreLink;
  CrossPromoData _currentData;

  std::vector<zk::rx::Subscription> _subs;
  zk::ui::ListenerId _preparedListener = 0, _errorListener = 0, _endListener = 0;
  zk::Ref<zk::video::VideoPlayer> _listenedPlayer;  // the player whose events are registered
  bool _started = false;
};

}  // namespace UI
