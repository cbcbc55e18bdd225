/*
 * Sweeps an arc of wall along a curved centre line to make slide channels and tubes, and builds a
 * ramp with a parabolic surface. The heading is integrated into positions, these are sampled once
 * per length step as rings, and walls, rims and caps are all hung on those rings so that their
 * edges meet. The add functions append to a builder the caller owns, while the functions returning
 * a mesh run them on a fresh one.
 */
#include "engine/render/slide_meshes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/math/mathf.h"

namespace zk::meshes {
namespace {

constexpr int kPathSteps = 64;  // integration steps of the centre line per section

// Pitch runs linearly from start to end while yaw grows from zero, so a section begins with no yaw
// of its own.
Quaternion headingAt(const SlideDesc& d, float t) {
  return Quaternion::euler(mathf::lerpUnclamped(d.startPitchDegrees, d.endPitchDegrees, t), d.yawDegrees * t, 0);
}

struct Ring {
  Vector3 center, right, up;
  float distance;  // along the centre line
};

// Returns count + 1 rings, both ends included; count must be at least 1 because t divides by it.
// Each ring is integrated afresh from the start of the section.
std::vector<Ring> rings(const SlideDesc& d, int count) {
  std::vector<Ring> out;
  out.reserve(size_t(count) + 1);
  for (int i = 0; i <= count; i++) {
    float t = float(i) / float(count);
    SlideFrame f = slideFrameAt(d, t);
    out.push_back({f.position, f.rotation * Vector3::right(), f.rotation * Vector3::up(), d.length * t});
  }
  return out;
}

}  // namespace

SlideFrame slideFrameAt(const SlideDesc& d, float t) {
  t = mathf::clamp01(t);
  // Midpoint integration of the heading; exact for straight sections.
  int steps = std::max(1, int(std::ceil(t * kPathSteps)));
  // At t = 0 there is one step of zero length, which leaves the position at the origin; t = 0.5
  // takes 32 steps.
  float ds = d.length * t / float(steps);
  Vector3 p;
  for (int i = 0; i < steps; i++) {
    float tm = t * (float(i) + 0.5f) / float(steps);
    p += headingAt(d, tm) * Vector3::forward() * ds;
  }
  return {p, headingAt(d, t)};
}

void addSlide(MeshBuilder& b, const SlideDesc& d) {
  const float arc = std::clamp(d.arcDegrees, 10.0f, 360.0f);
  const bool closed = arc >= 359.99f;
  // Keeps the angular step roughly the same for any arc: 24 radial segments over 180 degrees give
  // 12 quads.
  const int around = std::max(3, int(std::ceil(float(d.radialSegments) * arc / 360.0f)));
  const int along = std::max(1, d.lengthSegments);
  const std::vector<Ring> path = rings(d, along);
  const float r0 = d.radius, r1 = d.radius + d.thickness;
  // Centres the arc on the floor: 180 degrees runs from -90 to 90.
  const float startAngle = -arc * 0.5f;

  // Angle 0 is the floor of the slide; positive angles climb the right wall.
  auto offset = [&](const Ring& ring, float deg) {
    float a = deg * mathf::kDeg2Rad;
    // Unit length, since right and up are perpendicular unit vectors, so it serves both as the
    // direction to scale by a radius and as the outward normal.
    return ring.right * std::sin(a) - ring.up * std::cos(a);
  };
  auto stripeAt = [&](float deg) {
    if (d.stripes <= 0) return false;
    float spacing = arc / float(d.stripes);
    // Measures from the middle of the stripe's share of the arc. Three stripes over 180 degrees
    // have a spacing of 60 and centres at -60, 0 and 60.
    float local = mathf::repeat(deg - startAngle, spacing) - spacing * 0.5f;
    return std::fabs(local) < d.stripeWidthDegrees * 0.5f;
  };
  auto ringAt = [&](float dist) {
    if (d.ringSpacing <= 0) return false;
    // Paints the first 0.35 units after each multiple of the spacing. Distance counts from this
    // section's own start, so the pattern restarts with every section.
    return mathf::repeat(dist, d.ringSpacing) < 0.35f;
  };

  // Inner and outer walls. Quads of one colour share their corners; where colours meet, the corner is
  // doubled so stripes keep sharp edges.
  for (int side = 0; side < 2; side++) {
    const bool inner = side == 0;
    const float r = inner ? r0 : r1;
    // The offset points away from the centre line, so the inner wall negates it to face the rider.
    const float s = inner ? -1.0f : 1.0f;
    // One map per wall, because inner and outer corners with the same indices differ in position
    // and normal.
    std::unordered_map<uint64_t, uint32_t> shared;
    auto corner = [&](int i, int j, int paint, Color c) {
      // Paint takes the low two bits, j the next 32 and i the rest, so corners differing in any of
      // them stay apart. In a full tube the first and last columns also keep separate vertices
      // along the seam.
      uint64_t key = (uint64_t(uint32_t(i)) << 34) | (uint64_t(uint32_t(j)) << 2) | uint64_t(paint);
      auto it = shared.find(key);
      if (it != shared.end()) return it->second;
      const Ring& ring = path[size_t(j)];
      Vector3 n = offset(ring, startAngle + arc * float(i) / float(around));
      uint32_t v = b.addVertex(ring.center + n * r, n * s, c);
      shared.emplace(key, v);
      return v;
    };
    for (int j = 0; j < along; j++) {
      const Ring& ra = path[size_t(j)];
      const Ring& rb = path[size_t(j + 1)];
      for (int i = 0; i < around; i++) {
        float a0 = startAngle + arc * float(i) / float(around);
        float a1 = startAngle + arc * float(i + 1) / float(around);
        int paint = 0;
        Color c = d.outerColor;
        if (inner) {
          c = d.innerColor;
          if (stripeAt((a0 + a1) * 0.5f)) {
            c = d.stripeColor;
            paint = 1;
          }
          // Tested after the stripes, so a ring wins where they cross. Paint must change along
          // with the colour, or the quad would pick up corners already stored in another colour.
          if (ringAt((ra.distance + rb.distance) * 0.5f)) {
            c = d.ringColor;
            paint = 2;
          }
        }
        b.addOrientedQuad(corner(i, j, paint, c), corner(i + 1, j, paint, c), corner(i + 1, j + 1, paint, c),
                          corner(i, j + 1, paint, c));
      }
    }
  }

  // Rims along the open edges of a channel: flat strips joining inner and outer wall.
  if (!closed) {
    for (float edge : {startAngle, startAngle + arc}) {
      for (int j = 0; j < along; j++) {
        const Ring& ra = path[size_t(j)];
        const Ring& rb = path[size_t(j + 1)];
        Vector3 oa = offset(ra, edge), ob = offset(rb, edge);
        // The rim faces along the tangent of the circle, away from the channel.
        float a = edge * mathf::kDeg2Rad;
        // The arc is at least 10 degrees and centred on zero, so the sign tells the two edges
        // apart. For a half pipe the edges are -90 and 90, and both normals come out as the ring's
        // up.
        float dir = edge > 0 ? 1.0f : -1.0f;
        Vector3 na = (ra.right * std::cos(a) + ra.up * std::sin(a)) * dir;
        Vector3 nb = (rb.right * std::cos(a) + rb.up * std::sin(a)) * dir;
        // Rims get vertices of their own, as their normals differ from the walls' and sharing
        // would round off the edge.
        uint32_t v0 = b.addVertex(ra.center + oa * r0, na, d.rimColor);
        uint32_t v1 = b.addVertex(ra.center + oa * r1, na, d.rimColor);
        uint32_t v2 = b.addVertex(rb.center + ob * r1, nb, d.rimColor);
        uint32_t v3 = b.addVertex(rb.center + ob * r0, nb, d.rimColor);
        b.addOrientedQuad(v0, v1, v2, v3);
      }
    }
  }

  // End caps: the wall's cross-section at both ends.
  for (int end = 0; end < 2; end++) {
    // Caps fill only the wall's thickness, between r0 and r1, so the way through stays open even
    // in a full tube.
    const Ring& ring = path[end == 0 ? 0 : size_t(along)];
    SlideFrame f = slideFrameAt(d, end == 0 ? 0.0f : 1.0f);
    // A ring stores no forward vector, so the frame is computed again; the start cap faces
    // backwards and the end cap forwards.
    Vector3 n = f.rotation * Vector3::forward() * (end == 0 ? -1.0f : 1.0f);
    for (int i = 0; i < around; i++) {
      float a0 = startAngle + arc * float(i) / float(around);
      float a1 = startAngle + arc * float(i + 1) / float(around);
      Vector3 o0 = offset(ring, a0), o1 = offset(ring, a1);
      uint32_t v0 = b.addVertex(ring.center + o0 * r0, n, d.rimColor);
      uint32_t v1 = b.addVertex(ring.center + o0 * r1, n, d.rimColor);
      uint32_t v2 = b.addVertex(ring.center + o1 * r1, n, d.rimColor);
      uint32_t v3 = b.addVertex(ring.center + o1 * r0, n, d.rimColor);
      b.addOrientedQuad(v0, v1, v2, v3);
    }
  }
}

std::shared_ptr<Mesh> slide(const SlideDesc& d) {
  MeshBuilder b;
  addSlide(b, d);
  // Uses the same threshold as the closed test in addSlide, so a mesh named as a tube is one built
  // without rims.
  return b.buildShared(d.arcDegrees >= 359.99f ? "SlideTube" : "SlideChannel");
}

void addTrampoline(MeshBuilder& b, const TrampolineDesc& d) {
  const int n = std::max(2, d.segments);
  const float hw = d.width * 0.5f;
  // A parabola that starts flat and reaches full height at the far end; length must not be zero.
  // With height 2 and length 4, z = 2 gives a height of 0.5 and a slope of 0.5.
  auto heightAt = [&](float z) { return d.height * (z / d.length) * (z / d.length); };
  auto slopeAt = [&](float z) { return 2.0f * d.height * z / (d.length * d.length); };

  // Riding surface, in bands across the ramp.
  for (int i = 0; i < n; i++) {
    float z0 = d.length * float(i) / float(n), z1 = d.length * float(i + 1) / float(n);
    // Each stripe stands for two bands, plain then striped. With 2 stripes and 8 segments there
    // are 4 bands of two segments, and segment 2 starts the first striped one.
    int band = d.stripes > 0 ? int(float(i) / float(n) * float(d.stripes * 2)) : 0;
    Color c = band % 2 == 1 ? d.stripeColor : d.surfaceColor;
    // Perpendicular to the tangent (0, slope, 1). Neighbouring segments compute the same normal
    // where they meet, so shading stays smooth though their vertices are separate.
    Vector3 n0 = Vector3(0, 1, -slopeAt(z0)).normalized(), n1 = Vector3(0, 1, -slopeAt(z1)).normalized();
    uint32_t v0 = b.addVertex({-hw, heightAt(z0), z0}, n0, c);
    uint32_t v1 = b.addVertex({hw, heightAt(z0), z0}, n0, c);
    uint32_t v2 = b.addVertex({hw, heightAt(z1), z1}, n1, c);
    uint32_t v3 = b.addVertex({-hw, heightAt(z1), z1}, n1, c);
    b.addOrientedQuad(v0, v1, v2, v3);
  }
  // Side panels under the curve.
  for (float x : {-hw, hw}) {
    Vector3 nx{x > 0 ? 1.0f : -1.0f, 0, 0};
    for (int i = 0; i < n; i++) {
      float z0 = d.length * float(i) / float(n), z1 = d.length * float(i + 1) / float(n);
      // The curve has no height at z = 0, so the first quad of each panel narrows to a triangle.
      uint32_t v0 = b.addVertex({x, 0, z0}, nx, d.sideColor);
      uint32_t v1 = b.addVertex({x, heightAt(z0), z0}, nx, d.sideColor);
      uint32_t v2 = b.addVertex({x, heightAt(z1), z1}, nx, d.sideColor);
      uint32_t v3 = b.addVertex({x, 0, z1}, nx, d.sideColor);
      b.addOrientedQuad(v0, v1, v2, v3);
    }
  }
  // Back wall and bottom.
  {
    // Only the far end needs a wall, because the surface meets the ground at the near end.
    Vector3 nz = Vector3::forward();
    uint32_t v0 = b.addVertex({-hw, 0, d.length}, nz, d.sideColor);
    uint32_t v1 = b.addVertex({hw, 0, d.length}, nz, d.sideColor);
    uint32_t v2 = b.addVertex({hw, d.height, d.length}, nz, d.sideColor);
    uint32_t v3 = b.addVertex({-hw, d.height, d.length}, nz, d.sideColor);
    b.addOrientedQuad(v0, v1, v2, v3);
    Vector3 ny = Vector3::down();
    uint32_t w0 = b.addVertex({-hw, 0, 0}, ny, d.sideColor);
    uint32_t w1 = b.addVertex({hw, 0, 0}, ny, d.sideColor);
    uint32_t w2 = b.addVertex({hw, 0, d.length}, ny, d.sideColor);
    uint32_t w3 = b.addVertex({-hw, 0, d.length}, ny, d.sideColor);
    b.addOrientedQuad(w0, w1, w2, w3);
  }
}

std::shared_ptr<Mesh> trampoline(const TrampolineDesc& d) {
  MeshBuilder b;
  addTrampoline(b, d);
  return b.buildShared("Trampoline");
}

}  // namespace zk::meshes
