/*
 * Checks that an empty behind-player offset list, whether read from the camera asset or cleared on
 * a live camera, yields the one fallback offset and one log message from each place.
 */
#include <gtest/gtest.h>

#include "game/content/asset_file.h"
#include "game/content/run_tuning.h"
#include "game/run/player_camera.h"
#include "tests/support/world_fixture.h"

namespace zarnok {
namespace {

using PlayerControl::PlayerCameraConfig;

class RunTuningTest : public zk::testing::WorldFixture {};

TEST_F(RunTuningTest, AnEmptyBehindPlayerListGetsOneFallbackOffsetWithOneMessage) {
  const std::vector<zk::Vector3> fallback{PlayerCameraConfig::kFallbackBehindPlayerOffset};
  const char* message = "the behind-player offset list is empty; using (0, 4, -10)";

  PlayerCameraConfig fromAsset =
      cameraConfig(AssetFile("camera.json", {{"offsetListBehindPlayer", nlohmann::json::array()}}));
  EXPECT_EQ(fromAsset.OffsetList_behindPlayer, fallback);
  EXPECT_EQ(logs_.count(std::string("camera.json key 'offsetListBehindPlayer': ") + message), 1u);

  // A configuration replaced after the camera was made.
  auto* camera = make("Camera")->addComponent<PlayerControl::PlayerCamera>();
  // Emptied after addComponent, so the asset reader's fallback cannot help here; Reset() has to
  // supply the offset itself.
  camera->_config.OffsetList_behindPlayer.clear();
  camera->Reset();
  EXPECT_EQ(camera->targetOffset(), fallback[0]);
  EXPECT_EQ(logs_.count(std::string("PlayerCamera: ") + message), 1u);
  // The bare text also matches inside both prefixed lines, 1 + 1 = 2, so a further report under
  // another prefix would fail here.
  EXPECT_EQ(logs_.count(message), 2u) << "the same message from both places";
}

}  // namespace
}  // namespace zarnok
