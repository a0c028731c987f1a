#pragma once
// The zone record: one time zone with its standard and daylight-saving offsets and the
// universal-time instants at which daylight saving starts and ends. On disk (the records of
// "tvlzones.bin") it is 56 bytes: three length-prefixed names of up to 7 characters and four
// little-endian IEEE doubles.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace tvl::zones {

inline constexpr int kZoneRecordBytes = 56;
inline constexpr size_t kZoneNameMax = 7;         // characters of each of the three names
inline constexpr double kSolarTimeOffset = 99.9;  // a standard offset at or above: solar time

struct ZoneRecord {
  std::string zone_name = "GMT";      // upper case; the key for lookups
  std::string standard_name = "GMT";  // e.g. "EST"
  std::string daylight_name = "GMT";  // e.g. "EDT"; padded to the standard name's length
  double standard_offset = 0;         // hours to add to universal time
  double daylight_offset = 0;         // hours
  double daylight_start = 0;          // day number (universal time); 0 = no daylight saving
  double daylight_end = 0;            // day number (universal time)
  // The record stands for the system's own zone (built from it at start-up): its offsets
  // and names are then taken from the system's time-zone database for any instant, and the
  // fields above only describe this year. Not kept in "tvlzones.bin".
  bool system_zone = false;

  bool operator==(const ZoneRecord&) const = default;
};

// Day numbers the calendar handles (every date a `ZONE` line can give lies below 3e7). A
// damaged table can hold anything in its date fields; dates outside this range are not used.
inline constexpr double kLastUsableDay = 1.0e8;
inline bool UsableDay(double d) {
  return d >= 0 && d <= kLastUsableDay;
}

// The 56 bytes of a record. Unused bytes of the name fields are written as zeros.
std::array<uint8_t, kZoneRecordBytes> EncodeZoneRecord(const ZoneRecord& z);
// Reads 56 bytes (bytes.size() must be at least 56). A length byte above 7 counts as 7;
// offsets that are not finite read as 0, and unusable dates (see UsableDay) as no daylight
// saving.
ZoneRecord DecodeZoneRecord(std::span<const uint8_t> bytes);

}  // namespace tvl::zones
