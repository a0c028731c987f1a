/*
 * POSIX file helpers: case-insensitive name lookup by scanning a directory, absolute paths, and
 * reading data files only when they are regular files. OpenDataFile is the check that both readers
 * go through. ReadDataFile builds on it and bounds the byte count. ReadBoundedLine reads lines of
 * an already opened file with bounded memory.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tvl::platform {

std::string ResolveFileName(const std::string& name) {
  struct stat st {};
  // An exact-case match is returned without scanning; an empty name is returned unchanged.
  if (name.empty() || ::stat(name.c_str(), &st) == 0) return name;
  const size_t slash = name.find_last_of('/');
  // Examples: "maps/Map12.EGA" gives dir "maps" and base "Map12.EGA"; "Map12.EGA" gives dir ".";
  // "/x" gives dir "/".
  const std::string dir =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : name.substr(0, slash));
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return name;
  std::string found = name;
  // The first case-insensitive match in readdir order wins. That order is unspecified, so with
  // several names differing only in case, the one chosen is not fixed.
  while (const dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, base.c_str()) == 0) {
      // Without a slash, the bare entry name is returned, staying relative to the working
      // directory.
      found = slash == std::string::npos ? std::string(e->d_name) : dir + "/" + e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string AbsolutePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(path, ec);
  // If std::filesystem::absolute fails, the path comes back unchanged.
  return ec ? path : abs.string();
}

std::FILE* OpenDataFile(const std::string& path, DataFileStatus* status) {
  DataFileStatus dummy;
  // The local dummy lets every path below assign a status whether or not the caller asked for one.
  DataFileStatus& why = status != nullptr ? *status : dummy;
  // O_NONBLOCK: opening a FIFO without a writer would wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // ENXIO and EISDIR count as not regular; any other error, permission denied included, counts
    // as missing.
    why =
        errno == ENXIO || errno == EISDIR ? DataFileStatus::kNotRegular : DataFileStatus::kMissing;
    return nullptr;
  }
  struct stat st {};
  // fstat checks the descriptor actually opened, not the name. A FIFO that opened without blocking
  // is refused here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = DataFileStatus::kNotRegular;
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // O_NONBLOCK is cleared so later reads of the regular file block normally. If F_GETFL fails, the
  // flags are left as they are.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // On success the FILE owns the descriptor, and fclose closes both.
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    ::close(fd);
    why = DataFileStatus::kReadError;
    return nullptr;
  }
  why = DataFileStatus::kOk;
  return file;
}

DataFileStatus ReadDataFile(const std::string& path, size_t max_bytes,
                            std::vector<uint8_t>& bytes) {
  bytes.clear();
  DataFileStatus status = DataFileStatus::kOk;
  std::FILE* file = OpenDataFile(path, &status);
  if (file == nullptr) return status;
  struct stat st {};
  // The stated size is checked first, to refuse early. If fstat fails, st stays zero and the read
  // below simply grows the buffer.
  if (::fstat(::fileno(file), &st) == 0 && static_cast<uintmax_t>(st.st_size) > max_bytes) {
    std::fclose(file);
    return DataFileStatus::kTooLarge;
  }
  bytes.resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0);
  // The size may change while the file is read: read up to one byte more than allowed.
  size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > max_bytes) break;
      // The buffer grows by doubling, starting at 4096, but never past max_bytes + 1, so reading
      // that one extra byte shows the file is too large. Example: with a stated size of 0, it
      // grows to 4096, then 8192, and so on.
      bytes.resize(std::min(max_bytes + 1, std::max<size_t>(bytes.size() * 2, 4096)));
    }
    const size_t n = std::fread(bytes.data() + done, 1, bytes.size() - done, file);
    done += n;
    // A zero count means end of file or an error; ferror below tells the two apart.
    if (n == 0) break;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  bytes.resize(done);
  if (failed) return DataFileStatus::kReadError;
  if (done > max_bytes) {
    bytes.clear();
    return DataFileStatus::kTooLarge;
  }
  return DataFileStatus::kOk;
}

bool ReadBoundedLine(std::FILE* file, std::string& line, size_t max_chars) {
  line.clear();
  int c = std::getc(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::getc(file)) {
    // Characters past max_chars are consumed but not kept. A last line without an LF still returns
    // true.
    if (line.size() < max_chars) line.push_back(static_cast<char>(c));
  }
  return true;
}

}  // namespace tvl::platform
