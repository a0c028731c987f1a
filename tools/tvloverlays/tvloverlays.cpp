// tvloverlays: writes an overlay file "tvl<N>.DAT" for every map file "Map<N>.EGA" of a
// directory, with real cities as place records.
//
//   tvloverlays --cities=cityMap.json --zones=tvlzones.dat --maps=DIR [--out=DIR]
//
// Cities (the city list of the npm package city-timezones: name, position, population,
// database zone) are taken by population, most populous first, and kept when their label
// (the name and room for the clock, in the 8x8 font, right or left of the cross) stays on
// the map, clear of the text panels and of the labels kept before; a world map thus gets a
// handful of cities per continent and a regional map many more. Each place names the zone
// of "tvlzones.dat" that stands for its database zone (the comment line before each `ZONE`
// line lists them), so that its label shows a clock; the three largest also show the zone's
// abbreviation. The first line is the map's own zone when one zone holds most of the people
// of the places kept.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/safe_write.h"
#include "maps/map_file.h"
#include "maps/map_projection.h"
#include "maps/map_reader.h"
#include "projection/project.h"
#include "projection/setup_projection.h"
#include "video/state.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 8;        // the 8x8 font of the labels
constexpr int kClockCells = 6;  // the room a clock takes after a name
constexpr std::size_t kNameMax = 24;
constexpr std::size_t kWorldPlaces = 36, kRegionalPlaces = 70;
constexpr int kStarred = 3;

struct City {
  std::string name;
  double lat = 0, lon = 0, population = 0;
  std::string tz;
};

struct Box {
  int x0, y0, x1, y1;
  bool Overlaps(const Box& o, int margin) const {
    return x0 <= o.x1 + margin && o.x0 <= x1 + margin && y0 <= o.y1 + margin && o.y0 <= y1 + margin;
  }
};

int Usage() {
  std::cerr << "usage: tvloverlays --cities=FILE --zones=FILE --maps=DIR [--out=DIR]\n";
  return 2;
}

// Printable characters the fonts have; "!", "{" and "*" mean something in an overlay line.
std::string CleanName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126 || c == '!' || c == '{' || c == '*' || c == '"' || c == '\'') continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (out.size() > kNameMax) out.resize(kNameMax);
  return out;
}

std::vector<City> ReadCities(const fs::path& file) {
  std::vector<City> cities;
  std::ifstream in(file);
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) return cities;
  for (const auto& c : doc) {
    if (!c.is_object()) continue;
    const auto name = c.find("city_ascii"), lat = c.find("lat"), lng = c.find("lng"),
               pop = c.find("pop"), tz = c.find("timezone");
    if (name == c.end() || !name->is_string() || lat == c.end() || !lat->is_number() ||
        lng == c.end() || !lng->is_number()) {
      continue;
    }
    City city;
    city.name = CleanName(name->get<std::string>());
    if (city.name.empty()) continue;
    city.lat = lat->get<double>();
    city.lon = lng->get<double>();
    city.population = (pop != c.end() && pop->is_number()) ? pop->get<double>() : 0;
    if (tz != c.end() && tz->is_string()) city.tz = tz->get<std::string>();
    cities.push_back(std::move(city));
  }
  std::stable_sort(cities.begin(), cities.end(),
                   [](const City& a, const City& b) { return a.population > b.population; });
  return cities;
}

// Database zone -> zone name, from the lines "; NAME (City): Zone/One Zone/Two ...".
std::map<std::string, std::string> ReadZoneMembers(const fs::path& file) {
  std::map<std::string, std::string> zones;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("; ", 0) != 0) continue;
    const std::size_t open = line.find(" ("), colon = line.find("):");
    if (open == std::string::npos || colon == std::string::npos || colon < open) continue;
    const std::string name = line.substr(2, open - 2);
    if (name.empty() || name.find(' ') != std::string::npos) continue;
    std::istringstream members(line.substr(colon + 2));
    std::string member;
    while (members >> member) {
      if (member.find('/') == std::string::npos) continue;
      zones.emplace(member, name);
    }
  }
  return zones;
}

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// The overlay text of one map, or "" when the map file cannot be read.
std::string OverlayText(const fs::path& map_file, const std::vector<City>& cities,
                        const std::map<std::string, std::string>& zone_of) {
  const std::optional<std::vector<uint8_t>> bytes = tvl::maps::ReadFileBytes(map_file.string());
  if (!bytes) return "";
  const tvl::maps::MapFileContents map = tvl::maps::ReadMapFile(*bytes);
  if (!map.has_trailer) return "";
  const tvl::maps::MapTrailer& t = map.trailer;
  const tvl::maps::MapBounds b = tvl::maps::ReadBounds(t);
  const tvl::projection::ProjectionParameters p = tvl::maps::ProjectionParametersOf(t, b);
  const int res = std::clamp(map.native_resolution, 0, 2);
  tvl::projection::ProjectionState ps = tvl::projection::SetupProjection(p, res, res);
  const int max_x = tvl::video::kGeometry[static_cast<std::size_t>(res)].max_x;
  const int max_y = tvl::video::kGeometry[static_cast<std::size_t>(res)].max_y;
  const bool round = ps.projection == tvl::projection::kEquiAzimuthal ||
                     ps.projection == tvl::projection::kOrthographic;
  // Room for the text panel at the bottom (or on the left of the round maps), the map's
  // label at the top right, and the edges.
  const int left = round ? max_x / 4 + 8 : 8, right = max_x - 8;
  const int top = 18, bottom = round ? max_y - 8 : max_y - 46;
  const bool world = b.east - b.west > 300 || round || ps.projection == tvl::projection::kPolar;
  const std::size_t limit = world ? kWorldPlaces : kRegionalPlaces;

  struct Kept {
    const City* city;
    std::string zone;
  };
  std::vector<Kept> kept;
  std::vector<Box> boxes;
  for (const City& c : cities) {
    if (kept.size() >= limit) break;
    const std::optional<tvl::projection::ScreenPoint> seen =
        tvl::projection::Project(ps, c.lat, c.lon);
    if (!seen) continue;
    const tvl::projection::ScreenPoint at = *seen;
    if (at.x < left || at.x > right || at.y < top || at.y > bottom) continue;
    const auto zone = zone_of.find(c.tz);
    const std::string zone_name = zone == zone_of.end() ? "" : zone->second;
    const int cells = static_cast<int>(c.name.size()) + (zone_name.empty() ? 0 : kClockCells);
    const int w = cells * kCell;
    const Box cross{at.x - 4, at.y - 4, at.x + 4, at.y + 4};
    const Box right_box{at.x + 7, at.y - 4, at.x + 7 + w, at.y + 4};
    const Box left_box{at.x - 7 - w, at.y - 4, at.x - 7, at.y + 4};
    auto clear = [&](const Box& box) {
      if (box.x0 <= left || box.x1 >= right) return false;
      for (const Box& o : boxes)
        if (box.Overlaps(o, 4)) return false;
      return true;
    };
    if (!clear(cross)) continue;
    const bool fits_right = clear(right_box);
    if (!fits_right && !clear(left_box)) continue;
    boxes.push_back(cross);
    boxes.push_back(fits_right ? right_box : left_box);
    kept.push_back({&c, zone_name});
  }

  // The map's zone: the zone of most of the people of the places kept.
  std::map<std::string, double> people;
  double total = 0;
  for (const Kept& k : kept) {
    total += k.city->population;
    if (!k.zone.empty()) people[k.zone] += k.city->population;
  }
  std::string map_zone;
  for (const auto& [zone, n] : people)
    if (!world && n > 0.6 * total) map_zone = zone;

  std::string text;
  auto add = [&text](const std::string& line) { text += line + "\r\n"; };
  if (!map_zone.empty()) add(map_zone);
  add("{ " + map_file.filename().string() + ": places made by the data kit from the city list");
  add("{ of city-timezones; edit freely, the kit never replaces a file you have changed.");
  add("{ latitude longitude name ! options zone (a zone of tvlzones.dat; *ZONE also shows");
  add("{ its abbreviation). Options: digits colour, R L B A label side, S T E M font.");
  int starred = 0;
  for (const Kept& k : kept) {
    std::string line = Number(k.city->lat) + " " + Number(k.city->lon) + " " + k.city->name;
    if (!k.zone.empty()) {
      line += " ! ";
      if (starred < kStarred) {
        line += "*";
        ++starred;
      }
      line += k.zone;
    }
    add(line);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path cities_file, zones_file, maps_dir, out_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&a](const std::string& key) -> const char* {
      return a.rfind(key, 0) == 0 ? a.c_str() + key.size() : nullptr;
    };
    if (const char* v = value("--cities=")) {
      cities_file = v;
    } else if (const char* v2 = value("--zones=")) {
      zones_file = v2;
    } else if (const char* v3 = value("--maps=")) {
      maps_dir = v3;
    } else if (const char* v4 = value("--out=")) {
      out_dir = v4;
    } else {
      return Usage();
    }
  }
  if (cities_file.empty() || maps_dir.empty()) return Usage();
  if (out_dir.empty()) out_dir = maps_dir;
  const std::vector<City> cities = ReadCities(cities_file);
  if (cities.empty()) {
    std::cerr << "tvloverlays: no cities in " << cities_file << "\n";
    return 1;
  }
  const std::map<std::string, std::string> zone_of =
      zones_file.empty() ? std::map<std::string, std::string>{} : ReadZoneMembers(zones_file);
  int written = 0;
  for (const auto& entry : fs::directory_iterator(maps_dir)) {
    std::string name = entry.path().filename().string();
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() < 8 || lower.rfind("map", 0) != 0 || lower.substr(lower.size() - 4) != ".ega")
      continue;
    const std::string digits = lower.substr(3, lower.size() - 7);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string text = OverlayText(entry.path(), cities, zone_of);
    if (text.empty()) continue;
    const fs::path target = out_dir / ("tvl" + std::to_string(std::stoi(digits)) + ".DAT");
    std::string problem;
    if (!tvl::base::ReplaceFileSafely(target.string(), text, &problem)) {
      std::cerr << "tvloverlays: " << problem << "\n";
      return 1;
    }
    ++written;
  }
  std::cout << "tvloverlays: " << written << " overlay file(s)\n";
  return 0;
}
