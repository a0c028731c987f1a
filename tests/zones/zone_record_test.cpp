#include "zones/zone_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace tvl::zones {
namespace {

TEST(ZoneRecord, EncodesTheFiftySixByteLayout) {
  ZoneRecord z;
  z.zone_name = "EST";
  z.standard_name = "EST";
  z.daylight_name = "EDT";
  z.standard_offset = -5;
  z.daylight_offset = -4;
  z.daylight_start = 727656.0833333334;
  z.daylight_end = 727866.5;
  const auto b = EncodeZoneRecord(z);
  ASSERT_EQ(b.size(), 56u);
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[1]), 3), "EST");
  EXPECT_EQ(b[8], 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[17]), 3), "EDT");
  const struct {
    int offset;
    double value;
  } reals[] = {{24, -5.0}, {32, -4.0}, {40, 727656.0833333334}, {48, 727866.5}};
  for (const auto& r : reals) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(b[r.offset + i]) << (8 * i);
    double v;
    std::memcpy(&v, &bits, 8);
    EXPECT_EQ(v, r.value) << "field at " << r.offset;
  }
  // -5.0 is C0 14 00 00 00 00 00 00 in IEEE order; stored little-endian.
  EXPECT_EQ(b[31], 0xC0);
  EXPECT_EQ(b[30], 0x14);
  EXPECT_EQ(DecodeZoneRecord(b), z);
}

TEST(ZoneRecord, DecodingClampsOverlongNamesAndShortInput) {
  std::array<uint8_t, 56> b{};
  b[0] = 200;  // corrupt length byte
  std::memcpy(&b[1], "ABCDEFGH", 7);
  const ZoneRecord z = DecodeZoneRecord(b);
  EXPECT_EQ(z.zone_name, "ABCDEFG");
  EXPECT_EQ(z.standard_name, "");
  const ZoneRecord fallback = DecodeZoneRecord(std::span<const uint8_t>(b.data(), 10));
  EXPECT_EQ(fallback, ZoneRecord{});
}

TEST(ZoneRecord, LongNamesAreCutToSevenCharacters) {
  ZoneRecord z;
  z.zone_name = "LOSANGELES";
  const auto b = EncodeZoneRecord(z);
  EXPECT_EQ(b[0], 7);
  EXPECT_EQ(DecodeZoneRecord(b).zone_name, "LOSANGE");
}

}  // namespace
}  // namespace tvl::zones

namespace tvl::zones {
namespace {

TEST(ZoneRecord, DamagedNumbersAreNotUsed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double standard, daylight, start, end;
    double want_standard, want_daylight, want_start, want_end;
  } cases[] = {
      {-5, -4, 740000.25, 740200.25, -5, -4, 740000.25, 740200.25},  // sound: unchanged
      {nan, inf, 740000, 740200, 0, 0, 740000, 740200},
      {1, 2, nan, 740200, 1, 2, 0, 0},
      {1, 2, 740000, 1e300, 1, 2, 0, 0},
      {1, 2, -3, 740200, 1, 2, 0, 0},
  };
  for (const auto& c : cases) {
    ZoneRecord z;
    z.standard_offset = c.standard;
    z.daylight_offset = c.daylight;
    z.daylight_start = c.start;
    z.daylight_end = c.end;
    const ZoneRecord back = DecodeZoneRecord(EncodeZoneRecord(z));
    EXPECT_EQ(back.standard_offset, c.want_standard);
    EXPECT_EQ(back.daylight_offset, c.want_daylight);
    EXPECT_EQ(back.daylight_start, c.want_start);
    EXPECT_EQ(back.daylight_end, c.want_end);
  }
}

}  // namespace
}  // namespace tvl::zones
