#pragma once
// Signs the player in to the platform's game services at start-up (unless a failed sign-in switched
// automatic sign-in off) and from the settings screen. Sign-in gates the cloud copy of the profile.
//
// The start-up wait for the services is bounded: if they are not available, or do not answer the sign-in,
// within SignInTimeout seconds, the game goes on signed out (LoginFailed with a timeout text), so the
// profile becomes ready and the game starts. Automatic sign-in stays on for the next launch.
//
// Offline (the reachability service says so) with the services unavailable, the start-up sign-in fails at
// once with OfflineError instead of waiting, and automatic sign-in stays on.
//
// Every sign-in attempt has exactly one outcome, LoginSuccess or LoginFailed: the first of the services'
// answer and the time-out decides it, and an answer that comes after the time-out is ignored.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/signal.h"

namespace PlayerControl {

class AutoLogin : public zk::Component {
 public:
  static inline SignalsFramework::Signal<> LoginSuccess;
  static inline SignalsFramework::Signal<std::string> LoginFailed;  // the platform's error text
  static inline SignalsFramework::Signal<> SignoutSuccess;
  static inline SignalsFramework::Signal<std::string> SignoutFailed;

  static constexpr std::string_view AutoLoginConst = "AutoLogin_ShouldAutoLog";
  static constexpr float SignInTimeout = 10.0f;  // seconds of frame time
  static constexpr std::string_view TimeoutError = "Game services did not answer in time";
  static constexpr std::string_view OfflineError = "No network connection";

  ~AutoLogin() override;

  static AutoLogin* Instance() { return _instance; }
  static bool IsLoggedIn();
  static bool CanLogin();
  // The stored flag; true when never stored.
  static bool ShouldAutoLogin();
  static void SetShouldAutoLogin(bool value);

  // Starts the start-up sign-in routine on the live instance (once, from the start-up sequence).
  static void RequestLogin();
  static void PerformLogin();
  static void PerformSignout();
  static void ResetAttempts();  // between worlds

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  zk::Routine SignInRoutine();
  // Ends the attempt with its outcome; false when it has one already (or a newer attempt replaced it).
  static bool DecideAttempt(uint64_t attempt);

  static inline AutoLogin* _instance = nullptr;
  static inline uint64_t _attempt = 0;      // the latest attempt
  static inline bool _attemptOpen = false;  // it has no outcome yet
};

}  // namespace PlayerControl
