#pragma once
// Templates of the pickups: a faceted gem and a gold coin, each a trigger on a kinematic body so the vehicle's
// collector hears the contact while the pickup flies itself.
#include "engine/core/object_template.h"
#include "game/content/asset_file.h"
#include "game/pickups/pickup_type.h"

namespace zarnok {

// `type` picks the section of the pickups asset: "gem" for hard currency, "coin" for soft currency.
zk::TemplatePtr makePickupTemplate(const AssetFile& asset, Pickups::PickupType type);

}  // namespace zarnok
