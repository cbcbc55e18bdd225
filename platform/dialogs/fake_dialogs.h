/*
 * Stands in for the rate dialog and the alert without any UI. Asking sets an open flag and records
 * the request; a press or an answer clears the flag and then runs the stored handler. Rate
 * handlers stay for later presses, while an alert's callback is used up by its first answer.
 */
#pragma once
// Dialogs for tests: they record what was asked and answer when the test presses a button.
#include <string>
#include <utility>

#include "platform/dialogs/native_dialogs.h"

namespace zk::platform {

class FakeRateMyApp : public RateMyApp {
 public:
  explicit FakeRateMyApp(std::string version = appVersion()) : version_(std::move(version)) {}
  void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  void askForReviewNow() override {
    // Asking while open is not counted, so asked is the number of dialogs opened, not of calls.
    if (open_) return;
    open_ = true;
    ++asked;
  }
  bool isOpen() const override { return open_; }
  std::string bundleVersion() const override { return version_; }
  void setVersion(std::string v) { version_ = std::move(v); }

  // The player's answers; each closes the dialog first, as the real one does.
  void pressRate() {
    open_ = false;
    if (handlers_.rate) handlers_.rate(version_);
  }
  void pressLater() {
    open_ = false;
    if (handlers_.later) handlers_.later();
  }
  void pressNever() {
    open_ = false;
    if (handlers_.never) handlers_.never();
  }
  // Looks at the rate handler alone; a set with just later or never counts as none.
  bool hasHandlers() const { return bool(handlers_.rate); }

  int asked = 0;

 private:
  Handlers handlers_;
  std::string version_;
  bool open_ = false;
};

class FakeAlert : public NativeAlert {
 public:
  void show(const std::string& title, const std::string& message, const std::string& positive,
            const std::string& negative, std::function<void(bool)> answered) override {
    lastTitle = title;
    lastMessage = message;
    (void)positive;
    (void)negative;
    // Unlike DesktopAlert, a second show() while open replaces the first callback, which then
    // never runs.
    answered_ = std::move(answered);
    open_ = true;
  }
  bool isOpen() const override { return open_; }
  void answer(bool positive) {
    open_ = false;
    // Emptied before the call, so a callback that calls show() again keeps its new callback.
    if (auto a = std::exchange(answered_, nullptr)) a(positive);
  }
  std::string lastTitle, lastMessage;

 private:
  std::function<void(bool)> answered_;
  bool open_ = false;
};

}  // namespace zk::platform
