/*
 * Builds a window-covering overlay for a rewarded video and keeps it in step with the desktop SDK,
 * which owns the playback state. Each update polls the SDK: with no video playing it hides the
 * panel and resets its counters, otherwise it sets the picture, progress bar, countdown and
 * buttons from the time left. The buttons only call the SDK, and the overlay goes away at an
 * update that finds no video playing. The picture is computed from elapsed time into one texture
 * that is reused between playbacks.
 */
#include "platform/publisher_sdk/rewarded_video_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_object.h"
#include "platform/publisher_sdk/desktop_native_sdk.h"

namespace zk::platform {
namespace {

ui::RectTransform* node(World& w, const char* name, Transform* parent, Vector2 size, Vector2 position) {
  ui::RectTransform* rt = ui::createUiObject(w, name, parent);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(position);
  return rt;
}

ui::Image* image(World& w, const char* name, Transform* parent, Vector2 size, Vector2 position, Color color,
                 ui::SpriteId sprite = ui::sprites::kWhite) {
  auto* img = node(w, name, parent, size, position)->gameObject()->addComponent<ui::Image>();
  img->setSprite(sprite);
  img->setColor(color);
  // Shapes let presses through by default; button faces and the back panel turn this on again for
  // themselves.
  img->setRaycastTarget(false);
  return img;
}

ui::Label* label(World& w, const char* name, Transform* parent, Vector2 size, Vector2 position, const char* text,
                 float fontSize) {
  auto* l = node(w, name, parent, size, position)->gameObject()->addComponent<ui::Label>();
  l->setText(text);
  l->setFontSize(fontSize);
  l->setRichText(false);
  l->setWrap(false);
  l->setRaycastTarget(false);
  return l;
}

ui::Button* button(World& w, const char* name, Transform* parent, Vector2 size, Vector2 position, Color color,
                   const char* text) {
  ui::Image* face = image(w, name, parent, size, position, color, ui::sprites::kPanel);
  face->setRaycastTarget(true);
  auto* b = face->gameObject()->addComponent<ui::Button>();
  b->setTargetGraphic(face);
  // The caption is a child of the face and takes no presses, so a press on the text still reaches
  // the button.
  label(w, "Text", &face->gameObject()->transform(), size, {0, 0}, text, 44);
  return b;
}

uint8_t channel(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

bool RewardedVideoPlayer::isShown() const { return panel && panel->activeSelf(); }

void RewardedVideoPlayer::awake() {
  texture_ = std::make_shared<Texture>(kClipWidth, kClipHeight);
  if (clip) clip->setTexture(texture_);
}

void RewardedVideoPlayer::show(bool shown) {
  if (panel && panel->activeSelf() != shown) panel->setActive(shown);
}

void RewardedVideoPlayer::update() {
  std::shared_ptr<DesktopNativeSdk> s = sdk.lock();
  // The SDK is held weakly, so its destruction ends the display just as the end of a playback
  // does.
  if (!s || !s->videoPlaying()) {
    show(false);
    // No countdown second is -1, so the next playback writes its text on its first update, even if
    // it starts at the same second as the last one.
    shownSecond_ = -1;
    playedFor_ = 0;
    return;
  }
  show(true);
  if (clip && clip->texture() != texture_) clip->setTexture(texture_);
  const bool ended = s->videoEnded();
  // The clip runs on until the player closes it; its picture follows real time, as a video does.
  playedFor_ += world().time().unscaledDeltaTime;
  drawClip(playedFor_);
  const float length = s->videoLength();
  // With a length of 3 and 2 seconds left the bar is one third full. A zero length shows a full
  // bar instead of dividing by zero.
  if (progress) progress->setFillAmount(length > 0 ? 1 - s->videoSecondsLeft() / length : 1);
  // Rounded up, so 2.4 seconds left reads 3 and the count stays at 1 or more until the video has
  // ended. The label is rewritten only when this number changes.
  const int second = int(std::ceil(s->videoSecondsLeft()));
  if (countdown && second != shownSecond_) {
    char text[32];
    if (ended)
      std::snprintf(text, sizeof text, "Reward earned");
    else
      std::snprintf(text, sizeof text, "Reward in %d", second);
    countdown->setText(text);
  }
  shownSecond_ = second;
  // Skip and close share a place on the panel, so exactly one of them is active at a time.
  if (skipButton) skipButton->gameObject()->setActive(!ended);
  if (closeButton) closeButton->gameObject()->setActive(ended);
}

// Bands of colour drifting across a sky, a sun rising and setting, and a ball bouncing over the water line:
// enough motion to read as a playing clip.
void RewardedVideoPlayer::drawClip(float seconds) {
  // In fractions of the clip, the ball stays within 0.12 to 0.88 across and 0.22 to 0.62 down, and
  // the sun within 0.15 to 0.35 down. The absolute value of the sine makes the ball bounce sharply
  // at its lowest point.
  const float ballX = 0.5f + 0.38f * std::sin(seconds * 1.3f);
  const float ballY = 0.62f - 0.4f * std::fabs(std::sin(seconds * 3.1f));
  const float sunY = 0.25f + 0.1f * std::sin(seconds * 0.7f);
  // (u, v) from the clip's top left to the shapes' positions from its centre.
  auto at = [](float u, float v) { return Vector2{(u - 0.5f) * kClipSize.x, (0.5f - v) * kClipSize.y}; };
  // The shapes are moved before the texture is asked for, so they still animate when there are no
  // pixels to write.
  if (sun) sun->setAnchoredPosition(at(0.2f, sunY));
  if (ball) ball->setAnchoredPosition(at(ballX, ballY));
  if (water) water->setColor({0.08f, 0.4f + 0.08f * std::sin(seconds * 2.0f), 0.7f, 1});
  uint8_t* px = texture_ ? texture_->beginWrite(kClipWidth, kClipHeight) : nullptr;
  if (!px) return;
  for (int y = 0; y < kClipHeight; y++) {
    const float v = float(y) / kClipHeight;  // 0 at the top
    for (int x = 0; x < kClipWidth; x++) {
      const float u = float(x) / kClipWidth;
      float r, g, b;
      // The water line ripples around 0.7 of the height, between 0.67 and 0.73.
      if (v > 0.7f + 0.03f * std::sin(u * 18 + seconds * 4)) {  // water
        const float wave = 0.5f + 0.5f * std::sin(u * 30 - seconds * 5 + v * 20);
        r = 0.05f + 0.1f * wave, g = 0.35f + 0.2f * wave, b = 0.6f + 0.2f * wave;
      } else {  // sky with drifting bands
        const float band = 0.5f + 0.5f * std::sin(u * 6 + seconds * 1.5f + v * 3);
        r = 0.35f + 0.3f * band, g = 0.55f + 0.2f * v, b = 0.9f - 0.2f * band;
      }
      // Scaling the horizontal distance by 16/9 makes the discs round on a clip of that shape. The
      // limits are squared radii: 0.012 is about 0.11 of the height, 0.006 about 0.08. The ball is
      // tested last, so it covers the sun.
      const float sx = (u - 0.2f) * 16 / 9, sy = v - sunY;
      if (sx * sx + sy * sy < 0.012f) r = 1, g = 0.85f, b = 0.3f;
      const float bx = (u - ballX) * 16 / 9, by = v - ballY;
      if (bx * bx + by * by < 0.006f) r = 1, g = 0.45f, b = 0.1f;
      uint8_t* p = px + (y * kClipWidth + x) * 4;
      p[0] = channel(r), p[1] = channel(g), p[2] = channel(b), p[3] = 255;
    }
  }
  texture_->markChanged();
}

RewardedVideoPlayer* createRewardedVideoPlayer(World& w, std::shared_ptr<DesktopNativeSdk> sdk) {
  ui::Canvas* canvas = ui::createCanvas(w, RewardedVideoPlayer::kCanvasName, RewardedVideoPlayer::kSortingOrder);
  Transform* root = &canvas->transform();
  // The panel covers the window and takes every press: the game behind a playing video is out of reach.
  ui::Image* back = image(w, "Panel", root, {0, 0}, {0, 0}, {0.02f, 0.02f, 0.03f, 1});
  back->setRaycastTarget(true);
  auto* panelRt = back->gameObject()->transformAs<ui::RectTransform>();
  // Anchored to opposite corners with zero size, the panel stretches with the canvas.
  panelRt->setAnchors({0, 0}, {1, 1});
  Transform* panel = &back->gameObject()->transform();

  // The clip: sky, sun, water and a ball in shapes, covered by the generated picture where textures draw.
  ui::RectTransform* clipArea = node(w, "Clip", panel, RewardedVideoPlayer::kClipSize, {0, 80});
  Transform* area = clipArea;
  image(w, "Sky", area, RewardedVideoPlayer::kClipSize, {0, 0}, {0.45f, 0.65f, 0.92f, 1});
  ui::Image* sun = image(w, "Sun", area, {110, 110}, {0, 0}, {1, 0.85f, 0.3f, 1}, ui::sprites::kCircle);
  // The water fills the bottom 30 percent: its centre lies 0.35 of the clip height below the
  // middle, which puts its lower edge on the clip's lower edge.
  const float waterHeight = RewardedVideoPlayer::kClipSize.y * 0.3f;
  ui::Image* water = image(w, "Water", area, {RewardedVideoPlayer::kClipSize.x, waterHeight},
                           {0, (waterHeight - RewardedVideoPlayer::kClipSize.y) / 2}, {0.08f, 0.45f, 0.7f, 1});
  ui::Image* ball = image(w, "Ball", area, {84, 84}, {0, 0}, {1, 0.45f, 0.1f, 1}, ui::sprites::kCircle);
  // Created after the shapes in the same parent, so that it lies over them.
  auto* clip =
      node(w, "Picture", area, RewardedVideoPlayer::kClipSize, {0, 0})->gameObject()->addComponent<ui::RawImage>();
  clip->setColor(Color::white());
  clip->setRaycastTarget(false);
  image(w, "ProgressBack", panel, {1080, 12}, {0, -250}, {1, 1, 1, 0.2f});
  ui::Image* progress = image(w, "Progress", panel, {1080, 12}, {0, -250}, {1, 0.8f, 0.2f, 1});
  progress->setType(ui::ImageType::Filled);
  progress->setFillMethod(ui::FillMethod::Horizontal);
  progress->setFillAmount(0);
  ui::Label* countdown = label(w, "Countdown", panel, {700, 80}, {0, -320}, "", 52);
  label(w, "Title", panel, {900, 70}, {0, 460}, "Rewarded video", 44)->setColor({1, 1, 1, 0.7f});
  ui::Button* skip = button(w, "SkipButton", panel, {260, 110}, {0, -520}, {0.3f, 0.3f, 0.35f, 1}, "Skip");
  ui::Button* close = button(w, "CloseButton", panel, {300, 120}, {0, -520}, {0.25f, 0.75f, 0.35f, 1}, "Close");
  close->gameObject()->setActive(false);

  // Placed on the canvas, not on the panel it hides, so hiding the panel leaves the player's own
  // object active to notice the next video.
  auto* player = canvas->gameObject()->addComponent<RewardedVideoPlayer>();
  player->sdk = sdk;
  player->panel = back->gameObject();
  player->clip = clip;
  player->sun = sun->gameObject()->transformAs<ui::RectTransform>();
  player->ball = ball->gameObject()->transformAs<ui::RectTransform>();
  player->water = water;
  // Needs the sun, ball and water set above, and puts them in their starting places before the
  // first update.
  player->drawClip(0);
  player->progress = progress;
  player->countdown = countdown;
  player->skipButton = skip;
  player->closeButton = close;
  // The clip was not yet assigned while the component was being added, so an awake that ran then
  // could not have given it the texture.
  clip->setTexture(player->clipTexture());
  // The handlers capture a weak pointer, so the buttons neither keep the SDK alive nor call into
  // one that is gone.
  skip->onClick.addListener(
      [weak = player->sdk] {
        if (auto s = weak.lock()) s->dismissVideo();
      },
      player);
  close->onClick.addListener(
      [weak = player->sdk] {
        if (auto s = weak.lock()) s->closeVideo();
      },
      player);
  player->panel->setActive(false);
  return player;
}

}  // namespace zk::platform
