/*
 * Describes the rate dialog and the alert as ModalDialogSpecs and opens them in a ModalDialogSlot,
 * which calls back with the index of the chosen button. The rate dialog turns that index into one
 * of its handlers, opening the store page before the rate handler runs. The alert reduces it to a
 * bool, true for index 0.
 */
#include "platform/dialogs/desktop_dialogs.h"

#include <utility>

#include "engine/core/log.h"
#include "platform/url_opener/url_opener.h"

namespace zk::platform {
namespace {

constexpr Color kPrimary{0.16f, 0.66f, 0.36f, 1};
constexpr Color kSecondary{0.27f, 0.38f, 0.62f, 1};
constexpr Color kQuiet{0.29f, 0.31f, 0.38f, 1};

// Values are positions in the button list built by askForReviewNow(), so both must keep the same
// order.
enum RateAnswer { kAnswerRate, kAnswerLater, kAnswerNever };

}  // namespace

DesktopRateMyApp::DesktopRateMyApp(World* world, std::string storeUrl) {
  if (!storeUrl.empty()) {
    // Both tests must pass. A refused address leaves storeUrl_ empty, and "Rate it" then still
    // reaches its handler without opening a page.
    if (storeUrl.starts_with("https://") && UrlOpener::isWebAddress(storeUrl))
      storeUrl_ = std::move(storeUrl);
    else
      log::get("dialogs")->warn("store page '{}' ignored: it must be an https address", storeUrl);
  }
  if (world) slot_.attach(*world);
}

void DesktopRateMyApp::askForReviewNow() {
  ModalDialogSpec spec;
  spec.rootName = kRoot;
  spec.title = "Enjoying Zarnok?";
  spec.message = "If you like the game, please take a moment to rate it.";
  spec.buttons = {
      {kRate, "Rate it", kPrimary}, {kLater, "Remind me later", kSecondary}, {kNever, "No, thanks", kQuiet}};
  spec.backButton = kAnswerLater;
  // The callback holds a plain this, so it must not run after this object is destroyed.
  slot_.open(spec, [this](int button) { answered(button); });
}

void DesktopRateMyApp::answered(int button) {
  if (button == kAnswerRate) {
    if (!storeUrl_.empty()) {
      if (UrlOpener* opener = UrlOpener::current())
        opener->open(storeUrl_);
      else
        log::get("dialogs")->warn("store page not opened: no URL opener installed");
    }
    // A copy: a handler may replace the handlers.
    if (auto rate = handlers_.rate) rate(bundleVersion());
  } else if (button == kAnswerLater) {
    if (auto later = handlers_.later) later();
  } else if (auto never = handlers_.never) {
    never();
  }
}

DesktopAlert::DesktopAlert(World* world) {
  if (world) slot_.attach(*world);
}

void DesktopAlert::show(const std::string& title, const std::string& message, const std::string& positive,
                        const std::string& negative, std::function<void(bool)> answered) {
  if (slot_.isOpen()) {
    log::get("dialogs")->warn("alert '{}' not shown: another alert is open", title);
    return;
  }
  ModalDialogSpec spec;
  spec.rootName = kRoot;
  spec.title = title;
  spec.message = message;
  spec.buttons.push_back({kPositive, positive.empty() ? "OK" : positive, kPrimary});
  if (!negative.empty()) spec.buttons.push_back({kNegative, negative, kQuiet});
  // Index 1 is used even when the negative button was left out: the callback compares with 0
  // alone, so the back key gives false either way.
  spec.backButton = 1;
  slot_.open(spec, [answered = std::move(answered)](int button) {
    // The caller may pass an empty function; the answer is then dropped.
    if (answered) answered(button == 0);
  });
}

}  // namespace zk::platform
