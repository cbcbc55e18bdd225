#include "engine/ui/ui_script_player.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_path.h"
#include "engine/ui/ui_press.h"

namespace zk::ui {

UiScriptPlayer::UiScriptPlayer(UiScript script, bool stopAfterLast)
    : script_(std::move(script)), stopAfterLast_(stopAfterLast) {}

bool UiScriptPlayer::beforeFrame(World& world, uint64_t frame) {
  if (failed()) return false;
  if (stopAfterLast_ && !script_.actions.empty() && frame > script_.actions.back().frame) return false;
  Input& in = world.input();
  for (; next_ < script_.actions.size() && script_.actions[next_].frame <= frame; next_++) {
    const UiScriptAction& a = script_.actions[next_];
    switch (a.kind) {
      case UiScriptAction::Kind::TapPath:
        if (!tapPath(world, a)) return false;
        break;
      case UiScriptAction::Kind::TapPoint: {
        // The reference canvas stretched over the window: the window keeps its aspect, so this is the
        // canvas point itself.
        const Vector2 ref = Canvas::kDefaultReference;
        in.feedTap({a.point.x / ref.x * world.screenWidth(), a.point.y / ref.y * world.screenHeight()});
        break;
      }
      case UiScriptAction::Kind::Key:
        in.feedKeyDown(a.key);
        in.feedKeyUp(a.key);
        break;
      case UiScriptAction::Kind::Screenshot:
        break;
    }
  }
  return true;
}

bool UiScriptPlayer::tapPath(World& world, const UiScriptAction& a) {
  auto fail = [&](const std::string& why) {
    error_ = fmt::format("script line {}, frame {}: tap {}: {}", a.line, a.frame, a.path, why);
    return false;
  };
  CanvasSystem& ui = world.system<CanvasSystem>();
  ui.layout();  // objects made or moved since the last frame's pass stand where the player would see them
  const UiLookup found = findUiObject(ui, a.path);
  switch (found.status) {
    case UiLookup::Status::Missing:
      return fail("no such object on screen");
    case UiLookup::Status::Inactive:
      return fail("the object is inactive");
    case UiLookup::Status::Ambiguous:
      return fail("two objects have this path");
    case UiLookup::Status::Found:
      break;
  }
  const UiPress press = pressOf(ui, found.object);
  if (!press) return fail(press.refusal);
  world.input().feedTap(*press.screen);
  return true;
}

std::filesystem::path UiScriptPlayer::screenshotAfter(uint64_t frame) const {
  // The actions of `frame` were fed before it ran: look back from the next one.
  for (std::size_t i = next_; i-- > 0 && script_.actions[i].frame == frame;)
    if (script_.actions[i].kind == UiScriptAction::Kind::Screenshot) return script_.actions[i].file;
  return {};
}

}  // namespace zk::ui
