#pragma once
// ATL's control hosting: the window class "AtlAxWin71" whose window creates the control named
// by its text (a class id in braces) and hands it out through the registered message
// "WM_ATLGETCONTROL", and dialogs whose items are such hosts.
//
// The only control known here is the web-browser control (CLSID_WebBrowser, <exdisp.h>); a host
// with any other text holds none. The host keeps one reference to its control and releases it
// when the host window is destroyed. WM_ATLGETCONTROL answers the control's IUnknown without a
// reference of its own (the caller takes one through QueryInterface), or 0 when the host holds
// no control.

#include <atlbase.h>
#include <windows.h>

#define CAXWIN_CLASSNAME "AtlAxWin71"
#define ATL_GETCONTROL_MESSAGE "WM_ATLGETCONTROL"

// Registers the host class (and the message); TRUE also when it is registered already.
BOOL AtlAxWinInit();

// AtlAxWinInit, then the module's dialog resource run modally as DialogBoxParamA does
// (win32/dialogs.h): the EndDialog value, or -1.
INT_PTR AtlAxDialogBoxA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogProc,
                        LPARAM dwInitParam);

#define AtlAxDialogBox AtlAxDialogBoxA
