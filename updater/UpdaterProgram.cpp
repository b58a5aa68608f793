#include "updater/UpdaterProgram.h"

#include "updater/HashList.h"
#include "updater/UpdateRun.h"
#include "updater/UpdaterActions.h"
#include "updater/UpdaterConnection.h"
#include "updater/UpdaterDialog.h"
#include "updater/UpdaterLog.h"
#include "updater/UpdaterResources.h"
#include "updater/UpdaterSettings.h"
#include "updater/VerifyCache.h"

#include <atlhost.h>
#include <shellapi.h>

#include <cstring>

namespace {

HINSTANCE s_hInstance = nullptr;

const char ANOTHER_UPDATE_MESSAGE[] = "another update process is work in progress.";

// Deletes the working copy that the process which started this one may still be running
// from: retried every 200 ms for at most 30 s, then left for the next clean-up.
void DeleteWorkingCopy()
{
    if (GetFileAttributesA(UPDATER_WORKING_COPY) == INVALID_FILE_ATTRIBUTES)
        return;
    const DWORD dwStart = GetTickCount();
    while (!DeleteFileA(UPDATER_WORKING_COPY)) {
        if (GetFileAttributesA(UPDATER_WORKING_COPY) == INVALID_FILE_ATTRIBUTES)
            return;
        if (GetTickCount() - dwStart >= UPDATER_DELETE_LIMIT_MS) {
            WriteUpdaterLog("Couldn't delete %s (error %u), left for the next clean-up.\n", UPDATER_WORKING_COPY,
                            static_cast<unsigned>(GetLastError()));
            return;
        }
        Sleep(UPDATER_DELETE_RETRY_MS);
    }
    WriteUpdaterLog("Deleted temporary files.\n");
}

bool Start(const std::string& kFile, const std::string& kParameters)
{
    return LaunchProgram(kFile, kParameters, GameFolder(), SEE_MASK_NOCLOSEPROCESS);
}

// Waits for a run that outlives the window, at most the receive time-out and a margin,
// running what is sent to this thread meanwhile.
void WaitForWorker()
{
    HANDLE hWorker = GetUpdateWorker();
    if (!hWorker)
        return;
    const DWORD dwStart = GetTickCount();
    MSG kMessage;
    while (WaitForSingleObject(hWorker, 10) == WAIT_TIMEOUT) {
        if (GetTickCount() - dwStart >= UPDATER_INTERNET_TIMEOUT_MS + UPDATER_WORKER_MARGIN_MS) {
            WriteUpdaterLog("Execute : the update run did not end in time\n");
            return;
        }
        while (PeekMessageA(&kMessage, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&kMessage);
    }
}

void RunMessageLoop()
{
    MSG kMessage;
    while (GetMessageA(&kMessage, nullptr, 0, 0) > 0) {
        TranslateMessage(&kMessage);
        DispatchMessageA(&kMessage);
    }
}

} // namespace

int RestartUpdater(HANDLE hMutex, const std::string& kKeptArguments)
{
    const bool bRestart = IsSelfUpdated();
    const std::string kParameters = (bRestart ? "/R " : "/C ") + kKeptArguments;
    if (bRestart)
        WriteUpdaterLog("Execute : Execute patch again cause patcher was update.\n");
    else
        WriteUpdaterLog("Execute : Cleaning temporary files.\n");
    if (hMutex) {
        ReleaseMutex(hMutex);
        CloseHandle(hMutex);
    }
    if (bRestart) {
        // The replaced updater runs only with the publisher's signature.
        StartCheckedProgram(UPDATER_PROGRAM, kParameters, GameFolder(), SEE_MASK_NOCLOSEPROCESS);
        return UPDATER_EXIT_RESTART;
    }
    Start(GameFolderPath(UPDATER_PROGRAM), kParameters);
    return 0;
}

LRESULT CALLBACK HiddenWindowProc(HWND hWnd, UINT uiMessage, WPARAM wParam, LPARAM lParam)
{
    switch (uiMessage) {
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hWnd, uiMessage, wParam, lParam);
    }
}

INT_PTR RunUpdaterDialog(HINSTANCE hInstance)
{
    CComModule kModule;
    kModule.Init(nullptr, hInstance);
    INT_PTR iResult = -1;
    if (!AtlAxWinInit())
        WriteUpdaterLog("AtlAxWinInit() : Code = %u\n", static_cast<unsigned>(GetLastError()));
    else if ((iResult = AtlAxDialogBox(hInstance, MAKEINTRESOURCEA(IDD_UPDATER), nullptr, UpdaterDialogProc, 0)) == -1)
        WriteUpdaterLog("DialogBox() : Code = %u\n", static_cast<unsigned>(GetLastError()));
    kModule.Term();
    return iResult;
}

int RunUpdaterProgram(HINSTANCE hInstance, const char* pcCommandLine)
{
    // The session log ends with the program.
    struct LogCloser
    {
        ~LogCloser() { CloseUpdaterLog(); }
    } kCloseLog;
    s_hInstance = hInstance;
    if (!RegisterUpdaterResources(hInstance))
        WriteUpdaterLog("TalveriUpdate : the window's resources could not be added (error %u)\n",
                        static_cast<unsigned>(GetLastError()));
    const char* pcLine = pcCommandLine ? pcCommandLine : "";
    ResetUpdaterSettings();
    ResetUpdateRun();
    GetVerifyCache().clear();
    GetUpdateFileSet().clear();
    GetDeleteFileSet().clear();

    ScanSettingsFileSwitch(pcLine);
    LoadUpdaterSettings();
    const CommandLineAction kAction = ApplyCommandLine(pcLine);
    std::string kKeptArguments = pcLine;
    if (kAction.m_bCleanup) {
        WriteUpdaterLog("Delete temporary files to close.\n");
        DeleteWorkingCopy();
        return 0;
    }
    if (kAction.m_bRestart) {
        WriteUpdaterLog("Delete temporary files to reboot.\n");
        DeleteWorkingCopy();
        kKeptArguments = kAction.m_kKeptArguments;
    }

    WNDCLASSA kClass = {};
    kClass.style = CS_VREDRAW | CS_HREDRAW | CS_BYTEALIGNCLIENT;
    kClass.lpfnWndProc = HiddenWindowProc;
    kClass.hInstance = hInstance;
    kClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    kClass.lpszClassName = UPDATER_WINDOW_CLASS;
    if (!RegisterClassA(&kClass))
        return -1;
    HWND hHidden = CreateWindowExA(0, UPDATER_WINDOW_CLASS, UPDATER_WINDOW_CLASS, 0, 0, 0, 0, 0, nullptr, nullptr,
                                   hInstance, nullptr);
    SetProgramWindow(hHidden);
    char acOwn[512] = {};
    GetWindowModuleFileNameA(hHidden, acOwn, sizeof(acOwn));
    const char* pcName = acOwn;
    for (const char* pc = acOwn; *pc; ++pc)
        if (*pc == '\\' || *pc == '/')
            pcName = pc + 1;

    int iExitCode = 0;
    if (pcName[0] != '_') {
        // The launcher.
        WriteUpdaterLog("Execute : Copying Patcher( %s to %s).\n", acOwn, UPDATER_WORKING_COPY);
        if (!CopyFileA(acOwn, UPDATER_WORKING_COPY, FALSE)) {
            WriteUpdaterLog("Error CopyFile() : Already exists same application \n");
            MessageBoxA(nullptr, ANOTHER_UPDATE_MESSAGE, "ERROR", MB_TOPMOST | MB_ICONERROR);
            DestroyWindow(hHidden);
        } else {
            InitUpdaterLog();
            Start(GameFolderPath(UPDATER_WORKING_COPY), kKeptArguments);
            WriteUpdaterLog("Executing : %s\n", UPDATER_WORKING_COPY);
            SendMessageA(hHidden, WM_CLOSE, 0, 0);
            RunMessageLoop();
        }
    } else {
        // The working copy.
        HANDLE hMutex = CreateMutexA(nullptr, TRUE, UPDATER_MUTEX);
        if (hMutex && GetLastError() == ERROR_ALREADY_EXISTS) {
            WriteUpdaterLog("Detect CreateMutex() : Already exists same application \n");
            MessageBoxA(nullptr, ANOTHER_UPDATE_MESSAGE, "ERROR", MB_TOPMOST | MB_ICONERROR);
            CloseHandle(hMutex);
            hMutex = nullptr;
        } else if (hMutex) {
            if (RunUpdaterDialog(hInstance) != -1)
                RunMessageLoop();
            // A run still going is asked to stop; its calls on the closed window fail at once.
            RequestUpdateCancel();
            WaitForWorker();
            CloseUpdaterConnection();
        }
        DestroyWindow(hHidden);
        iExitCode = RestartUpdater(hMutex, kKeptArguments);
    }
    // Drain what the window left, so that a later run in this process starts clean.
    MSG kMessage;
    while (PeekMessageA(&kMessage, nullptr, 0, 0, PM_REMOVE)) {
    }
    SetProgramWindow(nullptr);
    UnregisterClassA(UPDATER_WINDOW_CLASS, hInstance);
    ResetUpdateRun();
    return iExitCode;
}
