/*
 * Builds modal dialogs out of UI objects and runs each one until it is answered, dismissed or
 * destroyed. openModalDialog lays the panel out from the top down and pushes the dialog on the
 * world's ModalDialogStack; every ending takes it off again. The endings share answered_ as a
 * latch, so a handler runs at most once. ModalDialogSlot wraps this for an owner that may outlive
 * the world, and checks a weak life token before it touches the world or the dialog.
 */
#include "platform/dialogs/modal_dialog.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"

namespace zk::platform {
namespace {

namespace sprites = ui::sprites;

// Canvas units. The panel fits a landscape canvas (1080 units high) with three buttons.
constexpr float kPanelWidth = 900, kPad = 56, kTitleHeight = 90, kGap = 24, kMessageHeight = 190;
constexpr float kButtonWidth = 760, kButtonHeight = 124, kButtonGap = 26;
constexpr Color kShade{0, 0, 0, 0.62f};
constexpr Color kPanelColor{0.13f, 0.15f, 0.23f, 1};
constexpr Color kShadow{0, 0, 0, 0.45f};
constexpr Color kTitleColor{1, 1, 1, 1};
constexpr Color kMessageColor{0.82f, 0.85f, 0.92f, 1};

// Anchor and pivot are both the top centre, so y is the distance from the parent's top edge down
// to the box's own top edge.
ui::RectTransform* box(World& w, std::string name, Transform* parent, Vector2 size, float y) {
  ui::RectTransform* rt = ui::createUiObject(w, std::move(name), parent);
  rt->setAnchors({0.5f, 1}, {0.5f, 1});
  rt->setPivot({0.5f, 1});
  rt->setSizeDelta(size);
  rt->setAnchoredPosition({0, -y});
  return rt;
}

// Rich text is off, so markup characters in a caller's title or message show as typed. The label
// ignores raycasts so that it cannot take a press meant for the button under it.
ui::Label* text(World& w, std::string name, Transform* parent, std::string t, float size, Color color, Vector2 box_,
                float y) {
  ui::RectTransform* rt = box(w, std::move(name), parent, box_, y);
  auto* l = rt->gameObject()->addComponent<ui::Label>();
  l->setRichText(false);
  l->setText(std::move(t));
  l->setFontSize(size);
  l->setColor(color);
  l->setWrap(true);
  l->setRaycastTarget(false);
  return l;
}

}  // namespace

// Works from any position in the stack and does nothing when the dialog is not there, so onDestroy
// may repeat the call after answer or dismiss.
void ModalDialogStack::remove(ModalDialog* d) { open_.erase(std::remove(open_.begin(), open_.end(), d), open_.end()); }

void ModalDialog::answer(int index) {
  if (answered_) return;
  answered_ = true;
  World& w = world();
  w.system<ModalDialogStack>().remove(this);
  // The handler is still read from this component below, so this relies on destroy() leaving the
  // component alive until the method is done.
  w.destroy(gameObject());
  // The handler may open the next dialog (or ask this one's owner again): the answer is over by then.
  if (auto h = std::exchange(handler_, nullptr)) h(index);
}

void ModalDialog::dismiss() {
  if (answered_) return;
  answered_ = true;
  handler_ = nullptr;
  world().system<ModalDialogStack>().remove(this);
  world().destroy(gameObject());
}

void ModalDialog::update() {
  // Only the top dialog hears it. Updates run in creation order, so the top one, made last, goes last: the
  // key cannot reach a second dialog in the same frame.
  if (answered_ || backButton_ < 0 || !world().input().keyDown(Key::Back)) return;
  ModalDialogStack& stack = world().system<ModalDialogStack>();
  if (stack.top() != this) return;
  // Recorded before answering, because the handler may already ask tookBackKeyIn. It lives on the
  // stack since the dialog is on its way out.
  stack.backKeyFrame_ = world().time().frameCount;
  answer(backButton_);
}

void ModalDialog::onDestroy() {
  // Destroyed without an answer (the world torn down, or a caller clearing the screen): nobody is told.
  answered_ = true;
  handler_ = nullptr;
  // Unlike the other endings this one accepts a world without a stack, which it can meet during
  // teardown.
  if (auto* stack = world().findSystem<ModalDialogStack>()) stack->remove(this);
}

ModalDialogSlot::~ModalDialogSlot() {
  // The dialog's buttons call into the service that owns this slot: they must not outlive it.
  if (world() && dialog_) dialog_->dismiss();
}

void ModalDialogSlot::attach(World& world) {
  // The address alone is not enough: a new world may be allocated where the old one was, and then
  // only the expired token tells them apart.
  if (world_ == &world && !life_.expired()) return;
  // The parameter hides the member function of the same name, hence this->.
  if (this->world() && dialog_) dialog_->dismiss();
  world_ = &world;
  life_ = world.system<ModalDialogStack>().lifeToken();
  dialog_ = nullptr;
}

World* ModalDialogSlot::world() const { return life_.expired() ? nullptr : world_; }

// An answered dialog counts as closed even while dialog_ still points to it, so a handler can open
// the next dialog through the same slot.
bool ModalDialogSlot::isOpen() const {
  ModalDialog* d = world() ? dialog_.get() : nullptr;
  return d && !d->answered();
}

bool ModalDialogSlot::open(const ModalDialogSpec& spec, std::function<void(int)> answered) {
  World* w = world();
  if (!w) {
    log::get("dialogs")->warn("{} not shown: no world to show it in", spec.rootName);
    return false;
  }
  if (isOpen()) return false;
  dialog_ = openModalDialog(*w, spec, std::move(answered));
  return true;
}

// The handler has already run when this returns true. The index is passed on without a range
// check.
bool ModalDialogSlot::answer(int index) {
  if (!isOpen()) return false;
  dialog_->answer(index);
  return true;
}

ModalDialog* openModalDialog(World& w, const ModalDialogSpec& spec, std::function<void(int)> answered) {
  // The batch must be closed by endBatch below, so an early return added in between has to close
  // it too.
  w.beginBatch();
  ui::Canvas* canvas = ui::createCanvas(w, spec.rootName, ModalDialogSpec::kSortingOrder);
  Transform* root = &canvas->transform();
  w.dontDestroyOnLoad(canvas->gameObject());

  // Every press that misses the panel lands here and goes no further.
  ui::RectTransform* blockerRt = ui::createUiObject(w, "Blocker", root);
  blockerRt->setAnchors({0, 0}, {1, 1});
  blockerRt->setSizeDelta({0, 0});
  auto* blocker = blockerRt->gameObject()->addComponent<ui::Image>();
  blocker->setColor(kShade);
  blocker->setRaycastTarget(true);

  const size_t n = spec.buttons.size();
  // Without the test for zero, n - 1 would wrap round to a huge unsigned number. Three buttons
  // take 3 * 124 + 2 * 26 = 424.
  const float buttonsHeight = n ? float(n) * kButtonHeight + float(n - 1) * kButtonGap : 0;
  const bool content = spec.buildContent && spec.contentHeight > 0;
  const float contentHeight = content ? spec.contentHeight + kGap : 0;
  // Must add up the same steps as y below. Three buttons and no content give 56 + 90 + 24 + 190 +
  // 24 + 0 + 424 + 56 = 864.
  const float height = kPad + kTitleHeight + kGap + kMessageHeight + kGap + contentHeight + buttonsHeight + kPad;
  ui::RectTransform* shadowRt = ui::createUiObject(w, "Shadow", root);
  shadowRt->setSizeDelta({kPanelWidth + 12, height + 12});
  shadowRt->setAnchoredPosition({0, -12});
  auto* shadow = shadowRt->gameObject()->addComponent<ui::Image>();
  shadow->setSprite(sprites::kPanel);
  shadow->setColor(kShadow);
  shadow->setRaycastTarget(false);
  ui::RectTransform* panelRt = ui::createUiObject(w, "Panel", root);
  panelRt->setSizeDelta({kPanelWidth, height});
  auto* panel = panelRt->gameObject()->addComponent<ui::Image>();
  panel->setSprite(sprites::kPanel);
  panel->setColor(kPanelColor);
  panel->setRaycastTarget(false);  // the blocker under it takes what the buttons do not

  const float inner = kPanelWidth - 2 * kPad;
  // Running offset from the panel's top: the title sits at 56, the message at 170, and the content
  // or the first button at 384.
  float y = kPad;
  text(w, "Title", panelRt, spec.title, 60, kTitleColor, {inner, kTitleHeight}, y);
  y += kTitleHeight + kGap;
  text(w, "Message", panelRt, spec.message, 42, kMessageColor, {inner, kMessageHeight}, y);
  y += kMessageHeight + kGap;
  if (content) {
    spec.buildContent(w, box(w, "Content", panelRt, {inner, spec.contentHeight}, y));
    y += contentHeight;
  }

  // The component sits on the canvas root, so the object that answer() destroys is the root and
  // not just the panel.
  auto* dialog = canvas->gameObject()->addComponent<ModalDialog>();
  dialog->handler_ = std::move(answered);
  dialog->backButton_ = spec.backButton;
  for (size_t i = 0; i < n; i++) {
    const ModalButton& b = spec.buttons[i];
    ui::RectTransform* rt = box(w, b.name, panelRt, {kButtonWidth, kButtonHeight}, y);
    y += kButtonHeight + kButtonGap;
    auto* face = rt->gameObject()->addComponent<ui::Image>();
    face->setSprite(sprites::kPanelSmall);
    face->setColor(b.color);
    auto* button = rt->gameObject()->addComponent<ui::Button>();
    const int index = int(i);
    button->onClick.addListener([dialog, index] { dialog->answer(index); }, dialog);
    ui::Label* label = text(w, "Text", rt, b.text, 46, kTitleColor, {kButtonWidth - 40, kButtonHeight}, 0);
    ui::RectTransform* lrt = label->gameObject()->transformAs<ui::RectTransform>();
    // Moves the label from the top placement that text() gave it to the middle of the button.
    lrt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    lrt->setPivot({0.5f, 0.5f});
    lrt->setAnchoredPosition({0, 0});
    label->setWrap(false);
  }
  // The stack holds plain pointers, so each way a dialog can end must remove its entry. Being last
  // makes this dialog the top one.
  w.system<ModalDialogStack>().open_.push_back(dialog);
  w.endBatch();
  return dialog;
}

}  // namespace zk::platform
