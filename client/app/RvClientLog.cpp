/*
 * Keeps the client's log in one engine log slot. Open takes the slot, writes the start line and
 * then points the channels at it; Close gives it back. The slot number is the whole state, and -1
 * means closed.
 */
#include "client/app/RvClientLog.h"

#include "engine/system/NiLog.h"

#include <cstdio>

namespace {

int g_iClientLogSlot = -1;

} // namespace

int RvClientLog::FormatStartLine(const SYSTEMTIME& kTime, char* pcBuffer, size_t uiSize)
{
    if (!pcBuffer || uiSize == 0)
        return -1;
    int iLength = snprintf(pcBuffer, uiSize, "Client Start\xE3\x80\x80%d/%02d/%02d %02d:%02d:%02d\n", kTime.wYear,
                           kTime.wMonth, kTime.wDay, kTime.wHour, kTime.wMinute, kTime.wSecond);
    // snprintf returns the length the full line needs, so a result equal to the size already means
    // a cut line. 2024/3/5 9:07:02 gives 35 bytes and needs a buffer of 36.
    if (iLength < 0 || static_cast<size_t>(iLength) >= uiSize) {
        pcBuffer[0] = '\0';
        return -1;
    }
    return iLength;
}

bool RvClientLog::Open(const char* pcPath)
{
    Close();
    int iSlot = NiLogOpenFile(pcPath, 1);
    if (iSlot < 0)
        return false;
    g_iClientLogSlot = iSlot;

    SYSTEMTIME kTime;
    GetLocalTime(&kTime);
    char acLine[128];
    if (FormatStartLine(kTime, acLine, sizeof(acLine)) > 0) {
        NiLogSetChannel(CHANNEL, false, iSlot, false);
        NiLogMessage(CHANNEL, "%s", acLine);
    }
    for (int iChannel = 0; iChannel < NI_LOG_CHANNEL_COUNT; ++iChannel) {
        const NiLogChannel& kChannel = NiLogChannels[iChannel];
        // Channel 0 got this file for the start line, so it has to be named here to be bound again
        // with the last argument true.
        if (iChannel == CHANNEL || kChannel.m_iLogFile < 0)
            NiLogSetChannel(iChannel, kChannel.m_bDebugOutput, iSlot, true);
    }
    return true;
}

void RvClientLog::Close()
{
    if (g_iClientLogSlot < 0)
        return;
    NiLogCloseFile(g_iClientLogSlot);
    g_iClientLogSlot = -1;
}

bool RvClientLog::IsOpen()
{
    return g_iClientLogSlot >= 0;
}
