#include "platform/files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace tvl::platform {

std::string ResolveFileName(const std::string& name) {
  struct stat st {};
  if (name.empty() || ::stat(name.c_str(), &st) == 0) return name;
  const size_t slash = name.find_last_of('/');
  const std::string dir =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : name.substr(0, slash));
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return name;
  std::string found = name;
  while (const dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, base.c_str()) == 0) {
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
  return ec ? path : abs.string();
}

}  // namespace tvl::platform
