#pragma once
// Reachability for tests: the state is whatever the test sets; queries are counted.
#include "platform/reachability/reachability.h"

namespace zk::platform {

class FakeReachability : public ReachabilityBase {
 public:
  explicit FakeReachability(bool reachable = true) : ReachabilityBase(reachable) {}

  bool isReachable() const override {
    queries_++;
    return ReachabilityBase::isReachable();
  }
  void set(bool reachable) { setReachable(reachable); }
  int queries() const { return queries_; }

 private:
  mutable int queries_ = 0;
};

}  // namespace zk::platform
