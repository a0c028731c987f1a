#pragma once
// Run-time state of the maps subsystem: which map is shown and what its loading left behind
// (trailer, title, information lines, colour set, frame), kept between loads.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "maps/map_index.h"
#include "maps/map_info_lines.h"
#include "maps/map_trailer.h"

namespace tvl::maps {

// The palette shown while a map is decoded.
inline constexpr std::array<uint8_t, 17> kLoadingPalette{0, 9,  16, 2, 0, 0, 0, 0, 0,
                                                         9, 16, 2,  0, 0, 0, 0, 0};
// Colour set "N".
inline constexpr std::array<uint8_t, 17> kColourSetN{0,  1,  2,  3,  4,  5,  6,  7, 56,
                                                     57, 58, 59, 60, 61, 62, 63, 0};

struct State {
  // True while the current map's own colour set is in force (its palette replaced the
  // user's); the command CSET is refused then. (The colour-set map flag.)
  bool colour_set_in_force = false;
  int current_map = 1;   // `current map`: the map to show (MapN.EGA); 0 = no map
  int previous_map = 1;  // `previous map`: the map shown before the last change of map
  int zoom_reference_map = 1;
  int main_map = 1;            // the map MAINMA returns to
  int extra_overlay_map = -1;  // map the extra overlay file belongs to; -1 none
  bool picture_shown = false;  // a toolbar picture is on the screen (label clocks give way)
  bool picture_requested =
      false;               // the "!" key asked for the picture (the pointer does not decide)
  int picture_offset = 0;  // the toolbar's byte offset (10 or 20 on SVGA, else 0)
  int row_extra = 0;       // bytes a screen row has beyond the pictures' 80
  bool time_change_shown = false;   // `time changed` when the toolbar was last drawn
  bool picture_at_refresh = false;  // the next full refresh shows the toolbar again

  int shown_map = 0;               // the number the previous `LoadMap` loaded
  bool map_changed = false;        // the last `LoadMap` loaded another map than before
  bool first_load = true;          // no `LoadMap` has run yet
  bool userram = false;            // `USERAM`: decode through spare video memory (NORAM clears)
  bool vga_maps_allowed = false;   // `VGA maps allowed` (SHOWVG)
  bool svga_maps_allowed = false;  // `SVGA maps allowed` (SHOWSV)

  int native_resolution = 0;  // resolution code of the map last decoded (0 EGA, 1 VGA, 2 SVGA)
  double width_ratio = 1;     // display width / native width
  double height_ratio = 1;    // display height / native height

  MapTrailer trailer;  // the current map's trailer record
  // The bounds the projection is set up with (degrees): the trailer's, after re-centring; the
  // whole globe when the very first map cannot be opened.
  MapBounds bounds{90, -90, -180, 180};
  std::string map_title;          // at most 21 characters
  InfoLines info_lines;           // the map information lines (read by the station panel)
  bool round_projection = false;  // projection code 2, 3, 4 or 5

  std::array<uint8_t, 17> saved_palette{};  // palette before a run of colour-set maps
  bool frame_flag = true;                   // draw the map frame

  MapIndex index;  // the map index, loaded on first use

  // The zoom table (map, parent) from "TvlZoomU.bin", loaded at the first zoom out.
  std::vector<std::pair<uint16_t, uint16_t>> zoom_pairs;
  bool zoom_loaded = false;
  int zoom_count = 0;  // pairs loaded; -1 when there is no zoom file
  // After a zoom the next refresh puts the pointer on this place of the new map.
  bool follow_location = false;
  double follow_lat = 0, follow_lon = 0;

  // Three-point measuring: distances (else bearings), positions in decimal degrees (else
  // degrees, minutes and seconds). Kept from one use of the mode to the next.
  bool distance_mode = true;
  bool decimal_angles = false;

  int text_row_1 = 335;  // pixel rows of the read-out lines: MaxY - 14 and MaxY - 28
  int text_row_2 = 321;
};

}  // namespace tvl::maps
