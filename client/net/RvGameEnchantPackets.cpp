#include "client/net/RvGameEnchantPackets.h"

#include "client/game/records/RvEnchantMessages.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/RvItemRecordReader.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

namespace {

// A reply of one result Int (param 1).
void PostResult(KvUnPacker& kPacket, uint32_t uiCode)
{
    RvEventPacketHandler::Post(new RvTaskMessage(uiCode, kPacket.GetInt()));
}

void SendBare(RvGameNetwork& kNetwork, uint16_t usPacketId)
{
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    kNetwork.Send(kPacker);
}

} // namespace

void RvGameHandler427::Read(int, KvUnPacker& kPacket)
{
    PostResult(kPacket, 747);
}

void RvGameHandler428::Read(int, KvUnPacker& kPacket)
{
    const int32_t iSkillId = kPacket.GetInt();
    Post(new RvTaskMessage(748, iSkillId, kPacket.GetInt()));
}

void RvGameHandler430::Read(int, KvUnPacker& kPacket)
{
    PostResult(kPacket, 749);
}

void RvGameHandler432::Read(int, KvUnPacker& kPacket)
{
    const int64_t llValue = kPacket.GetLongLong();
    const int32_t iValueA = kPacket.GetInt();
    const int32_t iValueB = kPacket.GetInt();
    Post(new RvTaskMessage750(llValue, iValueA, iValueB, kPacket.GetInt()));
}

void RvGameHandler433::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage751* pkMessage = new RvTaskMessage751();
    pkMessage->m_value = kPacket.GetInt();
    pkMessage->m_slot = kPacket.GetInt();
    RvReadItemRecord(kPacket, pkMessage->m_item, KvTypeChar);
    pkMessage->m_item.m_slot = pkMessage->m_slot;
    Post(pkMessage);
}

void RvGameHandler435::Read(int, KvUnPacker& kPacket)
{
    const int8_t cValue = kPacket.GetChar();
    Post(new RvTaskMessage(752, cValue, kPacket.GetInt()));
}

void RvGameHandler437::Read(int, KvUnPacker& kPacket)
{
    PostResult(kPacket, 753);
}

void RvGameHandler439::Read(int, KvUnPacker& kPacket)
{
    PostResult(kPacket, 754);
}

void RvGameHandler441::Read(int, KvUnPacker& kPacket)
{
    const int64_t llValue = kPacket.GetLongLong();
    const int32_t iValue1 = kPacket.GetInt();
    const uint32_t uiValue2 = kPacket.GetUInt();
    Post(new RvTaskMessage755(llValue, iValue1, uiValue2, kPacket.GetInt()));
}

void RvGameHandler442::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage756* pkMessage = new RvTaskMessage756();
    RvReadItemRecord(kPacket, pkMessage->m_item, KvTypeChar);
    pkMessage->m_item.m_slot = -1;
    pkMessage->m_value = kPacket.GetInt();
    pkMessage->m_value2 = kPacket.GetUInt();
    Post(pkMessage);
}

void RvGameHandler444::Read(int, KvUnPacker& kPacket)
{
    PostResult(kPacket, 757);
}

void RvGameHandler445::Read(int, KvUnPacker& kPacket)
{
    const int32_t iValue1 = kPacket.GetInt();
    const int32_t iValue2 = kPacket.GetInt();
    const int32_t iValue3 = kPacket.GetInt();
    Post(new RvTaskMessage758(iValue1, iValue2, iValue3, kPacket.GetInt()));
}

void RvGameHandler447::Read(int, KvUnPacker& kPacket)
{
    const int64_t llValue = kPacket.GetLongLong();
    const int32_t iValue1 = kPacket.GetInt();
    const int16_t sValue = kPacket.GetShort();
    const int32_t iValue2 = kPacket.GetInt();
    const uint32_t uiValue3 = kPacket.GetUInt();
    const int32_t iValue4 = kPacket.GetInt();
    Post(new RvTaskMessage759(llValue, iValue1, sValue, iValue2, uiValue3, iValue4, kPacket.GetInt()));
}

void RvGameHandler448::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage760* pkMessage = new RvTaskMessage760();
    RvReadItemRecord(kPacket, pkMessage->m_item, KvTypeChar);
    pkMessage->m_slot = kPacket.GetInt();
    pkMessage->m_item.m_slot = pkMessage->m_slot;
    pkMessage->m_short = kPacket.GetShort();
    pkMessage->m_value1 = kPacket.GetInt();
    pkMessage->m_value2 = kPacket.GetUInt();
    pkMessage->m_value3 = kPacket.GetInt();
    Post(pkMessage);
}

void RvGameHandler450::Read(int, KvUnPacker& kPacket)
{
    PostResult(kPacket, 761);
}

void RvGameHandler451::Read(int, KvUnPacker& kPacket)
{
    const int32_t iValue1 = kPacket.GetInt();
    const int32_t iValue2 = kPacket.GetInt();
    Post(new RvTaskMessage762(iValue1, iValue2, kPacket.GetInt()));
}

void RvSendEnchantAsk(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage730* pkAsk = dynamic_cast<const RvTaskMessage730*>(&kMessage);
    if (!pkAsk)
        return;
    KvPacker kPacker;
    kPacker.Init(426, "");
    kPacker.AddInt(pkAsk->Get<0>(), "");
    kPacker.AddInt(pkAsk->Get<1>(), "");
    kNetwork.Send(kPacker);
}

void RvSendEnchantRequest429(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    SendBare(kNetwork, 429);
}

void RvSendEnchantPlace(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage732* pkPlace = dynamic_cast<const RvTaskMessage732*>(&kMessage);
    if (!pkPlace)
        return;
    KvPacker kPacker;
    kPacker.Init(431, "");
    kPacker.AddLongLong(pkPlace->Get<0>(), "");
    kPacker.AddInt(pkPlace->Get<1>(), "");
    kPacker.AddInt(pkPlace->Get<2>(), "");
    kNetwork.Send(kPacker);
}

void RvSendEnchantRequest434(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    KvPacker kPacker;
    kPacker.Init(434, "");
    kPacker.AddInt(kMessage.GetParam1(), "");
    kNetwork.Send(kPacker);
}

void RvSendEnchantRequest436(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    SendBare(kNetwork, 436);
}

void RvSendEnchantClose(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    SendBare(kNetwork, 438);
}

void RvSendEnchantChoose(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage736* pkChoose = dynamic_cast<const RvTaskMessage736*>(&kMessage);
    if (!pkChoose)
        return;
    KvPacker kPacker;
    kPacker.Init(440, "");
    kPacker.AddLongLong(pkChoose->Get<0>(), "");
    kNetwork.Send(kPacker);
}

void RvSendEnchantRequest443(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    SendBare(kNetwork, 443);
}

void RvSendEnchantChooseValue(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage738* pkChoose = dynamic_cast<const RvTaskMessage738*>(&kMessage);
    if (!pkChoose)
        return;
    KvPacker kPacker;
    kPacker.Init(446, "");
    kPacker.AddLongLong(pkChoose->Get<0>(), "");
    kPacker.AddInt(pkChoose->Get<1>(), "");
    kNetwork.Send(kPacker);
}

void RvSendEnchantFlag(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage739* pkFlag = dynamic_cast<const RvTaskMessage739*>(&kMessage);
    if (!pkFlag)
        return;
    KvPacker kPacker;
    kPacker.Init(449, "");
    kPacker.AddChar(pkFlag->Get<0>() != 0 ? 1 : 0, "");
    kNetwork.Send(kPacker);
}
