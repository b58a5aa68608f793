#include "updater/UpdaterLog.h"

#include <windows.h>
#include <win32/filestatus.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

class UpdaterLogLock
{
public:
    UpdaterLogLock() { InitializeCriticalSection(&m_kSection); }
    ~UpdaterLogLock() { DeleteCriticalSection(&m_kSection); }
    void Enter() { EnterCriticalSection(&m_kSection); }
    void Leave() { LeaveCriticalSection(&m_kSection); }

private:
    CRITICAL_SECTION m_kSection;
};

UpdaterLogLock& LogLock()
{
    static UpdaterLogLock s_kLock;
    return s_kLock;
}

// The log stays open between entries, with the folder it was opened in. Every entry is written
// through at once, so nothing waits in memory. Held under the log lock.
FILE* s_pkLogFile = nullptr;
char s_acLogFolder[MAX_PATH + 1] = {};

void CloseLogFileLocked()
{
    if (s_pkLogFile)
        std::fclose(s_pkLogFile);
    s_pkLogFile = nullptr;
}

// The open log, or null when it cannot be opened. The file is opened again when the current
// folder has changed or the open file was deleted, as an entry always goes to the
// "session.log" of the current folder.
FILE* LogFileLocked()
{
    char acFolder[sizeof(s_acLogFolder)];
    const DWORD dwFolder = GetCurrentDirectoryA(sizeof(acFolder), acFolder);
    if (dwFolder == 0 || dwFolder >= sizeof(acFolder))
        acFolder[0] = '\0';
    if (s_pkLogFile) {
        struct _stat kStatus;
        if (acFolder[0] && std::strcmp(acFolder, s_acLogFolder) == 0 && _fstat(_fileno(s_pkLogFile), &kStatus) == 0 &&
            kStatus.st_nlink > 0)
            return s_pkLogFile;
        CloseLogFileLocked();
    }
    s_pkLogFile = fopen(UPDATER_LOG_FILE, "a");
    std::strcpy(s_acLogFolder, acFolder);
    return s_pkLogFile;
}

} // namespace

void WriteUpdaterLog(const char* pcFormat, ...)
{
    char acEntry[UPDATER_LOG_ENTRY_SIZE];
    SYSTEMTIME kNow;
    GetLocalTime(&kNow);
    int iPrefix = std::snprintf(acEntry, sizeof(acEntry), "[%04d/%02d/%02d %02d:%02d:%02d] ", kNow.wYear, kNow.wMonth,
                                kNow.wDay, kNow.wHour, kNow.wMinute, kNow.wSecond);
    if (iPrefix < 0)
        return;
    va_list kArgs;
    va_start(kArgs, pcFormat);
    // vsnprintf cuts the message to what the entry still holds and terminates it.
    std::vsnprintf(acEntry + iPrefix, sizeof(acEntry) - static_cast<size_t>(iPrefix), pcFormat, kArgs);
    va_end(kArgs);

    LogLock().Enter();
    if (FILE* pkFile = LogFileLocked()) {
        // A file that took the entry badly is opened afresh for the next one.
        if (std::fputs(acEntry, pkFile) < 0 || std::fflush(pkFile) != 0)
            CloseLogFileLocked();
    }
    LogLock().Leave();
}

void InitUpdaterLog()
{
    LogLock().Enter();
    CloseLogFileLocked();
    FILE* pkFile = fopen(UPDATER_LOG_FILE, "w");
    if (pkFile)
        std::fclose(pkFile);
    LogLock().Leave();
    if (pkFile)
        WriteUpdaterLog("==== LogFile Initialized. ====\n");
    else
        WriteUpdaterLog("==== LogFile Initialize FAILED. ====\n");
}

void CloseUpdaterLog()
{
    LogLock().Enter();
    CloseLogFileLocked();
    LogLock().Leave();
}
