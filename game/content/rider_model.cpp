/*
 * Builds a seated rider as a tree of named objects whose meshes are computed from one sex's body
 * measures, coloured through four shared materials. buildRider makes the root, keeps the materials
 * in a RiderMaterials component on it, then adds the parts from parent to child, so a part moves
 * with the one it hangs from. The limb, torso, head and hand meshes are shifted away from their
 * origin, which serves as the joint they turn about. applyRiderLook finds the materials through
 * the root again and writes only colours. The part names form the paths in kRiderBones, so
 * renaming one here breaks that list and the clips that use it.
 */
#include "game/content/rider_model.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "game/content/scene_building.h"

namespace zarnok {

namespace {

using zk::Color;
using zk::Quaternion;
using zk::Vector3;

// Indexes RiderMaterials::slots and, in the same order, slotNames in buildRider. SlotCount sizes
// both arrays and has to stay last.
enum Slot { Skin, Shirt, Shorts, Hair, SlotCount };

// Holds the rider's four materials so a look can be applied after the build.
class RiderMaterials : public zk::Component {
 public:
  // Filled by buildRider before the first part is made. The renderers hold these same pointers, so
  // replacing a pointer later would not recolour the parts; change the material's colour instead.
  std::shared_ptr<zk::Material> slots[SlotCount];
};

// Body measures of one sex, in metres. The pelvis height is shared (see the header).
struct Build {
  // kMale and kFemale fill these fields by position, so inserting or reordering one shifts the
  // numbers after it without a compile error.
  float hipHalfWidth, pelvisRadius;
  float torsoRadius, torsoLength, shoulderHalfWidth;
  float headRadius;
  float upperArmRadius, upperArmLength, forearmRadius, forearmLength, handRadius;
  // A limb's length is the distance from its joint to the next one: buildRider hangs the shin at
  // -thighLength below the thigh's origin.
  float thighRadius, thighLength, shinRadius, shinLength;
};

constexpr Build kMale{0.11f,  0.17f, 0.17f, 0.6f,   0.23f, 0.19f,  0.065f, 0.3f,
                      0.055f, 0.27f, 0.06f, 0.085f, 0.42f, 0.065f, 0.4f};
constexpr Build kFemale{0.12f,  0.17f, 0.145f, 0.56f, 0.19f, 0.175f, 0.055f, 0.28f,
                        0.047f, 0.25f, 0.052f, 0.08f, 0.4f,  0.058f, 0.38f};

// Relative to the rider's root. The pelvis mesh is flattened to 0.7 of its radius, so its
// underside is at 0.38 - 0.17 * 0.7, about 0.26.
constexpr Vector3 kPelvisPosition{0, 0.38f, -0.05f};

// The seated pose: leaning back a little on the rear of the ring, hands resting on its sides, legs stretched
// over the front. The sit clip starts from these angles.
constexpr Vector3 kTorsoRest{-8, 0, 0};
constexpr Vector3 kArmRest{-35, 0, -18};  // left arm; the right one mirrors y and z
constexpr Vector3 kForearmRest{-40, 0, 0};
// These angles are relative to the parent part, so they add up along a limb: the thigh's -95 and
// the shin's 25 about x leave the shin at roughly -70 to the pelvis.
constexpr Vector3 kThighRest{-95, 0, -6};
constexpr Vector3 kShinRest{25, 0, 0};

// Reflects a pose across the body's middle plane: the turn about x stays, those about y and z
// change sign. kArmRest {-35, 0, -18} becomes {-35, 0, 18} for the right arm.
Vector3 mirrored(Vector3 e) { return {e.x, -e.y, -e.z}; }

// A limb's capsule hanging down from its pivot, so rotating the part swings it about the joint.
std::shared_ptr<zk::Mesh> limb(float radius, float length, const char* name) {
  zk::MeshBuilder b;
  b.setTransform(zk::Matrix4::trs({0, -length * 0.5f, 0}, Quaternion::identity(), Vector3::one()));
  // The added radius makes the capsule reach past the joint at both ends, so neighbouring parts
  // overlap and a bent limb shows no gap. For the male thigh this is 0.42 + 0.085 = 0.505.
  zk::meshes::addCapsule(b, radius, length + radius, 12, 3);
  return b.buildShared(name);
}

// The sphere's centre is raised by 1.05 radii, which puts the origin at the neck; the head then
// nods about the neck and not about its own middle.
std::shared_ptr<zk::Mesh> headMesh(const Build& m) {
  zk::MeshBuilder b;
  b.setTransform(zk::Matrix4::trs({0, m.headRadius * 1.05f, 0}, Quaternion::identity(), {0.92f, 1, 0.96f}));
  zk::meshes::addSphere(b, m.headRadius, 18, 12);
  // A nose, so the facing reads when the head turns.
  b.setTransform(zk::Matrix4::trs({0, m.headRadius, m.headRadius * 0.9f}, Quaternion::identity(), Vector3::one()));
  // The head's depth is scaled to 0.96 radii, while the nose reaches 0.9 + 0.18 = 1.08 radii, so
  // about 0.12 of a radius stands out from the face.
  zk::meshes::addSphere(b, m.headRadius * 0.18f, 8, 6);
  return b.buildShared("RiderHead");
}

// The male rider's cap with its peak forward; the female rider's hair with a ponytail at the back.
std::shared_ptr<zk::Mesh> hairMesh(const Build& m, RiderSex sex) {
  zk::MeshBuilder b;
  // The hair object sits at the head's origin without an offset, so heights here are measured from
  // the neck in head radii, with the head's centre at 1.05.
  const float r = m.headRadius;
  if (sex == RiderSex::Male) {
    b.setTransform(zk::Matrix4::trs({0, r * 1.3f, -r * 0.05f}, Quaternion::identity(), {1.0f, 0.7f, 1.02f}));
    zk::meshes::addSphere(b, r, 18, 8);
    // The peak runs from 0.45 to 1.25 radii forward: its back edge is buried in the cap and its
    // front stands clear of the face.
    b.setTransform(zk::Matrix4::trs({0, r * 1.3f, r * 0.85f}, Quaternion::identity(), Vector3::one()));
    zk::meshes::addBox(b, {r * 1.3f, r * 0.08f, r * 0.8f});
  } else {
    // The top comes to 1.22 + 0.85 = 2.07 radii, just over the head's 2.05, and the shift
    // backwards keeps the hair from covering the face.
    b.setTransform(zk::Matrix4::trs({0, r * 1.22f, -r * 0.1f}, Quaternion::identity(), {1.04f, 0.85f, 1.06f}));
    zk::meshes::addSphere(b, r, 18, 10);
    b.setTransform(zk::Matrix4::trs({0, r * 0.75f, -r * 1.05f}, Quaternion::euler(-25, 0, 0), Vector3::one()));
    zk::meshes::addCapsule(b, r * 0.32f, r * 1.6f, 10, 3);
  }
  return b.buildShared("RiderHair");
}

// The x scale widens the capsule from its radius to the shoulder half-width: for the male 0.23 /
// 0.17 is about 1.35. Raising it by half its length puts the origin at the waist, so the torso
// leans from there.
std::shared_ptr<zk::Mesh> torsoMesh(const Build& m) {
  zk::MeshBuilder b;
  b.setTransform(zk::Matrix4::trs({0, m.torsoLength * 0.5f, 0}, Quaternion::identity(),
                                  {m.shoulderHalfWidth / m.torsoRadius, 1, 0.8f}));
  zk::meshes::addCapsule(b, m.torsoRadius, m.torsoLength, 16, 4);
  return b.buildShared("RiderTorso");
}

// Scaled sideways to cover the tops of both thighs: the male half-width is 0.11 + 0.085 = 0.195.
std::shared_ptr<zk::Mesh> pelvisMesh(const Build& m) {
  zk::MeshBuilder b;
  b.setTransform(zk::Matrix4::trs({0, 0, 0}, Quaternion::identity(),
                                  {(m.hipHalfWidth + m.thighRadius) / m.pelvisRadius, 0.7f, 0.85f}));
  zk::meshes::addSphere(b, m.pelvisRadius, 16, 10);
  return b.buildShared("RiderPelvis");
}

// A shin with its foot at the end, toes up.
std::shared_ptr<zk::Mesh> shinMesh(const Build& m) {
  zk::MeshBuilder b;
  b.setTransform(zk::Matrix4::trs({0, -m.shinLength * 0.5f, 0}, Quaternion::identity(), Vector3::one()));
  zk::meshes::addCapsule(b, m.shinRadius, m.shinLength + m.shinRadius, 12, 3);
  // The foot is 3.4 shin radii long and centred 1.3 ahead, so it runs from 0.4 behind the shin's
  // axis to 3 in front.
  b.setTransform(zk::Matrix4::trs({0, -m.shinLength, m.shinRadius * 1.3f}, Quaternion::identity(), Vector3::one()));
  zk::meshes::addBox(b, {m.shinRadius * 1.6f, m.shinRadius * 1.2f, m.shinRadius * 3.4f});
  return b.buildShared("RiderShin");
}

// The origin is the wrist. The hand reaches 0.4 radii above it, into the forearm, and 2 radii
// below.
std::shared_ptr<zk::Mesh> handMesh(const Build& m) {
  zk::MeshBuilder b;
  b.setTransform(zk::Matrix4::trs({0, -m.handRadius * 0.8f, 0}, Quaternion::identity(), {0.75f, 1.2f, 1}));
  zk::meshes::addSphere(b, m.handRadius, 10, 8);
  return b.buildShared("RiderHand");
}

}  // namespace

// The male look is RiderLook's own member defaults, so changing those changes him; the female look
// replaces all four colours.
RiderLook defaultRiderLook(RiderSex sex) {
  RiderLook look;
  if (sex == RiderSex::Female) {
    look.skin = {0.93f, 0.72f, 0.58f, 1};
    look.shirt = {0.15f, 0.75f, 0.7f, 1};
    look.shorts = {0.95f, 0.85f, 0.25f, 1};
    look.hair = {0.45f, 0.25f, 0.12f, 1};
  }
  return look;
}

zk::GameObject* buildRider(zk::World& w, zk::GameObject* parent, std::string_view name, Vector3 local, RiderSex sex,
                           const RiderLook& look) {
  const Build& m = sex == RiderSex::Male ? kMale : kFemale;
  zk::GameObject* root = parent ? createChild(w, parent, std::string(name), local) : w.createObject(std::string(name));
  // createChild has already placed a parented root; a root object still needs its position.
  if (!parent) root->transform().setLocalPosition(local);
  auto* materials = root->addComponent<RiderMaterials>();
  root->addComponent<zk::anim::Animator>();  // idle until a controller is linked
  const char* slotNames[SlotCount] = {"RiderSkin", "RiderShirt", "RiderShorts", "RiderHair"};
  // New materials are made for each rider, so recolouring one leaves the others alone. The white
  // lasts only until applyRiderLook runs at the end.
  for (int s = 0; s < SlotCount; s++) materials->slots[s] = zk::Material::make(Color::white(), slotNames[s]);

  auto part = [&](zk::GameObject* under, const char* partName, Vector3 at, Vector3 euler,
                  std::shared_ptr<zk::Mesh> mesh, Slot slot) {
    zk::GameObject* go = createChild(w, under, partName, at);
    go->transform().setLocalEulerAngles(euler);
    go->addComponent<zk::MeshRenderer>(std::move(mesh), materials->slots[slot]);
    return go;
  };

  zk::GameObject* pelvis = part(root, "Pelvis", kPelvisPosition, {}, pelvisMesh(m), Shorts);
  // The torso starts 0.3 pelvis radii up, inside the pelvis's half-height of 0.7, so leaning opens
  // no gap at the waist.
  zk::GameObject* torso = part(pelvis, "Torso", {0, m.pelvisRadius * 0.3f, 0}, kTorsoRest, torsoMesh(m), Shirt);
  zk::GameObject* head = part(torso, "Head", {0, m.torsoLength + m.torsoRadius * 0.6f, 0}, {}, headMesh(m), Skin);
  part(head, "Hair", {}, {}, hairMesh(m, sex), Hair);

  const float shoulderY = m.torsoLength + m.torsoRadius * 0.25f;
  // Limb meshes are built once and used on both sides, which works because they are symmetrical
  // left to right. A detail that differs by side would need its own mesh.
  auto upperArm = limb(m.upperArmRadius, m.upperArmLength, "RiderUpperArm");
  auto forearm = limb(m.forearmRadius, m.forearmLength, "RiderForearm");
  auto hand = handMesh(m);
  auto thigh = limb(m.thighRadius, m.thighLength, "RiderThigh");
  auto shin = shinMesh(m);
  for (const char* side : {"L", "R"}) {
    const bool left = side[0] == 'L';
    const float x = left ? -1.0f : 1.0f;  // the rider faces +z, so its left is -x
    auto pose = [left](Vector3 e) { return left ? e : mirrored(e); };
    const std::string s(side);
    // Just outside the shoulder: for the male, 0.23 + 0.065 * 0.6 = 0.269 to either side.
    zk::GameObject* arm =
        part(torso, ("Arm" + s).c_str(), {x * (m.shoulderHalfWidth + m.upperArmRadius * 0.6f), shoulderY, 0},
             pose(kArmRest), upperArm, Shirt);
    zk::GameObject* fore =
        part(arm, ("Forearm" + s).c_str(), {0, -m.upperArmLength, 0}, pose(kForearmRest), forearm, Skin);
    part(fore, ("Hand" + s).c_str(), {0, -m.forearmLength, 0}, {}, hand, Skin);
    zk::GameObject* leg = part(pelvis, ("Thigh" + s).c_str(), {x * m.hipHalfWidth, -m.pelvisRadius * 0.2f, 0.02f},
                               pose(kThighRest), thigh, Shorts);
    part(leg, ("Shin" + s).c_str(), {0, -m.thighLength, 0}, pose(kShinRest), shin, Skin);
  }
  applyRiderLook(*root, look);
  return root;
}

void applyRiderLook(zk::GameObject& rider, const RiderLook& look) {
  auto* materials = rider.getComponent<RiderMaterials>();
  // The materials are looked up on the object passed in, so callers need to pass the root from
  // buildRider, not a part below it.
  if (!materials) {
    zk::log::get("game")->warn("'{}' is not a rider; its look is left as it is", rider.name());
    return;
  }
  materials->slots[Skin]->color = look.skin;
  materials->slots[Shirt]->color = look.shirt;
  materials->slots[Shorts]->color = look.shorts;
  materials->slots[Hair]->color = look.hair;
}

}  // namespace zarnok
