/*
 * Walks two object graphs in step from their roots and stops at the first difference. equivalent()
 * runs a one-use Comparer: values() compares two values and, when they are objects, records the
 * pair and queues it, while nodes() compares the contents of a queued pair and feeds its members
 * or elements back to values(). The queue replaces recursion, so a deep graph doesn't use up the
 * call stack.
 */
#include "engine/serialization/equivalence.h"

#include <fmt/format.h>

#include <deque>
#include <set>
#include <unordered_map>

namespace zk::nrbf {
namespace {

class Comparer {
 public:
  Comparer(const Document& a, const Document& b, std::string* why) : a_(a), b_(b), why_(why) {}

  bool run() {
    if (!values(a_.root, b_.root, "root")) return false;
    while (!pending_.empty()) {
      // The pair is copied out, since pop_front() destroys the queued one.
      auto [x, y] = pending_.front();
      pending_.pop_front();
      if (!nodes(x, y)) return false;
    }
    return true;
  }

 private:
  bool differ(std::string what) {
    if (why_) *why_ = std::move(what);
    return false;
  }

  bool isValueType(const Document& d, NodeId n) {
    const ClassObject* c = d.classAt(n);
    return c && c->valueType;
  }

  bool values(const Value& x, const Value& y, const std::string& where) {
    if (x.kind() != y.kind()) return differ(fmt::format("{}: kinds differ", where));
    if (!x.isObject()) {
      if (!(x == y)) return differ(fmt::format("{}: values differ", where));
      return true;
    }
    NodeId nx = x.node(), ny = y.node();
    if (!a_.contains(nx) || !b_.contains(ny)) return differ(fmt::format("{}: dangling node", where));
    // Objects without identity may meet different partners, so they stay out of the two maps;
    // seenPairs_ only keeps the same pair from being queued twice.
    if (isValueType(a_, nx) || isValueType(b_, ny)) {
      if (seenPairs_.insert({nx, ny}).second) pending_.emplace_back(nx, ny);
      return true;
    }
    // emplace leaves an existing entry alone, so a node keeps its first partner. If node 1 was
    // paired with 2 and now meets 3, ia->second is still 2 and the check fails; bToA_ catches the
    // opposite case, two nodes of a_ meeting one of b_.
    auto [ia, newA] = aToB_.emplace(nx, ny);
    auto [ib, newB] = bToA_.emplace(ny, nx);
    if (ia->second != ny || ib->second != nx) return differ(fmt::format("{}: objects shared differently", where));
    // Queued on the first meeting only, which ends the walk on cycles.
    if (newA) pending_.emplace_back(nx, ny);
    return true;
  }

  bool nodes(NodeId x, NodeId y) {
    const Object& ox = a_.at(x);
    const Object& oy = b_.at(y);
    if (ox.index() != oy.index()) return differ("a class where the other has an array");
    if (const auto* cx = std::get_if<ClassObject>(&ox)) {
      const auto& cy = std::get<ClassObject>(oy);
      if (cx->typeName != cy.typeName || cx->library != cy.library) {
        return differ(fmt::format("class {} vs {}", cx->typeName, cy.typeName));
      }
      if (cx->typed != cy.typed || cx->members.size() != cy.members.size()) {
        return differ(fmt::format("{}: member layouts differ", cx->typeName));
      }
      for (std::size_t i = 0; i < cx->members.size(); ++i) {
        const auto& mx = cx->members[i];
        const auto& my = cy.members[i];
        // Types count only when recorded; the typed flags are already known to match.
        if (mx.name != my.name || (cx->typed && mx.type != my.type)) {
          return differ(fmt::format("{}: member {} vs {}", cx->typeName, mx.name, my.name));
        }
        if (!values(mx.value, my.value, cx->typeName + "." + mx.name)) return false;
      }
      return true;
    }
    const auto& ax = std::get<ArrayObject>(ox);
    const auto& ay = std::get<ArrayObject>(oy);
    if (ax.record != ay.record || ax.shape != ay.shape || ax.lengths != ay.lengths ||
        ax.lowerBounds != ay.lowerBounds || ax.elementType != ay.elementType ||
        ax.elements.size() != ay.elements.size()) {
      return differ("array shapes differ");
    }
    for (std::size_t i = 0; i < ax.elements.size(); ++i) {
      if (!values(ax.elements[i], ay.elements[i], fmt::format("element {}", i))) return false;
    }
    return true;
  }

  const Document& a_;
  const Document& b_;
  std::string* why_;
  std::deque<std::pair<NodeId, NodeId>> pending_;
  std::unordered_map<NodeId, NodeId> aToB_;
  std::unordered_map<NodeId, NodeId> bToA_;
  std::set<std::pair<NodeId, NodeId>> seenPairs_;
};

}  // namespace

bool equivalent(const Document& a, const Document& b, std::string* why) { return Comparer(a, b, why).run(); }

}  // namespace zk::nrbf
