/*
 * Uses the mere existence of a named mutex as the lock: the mutex is never owned or waited on, so
 * closing the handle is enough to release it.
 */
#include "client/app/RvClientInstanceLock.h"

#include "engine/system/NiLog.h"

#include <cstdio>

namespace {

constexpr int INSTANCE_LOCK_LOG_CHANNEL = 0;

} // namespace

RvClientInstanceLock::RvClientInstanceLock() : m_hMutex(nullptr)
{
}

RvClientInstanceLock::~RvClientInstanceLock()
{
    Release();
}

bool RvClientInstanceLock::FormatName(float fVersion, char* pcBuffer, size_t uiSize)
{
    if (!pcBuffer || uiSize == 0)
        return false;
    // snprintf returns the full length without the terminator. Version 1.207 gives
    // "TalveriMutex1.207", 17 characters, so a buffer of 18 passes and one of 17 fails.
    int iLength = snprintf(pcBuffer, uiSize, "%s%4.3f", MUTEX_PREFIX, static_cast<double>(fVersion));
    return iLength > 0 && static_cast<size_t>(iLength) < uiSize;
}

bool RvClientInstanceLock::Acquire(float fVersion, HWND hOwner)
{
    if (m_hMutex)
        return true;
    char acName[64];
    if (!FormatName(fVersion, acName, sizeof(acName)))
        return false;
    HANDLE hMutex = CreateMutexA(nullptr, FALSE, acName);
    // CreateMutexA returns a valid handle even when the name exists, so only the last error tells
    // the cases apart; it is read before another call can overwrite it.
    DWORD dwError = GetLastError();
    if (hMutex && dwError != ERROR_ALREADY_EXISTS) {
        m_hMutex = hMutex;
        return true;
    }
    // Left open, this handle would keep the name alive after the first client exits.
    if (hMutex)
        CloseHandle(hMutex);
    NiLogMessage(INSTANCE_LOCK_LOG_CHANNEL, "RvClientInstanceLock> %s is held (%lu): another client runs\n", acName,
                 static_cast<unsigned long>(dwError));
    MessageBoxA(hOwner, REFUSAL_TEXT, REFUSAL_CAPTION, MB_OK | MB_ICONERROR);
    return false;
}

void RvClientInstanceLock::Release()
{
    if (!m_hMutex)
        return;
    CloseHandle(m_hMutex);
    m_hMutex = nullptr;
}
