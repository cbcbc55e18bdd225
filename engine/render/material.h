#pragma once
// How a surface is shaded. Colours multiply the mesh's vertex colours. Shared between renderers through
// shared_ptr, so changing a shared material changes every object that uses it, as designers expect.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/color.h"

namespace zk {

enum class BlendMode : uint8_t {
  Opaque,    // depth-written, drawn first
  Alpha,     // blended by alpha, drawn after the opaque pass from far to near
  Additive,  // added to what is behind (glows), drawn with the blended pass
};

// Moving waves displaced in the vertex stage: a sum of a few travelling sines in world x/z.
struct WaterWaves {
  float amplitude = 0.12f;    // metres
  float wavelength = 7.0f;    // metres of the longest wave
  float speed = 1.4f;         // metres per second
  float detailDistance = 50;  // waves fade out toward this distance from the camera (see waterPlane)
  Color deepColor{0.03f, 0.38f, 0.58f, 1};
  Color shallowColor{0.2f, 0.78f, 0.86f, 1};
};

class Material {
 public:
  Material();
  explicit Material(Color color, std::string name = {});

  std::string name;
  Color color = Color::white();
  bool lit = true;  // false: colour as is, no light or shade
  BlendMode blend = BlendMode::Opaque;
  bool doubleSided = false;  // draw back faces too (open channels seen from outside)
  bool fog = true;
  float specular = 0;    // strength of the highlight, 0..1
  float shininess = 24;  // highlight exponent
  bool water = false;    // displaced by `waves` and tinted by depth and view angle
  WaterWaves waves;

  bool transparent() const { return blend != BlendMode::Opaque; }
  uint64_t id() const { return id_; }

  static std::shared_ptr<Material> make(Color color, std::string name = {});
  static std::shared_ptr<Material> makeUnlit(Color color, std::string name = {});
  static std::shared_ptr<Material> makeWater(std::string name = "Water");

 private:
  uint64_t id_;
};

}  // namespace zk
