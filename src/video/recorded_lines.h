#pragma once
// Recorded lines: while RecordLines is set, DrawLine remembers the colour under each pixel
// it draws in UndoTarget, so that RestoreLine can erase the line exactly.

#include "video/canvas.h"

namespace tvl::video {

// The recording plot: remembers the colour at (x, y), then draws it. Pixels off the screen
// are neither recorded nor drawn. A full record draws nothing more, so that restoring it
// always leaves the screen as it was.
void RecordPixel(const Canvas& c, UndoRecord& record, int x, int y);
// Puts back the recorded colours, last pixel first, so that where a line crossed itself the
// colour seen before the first drawing wins. FgColour is left at the first pixel's colour.
void RestoreLine(const Canvas& c, const UndoRecord& record);

}  // namespace tvl::video
