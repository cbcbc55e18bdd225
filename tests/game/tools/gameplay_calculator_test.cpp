/*
 * Checks the calculator's money, formulas and simulation loop by setting its public fields,
 * calling one step and comparing the fields and the log. Init puts levels, values and prices at
 * their start; jumps then earn money, purchases spend it on higher levels, and StartSimulation
 * repeats this until the end condition, the jump limit or a broken formula stops it. Tests that
 * look at purchases or formulas alone call Init themselves, while those of StartSimulation do not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "game/tools/gameplay_calculator.h"

namespace zarnok {
namespace {

using Calc = GameplayCalculator;

struct Line {
  Calc::LogLevel level;
  std::string text;
};

// A calculator whose log is kept, with formulas that parse.
struct Calculator : Calc {
  std::vector<Line> lines;
  Calculator() {
    _jumpDistanceFormula = "curSS * 100";
    _jumpTimeFormula = "minJT";
    // The function holds this object's address, so a Calculator must stay where it was built: a
    // copy would log into the original's lines.
    setLog([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
  }
  size_t count(std::string_view part) const {
    size_t n = 0;
    for (const auto& l : lines) n += l.text.find(part) != std::string::npos;
    return n;
  }
};

TEST(GameplayCalculator, PurchasesRaiseLevelValueAndPriceOrAreRefused) {
  Calculator c;
  ASSERT_TRUE(c.Init());
  c._currentMoney = 100;
  c.UpgradeAcceleration();
  EXPECT_EQ(c._currentAccelLvl, 1);
  EXPECT_FLOAT_EQ(c._currentAccel, 2.05f);  // 1 x (1.05 x 1 + 1)
  EXPECT_FLOAT_EQ(c._currentAccelCost, 105);
  EXPECT_EQ(c._currentMoney, 0);
  EXPECT_EQ(c.lines.back().text,
            "Прокачал <color=red>ускорение</color> до 1 уровня (за <color=yellow>100</color>). Осталось "
            "<color=green>0</color> денег.");

  // The price paid is the cost truncated; the log shows what was paid, not the next price.
  c._currentMoney = 300;
  c._currentStartSpeedCost = 120.9f;
  c.UpgradeStartSpeed();
  EXPECT_EQ(c._currentMoney, 180);
  EXPECT_FLOAT_EQ(c._currentStartSpeed, 2.05f);
  EXPECT_EQ(c.lines.back().text,
            "Прокачал <color=blue>стартовую скорость</color> до 1 уровня (за <color=yellow>120</color>). Осталось "
            "<color=green>180</color> денег.");

  c._currentMoney = 104;  // the next acceleration costs 105
  c.UpgradeAcceleration();
  // 126 would cover the price truncated to 126, yet the purchase is refused: the check compares
  // the money with the full cost, and only the payment is truncated.
  c._currentMoney = 126;  // the next start speed costs 126.945
  c.UpgradeStartSpeed();
  EXPECT_EQ(c.errors(),
            (std::vector<std::string>{"Not enogh money to upgrade accel", "Not enough money to upgrade start speed"}));
  EXPECT_EQ(c._currentAccelLvl, 1);
  EXPECT_EQ(c._currentStartSpeedLvl, 1);
  EXPECT_EQ(c._currentMoney, 126);
}

TEST(GameplayCalculator, StrategiesBuyInTheirOrderWhatTheMoneyCovers) {
  using T = Calc::UpgradeLogicType;
  struct Case {
    T type;
    std::vector<std::string> bought;  // "s" start speed, "a" acceleration, in order
  };
  // 305 covers three purchases at 100, 100 and 105 (as a float 104.99999, so 104 is paid).
  const Case cases[] = {
      {T::ONE_BY_ONE, {"s", "a", "s"}},
      {T::START_SPEED_IMPORTANT, {"s", "s", "a"}},
      {T::ACCEL_IMPORTANT, {"a", "a", "s"}},
  };
  for (const auto& k : cases) {
    Calculator c;
    c._upgradeLogic.Type = k.type;
    ASSERT_TRUE(c.Init());
    c._currentMoney = 305;
    // START_SPEED_IMPORTANT, for example, goes 305 - 100 = 205, then 205 - 104 = 101; the third
    // start speed level costs more than 101, so the acceleration is bought for 100 and 1 is left.
    c.SimulateUpgrade();
    std::vector<std::string> bought;
    // A line without the acceleration's word counts as a start speed purchase, so this relies on
    // Init and the strategy logging nothing but purchases.
    for (const auto& l : c.lines) bought.push_back(l.text.find("ускорение") != std::string::npos ? "a" : "s");
    EXPECT_EQ(bought, k.bought) << int(k.type);
    EXPECT_EQ(c._currentMoney, 1) << int(k.type);
    EXPECT_TRUE(c.errors().empty());
  }
}

TEST(GameplayCalculator, EndConditionsByDistanceAndLevels) {
  using T = Calc::EndGameConditionType;
  struct Case {
    T type;
    float distance;
    int startSpeedLvl, accelLvl;
    bool passed;
  };
  const Case cases[] = {
      {T::BY_BEST_JUMP_DISTANCE, 1999.9f, 9, 9, false},
      {T::BY_BEST_JUMP_DISTANCE, 2000, 0, 0, true},
      {T::BY_START_SPEED_LVL, 5000, 2, 3, false},
      {T::BY_START_SPEED_LVL, 0, 3, 0, true},
      {T::BY_ACCEL_LVL, 5000, 3, 2, false},
      {T::BY_ACCEL_LVL, 0, 0, 3, true},
      {T(7), 5000, 9, 9, false},
  };
  for (const auto& k : cases) {
    Calc c;
    // The order is type, distance limit, level limit. Both level conditions share the limit 3, and
    // reaching a limit exactly passes: 2000 does, 1999.9 does not.
    c._endGameConditions = {k.type, 2000, 3};
    c._lastJumpDistance = k.distance;
    c._currentStartSpeedLvl = k.startSpeedLvl;
    c._currentAccelLvl = k.accelLvl;
    EXPECT_EQ(c.EndGameConditionsPassed(), k.passed) << int(k.type) << " " << k.distance;
  }
}

TEST(GameplayCalculator, IncomeFollowsTheLevelCurveAndTruncates) {
  struct Case {
    int levels;
    float pointBLvl, distance;
    int64_t income;
  };
  const Case cases[] = {
      {0, 100, 1000.9f, 800},  // 0.8 x 1000.9 = 800.72
      {50, 100, 1000, 1400},   // halfway: 1.4
      {150, 100, 1000, 2000},  // clamped at point B
      {50, 0, 1000, 800},      // both points at level 0: point A's coefficient
      {0, 100, -10.9f, -8},    // toward zero
      {0, 100, 1e30f, INT64_MAX},
  };
  for (const auto& k : cases) {
    Calc c;
    c._pointBLvl = k.pointBLvl;
    // The curve runs on the sum of both levels, so the split does not matter: 50 becomes 25 + 25,
    // halfway between 0.8 at level 0 and 2.0 at level 100, hence 1.4.
    c._currentStartSpeedLvl = k.levels / 2;
    c._currentAccelLvl = k.levels - k.levels / 2;
    // 0.8 x 1e30 does not fit into int64_t, where a plain conversion would be undefined; the
    // result stops at the largest value instead.
    EXPECT_EQ(c.CalculateIncomeFromDistance(k.distance), k.income) << k.levels << " " << k.distance;
  }
}

TEST(GameplayCalculator, FormatTimeIsMinutesSecondsMilliseconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {
      {75.5f, "01:15:500"}, {0, "00:00:000"}, {59.25f, "00:59:250"}, {3600, "60:00:000"}, {7.008f, "00:07:007"}};
  // Milliseconds are truncated: the float nearest to 7.008 lies just below it and gives 007.
  // Minutes are not carried into hours, so 3600 seconds read 60:00:000.
  for (const auto& k : cases) EXPECT_EQ(Calc::FormatTime(k.seconds), k.text) << k.seconds;
}

TEST(GameplayCalculator, FormulasGetTheirParameters) {
  Calculator c;
  c._bounceKoefCurve = zk::AnimationCurve::linear(0, 0, 10, 5);
  c._accelPar.StartValue = 2;  // overall speed 1 + 2 x 3 = 7, bounce 3.5
  c._minJumpTime = 20;
  c._maxJumpTime = 30;
  c._jumpDistanceFormula = "bounce * 1000 + curACC * 100 + curSS";
  c._jumpTimeFormula = "maxJT - minJT + dist / 1000";
  ASSERT_TRUE(c.Init());
  // The bounce is read from the curve at the overall speed, 7 on a line from (0, 0) to (10, 5), so
  // the distance is 3.5 x 1000 + 2 x 100 + 1 = 3701.
  EXPECT_NEAR(c.CalculateJumpDistance(), 3701, 1e-3);
  EXPECT_EQ(c.lines.back().text, "Bounce koef = 3.5; overall speed = 7");
  // dist is the argument: 30 - 20 + 500 / 1000 = 10.5.
  EXPECT_NEAR(c.CalculateJumpTime(500), 10.5, 1e-9);

  struct Case {
    const char* formula;
    double value;
  };
  const Case cases[] = {{"downDist", 28},
                        {"cd", 1.2},
                        {"tts", 1},
                        {"distToTramp", 65},
                        {"trampSize", 15},
                        {"g", 9.81},
                        {"jumpAngle", 19.05298 * 0.017453292},
                        {"curSS + curACC", 3}};
  // "g" is the physics world's, which the calculator does not run.
  EXPECT_EQ(c.physicsGravityY, zk::physics::PhysicsWorld().gravity().y);
  // The same calculator goes on, so the acceleration's start value of 2 still holds and curSS +
  // curACC is 1 + 2 = 3.
  for (const auto& k : cases) {
    c._expression = k.formula;
    c._expression2 = "bounce";  // the test formulas do not get it
    c.TestCalculation();
    EXPECT_NEAR(c._result, k.value, 1e-5) << k.formula;
    EXPECT_TRUE(std::isnan(c._result2));
  }
}

TEST(GameplayCalculator, SimulationReachesItsGoalAndSummarises) {
  Calculator c;
  c._endGameConditions.MaxBestJumpDistance = 300;  // start speed level 2: 1 x (1.05 x 2 + 1) = 3.1
  // At level 1 a jump covers 2.05 x 100 = 205 m, short of 300; level 2 gives 310 and ends the run.
  EXPECT_EQ(c.StartSimulation(), Calc::Outcome::GoalReached);
  EXPECT_EQ(c._currentStartSpeedLvl, 2);
  EXPECT_EQ(c._currentJumpNumber, c.count("Прыгнул на"));
  EXPECT_EQ(c.lines[1].text,
            "Прыгнул на <color=magenta>100.00</color> м. Заработал <color=yellow>80</color> денег. Всего: "
            "<color=green>80</color> денег.");
  ASSERT_GE(c.lines.size(), 2u);
  const auto n = c._currentJumpNumber;
  EXPECT_EQ(c.lines[c.lines.size() - 2].text, "УРААА!!! <color=green>:)</color> Я достиг цели!");
  EXPECT_EQ(c.lines.back().text,
            "Совершено прыжков: <color=cyan>" + std::to_string(n) + "</color>. Общая заработанная сумма: <color=cyan>" +
                std::to_string(c._overallEarnedMoney) + "</color>. Времени жизни потрачено впустую: <color=cyan>" +
                Calc::FormatTime(18.0f * float(n)) + "</color>.");
  EXPECT_TRUE(c.errors().empty());

  // A second simulation starts from nothing and ends the same way.
  const auto first = c.lines;
  // Without the clearing, a second run that logged nothing would leave the first run's last line
  // in place and pass the comparison below.
  c.lines.clear();
  EXPECT_EQ(c.StartSimulation(), Calc::Outcome::GoalReached);
  EXPECT_EQ(c.lines.back().text, first.back().text);
}

TEST(GameplayCalculator, AGoalNeverReachedStopsAtTheJumpLimit) {
  Calculator c;
  // A jump of 1 m earns 0.8, truncated to 0, so nothing is ever bought and the distance stays at
  // 1.
  c._jumpDistanceFormula = "1";
  c._maxJumpsAmount = 5;
  EXPECT_EQ(c.StartSimulation(), Calc::Outcome::JumpLimit);
  EXPECT_EQ(c.count("Прыгнул на"), 5u);
  EXPECT_EQ(c.errors(), std::vector<std::string>{"Надоело прыгать =\\"});
  EXPECT_EQ(c.count("Я достиг цели"), 0u);
}

TEST(GameplayCalculator, AFormulaThatCannotRunStopsTheSimulationBeforeItStarts) {
  struct Case {
    const char* distance;
    const char* time;
    const char* errorHas;
  };
  const Case cases[] = {
      {"curSS * (2", "minJT", "The jump distance formula does not parse: \"curSS * (2\""},
      {"curSS * 2", "", "The jump time formula does not parse: \"\""},
      {"curSSS * 2", "minJT", "unknown parameter \"curSSS\""},
      {"curSS", "minJT + curSS", "The jump time formula \"minJT + curSS\" uses the unknown parameter \"curSS\""},
  };
  for (const auto& k : cases) {
    Calculator c;
    c._jumpDistanceFormula = k.distance;
    c._jumpTimeFormula = k.time;
    // curSS is a parameter of the distance formula but not of the time formula, so a name is
    // checked against the set of the formula it stands in.
    EXPECT_EQ(c.StartSimulation(), Calc::Outcome::NotStarted) << k.distance;
    ASSERT_EQ(c.errors().size(), 1u) << k.distance;
    EXPECT_NE(c.errors()[0].find(k.errorHas), std::string::npos) << c.errors()[0];
    EXPECT_EQ(c.lines.size(), 1u) << k.distance;  // no jump, no purchase
  }

  Calculator free;
  free._startSpeedPar.StartCost = 0;  // every level free: a strategy would never stop buying
  EXPECT_EQ(free.StartSimulation(), Calc::Outcome::NotStarted);
  EXPECT_EQ(free.count("start speed upgrade cannot be bought to an end"), 1u);

  Calculator nan;
  // This parses and uses a known parameter, so the simulation starts; only evaluating it at a
  // positive curSS gives NaN, which ends the run before the jump is logged.
  nan._jumpDistanceFormula = "sqrt(-curSS)";
  EXPECT_EQ(nan.StartSimulation(), Calc::Outcome::BrokenFormula);
  EXPECT_EQ(nan.count("Прыгнул на"), 0u);
}

TEST(GameplayCalculator, TestFormulasReportAFailureOnce) {
  Calculator c;
  c.Init();
  c._expression = "curSS +";
  c._expression2 = "curSS * 4";
  // Three frames with the same broken text log one error, and the failure of the first formula
  // does not keep the second from giving 1 x 4 = 4.
  for (int frame = 0; frame < 3; frame++) c.TestCalculation();
  EXPECT_TRUE(std::isnan(c._result));
  EXPECT_DOUBLE_EQ(c._result2, 4);
  ASSERT_EQ(c.errors().size(), 1u);
  EXPECT_NE(c.errors()[0].find("\"curSS +\""), std::string::npos);

  c._expression = "curSS + 1";
  c.TestCalculation();
  EXPECT_DOUBLE_EQ(c._result, 2);
  c._expression = "curSS +";
  c.TestCalculation();
  EXPECT_EQ(c.errors().size(), 2u);  // failing again after a success is news
}

}  // namespace
}  // namespace zarnok
