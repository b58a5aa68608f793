#pragma once
// IMM32: the input contexts of windows, their open status and the composition's cancel. Every window has
// its own default context from its creation, with the input method off; the context goes with the window.
// The layer raises no notification of its own: only the test steering, playing the user's input method,
// sends WM_IME_NOTIFY and the composition messages.

#include <windows.h>

struct HIMC__;
typedef HIMC__* HIMC;

#define NI_COMPOSITIONSTR 0x0015
#define CPS_CANCEL 0x0004

#define IMN_CLOSESTATUSWINDOW 0x0001
#define IMN_OPENSTATUSWINDOW 0x0002
#define IMN_CHANGECANDIDATE 0x0003
#define IMN_CLOSECANDIDATE 0x0004
#define IMN_OPENCANDIDATE 0x0005
#define IMN_SETCONVERSIONMODE 0x0006
#define IMN_SETSENTENCEMODE 0x0007
#define IMN_SETOPENSTATUS 0x0008

// The window's current context; null when none is associated (or the window does not exist).
HIMC ImmGetContext(HWND hWnd);
// TRUE; FALSE for a handle that is not a window.
BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC);
// Whether the input method of the context is on; FALSE for a null or unknown context.
BOOL ImmGetOpenStatus(HIMC hIMC);
// TRUE; FALSE for a null or unknown context.
BOOL ImmSetOpenStatus(HIMC hIMC, BOOL fOpen);
// The context the window had (null when none); the window then has hIMC (null detaches).
HIMC ImmAssociateContext(HWND hWnd, HIMC hIMC);
// NI_COMPOSITIONSTR with CPS_CANCEL cancels the composition; FALSE for a null or unknown context.
BOOL ImmNotifyIME(HIMC hIMC, DWORD dwAction, DWORD dwIndex, DWORD dwValue);
