/*
 * Formats printf-style messages and sends each one to whatever outputs its channel is bound to:
 * the debugger, an open log file, or both. Opening a file yields a slot number, which a channel
 * record then names; a message looks up its channel, then the slot's file, and is formatted once
 * for both outputs. The line buffer, the file table and the setters' changes to the channel
 * records are guarded by one lock, held for the whole operation. Closing a slot also clears it
 * from the channel records.
 */
#include "engine/system/NiLog.h"

#include "engine/system/NiRecursiveLock.h"
#include "engine/system/NiStringUtil.h"

#include <windows.h>

#include <cstdio>
#include <new>

// The table is written out entry by entry. If NI_LOG_CHANNEL_COUNT grows, add entries here too:
// one left out would be zero-filled, which means file slot 0 and not -1.
NiLogChannel NiLogChannels[NI_LOG_CHANNEL_COUNT] = {
#define NI_LOG_CHANNEL_DEFAULT                                                                                         \
    {                                                                                                                  \
        false, -1, true                                                                                                \
    }
    NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT,
    NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT,
    NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT,
    NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT,
    NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT,
    NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT,
    NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT,
    NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT, NI_LOG_CHANNEL_DEFAULT,
#undef NI_LOG_CHANNEL_DEFAULT
};

namespace {

struct NiLogState
{
    NiRecursiveLock m_kLock;
    FILE* m_apkFiles[NI_LOG_FILE_COUNT] = {};
    // One buffer shared by all threads, so it may be touched only while m_kLock is held.
    char m_acLine[4096];
};

// Built on first use and never destroyed, so objects that log from their destructors at exit
// still find the logger.
NiLogState& Logger()
{
    // Raw static storage has no destructor to run at exit, and the function-local static pointer
    // makes the first construction thread-safe.
    alignas(NiLogState) static unsigned char s_aucStorage[sizeof(NiLogState)];
    static NiLogState* s_pkState = new (s_aucStorage) NiLogState;
    return *s_pkState;
}

bool IsLogChannel(int iChannel)
{
    return iChannel >= 0 && iChannel < NI_LOG_CHANNEL_COUNT;
}

} // namespace

bool NiLogSetChannel(int iChannel, bool bDebugOutput, int iLogFile, bool bTimeStamp)
{
    if (!IsLogChannel(iChannel) || iLogFile < -1 || iLogFile >= NI_LOG_FILE_COUNT)
        return false;
    NiLogState& kLog = Logger();
    NiRecursiveLockScope kScope(kLog.m_kLock);
    NiLogChannels[iChannel] = NiLogChannel{bDebugOutput, iLogFile, bTimeStamp};
    return true;
}

void NiLogMessage(int iChannel, const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    NiLogMessageV(iChannel, pcFormat, kArgs);
    va_end(kArgs);
}

// kArgs is used up by the formatting, so a caller must not read from it afterwards; it still has
// to call va_end itself.
void NiLogMessageV(int iChannel, const char* pcFormat, va_list kArgs)
{
    if (!IsLogChannel(iChannel) || !pcFormat)
        return;
    NiLogState& kLog = Logger();
    NiRecursiveLockScope kScope(kLog.m_kLock);

    const NiLogChannel& kChannel = NiLogChannels[iChannel];
    FILE* pkFile = nullptr;
    if (kChannel.m_iLogFile >= 0 && kChannel.m_iLogFile < NI_LOG_FILE_COUNT)
        pkFile = kLog.m_apkFiles[kChannel.m_iLogFile];
    // Tested before any formatting, so a channel without an output skips that cost. A channel
    // bound to an empty slot counts as having no file.
    if (!pkFile && !kChannel.m_bDebugOutput)
        return;

    size_t stStart = 0;
    if (kChannel.m_bTimeStamp) {
        SYSTEMTIME kTime;
        GetLocalTime(&kTime);
        int iStamp = FormatToBuffer(kLog.m_acLine, sizeof(kLog.m_acLine), "[%02u:%02u:%02u] ", kTime.wHour,
                                    kTime.wMinute, kTime.wSecond);
        if (iStamp > 0)
            stStart = static_cast<size_t>(iStamp);
    }
    // The text follows the stamp in the same buffer. "[09:05:07] " is 11 characters, so the text
    // starts at index 11 with 4085 bytes left, terminator included.
    FormatToBufferV(kLog.m_acLine + stStart, sizeof(kLog.m_acLine) - stStart, pcFormat, kArgs);

    if (pkFile) {
        // No newline is added here or for the debugger; the message must bring its own.
        std::fputs(kLog.m_acLine, pkFile);
        // Flushed per message, so the lines already logged are not lost in the C library's buffer
        // if the process dies.
        std::fflush(pkFile);
    }
    if (kChannel.m_bDebugOutput)
        OutputDebugStringA(kLog.m_acLine);
}

int NiLogOpenFile(const char* pcPath, int iMode, int iOption, bool bText)
{
    (void)iOption;
    (void)bText;
    if (!pcPath)
        return -1;
    const char* pcMode;
    if (iMode == 0)
        pcMode = "a+t";
    else if (iMode == 1)
        pcMode = "wt";
    else
        return -1;

    NiLogState& kLog = Logger();
    NiRecursiveLockScope kScope(kLog.m_kLock);
    for (int iSlot = 0; iSlot < NI_LOG_FILE_COUNT; ++iSlot) {
        if (kLog.m_apkFiles[iSlot])
            continue;
        FILE* pkFile = fopen(pcPath, pcMode);
        if (!pkFile)
            return -1;
        kLog.m_apkFiles[iSlot] = pkFile;
        return iSlot;
    }
    return -1;
}

void NiLogCloseFile(int iSlot)
{
    if (iSlot < 0 || iSlot >= NI_LOG_FILE_COUNT)
        return;
    NiLogState& kLog = Logger();
    NiRecursiveLockScope kScope(kLog.m_kLock);
    if (!kLog.m_apkFiles[iSlot])
        return;
    std::fclose(kLog.m_apkFiles[iSlot]);
    kLog.m_apkFiles[iSlot] = nullptr;
    // Without this, a file opened later in the same slot would receive the lines of channels bound
    // to the old one.
    for (NiLogChannel& kChannel : NiLogChannels) {
        if (kChannel.m_iLogFile == iSlot)
            kChannel.m_iLogFile = -1;
    }
}
