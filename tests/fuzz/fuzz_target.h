#pragma once
// What the fuzz targets share: libFuzzer's entry point, a check that turns a broken promise of
// the code under test into a crash (so libFuzzer keeps the input), a quiet log and one scratch
// folder per process for targets that go through files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace gildrun::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] void Fail(const char* check, const char* file, int line);

// Info and warning lines off the console (errors still reach it): a rejected input logs, and
// printing every line would slow fuzzing down to the terminal's pace. GILDRUN_FUZZ_LOG=1 keeps
// them.
void QuietLog();

// A fresh folder for this process, removed when it exits.
const std::filesystem::path& ScratchDir();

// Replaces `path` with exactly these bytes.
void WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

}  // namespace gildrun::fuzz

#define GILDRUN_FUZZ_CHECK(condition) \
    ((condition) ? void(0) : ::gildrun::fuzz::Fail(#condition, __FILE__, __LINE__))
