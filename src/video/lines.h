#pragma once
// Straight lines by integer Bresenham, both ends included.

#include "video/canvas.h"

namespace tvl::video {

// The pixels from (x1, y1) to (x2, y2); the same pixels whichever end comes first. While
// RecordLines is set, the line is recorded into UndoTarget as it is drawn.
void DrawLine(const Canvas& c, int x1, int y1, int x2, int y2);

}  // namespace tvl::video
