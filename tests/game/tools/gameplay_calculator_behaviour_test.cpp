/*
 * Runs the behaviour inside a stepped scene: the first step plays the whole simulation, and later
 * steps evaluate the test formulas again with the scene's current gravity. The simulation's
 * formulas are therefore set before the first step.
 */
#include <gtest/gtest.h>

#include "engine/core/physics_stepper.h"
#include "game/tools/gameplay_calculator_behaviour.h"
#include "tests/support/world_fixture.h"

namespace zarnok {
namespace {

using CalculatorScene = zk::testing::WorldFixture;

TEST_F(CalculatorScene, SimulatesOnTheFirstFrameAndTriesTheTestFormulasEveryFrame) {
  auto* b = make("Calculator")->addComponent<GameplayCalculatorBehaviour>();
  int jumps = 0;
  b->calculator.setLog(
      [&jumps](GameplayCalculator::LogLevel, std::string_view text) { jumps += text.starts_with("Прыгнул на"); });
  b->calculator._jumpDistanceFormula = "curSS * 100";
  b->calculator._jumpTimeFormula = "minJT";
  b->calculator._endGameConditions.MaxBestJumpDistance = 300;
  b->calculator._expression = "g * curSS";
  world().physics().setGravity({0, -2, 0});

  step();
  EXPECT_EQ(b->outcome, GameplayCalculator::Outcome::GoalReached);
  const int afterFirstFrame = jumps;
  EXPECT_GT(afterFirstFrame, 0);
  EXPECT_NEAR(b->calculator._result, 2 * 3.1, 1e-5);  // the final start speed, the scene's gravity

  b->calculator._expression = "curSS + g";
  world().physics().setGravity({0, -1, 0});
  step(2);
  // The start speed of 3.1 is kept from the first frame, and gravity of -1 reaches the formula as
  // a positive g: 3.1 + 1 = 4.1.
  EXPECT_NEAR(b->calculator._result, 4.1, 1e-5);
  EXPECT_EQ(jumps, afterFirstFrame);  // one simulation only
}

}  // namespace
}  // namespace zarnok
