/*
 * Turns bazaar and stall packets into task messages, and task requests into packets. Each Read
 * takes the fields in wire order, fills a new message held by a unique_ptr, and gives it up to
 * Post through release, so an early return frees it. Lists are read up to a capped count and stop
 * at the first element that cannot be read, keeping the earlier ones. The send functions go the
 * other way, either through RvSendValues or by checking the message type and packing the fields by
 * hand.
 */
#include "client/net/RvGameBazaarPackets.h"

#include "client/net/RvGameNetwork.h"
#include "client/net/RvItemRecordReader.h"
#include "client/net/RvValuesSender.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

#include <memory>

namespace {

// Smallest wire sizes of the listed elements, by which their counts are capped.
constexpr int BAZAAR_RECORD_BYTES = 34;
// Five more than a bazaar record, since a stall item has the same parts plus a state byte and a
// four-byte time: 34 + 1 + 4 = 39.
constexpr int STALL_ITEM_BYTES = 39;
// The three four-byte numbers take 12 bytes, which leaves 2 for the text field.
constexpr int STALL_KEY_BYTES = 14;

// A bazaar item record: slot (the map key), object id, amount and the rest of the record.
bool ReadBazaarRecord(KvUnPacker& kPacket, RvItemRecord& kRecord)
{
    // Signed, so a wire byte of 255 is read as -1.
    int8_t cSlot = 0;
    if (!kPacket.ReadChar(cSlot) || !RvReadItemObjectId(kPacket, kRecord) || !kPacket.ReadInt(kRecord.m_amount))
        return false;
    // The slot is stored before the remaining fields are read, so a false return can leave the
    // record partly filled. The caller drops it in that case.
    kRecord.m_slot = cSlot;
    return RvReadItemFields(kPacket, kRecord, KvTypeUChar);
}

} // namespace

// Fills kItem as it reads, so after a false return it may hold only some of the fields and must
// not be used. RvGameHandler359 leaves its loop before storing such an item.
bool RvReadStallItem(KvUnPacker& kPacket, RvStallItem& kItem)
{
    int8_t cSlot = 0;
    int8_t cState = 0;
    if (!kPacket.ReadChar(cSlot) || !kPacket.ReadChar(cState) || !kPacket.ReadFloat(kItem.m_item.m_time))
        return false;
    kItem.m_slot = cSlot;
    // The cast restores the unsigned value: a wire byte of 200 is read as -56 and stored as 200.
    kItem.m_item.m_state = static_cast<uint8_t>(cState);
    return RvReadItemObjectId(kPacket, kItem.m_item) && kPacket.ReadInt(kItem.m_item.m_amount) &&
           RvReadItemFields(kPacket, kItem.m_item, KvTypeUChar);
}

void RvGameHandler280::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage459> spMessage(new RvTaskMessage459());
    spMessage->m_result = kPacket.GetInt();
    // The text and the items are read only for result 0. With another result the message is still
    // posted, carrying just that result.
    if (spMessage->m_result == 0) {
        kPacket.ReadStringField(spMessage->m_text, RvTaskMessage459::TEXT_SIZE);
        const int iCount = kPacket.ReadCount(KvTypeInt, BAZAAR_RECORD_BYTES);
        for (int i = 0; i < iCount; ++i) {
            RvItemRecord kRecord;
            if (!ReadBazaarRecord(kPacket, kRecord))
                break;
            // The slot is the key, so a second record for the same slot replaces the first.
            spMessage->m_items[kRecord.m_slot] = kRecord;
        }
    }
    Post(spMessage.release());
}

void RvGameHandler289::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage464> spMessage(new RvTaskMessage464());
    spMessage->m_value1 = kPacket.GetChar();
    spMessage->m_value2 = kPacket.GetChar();
    spMessage->m_value3 = kPacket.GetFloat();
    RvItemRecord& kItem = spMessage->m_item;
    // The text follows the item on the wire, so it is read only once the whole item has been. If a
    // part fails, the text is skipped and the message is posted with what was read.
    if (RvReadItemObjectId(kPacket, kItem) && kPacket.ReadInt(kItem.m_amount) &&
        RvReadItemFields(kPacket, kItem, KvTypeUChar))
        kPacket.ReadStringField(spMessage->m_text, RvTaskMessage464::TEXT_SIZE);
    Post(spMessage.release());
}

void RvGameHandler359::Read(int, KvUnPacker& kPacket)
{
    const int32_t iResult = kPacket.GetInt();
    // A failure ends the packet after the result, so a separate factory builds that message and
    // none of the stall fields are read.
    if (iResult != 0) {
        Post(RvTaskMessage471::NewFailure(iResult));
        return;
    }
    std::unique_ptr<RvTaskMessage471> spMessage(new RvTaskMessage471(iResult));
    kPacket.ReadStringField(spMessage->m_firstText, RvTaskMessage471::FIRST_TEXT_SIZE);
    spMessage->m_value = kPacket.GetChar();
    spMessage->m_valueF = kPacket.GetUInt();
    spMessage->m_valueG = kPacket.GetUInt();
    spMessage->m_valueH = kPacket.GetUInt();
    spMessage->m_valueI = kPacket.GetUInt();
    spMessage->m_valueJ = kPacket.GetShort();
    spMessage->m_valueK = kPacket.GetInt();
    kPacket.ReadStringField(spMessage->m_secondText, RvTaskMessage471::SECOND_TEXT_SIZE);
    const int iCount = kPacket.ReadCount(KvTypeInt, STALL_ITEM_BYTES);
    for (int i = 0; i < iCount; ++i) {
        RvStallItem kItem;
        if (!RvReadStallItem(kPacket, kItem))
            break;
        // Keyed by slot like the bazaar list; the last item for a slot wins.
        spMessage->m_items[kItem.m_slot] = kItem;
    }
    // Comes after the list on the wire, so the loop has to consume the items exactly for this read
    // to start in the right place.
    spMessage->m_trailing = kPacket.GetInt();
    Post(spMessage.release());
}

void RvGameHandler387::Read(int, KvUnPacker& kPacket)
{
    constexpr uint8_t STALL_UNIT_KIND = 4;
    std::unique_ptr<RvTaskMessage472> spMessage(new RvTaskMessage472());
    RvUnitData* pkData = spMessage->m_spUnitData;
    // The status and pick contents blocks are dereferenced below, so this test must stay ahead of
    // them. When it fails, nothing is posted and the unique_ptr frees the message.
    if (!pkData || !pkData->HasAllBlocks())
        return;
    RvUnitStatus& kStatus = *pkData->m_status;
    kStatus.m_kind = STALL_UNIT_KIND;
    // The id goes both to the message and to the unit data it carries, and the two must agree. The
    // zone values below are stored twice for the same reason.
    spMessage->m_unitId = kStatus.m_unitId = kPacket.GetInt();
    spMessage->m_valueL = kPacket.GetUInt();
    kStatus.m_zoneSubId = static_cast<int32_t>(spMessage->m_valueL);
    spMessage->m_zoneValue = kPacket.GetUInt();
    kStatus.m_zoneId = static_cast<int32_t>(spMessage->m_zoneValue);
    spMessage->m_x = kPacket.GetFloat();
    spMessage->m_y = kPacket.GetFloat();
    spMessage->m_z = kPacket.GetFloat();
    const int iCount = kPacket.ReadCount(KvTypeInt, STALL_KEY_BYTES);
    for (int i = 0; i < iCount; ++i) {
        RvPickKey kKey;
        uint32_t uiKey = 0;
        char acText[RvPickKey::TEXT_SIZE];
        // The text buffer starts uninitialised, so it is copied into the key only after
        // ReadStringField has returned a value that is not negative.
        if (!kPacket.ReadUInt(uiKey) || !kPacket.ReadInt(kKey.m_valueP) || !kPacket.ReadInt(kKey.m_valueQ) ||
            kPacket.ReadStringField(acText, sizeof(acText)) < 0)
            break;
        kKey.m_key = uiKey;
        kKey.m_text = acText;
        // The map is keyed by the signed form of the key, so 4294967295 is filed under -1.
        // Different wire keys stay different, and a repeated key replaces the earlier entry.
        pkData->m_pickContents->m_keys[static_cast<int32_t>(uiKey)] = kKey;
    }
    Post(spMessage.release());
}

// The text is read whatever the result is, unlike in RvGameHandler280.
void RvGameHandler389::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage473> spMessage(new RvTaskMessage473());
    spMessage->m_valueA = kPacket.GetInt();
    spMessage->m_valueB = kPacket.GetInt();
    spMessage->m_valueC = kPacket.GetInt();
    spMessage->m_result = kPacket.GetInt();
    kPacket.ReadStringField(spMessage->m_text, RvTaskMessage473::TEXT_SIZE);
    Post(spMessage.release());
}

// The template argument names the message type whose values are sent and the last argument gives
// the packet id; the two must be changed as a pair.
int RvSendBazaarRequest281(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage445>(kNetwork, kMessage, 281);
}

int RvSendBazaarRequest283(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage446>(kNetwork, kMessage, 283);
}

int RvSendBazaarRequest285(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage447>(kNetwork, kMessage, 285);
}

int RvSendBazaarRequest287(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage448>(kNetwork, kMessage, 287);
}

int RvSendBazaarRequest290(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage449>(kNetwork, kMessage, 290);
}

int RvSendBazaarRequest292(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage450>(kNetwork, kMessage, 292);
}

int RvSendStallKey(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The cast gives null for any other message type, and then nothing is packed or sent.
    const RvTaskMessage453* pkKey = dynamic_cast<const RvTaskMessage453*>(&kMessage);
    if (!pkKey)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(356, "");
    kPacker.AddLongLong(pkKey->m_key, "");
    return kNetwork.Send(kPacker);
}

int RvSendStallText(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage456* pkText = dynamic_cast<const RvTaskMessage456*>(&kMessage);
    if (!pkText)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker;
    kPacker.Init(395, "");
    // Sends only if the text was packed, so a text that AddString refuses never leaves as a packet
    // without its body.
    if (kPacker.AddString(pkText->m_text, "") >= 0)
        return kNetwork.Send(kPacker);
    return RV_REQUEST_NOT_SENT;
}
