#pragma once
// The balancing calculator: a design-time model of a player who jumps again and again, earns soft currency
// from each jump's distance and buys start-speed and acceleration levels by a chosen strategy, until a goal
// is reached. A jump is not simulated physically: its distance and duration are formulas the designer types,
// evaluated with the current upgrade values as named parameters. Every jump, purchase and the final summary
// go to the log, whose lines carry <color=...> tags for a console to render. No part of the game uses it.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/expr/expression.h"
#include "engine/math/animation_curve.h"

namespace zarnok {

class GameplayCalculator {
 public:
  struct UpgradablePar {
    float StartValue = 1;
    float UpgradeKoef = 1.05f;
    float StartCost = 100;
    float CostUpgradeKoef = 1.05f;
    bool operator==(const UpgradablePar&) const = default;
  };
  struct AccelPar : UpgradablePar {};

  enum class UpgradeLogicType : int32_t { ONE_BY_ONE = 0, START_SPEED_IMPORTANT = 1, ACCEL_IMPORTANT = 2 };
  struct UpgradeLogic {
    UpgradeLogicType Type = UpgradeLogicType::ONE_BY_ONE;
  };

  enum class EndGameConditionType : int32_t { BY_BEST_JUMP_DISTANCE = 0, BY_START_SPEED_LVL = 1, BY_ACCEL_LVL = 2 };
  struct EndGameConditions {
    EndGameConditionType Type = EndGameConditionType::BY_BEST_JUMP_DISTANCE;
    float MaxBestJumpDistance = 2000;
    int MaxLvl = 0;
  };

  enum class LogLevel { Info, Error };
  using LogSink = std::function<void(LogLevel, std::string_view)>;

  enum class Outcome {
    GoalReached,
    JumpLimit,     // _maxJumpsAmount jumps without reaching the goal
    NotStarted,    // a formula did not parse or an upgrade curve cannot end
    BrokenFormula  // a formula gave no finite value during the run
  };

  // --- Designer values ---
  int _maxJumpsAmount = 10000;
  AccelPar _accelPar;
  UpgradablePar _startSpeedPar;
  std::string _jumpDistanceFormula;
  float _downhillDist = 28;
  float _gearCooldown = 1.2f;
  float _gearTimeToSwitch = 1;
  float _distanceToTrampoline = 65;
  float _trampolineSize = 15;
  float _jumpAngle = 19.05298f;         // degrees; the formulas get radians
  zk::AnimationCurve _bounceKoefCurve;  // by speed; an empty curve reads 0
  float _pointALvl = 0, _pointACoeff = 0.8f, _pointBLvl = 100, _pointBCoeff = 2;
  float _minJumpTime = 18, _maxJumpTime = 24;
  std::string _jumpTimeFormula;
  UpgradeLogic _upgradeLogic;
  EndGameConditions _endGameConditions;
  std::string _expression, _expression2;

  // The vertical component of the physics world's gravity (its default); the formulas' "g" is its magnitude.
  float physicsGravityY = -9.81f;

  // --- Read-outs ---
  double _result = 0, _result2 = 0;
  int64_t _lastJumpEarnedMoney = 0, _currentMoney = 0, _overallEarnedMoney = 0;
  float _lastJumpTime = 0, _overallTime = 0;
  int _currentAccelLvl = 0, _currentStartSpeedLvl = 0;
  float _currentAccel = 0, _currentAccelCost = 0, _currentStartSpeed = 0, _currentStartSpeedCost = 0;
  float _lastJumpDistance = 0;
  int _currentJumpNumber = 0;

  // Where the log lines go; by default the "balance" module's log.
  void setLog(LogSink sink) { log_ = std::move(sink); }

  // Parses both formulas and resets the run. False (each fault logged once) if the simulation cannot start.
  bool Init();
  // The part of Init that needs no formula: levels 0, values and prices at their start, nothing earned.
  void ResetRun();
  Outcome StartSimulation();
  void SimulateUpgrade();
  // False if a formula gave no finite value (logged; the jump is not counted).
  bool SimulateJump();
  void UpgradeAcceleration();
  void UpgradeStartSpeed();
  bool EndGameConditionsPassed() const;

  double CalculateJumpDistance();
  double CalculateJumpTime(float jumpDistance);
  int64_t CalculateIncomeFromDistance(float distance) const;

  // Evaluates the two free test formulas with the current values into _result and _result2 (NaN for an
  // empty or failing one; a failure is logged once until its text or reason changes).
  void TestCalculation();

  // "mm:ss:mmm": FormatTime(75.5) == "01:15:500".
  static std::string FormatTime(float seconds);

  // The names the jump distance and the test formulas get; the distance formula also gets "bounce".
  static constexpr std::string_view kSharedParameters[] = {"curSS",       "curACC",    "downDist",  "cd", "tts",
                                                           "distToTramp", "trampSize", "jumpAngle", "g"};
  // The jump time formula gets only these: its limits and the jump's distance.
  static constexpr std::string_view kTimeParameters[] = {"minJT", "maxJT", "dist"};

 private:
  void info(std::string_view text) const;
  void error(std::string_view text) const;
  void setSharedParameters(zk::expr::Expression& e) const;
  bool parseFormula(std::string_view what, const std::string& text, zk::expr::Expression& out,
                    std::span<const std::string_view> allowed, std::string_view allowedToo) const;
  bool checkUpgradeCurve(std::string_view what, const UpgradablePar& par) const;
  struct Upgrade {
    const UpgradablePar& par;
    int& level;
    float& value;
    float& cost;
  };
  bool canAfford(float cost) const { return float(_currentMoney) >= cost; }
  void buy(Upgrade u, std::string_view notEnoughMoney, std::string_view bought);
  void evaluateTest(const std::string& text, double& result, std::string& lastError);

  LogSink log_;
  zk::expr::Expression jumpDistanceExpr_, jumpTimeExpr_;
  std::string testError_, testError2_;
};

}  // namespace zarnok
