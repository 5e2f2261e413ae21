#pragma once
// A linked GLSL program and its uniform locations, looked up once by name.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace loam::internal {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's log in `error`.
    bool Build(const char* name, const char* vertex, const char* fragment, std::string* error);
    void Use() const { glUseProgram(id_); }
    // -1 for a uniform the program does not have (the GL calls then do nothing).
    GLint Uniform(const char* name);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace loam::internal
