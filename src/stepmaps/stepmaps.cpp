/*
 * Builds the zoom sequence from the map files in the working directory. ScanMaps reads each map's
 * trailer into a table ordered by resolution. WriteZoomText puts a world map at index 0, picks
 * each map's parent and writes the text zoom file. ConvertZoomText then parses that text file into
 * the binary file of 16-bit pairs, and it also does so when the text file was kept rather than
 * rebuilt. RunStepmaps runs these steps in that order. Failures are thrown as RunError and turned
 * into a message and an exit code.
 */
#include "stepmaps/stepmaps.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "maps/map_file.h"
#include "maps/map_trailer.h"
#include "platform/files.h"
#include "projection/arctangent.h"

namespace tvl::stepmaps {

namespace {

// Exit codes returned by RunStepmaps.
constexpr int kDiskReadError = 100;
constexpr int kDiskWriteError = 101;
constexpr int kNoWorldMap = 2;

// The number is left-aligned and padded with blanks on the right; a longer number is kept whole.
// Example: 12 with width 7 gives "12" followed by five blanks.
std::string Padded(int value, size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

std::string RightAligned(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Reads a whole number at `pos` after blanks; false when there is none.
bool ReadInteger(const std::string& line, size_t& pos, long& value) {
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  const char* begin = line.data() + pos;
  const char* end = line.data() + line.size();
  const char* start = begin;
  // from_chars does not accept a leading '+', so the sign is skipped here. A '-' is left for
  // from_chars to read.
  if (start < end && *start == '+') ++start;
  const auto [p, ec] = std::from_chars(start, end, value);
  // The number must end at a blank, a tab or the end of the line, so "12x" and "1.5" are rejected.
  // On failure, pos has already moved past the leading blanks.
  if (ec != std::errc() || (p < end && *p != ' ' && *p != '\t')) return false;
  pos = static_cast<size_t>(p - line.data());
  return true;
}

// Every line, the last included, ends in CR LF. An empty list writes an empty file.
bool WriteText(const std::string& name, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  return maps::WriteFileReplacing(platform::ResolveFileName(name),
                                  std::span<const uint8_t>(bytes, text.size()));
}

}  // namespace

// Codes 1 to 3 are the resolutions; any other code gives the empty string.
const char* ResolutionName(int code) {
  switch (code) {
    case 1:
      return "EGA";
    case 2:
      return "VGA";
    case 3:
      return "SVGA";
    default:
      return "";
  }
}

// Only the first character counts, in either case, so "vga", "V" and "Vx" all give 2. "go" gives
// 0.
int ResolutionFromArgument(const std::string& arg) {
  if (arg.empty()) return 0;
  switch (std::toupper(static_cast<unsigned char>(arg[0]))) {
    case 'E':
      return 1;
    case 'V':
      return 2;
    case 'S':
      return 3;
    default:
      return 0;
  }
}

// Lines of two characters or fewer are skipped, and the last matching line wins. Example: "EGA"
// followed by "SVGA" gives 3; no matching line gives 0.
int ResolutionFromConfig(const std::vector<std::string>& lines) {
  int found = 0;
  for (const std::string& line : lines) {
    if (line.size() <= 2) continue;
    std::string head = line.substr(0, 2);
    for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (head == "EG") found = 1;
    if (head == "VG") found = 2;
    if (head == "SV") found = 3;
  }
  return found;
}

GeoPoint OrthoViewCentre(double lambda0, double phi, double tau) {
  using projection::degrees;
  using projection::radians;
  GeoPoint g;
  // The clamp keeps asin's argument inside [-1, 1] when rounding pushes the product past it.
  // Example: tau 90 and phi 40 give latitude 40.
  const double s = std::clamp(std::sin(radians(phi)) * std::sin(radians(tau)), -1.0, 1.0);
  g.latitude = degrees(std::asin(s));
  while (g.latitude > 90) g.latitude -= 180;
  while (g.latitude < -90) g.latitude += 180;
  const double x = std::cos(radians(phi)) * std::sin(radians(tau));
  const double y = -std::cos(radians(tau));
  g.longitude = lambda0 + degrees(projection::full_atan2(y, x));
  // A non-finite longitude is replaced by 0 before wrapping.
  if (!std::isfinite(g.longitude)) g.longitude = 0;
  // fmod keeps the sign, leaving a value in (-360, 360). The loops then bring it into [-180, 180],
  // and 540 ends as 180.
  g.longitude = std::fmod(g.longitude, 360.0);
  while (g.longitude > 180) g.longitude -= 360;
  while (g.longitude < -180) g.longitude += 360;
  return g;
}

// Returns nothing when the trailer cannot be located or parsed. The file's first word chooses
// resolution 2 or 3, and any other value gives 1.
std::optional<ZoomMap> MapFromFile(int number, const std::vector<uint8_t>& bytes) {
  const maps::TrailerLocation at = maps::TrailerLastRecord(bytes);
  if (at.status != maps::MapStatus::kOk) return std::nullopt;
  const auto trailer = maps::ParseTrailerAt(bytes, at.offset);
  if (!trailer) return std::nullopt;
  ZoomMap m;
  m.number = number;
  const uint16_t first = maps::FirstWord(bytes);
  m.resolution = first == 38400 ? 2 : (first == 60000 ? 3 : 1);
  m.title = maps::JoinedTitle(*trailer).substr(0, 21);
  const maps::MapBounds b = maps::ReadBounds(*trailer);
  m.north = static_cast<float>(b.north);
  m.south = static_cast<float>(b.south);
  m.west = static_cast<float>(b.west);
  m.east = static_cast<float>(b.east);
  const std::string name = trailer->projection_name.text();
  // The map kind is the projection name's first letter when that letter is A to Z; otherwise the
  // map counts as 'R'.
  m.type = !name.empty() && name[0] >= 'A' && name[0] <= 'Z' ? name[0] : 'R';
  const maps::Margins margins = maps::ReadMargins(*trailer);
  m.west_margin = margins.west;
  m.east_margin = margins.east;
  m.north_margin = margins.north;
  m.south_margin = margins.south;
  // For an orthographic map, north and west are overwritten with its view centre. ChooseParents
  // reads those fields as the centre's latitude and longitude.
  if (m.type == 'O') {
    const GeoPoint c = OrthoViewCentre(maps::NumberField(trailer->first_projection_parameter),
                                       maps::NumberField(trailer->second_projection_parameter),
                                       maps::NumberField(trailer->third_projection_parameter));
    m.north = static_cast<float>(c.latitude);
    m.west = static_cast<float>(c.longitude);
  }
  // A rectangular map spanning more than 179.9 by 359.9 degrees is treated as a world map.
  if (m.type == 'R' && m.north - m.south > 179.9f && m.east - m.west > 359.9f) m.type = 'W';
  return m;
}

// upper_bound places the new map after all entries of the same resolution, so equal resolutions
// keep scan order. Example: inserting a map of resolution 1 into 1, 1, 2 puts it at index 2.
void InsertByResolution(std::vector<ZoomMap>& table, const ZoomMap& map) {
  const auto at = std::upper_bound(
      table.begin(), table.end(), map,
      [](const ZoomMap& a, const ZoomMap& b) { return a.resolution < b.resolution; });
  table.insert(at, map);
}

// Every map starts with parent 0, the top map, and only entries from search_from onward are
// candidates. A polar map takes the last orthographic map whose centre lies beyond ±85 degrees on
// the same pole as the map. A rectangular map takes the smallest rectangular map that strictly
// contains its inner box; failing that, it takes the orthographic map whose centre is nearest its
// own centre.
std::vector<size_t> ChooseParents(const std::vector<ZoomMap>& t, size_t search_from) {
  std::vector<size_t> parents(t.size(), 0);
  for (size_t k = 0; k < t.size(); ++k) {
    const ZoomMap& m = t[k];
    size_t p = 0;
    if (m.type == 'P') {
      for (size_t j = search_from; j < t.size(); ++j) {
        if (t[j].type != 'O') continue;
        // A south-polar map's north bound is its edge latitude; its pole is the south bound.
        const bool north_pole = m.north > 85;
        const bool south_pole = !north_pole && (m.north < -85 || m.south < -85);
        if ((t[j].north > 85 && north_pole) || (t[j].north < -85 && south_pole)) p = j;
      }
    } else if (m.type == 'R') {
      const double n = m.north, s = m.south, w = m.west, e = m.east;
      // Margins are in 255ths of the extent. Example: north 60, south 40 and north margin 51 give
      // an inner north of 60 - 51*20/255 = 56.
      const double north = n - m.north_margin * (n - s) / 255;
      const double south = s + m.south_margin * (n - s) / 255;
      double west = w, east = e;
      // Longitude margins are applied only when neither edge lies at ±180.
      if (e < 180 && w > -180) {
        west = w + m.west_margin * (e - w) / 255;
        east = e - m.east_margin * (e - w) / 255;
      }
      const double own = std::fabs(s - n);
      double best = 360;
      bool found = false;
      for (size_t j = search_from; j < t.size(); ++j) {
        const ZoomMap& c = t[j];
        if (j == k || c.type != 'R') continue;
        const double extent = std::fabs(static_cast<double>(c.south) - c.north);
        const bool across =
            (c.west < west && c.east > east) || (c.west - 360.0 < west && c.east - 360.0 > east);
        // A parent must be taller than the map itself. Because of <=, a later candidate of equal
        // height replaces an earlier one.
        if (extent <= best && extent > own && c.north > north && c.south < south && across) {
          p = j;
          best = extent;
          found = true;
        }
      }
      if (!found) {
        const double clat = (n + s) / 2;
        double clon = (w + e) / 2;
        if (clon > 180) clon -= 360;
        double best_d = 1000;
        for (size_t j = search_from; j < t.size(); ++j) {
          if (t[j].type != 'O') continue;
          double dlat = std::fabs(t[j].north - clat);
          dlat = std::fmod(dlat, 360.0);
          double dlon = std::fabs(t[j].west - clon);
          while (dlon >= 180) dlon -= 360;
          const double d = std::fabs(dlon) + dlat;
          // With <=, the later of two equally near orthographic maps wins.
          if (d <= best_d) {
            p = j;
            best_d = d;
          }
        }
      }
    }
    // World, orthographic and equi-azimuthal maps (and kinds without a rule of their own)
    // go straight to the top map.
    parents[k] = p;
  }
  return parents;
}

// Example: map 12 with parent 1 gives "12", five blanks, "1", six blanks, two more blanks, then
// "title -> parent title".
std::string ZoomLine(const ZoomMap& map, const ZoomMap& parent) {
  return Padded(map.number, 7) + Padded(parent.number, 7) + "  " + map.title + " -> " +
         parent.title;
}

std::vector<std::string> ZoomTextLines(const std::vector<ZoomMap>& table,
                                       const std::vector<size_t>& parents) {
  std::vector<std::string> lines;
  for (size_t k = 0; k < table.size(); ++k) lines.push_back(ZoomLine(table[k], table[parents[k]]));
  // ParseZoomText stops at this line's negative first number, so nothing after it is read.
  lines.push_back("-1  -1 ");
  lines.push_back("");
  lines.push_back("");
  return lines;
}

// Line numbers count every line from 1. Blank lines are skipped without a report. A line whose
// first or second number cannot be read is reported and skipped. The first negative first number
// ends the parse.
std::vector<ZoomPair> ParseZoomText(const std::string& text,
                                    const std::function<void(int line)>& bad_line) {
  std::vector<ZoomPair> pairs;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    size_t pos = 0;
    long a = 0, b = 0;
    if (!ReadInteger(line, pos, a)) {
      if (bad_line) bad_line(number);
      continue;
    }
    if (a < 0) break;
    if (!ReadInteger(line, pos, b)) {
      if (bad_line) bad_line(number);
      continue;
    }
    pairs.push_back({static_cast<uint16_t>(a), static_cast<uint16_t>(b)});
  }
  return pairs;
}

// Each pair takes four bytes, each value low byte first. Example: map 258 with parent 1 gives 02
// 01 01 00.
std::vector<uint8_t> SerializeZoomPairs(const std::vector<ZoomPair>& pairs) {
  std::vector<uint8_t> bytes;
  for (const ZoomPair& p : pairs) {
    for (uint16_t v : {p.map, p.parent}) {
      bytes.push_back(static_cast<uint8_t>(v));
      bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
  }
  return bytes;
}

namespace {

// Carries an exit code and a message to the catch in RunStepmaps.
struct RunError {
  int code;
  std::string message;
};

std::vector<ZoomMap> ScanMaps(int highest, bool go, std::ostream& out) {
  std::vector<ZoomMap> table;
  std::error_code ec;
  // An error while iterating the directory ends the scan quietly, keeping the maps found so far.
  for (std::filesystem::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Names are matched in any case. At least seven characters are needed for "map" plus ".ega",
    // so "map.ega" passes this test but then fails on its empty number.
    if (lower.size() < 7 || lower.compare(0, 3, "map") != 0 ||
        lower.compare(lower.size() - 4, 4, ".ega") != 0) {
      continue;
    }
    const std::string digits = name.substr(3, name.size() - 7);
    int number = 0;
    const auto [p, err] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number must use every character between the prefix and the suffix and lie in 1..65535.
    // Example: "MAP12.EGA" gives 12, and "map1a.ega" is skipped.
    if (err != std::errc() || p != digits.data() + digits.size() || number <= 0 || number > 65535) {
      continue;
    }
    const auto bytes = maps::ReadFileBytes(it->path().string());
    // A matching file that cannot be read or parsed stops the whole run with the read error code.
    if (!bytes) throw RunError{kDiskReadError, "Disk read error: " + name};
    const auto map = MapFromFile(number, *bytes);
    if (!map) throw RunError{kDiskReadError, "Disk read error: " + name};
    // Maps above the highest resolution are skipped before the capacity test, so they take no room
    // in the table.
    if (map->resolution > highest) continue;
    // More maps than the table holds: the rest are left out of the sequence.
    if (table.size() >= kTableCapacity) break;
    InsertByResolution(table, *map);
    // In go mode progress is a dot per map; otherwise each map gets a listing line.
    if (go) {
      out << '.' << std::flush;
    } else {
      out << RightAligned(std::to_string(number), 8)
          << RightAligned(ResolutionName(map->resolution), 5) << "  " << map->title << '\n';
    }
  }
  return table;
}

bool ReadLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The table is reordered in place, with world maps moved to the front. With no world map, an empty
// text file is written and the run ends with code 2. With several world maps, go mode takes map
// number 1 if present, otherwise the first. Interactive mode asks until the reply names a listed
// world map, and end of input gives the read error.
void WriteZoomText(std::vector<ZoomMap>& t, bool go, std::istream& in, std::ostream& out) {
  out << '\n';
  size_t worlds = 0;
  for (size_t k = 0; k < t.size(); ++k) {
    // Each world map is swapped into the next front slot, so the world maps keep their scan order.
    // The order of the other maps can change.
    if (t[k].type == 'W') std::swap(t[k], t[worlds++]);
  }
  if (worlds == 0) {
    WriteText(kTextFile, {});
    out << "No world map found\n";
    throw RunError{kNoWorldMap, "Runtime error 2"};
  }
  size_t top = 0;
  if (worlds > 1) {
    if (go) {
      for (size_t k = 0; k < worlds; ++k) {
        if (t[k].number == 1) {
          top = k;
          break;
        }
      }
    } else {
      for (;;) {
        for (size_t k = 0; k < worlds; ++k) {
          char centre[32];
          std::snprintf(centre, sizeof centre, "%4.0f", (t[k].west + t[k].east) / 2.0);
          out << "World Map centered at " << centre << ", "
              << RightAligned(std::to_string(t[k].number), 8)
              << RightAligned(ResolutionName(t[k].resolution), 5) << "  " << t[k].title << '\n';
        }
        out << "Enter map number of world map at top of zoom sequence - " << std::flush;
        std::string answer;
        if (!ReadLine(in, answer)) throw RunError{kDiskReadError, "Disk read error: input"};
        long number = 0;
        bool any = false;
        for (char c : answer) {
          if (c >= '0' && c <= '9') {
            // Digits are gathered from anywhere in the reply, so "map 12" reads as 12. The cap at
            // 1000000 stops overflow on long replies.
            number = std::min<long>(number * 10 + (c - '0'), 1000000);
            any = true;
          }
        }
        bool found = false;
        // A reply without digits skips the search and is reported as not found.
        for (size_t k = 0; k < worlds && any; ++k) {
          if (t[k].number == number) {
            top = k;
            found = true;
            break;
          }
        }
        if (found) break;
        out << "Error - map not found\n";
      }
    }
  }
  // The chosen map goes to index 0, so a parent index of 0 means the top of the sequence.
  std::swap(t[0], t[top]);
  // Indices 0 to top all hold world maps, which ChooseParents never takes as parents, so starting
  // the search at top+1 skips only world maps.
  const std::vector<size_t> parents = ChooseParents(t, top + 1);
  for (size_t k = 0; k < t.size(); ++k) {
    if (go) {
      out << '.' << std::flush;
    } else {
      out << ZoomLine(t[k], t[parents[k]]) << '\n';
    }
  }
  if (!WriteText(kTextFile, ZoomTextLines(t, parents))) {
    throw RunError{kDiskWriteError, "Disk write error: " + std::string(kTextFile)};
  }
}

// Reads the text file whether it was just rebuilt or kept from before. Each bad line is reported,
// and the pairs from the good lines are written to the binary file.
void ConvertZoomText(std::ostream& out) {
  const auto bytes = maps::ReadFileBytes(platform::ResolveFileName(kTextFile));
  if (!bytes) throw RunError{kDiskReadError, "Disk read error: " + std::string(kTextFile)};
  const std::string text(bytes->begin(), bytes->end());
  const auto pairs = ParseZoomText(text, [&out](int line) {
    out << kTextFile << " line " << line << ": no map numbers, skipped\n";
  });
  if (!maps::WriteFileReplacing(platform::ResolveFileName(kBinaryFile),
                                SerializeZoomPairs(pairs))) {
    throw RunError{kDiskWriteError, "Disk write error: " + std::string(kBinaryFile)};
  }
}

}  // namespace

int RunStepmaps(const std::vector<std::string>& args, std::istream& in, std::ostream& out) {
  // go mode applies only when "go" is the first argument. The resolution comes from the last
  // argument, so a lone "go" reads as no resolution.
  const bool go = !args.empty() && args[0] == "go";
  int highest = args.empty() ? 0 : ResolutionFromArgument(args.back());
  if (highest == 0) {
    std::vector<std::string> lines;
    // Only a plain file, read line by line with a bounded line: a FIFO or a device in its
    // place counts as no configuration.
    if (const platform::FilePtr config{
            platform::OpenDataFile(platform::ResolveFileName("tlconfig.dat"))}) {
      // Each line is bounded at 256 characters. The last matching line of the configuration file
      // decides the resolution, and VGA (2) applies when none matches.
      for (std::string line; platform::ReadBoundedLine(config.get(), line, 256);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
      }
    }
    highest = ResolutionFromConfig(lines);
    if (highest == 0) highest = 2;
  }
  try {
    out << "Tervalin make zoom utility 1.0   93/03/18\n";
    out << "Highest map resolution = " << ResolutionName(highest) << '\n';
    bool rebuild = true;
    // The text file is opened only to test that it exists. In go mode there is no question and the
    // zoom file is always rebuilt.
    if (!go && platform::FilePtr(platform::OpenDataFile(platform::ResolveFileName(kTextFile)))) {
      out << "Do you want to rebuild the text zoom file? - " << std::flush;
      std::string answer;
      // Only a reply starting with Y or y rebuilds; end of input keeps the existing text file.
      rebuild = ReadLine(in, answer) && !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
    }
    if (rebuild) {
      std::vector<ZoomMap> table = ScanMaps(highest, go, out);
      WriteZoomText(table, go, in, out);
    }
    ConvertZoomText(out);
    out << '\n';
    if (!go) {
      out << "Tervalin make zoom utility 1.1   93/08/29\n";
      out << "Highest map resolution = " << ResolutionName(highest) << '\n';
      out << "STEPMAPS [go] [<resolution>]\n"
          << "  go - make zoom sequence automatically\n"
          << "     otherwise user is prompted for top of sequence\n"
          << "  <resolution> - EGA, VGA, or SVGA maximum resolution\n"
          << "     otherwise resolution from TLCONFIG.DAT is used\n";
    }
  } catch (const RunError& e) {
    // Output is flushed before the message, so any progress dots come first.
    out << std::flush;
    out << e.message << '\n';
    return e.code;
  }
  return 0;
}

}  // namespace tvl::stepmaps
