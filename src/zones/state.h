#pragma once
// Run-time state of the zones subsystem, owned by the System record (core/system.h): the
// zone table of 123 records. Entries 0..120 hold zones (0 is the built-in "GMT", 1..
// `zone_count` come from `ZONE` lines); entry 121 is the PC zone record, entry 122 the local
// zone record.

#include <array>
#include <cstdint>

#include "zones/zone_record.h"

namespace tvl::zones {

inline constexpr int kZoneTableSize = 123;
inline constexpr int kMaxZones = 120;  // entries 1..120 can hold defined zones
inline constexpr int kPcZoneEntry = 121;
inline constexpr int kLocalZoneEntry = 122;

struct State {
  std::array<ZoneRecord, kZoneTableSize> table{};  // every entry starts as the "GMT" zone
  uint16_t zone_count = 0;                         // entries 1..zone_count are defined
  int last_move_year = 0;  // year index of the last `MoveDaylightDates`, 0 = none yet

  ZoneRecord& pc_zone() { return table[kPcZoneEntry]; }
  const ZoneRecord& pc_zone() const { return table[kPcZoneEntry]; }
  ZoneRecord& local_zone() { return table[kLocalZoneEntry]; }
  const ZoneRecord& local_zone() const { return table[kLocalZoneEntry]; }
};

}  // namespace tvl::zones
