/*
 * Checks parsing and evaluation of arithmetic text. Parsing gives either an expression or an error
 * with a position and a reason; parameters are then set by name and read at each evaluation, which
 * can fail in turn when one has no value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/expr/expression.h"

namespace zk::expr {
namespace {

// Reports a failed parse but still returns an empty expression, so the calling test goes on
// instead of reading a value that is not there.
Expression parsed(const std::string& text) {
  auto e = Expression::parse(text);
  EXPECT_TRUE(e) << (e ? "" : e.error().describe());
  return e ? std::move(e).value() : Expression();
}

TEST(Expression, BindsTheNamesItUsesAndIgnoresOthers) {
  Expression e = parsed("a * 2 + b^2");
  EXPECT_EQ(std::vector<std::string>(e.parameters().begin(), e.parameters().end()),
            (std::vector<std::string>{"a", "b"}));
  e.set("a", 3);
  e.set("b", 2);
  e.set("unused", 100);
  // 3 * 2 + 2^2 = 10.
  EXPECT_DOUBLE_EQ(*e.evaluate(), 10);

  // Values are read at each evaluation, also after the expression has moved (the parser holds addresses).
  Expression moved = std::move(e);
  moved.set("a", 0.5);
  // Only a was set again, so 0.5 * 2 + 2^2 = 5 also shows that the value of b came along with the
  // move.
  EXPECT_DOUBLE_EQ(*moved.evaluate(), 5);
  EXPECT_TRUE(moved.uses("b"));
  EXPECT_FALSE(moved.uses("unused"));
}

TEST(Expression, SyntaxErrorsAreValuesWithPositionAndReason) {
  struct Case {
    std::string text;
    int position;
    std::string reason;  // the parser's own words, without its " at position N"
  };
  // Positions count from 0. "1+" fails at 2, just past its last character, while "sin(1, 2)" fails
  // at 8, the closing parenthesis.
  const Case cases[] = {
      {"1+", 2, "Unexpected end of expression"},
      {"(curSS + 2", 10, "Missing parenthesis"},
      {"2 $ 3", 2, "Unexpected token \"$ 3 \" found"},
      {"", 0, "Expression is empty"},
      {"sin(1, 2)", 8, "Too many parameters for function \"sin\""},
  };
  for (const auto& c : cases) {
    auto e = Expression::parse(c.text);
    ASSERT_FALSE(e) << c.text;
    EXPECT_EQ(e.error().expression, c.text);
    EXPECT_EQ(e.error().position, c.position) << c.text << ": " << e.error().describe();
    EXPECT_EQ(e.error().reason, c.reason);
    EXPECT_EQ(e.error().describe(), "\"" + c.text + "\": " + c.reason + " at position " + std::to_string(c.position));
  }
}

TEST(Expression, AParameterNeverSetIsAnErrorNamingIt) {
  Expression e = parsed("a + bee");
  e.set("a", 1);
  auto r = e.evaluate();
  ASSERT_FALSE(r);
  // The position is where the name starts: "bee" begins at index 4 of "a + bee".
  EXPECT_EQ(r.error().position, 4);
  EXPECT_EQ(r.error().reason, "no value for the parameter \"bee\"");
  // A failed evaluation leaves the expression usable and a keeps its 1, so setting the missing
  // value is enough to get 3.
  e.set("bee", 2);
  EXPECT_DOUBLE_EQ(*e.evaluate(), 3);

  EXPECT_FALSE(Expression().evaluate());
}

}  // namespace
}  // namespace zk::expr
