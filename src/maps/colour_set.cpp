/*
 * Swaps the working palette between a map's colour set and the user's palette, keeping the saved
 * copy, the in-force flag and the frame flag in the map state from one load to the next.
 */
#include "maps/colour_set.h"

#include "base/stop.h"
#include "maps/map_trailer.h"
#include "maps/state.h"
#include "settings/display_settings.h"

namespace tvl::maps {

char ApplyColourSet(State& m, const settings::DisplayExtras& x, std::string_view tag,
                    std::array<uint8_t, 17>& working_palette) {
  const char letter = ColourSetLetter(tag);
  if (letter != ' ') {
    // The user's palette is saved only on entering a run of colour-set maps, so later maps in the
    // run cannot overwrite it.
    if (!m.colour_set_in_force) m.saved_palette = working_palette;
    m.frame_flag = tag.empty() || tag[0] != '!';
    if (letter == 'N') {
      working_palette = kColourSetN;
    } else if (letter == 'E') {
      working_palette = x.extra_palette;
      m.frame_flag = true;
    }
    m.colour_set_in_force = true;
  } else if (m.colour_set_in_force) {
    working_palette = m.saved_palette;
    m.colour_set_in_force = false;
    m.frame_flag = true;
  }
  // The palette and flags have already changed when a short tag stops the program.
  if (letter != ' ' && tag.size() < 3) base::Stop(58);
  return letter;
}

}  // namespace tvl::maps
