/*
 * Accepts or refuses a relative path by its text alone, first with checks on the whole string and
 * then segment by segment, without touching the file system.
 */
#include "engine/io/safe_path.h"

namespace engine {
namespace {

bool Fail(std::string* reason, const char* text) {
    if (reason) *reason = text;
    return false;
}

}  // namespace

bool IsSafeRelativePath(std::string_view path, std::string* reason) {
    if (path.empty()) return Fail(reason, "empty path");
    if (path.front() == '/') return Fail(reason, "absolute path");
    if (path.find('\\') != std::string_view::npos) return Fail(reason, "backslash in path");
    if (path.find('\0') != std::string_view::npos) return Fail(reason, "NUL byte in path");
    std::size_t start = 0;
    // The `<=` gives a trailing slash its turn: "a/" reaches start == size == 2, yields an empty
    // segment and is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) return Fail(reason, "empty path segment");
        if (segment == "." || segment == "..") return Fail(reason, "'.' or '..' segment");
        start = end + 1;
    }
    return true;
}

}  // namespace engine
