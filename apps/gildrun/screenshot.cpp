/*
 * Checks that a frame's buffer is large enough for its size, has stb encode it as a PNG, and logs
 * the outcome.
 */
#include "apps/gildrun/screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <string>

#include "engine/core/log.h"

namespace gildrun::app {

bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba,
              glm::ivec2 size) {
    // Widened before multiplying, so large sizes do not overflow int: 540x960 needs 2,073,600
    // bytes. A side of zero or less gives 0, refused below.
    const std::size_t expected =
        size.x > 0 && size.y > 0 ? static_cast<std::size_t>(size.x) * size.y * 4 : 0;
    if (expected == 0 || rgba.size() < expected) {
        engine::Log::Error("gildrun: no frame to write to " + file.string());
        return false;
    }
    if (stbi_write_png(file.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) == 0) {
        engine::Log::Error("gildrun: cannot write the screenshot " + file.string());
        return false;
    }
    engine::Log::Info("gildrun: screenshot written to " + file.string());
    return true;
}

}  // namespace gildrun::app
