#pragma once
// The play screen's designer values (assets/ui/play_screen.json): the gear dial's look and the band at the top
// that the header covers during a run.
#include "game/content/asset_file.h"
#include "game/ui/play_screen.h"

namespace zarnok {

struct PlayScreenLayout {
  UI::GearDialLook dial;
  // Height of the header band at the top of the screen, in canvas units; the camera keeps the rider out of it.
  float headerHeight = 300;
};

PlayScreenLayout playScreenLayout(const AssetFile& a);

// An [r, g, b, a] colour in 0..1 at `key`; the default, with a logged warning, when it is anything else.
zk::Color assetColor(const AssetFile& a, const std::string& key, zk::Color def);

}  // namespace zarnok
