#pragma once
// The common controls the updater's dialog holds: the progress bar ("msctls_progress32"),
// a control class of the dialogs area (win32/dialogs.h).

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

// PBM_SETRANGE and PBM_SETRANGE32 answer the old range, 16 bits each end (MAKELONG(low,
// high)); PBM_SETPOS, PBM_DELTAPOS and PBM_STEPIT the old position, PBM_SETSTEP the old step.
// A position is kept within the range. PBM_GETRANGE fills the PBRANGE that lParam points to
// (when not null) and answers the low end for wParam TRUE, else the high end. A new bar has
// the range 0 to 100, the step 10 and the position 0.
typedef struct
{
    int iLow;
    int iHigh;
} PBRANGE, *PPBRANGE;
