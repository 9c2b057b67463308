#pragma once

#include <string>

namespace Engine {

// A linked vertex and fragment shader pair; a compile or link failure throws std::runtime_error with the
// driver's log. Needs a current OpenGL context for its whole life.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned Id() const { return id; }
    int Uniform(const char* name) const;

private:
    unsigned id = 0;
};

}  // namespace Engine
