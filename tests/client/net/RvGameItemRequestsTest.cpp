/*
 * Checks the sending direction: a task message posted inside the client must leave as exactly one
 * packet with the expected bytes. LoggedIn brings a real game server task through its login
 * against a local test server; after that Capture posts one message at a time and returns the
 * record that the server received. Expected builds the record to compare with, header included.
 * Requests that cannot fit in one packet must produce nothing, which Capture reports as an empty
 * string.
 */
#include "client/net/RvGameItemPackets.h"

#include "client/app/RvTaskMessage142.h"
#include "client/app/RvTaskMessage153.h"
#include "client/app/RvUserInfoTask.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/records/RvBazaarMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/net/RvGameCharacterPackets.h"
#include "client/net/RvGameServerNetworkTask.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"
#include "tests/client/net/KvTestServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rvgameitemrequests_test {

using kvnet_test::NetFixture;
using kvnet_test::RecordOf;

// Holds the login and capture steps shared by both tests. LoggedIn has to succeed before Capture
// is used, since Capture waits for a packet from the logged-in task.
class RvGameItemRequestsTest : public NetFixture
{
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        // The task is registered before the two messages are posted, so that it already exists
        // when the Tick delivers them.
        m_pkManager->RegisterTask(new RvUserInfoTask, RvUserInfoTask::TASK_NAME, RvUserInfoTask::RUN_ORDER, 0.0f, true,
                                  true);
        m_pkManager->PostMessage(new RvTaskMessage142("alice", "pw-Zq9x"));
        m_pkManager->PostMessage(new RvTaskMessage153(77, "game:1"));
        Tick();
    }

    // Looks the task up anew each time instead of keeping a pointer. Null if no such task is
    // registered or if it has another class.
    RvGameServerNetworkTask* GameTask() const
    {
        return dynamic_cast<RvGameServerNetworkTask*>(m_pkManager->FindTask(RvGameServerNetworkTask::TYPE_ID));
    }

    // For the server's side of the login, where both answers consist of a single int.
    static KvPacker IntPacket(uint16_t usId, int32_t iValue)
    {
        KvPacker kPacker;
        kPacker.Init(usId, "");
        kPacker.AddInt(iValue, "");
        return kPacker;
    }

    // Opens the game task against the test server and logs it in.
    bool LoggedIn()
    {
        // Set before the connection is opened. The tests compare received records byte for byte
        // with RecordOf, which works only if the records travel unencrypted and uncompressed.
        SetOption("NoEncrypt");
        SetOption("NoCompress");
        // The server must run before the task is created, because the task is given the port that
        // the server got. A negative return means that it could not be started.
        if (StartServer({}) < 0)
            return false;
        m_pkManager->RegisterTask(new RvGameServerNetworkTask("127.0.0.1", static_cast<uint16_t>(m_kServer.GetPort())),
                                  RvGameServerNetworkTask::TASK_NAME, RvGameServerNetworkTask::RUN_ORDER, 0.0f, true,
                                  false);
        RunUntil(6.0f);
        // The server answers only after the client's packet 0 has come in.
        if (!PumpUntil([&] { return m_kServer.CountRecords(0) == 1; }))
            return false;
        if (!m_kServer.Send(IntPacket(1, 1)) || !m_kServer.Send(IntPacket(3, 0)))
            return false;
        // Waits for the login state and for packet 86. Without the second condition that packet
        // could arrive during the first Capture and be taken for the answer to the posted message.
        return PumpUntil([&] { return GameTask()->GetLoginStatus() == 2 && m_kServer.CountRecords(86) == 1; });
    }

    // Posts the message and returns the one packet it gave ("" when a bare zone-entered
    // packet posted after it arrived first: the message sent nothing).
    std::string Capture(RvTaskMessage* pkMessage)
    {
        // Starts from an empty list, so that what is counted below belongs to this call alone.
        m_kServer.ClearRecords();
        m_pkManager->PostMessage(pkMessage);
        // Has the message handled before the next one is posted, so its packet goes out ahead of
        // the marker.
        Tick();
        // Message 180 is a marker that always brings packet 90. Once that has arrived, anything
        // sent before it has arrived too, so a message that sends nothing is recognised without
        // waiting for a time-out.
        m_pkManager->PostMessage(new RvTaskMessage(180));
        EXPECT_TRUE(PumpUntil([&] { return m_kServer.CountRecords(90) == 1; }));
        const std::vector<uint16_t> kIds = m_kServer.GetPacketIds();
        // Only the marker came in, so the message gave no packet.
        if (kIds.size() == 1)
            return "";
        // The message's packet and the marker: a request that sends two packets fails here.
        EXPECT_EQ(2u, kIds.size());
        return m_kServer.GetRecords()[0];
    }
};

// Builds the record that the server should have received. The callback adds the fields in wire
// order, and RecordOf turns the packer into the full record, so packet id and length are compared
// along with the content.
std::string Expected(uint16_t usId, const std::function<void(KvPacker&)>& kFill)
{
    KvPacker kPacker;
    kPacker.Init(usId, "");
    kFill(kPacker);
    return RecordOf(kPacker);
}

// Goes through a table of messages and the packets they must become. The special messages are
// prepared first, then the table is built, and only then is anything posted.
TEST_F(RvGameItemRequestsTest, EveryRequestCodeBecomesItsPacket)
{
    ASSERT_TRUE(LoggedIn());
    // The shop keys come from the catalogue's entry for the shop.
    RvShopCatalogue kCatalogue;
    {
        KvPacker kShop;
        // The body is handed directly to UnpackShop, so no handler is chosen by this id.
        kShop.Init(329, "");
        kShop.AddInt(12);
        kShop.AddInt(3);
        for (int i = 0; i < 2; ++i)
            kShop.AddChar(1);
        kShop.AddFloat(1.0f);
        kShop.AddFloat(1.0f);
        kShop.AddChar(0);
        kShop.AddFloat(1.0f);
        kShop.AddChar(0);
        // No categories, which ends the body here: the test needs the shop entry for its two keys
        // and not for any goods.
        kShop.AddChar(0);
        const std::string kRecord = RecordOf(kShop);
        KvUnPacker kReader;
        ASSERT_TRUE(kReader.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())));
        ASSERT_EQ(12, kCatalogue.UnpackShop(kReader));
    }
    const RvShopEntry* pkShop = kCatalogue.FindShop(12);
    ASSERT_NE(nullptr, pkShop);
    // The shop requests are built from these two keys, and their packets must show 12 and 3, the
    // shop id and the int that followed it.
    const int32_t iKey1 = ReadFirstMember(pkShop);
    const int32_t iKey2 = ReadSecondMember(pkShop);

    RvTaskMessage190* pkStack = new RvTaskMessage190(9);
    // Added in the order 30, -1, 5 so that sorting is visible. The packet must list -1, 5, 30,
    // which is signed order; compared as unsigned numbers, -1 would come last.
    pkStack->SetItemCount(30, 2);
    pkStack->SetItemCount(-1, 4);
    pkStack->SetItemCount(5, 1);
    RvTaskMessage301* pkSkill = new RvTaskMessage301(5010, 3001, 5012);
    pkSkill->AddArgument(-1);
    pkSkill->AddArgument(7);
    RvTaskMessage205* pkStall = new RvTaskMessage205(1500);
    // The slot and the object id are given values only to show that they do not appear in the
    // packet of message 205.
    pkStall->m_stallItem.m_slot = 3;
    pkStall->m_stallItem.m_item.m_objectId = 99;
    pkStall->m_stallItem.m_item.m_itemId = 7001;
    pkStall->m_stallItem.m_item.m_count = 2;
    pkStall->m_stallItem.m_item.SetDurabilityRaw(2500);
    pkStall->m_stallItem.m_item.m_valueA = 3;
    pkStall->m_stallItem.m_item.m_valueB = 4;
    pkStall->m_stallItem.m_item.m_valueC = 5;
    pkStall->m_stallItem.m_item.m_enchantIds[0] = 6;
    pkStall->m_stallItem.m_item.m_enchantIds[1] = 7;
    for (int i = 0; i < 5; ++i)
        pkStall->m_stallItem.m_item.m_modifiers[i] = static_cast<uint8_t>(200 + i);
    RvTaskMessage513* pkFusion = new RvTaskMessage513();
    for (int i = 0; i < 3; ++i) {
        // Set to 9 so that it differs from the 0 that the packet must carry for each devil.
        pkFusion->m_selections[i].m_kind = 9;
        pkFusion->m_selections[i].m_value = 10 + i;
        pkFusion->m_selections[i].m_devilId = 100 + i;
    }
    // Has only bit 23 set, so its lowest byte is 0. The expected 1 shows that the flag is tested
    // for being non-zero and not simply cut down to a char.
    pkFusion->m_optionFlag = 0x800000;

    struct Case
    {
        const char* m_pcWhat;
        // Handed over to the manager when the row is run, so one object can serve one row only.
        RvTaskMessage* m_pkMessage;
        // The complete record, or an empty string where nothing may be sent.
        std::string m_kPacket;
    };
    // Many requests pack two 32-bit values into one 64-bit field, the first in the low half and
    // the second in the high half. The low half must not be sign-extended: message 189 with -1 and
    // 0 gives 0xFFFFFFFF, where a plain widening would set all 64 bits.
    const Case akCases[] = {
        {"187: the box low, the third value high", new RvTaskMessage187(2, 3, 1), Expected(116, [](KvPacker& k) {
             k.AddChar(2);
             k.AddLongLong(0x100000003LL);
         })},
        {"188", new RvTaskMessage188(2, 1, 0, 5, 1, 0, 4, 0, 12), Expected(118, [](KvPacker& k) {
             k.AddChar(2);
             // Nine arguments become six fields: 1 and 0 join to 1, 5 and 1 join to 0x100000005,
             // and 4 and 0 join to 4, with the 0 between the last two pairs sent as a char of its
             // own.
             k.AddLongLong(1);
             k.AddLongLong(0x100000005LL);
             k.AddChar(0);
             k.AddLongLong(4);
             k.AddUShort(12);
         })},
        {"189", new RvTaskMessage189(-1, 0), Expected(119, [](KvPacker& k) { k.AddLongLong(0xFFFFFFFFLL); })},
        {"190: ascending keys", pkStack, Expected(120, [](KvPacker& k) {
             // The number of entries goes first and the value from the constructor, 9, last, after
             // all the pairs.
             k.AddUInt(3);
             for (auto kPair : {std::pair<int32_t, uint16_t>{-1, 4}, {5, 1}, {30, 2}}) {
                 k.AddUInt(static_cast<uint32_t>(kPair.first));
                 k.AddUShort(kPair.second);
             }
             k.AddUInt(9);
         })},
        {"191", new RvTaskMessage(191), Expected(123, [](KvPacker&) {})},
        {"379", new RvTaskMessage(379, 5012), Expected(125, [](KvPacker& k) { k.AddUInt(5012); })},
        {"380", new RvTaskMessage(380), Expected(128, [](KvPacker&) {})},
        {"381", new RvTaskMessage381(77, 2), Expected(130, [](KvPacker& k) {
             k.AddLongLong(77);
             k.AddInt(2);
         })},
        {"382", new RvTaskMessage(382), Expected(133, [](KvPacker&) {})},
        {"383", new RvTaskMessage(383), Expected(136, [](KvPacker&) {})},
        {"384", new RvTaskMessage(384), Expected(139, [](KvPacker&) {})},
        {"192", new RvTaskMessage192(5010, 6001, -1, 0), Expected(142, [](KvPacker& k) {
             k.AddInt(5010);
             k.AddInt(6001);
             k.AddChar(-1);
             k.AddChar(0);
         })},
        {"320", new RvTaskMessage(320), Expected(144, [](KvPacker&) {})},
        {"321", new RvTaskMessage(321, 12, 0), Expected(146, [](KvPacker& k) {
             k.AddInt(12);
             k.AddInt(0);
         })},
        {"322: the catalogue's keys", new RvTaskMessage322(iKey1, iKey2, 4, 2), Expected(148, [](KvPacker& k) {
             k.AddInt(12);
             k.AddInt(3);
             k.AddInt(4);
             k.AddInt(2);
             // The message is created without texts, yet both string fields are written, so the
             // packet keeps its full layout.
             k.AddString("");
             k.AddString("");
         })},
        {"323", new RvTaskMessage323(iKey1, iKey2, 55, 3u), Expected(150, [](KvPacker& k) {
             k.AddInt(12);
             k.AddInt(3);
             k.AddLongLong(55);
             k.AddUInt(3);
         })},
        {"324", new RvTaskMessage324(iKey1, iKey2, 56, 9u), Expected(246, [](KvPacker& k) {
             k.AddInt(12);
             k.AddInt(3);
             k.AddLongLong(56);
             k.AddUInt(9);
         })},
        {"197", new RvTaskMessage197(1, 2, 1, 1, 49), Expected(154, [](KvPacker& k) {
             k.AddChar(1);
             k.AddLongLong(0x100000002LL);
             k.AddChar(1);
             k.AddChar(49);
         })},
        {"198", new RvTaskMessage198(2, 1), Expected(155, [](KvPacker& k) { k.AddLongLong(0x100000002LL); })},
        {"201", new RvTaskMessage201(900, 11, 12, 0), Expected(239, [](KvPacker& k) {
             k.AddInt(900);
             k.AddLongLong(11);
             k.AddLongLong(12);
             k.AddLongLong(0);
         })},
        {"193", new RvTaskMessage(193, 5030), Expected(241, [](KvPacker& k) { k.AddInt(5030); })},
        {"194", new RvTaskMessage(194, 5010, 6001), Expected(252, [](KvPacker& k) {
             k.AddInt(5010);
             k.AddInt(6001);
         })},
        {"203", new RvTaskMessage(203), Expected(258, [](KvPacker&) {})},
        {"204", new RvTaskMessage204(0, 0, 8, 1), Expected(260, [](KvPacker& k) {
             k.AddLongLong(0);
             k.AddLongLong(0x100000008LL);
         })},
        {"195", new RvTaskMessage(195, 5010, 6002), Expected(263, [](KvPacker& k) {
             k.AddInt(5010);
             k.AddInt(6002);
         })},
        {"442", new RvTaskMessage(442, 30), Expected(275, [](KvPacker& k) { k.AddInt(30); })},
        {"443", new RvTaskMessage(443), Expected(277, [](KvPacker&) {})},
        {"444", new RvTaskMessage(444), Expected(279, [](KvPacker&) {})},
        {"445", new RvTaskMessage445(1, 2, 3), Expected(281, [](KvPacker& k) {
             k.AddChar(1);
             k.AddLongLong(2);
             k.AddInt(3);
         })},
        {"446", new RvTaskMessage446(1, 2, 3), Expected(283, [](KvPacker& k) {
             k.AddChar(1);
             k.AddLongLong(2);
             k.AddChar(3);
         })},
        {"447", new RvTaskMessage447(4, 5, 6), Expected(285, [](KvPacker& k) {
             k.AddChar(4);
             k.AddLongLong(5);
             k.AddInt(6);
         })},
        {"448", new RvTaskMessage448(1, 2, 3, 4), Expected(287, [](KvPacker& k) {
             k.AddChar(1);
             k.AddLongLong(2);
             k.AddInt(3);
             k.AddChar(4);
         })},
        {"449", new RvTaskMessage449(1, 2, 3), Expected(290, [](KvPacker& k) {
             k.AddChar(1);
             k.AddInt(2);
             k.AddChar(3);
         })},
        {"450", new RvTaskMessage450(1, 2, 3, 4), Expected(292, [](KvPacker& k) {
             k.AddChar(1);
             k.AddLongLong(2);
             k.AddChar(3);
             k.AddLongLong(4);
         })},
        {"451", new RvTaskMessage(451), Expected(351, [](KvPacker&) {})},
        {"452: a Short", new RvTaskMessage(452, 0xFFFF), Expected(353, [](KvPacker& k) { k.AddShort(-1); })},
        {"453: low word first", new RvTaskMessage453(7, 2), Expected(356, [](KvPacker& k) {
             k.AddLongLong(0x200000007LL);
         })},
        {"454", new RvTaskMessage(454), Expected(358, [](KvPacker&) {})},
        {"455", new RvTaskMessage(455, 1, 2), Expected(388, [](KvPacker& k) {
             k.AddInt(1);
             k.AddInt(2);
         })},
        {"456", new RvTaskMessage456("open"), Expected(395, [](KvPacker& k) { k.AddString("open"); })},
        {"205: no slot and no object id", pkStall, Expected(343, [](KvPacker& k) {
             // After the amount come the same fields, in the same order and widths, as in the item
             // records that the server sends. The durability goes out as the raw 2500.
             k.AddInt(1500);
             k.AddUInt(7001);
             k.AddUShort(2);
             k.AddUShort(2500);
             k.AddChar(3);
             k.AddUShort(4);
             k.AddChar(5);
             k.AddShort(6);
             k.AddShort(7);
             for (int i = 0; i < 5; ++i)
                 k.AddUChar(static_cast<uint8_t>(200 + i));
         })},
        {"300", new RvTaskMessage300(1, 2, -3), Expected(362, [](KvPacker& k) {
             k.AddInt(1);
             k.AddChar(2);
             // The -3 keeps its bits in an unsigned field: 2 to the power of 32 less 3 is
             // 0xFFFFFFFD.
             k.AddUInt(0xFFFFFFFDu);
         })},
        {"301", pkSkill, Expected(363, [](KvPacker& k) {
             k.AddInt(5010);
             k.AddUInt(3001);
             k.AddInt(5012);
             // The number of arguments, which the message does not get from outside but has from
             // the two AddArgument calls.
             k.AddUInt(2);
             k.AddInt(-1);
             k.AddInt(7);
         })},
        {"207", new RvTaskMessage(207, 8), Expected(382, [](KvPacker& k) { k.AddInt(8); })},
        {"208: a UShort", new RvTaskMessage(208, 65535), Expected(385, [](KvPacker& k) { k.AddUShort(65535); })},
        {"424", new RvTaskMessage424(4, 5, 6), Expected(390, [](KvPacker& k) {
             k.AddInt(4);
             k.AddChar(5);
             k.AddUInt(6);
         })},
        {"356", new RvTaskMessage356("Bo"), Expected(399, [](KvPacker& k) { k.AddString("Bo"); })},
        {"357", new RvTaskMessage357("Bo", 3), Expected(402, [](KvPacker& k) {
             k.AddString("Bo");
             k.AddUInt(3);
         })},
        {"209", new RvTaskMessage(209, -2), Expected(404, [](KvPacker& k) { k.AddChar(-2); })},
        {"398", new RvTaskMessage(398), Expected(407, [](KvPacker&) {})},
        {"210", new RvTaskMessage(210, 9), Expected(409, [](KvPacker& k) { k.AddInt(9); })},
        {"211", new RvTaskMessage(211), Expected(411, [](KvPacker&) {})},
        {"302", new RvTaskMessage302(1, 2, 3, 4), Expected(415, [](KvPacker& k) {
             k.AddInt(1);
             k.AddChar(2);
             // Values 3 and 4 share one field, low half first, while the 1 and 2 before them are
             // sent singly.
             k.AddLongLong(0x400000003LL);
         })},
        {"325", new RvTaskMessage325(1, 2, 3, 4), Expected(418, [](KvPacker& k) {
             k.AddInt(1);
             k.AddInt(2);
             k.AddLongLong(0x400000003LL);
         })},
        {"740", new RvTaskMessage740(1, 2), Expected(508, [](KvPacker& k) {
             k.AddLongLong(1);
             k.AddLongLong(2);
         })},
        {"741", new RvTaskMessage741(3u, 4, 5), Expected(510, [](KvPacker& k) {
             k.AddUInt(3);
             k.AddLongLong(4);
             k.AddLongLong(5);
         })},
        {"742", new RvTaskMessage(742), Expected(512, [](KvPacker&) {})},
        {"743", new RvTaskMessage743(1, 2, 3, 4), Expected(515, [](KvPacker& k) {
             for (int i = 1; i <= 4; ++i)
                 k.AddLongLong(i);
         })},
        {"744", new RvTaskMessage(744), Expected(517, [](KvPacker&) {})},
        {"745", new RvTaskMessage745(7900, 3), Expected(524, [](KvPacker& k) {
             k.AddUInt(7900);
             k.AddInt(3);
         })},
        {"746", new RvTaskMessage746(5, 6), Expected(526, [](KvPacker& k) { k.AddLongLong(0x600000005LL); })},
        {"512", new RvTaskMessage(512, 1), Expected(461, [](KvPacker& k) { k.AddChar(1); })},
        {"513: Char 0 per devil, the flag as 1", pkFusion, Expected(464, [](KvPacker& k) {
             for (int i = 0; i < 3; ++i) {
                 // Written three times, once per selection, with no count in front, so the number
                 // of selections is a fixed part of the packet.
                 k.AddChar(0);
                 k.AddInt(10 + i);
                 k.AddLongLong(100 + i);
             }
             k.AddChar(1);
         })},
        {"514", new RvTaskMessage514(0, 0, -2), Expected(467, [](KvPacker& k) {
             k.AddLongLong(0);
             k.AddInt(0);
             k.AddChar(-2);
         })},
        {"515", new RvTaskMessage(515, 1), Expected(470, [](KvPacker& k) { k.AddChar(1); })},
        {"516", new RvTaskMessage(516, 1, 77), Expected(473, [](KvPacker& k) {
             k.AddChar(1);
             k.AddInt(77);
         })},
        {"517", new RvTaskMessage(517), Expected(478, [](KvPacker&) {})},
        {"518", new RvTaskMessage(518), Expected(486, [](KvPacker&) {})},
        // Message 395 belongs to another packet family.
        {"395 is not sent here", new RvTaskMessage(395, 7, 9), ""},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        // Compares with EXPECT, so a wrong row is reported under its title and the remaining rows
        // still run.
        EXPECT_EQ(kCase.m_kPacket, Capture(kCase.m_pkMessage));
    }
}

// A request that is too large must be dropped as a whole. As Capture still waits for its marker
// packet, the test also shows that the connection goes on working afterwards.
TEST_F(RvGameItemRequestsTest, ListsAndTextsThatDoNotFitOnePacketAreNotSent)
{
    ASSERT_TRUE(LoggedIn());
    RvTaskMessage190* pkStack = new RvTaskMessage190(1);
    // An entry takes 6 bytes, a key of 4 and a count of 2. 0x8000 / 6 gives 5461 entries or 32766
    // bytes, and the count in front and the value at the end bring the body to 32774, just past
    // 0x8000.
    for (int i = 0; i < 0x8000 / 6; ++i)
        pkStack->SetItemCount(i, 1);
    EXPECT_EQ("", Capture(pkStack));
    RvTaskMessage301* pkSkill = new RvTaskMessage301(1, 2, 3);
    // 8192 arguments of 4 bytes fill 0x8000 bytes by themselves, before the three ids and the
    // count are added.
    for (int i = 0; i < 0x8000 / 4; ++i)
        pkSkill->AddArgument(i);
    EXPECT_EQ("", Capture(pkSkill));
    // A text that does not fit leaves the request unsent instead of sending it without its fields.
    const std::string kLong(0x8000, 't');
    // The text comes after four ints that would fit, so this covers a packet that is already
    // partly filled when the text fails.
    EXPECT_EQ("", Capture(new RvTaskMessage322(1, 2, 3, 4, kLong.c_str(), "")));
    // Here the text is the first field and a number follows it. A packet holding only that number
    // must not go out either.
    EXPECT_EQ("", Capture(new RvTaskMessage357(kLong.c_str(), 5)));
}

} // namespace rvgameitemrequests_test
