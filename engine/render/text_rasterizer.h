#pragma once
// Text to pixels with SDL_ttf: one texture-ready image per text, with the fill's coverage in red
// and the outline's (fill included) in green, so colours and fades are applied when drawing.
// Fonts are opened once per pixel size; a missing font logs once and draws no text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class TextRasterizer {
  public:
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 400;
    static constexpr int kMaxOpenFonts = 24;

    // Empty: the bold DejaVu face, else the regular one.
    explicit TextRasterizer(std::string fontPath = {});
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool Ready() const;
    const std::string& FontPath() const { return m_fontPath; }
    // RGBA rows from the top; lines break at '\n' and are centred. False when nothing shows.
    bool Rasterize(std::string_view text, int pixelSize, int outline,
                   std::vector<std::uint8_t>& rgba, glm::ivec2& size);

  private:
    struct Fonts;
    std::unique_ptr<Fonts> m_fonts;
    std::string m_fontPath;
    std::string m_text;  // null-terminated copy for SDL_ttf
    bool m_ttfStarted = false;
};

}  // namespace engine
