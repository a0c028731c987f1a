#pragma once
// The toolbar as the keyboard dispatcher and the main loop use it: shown while the pointer
// is on the screen (or toggled by "!"), redrawn when the RESET button comes or goes, and a
// click on it read as the action of the button under the pointer.

#include "maps/toolbar.h"

namespace tvl {
struct System;
}

namespace tvl::commands {

inline constexpr int kMapClickAction = 18;

// The pictures the settings call for; `line_mode` asks for the line-mode button alone.
maps::ToolbarRequest ToolbarRequestOf(const System& sys, bool line_mode);
// Shows the toolbar for the current map, the mouse pointer hidden around the drawing.
void ShowPicture(System& sys);
// Takes the toolbar down, the mouse pointer hidden around it when it is drawn.
void HidePicture(System& sys);
// Draws the toolbar again when `time changed` differs from what it was drawn for.
void RefreshPicture(System& sys);
// The "!" action: the user asks for the picture; shown, it goes, else it comes.
void TogglePicture(System& sys);
// A main-loop pass: the toolbar goes when the pointer leaves the screen and comes when it
// enters (unless "!" decided, or the mouse-button mode leaves the toolbar alone).
void PictureFollowsPointer(System& sys);

// The toolbar button under (x, y), 0 to 7, or -1: buttons at 43-pixel steps from x = 149
// plus 8 pixels per byte of picture offset, only in the top 50 rows and while a picture is
// shown.
int ToolbarButtonAt(int x, int y, int picture_offset, bool picture_shown);
// The action of a left or right press at the mouse's click position: the button's action
// from the mouse menu (QUIT is RESET, real time, while the time is changed), else the map
// click. A button press also clears `pending key`.
int MouseClickAction(System& sys);

}  // namespace tvl::commands
