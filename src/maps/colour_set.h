#pragma once
// Colour sets: a map whose resolution tag carries an upper-case letter brings its own
// palette ("N" the normal colours, "E" the `extra palette`, other letters keep the colours
// in use) and may have no frame. The user's palette is saved before the first of a run of
// such maps and given back when the next ordinary map is loaded.

#include <array>
#include <cstdint>
#include <string_view>

namespace tvl::settings {
struct DisplayExtras;
}

namespace tvl::maps {

struct State;

// Applies the colour set of `tag` to `working_palette` and to the map state (colour-set map
// flag, saved palette, frame flag); "E" takes the `extra palette` of `x`. Returns the
// colour-set letter (a blank for none). A letter in a tag of fewer than three characters is
// the old elevation-map format: the program stops with error 58.
char ApplyColourSet(State& m, const settings::DisplayExtras& x, std::string_view tag,
                    std::array<uint8_t, 17>& working_palette);

}  // namespace tvl::maps
