/*
 * Checks the markers that WorldScoreController sets on the track at the standing best and at the
 * last run's score. The fixture plays the rest of the game: it fills the shared ScoreLinks with
 * its own callbacks and signals and records sounds and bar messages in lists. A test sets best,
 * calls ResetController for the standing marker, may report a score with finishRun, and gives
 * ScoreTile time to move before it reads the final place, text and opacity.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_template.h"
#include "engine/reactive/subscription.h"
#include "engine/render/world_label.h"
#include "game/ui/progress_bar.h"
#include "game/world/pooling_ext.h"
#include "game/world/score_links.h"
#include "game/world/world_score_controller.h"
#include "tests/support/world_fixture.h"

namespace {

using namespace WorldGeneration;

// Shared by the tests of this file: ScoreLinks holds their addresses, so they must last longer
// than a single fixture.
SignalsFramework::Signal<int64_t> newScore, highScoreChanged;
constexpr float kStartZ = 10;  // the vehicle's start

zk::TemplatePtr marker(const std::string& name, bool best) {
  return std::make_shared<zk::ObjectTemplate>(name, [=](zk::World& w) {
    zk::GameObject* go = w.createObject(name);
    auto* tile = go->addComponent<ScoreTile>();
    tile->_bestScore = best;
    for (float z : {-0.5f, 0.5f}) {
      zk::GameObject* m = w.createObject("marker");
      m->transform().setParent(&go->transform());
      m->transform().setLocalPosition({0, 0, z});
      (z < 0 ? tile->StartPoint : tile->EndPoint) = &m->transform();
    }
    zk::GameObject* label = w.createObject("label");
    label->transform().setParent(&go->transform());
    tile->_text = label->addComponent<zk::WorldLabel>("", 1.0f);
    tile->_text->setColor({1, 1, 1, 0});
    return go;
  });
}

class ScoreMarkersTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    make("pooler")->addComponent<Pooling::GenericPooler>();
    make("auto")->addComponent<Pooling::AutoPooler>();
    Pooling::PoolingExt::Cache();
    auto& links = ScoreLinks::get();
    // The callbacks refer to this fixture, so SetUp has to set them again for each test before the
    // controller exists.
    links.highScore = [this] { return best; };
    links.newScore = &newScore;
    links.highScoreChanged = &highScoreChanged;
    links.playHighscoreResultAppear = [this] { sounds.push_back("highscore"); };
    links.playScoreResultAppear = [this] { sounds.push_back("score"); };
    // The height of 5 must not show in the results: markers are expected to settle at y 0 and take
    // just z from the start.
    links.vehicleStartPosition = [] { return zk::Vector3(0, 5, kStartZ); };
    shows = UI::ProgressBar::ShowBest.Subscribe([this] { bar.push_back("show"); });
    hides = UI::ProgressBar::HideBest.Subscribe([this] { bar.push_back("hide"); });
    controller = make("controller")->addComponent<WorldScoreController>();
    controller->_highscoreTemplate = bestTemplate;
    controller->_scoreTemplate = plainTemplate;
    step();  // subscribes
  }
  // The run reports its score; the profile then raises its best, as it does on the same signal.
  void finishRun(int64_t score) {
    // Fired while best still holds the old value: for 300 against 250 the controller can compare
    // the two, and the raise to 300 follows. An equal score fires no second signal.
    newScore.Fire(score);
    if (score > best) {
      best = score;
      highScoreChanged.Fire(score);
    }
    step();
  }
  static std::string text(const ScoreTile* t) { return t->_text->text(); }
  size_t pooledInstances() {
    size_t n = 0;
    for (auto* go : world().findObjectsOfType<ScoreTile>(true)) n += go != nullptr;
    return n;
  }

  zk::TemplatePtr bestTemplate = marker("best", true), plainTemplate = marker("plain", false);
  int64_t best = 0;
  std::vector<std::string> sounds, bar;
  // Declared after bar, so the subscriptions end before the list their handlers write to is
  // destroyed.
  zk::rx::ScopedSubscription shows, hides;
  WorldScoreController* controller = nullptr;
};

struct RunCase {
  const char* name;
  int64_t best, score;
  bool newBest;
};

class ScoreMarkerRuns : public ScoreMarkersTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ScoreMarkerRuns, StandingMarkerThenTheRunsMarkerThenTheNextStandingMarker) {
  const RunCase& c = GetParam();
  best = c.best;
  controller->ResetController();
  step();
  ScoreTile* standing = controller->HighScoreTile.get();
  if (c.best > 0) {
    EXPECT_EQ(bar, std::vector<std::string>{"show"});
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(text(standing), std::to_string(c.best));
    // One unit of z for each point, from the start plus 3: a best of 250 stands at 10 + 250 + 3 =
    // 263.
    EXPECT_FLOAT_EQ(standing->transform().position().z, kStartZ + float(c.best) + 3);
  } else {
    EXPECT_EQ(bar, std::vector<std::string>{"hide"});
    EXPECT_EQ(standing, nullptr);
  }

  finishRun(c.score);
  stepSeconds(ScoreTile::kMoveSeconds + 0.1f);
  ScoreTile* spawned = controller->SpawnedScoreTile.get();
  ASSERT_NE(spawned, nullptr);
  // The template set _bestScore, so it tells which of the two templates the marker came from.
  EXPECT_EQ(spawned->_bestScore, c.newBest);
  EXPECT_EQ(text(spawned), std::to_string(c.score));
  EXPECT_NEAR((spawned->transform().position() - zk::Vector3(0, 0, kStartZ + float(c.score) + 3)).magnitude(), 0, 1e-3);
  EXPECT_FLOAT_EQ(spawned->_text->color().a, 1);
  EXPECT_EQ(sounds, std::vector<std::string>{c.newBest ? "highscore" : "score"});
  if (standing) {
    // A new best takes the standing marker down; its pool may hand the same element out again at once.
    EXPECT_EQ(controller->HighScoreTile.get() != nullptr, !c.newBest);
    bool reused = c.newBest && standing == spawned;
    EXPECT_EQ(standing->gameObject()->activeSelf(), !c.newBest || reused);
  }
  EXPECT_EQ(controller->LastHighScore, best);

  // The next run: the run's marker goes back to its pool and a standing marker stands at the best.
  controller->ResetController();
  step();
  EXPECT_EQ(controller->SpawnedScoreTile.get(), nullptr);
  ScoreTile* next = controller->HighScoreTile.get();
  ASSERT_NE(next, nullptr);
  // The next standing marker comes from the best template. After a new best it may be the very
  // marker just taken down, which is then active again; a plain one must be off.
  EXPECT_EQ(spawned->gameObject()->activeSelf(), next == spawned);
  EXPECT_EQ(text(next), std::to_string(best));
  EXPECT_FLOAT_EQ(next->transform().position().z, kStartZ + float(best) + 3);
  EXPECT_LE(pooledInstances(), 3u);
}

// EqualToBest fixes the boundary: 250 against 250 counts as an ordinary score. FirstRun covers the
// case without a standing marker.
INSTANTIATE_TEST_SUITE_P(Runs, ScoreMarkerRuns,
                         ::testing::Values(RunCase{"FirstRun", 0, 120, true}, RunCase{"EqualToBest", 250, 250, false},
                                           RunCase{"BelowBest", 250, 100, false}, RunCase{"NewBest", 250, 300, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScoreMarkersTest, MarkersDropIntoPlaceAndAReusedOneStartsAfresh) {
  best = 80;
  controller->ResetController();
  ScoreTile* t = controller->HighScoreTile.get();
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->transform().position().y, ScoreTile::kDropHeight);
  EXPECT_FLOAT_EQ(t->_text->color().a, 0);
  stepSeconds(0.5f);
  float midway = t->transform().position().y;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, ScoreTile::kDropHeight);

  // Taken down halfway and placed again: it drops from above its new place to that place.
  controller->ResetController();
  // The first move was cut off midway; if it ran on or its height were kept, the new drop would
  // start too low.
  ASSERT_EQ(controller->HighScoreTile.get(), t);  // the same element, reused
  EXPECT_FLOAT_EQ(t->transform().position().y, ScoreTile::kDropHeight);
  stepSeconds(ScoreTile::kMoveSeconds + 0.1f);
  EXPECT_NEAR(t->transform().position().y, 0, 1e-4);
  EXPECT_FLOAT_EQ(t->_text->color().a, 1);

  // Hide runs the move backwards, up to the drop height and out to transparent.
  t->Hide();
  stepSeconds(ScoreTile::kMoveSeconds + 0.1f);
  EXPECT_NEAR(t->transform().position().y, ScoreTile::kDropHeight, 1e-3);
  EXPECT_FLOAT_EQ(t->_text->color().a, 0);
}

}  // namespace
