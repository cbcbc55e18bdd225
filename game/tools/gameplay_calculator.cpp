/*
 * Plays a balance run jump by jump: buy what the purse allows, jump, earn, and test the goal.
 * StartSimulation calls Init, which parses the formulas, checks the prices and resets the run,
 * then repeats SimulateUpgrade and SimulateJump until the goal, the jump limit or a failing
 * formula. Upgrade levels feed both speed and income, so purchases made before a jump change what
 * it earns. TestCalculation stands apart: it evaluates two trial formulas against the current run
 * state and changes no money or levels.
 */
#include "game/tools/gameplay_calculator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/text/composite_format.h"

namespace zarnok {
namespace {

constexpr float kDegToRad = 0.017453292f;

// Truncation toward zero that a NaN or a value beyond the 64-bit range cannot turn into undefined behaviour.
int64_t truncToInt64(double v) {
  if (std::isnan(v)) return 0;
  // The bound is 2 to the power 63, since the largest int64 has no exact double; a value equal to
  // it is already out of range.
  if (v >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (v <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return int64_t(v);
}

int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  // Overflow needs both operands to have the same sign, so the sign of b alone tells which limit
  // was passed.
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return r;
}

template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
  return zk::text::format(pattern, args...).valueOr(std::string(pattern));
}

std::string joined(std::span<const std::string_view> names, std::string_view more) {
  std::string out;
  for (auto n : names) out.append(out.empty() ? "" : ", ").append(n);
  if (!more.empty()) out.append(", ").append(more);
  return out;
}

}  // namespace

// A log_ sink replaces the default logger. In the default one the text goes in as an argument, so
// braces inside it are not read as placeholders.
void GameplayCalculator::info(std::string_view text) const {
  if (log_)
    log_(LogLevel::Info, text);
  else
    zk::log::get("balance")->info("{}", text);
}

void GameplayCalculator::error(std::string_view text) const {
  if (log_)
    log_(LogLevel::Error, text);
  else
    zk::log::get("balance")->error("{}", text);
}

bool GameplayCalculator::parseFormula(std::string_view what, const std::string& text, zk::expr::Expression& out,
                                      std::span<const std::string_view> allowed, std::string_view allowedToo) const {
  // Cleared first, so a failed parse does not leave the previous formula in place.
  out = {};
  auto parsed = zk::expr::Expression::parse(text);
  if (!parsed) {
    error(format("The {0} formula does not parse: {1}", what, parsed.error().describe()));
    return false;
  }
  out = std::move(parsed).value();
  // A misspelt name would otherwise only fail at the first jump, after the purchases before it were logged.
  for (const auto& name : out.parameters()) {
    if (std::ranges::find(allowed, name) != allowed.end() || name == allowedToo) continue;
    error(format("The {0} formula \"{1}\" uses the unknown parameter \"{2}\"; it may use {3}", what, text, name,
                 joined(allowed, allowedToo)));
    out = {};
    return false;
  }
  return true;
}

// A price below 1 pays nothing once truncated, and one that never grows stays below any income: either way
// a strategy would buy levels forever.
bool GameplayCalculator::checkUpgradeCurve(std::string_view what, const UpgradablePar& par) const {
  // A NaN fails these comparisons and is refused too. A CostUpgradeKoef of exactly 1 is enough,
  // because each purchase then still takes at least 1 from a finite purse.
  if (par.StartCost >= 1 && par.CostUpgradeKoef >= 1) return true;
  error(
      format("The {0} upgrade cannot be bought to an end: StartCost {1} must be at least 1 and CostUpgradeKoef "
             "{2} at least 1",
             what, par.StartCost, par.CostUpgradeKoef));
  return false;
}

bool GameplayCalculator::Init() {
  bool ok = parseFormula("jump distance", _jumpDistanceFormula, jumpDistanceExpr_, kSharedParameters, "bounce");
  // The call stands before "&& ok" so that it runs even after an earlier failure, and one Init
  // reports on both formulas and both price curves.
  ok = parseFormula("jump time", _jumpTimeFormula, jumpTimeExpr_, kTimeParameters, {}) && ok;
  ok = checkUpgradeCurve("acceleration", _accelPar) && ok;
  ok = checkUpgradeCurve("start speed", _startSpeedPar) && ok;
  ResetRun();
  return ok;
}

// Copies the start values out of the parameters, so parameters changed later need another reset.
// Level 0 agrees with the formula in buy, which gives StartValue * (0 + 1).
void GameplayCalculator::ResetRun() {
  _currentAccelLvl = 0;
  _currentStartSpeedLvl = 0;
  _currentAccel = _accelPar.StartValue;
  _currentAccelCost = _accelPar.StartCost;
  _currentStartSpeed = _startSpeedPar.StartValue;
  _currentStartSpeedCost = _startSpeedPar.StartCost;
  _currentJumpNumber = 0;
  _overallEarnedMoney = 0;
  // A second simulation starts from nothing too, not with the first one's purse and clock.
  _currentMoney = 0;
  _overallTime = 0;
  _lastJumpDistance = 0;
  _lastJumpEarnedMoney = 0;
  _lastJumpTime = 0;
}

GameplayCalculator::Outcome GameplayCalculator::StartSimulation() {
  if (!Init()) return Outcome::NotStarted;
  do {
    _currentJumpNumber += 1;
    // With a limit of 500 the run makes 500 jumps and stops when the counter reaches 501. The goal
    // is tested after a jump, so a successful run has at least one.
    if (_currentJumpNumber > _maxJumpsAmount) {
      error("Надоело прыгать =\\");
      return Outcome::JumpLimit;
    }
    SimulateUpgrade();
    if (!SimulateJump()) return Outcome::BrokenFormula;
  } while (!EndGameConditionsPassed());
  info("УРААА!!! <color=green>:)</color> Я достиг цели!");
  info(
      format("Совершено прыжков: <color=cyan>{0}</color>. Общая заработанная сумма: <color=cyan>{1}</color>. "
             "Времени жизни потрачено впустую: <color=cyan>{2}</color>.",
             _currentJumpNumber, _overallEarnedMoney, FormatTime(_overallTime)));
  return Outcome::GoalReached;
}

bool GameplayCalculator::SimulateJump() {
  const float d = float(CalculateJumpDistance());
  // A failed evaluation comes back as NaN, so this one test covers both a formula error and a
  // result that is not finite.
  if (!std::isfinite(d)) {
    error(format("The jump distance formula \"{0}\" gave {1} at curSS {2}, curACC {3}: the simulation stops",
                 _jumpDistanceFormula, d, _currentStartSpeed, _currentAccel));
    return false;
  }
  _lastJumpDistance = d;
  const int64_t e = CalculateIncomeFromDistance(d);
  _lastJumpEarnedMoney = e;
  const float t = float(CalculateJumpTime(d));
  if (!std::isfinite(t)) {
    error(format("The jump time formula \"{0}\" gave {1} for a jump of {2} m: the simulation stops", _jumpTimeFormula,
                 t, d));
    return false;
  }
  _lastJumpTime = t;
  // The purse and totals change only after both formulas gave finite results, so a broken jump
  // earns nothing.
  _currentMoney = saturatingAdd(_currentMoney, e);
  _overallEarnedMoney = saturatingAdd(_overallEarnedMoney, e);
  _overallTime += t;
  info(
      format("Прыгнул на <color=magenta>{0:N}</color> м. Заработал <color=yellow>{1}</color> денег. Всего: "
             "<color=green>{2}</color> денег.",
             d, e, _currentMoney));
  return true;
}

void GameplayCalculator::setSharedParameters(zk::expr::Expression& e) const {
  e.set("curSS", _currentStartSpeed);
  e.set("curACC", _currentAccel);
  e.set("downDist", _downhillDist);
  e.set("cd", _gearCooldown);
  e.set("tts", _gearTimeToSwitch);
  e.set("distToTramp", _distanceToTrampoline);
  e.set("trampSize", _trampolineSize);
  // The formulas receive the angle in radians, while _jumpAngle is in degrees: 45 becomes about
  // 0.785.
  e.set("jumpAngle", _jumpAngle * kDegToRad);
  e.set("g", std::fabs(physicsGravityY));
}

double GameplayCalculator::CalculateJumpDistance() {
  const float speed = _currentStartSpeed + _currentAccel * 3;
  const float bounce = _bounceKoefCurve.evaluate(speed);
  info(format("Bounce koef = {0}; overall speed = {1}", bounce, speed));
  setSharedParameters(jumpDistanceExpr_);
  jumpDistanceExpr_.set("bounce", bounce);
  auto d = jumpDistanceExpr_.evaluate();
  if (!d) {
    error(format("The jump distance formula fails: {0}", d.error().describe()));
    return std::nan("");
  }
  return *d;
}

double GameplayCalculator::CalculateJumpTime(float jumpDistance) {
  jumpTimeExpr_.set("minJT", _minJumpTime);
  jumpTimeExpr_.set("maxJT", _maxJumpTime);
  jumpTimeExpr_.set("dist", jumpDistance);
  auto t = jumpTimeExpr_.evaluate();
  if (!t) {
    error(format("The jump time formula fails: {0}", t.error().describe()));
    return std::nan("");
  }
  return *t;
}

// Blends the coefficient linearly between points A and B by the sum of the two upgrade levels, and
// holds it at the nearer end outside them. With A at level 0 and coefficient 1, and B at level 10
// and coefficient 3, a total level of 5 gives 2, so 100.7 m earns 201. Equal point levels use A's
// coefficient, which avoids a division by zero.
int64_t GameplayCalculator::CalculateIncomeFromDistance(float distance) const {
  const float level = float(_currentStartSpeedLvl + _currentAccelLvl);
  const float t =
      _pointALvl == _pointBLvl ? 0.0f : std::clamp((level - _pointALvl) / (_pointBLvl - _pointALvl), 0.0f, 1.0f);
  const float coefficient = _pointACoeff + (_pointBCoeff - _pointACoeff) * t;
  return truncToInt64(coefficient * distance);
}

void GameplayCalculator::buy(Upgrade u, std::string_view notEnoughMoney, std::string_view bought) {
  if (!canAfford(u.cost)) {
    error(notEnoughMoney);
    return;
  }
  const int64_t paid = truncToInt64(u.cost);
  _currentMoney -= paid;
  u.level += 1;
  // The value grows by equal steps and the price by a factor. StartValue 4 with UpgradeKoef 0.5
  // gives 6, then 8; StartCost 100 with CostUpgradeKoef 1.5 gives prices of 100, 150, 225.
  u.value = u.par.StartValue * (u.par.UpgradeKoef * float(u.level) + 1);
  u.cost *= u.par.CostUpgradeKoef;
  info(format(bought, u.level, paid, _currentMoney));
}

void GameplayCalculator::UpgradeAcceleration() {
  buy({_accelPar, _currentAccelLvl, _currentAccel, _currentAccelCost}, "Not enogh money to upgrade accel",
      "Прокачал <color=red>ускорение</color> до {0} уровня (за <color=yellow>{1}</color>). Осталось "
      "<color=green>{2}</color> денег.");
}

void GameplayCalculator::UpgradeStartSpeed() {
  buy({_startSpeedPar, _currentStartSpeedLvl, _currentStartSpeed, _currentStartSpeedCost},
      "Not enough money to upgrade start speed",
      "Прокачал <color=blue>стартовую скорость</color> до {0} уровня (за <color=yellow>{1}</color>). Осталось "
      "<color=green>{2}</color> денег.");
}

// The loops rely on Init having refused prices that would not drain the purse. In ONE_BY_ONE an
// unaffordable next level stops the buying even if the other upgrade is within reach; the other
// two strategies go on to the second upgrade with what is left.
void GameplayCalculator::SimulateUpgrade() {
  switch (_upgradeLogic.Type) {
    case UpgradeLogicType::ONE_BY_ONE:
      // The level behind is bought next, start speed first on a tie: the two stay equal or one apart.
      for (;;) {
        if (_currentAccelLvl < _currentStartSpeedLvl) {
          if (!canAfford(_currentAccelCost)) break;
          UpgradeAcceleration();
        } else {
          if (!canAfford(_currentStartSpeedCost)) break;
          UpgradeStartSpeed();
        }
      }
      break;
    case UpgradeLogicType::START_SPEED_IMPORTANT:
      while (canAfford(_currentStartSpeedCost)) UpgradeStartSpeed();
      while (canAfford(_currentAccelCost)) UpgradeAcceleration();
      break;
    case UpgradeLogicType::ACCEL_IMPORTANT:
      while (canAfford(_currentAccelCost)) UpgradeAcceleration();
      while (canAfford(_currentStartSpeedCost)) UpgradeStartSpeed();
      break;
  }
}

bool GameplayCalculator::EndGameConditionsPassed() const {
  switch (_endGameConditions.Type) {
    case EndGameConditionType::BY_BEST_JUMP_DISTANCE:
      // The last jump stands for the best one: the run ends at the first jump that reaches the
      // mark, so earlier ones were below it.
      return _lastJumpDistance >= _endGameConditions.MaxBestJumpDistance;
    case EndGameConditionType::BY_START_SPEED_LVL:
      return _currentStartSpeedLvl >= _endGameConditions.MaxLvl;
    case EndGameConditionType::BY_ACCEL_LVL:
      return _currentAccelLvl >= _endGameConditions.MaxLvl;
  }
  return false;
}

// For example, 75.25 gives 1 minute, 15 seconds and 250 milliseconds, shown as 01:15:250. Minutes
// are not carried into hours, so 3600 shows as 60:00:000.
std::string GameplayCalculator::FormatTime(float seconds) {
  const int64_t whole = truncToInt64(seconds);
  const int64_t m = whole / 60, sec = whole % 60;
  const int64_t ms = truncToInt64((seconds - 60.0f * float(m) - float(sec)) * 1000.0f);
  return format("{0:00}:{1:00}:{2:000}", m, sec, ms);
}

void GameplayCalculator::evaluateTest(const std::string& text, double& result, std::string& lastError) {
  result = std::nan("");
  if (text.empty()) {
    lastError.clear();
    return;
  }
  auto value = [&]() -> zk::text::Expected<double, zk::expr::ExprError> {
    auto parsed = zk::expr::Expression::parse(text);
    if (!parsed) return zk::text::Unexpected<zk::expr::ExprError>{parsed.error()};
    zk::expr::Expression e = std::move(parsed).value();
    setSharedParameters(e);
    return e.evaluate();
  }();
  if (value) {
    result = *value;
    lastError.clear();
    return;
  }
  // Runs every frame: a formula being typed is reported once, not sixty times a second.
  std::string text2 = format("The test formula fails: {0}", value.error().describe());
  // The stored text is cleared by a success or an empty formula, so the same mistake made again
  // later is reported again.
  if (text2 == lastError) return;
  lastError = std::move(text2);
  error(lastError);
}

// Each formula keeps its own last error; with a shared one, two different failures would overwrite
// each other and be logged on every call.
void GameplayCalculator::TestCalculation() {
  evaluateTest(_expression, _result, testError_);
  evaluateTest(_expression2, _result2, testError2_);
}

}  // namespace zarnok
