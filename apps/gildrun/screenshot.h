#pragma once
// Writes a read-back frame (RGBA rows from the top) as a PNG file.
#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>

namespace gildrun::app {

// False, with a log line, when the pixels do not fill `size` or the file cannot be written.
bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba,
              glm::ivec2 size);

}  // namespace gildrun::app
