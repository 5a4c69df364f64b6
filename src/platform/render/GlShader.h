#pragma once
// Small OpenGL helpers shared by the GL back end's files. Includes GL: only the render
// module's own .cpp files may include this header.

#include <epoxy/gl.h>

#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Mat4.h"

namespace wm::gl {

// Compiles and links a program; 0 with the driver's log written to the game log on failure.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

inline void SetMat4(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m); }
inline void SetVec3(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
inline void SetColor(GLint location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

}  // namespace wm::gl
