#pragma once
// `SHOWZO`: the zone table listed on the text screen, one line per entry.

#include <string>

namespace tvl::astro {
struct State;
}
namespace tvl::platform {
class TextConsole;
}
namespace tvl::settings {
struct DisplayExtras;
}

namespace tvl::zones {

struct State;
struct ZoneRecord;

// One listing line: the entry number in 4 columns, the three names in 8 columns each, the
// two offsets in 7 columns with 2 decimals, and the daylight-saving dates when there are any.
// Dates follow the display extras' format switches.
std::string ZoneListLine(const settings::DisplayExtras& x, const astro::State& a, int index,
                         const ZoneRecord& z);

// Copies the PC zone record into entry zone_count + 1 and the local zone record into entry
// zone_count + 2, then writes entries 0..zone_count + 2 to `console` (when there is one).
void ListZones(State& zones, const settings::DisplayExtras& x, const astro::State& a,
               platform::TextConsole* console);

}  // namespace tvl::zones
