// `LoadMap` end to end: map files written with the writer into a scratch working directory,
// loaded into a fresh System, and the frame buffer, map state and projection inspected.

#include "maps/load_map.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/stop.h"
#include "commands/leaf_parts.h"
#include "core/system.h"
#include "maps/map_info_lines.h"
#include "maps/map_label.h"
#include "maps/map_writer.h"
#include "maps/state.h"
#include "projection/projection_state.h"
#include "support/test_system.h"
#include "video/display.h"
#include "video/mouse.h"

namespace tvl::maps {
namespace {

// Byte offset is y times the bytes per row plus x / 8, where the bytes per row come from the
// current MaxX, so this follows the display width; bit 7 - x % 8 of plane k is bit k of the
// colour. Worked example at 640 pixels: x 100, y 200 gives 200 * 80 + 12 = 16012, bit 3.
uint8_t PixelOf(const video::State& v, int x, int y) {
  const size_t at =
      static_cast<size_t>(y) * static_cast<size_t>((v.MaxX + 1) / 8) + static_cast<size_t>(x / 8);
  uint8_t colour = 0;
  for (size_t k = 0; k < 4; ++k) {
    if ((v.planes[k][at] >> (7 - x % 8)) & 1) colour |= static_cast<uint8_t>(1 << k);
  }
  return colour;
}

// A picture being drawn for a map file.
struct Picture {
  // An index into kResolutionWidth and kResolutionHeight; 0 is the 640 x 350 picture the tests use
  // most.
  int resolution = 0;
  PlaneImages planes;
  explicit Picture(int r) : resolution(r), planes(BlankPlanes(r)) {}
  int width() const { return kResolutionWidth[static_cast<size_t>(resolution)]; }
  int height() const { return kResolutionHeight[static_cast<size_t>(resolution)]; }
  // The same layout that PixelOf reads, but using the picture's own width; each plane bit is set
  // or cleared, so Set overwrites whatever colour was there before. Colour 9, for example, sets
  // planes 0 and 3 and clears planes 1 and 2.
  void Set(int x, int y, uint8_t colour) {
    const size_t at =
        static_cast<size_t>(y) * static_cast<size_t>(width() / 8) + static_cast<size_t>(x / 8);
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
    for (size_t k = 0; k < 4; ++k) {
      if ((colour >> k) & 1) {
        planes[k][at] |= bit;
      } else {
        planes[k][at] &= static_cast<uint8_t>(~bit);
      }
    }
  }
  // Sets whole plane bytes to 0xFF or 0x00 from bit k of the colour, so Fill(8) sets only plane 3.
  void Fill(uint8_t colour) {
    for (size_t k = 0; k < 4; ++k) {
      std::fill(planes[k].begin(), planes[k].end(), ((colour >> k) & 1) ? 0xFF : 0x00);
    }
  }
};

// A trailer covering the whole globe with the given tag and title; tests change its bounds,
// projection or fields to make the other cases.
MapTrailer WorldTrailer(const char* tag, const char* title = "WORLD") {
  MapTrailer t;
  SetBounds(t, {90, -90, -180, 180});
  t.resolution_tag.set(tag);
  SetTitle(t, title);
  return t;
}

class LoadMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // MaxState 1, so maps that need a higher display stop unless a test raises it.
    sys_.video.MaxState = 1;
    sys_.core.map_buffer_size = 46399;
    // No frame over the picture unless a test asks for one.
    sys_.commands.extras.fill_colour = 16;
  }
  void Write(const std::string& name, const Picture& picture, const MapTrailer& trailer) {
    // ASSERT_EQ in a void helper returns only from Write; the calling test keeps running after a
    // failed write.
    ASSERT_EQ(WriteMapFile(name, picture.planes, trailer), MapStatus::kOk);
  }
  // Loads `number`; the stop code when the program stops.
  std::optional<int> Load(int number) {
    // Setting current_map and then loading is how a command asks for a map; the tests also check
    // what is left in current_map afterwards.
    sys_.maps.current_map = number;
    try {
      commands::LoadCurrentMap(sys_);
    } catch (const base::StopSignal& stop) {
      // State changed before a stop stays in sys_, which lets tests check what was or was not
      // touched.
      return stop.code;
    }
    return std::nullopt;
  }

  test::TestSystem test_system_;  // a headless PC in a scratch working directory
  // Bound during construction, so test_system_ has to be declared before this member.
  System& sys_ = test_system_.sys();
};

TEST_F(LoadMapTest, MissingMapOnFirstLoadShowsNoMapOnTheWholeGlobe) {
  // Bounds set before the first load are not used: the missing map shows the whole globe in colour
  // 1.
  sys_.maps.bounds = {10, 0, 0, 10};
  EXPECT_EQ(Load(5), std::nullopt);
  EXPECT_EQ(sys_.maps.current_map, 0);
  EXPECT_EQ(sys_.maps.shown_map, 5);
  EXPECT_FALSE(sys_.maps.first_load);
  EXPECT_TRUE(sys_.video.GraphicsActive);
  for (int y : {0, 100, 349}) {
    for (int x : {0, 333, 639}) EXPECT_EQ(PixelOf(sys_.video, x, y), 1);
  }
  EXPECT_DOUBLE_EQ(sys_.proj.current.lat_top, 90);
  EXPECT_DOUBLE_EQ(sys_.proj.current.long_left, -180);
  EXPECT_DOUBLE_EQ(sys_.proj.current.wrap_max, 180);

  // Later a missing map keeps the bounds of the map before.
  Write("Map2.EGA", Picture(0), [] {
    MapTrailer t = WorldTrailer("!1");
    SetBounds(t, {70, 30, -20, 40});
    return t;
  }());
  // Loading map 2 with its 70/30/-20/40 bounds sets the view that the missing map 9 then keeps.
  EXPECT_EQ(Load(2), std::nullopt);
  EXPECT_DOUBLE_EQ(sys_.proj.current.lat_top, 70);
  EXPECT_EQ(Load(9), std::nullopt);
  EXPECT_EQ(sys_.maps.current_map, 0);
  EXPECT_DOUBLE_EQ(sys_.proj.current.lat_top, 70);
  EXPECT_DOUBLE_EQ(sys_.proj.current.long_left, -20);
}

TEST_F(LoadMapTest, EgaMapDecodedIntoTheFrameBufferFileNameWithoutCase) {
  Picture p(0);
  p.Set(0, 0, 9);
  p.Set(639, 349, 12);
  p.Set(100, 200, 5);
  // The file is written in lower case but found as map 3, so the file name is matched without
  // regard to case.
  Write("map3.ega", p, WorldTrailer("!1"));
  sys_.video.MaxState = 2;
  // MaxState 2 alone does not enlarge the map, because neither SHOWVG nor SHOWSV is allowed.
  EXPECT_EQ(Load(3), std::nullopt);
  EXPECT_EQ(sys_.maps.current_map, 3);
  EXPECT_EQ(sys_.video.state, 0);  // neither SHOWVG nor SHOWSV: shown at 640 x 350
  EXPECT_EQ(PixelOf(sys_.video, 0, 0), 9);
  EXPECT_EQ(PixelOf(sys_.video, 639, 349), 12);
  EXPECT_EQ(PixelOf(sys_.video, 100, 200), 5);
  EXPECT_EQ(PixelOf(sys_.video, 101, 200), 0);
  EXPECT_EQ(sys_.maps.native_resolution, 0);
  EXPECT_EQ(sys_.maps.map_title, "WORLD");
  EXPECT_EQ(sys_.maps.text_row_1, 335);
  EXPECT_EQ(sys_.maps.text_row_2, 321);
  EXPECT_FALSE(sys_.maps.round_projection);
}

TEST_F(LoadMapTest, MapNumbersAboveInt16AreSixteenBitNumbers) {
  Picture p(0);
  p.Set(3, 3, 11);
  Write("Map40000.EGA", p, WorldTrailer("!1"));
  // A command may store the number as a signed 16-bit word; the file is still Map40000.
  EXPECT_EQ(Load(static_cast<int16_t>(40000)), std::nullopt);
  EXPECT_EQ(PixelOf(sys_.video, 3, 3), 11);
  EXPECT_NE(sys_.maps.current_map, 0);
}

TEST_F(LoadMapTest, TagBangZeroRecoloursSixAndFour) {
  Picture p(0);
  p.Set(10, 10, 6);
  p.Set(11, 10, 4);
  p.Set(12, 10, 14);
  // Maps 1 and 2 hold the same picture and differ only in their tags, so any change in colour
  // comes from the tag.
  Write("Map1.EGA", p, WorldTrailer("!0"));
  Write("Map2.EGA", p, WorldTrailer("!1"));
  MapTrailer bad_tag = WorldTrailer("!1");
  bad_tag.resolution_tag.length = 9;  // reads as "!0"
  Write("Map3.EGA", p, bad_tag);
  struct Case {
    int map;
    uint8_t six, four;
  };
  // With "!0", colour 6 reads 3 and colour 4 reads 0; with "!1", both keep their colour; colour 14
  // stays in every case.
  for (const Case& c : {Case{1, 3, 0}, Case{2, 6, 4}, Case{3, 3, 0}}) {
    EXPECT_EQ(Load(c.map), std::nullopt);
    EXPECT_EQ(PixelOf(sys_.video, 10, 10), c.six) << c.map;
    EXPECT_EQ(PixelOf(sys_.video, 11, 10), c.four) << c.map;
    EXPECT_EQ(PixelOf(sys_.video, 12, 10), 14) << c.map;
  }
  EXPECT_EQ(sys_.maps.trailer.resolution_tag.text(), "!0");
}

TEST_F(LoadMapTest, MapForAHigherDisplayStops) {
  // Map 1 needs display 2 on a display limited to 0, and map 2 needs 3 on one limited to 1: the
  // stop codes are 50 plus the digit, 52 and 53.
  Write("Map1.EGA", Picture(0), WorldTrailer("!2"));
  Write("Map2.EGA", Picture(1), [] {
    MapTrailer t = WorldTrailer("!3");
    SetBounds(t, {50, 40, 0, 10});
    return t;
  }());
  Write("Map3.EGA", Picture(1), WorldTrailer("!2"));
  sys_.video.MaxState = 0;
  sys_.maps.bounds = {1, 2, 3, 4};
  EXPECT_EQ(Load(1), 52);
  EXPECT_FALSE(sys_.video.GraphicsActive);
  // Nothing of the map is applied before the stop: graphics stay off and the old bounds remain.
  EXPECT_DOUBLE_EQ(sys_.maps.bounds.north, 1);  // stopped before the bounds were read

  sys_.video.MaxState = 1;
  EXPECT_EQ(Load(2), 53);
  EXPECT_DOUBLE_EQ(sys_.maps.bounds.north, 1);
  EXPECT_EQ(Load(3), std::nullopt);
  EXPECT_EQ(sys_.video.state, 1);
}

TEST_F(LoadMapTest, ALetterBeforeTheDigitStopsWithTheDigitsCode) {
  // The code is 50 + the digit needed, never the letter's low bits ("N" would give 64).
  struct Case {
    const char* tag;
    int max_state, code;
  } cases[] = {{"!N2", 0, 52}, {"!N3", 1, 53}, {"!A23", 0, 53}, {"!32", 0, 53}, {"!23", 0, 52}};
  int number = 0;
  // Each case is written as its own map, numbered from 1 in the order of the cases, so the second
  // loop loads them with the same numbers.
  for (const Case& c : cases)
    Write("Map" + std::to_string(++number) + ".EGA", Picture(0), WorldTrailer(c.tag));
  number = 0;
  for (const Case& c : cases) {
    // Each case sets its own display limit before its load.
    sys_.video.MaxState = static_cast<int8_t>(c.max_state);
    EXPECT_EQ(Load(++number), c.code) << c.tag;
  }
}

TEST_F(LoadMapTest, BlockLargerThanTheDecodingBufferIsAHeapOverflow) {
  Picture p(0);
  // Every second byte of plane 1 is 0x5A and the rest stay 0.
  for (size_t i = 0; i < p.planes[1].size(); i += 2) p.planes[1][i] = 0x5A;
  Write("Map1.EGA", p, WorldTrailer("!1"));
  sys_.core.map_buffer_size = 27999;
  EXPECT_EQ(Load(1), 203);
  // The same file that stopped with code 203 now loads.
  sys_.commands.program.use_ram = 1;  // decoded through spare video memory: no such limit
  EXPECT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(PixelOf(sys_.video, 0, 0), 0);  // 0x5A: pixels 1, 3, 4 and 6 of the byte
  EXPECT_EQ(PixelOf(sys_.video, 1, 0), 2);
}

TEST_F(LoadMapTest, TruncatedFileIsAReadError) {
  const BuildResult built = BuildMapFile(Picture(0).planes, WorldTrailer("!1"));
  // Dropping the last 130 bytes of a valid file makes the load stop with code 100.
  std::vector<uint8_t> cut(built.bytes.begin(), built.bytes.end() - 130);
  ASSERT_TRUE(WriteFileReplacing("Map1.EGA", cut));
  EXPECT_EQ(Load(1), 100);
}

TEST_F(LoadMapTest, RecentringTurnsWorldMapsOnTheCentreLongitude) {
  Picture p(0);
  // A vertical line in column 0, so the turn can be measured by where it ends up.
  for (int y = 0; y < 350; ++y) p.Set(0, y, 7);  // the west edge
  Write("Map1.EGA", p, WorldTrailer("!1"));
  // With 90 the new west edge is -90; longitude -180 lies 270 degrees east of it, and 270/360 of
  // 640 pixels is 480, which is 60 bytes.
  sys_.commands.program.centre_longitude = 90;
  EXPECT_EQ(Load(1), std::nullopt);
  // Turned right by 60 bytes: the old column 0 is now column 480.
  for (int y : {0, 175, 349}) {
    EXPECT_EQ(PixelOf(sys_.video, 480, y), 7);
    EXPECT_EQ(PixelOf(sys_.video, 0, y), 0);
  }
  EXPECT_DOUBLE_EQ(sys_.maps.bounds.west, -90);
  EXPECT_DOUBLE_EQ(sys_.maps.bounds.east, 270);
  EXPECT_DOUBLE_EQ(sys_.proj.current.long_left, -90);
  EXPECT_DOUBLE_EQ(sys_.proj.current.long_right, 270);
  EXPECT_DOUBLE_EQ(sys_.proj.current.wrap_min, -90);

  // Off (720), or a map that is not a whole world, or not rectangular: nothing turns.
  sys_.commands.program.centre_longitude = 720;
  EXPECT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(PixelOf(sys_.video, 0, 100), 7);
  EXPECT_DOUBLE_EQ(sys_.proj.current.long_left, -180);

  MapTrailer regional = WorldTrailer("!1");
  // East 179 is one degree short of the whole world, so this map stays unturned even with a centre
  // longitude set.
  SetBounds(regional, {90, -90, -180, 179});
  Write("Map2.EGA", p, regional);
  MapTrailer polar = WorldTrailer("!1");
  // A whole-world trailer under the POLAR projection, the non-rectangular case.
  polar.projection_name.set("POLAR");
  Write("Map4.EGA", p, polar);
  sys_.commands.program.centre_longitude = 90;
  for (int map : {2, 4}) {
    EXPECT_EQ(Load(map), std::nullopt);
    EXPECT_EQ(PixelOf(sys_.video, 0, 100), 7) << map;
  }
}

TEST_F(LoadMapTest, EgaMapWidenedAndStretchedOnSvga) {
  Picture p(0);
  p.Set(0, 0, 9);
  p.Set(639, 349, 12);
  // Widening from 640 to 800 pixels turns each group of four pixels into five by doubling the
  // third, so x 2 fills columns 2 and 3 and x 4 moves to 5.
  p.Set(2, 0, 5);  // the third pixel of a four doubles
  MapTrailer t = WorldTrailer("!1");
  t.projection_name.set("EQAZ");
  SetEquiAzimuthalPixels(t, {320, 175, 310, 170});
  Write("Map1.EGA", p, t);
  sys_.video.MaxState = 2;
  sys_.commands.program.svga_maps_allowed = 1;
  EXPECT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(sys_.video.state, 2);
  EXPECT_EQ(sys_.video.MaxX, 799);
  EXPECT_DOUBLE_EQ(sys_.maps.width_ratio, 1.25);
  EXPECT_DOUBLE_EQ(sys_.maps.height_ratio, 600.0 / 350.0);
  EXPECT_EQ(PixelOf(sys_.video, 0, 0), 9);
  EXPECT_EQ(PixelOf(sys_.video, 2, 0), 5);
  EXPECT_EQ(PixelOf(sys_.video, 3, 0), 5);
  EXPECT_EQ(PixelOf(sys_.video, 4, 0), 0);
  EXPECT_EQ(PixelOf(sys_.video, 799, 599), 12);
  EXPECT_EQ(PixelOf(sys_.video, 798, 599), 0);
  // The projection works in display pixels.
  EXPECT_EQ(sys_.proj.current.equi_azimuthal.cx, 400);
  EXPECT_EQ(sys_.proj.current.equi_azimuthal.cy, 300);
  EXPECT_TRUE(sys_.maps.round_projection);

  // With only SHOWVG the same map is stretched to 480 rows at 640 pixels.
  sys_.commands.program.svga_maps_allowed = 0;
  sys_.commands.program.vga_maps_allowed = 1;
  EXPECT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(sys_.video.state, 1);
  EXPECT_EQ(PixelOf(sys_.video, 639, 479), 12);
  EXPECT_EQ(PixelOf(sys_.video, 3, 0), 0);
}

TEST_F(LoadMapTest, InformationLinesOrTheTitle) {
  Picture with_lines(0);
  // Every pixel in colour 8, so any plane-3 bit that the loader clears shows up as colour 0.
  with_lines.Fill(8);  // plane 3 set everywhere
  WriteInfoLines(with_lines.planes[3], {"Berlin", "DL", "", "Europe"});
  Write("Map1.EGA", with_lines, WorldTrailer("!1", "A TITLE LONGER THAN 19"));
  EXPECT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(sys_.maps.info_lines, (InfoLines{"Berlin", "DL", "", "Europe"}));
  // The 22-character title is cut to 21 characters.
  EXPECT_EQ(sys_.maps.map_title, "A TITLE LONGER THAN 1");
  // The 80 bytes of lines are the whole top row of plane 3, now clear.
  for (int x = 0; x < 640; x += 7) EXPECT_EQ(PixelOf(sys_.video, x, 0), 0);
  EXPECT_EQ(PixelOf(sys_.video, 0, 1), 8);

  Write("Map2.EGA", Picture(0), WorldTrailer("!1", "A TITLE LONGER THAN 19"));
  EXPECT_EQ(Load(2), std::nullopt);
  // With no information lines, the first line comes from the title cut to 19 characters and the
  // other three lines are empty.
  EXPECT_EQ(sys_.maps.info_lines, (InfoLines{"A TITLE LONGER THAN", "", "", ""}));

  MapTrailer bad_title = WorldTrailer("!1", "EUROPE AND AFRICA");
  // A title_2 length of 8 makes the whole title empty, and the first information line with it.
  bad_title.title_2.length = 8;
  Write("Map3.EGA", Picture(0), bad_title);
  EXPECT_EQ(Load(3), std::nullopt);
  EXPECT_EQ(sys_.maps.map_title, "");
  EXPECT_EQ(sys_.maps.info_lines[0], "");
}

TEST_F(LoadMapTest, ColourSetsAndTheUserPalette) {
  const std::array<uint8_t, 17> user{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // Seeds the user's palette before any colour-set map has been loaded.
  sys_.video.palette = user;
  Write("Map1.EGA", Picture(0), WorldTrailer("!0N"));
  Write("Map2.EGA", Picture(0), WorldTrailer("!1"));
  Write("Map3.EGA", Picture(0), WorldTrailer("!N"));
  EXPECT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(sys_.video.palette, kColourSetN);
  EXPECT_TRUE(sys_.maps.colour_set_in_force);
  EXPECT_FALSE(sys_.maps.frame_flag);
  EXPECT_EQ(Load(1), std::nullopt);  // the same map again keeps the user's palette saved
  EXPECT_EQ(Load(2), std::nullopt);
  EXPECT_EQ(sys_.video.palette, user);
  EXPECT_EQ(sys_.video.hardware_palette, user);
  EXPECT_FALSE(sys_.maps.colour_set_in_force);
  EXPECT_TRUE(sys_.maps.frame_flag);
  // A letter in a two-character tag stops with code 58 at load time too.
  EXPECT_EQ(Load(3), 58);
}

TEST_F(LoadMapTest, UserPaletteSurvivesATextScreenBetweenLoads) {
  const std::array<uint8_t, 17> user{7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
  sys_.video.palette = user;
  Write("Map1.EGA", Picture(0), WorldTrailer("!1"));
  EXPECT_EQ(Load(1), std::nullopt);
  // Changes the screen between two loads of the same map; the user's palette has to come back
  // afterwards.
  video::SwitchScreen(sys_.video, sys_.pc, sys_.commands.program,
                      0);  // a help page or a list on the text screen
  EXPECT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(sys_.video.palette, user);
  EXPECT_EQ(sys_.video.hardware_palette, user);
}

TEST_F(LoadMapTest, FrameCopiesRowsForANegativeFillColour) {
  Picture p(0);
  for (int x = 0; x < 640; ++x) {
    p.Set(x, 0, 15);
    p.Set(x, 1, static_cast<uint8_t>(x % 7));
    p.Set(x, 348, static_cast<uint8_t>(x % 5));
    p.Set(x, 349, 15);
  }
  Write("Map1.EGA", p, WorldTrailer("!1"));
  // With -1, row 0 becomes a copy of row 1 and row 349 a copy of row 348, instead of being
  // painted.
  sys_.commands.extras.fill_colour = -1;
  EXPECT_EQ(Load(1), std::nullopt);
  for (int x = 0; x < 640; x += 3) {
    EXPECT_EQ(PixelOf(sys_.video, x, 0), x % 7);
    EXPECT_EQ(PixelOf(sys_.video, x, 349), x % 5);
  }
  // Back to 16: no frame is drawn, so the picture's own rows 0 and 349 show again.
  sys_.commands.extras.fill_colour = 16;
  EXPECT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(PixelOf(sys_.video, 0, 0), 15);
  EXPECT_EQ(PixelOf(sys_.video, 5, 349), 15);
}

TEST_F(LoadMapTest, FrameEdgesInTheFillColour) {
  Picture p(0);
  for (int y = 96; y < 104; ++y) {
    for (int x = 96; x < 104; ++x) p.Set(x, y, 3);
  }
  Write("Map1.EGA", p, WorldTrailer("!1"));
  Write("Map2.EGA", p, WorldTrailer("!0N"));  // "!": no frame on this colour-set map
  sys_.video.MaxState = 2;
  sys_.commands.program.svga_maps_allowed = 1;  // shown at 800 x 600: the frame follows the display
  // Each colour is loaded again from the same file; the four edges of the 800 x 600 display take
  // the colour, and the pixel just inside stays 0.
  for (int colour : {0, 9, 15}) {
    sys_.commands.extras.fill_colour = static_cast<int16_t>(colour);
    EXPECT_EQ(Load(1), std::nullopt);
    for (int i = 0; i < 800; i += 17) {
      EXPECT_EQ(PixelOf(sys_.video, i, 0), colour) << i;
      EXPECT_EQ(PixelOf(sys_.video, i, 599), colour) << i;
    }
    for (int i = 0; i < 600; i += 13) {
      EXPECT_EQ(PixelOf(sys_.video, 0, i), colour) << i;
      EXPECT_EQ(PixelOf(sys_.video, 799, i), colour) << i;
    }
    // Inside, the picture: the block at 96..103 widened to 120..129 and stretched to about
    // rows 165..177.
    EXPECT_EQ(PixelOf(sys_.video, 125, 171), 3);
    EXPECT_EQ(PixelOf(sys_.video, 1, 1), 0);
    // The foreground colour is 15 after the load, whichever fill colour drew the frame.
    EXPECT_EQ(sys_.video.FgColour, 15);
  }
  sys_.commands.extras.fill_colour = 9;
  EXPECT_EQ(Load(2), std::nullopt);
  // The "!0N" map gets no frame, so its edges keep the picture's colour 0.
  EXPECT_EQ(PixelOf(sys_.video, 0, 0), 0);
  EXPECT_EQ(PixelOf(sys_.video, 400, 599), 0);
}

TEST_F(LoadMapTest, MapLabelPlacedByItsPosition) {
  Picture p(0);
  p.Fill(1);
  Write("Map12.EGA", p, WorldTrailer("!1", "EUROPE"));
  settings::DisplaySettings& w = sys_.commands.base;
  // The label settings are edited in base; the first load of a map takes them from there.
  w.map_label_shown = 1;
  w.map_label_position = {-1, 1, 14, -1};  // right-aligned at the top, transparent
  EXPECT_EQ(Load(12), std::nullopt);
  // "12 EUROPE" is 9 characters: x = 639 - 72 - 1 = 566, y = 1.
  const auto label_colour_in = [&](int x0, int x1, int y0, int y1) {
    int found = 0;
    for (int y = y0; y <= y1; ++y) {
      // Counts the pixels in the label colour 14 inside an inclusive box; the picture itself holds
      // only colour 1, so each match is from the label.
      for (int x = x0; x <= x1; ++x) found += PixelOf(sys_.video, x, y) == 14;
    }
    return found;
  };
  EXPECT_GT(label_colour_in(566, 637, 1, 14), 20);
  EXPECT_EQ(label_colour_in(0, 565, 0, 349), 0);
  EXPECT_EQ(label_colour_in(566, 639, 16, 349), 0);
  EXPECT_EQ(PixelOf(sys_.video, 565, 5), 1);  // transparent background: the picture stays
  EXPECT_EQ(sys_.video.FgColour, 15);

  // Hidden: no label.
  w.map_label_shown = 0;
  EXPECT_EQ(Load(12), std::nullopt);  // the same map keeps the working settings...
  sys_.commands.working.map_label_shown = 0;
  EXPECT_EQ(Load(12), std::nullopt);
  EXPECT_EQ(label_colour_in(0, 639, 0, 349), 0);
}

TEST_F(LoadMapTest, PointerHiddenWhileLoadingAndShownAgainOnlyIfItWas) {
  Write("Map1.EGA", Picture(0), WorldTrailer("!1"));
  video::InitMouse(sys_.video, sys_.pc, sys_.commands.program);
  // Right after InitMouse, events are off, and the load leaves that status alone.
  EXPECT_EQ(Load(1), std::nullopt);  // events off: left alone
  EXPECT_EQ(sys_.video.mouse_status, video::kMouseEventsOff);

  video::ShowPointer(sys_.video, sys_.pc, sys_.commands.program, false);
  ASSERT_EQ(sys_.video.mouse_status, video::kPointerShown);
  EXPECT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(sys_.video.mouse_status, video::kPointerShown);
  // A pointer that was shown before the load is shown again, with redraws on.
  EXPECT_TRUE(sys_.video.mouse.flags & video::kMouseRedraws);

  video::HidePointer(sys_.video);
  EXPECT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(sys_.video.mouse_status, video::kPointerHidden);
  EXPECT_FALSE(sys_.video.mouse.flags & video::kMouseRedraws);
}

TEST(MapLabel, TextAndPointTable) {
  EXPECT_EQ(MapLabelText(12, "EUROPE"), "12 EUROPE");
  // Label text is cut to 30 characters in all: "65500 " plus 24 letters.
  EXPECT_EQ(MapLabelText(65500, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "65500 ABCDEFGHIJKLMNOPQRSTUVWX");
  struct Case {
    int x, y;
    size_t length;
    int max_x, max_y, px, py;
  };
  // Worked numbers: a negative x counts back from the right edge by the text width of 8 pixels a
  // character, so 639 - 72 - 1 = 566 and 799 - 32 - 8 = 759. A negative y counts up from the
  // bottom, so 599 - 20 = 579 and 479 - 1 = 478. With x 0 the label is centred, so (639 - 72) / 2
  // gives 283, and a text of 81 characters gives (639 - 648) / 2 = -4.
  const Case cases[] = {
      {10, 20, 9, 639, 349, 10, 20}, {-1, 1, 9, 639, 349, 566, 1},
      {0, 0, 9, 639, 349, 283, 174}, {-8, -20, 4, 799, 599, 759, 579},
      {0, -1, 80, 639, 479, 0, 478}, {0, 5, 81, 639, 349, -4, 5},
  };
  for (const Case& c : cases) {
    const LabelPoint p = MapLabelPoint(c.x, c.y, c.length, c.max_x, c.max_y);
    EXPECT_EQ(p.x, c.px) << c.x << ' ' << c.length;
    EXPECT_EQ(p.y, c.py) << c.y;
  }
}

TEST_F(LoadMapTest, TextBackgroundRecoloursRoundMapsOnly) {
  Picture p(0);
  p.Set(5, 5, 4);
  MapTrailer eqaz = WorldTrailer("!1");
  eqaz.projection_name.set("EQAZ");
  SetEquiAzimuthalPixels(eqaz, {320, 175, 310, 170});
  MapTrailer ortho = WorldTrailer("!1");
  ortho.projection_name.set("ORTHO");
  Write("Map1.EGA", p, eqaz);
  Write("Map2.EGA", p, ortho);
  Write("Map3.EGA", p, WorldTrailer("!1"));
  // With 18, a pixel of colour 4 reads 2 on the EQAZ and ORTHO maps but stays 4 on the ordinary
  // projection; with 15 it stays 4 everywhere.
  sys_.commands.extras.text_background = 18;
  struct Case {
    int map;
    uint8_t colour;
  };
  for (const Case& c : {Case{1, 2}, Case{2, 2}, Case{3, 4}}) {
    EXPECT_EQ(Load(c.map), std::nullopt);
    EXPECT_EQ(PixelOf(sys_.video, 5, 5), c.colour) << c.map;
  }
  sys_.commands.extras.text_background = 15;
  EXPECT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(PixelOf(sys_.video, 5, 5), 4);
}

TEST_F(LoadMapTest, ChangeOfMapResetsWorkingSettingsAndSpecialLines) {
  Write("Map1.EGA", Picture(0), WorldTrailer("!1"));
  Write("Map2.EGA", Picture(0), WorldTrailer("!1"));
  EXPECT_EQ(Load(1), std::nullopt);
  EXPECT_TRUE(sys_.maps.map_changed);
  EXPECT_EQ(sys_.maps.previous_map, 0);

  sys_.commands.working.lines_shown = 1;
  // Working settings and special lines changed between loads; they survive a reload of the same
  // map but are reset when the map changes.
  sys_.commands.extras.special_lines[19] = {1, 45.0};
  EXPECT_EQ(Load(1), std::nullopt);  // the same map: nothing reset
  EXPECT_FALSE(sys_.maps.map_changed);
  EXPECT_EQ(sys_.commands.working.lines_shown, 1);
  EXPECT_EQ(sys_.commands.extras.special_lines[19].kind, 1);

  EXPECT_EQ(Load(2), std::nullopt);
  EXPECT_TRUE(sys_.maps.map_changed);
  EXPECT_EQ(sys_.maps.previous_map, 1);
  EXPECT_EQ(sys_.commands.working.lines_shown, sys_.commands.base.lines_shown);
  EXPECT_EQ(sys_.commands.extras.special_lines[19].kind, 0);
}

}  // namespace
}  // namespace tvl::maps
