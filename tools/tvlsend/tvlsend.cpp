// tvlsend: hands one command line to a running map clock through its external command
// buffer (the clock was started with the command EXTERN n, for example "tervalin EXTERN7").
//
//   tvlsend N COMMAND...      e.g.  tvlsend 7 "GRID;MAP3"
//
// The words after N are joined with blanks into one line of at most 160 characters. The
// line is written first and its length byte last; then tvlsend waits until the clock has
// taken it (the length byte is 0 again). Exit code 0 when it was taken, 1 when no clock
// listens on that buffer or it did not take the line within 10 seconds, 2 for bad usage
// (N not a whole number from -2147483648 to 2147483647).

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "commands/external_buffer.h"

namespace {

using tvl::commands::kExternalBufferChars;

bool WaitForEmpty(uint8_t* memory, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!tvl::commands::ExternalBufferEmpty(memory)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tvlsend N COMMAND...\n");
    return 2;
  }
  // EXTERN takes a signed 32-bit number: anything else would name another clock's buffer.
  char* end = nullptr;
  errno = 0;
  const long long n = std::strtoll(argv[1], &end, 10);
  if (*argv[1] == '\0' || *end != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) {
    std::fprintf(stderr, "tvlsend: %s is not a buffer number (%d to %d)\n", argv[1], INT32_MIN,
                 INT32_MAX);
    std::fprintf(stderr, "usage: tvlsend N COMMAND...\n");
    return 2;
  }
  std::string line;
  for (int i = 2; i < argc; ++i) {
    if (i > 2) line += ' ';
    line += argv[i];
  }
  if (line.empty()) return 0;
  if (line.size() > static_cast<size_t>(kExternalBufferChars)) line.resize(kExternalBufferChars);

  const std::string name = tvl::commands::ExternalBufferName(::geteuid(), static_cast<int32_t>(n));
  // A buffer that no running clock holds was left by one that ended abnormally: nobody
  // would take the line.
  uint8_t* memory = tvl::commands::ExternalBufferInUse(name)
                        ? tvl::commands::MapExternalBuffer(name, false)
                        : nullptr;
  if (memory == nullptr) {
    std::fprintf(stderr, "tvlsend: no clock listens on buffer %lld\n", n);
    return 1;
  }
  const auto limit = std::chrono::seconds(10);
  bool ok = WaitForEmpty(memory, limit);
  // Another sender may fill the buffer between the wait and the write: wait again then.
  while (ok && !tvl::commands::PutExternalLine(memory, line)) ok = WaitForEmpty(memory, limit);
  if (ok) ok = WaitForEmpty(memory, limit);
  tvl::commands::UnmapExternalBuffer(memory);
  if (!ok) {
    std::fprintf(stderr, "tvlsend: the clock did not take the line\n");
    return 1;
  }
  return 0;
}
