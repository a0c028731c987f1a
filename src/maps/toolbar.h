#pragma once
// The toolbar of picture buttons over the top band of the map. Before a picture is drawn,
// the band under it (rows 1 to 50, 61 bytes from byte column 10 of the toolbar's position)
// is copied on all four planes into the spare video memory past the visible page; hiding
// the toolbar copies it back on planes 0 to 2, so the map need not be redrawn and the
// shading plane keeps what the shading drew meanwhile. The pictures use planes 0 to 2 only.

#include <cstdint>

namespace tvl::video {
struct State;
}

namespace tvl::maps {

struct State;

// Where the saved band lives in every plane, and its size.
inline constexpr int kSavedBandOffset = 62470;
inline constexpr int kBandRows = 50;
inline constexpr int kBandBytes = 61;
inline constexpr int kBandFirstColumn = 10;

// What ShowToolbar draws, gathered by the caller from the settings it reads.
struct ToolbarRequest {
  bool line_mode = false;        // the line-mode button alone (the map number -1)
  bool suppressed = false;       // the radio display on an equi-azimuthal map: nothing
  bool time_changed = false;     // the RESET button over QUIT
  bool countries_shown = false;  // the CITY button over COUNTRY
};

// Saves the band and draws the pictures; picture shown := true. A toolbar already shown is
// taken down first, so the band saved is always the map's.
void ShowToolbar(video::State& v, State& m, const ToolbarRequest& request);
// Restores the band on planes 0 to 2 when a picture is shown; picture offset := 0. The
// caller hides the mouse pointer around it.
void HideToolbar(video::State& v, State& m);
// The picture is gone with the screen under it (a full refresh redraws everything).
void ForgetToolbar(State& m);
// The toolbar's byte offset on the screen: 10 (toolbar) or 20 (line-mode button) on the
// SVGA display, else 0.
int PictureOffset(const video::State& v, bool line_mode);

}  // namespace tvl::maps
