#pragma once
// The spots as an overlay file of the clock: the last N spots (a newer spot of the same call
// replaces the older one; each goes after a set age), written as place records
// "LAT LON CALL FREQUENCY !C", C the band's colour, with the station being worked (when its
// locator is known) first. The clock shows the file as its extra overlay (`I @file`).

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tvllink/checks.h"

namespace tvl::link {

using Clock = std::chrono::steady_clock;

struct PlacedSpot {
  std::string call;       // checked
  std::string frequency;  // checked, kilohertz as written
  double khz = 0;
  LatLon where;
  Clock::time_point heard;
};

// The colour (0..15) a spot's band is drawn in; frequencies outside the amateur bands of
// the table get the colour of the places (7).
int BandColour(double khz);
// "20m", "2m", ...; "?" outside the table.
std::string_view BandName(double khz);

class SpotList {
 public:
  SpotList(size_t capacity, std::chrono::milliseconds max_age)
      : capacity_(capacity), max_age_(max_age) {}

  // A newer spot of the same call replaces the older one; when full, the oldest goes.
  void Add(PlacedSpot spot);
  // Drops the spots heard longer ago than the age limit; true when any went.
  bool Expire(Clock::time_point now);
  // Newest first.
  const std::deque<PlacedSpot>& spots() const { return spots_; }

 private:
  size_t capacity_;
  std::chrono::milliseconds max_age_;
  std::deque<PlacedSpot> spots_;
};

// The station being worked, placed at its locator.
struct WorkedStation {
  std::string call;     // checked
  std::string locator;  // checked
  LatLon where;
};

// One place record, at most 80 characters: the position with two decimals, the label (only
// checked words: a call and a frequency or a locator) and the colour option.
std::string PlaceLine(LatLon where, std::string_view label, int colour);

inline constexpr int kWorkedStationColour = 15;

// The file's lines: the worked station first, then the spots, newest first.
std::vector<std::string> OverlayLines(const std::deque<PlacedSpot>& spots,
                                      const std::optional<WorkedStation>& worked);

// Writes `text` to `path` safely: a new file created exclusively in the same directory,
// written, flushed to disk and renamed over the old one. False, with the reason, when
// anything fails (the old file is then left as it was).
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* error);

}  // namespace tvl::link
