#include "engine/expr/expression.h"

#include <muParser.h>

#include <algorithm>
#include <vector>

namespace zk::expr {
namespace {

// The parser's messages carry their own " at position N"; the position is reported apart.
std::string reasonOf(const mu::ParserError& e) {
  std::string msg = e.GetMsg();
  for (const char* at : {" at position ", " at expression position "})
    if (auto i = msg.find(at); i != std::string::npos) msg.erase(i);
  while (!msg.empty() && (msg.back() == '.' || msg.back() == ' ')) msg.pop_back();
  return msg;
}

ExprError errorOf(const std::string& text, int position, std::string reason) {
  return ExprError{text, std::clamp(position, 0, int(text.size())), std::move(reason)};
}

}  // namespace

std::string ExprError::describe() const {
  return "\"" + expression + "\": " + reason + " at position " + std::to_string(position);
}

struct Expression::Impl {
  struct Slot {
    std::string name;
    double value = 0;
    bool bound = false;  // given to the parser, which reads it by address
  };
  mu::Parser parser;
  std::string text;
  std::vector<std::string> names;
  std::vector<Slot> slots;  // never resized after parsing: the parser holds their addresses
};

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

text::Expected<Expression, ExprError> Expression::parse(std::string_view source) {
  Expression e;
  e.impl_ = std::make_unique<Impl>();
  Impl& m = *e.impl_;
  m.text.assign(source);
  try {
    m.parser.SetExpr(m.text);
    // Parses with every unknown name taken as a variable: a syntax error throws here, not at the first use.
    for (const auto& [name, address] : m.parser.GetUsedVar()) m.names.push_back(name);
  } catch (const mu::ParserError& err) {
    return text::Unexpected<ExprError>{errorOf(m.text, err.GetPos(), reasonOf(err))};
  } catch (const std::exception& err) {
    return text::Unexpected<ExprError>{errorOf(m.text, 0, err.what())};
  }
  m.slots.reserve(m.names.size());
  for (const auto& name : m.names) m.slots.push_back({name});
  return e;
}

const std::string& Expression::text() const {
  static const std::string empty;
  return impl_ ? impl_->text : empty;
}

std::span<const std::string> Expression::parameters() const {
  return impl_ ? std::span<const std::string>(impl_->names) : std::span<const std::string>();
}

bool Expression::uses(std::string_view name) const {
  return std::ranges::binary_search(parameters(), name, std::less<>());
}

void Expression::set(std::string_view name, double value) {
  if (!impl_) return;
  auto it = std::ranges::find(impl_->slots, name, &Impl::Slot::name);
  if (it == impl_->slots.end()) return;
  it->value = value;
  if (it->bound) return;
  try {
    impl_->parser.DefineVar(it->name, &it->value);
    it->bound = true;
  } catch (const mu::ParserError&) {
    // A name the parser itself reported cannot be refused; if it were, evaluate() names it as unset.
  }
}

text::Expected<double, ExprError> Expression::evaluate() const {
  if (!impl_) return text::Unexpected<ExprError>{ExprError{"", 0, "the expression is empty"}};
  const Impl& m = *impl_;
  try {
    return m.parser.Eval();
  } catch (const mu::ParserError& err) {
    std::string reason = reasonOf(err);
    if (err.GetCode() == mu::ecUNASSIGNABLE_TOKEN && std::ranges::binary_search(m.names, err.GetToken()))
      reason = "no value for the parameter \"" + err.GetToken() + "\"";
    return text::Unexpected<ExprError>{errorOf(m.text, err.GetPos(), std::move(reason))};
  } catch (const std::exception& err) {
    return text::Unexpected<ExprError>{errorOf(m.text, 0, err.what())};
  }
}

}  // namespace zk::expr
