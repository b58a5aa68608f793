/*
 * Converts timed dungeon, time limit and gathering packets into task messages, and the matching
 * requests into packets. Each Read follows the wire order field by field and passes the finished
 * message to Post, which takes it over. Lists go through a counted loop that stops at the first
 * element it can't read in full, so a short packet yields a shorter list. Helpers hold the layouts
 * that several packets share, so a change to one of them affects every packet that uses it.
 * Requests return the result of Send, or RV_REQUEST_NOT_SENT when the message has the wrong type.
 */
#include "client/net/RvGameFieldEventPackets.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

#include <memory>

namespace {

// Packet 490 carries no kind field, so its handler writes this value into the unit status itself.
constexpr uint8_t FIELD_OBJECT_KIND = 4;

// A counted list of UShort records (Char count).
void ReadRecords(KvUnPacker& kPacket, std::vector<int16_t>& kRecords)
{
    // The element size passed here has to agree with what the loop reads, one UShort of two bytes.
    // A count of zero leaves the list as it was.
    const int iCount = kPacket.ReadCount(KvTypeChar, RV_DUNGEON_RECORD_BYTES);
    for (int i = 0; i < iCount; ++i) {
        uint16_t usRecord = 0;
        // When the packet runs out, the records already added are kept and the message is still
        // posted.
        if (!kPacket.ReadUShort(usRecord))
            break;
        // The message stores signed values, so wire values above 32767 turn negative: 65535 is
        // stored as -1.
        kRecords.push_back(static_cast<int16_t>(usRecord));
    }
}

// A Char-counted list of pick entries {Char key, Int, three Floats}; a later key replaces an
// earlier one.
void ReadPickEntries(KvUnPacker& kPacket, std::map<int8_t, RvPickEntry>& kEntries)
{
    const int iCount = kPacket.ReadCount(KvTypeChar, RV_PICK_ENTRY_BYTES);
    for (int i = 0; i < iCount; ++i) {
        // A fresh entry is filled on each pass and enters the map only after all five fields were
        // read, so a half-read entry is dropped.
        RvPickEntry kEntry;
        // The || operators run from left to right and stop at the first failure, so the order of
        // these conditions is also the order of the fields on the wire.
        if (!kPacket.ReadChar(kEntry.m_key) || !kPacket.ReadInt(kEntry.m_state) ||
            !kPacket.ReadFloat(kEntry.m_position[0]) || !kPacket.ReadFloat(kEntry.m_position[1]) ||
            !kPacket.ReadFloat(kEntry.m_facing))
            break;
        // Not part of the packet: every entry starts with -1 here, including one that replaces an
        // earlier entry with the same key.
        kEntry.m_contentsValue = -1.0f;
        kEntries[kEntry.m_key] = kEntry;
    }
}

// Reads the layout shared by packets 492, 494 and 496. With bByte set, one more Char sits between
// the key and the result, as in packet 494; without it m_value keeps the value its constructor
// gave it.
void ReadGatherResult(KvUnPacker& kPacket, RvGatherResultMessage& kMessage, bool bByte)
{
    kMessage.m_unitId = kPacket.GetInt();
    kMessage.m_entryKey = kPacket.GetChar();
    if (bByte)
        kMessage.m_value = kPacket.GetChar();
    kMessage.m_result = kPacket.GetInt();
}

int SendEmpty(RvGameNetwork& kNetwork, uint16_t usPacketId)
{
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    return kNetwork.Send(kPacker);
}

// Int param 1 and Char param 2.
int SendUnitAndKey(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage, uint16_t usPacketId)
{
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    kPacker.AddInt(kMessage.GetParam1(), "");
    // The parameter is narrowed to one byte, so a key has to lie between -128 and 127 to arrive
    // unchanged. A value of 300 would go out as 44.
    kPacker.AddChar(static_cast<int8_t>(kMessage.GetParam2()), "");
    return kNetwork.Send(kPacker);
}

} // namespace

void RvGameHandler422::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage720* pkMessage = new RvTaskMessage720();
    pkMessage->m_value = kPacket.GetChar();
    pkMessage->m_time = kPacket.GetFloat();
    Post(pkMessage);
}

void RvGameHandler423::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage721* pkMessage = new RvTaskMessage721();
    pkMessage->m_dungeonId = kPacket.GetChar();
    pkMessage->m_startTime = kPacket.GetFloat();
    pkMessage->m_phase = kPacket.GetInt();
    // The length of m_values decides how many Ints are taken from the packet. Resizing that array
    // changes the wire layout and shifts the flag read after it.
    for (int32_t& iValue : pkMessage->m_values)
        iValue = kPacket.GetInt();
    pkMessage->m_flag = kPacket.GetChar() != 0;
    Post(pkMessage);
}

void RvGameHandler424::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage722* pkMessage = new RvTaskMessage722();
    pkMessage->m_dungeonId = kPacket.GetChar();
    pkMessage->m_time = kPacket.GetFloat();
    pkMessage->m_endTime = kPacket.GetFloat();
    // Kept as an unsigned number and not reduced to a bool like the flags in the neighbouring
    // packets, so different nonzero values stay distinct.
    pkMessage->m_ended = static_cast<uint8_t>(kPacket.GetChar());
    Post(pkMessage);
}

void RvGameHandler425::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage723* pkMessage = new RvTaskMessage723();
    pkMessage->m_recordFlag = kPacket.GetChar() != 0;
    pkMessage->m_dungeonId = kPacket.GetChar();
    pkMessage->m_recordTime = kPacket.GetUShort();
    pkMessage->m_rewardItemId = kPacket.GetUInt();
    pkMessage->m_rewardCount = kPacket.GetUShort();
    Post(pkMessage);
}

void RvGameHandler453::Read(int, KvUnPacker& kPacket)
{
    // The smart pointer frees the message if growing the record list throws. It lets go only at
    // the call to Post.
    std::unique_ptr<RvTaskMessage724> spMessage(new RvTaskMessage724());
    spMessage->m_result = kPacket.GetChar();
    // The dungeon, time and records follow only after a result of 0. With any other result the
    // message is posted with those members as constructed.
    if (spMessage->m_result == 0) {
        spMessage->m_dungeonId = kPacket.GetChar();
        spMessage->m_time = kPacket.GetUShort();
        ReadRecords(kPacket, spMessage->m_records);
    }
    Post(spMessage.release());
}

void RvGameHandler455::Read(int, KvUnPacker& kPacket)
{
    // The leading Int is consumed as the constructor argument, so it leaves the packet before the
    // result Char on the next line.
    std::unique_ptr<RvTaskMessage725> spMessage(new RvTaskMessage725(kPacket.GetInt()));
    spMessage->m_result = kPacket.GetChar();
    if (spMessage->m_result == 0)
        ReadRecords(kPacket, spMessage->m_records);
    Post(spMessage.release());
}

void RvGameHandler456::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage726> spMessage(new RvTaskMessage726());
    // Zero-filled, so the text is an empty string if the read puts nothing into the buffer.
    char acText[RV_FIELD_TEXT_SIZE] = {};
    kPacket.ReadStringField(acText, RV_FIELD_TEXT_SIZE);
    spMessage->m_text = acText;
    Post(spMessage.release());
}

void RvGameHandler503::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage727* pkMessage = new RvTaskMessage727();
    pkMessage->m_id = kPacket.GetChar();
    pkMessage->m_startTime = kPacket.GetFloat();
    pkMessage->m_showStart = kPacket.GetChar() != 0;
    pkMessage->m_wait = kPacket.GetChar() != 0;
    Post(pkMessage);
}

void RvGameHandler504::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage728* pkMessage = new RvTaskMessage728();
    pkMessage->m_timeLimitId = kPacket.GetChar();
    pkMessage->m_state = kPacket.GetChar();
    pkMessage->m_flag = kPacket.GetChar() != 0;
    Post(pkMessage);
}

void RvGameHandler506::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage729* pkMessage = new RvTaskMessage729();
    pkMessage->m_result = kPacket.GetChar();
    // Here the extra field follows a result of 1, unlike packets 453 and 455, where 0 announces
    // the rest.
    if (pkMessage->m_result == 1)
        pkMessage->m_timeLimit = kPacket.GetFloat();
    Post(pkMessage);
}

void RvGameHandler490::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage777> spMessage(new RvTaskMessage777());
    RvUnitData* pkData = spMessage->GetUnitData();
    // The status and contents blocks are dereferenced just below. Without them the handler returns
    // before reading anything, the smart pointer frees the message and nothing is posted.
    if (!pkData || !pkData->HasAllBlocks())
        return;
    RvUnitStatus& kStatus = *pkData->m_status;
    RvUnitPickContents& kContents = *pkData->m_pickContents;
    kStatus.m_kind = FIELD_OBJECT_KIND;
    // One read fills both places, the status block and the message. The zone ids below are
    // mirrored in the same way, with the sub id ahead of the zone id on the wire.
    kStatus.m_unitId = spMessage->m_unitId = kPacket.GetInt();
    spMessage->m_zoneSubId = kPacket.GetUInt();
    spMessage->m_zoneId = kPacket.GetUInt();
    kStatus.m_zoneSubId = static_cast<int32_t>(spMessage->m_zoneSubId);
    kStatus.m_zoneId = static_cast<int32_t>(spMessage->m_zoneId);
    spMessage->m_x = kPacket.GetFloat();
    spMessage->m_y = kPacket.GetFloat();
    spMessage->m_direction = kPacket.GetFloat();
    kContents.m_modelNumber = kPacket.GetChar();
    kContents.m_byteB = kPacket.GetUChar();
    kContents.m_byteC = kPacket.GetUChar();
    kContents.m_value = kPacket.GetUShort();
    // The pick entries come last, after the fixed fields, and go directly into the map of the
    // contents block.
    ReadPickEntries(kPacket, kContents.m_entries);
    Post(spMessage.release());
}

void RvGameHandler492::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage778* pkMessage = new RvTaskMessage778(RV_TMES_COLLECT_START_REPLY);
    ReadGatherResult(kPacket, *pkMessage, false);
    Post(pkMessage);
}

void RvGameHandler494::Read(int, KvUnPacker& kPacket)
{
    // The only one of the three gather results that passes true, because its packet has the
    // additional Char.
    RvTaskMessage779* pkMessage = new RvTaskMessage779(RV_TMES_COLLECT_ANSWER_ACKNOWLEDGED);
    ReadGatherResult(kPacket, *pkMessage, true);
    Post(pkMessage);
}

void RvGameHandler496::Read(int, KvUnPacker& kPacket)
{
    RvTaskMessage780* pkMessage = new RvTaskMessage780(RV_TMES_COLLECT_FINISHED);
    ReadGatherResult(kPacket, *pkMessage, false);
    Post(pkMessage);
}

void RvGameHandler498::Read(int, KvUnPacker& kPacket)
{
    // Upper bound of the loop and so of the index into m_items; a list that fills all eight slots
    // needs no end marker.
    constexpr int ITEM_SLOTS = 8;
    constexpr uint32_t END_OF_ITEMS = 0xFFFFFFFFu;
    std::unique_ptr<RvTaskMessage781> spMessage(new RvTaskMessage781());
    spMessage->m_unitId = kPacket.GetInt();
    spMessage->m_entryKey = kPacket.GetChar();
    spMessage->m_emptyFlag = kPacket.GetInt();
    // The time and the items are read only when this flag is 0; otherwise the message goes out
    // without them.
    if (spMessage->m_emptyFlag == 0) {
        spMessage->m_time = kPacket.GetFloat();
        for (int iSlot = 0; iSlot < ITEM_SLOTS; ++iSlot) {
            uint32_t uiItemId = 0;
            uint16_t usCount = 0;
            // The list also ends where the packet does.
            if (!kPacket.ReadUInt(uiItemId))
                break;
            // The count is read before the id is compared with the marker. A marker that ends the
            // packet without a count also stops the loop, through bCount.
            const bool bCount = kPacket.ReadUShort(usCount);
            if (uiItemId == END_OF_ITEMS || !bCount)
                break;
            // Items fill the slots from 0 upwards without gaps. With item 101 three times, item
            // 205 once and then the marker, slot 0 holds 101 with count 3, slot 1 holds 205 with
            // count 1, and the rest are untouched.
            RvItemRecord& kItem = spMessage->m_items[iSlot];
            // Resets the whole record first, so that fields not set below have their default
            // values.
            kItem = RvItemRecord();
            kItem.m_slot = iSlot;
            kItem.m_itemId = uiItemId;
            kItem.m_count = usCount;
            kItem.m_state = 0;
            kItem.m_time = 0.0f;
        }
    }
    Post(spMessage.release());
}

void RvGameHandler500::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage782> spMessage(new RvTaskMessage782());
    spMessage->m_unitId = kPacket.GetInt();
    spMessage->m_entryKey = kPacket.GetChar();
    spMessage->m_flag = kPacket.GetInt();
    const int iCount = kPacket.ReadCount(KvTypeChar, RV_PICK_PAIR_BYTES);
    for (int i = 0; i < iCount; ++i) {
        int8_t cKey = 0;
        int8_t cValue = 0;
        // Both halves must be read before the pair is stored. If a key occurs twice, the later
        // value replaces the earlier one.
        if (!kPacket.ReadChar(cKey) || !kPacket.ReadChar(cValue))
            break;
        spMessage->m_values[cKey] = cValue;
    }
    Post(spMessage.release());
}

void RvGameHandler501::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage783> spMessage(new RvTaskMessage783());
    spMessage->m_unitId = kPacket.GetInt();
    // The same scheme as in packet 500, but each key is followed by an Int, which is why another
    // element size is passed.
    const int iCount = kPacket.ReadCount(KvTypeChar, RV_PICK_VALUE_BYTES);
    for (int i = 0; i < iCount; ++i) {
        int8_t cKey = 0;
        int32_t iValue = 0;
        if (!kPacket.ReadChar(cKey) || !kPacket.ReadInt(iValue))
            break;
        spMessage->m_values[cKey] = iValue;
    }
    Post(spMessage.release());
}

void RvGameHandler502::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage784> spMessage(new RvTaskMessage784());
    spMessage->m_unitId = kPacket.GetInt();
    // The list has the same layout as the one in packet 490, so here too each entry's contents
    // value starts at -1.
    ReadPickEntries(kPacket, spMessage->m_entries);
    Post(spMessage.release());
}

int RvSendDungeonRecordsRequest(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    return SendEmpty(kNetwork, 452);
}

int RvSendOtherRecordsRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    KvPacker kPacker;
    kPacker.Init(454, "");
    // Only the first parameter is sent, so any message that carries it will do and no cast is
    // needed.
    kPacker.AddInt(kMessage.GetParam1(), "");
    return kNetwork.Send(kPacker);
}

int RvSendTimeLimitRequest(RvGameNetwork& kNetwork, const RvTaskMessage&)
{
    return SendEmpty(kNetwork, 505);
}

int RvSendGatherStart(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return SendUnitAndKey(kNetwork, kMessage, 491);
}

int RvSendGatherValue(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The key and value are members of this message type and not general parameters, so the cast
    // has to succeed before they can be read. A mismatch returns without sending.
    const RvTaskMessage773* pkValue = dynamic_cast<const RvTaskMessage773*>(&kMessage);
    if (!pkValue)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(493, "");
    kPacker.AddInt(pkValue->m_unitId, "");
    kPacker.AddChar(pkValue->m_entryKey, "");
    kPacker.AddChar(pkValue->m_value, "");
    return kNetwork.Send(kPacker);
}

int RvSendGatherEnd(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return SendUnitAndKey(kNetwork, kMessage, 495);
}

int RvSendPickContentsRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // Packets 491, 495 and 497 have the same body, the first parameter as an Int and the second as
    // a Char, and differ only in id.
    return SendUnitAndKey(kNetwork, kMessage, 497);
}

int RvSendPickItem(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage776* pkPick = dynamic_cast<const RvTaskMessage776*>(&kMessage);
    if (!pkPick)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(499, "");
    // Four fields in fixed order: the unit as an Int, then the entry key, the item index and the
    // value as one Char each.
    kPacker.AddInt(pkPick->m_unitId, "");
    kPacker.AddChar(pkPick->m_entryKey, "");
    kPacker.AddChar(pkPick->m_itemIndex, "");
    kPacker.AddChar(pkPick->m_value, "");
    return kNetwork.Send(kPacker);
}
