#pragma once
// Running dialogs on a real screen (where the window system shows real windows; nothing happens headless): the
// dialog's picture, and the pointer on its controls.

#include "win32/windowing.h"

namespace plat {

// Paints the dialog and its controls and shows the picture in its window.
void PaintDialog(HWND dialog);

// A left-button message of the dialog's loop for the dialog or one of its controls: presses the button under the
// pointer, opens a drop-down list, picks an entry of the open one. True when the message was taken.
bool HandleDialogPointer(HWND dialog, const MSG& message);

} // namespace plat
