#pragma once
// A short OGG Vorbis tone encoded in memory, so audio tests need no files.
#include <cstdint>
#include <vector>

namespace engine::testing {

std::vector<std::uint8_t> MakeToneOgg(double seconds, int sampleRate = 44100,
                                      double frequency = 440.0);

}  // namespace engine::testing
