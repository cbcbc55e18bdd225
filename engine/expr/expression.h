#pragma once
// A formula typed by a designer, with named parameters: "curSS * 2 + sin(jumpAngle)".
//
// The syntax is the expression parser's: + - * / ^, comparisons, && ||, ?:, functions such as sin, sqrt,
// min, max, abs, and the constants _pi and _e. Parsing checks the syntax and learns which names the formula
// uses; setting a name it does not use is a no-op, so one caller can hand every formula the same set. A
// failure is an error value, never an exception: the formula's text, the character offset and the reason.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/expected.h"

namespace zk::expr {

struct ExprError {
  std::string expression;
  int position = 0;  // 0-based offset of the character where the fault was found, at most the text's length
  std::string reason;

  // "curSS * (2": missing closing parenthesis at position 10
  std::string describe() const;
};

class Expression {
 public:
  // An empty expression: it uses no names and evaluates to an error.
  Expression();
  ~Expression();
  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;

  static text::Expected<Expression, ExprError> parse(std::string_view text);

  const std::string& text() const;
  // The parameter names the formula uses, sorted.
  std::span<const std::string> parameters() const;
  bool uses(std::string_view name) const;

  // Binds a value to a name the formula uses; other names are ignored.
  void set(std::string_view name, double value);
  // A parameter the formula uses but that was never set is an error naming it.
  text::Expected<double, ExprError> evaluate() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zk::expr
