/*
 * Reads the zone candidates and picks one for an entity. ReadZoneCandidates first maps each
 * zone.tab name to its position, then walks the zones text. There, a ";" line lists member names
 * after "):", and the next ZONE line takes as its places those members that zone.tab located.
 * FitZone ranks every candidate by the gap between its standard offset and the asked offset, and
 * breaks ties by the great-circle distance to its nearest member place.
 */
#include "zone_fit.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

#include "projection/great_circle.h"

namespace tvl::hamdb {

namespace {

// "+4230+00131" or "+423000+0013100": degrees, minutes (and seconds) with signs.
bool ReadCoordinates(const std::string& text, double& lat, double& lon) {
  // The longitude's sign is the first "+" or "-" after the first character, so the latitude's own
  // sign is skipped; in "+4230+00131" the split falls at 5.
  const size_t split = text.find_first_of("+-", 1);
  if (split == std::string::npos) return false;
  auto angle = [](const std::string& s, int degree_digits, double& out) {
    // Needs a sign, the degree digits and two minute digits, and reads anything after the minutes
    // as seconds: "+4230" gives 42 + 30/60 = 42.5, and "+00131" gives 1 + 31/60 ≈ 1.517.
    if (s.size() < 1u + degree_digits + 2) return false;
    const double sign = s[0] == '-' ? -1 : 1;
    const std::string digits = s.substr(1);
    for (char c : digits)
      if (c < '0' || c > '9') return false;
    const double d = std::atof(digits.substr(0, static_cast<size_t>(degree_digits)).c_str());
    const double m = std::atof(digits.substr(static_cast<size_t>(degree_digits), 2).c_str());
    const double sec =
        digits.size() > static_cast<size_t>(degree_digits) + 2
            ? std::atof(digits.substr(static_cast<size_t>(degree_digits) + 2).c_str())
            : 0;
    out = sign * (d + m / 60 + sec / 3600);
    return true;
  };
  return angle(text.substr(0, split), 2, lat) && angle(text.substr(split), 3, lon);
}

}  // namespace

std::vector<ZoneCandidate> ReadZoneCandidates(const std::string& zones_text,
                                              const std::string& zone_tab_text) {
  std::map<std::string, std::pair<double, double>> located;
  std::istringstream tab(zone_tab_text);
  std::string line;
  while (std::getline(tab, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string country, coordinates, name;
    double lat = 0, lon = 0;
    // Lines with fewer than three fields or unreadable coordinates are skipped, and a repeated
    // name keeps its last position.
    if (fields >> country >> coordinates >> name && ReadCoordinates(coordinates, lat, lon))
      located[name] = {lat, lon};
  }

  std::vector<ZoneCandidate> zones;
  std::vector<std::string> members;
  std::istringstream in(zones_text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line starting with ";" replaces the member list; without "):" it leaves the list empty.
    if (line.rfind(";", 0) == 0) {
      members.clear();
      const size_t colon = line.find("):");
      std::istringstream words(colon == std::string::npos ? "" : line.substr(colon + 2));
      std::string w;
      while (words >> w) members.push_back(w);
      continue;
    }
    std::istringstream words(line);
    // "ZONE NAME ABBREVIATION OFFSET ...": the standard offset is the fourth word.
    std::string keyword, name, abbreviation, offset_text;
    if (!(words >> keyword >> name >> abbreviation >> offset_text)) continue;
    if (keyword != "ZONE" && keyword != "zone") continue;
    char* end = nullptr;
    const double offset = std::strtod(offset_text.c_str(), &end);
    // The offset word must be a number in full, or the line is not taken as a zone.
    if (*end != '\0') continue;
    ZoneCandidate z{name, offset, {}};
    for (const std::string& m : members) {
      const auto at = located.find(m);
      if (at != located.end()) z.places.push_back(at->second);
    }
    zones.push_back(z);
    // Members apply only to the ZONE line that follows their comment line, so a ZONE line without
    // one gets no places.
    members.clear();
  }
  return zones;
}

std::string FitZone(const std::vector<ZoneCandidate>& zones, double lat_deg, double lon_deg,
                    double utc_offset_h) {
  const ZoneCandidate* best = nullptr;
  double best_offset = std::numeric_limits<double>::max();
  double best_km = std::numeric_limits<double>::max();
  for (const ZoneCandidate& z : zones) {
    const double off = std::fabs(z.standard_offset_h - utc_offset_h);
    // A zone with no located place counts as farther than any real distance, so at equal offset a
    // located zone wins over it.
    double km = std::numeric_limits<double>::max() / 2;
    for (const auto& [lat, lon] : z.places)
      km = std::min(km, projection::great_circle(lat_deg, lon_deg, lat, lon).distance_km);
    // Offsets within 1e-9 hours count as equal, and then the nearer zone wins; at equal distance
    // the earlier zone stays.
    if (off < best_offset - 1e-9 || (off < best_offset + 1e-9 && km < best_km)) {
      best = &z;
      best_offset = off;
      best_km = km;
    }
  }
  return best ? best->name : std::string();
}

}  // namespace tvl::hamdb
