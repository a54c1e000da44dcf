#pragma once
// Shared by the io tests: a private temporary folder and a capture of log lines.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine::testing {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gildrun-io-XXXXXX");
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

  private:
    std::filesystem::path m_path;
};

class LogCapture {
  public:
    LogCapture()
        : m_id(Log::AddSink([this](LogLevel level, std::string_view line) {
              m_lines.emplace_back(level, std::string(line));
          })) {}
    ~LogCapture() { Log::RemoveSink(m_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(LogLevel level, std::string_view part) const {
        for (const auto& [l, line] : m_lines) {
            if (l == level && line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::size_t Count(LogLevel level) const {
        std::size_t n = 0;
        for (const auto& entry : m_lines) n += entry.first == level;
        return n;
    }

  private:
    std::vector<std::pair<LogLevel, std::string>> m_lines;
    int m_id;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine::testing
