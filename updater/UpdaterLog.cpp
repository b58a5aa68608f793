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

// The log stays open between entries, with the identity of the file it has open. Every entry
// is written through at once, so nothing waits in memory. Held under the log lock.
FILE* s_pkLogFile = nullptr;
unsigned long s_ulLogDevice = 0;
unsigned long long s_ullLogFileNumber = 0;

void CloseLogFileLocked()
{
    if (s_pkLogFile)
        std::fclose(s_pkLogFile);
    s_pkLogFile = nullptr;
}

// The open log, or null when it cannot be opened. An entry always goes to the "session.log" of
// the current folder: the open file serves as long as that name still reaches it, which one
// look-up of the name tells; after a change of folder, a deletion or a replacement the file is
// opened again.
FILE* LogFileLocked()
{
    if (s_pkLogFile) {
        struct _stat kNamed;
        if (_stat(UPDATER_LOG_FILE, &kNamed) == 0 && kNamed.st_dev == s_ulLogDevice &&
            kNamed.st_ino == s_ullLogFileNumber)
            return s_pkLogFile;
        CloseLogFileLocked();
    }
    s_pkLogFile = fopen(UPDATER_LOG_FILE, "a");
    // Without its identity the file takes this entry and is opened afresh for the next one
    // (no file has the number 0).
    struct _stat kOpened = {};
    if (s_pkLogFile && _fstat(_fileno(s_pkLogFile), &kOpened) != 0)
        kOpened = {};
    s_ulLogDevice = kOpened.st_dev;
    s_ullLogFileNumber = kOpened.st_ino;
    return s_pkLogFile;
}

} // namespace

void WriteUpdaterLog(const char* pcFormat, ...)
{
    char acEntry[UPDATER_LOG_ENTRY_SIZE];
    SYSTEMTIME kNow;
    GetLocalTime(&kNow);
    // The prefix changes once a second, so each thread formats it only when its second is new.
    thread_local SYSTEMTIME s_kPrefixTime = {};
    thread_local char s_acPrefix[64] = {};
    thread_local int s_iPrefix = -1;
    if (s_iPrefix < 0 || kNow.wSecond != s_kPrefixTime.wSecond || kNow.wMinute != s_kPrefixTime.wMinute ||
        kNow.wHour != s_kPrefixTime.wHour || kNow.wDay != s_kPrefixTime.wDay || kNow.wMonth != s_kPrefixTime.wMonth ||
        kNow.wYear != s_kPrefixTime.wYear) {
        s_iPrefix = std::snprintf(s_acPrefix, sizeof(s_acPrefix), "[%04d/%02d/%02d %02d:%02d:%02d] ", kNow.wYear,
                                  kNow.wMonth, kNow.wDay, kNow.wHour, kNow.wMinute, kNow.wSecond);
        s_kPrefixTime = kNow;
        if (s_iPrefix < 0 || static_cast<size_t>(s_iPrefix) >= sizeof(s_acPrefix)) {
            s_iPrefix = -1;
            return;
        }
    }
    const int iPrefix = s_iPrefix;
    std::memcpy(acEntry, s_acPrefix, static_cast<size_t>(iPrefix));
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
