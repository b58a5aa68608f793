/*
 * Hands packet log lines and endpoint lookups to two replaceable callbacks. Without a writer a
 * line is dropped before it is formatted, and without a resolver the endpoints come back empty.
 * Each setter returns the previous callback, so a caller can restore it.
 */
#include "client/net/packet/KvPacketLog.h"

#include <windows.h>

#include <cstdarg>

namespace {

KvPacketLogWriter g_pfnKvPacketLogWriter = nullptr;
KvPacketEndpointResolver g_pfnKvPacketEndpointResolver = nullptr;

constexpr size_t KV_PACKET_LOG_LINE = 8192;

} // namespace

KvPacketLogWriter KvSetPacketLogWriter(KvPacketLogWriter pfnWriter)
{
    KvPacketLogWriter pfnOld = g_pfnKvPacketLogWriter;
    g_pfnKvPacketLogWriter = pfnWriter;
    return pfnOld;
}

KvPacketEndpointResolver KvSetPacketEndpointResolver(KvPacketEndpointResolver pfnResolver)
{
    KvPacketEndpointResolver pfnOld = g_pfnKvPacketEndpointResolver;
    g_pfnKvPacketEndpointResolver = pfnResolver;
    return pfnOld;
}

void KvWritePacketLog(const char* pcFormat, ...)
{
    KvPacketLogWriter pfnWriter = g_pfnKvPacketLogWriter;
    if (!pfnWriter || !pcFormat)
        return;
    char acLine[KV_PACKET_LOG_LINE];
    va_list args;
    va_start(args, pcFormat);
    // Given 8191 bytes, _vsnprintf returns -1 for a longer line and 8191 for an exact fit, with no
    // NUL in either case; the last byte is held back for it.
    int iLength = _vsnprintf(acLine, sizeof(acLine) - 1, pcFormat, args);
    va_end(args);
    // A cut line comes back without its terminator.
    if (iLength < 0 || static_cast<size_t>(iLength) >= sizeof(acLine) - 1)
        acLine[sizeof(acLine) - 1] = '\0';
    pfnWriter(acLine);
}

void KvResolvePacketEndpoints(int iConnectionId, bool bCircuit, int iCircuitId, char* pcFrom, size_t stFromSize,
                              char* pcTo, size_t stToSize)
{
    // Emptied before any return, so the caller has valid text even when nothing is resolved.
    if (pcFrom && stFromSize)
        pcFrom[0] = '\0';
    if (pcTo && stToSize)
        pcTo[0] = '\0';
    KvPacketEndpointResolver pfnResolver = g_pfnKvPacketEndpointResolver;
    if (!pfnResolver || !pcFrom || !pcTo || !stFromSize || !stToSize)
        return;
    if (!pfnResolver(iConnectionId, bCircuit, iCircuitId, pcFrom, stFromSize, pcTo, stToSize)) {
        // Discards whatever a failing resolver may have written.
        pcFrom[0] = '\0';
        pcTo[0] = '\0';
        return;
    }
    // Ends the text even if the resolver filled the whole buffer.
    pcFrom[stFromSize - 1] = '\0';
    pcTo[stToSize - 1] = '\0';
}
