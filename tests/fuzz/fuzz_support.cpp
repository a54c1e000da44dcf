/*
 * Gives the fuzz targets their failure exit, log switch, scratch folder and file writer. The log
 * switch and the folder are function-local statics, set up on first use and kept for the rest of
 * the process; failures end in abort, which libFuzzer records as a crash.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "tests/fuzz/fuzz_target.h"

namespace gildrun::fuzz {
namespace {

class Scratch {
  public:
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gildrun-fuzz-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string.
        if (!::mkdtemp(pattern.data())) {
            std::perror("gildrun fuzz: no scratch folder");
            std::abort();
        }
        m_path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::filesystem::remove_all(m_path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace

void Fail(const char* check, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, check);
    std::abort();
}

void QuietLog() {
    static const bool quiet = [] {
        const char* keep = std::getenv("GILDRUN_FUZZ_LOG");
        if (!keep || std::string_view(keep) != "1") engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
}

const std::filesystem::path& ScratchDir() {
    static const Scratch scratch;
    return scratch.Path();
}

void WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Tested after close, because buffered bytes may reach the disk, and fail, only then.
    if (!out) Fail("the input could not be written to a file", __FILE__, __LINE__);
}

}  // namespace gildrun::fuzz
