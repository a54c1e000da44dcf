/*
 * Renders a text with SDL_ttf into an RGBA image that holds coverage instead of colour. Rasterize
 * fetches a font of the wanted size from a small list of open ones, renders the fill and, if
 * asked, a wider rim, and merges their alpha into separate channels through CopyAlpha. The
 * constructor starts SDL_ttf and settles the font path; when either fails, the object remains
 * usable but Rasterize returns false. The open fonts and their outline setting are shared between
 * calls, so each call sets the outline it needs.
 */
#include "engine/render/text_rasterizer.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <glm/common.hpp>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

struct SurfaceCloser {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceCloser>;

// Copies a rendered surface's alpha into one channel of rgba at an offset.
void CopyAlpha(SDL_Surface* surface, glm::ivec2 offset, int channel, glm::ivec2 size,
               std::vector<std::uint8_t>& rgba) {
    // This format fixes the byte order as R, G, B, A on every platform, which is why alpha is read
    // at byte 3 below. If conversion fails, the channel is left as it was.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return;
    SDL_LockSurface(converted.get());
    const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
    for (int y = 0; y < converted->h; ++y) {
        const int ty = y + offset.y;
        if (ty < 0 || ty >= size.y) continue;
        for (int x = 0; x < converted->w; ++x) {
            const int tx = x + offset.x;
            if (tx < 0 || tx >= size.x) continue;
            // Rows are stepped by pitch because a surface may pad them beyond four bytes per
            // pixel.
            const std::uint8_t a = pixels[y * converted->pitch + x * 4 + 3];
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(ty) * size.x + tx) * 4];
            // Keeps the larger value, so two surfaces can be merged into one channel in either
            // order.
            out[channel] = std::max(out[channel], a);
            out[3] = std::max(out[3], a);
        }
    }
    SDL_UnlockSurface(converted.get());
}

}  // namespace

struct TextRasterizer::Fonts {
    // Most recently used last.
    std::vector<std::pair<int, FontPtr>> open;
};

TextRasterizer::TextRasterizer(std::string fontPath) : m_fonts(std::make_unique<Fonts>()) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("render: SDL_ttf does not start, no text: ") + TTF_GetError());
        return;
    }
    m_ttfStarted = true;
    if (fontPath.empty()) {
        for (const char* candidate : kFontCandidates) {
            // With an error code the check does not throw; a path that cannot be examined counts
            // as absent.
            std::error_code ec;
            if (std::filesystem::exists(candidate, ec)) {
                fontPath = candidate;
                break;
            }
        }
    }
    m_fontPath = std::move(fontPath);
    if (m_fontPath.empty()) Log::Error("render: no DejaVu font found, texts are not drawn");
}

TextRasterizer::~TextRasterizer() {
    // Fonts must be closed while SDL_ttf is still running, so they go before TTF_Quit.
    m_fonts.reset();
    if (m_ttfStarted) TTF_Quit();
}

bool TextRasterizer::Ready() const {
    return m_ttfStarted && !m_fontPath.empty();
}

// Whenever it returns false, rgba is empty and size is zero.
bool TextRasterizer::Rasterize(std::string_view text, int pixelSize, int outline,
                               std::vector<std::uint8_t>& rgba, glm::ivec2& size) {
    rgba.clear();
    size = {0, 0};
    if (!Ready() || text.empty()) return false;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // Limited by the already clamped pixel size: a request for size 2 with outline 6 becomes size
    // 4 with outline 2.
    outline = std::clamp(outline, 0, pixelSize / 2);

    auto& open = m_fonts->open;
    auto found = std::find_if(open.begin(), open.end(),
                              [&](const auto& entry) { return entry.first == pixelSize; });
    TTF_Font* font = nullptr;
    if (found != open.end()) {
        // Moves the entry to the end and keeps the others in order: using 12 in [12, 24, 96] gives
        // [24, 96, 12].
        std::rotate(found, found + 1, open.end());
        font = open.back().second.get();
    } else {
        FontPtr opened(TTF_OpenFont(m_fontPath.c_str(), pixelSize));
        if (!opened) {
            Log::Error("render: cannot open font " + m_fontPath + ": " + TTF_GetError());
            m_fontPath.clear();  // once: every later text would fail the same way
            return false;
        }
        TTF_SetFontWrappedAlign(opened.get(), TTF_WRAPPED_ALIGN_CENTER);
        // The front is the least recently used font; erasing it also closes it.
        if (open.size() >= static_cast<std::size_t>(kMaxOpenFonts)) open.erase(open.begin());
        open.emplace_back(pixelSize, std::move(opened));
        font = open.back().second.get();
    }

    m_text.assign(text);
    const SDL_Color white{255, 255, 255, 255};
    // The outline is stored in the font and would carry over to the next text, so it is set to
    // zero here and again after the rim.
    TTF_SetFontOutline(font, 0);
    SurfacePtr fill(TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), white, 0));
    if (!fill) {
        Log::Warning(std::string("render: text not drawn: ") + TTF_GetError());
        return false;
    }
    SurfacePtr rim;
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
        rim.reset(TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), white, 0));
        TTF_SetFontOutline(font, 0);
    }
    // The rim extends past the fill by the outline on each side, so the fill moves inwards: 100 x
    // 40 with outline 3 needs at least 106 x 46, with the fill at (3, 3). If the rim failed, the
    // fill is still delivered alone.
    const int pad = rim ? outline : 0;
    size = {fill->w + 2 * pad, fill->h + 2 * pad};
    if (rim) size = glm::max(size, glm::ivec2(rim->w, rim->h));
    rgba.assign(static_cast<std::size_t>(size.x) * size.y * 4, 0);
    if (rim) CopyAlpha(rim.get(), {0, 0}, 1, size, rgba);
    CopyAlpha(fill.get(), {pad, pad}, 0, size, rgba);
    // Adding the fill to green leaves no gap under soft glyph edges: where opaque colours meet at
    // fill 0.5 and outline 1, the shader adds 0.5 of each.
    if (rim) CopyAlpha(fill.get(), {pad, pad}, 1, size, rgba);
    return true;
}

}  // namespace engine
