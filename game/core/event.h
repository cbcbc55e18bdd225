#pragma once
// A plain multicast event: handlers added and removed by id, called in the order they were added. Raising it
// with no handler does nothing. Handlers may add or remove handlers while it is raised.
#include <cstdint>
#include <functional>
#include <vector>

namespace PlayerControl {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;

  Id add(Handler h) {
    Id id = nextId_++;
    handlers_.push_back({id, std::move(h)});
    return id;
  }
  void remove(Id id) {
    for (auto& e : handlers_)
      if (e.id == id) e.fn = nullptr;
    dirty_ = true;
    if (depth_ == 0) prune();
  }
  void clear() {
    for (auto& e : handlers_) e.fn = nullptr;
    dirty_ = true;
    if (depth_ == 0) prune();
  }
  void operator()(Args... args) {
    depth_++;
    size_t n = handlers_.size();
    for (size_t i = 0; i < n; i++)
      if (handlers_[i].fn) handlers_[i].fn(args...);
    depth_--;
    if (depth_ == 0) prune();
  }
  size_t size() const {
    size_t k = 0;
    for (auto& e : handlers_)
      if (e.fn) k++;
    return k;
  }

 private:
  struct Entry {
    Id id;
    Handler fn;
  };
  void prune() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(handlers_, [](const Entry& e) { return !e.fn; });
  }
  std::vector<Entry> handlers_;
  Id nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace PlayerControl
