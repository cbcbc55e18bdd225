/*
 * Turns a list of achievements into the spec of a modal dialog. No UI object is made here until
 * the dialog is opened and calls buildContent with an empty box; that callback keeps its own copy
 * of the list, puts a scroll area and a column in the box, and adds one row per achievement. The
 * small helpers place each part of a row at fixed offsets from one of its corners.
 */
#include "platform/game_services/desktop_achievements_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/ui_object.h"

namespace zk::platform {
namespace {

namespace sprites = ui::sprites;

constexpr float kRowHeight = 118, kRowGap = 12, kRowPad = 22, kBarHeight = 16;
constexpr Color kListBack{0.08f, 0.09f, 0.15f, 1};
constexpr Color kRowBack{0.19f, 0.21f, 0.31f, 1};
constexpr Color kTitle{1, 1, 1, 1};
constexpr Color kSoft{0.7f, 0.74f, 0.84f, 1};
constexpr Color kTrack{0.05f, 0.06f, 0.1f, 1};
constexpr Color kProgress{0.33f, 0.6f, 0.98f, 1};
constexpr Color kDone{0.3f, 0.8f, 0.45f, 1};

// The anchor is also the pivot, so pos is the offset between the same corner of parent and child.
// With {1, 1} a negative x moves inwards from the right edge.
ui::RectTransform* topLeft(World& w, const std::string& name, Transform* parent, Vector2 size, Vector2 pos,
                           Vector2 anchor = {0, 1}) {
  ui::RectTransform* rt = ui::createUiObject(w, name, parent);
  rt->setAnchors(anchor, anchor);
  rt->setPivot(anchor);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  return rt;
}

ui::Label* text(World& w, const std::string& name, Transform* parent, std::string t, float size, Color color,
                Vector2 box, Vector2 pos, ui::Alignment align, Vector2 anchor = {0, 1}) {
  auto* l = topLeft(w, name, parent, box, pos, anchor)->gameObject()->addComponent<ui::Label>();
  l->setRichText(false);
  l->setText(std::move(t));
  l->setFontSize(size);
  l->setColor(color);
  l->setAlignment(align);
  l->setRaycastTarget(false);
  return l;
}

ui::Image* image(World& w, const std::string& name, Transform* parent, Vector2 size, Vector2 pos, ui::SpriteId sprite,
                 Color color) {
  auto* i = topLeft(w, name, parent, size, pos)->gameObject()->addComponent<ui::Image>();
  i->setSprite(sprite);
  i->setColor(color);
  i->setRaycastTarget(false);
  return i;
}

void buildRow(World& w, Transform* rows, const AchievementInfo& a, float width) {
  ui::RectTransform* row = ui::createUiObject(w, a.id, rows);
  row->setSizeDelta({width, kRowHeight});
  auto* back = row->gameObject()->addComponent<ui::Image>();
  back->setSprite(sprites::kPanelSmall);
  back->setColor(kRowBack);
  back->setRaycastTarget(false);  // presses go to the list, which scrolls
  const float inner = width - 2 * kRowPad;
  // Keeps both the text and the bar in range when the caller passes a percent outside 0 to 100.
  const double percent = std::clamp(a.percent, 0.0, 100.0);
  // In a row 764 wide, inner is 720: the title ends at 22 + 500 = 522 and the progress text starts
  // at 764 - 22 - 210 = 532, so they never overlap.
  text(w, "Title", row, a.title, 40, kTitle, {inner - 220, 50}, {kRowPad, -12}, ui::Alignment::MiddleLeft);
  // Rounded down first, since the format alone would show 99.6 as 100% on an achievement that is
  // still locked.
  text(w, "Progress", row, a.completed ? std::string("Unlocked") : fmt::format("{:.0f}%", std::floor(percent)), 34,
       a.completed ? kDone : kSoft, {210, 50}, {-kRowPad, -12}, ui::Alignment::MiddleRight, {1, 1});
  text(w, "Description", row, a.description, 28, kSoft, {inner, 30}, {kRowPad, -58}, ui::Alignment::MiddleLeft);
  // The bar's top is 118 - 16 - 8 = 94 below the row's top, which leaves 8 units under it and 6
  // between it and the description.
  const Vector2 bar{kRowPad, -(kRowHeight - kBarHeight - 8)};
  image(w, "Track", row, {inner, kBarHeight}, bar, sprites::kPanelSmall, kTrack);
  ui::Image* fill =
      image(w, "Fill", row, {inner, kBarHeight}, bar, sprites::kPanelSmall, a.completed ? kDone : kProgress);
  // The fill has the full size of the track and shows only its left part: 37.5 percent gives an
  // amount of 0.375.
  fill->setType(ui::ImageType::Filled);
  fill->setFillMethod(ui::FillMethod::Horizontal);
  fill->setFillOrigin(ui::OriginHorizontal::Left);
  fill->setFillAmount(float(percent / 100));
}

}  // namespace

std::string achievementsSummary(const std::vector<AchievementInfo>& list) {
  const auto done = std::count_if(list.begin(), list.end(), [](const AchievementInfo& a) { return a.completed; });
  return fmt::format("{} of {} unlocked", done, list.size());
}

ModalDialogSpec achievementsViewSpec(std::vector<AchievementInfo> list) {
  ModalDialogSpec spec;
  spec.rootName = AchievementsView::kRoot;
  spec.title = "Achievements";
  // Reads the list before it is moved into buildContent below; after that move it must not be used
  // here.
  spec.message = list.empty() ? "No achievements yet." : achievementsSummary(list);
  spec.buttons = {{AchievementsView::kClose, "Close", {0.27f, 0.38f, 0.62f, 1}}};
  // Index of the Close button, so the key and the button give the same answer.
  spec.backButton = 0;
  spec.contentHeight = AchievementsView::kListHeight;
  spec.buildContent = [list = std::move(list)](World& w, ui::RectTransform* box) {
    // The list takes the presses on it, so a drag anywhere over it scrolls.
    auto* back = box->gameObject()->addComponent<ui::Image>();
    back->setSprite(sprites::kPanelSmall);
    back->setColor(kListBack);
    back->setRaycastTarget(true);
    auto* scroll = box->gameObject()->addComponent<ui::ScrollArea>();
    ui::RectTransform* rows = ui::createUiObject(w, "Rows", box);
    // Stretched along the box's top edge with the pivot at the top, so the column grows downwards
    // as rows are added.
    rows->setAnchors({0, 1}, {1, 1});
    rows->setPivot({0.5f, 1});
    rows->setSizeDelta({0, 0});
    auto* column = rows->gameObject()->addComponent<ui::LinearLayout>();
    column->setFitContent(true);
    column->setSpacing(kRowGap);
    column->setPadding({kRowGap, kRowGap, kRowGap, kRowGap});
    // sizeDelta is the real width here because the dialog anchors the box to a single point: 788 -
    // 2 * 12 = 764.
    const float width = box->sizeDelta().x - 2 * kRowGap;
    for (const AchievementInfo& a : list) buildRow(w, rows, a, width);
    scroll->setContent(rows);
  };
  return spec;
}

}  // namespace zk::platform
