/*
 * Drives a launch frame by frame against fake game services and a fake cloud store, and checks
 * when the profile announces that it is ready and how the sign-in attempt ends. A sign-in that
 * succeeds leads on to the cloud store and a first merge; one that fails makes the profile ready
 * without the cloud. The answers of the fakes are set before start(), because the request goes out
 * inside it. The recorders are created before it too, so that a signal fired during start() is
 * counted.
 */
#include <gtest/gtest.h>

#include "game/profile/auto_login.h"
#include "platform/reachability/fake_reachability.h"
#include "tests/game/profile/profile_fixture.h"

namespace PlayerControl {
namespace {

using Answer = zk::platform::FakeKeyValueStore::Answer;
using AuthAnswer = zk::platform::FakeGameServices::Answer;
using testing::Recorder;

// The start-up order: the profile starts, one frame later the sign-in is requested.
class SignInTest : public testing::ProfileFixture {
 protected:
  // The last step lets the request be processed: with services that answer at once,
  // AutoLogin::IsLoggedIn() already holds when this returns.
  void start() {
    make("AutoLogin")->addComponent<AutoLogin>();
    makeProfile();
    step();
    AutoLogin::RequestLogin();
    step();
  }
  // The default of -1 keeps a flag that was never stored apart from a stored 0 (off) and 1 (on).
  int storedAutoLogin() { return world().preferences().getInt("AutoLogin_ShouldAutoLog", -1); }
};

TEST_F(SignInTest, AFirstLaunchSignsInAndReadinessWaitsForTheFirstMerge) {
  EXPECT_TRUE(AutoLogin::ShouldAutoLogin()) << "nothing stored yet";
  // A silent store holds its answer back until completeInitialization(), which lets the test look
  // at the time between sign-in and first merge.
  cloud_->setAnswer(Answer::Silent);
  cloud_->cloud()["HighScore"] = 777;
  Recorder<SignalsFramework::Unit> ready(PlayerProfile::ProfileReady);
  start();
  EXPECT_TRUE(AutoLogin::IsLoggedIn());
  EXPECT_EQ(storedAutoLogin(), 1);
  step(10);
  EXPECT_EQ(ready.count(), 0u) << "the cloud has not reported";
  cloud_->completeInitialization(true);
  step(2);
  EXPECT_EQ(ready.count(), 1u);
  // The score comes from the cloud entry set above, so readiness was announced with the merged
  // value in place and not merely after the answer.
  EXPECT_EQ(PlayerProfile::HighScore(), 777);
}

TEST_F(SignInTest, AFailedSignInMakesTheProfileReadyAndSwitchesAutomaticSignInOff) {
  services_->setAuthAnswer(AuthAnswer::Fail, "refused");
  Recorder<SignalsFramework::Unit> ready(PlayerProfile::ProfileReady);
  Recorder<std::string> failed(AutoLogin::LoginFailed);
  start();
  step();
  EXPECT_EQ(ready.count(), 1u);
  EXPECT_EQ(failed.values(), std::vector<std::string>{"refused"});
  EXPECT_EQ(cloud_->initializeCalls(), 0) << "no cloud without sign-in";
  EXPECT_EQ(storedAutoLogin(), 0);

  // Next launch: ready at once, no sign-in attempt.
  world().preferences().save();
  // The preferences are saved just before this, so the stored 0 is there for the relaunch to read.
  // It makes the profile ready within start() itself, one frame sooner than the refusal above is
  // checked.
  restart();
  Recorder<SignalsFramework::Unit> readyAgain(PlayerProfile::ProfileReady);
  start();
  EXPECT_EQ(readyAgain.count(), 1u);
  EXPECT_EQ(services_->authenticateCalls(), 0);

  // The settings screen's login stores the flag before authenticating.
  services_->setAuthAnswer(AuthAnswer::Hold);
  // The held answer never arrives in this test, so the 1 read next can only have been stored by
  // the request itself and not by a successful sign-in.
  AutoLogin::PerformLogin();
  EXPECT_EQ(storedAutoLogin(), 1);
}

TEST_F(SignInTest, SilentGameServicesEndTheWaitAfterTenSecondsSignedOut) {
  struct Case {
    const char* name;
    bool available;
  };
  // Both cases end in the same time-out, but they differ in the calls made: unavailable services
  // are never asked to authenticate, available ones are asked once.
  for (const Case& c : {Case{"never available", false}, Case{"never answer", true}}) {
    SCOPED_TRACE(c.name);
    restart();
    services_->setAvailable(c.available);
    services_->setAuthAnswer(AuthAnswer::Hold);
    Recorder<SignalsFramework::Unit> ready(PlayerProfile::ProfileReady);
    Recorder<std::string> failed(AutoLogin::LoginFailed);
    start();
    // 9.8 seconds stay short of the ten-second limit and the 0.3 that follow make 10.1, so the
    // pair brackets the deadline without depending on the exact frame.
    stepSeconds(9.8f);
    EXPECT_EQ(ready.count(), 0u);
    stepSeconds(0.3f);
    EXPECT_EQ(ready.count(), 1u);
    EXPECT_EQ(failed.values(), std::vector<std::string>{std::string(AutoLogin::TimeoutError)});
    EXPECT_EQ(AutoLogin::ShouldAutoLogin(), true) << "a silent service does not switch sign-in off";
    EXPECT_EQ(services_->authenticateCalls(), c.available ? 1 : 0);
    // The time-out was the attempt's outcome: a late answer announces nothing more.
    Recorder<SignalsFramework::Unit> success(AutoLogin::LoginSuccess);
    // The attempt is already closed here, so even a success must leave all three counts as they
    // were.
    services_->completeAuthentication(true);
    step(2);
    EXPECT_EQ(ready.count(), 1u);
    EXPECT_EQ(success.count(), 0u);
    EXPECT_EQ(failed.values().size(), 1u);
  }
}

// Services that need the network cannot come while the device is offline: the launch goes on signed out at
// once, and the next launch tries again.
TEST_F(SignInTest, OfflineWithTheServicesUnavailableTheLaunchGoesOnSignedOutAtOnce) {
  // Reachability has to be offline before start(), because the attempt decides on its first frames
  // whether waiting makes sense.
  zk::platform::Reachability::setCurrent(std::make_shared<zk::platform::FakeReachability>(false));
  services_->setAvailable(false);
  Recorder<SignalsFramework::Unit> ready(PlayerProfile::ProfileReady);
  Recorder<std::string> failed(AutoLogin::LoginFailed);
  start();
  step();
  EXPECT_EQ(ready.count(), 1u);
  EXPECT_EQ(failed.values(), std::vector<std::string>{std::string(AutoLogin::OfflineError)});
  EXPECT_TRUE(AutoLogin::ShouldAutoLogin()) << "being offline says nothing of the player's wish";
  EXPECT_EQ(services_->authenticateCalls(), 0);
}

// Places the service's answer on either side of the deadline and checks that one outcome is
// announced, never both. The profile becomes ready once in all four cases.
TEST_F(SignInTest, AnAnswerInTheDeadlineFrameIsTheAttemptsOnlyOutcome) {
  struct Case {
    const char* name;
    bool success;
    int framesAfterDeadline;  // when the answer comes: 0 is just before the frame that passes the deadline
    size_t successes;
    std::vector<std::string> failures;
  };
  const std::string timeout(AutoLogin::TimeoutError);
  const Case cases[] = {
      {"success just in time", true, 0, 1, {}},
      {"failure just in time", false, 0, 0, {"refused"}},
      {"success too late", true, 2, 0, {timeout}},
      {"failure too late", false, 2, 0, {timeout}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    services_->setAuthAnswer(AuthAnswer::Hold);
    Recorder<SignalsFramework::Unit> ready(PlayerProfile::ProfileReady);
    Recorder<SignalsFramework::Unit> succeeded(AutoLogin::LoginSuccess);
    Recorder<std::string> failed(AutoLogin::LoginFailed);
    make("AutoLogin")->addComponent<AutoLogin>();
    makeProfile();
    step();
    // The deadline is counted from the moment of the request, so it is computed right before
    // RequestLogin() with no frame in between.
    const double deadline = world().time().time + AutoLogin::SignInTimeout;
    AutoLogin::RequestLogin();
    while (world().time().time + kFrame < deadline) step();
    // The loop above stops when one more frame would reach the deadline. With 0 extra frames the
    // answer is therefore waiting when the deadline frame runs, and it wins; with 2 the time-out
    // has been announced first and the answer is dropped.
    step(c.framesAfterDeadline);
    services_->completeAuthentication(c.success, "refused");
    step(3);
    EXPECT_EQ(succeeded.count(), c.successes);
    EXPECT_EQ(failed.values(), c.failures);
    EXPECT_EQ(ready.count(), 1u);
  }
}

// Here the sign-in succeeds and the store stays silent, so the wait that runs out is the one for
// the cloud.
TEST_F(SignInTest, ASilentCloudStoreTimesOutOnce) {
  cloud_->setAnswer(Answer::Silent);
  Recorder<SignalsFramework::Unit> ready(PlayerProfile::ProfileReady);
  start();
  stepSeconds(9.8f);
  EXPECT_EQ(ready.count(), 0u);
  stepSeconds(0.3f);
  EXPECT_EQ(ready.count(), 1u);
  EXPECT_TRUE(logs_.contains("Cloud timeout. Skipping."));
  // A later sign-in failure (settings screen) does not announce again.
  AutoLogin::LoginFailed.Fire("later");
  // The signal was fired by hand, without a real attempt, to show that a profile which is already
  // ready ignores it.
  step();
  EXPECT_EQ(ready.count(), 1u);
}

TEST_F(SignInTest, AnUnreachableCloudIsRetriedEveryThirtySeconds) {
  cloud_->setAnswer(Answer::Fail);
  Recorder<SignalsFramework::Unit> ready(PlayerProfile::ProfileReady);
  start();
  step(2);
  EXPECT_EQ(ready.count(), 1u) << "ready at once, without waiting for the timeout";
  EXPECT_TRUE(profile_->CloudRetryRunning());
  // The retries are counted from this baseline, so the test does not depend on how many calls the
  // launch itself made.
  const int asked = cloud_->initializeCalls();
  // The two waits bracket the interval: nothing new after 29.5 seconds, one more call by 30.5.
  stepSeconds(29.5f);
  EXPECT_EQ(cloud_->initializeCalls(), asked);
  stepSeconds(1);
  EXPECT_EQ(cloud_->initializeCalls(), asked + 1);
  // The store comes back: the next retry merges and the retries end.
  cloud_->setAnswer(Answer::Succeed);
  // This score exists only locally, so finding 42 in the cloud proves that the retry merged and
  // did not just connect.
  profile_->Profile().SetHighScore(42);
  stepSeconds(30);
  step(2);
  EXPECT_EQ(cloud_->cloud()["HighScore"], 42);
  EXPECT_FALSE(profile_->CloudRetryRunning());
  EXPECT_EQ(ready.count(), 1u);
}

TEST_F(SignInTest, SignedInTheProfileMergesEveryFiveSeconds) {
  start();
  step();
  // The values are put into the cloud after the launch has merged, so only a later periodic merge
  // can bring them in. After 4.5 seconds the local score is still 0; the further second passes the
  // five-second mark.
  cloud_->cloud()["HighScore"] = 9000;
  cloud_->cloud()["perfectLaunches"] = 12;
  stepSeconds(4.5f);
  EXPECT_EQ(PlayerProfile::HighScore(), 0);
  stepSeconds(1);
  EXPECT_EQ(PlayerProfile::HighScore(), 9000);
  EXPECT_EQ(PlayerProfile::GetLongValue("perfectLaunches"), 12);
}

}  // namespace
}  // namespace PlayerControl
