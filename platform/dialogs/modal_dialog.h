#pragma once
// A modal dialog of the game's own UI: a canvas above every other layer, a full-screen blocker that takes
// every press the panel does not, and a panel with a title, a message and a column of buttons. The first
// answer (a button, or the back key for the top-most dialog) destroys the dialog, then reports which
// button; later presses in the same frame are ignored. Objects are named for scripts:
// "<root>/Panel/<button name>".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world_system.h"
#include "engine/math/color.h"

namespace zk {
class World;
}

namespace zk::ui {
class RectTransform;
}

namespace zk::platform {

struct ModalButton {
  std::string name;  // the object's name, e.g. "RateButton"
  std::string text;
  Color color;
};

struct ModalDialogSpec {
  std::string rootName;  // the canvas root, e.g. "RateUsDialog"
  std::string title, message;
  std::vector<ModalButton> buttons;  // top to bottom
  int backButton = -1;  // the answer the back key gives (it need not be a button's); -1: the back key does nothing
  // Room of the dialog's own between the message and the buttons (a list, say): `buildContent` fills the
  // box "<root>/Panel/Content", contentHeight units high and as wide as the message.
  float contentHeight = 0;
  std::function<void(World& world, ui::RectTransform* box)> buildContent;
  static constexpr int kSortingOrder = 900;  // above everything, the full-screen video player included
};

class ModalDialog : public Component {
 public:
  // Answers with button `index` unless already answered: closes the dialog, then calls the handler.
  void answer(int index);
  // Closes without an answer: the handler is never called.
  void dismiss();
  bool answered() const { return answered_; }

  void update() override;
  void onDestroy() override;

 private:
  friend ModalDialog* openModalDialog(World& world, const ModalDialogSpec& spec,
                                      std::function<void(int index)> answered);
  std::function<void(int)> handler_;
  int backButton_ = -1;
  bool answered_ = false;
};

// Builds the dialog in `world` (it survives scene loads) and returns it.
ModalDialog* openModalDialog(World& world, const ModalDialogSpec& spec, std::function<void(int index)> answered);

// One dialog at a time in the world a service is attached to. The service may outlive that world: once
// the world is gone, world() is null and nothing is open.
class ModalDialogSlot {
 public:
  ~ModalDialogSlot();
  void attach(World& world);
  World* world() const;
  bool isOpen() const;
  // Opens the dialog in the attached world; false (logged) when there is none or one is open already.
  bool open(const ModalDialogSpec& spec, std::function<void(int index)> answered);
  // Answers the open dialog with button `index`, as a press would; false when none is open.
  bool answer(int index);

 private:
  World* world_ = nullptr;
  std::weak_ptr<const void> life_;
  Ref<ModalDialog> dialog_;
};

// The open dialogs of a world, in opening order, so only the top one hears the back key. Its life token
// lets a dialog service that outlives the world tell that it is gone.
class ModalDialogStack : public WorldSystem {
 public:
  explicit ModalDialogStack(World&) {}
  ModalDialog* top() const { return open_.empty() ? nullptr : open_.back(); }
  std::weak_ptr<const void> lifeToken() const { return life_; }
  // Whether a dialog answered the back key in frame `frame`: other hearers of the key, whose turn in the
  // frame may come after the dialog has gone, leave that press alone.
  bool tookBackKeyIn(uint64_t frame) const { return frame != 0 && backKeyFrame_ == frame; }

 private:
  friend class ModalDialog;
  friend ModalDialog* openModalDialog(World& world, const ModalDialogSpec& spec,
                                      std::function<void(int index)> answered);
  void remove(ModalDialog* d);
  std::vector<ModalDialog*> open_;
  uint64_t backKeyFrame_ = 0;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace zk::platform
