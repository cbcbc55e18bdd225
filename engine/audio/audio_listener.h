#pragma once
// The ears of the scene, on the camera. Its volume scales everything the world plays; it is one value per
// world (not per listener), read and set through the statics as the game code expects.
#include "engine/core/component.h"

namespace zk {

class AudioListener : public Component {
 public:
  // The current world's listener volume, 0..1 (1 when no world exists).
  static float volume();
  static void setVolume(float volume);
};

}  // namespace zk
