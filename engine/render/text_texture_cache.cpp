/*
 * Turns a text request into a GL texture through a list kept in order of use and an index into it.
 * A request is first made into a key; a hit moves its entry to the front, a miss rasterises, drops
 * the back entry when full and uploads the pixels.
 */
#include "engine/render/text_texture_cache.h"

#include <charconv>

namespace engine {

void TextTextureCache::MakeKey(std::string_view text, int pixelSize, int outline) {
    char digits[32];
    m_key.assign(text);
    // The zero byte keeps text and size apart: "A1" at size 2 and "A" at size 12 would otherwise
    // both begin "A12".
    m_key.push_back('\0');
    m_key.append(digits, std::to_chars(digits, digits + 16, pixelSize).ptr);
    m_key.push_back('/');
    m_key.append(digits, std::to_chars(digits, digits + 16, outline).ptr);
}

TextTexture TextTextureCache::Get(std::string_view text, int pixelSize, int outline) {
    if (text.empty()) return {};
    MakeKey(text, pixelSize, outline);
    if (auto hit = m_index.find(m_key); hit != m_index.end()) {
        m_entries.splice(m_entries.begin(), m_entries, hit->second);
        return {hit->second->texture.Id(), hit->second->size};
    }

    // A text that cannot be drawn is cached too (as no texture), so it is not retried each frame.
    glm::ivec2 size{0};
    const bool drawn = m_rasterizer.Rasterize(text, pixelSize, outline, m_pixels, size);
    ++m_rasterised;
    if (m_entries.size() >= m_capacity) {
        // The index's keys are views into the entries' own strings, so the index lets go before
        // the entry is destroyed.
        m_index.erase(m_entries.back().key);
        m_entries.pop_back();
    }
    m_entries.push_front(Entry{m_key, {}, {0, 0}});
    Entry& entry = m_entries.front();
    m_index.emplace(entry.key, m_entries.begin());
    if (!drawn) return {};
    entry.texture = GlName(GlName::Kind::Texture);
    entry.size = size;
    SetRgbaTexture(entry.texture.Id(), size.x, size.y, m_pixels.data());
    return {entry.texture.Id(), entry.size};
}

}  // namespace engine
