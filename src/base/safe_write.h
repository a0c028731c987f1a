#pragma once
// Safe rewriting of a file: the new contents go into a temporary file that is created
// exclusively (mkstemp: O_CREAT|O_EXCL, a fresh random name, never through a symbolic link)
// in the target's own directory, and only a completely written file is renamed over the
// target. A reader sees the old file or the new one, never a part; a link planted under a
// fixed temporary name cannot redirect the write; two writers at once each get their own
// temporary file. Every program and tool that replaces a file uses these two functions.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tvl::base {

// Replaces the file `path` with `bytes`. A file that did not exist is made with the modes
// the user's umask allows (0666 minus the umask); an existing one keeps its permission
// bits. On failure nothing is left behind, the old file is untouched, false is returned and
// `error` (when given) says what went wrong.
bool ReplaceFileSafely(const std::string& path, std::span<const uint8_t> bytes,
                       std::string* error = nullptr);
bool ReplaceFileSafely(const std::string& path, std::string_view text,
                       std::string* error = nullptr);

// The same for writers that stream: `write` gets the temporary file open for writing and
// returns false when it failed. The file is flushed and closed by this function.
bool ReplaceFileSafelyWith(const std::string& path, const std::function<bool(std::FILE*)>& write,
                           std::string* error = nullptr);

}  // namespace tvl::base
