#pragma once
// The single entry point to the audio manager: every sound of the game is a named sound group, and each kind
// of sound has its own play operation whose group name is a designer value. The water loop is faded rather
// than stopped, so it picks up where it was when the vehicle touches the water again.
#include <string>

#include "engine/core/component.h"
#include "game/core/signal.h"

namespace zk {
class AudioManager;
}

namespace Effects {

class SoundsManager : public zk::Component {
 public:
  static SoundsManager* Instance() { return _instance.get(); }

  // Designer values: sound group names.
  std::string _badGearShift = "miss_buzz";
  std::string _leaveTrampoline = "whoosh";
  std::string _softCurrencyPickup = "coin";
  std::string _hardCurrencyPickup = "gem";
  std::string _waterLanding = "splash";
  std::string _obstacleCollision = "obstacle_thud";
  std::string _scoreResultAppear = "score_pop";
  std::string _highscoreResultAppear = "reward_fanfare";
  std::string _softCurrencyCollect = "coin";
  std::string _newSkinPopup = "reward_fanfare";
  std::string _newSkinPurchased = "upgrade_rise";
  std::string _buttonClick = "ui_click";
  std::string _tabsShift = "ui_click";
  std::string _upgradeBtn = "upgrade_rise";
  std::string _miniGameBallCollision = "pin_tick";
  std::string _normalGearShift = "shift_click";
  std::string _perfectGearShift = "perfect_chime";
  std::string _waterTouch = "water_loop";
  std::string _mainTheme = "main_theme";
  float _waterTouchSoundFadeInDuration = 0.5f;
  float _waterTouchSoundFadeOutDuration = 0.5f;
  // The player's sound switch (the profile's SoundMuted signal); none: nothing mutes the game.
  SignalsFramework::Signal<bool>* SoundMutedSource = nullptr;

  // The named group at full volume.
  void PlaySound(const std::string& soundGroup);
  void PlaySound_BadGearShift() { PlaySound(_badGearShift); }
  void PlaySound_leaveTrampoline() { PlaySound(_leaveTrampoline); }
  void PlaySound_softCurrencyPickup() { PlaySound(_softCurrencyPickup); }
  void PlaySound_hardCurrencyPickup() { PlaySound(_hardCurrencyPickup); }
  void PlaySound_waterLanding() { PlaySound(_waterLanding); }
  void PlaySound_obstacleCollision() { PlaySound(_obstacleCollision); }
  void PlaySound_scoreResultAppear() { PlaySound(_scoreResultAppear); }
  void PlaySound_highscoreResultAppear() { PlaySound(_highscoreResultAppear); }
  void PlaySound_softCurrencyCollect() { PlaySound(_softCurrencyCollect); }
  void PlaySound_newSkinPopup() { PlaySound(_newSkinPopup); }
  void PlaySound_newSkinPurchased() { PlaySound(_newSkinPurchased); }
  void PlaySound_upgradeBtn() { PlaySound(_upgradeBtn); }
  void PlaySound_miniGameBallCollision() { PlaySound(_miniGameBallCollision); }
  void PlaySound_normalGearShift() { PlaySound(_normalGearShift); }
  void PlaySound_perfectGearShift() { PlaySound(_perfectGearShift); }
  void PlaySound_buttonClick() { PlaySound(_buttonClick); }
  void PlaySound_tabsShift() { PlaySound(_tabsShift); }
  // Fades the water loop out (mute) or in, starting it when it is not playing yet.
  void MuteSound_waterTouch(bool mute);

  // The sounds the run names ("badShift" from the gearbox, "takeOff" from the vehicle); any other name is
  // played as a group of that name.
  void PlayRunSound(const std::string& name);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  zk::AudioManager& audio() const;
  static inline zk::Ref<SoundsManager> _instance;
  bool duplicate_ = false;
};

}  // namespace Effects
