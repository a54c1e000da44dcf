#pragma once
// Relative paths that arrive from data files or downloads must stay inside the folder they are
// resolved against; this is the one check every io entry point shares.
#include <string>
#include <string_view>

namespace engine {

// True for "a", "a/b.json"; false for "", "/a", "a//b", "./a", "a/..", "a\\b" or a NUL byte.
// On false, `reason` (when given) says what was wrong, for the caller's log line.
bool IsSafeRelativePath(std::string_view path, std::string* reason = nullptr);

}  // namespace engine
