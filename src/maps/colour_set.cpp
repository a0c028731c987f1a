#include "maps/colour_set.h"

#include "base/stop.h"
#include "core/system.h"
#include "maps/map_trailer.h"

namespace tvl::maps {

void ApplyColourSet(System& sys, std::string_view tag, std::array<uint8_t, 17>& working_palette) {
  State& m = sys.maps;
  const char letter = ColourSetLetter(tag);
  sys.commands.map_colour_set_letter = letter;
  if (letter != ' ') {
    if (!m.colour_set_in_force) m.saved_palette = working_palette;
    m.frame_flag = tag.empty() || tag[0] != '!';
    if (letter == 'N') {
      working_palette = kColourSetN;
    } else if (letter == 'E') {
      working_palette = sys.commands.extras.extra_palette;
      m.frame_flag = true;
    }
    m.colour_set_in_force = true;
  } else if (m.colour_set_in_force) {
    working_palette = m.saved_palette;
    m.colour_set_in_force = false;
    m.frame_flag = true;
  }
  if (letter != ' ' && tag.size() < 3) Stop(sys, 58);
}

}  // namespace tvl::maps
