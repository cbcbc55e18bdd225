#pragma once
// The word of praise a perfect shift flashes during a run: a random word fades in, holds and fades out on the
// engine clock, so it finishes even while the game world is paused; a new perfect shift interrupts it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/random.h"

namespace zk::ui {
class Label;
class OpacityGroup;
}  // namespace zk::ui

namespace CheerfulWords {

// Designer data: the timings in seconds and the word lists, each holding at least one word once loaded.
struct WordAsset {
  float _appearenceDuration = 1;
  float _showDuration = 1;
  float _hideDuration = 0.25f;
  std::vector<std::string> _orangeZoneWords;
  std::vector<std::string> _redZoneWords;

  // Empty when the list is (an unloaded asset is).
  const std::string& GetRandomOrangeZoneWord(zk::Random& random) const { return pick(_orangeZoneWords, random); }
  const std::string& GetRandomRedZoneWord(zk::Random& random) const { return pick(_redZoneWords, random); }

 private:
  static const std::string& pick(const std::vector<std::string>& words, zk::Random& random);
};

class CheerfulWordsPopup : public zk::Component {
 public:
  enum class WordType : int32_t { None = 0, Orange = 1, Red = 2 };

  WordAsset _wordAsset;
  zk::Ref<zk::ui::OpacityGroup> _textCG;
  zk::Ref<zk::ui::Label> _wordText;
  zk::Ref<zk::ui::Label> _shadowText;  // optional: a copy drawn under the word

  void ShowNewWord(WordType type);
  void HideInstantly();
  bool IsVisible() const { return _isVisible; }

  void awake() override;

 private:
  zk::Routine Display(WordType type);
  zk::Routine FadeOut();
  zk::Routine FadeIn();
  void SetOpacity(float a);
  float Opacity() const;
  double Now() const;
  void SetWord(const std::string& word);

  zk::RoutineHandle _displayingRoutine;
  bool _isVisible = false;
  double _startTime = 0;
  float _timer = 0;
  float _fadeOutFrom = 1;
  // Its own sequence, so the words leave the world's draws (and with them the runs) as they are.
  zk::Random _random{0x77c3u};
};

}  // namespace CheerfulWords
