#pragma once
// Windows, window classes and procedures, message queues, the cursor and the screen.
//
// The window system runs headless: a window has a position, a client size, a text, a style,
// a visible, minimised, enabled and active state, and nothing is ever drawn (no WM_PAINT is
// generated). Every thread that creates a window or calls a message function gets a message
// queue of its own; a window belongs to the thread that created it. When that thread ends,
// its windows go away without messages and its queue with them.
//
// Sizes: the size given at creation is the window's outer size; the client area is what is
// left inside the frame that AdjustWindowRectEx adds for the window's styles (so a window
// made from an adjusted rectangle has exactly the client size that was adjusted). Frame
// metrics: border 1, dialog frame 3, sizing frame 4, client edge 2, static edge 1, caption
// 19 and menu bar 19 pixels. A minimised window keeps its position but has an empty client
// rectangle until it is restored.
//
// The program's main window is the window or dialog the player sees: the first top-level
// window shown (created with WS_VISIBLE or shown later). Until one is shown, the first
// top-level window created stands in for it; a stand-in that has never been shown (a
// program's invisible message window) gives way to the first window shown, whose turns then
// count from 0. The layer's setting TALVERI_PLATFORM_FRAMES=N (an environment variable, read
// when the main window is created or takes the stand-in's place) lets a program run
// unattended: each call of PeekMessageA or GetMessageA on the main window's thread is one turn
// of its message pump, and when the N-th turn begins WM_CLOSE is posted to the main window
// (once), so that this turn or a later one finds it behind what was posted before. Unset,
// empty, 0 or not a whole number: the window is never closed this way.
// Tests set the number and read the turns through platform/testing/windowing.h.
//
// CreateWindow, PostMessage, SendMessage and GetMessage have no names without "A" here: the
// code gives those names to its own functions, so calls of the platform's are written with A.

#include "win32/types.h"

// Handles of the window system's objects: distinct types, none of them a HANDLE (a cursor is
// an icon, as on the platform).
struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HMENU__;
typedef HMENU__* HMENU;
struct HDC__;
typedef HDC__* HDC;
typedef void* HGDIOBJ;
typedef WORD ATOM;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagPOINT
{
    LONG x;
    LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagRECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagSIZE
{
    LONG cx;
    LONG cy;
} SIZE, *PSIZE, *LPSIZE;

typedef struct tagMSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *PMSG, *LPMSG;

typedef struct tagWNDCLASSA
{
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASSA, *PWNDCLASSA, *LPWNDCLASSA;

typedef struct tagWNDCLASSEXA
{
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
} WNDCLASSEXA, *PWNDCLASSEXA, *LPWNDCLASSEXA;

typedef struct tagCREATESTRUCTA
{
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA;

typedef WNDCLASSA WNDCLASS;
typedef WNDCLASSEXA WNDCLASSEX;
typedef CREATESTRUCTA CREATESTRUCT;
typedef LPCREATESTRUCTA LPCREATESTRUCT;

// Resource names and class atoms given as small numbers in a name's place.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define MAKEINTATOM(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))

#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
#define GET_WHEEL_DELTA_WPARAM(w) ((short)HIWORD(w))
#define WHEEL_DELTA 120

// Error numbers of this area (GetLastError)
#define ERROR_MESSAGE_SYNC_ONLY 1159L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_WINDOW_OF_OTHER_THREAD 1408L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_CONTROL_ID_NOT_FOUND 1421L
#define ERROR_INVALID_THREAD_ID 1444L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_NOT_ENOUGH_QUOTA 1816L

// Messages
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_INPUTLANGCHANGE 0x0051
#define WM_CONTEXTMENU 0x007B
#define WM_DISPLAYCHANGE 0x007E
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0109
#define WM_IME_STARTCOMPOSITION 0x010D
#define WM_IME_ENDCOMPOSITION 0x010E
#define WM_IME_COMPOSITION 0x010F
#define WM_IME_KEYLAST 0x010F
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_XBUTTONDOWN 0x020B
#define WM_XBUTTONUP 0x020C
#define WM_XBUTTONDBLCLK 0x020D
#define WM_MOUSEHWHEEL 0x020E
#define WM_MOUSELAST 0x020E
#define WM_SIZING 0x0214
#define WM_CAPTURECHANGED 0x0215
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_IME_SETCONTEXT 0x0281
#define WM_IME_NOTIFY 0x0282
#define WM_IME_CONTROL 0x0283
#define WM_IME_COMPOSITIONFULL 0x0284
#define WM_IME_SELECT 0x0285
#define WM_IME_CHAR 0x0286
#define WM_IME_REQUEST 0x0288
#define WM_IME_KEYDOWN 0x0290
#define WM_IME_KEYUP 0x0291
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_IME_NOTIFY: wParam
#define IMN_CLOSESTATUSWINDOW 0x0001
#define IMN_OPENSTATUSWINDOW 0x0002
#define IMN_CHANGECANDIDATE 0x0003
#define IMN_CLOSECANDIDATE 0x0004
#define IMN_OPENCANDIDATE 0x0005
#define IMN_SETCONVERSIONMODE 0x0006
#define IMN_SETSENTENCEMODE 0x0007
#define IMN_SETOPENSTATUS 0x0008
#define IMN_SETCANDIDATEPOS 0x0009
#define IMN_SETCOMPOSITIONFONT 0x000A
#define IMN_SETCOMPOSITIONWINDOW 0x000B
#define IMN_SETSTATUSWINDOWPOS 0x000C
#define IMN_GUIDELINE 0x000D
#define IMN_PRIVATE 0x000E

// WM_SIZE: wParam
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define SIZE_MAXSHOW 3
#define SIZE_MAXHIDE 4

// WM_ACTIVATE: LOWORD(wParam); HIWORD(wParam) is non-zero when the window is minimised
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SYSCOMMAND: wParam
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120

// WM_SETICON and WM_GETICON: wParam
#define ICON_SMALL 0
#define ICON_BIG 1
#define ICON_SMALL2 2

// WM_NCHITTEST results
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2

// Mouse messages: wParam key flags
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Virtual keys (WM_KEYDOWN wParam); letters and digits are their upper-case ASCII codes
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_KANA 0x15
#define VK_KANJI 0x19
#define VK_ESCAPE 0x1B
#define VK_CONVERT 0x1C
#define VK_NONCONVERT 0x1D
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B

// Window styles
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_TILED WS_OVERLAPPED
#define WS_ICONIC WS_MINIMIZE
#define WS_SIZEBOX WS_THICKFRAME
#define WS_CHILDWINDOW WS_CHILD
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_TILEDWINDOW WS_OVERLAPPEDWINDOW
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

// Extended window styles
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_MDICHILD 0x00000040L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
#define WS_EX_LEFT 0x00000000L
#define WS_EX_RTLREADING 0x00002000L
#define WS_EX_LTRREADING 0x00000000L
#define WS_EX_LEFTSCROLLBAR 0x00004000L
#define WS_EX_RIGHTSCROLLBAR 0x00000000L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_NOACTIVATE 0x08000000L
#define WS_EX_OVERLAPPEDWINDOW (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)
#define WS_EX_PALETTEWINDOW (WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST)

// Class styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS 0x4000

// ShowWindow commands
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
#define SW_FORCEMINIMIZE 11
#define SW_MAX 11

// PeekMessageA: wRemoveMsg
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Get/SetWindowLong(Ptr) indexes; an index of 0 or above reads the window's extra bytes
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_ID (-12)
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWLP_USERDATA (-21)

#define CW_USEDEFAULT ((int)0x80000000)

// SetWindowPos
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)(LONG_PTR)-1)
#define HWND_NOTOPMOST ((HWND)(LONG_PTR)-2)
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_ASYNCWINDOWPOS 0x4000

// GetSystemMetrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_MOUSEPRESENT 19
#define SM_SWAPBUTTON 23
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CMOUSEBUTTONS 43
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXMAXIMIZED 61
#define SM_CYMAXIMIZED 62
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80

// GetStockObject
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// The system's cursors and icons (LoadCursorA and LoadIconA with no instance)
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)
#define IDC_HELP MAKEINTRESOURCEA(32651)
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)
#define IDI_WINLOGO MAKEINTRESOURCEA(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// Classes. Names are compared ignoring ASCII case; a class belongs to the whole process,
// whichever instance registers it. The name is 1 to 256 characters, the extra bytes 0 to 4096
// each. A second registration of a name fails with ERROR_CLASS_ALREADY_EXISTS. The atom
// returned names the class too (MAKEINTATOM) wherever a class name is taken.
ATOM RegisterClassA(const WNDCLASSA* lpWndClass);
// cbSize must be sizeof(WNDCLASSEXA).
ATOM RegisterClassExA(const WNDCLASSEXA* lpWndClass);
// Fails with ERROR_CLASS_DOES_NOT_EXIST, or ERROR_CLASS_HAS_WINDOWS while a window of the
// class exists.
BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance);
// The class name of a window, cut to nMaxCount - 1 characters; the length copied.
int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount);

// Creation sends WM_NCCREATE (FALSE fails the creation), WM_CREATE (-1 fails it, after
// WM_DESTROY and WM_NCDESTROY), then WM_SIZE and WM_MOVE, all with the CREATESTRUCTA; with
// WS_VISIBLE the window is then shown as by ShowWindow(SW_SHOW). DefWindowProcA's WM_NCCREATE
// sets the window text. A top-level window without WS_POPUP gets WS_CAPTION and
// WS_CLIPSIBLINGS. With WS_CHILD, hWndParent is the parent (required) and hMenu the child's
// id; otherwise hWndParent is the owner. CW_USEDEFAULT places a top-level window at 0, 0 and
// sizes it to three quarters of the screen. Unknown class: ERROR_CANNOT_FIND_WND_CLASS.
HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                     int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
inline HWND CreateWindowA(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                          HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    return CreateWindowExA(0, lpClassName, lpWindowName, dwStyle, X, Y, nWidth, nHeight, hWndParent, hMenu, hInstance,
                           lpParam);
}

// Only the window's own thread destroys it (else ERROR_ACCESS_DENIED). Windows it owns go
// first; then WM_DESTROY goes to the window and after it to its children (which still exist
// while the parent handles it), and WM_NCDESTROY to each child before its parent; then the
// handles are gone and the messages posted to them with them.
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
// The parent of a child window; the owner of a top-level window.
HWND GetParent(HWND hWnd);
HWND GetDesktopWindow();
// The id of the window's thread; the process id through lpdwProcessId when it is not null.
DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);

// Children with an id, as dialogs hold their controls.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
// Returns non-zero when the window was disabled before. A change sends WM_ENABLE; a disabled
// window loses the keyboard focus.
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);

// The default procedure: WM_CLOSE destroys the window; WM_NCCREATE sets the text from the
// CREATESTRUCTA and answers TRUE; WM_SETTEXT, WM_GETTEXT (wParam is the buffer size with the
// terminator) and WM_GETTEXTLENGTH work on the window's text; WM_ACTIVATE to an active window
// that is not minimised gives it the focus; WM_SYSKEYDOWN of F4 with Alt held (lParam bit
// 29) sends WM_SYSCOMMAND SC_CLOSE; WM_SYSCOMMAND SC_CLOSE sends WM_CLOSE, SC_MINIMIZE,
// SC_MAXIMIZE and SC_RESTORE show the window so; WM_SETICON and WM_GETICON keep the icons;
// WM_SETCURSOR asks the parent first and in the client area sets the class cursor (TRUE);
// WM_NCHITTEST answers HTCLIENT, WM_NCACTIVATE TRUE. Everything else answers 0.
LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// GWLP_USERDATA, GWLP_WNDPROC (setting it subclasses the window), GWL_STYLE, GWL_EXSTYLE,
// GWLP_ID, GWLP_HINSTANCE, GWLP_HWNDPARENT, and offsets into the window's extra bytes (a
// value that does not fit in them: ERROR_INVALID_INDEX). Set returns the previous value and,
// as the platform does, does not clear the last error when that is 0. Setting GWL_STYLE
// changes the state its bits stand for (visible, disabled, minimised) without messages.
LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
LONG GetWindowLongA(HWND hWnd, int nIndex);
LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong);

// Text: through WM_SETTEXT and WM_GETTEXT, sent to the window (so from another thread they
// wait until the window's thread runs them). GetWindowTextA cuts the text to nMaxCount - 1
// characters and returns the length copied.
BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString);
int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
int GetWindowTextLengthA(HWND hWnd);

// Showing. Returns non-zero when the window was visible before. A change of visibility sends
// WM_SHOWWINDOW. SW_SHOW, SW_SHOWNORMAL, SW_SHOWDEFAULT, SW_RESTORE, SW_SHOWMAXIMIZED and
// SW_SHOWMINIMIZED activate a top-level window (WM_ACTIVATEAPP when the program was in the
// background, WM_ACTIVATE, WM_SETFOCUS); SW_SHOWNA, SW_SHOWNOACTIVATE, SW_MINIMIZE and
// SW_SHOWMINNOACTIVE do not, and hiding or minimising the active window that way puts the
// program in the background. Minimising sends WM_SIZE SIZE_MINIMIZED (lParam 0); restoring
// and maximising send WM_SIZE with SIZE_RESTORED or SIZE_MAXIMIZED and the client size. A
// maximised window's client area is the screen below its caption; restoring brings back the
// rectangle it had before.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
// Nothing is ever invalid in the headless layer: no WM_PAINT. TRUE for a window.
BOOL UpdateWindow(HWND hWnd);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
// The window and every parent have WS_VISIBLE.
BOOL IsWindowVisible(HWND hWnd);

// Activation. The program is in the foreground while one of its windows is active; another
// program can take the foreground (platform/testing/windowing.h). SetForegroundWindow
// activates the window's top-level window and brings the program to the foreground.
// GetForegroundWindow is null while the program is in the background. GetActiveWindow and
// GetFocus answer only for windows of the calling thread.
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hWnd);
HWND GetActiveWindow();
// Sends WM_KILLFOCUS to the window that had the focus and WM_SETFOCUS to the new one, after
// activating its top-level window; null takes the focus away. Returns the previous focus
// window. A window of another thread: null, ERROR_ACCESS_DENIED.
HWND SetFocus(HWND hWnd);
HWND GetFocus();

// Geometry. Top-level windows are placed in screen coordinates, children in their parent's
// client coordinates. A change of size sends WM_SIZE (SIZE_RESTORED, client size), a change of
// the client's position WM_MOVE.
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
// hWndInsertAfter HWND_TOPMOST and HWND_NOTOPMOST set and clear WS_EX_TOPMOST; other
// stacking is not kept. Without SWP_NOACTIVATE a visible top-level window is activated.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
// Grows a client rectangle to the window rectangle for these styles (see the frame metrics
// above); WS_CAPTION counts only when both of its bits are set.
BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);

// The cursor: a position on the screen (clamped to it) and a display count starting at 0.
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int X, int Y);
int ShowCursor(BOOL bShow);
// The cursor shape last set; returns the previous one. Nothing is shown.
HCURSOR SetCursor(HCURSOR hCursor);
// Milliseconds; 500 unless the tests set another.
UINT GetDoubleClickTime();

// The screen size (settable by tests, 1920 x 1080 by default), the frame metrics above, and
// 0 for what the layer does not know.
int GetSystemMetrics(int nIndex);

// Stock objects, cursors and icons are tokens: distinct, stable, never drawn. LoadCursorA and
// LoadIconA with no instance know the system's IDC_ and IDI_ names (others fail with
// ERROR_RESOURCE_NAME_NOT_FOUND); with an instance, any name or number gives that resource's
// token, the same one each time.
HGDIOBJ GetStockObject(int i);
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);

// The program's file: GetModuleFileNameA(NULL, ...) for any window.
UINT GetWindowModuleFileNameA(HWND hwnd, LPSTR pszFileName, UINT cchFileNameMax);

// Message queues.
//
// PostMessageA puts a message at the end of the queue of the window's thread (a null window:
// the calling thread's own queue, as a thread message), with the tick count (GetTickCount)
// and the cursor position of the moment. A queue holds at most 10000 posted messages
// (ERROR_NOT_ENOUGH_QUOTA). PostThreadMessageA needs a thread that has a queue
// (ERROR_INVALID_THREAD_ID).
BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
// Flags the calling thread's queue: WM_QUIT is retrieved once no posted message is left.
void PostQuitMessage(int nExitCode);

// On the window's own thread the procedure runs at once. From another thread the message
// waits in the window thread's queue until that thread pumps (GetMessageA, PeekMessageA,
// WaitMessage, or its own SendMessageA, which runs sent messages while it waits), and the
// sender waits until it has run, running the messages sent to its own thread meanwhile. A
// wait that outlasts the tests' bound fails: 0, ERROR_TIMEOUT, and the message is withdrawn
// when it has not started.
LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// Both run the messages sent from other threads first, then retrieve the first posted message
// that passes the filter: hWnd null takes every message of the thread, (HWND)-1 only thread
// messages, a window its messages and its children's; wMsgFilterMin and wMsgFilterMax 0 take
// every message number, else the range. WM_QUIT passes every filter. Each call is a turn of
// the pump (see TALVERI_PLATFORM_FRAMES above).
//
// GetMessageA waits for a message: 0 for WM_QUIT, 1 for another, -1 when hWnd is not a window
// of the calling thread (ERROR_INVALID_WINDOW_HANDLE). When the tests' bound is set and the
// wait outlasts it, WM_QUIT is made up so that the loop ends: 0, ERROR_TIMEOUT.
BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
// FALSE when no message passes; PM_NOREMOVE leaves the message in the queue.
BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// WM_KEYDOWN and WM_SYSKEYDOWN of a letter, digit, space, Enter, Backspace, Tab or Escape put
// WM_CHAR or WM_SYSCHAR first in the queue (letters in lower case, as with no modifier held).
// Non-zero for the four key messages.
BOOL TranslateMessage(const MSG* lpMsg);
// Calls the procedure of the message's window (which must be the calling thread's) and
// returns its result; a thread message (null window) is not dispatched (0).
LRESULT DispatchMessageA(const MSG* lpMsg);
// Returns once the queue holds a posted message or the quit flag, or after running messages
// sent from other threads. FALSE with ERROR_TIMEOUT when the tests' bound passes first.
BOOL WaitMessage();

#define RegisterClass RegisterClassA
#define RegisterClassEx RegisterClassExA
#define UnregisterClass UnregisterClassA
#define GetClassName GetClassNameA
#define CreateWindowEx CreateWindowExA
#define DefWindowProc DefWindowProcA
#define CallWindowProc CallWindowProcA
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA
#define SetWindowText SetWindowTextA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
#define LoadIcon LoadIconA
#define LoadCursor LoadCursorA
#define GetWindowModuleFileName GetWindowModuleFileNameA
#define PostThreadMessage PostThreadMessageA
#define PeekMessage PeekMessageA
#define DispatchMessage DispatchMessageA
