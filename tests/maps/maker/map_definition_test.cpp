// Map definitions: the map-list lines, their refusals word for word, and the trailer each map gets,
// read back field by field through the shared trailer reader and the projection set-up; and a
// whole map file read back through the shared map-file reader.

#include "maps/maker/map_definition.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "maps/maker/fixture.h"
#include "maps/maker/map_maker.h"
#include "maps/map_file.h"
#include "maps/map_reader.h"
#include "maps/map_writer.h"
#include "projection/setup_projection.h"

namespace tvl::maps::maker {
namespace {

// Resolution words map to numbers (VGA to 1, SVGA to 2), map numbers and angles are read as given,
// and a margins list keeps its west, east, north, south order, so index 2 is the north margin of
// 2.5.
TEST(MapDefinition, ParsesEachProjection) {
  const MapDefinitionResult rect = ParseMapDefinitionLine(
      R"(16  VGA  RECT north=78 south=-12 west=25 east=190 margins=5,5,2.5,0 title="Asia")");
  ASSERT_TRUE(rect.ok) << rect.error;
  EXPECT_EQ(rect.definition.number, 16u);
  EXPECT_EQ(rect.definition.resolution, 1);
  EXPECT_EQ(rect.definition.kind, MapKind::kRectangular);
  EXPECT_EQ(rect.definition.north, 78);
  EXPECT_EQ(rect.definition.south, -12);
  EXPECT_EQ(rect.definition.west, 25);
  EXPECT_EQ(rect.definition.east, 190);
  ASSERT_TRUE(rect.definition.margins_percent.has_value());
  EXPECT_EQ((*rect.definition.margins_percent)[2], 2.5);
  EXPECT_EQ(rect.definition.title, "Asia");

  // Lower-case resolution and projection words are accepted here, giving SVGA as 2 and a polar
  // kind.
  const MapDefinitionResult polar = ParseMapDefinitionLine("5 svga polar north=0 south=-90");
  ASSERT_TRUE(polar.ok) << polar.error;
  EXPECT_EQ(polar.definition.resolution, 2);
  EXPECT_EQ(polar.definition.kind, MapKind::kPolar);

  // A leading plus sign on a number is accepted, and detail=10m selects the fine detail level.
  const MapDefinitionResult eqaz =
      ParseMapDefinitionLine(R"(6 EGA EQAZ lat=-33.9 lon=+151.2 title="Az Sydney" detail=10m)");
  ASSERT_TRUE(eqaz.ok) << eqaz.error;
  EXPECT_EQ(eqaz.definition.centre_lat, -33.9);
  EXPECT_EQ(eqaz.definition.centre_lon, 151.2);
  EXPECT_EQ(eqaz.definition.detail, Detail::kFine);

  const MapDefinitionResult ortho = ParseMapDefinitionLine("7 VGA ORTHO lat=35 lon=10 size=0.9");
  ASSERT_TRUE(ortho.ok) << ortho.error;
  EXPECT_EQ(ortho.definition.globe_size, 0.9);
}

// Each refusal is compared with its message word for word, so rewording a message in the parser
// breaks this test.
TEST(MapDefinition, RefusesBadLinesWithAMessage) {
  struct Case {
    const char* line;
    const char* error;
  };
  // Two east/west cases fail differently: 10 to 10 is not above, and -180 to 190 spans 370
  // degrees, over the 360 limit.
  const Case cases[] = {
      {"1 VGA", "expected: number resolution projection [key=value ...]"},
      {"x VGA RECT", "map number \"x\" is not a number"},
      {"0 VGA RECT", "map number must be 1 to 65500"},
      {"65501 VGA RECT", "map number must be 1 to 65500"},
      {"1 CGA RECT", "resolution \"CGA\" is not EGA, VGA or SVGA"},
      {"1 VGA MERCATOR", "projection \"MERCATOR\" is not RECT, POLAR, EQAZ or ORTHO"},
      {"1 VGA RECT north", "\"north\" is not key=value"},
      {"1 VGA RECT north=abc", "value of north is not a number"},
      {"1 VGA RECT colour=3", "unknown key \"colour\""},
      {"1 VGA RECT north=10 south=20", "north must be above south, both within -90..90"},
      {"1 VGA RECT west=10 east=10",
       "east must be above west, at most 360 apart (west from "
       "-180, east up to 540)"},
      {"1 VGA RECT west=-180 east=190",
       "east must be above west, at most 360 apart (west from "
       "-180, east up to 540)"},
      {"1 VGA EQAZ lat=91", "lat must be within -90..90"},
      {"1 VGA ORTHO size=2", "size must be above 0.05, at most 1"},
      {"1 VGA RECT margins=5,5,5",
       "margins must be four percentages below 50: west,east,north,south"},
      {"1 VGA RECT margins=5,5,5,60",
       "margins must be four percentages below 50: west,east,north,south"},
      {"1 VGA RECT detail=5m", "detail must be auto, 50m or 10m"},
      {R"(1 VGA RECT title="unclosed)", "unclosed quote"},
      {R"(1 VGA RECT title="A title far too long to fit")", "title is longer than 21 characters"},
  };
  // Every line must fail; a line that parses leaves an empty error and fails both checks.
  for (const Case& c : cases) {
    const MapDefinitionResult r = ParseMapDefinitionLine(c.line);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_EQ(r.error, c.error) << c.line;
  }
}

// Blank lines, indented comments and a CRLF ending are skipped, while a bad line is dropped and
// reported with its 1-based line number without stopping the lines after it.
TEST(MapDefinition, MapListSkipsCommentsAndReportsLineNumbers) {
  std::vector<std::string> errors;
  const std::vector<MapDefinition> definitions = ParseMapList(
      "# a comment\n\n  1 VGA RECT\r\n2 VGA BOGUS\n   # another\n3 EGA POLAR\n", errors);
  ASSERT_EQ(definitions.size(), 2u);
  EXPECT_EQ(definitions[0].number, 1u);
  EXPECT_EQ(definitions[1].number, 3u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "line 4: projection \"BOGUS\" is not RECT, POLAR, EQAZ or ORTHO");
}

TEST(MapDefinition, DefaultMapListIsValid) {
  std::ifstream in(std::string(TVL_SOURCE_DIR) + "/data/maps.txt");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  const std::vector<MapDefinition> definitions = ParseMapList(text.str(), errors);
  // The streamed message is only evaluated when the check fails, so front() is read only when
  // errors holds something.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_GE(definitions.size(), 17u);
  EXPECT_EQ(definitions[0].number, 1u);  // the top of the zoom sequence: a VGA world map
  EXPECT_EQ(definitions[0].resolution, 1);
  EXPECT_EQ(definitions[0].kind, MapKind::kRectangular);
  int regional = 0;
  std::set<unsigned> numbers;
  for (const MapDefinition& s : definitions) {
    EXPECT_TRUE(numbers.insert(s.number).second) << "map " << s.number << " twice";
    // A rectangular map spanning under 359 degrees of longitude counts as regional and must carry
    // margins.
    if (s.kind == MapKind::kRectangular && s.east - s.west < 359) {
      ++regional;
      EXPECT_TRUE(s.margins_percent.has_value()) << s.title;
    }
  }
  EXPECT_GE(regional, 10);
}

struct TrailerCase {
  const char* line;
  // Field k sits 8 bytes into the trailer per index, hence the 8 * k in failure messages.
  std::array<const char*, 16> fields;  // the texts of the sixteen fields
};

TEST(MapDefinition, TrailerFieldsReadBackThroughTheSharedReader) {
  // The title is cut into seven-character pieces across fields 13 to 15: "Pacific across 180"
  // becomes "Pacific", " across", " 180", which is why 21 characters is the title limit.
  const TrailerCase cases[] = {
      {R"(1 VGA RECT north=90 south=-90 west=-180 east=180 title="World")",
       {"RECT", "90", "-90", "-180", "180", "", "", "", "", "", "", "", "T2", "World", "", ""}},
      {R"(19 SVGA RECT north=60 south=-50.5 west=120 east=290 title="Pacific across 180")",
       {"RECT", "60", "-50.5", "120", "290", "", "", "", "", "", "", "", "T3", "Pacific", " across",
        " 180"}},
      {R"(4 EGA POLAR north=90 south=0 title="North Polar")",
       {"POLAR", "90", "0", "-180", "180", "", "", "", "", "", "", "", "T0", "North P", "olar",
        ""}},
      {R"(6 VGA EQAZ lat=51.48 lon=-0.12 title="Az")",
       {"EQAZ", "90", "-90", "-180", "180", "51.48", "-0.12", "320,240", "236,236", "", "", "",
        "T2", "Az", "", ""}},
      {R"(6 EGA EQAZ lat=-33.87 lon=151.21)",
       {"EQAZ", "90", "-90", "-180", "180", "-33.87", "151.21", "320,175", "236,172", "", "", "",
        "T0", "", "", ""}},
      {R"(7 SVGA ORTHO lat=35 lon=10 title="Globe")",
       {"ORTHO", "90", "-90", "-180", "180", "10", "35", "90", "", "400 300", "0.985", "", "T3",
        "Globe", "", ""}},
  };
  // Each case makes a trailer, serializes it to bytes and parses it back, so the writer and the
  // shared reader must agree on every field.
  for (const TrailerCase& c : cases) {
    SCOPED_TRACE(c.line);
    const MapDefinitionResult r = ParseMapDefinitionLine(c.line);
    ASSERT_TRUE(r.ok) << r.error;
    const std::array<uint8_t, kTrailerSize> record = SerializeTrailer(MakeTrailer(r.definition));
    const MapTrailer back = ParseTrailer(record);
    for (int k = 0; k < 16; ++k) {
      if (k == 11) continue;  // the margin tag holds raw bytes; below
      EXPECT_EQ(back.field(k).text(), c.fields[static_cast<size_t>(k)]) << "field " << 8 * k;
      EXPECT_LE(back.field(k).length, 7) << "field " << 8 * k;
    }
    // None of these lines sets margins, so no margin tag may appear in field 11.
    EXPECT_FALSE(ReadMarginTag(back).has_value());
  }
}

TEST(MapDefinition, MarginTagAndProjectionSetUpFromTheTrailer) {
  const MapDefinitionResult r = ParseMapDefinitionLine(
      "17 VGA RECT north=46 south=30 west=126 east=150 margins=5,10,0,100e-1");
  ASSERT_TRUE(r.ok) << r.error;
  const std::array<uint8_t, kTrailerSize> record = SerializeTrailer(MakeTrailer(r.definition));
  const MapTrailer back = ParseTrailer(record);
  // Raw bytes: west, 255 - east, north, 255 - south, in 1/255 of the extent.
  const auto raw = ReadMarginTag(back);
  ASSERT_TRUE(raw.has_value());
  // Percentages scale to 255 and round: 5% of 255 is 12.75, stored as 13; 10% is 25.5, stored as
  // 26. East and south are stored as 255 minus that, 229.
  EXPECT_EQ(*raw, (std::array<uint8_t, 4>{13, 255 - 26, 0, 255 - 26}));
  // Field 11 starts at byte 88: a length byte of 7, then the three letters of the tag.
  EXPECT_EQ(record[88], 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[89]), 3), "LMT");
  // ReadMargins undoes the 255-minus storage, so east and south read back as 26.
  const Margins m = ReadMargins(back);
  EXPECT_EQ(m.west, 13);
  EXPECT_EQ(m.east, 26);
  EXPECT_EQ(m.south, 26);
  EXPECT_EQ(JoinedTitle(back), "");
  EXPECT_TRUE(NeedsVga(ResolutionTag(back)));

  // The clock's set-up sees the same map.
  const projection::ProjectionState ps =
      projection::SetupProjection(projection::ProjectionParametersFromTrailer(record.data()), 1, 1);
  EXPECT_EQ(ps.projection, projection::kRectangular);
  EXPECT_EQ(ps.lat_top, 46);
  EXPECT_EQ(ps.long_right, 150);
  // The VGA width of 640 pixels spread over 150 - 126 = 24 degrees gives this scale.
  EXPECT_DOUBLE_EQ(ps.rectangular.x_scale, 640.0 / 24);
}

TEST(MapDefinition, MapFileReadsBackThroughTheSharedReader) {
  const Geography geo = test::LoadTinyGeography();
  MapDefinition s;
  s.number = 3;
  s.resolution = 2;
  s.title = "Tiny SVGA";
  const MadeMap made = MakeMap(s, geo);
  ASSERT_TRUE(made.ok) << made.error;
  // Both ways of finding the trailer must yield the same contents.
  for (TrailerSource source : {TrailerSource::kAfterPlanes, TrailerSource::kLastRecord}) {
    const MapFileContents c = ReadMapFile(made.file, source);
    ASSERT_EQ(c.status, MapStatus::kOk);
    EXPECT_EQ(c.native_resolution, 2);
    ASSERT_TRUE(c.has_trailer);
    EXPECT_EQ(JoinedTitle(c.trailer), "Tiny SVGA");
    EXPECT_EQ(ResolutionTag(c.trailer), "T3");
    EXPECT_EQ(c.nonzero_codes[3], 0u);  // plane 3 entirely off
    // Every seventh row is checked, each row being 800 pixels in 100 bytes, most significant bit
    // first, and plane k supplying bit k of the colour.
    for (int y = 0; y < 600; y += 7) {
      for (int x = 0; x < 800; ++x) {
        int colour = 0;
        for (int k = 0; k < 4; ++k) {
          colour |= ((c.planes[static_cast<size_t>(k)][static_cast<size_t>(y * 100 + x / 8)] >>
                      (7 - x % 8)) &
                     1)
                    << k;
        }
        ASSERT_EQ(colour, made.image.At(x, y)) << x << "," << y;
      }
    }
  }
  // A made map starts with the word 60000 and fills whole records.
  EXPECT_EQ(FirstWord(made.file), 60000);
  EXPECT_EQ(made.file.size() % kRecordSize, 0u);
}

TEST(MapDefinition, PlaneBlocksMustFitTheClocksDecodingBuffer) {
  // A picture of alternating pixels cannot be run-length coded: 28004-byte blocks, above the
  // 27999 bytes the clock has for EGA maps.
  PlaneImages planes = BlankPlanes(0);
  // 0x55 alternates bits so no run forms, the worst case for run-length coding.
  for (auto& p : planes) std::fill(p.begin(), p.end(), 0x55);
  const BuildResult built = BuildMapFile(planes, MapTrailer{});
  ASSERT_EQ(built.status, MapStatus::kOk);
  EXPECT_EQ(CheckPlaneBlocksFit(built.bytes, 0),
            "plane 0 does not fit the clock's decoding buffer of 27999 bytes: " +
                std::string(MapStatusText(MapStatus::kBlockTooLarge)));
  // The same blocks pass the check for resolution 1, whose buffer is larger.
  EXPECT_EQ(CheckPlaneBlocksFit(built.bytes, 1), "");

  // A real EGA map of the tiny fixture must fit the EGA buffer.
  MapDefinition s;
  s.resolution = 0;
  const MadeMap made = MakeMap(s, test::LoadTinyGeography());
  ASSERT_TRUE(made.ok) << made.error;
  EXPECT_EQ(CheckPlaneBlocksFit(made.file, 0), "");
}

}  // namespace
}  // namespace tvl::maps::maker
