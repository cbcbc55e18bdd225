#pragma once
// Creates the publisher SDK object a moment after start: two frames after its creation it instantiates the
// SDK template as a child of its own object. The SDK component keeps its root (this object) across scene
// loads, so the loader's object outlives the splash scene with it.
#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/routine.h"

namespace Startup {

class KovixSDKLoader : public zk::Component {
 public:
  zk::TemplatePtr kovixSDKTemplate;  // carries the Kovix component

  zk::GameObject* Instance() const { return _sdk.get(); }

 protected:
  void awake() override;

 private:
  zk::Routine Load();
  zk::Ref<zk::GameObject> _sdk;
};

}  // namespace Startup
