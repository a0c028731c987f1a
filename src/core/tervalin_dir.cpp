/*
 * Reads the TERVALIN entry from the environment strings, turns it into an absolute path and
 * switches the working directory there; RestoreDirectory later goes back. The two share
 * sys.core.saved_directory and sys.core.directory_switched, which only a successful switch sets,
 * so RestoreDirectory does nothing when no switch happened.
 */
#include "core/tervalin_dir.h"

#include <unistd.h>

#include <cctype>
#include <climits>

#include "core/system.h"

namespace tvl::core {

std::string TervalinDirectory(char** environment) {
  std::string value;
  for (char** e = environment; e != nullptr && *e != nullptr; ++e) {
    const std::string entry = *e;
    const size_t eq = entry.find('=');
    if (eq == std::string::npos) continue;
    std::string name;
    for (char c : entry.substr(0, eq)) {
      if (static_cast<unsigned char>(c) >= '0')
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (name != "TERVALIN") continue;
    // Each matching entry replaces the value, so the last TERVALIN entry wins.
    value.clear();
    for (char c : entry.substr(eq + 1)) {
      if (c != ' ') value += c;
    }
  }
  // Example: "C:\TVL\MAPS" gives "/TVL/MAPS"; a bare "C:" gives "/".
  if (value.size() >= 2 && value[1] == ':' && std::isalpha(static_cast<unsigned char>(value[0]))) {
    std::string path = value.substr(2);
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    return path.empty() ? std::string("/") : path;
  }
  if (!value.empty() && value[0] == '/') return value;
  return {};
}

void ApplyTervalinDirectory(System& sys, char** environment) {
  const std::string dir = TervalinDirectory(environment);
  if (dir.empty()) return;
  char cwd[PATH_MAX];
  // The old directory is saved only after chdir succeeds, so a refused change leaves the saved
  // state untouched.
  if (::getcwd(cwd, sizeof cwd) == nullptr) return;
  if (::chdir(dir.c_str()) != 0) return;
  sys.core.saved_directory = cwd;
  sys.core.directory_switched = true;
}

void RestoreDirectory(System& sys) {
  if (!sys.core.directory_switched) return;
  if (::chdir(sys.core.saved_directory.c_str()) != 0) {
    // Nothing to be done: the program is leaving anyway.
  }
  sys.core.directory_switched = false;
}

}  // namespace tvl::core
