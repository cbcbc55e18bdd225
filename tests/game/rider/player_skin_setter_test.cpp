/*
 * Checks which tube and which rider hang on the vehicle after the profile changes, after a run
 * reset and after unknown ids. The fixture gives the setter one parent object for the tube and one
 * for the rider. Tests change the profile or fire game events, step the world so that the events
 * are delivered, then read the result from the children of those parents and from recorders on the
 * setter's events.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/rider/player_skin_setter.h"
#include "game/run/game_manager.h"
#include "tests/game/skins/skins_fixture.h"

namespace Skins {
namespace {

using PlayerControl::GameManager;
using PlayerControl::PlayerProfile;
using PlayerControl::testing::Recorder;

class PlayerSkinSetterTest : public testing::SkinsFixture {
 protected:
  void SetUp() override {
    SkinsFixture::SetUp();
    // Both parents are assigned before the batch closes, so the setter has them by the first step.
    world().beginBatch();
    zk::GameObject* vehicle = make("Vehicle");
    skinParent = make("Skin");
    riderParent = make("Character");
    skinParent->transform().setParent(&vehicle->transform(), false);
    riderParent->transform().setParent(&vehicle->transform(), false);
    setter = vehicle->addComponent<PlayerSkinSetter>();
    setter->_parentSkinTo = &skinParent->transform();
    setter->_parentCharacterTo = &riderParent->transform();
    world().endBatch();
    step();
  }
  // The model under the tube's parent, by its object name ("Tube-<id>"); empty when bare.
  std::string worn() const {
    // A second child yields "several", which matches no expected "Tube-<id>", so an old tube left
    // in place fails the check.
    const zk::Transform& t = skinParent->transform();
    return t.childCount() == 1 ? t.child(0)->gameObject()->name() : t.childCount() == 0 ? "" : "several";
  }
  // Two passes: SkinChanged, fired while GameReset is delivered, reaches its listeners on the next one.
  void reset() {
    GameManager::GameReset.Fire();
    step(2);
  }

  zk::GameObject* skinParent = nullptr;
  zk::GameObject* riderParent = nullptr;
  PlayerSkinSetter* setter = nullptr;
};

// The randomiser keeps its stored draw until the next run reset draws again; the vehicle wears the drawn skin and
// SkinChanged names it.
TEST_F(PlayerSkinSetterTest, EveryResetPutsOnTheSelectionAndTheRandomiserDrawsAgain) {
  Recorder<std::string> changed(PlayerSkinSetter::SkinChanged);
  PlayerProfile::UnlockSkin("d500", false);
  PlayerProfile::SelectCharacter("girl", false);
  PlayerProfile::ChangeSkinTo("d500", true);
  step();
  EXPECT_EQ(worn(), "Tube-d500");
  ASSERT_EQ(riderParent->transform().childCount(), 1u);
  EXPECT_EQ(setter->CurrentCharacter()->_id, "girl");

  // The stored draw is fixed to ring before "random" is selected, so the first tube worn under it
  // is known.
  PlayerProfile::ChangeRandomSkinTo("ring");
  PlayerProfile::ChangeSkinTo("random", true);
  step(2);
  EXPECT_EQ(worn(), "Tube-ring") << "the stored draw";
  EXPECT_EQ(changed.values().back(), "ring");
  std::set<std::string> drawn;
  // If the draw between the two skins is even, forty resets leave one of them out about once in
  // 2^39 runs.
  for (int i = 0; i < 40; i++) {
    reset();
    EXPECT_EQ(worn(), "Tube-" + PlayerProfile::CurrentRandomSkin());
    EXPECT_EQ(changed.values().back(), PlayerProfile::CurrentRandomSkin());
    drawn.insert(PlayerProfile::CurrentRandomSkin());
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"ring", "d500"}));
  EXPECT_EQ(PlayerProfile::CurrentSkin(), "random");
  EXPECT_EQ(riderParent->transform().childCount(), 1u) << "one rider at a time";
}

TEST_F(PlayerSkinSetterTest, APopupSelectionWaitsForTheResetAndUnknownIdsChangeNothing) {
  Recorder<std::string> riders(PlayerSkinSetter::CharacterChanged);
  PlayerProfile::ChangeSkinTo("zero", true);
  PlayerProfile::SelectCharacter("boy", false);
  step();
  ASSERT_EQ(worn(), "Tube-zero");
  // Fired by hand, so the profile's own selection is still zero at this point.
  PlayerProfile::CurrentSkinChanged.Fire({"ring", true});  // taken on the new-skin popup
  step();
  EXPECT_EQ(worn(), "Tube-zero");
  // The reset dresses the vehicle from the profile, so the profile must hold ring before it.
  PlayerProfile::ChangeSkinTo("ring", false);
  const size_t ridersBefore = riders.count();
  zk::GameObject* riderBefore = setter->CurrentCharacterDebug;
  reset();
  EXPECT_EQ(worn(), "Tube-ring");
  // The rider is put on again with every tube, so its animation suits the new one.
  EXPECT_EQ(riders.count(), ridersBefore + 1);
  EXPECT_NE(setter->CurrentCharacterDebug, riderBefore);

  zk::GameObject* rider = setter->CurrentCharacterDebug;
  setter->ChangeSkin(std::string("no-such-skin"));
  setter->ChangeCharacter("no-such-rider");
  EXPECT_EQ(worn(), "Tube-ring");
  EXPECT_EQ(setter->CurrentCharacterDebug, rider);
  PlayerProfile::SelectCharacter("girl", true);
  step(2);
  EXPECT_NE(setter->CurrentCharacterDebug, rider);
  // A single child shows that the boy was removed when the girl was put on.
  EXPECT_EQ(riderParent->transform().childCount(), 1u);
  EXPECT_EQ(riders.values().back(), "girl");
}

TEST_F(PlayerSkinSetterTest, WithNothingSelectedTheVehicleWearsTheFirstSkinAndRider) {
  // No test step has selected anything, so the reset has to fall back, and must do so without
  // writing the fallback into the profile.
  reset();
  EXPECT_EQ(worn(), "Tube-zero");
  EXPECT_EQ(riderParent->transform().childCount(), 1u);
  EXPECT_FALSE(PlayerProfile::HasSkinAssigned()) << "shown, not selected";
}

}  // namespace
}  // namespace Skins
