/*
 * Translates enchanting packets into task messages and enchanting requests into packets. Each Read
 * takes the fields in wire order, since every Get call moves on through the packet, and then hands
 * a newly allocated message to Post. Replies made of one Int share PostResult, and requests
 * without a body share SendBare. The other requests are packed by RvSendValues or by hand, and the
 * hand-written ones return the result of the network's Send.
 */
#include "client/net/RvGameEnchantPackets.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/game/records/RvEnchantMessages.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/RvItemRecordReader.h"
#include "client/net/RvValuesSender.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

namespace {

// A reply of one result Int (param 1).
void PostResult(KvUnPacker& kPacket, uint32_t uiCode)
{
    // This is a free function, so it has to name the handler class to reach its static Post. The
    // message is handed over here and not touched again.
    RvEventPacketHandler::Post(new RvTaskMessage(uiCode, kPacket.GetInt()));
}

// Sends a packet that consists of its id alone; no field is added between Init and Send.
int SendBare(RvGameNetwork& kNetwork, uint16_t usPacketId)
{
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    return kNetwork.Send(kPacker);
}

} // namespace

void RvGameHandler427::Read(int, KvUnPacker& kPacket)
{
    PostResult(kPacket, RV_TMES_SKILL_REQUEST_RESULT);
}

void RvGameHandler428::Read(int, KvUnPacker& kPacket)
{
    // The first Int is read in its own statement because C++ doesn't fix the order in which call
    // arguments are evaluated. With 12 and 7 on the wire, the message must get 12 as its first
    // parameter and 7 as its second.
    const int32_t iSkillId = kPacket.GetInt();
    Post(new RvTaskMessage(RV_TMES_SKILL_REQUESTED, iSkillId, kPacket.GetInt()));
}

void RvGameHandler430::Read(int, KvUnPacker& kPacket)
{
    PostResult(kPacket, RV_TMES_SKILL_REQUEST_AGREED);
}

void RvGameHandler433::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage751* pkMessage = new RvTaskMessage751();
    pkMessage->m_value = kPacket.GetInt();
    pkMessage->m_slot = kPacket.GetInt();
    RvReadItemRecord(kPacket, pkMessage->m_item, KvTypeChar);
    // The slot comes from the packet's own field, ahead of the item. It is copied in after the
    // record has been read, so it wins over whatever the item held before.
    pkMessage->m_item.m_slot = pkMessage->m_slot;
    Post(pkMessage);
}

void RvGameHandler435::Read(int, KvUnPacker& kPacket)
{
    // Read ahead of the call for the same reason as in packet 428: the Char must leave the packet
    // before the Int.
    const int8_t cValue = kPacket.GetChar();
    Post(new RvTaskMessage(RV_TMES_ENCHANT_CONFIRM_REPLY, cValue, kPacket.GetInt()));
}

void RvGameHandler437::Read(int, KvUnPacker& kPacket)
{
    PostResult(kPacket, RV_TMES_ENCHANT_AGREE_REPLY);
}

void RvGameHandler439::Read(int, KvUnPacker& kPacket)
{
    PostResult(kPacket, RV_TMES_SKILL_REQUEST_ENDED);
}

void RvGameHandler442::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage756* pkMessage = new RvTaskMessage756();
    RvReadItemRecord(kPacket, pkMessage->m_item, KvTypeChar);
    // This packet brings no separate slot field, so the item is marked with -1 instead of a slot
    // number.
    pkMessage->m_item.m_slot = -1;
    pkMessage->m_value = kPacket.GetInt();
    pkMessage->m_value2 = kPacket.GetUInt();
    Post(pkMessage);
}

void RvGameHandler444::Read(int, KvUnPacker& kPacket)
{
    PostResult(kPacket, RV_TMES_ENCHANT_EXECUTE_REPLY);
}

void RvGameHandler448::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage760* pkMessage = new RvTaskMessage760();
    RvReadItemRecord(kPacket, pkMessage->m_item, KvTypeChar);
    // Here the slot follows the item, whereas in packet 433 it comes before it. The two reading
    // orders can't be swapped or shared.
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
    PostResult(kPacket, RV_TMES_ENCHANT_EXECUTE_OTHER_REPLY);
}

int RvSendEnchantAsk(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The task type stays with the client.
    return RvSendValues<RvTaskMessage730, 2>(kNetwork, kMessage, 426);
}

int RvSendEnchantRequest429(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    return SendBare(kNetwork, 429);
}

int RvSendEnchantPlace(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage732>(kNetwork, kMessage, 431);
}

int RvSendEnchantRequest434(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    KvPacker kPacker;
    kPacker.Init(434, "");
    // The first parameter is available on the base message type, so this request needs no cast to
    // a specific message.
    kPacker.AddInt(kMessage.GetParam1(), "");
    return kNetwork.Send(kPacker);
}

int RvSendEnchantRequest436(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    // The message is left unnamed in the signature because the packet carries nothing from it.
    return SendBare(kNetwork, 436);
}

int RvSendEnchantClose(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    return SendBare(kNetwork, 438);
}

int RvSendEnchantChoose(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage736>(kNetwork, kMessage, 440);
}

int RvSendEnchantRequest443(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    return SendBare(kNetwork, 443);
}

int RvSendEnchantChooseValue(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage738>(kNetwork, kMessage, 446);
}

int RvSendEnchantFlag(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The pointer form of dynamic_cast gives null for a message of another type, and the function
    // then returns before a packet is built.
    const RvTaskMessage739* pkFlag = dynamic_cast<const RvTaskMessage739*>(&kMessage);
    if (!pkFlag)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(449, "");
    // The flag is reduced to 0 or 1 before it is packed: a value of 5 goes out as 1.
    kPacker.AddChar(pkFlag->Get<0>() != 0 ? 1 : 0, "");
    return kNetwork.Send(kPacker);
}
