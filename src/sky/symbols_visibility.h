#pragma once
// Taking the sun and moon symbols off the screen around other drawing (the station panel
// draws its marker and needle this way) and putting them back.

namespace tvl::video {
struct State;
}

namespace tvl::sky {

struct DisplayUpdateState;

// Colours of the symbols.
inline constexpr int kSunColour = 5;
inline constexpr int kMoonColour = 7;

// Removes the moon symbol, then the sun symbol, each only when drawn, on planes 0-2 (the
// shading plane keeps its day mask); remembers which were removed.
void hide_symbols(DisplayUpdateState& u, video::State& v);

// Draws again, at their last positions, the symbols hide_symbols removed: the sun with the
// picture for the display state, the moon with the picture of moon_phase_index, both in
// colour 5.
void show_symbols(DisplayUpdateState& u, video::State& v);

}  // namespace tvl::sky
