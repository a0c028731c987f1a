/*
 * Tests ListZones and ZoneListLine, which print the zone table one entry per line. ConsoleOnly
 * collects every line written to its console, so whole listings can be compared with expected
 * text.
 */
#include "zones/zone_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "astro/calendar.h"
#include "core/system.h"
#include "support/null_platform.h"
#include "zones/zone_table.h"

namespace tvl::zones {
namespace {

// A machine with only a text screen; it keeps the lines written to it.
class ConsoleOnly : public test::NullPlatform {
 public:
  ConsoleOnly() {
    console_.SetLineListener([this](std::string_view l) { lines.emplace_back(l); });
  }

  std::vector<std::string> lines;
};

TEST(ListZones, WritesEveryEntryWithPcAndLocalZones) {
  ConsoleOnly pc;
  System sys{pc};
  DefineZone(sys.zones, "ZONE EST EST -5 EDT -4 93/04/04/07:00 93/10/31/06:00");
  DefineZone(sys.zones, "ZONE IND IST 5.5");
  sys.zones.pc_zone() = sys.zones.table[2];
  sys.zones.local_zone() = sys.zones.table[1];
  // After entries 0..zone_count, the PC and local zones are listed as entries zone_count + 1 and +
  // 2 and stored in those table slots.
  ListZones(sys.zones, sys.commands.extras, sys.astro, &pc.Console());
  // Entry numbers are 4 wide, names right-aligned in 8, offsets given to two decimals. A zone
  // without daylight time shows no daylight name and no dates.
  const std::vector<std::string> expected = {
      "   0     GMT     GMT     GMT   0.00   0.00",
      "   1     EST     EST     EDT  -5.00  -4.00  93/04/04 07:00:00-93/10/31 06:00:00",
      "   2     IND     IST           5.50   5.50",
      "   3     IND     IST           5.50   5.50",
      "   4     EST     EST     EDT  -5.00  -4.00  93/04/04 07:00:00-93/10/31 06:00:00",
  };
  EXPECT_EQ(pc.lines, expected);
  EXPECT_EQ(sys.zones.table[3], sys.zones.pc_zone());
  EXPECT_EQ(sys.zones.table[4], sys.zones.local_zone());
}

TEST(ListZones, FullTableListsThePcAndLocalRecordsThemselves) {
  ConsoleOnly pc;
  System sys{pc};
  // With all kMaxZones entries filled, PC and local land at 121 and 122: 123 lines counting entry
  // 0.
  for (int i = 1; i <= kMaxZones; ++i) DefineZone(sys.zones, "ZONE Z" + std::to_string(i) + " A 1");
  sys.zones.pc_zone().zone_name = "PC";
  ListZones(sys.zones, sys.commands.extras, sys.astro, &pc.Console());
  ASSERT_EQ(pc.lines.size(), 123u);
  EXPECT_EQ(pc.lines[121], " 121      PC     GMT     GMT   0.00   0.00");
  EXPECT_EQ(pc.lines[122], " 122     GMT     GMT     GMT   0.00   0.00");
}

TEST(ListZones, DatesFollowTheFormatSwitches) {
  System sys;
  DefineZone(sys.zones, "ZONE EST EST -5 EDT -4 2026/03/08/07:00 2026/11/01/06:00");
  sys.commands.extras.seconds_shown = false;
  sys.commands.extras.four_digit_year = true;
  EXPECT_EQ(ZoneListLine(sys.commands.extras, sys.astro, 1, sys.zones.table[1]),
            "   1     EST     EST     EDT  -5.00  -4.00  2026/03/08 07:00-2026/11/01 06:00");
}

}  // namespace
}  // namespace tvl::zones
