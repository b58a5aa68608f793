#pragma once
// The common controls the updater's dialog holds: the progress bar ("msctls_progress32").

#include <windows.h>

#define PROGRESS_CLASSA "msctls_progress32"

#define PBS_SMOOTH 0x01

#define PBM_SETRANGE (WM_USER + 1)   // lParam: MAKELPARAM(low, high), 16 bits each
#define PBM_SETPOS (WM_USER + 2)     // answers the old position
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)     // past the top it starts again at the bottom
#define PBM_SETRANGE32 (WM_USER + 6) // wParam low, lParam high
#define PBM_GETRANGE (WM_USER + 7)   // wParam TRUE: the low end, else the high end
#define PBM_GETPOS (WM_USER + 8)
