/*
 * Creates the shared links on first use; a reset restores defaults in place, so held references
 * stay valid.
 */
#include "game/world/score_links.h"

#include "engine/core/reset_registry.h"

namespace WorldGeneration {

ScoreLinks& ScoreLinks::get() {
  static ScoreLinks* links = [] {
    zk::registerStaticReset([] { ScoreLinks::reset(); });
    return new ScoreLinks();
  }();
  return *links;
}

void ScoreLinks::reset() { get() = ScoreLinks(); }

}  // namespace WorldGeneration
