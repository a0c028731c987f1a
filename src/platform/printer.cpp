/*
 * Sends print text to the LPT1 device or to a named file. LPT1 goes to the first lp program found
 * on PATH, run with -s through a pipe, or to a file named LPT1 when there is none. Any other
 * destination is appended to. Failures come back as a PrintResult with a numeric code derived from
 * errno and a message.
 */
#include "platform/printer.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/files.h"

namespace tvl::platform {

namespace {

constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kDiskWriteError = 101;
constexpr int kWriteProtected = 150;
constexpr int kDeviceWriteFault = 160;

// The exit table's code for a file that cannot be opened.
int OpenErrorCode(int error) {
  // Any errno not listed counts as a disk write error, e.g. ENOSPC gives 101.
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
      return kAccessDenied;
    case EROFS:
      return kWriteProtected;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    default:
      return kDiskWriteError;
  }
}

PrintResult Failed(int code, const std::string& what) {
  return {false, code, what};
}

PrintResult PrintToFile(const std::string& name, const std::string& text) {
  const std::string path = ResolveFileName(name);
  std::FILE* f = std::fopen(path.c_str(), "ab");
  // If opening for appending fails, opening to truncate is tried once before the error is
  // reported.
  if (f == nullptr) f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    const int error = errno;
    return Failed(OpenErrorCode(error), "cannot open \"" + name + "\": " + std::strerror(error));
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // errno is saved before fclose can overwrite it, so a failed write reports its own cause.
  const int error = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    return Failed(kDiskWriteError,
                  "cannot write \"" + name + "\": " + std::strerror(written ? errno : error));
  }
  return {};
}

PrintResult PrintToSpooler(const std::string& program, const std::string& text) {
  const std::string command = "'" + program + "' -s";
  std::FILE* pipe = popen(command.c_str(), "w");
  if (pipe == nullptr) return Failed(kDeviceWriteFault, "cannot start " + program);
  // A spooler that gives up before reading everything must not end the program by a signal.
  struct sigaction ignore {
  }, saved{};
  ignore.sa_handler = SIG_IGN;
  // SIGPIPE is ignored only around the write and pclose, and the previous disposition is restored
  // afterwards.
  sigaction(SIGPIPE, &ignore, &saved);
  const bool written = std::fwrite(text.data(), 1, text.size(), pipe) == text.size();
  const int status = pclose(pipe);
  sigaction(SIGPIPE, &saved, nullptr);
  // A short write and a non-zero exit status from the spooler both count as a device write fault.
  if (!written || status != 0) {
    return Failed(kDeviceWriteFault, program + " did not take the print job");
  }
  return {};
}

}  // namespace

std::string SpoolerProgram() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // Empty PATH entries are skipped rather than taken as the current directory.
    if (dir.empty()) continue;
    const std::string candidate = dir + "/lp";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool IsPrinterDevice(const std::string& destination) {
  // Only a four-character name can match, compared without regard to case, so "lpt1" counts but
  // "LPT1:" does not.
  if (destination.size() != 4) return false;
  std::string upper = destination;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "LPT1";
}

PrintResult Print(const std::string& destination, const std::string& text) {
  if (IsPrinterDevice(destination)) {
    const std::string spooler = SpoolerProgram();
    if (!spooler.empty()) return PrintToSpooler(spooler, text);
    return PrintToFile("LPT1", text);
  }
  return PrintToFile(destination, text);
}

}  // namespace tvl::platform
