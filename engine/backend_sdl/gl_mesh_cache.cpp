/*
 * Keeps vertex and index buffers on the GPU between frames. bind finds or makes the entry for a
 * mesh id, uploads if needed and stamps it with the frame number; collect drops entries whose
 * stamp is too old. Both must be given the same rising frame counter.
 */
#include "engine/backend_sdl/gl_mesh_cache.h"

#include <cstddef>
#include <vector>

#include "engine/backend_sdl/color_bytes.h"

namespace zk::sdl {
namespace {

struct GpuVertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
};

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, e] : entries_) release(e);
}

void GlMeshCache::release(Entry& e) {
  if (e.vao) glDeleteVertexArrays(1, &e.vao);
  if (e.vbo) glDeleteBuffers(1, &e.vbo);
  if (e.ibo) glDeleteBuffers(1, &e.ibo);
  e = {};
}

void GlMeshCache::upload(const Mesh& mesh, Entry& e) {
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ibo);
  }
  std::vector<GpuVertex> verts(mesh.vertices.size());
  for (size_t i = 0; i < verts.size(); i++) {
    const Vertex& v = mesh.vertices[i];
    verts[i] = {{v.position.x, v.position.y, v.position.z},
                {v.normal.x, v.normal.y, v.normal.z},
                {toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)}};
  }
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(GpuVertex)), verts.data(), GL_STATIC_DRAW);
  // The index buffer binding is stored in the vertex array, so this must follow its binding; bind
  // can then restore everything with the vertex array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                        reinterpret_cast<void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                        reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                        reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  e.version = mesh.version();
}

bool GlMeshCache::bind(const Mesh& mesh, uint64_t frame) {
  // Tested before the lookup, so an empty mesh makes no entry and does not refresh an old one.
  if (mesh.indices.empty() || mesh.vertices.empty()) return false;
  auto [it, added] = entries_.try_emplace(mesh.id());
  Entry& e = it->second;
  // A new entry has version 0, which a mesh could also have, so the version alone would not prove
  // an upload.
  if (added || e.version != mesh.version())
    upload(mesh, e);
  else
    glBindVertexArray(e.vao);
  e.lastUsed = frame;
  return true;
}

void GlMeshCache::collect(uint64_t frame, uint64_t idle) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With the default of 300, an entry last used in frame 100 survives frame 400 and goes in 401.
    // The subtraction is unsigned: a stamp later than frame would wrap and look very old.
    if (frame - it->second.lastUsed > idle) {
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace zk::sdl
