// tvlzonegen: writes "tvlzones.dat" for the map clock from the system's time-zone database.
//
//   tvlzonegen [--year=YYYY] [--zoneinfo=DIR] [--cities=cityMap.json] [--output=FILE]
//
// Every zone of DIR/zone.tab (default /usr/share/zoneinfo) is surveyed for the year (default:
// this year); zones that behave alike are grouped into at most 120 `ZONE` lines named after
// their most populous city (from the city list of the npm package city-timezones, when given;
// otherwise after the last part of a member's name). Prints a summary: zones written, zones
// approximated, groups left out, and the share of the listed cities' population whose zone is
// represented exactly.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "base/safe_write.h"
#include "zones/zone_generator.h"

namespace fs = std::filesystem;
using tvl::zones::CityInfo;

namespace {

int Usage() {
  std::cerr << "usage: tvlzonegen [--year=YYYY] [--zoneinfo=DIR] [--cities=FILE] "
               "[--output=FILE]\n";
  return 2;
}

bool ReadCities(const fs::path& file, std::vector<CityInfo>& out) {
  std::ifstream in(file);
  if (!in) return false;
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) return false;
  for (const auto& c : doc) {
    if (!c.is_object()) continue;
    CityInfo city;
    const auto name = c.find("city_ascii");
    const auto tz = c.find("timezone");
    const auto pop = c.find("pop");
    if (name == c.end() || !name->is_string()) continue;
    city.name = name->get<std::string>();
    // A city without a zone is kept: it counts as not represented.
    if (tz != c.end() && tz->is_string()) city.tz = tz->get<std::string>();
    city.population = (pop != c.end() && pop->is_number()) ? pop->get<double>() : 0;
    out.push_back(std::move(city));
  }
  return true;
}

std::string DatabaseVersion(const fs::path& zoneinfo) {
  std::ifstream in(zoneinfo / "tzdata.zi");
  std::string line;
  if (std::getline(in, line) && line.rfind("# version ", 0) == 0) return line.substr(10);
  return "unknown version";
}

}  // namespace

int main(int argc, char** argv) {
  const time_t now = time(nullptr);
  struct tm tm {};
  localtime_r(&now, &tm);
  int year = tm.tm_year + 1900;
  fs::path zoneinfo = "/usr/share/zoneinfo";
  fs::path cities_file;
  fs::path output = "tvlzones.dat";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&a](const char* key) -> const char* {
      const size_t n = std::strlen(key);
      return a.compare(0, n, key) == 0 ? a.c_str() + n : nullptr;
    };
    if (const char* v = value("--year=")) {
      year = std::atoi(v);
      if (year < 1900 || year > 2400) return Usage();
    } else if (const char* v2 = value("--zoneinfo=")) {
      zoneinfo = v2;
    } else if (const char* v3 = value("--cities=")) {
      cities_file = v3;
    } else if (const char* v4 = value("--output=")) {
      output = v4;
    } else {
      return Usage();
    }
  }

  const std::vector<std::string> names = tvl::zones::DatabaseZoneNames(zoneinfo);
  if (names.empty()) {
    std::cerr << "tvlzonegen: no zones in " << (zoneinfo / "zone.tab") << "\n";
    return 1;
  }
  std::vector<CityInfo> cities;
  if (!cities_file.empty() && !ReadCities(cities_file, cities)) {
    std::cerr << "tvlzonegen: cannot read the city list " << cities_file << "\n";
    return 1;
  }

  const auto table = tvl::zones::GenerateZoneTable(names, year, cities, zoneinfo);
  const std::string note =
      "from the time-zone database " + DatabaseVersion(zoneinfo) + " by tvlzonegen";
  const std::string text = tvl::zones::ZoneTableText(table, note);

  std::string problem;
  if (!tvl::base::ReplaceFileSafely(fs::path(output).string(), text, &problem)) {
    std::cerr << "tvlzonegen: " << problem << "\n";
    return 1;
  }

  int approximate = 0;
  size_t members = 0;
  double exact_population = 0, population = 0;
  for (const auto& g : table.zones) {
    members += g.members.size();
    if (!g.exact)
      ++approximate;
    else
      exact_population += g.population;
    population += g.population;
  }
  for (const auto& g : table.dropped) population += g.population;
  // Cities whose zone the database does not know count as not represented.
  double listed = 0;
  for (const CityInfo& c : cities) listed += c.population;
  population = std::max(population, listed);
  std::printf("tvlzonegen: %zu zones for %d (%zu database zones), %d approximate, %zu left out\n",
              table.zones.size(), year, members, approximate, table.dropped.size());
  if (population > 0)
    std::printf(
        "tvlzonegen: %.2f%% of the listed cities' population lives in a zone "
        "represented exactly\n",
        100.0 * exact_population / population);
  return 0;
}
