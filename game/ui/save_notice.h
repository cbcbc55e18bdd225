#pragma once
// A short notice at the top of the screen about the player's saved data (a save that could not be read and was
// kept aside, say). It is not modal: it sits above the start screen's title, away from where a run is started,
// takes only the taps that land on it, and closes on such a tap or after `_duration` seconds of real time.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace zk::ui {
class Label;
}

namespace UI {

class SaveNotice : public zk::Component, public zk::ui::PointerHandler {
 public:
  static constexpr const char* kObjectName = "SaveNotice";

  zk::ui::Label* _text = nullptr;
  float _duration = 5.0f;

  bool isOpen() const { return open_; }
  void Close();

  void awake() override;
  void update() override;
  void onPointerDown(const zk::ui::PointerEvent& e) override;

 private:
  float elapsed_ = 0;
  bool open_ = true;
};

// Builds the notice on a canvas of its own above the start screen; its panel is the object "SaveNotice".
SaveNotice* createSaveNotice(zk::World& w, std::string text, int sortingOrder = 40);

}  // namespace UI
