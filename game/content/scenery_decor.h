#pragma once
// The still things around the pool, baked into one mesh per block: trees, huts, umbrellas and loungers,
// lifeguard towers, lamps, bushes. Each stands on y = 0 of the transform it is added under.
#include <optional>
#include <string_view>

#include "engine/math/matrix4.h"
#include "engine/math/random.h"
#include "engine/render/mesh_builder.h"

namespace zarnok::decor {

enum class Prop { Palm, Pine, Tree, Bush, Hut, Umbrella, Tower, Lamp };

std::optional<Prop> propByName(std::string_view name);

// `random` varies the shape a little (lean, shades) so a row of the same prop does not look stamped.
void addProp(zk::MeshBuilder& b, Prop prop, const zk::Matrix4& base, zk::Random& random);

}  // namespace zarnok::decor
