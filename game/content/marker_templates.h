#pragma once
// Templates of the distance markers: a gate across the lane with the score on its banner. The best-score
// marker is gold and carries a title above the score.
#include <string>

#include "engine/core/object_template.h"
#include "game/content/asset_file.h"

namespace zarnok {

// `section` is "score" or "best" in the markers asset.
zk::TemplatePtr makeScoreMarkerTemplate(const AssetFile& asset, const std::string& section, bool bestScore);

}  // namespace zarnok
