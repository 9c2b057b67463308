/*
 * Compiles both shaders, links them and keeps only the program, whose lifetime is that of the
 * object.
 */
#include "platform/desktop/GlProgram.h"

#include <stdexcept>

#include <epoxy/gl.h>

namespace Engine {

namespace {

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        // The log has to be read before the shader is deleted; a longer one is cut to fit, with
        // its terminator.
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader compile failed: ") + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        // A constructor that throws gets no destructor call, so the program is deleted here.
        glDeleteProgram(id);
        throw std::runtime_error(std::string("shader link failed: ") + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id); }

// Gives -1 for a name that is not an active uniform.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id, name); }

}  // namespace Engine
