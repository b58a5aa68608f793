/*
 * Turns received battle packets into task messages, and task messages into request packets. On the
 * way in, the base class's Handle calls Read, which takes the fields in packet order, fills a new
 * message and posts it; packet 62 is the exception and posts nothing. On the way out, a send
 * function takes the values from a message and gives a packet to the session's Send. The order of
 * the reads and writes is the packet format, so moving one shifts the meaning of the fields after
 * it. The handlers and senders share no mutable state, only the constant slot tables and small
 * helpers.
 */
#include "client/net/RvGameBattlePackets.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/RvGameUnitPackets.h"
#include "client/net/RvValuesSender.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

#include <utility>

namespace {

// One Short of a parameter table: into the first (F) or second (S) map under the pair index.
struct ParamSlot
{
    bool m_bSecond;
    int8_t m_cIndex;
};

constexpr ParamSlot F(int8_t cIndex)
{
    return ParamSlot{false, cIndex};
}
constexpr ParamSlot S(int8_t cIndex)
{
    return ParamSlot{true, cIndex};
}

// Packets 72 and 74.
const ParamSlot g_akTableOrder[] = {F(0),  S(0),  F(1),  S(1),  F(2),  S(2),  F(3),  S(3),  F(4),
                                    S(4),  F(5),  S(5),  F(6),  F(7),  F(12), S(12), F(13), S(13),
                                    F(14), S(14), F(15), S(15), F(19), S(19), F(20), S(20)};
// Packet 75, and 76 around its two payload Shorts.
const ParamSlot g_akSecondsFirst[] = {S(0), S(1),  S(2),  S(3),  S(4),  S(5),  F(6),
                                      F(7), S(12), S(13), S(14), S(15), S(19), S(20)};
// Completes pairs 12 to 15, 19 and 20, whose second values come from g_akSecondsFirst. The two
// tables make 14 + 6 = 20 Shorts; pairs 0 to 5 get only a second value and pairs 6 and 7 only a
// first. They are separate so that packet 76 can read two Shorts between them.
const ParamSlot g_akFirstsAfter[] = {F(12), F(13), F(14), F(15), F(19), F(20)};

// Reads one Short per slot, in table order, so the table alone decides how many are consumed and
// where each goes. With g_akTableOrder the Shorts 10, 20, 11 become first[0] = 10, second[0] = 20
// and first[1] = 11. An index without a slot is left untouched.
template <size_t N> void ReadParams(KvUnPacker& kPacket, const ParamSlot (&akOrder)[N], RvUnitParamsMessage& kMessage)
{
    for (const ParamSlot& kSlot : akOrder)
        (kSlot.m_bSecond ? kMessage.m_secondValues : kMessage.m_firstValues)[kSlot.m_cIndex] = kPacket.GetShort();
}

// A status-effect entry {UInt id, Int value, UChar}; false on a failed read.
bool ReadEffect(KvUnPacker& kPacket, RvStatusEffectEntry& kEntry)
{
    // The chain stops at the first failed read and may leave the entry partly filled, so callers
    // drop that entry and end their list.
    return kPacket.ReadUInt(kEntry.m_effectId) && kPacket.ReadInt(kEntry.m_duration) &&
           kPacket.ReadUChar(kEntry.m_level);
}

// Reads the fixed part of one target; the effect counts and lists behind it are left to the
// caller. These reads report no failure here, so the caller checks the remaining length first.
void ReadTarget(KvUnPacker& kPacket, RvSkillTargetResult& kTarget)
{
    kTarget.m_value1 = kPacket.GetInt();
    kTarget.m_targetId = kPacket.GetInt();
    kTarget.m_byte1 = kPacket.GetUChar();
    kTarget.m_value2 = kPacket.GetInt();
    kTarget.m_byte2 = kPacket.GetUChar();
    kTarget.m_value3 = kPacket.GetUShort();
    kTarget.m_byte3 = kPacket.GetUChar();
    kTarget.m_value4 = kPacket.GetInt();
    for (float& fValue : kTarget.m_floats)
        fValue = kPacket.GetFloat();
    kTarget.m_byte4 = kPacket.GetUChar();
}

KvPacker StartRequest(uint16_t usPacketId)
{
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    return kPacker;
}

} // namespace

void RvGameHandler54::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage306* pkMessage = new RvTaskMessage306();
    pkMessage->m_performerId = kPacket.GetInt();
    pkMessage->m_skillId = kPacket.GetUInt();
    pkMessage->m_byte = kPacket.GetChar();
    pkMessage->m_value = kPacket.GetInt();
    // The length of the message's own array decides how many values are read, so resizing a member
    // there changes the packet layout expected here.
    for (float& fValue : pkMessage->m_floats)
        fValue = kPacket.GetFloat();
    for (uint32_t& uiValue : pkMessage->m_values)
        uiValue = kPacket.GetUInt();
    pkMessage->m_flag1 = kPacket.GetUChar() != 0;
    for (float& fValue : pkMessage->m_moreFloats)
        fValue = kPacket.GetFloat();
    pkMessage->m_flag2 = kPacket.GetUChar() != 0;
    Post(pkMessage);
}

void RvGameHandler56::Read(int, KvUnPacker& kPacket)
{
    // Performer and skill are read into locals first because C++ does not fix the order in which
    // constructor arguments are evaluated. Only one read may stay inside the call; handlers 65 and
    // 70 keep to the same rule.
    const int32_t iPerformer = kPacket.GetInt();
    const uint32_t uiSkill = kPacket.GetUInt();
    RvTaskMessage308* pkMessage = new RvTaskMessage308(iPerformer, uiSkill, kPacket.GetChar());
    RvSkillResult& kResult = *pkMessage->GetResult();
    const int iTargets = kPacket.ReadCount(KvTypeUInt, TARGET_BYTES);
    kResult.m_targets.reserve(static_cast<size_t>(iTargets));
    // The effect lists of earlier targets use up bytes too, so the target count alone cannot tell
    // whether another fixed part is left; the length is checked again for each target.
    for (int i = 0; i < iTargets && kPacket.GetRemaining() >= TARGET_BYTES; ++i) {
        RvSkillTargetResult kTarget;
        ReadTarget(kPacket, kTarget);
        // Both counts stand before both lists. The second is capped only after the first list has
        // been read, when the bytes that list used are already gone.
        const uint32_t uiAdded = kPacket.GetUInt();
        const uint32_t uiRemoved = kPacket.GetUInt();
        const int iAdded = kPacket.CapCount(uiAdded, EFFECT_BYTES);
        for (int j = 0; j < iAdded; ++j) {
            RvStatusEffectEntry kEntry;
            if (!ReadEffect(kPacket, kEntry))
                break;
            // An effect id that occurs twice keeps its last entry, while the removed ids below are
            // a plain list that keeps duplicates.
            kTarget.m_effectsAdded[kEntry.m_effectId] = kEntry;
        }
        const int iRemoved = kPacket.CapCount(uiRemoved, ID_BYTES);
        for (int j = 0; j < iRemoved; ++j) {
            uint32_t uiId = 0;
            if (!kPacket.ReadUInt(uiId))
                break;
            kTarget.m_effectsRemoved.push_back(uiId);
        }
        // A target whose list broke off is still added, with the effects read up to that point.
        kResult.m_targets.push_back(std::move(kTarget));
    }
    Post(pkMessage);
}

void RvGameHandler62::Read(int, KvUnPacker& kPacket)
{
    // Read and dropped: no task takes these values.
    kPacket.GetInt();
    kPacket.GetInt();
}

void RvGameHandler65::Read(int, KvUnPacker& kPacket)
{
    const int32_t iParam1 = kPacket.GetInt();
    Post(new RvTaskMessage(314, iParam1, kPacket.GetInt()));
}

void RvGameHandler68::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage316* pkMessage = new RvTaskMessage316(kPacket.GetInt());
    const int iCount = kPacket.ReadCount(KvTypeUInt, EFFECT_BYTES);
    pkMessage->ReserveEffects(iCount);
    // A failed read ends the list, not the handler: the message is still posted with the effects
    // gathered so far. The id list of packet 69 behaves the same way.
    for (int i = 0; i < iCount; ++i) {
        RvStatusEffectEntry kEntry;
        if (!ReadEffect(kPacket, kEntry))
            break;
        pkMessage->AddEffect(kEntry);
    }
    Post(pkMessage);
}

void RvGameHandler69::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage317* pkMessage = new RvTaskMessage317(kPacket.GetInt());
    const int iCount = kPacket.ReadCount(KvTypeUInt, ID_BYTES);
    for (int i = 0; i < iCount; ++i) {
        uint32_t uiId = 0;
        if (!kPacket.ReadUInt(uiId))
            break;
        pkMessage->AddEffectId(uiId);
    }
    Post(pkMessage);
}

void RvGameHandler70::Read(int, KvUnPacker& kPacket)
{
    const int32_t iValue1 = kPacket.GetInt();
    const int32_t iValue2 = kPacket.GetInt();
    Post(new RvTaskMessage252(iValue1, iValue2, 0, kPacket.GetInt()));
}

void RvGameHandler71::Read(int, KvUnPacker& kPacket)
{
    // Uses the same delay as packet 72, so both messages fall due equally long after their
    // posting.
    Post(RvReadValuesMessage<RvTaskMessage253>(kPacket), RV_LEVEL_UP_DELAY);
}

void RvGameHandler72::Read(int, KvUnPacker& kPacket)
{
    constexpr uint32_t EMPTY_ID = 0xFFFFFFFFu;
    RvTaskMessage254* pkMessage = new RvTaskMessage254(kPacket.GetInt());
    pkMessage->m_level = kPacket.GetChar();
    pkMessage->m_exp = kPacket.GetInt();
    ReadParams(kPacket, g_akTableOrder, *pkMessage);
    const int iCount = kPacket.ReadCount(KvTypeUInt, ID_BYTES);
    for (int i = 0; i < iCount; ++i) {
        uint32_t uiId = 0;
        if (!kPacket.ReadUInt(uiId))
            break;
        // An empty slot is skipped but still counts as a position, since the slot index is the
        // place in the packet. Ids 10, 0xFFFFFFFF, 12 give skill 10 slot 0 and skill 12 slot 2. An
        // id that occurs twice keeps the later slot.
        if (uiId == EMPTY_ID)
            continue;
        RvSkillEntry& kEntry = pkMessage->m_skills[uiId];
        kEntry.m_skillId = uiId;
        kEntry.m_slotIndex = i;
    }
    Post(pkMessage, RV_LEVEL_UP_DELAY);
}

void RvGameHandler74::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage255* pkMessage = new RvTaskMessage255(RV_TMES_UNIT_POINTS_SPENT, kPacket.GetInt());
    ReadParams(kPacket, g_akTableOrder, *pkMessage);
    // This value stands behind the 26 Shorts of the table, so a slot added to or taken from
    // g_akTableOrder would shift it.
    pkMessage->m_value = kPacket.GetInt();
    Post(pkMessage);
}

void RvGameHandler75::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage257* pkMessage = new RvTaskMessage257(kPacket.GetInt());
    pkMessage->m_byte = kPacket.GetUChar();
    pkMessage->m_value64 = kPacket.GetLongLong();
    pkMessage->m_value = kPacket.GetUInt();
    ReadParams(kPacket, g_akSecondsFirst, *pkMessage);
    ReadParams(kPacket, g_akFirstsAfter, *pkMessage);
    Post(pkMessage);
}

void RvGameHandler76::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage256* pkMessage = new RvTaskMessage256(RV_TMES_UNIT_PARAMETER_TABLE, kPacket.GetInt());
    ReadParams(kPacket, g_akSecondsFirst, *pkMessage);
    // These two Shorts sit between the tables and belong to no pair; packet 75 has its two tables
    // back to back.
    pkMessage->m_extraA = kPacket.GetShort();
    pkMessage->m_extraB = kPacket.GetShort();
    ReadParams(kPacket, g_akFirstsAfter, *pkMessage);
    Post(pkMessage);
}

void RvGameHandler77::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage425* pkMessage = new RvTaskMessage425(kPacket.GetInt());
    const int iCount = kPacket.ReadCount(KvTypeInt, ENTRY_BYTES);
    for (int i = 0; i < iCount; ++i) {
        int8_t cKey = 0;
        int32_t iValue = 0;
        // The key must be read before the value, and || keeps that order and skips the value when
        // the key fails. A repeated key keeps the last value: {3, 10} then {3, 12} leaves 12.
        if (!kPacket.ReadChar(cKey) || !kPacket.ReadInt(iValue))
            break;
        pkMessage->m_values[cKey] = iValue;
    }
    Post(pkMessage);
}

void RvGameHandler83::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage272* pkMessage = new RvTaskMessage272(kPacket.GetInt());
    const int iCount = kPacket.ReadCount(KvTypeInt, ENTRY_BYTES);
    for (int i = 0; i < iCount; ++i) {
        uint32_t uiKey = 0;
        int32_t iValue = 0;
        if (!kPacket.ReadUInt(uiKey) || !kPacket.ReadInt(iValue))
            break;
        // Same scheme as packet 77, but the key is a UInt here instead of a Char.
        pkMessage->m_values[uiKey] = iValue;
    }
    Post(pkMessage);
}

int RvSendSkillUse(RvGameNetwork& kNetwork, int32_t iUnitId, uint32_t uiSkillId, const std::vector<int32_t>& kArguments)
{
    KvPacker kPacker = StartRequest(48);
    // The && chain writes the fields in packet order and stops at the first one refused with a
    // negative result. Arguments {7, 9} give unit, skill, 2, 7, 9.
    bool bFits = kPacker.AddInt(iUnitId, "") >= 0 && kPacker.AddUInt(uiSkillId, "") >= 0 &&
                 kPacker.AddUInt(static_cast<uint32_t>(kArguments.size()), "") >= 0;
    for (size_t i = 0; bFits && i < kArguments.size(); ++i)
        bFits = kPacker.AddInt(kArguments[i], "") >= 0;
    // A cut list would disagree with its count.
    if (!bFits)
        return -1;
    return kNetwork.Send(kPacker);
}

int RvSendSkillUseRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The cast tells whether the message really is a skill use; another type sends nothing and
    // returns RV_REQUEST_NOT_SENT, which is distinct in meaning from the -1 for a list that does
    // not fit.
    if (const RvTaskMessage294* pkUse = dynamic_cast<const RvTaskMessage294*>(&kMessage))
        return RvSendSkillUse(kNetwork, pkUse->GetUnitId(), pkUse->GetSkillId(), pkUse->GetArguments());
    return RV_REQUEST_NOT_SENT;
}

int RvSendRequest49(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // Message class and packet id belong together, here and in the other RvSendValues calls below;
    // changing one without the other would put the wrong fields under the id.
    return RvSendValues<RvTaskMessage295>(kNetwork, kMessage, 49);
}

int RvSendRequest50(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage296>(kNetwork, kMessage, 50);
}

int RvSendRequest61(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    KvPacker kPacker = StartRequest(61);
    // Both values are the base message's own parameters, so no cast to a derived class is needed.
    kPacker.AddInt(kMessage.GetParam1(), "");
    kPacker.AddInt(kMessage.GetParam2(), "");
    return kNetwork.Send(kPacker);
}

int RvSendRequest66(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage298>(kNetwork, kMessage, 66);
}

int RvSendRequest73(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage186>(kNetwork, kMessage, 73);
}

int RvSendRequest79(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage421* pkRequest = dynamic_cast<const RvTaskMessage421*>(&kMessage);
    if (!pkRequest)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartRequest(79);
    kPacker.AddInt(pkRequest->Get<0>(), "");
    kPacker.AddChar(pkRequest->Get<1>(), "");
    // The third value is reduced to a flag: 5 goes out as 1, and 0 stays 0.
    kPacker.AddChar(pkRequest->Get<2>() != 0 ? 1 : 0, "");
    return kNetwork.Send(kPacker);
}

int RvSendRequest81(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage422>(kNetwork, kMessage, 81);
}

int RvSendRequest84(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage196>(kNetwork, kMessage, 84);
}
