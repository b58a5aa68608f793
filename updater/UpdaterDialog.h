#pragma once
// The updater window: dialog resource 101 with the information page, the status line, the
// two progress bars and the buttons. The run starts as soon as the dialog opens.

#include "updater/UpdaterResources.h"

#include <windows.h>

// The invisible window of the program start, told to end the program when the dialog closes.
void SetProgramWindow(HWND hWnd);

INT_PTR CALLBACK UpdaterDialogProc(HWND hWnd, UINT uiMessage, WPARAM wParam, LPARAM lParam);
