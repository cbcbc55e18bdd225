/*
 * Shows one word at a time through a single Display routine that fades out a word still visible,
 * sets the new one, fades in, holds and fades out. The fades share _startTime, which Display sets
 * just before awaiting each of them, and _isVisible records whether there is a word to fade out.
 */
#include "game/ui/cheerful_words_popup.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/run/game_manager.h"

namespace CheerfulWords {

using PlayerControl::GameManager;

namespace {

// A zero duration ends its fade on the first step.
float progress(double elapsed, float duration) { return duration > 0 ? float(elapsed / duration) : 1.0f; }

}  // namespace

const std::string& WordAsset::pick(const std::vector<std::string>& words, zk::Random& random) {
  static const std::string none;
  // Checked first because an empty range holds no valid index.
  if (words.empty()) return none;
  return words[size_t(random.range(0, int(words.size())))];
}

void CheerfulWordsPopup::awake() {
  HideInstantly();
  zk::Ref<CheerfulWordsPopup> self(this);
  GameManager::GameReset
      .Subscribe([self] {
        if (self) self->HideInstantly();
      })
      .addTo(this);
  GameManager::GearboxShiftedPerfect
      .Subscribe([self] {
        if (self) self->ShowNewWord(WordType::Red);
      })
      .addTo(this);
}

void CheerfulWordsPopup::ShowNewWord(WordType type) {
  // Two routines would both write the opacity and _startTime, so the running one is stopped before
  // its successor starts.
  if (_displayingRoutine) stopRoutine(_displayingRoutine);
  _displayingRoutine = startRoutine(Display(type));
}

void CheerfulWordsPopup::HideInstantly() {
  SetOpacity(0);
  _isVisible = false;
}

void CheerfulWordsPopup::SetOpacity(float a) {
  if (_textCG) _textCG->setAlpha(a);
}

float CheerfulWordsPopup::Opacity() const { return _textCG ? _textCG->alpha() : 0; }

void CheerfulWordsPopup::SetWord(const std::string& word) {
  if (_wordText) _wordText->setText(word);
  if (_shadowText) _shadowText->setText(word);
}

double CheerfulWordsPopup::Now() const { return world().time().time; }

zk::Routine CheerfulWordsPopup::FadeOut() {
  // From the opacity the word has now: an interrupted fade-in goes down from where it stands instead of
  // jumping to full opacity first.
  _fadeOutFrom = Opacity();
  while (true) {
    float t = progress(Now() - _startTime, _wordAsset._hideDuration);
    // With a start opacity of 0.4 and a duration of 0.25 s, the opacity after 0.125 s is 0.4 * (1
    // - 0.5) = 0.2. The clamp keeps a late frame from going below 0.
    SetOpacity(_fadeOutFrom * (1 - std::min(t, 1.0f)));
    if (t >= 1) {
      _isVisible = false;
      co_return;
    }
    co_await zk::WaitFrame{};
  }
}

zk::Routine CheerfulWordsPopup::FadeIn() {
  while (true) {
    float t = progress(Now() - _startTime, _wordAsset._appearenceDuration);
    SetOpacity(t);
    if (t >= 1) {
      _isVisible = true;
      co_return;
    }
    co_await zk::WaitFrame{};
  }
}

zk::Routine CheerfulWordsPopup::Display(WordType type) {
  if (_isVisible) {
    _startTime = Now();
    co_await FadeOut();
  }
  // Set before the fade-in, so a word interrupted halfway is faded out by the next Display.
  _isVisible = true;
  _startTime = Now();
  if (type == WordType::Red) SetWord(_wordAsset.GetRandomRedZoneWord(_random));
  if (type == WordType::Orange) SetWord(_wordAsset.GetRandomOrangeZoneWord(_random));
  co_await FadeIn();
  _timer = _wordAsset._showDuration;
  while (_timer > 0) {
    _timer -= world().time().deltaTime;
    co_await zk::WaitFrame{};
  }
  // A reset during the hold has already cleared the flag and the opacity, so there is nothing left
  // to fade.
  if (_isVisible) {
    _startTime = Now();
    co_await FadeOut();
  }
  _displayingRoutine = {};
}

}  // namespace CheerfulWords
