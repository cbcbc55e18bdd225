#pragma once
// The desktop SDK's rewarded video on screen: a full-screen layer over the game (and under the native
// dialogs) that shows a generated clip with a countdown while the SDK plays a video. Skip dismisses it (no
// reward); once the countdown is over, Close reports it watched. Headless the SDK ends the video by itself
// and the layer only follows it.
//
// Pressable paths: "RewardedVideoPlayer/Panel/SkipButton" and "RewardedVideoPlayer/Panel/CloseButton".
#include <memory>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/render/texture.h"

namespace zk {
class GameObject;
class World;
}  // namespace zk

namespace zk::ui {
class RectTransform;
class Button;
class Image;
class Label;
class RawImage;
}  // namespace zk::ui

namespace zk::platform {

class DesktopNativeSdk;
using ui::RectTransform;

class RewardedVideoPlayer : public Component {
 public:
  static constexpr const char* kCanvasName = "RewardedVideoPlayer";
  static constexpr int kSortingOrder = 800;  // the native dialogs draw at 900
  static constexpr int kClipWidth = 160, kClipHeight = 90;

  std::weak_ptr<DesktopNativeSdk> sdk;
  GameObject* panel = nullptr;
  ui::RawImage* clip = nullptr;
  // The same picture in UI shapes under the clip, for a renderer that does not draw textures.
  RectTransform* sun = nullptr;
  RectTransform* ball = nullptr;
  ui::Image* water = nullptr;
  ui::Image* progress = nullptr;  // a filled bar: the part of the video shown
  ui::Label* countdown = nullptr;
  ui::Button* skipButton = nullptr;
  ui::Button* closeButton = nullptr;

  bool isShown() const;
  const TexturePtr& clipTexture() const { return texture_; }
  // Draws the clip's frame at `seconds` into the texture and moves the shapes to match.
  void drawClip(float seconds);
  static constexpr Vector2 kClipSize{1080, 608};  // canvas units

  void awake() override;
  void update() override;

 private:
  void show(bool shown);
  TexturePtr texture_;
  int shownSecond_ = -1;  // the countdown's last written value
  float playedFor_ = 0;
};

// Builds the hidden layer on a canvas of its own.
RewardedVideoPlayer* createRewardedVideoPlayer(World& w, std::shared_ptr<DesktopNativeSdk> sdk);

}  // namespace zk::platform
