#include "updater/UpdaterActions.h"

#include "updater/UpdaterControls.h"
#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"

#include <shellapi.h>
#include <shlwapi.h>
#include <wintrust.h>

#include <cstdio>
#include <vector>

std::string GameFolder()
{
    char acLong[MAX_PATH] = {};
    char acShort[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof(acLong), acLong);
    if (!GetShortPathNameA(acLong, acShort, sizeof(acShort)))
        return acLong;
    return acShort;
}

bool LaunchProgram(const std::string& kFile, const std::string& kParameters, const std::string& kFolder,
                   unsigned uiMask)
{
    SHELLEXECUTEINFOA kInfo = {};
    kInfo.cbSize = sizeof(kInfo);
    kInfo.fMask = uiMask;
    kInfo.lpVerb = "open";
    kInfo.lpFile = kFile.c_str();
    kInfo.lpParameters = kParameters.c_str();
    kInfo.lpDirectory = kFolder.c_str();
    kInfo.nShow = SW_SHOWNORMAL;
    const BOOL bStarted = ShellExecuteExA(&kInfo);
    if (bStarted && kInfo.hProcess)
        CloseHandle(kInfo.hProcess);
    return bStarted != FALSE;
}

std::string GameFolderPath(const std::string& kRelative)
{
    return GameFolder() + "\\" + kRelative;
}

namespace {

// A start from the window, logged as it was asked for.
bool LaunchLogged(const std::string& kFile, const std::string& kParameters, const std::string& kFolder)
{
    const bool bStarted = LaunchProgram(kFile, kParameters, kFolder, SEE_MASK_NOASYNC);
    WriteUpdaterLog("ShellExecuteEx : File = %s, Directory = %s, Parameters = %s\n", kFile.c_str(), kFolder.c_str(),
                    kParameters.c_str());
    return bStarted;
}

// The folder a program runs in: the game folder, or the subfolder that its name gives.
std::string WorkingFolderOf(const std::string& kProgram)
{
    std::vector<char> kFolder(kProgram.begin(), kProgram.end());
    kFolder.push_back('\0');
    PathRemoveFileSpecA(kFolder.data());
    return kFolder[0] ? GameFolderPath(kFolder.data()) : GameFolder();
}

} // namespace

bool StartCheckedProgram(const std::string& kRelative, const std::string& kParameters, const std::string& kFolder,
                         unsigned uiMask)
{
    const std::string kPath = GameFolderPath(kRelative);
    std::vector<char> kChecked(kPath.size() + 1, '\0');
    if (!VerifyProgramSignatureA(kPath.c_str(), kChecked.data(), static_cast<DWORD>(kChecked.size()))) {
        WriteUpdaterLog("Execute : %s has no valid signature of the updater's publisher (error %X), not started\n",
                        kRelative.c_str(), static_cast<unsigned>(GetLastError()));
        return false;
    }
    if (!AllowProgramToRunA(kChecked.data())) {
        WriteUpdaterLog("Execute : %s could not be made runnable (error %u)\n", kRelative.c_str(),
                        static_cast<unsigned>(GetLastError()));
        return false;
    }
    const bool bStarted = uiMask == SEE_MASK_NOASYNC ? LaunchLogged(kChecked.data(), kParameters, kFolder)
                                                     : LaunchProgram(kChecked.data(), kParameters, kFolder, uiMask);
    if (!bStarted) {
        WriteUpdaterLog("Execute : %s could not be started (error %u)\n", kRelative.c_str(),
                        static_cast<unsigned>(GetLastError()));
        return false;
    }
    WriteUpdaterLog("Executing : %s\n", kChecked.data());
    return true;
}

bool StartGame()
{
    const UpdaterSettings& kSettings = GetUpdaterSettings();
    EnableControl(IDC_SETTINGS_BUTTON, false);
    EnableControl(IDC_PLAY_BUTTON, false);
    EnableControl(IDC_FULL_CHECK_BUTTON, false);
    WriteUpdaterLog("StartGame : Execute %s \n", kSettings.m_kClientProgram.c_str());
    StartCheckedProgram(kSettings.m_kClientProgram, "-id " + kSettings.m_kId, WorkingFolderOf(kSettings.m_kClientProgram),
                        SEE_MASK_NOASYNC);
    if (HWND hWnd = GetUpdaterWindow())
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
    return true;
}

bool ExecOption()
{
    const std::string& kProgram = GetUpdaterSettings().m_kSettingsProgram;
    WriteUpdaterLog("ExecOption : Execute %s \n", kProgram.c_str());
    StartCheckedProgram(kProgram, "", WorkingFolderOf(kProgram), SEE_MASK_NOASYNC);
    return true;
}

std::string ScreenshotFolderPath()
{
    return GameFolder() + "\\Screenshot";
}

bool OpenScreenshotFolder()
{
    LaunchLogged("explorer", ScreenshotFolderPath(), "");
    return true;
}

std::string DiagnosticsToolPath()
{
    char acWindows[MAX_PATH] = {};
    GetWindowsDirectoryA(acWindows, sizeof(acWindows));
    char acTool[MAX_PATH + 32];
    std::snprintf(acTool, sizeof(acTool), "%s\\system32\\dxdiag.exe", acWindows);
    return acTool;
}

bool StartDiagnostics()
{
    const std::string kTool = DiagnosticsToolPath();
    if (GetFileAttributesA(kTool.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    // The tool by its full path, in its own folder.
    std::vector<char> kFolder(kTool.begin(), kTool.end());
    kFolder.push_back('\0');
    PathRemoveFileSpecA(kFolder.data());
    return LaunchLogged(kTool, "", kFolder.data());
}
