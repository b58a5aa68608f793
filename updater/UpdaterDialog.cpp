#include "updater/UpdaterDialog.h"

#include "updater/UpdateRun.h"
#include "updater/UpdaterActions.h"
#include "updater/UpdaterControls.h"
#include "updater/UpdaterLog.h"
#include "updater/VerifyCache.h"

#include <shlwapi.h>

#include <atomic>

namespace {

std::atomic<HWND> s_hProgramWindow{nullptr};

void InitUpdaterDialog(HWND hWnd)
{
    HICON hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_UPDATER));
    SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
    if (!PathIsDirectoryA(ScreenshotFolderPath().c_str()))
        EnableControl(IDC_SCREENSHOTS_BUTTON, false);
    if (GetFileAttributesA(DiagnosticsToolPath().c_str()) == INVALID_FILE_ATTRIBUTES)
        EnableControl(IDC_DIAGNOSTICS_BUTTON, false);
    // The information page's control host is not part of this build: item 1019 gives no
    // control, and then nothing is shown.
    UpdateFiles();
}

void OnCommand(int iId)
{
    switch (iId) {
    case IDC_UPDATE_BUTTON:
        if (GetUpdateState() == UPDATE_STATE_RUNNING) {
            EnableControl(IDC_UPDATE_BUTTON, false);
            RequestUpdateCancel();
        } else
            UpdateFiles();
        break;
    case IDC_PLAY_BUTTON:
        StartGame();
        break;
    case IDC_FULL_CHECK_BUTTON:
        DeleteFileA(VERIFY_CACHE_FILE);
        SetFullCheck(true);
        UpdateFiles();
        break;
    case IDC_SETTINGS_BUTTON:
        ExecOption();
        break;
    case IDC_DIAGNOSTICS_BUTTON:
        StartDiagnostics();
        break;
    case IDC_SCREENSHOTS_BUTTON:
        OpenScreenshotFolder();
        break;
    default:
        break;
    }
}

} // namespace

void SetProgramWindow(HWND hWnd)
{
    s_hProgramWindow = hWnd;
}

INT_PTR CALLBACK UpdaterDialogProc(HWND hWnd, UINT uiMessage, WPARAM wParam, LPARAM)
{
    // Remembered from the first message; the last ones of a closing window do not bring it back.
    if (!GetUpdaterWindow() && uiMessage != WM_DESTROY && uiMessage != WM_NCDESTROY)
        SetUpdaterWindow(hWnd);
    switch (uiMessage) {
    case WM_INITDIALOG:
        InitUpdaterDialog(hWnd);
        return TRUE;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        WriteUpdaterLog("Destroying Window : \n");
        EndDialog(hWnd, 1);
        if (HWND hProgram = s_hProgramWindow.load())
            PostMessageA(hProgram, WM_CLOSE, 0, 0);
        return TRUE;
    case WM_DESTROY:
        // From now on the worker's changes to the window do nothing.
        SetUpdaterWindow(nullptr);
        return TRUE;
    default:
        return FALSE;
    }
}
