#pragma once
// GLSL 3.30 sources of the renderer's programs.
#include <string>

namespace zk::sdl::shaders {

// Lit or unlit colour meshes. Built a second time with WATER defined for water: waves displaced in the
// vertex stage, ripples, reflection and glints per pixel. (A software rasteriser may run both sides of a
// branch, so the water code lives in its own program rather than behind a uniform.)
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky gradient behind everything, from a full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing particle quads, one instance per particle.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Text from the glyph atlas placed in the world (labels), with an outline.
extern const char* const kWorldTextVertex;
extern const char* const kWorldTextFragment;
// The UI batch: procedural sprite shapes, fills, text glyphs and UI particles in window pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// The source with `#define name` after its version line.
std::string withDefine(const char* source, const char* name);

}  // namespace zk::sdl::shaders
