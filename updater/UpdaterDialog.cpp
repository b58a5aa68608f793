#include "updater/UpdaterDialog.h"

#include "updater/UpdateRun.h"
#include "updater/UpdaterActions.h"
#include "updater/UpdaterControls.h"
#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"
#include "updater/VerifyCache.h"

#include <atlhost.h>
#include <exdisp.h>
#include <shlwapi.h>

#include <atomic>
#include <vector>

namespace {

std::atomic<HWND> s_hProgramWindow{nullptr};
// The information page's browser, held from initialisation until the window is destroyed.
IWebBrowser2* s_pkBrowser = nullptr;

void EndProgram()
{
    if (HWND hProgram = s_hProgramWindow.load())
        PostMessageA(hProgram, WM_CLOSE, 0, 0);
}

void Navigate(IWebBrowser2* pkBrowser, const std::string& kAddress)
{
    std::vector<WCHAR> kWide(kAddress.size() + 1, 0);
    if (!kAddress.empty())
        MultiByteToWideChar(CP_ACP, 0, kAddress.c_str(), static_cast<int>(kAddress.size()), kWide.data(),
                            static_cast<int>(kWide.size()));
    BSTR pkAddress = SysAllocString(kWide.data());
    VARIANT kEmpty;
    VariantInit(&kEmpty);
    pkBrowser->Navigate(pkAddress, &kEmpty, &kEmpty, &kEmpty, &kEmpty);
    SysFreeString(pkAddress);
}

// The browser item's control: set up and sent to the information address. False when the
// item holds a control that is not a browser.
bool InitInformationPage(HWND hWnd)
{
    const UINT uiGetControl = RegisterWindowMessageA(ATL_GETCONTROL_MESSAGE);
    auto* pkControl =
        uiGetControl ? reinterpret_cast<IUnknown*>(SendDlgItemMessageA(hWnd, IDC_INFORMATION, uiGetControl, 0, 0))
                     : nullptr;
    if (!pkControl)
        return true; // nothing is shown
    IWebBrowser2* pkBrowser = nullptr;
    if (FAILED(pkControl->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&pkBrowser))) || !pkBrowser)
        return false;
    s_pkBrowser = pkBrowser;
    pkBrowser->put_Resizable(VARIANT_FALSE);
    pkBrowser->put_FullScreen(VARIANT_TRUE);
    pkBrowser->put_RegisterAsDropTarget(VARIANT_FALSE);
    pkBrowser->put_RegisterAsBrowser(VARIANT_FALSE);
    Navigate(pkBrowser, GetUpdaterSettings().m_kInformation);
    return true;
}

void InitUpdaterDialog(HWND hWnd)
{
    HICON hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_UPDATER));
    SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
    if (!PathIsDirectoryA(ScreenshotFolderPath().c_str()))
        EnableControl(IDC_SCREENSHOTS_BUTTON, false);
    if (GetFileAttributesA(DiagnosticsToolPath().c_str()) == INVALID_FILE_ATTRIBUTES)
        EnableControl(IDC_DIAGNOSTICS_BUTTON, false);
    if (!InitInformationPage(hWnd)) {
        MessageBoxA(hWnd, "initialization failed for information window", "ERROR", MB_OK);
        // No run starts, and the program ends as after a close.
        EndDialog(hWnd, 0);
        EndProgram();
        return;
    }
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
        // The cache is deleted once the last run has saved it (UpdateFiles waits for that run first).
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
        EndProgram();
        return TRUE;
    case WM_DESTROY:
        // From now on the worker's changes to the window do nothing.
        SetUpdaterWindow(nullptr);
        if (s_pkBrowser) {
            s_pkBrowser->Release();
            s_pkBrowser = nullptr;
        }
        return TRUE;
    default:
        return FALSE;
    }
}
