/*
 * Builds rotations from Euler angles, an axis and angle, or directions, and blends, compares and
 * reads them back. Interfaces take degrees, while the trigonometry runs on half-angles in radians,
 * mostly in double before narrowing to float. The methods lean on each other: lookRotation falls
 * back to fromToRotation, rotateTowards measures with angle and moves with slerp, and slerp hands
 * nearly equal inputs to lerp. Both blends end in normalize, so rounding does not pile up when
 * results are fed back in.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

namespace zk {
namespace {
constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Maps degrees into [0, 360): fmod keeps the sign, so -30 becomes 330. The checks at 360 catch
// rounding, since a tiny negative plus 360 rounds to 360, and so can the narrowing to float.
float wrap360(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r < 0) r += 360.0;
  if (r >= 360.0) r -= 360.0;
  float f = float(r);
  return f >= 360.0f ? 0.0f : f;
}
}  // namespace

// Assumes a unit quaternion; another length would distort the vector as well as turn it.
Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = q v q^-1, expanded.
  float x2 = x * 2, y2 = y * 2, z2 = z * 2;
  float xx = x * x2, yy = y * y2, zz = z * z2, xy = x * y2, xz = x * z2, yz = y * z2;
  float wx = w * x2, wy = w * y2, wz = w * z2;
  return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

// This is the product qy * qx * qz written out, so z acts on a vector first. For example, (90, 0,
// 0) gives about (0.7071, 0, 0, 0.7071).
Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
  double hx = xDeg * kDeg2Rad * 0.5, hy = yDeg * kDeg2Rad * 0.5, hz = zDeg * kDeg2Rad * 0.5;
  double sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy);
  double sz = std::sin(hz), cz = std::cos(hz);
  return {float(cy * sx * cz + sy * cx * sz), float(sy * cx * cz - cy * sx * sz), float(cy * cx * sz - sy * sx * cz),
          float(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
  double qx = x, qy = y, qz = z, qw = w;
  // sin x = 2(wx - yz); the y terms are cos x * (sin y, cos y), so their length is cos x. atan2 of the two is
  // accurate near +-90 (asin is not) and ignores a slightly non-unit quaternion.
  double sx = 2.0 * (qw * qx - qy * qz);
  double yNum = 2.0 * (qx * qz + qw * qy), yDen = qw * qw - qx * qx - qy * qy + qz * qz;
  double cx = std::hypot(yNum, yDen);
  // cx is a length and so never negative, which keeps x within -90..90 before wrapping; a pitch of
  // -30 is reported as 330.
  double ex = std::atan2(sx, cx);
  if (cx < 1e-4 * std::fabs(sx)) {
    // Gimbal lock (x at +-90): y and z turn about the same axis and their atan2 arguments are rounding noise.
    // The rotation is then y' about y after the x turn (y' = y - z at +90, y + z at -90): report it as y, z = 0.
    return {wrap360(ex * kRad2Deg), wrap360(2.0 * std::atan2(qy, qw) * kRad2Deg), 0.0f};
  }
  double ey = std::atan2(yNum, yDen);
  double ez = std::atan2(2.0 * (qx * qy + qw * qz), qw * qw - qx * qx + qy * qy - qz * qz);
  return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::angleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.normalized();
  double h = deg * kDeg2Rad * 0.5;
  float s = float(std::sin(h));
  return {n.x * s, n.y * s, n.z * s, float(std::cos(h))};
}

// The conjugate over the squared length undoes q even when q is not of unit length; a zero
// quaternion gives identity.
Quaternion Quaternion::inverse(Quaternion q) {
  float n = dot(q, q);
  if (n <= 0) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::normalize(Quaternion q) {
  float m = std::sqrt(dot(q, q));
  if (m < 1e-8f) return identity();
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// Near-zero inputs normalise to zero, which makes the dot and cross products zero and the result
// identity.
Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::dot(a, b);
  if (d >= 1.0f - 1e-7f) return identity();
  if (d <= -1.0f + 1e-7f) {
    // Opposite vectors have no unique turning axis, so one perpendicular to a is picked. Crossing
    // with right fails when a lies along x, hence the second try with up.
    Vector3 axis = Vector3::cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::cross(a, b);
  // The cross product has length sin and d is cos of the full angle, so (c, 1 + d) points along
  // the half-angle quaternion and needs only scaling. Right to up gives (0, 0, 1, 1), which
  // normalises to 90 degrees about z.
  return normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  Vector3 zAxis = forward.normalized();
  if (zAxis.sqrMagnitude() == 0) return identity();
  Vector3 xAxis = Vector3::cross(up, zAxis).normalized();
  // With up zero or parallel to forward there is no sideways axis, so the shortest turn from +z is
  // used and roll is left to it.
  if (xAxis.sqrMagnitude() == 0) return fromToRotation(Vector3::forward(), zAxis);
  Vector3 yAxis = Vector3::cross(zAxis, xAxis);
  // Rotation matrix columns are the axes; convert to a quaternion.
  float m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
  float m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
  float m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves first for a component that is well away from zero, because s is four times
  // that component and divides the others. Facing straight back gives trace -1 and m11 = 1, so s =
  // 4 and the result is (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return normalize(q);
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // q and -q are the same rotation; flipping b keeps the blend on the shorter way round.
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  double d = dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal inputs make sin(theta) close to zero, and the division below would lose
  // precision; a straight blend is indistinguishable there.
  if (d > 0.9995) return lerp(a, b, t);
  double theta = std::acos(std::min(d, 1.0));
  double s = std::sin(theta);
  double wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return normalize(
      {float(a.x * wa + b.x * wb), float(a.y * wa + b.y * wb), float(a.z * wa + b.z * wb), float(a.w * wa + b.w * wb)});
}

float Quaternion::angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  // The dead zone makes unit rotations less than about 0.16 degrees apart read as exactly 0, which
  // rotateTowards relies on to finish.
  return d > 1.0f - 1e-6f ? 0.0f : float(std::acos(d) * 2.0 * kRad2Deg);
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float a = angle(from, to);
  if (a == 0) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; a limit beyond the remaining angle stops at
  // the target.
  return slerp(from, to, std::min(1.0f, maxDegrees / a));
}

}  // namespace zk
