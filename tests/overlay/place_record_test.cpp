// Place records: the option letters, the name, the zone word with and without "*".

#include "overlay/place_record.h"

#include <gtest/gtest.h>

#include "zones/state.h"
#include "zones/zone_table.h"

namespace tvl::overlay {
namespace {

// LONDON is defined first and TOKYO second, and the tests expect them as zones 1 and 2.
class PlaceRecordTest : public ::testing::Test {
 protected:
  PlaceRecordTest() {
    zones::DefineZone(z, "ZONE LONDON GMT 0 BST 1");
    zones::DefineZone(z, "ZONE TOKYO JST 9");
  }
  PlaceRecord Read(const std::string& line, PlaceDefaults d = {}) {
    // A line that is not a place fails the test but still yields a default record, so the
    // remaining checks can run.
    std::optional<PlaceRecord> p = ReadPlaceRecord(line, d, z);
    EXPECT_TRUE(p.has_value()) << line;
    return p.value_or(PlaceRecord{});
  }
  zones::State z;
};

TEST_F(PlaceRecordTest, OptionLetters) {
  struct Case {
    const char* options;
    int colour, font;
    LabelSide side;
    bool forced, country;
  };
  // With no options a record has colour 7, font slot 2 and any side. "!12" sets colour 12, "!21"
  // gives 1, and "!3W" leaves 7. Unknown and lowercase letters such as "!zq?" change nothing.
  const Case cases[] = {
      {"", 7, 2, kAnySide, false, false},    {"!12", 12, 2, kAnySide, false, false},
      {"!21", 1, 2, kAnySide, false, false}, {"!1", 1, 2, kAnySide, false, false},
      {"!3W", 7, 2, kAnySide, false, false}, {"!Y", 5, 2, kAnySide, false, false},
      {"!E", 7, 0, kAnySide, false, false},  {"!S", 7, 1, kAnySide, false, false},
      {"!T", 7, 3, kAnySide, false, false},  {"!D", 7, 2, kAnySide, false, false},
      {"!X", 7, 2, kAnySide, false, false},  {"!R", 7, 2, kRight, false, false},
      {"!L", 7, 2, kLeft, false, false},     {"!B", 7, 2, kBelow, false, false},
      {"!A", 7, 2, kAbove, false, false},    {"!N", 7, 2, kAnySide, true, false},
      {"!Z", 7, 2, kAnySide, false, true},   {"!zq?", 7, 2, kAnySide, false, false},
  };
  for (const Case& c : cases) {
    const PlaceRecord p = Read(std::string("10 20 Somewhere ") + c.options);
    EXPECT_EQ(p.colour, c.colour) << c.options;
    EXPECT_EQ(p.font_slot, c.font) << c.options;
    EXPECT_EQ(p.side, c.side) << c.options;
    EXPECT_EQ(p.cross_only_when_forced, c.forced) << c.options;
    EXPECT_EQ(p.country, c.country) << c.options;
  }
}

TEST_F(PlaceRecordTest, FontDefaultsAndTheExtraFont) {
  // The second PlaceDefaults field controls "!X": when it is true, "!X" selects font slot 4; when
  // it is false, the default slot stays.
  EXPECT_EQ(Read("1 2 A", {0, false}).font_slot, 0);
  EXPECT_EQ(Read("1 2 A !X", {0, false}).font_slot, 0);
  EXPECT_EQ(Read("1 2 A !X", {0, true}).font_slot, 4);
}

TEST_F(PlaceRecordTest, NamePositionAndZone) {
  struct Case {
    const char* line;
    double lat, lon;
    const char* name;
    int time_mode, zone;
  };
  // time_mode is 0 without a zone word, 1 with a bare word and 2 with a starred one. An unknown
  // word such as NOWHERE still gives mode 1 but zone 0. Names may hold spaces and "/", hemisphere
  // letters are accepted on the numbers, and unreadable numbers become 0.
  const Case cases[] = {
      {"51.5 -0.12 London", 51.5, -0.12, "London", 0, 0},
      {"51.5 -0.12 London ! LONDON", 51.5, -0.12, "London", 1, 1},
      {"35.7 139.7 Tokyo !R *TOKYO", 35.7, 139.7, "Tokyo", 2, 2},
      {"1 2 New York/City ! NOWHERE", 1, 2, "New York/City", 1, 0},
      {"-33.9S 151.2E Sydney", -33.9, 151.2, "Sydney", 0, 0},
      {". . Bad numbers", 0, 0, "Bad numbers", 0, 0},
      {" 10 20 !4 TOKYO", 10, 20, "", 1, 2},
      {"10 20", 10, 20, "", 0, 0},
  };
  for (const Case& c : cases) {
    const PlaceRecord p = Read(c.line);
    EXPECT_DOUBLE_EQ(p.lat_deg, c.lat) << c.line;
    EXPECT_DOUBLE_EQ(p.lon_deg, c.lon) << c.line;
    EXPECT_EQ(p.name, c.name) << c.line;
    EXPECT_EQ(p.time_mode, c.time_mode) << c.line;
    EXPECT_EQ(p.zone, c.zone) << c.line;
  }
}

TEST_F(PlaceRecordTest, OnlyLinesBeginningBelowAColonArePlaces) {
  // A line counts as a place when its first character sorts below ':', which covers digits, '+',
  // '-', '.' and space. Letters, '{', ':' itself and the empty line are rejected.
  for (const char* line : {"1 2 A", "-1 2 A", ".5 2 A", " 1 2 A", "+1 2 A"})
    EXPECT_TRUE(ReadPlaceRecord(line, {}, z).has_value()) << line;
  for (const char* line : {"", "CITY", "London 1 2", "{ comment", ":1 2"})
    EXPECT_FALSE(ReadPlaceRecord(line, {}, z).has_value()) << line;
}

}  // namespace
}  // namespace tvl::overlay
