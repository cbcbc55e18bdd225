#include <gtest/gtest.h>

#include "game/core/skin_screen_signals.h"
#include "game/skins/new_skin_queue.h"
#include "tests/support/world_fixture.h"

namespace Skins {
namespace {

using UI::Skins::NewSkinPopUpSignals;

// An announced skin on the ignore list is never shown; when nothing is left to show, the queue closes the popup
// and fires SkinSelect once, a frame later, so the end of the run never waits for a popup that will not come.
class NewSkinQueueTest : public zk::testing::WorldFixture {};

TEST_F(NewSkinQueueTest, IgnoredSkinsAreSkippedAndTheWaitEndsOnceAFrameLater) {
  struct Case {
    const char* name;
    std::vector<const char*> announced;  // in one frame
    bool takeAndFinish;                  // the popup shows what it can, then is done
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"one ignored skin", {"gold"}, false, {}},
      {"two ignored skins", {"gold", "ruby"}, false, {}},
      {"an ignored and a shown skin", {"gold", "duck"}, true, {"duck"}},
      {"a shown skin", {"duck"}, true, {"duck"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* q = make("Popup")->addComponent<NewSkinQueue>();
    q->_ignoredSkins = {"gold", "ruby"};
    int selects = 0, closes = 0;
    q->closePopup = [&] { closes++; };
    NewSkinPopUpSignals::SkinSelect.add([&] { selects++; });
    step();
    for (const char* id : c.announced) q->Announce({id, false});
    EXPECT_EQ(selects, 0) << "never in the frame of the announcement";
    std::vector<std::string> shown;
    if (c.takeAndFinish) {
      while (auto id = q->TakeNext()) shown.push_back(*id);
      step();
      EXPECT_EQ(selects, 0) << "a shown skin waits for the player";
      q->Finish();
    }
    EXPECT_EQ(shown, c.shown);
    step();
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(closes, 1);
    step();
    EXPECT_EQ(selects, 1) << "once";
    NewSkinPopUpSignals::SkinSelect.clear();
    world().destroyImmediate(q->gameObject());
  }
}

}  // namespace
}  // namespace Skins
