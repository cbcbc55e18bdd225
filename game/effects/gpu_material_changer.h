#pragma once
// Swaps one shared material of the mesh on its object for a simpler one on the graphics devices that cannot
// draw the full one ("Mali-4..." parts); on every other device it does nothing.
#include <memory>

#include "engine/core/component.h"

namespace zk {
class Material;
}

namespace Effects {

class GPUMaterialChanger : public zk::Component {
 public:
  // Designer values.
  std::shared_ptr<zk::Material> _newMat;
  int _matIndex = 0;

  void awake() override;
};

}  // namespace Effects
