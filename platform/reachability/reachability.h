#pragma once
// Network reachability: whether a connection exists now, and a stream of the connectivity state.
// A new subscriber gets the current state, queued, on the dispatcher's next pass; every change after that
// is queued to every subscriber the same way (never delivered inside the call that changed it).
#include <functional>
#include <memory>

#include "engine/reactive/subject.h"
#include "engine/reactive/subscription.h"

namespace zk::platform {

class Reachability {
 public:
  virtual ~Reachability() = default;

  virtual bool isReachable() const = 0;
  virtual rx::Subscription subscribe(std::function<void(bool)> onState) = 0;

  // The process's service, or null before one is installed. Tearing down a world uninstalls it.
  static Reachability* current();
  static std::shared_ptr<Reachability> currentShared();
  static void setCurrent(std::shared_ptr<Reachability> service);
};

// The state and its queued delivery; implementations only decide when the state changes.
class ReachabilityBase : public Reachability {
 public:
  explicit ReachabilityBase(bool reachable) : reachable_(reachable) {}

  bool isReachable() const override { return reachable_; }
  rx::Subscription subscribe(std::function<void(bool)> onState) override;

 protected:
  void setReachable(bool reachable);

 private:
  bool reachable_;
  rx::Subject<bool> changes_;
};

}  // namespace zk::platform
