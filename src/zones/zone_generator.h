#pragma once
// Building "tvlzones.dat" from the system's time-zone database: every zone of the database is
// surveyed for one year, zones that behave identically through the year (same offsets, same
// abbreviations, same change instants) are grouped, each group becomes one `ZONE` line named
// after its most populous city. When there are more groups than the table holds, the groups
// with the most people (the city populations of the place list; without one, the most
// database zones) are kept.

#include <filesystem>
#include <string>
#include <vector>

#include "zones/zone_record.h"

namespace tvl::zones {

// A place of the city list: its name, its time zone and its population.
struct CityInfo {
  std::string name;  // plain ASCII, e.g. "New York"
  std::string tz;    // e.g. "America/New_York"
  double population = 0;
};

struct GeneratedZone {
  ZoneRecord record;
  std::vector<std::string> members;  // database zones that behave like the record
  std::string principal_city;        // the city the zone is named after
  std::vector<std::string> cities;   // the listed cities, most populous first
  double population = 0;             // of the listed cities in the member zones
  bool exact = true;                 // the record gives every member's year exactly
};

struct GeneratedTable {
  int year = 0;
  std::vector<GeneratedZone> zones;    // at most `max_zones`, by standard offset then name
  std::vector<GeneratedZone> dropped;  // groups left out for want of room
};

// The zone names of the database's table "zone.tab" (one zone per line, third column).
std::vector<std::string> DatabaseZoneNames(const std::filesystem::path& zoneinfo_dir);

// The zone name for a city: its letters in upper case, at most 7 ("New York" -> "NEWYORK").
std::string ZoneNameOfCity(const std::string& city);

// Surveys `tz_names` (and the zones of `cities`) for `year` and groups them.
// Names that have no file under `zoneinfo_dir` are left out.
GeneratedTable GenerateZoneTable(const std::vector<std::string>& tz_names, int year,
                                 const std::vector<CityInfo>& cities,
                                 const std::filesystem::path& zoneinfo_dir, int max_zones = 120);

// The `ZONE` line of a record, with the change instants in universal time to the second:
// "ZONE BERLIN CET 1 CEST 2 2026/03/29/01:00:00 2026/10/25/01:00:00".
std::string ZoneLine(const ZoneRecord& z);

// The whole text of "tvlzones.dat" (CR LF line ends): comment lines naming the source and,
// before each zone, its member zones; then the `ZONE` line.
std::string ZoneTableText(const GeneratedTable& table, const std::string& source_note);

}  // namespace tvl::zones
