#pragma once
// Whether a song file fetched from the file store can be used, told by its name: audio ("*.ogg")
// must open in the decoder, a note file ("*.json") must give at least one valid note. Any other
// name passes. Looks at nothing but its arguments, so any thread may call it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Harbix {

// False, with the reason, when the file cannot be used.
bool IsUsableSongFile(std::string_view fileName, std::span<const std::uint8_t> bytes,
                      std::string& reason);

}  // namespace Harbix
