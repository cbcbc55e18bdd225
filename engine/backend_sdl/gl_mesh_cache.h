#pragma once
// GPU buffers of the meshes drawn, keyed by mesh id and re-uploaded when a mesh's version moves. Buffers not
// drawn for a while are released: the cache never holds a mesh alive, so it cannot tell when one dies.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace zk::sdl {

class GlMeshCache {
 public:
  ~GlMeshCache();

  // Binds the mesh's vertex array (uploading first if needed); false for an empty mesh.
  bool bind(const Mesh& mesh, uint64_t frame);
  // Releases buffers unused for `idleFrames` frames.
  void collect(uint64_t frame, uint64_t idleFrames = 300);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
  };
  void upload(const Mesh& mesh, Entry& e);
  static void release(Entry& e);

  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace zk::sdl
