#pragma once
// Choosing the zone word of an entity: among the zones of a "tvlzones.dat" written by
// tvlzonegen, the one whose standard offset is closest to the entity's UTC offset and, among
// those, whose member zone (located by the time-zone database's zone.tab) lies nearest.

#include <string>
#include <vector>

namespace tvl::hamdb {

struct ZoneCandidate {
  std::string name;
  double standard_offset_h = 0;                   // east positive
  std::vector<std::pair<double, double>> places;  // lat, lon (degrees) of its member zones
};

// The zones of the text (lines "ZONE NAME ..." with the comment line before each naming its
// member zones), with the members located through zone.tab's text (may be empty).
std::vector<ZoneCandidate> ReadZoneCandidates(const std::string& zones_text,
                                              const std::string& zone_tab_text);

// The best zone's name for a place and offset; "" when there are no zones.
std::string FitZone(const std::vector<ZoneCandidate>& zones, double lat_deg, double lon_deg,
                    double utc_offset_h);

}  // namespace tvl::hamdb
