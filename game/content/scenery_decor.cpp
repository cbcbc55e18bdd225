/*
 * Adds simple scenery shapes to a mesh builder that the caller owns, so many props can end up in
 * one mesh. propByName turns a name into a Prop, and addProp hands the builder to the function
 * that draws it. Those functions set a colour and a transform before adding a shape, because the
 * builder keeps both until they are changed. Props are laid out around their own origin with the
 * ground at y = 0, and at() carries the pieces to the place given by base. Variation comes from
 * the caller's random source, so adding or removing a draw changes the props built after it.
 */
#include "game/content/scenery_decor.h"

#include <array>
#include <utility>

#include "engine/render/primitive_meshes.h"

namespace zarnok::decor {
namespace {

using zk::Color;
using zk::Matrix4;
using zk::Quaternion;
using zk::Vector3;

// The base comes first in the product, so a piece is scaled, turned and moved within the prop
// before the whole prop is placed.
Matrix4 at(const Matrix4& base, Vector3 p, Quaternion r = Quaternion::identity(), Vector3 s = Vector3::one()) {
  return base * Matrix4::trs(p, r, s);
}

// One factor scales red, green and blue together, so the brightness varies but the hue stays. With
// a spread of 0.15, kLeaf's green of 0.62 lands between about 0.53 and 0.71. Alpha is untouched.
Color shade(Color c, zk::Random& random, float spread = 0.08f) {
  float k = 1 + random.range(-spread, spread);
  return {c.r * k, c.g * k, c.b * k, c.a};
}

const Color kTrunk{0.5f, 0.36f, 0.22f, 1};
const Color kLeaf{0.24f, 0.62f, 0.26f, 1};
const Color kNeedle{0.12f, 0.4f, 0.22f, 1};
const Color kWhite{0.96f, 0.96f, 0.94f, 1};

void palm(zk::MeshBuilder& b, const Matrix4& base, zk::Random& random) {
  // A trunk of leaning segments, then a crown of drooping leaves.
  float lean = random.range(4.0f, 12.0f);
  // The foot of the next trunk segment. After the loop it is the top of the trunk, where the
  // leaves and the small spheres are attached.
  Vector3 p;
  b.setColor(shade(kTrunk, random));
  const int segments = 5;
  const float segment = 1.3f;
  for (int i = 0; i < segments; i++) {
    // The tilt grows with height, so the trunk curves: a lean of 10 gives 2, 4, 6, 8 and 10
    // degrees.
    Quaternion tilt = Quaternion::euler(0, 0, -lean * float(i + 1) / segments);
    Vector3 mid = p + tilt * Vector3(0, segment * 0.5f, 0);
    b.setTransform(at(base, mid, tilt));
    // The radius shrinks from 0.24 to 0.16, and the extra 5% of length closes the cracks where the
    // tilt changes.
    zk::meshes::addCylinder(b, 0.24f - 0.02f * float(i), segment * 1.05f, 10, true);
    p += tilt * Vector3(0, segment, 0);
  }
  b.setColor(shade(kLeaf, random));
  for (int i = 0; i < 7; i++) {
    // Leaves are about 51 degrees apart, and the jitter of up to 10 either way keeps them in
    // order, with 31 degrees as the smallest step. The droop is applied before the turn, so a leaf
    // dips along its own direction.
    Quaternion r = Quaternion::euler(0, float(i) * 360.0f / 7 + random.range(-10.0f, 10.0f), 0) *
                   Quaternion::euler(random.range(18.0f, 35.0f), 0, 0);
    // Half the leaf's length of 2.8 is 1.4, so this puts its inner end at the trunk's top.
    b.setTransform(at(base, p + r * Vector3(0, 0, 1.4f), r));
    zk::meshes::addBox(b, {0.9f, 0.08f, 2.8f});
  }
  b.setColor({0.45f, 0.3f, 0.15f, 1});
  for (int i = 0; i < 3; i++) {
    Quaternion r = Quaternion::euler(0, float(i) * 120.0f, 0);
    b.setTransform(at(base, p + r * Vector3(0.25f, -0.25f, 0)));
    zk::meshes::addSphere(b, 0.18f, 8, 6);
  }
}

void pine(zk::MeshBuilder& b, const Matrix4& base, zk::Random& random) {
  float h = random.range(5.5f, 8.0f);
  b.setColor(shade(kTrunk, random));
  b.setTransform(at(base, {0, h * 0.15f, 0}));
  zk::meshes::addCylinder(b, 0.3f, h * 0.3f, 8, false);
  b.setColor(shade(kNeedle, random));
  // Pairs of height, as a share of h, and radius for a pine 7 high. The radius scales with h: the
  // lowest tier's 2.4 becomes about 1.89 at 5.5 and 2.74 at 8. The tiers are 0.42 h tall but at
  // most 0.23 h apart, so they overlap.
  const std::array<std::pair<float, float>, 3> tiers{{{0.25f, 2.4f}, {0.48f, 1.9f}, {0.7f, 1.3f}}};
  for (auto [y, r] : tiers) {
    b.setTransform(at(base, {0, h * y, 0}));
    zk::meshes::addCone(b, r * h / 7, h * 0.42f, 10);
  }
}

void tree(zk::MeshBuilder& b, const Matrix4& base, zk::Random& random) {
  float h = random.range(3.5f, 5.0f);
  b.setColor(shade(kTrunk, random));
  b.setTransform(at(base, {0, h * 0.3f, 0}));
  zk::meshes::addCylinder(b, 0.28f, h * 0.6f, 8, false);
  b.setColor(shade(kLeaf, random, 0.15f));
  // The crown's underside is at 0.8 h - 0.42 h * 0.85, about 0.44 h, so the trunk, which ends at
  // 0.6 h, finishes inside it.
  b.setTransform(at(base, {0, h * 0.8f, 0}, Quaternion::euler(0, random.range(0.0f, 90.0f), 0), {1, 0.85f, 1}));
  zk::meshes::addIcosphere(b, h * 0.42f, 1, true);
}

void bush(zk::MeshBuilder& b, const Matrix4& base, zk::Random& random) {
  // The shade is drawn once, so the three overlapping blobs read as one bush.
  b.setColor(shade({0.3f, 0.58f, 0.25f, 1}, random, 0.15f));
  for (int i = 0; i < 3; i++) {
    Vector3 p{random.range(-0.7f, 0.7f), 0.5f, random.range(-0.7f, 0.7f)};
    b.setTransform(at(base, p, Quaternion::identity(), {1, 0.75f, 1}));
    zk::meshes::addIcosphere(b, random.range(0.6f, 0.9f), 1, true);
  }
}

void hut(zk::MeshBuilder& b, const Matrix4& base, zk::Random& random) {
  b.setColor({0.55f, 0.4f, 0.25f, 1});
  for (float x : {-1.3f, 1.3f})
    for (float z : {-1.3f, 1.3f}) {
      b.setTransform(at(base, {x, 1.1f, z}));
      zk::meshes::addBox(b, {0.18f, 2.2f, 0.18f});
    }
  b.setColor(shade({0.93f, 0.86f, 0.7f, 1}, random));
  // The walls stop at 1.2 while the posts go on to 2.2, which leaves the hut open below the roof.
  b.setTransform(at(base, {0, 0.6f, 0}));
  zk::meshes::addBox(b, {2.6f, 1.2f, 2.6f});
  b.setColor(shade({0.82f, 0.7f, 0.42f, 1}, random));
  // A cone with four sides is a pyramid, and the 45 degree turn lines its edges up with the walls.
  // Its radius of 2.6 is measured to the corners, so the eaves are about 1.84 from the middle,
  // beyond the posts.
  b.setTransform(at(base, {0, 2.2f, 0}, Quaternion::euler(0, 45, 0)));
  zk::meshes::addCone(b, 2.6f, 1.5f, 4);
}

void umbrella(zk::MeshBuilder& b, const Matrix4& base, zk::Random& random) {
  static const std::array<Color, 4> canopies{
      {{0.95f, 0.3f, 0.25f, 1}, {0.98f, 0.8f, 0.2f, 1}, {0.2f, 0.55f, 0.95f, 1}, {0.95f, 0.5f, 0.75f, 1}}};
  b.setColor(kWhite);
  b.setTransform(at(base, {0, 1.1f, 0}));
  zk::meshes::addCylinder(b, 0.05f, 2.2f, 6, false);
  // The casts ask for a whole number. The index relies on the upper end, 4, not being drawn.
  b.setColor(canopies[size_t(random.range(0, int(canopies.size())))]);
  b.setTransform(at(base, {0, 2.0f, 0}));
  zk::meshes::addCone(b, 1.5f, 0.5f, 8);
  // A lounger beside it, facing the water.
  b.setColor(kWhite);
  b.setTransform(at(base, {1.0f, 0.25f, 0.2f}, Quaternion::euler(0, 90, 0)));
  zk::meshes::addBox(b, {0.7f, 0.12f, 1.9f});
  // The tilt is applied first, about the backrest's own width, and then the same 90 degree turn as
  // the seat's.
  b.setTransform(at(base, {1.8f, 0.45f, 0.2f}, Quaternion::euler(0, 90, 0) * Quaternion::euler(-35, 0, 0)));
  zk::meshes::addBox(b, {0.7f, 0.1f, 0.7f});
  for (float dz : {-0.7f, 0.7f}) {
    // The legs are not turned, so the offset runs along x, which is the lounger's length after its
    // turn: they stand at 0.3 and 1.7.
    b.setTransform(at(base, {1.0f + dz, 0.1f, 0.2f}));
    zk::meshes::addBox(b, {0.08f, 0.2f, 0.6f});
  }
}

// Nothing is drawn from the random source, so towers are identical and do not disturb the
// variation of other props.
void tower(zk::MeshBuilder& b, const Matrix4& base, zk::Random&) {
  b.setColor(kWhite);
  for (float x : {-0.8f, 0.8f})
    for (float z : {-0.8f, 0.8f}) {
      b.setTransform(at(base, {x, 1.5f, z}));
      zk::meshes::addBox(b, {0.14f, 3.0f, 0.14f});
    }
  b.setTransform(at(base, {0, 3.05f, 0}));
  zk::meshes::addBox(b, {2.0f, 0.12f, 2.0f});
  b.setColor({0.92f, 0.22f, 0.2f, 1});
  b.setTransform(at(base, {0, 3.6f, -0.5f}));
  zk::meshes::addBox(b, {1.8f, 1.0f, 0.9f});
  b.setColor(kWhite);
  b.setTransform(at(base, {0, 4.4f, 0}, Quaternion::euler(0, 45, 0)));
  zk::meshes::addCone(b, 1.6f, 0.8f, 4);
  // The ladder toward the water.
  b.setColor({0.6f, 0.6f, 0.62f, 1});
  for (float x : {-0.35f, 0.35f}) {
    // Leaning by 20 degrees, a rail 3.2 long covers about 3 in height, from the ground to the
    // platform.
    b.setTransform(at(base, {x, 1.5f, 1.4f}, Quaternion::euler(-20, 0, 0)));
    zk::meshes::addBox(b, {0.06f, 3.2f, 0.06f});
  }
}

void lamp(zk::MeshBuilder& b, const Matrix4& base, zk::Random&) {
  b.setColor({0.25f, 0.27f, 0.3f, 1});
  b.setTransform(at(base, {0, 2.0f, 0}));
  zk::meshes::addCylinder(b, 0.07f, 4.0f, 6, false);
  b.setTransform(at(base, {0, 4.0f, 0}));
  zk::meshes::addBox(b, {0.5f, 0.12f, 0.5f});
  b.setColor({1.0f, 0.93f, 0.65f, 1});
  // The bulb's top is at 4.0, inside the lamp's cap, so no gap shows between them.
  b.setTransform(at(base, {0, 3.8f, 0}));
  zk::meshes::addSphere(b, 0.2f, 8, 6);
}

}  // namespace

// Matches the whole name, case included, and gives nullopt for any other. A new prop needs an
// entry here as well as a case in addProp, and the array's size has to grow with it.
std::optional<Prop> propByName(std::string_view name) {
  static const std::array<std::pair<std::string_view, Prop>, 8> names{{{"palm", Prop::Palm},
                                                                       {"pine", Prop::Pine},
                                                                       {"tree", Prop::Tree},
                                                                       {"bush", Prop::Bush},
                                                                       {"hut", Prop::Hut},
                                                                       {"umbrella", Prop::Umbrella},
                                                                       {"tower", Prop::Tower},
                                                                       {"lamp", Prop::Lamp}}};
  for (auto [n, p] : names)
    if (n == name) return p;
  return std::nullopt;
}

void addProp(zk::MeshBuilder& b, Prop prop, const zk::Matrix4& base, zk::Random& random) {
  switch (prop) {
    case Prop::Palm:
      palm(b, base, random);
      break;
    case Prop::Pine:
      pine(b, base, random);
      break;
    case Prop::Tree:
      tree(b, base, random);
      break;
    case Prop::Bush:
      bush(b, base, random);
      break;
    case Prop::Hut:
      hut(b, base, random);
      break;
    case Prop::Umbrella:
      umbrella(b, base, random);
      break;
    case Prop::Tower:
      tower(b, base, random);
      break;
    case Prop::Lamp:
      lamp(b, base, random);
      break;
  }
  // Clears the last piece's offset and colour, which the caller's next shape would otherwise
  // inherit. The builder is left at base, not at the transform it had before the call.
  b.setTransform(base);
  b.setColor(Color::white());
}

}  // namespace zarnok::decor
