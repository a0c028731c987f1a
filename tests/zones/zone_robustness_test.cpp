// Malformed input for the zone code, for a fixed number of rounds: random `ZONE` lines made of
// the characters that matter to the word splitter and the number readers, and damaged
// "tvlzones.bin" images. The sanitizer build turns any out-of-bounds access into a failure.

#include <gtest/gtest.h>

#include <random>

#include "core/system.h"
#include "zones/zone_files.h"
#include "zones/zone_list.h"
#include "zones/zone_table.h"

namespace tvl::zones {
namespace {

TEST(ZoneRobustness, RandomZoneLines) {
  std::mt19937 random(12345);
  const std::string alphabet = "ZONE zone/:.-+0123456789'\"ESTAB_\t\x01\xff";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 300);
  System sys;
  for (int round = 0; round < 3000; ++round) {
    std::string line = "ZONE ";
    for (int n = length(random); n > 0; --n) line += alphabet[pick(random)];
    DefineZone(sys.zones, line);
    ASSERT_LE(sys.zones.zone_count, kMaxZones);
    const ZoneRecord& z = sys.zones.table[sys.zones.zone_count];
    EXPECT_LE(z.zone_name.size(), kZoneNameMax);
    EXPECT_EQ(z.standard_name.size(), z.daylight_name.size());
    const int found = FindZone(sys.zones, line.substr(5));
    ASSERT_GE(found, 0);
    ASSERT_LE(found, sys.zones.zone_count);
    (void)ZoneOffset(z, 740000.5);
    (void)ZoneListLine(sys.commands.extras, sys.astro, sys.zones.zone_count, z);
  }
  MoveDaylightDates(sys.zones, 2027, 1980, 31999);
}

TEST(ZoneRobustness, DamagedBinaryImages) {
  std::mt19937 random(777);
  System src;
  DefineZone(src.zones, "ZONE EST EST -5 EDT -4 2026/03/08/07:00 2026/11/01/06:00");
  const std::string good = EncodeZoneTable(src.zones);
  std::uniform_int_distribution<size_t> where(0, good.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 500; ++round) {
    std::string bytes = good;
    for (int n = 0; n < 40; ++n) bytes[where(random)] = static_cast<char>(byte(random));
    System sys;
    ASSERT_TRUE(DecodeZoneTable(sys.zones, bytes));
    ASSERT_LE(sys.zones.zone_count, kMaxZones);
    for (int i = 0; i <= sys.zones.zone_count; ++i) {
      EXPECT_LE(sys.zones.table[i].zone_name.size(), kZoneNameMax);
      (void)ZoneListLine(sys.commands.extras, sys.astro, i, sys.zones.table[i]);
      (void)ZoneName(sys.zones.table[i], 740000.5);
    }
    (void)FindZone(sys.zones, "EST");
  }
  System sys;
  EXPECT_FALSE(DecodeZoneTable(sys.zones, good.substr(1)));
}

}  // namespace
}  // namespace tvl::zones
