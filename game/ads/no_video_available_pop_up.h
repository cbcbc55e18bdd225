#pragma once
// Tells the player that no rewarded video is ready. It never waits for an answer: it closes by itself after
// `_duration` seconds of real time (the game clock is stopped around videos), or earlier on its OK button.
#include "engine/core/component.h"
#include "engine/reactive/subscription.h"
#include "game/core/signal.h"

namespace zk {
class GameObject;
class World;
}  // namespace zk

namespace Ads {

class NoVideoAvailablePopUp : public zk::Component {
 public:
  static constexpr const char* kCanvasName = "NoVideoAvailablePopUp";
  static constexpr int kSortingOrder = 700;  // over the menus and popups, under the video player

  static inline SignalsFramework::Signal<> Show;
  static inline SignalsFramework::Signal<> Hide;

  zk::GameObject* _root = nullptr;
  float _duration = 2.0f;

  bool IsShown() const;

  void awake() override;
  void update() override;

 private:
  void SetShown(bool shown);
  zk::rx::ScopedSubscription _show;
  zk::rx::ScopedSubscription _hide;
  float _shownFor = 0;
};

// Builds the popup on a canvas of its own: "NoVideoAvailablePopUp/Root/Panel/OkButton".
NoVideoAvailablePopUp* createNoVideoAvailablePopUp(zk::World& w);

}  // namespace Ads
