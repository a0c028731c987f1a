#pragma once
// Text on the graphics screen, from the font slot FontSlot.

#include <string_view>

#include "video/canvas.h"

namespace tvl::video {

// Draws `text` (at most 255 characters) with the top-left pixel of the first cell at
// (x, y), in FgColour on the planes of PlaneMask with RasterOp. Slots 0..3: BgColour 0..15
// paints the 8-pixel-wide cell background, any other value leaves it. Slot 4: any
// BgColour but 255 paints it, in the low four bits. Pixels off the screen are skipped.
void DrawText(const TextCanvas& c, int x, int y, std::string_view text);

}  // namespace tvl::video
