#pragma once
// Process-wide state that is not tied to a component (static clocks, cached settings) registers a reset
// here; tearing down a world runs every reset, so each world (and test) starts clean.
#include <functional>

namespace zk {

void registerStaticReset(std::function<void()> reset);
void runStaticResets();

}  // namespace zk
