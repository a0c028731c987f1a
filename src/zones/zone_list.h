#pragma once
// `SHOWZO`: the zone table listed on the text screen, one line per entry.

#include <string>

namespace tvl {
struct System;
}

namespace tvl::zones {

struct ZoneRecord;

// One listing line: the entry number in 4 columns, the three names in 8 columns each, the
// two offsets in 7 columns with 2 decimals, and the daylight-saving dates when there are any.
std::string ZoneListLine(const System& sys, int index, const ZoneRecord& z);

// Copies the PC zone record into entry zone_count + 1 and the local zone record into entry
// zone_count + 2, then writes entries 0..zone_count + 2 to the text console.
void ListZones(System& sys);

}  // namespace tvl::zones
