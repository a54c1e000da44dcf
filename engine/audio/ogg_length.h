#pragma once
// Length of an OGG Vorbis stream held in memory, read from its headers (and the last page).
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// None when the bytes are not a readable OGG Vorbis stream.
std::optional<std::uint32_t> OggVorbisLengthMs(std::span<const std::uint8_t> bytes);

}  // namespace engine
