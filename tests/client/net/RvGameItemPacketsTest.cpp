/*
 * Feeds hand-built server packets to the game handlers and checks, field by field, the task
 * messages that come out. A test fills a KvPacker in wire order, Run passes the record to the
 * handler, ItemProbe stores a copy of what the task manager delivers, and the test reads that
 * copy. ShopProbe and ProcProbe stand in for two particular receivers, where the tests call Handle
 * directly to show that delivery happens before it returns. Many packets carry duplicate keys,
 * surplus fields or cut ends on purpose, so that a field read too early, too late or not at all
 * shifts a value that is checked later.
 */
#include "client/net/RvGameItemPackets.h"

#include "client/app/RvTaskTypes.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/records/RvBazaarMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/net/RvGameBazaarPackets.h"
#include "client/net/RvGameCharacterPackets.h"
#include "client/net/RvGameCraftPackets.h"
#include "client/net/packet/KvPacker.h"
#include "tests/client/net/KvTestServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace rvgameitempackets_test {

using kvnet_test::GameHandlerFixture;
using kvnet_test::RecordOf;
using kvnet_test::RunHandler;
using kvnet_test::StartPacket;

// Tries one candidate type: a match gives a copy of the message as T, anything else gives null so
// that the caller can go on to the next type. The cast also accepts classes derived from T, and
// such an object would be copied as a plain T, without its derived part.
template <class T> std::shared_ptr<RvTaskMessage> CopyItemMessageAs(const RvTaskMessage& kMessage)
{
    if (const T* pkTyped = dynamic_cast<const T*>(&kMessage))
        return std::make_shared<T>(*pkTyped);
    return nullptr;
}

// Tries the types from left to right and keeps the first copy that succeeds, so a base class
// listed before a class derived from it would win and cut the copy short.
template <class... Ts> std::shared_ptr<RvTaskMessage> CopyItemMessage(const RvTaskMessage& kMessage)
{
    // The fold over || stops at the first non-null pointer. The assignment inside it keeps that
    // pointer, and the cast to void drops the unused bool.
    std::shared_ptr<RvTaskMessage> spCopy;
    (void)((spCopy = CopyItemMessageAs<Ts>(kMessage)) || ...);
    // A type that is not in the list goes to the shared CloneMessage. RvTaskMessage230 and
    // RvUnitParamTableMessage, which tests below ask for, take this way.
    return spCopy ? spCopy : kvnet_test::CloneMessage(kMessage);
}

// Keeps copies of the messages of this family, which the shared probe does not know.
class ItemProbe : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 9002;
    ItemProbe()
    {
        SetName("ItemProbe");
        SetTypeId(TYPE_ID);
    }
    // Stores a copy of its own instead of the pointer it is given, so the tests can read the
    // fields after delivery is over.
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // A message type new to these tests belongs in this list unless CloneMessage can copy it
        // with its full type. Otherwise the cast at the end of Run has nothing of that type to
        // find.
        m_kMessages.push_back(CopyItemMessage<
            RvTaskMessage263, RvTaskMessage264, RvTaskMessage265, RvTaskMessage388, RvTaskMessage389,
            RvTaskMessage266, RvTaskMessage267, RvTaskMessage268, RvTaskMessage269, RvTaskMessage270,
            RvTaskMessage274, RvTaskMessage277, RvTaskMessage279, RvTaskMessage280, RvTaskMessage330,
            RvTaskMessage331, RvTaskMessage332, RvTaskMessage459, RvTaskMessage460, RvTaskMessage461,
            RvTaskMessage462, RvTaskMessage463, RvTaskMessage464, RvTaskMessage465, RvTaskMessage466,
            RvTaskMessage467, RvTaskMessage470, RvTaskMessage471, RvTaskMessage472, RvTaskMessage473,
            RvTaskMessage132, RvTaskMessage221, RvTaskMessage260, RvTaskMessage281, RvTaskMessage285,
            RvTaskMessage286, RvTaskMessage287, RvNineBytesMessage, RvTaskMessage318, RvTaskMessage319,
            RvNoticeValueMessage, RvTaskMessage410, RvTaskMessage431, RvTaskMessage432, RvTaskMessage440,
            RvTaskMessage507, RvTaskMessage763, RvTaskMessage764, RvTaskMessage766, RvTaskMessage767,
            RvTaskMessage768, RvTaskMessage769, RvTaskMessage770, RvTaskMessage771, RvTaskMessage522,
            RvTaskMessage523, RvTaskMessage524, RvTaskMessage525, RvTaskMessage526, RvTaskMessage528,
            RvTaskMessage531, RvTaskMessage532, RvTaskMessage535, RvTaskMessage536>(*pkMessage));
        return true;
    }
    // Holds the copies in order of arrival and grows until it is cleared. Run clears it before
    // each packet, while tests that bypass Run have to mind earlier content themselves.
    std::vector<std::shared_ptr<RvTaskMessage>> m_kMessages;
};

// The shop task's part: reads the catalogue packet while it is delivered, as the shop task does.
class ShopProbe : public RvTask
{
public:
    ShopProbe()
    {
        SetName("ShopProbe");
        SetTypeId(RV_SHOP_TASK_TYPE);
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // UnpackShop reads from the reader that the message refers to, so it has to run here,
        // during delivery, and not later from a stored copy. Its result is kept for the test: the
        // shop id on success or for a count of 0, and -1 for a refused body.
        if (auto* pkShop = dynamic_cast<RvTaskMessage329*>(pkMessage))
            m_kResults.push_back(m_kCatalogue.UnpackShop(pkShop->GetReader()));
        return true;
    }
    // Lives as long as the probe, so a shop stored by one packet is still there when the next one
    // arrives. The catalogue test relies on this.
    RvShopCatalogue m_kCatalogue;
    std::vector<int> m_kResults;
};

// Takes the game process manager's type and records what reaches it.
class ProcProbe : public RvTask
{
public:
    ProcProbe()
    {
        SetName("ProcProbe");
        // The skill shot is addressed by task type, so the probe must carry this type to be found
        // as its receiver.
        SetTypeId(RV_TASK_TYPE_GAME_PROC_MANAGER);
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // Keeps shots by value and ignores other messages, so the size of m_kShots counts shots
        // alone.
        if (auto* pkShot = dynamic_cast<RvTaskMessage132*>(pkMessage))
            m_kShots.push_back(*pkShot);
        return true;
    }
    std::vector<RvTaskMessage132> m_kShots;
};

// Base of the tests below: adds an ItemProbe to the handler fixture and offers Run for the usual
// case of one packet giving one message. Tests that need another receiver register it themselves
// and call Handle directly.
class RvGameItemPacketsTest : public GameHandlerFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines after it already use m_pkManager.
        GameHandlerFixture::SetUp();
        m_pkItems = new ItemProbe;
        m_pkManager->RegisterTask(m_pkItems, "ItemProbe", 2, 0.0f, true, true);
        Tick();
    }

    // Runs the packet; the one message it posted, as the type asked for, or null.
    template <class Message> std::shared_ptr<Message> Run(const KvPacker& kPacker)
    {
        // Drops what earlier packets left behind. Without this, the second Run within a test would
        // count two messages and fail.
        m_pkItems->m_kMessages.clear();
        EXPECT_TRUE(RunHandler(*m_pkGame, RecordOf(kPacker)));
        EXPECT_EQ(1u, m_pkItems->m_kMessages.size());
        // The checks here are EXPECT and not ASSERT, because gtest's ASSERT macros can only be
        // used in functions returning void. The null returned instead is caught by the ASSERT_TRUE
        // that callers place on the result.
        if (m_pkItems->m_kMessages.size() != 1)
            return nullptr;
        // Also null when the message has another type than the one asked for, so the caller's
        // ASSERT_TRUE covers a wrong type as well as a wrong number of messages.
        return std::dynamic_pointer_cast<Message>(m_pkItems->m_kMessages[0]);
    }

    // Plain pointer to a task that was handed to the manager on registration; it may be used only
    // while the manager still holds that task.
    ItemProbe* m_pkItems = nullptr;
};

// The rest of an item record from its item id on, as the item list packets send it.
void ItemFields(KvPacker& kPacker, uint32_t uiItemId, uint16_t usCount)
{
    // Writes 21 bytes: 4 for the id, 2 and 2 for count and durability, 1, 2 and 1 for the three
    // values, 2 and 2 for the enchant ids and 5 modifiers. The slot and the object id come before
    // it and differ in width between packets, so callers write those themselves.
    kPacker.AddUInt(uiItemId);
    kPacker.AddUShort(usCount);
    // Just above 2000 on purpose: ExpectItemFields wants a durability of 3 for it, where dividing
    // by 1000 and rounding down would give 2.
    kPacker.AddUShort(2001);
    kPacker.AddChar(5);
    kPacker.AddUShort(6);
    kPacker.AddChar(-7);
    kPacker.AddShort(8);
    kPacker.AddShort(-9);
    // The modifiers run from 250 to 254, all above 127, so reading them as signed bytes would show
    // up at once: 250 would become -6.
    for (int i = 0; i < 5; ++i)
        kPacker.AddUChar(static_cast<uint8_t>(250 + i));
}

// Counterpart of ItemFields: apart from the id and the count, the expected values are the
// constants written there, so the two functions must be changed together.
void ExpectItemFields(const RvItemRecord& kItem, uint32_t uiItemId, uint16_t usCount)
{
    EXPECT_EQ(uiItemId, kItem.m_itemId);
    EXPECT_EQ(usCount, kItem.m_count);
    EXPECT_EQ(2001, kItem.m_durabilityRaw);
    EXPECT_EQ(3, kItem.m_durability);
    EXPECT_EQ(5, kItem.m_valueA);
    EXPECT_EQ(6, kItem.m_valueB);
    EXPECT_EQ(-7, kItem.m_valueC);
    EXPECT_EQ(8, kItem.m_enchantIds[0]);
    EXPECT_EQ(-9, kItem.m_enchantIds[1]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(250 + i, kItem.m_modifiers[i]);
}

// Packet 117 becomes message 263. The test settles two questions of precedence: which of two count
// fields is kept, and which of two records for the same slot.
TEST_F(RvGameItemPacketsTest, ItemListKeepsTheIntsLowBitsAndTheLaterRecordOfASlot)
{
    KvPacker kPacker = StartPacket(117);
    kPacker.AddChar(2);
    kPacker.AddLongLong(4);
    kPacker.AddInt(0);
    kPacker.AddUShort(40);
    // Wider than 16 bits, so the cut is visible: 0x12345 keeps 0x2345. The 40 sent just before it
    // must not survive.
    kPacker.AddInt(0x12345);
    kPacker.AddInt(3);
    // The slots come as 3, 9, 3, and the items have counts 1, 2 and 3. Slot 3 therefore ends with
    // item 7003, count 3 and object id 100 + 7003 = 7103, and the map has two entries for three
    // records.
    for (uint32_t uiItemId : {7001u, 7002u, 7003u}) {
        kPacker.AddUShort(uiItemId == 7002u ? 9 : 3);
        kPacker.AddLongLong(100 + uiItemId);
        ItemFields(kPacker, uiItemId, static_cast<uint16_t>(uiItemId - 7000));
    }
    auto spList = Run<RvTaskMessage263>(kPacker);
    ASSERT_TRUE(spList);
    // Tells a full list from a slot change: packet 117 gives 0 here, while packet 122, which
    // yields the same message type, gives 1.
    EXPECT_EQ(0, spList->m_updateFlag);
    EXPECT_EQ(2, spList->m_listKind);
    EXPECT_EQ(4, spList->m_listPage);
    // The Int, written second, wins the one 16-bit count.
    EXPECT_EQ(0x2345, spList->m_countValue);
    ASSERT_EQ(2u, spList->m_items.size());
    EXPECT_EQ(7103, spList->m_items.at(3).m_objectId);
    ExpectItemFields(spList->m_items.at(3), 7003, 3);
    EXPECT_EQ(9, spList->m_items.at(9).m_slot);

    // A negative result ends the packet: an empty list.
    KvPacker kFailed = StartPacket(117);
    kFailed.AddChar(0);
    kFailed.AddLongLong(0);
    kFailed.AddInt(-1);
    // Sent although the result is negative: the count expected below is 0 and not 40, which shows
    // that reading stops right after the result.
    kFailed.AddUShort(40);
    auto spFailed = Run<RvTaskMessage263>(kFailed);
    ASSERT_TRUE(spFailed);
    EXPECT_EQ(-1, spFailed->m_result);
    EXPECT_EQ(0, spFailed->m_countValue);
    EXPECT_TRUE(spFailed->m_items.empty());
}

// Spells the bytes out by hand instead of using KvPacker, so a change of width or byte order made
// in the packer and the reader alike would still be noticed here. Numbers are little-endian: the
// record starts with the length 0x003A and the packet id 0x0075, which is 117.
TEST_F(RvGameItemPacketsTest, AGoldenItemListPinsTheRecordOrder)
{
    // Kind 0, page 1, result 0, 0x0007, 0x00010005, one record in slot 2.
    const std::string kHex = "3a007500"
                             "00"
                             "0100000000000000"
                             "00000000"
                             "0700"
                             "05000100"
                             "01000000"
                             "0200"
                             "0a00000000000000"
                             "591b0000"
                             "0400"
                             "d007"
                             "0b"
                             "0c00"
                             "0d"
                             "0e00"
                             "0f00"
                             "0102030405";
    std::string kRecord;
    // Turns two hex digits at a time into one byte. The bound i + 1 keeps substr from taking a
    // lone last digit.
    for (size_t i = 0; i + 1 < kHex.size(); i += 2)
        kRecord.push_back(static_cast<char>(std::stoi(kHex.substr(i, 2), nullptr, 16)));
    // Ties the text to its own length field: 4 bytes of header, 23 up to and including the record
    // count, and a record of 2 + 8 + 21 bytes make 58, which is 0x3A.
    ASSERT_EQ(0x3Au, kRecord.size());
    m_pkItems->m_kMessages.clear();
    // Goes to RunHandler itself, since Run takes a KvPacker and this record is already finished
    // bytes. That is why the probe is cleared and counted by hand.
    ASSERT_TRUE(RunHandler(*m_pkGame, kRecord));
    ASSERT_EQ(1u, m_pkItems->m_kMessages.size());
    // A cast to a reference throws std::bad_cast for a wrong type, so there is no null to check
    // for.
    auto& kList = dynamic_cast<RvTaskMessage263&>(*m_pkItems->m_kMessages[0]);
    EXPECT_EQ(1, kList.m_listPage);
    // The low half of 0x00010005, which replaces the 7 sent before it.
    EXPECT_EQ(5, kList.m_countValue);
    const RvItemRecord& kItem = kList.m_items.at(2);
    EXPECT_EQ(10, kItem.m_objectId);
    EXPECT_EQ(7001u, kItem.m_itemId);
    EXPECT_EQ(4, kItem.m_count);
    EXPECT_EQ(2000, kItem.m_durabilityRaw);
    EXPECT_EQ(11, kItem.m_valueA);
    EXPECT_EQ(12, kItem.m_valueB);
    EXPECT_EQ(13, kItem.m_valueC);
    EXPECT_EQ(14, kItem.m_enchantIds[0]);
    EXPECT_EQ(15, kItem.m_enchantIds[1]);
    EXPECT_EQ(5, kItem.m_modifiers[4]);
}

// Packet 122 also gives message 263, but as an update. An object id of 0 means that the slot is
// now empty, and no item fields follow it.
TEST_F(RvGameItemPacketsTest, SlotChangesReadTheRecordOnlyForAnItem)
{
    KvPacker kPacker = StartPacket(122);
    kPacker.AddChar(0);
    kPacker.AddLongLong(0);
    kPacker.AddUInt(2);
    kPacker.AddUShort(4);
    // Nothing but the slot and this 0 is sent for slot 4. A handler that read a full record here
    // would swallow the start of slot 5, and the checks on item 7005 would fail.
    kPacker.AddLongLong(0);
    kPacker.AddUShort(5);
    kPacker.AddLongLong(55);
    ItemFields(kPacker, 7005, 2);
    auto spList = Run<RvTaskMessage263>(kPacker);
    ASSERT_TRUE(spList);
    EXPECT_EQ(1, spList->m_updateFlag);
    // The packet has no result field, so the 0 comes from the receiving side.
    EXPECT_EQ(0, spList->m_result);
    ASSERT_EQ(2u, spList->m_items.size());
    // The emptied slot keeps an entry of its own with zeros. A receiver can thus tell a cleared
    // slot from one the packet did not mention.
    EXPECT_EQ(0, spList->m_items.at(4).m_objectId);
    EXPECT_EQ(0u, spList->m_items.at(4).m_itemId);
    ExpectItemFields(spList->m_items.at(5), 7005, 2);
}

// Covers the fixed table of eight chest slots in packet 141 and the counted list of taken items in
// packet 143.
TEST_F(RvGameItemPacketsTest, ChestContentsAndTakenItems)
{
    KvPacker k141 = StartPacket(141);
    k141.AddInt(5010);
    k141.AddInt(6001);
    k141.AddFloat(2.5f);
    for (int i = 0; i < 8; ++i) {
        // Slot 3 is left out, its count still read.
        k141.AddUInt(i == 3 ? 0xFFFFFFFFu : static_cast<uint32_t>(7500 + i));
        k141.AddUShort(static_cast<uint16_t>(10 + i));
    }
    auto sp266 = Run<RvTaskMessage266>(k141);
    ASSERT_TRUE(sp266);
    EXPECT_EQ(5010, sp266->m_openerId);
    EXPECT_EQ(2.5f, sp266->m_value);
    // Eight pairs less the one with id 0xFFFFFFFF. The others keep their wire position as key, so
    // position 7 still holds item 7507 with count 10 + 7 = 17. Had the count of slot 3 been left
    // unread, the later pairs would be two bytes off.
    ASSERT_EQ(7u, sp266->m_contents.size());
    EXPECT_EQ(0u, sp266->m_contents.count(3));
    EXPECT_EQ(7507u, sp266->m_contents.at(7).m_itemId);
    EXPECT_EQ(17, sp266->m_contents.at(7).m_count);
    EXPECT_EQ(7, sp266->m_contents.at(7).m_slot);

    // n <= 0 gives an empty map.
    for (int8_t cCount : {0, -1}) {
        KvPacker k143 = StartPacket(143);
        k143.AddInt(1);
        k143.AddInt(2);
        k143.AddChar(0);
        // The count is a signed byte: -1 must end in no items, where an unsigned reading would
        // make it 255. The bytes written after it give a handler that enters its loop anyway
        // something to read.
        k143.AddChar(cCount);
        k143.AddChar(1);
        k143.AddChar(1);
        auto sp267 = Run<RvTaskMessage267>(k143);
        ASSERT_TRUE(sp267);
        EXPECT_TRUE(sp267->m_taken.empty());
    }
}

// The catalogue body of one shop: bytes A and B, factors, flag, factor, byte G and one
// category with one product.
void ShopBody(KvPacker& kPacker, bool bWhole)
{
    kPacker.AddChar(1);
    kPacker.AddChar(2);
    kPacker.AddFloat(1.5f);
    kPacker.AddFloat(2.5f);
    kPacker.AddChar(0);
    kPacker.AddFloat(3.5f);
    kPacker.AddChar(4);
    kPacker.AddChar(1);
    kPacker.AddString("Tools");
    kPacker.AddChar(0);
    kPacker.AddChar(1);
    kPacker.AddUShort(300);
    // Stopping here drops the last two bytes of the body, so the packet ends in the middle of a
    // product.
    if (!bWhole)
        return;
    kPacker.AddChar(9);
    kPacker.AddChar(0);
}

// The message behind packet 147 refers to the packet's reader, so the shop task has to be served
// while Handle is still running. The test calls Handle without a Tick in between and also follows
// what each packet does to a shop that is already stored.
TEST_F(RvGameItemPacketsTest, TheShopCatalogueReadsThePacketBeforeHandleReturns)
{
    auto* pkShop = new ShopProbe;
    m_pkManager->RegisterTask(pkShop, "ShopProbe", 3, 0.0f, true, true);
    Tick();
    struct Case
    {
        const char* m_pcWhat;
        // Written straight after the shop id. It is the number that the row titles call a count,
        // and after a successful read ReadSecondMember gives it back.
        int32_t m_iRevision;
        bool m_bBody;
        bool m_bWhole;
        int m_iResult;
        // Whether shop 12 should be in the catalogue after this row, whatever the result of the
        // row itself was.
        bool m_bHeld;
    };
    // The rows depend on their order, because they share one catalogue: the first stores shop 12,
    // the next two must leave it alone, and the last must remove it. Moving a row changes what the
    // others test.
    const Case akCases[] = {
        {"a shop is stored", 3, true, true, 12, true},
        {"count 0 leaves it", 0, false, false, 12, true},
        {"a negative count is refused and leaves it", -1, false, false, -1, true},
        {"a cut body removes it", 4, true, false, -1, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        KvPacker kPacker = StartPacket(147);
        kPacker.AddInt(12);
        kPacker.AddInt(kCase.m_iRevision);
        if (kCase.m_bBody)
            ShopBody(kPacker, kCase.m_bWhole);
        pkShop->m_kResults.clear();
        // Kept in a named variable because the reader is given only a pointer and a length; the
        // bytes have to stay in place while Handle reads them.
        const std::string kRecord = RecordOf(kPacker);
        KvUnPacker kPacket;
        ASSERT_TRUE(kPacket.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())));
        EXPECT_EQ(0, m_pkGame->FindHandler(147)->Handle(0, kPacket));
        // Delivered already, and the catalogue read the very packet.
        ASSERT_EQ(1u, pkShop->m_kResults.size());
        EXPECT_EQ(kCase.m_iResult, pkShop->m_kResults[0]);
        RvShopEntry* pkEntry = pkShop->m_kCatalogue.FindShop(12);
        EXPECT_EQ(kCase.m_bHeld, pkEntry != nullptr);
        if (pkEntry) {
            // Still the 3 from the first row after the packets with 0 and -1, so a count that
            // brings no body does not overwrite the stored entry.
            EXPECT_EQ(3, ReadSecondMember(pkEntry));
        }
    }
    // Nothing of it was queued for the other tasks.
    Tick();
    EXPECT_TRUE(m_pkItems->m_kMessages.empty());
}

// Two packets that fill RvUnitData: the stored devils of packet 152 and the single devil given by
// packet 242. Several expected values are not on the wire at all, such as the capacity of 6, and
// come from the receiving side.
TEST_F(RvGameItemPacketsTest, DevilStorageRecordsAndTheGift)
{
    KvPacker k152 = StartPacket(152);
    k152.AddChar(1);
    k152.AddInt(3);
    // Slot 0, id -1: only slot and id are read; slot 2 twice: the later holds.
    k152.AddChar(0);
    k152.AddLongLong(-1);
    for (int16_t sLevel : {12, 14}) {
        k152.AddChar(2);
        // Needs more than 32 bits, so an id cut to an int would not match. Adding the level makes
        // the two records for slot 2 differ.
        k152.AddLongLong(330000000000LL + sLevel);
        k152.AddUInt(205);
        // Order on the wire is current hp, current mp, highest hp, highest mp. The four numbers
        // differ, so a swap of two fields cannot pass.
        for (int16_t sValue : {100, 50, 120, 60})
            k152.AddShort(sValue);
        k152.AddChar(static_cast<int8_t>(sLevel));
        k152.AddInt(2);
        k152.AddUInt(801);
        k152.AddUInt(802);
    }
    auto sp230 = Run<RvTaskMessage230>(k152);
    ASSERT_TRUE(sp230);
    EXPECT_EQ(1, sp230->GetUpdateFlag());
    EXPECT_EQ(1, sp230->GetListKind());
    EXPECT_EQ(0, sp230->GetResult());
    EXPECT_EQ(0, sp230->GetBankSeconds());
    EXPECT_EQ(6, sp230->GetCapacity());
    ASSERT_EQ(2u, sp230->GetDevils().size());
    const RvUnitData& kEmpty = *sp230->GetDevils().at(0);
    // The empty slot still gets a complete unit: the tests can read its partner, devil and status
    // parts, which hold -1, 0 and level 1.
    EXPECT_EQ(-1, kEmpty.m_partnerInfo->m_objectId);
    EXPECT_EQ(0, kEmpty.m_devilInfo->m_devilId);
    EXPECT_EQ(1, kEmpty.m_status->m_level);
    const RvUnitData& kDevil = *sp230->GetDevils().at(2);
    EXPECT_EQ(0x31u, kDevil.m_mask);
    EXPECT_EQ(330000000014LL, kDevil.m_partnerInfo->m_objectId);
    EXPECT_EQ(205, kDevil.m_devilInfo->m_devilId);
    EXPECT_EQ(100, kDevil.m_status->m_hp);
    EXPECT_EQ(50, kDevil.m_status->m_mp);
    EXPECT_EQ(120, kDevil.m_status->m_maxHp);
    EXPECT_EQ(60, kDevil.m_status->m_maxMp);
    EXPECT_EQ(14, kDevil.m_status->m_level);
    EXPECT_EQ(2u, kDevil.m_status->m_statusEffects.size());

    KvPacker k242 = StartPacket(242);
    k242.AddUInt(206);
    k242.AddShort(150);
    k242.AddShort(70);
    k242.AddChar(9);
    // Twelve pairs of shorts, stored under parameter ids that are not consecutive: pair 5 (10, 11)
    // goes to id 5, pair 6 (12, 13) to id 12 and pair 11 (22, 23) to id 20.
    for (int i = 0; i < 24; ++i)
        k242.AddShort(static_cast<int16_t>(i));
    // Ten skills: the empty id is skipped, positions from 8 up are read and not kept.
    k242.AddInt(10);
    for (uint32_t i = 0; i < 10; ++i)
        k242.AddUInt(i == 1 ? 0xFFFFFFFFu : 4000 + i);
    // Comes after all ten skill ids. It arrives as m_listByte, which proves that the two ids
    // beyond the eighth were taken off the packet.
    k242.AddUChar(3);
    auto sp268 = Run<RvTaskMessage268>(k242);
    ASSERT_TRUE(sp268);
    const RvUnitData& kGift = *sp268->m_spUnitData;
    EXPECT_EQ(206, kGift.m_devilInfo->m_devilId);
    EXPECT_EQ(150, kGift.m_status->m_hp);
    // The gift packet sends hp and mp once, so the one number has to fill both the current and the
    // highest value.
    EXPECT_EQ(150, kGift.m_status->m_maxHp);
    EXPECT_EQ(70, kGift.m_status->m_mp);
    EXPECT_EQ(70, kGift.m_status->m_maxMp);
    EXPECT_EQ(9, kGift.m_status->m_level);
    EXPECT_EQ(10, kGift.m_status->m_params[5].m_value);
    EXPECT_EQ(11, kGift.m_status->m_params[5].m_secondValue);
    EXPECT_EQ(12, kGift.m_status->m_params[12].m_value);
    EXPECT_EQ(23, kGift.m_status->m_params[20].m_secondValue);
    // Ten ids less the empty one at position 1 and less positions 8 and 9 leave seven.
    EXPECT_EQ(7u, kGift.m_devilInfo->m_activeSkills.size());
    // Skills stay at their wire position and do not close up over the empty one: id 4007 is in
    // slot 7 and slot 1 is absent. The second map, m_activeSkills, is keyed by skill id and holds
    // the slot as m_slotIndex.
    EXPECT_EQ(4007, kGift.m_devilInfo->m_skillSlots.at(7));
    EXPECT_EQ(0u, kGift.m_devilInfo->m_skillSlots.count(1));
    EXPECT_EQ(3, kGift.m_devilInfo->m_activeSkills.at(4003).m_slotIndex);
    EXPECT_EQ(1.0f, kGift.m_devilInfo->m_activeSkills.at(4003).m_hpCostFactor);
    EXPECT_EQ(3, kGift.m_partnerInfo->m_listByte);
}

TEST_F(RvGameItemPacketsTest, FusionAndBankResultsWithoutTheirRest)
{
    struct Case
    {
        int32_t m_iResult;
        bool m_bValue;
    };
    // Results 0 and 2 are followed by a value, 1 and -1 are not. For the latter the message must
    // show 0xFFFFFFFF, so 0 cannot be mistaken for "nothing sent".
    for (const Case& kCase : {Case{0, true}, Case{2, true}, Case{1, false}, Case{-1, false}}) {
        SCOPED_TRACE(kCase.m_iResult);
        KvPacker kPacker = StartPacket(240);
        kPacker.AddInt(kCase.m_iResult);
        if (kCase.m_bValue)
            kPacker.AddUInt(305);
        auto sp277 = Run<RvTaskMessage277>(kPacker);
        ASSERT_TRUE(sp277);
        EXPECT_EQ(kCase.m_bValue ? 305u : 0xFFFFFFFFu, sp277->m_value);
    }

    KvPacker kBank = StartPacket(259);
    // Result 0, count 2, then two entries of four ints: 3600, 1, 2, 3 and 7200, 4, 5, 6.
    for (int32_t iValue : {0, 2, 3600, 1, 2, 3, 7200, 4, 5, 6})
        kBank.AddInt(iValue);
    auto spBank = Run<RvTaskMessage279>(kBank);
    ASSERT_TRUE(spBank);
    ASSERT_EQ(2u, spBank->m_entries.size());
    EXPECT_EQ(7200, spBank->m_entries[1].m_seconds);
    // Only a number of seconds is sent. The end time stays 0 in the message, so it is not yet
    // worked out at this point.
    EXPECT_EQ(0.0f, spBank->m_entries[1].m_endTime);
    EXPECT_EQ(6, spBank->m_entries[1].m_valueC);

    // A non-zero result carries nothing else.
    KvPacker kRefused = StartPacket(259);
    kRefused.AddInt(3);
    // Looks like a count of 1, but must not be taken as one after a result other than 0.
    kRefused.AddInt(1);
    auto spRefused = Run<RvTaskMessage279>(kRefused);
    ASSERT_TRUE(spRefused);
    EXPECT_EQ(3, spRefused->m_result);
    EXPECT_TRUE(spRefused->m_entries.empty());
}

// A bazaar record: slot, object id, amount and the rest.
void BazaarRecord(KvPacker& kPacker, int8_t cSlot, uint32_t uiItemId)
{
    // The slot is a signed byte and may be -1. The order of slot, object id and amount before the
    // common item fields is particular to this list.
    kPacker.AddChar(cSlot);
    kPacker.AddLongLong(660000000000LL + uiItemId);
    kPacker.AddInt(1500);
    ItemFields(kPacker, uiItemId, 2);
}

// Covers the list packet 280 with its long text and repeated slot, and packet 289, where one item
// stands between a few values and a closing text.
TEST_F(RvGameItemPacketsTest, BazaarListsAndTheItemDetail)
{
    KvPacker k280 = StartPacket(280);
    k280.AddInt(0);
    k280.AddString(std::string(400, 'x'));
    k280.AddInt(2);
    // Both records use slot -1, which is a valid key like any other. The second replaces the
    // first, so one item, 7202, is left.
    BazaarRecord(k280, -1, 7201);
    BazaarRecord(k280, -1, 7202);
    auto sp459 = Run<RvTaskMessage459>(k280);
    ASSERT_TRUE(sp459);
    // 400 characters are cut to 383, which leaves room for the terminating zero in 384 bytes. The
    // whole string still has to be consumed, or the count and the records behind it would be
    // misread.
    EXPECT_EQ(383u, std::strlen(sp459->m_text));
    ASSERT_EQ(1u, sp459->m_items.size());
    const RvItemRecord& kItem = sp459->m_items.at(-1);
    EXPECT_EQ(660000007202LL, kItem.m_objectId);
    EXPECT_EQ(1500, kItem.m_amount);
    ExpectItemFields(kItem, 7202, 2);

    KvPacker k289 = StartPacket(289);
    k289.AddChar(1);
    k289.AddChar(-2);
    k289.AddFloat(3.5f);
    k289.AddLongLong(99);
    k289.AddInt(1200);
    ItemFields(k289, 7600, 4);
    k289.AddString("detail");
    auto sp464 = Run<RvTaskMessage464>(k289);
    ASSERT_TRUE(sp464);
    EXPECT_EQ(-2, sp464->m_value2);
    EXPECT_EQ(3.5f, sp464->m_value3);
    EXPECT_EQ(99, sp464->m_item.m_objectId);
    EXPECT_EQ(1200, sp464->m_item.m_amount);
    ExpectItemFields(sp464->m_item, 7600, 4);
    EXPECT_STREQ("detail", sp464->m_text);
}

// A stall record puts a state byte and a time in front of the object id and the amount, 39 bytes
// in all with the item fields. The object id again needs more than 32 bits.
void StallItem(KvPacker& kPacker, int8_t cSlot, uint32_t uiItemId)
{
    kPacker.AddChar(cSlot);
    kPacker.AddChar(2);
    kPacker.AddFloat(30.5f);
    kPacker.AddLongLong(550000000000LL + uiItemId);
    kPacker.AddInt(900);
    ItemFields(kPacker, uiItemId, 1);
}

// Packet 359 comes in two forms: a result other than 0 stands alone, while 0 is followed by the
// whole stall. Packet 384 then fills the same item type from far fewer fields.
TEST_F(RvGameItemPacketsTest, StallContentsAndTheirFailureForm)
{
    KvPacker kFailed = StartPacket(359);
    kFailed.AddInt(3);
    // Placed behind the failure result as bait: m_firstText must stay empty.
    kFailed.AddString("never read");
    auto spFailed = Run<RvTaskMessage471>(kFailed);
    ASSERT_TRUE(spFailed);
    EXPECT_EQ(3, spFailed->m_result);
    // The cast makes the check read the field as an unsigned byte, whether its own type is signed
    // or not.
    EXPECT_EQ(255, static_cast<uint8_t>(spFailed->m_value));
    EXPECT_EQ(0u, spFailed->m_valueF);
    EXPECT_EQ(0u, spFailed->m_valueG);
    EXPECT_EQ(0xFFFFFFFFu, spFailed->m_valueH);
    EXPECT_EQ(0u, spFailed->m_valueI);
    EXPECT_EQ(-1, spFailed->m_valueJ);
    EXPECT_EQ(-1, spFailed->m_valueK);
    EXPECT_EQ(15, spFailed->m_trailing);
    EXPECT_STREQ("", spFailed->m_firstText);
    EXPECT_TRUE(spFailed->m_items.empty());

    KvPacker kPacker = StartPacket(359);
    kPacker.AddInt(0);
    kPacker.AddString("My stall");
    kPacker.AddChar(2);
    for (uint32_t uiValue : {10u, 11u, 12u, 13u})
        kPacker.AddUInt(uiValue);
    kPacker.AddShort(14);
    kPacker.AddInt(15);
    kPacker.AddString(std::string(200, 'o'));
    kPacker.AddInt(3);
    StallItem(kPacker, 4, 7301);
    StallItem(kPacker, 0, 7302);
    StallItem(kPacker, 4, 7303);
    // Different from the 15 that m_trailing holds in the failure form, so finding 16 shows that
    // this int was read after the three items.
    kPacker.AddInt(16);
    auto spStall = Run<RvTaskMessage471>(kPacker);
    ASSERT_TRUE(spStall);
    EXPECT_STREQ("My stall", spStall->m_firstText);
    // 200 characters are cut to 191, one less than 192 for the terminating zero.
    EXPECT_EQ(191u, std::strlen(spStall->m_secondText));
    EXPECT_EQ(13u, spStall->m_valueI);
    EXPECT_EQ(16, spStall->m_trailing);
    ASSERT_EQ(2u, spStall->m_items.size());
    const RvStallItem& kItem = spStall->m_items.at(4);
    EXPECT_EQ(4, kItem.m_slot);
    EXPECT_EQ(550000007303LL, kItem.m_item.m_objectId);
    EXPECT_EQ(900, kItem.m_item.m_amount);
    EXPECT_EQ(2, kItem.m_item.m_state);
    EXPECT_EQ(30.5f, kItem.m_item.m_time);
    EXPECT_EQ(0, kItem.m_item.m_usable);
    ExpectItemFields(kItem.m_item, 7303, 1);

    // Items whose fields the packet does not send keep 0 there.
    KvPacker k384 = StartPacket(384);
    k384.AddChar(1);
    k384.AddInt(2);
    k384.AddInt(2);
    // The slot is a short here, not a byte as in packet 359. The ids follow from it: slot -1 gives
    // 7700 and slot 7 gives 7708.
    for (int16_t sSlot : {-1, 7}) {
        k384.AddShort(sSlot);
        k384.AddUInt(7700u + static_cast<uint32_t>(sSlot + 1));
        k384.AddUShort(4);
    }
    auto sp440 = Run<RvTaskMessage440>(k384);
    ASSERT_TRUE(sp440);
    ASSERT_EQ(2u, sp440->m_items.size());
    const RvStallItem& kSlot = sp440->m_items.at(-1);
    EXPECT_EQ(-1, kSlot.m_slot);
    EXPECT_EQ(7700u, kSlot.m_item.m_itemId);
    EXPECT_EQ(4, kSlot.m_item.m_count);
    EXPECT_EQ(0, kSlot.m_item.m_objectId);
    EXPECT_EQ(0, kSlot.m_item.m_amount);
    EXPECT_EQ(0, kSlot.m_item.m_state);
    EXPECT_EQ(0.0f, kSlot.m_item.m_time);
    EXPECT_EQ(8, sp440->m_items.at(7).m_item.m_itemId - 7700);
}

// Packet 387 describes a stall as a unit in the world. With no entries the unit must still own a
// pick contents object, because the test reads its map in both rounds and expects the same mask.
TEST_F(RvGameItemPacketsTest, AStallUnitTakesItsEntriesAndPlace)
{
    for (int32_t iCount : {0, 2}) {
        SCOPED_TRACE(iCount);
        KvPacker kPacker = StartPacket(387);
        kPacker.AddInt(5030);
        kPacker.AddUInt(2);
        kPacker.AddUInt(300);
        kPacker.AddFloat(1.0f);
        kPacker.AddFloat(2.0f);
        kPacker.AddFloat(3.0f);
        kPacker.AddInt(iCount);
        for (int i = 0; i < iCount; ++i) {
            // Both entries use key 40, so the map ends with one entry, and its text has to be the
            // later "second".
            kPacker.AddUInt(40);
            kPacker.AddInt(41 + i);
            kPacker.AddInt(42);
            kPacker.AddString(i ? "second" : "first");
        }
        auto sp472 = Run<RvTaskMessage472>(kPacker);
        ASSERT_TRUE(sp472);
        EXPECT_EQ(5030, sp472->m_unitId);
        EXPECT_EQ(3.0f, sp472->m_z);
        const RvUnitData& kData = *sp472->m_spUnitData;
        EXPECT_EQ(0xC1u, kData.m_mask);
        // The kind of 4 is not part of the packet; the receiving side sets it for a stall.
        EXPECT_EQ(4, kData.m_status->m_kind);
        EXPECT_EQ(5030, kData.m_status->m_unitId);
        EXPECT_EQ(2, kData.m_status->m_zoneSubId);
        EXPECT_EQ(300, kData.m_status->m_zoneId);
        const auto& kKeys = kData.m_pickContents->m_keys;
        ASSERT_EQ(iCount ? 1u : 0u, kKeys.size());
        if (iCount) {
            EXPECT_EQ("second", kKeys.at(40).m_text);
            EXPECT_EQ(42, kKeys.at(40).m_valueP);
            EXPECT_EQ(40u, kKeys.at(40).m_key);
        }
    }
}

// Message 132 goes straight to one task type. It must have arrived when Handle returns, and a
// later Tick must not bring it to the ItemProbe.
TEST_F(RvGameItemPacketsTest, TheSkillShotReachesOnlyTheProcessManagerAtOnce)
{
    auto* pkProc = new ProcProbe;
    m_pkManager->RegisterTask(pkProc, "ProcProbe", 4, 0.0f, true, true);
    Tick();
    // Needed because the check at the end wants this list to be empty, whatever an earlier Tick
    // may have delivered.
    m_pkItems->m_kMessages.clear();
    KvPacker kPacker = StartPacket(397);
    kPacker.AddInt(5010);
    kPacker.AddInt(5011);
    const std::string kRecord = RecordOf(kPacker);
    KvUnPacker kPacket;
    ASSERT_TRUE(kPacket.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())));
    EXPECT_EQ(0, m_pkGame->FindHandler(397)->Handle(0, kPacket));
    ASSERT_EQ(1u, pkProc->m_kShots.size());
    // The two ids change places: the packet sends 5010 first, the message has 5011 first. The
    // third member is not sent and is 0.
    EXPECT_EQ(5011, pkProc->m_kShots[0].Get<0>());
    EXPECT_EQ(5010, pkProc->m_kShots[0].Get<1>());
    EXPECT_EQ(0, pkProc->m_kShots[0].Get<2>());
    Tick();
    EXPECT_TRUE(m_pkItems->m_kMessages.empty());
}

// Groups packets whose difficulty lies in the order of their values or in a field that decides
// whether the rest is read.
TEST_F(RvGameItemPacketsTest, NineBytesParametersAndNotices)
{
    struct Case
    {
        uint16_t m_usPacket;
        int32_t m_iValue;
        bool m_bBytes;
        uint32_t m_uiCode;
        std::vector<uint8_t> m_kExpected;
    };
    // Sending 1 to 9 makes the order readable from the result: the eighth wire byte lands in third
    // place and the ninth in fifth. The 6 is the only value that does not turn up as itself.
    const Case akCases[] = {
        // Wire bytes 1-9 in the message's order, the last as 1.
        {419, 0, true, 333, {1, 2, 8, 3, 9, 4, 5, 7, 1}},
        // A result other than 0 reads no bytes and gives the default ones.
        {419, 5, false, 333, {100, 0, 0, 0, 0, 0, 0, 0, 1}},
        {420, 7, true, 288, {1, 2, 8, 3, 9, 4, 5, 7, 1}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_usPacket);
        KvPacker kPacker = StartPacket(kCase.m_usPacket);
        // Decides in packet 419 whether the bytes follow. In packet 420 it is an ordinary value,
        // as the row with 7 still expects all nine bytes.
        kPacker.AddInt(kCase.m_iValue);
        if (kCase.m_bBytes) {
            for (int i = 1; i <= 9; ++i)
                kPacker.AddUChar(static_cast<uint8_t>(i));
        }
        auto spBytes = Run<RvNineBytesMessage>(kPacker);
        ASSERT_TRUE(spBytes);
        EXPECT_EQ(kCase.m_uiCode, spBytes->GetCode());
        EXPECT_EQ(kCase.m_iValue, spBytes->m_valueA);
        // Copied into a vector so that a mismatch prints the whole sequence and not a pointer.
        EXPECT_EQ(kCase.m_kExpected, std::vector<uint8_t>(spBytes->m_bytes, spBytes->m_bytes + 9));
    }

    KvPacker k368 = StartPacket(368);
    k368.AddInt(5010);
    for (int i = 0; i < 26; ++i)
        k368.AddShort(static_cast<int16_t>(100 + i));
    k368.AddInt(27);
    auto sp262 = Run<RvUnitParamTableMessage>(k368);
    ASSERT_TRUE(sp262);
    EXPECT_EQ(262u, sp262->GetCode());
    EXPECT_EQ(27, sp262->m_value);
    // The 26 shorts are pairs except for ids 6 and 7, which have one value each, 112 and 113. That
    // makes 14 first values and 12 second ones; from id 12 on the pairs therefore start at even
    // numbers again.
    const RvParamValueMap kFirst = {{0, 100}, {1, 102}, {2, 104}, {3, 106},  {4, 108},  {5, 110},  {6, 112},
                                    {7, 113}, {12, 114}, {13, 116}, {14, 118}, {15, 120}, {19, 122}, {20, 124}};
    const RvParamValueMap kSecond = {{0, 101},  {1, 103},  {2, 105},  {3, 107},  {4, 109},  {5, 111},
                                     {12, 115}, {13, 117}, {14, 119}, {15, 121}, {19, 123}, {20, 125}};
    EXPECT_EQ(kFirst, sp262->m_firstValues);
    EXPECT_EQ(kSecond, sp262->m_secondValues);

    // A result other than 0 reads no data.
    KvPacker k412 = StartPacket(412);
    k412.AddChar(2);
    const uint8_t aucData[3] = {9, 8, 7};
    k412.AddVariable(aucData, 3);
    auto sp286 = Run<RvTaskMessage286>(k412);
    ASSERT_TRUE(sp286);
    EXPECT_EQ(2, sp286->m_result);
    EXPECT_EQ(0, sp286->m_data[0]);

    KvPacker k400 = StartPacket(400);
    k400.AddString(std::string(120, 'n'));
    k400.AddUShort(65535);
    auto sp376 = Run<RvNoticeValueMessage>(k400);
    ASSERT_TRUE(sp376);
    EXPECT_EQ(376u, sp376->GetCode());
    // 120 characters are cut to 96, and the number behind the text must still be read correctly,
    // so the cut may apply to the copy only.
    EXPECT_EQ(96u, std::strlen(sp376->m_text));
    EXPECT_EQ(65535u, sp376->m_value);
}

// A fusion devil entry with m skill ids.
void FusionDevil(KvPacker& kPacker, int64_t llId, int iSkills)
{
    // The number of skills is not limited here, so a test can send more than the eight that the
    // message has room for.
    kPacker.AddLongLong(llId);
    kPacker.AddUInt(301);
    kPacker.AddChar(2);
    kPacker.AddUShort(77);
    kPacker.AddChar(static_cast<int8_t>(iSkills));
    for (int i = 0; i < iSkills; ++i)
        kPacker.AddUInt(static_cast<uint32_t>(1000 + i));
}

// The three entries have 3, 9 and 0 skills: fewer than, more than and none of the eight places.
TEST_F(RvGameItemPacketsTest, FusionDevilListsKeepEightSkillsAndTheNextEntry)
{
    KvPacker kPacker = StartPacket(463);
    kPacker.AddInt(5010);
    kPacker.AddInt(1);
    kPacker.AddChar(3);
    FusionDevil(kPacker, 1, 3);
    FusionDevil(kPacker, 2, 9);
    FusionDevil(kPacker, 3, 0);
    auto sp522 = Run<RvTaskMessage522>(kPacker);
    ASSERT_TRUE(sp522);
    ASSERT_EQ(3u, sp522->m_devils.size());
    // Places that are not filled hold -1, not 0, so a receiver can stop or skip there.
    const std::vector<int32_t> kThree = {1000, 1001, 1002, -1, -1, -1, -1, -1};
    const std::vector<int32_t> kEight = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007};
    EXPECT_EQ(kThree, std::vector<int32_t>(sp522->m_devils[0].m_skillIds, sp522->m_devils[0].m_skillIds + 8));
    EXPECT_EQ(kEight, std::vector<int32_t>(sp522->m_devils[1].m_skillIds, sp522->m_devils[1].m_skillIds + 8));
    // The ninth id was read, so the third entry parses.
    EXPECT_EQ(3, sp522->m_devils[2].m_devilObjectId);
    EXPECT_EQ(301u, sp522->m_devils[2].m_devilId);
    EXPECT_EQ(77, sp522->m_devils[2].m_value2);
}

TEST_F(RvGameItemPacketsTest, FusionSlotsAndResultsReadWhatTheyCarry)
{
    struct Case
    {
        int8_t m_cSlot;
        bool m_bId;
        bool m_bRecord;
    };
    // How much follows depends on the slot: -2 brings nothing, -1 only an object id, and 0 the id
    // and the item fields. What is not sent must stay 0 in the message.
    for (const Case& kCase : {Case{-2, false, false}, Case{-1, true, false}, Case{0, true, true}}) {
        // Printed as an int, because gtest would show an int8_t as a character.
        SCOPED_TRACE(static_cast<int>(kCase.m_cSlot));
        KvPacker kPacker = StartPacket(469);
        kPacker.AddInt(5010);
        kPacker.AddChar(kCase.m_cSlot);
        if (kCase.m_bId)
            kPacker.AddLongLong(44);
        if (kCase.m_bRecord)
            ItemFields(kPacker, 8000, 6);
        auto sp526 = Run<RvTaskMessage526>(kPacker);
        ASSERT_TRUE(sp526);
        EXPECT_EQ(kCase.m_cSlot, sp526->m_slot);
        EXPECT_EQ(kCase.m_bId ? 44 : 0, sp526->m_item.m_objectId);
        if (kCase.m_bRecord)
            ExpectItemFields(sp526->m_item, 8000, 6);
        else
            EXPECT_EQ(0u, sp526->m_item.m_itemId);
    }

    KvPacker k476 = StartPacket(476);
    k476.AddChar(1);
    // Unread, since the result before it is 1: both values keep 0xFFFFFFFF. Packet 465 further
    // down follows the same rule, but leaves its values at 0.
    k476.AddUInt(5);
    auto sp531 = Run<RvTaskMessage531>(k476);
    ASSERT_TRUE(sp531);
    EXPECT_EQ(0xFFFFFFFFu, sp531->m_value1);
    EXPECT_EQ(0xFFFFFFFFu, sp531->m_value2);

    KvPacker k465 = StartPacket(465);
    k465.AddChar(4);
    k465.AddInt(7);
    auto sp523 = Run<RvTaskMessage523>(k465);
    ASSERT_TRUE(sp523);
    EXPECT_EQ(4, sp523->m_result);
    EXPECT_EQ(0, sp523->m_values[0]);
}

TEST_F(RvGameItemPacketsTest, CraftingCountsEndWithThePacketAndResultsGateTheirFields)
{
    // 70000 products announced, two sent: an int counter ends with the packet.
    KvPacker k509 = StartPacket(509);
    k509.AddLongLong(1);
    k509.AddLongLong(2);
    k509.AddInt(0);
    k509.AddUShort(3);
    // Too large for 16 bits, where it would become 4464, so the check on m_count also covers its
    // width.
    k509.AddInt(70000);
    for (int i = 0; i < 2; ++i) {
        k509.AddUInt(7800u + static_cast<uint32_t>(i));
        k509.AddInt(i + 1);
    }
    auto sp763 = Run<RvTaskMessage763>(k509);
    ASSERT_TRUE(sp763);
    // Keeps the announced number, while m_products holds only the two entries that were there.
    // Code walking the products has to go by the size of the vector.
    EXPECT_EQ(70000, sp763->m_count);
    ASSERT_EQ(2u, sp763->m_products.size());
    EXPECT_EQ(7801u, sp763->m_products[1].m_itemId);
    EXPECT_EQ(2, sp763->m_products[1].m_count);

    KvPacker k511 = StartPacket(511);
    k511.AddUInt(1);
    k511.AddLongLong(2);
    k511.AddUInt(3);
    k511.AddLongLong(4);
    k511.AddUInt(5);
    // The result sits in the middle of the packet. The five fields before it are kept even when it
    // is 6, and the two after it, 7 and 8, stay unread and leave 0 in the message.
    k511.AddInt(6);
    k511.AddUInt(7);
    k511.AddShort(8);
    auto sp764 = Run<RvTaskMessage764>(k511);
    ASSERT_TRUE(sp764);
    EXPECT_EQ(6, sp764->m_result);
    EXPECT_EQ(5u, sp764->m_itemId2);
    EXPECT_EQ(0u, sp764->m_productId);
    EXPECT_EQ(0, sp764->m_rate);

    KvPacker k518 = StartPacket(518);
    // The packet ends after this int. The handler must accept that and deliver a message with no
    // entries.
    k518.AddInt(0);
    auto sp768 = Run<RvTaskMessage768>(k518);
    ASSERT_TRUE(sp768);
    EXPECT_TRUE(sp768->m_entries.empty());
}

} // namespace rvgameitempackets_test
