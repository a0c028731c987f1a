// Generator data flow: zone names -> SurveyNamedZone (one ZoneYear each) -> ZoneRecordOfYear
// -> groups keyed by the record's numbers and names -> population and principal city from
// the city list -> the largest `max_zones` groups, named and sorted -> ZONE lines.
#include "zones/zone_generator.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "astro/calendar.h"
#include "zones/system_zone.h"

namespace tvl::zones {
namespace fs = std::filesystem;

namespace {

using GroupKey = std::tuple<double, double, double, double, std::string, std::string, bool>;

// Zones fall into one group when their records agree in both offsets, both change days, both names
// and exactness. The records are built with an empty zone name, so the name never splits a group.
GroupKey KeyOf(const ZoneRecord& z, bool exact) {
  return {z.standard_offset,
          z.daylight_offset,
          z.daylight_start,
          z.daylight_end,
          z.standard_name,
          z.daylight_name,
          exact};
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// std::to_chars without a precision writes the shortest text that reads back to the same value;
// for example 5.5 gives "5.5" and -3 gives "-3".
std::string Number(double v) {
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, ptr) : "0";
}

// Builds the date group of a ZONE line, zero-padded as year/month/day/hour:minute:second.
std::string DateGroup(double d) {
  const astro::DateTimeRecord r = astro::CalendarOf(d);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d/%02d:%02d:%02d", r.year, r.month, r.day, r.hour,
                r.minute, r.second);
  return buf;
}

// The last part of a database name, as a city: "America/New_York" -> "New York".
std::string CityOfZoneName(const std::string& tz) {
  // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so a name such as "UTC" is
  // kept whole.
  std::string city = tz.substr(tz.find_last_of('/') + 1);
  std::replace(city.begin(), city.end(), '_', ' ');
  return city;
}

// Without a city list, a group is named after the first of these that it holds (large cities,
// roughly by population), else after its first member.
constexpr const char* kPrincipalZones[] = {
    "Asia/Tokyo",          "Asia/Kolkata",
    "Asia/Shanghai",       "America/Sao_Paulo",
    "America/Mexico_City", "Africa/Cairo",
    "Asia/Dhaka",          "America/New_York",
    "Asia/Karachi",        "America/Argentina/Buenos_Aires",
    "Europe/Istanbul",     "Africa/Lagos",
    "Asia/Manila",         "Africa/Kinshasa",
    "Asia/Jakarta",        "Europe/Moscow",
    "America/Lima",        "Europe/Paris",
    "Asia/Seoul",          "America/Bogota",
    "Europe/London",       "Asia/Tehran",
    "Asia/Bangkok",        "America/Chicago",
    "Asia/Ho_Chi_Minh",    "Asia/Hong_Kong",
    "America/Los_Angeles", "Africa/Johannesburg",
    "Asia/Riyadh",         "Africa/Nairobi",
    "America/Santiago",    "Europe/Madrid",
    "Asia/Yangon",         "America/Toronto",
    "Australia/Sydney",    "Europe/Berlin",
    "Asia/Dubai",          "Africa/Casablanca",
    "Europe/Kyiv",         "America/Caracas",
    "America/Denver",      "Asia/Kabul",
    "Asia/Tashkent",       "Australia/Melbourne",
    "Africa/Algiers",      "Asia/Kathmandu",
    "Australia/Brisbane",  "Australia/Perth",
    "America/Phoenix",     "Pacific/Auckland",
    "Australia/Adelaide",  "America/Halifax",
    "America/Anchorage",   "Pacific/Honolulu",
    "America/St_Johns",
};

// Each group gets a member in the same step that creates it, so front() always has an element.
std::string FallbackPrincipalZone(const std::vector<std::string>& members) {
  for (const char* tz : kPrincipalZones)
    if (std::find(members.begin(), members.end(), tz) != members.end()) return tz;
  return members.front();
}

}  // namespace

// zone.tab is split on tabs into code, coordinates and zone name; a fourth field stays unread.
// Lines starting with "#" and lines with fewer than three fields are skipped, trailing CR and
// blanks are cut, and a missing file gives an empty list.
std::vector<std::string> DatabaseZoneNames(const fs::path& zoneinfo_dir) {
  std::vector<std::string> names;
  std::ifstream in(zoneinfo_dir / "zone.tab");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string code, coordinates, tz;
    if (std::getline(fields, code, '\t') && std::getline(fields, coordinates, '\t') &&
        std::getline(fields, tz, '\t')) {
      while (!tz.empty() && (tz.back() == '\r' || tz.back() == ' ')) tz.pop_back();
      if (!tz.empty()) names.push_back(tz);
    }
  }
  return names;
}

// Keeps only letters, upper-cased, and at most kZoneNameMax of them. A city with no letters gives
// an empty name, which GenerateZoneTable replaces with "ZONE".
std::string ZoneNameOfCity(const std::string& city) {
  std::string name;
  for (char c : city)
    if (std::isalpha(static_cast<unsigned char>(c)) && name.size() < kZoneNameMax)
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

GeneratedTable GenerateZoneTable(const std::vector<std::string>& tz_names, int year,
                                 const std::vector<CityInfo>& cities, const fs::path& zoneinfo_dir,
                                 int max_zones) {
  // The set removes duplicate names and orders the survey. Zones known only from the city list are
  // surveyed too, so their cities' population is counted.
  std::set<std::string> all(tz_names.begin(), tz_names.end());
  std::map<std::string, std::vector<const CityInfo*>> cities_of;
  for (const CityInfo& c : cities) cities_of[c.tz].push_back(&c);
  for (const auto& [tz, list] : cities_of) all.insert(tz);

  std::map<GroupKey, GeneratedZone> groups;
  for (const std::string& tz : all) {
    std::error_code ec;
    // Empty names, absolute names, names containing ".." and names that are not regular files
    // under zoneinfo_dir are skipped before any survey.
    if (tz.empty() || tz[0] == '/' || tz.find("..") != std::string::npos ||
        !fs::is_regular_file(zoneinfo_dir / tz, ec))
      continue;
    bool exact = true;
    const ZoneRecord rec =
        ZoneRecordOfYear(SurveyNamedZone((zoneinfo_dir / tz).string(), year), "", &exact);
    // Each member overwrites g.record and g.exact. Members of one group agree in every field
    // ZoneRecordOfYear sets, so the stored record matches each of them.
    GeneratedZone& g = groups[KeyOf(rec, exact)];
    g.record = rec;
    g.exact = exact;
    g.members.push_back(tz);
  }

  GeneratedTable table;
  table.year = year;
  std::vector<GeneratedZone> list;
  for (auto& [key, g] : groups) {
    std::vector<const CityInfo*> members_cities;
    for (const std::string& tz : g.members) {
      auto it = cities_of.find(tz);
      if (it == cities_of.end()) continue;
      for (const CityInfo* c : it->second) {
        // A group's population is the sum over every city of every member zone; members absent
        // from the city list add nothing.
        g.population += c->population;
        members_cities.push_back(c);
      }
    }
    // stable_sort keeps city-list order among cities of equal population, so the principal city
    // among them is the one listed first.
    std::stable_sort(
        members_cities.begin(), members_cities.end(),
        [](const CityInfo* a, const CityInfo* b) { return a->population > b->population; });
    for (const CityInfo* c : members_cities) g.cities.push_back(c->name);
    g.principal_city =
        g.cities.empty() ? CityOfZoneName(FallbackPrincipalZone(g.members)) : g.cities.front();
    list.push_back(std::move(g));
  }

  // Keep the groups with the most people, then the most database zones.
  std::stable_sort(list.begin(), list.end(), [](const GeneratedZone& a, const GeneratedZone& b) {
    if (a.population != b.population) return a.population > b.population;
    return a.members.size() > b.members.size();
  });
  // A negative max_zones means no limit. Groups beyond the limit go to table.dropped, which
  // ZoneTableText lists by member.
  if (max_zones >= 0 && list.size() > static_cast<size_t>(max_zones)) {
    table.dropped.assign(list.begin() + max_zones, list.end());
    list.resize(max_zones);
  }

  // Names: the principal city's letters; when a larger zone has taken them, the next city of
  // the zone that gives a free name; failing that, a digit in the last place.
  std::set<std::string> used = {"GMT", "PC"};
  for (GeneratedZone& g : list) {
    std::string name = ZoneNameOfCity(g.principal_city);
    if (name.empty()) name = "ZONE";
    // The list is still in population order here, so a clash goes to the smaller group. That group
    // tries its other cities' names, most populous first, and the city that gives the name becomes
    // its principal city.
    if (used.count(name)) {
      for (const std::string& city : g.cities) {
        const std::string other = ZoneNameOfCity(city);
        if (!other.empty() && !used.count(other)) {
          name = other;
          g.principal_city = city;
          break;
        }
      }
    }
    std::string candidate = name;
    // The name is cut so the digits fit within kZoneNameMax. For example, with "PARIS" taken and
    // room in the limit, "PARIS2" is tried, then "PARIS3", and so on up to 99.
    for (int d = 2; used.count(candidate) && d <= 99; ++d) {
      const std::string digits = std::to_string(d);
      candidate = name.substr(0, kZoneNameMax - digits.size()) + digits;
    }
    used.insert(candidate);
    g.record.zone_name = candidate;
  }

  // The final table runs by standard offset (hours east) from west to east, with equal offsets in
  // name order.
  std::sort(list.begin(), list.end(), [](const GeneratedZone& a, const GeneratedZone& b) {
    if (a.record.standard_offset != b.record.standard_offset)
      return a.record.standard_offset < b.record.standard_offset;
    return a.record.zone_name < b.record.zone_name;
  });
  table.zones = std::move(list);
  return table;
}

std::string ZoneLine(const ZoneRecord& z) {
  std::string line =
      "ZONE " + z.zone_name + " " + TrimRight(z.standard_name) + " " + Number(z.standard_offset);
  // Records without a daylight season have both change days 0, so only the name and standard
  // offset are written. Otherwise the daylight name, daylight offset and both date groups follow.
  const bool daylight = z.daylight_start != 0 || z.daylight_end != 0;
  if (!daylight) return line;
  line += " " + TrimRight(z.daylight_name) + " " + Number(z.daylight_offset) + " " +
          DateGroup(z.daylight_start) + " " + DateGroup(z.daylight_end);
  return line;
}

std::string ZoneTableText(const GeneratedTable& table, const std::string& source_note) {
  std::string text;
  // Every line ends in CR LF, and ParseZoneText strips the CR when it reads the file.
  auto add = [&text](const std::string& line) { text += line + "\r\n"; };
  add("; tvlzones.dat: time zones of " + std::to_string(table.year) + ", " + source_note);
  add("; Change instants are universal time. Each zone lists the database zones it stands for.");
  for (const GeneratedZone& g : table.zones) {
    std::string members = "; " + g.record.zone_name + " (" + g.principal_city + "):";
    for (const std::string& m : g.members) members += " " + m;
    if (!g.exact) members += "  [approximate: more changes in the year than a zone can hold]";
    add(members);
    add(ZoneLine(g.record));
  }
  if (!table.dropped.empty()) {
    std::string dropped = "; left out for want of room:";
    for (const GeneratedZone& g : table.dropped)
      for (const std::string& m : g.members) dropped += " " + m;
    add(dropped);
  }
  return text;
}

}  // namespace tvl::zones
