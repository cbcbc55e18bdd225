#pragma once
// Opens a designer-set web address in the system browser (through the platform's URL opener, which refuses
// anything but http and https).
#include <string>

#include "engine/core/component.h"

namespace UI {

class OpenHyperlinks : public zk::Component {
 public:
  std::string _hyperlink;

  // False when there is no opener or the address was refused (logged either way).
  bool OpenHyperlink();
};

}  // namespace UI
