#pragma once
// Dialogs built in memory or from the program's resources and run modally, with the control
// classes they hold: drop-down combo boxes ("COMBOBOX"), static texts ("STATIC"), push
// buttons ("BUTTON") and progress bars ("msctls_progress32", <commctrl.h>). A control of a
// class that another area registered (a control host) is created through that class.
//
// Headless, as the window system is: a dialog is a top-level window of the class "#32770"
// and its controls are child windows with their ids; nothing is drawn. Positions and sizes
// of a template are dialog units; the layer turns them into pixels with fixed base units of
// 6 x 12 (a horizontal unit is 6/4 pixel, a vertical one 12/8), whatever the font says, and
// the template's cx and cy give the client size.
//
// Templates are read bounds-checked, so the layer has to know where the memory ends: a
// template must lie in a block from GlobalAlloc (win32/base.h). Both forms are read: the
// classic one (DLGTEMPLATE below) and the extended one (version 1 and signature 0xFFFF, then a
// help id, the extended style, the style, the item count, position and size; the menu, class
// and caption; with DS_SETFONT the point size, weight, italic flag, character set and face;
// each item at a 4-byte boundary with its help id, extended style, style, position, size, a
// 32-bit id, class, text and a 16-bit count of creation-data bytes that follow). A template
// that ends before its last item, a menu or a window class of its own, or a control class that
// is not registered makes the dialog fail (-1). Texts are UTF-16 in the template and become
// text of the ANSI code page (932), as every text through the A functions is. An item's
// WS_DISABLED makes it start disabled, a missing WS_VISIBLE hidden; its extended style is kept.
//
// The controls may be changed from any thread: SetWindowTextA, EnableWindow and the messages
// of SendDlgItemMessageA run on the dialog's thread while its loop pumps (win32/windowing.h),
// and a call on a dialog that has been destroyed fails at once (0, ERROR_INVALID_WINDOW_HANDLE).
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
#define DS_FIXEDSYS 0x0008L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Combo-box styles; only the drop-down list is offered.
#define CBS_DROPDOWNLIST 0x0003L

// Button styles; BS_DEFPUSHBUTTON marks the button that Enter presses.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L

// Static styles; an SS_ICON static shows the system icon its template text numbers (IDI_ERROR, IDI_QUESTION,
// IDI_WARNING, IDI_INFORMATION).
#define SS_LEFT 0x00000000L
#define SS_ICON 0x00000003L
#define SS_TYPEMASK 0x0000001FL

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
// none; Space presses the focused button, Tab moves the focus to the next WS_TABSTOP control
// and the arrow keys from push button to push button (a push button the keys or the pointer
// give the focus becomes the default; on a real screen a drop-down list with the focus takes
// the arrows);
// anything else goes to DefWindowProcA, except that the dialog is not destroyed by
// WM_CLOSE. A WM_QUIT that the loop meets ends it (posted again for the caller's loop) and
// the dialog answers 0. While idle the loop looks again every millisecond, so each look is a
// turn of the pump (TALVERI_PLATFORM_FRAMES closes a dialog that is the main window).
INT_PTR DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);

// Ends the modal loop once the current message has been handled, with this result. FALSE
// (ERROR_INVALID_WINDOW_HANDLE) for a window that is not a running dialog.
BOOL EndDialog(HWND hDlg, INT_PTR nResult);

// SendMessageA to the dialog's control with that id; 0 when there is none (the last error as
// GetDlgItem leaves it).
LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
// SetWindowTextA on the dialog's control with that id; FALSE when there is none.
BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString);

// The combo box's lists: CB_ADDSTRING (lParam the text) appends and answers the index;
// CB_RESETCONTENT empties the list and its selection; CB_SETITEMDATA and CB_GETITEMDATA keep
// a pointer-sized value per entry (CB_ERR for an index out of range); CB_SETCURSEL selects the
// index and answers it, or clears the selection and answers CB_ERR for -1 or an index out of
// range; CB_GETCURSEL answers the selection or CB_ERR; CB_GETCOUNT the number of entries.
// None of them notifies the parent: only the user's actions do.

// Resources. A program here carries no resource section: it adds its resources at start-up
// with AddModuleResourceA, and FindResourceA, LoadResource and LockResource find them by the
// module (null: the program's instance, GetModuleHandleA(NULL)), the type and the name (a
// number through MAKEINTRESOURCEA, or a string compared ignoring ASCII case). The bytes lie
// in a block of their own from GlobalAlloc, so the dialog functions can read a template that
// LockResource gives.
struct HRSRC__;
typedef HRSRC__* HRSRC;

#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)

#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L

// Copies the bytes as the module's resource of that type and name, replacing one there was
// (a handle found before keeps the old bytes). FALSE
// with ERROR_INVALID_PARAMETER for no bytes.
BOOL AddModuleResourceA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, const void* pvData, DWORD cbData);
// Null with ERROR_RESOURCE_TYPE_NOT_FOUND when the module has nothing of the type, with
// ERROR_RESOURCE_NAME_NOT_FOUND when it has the type but not the name.
HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);

// DialogBoxIndirectParamA over the module's RT_DIALOG resource of that name; -1 with the
// FindResourceA error when there is none.
INT_PTR DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam);

// A message number for the name, from 0xC000 to 0xFFFF: the same number for the same name
// (ignoring ASCII case) in the whole process. 0 (ERROR_INVALID_PARAMETER) for a null or empty
// name, or when every number is taken.
UINT RegisterWindowMessageA(LPCSTR lpString);

#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define DialogBoxParam DialogBoxParamA
#define FindResource FindResourceA
#define RegisterWindowMessage RegisterWindowMessageA
#define SendDlgItemMessage SendDlgItemMessageA
#define SetDlgItemText SetDlgItemTextA
