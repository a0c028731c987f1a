#pragma once
// File names as the program sees them: matched without regard to case in the working
// directory (Map12.EGA and map12.ega are the same file), as on the original file system.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tvl::platform {

// The name of the existing file in the working directory (or in the directory part of
// `name`) that equals `name` but for case; `name` itself when none exists.
std::string ResolveFileName(const std::string& name);

// `path` made absolute against the current directory (unchanged when already absolute or
// empty). The program leaves the directory the user started in for its data directory, so
// the names the user gives on the command line are fixed before that.
std::string AbsolutePath(const std::string& path);

// Data files (command files, scripts, maps, tables) are read only when they are regular
// files: a FIFO would never end or never open, a device such as /dev/zero or /dev/urandom
// would run on for ever, a directory has nothing to read. The open never waits (a FIFO is
// opened without blocking and then refused), and whole-file reads stop at a stated size.
enum class DataFileStatus {
  kOk,
  kMissing,     // no such file (or no permission to open it)
  kNotRegular,  // a FIFO, a device, a socket or a directory
  kTooLarge,    // more bytes than the reader accepts
  kReadError,   // the file could not be read to its end
};

// What a whole-file read of a data file accepts at most (the largest data file, a VGA map,
// is well under 1 MB).
inline constexpr size_t kMaxDataFileBytes = size_t{16} << 20;

// An open file that closes itself.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens `path` for reading when it is a regular file; nullptr otherwise, with the reason in
// `status` when given. The caller closes the file.
std::FILE* OpenDataFile(const std::string& path, DataFileStatus* status = nullptr);

// Reads the whole regular file `path` into `bytes` when it has at most `max_bytes` bytes.
DataFileStatus ReadDataFile(const std::string& path, size_t max_bytes, std::vector<uint8_t>& bytes);

// Reads one line of `file` into `line` without its LF (a CR before it stays); characters
// beyond `max_chars` are read and dropped, so a line without end costs no memory. False at
// the end of the file with nothing read.
bool ReadBoundedLine(std::FILE* file, std::string& line, size_t max_chars);

}  // namespace tvl::platform
