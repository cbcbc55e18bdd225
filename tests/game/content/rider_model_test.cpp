#include "game/content/rider_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/ease.h"
#include "game/content/asset_file.h"

namespace {

using nlohmann::json;
using zarnok::RiderSex;

const std::filesystem::path kRidersDir = zarnok::assetsDir() / "anim" / "riders";

struct Rider {
  zk::World world;
  zk::GameObject* root = nullptr;
  explicit Rider(RiderSex sex) {
    zk::GameObject* holder = world.createObject("Model");
    root = zarnok::buildRider(world, holder, "Rider", {}, sex, zarnok::defaultRiderLook(sex));
  }
};

std::map<std::string, json> clipFiles() {
  std::map<std::string, json> clips;
  for (const auto& entry : std::filesystem::directory_iterator(kRidersDir)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".clip.json")) {
      auto clip = zk::json::readFile(entry.path());
      EXPECT_TRUE(clip) << name;
      if (clip) clips[name] = *clip;
    }
  }
  return clips;
}

zk::Quaternion rotationOf(const json& v) {
  if (v.size() == 4) return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
  return zk::Quaternion::euler(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

// Every part is where the clips look for it, and is drawn: both sexes share the paths.
TEST(RiderModel, BothSexesHaveEveryPartDrawnUnderItsPath) {
  for (RiderSex sex : {RiderSex::Male, RiderSex::Female}) {
    SCOPED_TRACE(int(sex));
    Rider rider(sex);
    for (std::string_view path : zarnok::kRiderBones) {
      zk::Transform* bone = rider.root->transform().find(path);
      ASSERT_NE(bone, nullptr) << path;
      auto* renderer = bone->gameObject()->getComponent<zk::MeshRenderer>();
      ASSERT_NE(renderer, nullptr) << path;
      EXPECT_NE(renderer->mesh(), nullptr) << path;
    }
    // Seated in the tube as the rigid rider was: about a metre and a half to the top of the head.
    zk::Vector3 head = rider.root->transform().find("Pelvis/Torso/Head")->position();
    EXPECT_GT(head.y, 1.0f);
    EXPECT_LT(head.y, 1.4f);
  }
}

// The clip files are well formed and every bone they name exists on both riders, each key list rising in time,
// each rotation three or four numbers, each ease a known one.
TEST(RiderModel, EveryClipIsWellFormedAndPosesOnlyBonesBothRidersHave) {
  Rider male(RiderSex::Male), female(RiderSex::Female);
  auto clips = clipFiles();
  ASSERT_FALSE(clips.empty());
  for (const auto& [name, clip] : clips) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(clip.contains("tracks") && clip["tracks"].is_array() && !clip["tracks"].empty());
    for (const json& track : clip["tracks"]) {
      const std::string bone = track.value("bone", "");
      EXPECT_NE(male.root->transform().find(bone), nullptr) << bone;
      EXPECT_NE(female.root->transform().find(bone), nullptr) << bone;
      int channels = 0;
      for (const char* channel : {"position", "rotation", "scale"}) {
        if (!track.contains(channel)) continue;
        channels++;
        const json& keys = track[channel];
        ASSERT_TRUE(keys.is_array() && !keys.empty()) << bone << " " << channel;
        float last = -1;
        for (const json& key : keys) {
          float t = key.value("t", -1.0f);
          EXPECT_GT(t, last) << bone << " " << channel;
          last = t;
          const size_t n = key["v"].size();
          EXPECT_TRUE(std::string(channel) == "rotation" ? n == 3 || n == 4 : n == 3) << bone << " " << channel;
          if (key.contains("ease")) {
            EXPECT_TRUE(zk::tween::easeFromName(key["ease"].get<std::string>())) << key["ease"];
          }
        }
      }
      EXPECT_GT(channels, 0) << bone;
    }
  }
}

// The controller and its overrides name only clip files that exist, and the overrides only clips the base has.
TEST(RiderModel, TheControllerAndItsOverridesNameExistingClips) {
  auto controller = zk::json::readFile(kRidersDir / "rider.controller.json");
  ASSERT_TRUE(controller);
  const json& clips = (*controller)["clips"];
  for (const auto& [name, file] : clips.items())
    EXPECT_TRUE(std::filesystem::exists(kRidersDir / file.get<std::string>())) << name;
  for (const auto& [state, body] : (*controller)["states"].items())
    if (body.contains("clip")) {
      EXPECT_TRUE(clips.contains(body["clip"].get<std::string>())) << state;
    }
  int overrides = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kRidersDir)) {
    if (!entry.path().filename().string().ends_with(".override.json")) continue;
    overrides++;
    SCOPED_TRACE(entry.path().filename().string());
    auto o = zk::json::readFile(entry.path());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->value("base", ""), "rider.controller.json");
    for (const auto& [name, file] : (*o)["clips"].items()) {
      EXPECT_TRUE(clips.contains(name)) << name;
      EXPECT_TRUE(std::filesystem::exists(kRidersDir / file.get<std::string>())) << name;
    }
  }
  EXPECT_EQ(overrides, 4);  // one per pose family of the skins
}

// A clip writes only the channels it has, so each seat must write every bone any clip moves: otherwise the pose
// of the last trick or lean would stay on after the rider sits back. And the plain seat starts from the built
// pose, so a rider with no animator looks as it does in the seat.
TEST(RiderModel, TheSeatsRestoreEveryBoneOtherClipsMoveAndTheSeatStartsFromTheBuiltPose) {
  auto clips = clipFiles();
  std::set<std::string> moved;
  for (const auto& [name, clip] : clips)
    for (const json& track : clip["tracks"])
      for (const char* channel : {"position", "rotation", "scale"})
        if (track.contains(channel)) moved.insert(track["bone"].get<std::string>() + ":" + channel);
  for (const char* seat : {"sit.clip.json", "sit_hand.clip.json", "sit_animal.clip.json", "sit_banan.clip.json"}) {
    SCOPED_TRACE(seat);
    ASSERT_TRUE(clips.contains(seat));
    std::set<std::string> written;
    for (const json& track : clips[seat]["tracks"])
      for (const char* channel : {"position", "rotation", "scale"})
        if (track.contains(channel)) written.insert(track["bone"].get<std::string>() + ":" + channel);
    for (const std::string& m : moved) EXPECT_TRUE(written.contains(m)) << m;
  }
  for (RiderSex sex : {RiderSex::Male, RiderSex::Female}) {
    Rider rider(sex);
    for (const json& track : clips["sit.clip.json"]["tracks"]) {
      const std::string bone = track["bone"].get<std::string>();
      SCOPED_TRACE(::testing::Message() << int(sex) << " " << bone);
      zk::Transform* t = rider.root->transform().find(bone);
      ASSERT_NE(t, nullptr);
      if (track.contains("rotation")) {
        zk::Quaternion a = rotationOf(track["rotation"][0]["v"]), b = t->localRotation();
        EXPECT_NEAR(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f, 1e-4f);
      }
      if (track.contains("position")) {
        const json& v = track["position"][0]["v"];
        zk::Vector3 p = t->localPosition();
        EXPECT_NEAR(v[0].get<float>(), p.x, 1e-4f);
        EXPECT_NEAR(v[1].get<float>(), p.y, 1e-4f);
        EXPECT_NEAR(v[2].get<float>(), p.z, 1e-4f);
      }
    }
  }
}

// A look recolours the parts of each slot, on a built rider, without a rebuild.
TEST(RiderModel, ALookRecoloursEachSlotsParts) {
  Rider rider(RiderSex::Female);
  zarnok::RiderLook look{{0.1f, 0, 0, 1}, {0, 0.2f, 0, 1}, {0, 0, 0.3f, 1}, {0.4f, 0.4f, 0, 1}};
  zarnok::applyRiderLook(*rider.root, look);
  const std::vector<std::pair<const char*, zk::Color>> expected{
      {"Pelvis/Torso/Head", look.skin}, {"Pelvis/Torso/ArmR/ForearmR/HandR", look.skin},
      {"Pelvis/Torso", look.shirt},     {"Pelvis", look.shorts},
      {"Pelvis/ThighL", look.shorts},   {"Pelvis/Torso/Head/Hair", look.hair},
  };
  for (const auto& [path, color] : expected) {
    auto* renderer = rider.root->transform().find(path)->gameObject()->getComponent<zk::MeshRenderer>();
    EXPECT_EQ(renderer->material()->color, color) << path;
  }
}

}  // namespace
