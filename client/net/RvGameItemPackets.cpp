/*
 * Turns the game server's item, chest, devil and bank packets into task messages, and task
 * messages back into request packets. Each Read takes its fields in wire order, as the reader only
 * moves forward, and fills a message held by a unique_ptr, so an early return frees it; release()
 * hands it to Post at the end. The shop catalogue of 147 goes to the task manager instead. List
 * loops stop at the first element that cannot be read, and the elements before it are still
 * posted. The request functions check the message's type, pack its fields and return what Send
 * returns, or a not-sent code.
 */
#include "client/net/RvGameItemPackets.h"

#include "client/app/RvTaskManager.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/RvItemRecordReader.h"
#include "client/net/RvValuesSender.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

#include <memory>

namespace {

// Smallest wire sizes of the listed elements, by which their counts are capped.
constexpr int ITEM_LIST_RECORD_BYTES = 31;
// A slot (2 bytes) and an object id (8 bytes), all that an emptied slot carries. A larger figure
// would make the cap cut valid lists of emptied slots short.
constexpr int SLOT_CHANGE_BYTES = 10;
constexpr int CHEST_PAIR_BYTES = 2;
// The slot (1 byte) and object id (8 bytes) of a place without a devil. A filled place takes at
// least 26 bytes: 17 more for the devil id, four Shorts, the level and the effect count.
constexpr int DEVIL_RECORD_BYTES = 9;
constexpr int ID_WORD_BYTES = 4;
// Four Ints: the seconds and the three values of an entry.
constexpr int BANK_ENTRY_BYTES = 16;
constexpr int CHEST_SLOTS = 8;
constexpr int DEVIL_SKILL_SLOTS = 8;
// Only this value marks an empty chest place; an item id of 0 is stored like any other.
constexpr uint32_t NO_ITEM = 0xFFFFFFFFu;
constexpr uint32_t NO_SKILL = 0xFFFFFFFFu;

// The item record of the item list packets: the slot, then the object id and, unless only the
// slot's emptying is told, the rest of the record (UChar modifiers).
bool ReadListRecord(KvUnPacker& kPacket, RvItemRecord& kRecord, bool bEmptiedSlots)
{
    uint16_t usSlot = 0;
    // The object id is not read once the slot has failed. A false return tells the caller's loop
    // to stop, since the start of the next record is no longer known.
    if (!kPacket.ReadUShort(usSlot) || !RvReadItemObjectId(kPacket, kRecord))
        return false;
    kRecord.m_slot = usSlot;
    // An id of 0 or below ends the record here when emptied slots are allowed. Reading on would
    // take the next record's slot and id for this one's fields.
    if (bEmptiedSlots && kRecord.m_objectId <= 0)
        return true;
    return RvReadItemFields(kPacket, kRecord, KvTypeUChar);
}

// The list kind and page that open both item list packets.
void ReadListHead(KvUnPacker& kPacket, RvTaskMessage263& kMessage)
{
    kMessage.m_listKind = kPacket.GetChar();
    kMessage.m_listPage = kPacket.GetLongLong();
}

// Parameter pairs 0-5, 12-15 and 19-20 of a devil gift, first then second value of each.
void ReadGiftParamPairs(KvUnPacker& kPacket, RvUnitStatus& kStatus)
{
    // The gaps are parameters that the packet does not carry, so they keep the values the status
    // block already has. The order of this table is the wire order: the third pair read goes to
    // parameter 2, the seventh to parameter 12.
    static const int s_aiPairs[] = {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 19, 20};
    for (int iPair : s_aiPairs) {
        kStatus.m_params[iPair].m_value = kPacket.GetShort();
        kStatus.m_params[iPair].m_secondValue = kPacket.GetShort();
    }
}

// Gives a packer that holds only the packet id. The caller adds the fields in the order they go on
// the wire, then sends it.
KvPacker StartItemRequest(uint16_t usPacketId)
{
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    return kPacker;
}

} // namespace

void RvGameHandler117::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage263> spMessage(new RvTaskMessage263(0));
    ReadListHead(kPacket, *spMessage);
    spMessage->m_result = kPacket.GetInt();
    // A negative result ends the packet after the head, so neither the counts nor the list are
    // read; the message is still posted with its result and an empty read.
    if (spMessage->m_result >= 0) {
        // Both land in the one 16-bit count: the Int's low 16 bits stay.
        spMessage->m_countValue = kPacket.GetUShort();
        // The UShort before it still has to be read to reach this Int, though its value is
        // overwritten. An Int of 65537 leaves a count of 1. The loop below does not use this field
        // but the list's own count.
        spMessage->m_countValue = static_cast<uint16_t>(kPacket.GetInt());
        const int iCount = kPacket.ReadCount(KvTypeInt, ITEM_LIST_RECORD_BYTES);
        for (int i = 0; i < iCount; ++i) {
            RvItemRecord kRecord;
            if (!ReadListRecord(kPacket, kRecord, false))
                break;
            // Keyed by slot, so if a slot comes twice the later record stands.
            spMessage->m_items[kRecord.m_slot] = kRecord;
        }
    }
    Post(spMessage.release());
}

// Slot changes, unlike the full list of 117: no result is sent, the count is a UInt, and emptied
// slots are allowed.
void RvGameHandler122::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage263> spMessage(new RvTaskMessage263(1));
    ReadListHead(kPacket, *spMessage);
    const int iCount = kPacket.ReadCount(KvTypeUInt, SLOT_CHANGE_BYTES);
    for (int i = 0; i < iCount; ++i) {
        RvItemRecord kRecord;
        if (!ReadListRecord(kPacket, kRecord, true))
            break;
        // An emptied slot is stored too, with its id of 0 or below, so the receiver can tell a
        // slot that was emptied from one that did not change.
        spMessage->m_items[kRecord.m_slot] = kRecord;
    }
    Post(spMessage.release());
}

void RvGameHandler124::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage265> spMessage(new RvTaskMessage265());
    spMessage->m_values.reserve(RvTaskMessage265::VALUE_COUNT);
    // The number of values is fixed by the message type and not sent, so the vector ends with
    // VALUE_COUNT entries.
    for (int i = 0; i < RvTaskMessage265::VALUE_COUNT; ++i)
        spMessage->m_values.push_back(kPacket.GetLongLong());
    Post(spMessage.release());
}

void RvGameHandler132::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage389> spMessage(new RvTaskMessage389());
    spMessage->m_value = kPacket.GetInt();
    // The packet's first Int serves twice, as the message's value and as the item's slot. It is
    // set before the record is read.
    spMessage->m_item.m_slot = spMessage->m_value;
    RvReadItemRecord(kPacket, spMessage->m_item, KvTypeUChar);
    spMessage->m_value2 = kPacket.GetUInt();
    Post(spMessage.release());
}

void RvGameHandler141::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage266> spMessage(new RvTaskMessage266());
    spMessage->m_openerId = kPacket.GetInt();
    spMessage->m_chestId = kPacket.GetInt();
    spMessage->m_value = kPacket.GetFloat();
    // The packet has an id and a count for all eight places, empty ones included, and the position
    // gives the slot.
    for (int iSlot = 0; iSlot < CHEST_SLOTS; ++iSlot) {
        RvItemRecord kRecord;
        kRecord.m_slot = iSlot;
        kRecord.m_itemId = kPacket.GetUInt();
        kRecord.m_count = kPacket.GetUShort();
        // Tested only after the count is read, as an empty place sends one too; skipping it would
        // shift the places that follow. With items in places 0 and 3 only, the contents hold the
        // keys 0 and 3.
        if (kRecord.m_itemId != NO_ITEM)
            spMessage->m_contents[iSlot] = kRecord;
    }
    Post(spMessage.release());
}

void RvGameHandler143::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage267> spMessage(new RvTaskMessage267());
    spMessage->m_takerId = kPacket.GetInt();
    spMessage->m_chestId = kPacket.GetInt();
    spMessage->m_result = kPacket.GetChar();
    // The pairs are read whatever the result is. Each is a slot and its value, and a later pair
    // for the same slot replaces the earlier one.
    const int iCount = kPacket.ReadCount(KvTypeChar, CHEST_PAIR_BYTES);
    for (int i = 0; i < iCount; ++i) {
        int8_t cSlot = 0;
        int8_t cValue = 0;
        if (!kPacket.ReadChar(cSlot) || !kPacket.ReadChar(cValue))
            break;
        spMessage->m_taken[cSlot] = cValue;
    }
    Post(spMessage.release());
}

void RvGameHandler147::Read(int, KvUnPacker& kPacket)
{
    // The shop task reads the catalogue from the packet itself, so it is delivered now.
    RvTaskManager::GetInstance()->SendMessageToType(new RvTaskMessage329(kPacket), RV_SHOP_TASK_TYPE);
}

void RvGameHandler152::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage230> spMessage(new RvTaskMessage230());
    spMessage->SetUpdateFlag(1);
    spMessage->SetListKind(kPacket.GetChar());
    spMessage->SetResult(0);
    spMessage->SetBankSeconds(0);
    const int iCount = kPacket.ReadCount(KvTypeInt, DEVIL_RECORD_BYTES);
    for (int i = 0; i < iCount; ++i) {
        // A new data object for each place, because the message keeps one per slot.
        RvUnitDataPtr spData = new RvUnitData(RV_MASK_DEVIL_LIST);
        // The blocks are dereferenced below without further checks. If one is missing, the whole
        // list is dropped and nothing is posted.
        if (!spData->HasAllBlocks())
            return;
        RvUnitPartnerInfo& kPartner = *spData->m_partnerInfo;
        int8_t cSlot = 0;
        if (!kPacket.ReadChar(cSlot) || !kPacket.ReadLongLong(kPartner.m_objectId))
            break;
        kPartner.m_slot = cSlot;
        // An object id of -1 marks a place without a devil, whose record ends after 9 bytes. It is
        // still handed to the message below, so the empty place is reported as well.
        if (kPartner.m_objectId != -1) {
            RvUnitStatus& kStatus = *spData->m_status;
            spData->m_devilInfo->m_devilId = static_cast<int32_t>(kPacket.GetUInt());
            kStatus.m_hp = kPacket.GetShort();
            kStatus.m_mp = kPacket.GetShort();
            kStatus.m_maxHp = kPacket.GetShort();
            kStatus.m_maxMp = kPacket.GetShort();
            kStatus.m_level = kPacket.GetChar();
            const int iEffects = kPacket.ReadCount(KvTypeInt, ID_WORD_BYTES);
            for (int j = 0; j < iEffects; ++j) {
                RvStatusEffectEntry kEffect;
                // This break leaves only the effect loop. The devil is still stored with the
                // effects read so far, and the outer loop then tries the next record.
                if (!kPacket.ReadUInt(kEffect.m_effectId))
                    break;
                kStatus.m_statusEffects[kEffect.m_effectId] = kEffect;
            }
        }
        spMessage->SetDevil(cSlot, spData);
    }
    Post(spMessage.release());
}

void RvGameHandler240::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage277> spMessage(new RvTaskMessage277());
    spMessage->m_result = kPacket.GetInt();
    // Only a result of 0 or from 2 up is followed by a value. For 1 and for negative results the
    // field keeps what the message was made with.
    if (spMessage->m_result >= 0 && spMessage->m_result != 1)
        kPacket.ReadUInt(spMessage->m_value);
    Post(spMessage.release());
}

void RvGameHandler242::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage268> spMessage(new RvTaskMessage268());
    RvUnitData* pkData = spMessage->m_spUnitData;
    // The unit data comes with the message. Without it or one of its blocks nothing is posted, and
    // the packet is left unread.
    if (!pkData || !pkData->HasAllBlocks())
        return;
    RvUnitStatus& kStatus = *pkData->m_status;
    RvUnitDevilInfo& kDevil = *pkData->m_devilInfo;
    kDevil.m_devilId = static_cast<int32_t>(kPacket.GetUInt());
    // One Short fills both fields: the devil starts with full hp, and with full mp in the same way
    // below.
    kStatus.m_hp = kStatus.m_maxHp = kPacket.GetShort();
    kStatus.m_mp = kStatus.m_maxMp = kPacket.GetShort();
    kStatus.m_level = kPacket.GetChar();
    ReadGiftParamPairs(kPacket, kStatus);
    // The block has eight skill slots: later positions are read and dropped.
    const int iSkills = kPacket.ReadCount(KvTypeInt, ID_WORD_BYTES);
    for (int i = 0; i < iSkills; ++i) {
        uint32_t uiId = 0;
        if (!kPacket.ReadUInt(uiId))
            break;
        // Goes on rather than stopping, so that all ids are consumed and the list byte after them
        // is read from its right place. A gap keeps its position: the ids 7, NO_SKILL, 9 fill
        // slots 0 and 2 and leave slot 1 alone.
        if (uiId == NO_SKILL || i >= DEVIL_SKILL_SLOTS)
            continue;
        RvSkillEntry kEntry;
        kEntry.m_skillId = uiId;
        kEntry.m_slotIndex = i;
        // The skill is entered twice, by id with its slot and by slot with its id; both must
        // agree.
        kDevil.m_activeSkills[kEntry.m_skillId] = kEntry;
        kDevil.m_skillSlots[i] = kEntry.m_skillId;
    }
    pkData->m_partnerInfo->m_listByte = kPacket.GetUChar();
    Post(spMessage.release());
}

void RvGameHandler259::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage279> spMessage(new RvTaskMessage279());
    spMessage->m_result = kPacket.GetInt();
    // Entries follow only a result of exactly 0. Any other result is posted without them.
    if (spMessage->m_result == 0) {
        const int iCount = kPacket.ReadCount(KvTypeInt, BANK_ENTRY_BYTES);
        spMessage->m_entries.reserve(static_cast<size_t>(iCount));
        for (int i = 0; i < iCount; ++i) {
            RvBankRentalRecord kEntry;
            kEntry.m_seconds = kPacket.GetInt();
            // Not part of the packet, which gives only the seconds; the entry starts with no end
            // time.
            kEntry.m_endTime = 0.0f;
            kEntry.m_valueA = kPacket.GetInt();
            kEntry.m_valueB = kPacket.GetInt();
            kEntry.m_valueC = kPacket.GetInt();
            spMessage->m_entries.push_back(kEntry);
        }
    }
    Post(spMessage.release());
}

int RvSendStackRequest(RvGameNetwork& kNetwork, const std::map<int32_t, uint16_t>& kCounts, int32_t iDestination)
{
    KvPacker kPacker = StartItemRequest(120);
    // The count goes first and equals the map's size, with 6 bytes for each pair after it: three
    // slots make 4 + 18 + 4 = 26 bytes with the destination. An empty map still sends a count of
    // 0.
    bool bFits = kPacker.AddUInt(static_cast<uint32_t>(kCounts.size()), "") >= 0;
    // The first add that fails ends the loop through bFits, and the slot is always added before
    // its count.
    for (auto kIt = kCounts.begin(); bFits && kIt != kCounts.end(); ++kIt)
        bFits = kPacker.AddUInt(static_cast<uint32_t>(kIt->first), "") >= 0 && kPacker.AddUShort(kIt->second, "") >= 0;
    if (!bFits || kPacker.AddUInt(static_cast<uint32_t>(iDestination), "") < 0)
        return -1;
    return kNetwork.Send(kPacker);
}

int RvSendItemListRequest(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The tasks pass the base type. A message of another type is refused here before a packet is
    // begun, as in the other requests that cast.
    const RvTaskMessage187* pkList = dynamic_cast<const RvTaskMessage187*>(&kMessage);
    if (!pkList)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartItemRequest(116);
    kPacker.AddChar(static_cast<int8_t>(pkList->GetKind()), "");
    // The message holds the 64-bit value as two halves, which are joined to one LongLong; the
    // order of the arguments matters.
    kPacker.AddLongLong(RvJoinHalves(pkList->GetBoxIndex(), pkList->GetThird()), "");
    return kNetwork.Send(kPacker);
}

int RvSendItemMove(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage188* pkMove = dynamic_cast<const RvTaskMessage188*>(&kMessage);
    if (!pkMove)
        return RV_REQUEST_NOT_SENT;
    // The source place, the item's serial, then the target place. Both kinds are cut to one byte,
    // while the boxes go as 64 bits.
    KvPacker kPacker = StartItemRequest(118);
    kPacker.AddChar(static_cast<int8_t>(pkMove->m_sourceKind), "");
    kPacker.AddLongLong(pkMove->m_sourceBox, "");
    kPacker.AddLongLong(pkMove->m_serial, "");
    kPacker.AddChar(static_cast<int8_t>(pkMove->m_targetKind), "");
    kPacker.AddLongLong(pkMove->m_targetBox, "");
    kPacker.AddUShort(pkMove->m_targetSlot, "");
    return kNetwork.Send(kPacker);
}

int RvSendItemDiscard(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage189* pkDiscard = dynamic_cast<const RvTaskMessage189*>(&kMessage);
    if (!pkDiscard)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartItemRequest(119);
    kPacker.AddLongLong(pkDiscard->m_serial, "");
    return kNetwork.Send(kPacker);
}

int RvSendItemStack(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    if (const RvTaskMessage190* pkStack = dynamic_cast<const RvTaskMessage190*>(&kMessage))
        return RvSendStackRequest(kNetwork, pkStack->GetItemCounts(), pkStack->GetDestinationSlot());
    return RV_REQUEST_NOT_SENT;
}

int RvSendTradeItem(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // The template argument must be the type of the message that is sent with this packet id; the
    // two are paired only here.
    return RvSendValues<RvTaskMessage381>(kNetwork, kMessage, 130);
}

int RvSendChestTake(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage192>(kNetwork, kMessage, 142);
}

int RvSendShopBuy(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage322* pkBuy = dynamic_cast<const RvTaskMessage322*>(&kMessage);
    if (!pkBuy)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartItemRequest(148);
    kPacker.AddInt(pkBuy->m_shopKey1, "");
    kPacker.AddInt(pkBuy->m_shopKey2, "");
    kPacker.AddInt(pkBuy->m_entry, "");
    kPacker.AddInt(pkBuy->m_amount, "");
    // A text that does not fit leaves the request unsent rather than cut.
    if (kPacker.AddString(pkBuy->m_text1, "") < 0 || kPacker.AddString(pkBuy->m_text2, "") < 0)
        return RV_REQUEST_NOT_SENT;
    return kNetwork.Send(kPacker);
}

int RvSendShopSell(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage323>(kNetwork, kMessage, 150);
}

int RvSendDevilStorageMove(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage197* pkMove = dynamic_cast<const RvTaskMessage197*>(&kMessage);
    if (!pkMove)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartItemRequest(154);
    kPacker.AddChar(static_cast<int8_t>(pkMove->m_kind), "");
    // The id is widened to 64 bits on the wire, in the release request below as well, while kind,
    // place and slot take one byte each.
    kPacker.AddLongLong(static_cast<int64_t>(pkMove->m_devilId), "");
    kPacker.AddChar(static_cast<int8_t>(pkMove->m_place), "");
    kPacker.AddChar(static_cast<int8_t>(pkMove->m_slot), "");
    return kNetwork.Send(kPacker);
}

int RvSendDevilRelease(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage198* pkRelease = dynamic_cast<const RvTaskMessage198*>(&kMessage);
    if (!pkRelease)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartItemRequest(155);
    kPacker.AddLongLong(static_cast<int64_t>(pkRelease->m_devilId), "");
    return kNetwork.Send(kPacker);
}

int RvSendTwoWayFusion(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage201>(kNetwork, kMessage, 239);
}

int RvSendShopRepair(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage324>(kNetwork, kMessage, 246);
}

int RvSendBankTicket(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage204* pkTicket = dynamic_cast<const RvTaskMessage204*>(&kMessage);
    if (!pkTicket)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartItemRequest(260);
    kPacker.AddLongLong(pkTicket->m_first, "");
    kPacker.AddLongLong(pkTicket->m_second, "");
    return kNetwork.Send(kPacker);
}
