// Colour sets of maps: palette saved before a run of colour-set maps and given back after
// it, frame flag, and the old elevation-map format.

#include "maps/colour_set.h"

#include <gtest/gtest.h>

#include "base/stop.h"
#include "core/system.h"

namespace tvl::maps {
namespace {

using Palette = std::array<uint8_t, 17>;

constexpr Palette kUser{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

TEST(ColourSet, RunOfColourSetMapsRestoresTheUserPaletteAfterwards) {
  System sys;
  sys.commands.extras.extra_palette = {0,  1,  16, 2,  58, 6,  62, 20, 56,
                                       57, 58, 59, 60, 61, 62, 63, 0};
  struct Step {
    const char* tag;
    Palette expected;
    bool in_force, frame;
    char letter;
  };
  const Palette extra = sys.commands.extras.extra_palette;
  const Step steps[] = {
      {"!0", kUser, false, true, ' '},
      {"!0N", kColourSetN, true, false, 'N'},  // "!" first: no frame
      {"x0E", extra, true, true, 'E'},         // "E" always has a frame
      {"!0Q", extra, true, false, 'Q'},        // other letters keep the palette in use
      {"!1", kUser, false, true, ' '},         // the first ordinary map gives the user's back
      {"F2N", kColourSetN, true, true, 'N'},
      {"!0", kUser, false, true, ' '},
  };
  // Each load starts from the palette in force, which is what the previous load left.
  Palette in_force = kUser;
  for (const Step& s : steps) {
    Palette working = in_force;
    sys.commands.map_colour_set_letter =
        ApplyColourSet(sys.maps, sys.commands.extras, s.tag, working);
    in_force = working;
    EXPECT_EQ(working, s.expected) << s.tag;
    EXPECT_EQ(sys.maps.colour_set_in_force, s.in_force) << s.tag;
    EXPECT_EQ(sys.maps.frame_flag, s.frame) << s.tag;
    EXPECT_EQ(sys.commands.map_colour_set_letter, s.letter) << s.tag;
    if (s.in_force) {
      EXPECT_EQ(sys.maps.saved_palette, kUser) << s.tag;
    }
  }
}

TEST(ColourSet, SavedPaletteIsTakenOnlyAtTheFirstOfARun) {
  System sys;
  Palette working = kUser;
  ApplyColourSet(sys.maps, sys.commands.extras, "!0N", working);
  // The next load starts from the colour set "N" in force; it must not be saved over the
  // user's palette.
  ApplyColourSet(sys.maps, sys.commands.extras, "!0E", working);
  EXPECT_EQ(sys.maps.saved_palette, kUser);
  ApplyColourSet(sys.maps, sys.commands.extras, "!0", working);
  EXPECT_EQ(working, kUser);
}

TEST(ColourSet, LetterInATwoCharacterTagIsTheOldElevationFormat) {
  for (const char* tag : {"!N", "0E", "xZ"}) {
    System sys;
    Palette working = kUser;
    try {
      ApplyColourSet(sys.maps, sys.commands.extras, tag, working);
      ADD_FAILURE() << tag << " did not stop";
    } catch (const base::StopSignal& stop) {
      EXPECT_EQ(stop.code, 58) << tag;
    }
  }
  System sys;
  Palette working = kUser;
  EXPECT_NO_THROW(ApplyColourSet(sys.maps, sys.commands.extras, "!0", working));
  EXPECT_NO_THROW(
      ApplyColourSet(sys.maps, sys.commands.extras, "N0", working));  // position 1 is not searched
  EXPECT_FALSE(sys.maps.colour_set_in_force);
}

}  // namespace
}  // namespace tvl::maps
