#pragma once
// The root of one screen layer of UI. Its object must be a root object with a RectTransform; the canvas drives
// that rect to cover the window. Canvas units follow the reference resolution: with the default portrait
// reference of 1080 x 1920, a 720 x 1280 window shows a canvas of 1080 x 1920 units at a scale of 2/3.
//
// Scale with screen size: scale = 2 ^ lerp(log2(w / refW), log2(h / refH), match), so match 0 keeps the
// reference width, 1 the reference height, and values between blend the two in log space (default 0.5).
// Canvases draw in ascending sorting order (equal orders in creation order); higher orders are on top and
// are hit first. Disabling the component hides its whole layer and stops its hit testing.
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace zk::ui {

class RectTransform;

enum class CanvasScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  static constexpr Vector2 kDefaultReference{1080, 1920};

  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order);
  CanvasScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(CanvasScaleMode m) { scaleMode_ = m; }
  Vector2 referenceResolution() const { return reference_; }
  void setReferenceResolution(Vector2 r) { reference_ = r; }
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float m);
  // ConstantPixelSize: canvas units per window pixel are 1 / this.
  float constantScaleFactor() const { return constantScale_; }
  void setConstantScaleFactor(float s) { constantScale_ = s > 0 ? s : 1; }

  // Window pixels per canvas unit, and the canvas size in units, for a window of w x h pixels.
  static float scaleFactorFor(CanvasScaleMode mode, Vector2 reference, float match, float constantScale, float w,
                              float h);
  float scaleFactor() const { return scaleFactor_; }
  Vector2 size() const { return size_; }
  // Window pixels (origin bottom left) to canvas units and back.
  Vector2 screenToCanvas(Vector2 pixels) const { return pixels / scaleFactor_; }
  Vector2 canvasToScreen(Vector2 units) const { return units * scaleFactor_; }

  RectTransform* rectTransform() const;
  // Fits the canvas to a window of w x h pixels (the UI pass does this every frame).
  void fitToScreen(float w, float h);

  void awake() override;

 private:
  friend class CanvasSystem;
  int sortingOrder_ = 0;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 reference_ = kDefaultReference;
  float match_ = 0.5f;
  float constantScale_ = 1;
  float scaleFactor_ = 1;
  Vector2 size_ = kDefaultReference;
  uint64_t order_ = 0;  // creation order, to keep equal sorting orders stable
};

}  // namespace zk::ui
