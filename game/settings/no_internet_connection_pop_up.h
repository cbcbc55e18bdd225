#pragma once
// The no-internet popup: hidden at creation, then shown on Show and hidden on Hide. The connectivity gate
// fires both (a refused action shows it, the next passing check hides it); the player may also close it
// with its OK button. It never blocks the game: it draws above the menus but under videos and dialogs.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/signal.h"

namespace zk {
class GameObject;
class World;
}  // namespace zk

namespace UI {

class NoInternetConnectionPopUp : public zk::Component {
 public:
  static constexpr const char* kCanvasName = "NoInternetConnectionPopUp";
  static constexpr int kSortingOrder = 700;  // over the menus and popups, under the video player

  static inline SignalsFramework::Signal<> Show;
  static inline SignalsFramework::Signal<> Hide;

  zk::GameObject* root = nullptr;

  // The live popup, or null.
  static NoInternetConnectionPopUp* Instance() { return _instance.get(); }
  bool IsShown() const;
  void Close() { SetShown(false); }  // the OK button, or a back key
  void awake() override;
  void onDestroy() override;

 private:
  void SetShown(bool shown);
  static inline zk::Ref<NoInternetConnectionPopUp> _instance;
};

// Builds the popup on a canvas of its own: "NoInternetConnectionPopUp/Root/Panel/OkButton".
NoInternetConnectionPopUp* createNoInternetConnectionPopUp(zk::World& w);

}  // namespace UI
