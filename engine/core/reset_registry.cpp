/*
 * Collects reset callbacks and runs them in registration order.
 */
#include "engine/core/reset_registry.h"

#include <vector>

namespace zk {
namespace {
std::vector<std::function<void()>>& resets() {
  // Built on first use, so registration works even during static initialisation.
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

void registerStaticReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void runStaticResets() {
  for (auto& r : resets()) r();
}

}  // namespace zk
