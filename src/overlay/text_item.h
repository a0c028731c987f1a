#pragma once
// The fixed text item of the `TEXT` command: one line of text at a fixed place on the map
// screen, drawn at the end of every refresh and at once when the command arrives.

namespace tvl::settings {
struct OverlayText;
}
namespace tvl::video {
struct State;
}

namespace tvl::overlay {

// Draws the item: numbers are x, y, font slot, colour and background; x = 0 means no item.
// A negative x counts from the right edge (the text then ends |x| pixels left of it), a
// negative y from the bottom. The drawing state is left as it was.
void DrawTextItem(video::State& v, const settings::OverlayText& item);

}  // namespace tvl::overlay
