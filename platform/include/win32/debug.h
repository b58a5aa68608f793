#pragma once
// Debugger output, message boxes and the system's text for an error number.

#include "win32/types.h"

#include <cstdarg>

// Text for an attached debugger. This machine has none: the text is dropped, unless the
// environment variable TALVERI_DEBUG_OUTPUT is set (not empty), in which case it goes to
// standard error unchanged (no line end is added). Tests capture it (platform/testing/debug.h).
void OutputDebugStringA(LPCSTR lpOutputString);

// Message box buttons (the low four bits of the type)
#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_ABORTRETRYIGNORE 0x00000002
#define MB_YESNOCANCEL 0x00000003
#define MB_YESNO 0x00000004
#define MB_RETRYCANCEL 0x00000005
#define MB_CANCELTRYCONTINUE 0x00000006
#define MB_TYPEMASK 0x0000000F
// Icons
#define MB_ICONHAND 0x00000010
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020
#define MB_ICONEXCLAMATION 0x00000030
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0
// Default button
#define MB_DEFBUTTON1 0x00000000
#define MB_DEFBUTTON2 0x00000100
#define MB_DEFBUTTON3 0x00000200
#define MB_DEFBUTTON4 0x00000300
#define MB_DEFMASK 0x00000F00
// Modality and placement
#define MB_APPLMODAL 0x00000000
#define MB_SYSTEMMODAL 0x00001000
#define MB_TASKMODAL 0x00002000
#define MB_SETFOREGROUND 0x00010000
#define MB_TOPMOST 0x00040000

// Answers (the button that closed the box)
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDTRYAGAIN 10
#define IDCONTINUE 11


// Shows a message box owned by hWnd (which may be null) and returns the button chosen. Where
// windows appear on a real screen (win32/windowing.h) the box is a modal window of its own
// (the dialogs area): the caption (a null one as "Error"), the type's icon, the text with its
// line breaks, and the type's buttons; the default button has the focus, Enter or Space
// presses the focused button, the arrow keys and Tab move between the buttons, and Escape or
// the close box answers IDCANCEL where the box has Cancel (IDOK where OK is its only button).
// Headless the box is written as one line "caption: text" to standard error (line breaks in
// the text written as \n) and answered with its default button as Enter would: IDOK for MB_OK
// and MB_OKCANCEL, IDYES for MB_YESNO and MB_YESNOCANCEL, another button when MB_DEFBUTTONn
// picks it; so is a box that cannot be shown. Tests record the boxes and script the answers
// (platform/testing/debug.h), and a scripted box shows no window. An unknown button set
// fails: 0 and ERROR_INVALID_MSGBOX_STYLE.
int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// The system's text for an error number.
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define LANG_NEUTRAL 0x00
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define MAKELANGID(primary, sub) ((((WORD)(sub)) << 10) | (WORD)(primary))

// With FORMAT_MESSAGE_FROM_SYSTEM: writes the English text for dwMessageId, ending in CR LF as
// the platform's texts do, into lpBuffer (nSize characters including the terminator) and
// returns its length without the terminator. An error number given as an HRESULT of the Win32
// facility gives the text of its code; a number without a text of its own gives a generic
// one that names it. Any language is answered in English; lpSource and Arguments are not used
// (the texts have no inserts). Fails (0) with ERROR_INVALID_PARAMETER for another source, any
// other flag (there is no FORMAT_MESSAGE_ALLOCATE_BUFFER) or a null buffer, and with
// ERROR_INSUFFICIENT_BUFFER when the text does not fit (the buffer is then left empty).
DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
                     DWORD nSize, va_list* Arguments);
