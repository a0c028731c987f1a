/*
 * Converts zone records to and from their 56-byte disk form. Three 8-byte name fields come first
 * at bytes 0, 8 and 16, each a length byte followed by up to 7 characters. Four doubles follow at
 * bytes 24, 32, 40 and 48, written low byte first, so the layout does not depend on the host's
 * byte order. Decoding replaces values that a damaged record could hold.
 */
#include "zones/zone_record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace tvl::zones {
namespace {

// A longer name is cut to 7 characters, so "NEWYORKX" is stored as length 7 and "NEWYORK". The
// memset zeroes the unused bytes.
void PutName(uint8_t* field, const std::string& name) {
  const size_t n = std::min(name.size(), kZoneNameMax);
  std::memset(field, 0, 8);
  field[0] = static_cast<uint8_t>(n);
  std::memcpy(field + 1, name.data(), n);
}

std::string GetName(const uint8_t* field) {
  const size_t n = std::min<size_t>(field[0], kZoneNameMax);
  return std::string(reinterpret_cast<const char*>(field + 1), n);
}

void PutReal(uint8_t* field, double v) {
  // bit_cast keeps the exact bit pattern, and byte i takes bits 8i to 8i+7.
  uint64_t bits = std::bit_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) field[i] = static_cast<uint8_t>(bits >> (8 * i));
}

double GetReal(const uint8_t* field) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(field[i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

}  // namespace

std::array<uint8_t, kZoneRecordBytes> EncodeZoneRecord(const ZoneRecord& z) {
  std::array<uint8_t, kZoneRecordBytes> b{};
  PutName(&b[0], z.zone_name);
  PutName(&b[8], z.standard_name);
  PutName(&b[16], z.daylight_name);
  PutReal(&b[24], z.standard_offset);
  PutReal(&b[32], z.daylight_offset);
  PutReal(&b[40], z.daylight_start);
  PutReal(&b[48], z.daylight_end);
  return b;
}

ZoneRecord DecodeZoneRecord(std::span<const uint8_t> bytes) {
  ZoneRecord z;
  // Too short an input returns the default GMT record instead of reading past the span.
  if (bytes.size() < static_cast<size_t>(kZoneRecordBytes)) return z;
  z.zone_name = GetName(&bytes[0]);
  z.standard_name = GetName(&bytes[8]);
  z.daylight_name = GetName(&bytes[16]);
  z.standard_offset = GetReal(&bytes[24]);
  z.daylight_offset = GetReal(&bytes[32]);
  z.daylight_start = GetReal(&bytes[40]);
  z.daylight_end = GetReal(&bytes[48]);
  if (!std::isfinite(z.standard_offset)) z.standard_offset = 0;
  if (!std::isfinite(z.daylight_offset)) z.daylight_offset = 0;
  // Both dates are cleared together, so a record never keeps half a season.
  if (!UsableDay(z.daylight_start) || !UsableDay(z.daylight_end))
    z.daylight_start = z.daylight_end = 0;
  return z;
}

}  // namespace tvl::zones
