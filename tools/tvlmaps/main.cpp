// tvlmaps: makes the map files "MapN.EGA" of the map list, or one map centred on the user's
// station, from the Natural Earth outlines. Maps are made on several threads at once; each
// is rendered, encoded and written through a new file that then replaces the old one.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "maps/maker/map_definition.h"
#include "maps/maker/map_maker.h"
#include "maps/map_file.h"
#include "maps/map_writer.h"
#include "png_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace tvl::maps;
using namespace tvl::maps::maker;

// The two default paths are macros joined into the literal at compile time.
constexpr const char* kUsage =
    "Usage: tvlmaps [options] [NUMBER ...]\n"
    "Makes the map files \"MapN.EGA\" of Tervalin from the Natural Earth outlines.\n"
    "\n"
    "  tvlmaps                    make every map of the map list\n"
    "  tvlmaps 1 6                make maps 1 and 6 of the list\n"
    "  tvlmaps --missing          make the maps of the list whose file is not there yet\n"
    "\n"
    "A map of your own station (not in the list):\n"
    "  tvlmaps --eqaz 40.71 -74.01 --number 50 --title \"Azimuthal New York\"\n"
    "      an azimuthal-equidistant map of the whole world centred on a place: every\n"
    "      straight line from the centre is a great circle, with its true bearing and\n"
    "      distance; the rim is the far side of the earth\n"
    "  tvlmaps --ortho 40.71 -74.01 --number 51\n"
    "      an orthographic globe centred on a place\n"
    "  Latitude and longitude are decimal degrees, north and east positive; a letter N, S,\n"
    "  E or W may follow (40.71N 74.01W). Show it in the clock with the command MAP 50.\n"
    "\n"
    "Options:\n"
    "  --list FILE        the map list (default " TVL_DEFAULT_MAP_LIST
    ")\n"
    "  --atlas DIR        folder of land-50m.json, countries-50m.json, land-10m.json and\n"
    "                     countries-10m.json (npm package world-atlas; default\n"
    "                     " TVL_DEFAULT_ATLAS_DIR
    ")\n"
    "  --out DIR          folder the map files are written to (default: the current one)\n"
    "  --missing          leave maps whose file already exists alone\n"
    "  --number N         map number of an --eqaz or --ortho map (default 50)\n"
    "  --res EGA|VGA|SVGA resolution of an --eqaz or --ortho map (default VGA)\n"
    "  --title TEXT       title of an --eqaz or --ortho map (at most 21 characters)\n"
    "  --png DIR          also write each map as a PNG picture (MapN.png) into DIR\n"
    "  --jobs N           maps made at once (default: the number of processors)\n"
    "  --quiet            no progress lines\n"
    "  --help             this text\n"
    "\n"
    "The map list has one map a line: number, resolution, projection (RECT, POLAR, EQAZ,\n"
    "ORTHO) and key=value parameters; its comment lines explain them.\n";

// Filled by ParseOptions; map numbers and `single` exclude each other, and a `jobs` of 0 means one
// job per processor.
struct Options {
  std::string list = TVL_DEFAULT_MAP_LIST;
  std::string atlas = TVL_DEFAULT_ATLAS_DIR;
  std::string out = ".";
  std::string png;
  bool missing = false;
  bool quiet = false;
  int jobs = 0;
  std::vector<unsigned> numbers;
  std::optional<MapDefinition> single;  // --eqaz / --ortho
};

// Degrees with an optional hemisphere letter: "40.71", "-74.01", "40.71N", "74.01W".
std::optional<double> ParseAngle(std::string text, bool latitude) {
  // A hemisphere letter is taken only on its own axis: "40.71N" reads as latitude 40.71 and
  // "74.01W" as longitude -74.01, while a latitude of "40.71E" keeps the E and then fails to
  // parse.
  double sign = 1;
  if (!text.empty()) {
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    if ((latitude && (last == 'N' || last == 'S')) || (!latitude && (last == 'E' || last == 'W'))) {
      if (last == 'S' || last == 'W') sign = -1;
      text.pop_back();
    }
  }
  // from_chars does not take a leading plus sign, so it is removed here.
  if (!text.empty() && text.front() == '+') text.erase(0, 1);
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be the number; "40.7x" stops early and is refused.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  v *= sign;
  // Latitude may reach 90 either way, and longitude 360 either way.
  if (latitude ? std::fabs(v) > 90 : std::fabs(v) > 360) return std::nullopt;
  return v;
}

std::optional<unsigned> ParseUnsigned(const std::string& text) {
  unsigned v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars refuses signs, blanks and values beyond unsigned's range, so "-3" and "" both give
  // nullopt.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

// Reads the command line; returns an exit code when the program should end at once.
std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  // Arguments are read left to right, and a later option overwrites an earlier one. --number,
  // --res and --title are held aside until the end because they apply only to a single map.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<unsigned> number;
  std::optional<int> resolution;
  std::optional<std::string> title;
  auto fail = [](const std::string& msg) {
    std::cerr << "tvlmaps: " << msg << "\n(tvlmaps --help shows how to call it)\n";
    return 2;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves `i` past it; false when none is left.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--missing") {
      o.missing = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--list" || a == "--atlas" || a == "--out" || a == "--png") {
      // The nested conditional below picks which member of `o` receives the value.
      if (!value(v)) return fail(a + " needs a value");
      (a == "--list" ? o.list : a == "--atlas" ? o.atlas : a == "--out" ? o.out : o.png) = v;
    } else if (a == "--jobs") {
      if (!value(v)) return fail("--jobs needs a number");
      auto n = ParseUnsigned(v);
      if (!n || *n < 1 || *n > 64) return fail("--jobs needs a number from 1 to 64");
      o.jobs = static_cast<int>(*n);
    } else if (a == "--number") {
      if (!value(v)) return fail("--number needs a map number");
      number = ParseUnsigned(v);
      if (!number || *number < 1 || *number > 65500) return fail("map numbers run from 1 to 65500");
    } else if (a == "--res") {
      if (!value(v)) return fail("--res needs EGA, VGA or SVGA");
      for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // The name is upper-cased first, so "vga" is accepted, and its index in kResolutionNames
      // becomes the resolution.
      auto it = std::find(kResolutionNames.begin(), kResolutionNames.end(), v);
      if (it == kResolutionNames.end()) return fail("--res needs EGA, VGA or SVGA");
      resolution = static_cast<int>(it - kResolutionNames.begin());
    } else if (a == "--title") {
      if (!value(v)) return fail("--title needs a text");
      if (v.size() > 21) return fail("a title has at most 21 characters");
      title = v;
    } else if (a == "--eqaz" || a == "--ortho") {
      // Both coordinates follow the flag as separate arguments, and `i` then skips them; a later
      // --eqaz or --ortho replaces an earlier one.
      if (i + 2 >= args.size()) return fail(a + " needs a latitude and a longitude");
      auto lat = ParseAngle(args[i + 1], true);
      auto lon = ParseAngle(args[i + 2], false);
      if (!lat || !lon)
        return fail(a + ": cannot read \"" + args[i + 1] + " " + args[i + 2] +
                    "\" as latitude and longitude");
      i += 2;
      MapDefinition s;
      s.kind = a == "--eqaz" ? MapKind::kEquiAzimuthal : MapKind::kOrthographic;
      s.centre_lat = *lat;
      s.centre_lon = *lon;
      o.single = s;
    } else if (auto n = ParseUnsigned(a)) {
      o.numbers.push_back(*n);
    } else {
      return fail("unknown argument \"" + a + "\"");
    }
  }
  // Checks that need all the options come after the loop.
  if (o.single) {
    if (!o.numbers.empty()) return fail("give either map numbers or --eqaz/--ortho, not both");
    o.single->number = number.value_or(50);
    o.single->resolution = resolution.value_or(1);
    if (title) {
      o.single->title = *title;
    } else {
      std::ostringstream t;
      // Four significant digits: 40.7128 and -74.006 give "Az 40.71,-74.01", which is then cut to
      // 21 characters.
      t.precision(4);
      t << (o.single->kind == MapKind::kEquiAzimuthal ? "Az " : "Globe ") << o.single->centre_lat
        << "," << o.single->centre_lon;
      o.single->title = t.str().substr(0, 21);
    }
  } else if (number || resolution || title) {
    return fail("--number, --res and --title belong to an --eqaz or --ortho map");
  }
  return std::nullopt;
}

// Reads the whole file in binary mode; nullopt only when it cannot be opened.
std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (auto code = ParseOptions(argc, argv, o)) return *code;

  std::vector<MapDefinition> definitions;
  if (o.single) {
    definitions.push_back(*o.single);
  } else {
    auto text = ReadText(o.list);
    if (!text) {
      std::cerr << "tvlmaps: cannot read the map list " << o.list << "\n";
      return 1;
    }
    std::vector<std::string> errors;
    // Every error in the list is reported, and any one of them ends the run with 1, so no map is
    // made from a list with a bad line.
    std::vector<MapDefinition> all = ParseMapList(*text, errors);
    for (const std::string& e : errors) std::cerr << "tvlmaps: " << o.list << ", " << e << "\n";
    if (!errors.empty()) return 1;
    // All requested numbers are checked before anything is made, so one unknown number stops the
    // whole run.
    for (unsigned n : o.numbers) {
      if (std::none_of(all.begin(), all.end(),
                       [n](const MapDefinition& s) { return s.number == n; })) {
        std::cerr << "tvlmaps: map " << n << " is not in " << o.list << "\n";
        return 1;
      }
    }
    // Maps are taken in list order, not the order given, and a number given twice still yields its
    // map once.
    for (const MapDefinition& s : all) {
      if (!o.numbers.empty() &&
          std::find(o.numbers.begin(), o.numbers.end(), s.number) == o.numbers.end()) {
        continue;
      }
      definitions.push_back(s);
    }
  }
  std::error_code ec;
  // The error code is not checked after either directory is created.
  fs::create_directories(o.out, ec);
  if (!o.png.empty()) fs::create_directories(o.png, ec);
  if (o.missing) {
    std::erase_if(definitions, [&](const MapDefinition& s) {
      // File names are matched without regard to case, as the clock matches them.
      const std::string want = MapFileName(s.number);
      // With `ec`, a directory that cannot be read gives an empty range, so the map is then kept
      // and made. The directory is read again for each definition.
      for (const auto& entry : fs::directory_iterator(o.out, ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() == want.size() &&
            std::equal(name.begin(), name.end(), want.begin(), [](char a, char b) {
              return std::tolower(static_cast<unsigned char>(a)) ==
                     std::tolower(static_cast<unsigned char>(b));
            })) {
          return true;
        }
      }
      return false;
    });
  }
  if (definitions.empty()) {
    if (!o.quiet) std::cout << "tvlmaps: nothing to make\n";
    return 0;
  }

  OutlineLibrary library(o.atlas);
  int failures = 0;
  const auto started = std::chrono::steady_clock::now();
  // hardware_concurrency may return 0, so at least one job runs.
  const int jobs =
      o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // For each map the callback writes the map file and then, when asked, the PNG; a failure of
  // either marks the map failed, counts it and reports it.
  MakeMaps(definitions, library, jobs, [&](const MapDefinition& s, MadeMap& made, double ms) {
    if (made.ok) {
      const std::string path = (fs::path(o.out) / MapFileName(s.number)).string();
      if (!WriteFileReplacing(path, made.file)) {
        made.ok = false;
        made.error = "cannot write " + path;
      } else if (!o.png.empty()) {
        const std::string png =
            (fs::path(o.png) / ("Map" + std::to_string(s.number) + ".png")).string();
        std::string png_error;
        if (!tvl::tools::WriteMapPicture(png, made.image, &png_error)) {
          made.ok = false;
          made.error = png_error;
        }
      }
    }
    if (!made.ok) {
      ++failures;
      std::cerr << "tvlmaps: map " << s.number << ": " << made.error << "\n";
    } else if (!o.quiet) {
      // The line shows the file name, the resolution name, the quoted title, the outline scale and
      // the time taken.
      std::printf("%-10s %-5s %-22s %s outlines, %.0f ms\n", MapFileName(s.number).c_str(),
                  kResolutionNames[static_cast<size_t>(s.resolution)],
                  ("\"" + s.title + "\"").c_str(), made.detail == Detail::kFine ? "1:10m" : "1:50m",
                  ms);
    }
  });
  if (!o.quiet) {
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Only the maps that succeeded are counted here.
    std::printf("tvlmaps: %zu map(s) in %.1f s\n",
                definitions.size() - static_cast<size_t>(failures), s);
  }
  // 1 when any map failed; errors in the options returned 2 earlier.
  return failures > 0 ? 1 : 0;
}
