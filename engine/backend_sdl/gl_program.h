#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace zk::sdl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false (with the compiler's log written to the log) on failure.
  bool build(std::string_view name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return id_ != 0; }
  void use() const { glUseProgram(id_); }
  // -1 for a uniform the program does not use (setting it is then a no-op, as in GL).
  GLint uniform(const char* name);

 private:
  GLuint id_ = 0;
  std::string name_;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace zk::sdl
