/*
 * Turns lobby packets into task messages and the client's requests into lobby packets. The
 * constructor binds a handler to each even id from 2 to 20; a handler unpacks its fields in wire
 * order and posts a newly allocated message with the result. The senders build a packet under an
 * odd id, add its fields and return what Send returns, without waiting for an answer. Since fields
 * are read and written purely by position, the order of the calls is the protocol and must not be
 * changed on one side alone.
 */
#include "client/net/RvLobbyNetwork.h"

#include "client/app/RvLobbyMessages.h"
#include "client/app/RvTaskMessage153.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/net/RvEventPacketHandler.h"
#include "client/net/packet/KvUnPacker.h"

#include <utility>
#include <vector>

namespace {

// 2: a text.
class RvLobbyHandler2 : public RvEventPacketHandler
{
    void Read(int, KvUnPacker& kPacket) override
    {
        char acText[1024] = {};
        kPacket.ReadStringField(acText, sizeof(acText));
        Post(new RvTaskMessage150(acText));
    }
};

// The replies that carry one Int into param1 of their message.
template <uint32_t CODE> class RvLobbyResultHandler : public RvEventPacketHandler
{
    void Read(int, KvUnPacker& kPacket) override { Post(new RvTaskMessage(CODE, kPacket.GetInt())); }
};

// 8: the game server's connection number and address.
class RvLobbyHandler8 : public RvEventPacketHandler
{
    void Read(int, KvUnPacker& kPacket) override
    {
        const int32_t iValue = kPacket.GetInt();
        char acText[256] = {};
        // The address is read only for a number of zero or more. For -1 the message goes out with
        // -1 and the empty text of the zeroed buffer.
        if (iValue >= 0)
            kPacket.ReadStringField(acText, sizeof(acText));
        Post(new RvTaskMessage153(iValue, acText));
    }
};

// Returns false at the first field that fails, leaving the record half filled for the caller to
// drop. Without the name the fields take 13 + 9 + 60 = 82 bytes, which leaves 2 of
// RECORD_CHARACTER_BYTES for an empty name; a field added here changes that constant too.
bool ReadCharacter(KvUnPacker& kPacket, RvLobbyCharacterRecord& kRecord)
{
    char acName[120] = {};
    if (!kPacket.ReadChar(kRecord.m_cNumber) || !kPacket.ReadChar(kRecord.m_cValue1) ||
        kPacket.ReadStringField(acName, sizeof(acName)) < 0)
        return false;
    kRecord.m_kName = acName;
    if (!kPacket.ReadChar(kRecord.m_cValue2) || !kPacket.ReadInt(kRecord.m_iValue3) ||
        !kPacket.ReadInt(kRecord.m_iValue4) || !kPacket.ReadChar(kRecord.m_cValue5) ||
        !kPacket.ReadChar(kRecord.m_cValue6))
        return false;
    for (int32_t iKey = 0; iKey < 9; ++iKey) {
        uint8_t ucValue = 0;
        if (!kPacket.ReadUChar(ucValue))
            return false;
        // The byte arrives unsigned but is kept signed: 200 is stored as -56.
        kRecord.m_kBytes[iKey] = static_cast<int8_t>(ucValue);
    }
    for (int32_t iKey = 0; iKey < 15; ++iKey) {
        uint32_t uiValue = 0;
        if (!kPacket.ReadUInt(uiValue))
            return false;
        kRecord.m_kValues[iKey] = static_cast<int32_t>(uiValue);
    }
    return true;
}

// 10: the account's characters.
class RvLobbyHandler10 : public RvEventPacketHandler
{
    void Read(int, KvUnPacker& kPacket) override
    {
        const int32_t iFirst = kPacket.GetInt();
        const int8_t cSecond = kPacket.GetChar();
        const int iCount = kPacket.ReadCount(KvTypeChar, RvLobbyNetwork::RECORD_CHARACTER_BYTES);
        std::vector<RvLobbyCharacterRecord> kRecords;
        // The cast needs a count of zero or more; a negative one would turn into a huge
        // reservation.
        kRecords.reserve(static_cast<size_t>(iCount));
        for (int i = 0; i < iCount; ++i) {
            RvLobbyCharacterRecord kRecord{};
            // A record that fails ends the list, because the next one could no longer be located.
            // Those before it are still posted: if the third of three is cut short, the message
            // carries two.
            if (!ReadCharacter(kPacket, kRecord))
                break;
            kRecords.push_back(std::move(kRecord));
        }
        Post(new RvTaskMessage154(iFirst, cSecond, std::move(kRecords)));
    }
};

// 12: the worlds, each with its channel entries.
class RvLobbyHandler12 : public RvEventPacketHandler
{
    void Read(int, KvUnPacker& kPacket) override
    {
        const int iWorlds = kPacket.ReadCount(KvTypeChar, RvLobbyNetwork::RECORD_WORLD_BYTES);
        std::vector<RvLobbyWorldRecord> kWorlds;
        kWorlds.reserve(static_cast<size_t>(iWorlds));
        // Carries a failure out of the inner loop, whose break leaves only that loop. Without it
        // the outer loop would go on reading a new world from the middle of a broken entry.
        bool bComplete = true;
        for (int i = 0; i < iWorlds && bComplete; ++i) {
            RvLobbyWorldRecord kWorld{};
            char acName[384] = {};
            if (!kPacket.ReadChar(kWorld.m_cWorldId) || kPacket.ReadStringField(acName, sizeof(acName)) < 0)
                break;
            kWorld.m_kName = acName;
            const int iEntries = kPacket.ReadCount(KvTypeChar, RvLobbyNetwork::RECORD_ENTRY_BYTES);
            kWorld.m_kEntries.reserve(static_cast<size_t>(iEntries));
            for (int j = 0; j < iEntries; ++j) {
                char acText[384] = {};
                int8_t cFlag = 0;
                int8_t cValue = 0;
                if (kPacket.ReadStringField(acText, sizeof(acText)) < 0 || !kPacket.ReadChar(cFlag) ||
                    !kPacket.ReadChar(cValue)) {
                    bComplete = false;
                    break;
                }
                // The entry's number is not on the wire; it is the position within its own world,
                // starting again at 0 for each. Any non-zero flag counts as set.
                kWorld.m_kEntries.push_back(RvLobbyChannelRecord{j, acText, cFlag != 0, cValue});
            }
            // A world whose entry failed is still kept, with the entries read before the failure,
            // whereas one that fails at its id or name is left out.
            kWorlds.push_back(std::move(kWorld));
        }
        Post(new RvTaskMessage155(std::move(kWorlds)));
    }
};

// 18: a number, a switch and two numbers.
class RvLobbyHandler18 : public RvEventPacketHandler
{
    void Read(int, KvUnPacker& kPacket) override
    {
        const int32_t iValue1 = kPacket.GetInt();
        const int8_t cFlag = kPacket.GetChar();
        const int32_t iValue2 = kPacket.GetInt();
        const int32_t iValue3 = kPacket.GetInt();
        // Only the value 1 turns the switch on; 2 or -1 count as off, unlike the flag in packet
        // 12.
        Post(new RvTaskMessage158(iValue1, cFlag == 1, iValue2, iValue3));
    }
};

} // namespace

RvLobbyNetwork::RvLobbyNetwork()
{
    RegisterHandler(2, new RvLobbyHandler2);
    // The template argument is the code of the message posted, so packets 4, 6, 14, 16 and 20
    // share one handler class and differ only in that number.
    RegisterHandler(4, new RvLobbyResultHandler<151>);
    RegisterHandler(6, new RvLobbyResultHandler<152>);
    RegisterHandler(8, new RvLobbyHandler8);
    RegisterHandler(10, new RvLobbyHandler10);
    RegisterHandler(12, new RvLobbyHandler12);
    RegisterHandler(14, new RvLobbyResultHandler<156>);
    RegisterHandler(16, new RvLobbyResultHandler<157>);
    RegisterHandler(18, new RvLobbyHandler18);
    RegisterHandler(20, new RvLobbyResultHandler<159>);
}

RvLobbyNetwork::~RvLobbyNetwork() = default;

// Sends and posts nothing; the first request is left to the caller.
int RvLobbyNetwork::OnConnected(int)
{
    return 0;
}

// The connection id and the reason are dropped, so the message tells its receiver only that the
// connection is gone.
int RvLobbyNetwork::OnDisconnected(int, const char*)
{
    RvEventPacketHandler::Post(new RvTaskMessage(RV_TMES_LOBBY_CONNECTION_LOST));
    return 0;
}

int RvLobbyNetwork::SendText(const char* pcText)
{
    KvPacker kPacker;
    kPacker.Init(1, "");
    // A null text is sent as an empty one, so the field stays in the packet.
    kPacker.AddString(pcText ? pcText : "", "");
    return Send(kPacker);
}

int RvLobbyNetwork::SendLogin(const char* pcAccountName, uint8_t ucBonusFlag)
{
    KvPacker kPacker;
    kPacker.Init(3, "");
    kPacker.AddString(pcAccountName ? pcAccountName : "", "");
    kPacker.AddInt(CLIENT_VERSION, "");
    kPacker.AddUChar(ucBonusFlag, "");
    return Send(kPacker);
}

int RvLobbyNetwork::SendChallengeAnswer(const char* pcDigest)
{
    KvPacker kPacker;
    kPacker.Init(5, "");
    kPacker.AddString(pcDigest ? pcDigest : "", "");
    return Send(kPacker);
}

int RvLobbyNetwork::SendSelectCharacter(int8_t cCharacter, int8_t cEntry)
{
    KvPacker kPacker;
    kPacker.Init(7, "");
    kPacker.AddChar(cCharacter, "");
    kPacker.AddChar(cEntry, "");
    return Send(kPacker);
}

int RvLobbyNetwork::SendRequest9()
{
    KvPacker kPacker;
    kPacker.Init(9, "");
    return Send(kPacker);
}

int RvLobbyNetwork::SendRequest11()
{
    KvPacker kPacker;
    kPacker.Init(11, "");
    return Send(kPacker);
}

// Always writes ten Ints. A null array sends ten zeros; any other must hold at least ten values,
// as its length is not checked.
int RvLobbyNetwork::SendCreateCharacter(int8_t cFirst, const char* pcText, int8_t cByte, const int32_t* piValues)
{
    KvPacker kPacker;
    kPacker.Init(13, "");
    kPacker.AddChar(cFirst, "");
    kPacker.AddString(pcText ? pcText : "", "");
    kPacker.AddChar(cByte, "");
    for (int i = 0; i < 10; ++i)
        kPacker.AddInt(piValues ? piValues[i] : 0, "");
    return Send(kPacker);
}

int RvLobbyNetwork::SendRequest15(int8_t cValue)
{
    KvPacker kPacker;
    kPacker.Init(15, "");
    kPacker.AddChar(cValue, "");
    return Send(kPacker);
}

int RvLobbyNetwork::SendRequest17(int8_t cValue)
{
    KvPacker kPacker;
    kPacker.Init(17, "");
    kPacker.AddChar(cValue, "");
    return Send(kPacker);
}

// Consists of the id alone, as requests 9 and 11 do.
int RvLobbyNetwork::SendRequest19()
{
    KvPacker kPacker;
    kPacker.Init(19, "");
    return Send(kPacker);
}
