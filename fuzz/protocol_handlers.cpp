// The game and lobby sessions' receive path on arbitrary server records. The input is one
// record as the transport delivers it; its first two bytes are overwritten with the input's
// length, so that mutations reach the handlers instead of stopping at the header's size
// check. The record goes through OnReceive of a game session and a lobby session in client
// mode (header check, handler lookup, the handler's reads), the task manager delivers and
// deletes what they posted; then the run is repeated with one allocation failing part way.
// Every outcome must be clean: no crash, no read past the record, no message left behind.
//
// The saved inputs are one sample packet per registered id, written by the session tests
// (RvPacketSeeds.DISABLED_WriteFuzzSeeds).

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/RvLobbyNetwork.h"
#include "client/net/packet/KvPacketHeader.h"
#include "engine/system/NiMemory.h"

#include <cstdint>
#include <vector>

namespace {

uint64_t ProtocolFuzzHash(const uint8_t* pucData, size_t stSize)
{
    uint64_t ullHash = 1469598103934665603ull;
    for (size_t i = 0; i < stSize; ++i)
        ullHash = (ullHash ^ pucData[i]) * 1099511628211ull;
    return ullHash;
}

struct ProtocolFuzzSessions
{
    ProtocolFuzzSessions()
    {
        RvTaskManager::GetInstance()->SetActive(true);
        // Client mode without a connection: the transport is not started here.
        kGame.Connect("", 0);
        kLobby.Connect("", 0);
    }
    RvGameNetwork kGame;
    RvLobbyNetwork kLobby;
};

void ProtocolFuzzRun(ProtocolFuzzSessions& kSessions, const std::vector<uint8_t>& kRecord)
{
    const int iLength = static_cast<int>(kRecord.size());
    if (kSessions.kGame.OnReceive(0, kRecord.data(), iLength) != 0 ||
        kSessions.kLobby.OnReceive(0, kRecord.data(), iLength) != 0)
        __builtin_trap();
}

void ProtocolFuzzDrain()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    pkManager->Tick(pkManager->GetTime() + 0.016f);
    // The level-up messages are posted 1.2 s late.
    pkManager->Tick(pkManager->GetTime() + 2.0f);
    if (pkManager->GetQueuedMessageCount() != 0)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 2 || stSize > static_cast<size_t>(KvPacketHeader::MAX_PACKET_SIZE))
        return 0;
    static ProtocolFuzzSessions* s_pkSessions = new ProtocolFuzzSessions;
    // A copy of exactly its length, so that a read past it shows.
    std::vector<uint8_t> kRecord(pucData, pucData + stSize);
    kRecord[0] = static_cast<uint8_t>(stSize);
    kRecord[1] = static_cast<uint8_t>(stSize >> 8);

    const int iMessages = RvTaskMessage::GetLiveCount();
    const uint64_t ullBefore = NiMemoryAllocationCount();
    ProtocolFuzzRun(*s_pkSessions, kRecord);
    const uint64_t ullUsed = NiMemoryAllocationCount() - ullBefore;
    ProtocolFuzzDrain();
    if (RvTaskMessage::GetLiveCount() != iMessages)
        __builtin_trap();
    if (ullUsed == 0)
        return 0;
    NiMemorySetFailAfter(static_cast<long>(ProtocolFuzzHash(pucData, stSize) % ullUsed));
    ProtocolFuzzRun(*s_pkSessions, kRecord);
    NiMemorySetFailAfter(-1);
    ProtocolFuzzDrain();
    if (RvTaskMessage::GetLiveCount() != iMessages)
        __builtin_trap();
    return 0;
}
