/*
 * Holds the GLSL sources of the mesh, sky, particle, world text and UI programs, and a helper that
 * derives variants by inserting a define. A vertex and a fragment source pair up through the names
 * of their in and out variables, so both halves of a variant need the same define. Callers find
 * uniforms by name and feed attributes by location, so a change to either must be made on both
 * sides. Meshes, particles and world text share one linear fog formula, which makes them fade
 * alike at equal distance. Work is moved from pixels to vertices where the result allows it.
 */
#include "engine/backend_sdl/gl_shaders.h"

#include <cstring>

namespace zk::sdl::shaders {

// Returns a copy of the source with an empty define added, enough for #ifdef and #ifndef. GLSL
// wants #version ahead of everything but comments and blanks, so the define becomes the second
// line.
std::string withDefine(const char* source, const char* name) {
  std::string s(source);
  size_t eol = s.find('\n');
  // For a source that opens with "#version 330 core", the newline is at 17 and the define goes in
  // at 18. Line numbers in the compile log are then one higher than in the source.
  s.insert(eol == std::string::npos ? s.size() : eol + 1, std::string("#define ") + name + "\n");
  return s;
}

// Fog runs from 0 at the start distance to 1 at the end: range 50..250 at distance 100 gives 0.25,
// and the 1e-3 floor covers equal ends. Waves are functions of world x and z, so adjoining water
// tiles meet without seams. The three heights add up to at most 1.85 amplitudes, hence that
// divisor: a crest takes the full shallow colour, the lowest trough a tenth of it. With detail
// distance 200 the waves are whole up to 100 and flat from 170. Shorter waves travel slower, by
// the root of their length.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform float uTime;
uniform vec4 uWave;  // amplitude, wavelength, speed, detail distance
uniform vec3 uCameraPos;
uniform vec2 uFogRange;
#ifdef WATER
uniform vec3 uDeep;
uniform vec3 uShallow;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vFog;  // linear in distance: exact enough per vertex
out vec3 vView;  // towards the eye; per vertex is close enough for fresnel and reflections
out vec3 vBody;  // the water's own colour: deeper in the troughs
out float vRipple;  // strength of the per-pixel ripples, calmer with distance
#else
// Solid surfaces are lit per vertex, front and back, fog included: a software rasteriser keeps every
// interpolated value of every triangle of a frame, so two colours cost far less memory and time than a
// position, a normal, a colour and a fog factor, and the scenery is faceted and low in detail anyway.
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uSpecular;
uniform float uShininess;
uniform int uFog;
uniform vec3 uFogColor;
out vec4 vFront;
out vec4 vBack;

vec3 shade(vec3 base, vec3 n, vec3 toEye) {
  if (uLit != 1) return base;
  vec3 l = -uLightDir;
  vec3 color = base * (uAmbient + uLightColor * max(dot(n, l), 0.0));
  if (uSpecular > 0.0) color += uLightColor * pow(max(dot(n, normalize(l + toEye)), 0.0), uShininess) * uSpecular;
  return color;
}
#endif

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(uNormalMatrix * aNormal);
  float fog = clamp((length(world.xyz - uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
#ifdef WATER
  {
    // Three travelling sines of falling size; the normal comes from their slopes. They fade out before the
    // detail distance, where the water mesh turns plain.
    float fade = 1.0 - smoothstep(uWave.w * 0.5, uWave.w * 0.85, length(world.xyz - uCameraPos));
    const vec2 dirs[3] = vec2[3](vec2(0.96, 0.28), vec2(-0.37, 0.93), vec2(0.66, -0.75));
    const float lengths[3] = float[3](1.0, 0.57, 0.31);
    const float heights[3] = float[3](1.0, 0.55, 0.3);
    float h = 0.0;
    vec2 slope = vec2(0.0);
    for (int i = 0; i < 3; i++) {
      float k = 6.2831853 / (uWave.y * lengths[i]);
      float phase = k * (dot(dirs[i], world.xz) - uWave.z * sqrt(lengths[i]) * uTime);
      float a = uWave.x * heights[i] * fade;
      h += a * sin(phase);
      slope += a * k * cos(phase) * dirs[i];
    }
    world.y += h;
    normal = normalize(vec3(-slope.x, 1.0, -slope.y));
    vBody = mix(uDeep, uShallow, clamp(0.55 + 0.45 * h / max(uWave.x * 1.85, 1e-4), 0.0, 1.0));
    vView = normalize(uCameraPos - world.xyz);
    vRipple = 0.2 / (1.0 + length(uCameraPos - world.xyz) / 25.0);
  }
  vWorld = world.xyz;
  vNormal = normal;
  vColor = aColor;
  vFog = fog;
#else
  vec4 base = uColor * aColor;
  vec3 toEye = normalize(uCameraPos - world.xyz);
  vec3 front = shade(base.rgb, normal, toEye);
  vec3 back = shade(base.rgb, -normal, toEye);
  if (uFog == 1) {
    front = mix(front, uFogColor, fog);
    back = mix(back, uFogColor, fog);
  }
  vFront = vec4(front, base.a);
  vBack = vec4(back, base.a);
#endif
  gl_Position = uViewProj * world;
}
)";

// Plain surfaces only pick the colour of the side that faces the eye. For water, 0.1591549 is 1 /
// 2 pi and turns radians into cycles; t is then wrapped to -0.5..0.5, and the parabola gives 0 at
// 0, 1 at 0.25 and 0 again at 0.5, as a sine would. The sky's share grows with the fourth power of
// the rim term, from 0.1 looking straight down on the surface to 0.65 at a grazing angle.
// Reflections that point below the horizon take the bottom colour. Fog comes last so that it
// covers glints too.
const char* const kMeshFragment = R"(#version 330 core
#ifdef WATER
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vFog;
in vec3 vView;
in vec3 vBody;
in float vRipple;
uniform float uTime;
uniform vec4 uColor;
uniform vec3 uLightDir;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uSpecular;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
#else
in vec4 vFront;
in vec4 vBack;
#endif
out vec4 fragColor;

void main() {
#ifdef WATER
  vec4 base = uColor * vColor;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = -uLightDir;
  vec3 v = vView;
  // Small ripples per pixel keep texture where the mesh waves have faded; they calm with distance so
  // the horizon does not shimmer. A parabola stands in for the sine: ripples need no exact shape.
  vec2 q = vWorld.xz * 0.9 + vec2(uTime * 0.7, uTime * 0.4);
  vec2 t = vec2(q.x + q.y * 0.5, q.y * 1.3 - q.x * 0.4) * 0.1591549;
  t -= floor(t + 0.5);
  vec2 wave = 8.0 * t - 16.0 * t * abs(t);
  n = normalize(n + vRipple * vec3(wave.x, 0.0, wave.y));
  float rim = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  float fresnel = rim * rim;
  fresnel *= fresnel;
  vec3 r = reflect(-v, n);
  vec3 sky = mix(uSkyBottom, uSkyTop, clamp(r.y, 0.0, 1.0));
  float diffuse = max(dot(n, l), 0.0);
  vec3 color = vBody * base.rgb * (uAmbient * 0.8 + uLightColor * (0.25 + 0.4 * diffuse));
  color = mix(color, sky, 0.1 + 0.55 * fresnel);
  // Sun glints: a fixed sharp lobe (x^64 by squaring is far cheaper per pixel than pow).
  float g = max(dot(r, l), 0.0);
  g *= g;
  g *= g;
  g *= g;
  g *= g;
  g *= g;
  g *= g;
  color += uLightColor * g * uSpecular;
  if (uFog == 1) color = mix(color, uFogColor, vFog);
  fragColor = vec4(color, base.a);
#else
  fragColor = gl_FrontFacing ? vFront : vBack;
#endif
}
)";

// Each grid point is carried back to the far plane in world space; the division by w must come
// before the camera position is subtracted to get the view ray. The square root makes the gradient
// climb fast near the horizon: a ray with y = 0.25 is already halfway to the top colour, and rays
// below the horizon keep the bottom one. The glow joins a wide lobe (power 16) and a tight one
// (power 48), adding 0.39 of the sun colour at its centre. Setting z equal to w puts the grid at
// depth 1.
const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aNdc;  // a coarse grid over the screen, at the far plane
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform vec3 uSunDir;  // towards the sun
uniform vec3 uSunColor;
out vec3 vColor;
void main() {
  // The gradient and the sun's glow change slowly across the screen: per vertex is enough, and leaves
  // the pixels (which are many on a software rasteriser) almost nothing to do.
  vec4 far = uInvViewProj * vec4(aNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  vec3 color = mix(uBottom, uTop, sqrt(clamp(dir.y, 0.0, 1.0)));
  float s = max(dot(dir, uSunDir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s16 = s4 * s4 * s4 * s4;
  vColor = color + uSunColor * (s16 * 0.14 + s16 * s16 * s16 * 0.25);
  gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

// Passes the interpolated colour through, fully opaque.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Turns one unit quad into a billboard per particle. The corner is rotated, in degrees, before it
// is laid along uRight and uUp, so the particle spins in its own plane: (0.5, 0.5) turned by 90
// becomes (-0.5, 0.5). The size is the quad's whole width, not a radius. vCorner stays unrotated
// and runs -1..1, which puts the rim of the disc at length 1.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;       // -0.5 .. 0.5
layout(location = 1) in vec4 aPositionSize;  // per particle
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aRotationSoftness;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out float vSoftness;
out vec3 vWorld;
void main() {
  float a = radians(aRotationSoftness.x);
  vec2 c = vec2(cos(a) * aCorner.x - sin(a) * aCorner.y, sin(a) * aCorner.x + cos(a) * aCorner.y);
  vec3 world = aPositionSize.xyz + (uRight * c.x + uUp * c.y) * aPositionSize.w;
  vCorner = aCorner * 2.0;
  vColor = aColor;
  vSoftness = aRotationSoftness.y;
  vWorld = world;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Softness is the part of the radius over which the disc fades: at 0.5, alpha is 1 up to r = 0.5,
// 0.5 at 0.75 and 0 at the rim. Its floor of 0.02 keeps the smoothstep edges apart, as equal ones
// are undefined. Additive colour is already multiplied by alpha and leaves with alpha 1, so
// blending by source alpha does not apply it twice. It fades to black in fog, since adding the fog
// colour would brighten the picture.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vSoftness;
in vec3 vWorld;
uniform int uAdditive;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float alpha = 1.0 - smoothstep(1.0 - max(vSoftness, 0.02), 1.0, r);
  if (alpha <= 0.0) discard;
  vec4 c = vec4(vColor.rgb, vColor.a * alpha);
  float f = 0.0;
  if (uFog == 1)
    f = clamp((length(uCameraPos - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  if (uAdditive == 1)
    fragColor = vec4(c.rgb * c.a * (1.0 - f), 1.0);
  else
    fragColor = vec4(mix(c.rgb, uFogColor, f), c.a);
}
)";

// Positions arrive in world space, so there is no model matrix. The quad must reach past its glyph
// by the width of the outline, or the outline is cut off at the edge.
const char* const kWorldTextVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vWorld = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Takes the largest coverage among the pixel and eight samples around it, 45 degrees apart. Inside
// the glyph (a = 1) the text colour wins; just outside (a = 0, grown = 1) the outline shows;
// further out alpha is 0 and the pixel is dropped. Glyphs in the atlas need more than two texels
// between them, or an outline picks up its neighbour. Fog changes the colour but not the alpha.
const char* const kWorldTextFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec3 vWorld;
uniform sampler2D uAtlas;
uniform vec2 uTexel;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
  float a = texture(uAtlas, vUv).r;
  // The outline: the glyph's coverage grown by two texels.
  float grown = a;
  for (int i = 0; i < 8; i++) {
    float ang = float(i) * 0.7853982;
    grown = max(grown, texture(uAtlas, vUv + vec2(cos(ang), sin(ang)) * uTexel * 2.0).r);
  }
  vec4 c = mix(vec4(vOutline.rgb, vOutline.a * grown), vColor, a);
  if (c.a <= 0.01) discard;
  if (uFog == 1) {
    float f = clamp((length(uCameraPos - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f);
  }
  fragColor = c;
}
)";

// Maps viewport pixels to clip space with y upwards: in a viewport 1280 wide, x = 0 gives -1, 640
// gives 0 and 1280 gives 1. Size, shape, fill and clip describe the whole quad, so its vertices
// must all carry the same values, or interpolation would bend them; the fragment stage rounds the
// kind to a whole number. vUv holds 0..1 across the rect for shapes and particles, but atlas
// coordinates for glyphs. vPixel lets each pixel be tested against its own clip rect, so quads
// with different clips can share a draw call.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;  // viewport pixels
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aSize;      // the rect in canvas units
layout(location = 4) in vec4 aShapeA;    // corner radius, inner radius, base width, tip width
layout(location = 5) in vec4 aShapeB;    // thickness, points, softness, kind (-1 glyph, -2 particle, -3 texture)
layout(location = 6) in vec4 aFill;      // method (-1 none), origin, clockwise, amount
layout(location = 7) in vec4 aClip;      // viewport pixels: min x, min y, max x, max y
uniform vec2 uViewportSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vSize;
out vec4 vShapeA;
out vec4 vShapeB;
out vec4 vFill;
out vec4 vClip;
out vec2 vPixel;
void main() {
  vUv = aUv;
  vColor = aColor;
  vSize = aSize;
  vShapeA = aShapeA;
  vShapeB = aShapeB;
  vFill = aFill;
  vClip = aClip;
  vPixel = aPosition;
  gl_Position = vec4(aPosition / uViewportSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sprite shapes below follow the UI's own signed distances exactly, so what is drawn is what is hit.
// Built twice: whole, and with SIMPLE_SHAPES, without fills and the shapes past the ring. A software
// rasteriser runs every branch for every pixel, so the common quads are cheaper in a program that lacks the
// branches they never take.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vSize;
in vec4 vShapeA;
in vec4 vShapeB;
in vec4 vFill;
in vec4 vClip;
in vec2 vPixel;
uniform sampler2D uAtlas;
uniform sampler2D uTexture;  // the texture of a raw image's batch
out vec4 fragColor;

float roundedBox(vec2 p, vec2 h, float r) {
  vec2 q = abs(p) - h + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float capsule(vec2 p, vec2 a, vec2 b, float ht) {
  vec2 pa = p - a, ba = b - a;
  float t = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-12), 0.0, 1.0);
  return length(pa - ba * t) - ht;
}
vec2 rotate45(vec2 p) { return vec2(p.x - p.y, p.x + p.y) * 0.70710678; }
float repeatF(float t, float len) { return clamp(t - floor(t / len) * len, 0.0, len); }

float shapeDistance(int kind, vec2 uv, vec2 size) {
  vec2 half_ = size * 0.5;
  vec2 p = (uv - 0.5) * size;
  float radius = min(half_.x, half_.y);
  vec2 n = vec2(half_.x > 0.0 ? p.x / half_.x : 0.0, half_.y > 0.0 ? p.y / half_.y : 0.0);
  if (kind == 0) return roundedBox(p, half_, 0.0);
  if (kind == 1) return roundedBox(p, half_, clamp(vShapeA.x, 0.0, radius));
  if (kind == 2) return (length(n) - 1.0) * radius;
  if (kind == 3) {
    float r = length(n);
    return max(r - 1.0, clamp(vShapeA.y, 0.0, 1.0) - r) * radius;
  }
#ifndef SIMPLE_SHAPES
  if (kind == 4) {
    float hw = 0.5 * mix(vShapeA.z, vShapeA.w, clamp(uv.y, 0.0, 1.0)) * size.x;
    return max(abs(p.x) - hw, max(-uv.y, uv.y - 1.0) * size.y);
  }
  if (kind == 5) {
    float left = -0.8 - n.x;
    float upper = (n.y - (0.4 - 0.5 * n.x)) * 0.89442719;
    float lower = (-n.y - (0.4 - 0.5 * n.x)) * 0.89442719;
    return max(left, max(upper, lower)) * radius;
  }
  if (kind == 6 || kind == 7) {
    vec2 q = kind == 6 ? rotate45(n) : n;
    float t = clamp(vShapeB.x, 0.0, 1.0) * 0.5;
    float reach = kind == 6 ? 1.1 : 0.9;
    return min(roundedBox(q, vec2(reach, t), 0.0), roundedBox(q, vec2(t, reach), 0.0)) * radius;
  }
  if (kind == 8) {
    float k = max(vShapeB.y, 2.0);
    float r = length(n);
    float angle = atan(n.x, n.y);
    float sector = 6.2831853 / k;
    float a = abs(repeatF(angle, sector) - sector * 0.5) / (sector * 0.5);
    float inner = vShapeA.y > 0.0 ? clamp(vShapeA.y, 0.0, 1.0) : 0.45;
    return (r - mix(inner, 1.0, a)) * radius;
  }
  if (kind == 9) {
    float t = clamp(vShapeB.x, 0.0, 1.0) * 0.5;
    float d = min(capsule(n, vec2(-0.65, 0.05), vec2(-0.2, -0.45), t), capsule(n, vec2(-0.2, -0.45), vec2(0.7, 0.55), t));
    return d * radius;
  }
#endif
  return roundedBox(p, half_, 0.0);
}

bool fillCovers(vec2 uv) {
  float a = clamp(vFill.w, 0.0, 1.0);
  if (vFill.x < 0.0 || a >= 1.0) return true;
  if (a <= 0.0) return false;
  int method = int(vFill.x + 0.5), origin = int(vFill.y + 0.5);
  if (method == 0) return origin == 1 ? uv.x >= 1.0 - a : uv.x <= a;
  if (method == 1) return origin == 1 ? uv.y >= 1.0 - a : uv.y <= a;
  vec2 d = uv - 0.5;
  if (d.x == 0.0 && d.y == 0.0) return true;
  float angle = degrees(atan(d.y, d.x));
  int o = origin - 4 * (origin / 4);
  float start = o == 0 ? 270.0 : (o == 1 ? 0.0 : (o == 2 ? 90.0 : 180.0));
  float from = vFill.z > 0.5 ? start - angle : angle - start;
  return repeatF(from, 360.0) <= a * 360.0;
}

void main() {
  if (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x > vClip.z || vPixel.y > vClip.w) discard;
  int kind = int(floor(vShapeB.w + 0.5));
  if (kind == -3) {
    vec4 t = texture(uTexture, vUv);
    float ta = vColor.a * t.a;
    if (ta <= 0.002) discard;
    fragColor = vec4(vColor.rgb * t.rgb, ta);
    return;
  }
  float alpha;
  if (kind == -1) {
    alpha = texture(uAtlas, vUv).r;
  } else if (kind == -2) {
    float r = length(vUv * 2.0 - 1.0);
    alpha = 1.0 - smoothstep(1.0 - max(vShapeB.z, 0.02), 1.0, r);
  } else {
#ifndef SIMPLE_SHAPES
    if (!fillCovers(vUv)) discard;
#endif
    float d = shapeDistance(kind, vUv, vSize);
    // Never sharper than a pixel, so small shapes stay smooth.
    float soft = max(vShapeB.z, fwidth(d));
    alpha = clamp(0.5 - d / max(soft, 1e-4), 0.0, 1.0);
  }
  float a = vColor.a * alpha;
  if (a <= 0.002) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace zk::sdl::shaders
