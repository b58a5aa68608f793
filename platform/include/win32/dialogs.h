#pragma once
// Dialogs built in memory and run modally, with the control classes they hold: drop-down
// combo boxes ("COMBOBOX"), static texts ("STATIC") and push buttons ("BUTTON").
//
// Headless, as the window system is: a dialog is a top-level window of the class "#32770"
// and its controls are child windows with their ids; nothing is drawn. Positions and sizes
// of a template are dialog units; the layer turns them into pixels with fixed base units of
// 6 x 12 (a horizontal unit is 6/4 pixel, a vertical one 12/8), whatever the font says, and
// the template's cx and cy give the client size.
//
// Templates are read bounds-checked, so the layer has to know where the memory ends: a
// template must lie in a block from GlobalAlloc (win32/base.h). Only the classic form
// (DLGTEMPLATE) is read; an extended template, one that ends before its last item, a menu or
// a window class of its own, or a control class the layer does not know makes the dialog
// fail (-1). Texts are UTF-16 in the template and become text of the ANSI code page (932), as
// every text through the A functions is.
//
// Tests script what the user does and read the controls through platform/testing/dialogs.h.

#include "win32/base.h"
#include "win32/debug.h"
#include "win32/types.h"
#include "win32/windowing.h"

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// The classic template: this header, then the menu, the class and the caption as UTF-16
// strings (0 for none or the default, 0xFFFF and a number for a number), with DS_SETFONT a
// 16-bit point size and the face name; then each item at a 4-byte boundary: this item header,
// the class (a UTF-16 name, or 0xFFFF and the atom 0x0080 button, 0x0082 static, 0x0085 combo
// box), the text (a string, or 0xFFFF and a number) and a 16-bit creation-data size (0, or
// the size of the data that follows including this word).
#pragma pack(push, 2)
typedef struct
{
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
} DLGTEMPLATE;

typedef struct
{
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
} DLGITEMTEMPLATE;
#pragma pack(pop)
static_assert(sizeof(DLGTEMPLATE) == 18, "the classic template header is 18 bytes");
static_assert(sizeof(DLGITEMTEMPLATE) == 18, "the classic item header is 18 bytes");

typedef DLGTEMPLATE* LPDLGTEMPLATEA;
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;
typedef LPDLGTEMPLATEA LPDLGTEMPLATE;
typedef LPCDLGTEMPLATEA LPCDLGTEMPLATE;

// Dialog styles (the low word of the template's style)
#define DS_3DLOOK 0x0004L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_NOIDLEMSG 0x0100L
#define DS_SETFOREGROUND 0x0200L
#define DS_CENTER 0x0800L

// Combo-box styles; only the drop-down list is offered.
#define CBS_DROPDOWNLIST 0x0003L

// Button styles; BS_DEFPUSHBUTTON marks the button that Enter presses.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L

// Static styles
#define SS_LEFT 0x00000000L

// Combo-box messages
#define CB_ADDSTRING 0x0143
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_RESETCONTENT 0x014B
#define CB_SETCURSEL 0x014E
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_OKAY 0
#define CB_ERR (-1)

// Notifications a control sends its parent in the high word of WM_COMMAND's wParam (the low
// word is the control's id, lParam its window).
#define CBN_SELCHANGE 1
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define BN_CLICKED 0

// Creates the dialog and its controls from the template (the owner hWndParent may be null),
// sends WM_INITDIALOG (wParam the first visible, enabled control with WS_TABSTOP, lParam
// dwInitParam; a non-zero answer gives that control the focus), shows the dialog when the
// template says WS_VISIBLE, and runs a modal message loop on the calling thread until
// EndDialog; then the dialog is destroyed and the EndDialog value returned. -1 when the
// dialog cannot be created (ERROR_INVALID_PARAMETER for a template the layer cannot read).
//
// The procedure sees every message from WM_INITDIALOG on; a zero answer leaves the message
// to the dialog manager: WM_CLOSE (the close box) sends WM_COMMAND IDCANCEL with BN_CLICKED,
// and so does Esc; Enter sends the id of the BS_DEFPUSHBUTTON button, IDOK when there is
// none; anything else goes to DefWindowProcA, except that the dialog is not destroyed by
// WM_CLOSE. A WM_QUIT that the loop meets ends it (posted again for the caller's loop) and
// the dialog answers 0. While idle the loop looks again every millisecond, so each look is a
// turn of the pump (TALVERI_PLATFORM_FRAMES closes a dialog that is the main window).
INT_PTR DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);

// Ends the modal loop once the current message has been handled, with this result. FALSE
// (ERROR_INVALID_WINDOW_HANDLE) for a window that is not a running dialog.
BOOL EndDialog(HWND hDlg, INT_PTR nResult);

// SendMessageA to the dialog's control with that id; 0 when there is none.
LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);

// The combo box's lists: CB_ADDSTRING (lParam the text) appends and answers the index;
// CB_RESETCONTENT empties the list and its selection; CB_SETITEMDATA and CB_GETITEMDATA keep
// a pointer-sized value per entry (CB_ERR for an index out of range); CB_SETCURSEL selects the
// index and answers it, or clears the selection and answers CB_ERR for -1 or an index out of
// range; CB_GETCURSEL answers the selection or CB_ERR; CB_GETCOUNT the number of entries.
// None of them notifies the parent: only the user's actions do.

#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define SendDlgItemMessage SendDlgItemMessageA
