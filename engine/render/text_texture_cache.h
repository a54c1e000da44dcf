#pragma once
// Each distinct text, pixel size and outline width rasterised once into a GL texture, kept while
// used; beyond `capacity` texts the least recently drawn one is dropped. A hit allocates nothing.
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/gl_program.h"
#include "engine/render/text_rasterizer.h"

namespace engine {

struct TextTexture {
    GLuint texture = 0;
    glm::ivec2 size{0};  // pixels
};

class TextTextureCache {
  public:
    explicit TextTextureCache(TextRasterizer& rasterizer, std::size_t capacity = 256)
        : m_rasterizer(rasterizer), m_capacity(capacity < 1 ? 1 : capacity) {}

    // Requires a current GL context. A texture of 0 means nothing to draw.
    TextTexture Get(std::string_view text, int pixelSize, int outline);
    std::size_t Count() const { return m_entries.size(); }
    std::size_t Capacity() const { return m_capacity; }
    int Rasterised() const { return m_rasterised; }

  private:
    struct Entry {
        std::string key;
        GlName texture;
        glm::ivec2 size{0};
    };
    void MakeKey(std::string_view text, int pixelSize, int outline);

    TextRasterizer& m_rasterizer;
    std::size_t m_capacity;
    std::list<Entry> m_entries;  // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> m_index;
    std::string m_key;
    std::vector<std::uint8_t> m_pixels;
    int m_rasterised = 0;
};

}  // namespace engine
