/*
 * Feeds JSON to applyCalculatorParams and reads the calculator's fields back, then loads the
 * balance file from the source tree and plays a whole simulation with it. Both loaders answer with
 * an optional message: empty means success, and a refused key is named at the start of the text.
 * The calculator passed in is filled in place, so its defaults can be seen only on a fresh one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/tools/calculator_params.h"

namespace zarnok {
namespace {

using Json = nlohmann::json;
using Calc = GameplayCalculator;

TEST(CalculatorParams, ReadsEveryKindOfFieldAndKeepsMissingOnesAtTheirDefaults) {
  Calc c;
  const Json params = Json::parse(R"({
    "note": "comments are skipped",
    "_maxJumpsAmount": 500.0,
    "_accelPar": {"StartValue": 4, "note_why": "gear box", "CostUpgradeKoef": 1.5},
    "_jumpDistanceFormula": ["curSS * 2", "+ bounce"],
    "_jumpTimeFormula": "minJT",
    "_jumpAngle": 30,
    "_bounceKoefCurve": [[30, 1], [60, 0.5, -0.1, 0]],
    "_upgradeLogic": {"Type": "ACCEL_IMPORTANT"},
    "_endGameConditions": {"Type": 1, "MaxLvl": 12}
  })");
  ASSERT_EQ(applyCalculatorParams(params, c), std::nullopt);
  // 500.0 has no fraction and passes as an integer; 2.5 for the same field is refused in the next
  // test.
  EXPECT_EQ(c._maxJumpsAmount, 500);
  EXPECT_FLOAT_EQ(c._accelPar.StartValue, 4);
  EXPECT_FLOAT_EQ(c._accelPar.CostUpgradeKoef, 1.5f);
  EXPECT_FLOAT_EQ(c._accelPar.StartCost, 100);  // missing: default
  EXPECT_EQ(c._startSpeedPar, Calc::UpgradablePar{});
  // The parts of an array are joined with one space, giving a single formula.
  EXPECT_EQ(c._jumpDistanceFormula, "curSS * 2 + bounce");
  EXPECT_FLOAT_EQ(c._jumpAngle, 30);
  EXPECT_FLOAT_EQ(c._downhillDist, 28);
  ASSERT_EQ(c._bounceKoefCurve.length(), 2);
  // A key may be given as two numbers or as four, as here; three are refused in the next test.
  EXPECT_EQ(c._bounceKoefCurve[1], zk::Keyframe(60, 0.5f, -0.1f, 0));
  EXPECT_EQ(c._upgradeLogic.Type, Calc::UpgradeLogicType::ACCEL_IMPORTANT);
  // The enum is given by number here and by name in _upgradeLogic; both forms are accepted.
  EXPECT_EQ(c._endGameConditions.Type, Calc::EndGameConditionType::BY_START_SPEED_LVL);
  EXPECT_EQ(c._endGameConditions.MaxLvl, 12);
  EXPECT_FLOAT_EQ(c._endGameConditions.MaxBestJumpDistance, 2000);
}

TEST(CalculatorParams, RefusesUnknownAndMistypedKeysNamingThem) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"_maxJumps": 5})", "_maxJumps: unknown key"},
      {R"({"_accelPar": {"StartCosts": 5}})", "_accelPar.StartCosts: unknown key"},
      {R"({"_downhillDist": "28"})", "_downhillDist: expected a number, got \"28\""},
      {R"({"_maxJumpsAmount": 2.5})", "_maxJumpsAmount: expected an integer"},
      {R"({"_maxJumpsAmount": 1e12})", "_maxJumpsAmount: expected an integer in the range"},
      {R"({"_gearCooldown": 1e300})", "_gearCooldown: expected a number in the range of a float"},
      {R"({"_upgradeLogic": {"Type": "ALL"}})", "_upgradeLogic.Type: expected one of ONE_BY_ONE (0)"},
      {R"({"_endGameConditions": {"Type": 3}})", "_endGameConditions.Type: expected one of"},
      {R"({"_bounceKoefCurve": [[1, 2, 3]]})", "_bounceKoefCurve[0]: expected a curve"},
      {R"({"_bounceKoefCurve": [[1, true]]})", "_bounceKoefCurve[0][1]: expected a number"},
      {R"({"_jumpTimeFormula": ["minJT", 2]})", "_jumpTimeFormula: expected a formula"},
      {R"({"_startSpeedPar": 5})", "_startSpeedPar: expected an object"},
      {R"([1])", "the parameters: expected an object"},
  };
  for (const auto& k : cases) {
    Calc c;
    auto e = applyCalculatorParams(Json::parse(k.json), c);
    ASSERT_TRUE(e) << k.json;
    // Position 0 means the message must begin with the expected text; what follows it, such as the
    // rest of the permitted values, is left open.
    EXPECT_EQ(e->find(k.error), 0u) << *e;
  }
}

TEST(CalculatorParams, TheShippedModelReachesItsGoal) {
  Calc c;
  c.setLog([](Calc::LogLevel, std::string_view) {});
  const auto file = std::filesystem::path(ZK_SOURCE_DIR) / "assets/balance/default.json";
  ASSERT_EQ(loadCalculatorParams(file, c), std::nullopt);
  // Depends on the asset's numbers: a balance change that puts the goal beyond the jump limit
  // fails here.
  EXPECT_EQ(c.StartSimulation(), Calc::Outcome::GoalReached);

  auto missing = loadCalculatorParams(file.parent_path() / "missing.json", c);
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->find("missing.json"), std::string::npos);
}

}  // namespace
}  // namespace zarnok
