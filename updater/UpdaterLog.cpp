#include "updater/UpdaterLog.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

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
    if (FILE* pkFile = fopen(UPDATER_LOG_FILE, "a")) {
        std::fputs(acEntry, pkFile);
        std::fclose(pkFile);
    }
    LogLock().Leave();
}

void InitUpdaterLog()
{
    LogLock().Enter();
    FILE* pkFile = fopen(UPDATER_LOG_FILE, "w");
    if (pkFile)
        std::fclose(pkFile);
    LogLock().Leave();
    if (pkFile)
        WriteUpdaterLog("==== LogFile Initialized. ====\n");
    else
        WriteUpdaterLog("==== LogFile Initialize FAILED. ====\n");
}
