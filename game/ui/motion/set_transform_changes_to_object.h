#pragma once
// Bends a row of UI items along an arc as they move sideways (a carousel): each item's tilt and height follow
// its horizontal place across _length, items at the centre highest, those at both edges lowest.
#include <vector>

#include "engine/core/component.h"

namespace zk::ui {
class RectTransform;
}

namespace UI {

class SetTransformChangesToObject : public zk::Component {
 public:
  zk::ui::RectTransform* _rt = nullptr;  // the object's own rect unless set
  bool _useScreenWidth = false;
  bool _useGolbalPosition = false;
  float _length = 0;
  bool _changeRot = false;
  float _minAngle = 0, _maxAngle = 0;  // degrees
  bool _changePos = false;
  float _offsetYmin = 0, _offsetYmax = 0;
  std::vector<zk::ui::RectTransform*> _objectList;

  // The tilt for a horizontal place x and the height for an anchored x, over `length`.
  static float AngleAt(float x, float length, float minAngle, float maxAngle);
  static float OffsetYAt(float x, float length, float offsetYmin, float offsetYmax);

  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace UI
