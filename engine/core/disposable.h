#pragma once
// Something that can be ended early: subscriptions, running watches. Components dispose what is tied
// to them when they are destroyed.
namespace zk {

class Disposable {
 public:
  virtual ~Disposable() = default;
  virtual void dispose() = 0;
  // Ended already: an owner may drop it.
  virtual bool disposed() const { return false; }
};

}  // namespace zk
