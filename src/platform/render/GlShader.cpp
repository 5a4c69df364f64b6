/*
 * Compiles a vertex and a fragment shader and links them into one program, with the GL context
 * current. Each stage logs the driver's message and yields 0 on failure, and whatever was created
 * up to then is deleted, so callers need only test the result.
 */
#include "platform/render/GlShader.h"

#include <vector>

#include "platform/engine/Log.h"

namespace wm::gl {

namespace {

// GL's length counts the closing zero and is 0 without a log; the buffer of at least one zeroed
// char then reads as an empty string.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(const char* name, GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error(std::string("Renderer: shader '") + name + "' (" +
                   (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + ShaderLog(shader));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Not tried once the vertex shader has failed, so only that first error is logged.
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only flagged here; GL frees it when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(size_t(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        Log::Error(std::string("Renderer: shader '") + name + "' does not link: " + text.data());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace wm::gl
