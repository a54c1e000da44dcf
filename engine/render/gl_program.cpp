/*
 * Owns OpenGL objects for the renderer: programs built from a vertex and a fragment source, and
 * single buffer, vertex array or texture names, with a helper that uploads a texture. An id of 0
 * means nothing is owned, which is how failed builds, moved-from objects and reset names all end
 * up, and their destructors then make no GL call. Everything else here needs the GL context to be
 * current, so owners that still hold an id must be destroyed before the context.
 */
#include "engine/render/gl_program.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// Returns a shader the caller must delete, or 0 after logging the error and deleting the failed
// one.
GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // A longer log is cut to 1023 characters and its terminator.
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
    Log::Error(std::string("render: shader ") + std::string(name) +
               (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + info);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one run logs the errors of both; the one that
    // did compile still has to be deleted.
    if (vs == 0 || fs == 0) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    m_id = glCreateProgram();
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    glLinkProgram(m_id);
    // An attached shader is only marked for deletion here and goes when the program does, so
    // nothing has to remember vs and fs.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(m_id, sizeof(info), nullptr, info);
        Log::Error(std::string("render: program ") + std::string(name) + " does not link: " + info);
        glDeleteProgram(m_id);
        m_id = 0;
    }
}

GlProgram::~GlProgram() {
    if (m_id) glDeleteProgram(m_id);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this test, a self-move would delete the program and then keep its dead id.
    if (this != &other) {
        if (m_id) glDeleteProgram(m_id);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

GLint GlProgram::Uniform(const char* name) const {
    // -1 is also GL's answer for a name that is not an active uniform, and glUniform calls ignore
    // that location.
    return m_id ? glGetUniformLocation(m_id, name) : -1;
}

GLint GlProgram::Sampler(const char* name, int unit) const {
    const GLint location = Uniform(name);
    if (location >= 0) {
        // glUniform1i writes to the program in use, so this one is made current and stays so
        // afterwards. The value is kept in the program, so setting it once per link is enough.
        glUseProgram(m_id);
        glUniform1i(location, unit);
    }
    return location;
}

GlName::GlName(Kind kind) : m_kind(kind) {
    switch (kind) {
        case Kind::Buffer:
            glGenBuffers(1, &m_id);
            break;
        case Kind::VertexArray:
            glGenVertexArrays(1, &m_id);
            break;
        case Kind::Texture:
            glGenTextures(1, &m_id);
            break;
    }
}

GlName& GlName::operator=(GlName&& other) noexcept {
    if (this != &other) {
        // Must come before m_kind changes, since Reset picks the delete call by the kind of the
        // name still held.
        Reset();
        m_kind = other.m_kind;
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void GlName::Reset() {
    if (m_id == 0) return;
    switch (m_kind) {
        case Kind::Buffer:
            glDeleteBuffers(1, &m_id);
            break;
        case Kind::VertexArray:
            glDeleteVertexArrays(1, &m_id);
            break;
        case Kind::Texture:
            glDeleteTextures(1, &m_id);
            break;
    }
    // Makes a second Reset, or the destructor after one, do nothing.
    m_id = 0;
}

void SetRgbaTexture(GLuint texture, int width, int height, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are read as tightly packed. Under an alignment of 8, a row of 3 pixels (12 bytes) would
    // be taken as 16. The setting belongs to the context and outlasts this call.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 is filled, and GL's default minifying filter expects mipmaps; without this the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine
