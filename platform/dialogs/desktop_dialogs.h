#pragma once
// The desktop's rate-my-app dialog and alert: modal dialogs of the game's own UI (see ModalDialog), built in
// the world they are attached to and destroyed on answer. The back key (Escape) answers "later" and the
// negative button. Every answer closes the dialog first, then reaches its handler once.
#include <string>

#include "platform/dialogs/modal_dialog.h"
#include "platform/dialogs/native_dialogs.h"

namespace zk::platform {

class DesktopRateMyApp : public RateMyApp {
 public:
  static constexpr const char* kRoot = "RateUsDialog";
  static constexpr const char* kRate = "RateButton";
  static constexpr const char* kLater = "LaterButton";
  static constexpr const char* kNever = "NeverButton";

  // `storeUrl`: the store page "Rate it" opens through the installed URL opener; empty (or not an https
  // address, logged) opens nothing. The world may also be given later with attach().
  explicit DesktopRateMyApp(World* world = nullptr, std::string storeUrl = {});
  void attach(World& world) { slot_.attach(world); }

  void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  void askForReviewNow() override;
  bool isOpen() const override { return slot_.isOpen(); }
  std::string bundleVersion() const override { return appVersion(); }

 private:
  void answered(int button);

  Handlers handlers_;
  std::string storeUrl_;
  ModalDialogSlot slot_;
};

class DesktopAlert : public NativeAlert {
 public:
  static constexpr const char* kRoot = "AlertDialog";
  static constexpr const char* kPositive = "PositiveButton";
  static constexpr const char* kNegative = "NegativeButton";

  explicit DesktopAlert(World* world = nullptr);
  void attach(World& world) { slot_.attach(world); }

  // A second alert while one is open is refused (logged) and never answered. An empty negative text
  // leaves a single button; the back key still answers false.
  void show(const std::string& title, const std::string& message, const std::string& positive,
            const std::string& negative, std::function<void(bool positive)> answered) override;
  bool isOpen() const override { return slot_.isOpen(); }

 private:
  ModalDialogSlot slot_;
};

}  // namespace zk::platform
