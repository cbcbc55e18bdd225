#pragma once
// The device's native dialogs: the store's rate-my-app dialog and a two-button alert. Answers arrive on the
// main thread, after the call that opened the dialog has returned. On the desktop both are modal dialogs of
// the game's own UI (DesktopDialogs); tests use FakeDialogs.
#include <functional>
#include <memory>
#include <string>

namespace zk::platform {

// The rate-my-app service: ask for a review now; the player answers with one of three buttons.
class RateMyApp {
 public:
  struct Handlers {
    std::function<void(const std::string& version)> rate;  // "rate it", with the app's version
    std::function<void()> later;                           // "remind me later" (also the back key)
    std::function<void()> never;                           // "don't show again"
  };
  virtual ~RateMyApp() = default;
  // Replaces the handlers; an empty set stops the answers reaching anyone.
  virtual void setHandlers(Handlers handlers) = 0;
  // Opens the dialog; a second call while it is open is ignored.
  virtual void askForReviewNow() = 0;
  virtual bool isOpen() const = 0;
  // The app's version text (the project version from the build).
  virtual std::string bundleVersion() const = 0;
};

// A two-button alert; answered(true) for the positive button, false for the negative one or the back key.
class NativeAlert {
 public:
  virtual ~NativeAlert() = default;
  virtual void show(const std::string& title, const std::string& message, const std::string& positive,
                    const std::string& negative, std::function<void(bool positive)> answered) = 0;
  virtual bool isOpen() const = 0;
};

struct NativeDialogs {
  // The process's dialogs, or null before they are installed. Tearing down a world uninstalls them.
  static RateMyApp* rateMyApp();
  static NativeAlert* alert();
  static void install(std::shared_ptr<RateMyApp> rateMyApp, std::shared_ptr<NativeAlert> alert);
};

// The version text the build was made with (the project version from CMake).
const char* appVersion();

}  // namespace zk::platform
