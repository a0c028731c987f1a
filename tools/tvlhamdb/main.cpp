// tvlhamdb: builds Tervalin's call-prefix database from a cty.dat country file, and looks
// call signs up in a database with the clock's own lookup.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/safe_write.h"
#include "base/stop.h"
#include "cty_file.h"
#include "projection/great_circle.h"
#include "radio/prefix_database.h"
#include "translate.h"
#include "zone_fit.h"

namespace {

namespace fs = std::filesystem;
using namespace tvl;

// The database is written in the current directory when no --out is given.
constexpr const char* kDefaultDatabase = "tvlham.bin";

constexpr const char* kUsage =
    "Usage: tvlhamdb [--out FILE] [--active CALLS] [--zones FILE] [--zonetab FILE] CTY.DAT\n"
    "       tvlhamdb --lookup DATABASE [--from LAT LON] [CALL ...]\n"
    "\n"
    "Builds the call-prefix database that Tervalin loads with HAMDB from a country file in\n"
    "the cty.dat format of the contest and logging programs (a newer one can be downloaded\n"
    "and rebuilt at any time; the old database stays until the new one is complete).\n"
    "\n"
    "  --out FILE       the database to write (default: tvlham.bin here)\n"
    "  --active CALLS   calls heard on the air, one a line ('#' starts a comment line), such\n"
    "                   as the super check partial file MASTER.SCP: when the database cannot\n"
    "                   hold every call the country file lists, those among them are kept\n"
    "                   first\n"
    "  --zones FILE     the zone table whose zone names the entities get (default:\n"
    "                   tvlzones.dat here, when there is one)\n"
    "  --zonetab FILE   where the zones' places are listed (default:\n"
    "                   /usr/share/zoneinfo/zone.tab)\n"
    "  --quiet          no summary\n"
    "\n"
    "  --lookup DATABASE  looks up the calls given, or one call a line from standard input,\n"
    "                   and prints one line per call, tab-separated: the call, the DXCC\n"
    "                   prefix, the DXCC entity, CQ zone, ITU zone, continent; with --from,\n"
    "                   also the short-path bearing (degrees) and distance (km) from there.\n"
    "  --from LAT LON   decimal degrees, north and east positive\n";

// ok tells only whether the file opened, and a file that fails to open yields empty text.
std::string ReadAll(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes through a new file created exclusively beside the target, then renames it over.
bool WriteSafely(const fs::path& target, const std::vector<uint8_t>& bytes, std::string& problem) {
  return tvl::base::ReplaceFileSafely(target.string(), bytes, &problem);
}

// Reads and parses the country file, then the optional active calls and zone table, translates
// them into the database's texts and encodes them. The output is written only when all of that has
// succeeded. Returns 0, or 1 after a message on the first failure. zones_path is taken by value
// because it may be defaulted here.
int Build(const std::string& cty_path, const std::string& out, std::string zones_path,
          const std::string& zonetab_path, const std::string& active_path, bool quiet) {
  bool ok = false;
  const std::string text = ReadAll(cty_path, ok);
  if (!ok) {
    std::cerr << "tvlhamdb: " << cty_path << ": cannot be read\n";
    return 1;
  }
  hamdb::CtyError error;
  const auto cty = hamdb::ReadCtyFile(text, error);
  if (!cty) {
    std::cerr << "tvlhamdb: " << cty_path << ":" << error.line << ": " << error.message
              << "; no database written\n";
    return 1;
  }
  hamdb::TranslateOptions options;
  if (!active_path.empty()) {
    const std::string active_text = ReadAll(active_path, ok);
    if (!ok) {
      std::cerr << "tvlhamdb: " << active_path << ": cannot be read\n";
      return 1;
    }
    options.active = hamdb::ReadActiveCalls(active_text);
  }
  std::vector<hamdb::ZoneCandidate> zones;
  // Without --zones, tvlzones.dat in the current directory is used when present.
  if (zones_path.empty() && fs::exists("tvlzones.dat")) zones_path = "tvlzones.dat";
  if (!zones_path.empty()) {
    const std::string zones_text = ReadAll(zones_path, ok);
    if (!ok) {
      std::cerr << "tvlhamdb: " << zones_path << ": cannot be read\n";
      return 1;
    }
    bool tab_ok = false;
    // An unreadable zone.tab is not an error: the zones are read with an empty place list.
    const std::string tab = ReadAll(zonetab_path, tab_ok);
    zones = hamdb::ReadZoneCandidates(zones_text, tab_ok ? tab : std::string());
  } else if (!quiet) {
    std::cerr << "tvlhamdb: no tvlzones.dat: the stations get no time zone\n";
  }
  const hamdb::Translation t = hamdb::Translate(*cty, zones, options);
  const std::vector<uint8_t> bytes = radio::EncodeDatabase(t.texts);
  // An empty encoding means the format could not hold even the entities and prefixes, and then
  // nothing is written.
  if (bytes.empty()) {
    std::cerr << "tvlhamdb: the entities and prefixes alone do not fit the database format\n";
    return 1;
  }
  std::string problem;
  if (!WriteSafely(out, bytes, problem)) {
    std::cerr << "tvlhamdb: " << problem << "\n";
    return 1;
  }
  if (!quiet) {
    std::printf(
        "tvlhamdb: %s: %zu entities, %d classes of station values, %zu records, %zu equates, "
        "%zu pool bytes\n"
        "  prefixes: %d, of which %d repeat a shorter prefix and %d share %s patterns; %d "
        "prefix patterns, %d of them in %d tables that %d prefixes share\n"
        "  exact calls: %d, of which %d change the answer; %d stored, %d tables of them; %d "
        "records for a class and a suffix\n"
        "  left out for room: %d that change the entity, %d that change a zone, %d that "
        "change only continent, position or offset, %d calls with \"/\" for want of records\n",
        out.c_str(), cty->entities.size(), t.classes, t.texts.entities.size(),
        t.texts.equates.size(), t.pool_bytes, t.prefixes, t.prefixes_redundant, t.prefixes_merged,
        "\"#\", \"@\" or \"?\"", t.prefix_patterns, t.shared_patterns, t.shared_tables,
        t.shared_nodes, t.exact_calls, t.exact_needed, t.exact_kept, t.buckets, t.suffix_records,
        t.dropped_entity, t.dropped_zone, t.dropped_other, t.dropped_for_records);
    // The active-call line is printed only when --active supplied at least one call.
    if (!options.active.empty())
      std::printf(
          "  active calls: %zu, of which %d are listed calls that change the answer; %d "
          "of those stored\n",
          options.active.size(), t.active_needed, t.active_kept);
  }
  return 0;
}

// Strips blanks, tabs and line ends from both ends, so an all-blank line gives an empty string.
std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Prints one tab-separated line: the call, then five fields that stay empty when no entity is
// found for it.
void LookUp(radio::PrefixDatabase& db, const std::string& call, bool from, double lat, double lon) {
  const int n = radio::LookUpCall(db, call);
  const radio::EntityRecord* e = radio::Entity(db, n);
  std::string fields[5];
  if (e) {
    fields[0] = radio::PoolString(db, e->dxcc);
    // The entity's dxcc string is a prefix. FindEntity looks that prefix up so that the DXCC
    // entity's area is printed, and the found entity's own area is used when the prefix is empty
    // or unknown.
    const radio::EntityRecord* dxcc = radio::Entity(db, radio::FindEntity(db, fields[0]).entity);
    fields[1] = radio::PoolString(db, fields[0].empty() || !dxcc ? e->area : dxcc->area);
    fields[2] = radio::PoolString(db, e->cq);
    fields[3] = radio::PoolString(db, e->itu);
    fields[4] = radio::PoolString(db, e->continent);
  }
  std::string line = call;
  for (const std::string& f : fields) line += "\t" + f;
  if (from) {
    // Two empty fields are added first so the columns line up, and they are replaced by bearing
    // and distance when the entity has a position. A position of exactly 0, 0 counts as unknown.
    line += "\t\t";
    if (e && (e->latitude_deg != 0 || e->longitude_deg != 0)) {
      const auto gc = projection::great_circle(lat, lon, e->latitude_deg, e->longitude_deg);
      char text[64];
      std::snprintf(text, sizeof text, "\t%.0f\t%.0f", std::round(gc.bearing_1_to_2),
                    std::round(gc.distance_km));
      // Drops the two placeholder tabs, because text brings its own two before the rounded bearing
      // and distance.
      line.resize(line.size() - 2);
      line += text;
    }
  }
  std::cout << line << '\n';
}

int Lookup(const std::string& database, const std::vector<std::string>& calls, bool from,
           double lat, double lon) {
  radio::PrefixDatabase db;
  // LoadPrefixDatabase reports failure by throwing StopSignal. Its code picks the message and
  // becomes the exit status: kBadDatabase is an invalid format, 2 a missing file, and any other
  // code a read error.
  try {
    radio::LoadPrefixDatabase(db, database);
  } catch (const base::StopSignal& stop) {
    std::cerr << "tvlhamdb: " << database << ": "
              << (stop.code == radio::kBadDatabase ? "Invalid HAM data base format"
                  : stop.code == 2                 ? "File not found"
                                                   : "Disk read error")
              << "\n";
    return stop.code;
  }
  // Calls given on the command line are looked up; without any, each non-blank line of standard
  // input is one call.
  if (!calls.empty()) {
    for (const std::string& c : calls) LookUp(db, c, from, lat, lon);
  } else {
    std::string line;
    while (std::getline(std::cin, line)) {
      const std::string call = Trimmed(line);
      if (!call.empty()) LookUp(db, call, from, lat, lon);
    }
  }
  return 0;
}

// The whole argument must be a number no larger than limit in magnitude; for example, "91" fails
// as a latitude and "12x" fails anywhere.
bool Angle(const char* text, double limit, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && std::fabs(value) <= limit;
}

}  // namespace

// Options may come in any order. An option missing its value, a bad --from or an unknown "--"
// option prints the usage and exits with 2.
int main(int argc, char** argv) {
  std::string out = kDefaultDatabase, zones, zonetab = "/usr/share/zoneinfo/zone.tab";
  std::string database, active;
  bool lookup = false, from = false, quiet = false;
  double lat = 0, lon = 0;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the option's value and moves i past it, or returns false when
    // there is none.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--out") {
      ok = value(out);
    } else if (a == "--active") {
      ok = value(active);
    } else if (a == "--zones") {
      ok = value(zones);
    } else if (a == "--zonetab") {
      ok = value(zonetab);
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--lookup") {
      lookup = true;
      ok = value(database);
    } else if (a == "--from") {
      from = true;
      // Both numbers must follow. i skips them either way, which only matters when ok, since a
      // failure returns at once.
      ok = i + 2 < argc && Angle(argv[i + 1], 90, lat) && Angle(argv[i + 2], 180, lon);
      i += 2;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      ok = false;
    } else {
      rest.push_back(a);
    }
    if (!ok) {
      std::cerr << "tvlhamdb: bad option " << a << "\n" << kUsage;
      return 2;
    }
  }
  // In lookup mode the positional arguments are the calls.
  if (lookup) return Lookup(database, rest, from, lat, lon);
  // Building needs exactly one country file and does not take --from.
  if (rest.size() != 1 || from) {
    std::cerr << kUsage;
    return 2;
  }
  return Build(rest[0], out, zones, zonetab, active, quiet);
}
