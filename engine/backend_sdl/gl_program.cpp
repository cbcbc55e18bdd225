/*
 * Compiles a vertex and a fragment shader, links them and remembers uniform locations by name.
 * Errors go to the render log, and the program id is set only after a successful link, so valid()
 * stays false after a failed first build.
 */
#include "engine/backend_sdl/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace zk::sdl {
namespace {

GLuint compile(GLenum kind, const char* source, std::string_view name) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length may be 0; one zeroed character still makes a valid empty string to log.
    std::vector<char> text(size_t(std::max(len, 1)));
    glGetShaderInfoLog(s, GLsizei(text.size()), nullptr, text.data());
    log::get("render")->error("{} {} shader: {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment", text.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view name, const char* vs, const char* fs) {
  name_ = std::string(name);
  GLuint v = compile(GL_VERTEX_SHADER, vs, name), f = compile(GL_FRAGMENT_SHADER, fs, name);
  // Both stages are compiled before this test, so one run logs the errors of both.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // A shader still attached is only marked here; GL frees it together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(size_t(std::max(len, 1)));
    glGetProgramInfoLog(p, GLsizei(text.size()), nullptr, text.data());
    log::get("render")->error("{} program: {}", name, text.data());
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  return true;
}

GLint GlProgram::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  // A location of -1 is stored too, so an unused name is not looked up again.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace zk::sdl
