#pragma once
// A clip: keyframes over named child transforms. Immutable once loaded, shared by every animator playing it.
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/ease.h"

namespace zk::anim {

// v holds x, y, z (and w for rotations); ease shapes the segment from this key to the next.
struct Key {
  float t = 0;
  float v[4] = {0, 0, 0, 1};
  tween::Ease ease = tween::Ease::Linear;
};

struct Track {
  std::string bone;  // path under the animated object
  std::vector<Key> position, rotation, scale;
};

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
};

struct Clip {
  std::string source;  // file it came from, for messages
  float length = 1;
  bool loop = false;
  std::vector<Track> tracks;

  // Clip time of a state that has played for `elapsed` seconds: wrapped when looping, held at the end otherwise.
  float localTime(float elapsed) const;
};

// Value of a channel at clip time t (keys must be non-empty and sorted); rotations slerp, the rest lerp.
Vector3 sampleVector(const std::vector<Key>& keys, float t);
Quaternion sampleRotation(const std::vector<Key>& keys, float t);

}  // namespace zk::anim
