/*
 * Splits the parameters into options and commands. Each one starting with "--" goes through
 * ApplyOption, which matches its name against boolean flags, file-name options and two bounded
 * numbers, and writes into Options through member pointers. Anything else is kept as a command, in
 * order. Only the first error is reported, but later parameters are still applied.
 */
#include "platform/options.h"

#include <charconv>
#include <string_view>

namespace tvl::platform {
namespace {

// Accepts only a whole decimal number within lo..hi. Trailing text such as "3x", an overflow or an
// empty value fails and leaves out unchanged.
bool ReadInt(std::string_view text, int lo, int hi, int& out) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Applies one "--name[=value]" parameter; returns an error message or "".
std::string ApplyOption(std::string_view arg, Options& o) {
  std::string_view name = arg.substr(2);
  std::string_view value;
  bool has_value = false;
  // Only the first "=" splits, so "--input=a=b" names the file "a=b".
  if (const auto eq = name.find('='); eq != std::string_view::npos) {
    value = name.substr(eq + 1);
    name = name.substr(0, eq);
    has_value = true;
  }
  const std::string shown(arg);
  struct Flag {
    std::string_view name;
    bool Options::*field;
  };
  static constexpr Flag kFlags[] = {{"headless", &Options::headless},
                                    {"fullscreen", &Options::fullscreen},
                                    {"help", &Options::help},
                                    {"version", &Options::version}};
  for (const Flag& f : kFlags) {
    if (name != f.name) continue;
    if (has_value) return "option --" + std::string(name) + " takes no value";
    o.*f.field = true;
    return {};
  }
  struct Text {
    std::string_view name;
    std::string Options::*field;
  };
  static constexpr Text kTexts[] = {{"snapshot", &Options::snapshot}, {"input", &Options::input}};
  for (const Text& t : kTexts) {
    if (name != t.name) continue;
    // An empty value is refused because an empty string in Options means no file.
    if (!has_value || value.empty()) return "option --" + std::string(name) + " needs =FILE";
    o.*t.field = std::string(value);
    return {};
  }
  if (name == "passes") {
    if (!has_value || !ReadInt(value, 1, 1000000000, o.passes))
      return "option --passes needs a number of passes, 1 or more";
    return {};
  }
  if (name == "scale") {
    // For example, "--scale=9" fails the 1..8 check and leaves scale at 0, so the back end
    // chooses.
    if (!has_value || !ReadInt(value, 1, 8, o.scale))
      return "option --scale needs a number from 1 to 8";
    return {};
  }
  return "unknown option " + shown;
}

}  // namespace

OptionsResult ParseOptions(const std::vector<std::string>& args) {
  OptionsResult r;
  for (const std::string& a : args) {
    if (a.starts_with("--")) {
      std::string err = ApplyOption(a, r.options);
      // Later errors are dropped while their options still apply, e.g. "--bogus --scale=0" reports
      // only the unknown option.
      if (!err.empty() && r.error.empty()) r.error = std::move(err);
    } else {
      r.options.commands.push_back(a);
    }
  }
  return r;
}

OptionsResult ParseOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // A null argv entry becomes an empty command rather than being skipped.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return ParseOptions(args);
}

std::string UsageText(const std::string& program) {
  return "usage: " + program +
         " [options] [commands...]\n"
         "Each parameter that does not begin with \"--\" is one command, executed in order.\n"
         "Options:\n"
         "  --headless         run without a window; text-screen lines go to standard output\n"
         "  --snapshot=FILE    write the screen as a PNG file when the program leaves\n"
         "  --passes=N         leave after N main-loop passes\n"
         "  --input=FILE       play scripted keys and mouse events from FILE\n"
         "  --scale=N          window size N times 640x480 (1 to 8)\n"
         "  --fullscreen       fill the screen\n"
         "  --help             show this text\n"
         "  --version          show the version\n";
}

}  // namespace tvl::platform
