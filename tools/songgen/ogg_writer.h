#pragma once
// Encodes a stereo buffer as an Ogg Vorbis file (variable bit rate).
#include <filesystem>

#include "tools/songgen/synth.h"

namespace songgen {

// `quality` is libvorbis's VBR quality (-0.1 .. 1). The stream serial number is fixed so that the
// same audio always gives the same bytes. False (with a message on stderr) on failure.
bool WriteOggVorbis(const StereoBuffer& audio, const std::filesystem::path& file, float quality);

}  // namespace songgen
