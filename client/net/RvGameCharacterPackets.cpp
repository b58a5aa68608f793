/*
 * Reads the unit, character, skill and notice packets into task messages, and packs the requests
 * that tasks make in return. Handlers read the fields in wire order and pass the finished message
 * to Post; RvGameHandler397 instead sends its message directly to one task type. Handlers with the
 * same layout share a helper: PostNotice for three notices and ReadNineBytes for two nine-byte
 * packets. Request functions check the message type first and return RV_REQUEST_NOT_SENT on a
 * mismatch, then start a packet through StartCharacterRequest and send it.
 */
#include "client/net/RvGameCharacterPackets.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

#include <memory>

namespace {

// Smallest wire sizes of the listed elements, by which their counts are capped.
constexpr int EFFECT_ENTRY_BYTES = 9;
// A Short slot, a UInt item id and a UShort count: 2 + 4 + 2 = 8.
constexpr int SLOT_ITEM_BYTES = 8;
constexpr int LIST_ID_BYTES = 4;
// One byte, a four-byte UInt and two more bytes: 1 + 4 + 1 + 1 = 7. A figure larger than the real
// entry would make the cap cut off valid entries.
constexpr int SKILL_ENTRY_BYTES = 7;

// A notice text (at most 96 characters) and its value.
template <class Value> void PostNotice(KvUnPacker& kPacket, uint32_t uiCode)
{
    // The message type is the same for the three notices, so the code passed here is what tells
    // them apart.
    std::unique_ptr<RvNoticeValueMessage> spMessage(new RvNoticeValueMessage(uiCode));
    kPacket.ReadStringField(spMessage->m_text, RvNoticeValueMessage::TEXT_SIZE);
    // Value must be named by the caller because it sets how many bytes are read: two for uint16_t,
    // four for uint32_t.
    spMessage->m_value = RvReadValue<Value>(kPacket);
    RvEventPacketHandler::Post(spMessage.release());
}

// The nine bytes of 419 and 420: message byte i comes from wire byte {0, 1, 7, 2, 8, 3, 4, 6, 5}[i], so wire
// byte w goes to message byte s_aiMessage[w]; the last is stored as 1 when it is not 0. Each wire byte goes
// straight to its place: a copy of them in a local array of nine made the optimised link warn of writes at
// offsets 9 to 16 of it, which only the unrolled copies of that loop for counts it never has could make.
void ReadNineBytes(KvUnPacker& kPacket, RvNineBytesMessage& kMessage)
{
    // Indexed by wire position. The sixth wire byte (index 5) goes to message byte 8 and the
    // eighth (index 7) to message byte 2. The entries must remain a permutation of 0 to 8, or one
    // message byte would be written twice and another not at all.
    static const int s_aiMessage[RvNineBytesMessage::BYTE_COUNT] = {0, 1, 3, 5, 6, 8, 7, 2, 4};
    for (int iWire = 0; iWire < RvNineBytesMessage::BYTE_COUNT; ++iWire)
        kMessage.m_bytes[s_aiMessage[iWire]] = kPacket.GetUChar();
    // Done after the loop, because the last message byte arrives sixth and not last. A wire value
    // of 7 there ends up as 1, and 0 stays 0.
    if (kMessage.m_bytes[RvNineBytesMessage::BYTE_COUNT - 1] != 0)
        kMessage.m_bytes[RvNineBytesMessage::BYTE_COUNT - 1] = 1;
}

// Returns the packer by value with its packet id set, so callers only add the body, in wire order.
KvPacker StartCharacterRequest(uint16_t usPacketId)
{
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    return kPacker;
}

// Requests 362 and 390: Int, Char, UInt.
int SendValueByteValue(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage, uint16_t usPacketId)
{
    // Both message types hold the same three values in the same order, so each is tried and at
    // most one pointer is needed below.
    const RvTaskMessage300* pkValues = dynamic_cast<const RvTaskMessage300*>(&kMessage);
    const RvTaskMessage424* pkOther = dynamic_cast<const RvTaskMessage424*>(&kMessage);
    // After this test at least one pointer is set, so pkOther can be used wherever pkValues is
    // null.
    if (!pkValues && !pkOther)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartCharacterRequest(usPacketId);
    kPacker.AddInt(pkValues ? pkValues->Get<0>() : pkOther->Get<0>(), "");
    kPacker.AddChar(static_cast<int8_t>(pkValues ? pkValues->Get<1>() : pkOther->Get<1>()), "");
    kPacker.AddUInt(static_cast<uint32_t>(pkValues ? pkValues->Get<2>() : pkOther->Get<2>()), "");
    return kNetwork.Send(kPacker);
}

} // namespace

// TEXT_SIZE bounds the title to the buffer in the message.
void RvGameHandler361::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage507> spMessage(new RvTaskMessage507());
    spMessage->m_unitId = kPacket.GetInt();
    kPacket.ReadStringField(spMessage->m_title, RvTaskMessage507::TEXT_SIZE);
    Post(spMessage.release());
}

void RvGameHandler368::Read(int, KvUnPacker& kPacket)
{
    // First (A) or second (B) map and the parameter index of each Short, in wire order.
    struct Slot
    {
        bool m_bSecond;
        int m_iIndex;
    };
    // The order of this table is the wire order, so a row that is moved or dropped shifts the rows
    // after it. There are 26 Shorts: 14 for the first map and 12 for the second, as indices 6 and
    // 7 exist only in the first.
    static const Slot s_akSlots[] = {{false, 0},  {true, 0},  {false, 1},  {true, 1},  {false, 2},  {true, 2},
                                     {false, 3},  {true, 3},  {false, 4},  {true, 4},  {false, 5},  {true, 5},
                                     {false, 6},  {false, 7}, {false, 12}, {true, 12}, {false, 13}, {true, 13},
                                     {false, 14}, {true, 14}, {false, 15}, {true, 15}, {false, 19}, {true, 19},
                                     {false, 20}, {true, 20}};
    const int32_t iUnitId = kPacket.GetInt();
    std::unique_ptr<RvTaskMessage262> spMessage(new RvTaskMessage262(RV_TMES_UNIT_POINTS_GAINED, iUnitId));
    // The conditional picks the map itself and not a copy, so the assignment writes into the
    // message. The row {true, 12}, for example, stores its Short in m_secondValues[12].
    for (const Slot& kSlot : s_akSlots)
        (kSlot.m_bSecond ? spMessage->m_secondValues : spMessage->m_firstValues)[kSlot.m_iIndex] = kPacket.GetShort();
    spMessage->m_value = kPacket.GetInt();
    Post(spMessage.release());
}

void RvGameHandler369::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage221> spMessage(new RvTaskMessage221());
    spMessage->m_valueA = kPacket.GetChar();
    spMessage->m_valueB = kPacket.GetChar();
    kPacket.ReadStringField(spMessage->m_text, RvTaskMessage221::TEXT_SIZE);
    Post(spMessage.release());
}

void RvGameHandler383::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage281> spMessage(new RvTaskMessage281());
    spMessage->m_valueA = kPacket.GetInt();
    spMessage->m_valueB = kPacket.GetUInt();
    spMessage->m_valueC = kPacket.GetUInt();
    // The count is a single byte here, while other lists in these packets use an Int or UInt
    // count. The type must match the wire, or every entry is read from the wrong offset.
    const int iCount = kPacket.ReadCount(KvTypeUChar, EFFECT_ENTRY_BYTES);
    for (int i = 0; i < iCount; ++i) {
        RvStatusEffectEntry kEntry;
        // An entry is appended only when its three fields were all read, so a short packet yields
        // the complete entries before the break.
        if (!kPacket.ReadUInt(kEntry.m_effectId) || !kPacket.ReadInt(kEntry.m_duration) ||
            !kPacket.ReadUChar(kEntry.m_level))
            break;
        spMessage->m_effects.push_back(kEntry);
    }
    Post(spMessage.release());
}

void RvGameHandler384::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage440> spMessage(new RvTaskMessage440());
    spMessage->m_valueA = kPacket.GetChar();
    spMessage->m_valueB = kPacket.GetInt();
    const int iCount = kPacket.ReadCount(KvTypeInt, SLOT_ITEM_BYTES);
    for (int i = 0; i < iCount; ++i) {
        // The slot is a signed Short on the wire and is read into a local first, then copied to
        // the item.
        int16_t sSlot = 0;
        RvStallItem kItem;
        if (!kPacket.ReadShort(sSlot) || !kPacket.ReadUInt(kItem.m_item.m_itemId) ||
            !kPacket.ReadUShort(kItem.m_item.m_count))
            break;
        kItem.m_slot = sSlot;
        // A slot listed twice keeps the later item, so the map can hold fewer items than the
        // count.
        spMessage->m_items[kItem.m_slot] = kItem;
    }
    Post(spMessage.release());
}

void RvGameHandler391::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage431> spMessage(new RvTaskMessage431());
    spMessage->m_valueA = kPacket.GetInt();
    const int iCount = kPacket.ReadCount(KvTypeUInt, LIST_ID_BYTES);
    // The cast needs a count that is not negative; a negative one would become a huge size.
    spMessage->m_ids.reserve(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i)
        spMessage->m_ids.push_back(kPacket.GetUInt());
    Post(spMessage.release());
}

void RvGameHandler397::Read(int, KvUnPacker& kPacket)
{
    // The two values are read into locals first because the order in which call arguments are
    // evaluated is not fixed. They are then passed in reverse: the second wire value is the first
    // constructor argument.
    const int32_t iValueA = kPacket.GetInt();
    const int32_t iValueB = kPacket.GetInt();
    // The game process manager starts the skill shot task at once.
    RvTaskManager::GetInstance()->SendMessageToType(new RvTaskMessage132(iValueB, iValueA, 0),
                                                    RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Shares its layout with packet 403, a text and a two-byte value; only the message code differs.
void RvGameHandler400::Read(int, KvUnPacker& kPacket)
{
    PostNotice<uint16_t>(kPacket, RV_TMES_SECOND_REQUEST_OWN_RESULT);
}

// The value is four bytes wide here, against two in packets 400 and 403.
void RvGameHandler401::Read(int, KvUnPacker& kPacket)
{
    PostNotice<uint32_t>(kPacket, RV_TMES_SECOND_REQUEST);
}

void RvGameHandler403::Read(int, KvUnPacker& kPacket)
{
    PostNotice<uint16_t>(kPacket, RV_TMES_SECOND_REQUEST_RESULT);
}

void RvGameHandler408::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage410> spMessage(new RvTaskMessage410());
    // DATA_SIZE limits the variable-length block to the buffer in the message.
    kPacket.ReadVariable(spMessage->m_data, RvTaskMessage410::DATA_SIZE);
    Post(spMessage.release());
}

void RvGameHandler410::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage285> spMessage(new RvTaskMessage285());
    spMessage->m_valueA = kPacket.GetInt();
    // No count is sent: the packet has exactly VALUE_COUNT values, so that constant is part of the
    // wire format.
    spMessage->m_values.reserve(RvTaskMessage285::VALUE_COUNT);
    for (int i = 0; i < RvTaskMessage285::VALUE_COUNT; ++i)
        spMessage->m_values.push_back(kPacket.GetUInt());
    Post(spMessage.release());
}

void RvGameHandler412::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage286> spMessage(new RvTaskMessage286());
    spMessage->m_result = kPacket.GetChar();
    // The data block is read only for result 0. For any other result m_data stays as the
    // constructor left it.
    if (spMessage->m_result == 0)
        kPacket.ReadVariable(spMessage->m_data, RvTaskMessage286::DATA_SIZE);
    Post(spMessage.release());
}

void RvGameHandler414::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage432> spMessage(new RvTaskMessage432());
    spMessage->m_valueA = kPacket.GetInt();
    const int iCount = kPacket.ReadCount(KvTypeInt, SKILL_ENTRY_BYTES);
    spMessage->m_entries.reserve(static_cast<size_t>(iCount));
    // The Get calls are not tested one by one, so it is the capped count that keeps this loop
    // within what the packet can hold.
    for (int i = 0; i < iCount; ++i) {
        RvSkillListEntry432 kEntry;
        kEntry.m_value1 = kPacket.GetUChar();
        kEntry.m_value2 = kPacket.GetUInt();
        kEntry.m_value3 = kPacket.GetUChar();
        kEntry.m_value4 = kPacket.GetUChar();
        spMessage->m_entries.push_back(kEntry);
    }
    Post(spMessage.release());
}

void RvGameHandler419::Read(int, KvUnPacker& kPacket)
{
    // Packets 419 and 420 share one message class; the number given here, 333 or 288, is what
    // distinguishes them for the receiver.
    std::unique_ptr<RvNineBytesMessage> spMessage(new RvNineBytesMessage(333));
    spMessage->m_valueA = kPacket.GetInt();
    // The nine bytes are read only when the first value is 0. Otherwise the body is not touched
    // and just the first and last bytes are set, to 100 and 1, while the rest keep their
    // constructor values.
    if (spMessage->m_valueA == 0) {
        ReadNineBytes(kPacket, *spMessage);
    } else {
        spMessage->m_bytes[0] = 100;
        spMessage->m_bytes[RvNineBytesMessage::BYTE_COUNT - 1] = 1;
    }
    Post(spMessage.release());
}

void RvGameHandler420::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvNineBytesMessage> spMessage(new RvNineBytesMessage(288));
    spMessage->m_valueA = kPacket.GetInt();
    // Unlike packet 419, the nine bytes are read whatever m_valueA is.
    ReadNineBytes(kPacket, *spMessage);
    Post(spMessage.release());
}

int RvSendStallItemRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage205* pkStall = dynamic_cast<const RvTaskMessage205*>(&kMessage);
    if (!pkStall)
        return RV_REQUEST_NOT_SENT;
    const RvItemRecord& kItem = pkStall->m_stallItem.m_item;
    // The body has no field labels to rely on, so the order and width of the calls below are the
    // format. The enchant ids go out as two Shorts.
    KvPacker kPacker = StartCharacterRequest(343);
    kPacker.AddInt(pkStall->m_value, "");
    kPacker.AddUInt(kItem.m_itemId, "");
    kPacker.AddUShort(kItem.m_count, "");
    kPacker.AddUShort(kItem.m_durabilityRaw, "");
    kPacker.AddChar(kItem.m_valueA, "");
    kPacker.AddUShort(kItem.m_valueB, "");
    kPacker.AddChar(kItem.m_valueC, "");
    kPacker.AddShort(kItem.m_enchantIds[0], "");
    kPacker.AddShort(kItem.m_enchantIds[1], "");
    // No count precedes the modifiers, so the size of the array in the item record fixes how many
    // bytes are sent.
    for (uint8_t ucModifier : kItem.m_modifiers)
        kPacker.AddUChar(ucModifier, "");
    return kNetwork.Send(kPacker);
}

int RvSendRequest362(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return SendValueByteValue(kNetwork, kMessage, 362);
}

int RvSendItemSkillUse(RvGameNetwork& kNetwork, int32_t iUserId, uint32_t uiSkillId, int32_t iTargetId,
                       const std::vector<int32_t>& kArguments)
{
    KvPacker kPacker = StartCharacterRequest(363);
    // The chain stops at the first value that cannot be added. The argument count goes ahead of
    // the arguments, and an empty list sends a count of 0.
    bool bFits = kPacker.AddInt(iUserId, "") >= 0 && kPacker.AddUInt(uiSkillId, "") >= 0 &&
                 kPacker.AddInt(iTargetId, "") >= 0 &&
                 kPacker.AddUInt(static_cast<uint32_t>(kArguments.size()), "") >= 0;
    // Tests bFits before each argument, so packing ends at the first failure. With three
    // arguments, seven values are packed in all: three ids, the count and the arguments.
    for (size_t i = 0; bFits && i < kArguments.size(); ++i)
        bFits = kPacker.AddInt(kArguments[i], "") >= 0;
    // A partly packed list is dropped here, before Send can see it.
    if (!bFits)
        return -1;
    return kNetwork.Send(kPacker);
}

int RvSendItemSkillRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // Only unpacks the message; RvSendItemSkillUse does the packing and can also be called without
    // a task message.
    if (const RvTaskMessage301* pkUse = dynamic_cast<const RvTaskMessage301*>(&kMessage))
        return RvSendItemSkillUse(kNetwork, pkUse->GetUserId(), pkUse->GetSkillId(), pkUse->GetTargetId(),
                                  pkUse->GetArguments());
    return RV_REQUEST_NOT_SENT;
}

// Same body as request 362, so a change to SendValueByteValue alters both packets.
int RvSendRequest390(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return SendValueByteValue(kNetwork, kMessage, 390);
}

int RvSendNameRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage356* pkName = dynamic_cast<const RvTaskMessage356*>(&kMessage);
    if (!pkName)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartCharacterRequest(399);
    // A name that could not be packed means no packet at all, not one with an empty body.
    if (kPacker.AddString(pkName->m_name, "") >= 0)
        return kNetwork.Send(kPacker);
    return RV_REQUEST_NOT_SENT;
}

int RvSendNamedValue(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage357* pkName = dynamic_cast<const RvTaskMessage357*>(&kMessage);
    if (!pkName)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartCharacterRequest(402);
    // Both the name and the id after it must fit, since the && skips the id once the name has
    // failed.
    if (kPacker.AddString(pkName->m_name, "") >= 0 &&
        kPacker.AddUInt(static_cast<uint32_t>(pkName->m_requestId), "") >= 0)
        return kNetwork.Send(kPacker);
    return RV_REQUEST_NOT_SENT;
}

int RvSendRequest415(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage302* pkValues = dynamic_cast<const RvTaskMessage302*>(&kMessage);
    if (!pkValues)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartCharacterRequest(415);
    kPacker.AddInt(pkValues->m_value, "");
    // The byte is narrowed to a signed Char; its bits are unchanged, so 200 is sent as the same
    // byte.
    kPacker.AddChar(static_cast<int8_t>(pkValues->m_byte), "");
    kPacker.AddLongLong(pkValues->m_value64, "");
    return kNetwork.Send(kPacker);
}

// Sends two Ints and then the 64-bit value, where request 415 has an Int and a Char before it.
int RvSendRequest418(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage325* pkValues = dynamic_cast<const RvTaskMessage325*>(&kMessage);
    if (!pkValues)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartCharacterRequest(418);
    kPacker.AddInt(pkValues->m_value1, "");
    kPacker.AddInt(pkValues->m_value2, "");
    kPacker.AddLongLong(pkValues->m_value64, "");
    return kNetwork.Send(kPacker);
}
