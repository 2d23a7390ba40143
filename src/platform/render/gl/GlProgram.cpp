/*
 * Compiles and links a shader pair into a GL program and looks up its uniforms by name. Build
 * drops what the object held and sets id_ once linking has succeeded, so a non-zero id_ means a
 * linked program. The Set overloads write to the program current in GL, so Use has to come first.
 * The link observer is one slot shared by every GlProgram.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

#include "platform/core/Log.h"

namespace jm::platform {

namespace {

GlProgram::LinkObserver& Observer() {
  static GlProgram::LinkObserver observer;
  return observer;
}

std::string InfoLog(GLuint object, bool isProgram) {
  GLint len = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
  // len counts the terminating null. At least one zeroed byte is kept, so an empty log still reads
  // as a terminated string.
  std::vector<char> text(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
  isProgram ? glGetProgramInfoLog(object, len, nullptr, text.data()) : glGetShaderInfoLog(object, len, nullptr, text.data());
  std::string s(text.data());
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

GLuint Compile(const std::string& name, GLenum stage, const std::string& source) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    Log::Error("Shader '{}' ({}) failed to compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
               InfoLog(s, false));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

void GlProgram::Abandon() {
  id_ = 0;
  locations_.clear();
}

bool GlProgram::Build(const std::string& name, const std::string& vertex, const std::string& fragment) {
  // The old program goes first, so a failed rebuild leaves id_ at 0 and not the previous program.
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  locations_.clear();
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
  GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragment) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // While attached, a shader is just marked for deletion; GL frees it along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("Shader '{}' failed to link: {}", name, InfoLog(p, true));
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  if (Observer()) Observer()(name, vertex, fragment, p);
  return true;
}

void GlProgram::ObserveLinks(LinkObserver observer) { Observer() = std::move(observer); }

void GlProgram::Use() const { glUseProgram(id_); }

GLint GlProgram::Loc(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  // A name the program doesn't use gives -1, which is cached too. glUniform calls ignore that
  // location, so setting a compiled-out uniform does nothing.
  const GLint loc = glGetUniformLocation(id_, uniform);
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace jm::platform
