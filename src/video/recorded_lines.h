#pragma once
// Recorded lines: while RecordLines is set, DrawLine remembers the colour under each pixel
// it draws in UndoTarget, so that RestoreLine can erase the line exactly.

namespace tvl::video {

struct State;
struct UndoRecord;

// The recording plot: remembers the colour at (x, y), then draws it. Pixels off the screen
// are neither recorded nor drawn. A full record draws nothing more, so that restoring it
// always leaves the screen as it was.
void RecordPixel(State& v, UndoRecord& record, int x, int y);
// Puts back the recorded colours, last pixel first, so that where a line crossed itself the
// colour seen before the first drawing wins. FgColour is left at the first pixel's colour.
void RestoreLine(State& v, const UndoRecord& record);

}  // namespace tvl::video
