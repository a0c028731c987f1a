/*
 * Table-drives format_angle, which writes a latitude or longitude with a hemisphere letter,
 * negative values getting S or W. Format byte 0 selects a degrees, minutes and seconds layout, and
 * other bytes select a decimal layout. Values are first brought into the -180..180 range.
 */
#include "projection/format_angle.h"

#include <gtest/gtest.h>

namespace tvl::projection {
namespace {

// In these cases the high four bits of the format byte give the width and the low four bits the
// decimals. 130 is 0x82: width 8 with 2 decimals. 0xF8 asks for 15 wide with 8 decimals, "
// 100.00000000", of which 12 characters are kept.
TEST(FormatAngle, Table) {
  const struct {
    double value;
    uint8_t format;
    int kind;
    const char* text;
  } cases[] = {
      {-0.5, 0, kLatitudeKind,
       "   0\xF8"
       "30'00S"},
      {200.25, 0, kLongitudeKind,
       " 159\xF8"
       "45'00W"},  // brought to -159.75
      {51.5, 0, kLatitudeKind,
       "  51\xF8"
       "30'00N"},
      {0, 0, kLongitudeKind,
       "   0\xF8"
       "00'00E"},
      {-180, 0, kLongitudeKind,
       " 180\xF8"
       "00'00W"},
      {12.3456, 130, kLatitudeKind, "   12.35N"},  // width 8, 2 decimals
      {-45.5, 130, kLongitudeKind, "   45.50W"},
      {12.345678, 165, kLatitudeKind, "  12.3456 N"},  // width 10, 5 decimals, 10th blanked
      {-123.456789, 165, kLongitudeKind, " 123.4567 W"},
      {7.25, 0x30, kLatitudeKind, "  7N"},          // no decimals
      {100, 0xF8, kLatitudeKind, "   100.00000N"},  // 15 wide, cut to 12 characters
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_angle(c.value, c.format, c.kind), c.text) << c.value << " f=" << int(c.format);
  }
}

}  // namespace
}  // namespace tvl::projection
