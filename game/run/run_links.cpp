/*
 * Creates one RunLinks on first use; reset assigns defaults into that object, so references from
 * get() stay valid.
 */
#include "game/run/run_links.h"

#include "engine/core/reset_registry.h"

namespace PlayerControl {

RunLinks& RunLinks::get() {
  static RunLinks* links = [] {
    zk::registerStaticReset([] { RunLinks::reset(); });
    return new RunLinks();
  }();
  return *links;
}

void RunLinks::reset() { get() = RunLinks(); }

}  // namespace PlayerControl
