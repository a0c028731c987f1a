#pragma once
// Run-time state of the video subsystem, split by concern the way the adapter splits its
// registers into groups: the mode and adapter, the planes (the frame buffer and its
// addressing), the palette and colour registers, the drawing state, the fonts, the mouse
// and pointers, the line editor's settings. State is all of them: it derives from each
// part, so `video.MaxX` names the field as before and a State converts to any one part.
// A function that needs one part takes that part; the primitives that draw take a Canvas
// (video/canvas.h), the planes and the drawing state together.

#include "video/colour_state.h"
#include "video/drawing_state.h"
#include "video/editor_state.h"
#include "video/font_state.h"
#include "video/mode_state.h"
#include "video/plane_state.h"
#include "video/pointer_state.h"

namespace tvl::video {

struct State : ModeState,
               PlaneState,
               ColourState,
               DrawingState,
               FontState,
               PointerState,
               EditorState {};

}  // namespace tvl::video
