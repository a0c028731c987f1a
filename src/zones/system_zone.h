#pragma once
// A year of a time zone of the system's time-zone database, surveyed through the C
// library's localtime_r: the offsets and abbreviations in force and the instants at which
// they change. Used to build the PC zone record from the system's own zone at start-up and by
// the zone-table generator for every zone of the database.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zones/zone_record.h"

namespace tvl::zones {

// Day number of 1970-01-01 00:00 UTC (the epoch of system time stamps).
inline constexpr double kUnixEpochDayNumber = 719178.0;

inline double DayNumberOfUnixTime(int64_t unix_seconds) {
  return kUnixEpochDayNumber + static_cast<double>(unix_seconds) / 86400.0;
}

// The state of a zone over an interval: its offset from universal time and abbreviation.
struct ZoneState {
  int offset_s = 0;  // seconds east of UTC
  std::string abbreviation;
  bool operator==(const ZoneState&) const = default;
};

struct ZoneChange {
  int64_t at_unix = 0;  // the first second of the new state
  ZoneState to;
};

// The zone as it stands through one calendar year (universal time).
struct ZoneYear {
  int year = 0;
  ZoneState first;                  // in force at the start of the year
  std::vector<ZoneChange> changes;  // in order, within the year
};

// The state of the process's zone (TZ, else /etc/localtime) at universal time t (a day
// number): its offset, abbreviation and whether it is daylight-saving time. Empty when the
// C library cannot convert the instant.
struct SystemZoneState {
  ZoneState state;
  bool daylight = false;
};
std::optional<SystemZoneState> SystemZoneAt(double t);

// Surveys the zone of the process's time-zone setting (TZ, else /etc/localtime) for `year`.
ZoneYear SurveyLocalZone(int year);

// Surveys the zone named `tz` ("Europe/Berlin", or a tzfile's absolute path); the
// process's time-zone setting is restored afterwards.
ZoneYear SurveyNamedZone(const std::string& tz, int year);

// A zone record that gives the surveyed year's offsets and names: the larger of two offsets
// is the daylight one, and the change instants are written so that `ZoneOffset` switches at
// the true instants. `exact` is set false when the year has more changes than a record can
// hold (the record then holds the state in force for the longest time, without daylight).
ZoneRecord ZoneRecordOfYear(const ZoneYear& y, const std::string& zone_name, bool* exact = nullptr);

}  // namespace tvl::zones
