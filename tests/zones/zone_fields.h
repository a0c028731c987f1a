#pragma once
// The fields of a zone record a table of cases expects: names, offsets (hours) and the
// daylight-saving start and end (day numbers).

#include <gtest/gtest.h>

#include <string>

#include "zones/zone_table.h"

namespace tvl::test {

struct ZoneFields {
  const char *standard, *daylight;
  double standard_offset, daylight_offset, start, end;
};

// Checks each field of `z` against `want`; `context` (the case's input) goes with a failure.
inline void ExpectZoneFields(const zones::ZoneRecord& z, const ZoneFields& want,
                             const std::string& context) {
  EXPECT_EQ(z.standard_name, want.standard) << context;
  EXPECT_EQ(z.daylight_name, want.daylight) << context;
  EXPECT_EQ(z.standard_offset, want.standard_offset) << context;
  EXPECT_EQ(z.daylight_offset, want.daylight_offset) << context;
  EXPECT_EQ(z.daylight_start, want.start) << context;
  EXPECT_EQ(z.daylight_end, want.end) << context;
}

}  // namespace tvl::test
