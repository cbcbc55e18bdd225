#pragma once
// Object templates of the generated blocks, built from designer parameters: slide sections (open channels and
// tunnels with their stripes, rings, hoops, splash guards and lights), lake blocks with their water, floor,
// shores, scenery and obstacles, and cloud blocks. Every block's origin is its middle, with its start and end
// markers half a length behind and ahead on the same x and y, so blocks join end to end exactly.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/core/object_template.h"

namespace zarnok {

struct BlockContext {
  std::string asset;  // for messages
  float waterLevel = 0.35f;
};

// Returns null (and logs, naming the asset and tile) when the tile's kind is unknown or its values unusable.
zk::TemplatePtr makeBlockTemplate(const std::string& tileName, const nlohmann::json& tile, const BlockContext& ctx);

}  // namespace zarnok
