/*
 * Installs two global hooks for the length of a test: one appends packet log lines to a shared
 * list, the other answers endpoint lookups with predictable names. The fixture empties the list
 * first and hands the earlier hooks back at the end, so one test's lines don't reach the next.
 */
#pragma once
// What the packet tests share: a fixture that captures the packet log, resolves endpoints
// to fixed texts and puts the global packet mode back afterwards.

#include "client/net/packet/KvPacketHeader.h"
#include "client/net/packet/KvPacketLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kvpacket_test {

inline std::vector<std::string>& CapturedLines()
{
    static std::vector<std::string> s_kLines;
    return s_kLines;
}

inline void CaptureLine(const char* pcLine)
{
    CapturedLines().push_back(pcLine);
}

inline bool FixedEndpoints(int iConnectionId, bool bCircuit, int iCircuitId, char* pcFrom, size_t stFromSize,
                           char* pcTo, size_t stToSize)
{
    if (iConnectionId < 0)
        return false;
    // Connection 4 on circuit 9 gives "peer4/c9"; connection 3 with no circuit and id -1 gives
    // "peer3/-1".
    std::snprintf(pcFrom, stFromSize, "peer%d%s%d", iConnectionId, bCircuit ? "/c" : "/", iCircuitId);
    std::snprintf(pcTo, stToSize, "local");
    return true;
}

class PacketFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        CapturedLines().clear();
        m_pfnOldWriter = KvSetPacketLogWriter(CaptureLine);
        m_pfnOldResolver = KvSetPacketEndpointResolver(FixedEndpoints);
    }
    void TearDown() override
    {
        // The mode becomes plain whatever it was before the test.
        KvSetGlobalPacketMode(KvPacketHeader::MODE_PLAIN);
        KvSetPacketLogWriter(m_pfnOldWriter);
        KvSetPacketEndpointResolver(m_pfnOldResolver);
    }

    KvPacketLogWriter m_pfnOldWriter = nullptr;
    KvPacketEndpointResolver m_pfnOldResolver = nullptr;
};

} // namespace kvpacket_test
