#pragma once
// The splash scene's conductor: waits for privacy consent, starts the game's services one per frame in a
// fixed order (remote configuration, settings, time keeping, the profile, the sign-in), then waits for the
// profile and for the settings and remote configuration, and loads the game scene.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/reactive/subscription.h"

namespace Startup {

class SplashManager : public zk::Component {
 public:
  enum class Phase { WaitingForConsent, Initializing, WaitingForProfile, WaitingForReadiness, Loading };

  int loadSceneIndex = 1;              // the game scene
  zk::Ref<zk::GameObject> kovixImage;  // the publisher logo, hidden once consent is given

  Phase CurrentPhase() const { return _phase; }
  int CompletedSteps() const { return _completedSteps; }

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void OnPrivacyPolicyStatus(bool accepted);
  zk::Routine Initialization();
  zk::Routine LoadGameScene();

  zk::rx::Subscription _consent;
  zk::rx::Subscription _profileReady;
  Phase _phase = Phase::WaitingForConsent;
  int _completedSteps = 0;
};

}  // namespace Startup
