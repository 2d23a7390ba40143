#pragma once
// A linked GL program with cached uniform locations. Build logs the compiler's
// info log on failure and leaves the program unusable (callers fall back).
#include "platform/render/gl/Gl.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace jm::platform {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Build(const std::string& name, const std::string& vertex, const std::string& fragment);
  // Called after each program links, with its context current: a check of the
  // shader sources and of what the program uses (the phone's ES 3.0 limits).
  using LinkObserver = std::function<void(const std::string& name, const std::string& vertex,
                                          const std::string& fragment, GLuint program)>;
  static void ObserveLinks(LinkObserver observer);
  bool ok() const { return id_ != 0; }
  void Use() const;
  // Forget the GL name without deleting it (the context is gone).
  void Abandon();

  GLint Loc(const char* uniform);
  void Set(const char* u, int v) { glUniform1i(Loc(u), v); }
  void Set(const char* u, float v) { glUniform1f(Loc(u), v); }
  void Set(const char* u, const Vec2& v) { glUniform2f(Loc(u), v.x, v.y); }
  void Set(const char* u, const Vec3& v) { glUniform3f(Loc(u), v.x, v.y, v.z); }
  void Set(const char* u, const Vec4& v) { glUniform4f(Loc(u), v.x, v.y, v.z, v.w); }
  void Set(const char* u, const Color& c) { glUniform4f(Loc(u), c.r, c.g, c.b, c.a); }
  void Set(const char* u, const Mat4& m) { glUniformMatrix4fv(Loc(u), 1, GL_FALSE, &m[0][0]); }
  void Set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(Loc(u), 1, GL_FALSE, &m[0][0]); }
  void SetArray(const char* u, const Vec4* v, int n) { glUniform4fv(Loc(u), n, &v[0].x); }
  void SetArray(const char* u, const Vec3* v, int n) { glUniform3fv(Loc(u), n, &v[0].x); }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace jm::platform
