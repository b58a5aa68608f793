#pragma once
// Keeps a second client from running: the named mutex "TalveriMutex" followed by the client
// version ("%4.3f"). Whoever creates it first holds it until Release (or the end of the
// process); a later Acquire finds it there, shows a message and answers false.

#include <windows.h>

#include <cstddef>

class RvClientInstanceLock
{
public:
    static constexpr const char* MUTEX_PREFIX = "TalveriMutex";
    static constexpr const char* REFUSAL_TEXT = "TALVERI is already running.";
    static constexpr const char* REFUSAL_CAPTION = "TALVERI";

    RvClientInstanceLock();
    ~RvClientInstanceLock();
    RvClientInstanceLock(const RvClientInstanceLock&) = delete;
    RvClientInstanceLock& operator=(const RvClientInstanceLock&) = delete;

    // True when this client now holds the lock (or already did). False, after the message
    // (owned by hOwner, which may be null), when another client holds it or the mutex cannot
    // be made.
    bool Acquire(float fVersion, HWND hOwner);
    void Release();
    bool IsHeld() const { return m_hMutex != nullptr; }

    // The mutex name; false when the buffer is too small.
    static bool FormatName(float fVersion, char* pcBuffer, size_t uiSize);

private:
    HANDLE m_hMutex;
};
