/*
 * Turns a pair of GLSL sources into a linked program and remembers where its uniforms are. Build
 * compiles both stages, links them and leaves the program name in id_, or leaves id_ at 0 and
 * reports the stage that failed. Each call, the destructor included, needs the owning GL context
 * to be current.
 */
#include "engine/render/internal/GlProgram.h"

#include <vector>

namespace loam::internal {

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// Returns the shader name, or 0 with the driver's message in log.
static GLuint Compile(GLenum type, const char* source, std::string& log) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra byte keeps the buffer valid and terminated even when the driver reports a
        // length of 0.
        std::vector<char> buf(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, buf.data());
        log = buf.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool GlProgram::Build(const char* name, const char* vertex, const char* fragment, std::string* error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        if (error) *error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        if (error) *error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked here and goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> buf(static_cast<size_t>(len) + 1);
        glGetProgramInfoLog(id_, len, nullptr, buf.data());
        if (error) *error = std::string(name) + " link: " + buf.data();
        glDeleteProgram(id_);
        // Zeroed so the destructor does not delete the name a second time.
        id_ = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A result of -1 is stored too, so an absent uniform is asked for once.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace loam::internal
