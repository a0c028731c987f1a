#pragma once
// The program's command line. A parameter that begins with "--" can never be a command of
// the command language (a "-" is outside "0".."Z"), so such parameters are options of the
// platform layer; every other parameter is a command, kept in order.
//
//   --headless          no window; text-screen lines go to standard output
//   --snapshot=FILE     write the screen as a PNG when the program leaves
//   --passes=N          leave after N main-loop passes (N >= 1)
//   --input=FILE        scripted keys and mouse events (see scripted_input.h)
//   --scale=N           window size: N times 640 x 480 (N = 1..8)
//   --fullscreen        fill the screen
//   --help, --version   print usage or version to standard output and leave
//
// An unknown option, a missing or malformed value, or a value given to an option that takes
// none is a usage error: the program prints the message and the usage to standard error and
// ends with exit code 64 (kUsageExitCode, the usual code of a usage error), before anything
// else starts. No fatal error of the program ends with that code.

#include <string>
#include <vector>

namespace tvl::platform {

inline constexpr int kUsageExitCode = 64;

struct Options {
  bool headless = false;
  bool fullscreen = false;
  bool help = false;
  bool version = false;
  std::string snapshot;  // empty: none
  std::string input;     // empty: none
  int passes = 0;        // 0: no limit
  int scale = 0;         // 0: the back end chooses
  std::vector<std::string> commands;
};

struct OptionsResult {
  Options options;
  std::string error;  // empty when the command line was read without fault
  bool ok() const { return error.empty(); }
};

// Reads the parameters (without the program name).
OptionsResult ParseOptions(const std::vector<std::string>& args);
OptionsResult ParseOptions(int argc, const char* const* argv);  // skips argv[0]

// The usage text printed for --help and after a usage error.
std::string UsageText(const std::string& program);

}  // namespace tvl::platform
