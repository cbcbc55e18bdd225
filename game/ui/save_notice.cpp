#include "game/ui/save_notice.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/ui/ui_parts.h"

namespace UI {

void SaveNotice::awake() { zk::ui::attachPointerHandler(*this, *this); }

void SaveNotice::update() {
  if (!open_) return;
  // Real time: a paused game (time scale 0) must not keep the notice up.
  elapsed_ += world().time().unscaledDeltaTime;
  if (elapsed_ >= _duration) Close();
}

void SaveNotice::onPointerDown(const zk::ui::PointerEvent&) { Close(); }

void SaveNotice::Close() {
  if (!open_) return;
  open_ = false;
  // The whole layer goes; nothing else refers to it.
  zk::GameObject* root = gameObject()->transform().root()->gameObject();
  world().destroy(root);
}

SaveNotice* createSaveNotice(zk::World& w, std::string text, int sortingOrder) {
  namespace sprites = zk::ui::sprites;
  zk::ui::Canvas* canvas = zk::ui::createCanvas(w, "SaveNoticeCanvas", sortingOrder);
  // A strip at the top: the start screen's title sits at 72 % of the height and its hint at 30 %, and runs are
  // started (also by the autoplay bot) from the middle of the screen.
  zk::ui::Image* panel = parts::image(w, SaveNotice::kObjectName, &canvas->transform(), sprites::kPanel,
                                      {0.08f, 0.05f, 0.05f, 0.88f}, {1000, 200});
  panel->setRaycastTarget(true);  // takes the taps that land on it, and only those
  zk::ui::RectTransform* rt = parts::rectOf(panel);
  rt->setAnchors({0.5f, 1}, {0.5f, 1});
  rt->setPivot({0.5f, 1});
  rt->setAnchoredPosition({0, -40});
  auto* notice = panel->gameObject()->addComponent<SaveNotice>();
  zk::ui::Label* label = parts::label(w, "Text", rt, std::move(text), 40, {940, 170});
  label->setWrap(true);
  notice->_text = label;
  return notice;
}

}  // namespace UI
