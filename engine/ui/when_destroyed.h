#pragma once
// Runs a function once when a component is destroyed, whether or not a subclass overrides onDestroy:
// UI components unregister from their rect transform and the canvas system this way.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/disposable.h"

namespace zk::ui {

inline void whenDestroyed(Component& c, std::function<void()> fn) {
  struct Callback : Disposable {
    std::function<void()> fn;
    explicit Callback(std::function<void()> f) : fn(std::move(f)) {}
    void dispose() override {
      if (auto f = std::exchange(fn, nullptr)) f();
    }
    bool disposed() const override { return !fn; }
  };
  c.addDisposable(std::make_shared<Callback>(std::move(fn)));
}

}  // namespace zk::ui
