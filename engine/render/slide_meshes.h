#pragma once
// The water slide: tube sections and open half-pipe channels along a bending centre line, and the
// trampoline ramp at the end of the slide.
#include <memory>

#include "engine/math/quaternion.h"
#include "engine/render/mesh_builder.h"

namespace zk::meshes {

// A section of slide along local +z. The centre line turns right by `yawDegrees` over the length and its
// downward slope goes from `startPitchDegrees` to `endPitchDegrees` (positive descends). Sections chain:
// place the next one at slideFrameAt(desc, 1) of this one; its angles are then relative to that frame, so a
// continuing section starts at pitch 0.
struct SlideDesc {
  float length = 20.0f;
  float radius = 2.0f;      // inner radius
  float thickness = 0.18f;  // wall thickness
  float arcDegrees = 360;   // 360: closed tube; less: a channel open at the top, centred on the bottom
  int radialSegments = 28;  // around the full circle (an open channel uses its share)
  int lengthSegments = 12;
  float yawDegrees = 0;
  float startPitchDegrees = 0;
  float endPitchDegrees = 0;
  Color innerColor{0.12f, 0.55f, 0.95f, 1};
  Color stripeColor{1.0f, 1.0f, 1.0f, 1};
  int stripes = 4;  // stripes along the length on the inner wall (0: none)
  float stripeWidthDegrees = 10;
  Color outerColor{0.95f, 0.55f, 0.12f, 1};
  Color rimColor{0.98f, 0.98f, 0.98f, 1};
  // Rings across the inner wall every this many metres (0: none): they show the speed.
  float ringSpacing = 0;
  Color ringColor{0.95f, 0.85f, 0.2f, 1};
};

struct SlideFrame {
  Vector3 position;     // on the centre line, local to the section
  Quaternion rotation;  // forward along the line, up away from the slide's floor
};

// The centre line at t in [0, 1] of the length.
SlideFrame slideFrameAt(const SlideDesc& d, float t);

void addSlide(MeshBuilder& b, const SlideDesc& d);
std::shared_ptr<Mesh> slide(const SlideDesc& d);

// A curved ramp that rises along +z from its front edge at the origin: the surface height is
// height * (z / length)^2, so the rider leaves it climbing steeply. Bottom at y = 0.
struct TrampolineDesc {
  float width = 5.0f;
  float length = 6.0f;
  float height = 2.5f;
  int segments = 16;
  Color surfaceColor{0.95f, 0.2f, 0.25f, 1};
  Color stripeColor{1, 1, 1, 1};
  int stripes = 4;  // bands across the surface
  Color sideColor{0.36f, 0.46f, 0.62f, 1};
};
void addTrampoline(MeshBuilder& b, const TrampolineDesc& d);
std::shared_ptr<Mesh> trampoline(const TrampolineDesc& d = {});

}  // namespace zk::meshes
