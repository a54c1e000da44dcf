#pragma once
// A linked GLSL ES program and its uniform locations; compile and link errors go to the log and
// leave the program invalid (the pass that owns it then draws nothing).
#include <cstdint>
#include <string_view>

#include <GLES3/gl3.h>

namespace engine {

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    bool Valid() const { return m_id != 0; }
    GLuint Id() const { return m_id; }
    GLint Uniform(const char* name) const;
    // The location of a sampler uniform, set once to read texture unit `unit` (-1 if none).
    GLint Sampler(const char* name, int unit) const;

  private:
    GLuint m_id = 0;
};

// An owned GL buffer, vertex array or texture name.
class GlName {
  public:
    enum class Kind { Buffer, VertexArray, Texture };
    GlName() = default;
    explicit GlName(Kind kind);
    ~GlName() { Reset(); }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    GlName(GlName&& other) noexcept : m_kind(other.m_kind), m_id(other.m_id) { other.m_id = 0; }
    GlName& operator=(GlName&& other) noexcept;

    GLuint Id() const { return m_id; }
    void Reset();

  private:
    Kind m_kind = Kind::Buffer;
    GLuint m_id = 0;
};

// Fills `texture` with straight-alpha RGBA rows, filtered linearly and clamped at its edges: how
// every texture of the renderer is sampled. Leaves it bound.
void SetRgbaTexture(GLuint texture, int width, int height, const std::uint8_t* pixels);

}  // namespace engine
