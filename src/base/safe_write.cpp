#include "base/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tvl::base {

namespace {

bool Fail(std::string* error, const std::string& what, int why) {
  if (error != nullptr) *error = what + ": " + std::strerror(why);
  return false;
}

// The process's umask, read without changing it (umask() itself would set it, and another
// thread could create a file in between).
mode_t CurrentUmask() {
  if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 022;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f) != nullptr) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(f);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  return 022;
}

// The permission bits the new file gets: those of the file it replaces, or what a plain
// create would give (0666 minus the umask).
mode_t ModeFor(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return 0666 & ~CurrentUmask();
}

}  // namespace

bool ReplaceFileSafelyWith(const std::string& path, const std::function<bool(std::FILE*)>& write,
                           std::string* error) {
  if (path.empty() || path.back() == '/') return Fail(error, "\"" + path + "\"", EISDIR);
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // Hidden, beside the target (rename never crosses file systems), random and exclusive.
  std::string name = dir + "." + base + ".XXXXXX";
  std::vector<char> temp(name.begin(), name.end());
  temp.push_back('\0');
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot make a temporary file beside " + path, errno);
  name.assign(temp.data());
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int why = errno;
    ::close(fd);
    ::unlink(name.c_str());
    return Fail(error, "cannot write " + name, why);
  }
  errno = 0;
  bool ok = write(file);
  int why = errno != 0 ? errno : EIO;
  if (ok && (std::fflush(file) != 0 || std::ferror(file) != 0)) {
    ok = false;
    why = errno != 0 ? errno : EIO;
  }
  // On the disk before the rename, so that a crash leaves the old file or the whole new one.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    why = errno;
  }
  if (ok && ::fchmod(fd, ModeFor(path)) != 0) {
    ok = false;
    why = errno;
  }
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (!ok) {
    ::unlink(name.c_str());
    return Fail(error, "cannot write " + path, why);
  }
  if (::rename(name.c_str(), path.c_str()) != 0) {
    why = errno;
    ::unlink(name.c_str());
    return Fail(error, "cannot replace " + path, why);
  }
  // The rename itself lasts once the directory is on the disk.
  const int dir_fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return true;
}

bool ReplaceFileSafely(const std::string& path, std::span<const uint8_t> bytes,
                       std::string* error) {
  return ReplaceFileSafelyWith(
      path,
      [bytes](std::FILE* f) {
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
      },
      error);
}

bool ReplaceFileSafely(const std::string& path, std::string_view text, std::string* error) {
  return ReplaceFileSafely(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
      error);
}

}  // namespace tvl::base
