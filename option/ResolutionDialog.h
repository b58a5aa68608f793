#pragma once
// The display-settings dialog: its template in memory, its procedure and the three lists it
// fills from the display system and the outside options.
//
// Mode (1001) holds "Windowed" (item data 0) and "Full screen" (1). Adapter (1000) lists each
// adapter whose hardware device could be read and, windowed, can render in a window; each
// entry carries its adapter record. Resolution (1002) lists the current adapter's modes of
// 800 x 600, 1024 x 768 and 1280 x 1024 at 32 bits (and 16 bits in full screen); each entry
// carries its mode record. Each list preselects what "OutsideOption.txt" holds, or its first
// entry.

#include "option/DisplaySystemDesc.h"

#include <windows.h>

#include <string>

// The ids of the dialog's lists.
constexpr int IDC_RESOLUTION_ADAPTER = 1000;
constexpr int IDC_RESOLUTION_MODE = 1001;
constexpr int IDC_RESOLUTION_LIST = 1002;

// The template's size: the buffer is this long whatever the items take.
constexpr size_t RESOLUTION_TEMPLATE_SIZE = 900;

// The dialog's state, one for the process: the dialog is modal and shown once.
struct ResolutionDialogState
{
    const DisplaySystemDesc* m_pkSystem = nullptr;
    bool m_bFullScreen = false;
    const DisplayAdapterDesc* m_pkAdapter = nullptr;
    // The current adapter's hardware device while it is valid.
    const DisplayDeviceDesc* m_pkDevice = nullptr;
    const DisplayModeDesc* m_pkMode = nullptr;
    // True from the end of the initialisation until the dialog closes; until then the lists'
    // notifications are ignored.
    bool m_bInitialized = false;
};

ResolutionDialogState& GetResolutionDialogState();

// The adapter's description text, at most its 512 characters.
std::string GetAdapterDescription(const DisplayAdapterDesc* pkAdapter);

// A zero-filled block of RESOLUTION_TEMPLATE_SIZE bytes from GlobalAlloc holding the classic
// template; the caller frees it with GlobalFree. Null when the memory cannot be had.
DLGTEMPLATE* BuildResolutionDialogTemplate();

INT_PTR CALLBACK ResolutionDialogProc(HWND hDlg, UINT uiMessage, WPARAM wParam, LPARAM lParam);

// Refill the Adapter and the Resolution list (and set the current adapter and mode).
void FillAdapterCombo(HWND hDlg);
void FillResolutionCombo(HWND hDlg);

// The current adapter (and its device), or the current mode, become the record of the list's
// selected entry; true when it changed. With no selection both answer true: the adapter stays
// (its device becomes none), the mode becomes none.
bool ReadAdapterSelection(HWND hDlg);
bool ReadResolutionSelection(HWND hDlg);
