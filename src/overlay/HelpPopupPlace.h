#pragma once
#include "platform/IDesktop.h"

// Where a help pop-up of width w and height h goes for the cursor at (x, y) on the work
// area of the screen under the cursor: centred below the cursor, above it when there is no
// room below, and always inside the work area, on the left as on the right.
plat::Rect PlaceHelpPopup(int x, int y, int w, int h, const plat::Rect& workArea);

// Where the help pop-up of a sheet's cell goes (the cell's rectangle on the screen): below
// the cell, else above it, else beside it (right, then left), so that it never covers the
// cell it explains; always inside the work area.
plat::Rect PlaceHelpPopupBeside(const plat::Rect& cell, int w, int h, const plat::Rect& workArea);
