/*
 * Drives an animated element and passes its finish events on as the fader's own.
 */
#include "game/ui/screens/fader.h"

#include "engine/core/game_object.h"
#include "engine/ui/animated_element.h"

namespace UI {

void Fader::Listen() {
  // A second pair of listeners would raise each event twice. While no element is found the flag
  // stays false, so the next call tries again.
  if (_listening) return;
  if (!_element) _element = getComponent<zk::ui::AnimatedElement>();
  if (!_element) return;
  _listening = true;
  // Owned by this fader: the listeners go with it.
  _element->onShowFinished.addListener([this] { OnFadeInFinish.invoke(); }, this);
  _element->onHideFinished.addListener([this] { OnFadeOutFinish.invoke(); }, this);
}

void Fader::start() {
  Listen();
  if (_element) _element->hide(false);
}

void Fader::Show() {
  Listen();
  if (_element) _element->show();
}

void Fader::Hide() {
  Listen();
  if (_element) _element->hide();
}

}  // namespace UI
