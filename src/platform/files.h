#pragma once
// File names as the program sees them: matched without regard to case in the working
// directory (Map12.EGA and map12.ega are the same file), as on the original file system.

#include <string>

namespace tvl::platform {

// The name of the existing file in the working directory (or in the directory part of
// `name`) that equals `name` but for case; `name` itself when none exists.
std::string ResolveFileName(const std::string& name);

// `path` made absolute against the current directory (unchanged when already absolute or
// empty). The program leaves the directory the user started in for its data directory, so
// the names the user gives on the command line are fixed before that.
std::string AbsolutePath(const std::string& path);

}  // namespace tvl::platform
