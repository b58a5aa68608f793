// The bazaar as a player uses it: a stall visited and an item bought (money at the price and one short, a full
// bag, an entry sold to someone else while its confirmation is open), one's own bazaar set up (the zone's clerks,
// the terms, the fee) and run (placing by clicks and drags, pricing on the keypad, withdrawing, collecting), and
// the bazaar post's remote view; and the camera framing the visited stall's clerk.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Bazaar.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarConfirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarInventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarSelect.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_WideVer.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvUserInfoTask.h"
#include "client/app/RvCameraTask.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/graphics/KvWorldRenderer.h"
#include "client/game/records/RvBazaarMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/tasks/RvEventPlayTask.h"
#include "client/tasks/RvInterfaceBazaarPostTask.h"
#include "client/tasks/RvInterfaceBazaarTask.h"
#include "tests/client/game/BazaarTestSupport.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/engine/system/NiStreamTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace window_test {
namespace {

constexpr int32_t BZ_MARKET = 7001;
constexpr int32_t BZ_STALL = 12;
constexpr int32_t BZ_SWORD = 1201;
constexpr int32_t BZ_POTION = 900;
constexpr int32_t BZ_UNKNOWN = 4444;
// A choice in the shop list or its confirmation as the interface-event task reports it (window handle, entry).

std::string BzHex(uint64_t uiValue, int iBytes)
{
    std::string kOut;
    char acByte[4];
    for (int i = 0; i < iBytes; ++i) {
        std::snprintf(acByte, sizeof(acByte), "%02x", static_cast<unsigned>((uiValue >> (8 * i)) & 0xFF));
        kOut += acByte;
    }
    return kOut;
}

class BazaarTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        for (int32_t iType : {RvInterfaceBazaarTask::TYPE_ID, RvInterfaceBazaarPostTask::TYPE_ID,
                              RV_TASK_TYPE_EVENT_PLAY, RV_TASK_TYPE_USER_INFO})
            kTypes.insert(iType);
        return kTypes;
    }
    // Further tables a test's fixture writes before the game starts.
    virtual void MoreTables() {}
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        // The sword may go into a bazaar (flag value 2); the potion stacks to 20.
        AddItem({BZ_SWORD, 0, 0, 3, 0, 0, 1, 30, 0x2, 0, {}, "鉄の剣", "", 60002});
        AddItem({BZ_POTION, 1, 0, 0, 0, 0, 20, 0, 0x2, 0, {}, "回復薬", "", 60001});
        // Clerks: 5 and 205 are devils (human NPC 1), 150 is a human (model kind 1), 305 a devil.
        for (const auto& kClerk : std::vector<std::pair<int32_t, int32_t>>{{5, 1}, {150, 2}, {205, 1}, {305, 1}})
            AddRecord("BazaarClerkNPCData", 24,
                      catalogue_test::RawRecord(24)
                          .Put<int32_t>(0, kClerk.first)
                          .Put<int32_t>(4, kClerk.second)
                          .Put<int32_t>(8, 3)
                          .Put<int32_t>(12, 501)
                          .Put<int32_t>(16, 502)
                          .Put<int32_t>(20, 503));
        AddRecord("hNPCData", 1060,
                  catalogue_test::RawRecord(1060).Put<int32_t>(0, 1).Put<uint8_t>(4, 2).PutText(12, "ピクシー"));
        AddRecord("hNPCData", 1060,
                  catalogue_test::RawRecord(1060).Put<int32_t>(0, 2).Put<uint8_t>(4, 1).PutText(12, "商人"));
        ClientTexts({{30003, "お金が足りません"},
                     {30007, "商品がなくなりました"},
                     {30009, "その商品は売れてしまいました"},
                     {30013, "バザーを閉じますか？"},
                     {30015, "購入できませんでした"},
                     {30016, "%s（決定）"},
                     {30017, "%sの露店"},
                     {21001, "空きスロット"}});
        // The clerk's lines: greeting, thanks, bag full.
        WriteEncrypted("BinaryData/Shield/CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        WriteEncrypted("BinaryData/Shield/CMessageData_Bazaar.bin",
                       catalogue_test::MessageRecordFile(
                           {{501, "いらっしゃいませ"}, {502, "ありがとうございました"}, {503, "荷物がいっぱいです"}}));
        MoreTables();
        StartItems({{22100, "露店"},
                    {22000, "決定"},
                    {22001, "取消"},
                    {24000, "完了"},
                    {24001, "出品"},
                    {24002, "店員"},
                    {24003, "店じまい"},
                    {23000, "%s マッカ"},
                    {23001, "やめる"},
                    {23101, "%d分%d秒"},
                    {23102, "%d分"},
                    {23103, "%d秒"},
                    {25000, "決定"}});
        AddTask(new RvEventPlayTask, 40);
        AddTask(new RvUserInfoTask, 41);
        Status().m_itemCount799 = 5000;
        // The own bazaar's record has arrived (it names no stall and is not open).
        Player().m_bazaarOpen = 1;
        Frame();
        TakeMessages();
        TakeRequests();
    }
    // A market unit whose stall map holds the stall in the state, with its clerk record id.
    void Market(int32_t iState, int32_t iClerk = 5)
    {
        RvUnitDataPtr spData = new RvUnitData(RV_MASK_FIELD_OBJECT);
        RvPickKey& kStall = spData->m_pickContents->m_keys[BZ_STALL];
        kStall.m_key = BZ_STALL;
        kStall.m_valueP = iClerk;
        kStall.m_valueQ = iState;
        const float afAt[3] = {10.0f, 0.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_BAZAAR, BZ_MARKET, "market", 0, afAt, 0.0f, spData));
    }
    // The own bazaar open in zone 100101 on the stall with two slots, clerk 5, closing that many seconds from now.
    RvPlayerData& OwnOpenBazaar(float fSecondsLeft)
    {
        Tasks()->SendMessageToType(new RvTaskMessage(RV_TMES_ZONE_CHANGE, 100101, 0), RvPlayerInfo::TYPE_ID);
        RvPlayerData& kData = Player();
        kData.m_bazaarOpen = 1;
        kData.m_bazaarSettings.m_byte = 0;
        kData.m_bazaarSettings.m_valueA = 100101;
        kData.m_bazaarSettings.m_valueB = BZ_STALL;
        kData.m_bazaarSettings.m_valueD = 2; // two slots
        kData.m_bazaarSettings.m_closeTime = m_pkProbe->GetTaskTime() + fSecondsLeft;
        kData.m_bazaarClerkId = 5;
        kData.m_bazaarValue = 10;
        return kData;
    }
    RvInterfaceBazaarTask* OpenStall()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_BAZAAR, BZ_STALL, 0, 0, 0));
        return dynamic_cast<RvInterfaceBazaarTask*>(Tasks()->FindTask(RvInterfaceBazaarTask::TYPE_ID));
    }
    void ToTask(RvTaskMessage* pkMessage, int32_t iType = RvInterfaceBazaarTask::TYPE_ID)
    {
        Tasks()->PostMessageToType(pkMessage, iType);
        Run();
    }
    int32_t Handle(int32_t iWindowId) { return RvUI_InterfaceManager::GetWindow(iWindowId); }
    // The stall's contents: the sword at slot 2 for 3000, an item the tables lack at slot 4, potions at slot 5.
    RvTaskMessage459* Contents(int32_t iPrice = 3000)
    {
        RvTaskMessage459* pkContents = new RvTaskMessage459();
        std::snprintf(pkContents->m_text, sizeof(pkContents->m_text), "%s", "アオイ");
        RvItemRecord kSword;
        kSword.m_itemId = BZ_SWORD;
        kSword.m_objectId = 0x5001;
        kSword.m_count = 1;
        kSword.m_amount = iPrice;
        kSword.m_durabilityRaw = 29001;
        pkContents->m_items[2] = kSword;
        RvItemRecord kOdd = kSword;
        kOdd.m_itemId = BZ_UNKNOWN;
        kOdd.m_objectId = 0x5002;
        pkContents->m_items[4] = kOdd;
        RvItemRecord kPotions = kSword;
        kPotions.m_itemId = BZ_POTION;
        kPotions.m_objectId = 0x5003;
        kPotions.m_count = 6;
        kPotions.m_amount = 100;
        pkContents->m_items[5] = kPotions;
        return pkContents;
    }
    void Command(int32_t iWindowId, int32_t iResult, int32_t iValue = 0)
    {
        ToTask(new RvTaskMessage957(Handle(iWindowId), iValue, iResult, -1));
    }
    // The player's click on a line of the stall's list (its first press selects the line).
    void ChooseLine(int iLine)
    {
        ASSERT_TRUE(Click("Shop/List/Cell" + std::to_string(iLine) + "/Cell/Entry"));
        Run();
    }
    // A press of a named button: the shop window's button bar or the confirmation's answers.
    void Press(const std::string& kPath)
    {
        ASSERT_TRUE(Click(kPath));
        Run();
    }
    void Answer(const char* pcAnswer) { Press(std::string("ShopConfirm/AnswerBar/") + pcAnswer); }
    // A visit with the contents arrived.
    RvInterfaceBazaarTask* Visit(int32_t iPrice = 3000)
    {
        Market(1);
        RvInterfaceBazaarTask* pkTask = OpenStall();
        if (!pkTask)
            return nullptr;
        ToTask(Contents(iPrice));
        return pkTask;
    }
};

TEST_F(BazaarTask, VisitingShowsTheKnownItemsAndBuys)
{
    RvInterfaceBazaarTask* pkTask = Visit();
    ASSERT_NE(pkTask, nullptr);
    EXPECT_EQ(pkTask->GetMode(), RvInterfaceBazaarTask::MODE_VISIT);
    const std::vector<std::string> kAsked = SentPackets();
    // Request 444 went out as packet 279 without fields; the fitting task was asked for (860, 5).
    ASSERT_FALSE(kAsked.empty());
    EXPECT_EQ(kAsked.front().substr(0, 4), "444:");
    // Only the entries whose items the tables know are kept; the shown durability is rounded up.
    ASSERT_EQ(pkTask->GetVisitedItems().size(), 2u);
    EXPECT_EQ(pkTask->GetVisitedItems().at(2).m_durability, 30);
    RvUI_Window_Shop* pkShop = WindowById<RvUI_Window_Shop>(RV_WINDOW_SHOP_1);
    ASSERT_NE(pkShop, nullptr);
    // The clerk greets the visitor in the speech balloon (window 200) with its first line.
    Run();
    EXPECT_EQ(TextOf("SpeechBalloon/Text"), "いらっしゃいませ");

    // Select the line, buy: the confirmation opens (money 5000, price 3000); confirming sends 448.
    ChooseLine(0);
    EXPECT_EQ(pkTask->GetSelectedLine(), 0);
    Press("Shop/ButtonBar/Button0");
    EXPECT_NE(Handle(RV_WINDOW_SHOP_CONFIRM), 0);
    EXPECT_EQ(pkTask->GetPendingPurchaseSlot(), 2);
    // The confirmation shows the stall's entry as a purchase at the stall's price.
    RvUI_Window_Shop_Confirm* pkConfirm = WindowById<RvUI_Window_Shop_Confirm>(RV_WINDOW_SHOP_CONFIRM);
    ASSERT_NE(pkConfirm, nullptr);
    EXPECT_EQ(pkConfirm->GetKind(), RvUI_Window_Shop_Confirm::KIND_PURCHASE);
    EXPECT_EQ(pkConfirm->GetView().price, 3000);
    EXPECT_EQ(pkConfirm->GetView().itemId, pkTask->GetVisitedItems().at(2).m_itemId);
    // Its kind is the item's type byte (the sword's 3, not its category 0), the code the shop windows name.
    EXPECT_EQ(pkConfirm->GetView().itemKind, 3);
    TakeRequests();
    Answer("Yes");
    const std::vector<std::string> kBought = SentPackets();
    ASSERT_EQ(kBought.size(), 1u);
    // Packet 287: the slot, the object id, the price and inventory slot -1.
    EXPECT_EQ(kBought[0], "448:1200" + BzHex(287, 2) + "02" + BzHex(0x5001, 8) + BzHex(3000, 4) + "ff");
    EXPECT_EQ(pkTask->GetPendingPurchaseSlot(), -1);
    // The purchase went through: the entry leaves and the clerk thanks; a refused one only tells so.
    ToTask(new RvTaskMessage463(2, 0x5001, 3000, 0, 0));
    EXPECT_EQ(pkTask->GetVisitedItems().size(), 1u);
    EXPECT_EQ(pkTask->GetBalloonText(), RvInterfaceBazaarTask::BALLOON_THANKS);
    EXPECT_EQ(pkTask->GetNoticeCount(), 0u);
    ToTask(new RvTaskMessage463(5, 0x5003, 100, 0, 3));
    EXPECT_EQ(pkTask->GetVisitedItems().size(), 1u);
    EXPECT_EQ(pkTask->GetNoticeCount(), 1u);
    ToTask(new RvTaskMessage(961, 0, 0));
    EXPECT_NE(Tasks()->FindTask(RvInterfaceBazaarTask::TYPE_ID), nullptr);
    // The last entry sold to someone else: notice 30007, which ends the visit once closed.
    ToTask(new RvTaskMessage(469, 5, 0));
    EXPECT_TRUE(pkTask->GetVisitedItems().empty());
    ASSERT_EQ(pkTask->GetNoticeCount(), 1u);
    ToTask(new RvTaskMessage(961, 0, 0));
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceBazaarTask::TYPE_ID), nullptr);
    EXPECT_FALSE(Answers(RV_TMES_SERVICE_ENDED).empty());
}

TEST_F(BazaarTask, BuyingNeedsMoneyAndAFreeSlot)
{
    struct Case
    {
        int32_t iMoney;
        bool bFullBag;
        bool bConfirm;
        bool bNotice;
        int32_t iBalloon;
    } akCases[] = {
        {3000, false, true, false, RvInterfaceBazaarTask::BALLOON_GREETING}, // exactly the price
        {2999, false, false, true, RvInterfaceBazaarTask::BALLOON_GREETING}, // one short: notice 30003, task kept
        {9000, true, false, false, RvInterfaceBazaarTask::BALLOON_FULL},     // a full bag: the clerk says so
    };
    RvInterfaceBazaarTask* pkTask = Visit();
    ASSERT_NE(pkTask, nullptr);
    ChooseLine(0);
    for (const Case& k : akCases) {
        Status().m_itemCount799 = k.iMoney;
        Status().m_items.clear();
        if (k.bFullBag)
            for (int i = 0; i < 50; ++i)
                Put(Held(i, BZ_POTION, 0x100 + i, 1));
        const size_t stNotices = pkTask->GetNoticeCount();
        // The notice of a refused purchase lies over the list, so the buy command and the choices after it are
        // the messages the list would send.
        Command(RV_WINDOW_SHOP_1, 0);
        EXPECT_EQ(pkTask->GetPendingPurchaseSlot() == 2, k.bConfirm) << k.iMoney;
        EXPECT_EQ(pkTask->GetNoticeCount() > stNotices, k.bNotice) << k.iMoney;
        EXPECT_EQ(pkTask->GetBalloonText(), k.iBalloon) << k.iMoney;
        EXPECT_NE(Tasks()->FindTask(RvInterfaceBazaarTask::TYPE_ID), nullptr);
        // The confirmation cancelled, the line selected again.
        ToTask(new RvTaskMessage(RV_TMES_LIST_ENTRY_EVENT, Handle(RV_WINDOW_SHOP_CONFIRM), 1));
        ToTask(new RvTaskMessage(RV_TMES_LIST_ENTRY_EVENT, Handle(RV_WINDOW_SHOP_1), 1));
        ToTask(new RvTaskMessage(RV_TMES_LIST_ENTRY_EVENT, Handle(RV_WINDOW_SHOP_1), 0));
    }
}

TEST_F(BazaarTask, AnEntryGoneWhileItsConfirmationIsOpen)
{
    RvInterfaceBazaarTask* pkTask = Visit();
    ASSERT_NE(pkTask, nullptr);
    ChooseLine(0);
    Press("Shop/ButtonBar/Button0");
    ASSERT_EQ(pkTask->GetPendingPurchaseSlot(), 2);
    // Sold elsewhere: a slot the task does not hold changes nothing; the pending one closes the confirmation
    // with notice 30009, which keeps the visit.
    ToTask(new RvTaskMessage(469, 9, 0));
    EXPECT_EQ(pkTask->GetNoticeCount(), 0u);
    EXPECT_EQ(pkTask->GetPendingPurchaseSlot(), 2);
    ToTask(new RvTaskMessage(469, 2, 0));
    EXPECT_EQ(pkTask->GetPendingPurchaseSlot(), -1);
    EXPECT_EQ(pkTask->GetNoticeCount(), 1u);
    ToTask(new RvTaskMessage(961, 0, 0));
    EXPECT_NE(Tasks()->FindTask(RvInterfaceBazaarTask::TYPE_ID), nullptr);
    // A confirmation closed after its entry went sends nothing.
    TakeRequests();
    ToTask(new RvTaskMessage(RV_TMES_LIST_ENTRY_EVENT, Handle(RV_WINDOW_SHOP_CONFIRM), 0));
    EXPECT_TRUE(SentPackets().empty());
}

TEST_F(BazaarTask, TryingOnUsesTheItemOrItsLookValue)
{
    RvInterfaceBazaarTask* pkTask = Visit();
    ASSERT_NE(pkTask, nullptr);
    ChooseLine(0);
    TakeMessages();
    Command(RV_WINDOW_SHOP_1, 1);
    bool bTried = false;
    for (const TaskMessageRecord& kRecord : Messages())
        if (kRecord.uiCode == 5 && kRecord.iTargetType == RV_TASK_TYPE_INTERFACE_SHOP_FITTING)
            bTried = kRecord.iParam1 == BZ_SWORD;
    EXPECT_TRUE(bTried);
    EXPECT_EQ(pkTask->GetTriedOn().size(), 1u);
    // Result 2 ends the visit as a cancel: 48 (360, -1) and both tasks ended.
    TakeMessages();
    Command(RV_WINDOW_SHOP_1, 2);
    bool bCancelled = false;
    for (const TaskMessageRecord& kRecord : Answers(RV_TMES_SERVICE_ENDED))
        bCancelled |= kRecord.iParam1 == 360 && kRecord.iParam2 == -1;
    EXPECT_TRUE(bCancelled);
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceBazaarTask::TYPE_ID), nullptr);
}

TEST_F(BazaarTask, SetUpOffersTheZonesClerksAndPaysTheFee)
{
    struct Case
    {
        int32_t iZone;
        int32_t iClerk; // the default clerk's id
    } akCases[] = {
        {130101, 205}, // 0-99 and 200-299, starting at the first of 200-299
        {140101, 5},   // 0-99 and 300-399, starting at the first usable one
    };
    for (const Case& k : akCases) {
        Tasks()->SendMessageToType(new RvTaskMessage(RV_TMES_ZONE_CHANGE, k.iZone, 0), RvPlayerInfo::TYPE_ID);
        m_pkUnits->RemoveUnit(BZ_MARKET);
        Market(0);
        RvInterfaceBazaarTask* pkTask = OpenStall();
        ASSERT_NE(pkTask, nullptr);
        EXPECT_EQ(pkTask->GetMode(), RvInterfaceBazaarTask::MODE_SETUP);
        ASSERT_NE(pkTask->GetClerk(), nullptr);
        EXPECT_EQ(RvRecordValue<int32_t>(*pkTask->GetClerk(), 0), k.iClerk) << k.iZone;
        EndTask(RvInterfaceBazaarTask::TYPE_ID);
    }
    // Zone 130101: stepping forward from 205 skips the human clerk 150 and the zone's 305, wrapping to 5.
    Tasks()->SendMessageToType(new RvTaskMessage(RV_TMES_ZONE_CHANGE, 130101, 0), RvPlayerInfo::TYPE_ID);
    RvInterfaceBazaarTask* pkTask = OpenStall();
    ASSERT_NE(pkTask, nullptr);
    TakeRequests();
    ToTask(new RvTaskMessage467(90, 12345, 0));
    RvUI_Window_BazaarConfirm* pkConfirm = WindowById<RvUI_Window_BazaarConfirm>(RV_WINDOW_BAZAAR_CONFIRM);
    ASSERT_NE(pkConfirm, nullptr);
    EXPECT_EQ(pkConfirm->GetTermsLabel()->GetText().ToUtf8(), "1分30秒");
    // Not enough money for the fee: notice 30003 that ends the task; with the money request 442 is sent.
    Status().m_itemCount799 = 12345;
    ASSERT_TRUE(Click("BazaarConfirm/Accept"));
    Run();
    const std::vector<std::string> kPaid = SentPackets();
    ASSERT_EQ(kPaid.size(), 1u);
    EXPECT_EQ(kPaid[0], "442:0800" + BzHex(275, 2) + BzHex(12345, 4));
}

TEST_F(BazaarTask, RunningTheOwnBazaar)
{
    RvPlayerData& kData = OwnOpenBazaar(30.0f);
    Put(Held(0, BZ_SWORD, 0x700, 1));
    Put(Held(1, BZ_POTION, 0x701, 5));
    Put(Held(2, BZ_POTION, 0x702, 5));
    Market(1);
    RvInterfaceBazaarTask* pkTask = OpenStall();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_EQ(pkTask->GetMode(), RvInterfaceBazaarTask::MODE_RUNNING);
    ASSERT_NE(WindowById<RvUI_Window_BazaarInventory>(RV_WINDOW_BAZAAR_INVENTORY), nullptr);
    RvUI_Window_Bazaar* pkSlots = WindowById<RvUI_Window_Bazaar>(RV_WINDOW_BAZAAR_0);
    ASSERT_NE(pkSlots, nullptr);
    // Less than a minute left shows 1 minute.
    EXPECT_EQ(pkTask->GetMinutesLeft(), 1);

    // A second click on the selected inventory slot places it into the first free slot (state 254).
    ASSERT_TRUE(Click("BazaarInventory/Slot0"));
    Run();
    EXPECT_EQ(pkTask->GetSelectedInventorySlot(), 0);
    ASSERT_TRUE(Click("BazaarInventory/Slot0"));
    Run();
    ASSERT_EQ(kData.m_bazaarStock.count(0), 1u);
    EXPECT_EQ(kData.m_bazaarStock[0].m_state, 254);
    EXPECT_EQ(Status().m_items[0].m_state, 254);
    // A drag onto the second slot places there; a third item finds no free slot.
    ASSERT_TRUE(DragTo("BazaarInventory/Slot1", "Bazaar/Slot1"));
    Run();
    EXPECT_EQ(kData.m_bazaarStock.count(1), 1u);
    ASSERT_TRUE(DragTo("BazaarInventory/Slot2", "Bazaar/Slot4"));
    Run();
    EXPECT_EQ(kData.m_bazaarStock.size(), 2u);

    // The slot placed last is selected: type 2500 on the keypad and apply: request 445; a second apply waits
    // for the reply.
    EXPECT_EQ(pkTask->GetSelectedBazaarSlot(), 1);
    for (const char* pcKey : {"Bazaar/Key2", "Bazaar/Key5", "Bazaar/Key10"}) {
        ASSERT_TRUE(Click(pcKey));
        Run();
    }
    EXPECT_EQ(pkSlots->GetEntryText(), "2500");
    TakeRequests();
    ASSERT_TRUE(Click("Bazaar/ButtonBar/Apply"));
    Run();
    ASSERT_TRUE(Click("Bazaar/ButtonBar/Apply"));
    Run();
    const std::vector<std::string> kRegistered = SentPackets();
    ASSERT_EQ(kRegistered.size(), 1u);
    EXPECT_EQ(kRegistered[0], "445:1100" + BzHex(281, 2) + "01" + BzHex(0x701, 8) + BzHex(2500, 4));
    EXPECT_TRUE(pkTask->IsRequestPending());
    // Cancel on a placed entry takes it back into the bag at once.
    ToTask(new RvTaskMessage460(1, 0x701, 2500, 7));
    EXPECT_FALSE(pkTask->IsRequestPending());
    ASSERT_TRUE(Click("Bazaar/Slot0"));
    Run();
    ASSERT_TRUE(Click("Bazaar/ButtonBar/Cancel"));
    Run();
    EXPECT_EQ(kData.m_bazaarStock.count(0), 0u);
    EXPECT_EQ(Status().m_items[0].m_state, 255);
}

TEST_F(BazaarTask, CollectingTakesAtMostFiftyThousandIntoAFreeSlot)
{
    struct Case
    {
        int32_t iProceeds;
        int32_t iAsked; // -1: a second click, no amount
        bool bFullBag;
        int32_t iAmount; // -1: nothing is sent
        int32_t iSlot;
    } akCases[] = {
        {80000, -1, false, 50000, 1},     // no amount: 50000 into the first free slot (1)
        {80000, 60000, false, 60000, -1}, // above 50000: inventory slot -1
        {80000, -1, true, -1, 0},         // 50000 with a full bag: nothing
        {1200, -1, false, 1200, 1},       // the proceeds when smaller
    };
    RvPlayerData& kData = Player();
    kData.m_bazaarOpen = 1;
    kData.m_bazaarSettings.m_valueD = 15;
    for (const Case& k : akCases) {
        Status().m_items.clear();
        Put(Held(0, BZ_SWORD, 0x700, 1));
        if (k.bFullBag)
            for (int i = 1; i < 50; ++i)
                Put(Held(i, BZ_POTION, 0x800 + i, 1));
        RvItemRecord kSold = Held(0, BZ_SWORD, -1, 1);
        kSold.m_state = 2;
        kSold.m_amount = k.iProceeds;
        kSold.m_time = -1.0f;
        kData.m_bazaarStock[0] = kSold;
        Request(new RvProcRequestMessage(RV_INTERFACE_BAZAAR_POST, 0, 0, 0, 0));
        RvInterfaceBazaarPostTask* pkPost =
            dynamic_cast<RvInterfaceBazaarPostTask*>(Tasks()->FindTask(RvInterfaceBazaarPostTask::TYPE_ID));
        ASSERT_NE(pkPost, nullptr);
        ASSERT_TRUE(Click("BazaarPost/Slot0"));
        Run();
        TakeRequests();
        if (k.iAsked < 0) {
            ASSERT_TRUE(Click("BazaarPost/Slot0"));
        } else {
            WindowById<RvUI_Window_Bazaar>(RV_WINDOW_BAZAAR_1)->SetPrice(k.iAsked);
            ASSERT_TRUE(Click("BazaarPost/ButtonBar/Apply"));
        }
        Run();
        const std::vector<std::string> kSent = SentPackets();
        if (k.iAmount >= 0) {
            ASSERT_EQ(kSent.size(), 1u) << k.iProceeds;
            EXPECT_EQ(kSent[0], "449:0a00" + BzHex(290, 2) + "00" + BzHex(static_cast<uint32_t>(k.iAmount), 4) +
                                    BzHex(static_cast<uint8_t>(k.iSlot), 1))
                << k.iProceeds;
        } else {
            EXPECT_TRUE(kSent.empty());
        }
        EndTask(RvInterfaceBazaarPostTask::TYPE_ID);
    }
}

TEST_F(BazaarTask, ThePostShowsEntriesOnSaleDark)
{
    RvPlayerData& kData = Player();
    kData.m_bazaarOpen = 1;
    kData.m_bazaarSettings.m_valueD = 3;
    kData.m_bazaarSettings.m_closeTime = m_pkProbe->GetTaskTime() + 3600.0f;
    RvItemRecord kOnSale = Held(0, BZ_SWORD, 0x900, 1);
    kOnSale.m_state = 0;
    kOnSale.m_amount = 700;
    kData.m_bazaarStock[0] = kOnSale;
    RvItemRecord kLeft = Held(1, BZ_POTION, 0x901, 4);
    kLeft.m_state = 1;
    kData.m_bazaarStock[1] = kLeft;
    Request(new RvProcRequestMessage(RV_INTERFACE_BAZAAR_POST, 0, 0, 0, 0));
    RvUI_Window_Bazaar* pkWindow = WindowById<RvUI_Window_Bazaar>(RV_WINDOW_BAZAAR_1);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetSlotRecord(0)->m_iOverlayType, 1); // on sale: dark
    EXPECT_EQ(pkWindow->GetSlotRecord(1)->m_iOverlayType, 0); // left over: usable
    EXPECT_EQ(pkWindow->GetSlotRecord(3)->m_iOverlayType, 1); // beyond the stall's three slots
    EXPECT_EQ(pkWindow->GetRemainingLabel()->GetText().ToUtf8().empty(), false);
    // The entry on sale selected: its action button is disabled, and nothing withdraws it.
    ToTask(new RvTaskMessage956(0, 0, 1, GCD(Handle(RV_WINDOW_BAZAAR_1), KvUI_IconCtrl::GCD_KIND, 0, 0), GCD(), 0),
           RvInterfaceBazaarPostTask::TYPE_ID);
    EXPECT_FALSE(pkWindow->GetActionButton(0)->IsEnabled());
    // The bazaar closed: the time shows nothing; the left-over entry is taken back into the first free slot.
    ToTask(new RvTaskMessage(458, 0, 0), RvInterfaceBazaarPostTask::TYPE_ID);
    EXPECT_EQ(pkWindow->GetRemainingLabel()->GetText().ToUtf8(), "");
    TakeRequests();
    ASSERT_TRUE(Click("BazaarPost/Slot1"));
    Run();
    ASSERT_TRUE(Click("BazaarPost/Slot1"));
    Run();
    const std::vector<std::string> kSent = SentPackets();
    ASSERT_EQ(kSent.size(), 1u);
    EXPECT_EQ(kSent[0], "446:0e00" + BzHex(283, 2) + "01" + BzHex(0x901, 8) + "00");
}

// The server gives the own bazaar's remaining time in whole seconds; the most an int holds is counted as it is and
// never converted beyond it: INT32_MAX / 60 + 1 minutes, in the bazaar post and in the running bazaar alike, at once
// and at every frame's countdown.
TEST_F(BazaarTask, TheLongestRemainingTimeTheServerCanGiveIsCountedWithoutOverflow)
{
    constexpr int32_t kMostMinutes = 2147483647 / 60 + 1;
    // As the record's handler makes it from the seconds 2147483647.
    OwnOpenBazaar(static_cast<float>(2147483647));
    Market(1);
    RvInterfaceBazaarTask* pkTask = OpenStall();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_EQ(pkTask->GetMode(), RvInterfaceBazaarTask::MODE_RUNNING);
    Run();
    EXPECT_EQ(pkTask->GetMinutesLeft(), kMostMinutes);
    Request(new RvProcRequestMessage(RV_INTERFACE_BAZAAR_POST, 0, 0, 0, 0));
    auto* pkPost = dynamic_cast<RvInterfaceBazaarPostTask*>(Tasks()->FindTask(RvInterfaceBazaarPostTask::TYPE_ID));
    ASSERT_NE(pkPost, nullptr);
    Run();
    EXPECT_EQ(pkPost->GetMinutesLeft(), kMostMinutes);
}

TEST_F(BazaarTask, TheStallsStateDecidesWhatTheTalkDoes)
{
    struct Case
    {
        int32_t iState;
        bool bOwnStall; // the record names this stall
        bool bOpen;     // the own bazaar is open
        int32_t iMode;
        size_t stNotices; // a notice that ends the talk
    } akCases[] = {
        {0, false, true, RvInterfaceBazaarTask::MODE_UNDECIDED, 1},  // open elsewhere: 30001
        {0, true, false, RvInterfaceBazaarTask::MODE_UNDECIDED, 1},  // the own stall, not open: 30000
        {0, false, false, RvInterfaceBazaarTask::MODE_SETUP, 0},     // a free stall: the set-up
        {1, false, false, RvInterfaceBazaarTask::MODE_VISIT, 0},     // someone's stall: a visit
        {1, true, true, RvInterfaceBazaarTask::MODE_RUNNING, 0},     // the own open stall: resumed
        {2, false, false, RvInterfaceBazaarTask::MODE_UNDECIDED, 1}, // being prepared by someone: 30002
        {2, true, true, RvInterfaceBazaarTask::MODE_RUNNING, 0},     // the own stall being prepared: resumed
        {7, false, false, RvInterfaceBazaarTask::MODE_UNDECIDED, 0}, // another state: nothing
    };
    Tasks()->SendMessageToType(new RvTaskMessage(RV_TMES_ZONE_CHANGE, 100101, 0), RvPlayerInfo::TYPE_ID);
    for (const Case& k : akCases) {
        RvPlayerData& kData = Player();
        kData.m_bazaarSettings.m_byte = 0;
        kData.m_bazaarSettings.m_valueA = 100101;
        kData.m_bazaarSettings.m_valueB = k.bOwnStall ? BZ_STALL : BZ_STALL + 1;
        kData.m_bazaarSettings.m_valueD = 15;
        kData.m_bazaarSettings.m_closeTime = k.bOpen ? m_pkProbe->GetTaskTime() + 600.0f : -1.0f;
        m_pkUnits->RemoveUnit(BZ_MARKET);
        Market(k.iState);
        RvInterfaceBazaarTask* pkTask = OpenStall();
        ASSERT_NE(pkTask, nullptr) << k.iState;
        EXPECT_EQ(pkTask->GetMode(), k.iMode) << k.iState << k.bOwnStall << k.bOpen;
        EXPECT_EQ(pkTask->GetNoticeCount(), k.stNotices) << k.iState << k.bOwnStall << k.bOpen;
        if (k.stNotices) {
            // Closing an ending notice ends the talk.
            ToTask(new RvTaskMessage(961, 0, 0));
            EXPECT_EQ(Tasks()->FindTask(RvInterfaceBazaarTask::TYPE_ID), nullptr);
        } else {
            EndTask(RvInterfaceBazaarTask::TYPE_ID);
        }
    }
}

TEST_F(BazaarTask, TheVisitedStallClosingEndsTheVisit)
{
    struct Case
    {
        int32_t iUnit, iStall, iState;
        size_t stNotices;
    } akCases[] = {
        {BZ_MARKET, BZ_STALL, 1, 0},     // still selling: nothing
        {BZ_MARKET + 1, BZ_STALL, 0, 0}, // another unit's stall: nothing
        {BZ_MARKET, BZ_STALL + 1, 0, 0}, // another stall: nothing
        {BZ_MARKET, BZ_STALL, 2, 1},     // changed: 30005
    };
    RvInterfaceBazaarTask* pkTask = Visit();
    ASSERT_NE(pkTask, nullptr);
    for (const Case& k : akCases) {
        RvTaskMessage473* pkChange = new RvTaskMessage473();
        pkChange->m_valueA = k.iUnit;
        pkChange->m_valueB = k.iStall;
        pkChange->m_result = k.iState;
        ToTask(pkChange);
        EXPECT_EQ(pkTask->GetNoticeCount(), k.stNotices) << k.iState;
    }
}

TEST_F(BazaarTask, ClosingTheOwnBazaar)
{
    RvPlayerData& kData = Player();
    Tasks()->SendMessageToType(new RvTaskMessage(RV_TMES_ZONE_CHANGE, 100101, 0), RvPlayerInfo::TYPE_ID);
    auto OpenOwn = [&]() {
        kData.m_bazaarSettings.m_byte = 0;
        kData.m_bazaarSettings.m_valueA = 100101;
        kData.m_bazaarSettings.m_valueB = BZ_STALL;
        kData.m_bazaarSettings.m_valueD = 15;
        kData.m_bazaarSettings.m_closeTime = m_pkProbe->GetTaskTime() + 600.0f;
        kData.m_bazaarClerkId = 5;
        kData.m_bazaarTextB = "ようこそ";
        m_pkUnits->RemoveUnit(BZ_MARKET);
        Market(1);
        return OpenStall();
    };
    // Finishing with the comment unchanged ends the talk without a request.
    RvInterfaceBazaarTask* pkTask = OpenOwn();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_EQ(pkTask->GetMode(), RvInterfaceBazaarTask::MODE_RUNNING);
    EXPECT_EQ(WindowById<RvUI_Window_BazaarInventory>(RV_WINDOW_BAZAAR_INVENTORY)->GetComment(),
              std::string("ようこそ"));
    TakeRequests();
    Command(RV_WINDOW_BAZAAR_INVENTORY, 0);
    for (const std::string& kSent : SentPackets())
        EXPECT_NE(kSent.substr(0, 4), "456:");
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceBazaarTask::TYPE_ID), nullptr);
    // A changed comment is saved (request 456); a refused save keeps the talk with notice 30006.
    pkTask = OpenOwn();
    ASSERT_NE(pkTask, nullptr);
    WindowById<RvUI_Window_BazaarInventory>(RV_WINDOW_BAZAAR_INVENTORY)->SetComment("またどうぞ");
    TakeRequests();
    Command(RV_WINDOW_BAZAAR_INVENTORY, 0);
    const std::vector<std::string> kSaved = SentPackets();
    ASSERT_EQ(kSaved.size(), 1u);
    EXPECT_EQ(kSaved[0].substr(0, 4), "456:");
    ToTask(new RvTaskMessage(474, 1, 0));
    EXPECT_EQ(pkTask->GetNoticeCount(), 1u);
    ASSERT_TRUE(Click("SystemMsg/Ok"));
    Run();
    ToTask(new RvTaskMessage(474, 0, 0));
    EXPECT_EQ(kData.m_bazaarTextB, "またどうぞ");
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceBazaarTask::TYPE_ID), nullptr);
    // The owner closes: yes sends 443 and the reply ends the talk without a notice, marking the record as just
    // closed for 30 seconds. The stall's talk is an event scene (the facility step began it), and the question,
    // asked from within it, stands all the same.
    RvCameraManagerTask* pkCamera = new RvCameraManagerTask;
    NiCameraPtr spCamera = new NiCamera;
    pkCamera->SetCutSceneCamera(spCamera);
    Tasks()->RegisterTask(pkCamera, RvCameraTask::TASK_NAME, 28, 0.0f, true, true);
    RvEventPlayTask* pkEvents = dynamic_cast<RvEventPlayTask*>(Tasks()->FindTask(RV_TASK_TYPE_EVENT_PLAY));
    ASSERT_NE(pkEvents, nullptr);
    pkTask = OpenOwn();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_TRUE(pkEvents->BeginEvent(BZ_MARKET, -1));
    Run();
    ASSERT_TRUE(pkEvents->IsPlaying());
    TakeRequests();
    Command(RV_WINDOW_BAZAAR_INVENTORY, 3);
    Run();
    EXPECT_TRUE(Answers(922).empty());
    ASSERT_EQ(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 1);
    EXPECT_EQ(TextOf("YesNoWide/Message"), "バザーを閉じますか？");
    ASSERT_TRUE(Click("YesNoWide/AnswerBar/Yes"));
    Run();
    const auto kYes = Answers(922);
    ASSERT_EQ(kYes.size(), 1u);
    EXPECT_EQ(kYes[0].iParam1, 0);
    bool bAsked = false;
    for (const std::string& kSent : SentPackets())
        bAsked |= kSent.substr(0, 4) == "443:";
    EXPECT_TRUE(bAsked);
    ToTask(new RvTaskMessage(458, 0, 0));
    EXPECT_GT(kData.m_bazaarTimer, m_pkProbe->GetTaskTime() + 29.0f);
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceBazaarTask::TYPE_ID), nullptr);
    // The server closes it while the owner manages it: notice 30004, which ends the talk.
    pkTask = OpenOwn();
    ASSERT_NE(pkTask, nullptr);
    ToTask(new RvTaskMessage(458, 0, 0));
    EXPECT_EQ(pkTask->GetNoticeCount(), 1u);
}

TEST_F(BazaarTask, SteppingThroughTheClerksSkipsUnusableRows)
{
    struct Case
    {
        int iDirection;
        int32_t iClerk;
    } akCases[] = {
        {1, 5},    // from 205 past the end wraps to 5 (150 is a human, 305 not in the zone)
        {1, 205},  // 150 skipped forward
        {-1, 5},   // and backward
        {-1, 205}, // below the first row wraps to the last usable one
    };
    Tasks()->SendMessageToType(new RvTaskMessage(RV_TMES_ZONE_CHANGE, 130101, 0), RvPlayerInfo::TYPE_ID);
    RvPlayerData& kData = Player();
    kData.m_bazaarSettings.m_byte = 0;
    kData.m_bazaarSettings.m_valueA = 130101;
    kData.m_bazaarSettings.m_valueB = -1;
    Market(0);
    RvInterfaceBazaarTask* pkTask = OpenStall();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_EQ(pkTask->GetMode(), RvInterfaceBazaarTask::MODE_SETUP);
    // The fee paid and the record refreshed: the own stall now open starts the clerk choice.
    ToTask(new RvTaskMessage467(600, 100, 0));
    ToTask(new RvTaskMessage(457, 600, 0));
    kData.m_bazaarSettings.m_valueB = BZ_STALL;
    kData.m_bazaarSettings.m_closeTime = m_pkProbe->GetTaskTime() + 600.0f;
    m_pkUnits->RemoveUnit(BZ_MARKET);
    Market(2);
    ToTask(new RvTaskMessage(471, 0, 0));
    ASSERT_EQ(pkTask->GetMode(), RvInterfaceBazaarTask::MODE_CLERK);
    RvUI_Window_BazaarSelect* pkSelect = WindowById<RvUI_Window_BazaarSelect>(RV_WINDOW_BAZAAR_SELECT);
    ASSERT_NE(pkSelect, nullptr);
    EXPECT_EQ(pkSelect->GetNameLabel()->GetText().ToUtf8(), "ピクシー ");
    for (const Case& k : akCases) {
        Command(RV_WINDOW_BAZAAR_SELECT, k.iDirection > 0 ? 2 : 1);
        ASSERT_NE(pkTask->GetClerk(), nullptr);
        EXPECT_EQ(RvRecordValue<int32_t>(*pkTask->GetClerk(), 0), k.iClerk) << k.iDirection;
    }
    // Deciding sends 452 with the clerk id; the reply fixes it and opens the management.
    TakeRequests();
    Command(RV_WINDOW_BAZAAR_SELECT, 0);
    const std::vector<std::string> kFixed = SentPackets();
    ASSERT_EQ(kFixed.size(), 1u);
    EXPECT_EQ(kFixed[0], "452:0600" + BzHex(353, 2) + BzHex(205, 2));
    ToTask(new RvTaskMessage(468, 0, 0));
    EXPECT_EQ(kData.m_bazaarClerkId, 205);
    EXPECT_EQ(pkTask->GetMode(), RvInterfaceBazaarTask::MODE_RUNNING);
    EXPECT_EQ(pkSelect->GetMode(), 1);
}

// The visit's camera over a written zone 1 whose stall 12 is a bazaar spot at (300, 40, 20) facing +y (angle pi/2),
// with a devil clerk: clerk record 7, human NPC 3, devil model 300 "clerk" at scale 1.5, its head node "h_e_if" 40
// units above its root. The clerk's model path has no test-data prefix, so the test works in a folder of its own
// that holds the model; a renderer with a back buffer lets the field load.
class BazaarFraming : public BazaarTask
{
protected:
    static constexpr int32_t BZ_DEVIL_CLERK = 7;

    class ClerkRenderer : public talveri::test::NiTestRenderer
    {
    public:
        ClerkRenderer()
            : m_spBuffer(Ni2DBuffer::Create(800, 600, new talveri::test::TestBufferData(&NiPixelLayout::A8R8G8B8)))
        {
        }
        Ni2DBuffer* GetDefaultBackBuffer() const override { return m_spBuffer; }
        Ni2DBufferPtr m_spBuffer;
    };
    // The data folder as the bazaar tables' writer takes it.
    struct Tables
    {
        BazaarFraming& kTest;
        void WriteEncrypted(const std::string& kName, const std::string& kBytes) const
        {
            kTest.WriteEncrypted(kName, kBytes);
        }
        void WritePlain(const std::string& kName, const std::string& kBytes) const { kTest.Data().Write(kName, kBytes); }
        const talveri::test::ScratchFolder& Folder() const { return kTest.Data(); }
    };

    void SetUp() override
    {
        m_kOldFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_kWorkFolder.Path());
        talveri::test::SaveClerkModel(m_kWorkFolder, "clerk");
        BazaarTask::SetUp();
        m_pkCamera = new RvCameraManagerTask;
        m_spCamera = new NiCamera;
        m_pkCamera->SetCutSceneCamera(m_spCamera);
        Tasks()->RegisterTask(m_pkCamera, RvCameraTask::TASK_NAME, 28, 0.0f, true, true);
        RvFieldInfoTask* pkField = dynamic_cast<RvFieldInfoTask*>(Tasks()->FindTask(RvFieldInfoTask::TYPE_ID));
        ASSERT_NE(pkField, nullptr);
        Tasks()->SendMessageToType(new RvTaskMessage244(1, 0, 0.0f, 0.0f, 0.0f, -1), RvFieldInfoTask::TYPE_ID);
        Tasks()->SendMessageToType(new RvTaskMessage(26, 1), RvFieldInfoTask::TYPE_ID);
        ASSERT_TRUE(StepUntil([&] {
            pkField->GetFieldSystem()->Update(m_spCamera, m_fClock);
            return pkField->GetFieldSystem()->IsFieldReady();
        }));
        Frame();
        ASSERT_NE(pkField->GetSpotTable(), nullptr);
        Market(1, BZ_DEVIL_CLERK);
        ASSERT_TRUE(m_pkUnits->ShowInField(BZ_MARKET, 0.0f));
        KvCharacter* pkClerk = m_pkUnits->GetBazaarClerkModel(BZ_STALL);
        ASSERT_NE(pkClerk, nullptr);
        ASSERT_TRUE(StepUntil([&] {
            pkField->GetFieldSystem()->Update(m_spCamera, m_fClock);
            return pkClerk->IsReady();
        }));
        Frame();
    }
    void TearDown() override
    {
        BazaarTask::TearDown();
        m_spCamera = nullptr;
        std::filesystem::current_path(m_kOldFolder);
    }
    void MoreTables() override
    {
        AddRecord("BazaarClerkNPCData", 24,
                  catalogue_test::RawRecord(24)
                      .Put<int32_t>(0, BZ_DEVIL_CLERK)
                      .Put<int32_t>(4, 3)
                      .Put<int32_t>(8, 3)
                      .Put<int32_t>(12, 501)
                      .Put<int32_t>(16, 502)
                      .Put<int32_t>(20, 503));
        AddRecord("hNPCData", 1060,
                  catalogue_test::RawRecord(1060).Put<int32_t>(0, 3).Put<uint8_t>(4, 2).Put<int32_t>(8, 300).PutText(
                      12, "ジャックフロスト"));
        // The zone, its spot and the clerk's model record; the clerk and human NPC tables are the fixture's.
        NiNodePtr spZone = new NiNode;
        spZone->SetName("zone");
        spZone->AttachChild(talveri::test::MakeSquare(NiPoint3(0, 0, 0), 5000.0f));
        talveri::test::WriteBazaarTables(Tables{*this},
                                         {talveri::test::BazaarSpot(BZ_STALL, 8, 300.0f, 40.0f, kHalfTurn, 20.0f)},
                                         spZone, {}, {}, 300, "clerk", 1.5f);
    }
    bool StepUntil(const std::function<bool()>& kDone) { return talveri::test::StepLoadsUntil(m_fClock, kDone); }

    static constexpr float kHalfTurn = 1.5707963f;
    NiTestEngine m_kEngine; // the stream's classes, for the zone and the clerk's model
    talveri::test::ScratchFolder m_kWorkFolder;
    std::filesystem::path m_kOldFolder;
    ClerkRenderer m_kRenderer;
    RvCameraManagerTask* m_pkCamera = nullptr;
    NiCameraPtr m_spCamera;
    float m_fClock = 1.0f;
};

TEST_F(BazaarFraming, AVisitFramesTheClerksHeadFromTheFrontOfItsStall)
{
    // A camera move under way is dropped for the framing.
    ASSERT_TRUE(m_pkCamera->FrameModel(NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f), 3.0f));
    RvInterfaceBazaarTask* pkTask = OpenStall();
    ASSERT_NE(pkTask, nullptr);
    ToTask(Contents());
    // The head: the spot (300, 40, 20) and the head node 1.5 x 40 above it; the eye 180 in front of it along the
    // stall's facing (0, 1) and 10 higher, reached over half a second.
    ASSERT_EQ(m_pkCamera->GetCameraMoves().size(), 1u);
    const RvCameraTask::CameraMove& kMove = m_pkCamera->GetCameraMoves().front();
    EXPECT_NEAR(kMove.kTarget.x, 300.0f, 0.01f);
    EXPECT_NEAR(kMove.kTarget.y, 40.0f, 0.01f);
    EXPECT_NEAR(kMove.kTarget.z, 80.0f, 0.01f);
    EXPECT_NEAR(kMove.kEye.x, 300.0f + 180.0f * std::cos(kHalfTurn), 0.01f);
    EXPECT_NEAR(kMove.kEye.y, 40.0f + 180.0f * std::sin(kHalfTurn), 0.01f);
    EXPECT_NEAR(kMove.kEye.z, 90.0f, 0.01f);
    EXPECT_FLOAT_EQ(kMove.fSeconds, 0.5f);
    EXPECT_FALSE(kMove.bReturn);
    // Framed once: later frames queue nothing more.
    Run();
    EXPECT_LE(m_pkCamera->GetCameraMoves().size(), 1u);
}

} // namespace
} // namespace window_test
