/*
 * Links the task messages to the game server's packets through two tables. The constructor
 * registers a handler for each entry of the handler table, so incoming packets can be dispatched
 * by id. SendRequest finds the function for a message's code in an array that is filled from the
 * request table on first use. The other Send methods each build one packet, field by field in wire
 * order, and return the result of Send.
 */
#include "client/net/RvGameNetwork.h"

#include "client/net/KvPacketHandler.h"
#include "client/net/RvGameNetworkTables.h"
#include "client/app/RvTaskMessage.h"

namespace {

// The shape that all request functions in the table share, so that one array can hold them.
typedef int (*RvGameRequestFunction)(RvGameNetwork&, const RvTaskMessage&);

// The request cases by code - 162, made once from the table.
const RvGameRequestFunction* GameRequestCases()
{
    // Starts as all null pointers, so a code in the range that has no table entry stays null,
    // which SendRequest tests for.
    static RvGameRequestFunction s_apfnCases[RV_GAME_REQUEST_LAST - RV_GAME_REQUEST_FIRST + 1] = {};
    static bool s_bMade = false;
    if (!s_bMade) {
        size_t stCount = 0;
        const RvGameRequestEntry* pkTable = RvGetGameRequestTable(stCount);
        for (size_t i = 0; i < stCount; ++i) {
            const uint32_t uiCode = pkTable[i].m_uiCode;
            // Keeps entries outside the range from being written past the array. Code 169 goes to
            // index 7; if a code is listed twice, the later entry stands.
            if (uiCode >= RV_GAME_REQUEST_FIRST && uiCode <= RV_GAME_REQUEST_LAST)
                s_apfnCases[uiCode - RV_GAME_REQUEST_FIRST] = pkTable[i].m_pfnSend;
        }
        s_bMade = true;
    }
    return s_apfnCases;
}

} // namespace

RvGameNetwork::RvGameNetwork()
{
    size_t stCount = 0;
    const RvGameHandlerEntry* pkTable = RvGetGameHandlerTable(stCount);
    // Each entry's create function makes a handler of its own, registered under the entry's packet
    // id.
    for (size_t i = 0; i < stCount; ++i)
        RegisterHandler(pkTable[i].m_usPacketId, pkTable[i].m_pfnCreate());
}

RvGameNetwork::~RvGameNetwork() = default;

int RvGameNetwork::SendRequest(const RvTaskMessage& kMessage)
{
    const uint32_t uiCode = kMessage.GetCode();
    // Must come before the lookup, as the code is used as an array index; a code below the first
    // would wrap to a huge unsigned index.
    if (uiCode < RV_GAME_REQUEST_FIRST || uiCode > RV_GAME_REQUEST_LAST)
        return RV_REQUEST_NOT_SENT;
    const RvGameRequestFunction pfnCase = GameRequestCases()[uiCode - RV_GAME_REQUEST_FIRST];
    return pfnCase ? pfnCase(*this, kMessage) : RV_REQUEST_NOT_SENT;
}

int RvGameNetwork::OnConnected(int)
{
    // Nothing is sent on connecting; the login has to be started by a call to SendLogin.
    return 0;
}

int RvGameNetwork::OnDisconnected(int, const char*)
{
    return 0;
}

int RvGameNetwork::SendLogin(const char* pcAccountName, int32_t iConnectionNumber)
{
    KvPacker kPacker;
    kPacker.Init(0, "");
    // A null name is sent as an empty string, so the packet keeps its two fields. The text methods
    // below treat null in the same way.
    kPacker.AddString(pcAccountName ? pcAccountName : "", "");
    kPacker.AddInt(iConnectionNumber, "");
    return Send(kPacker);
}

int RvGameNetwork::SendLoginDigest(const char* pcDigest)
{
    KvPacker kPacker;
    kPacker.Init(2, "");
    kPacker.AddString(pcDigest ? pcDigest : "", "");
    return Send(kPacker);
}

int RvGameNetwork::SendReady()
{
    KvPacker kPacker;
    kPacker.Init(4, "");
    return Send(kPacker);
}

int RvGameNetwork::SendLogout(int32_t iMode)
{
    KvPacker kPacker;
    kPacker.Init(5, "");
    kPacker.AddInt(iMode, "");
    return Send(kPacker);
}

int RvGameNetwork::SendChannelChange(int8_t cChannel)
{
    KvPacker kPacker;
    // Shares packet 5 with SendLogout: a channel change is a logout with mode 8 and the channel as
    // one more byte. SendLogout(8) would send that mode without the channel.
    kPacker.Init(5, "");
    kPacker.AddInt(8, "");
    kPacker.AddChar(cChannel, "");
    return Send(kPacker);
}

int RvGameNetwork::SendPing(uint32_t uiTimeStamp)
{
    KvPacker kPacker;
    kPacker.Init(86, "");
    kPacker.AddULong(uiTimeStamp, "");
    return Send(kPacker);
}

int RvGameNetwork::SendZoneEntered()
{
    KvPacker kPacker;
    kPacker.Init(90, "");
    return Send(kPacker);
}

int RvGameNetwork::SendPartnerRequest()
{
    KvPacker kPacker;
    kPacker.Init(91, "");
    return Send(kPacker);
}

int RvGameNetwork::SendChannelListRequest()
{
    KvPacker kPacker;
    kPacker.Init(99, "");
    return Send(kPacker);
}

int RvGameNetwork::SendClockRequest()
{
    KvPacker kPacker;
    kPacker.Init(114, "");
    return Send(kPacker);
}

int RvGameNetwork::SendChat(uint16_t usKindCode, const char* pcText)
{
    KvPacker kPacker;
    kPacker.Init(38, "");
    // The kind comes before the text, as the target does in SendTell and the group id in
    // SendGroupChat.
    kPacker.AddUShort(usKindCode, "");
    kPacker.AddString(pcText ? pcText : "", "");
    return Send(kPacker);
}

int RvGameNetwork::SendTell(const char* pcTarget, const char* pcText)
{
    KvPacker kPacker;
    kPacker.Init(39, "");
    kPacker.AddString(pcTarget ? pcTarget : "", "");
    kPacker.AddString(pcText ? pcText : "", "");
    return Send(kPacker);
}

int RvGameNetwork::SendGroupChat(int32_t iGroupId, const char* pcText)
{
    KvPacker kPacker;
    kPacker.Init(334, "");
    kPacker.AddInt(iGroupId, "");
    kPacker.AddString(pcText ? pcText : "", "");
    return Send(kPacker);
}
