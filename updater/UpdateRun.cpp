#include "updater/UpdateRun.h"

#include "updater/HashList.h"
#include "updater/LocalFileReader.h"
#include "updater/UpdaterConnection.h"
#include "updater/UpdaterControls.h"
#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"
#include "updater/VerifyCache.h"

#include <imagehlp.h>
#include <process.h>
#include <shlwapi.h>
#include <wincrypt.h>
#include <wininet.h>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// "Error" in the system code page.
const char JAPANESE_ERROR_CAPTION[] = "\x83\x47\x83\x89\x81\x5B";
const char CONNECTION_CLOSED_MESSAGE[] = "server connection has been closed.\nplease execute this program after while.";

std::atomic<int> s_iUpdateState{UPDATE_STATE_IDLE};
std::atomic<bool> s_bSelfUpdated{false};
std::atomic<bool> s_bFullCheck{false};
HANDLE s_hWorker = nullptr;

void ShowError(const char* pcText, const char* pcCaption)
{
    MessageBoxA(GetUpdaterWindow(), pcText, pcCaption, MB_TOPMOST | MB_ICONERROR);
}

// "error occured while processing ..." with the system's text for the error.
void ShowSystemError(const char* pcPath, DWORD dwError)
{
    char acSystem[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwError,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), acSystem, sizeof(acSystem), nullptr);
    char acText[UPDATER_MESSAGE_SIZE];
    std::snprintf(acText, sizeof(acText), "error occured while processing %s\nerror messages below:\n\n %s ", pcPath,
                  acSystem);
    ShowError(acText, "ERROR");
}

// "%s %d / %d \n%s" (verb, index, count, path), put together piece by piece: it is set once
// for every entry of a pass. Cut, as snprintf would, to what the buffer holds.
void SetProgressText(const char* pcVerb, size_t stIndex, size_t stCount, const std::string& kPath)
{
    if (!GetUpdaterWindow())
        return; // no control to show it
    char acText[UPDATER_MESSAGE_SIZE];
    size_t stUsed = 0;
    auto Append = [&](const char* pcPiece, size_t stLength) {
        const size_t stTaken = std::min(stLength, sizeof(acText) - 1 - stUsed);
        std::memcpy(acText + stUsed, pcPiece, stTaken);
        stUsed += stTaken;
    };
    auto AppendNumber = [&](size_t stValue) {
        char acDigits[16];
        const auto kDone = std::to_chars(acDigits, acDigits + sizeof(acDigits), static_cast<int>(stValue));
        Append(acDigits, static_cast<size_t>(kDone.ptr - acDigits));
    };
    Append(pcVerb, std::strlen(pcVerb));
    Append(" ", 1);
    AppendNumber(stIndex);
    Append(" / ", 3);
    AppendNumber(stCount);
    Append(" \n", 2);
    Append(kPath.c_str(), std::strlen(kPath.c_str()));
    acText[stUsed] = '\0';
    SetControlText(IDC_STATUS_TEXT, acText);
}

bool IsCancelRequested()
{
    return GetUpdateState() == UPDATE_STATE_CANCEL;
}

// A decimal size text of the list, within 0 .. UPDATE_FILE_SIZE_MAX.
bool ReadListedSize(const std::string& kText, uint64_t& ullSize)
{
    if (kText.empty())
        return false;
    uint64_t ullValue = 0;
    for (char c : kText) {
        if (c < '0' || c > '9')
            return false;
        ullValue = ullValue * 10u + static_cast<uint64_t>(c - '0');
        if (ullValue > UPDATE_FILE_SIZE_MAX)
            return false;
    }
    ullSize = ullValue;
    return true;
}

// The note of the temporary file in flight: its path, alone.
void NoteTemporary(const std::string& kTemporary)
{
    HANDLE hNote =
        CreateFileA(UPDATE_TEMPORARY_NOTE, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD dwWritten = 0;
    bool bWritten = hNote != INVALID_HANDLE_VALUE &&
                    WriteFile(hNote, kTemporary.data(), static_cast<DWORD>(kTemporary.size()), &dwWritten, nullptr) &&
                    dwWritten == kTemporary.size();
    if (hNote != INVALID_HANDLE_VALUE)
        bWritten = CloseHandle(hNote) && bWritten;
    // Without the note only a crash in this very replacement would leave its temporary behind.
    if (!bWritten)
        WriteUpdaterLog("[Error] %s could not be written : Err = %d\n", UPDATE_TEMPORARY_NOTE,
                        static_cast<int>(GetLastError()));
}

void ForgetTemporary()
{
    DeleteFileA(UPDATE_TEMPORARY_NOTE);
}

// Creates the temporary file beside the target under a name no file has, never opening one
// that is there: "<path>.part", else "<path>.1.part", "<path>.2.part" ... A new file takes the
// old one's permission bits from hModel. A free name is noted before the file is created, so
// that a run cut short at any moment leaves no temporary the next run cannot find; a name that
// is taken is never noted.
HANDLE CreateTemporary(const std::string& kPath, HANDLE hModel, std::string& kTemporary)
{
    for (int i = 0; i < UPDATE_TEMPORARY_TRIES; ++i) {
        kTemporary =
            i == 0 ? kPath + UPDATE_TEMPORARY_SUFFIX : kPath + "." + std::to_string(i) + UPDATE_TEMPORARY_SUFFIX;
        if (GetFileAttributesA(kTemporary.c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        NoteTemporary(kTemporary);
        HANDLE hFile = CreateFileA(kTemporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, hModel);
        if (hFile != INVALID_HANDLE_VALUE)
            return hFile;
        const DWORD dwError = GetLastError();
        ForgetTemporary();
        SetLastError(dwError);
        if (dwError != ERROR_FILE_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// Writes the bytes to a temporary file of its own beside the target, then renames it over the
// target in one step, so the target's name always holds the old or the new file. An existing
// target's permission bits pass to the temporary when it is created. The temporary is noted
// from before it is created until it is gone, so that a run cut short can be cleaned up by the
// next. False with the failing
// step's name and error; the old file stays, and no file the run did not make is touched.
bool ReplaceFile(const std::string& kPath, const std::vector<unsigned char>& kBytes, const char*& pcStep, DWORD& dwError)
{
    HANDLE hModel = CreateFileA(kPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    std::string kTemporary;
    HANDLE hFile = CreateTemporary(kPath, hModel, kTemporary);
    const DWORD dwCreateError = GetLastError();
    if (hModel != INVALID_HANDLE_VALUE)
        CloseHandle(hModel);
    if (hFile == INVALID_HANDLE_VALUE) {
        pcStep = "CreateFile()";
        dwError = dwCreateError;
        return false;
    }
    auto Fail = [&](const char* pcWhat) {
        pcStep = pcWhat;
        dwError = GetLastError();
        DeleteFileA(kTemporary.c_str());
        ForgetTemporary();
        return false;
    };
    size_t stDone = 0;
    while (stDone < kBytes.size()) {
        const DWORD dwWant = static_cast<DWORD>(std::min<size_t>(kBytes.size() - stDone, 1u << 30));
        DWORD dwWritten = 0;
        if (!WriteFile(hFile, kBytes.data() + stDone, dwWant, &dwWritten, nullptr) || dwWritten != dwWant) {
            const DWORD dwWriteError = GetLastError();
            CloseHandle(hFile);
            SetLastError(dwWriteError ? dwWriteError : ERROR_WRITE_FAULT);
            return Fail("WriteFile()");
        }
        stDone += dwWritten;
    }
    // On disk before the rename: the name must never pass to a file whose bytes are not there.
    if (!FlushFileBuffers(hFile)) {
        const DWORD dwFlushError = GetLastError();
        CloseHandle(hFile);
        SetLastError(dwFlushError);
        return Fail("FlushFileBuffers()");
    }
    if (!CloseHandle(hFile))
        return Fail("CloseHandle()");
    if (!MoveFileExA(kTemporary.c_str(), kPath.c_str(), MOVEFILE_REPLACE_EXISTING))
        return Fail("MoveFileEx()");
    ForgetTemporary();
    return true;
}

enum class FetchResult
{
    Written,
    Failed,
    SelfUpdated,
};

FetchResult FetchFile(const FileEntry& kEntry, size_t stIndex, size_t stCount)
{
    const char* pcPath = kEntry.m_kPath.c_str();
    std::string kObject;
    if (!BuildObjectName(kEntry, kObject))
        return FetchResult::Failed;
    if (!SendUpdaterRequest(kObject)) {
        WriteUpdaterLog("[Error] HttpSendRequest() :: %s : Status = %X\n", pcPath, static_cast<unsigned>(GetLastError()));
        ShowError(CONNECTION_CLOSED_MESSAGE, JAPANESE_ERROR_CAPTION);
        return FetchResult::Failed;
    }
    const long lStatus = QueryStatusCode(32);
    if (lStatus != 200) {
        WriteUpdaterLog("HttpQueryInfo() HTTP_QUERY_STATUS_CODE" IDEOGRAPHIC_SPACE ": code %d file = %s \n",
                        static_cast<int>(lStatus), pcPath);
        ShowMissingFileBox(pcPath);
        return FetchResult::Failed;
    }
    uint64_t ullLength = 0;
    if (!QueryContentLength(UPDATE_FILE_SIZE_MAX, ullLength)) {
        WriteUpdaterLog("[Error] Download Failed(Content-Length missing, malformed or over %llu):: %s\n",
                        static_cast<unsigned long long>(UPDATE_FILE_SIZE_MAX), pcPath);
        ShowError(CONNECTION_CLOSED_MESSAGE, JAPANESE_ERROR_CAPTION);
        return FetchResult::Failed;
    }
    SetProgressText("Verifying ", stIndex, stCount, kEntry.m_kPath);

    std::vector<unsigned char> kPayload;
    uint64_t ullReceived = 0;
    const BodyResult eBody = ReceiveBody(ullLength, kPayload, ullReceived, [](uint64_t ullNow) {
        SetProgressPos(IDC_FILE_PROGRESS, static_cast<int>(ullNow));
    });
    if (eBody == BodyResult::ReadFailed) {
        WriteUpdaterLog("[Error] InternetReadFile() :: %s : %d\n", pcPath, static_cast<int>(ullReceived));
        ShowError(CONNECTION_CLOSED_MESSAGE, JAPANESE_ERROR_CAPTION);
        return FetchResult::Failed;
    }
    if (eBody != BodyResult::Complete) {
        WriteUpdaterLog("[Error] Download Failed(Insufficient File data has been read):: %s : IndicatedSize:%d "
                        "ActualRead:%d\n",
                        pcPath, static_cast<int>(ullLength), static_cast<int>(ullReceived));
        ShowError(CONNECTION_CLOSED_MESSAGE, JAPANESE_ERROR_CAPTION);
        return FetchResult::Failed;
    }
    auto Mismatch = [&](const std::string& kDigest) {
        WriteUpdaterLog("Error Invalid Hash : file %s Hash is %s \n", pcPath, kDigest.c_str());
        ShowError("mismatch occured in data file", JAPANESE_ERROR_CAPTION);
        return FetchResult::Failed;
    };
    if (!VerifyHash(kPayload.data(), kPayload.size(), kEntry.m_kPayloadDigest))
        return Mismatch(kEntry.m_kPayloadDigest);

    // The output must be exactly the listed file size, and its digest the listed one.
    uint64_t ullFileSize = 0;
    if (!ReadListedSize(kEntry.m_kFileSize, ullFileSize))
        return Mismatch(kEntry.m_kFileDigest);
    std::vector<unsigned char> kOutput;
    if (kEntry.m_bCompressed) {
        kOutput.assign(static_cast<size_t>(ullFileSize), 0);
        uLongf ulInflated = static_cast<uLongf>(ullFileSize);
        const int iResult = uncompress(kOutput.data(), &ulInflated, kPayload.data(), static_cast<uLong>(kPayload.size()));
        if (iResult != Z_OK && iResult != Z_BUF_ERROR) {
            WriteUpdaterLog("Error uncompress failed : file %s \n", pcPath);
            ShowError("failed to extract file", JAPANESE_ERROR_CAPTION);
            return FetchResult::Failed;
        }
        if (iResult != Z_OK || ulInflated != ullFileSize)
            return Mismatch(kEntry.m_kFileDigest); // more or less than the file size
    } else {
        if (kPayload.size() != ullFileSize)
            return Mismatch(kEntry.m_kFileDigest);
        kOutput.swap(kPayload);
    }
    if (!VerifyHash(kOutput.data(), kOutput.size(), kEntry.m_kFileDigest))
        return Mismatch(kEntry.m_kFileDigest);
    kPayload.clear();

    if (!MakeSureDirectoryPathExists(pcPath)) {
        ShowSystemError(pcPath, GetLastError());
        WriteUpdaterLog("MakeSureDirectoryPathExists() : file %s \n", pcPath);
        return FetchResult::Failed;
    }
    const char* pcStep = "";
    DWORD dwError = 0;
    if (!ReplaceFile(kEntry.m_kPath, kOutput, pcStep, dwError)) {
        ShowSystemError(pcPath, dwError);
        WriteUpdaterLog("%s : file %s : Err = %d \n", pcStep, pcPath, static_cast<int>(dwError));
        return FetchResult::Failed;
    }
    RememberVerifiedEntry(kEntry);
    WriteUpdaterLog("Update Success : file %s \n", pcPath);

    const std::string& kSettingsFile = GetUpdaterSettings().m_kSettingsFile;
    if (!kSettingsFile.empty() && kEntry.m_kPath.find(kSettingsFile) != std::string::npos) {
        WriteUpdaterLog("data reference file has been updated. need to reboot patch \n");
        s_bSelfUpdated = true;
        return FetchResult::SelfUpdated;
    }
    if (kEntry.m_kPath.find("TalveriUpdate.exe") != std::string::npos) {
        WriteUpdaterLog("update program has been updated. need to run new patcher.\n");
        s_bSelfUpdated = true;
        return FetchResult::SelfUpdated;
    }
    CloseUpdaterRequest();
    return FetchResult::Written;
}

} // namespace

void RemoveInterruptedRunLeftovers()
{
    HANDLE hNote = CreateFileA(UPDATE_TEMPORARY_NOTE, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hNote == INVALID_HANDLE_VALUE)
        return;
    char acPath[UPDATE_TEMPORARY_NOTE_MAX + 1] = {};
    DWORD dwRead = 0;
    const bool bRead = ReadFile(hNote, acPath, UPDATE_TEMPORARY_NOTE_MAX, &dwRead, nullptr) != 0;
    CloseHandle(hNote);
    const std::string kTemporary(acPath, bRead ? dwRead : 0);
    // Only a name of the run's own temporaries is ever deleted, whatever the note says: in the
    // game folder, as every listed path is, and ending as a temporary's name does.
    const size_t stSuffix = sizeof(UPDATE_TEMPORARY_SUFFIX) - 1;
    const bool bOurs = kTemporary.size() > stSuffix && kTemporary.find('\0') == std::string::npos &&
                       IsGameFolderPath(kTemporary) &&
                       kTemporary.compare(kTemporary.size() - stSuffix, stSuffix, UPDATE_TEMPORARY_SUFFIX) == 0;
    const DWORD dwAttributes = bOurs ? GetFileAttributesA(kTemporary.c_str()) : INVALID_FILE_ATTRIBUTES;
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (DeleteFileA(kTemporary.c_str()))
            WriteUpdaterLog("Removed %s, left by an interrupted update.\n", kTemporary.c_str());
        else
            WriteUpdaterLog("[Error] DeleteFile() %s Couldn't delete this file. \n", kTemporary.c_str());
    }
    ForgetTemporary();
}

bool BuildObjectName(const FileEntry& kEntry, std::string& kObject)
{
    std::string kPath = kEntry.m_kPath;
    for (char& c : kPath)
        if (c == '\\')
            c = '/';
    char acFirst[MAX_PATH] = {};
    DWORD dwFirst = sizeof(acFirst);
    char acSecond[MAX_PATH] = {};
    DWORD dwSecond = sizeof(acSecond);
    if (!InternetCanonicalizeUrlA(kPath.c_str(), acFirst, &dwFirst, 0) ||
        !InternetCanonicalizeUrlA(acFirst, acSecond, &dwSecond, ICU_ENCODE_SPACES_ONLY)) {
        WriteUpdaterLog("[Error] InternetCanonicalizeUrl() :: %s : Err = %d\n", kEntry.m_kPath.c_str(),
                        static_cast<int>(GetLastError()));
        return false;
    }
    kObject = GetUpdaterSettings().m_kDataPath + "/" + acSecond + (kEntry.m_bCompressed ? ".compressed" : "");
    if (kObject.size() > FILE_ENTRY_PATH_MAX) {
        WriteUpdaterLog("[Error] object name for %s is longer than %d characters\n", kEntry.m_kPath.c_str(),
                        FILE_ENTRY_PATH_MAX);
        return false;
    }
    return true;
}

UpdateState GetUpdateState()
{
    return static_cast<UpdateState>(s_iUpdateState.load());
}

void SetUpdateState(UpdateState eState)
{
    s_iUpdateState = eState;
}

bool RequestUpdateCancel()
{
    int iRunning = UPDATE_STATE_RUNNING;
    return s_iUpdateState.compare_exchange_strong(iRunning, UPDATE_STATE_CANCEL);
}

bool IsSelfUpdated()
{
    return s_bSelfUpdated;
}

void SetFullCheck(bool bFullCheck)
{
    s_bFullCheck = bFullCheck;
}

bool IsFullCheck()
{
    return s_bFullCheck;
}

HANDLE GetUpdateWorker()
{
    return s_hWorker;
}

void ResetUpdateRun()
{
    s_iUpdateState = UPDATE_STATE_IDLE;
    s_bSelfUpdated = false;
    s_bFullCheck = false;
    if (s_hWorker) {
        WaitForSingleObject(s_hWorker, UPDATER_INTERNET_TIMEOUT_MS + 5000);
        CloseHandle(s_hWorker);
    }
    s_hWorker = nullptr;
}

bool UpdateFiles()
{
    WriteUpdaterLog("UpdateFiles : Entering FileUpdate Thread.\n");
    SetUpdateState(UPDATE_STATE_IDLE);
    EnableControl(IDC_PLAY_BUTTON, false);
    if (IsFullCheck())
        EnableControl(IDC_FULL_CHECK_BUTTON, false);
    SetProgressRange(IDC_OVERALL_PROGRESS, 0, 1);
    SetProgressStep(IDC_OVERALL_PROGRESS, 1);
    SetProgressPos(IDC_OVERALL_PROGRESS, 0);
    if (s_hWorker) {
        // The last run is past its passes; it only closes its handles and saves the cache.
        WaitForSingleObject(s_hWorker, UPDATER_INTERNET_TIMEOUT_MS + 5000);
        CloseHandle(s_hWorker);
        s_hWorker = nullptr;
    }
    // A full check digests every file again: the cache goes only now, after the last run has written it,
    // or that run's save would bring it back.
    if (IsFullCheck())
        DeleteFileA(VERIFY_CACHE_FILE);
    s_hWorker = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, GetMissingFile, nullptr, 0, nullptr));
    if (!s_hWorker) {
        WriteUpdaterLog("UpdateFiles : the update thread could not be started\n");
        return false;
    }
    return true;
}

unsigned __stdcall GetMissingFile(void*)
{
    EnableControl(IDC_UPDATE_BUTTON, false);
    RemoveInterruptedRunLeftovers();
    LoadVerifyCache();
    if (ConnectUpdateServer()) {
        if (GetUpdateState() == UPDATE_STATE_IDLE)
            SetUpdateState(UPDATE_STATE_RUNNING);
        SetProgressPos(IDC_OVERALL_PROGRESS, 0);
        EnableControl(IDC_UPDATE_BUTTON, true);
        SetControlText(IDC_UPDATE_BUTTON, "CancelUpdate");
        const FileEntrySet& kFiles = GetUpdateFileSet();
        const FileEntrySet& kDeletes = GetDeleteFileSet();
        if (kFiles.empty())
            StepProgress(IDC_OVERALL_PROGRESS);
        else {
            SetProgressRange(IDC_OVERALL_PROGRESS, 0, static_cast<int>(kFiles.size() + kDeletes.size()));
            SetProgressStep(IDC_OVERALL_PROGRESS, 1);
        }
        if (DeleteListedFiles(kDeletes) && VerifyAndDownloadFiles(kFiles)) {
            WriteUpdaterLog("GetMissingFile() : Update Completed.\n");
            SetControlText(IDC_STATUS_TEXT, "Update has been finished");
            SetUpdateState(UPDATE_STATE_FINISHED);
            EnableControl(IDC_PLAY_BUTTON, true);
            if (!IsFullCheck())
                EnableControl(IDC_FULL_CHECK_BUTTON, true);
            else
                SetFullCheck(false);
        } else {
            if (IsSelfUpdated()) {
                MessageBoxA(GetUpdaterWindow(), "update client has been updated\nnow trying to restart the update process",
                            "TalveriUpdate", MB_TOPMOST | MB_ICONINFORMATION);
                if (HWND hWnd = GetUpdaterWindow())
                    PostMessageA(hWnd, WM_CLOSE, 0, 0);
            } else if (GetUpdateState() == UPDATE_STATE_CANCEL) {
                WriteUpdaterLog("GetMissingFile() : Update Cancelled by User\n");
                SetControlText(IDC_STATUS_TEXT, "Canceled by user's instruction\n");
                SetUpdateState(UPDATE_STATE_FINISHED);
            }
            EnableControl(IDC_UPDATE_BUTTON, false);
            CloseUpdaterConnection();
            SaveVerifyCache();
        }
    }
    SetControlText(IDC_UPDATE_BUTTON, "UpdateFiles");
    EnableControl(IDC_UPDATE_BUTTON, true);
    CloseUpdaterConnection();
    SaveVerifyCache();
    return 0;
}

bool DeleteListedFiles(const FileEntrySet& kSet)
{
    size_t stIndex = 0;
    for (const FileEntry& kEntry : kSet) {
        if (IsCancelRequested())
            return false;
        SetProgressText("Deleting", stIndex, kSet.size(), kEntry.m_kPath);
        if (!RemoveDirectoryTree(kEntry.m_kPath, kEntry.m_kPayloadDigest))
            WriteUpdaterLog("[Error] RemoveFiles( %s ) Couldn't delete this file. \n", kEntry.m_kPath.c_str());
        StepProgress(IDC_OVERALL_PROGRESS);
        ++stIndex;
    }
    return true;
}

namespace {

// The entry itself when the path names a symbolic link, without following it.
bool IsSymbolicLink(const std::string& kPath, DWORD& dwAttributes)
{
    WIN32_FIND_DATAA kData;
    HANDLE hFind = FindFirstFileA(kPath.c_str(), &kData);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    FindClose(hFind);
    dwAttributes = kData.dwFileAttributes;
    return (kData.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// A link goes as an entry: a file link with DeleteFileA, else as a folder entry.
bool RemoveLink(const std::string& kPath)
{
    return DeleteFileA(kPath.c_str()) || RemoveDirectoryA(kPath.c_str());
}

} // namespace

bool RemoveDirectoryTree(const std::string& kPath, const std::string& kMode)
{
    if (!kMode.empty() && kMode[0] == 'R')
        return RemoveFiles(".\\*", kPath);
    DWORD dwAttributes = 0;
    if (kPath.find_first_of("*?") == std::string::npos && IsSymbolicLink(kPath, dwAttributes))
        return RemoveLink(kPath);
    if (PathIsDirectoryA(kPath.c_str())) {
        const std::string kPattern = ".\\" + kPath + "\\*";
        const bool bResult = RemoveFiles(kPattern, "*.*");
        const std::string kFolder = kPattern.substr(0, kPattern.size() - 2);
        if (!RemoveDirectoryA(kFolder.c_str()))
            WriteUpdaterLog("[Error]RemoveDirectory() %s Couldn't delete this directory. \n", kFolder.c_str());
        return bResult;
    }
    return DeleteFileA(kPath.c_str()) != FALSE;
}

bool RemoveFiles(const std::string& kSearchPattern, const std::string& kNamePattern)
{
    WIN32_FIND_DATAA kData;
    HANDLE hFind = FindFirstFileA(kSearchPattern.c_str(), &kData);
    if (hFind == INVALID_HANDLE_VALUE) {
        WriteUpdaterLog("RemoveFiles() : FindFirstFile() :: Couldn't find file %s.\n", kSearchPattern.c_str());
        return false;
    }
    const bool bEverything = kNamePattern == "*.*";
    bool bResult = true;
    do {
        if (IsCancelRequested()) {
            FindClose(hFind);
            return false;
        }
        if (std::strcmp(kData.cFileName, ".") == 0 || std::strcmp(kData.cFileName, "..") == 0)
            continue;
        char acPath[MAX_PATH] = {};
        const std::string kFolder = kSearchPattern.substr(0, kSearchPattern.size() - 1);
        if (kFolder.size() < sizeof(acPath))
            std::memcpy(acPath, kFolder.c_str(), kFolder.size());
        if (kFolder.size() >= sizeof(acPath) || !PathAppendA(acPath, kData.cFileName)) {
            WriteUpdaterLog("[Error] RemoveFiles() %s%s path too long. \n", kFolder.c_str(), kData.cFileName);
            bResult = false;
            continue;
        }
        const bool bMatches = bEverything || PathMatchSpecA(acPath, kNamePattern.c_str());
        if (kData.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            // Never entered: a link that matches goes as an entry, others stay.
            if (!bMatches)
                continue;
            SetControlText(IDC_STATUS_TEXT, (std::string("Deleting...\n") + acPath).c_str());
            if (RemoveLink(acPath))
                WriteUpdaterLog("[RemoveDir] DeleteFile( %s ) Succeed. \n", acPath);
            else {
                WriteUpdaterLog("[Error] DeleteFile() %s Couldn't delete this file. \n", acPath);
                bResult = false;
            }
        } else if (kData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            SetControlText(IDC_STATUS_TEXT, (std::string("Deleting...\n") + acPath).c_str());
            if (!RemoveFiles(std::string(acPath) + "\\*", kNamePattern)) {
                bResult = false;
                if (bEverything)
                    WriteUpdaterLog("[Error] RemoveFiles() %s Couldn't delete this file. \n", kSearchPattern.c_str());
            }
            if (bEverything && !RemoveDirectoryA(acPath))
                WriteUpdaterLog("[Error]RemoveDirectory() %s Couldn't delete this directory. \n", acPath);
        } else if (bMatches) {
            SetControlText(IDC_STATUS_TEXT, (std::string("Deleting...\n") + acPath).c_str());
            if (DeleteFileA(acPath))
                WriteUpdaterLog("[RemoveDir] DeleteFile( %s ) Succeed. \n", acPath);
            else {
                WriteUpdaterLog("[Error] DeleteFile() %s Couldn't delete this file. \n", acPath);
                bResult = false;
            }
        }
    } while (FindNextFileA(hFind, &kData));
    FindClose(hFind);
    return bResult;
}

namespace {

// The files the FILE pass reads, for a reader to read ahead: those not cached (which no entry
// before them changes, each path being listed once). The session log is read at its turn, since
// the pass writes to it meanwhile.
std::vector<const std::string*> PathsToRead(const FileEntrySet& kSet)
{
    std::vector<const std::string*> kPaths;
    for (const FileEntry& kEntry : kSet)
        if (!IsEntryCached(kEntry) && _stricmp(PathFindFileNameA(kEntry.m_kPath.c_str()), UPDATER_LOG_FILE) != 0)
            kPaths.push_back(&kEntry.m_kPath);
    return kPaths;
}

} // namespace

bool VerifyAndDownloadFiles(const FileEntrySet& kSet)
{
    size_t stIndex = 0;
    // The next local files are read while one is digested, from the start and again after a
    // fetch once an entry has needed none (a file read ahead may be the fetched one under
    // another name, in another case or through a link). On one processor each is read at its
    // turn instead.
    const bool bReadAhead = LocalFileReader::CanOverlap();
    const std::vector<const std::string*> kToRead = bReadAhead ? PathsToRead(kSet) : std::vector<const std::string*>();
    size_t stToRead = 0; // of them, the first not yet passed
    LocalFileReader kReader;
    bool bStartReader = true; // at the next entry
    bool bFetched = false;    // the last entry was fetched
    LocalFileBuffer kContent; // a local file read at its turn
    for (const FileEntry& kEntry : kSet) {
        if (IsCancelRequested())
            return false;
        if (bStartReader) {
            kReader.Start(kToRead, stToRead);
            bStartReader = false;
        }
        if (stToRead < kToRead.size() && kToRead[stToRead] == &kEntry.m_kPath)
            ++stToRead;
        const char* pcPath = kEntry.m_kPath.c_str();
        SetProgressText("Verifying ", stIndex, kSet.size(), kEntry.m_kPath);
        bool bFetch = false;
        if (IsEntryCached(kEntry)) {
            if (GetFileAttributesA(pcPath) == INVALID_FILE_ATTRIBUTES) {
                WriteUpdaterLog("Couldn't find File : File %s will be update. \n", pcPath);
                bFetch = true;
            }
        } else {
            const unsigned char* pucContent = nullptr;
            size_t stContent = 0;
            bool bRead = false;
            if (kReader.Holds(kEntry.m_kPath))
                bRead = kReader.Next(pucContent, stContent);
            else {
                bRead = ReadLocalFile(kEntry.m_kPath, kContent, stContent);
                pucContent = kContent.Data();
            }
            if (!bRead) {
                WriteUpdaterLog("Couldn't find File : File %s will be update. \n", pcPath);
                bFetch = true;
            } else if (VerifyHash(pucContent, stContent, kEntry.m_kFileDigest))
                RememberVerifiedEntry(kEntry);
            else {
                WriteUpdaterLog("Unmatch HashData : File %s will be update. \n", pcPath);
                bFetch = true;
            }
        }
        const int iPayloadSize = static_cast<int>(std::atol(kEntry.m_kPayloadSize.c_str()));
        SetProgressRange(IDC_FILE_PROGRESS, 0, iPayloadSize);
        SetProgressStep(IDC_FILE_PROGRESS, 1);
        if (bFetched && !bFetch)
            bStartReader = true;
        bFetched = bFetch;
        if (bFetch) {
            kReader.Stop();
            const FetchResult eResult = FetchFile(kEntry, stIndex, kSet.size());
            if (eResult == FetchResult::SelfUpdated)
                return false;
            if (eResult == FetchResult::Failed) {
                CloseUpdaterRequest();
                SetUpdateState(UPDATE_STATE_IDLE);
                return false;
            }
        }
        SetProgressPos(IDC_FILE_PROGRESS, iPayloadSize);
        StepProgress(IDC_OVERALL_PROGRESS);
        ++stIndex;
    }
    return true;
}

bool VerifyHash(const void* pvBytes, size_t stLength, const std::string& kReference)
{
    HCRYPTPROV hProv = 0;
    HCRYPTHASH hHash = 0;
    const char* pcFailedStep = nullptr;
    DWORD dwError = 0;
    char acDigest[41] = {}; // upper-case hexadecimal, at most 40 digits
    size_t stDigest = 0;
    if (!CryptAcquireContextA(&hProv, nullptr, nullptr, PROV_RSA_FULL, 0) &&
        (GetLastError() != static_cast<DWORD>(NTE_BAD_KEYSET) ||
         !CryptAcquireContextA(&hProv, nullptr, nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET))) {
        pcFailedStep = "CryptAcquireContext()";
        hProv = 0;
    } else if (!CryptCreateHash(hProv, kReference.size() == 32 ? CALG_MD5 : CALG_SHA1, 0, 0, &hHash)) {
        pcFailedStep = "CryptCreateHash()";
        hHash = 0;
    } else {
        const BYTE* pucBytes = static_cast<const BYTE*>(pvBytes);
        size_t stDone = 0;
        while (!pcFailedStep && stDone < stLength) {
            const DWORD dwPart = static_cast<DWORD>(std::min<size_t>(stLength - stDone, 1u << 30));
            if (!CryptHashData(hHash, pucBytes + stDone, dwPart, 0))
                pcFailedStep = "CryptHashData()";
            stDone += dwPart;
        }
        DWORD dwSize = 0;
        DWORD dwSizeLength = sizeof(dwSize);
        BYTE aucDigest[64] = {};
        if (!pcFailedStep &&
            (!CryptGetHashParam(hHash, HP_HASHSIZE, reinterpret_cast<BYTE*>(&dwSize), &dwSizeLength, 0) ||
             dwSize > sizeof(aucDigest) || !CryptGetHashParam(hHash, HP_HASHVAL, aucDigest, &dwSize, 0)))
            pcFailedStep = "CryptGetHashParam()";
        static const char HEX_DIGITS[] = "0123456789ABCDEF";
        for (DWORD i = 0; !pcFailedStep && i < dwSize && stDigest + 2 < sizeof(acDigest); ++i) {
            acDigest[stDigest++] = HEX_DIGITS[aucDigest[i] >> 4];
            acDigest[stDigest++] = HEX_DIGITS[aucDigest[i] & 0x0F];
        }
    }
    if (pcFailedStep)
        dwError = GetLastError();
    if (hHash)
        CryptDestroyHash(hHash);
    if (hProv)
        CryptReleaseContext(hProv, 0);
    if (pcFailedStep) {
        WriteUpdaterLog("VerifyHash() : Error in %s : Code = %d\n", pcFailedStep, static_cast<int>(dwError));
        WriteUpdaterLog("CompareHash() Error : Code = %d\n", static_cast<int>(dwError));
        return false;
    }
    if (kReference.size() == stDigest && std::memcmp(kReference.data(), acDigest, stDigest) == 0) {
        WriteUpdaterLog("Correct Hash : %s [local] vs %s [reference]\n", acDigest, kReference.c_str());
        return true;
    }
    WriteUpdaterLog("Difference Hash Error : %s [local] vs %s [reference]\n", acDigest, kReference.c_str());
    WriteUpdaterLog("CompareHash() Error : Code = %d\n", -9);
    return false;
}
