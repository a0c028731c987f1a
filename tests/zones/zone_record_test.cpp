/*
 * Checks the 56-byte form of one zone record. Three names, each a length byte followed by up to
 * seven characters, sit at bytes 0, 8 and 16. Four little-endian doubles follow at 24, 32, 40 and
 * 48.
 */
#include "zones/zone_record.h"

#include <gtest/gtest.h>

#include <cstring>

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
    // Built lowest byte first, so the check does not depend on the machine's byte order.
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
  // The length 200 is cut to seven. b[8], the standard name's length, stays zero.
  const ZoneRecord z = DecodeZoneRecord(b);
  EXPECT_EQ(z.zone_name, "ABCDEFG");
  EXPECT_EQ(z.standard_name, "");
  // Ten bytes are fewer than 56, so a default record results.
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
