#pragma once
// Running dialogs on a real screen (where the window system shows real windows; nothing happens headless): the
// dialog's picture, and the pointer and the keyboard on its controls.

#include "win32/windowing.h"

namespace plat {

// Paints the dialog and its controls and shows the picture in its window.
void PaintDialog(HWND dialog);

// A left-button message of the dialog's loop for the dialog or one of its controls: presses the button under the
// pointer, opens a drop-down list, picks an entry of the open one. True when the message was taken.
bool HandleDialogPointer(HWND dialog, const MSG& message);

// A key of the dialog's loop for its drop-down lists: with a list open, the arrows move the entry pointed at (the list
// scrolls to it), Enter picks it and Escape closes the list; a closed list with the focus steps its selection by the
// arrows and opens on F4. True when the key was taken.
bool HandleDialogListKey(HWND dialog, const MSG& message);

} // namespace plat
