/*
 * Handles crafting and devil fusion traffic: it reads results, tank contents and fusion state into
 * task messages, and packs the matching requests. Each handler reads in wire order, builds one
 * message and releases it to Post. List counts are capped by the smallest element size before any
 * memory is reserved or any loop runs, because the Get calls are not checked one by one. Several
 * packets have a body that depends on a result or slot value, so those tests decide how many bytes
 * are read. Requests use RvSendValues or are packed by hand after a type check.
 */
#include "client/net/RvGameCraftPackets.h"

#include "client/net/RvGameNetwork.h"
#include "client/net/RvItemRecordReader.h"
#include "client/net/RvValuesSender.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

#include <memory>

namespace {

// Smallest wire sizes of the listed elements, by which their counts are capped.
constexpr int ITEM_COUNT_BYTES = 8;
// An entry without skills: 8 for the object id, 4 for the devil id, 1 and 2 for the values and 1
// for the skill count make 16.
constexpr int FUSION_DEVIL_BYTES = 16;
constexpr int SKILL_ID_BYTES = 4;
// An eight-byte object id and a two-byte value.
constexpr int DEVIL_VALUE_BYTES = 10;
// A slot with this value has nothing after it in packet 469.
constexpr int8_t SLOT_RESET = -2;

// A list of {UInt item id; Int count}.
void ReadItemCounts(KvUnPacker& kPacket, int iCount, std::vector<RvItemCount>& kOut)
{
    // Replaces whatever kOut held. The caller must pass a count that is already capped and not
    // negative, as it is used directly for the reservation.
    kOut.clear();
    kOut.reserve(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        RvItemCount kEntry;
        kEntry.m_itemId = kPacket.GetUInt();
        kEntry.m_count = kPacket.GetInt();
        kOut.push_back(kEntry);
    }
}

// Sets the packet id; the caller then adds the body in wire order and sends it.
KvPacker StartCraftRequest(uint16_t usPacketId)
{
    KvPacker kPacker;
    kPacker.Init(usPacketId, "");
    return kPacker;
}

} // namespace

void RvGameHandler509::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage763> spMessage(new RvTaskMessage763());
    spMessage->m_value1 = kPacket.GetLongLong();
    spMessage->m_value2 = kPacket.GetLongLong();
    spMessage->m_result = kPacket.GetInt();
    spMessage->m_shownValue = kPacket.GetUShort();
    // Keeps the count as the packet stated it, while m_products gets only the capped number of
    // entries. The two can differ, so walk the products by their own size.
    spMessage->m_count = kPacket.GetInt();
    // Counted with an int: any count the packet can hold ends.
    ReadItemCounts(kPacket, kPacket.CapCount(spMessage->m_count, ITEM_COUNT_BYTES), spMessage->m_products);
    Post(spMessage.release());
}

void RvGameHandler511::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage764> spMessage(new RvTaskMessage764());
    spMessage->m_synthesisId = kPacket.GetUInt();
    spMessage->m_value1 = kPacket.GetLongLong();
    spMessage->m_itemId1 = kPacket.GetUInt();
    spMessage->m_value2 = kPacket.GetLongLong();
    spMessage->m_itemId2 = kPacket.GetUInt();
    spMessage->m_result = kPacket.GetInt();
    // Product and rate are on the wire only for result 0; otherwise both members keep their
    // constructor values.
    if (spMessage->m_result == 0) {
        spMessage->m_productId = kPacket.GetUInt();
        spMessage->m_rate = kPacket.GetShort();
    }
    Post(spMessage.release());
}

void RvGameHandler518::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage768> spMessage(new RvTaskMessage768());
    spMessage->m_count = kPacket.GetInt();
    // The same entry layout as in ReadItemCounts, but the entries are of type RvTankEntry, so the
    // loop is written out here. As in packet 509, m_count stays uncapped.
    const int iCount = kPacket.CapCount(spMessage->m_count, ITEM_COUNT_BYTES);
    spMessage->m_entries.reserve(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        RvTankEntry kEntry;
        kEntry.m_itemId = kPacket.GetUInt();
        kEntry.m_count = kPacket.GetInt();
        spMessage->m_entries.push_back(kEntry);
    }
    Post(spMessage.release());
}

void RvGameHandler519::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage769> spMessage(new RvTaskMessage769());
    // An unsigned count here, where packets 509 and 518 send a signed one.
    spMessage->m_count = kPacket.GetUInt();
    ReadItemCounts(kPacket, kPacket.CapCount(spMessage->m_count, ITEM_COUNT_BYTES), spMessage->m_entries);
    Post(spMessage.release());
}

void RvGameHandler463::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage522> spMessage(new RvTaskMessage522());
    spMessage->m_ownerId = kPacket.GetInt();
    spMessage->m_value = kPacket.GetInt();
    // Two nested lists, each with its own one-byte count. The outer cap assumes devils without
    // skills, so the skill count is capped again for each devil.
    const int iCount = kPacket.ReadCount(KvTypeChar, FUSION_DEVIL_BYTES);
    spMessage->m_devils.reserve(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        RvFusionDevilEntry kEntry;
        kEntry.m_devilObjectId = kPacket.GetLongLong();
        kEntry.m_devilId = kPacket.GetUInt();
        kEntry.m_value = kPacket.GetChar();
        kEntry.m_value2 = kPacket.GetUShort();
        // Every id is read, so the next entry starts where it should; eight are kept.
        const int iSkills = kPacket.ReadCount(KvTypeChar, SKILL_ID_BYTES);
        for (int j = 0; j < iSkills; ++j) {
            const uint32_t uiId = kPacket.GetUInt();
            // With ten ids, indices 0 to 7 are stored and the last two are read and dropped. With
            // fewer than eight, the remaining places keep their initial values.
            if (j < RvFusionDevilEntry::SKILL_COUNT)
                kEntry.m_skillIds[j] = static_cast<int32_t>(uiId);
        }
        spMessage->m_devils.push_back(kEntry);
    }
    Post(spMessage.release());
}

void RvGameHandler465::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage523> spMessage(new RvTaskMessage523());
    spMessage->m_result = kPacket.GetChar();
    // Three pairs follow only for result 0. Each pair is an Int and then a Char, so the two arrays
    // are filled side by side and not one after the other.
    if (spMessage->m_result == 0) {
        for (int i = 0; i < 3; ++i) {
            spMessage->m_values[i] = kPacket.GetInt();
            spMessage->m_bytes[i] = kPacket.GetChar();
        }
    }
    Post(spMessage.release());
}

void RvGameHandler466::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage524> spMessage(new RvTaskMessage524());
    // The Char comes before the Int here, the reverse of packet 465, and a 64-bit id completes
    // each of the three groups.
    for (int i = 0; i < 3; ++i) {
        spMessage->m_bytes[i] = kPacket.GetChar();
        spMessage->m_values[i] = kPacket.GetInt();
        spMessage->m_ids[i] = kPacket.GetLongLong();
    }
    kPacket.ReadUInt(spMessage->m_value);
    Post(spMessage.release());
}

void RvGameHandler469::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage526> spMessage(new RvTaskMessage526());
    spMessage->m_ownerId = kPacket.GetInt();
    spMessage->m_slot = kPacket.GetChar();
    // The slot decides how much follows. For -2 nothing is read; for another negative slot such as
    // -1 only the object id; for 0 and above the object id and then the other item fields. The
    // order of the tests matters, since the object id is read inside the condition.
    if (spMessage->m_slot != SLOT_RESET && RvReadItemObjectId(kPacket, spMessage->m_item) && spMessage->m_slot >= 0)
        RvReadItemFields(kPacket, spMessage->m_item, KvTypeUChar);
    Post(spMessage.release());
}

void RvGameHandler476::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage531> spMessage(new RvTaskMessage531());
    spMessage->m_result = kPacket.GetChar();
    // The two values are read for 0 and for 2 and above. Result 1 and negative results end the
    // packet after the first byte.
    if (spMessage->m_result >= 0 && spMessage->m_result != 1) {
        kPacket.ReadUInt(spMessage->m_value1);
        kPacket.ReadUInt(spMessage->m_value2);
    }
    Post(spMessage.release());
}

void RvGameHandler477::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage532> spMessage(new RvTaskMessage532());
    spMessage->m_ownerId = kPacket.GetInt();
    spMessage->m_devilObjectId = kPacket.GetLongLong();
    spMessage->m_devilId = kPacket.GetUInt();
    spMessage->m_value = kPacket.GetChar();
    spMessage->m_value2 = kPacket.GetUShort();
    // All the ids are kept here, as the message holds a growing list, unlike the fixed array
    // filled by packet 463.
    const int iCount = kPacket.ReadCount(KvTypeChar, SKILL_ID_BYTES);
    spMessage->m_skillIds.reserve(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i)
        spMessage->m_skillIds.push_back(kPacket.GetUInt());
    // A fixed number of pairs follows the skill list without a count, so every skill id must be
    // read first for these to line up.
    for (int i = 0; i < RvTaskMessage532::USED_COUNT; ++i) {
        spMessage->m_usedOwnerIds[i] = kPacket.GetInt();
        spMessage->m_usedDevilIds[i] = kPacket.GetLongLong();
    }
    Post(spMessage.release());
}

void RvGameHandler487::Read(int, KvUnPacker& kPacket)
{
    std::unique_ptr<RvTaskMessage535> spMessage(new RvTaskMessage535());
    // The count is a single byte, and an empty list still posts a message, with no entries.
    const int iCount = kPacket.ReadCount(KvTypeChar, DEVIL_VALUE_BYTES);
    spMessage->m_entries.reserve(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        RvFusionDevilValue kEntry;
        kEntry.m_devilObjectId = kPacket.GetLongLong();
        kEntry.m_value = kPacket.GetUShort();
        spMessage->m_entries.push_back(kEntry);
    }
    Post(spMessage.release());
}

// RvSendValues packs the values of the named message type; the type and the packet id belong
// together.
int RvSendResolution(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage740>(kNetwork, kMessage, 508);
}

int RvSendProduction(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage741>(kNetwork, kMessage, 510);
}

int RvSendReconstruction(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage743>(kNetwork, kMessage, 515);
}

int RvSendTankEject(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage745* pkEject = dynamic_cast<const RvTaskMessage745*>(&kMessage);
    if (!pkEject)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartCraftRequest(524);
    // The first value goes out unsigned and the second signed, both four bytes wide.
    kPacker.AddUInt(static_cast<uint32_t>(pkEject->Get<0>()), "");
    kPacker.AddInt(pkEject->Get<1>(), "");
    return kNetwork.Send(kPacker);
}

int RvSendSkillExchange(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    // Null for any message of another type, in which case no packet is started.
    const RvTaskMessage746* pkExchange = dynamic_cast<const RvTaskMessage746*>(&kMessage);
    if (!pkExchange)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartCraftRequest(526);
    kPacker.AddLongLong(pkExchange->m_id, "");
    return kNetwork.Send(kPacker);
}

int RvSendFusionSelection(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    const RvTaskMessage513* pkSelection = dynamic_cast<const RvTaskMessage513*>(&kMessage);
    if (!pkSelection)
        return RV_REQUEST_NOT_SENT;
    KvPacker kPacker = StartCraftRequest(464);
    // No count is sent, so the number of selections in the message is part of the format. Each one
    // is a zero Char, an Int and a 64-bit id, the same order in which packet 466 is read.
    for (const RvFusionSelection& kSelection : pkSelection->m_selections) {
        kPacker.AddChar(0, "");
        kPacker.AddInt(kSelection.m_value, "");
        kPacker.AddLongLong(kSelection.m_devilId, "");
    }
    // Any flag other than 0 is sent as 1, so a stored 5 goes out as 1.
    kPacker.AddChar(pkSelection->m_optionFlag != 0 ? 1 : 0, "");
    return kNetwork.Send(kPacker);
}

int RvSendFusionPlace(RvGameNetwork& kNetwork, const RvTaskMessage& kMessage)
{
    return RvSendValues<RvTaskMessage514>(kNetwork, kMessage, 467);
}
