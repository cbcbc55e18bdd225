#pragma once
// The tube models of the skins, built from primitive shapes: a named shape and its colours make the
// template placed on the vehicle. Every model is one mesh with vertex colours, centred on the tube's ring
// (outer radius about 1.07 m, the rider's seat at the centre), front towards +z.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object_template.h"
#include "engine/math/color.h"

namespace Skins {

struct SkinModelDesc {
  std::string shape;              // one of skinModelShapes()
  std::vector<zk::Color> colors;  // main colour first; a shape takes what it needs, missing ones default
};

const std::vector<std::string_view>& skinModelShapes();
bool isSkinModelShape(std::string_view shape);
// The template of a known shape (its object is named `name`); null for an unknown one.
zk::TemplatePtr makeSkinModel(const SkinModelDesc& desc, std::string name);

}  // namespace Skins
