// The direct trade as two players run it: the accepted invitation opens task 61 with the trade window (283) above
// the bag (284); clicks and drags offer and take back items (381), the server's notes fill both offers (388, 389),
// lock (382) and trade (383) follow both sides' steps, and cancelling (384), the server's close (394) or walking
// apart end it.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewTrade.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeInventory.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/tasks/RvInterfaceItemDetailTask.h"
#include "client/tasks/RvInterfaceTradeTask.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace window_test {
namespace {

constexpr int32_t TRADE_PARTNER = 2002;
constexpr int32_t TRADE_GEM = 5101;    // tradable
constexpr int32_t TRADE_BOUND = 5102;  // bit 0 of the flags clear: not tradable
constexpr int32_t TRADE_COIN = 799;    // counted in the first total
constexpr int32_t TRADE_ARMOUR = 5103; // equipment, not stackable
constexpr int64_t TRADE_GEM_SERIAL = 0x1122334455LL;

class DirectTradeTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert({RvGameSystem::TYPE_ID, RV_TASK_TYPE_LOGOUT_REQUEST, RV_TASK_TYPE_SKIP_NONVISUAL});
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({TRADE_GEM, 1, 0, 0, 0, 0, 10, 0, 0x1, 0, {}, "宝石", "きれい", 7201});
        AddItem({TRADE_BOUND, 1, 0, 0, 0, 0, 10, 0, 0x8, 0, {}, "証", "", 7202});
        AddItem({TRADE_COIN, 1, 0, 0, 0, 0, 999, 0, 0x1, 0, {}, "硬貨", "", 7203});
        AddItem({TRADE_ARMOUR, 0, 41, 4, 0, 0, 1, 30, 0x1, 0, {}, "鎧", "", 7204});
        StartItems({{15011, "トレード"}, {15012, "キャンセル"}, {15104, "ロック"}, {15107, "ロック済み"}});
        m_pkClock = AddTask(new RvGameSystem, 1);
        Put(Held(0, TRADE_GEM, TRADE_GEM_SERIAL, 4));
        Put(Held(1, TRADE_BOUND, 0x22, 1));
        Put(Held(2, TRADE_COIN, 0x33, 3));
        Put(Held(5, TRADE_COIN, 0x34, 2));
        RvItemRecord kArmour = Held(7, TRADE_ARMOUR, 0x35, 1, 20, 30);
        kArmour.m_equipped = 1;
        Put(kArmour);
        spPartner = new RvUnitData(RV_MASK_OWN_PLAYER);
        const float afAt[3] = {300.0f, 0.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_OTHER_PLAYER, TRADE_PARTNER, "Kazuma", 0, afAt, 0.0f, spPartner));
        Player().m_pendingRequestKind = 7;
        Player().m_pendingRequestTarget = TRADE_PARTNER;
        Player().m_pendingRequestName = "カズマ";
        Frame();
        TakeMessages();
        TakeRequests();
    }
    void TearDown() override
    {
        spPartner = nullptr;
        ItemTaskTest::TearDown();
    }
    RvInterfaceTradeTask* Task() const
    {
        return dynamic_cast<RvInterfaceTradeTask*>(Tasks()->FindTask(RvInterfaceTradeTask::TYPE_ID));
    }
    RvUI_Window_NewTrade* TradeWindow() { return WindowById<RvUI_Window_NewTrade>(RV_WINDOW_NEW_TRADE); }
    RvUI_Window_TradeInventory* Bag() { return WindowById<RvUI_Window_TradeInventory>(RV_WINDOW_TRADE_INVENTORY); }
    // The server accepted the invitation: interface 13.
    void OpenTrade()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_TRADE, 0, 0, 0, 0));
        ASSERT_NE(Task(), nullptr);
        ASSERT_EQ(StateOf(RV_WINDOW_NEW_TRADE), KvUI_WindowCtrl::STATE_NORMAL);
        ASSERT_EQ(StateOf(RV_WINDOW_TRADE_INVENTORY), KvUI_WindowCtrl::STATE_NORMAL);
        TakeRequests();
    }
    void Server(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessage(pkMessage);
        Run();
    }
    void PartnerOffers(int32_t iSlot, int32_t iItemId, int64_t llSerial, uint16_t usCount)
    {
        RvTaskMessage389* pkChange = new RvTaskMessage389();
        pkChange->m_value = iSlot;
        pkChange->m_item.m_slot = iSlot;
        pkChange->m_item.m_itemId = static_cast<uint32_t>(iItemId);
        pkChange->m_item.m_objectId = llSerial;
        pkChange->m_item.m_count = usCount;
        pkChange->m_item.SetDurabilityRaw(14500);
        pkChange->m_value2 = 70;
        Server(pkChange);
    }
    static std::string BagSlot(int i) { return "TradeInventory/Frame" + std::to_string(i) + "/Slot"; }
    static std::string OfferSlot(int iSide, int i)
    {
        return std::string("NewTrade/") + (iSide == 0 ? "Own" : "Partner") + "/Frame" + std::to_string(i) + "/Slot";
    }
    // Packet 130: the item's unique id (8 bytes) and the offer slot (4), little-endian.
    static std::string Put130(int64_t llSerial, int32_t iSlot)
    {
        std::string kSerial;
        for (int i = 0; i < 8; ++i) {
            char acByte[3];
            std::snprintf(acByte, sizeof(acByte), "%02x", static_cast<unsigned>((llSerial >> (8 * i)) & 0xFF));
            kSerial += acByte;
        }
        std::string kSlot;
        for (int i = 0; i < 4; ++i) {
            char acByte[3];
            std::snprintf(acByte, sizeof(acByte), "%02x", static_cast<unsigned>((iSlot >> (8 * i)) & 0xFF));
            kSlot += acByte;
        }
        return "381:10008200" + kSerial + kSlot;
    }
    // The trade's packets since the last call (the clock's own requests left out).
    std::vector<std::string> SentPackets()
    {
        std::vector<std::string> kOut;
        for (const std::string& kPacket : ItemTaskTest::SentPackets())
            if (kPacket.compare(0, 3, "381") >= 0 && kPacket.compare(0, 3, "384") <= 0)
                kOut.push_back(kPacket);
        return kOut;
    }
    std::string Caption(int iBagSlot)
    {
        KvUI_IconCtrl* pkIcon = Bag()->GetSlotIcon(iBagSlot);
        return pkIcon && pkIcon->GetCaption() ? GString(pkIcon->GetCaption()->GetText().c_str()).ToUtf8() : "";
    }

    RvGameSystem* m_pkClock = nullptr;
    RvUnitDataPtr spPartner;
};

TEST_F(DirectTradeTask, FromTheInvitationToBothConfirmations)
{
    OpenTrade();
    RvInterfaceTradeTask* pkTask = Task();
    EXPECT_EQ(pkTask->GetState(), RvInterfaceTradeTask::STATE_EDITING);
    // The bag as the trade shows it: 3 + 2 coins in the first total, the armour marked E without a count, the
    // bound item darkened.
    EXPECT_EQ(GString(Bag()->GetTotalBox(0)->GetText().c_str()).ToUtf8(), "5");
    EXPECT_EQ(Caption(7), "E");
    EXPECT_EQ(Bag()->GetSlotIcon(7)->GetNumberBadge(), nullptr);
    EXPECT_EQ(Bag()->GetSlotIcon(1)->GetOverlayType(), 1);
    EXPECT_EQ(TradeWindow()->GetShownSide(1).name, std::string("カズマ"));
    EXPECT_EQ(TradeWindow()->GetShownSide(0).name, std::string("Aoi"));

    // One click selects the gem; the second offers it in the first free slot.
    ASSERT_TRUE(Click(BagSlot(0)));
    Run();
    EXPECT_TRUE(SentPackets().empty());
    EXPECT_EQ(pkTask->GetSelectedInventorySlot(), 0);
    ASSERT_TRUE(Click(BagSlot(0)));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{Put130(TRADE_GEM_SERIAL, 0)});
    // The server puts it there: the own side shows it, the bag marks it T.
    Server(new RvTaskMessage388(0, TRADE_GEM_SERIAL, 0, 0));
    EXPECT_EQ(pkTask->GetOwnOfferEntry(0).m_itemType, static_cast<uint32_t>(TRADE_GEM));
    EXPECT_EQ(pkTask->GetOwnOfferEntry(0).m_link, 0);
    EXPECT_EQ(pkTask->GetInventoryEntry(0).m_link, -2);
    EXPECT_EQ(Caption(0), "T");
    EXPECT_EQ(TradeWindow()->GetShownSide(0).slots[0].count, 4);
    ASSERT_NE(pkTask->GetOfferSlot(0, 0), nullptr);
    EXPECT_EQ(pkTask->GetOfferSlot(0, 1), nullptr) << "an empty slot";
    EXPECT_EQ(pkTask->GetOfferSlot(2, 0), nullptr) << "no third side";
    EXPECT_EQ(pkTask->GetOfferSlot(1, 30), nullptr) << "no slot 30";

    // The partner offers coins: its slot is shown highlighted, with the durability derived (14500 -> 15).
    PartnerOffers(3, TRADE_COIN, 0x77, 9);
    ASSERT_NE(pkTask->GetOfferSlot(1, 3), nullptr);
    EXPECT_EQ(pkTask->GetOfferSlot(1, 3)->m_durability, 15);
    EXPECT_EQ(pkTask->GetOfferSlot(1, 3)->m_value, 70);
    EXPECT_EQ(TradeWindow()->GetSlotIcon(1, 3)->GetOverlayType(), 3);
    EXPECT_EQ(TradeWindow()->GetShownSide(1).firstTotal, 9);
    // A partner slot of 30 or more is no slot: nothing changes.
    PartnerOffers(30, TRADE_COIN, 0x78, 1);
    EXPECT_EQ(TradeWindow()->GetShownSide(1).firstTotal, 9);

    // Lock: one request, a second press does nothing; the trade button does nothing before both locked.
    ASSERT_TRUE(Click("NewTrade/Lock"));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"382:04008500"});
    EXPECT_EQ(pkTask->GetState(), RvInterfaceTradeTask::STATE_LOCKING);
    Tasks()->PostMessage(new RvTaskMessage(RV_TMES_TRADE_BUTTON, 1, 1));
    Tasks()->PostMessage(new RvTaskMessage(RV_TMES_TRADE_BUTTON, 2, 1));
    Run();
    EXPECT_TRUE(SentPackets().empty());
    Server(new RvTaskMessage(390, 0, 0));
    EXPECT_EQ(TradeWindow()->GetOwnStep(), 1);
    Server(new RvTaskMessage(391, 0, 0));
    EXPECT_EQ(TradeWindow()->GetPartnerStep(), 1);
    EXPECT_EQ(pkTask->GetState(), RvInterfaceTradeTask::STATE_LOCKED);
    EXPECT_TRUE(TradeWindow()->GetTradeButton()->IsEnabledButton());

    // Locked, a click on the bag offers nothing; a right click on the partner's slot still shows its detail.
    ASSERT_TRUE(Click(BagSlot(2)));
    Run();
    ASSERT_TRUE(Click(BagSlot(2)));
    Run();
    EXPECT_TRUE(SentPackets().empty());
    ASSERT_TRUE(Click(OfferSlot(1, 3), 1));
    Run();
    // The item detail (task 151) shows partner slot 3 in the trade mode.
    const RvInterfaceItemDetailTask* pkDetail =
        dynamic_cast<const RvInterfaceItemDetailTask*>(Tasks()->FindTask(RvInterfaceItemDetailTask::TYPE_ID));
    ASSERT_NE(pkDetail, nullptr);
    int32_t iUnit = 0;
    int32_t iKey = 0;
    int32_t iMode = 0;
    pkDetail->GetShownItem(iUnit, iKey, iMode);
    EXPECT_EQ(iUnit, TRADE_PARTNER);
    EXPECT_EQ(iKey, 3);
    EXPECT_EQ(iMode, RvInterfaceItemDetailTask::MODE_TRADE_ITEM);
    EXPECT_EQ(StateOf(RV_WINDOW_ITEM_DETAIL), KvUI_WindowCtrl::STATE_NORMAL);
    EndTask(RvInterfaceItemDetailTask::TYPE_ID);

    ASSERT_TRUE(Click("NewTrade/Trade"));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"383:04008800"});
    Server(new RvTaskMessage(392, 0, 0));
    EXPECT_EQ(TradeWindow()->GetOwnStep(), 2);
    Server(new RvTaskMessage(393, 0, 0));
    EXPECT_EQ(pkTask->GetState(), RvInterfaceTradeTask::STATE_OVER);
    // The server closes the trade: both windows close, no cancel goes out.
    Server(new RvTaskMessage(394, 0, 0));
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_NEW_TRADE), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_NE(StateOf(RV_WINDOW_TRADE_INVENTORY), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_TRUE(SentPackets().empty());
}

TEST_F(DirectTradeTask, RefusedOffersSendNothingAndTheOfferCanBeTakenBack)
{
    OpenTrade();
    RvInterfaceTradeTask* pkTask = Task();
    // The bound item never goes out, whatever the player does with it.
    Tasks()->PostMessage(new RvTaskMessage(852, 0, 0));
    Run();
    EXPECT_TRUE(SentPackets().empty()) << "the command button without a selection";
    ASSERT_TRUE(DragTo(BagSlot(1), OfferSlot(0, 4)));
    Run();
    EXPECT_TRUE(SentPackets().empty());
    // A drop of the gem on own slot 4 asks for slot 4; on the window itself the first free slot.
    ASSERT_TRUE(DragTo(BagSlot(0), OfferSlot(0, 4)));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{Put130(TRADE_GEM_SERIAL, 4)});
    Server(new RvTaskMessage388(0, TRADE_GEM_SERIAL, 4, 0));
    // Once offered the gem is refused again.
    Tasks()->PostMessage(new RvTaskMessage(852, 0, 0));
    ASSERT_TRUE(Click(BagSlot(0)));
    Run();
    ASSERT_TRUE(Click(BagSlot(0)));
    Run();
    EXPECT_TRUE(SentPackets().empty());
    // Dropping the own offer icon onto the bag takes it back.
    ASSERT_TRUE(DragTo(OfferSlot(0, 4), BagSlot(20)));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{Put130(TRADE_GEM_SERIAL, -1)});
    Server(new RvTaskMessage388(0, TRADE_GEM_SERIAL, -1, 0));
    EXPECT_EQ(pkTask->GetOfferSlot(0, 4), nullptr);
    EXPECT_EQ(pkTask->GetInventoryEntry(0).m_link, -1);
    EXPECT_EQ(pkTask->GetSelectedOfferSlot(), -1);
    EXPECT_EQ(Caption(0), "");
    // A note about an item the bag lacks changes nothing.
    Server(new RvTaskMessage388(0, 0x9999, 2, 0));
    EXPECT_EQ(pkTask->GetOfferSlot(0, 2), nullptr);

    // With all thirty slots taken (the server's notes fill each with the gem), the request goes out with slot -1.
    for (int i = 0; i < 30; ++i)
        Server(new RvTaskMessage388(0, TRADE_GEM_SERIAL, i, 0));
    ASSERT_NE(pkTask->GetOfferSlot(0, 29), nullptr);
    ASSERT_TRUE(Click(BagSlot(2)));
    Run();
    ASSERT_TRUE(Click(BagSlot(2)));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{Put130(0x33, -1)});
}

TEST_F(DirectTradeTask, CancellingHalfWayEndsTheTradeForBothWindows)
{
    struct Case
    {
        const char* pcHow;
        bool bLockFirst;
    };
    const Case akCases[] = {{"cancel button", false}, {"cancel button after the lock", true}, {"frame close", false}};
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcHow);
        OpenTrade();
        if (k.bLockFirst) {
            ASSERT_TRUE(Click("NewTrade/Lock"));
            Run();
            EXPECT_EQ(SentPackets(), std::vector<std::string>{"382:04008500"});
        }
        if (std::string(k.pcHow) == "frame close")
            Tasks()->PostMessage(new RvTaskMessage(RV_TMES_TRADE_CANCEL, 0, 0));
        else
            ASSERT_TRUE(Click("NewTrade/Footer/Cancel"));
        Run();
        EXPECT_EQ(SentPackets(), std::vector<std::string>{"384:04008b00"});
        EXPECT_EQ(Task(), nullptr);
        EXPECT_NE(StateOf(RV_WINDOW_NEW_TRADE), KvUI_WindowCtrl::STATE_NORMAL);
        EXPECT_NE(StateOf(RV_WINDOW_TRADE_INVENTORY), KvUI_WindowCtrl::STATE_NORMAL);
    }
}

TEST_F(DirectTradeTask, WalkingApartCancelsTheTrade)
{
    OpenTrade();
    TakeMessages();
    const float afFar[3] = {600.0f, 0.0f, 0.0f};
    m_pkUnits->RemoveUnit(TRADE_PARTNER);
    ASSERT_TRUE(m_pkUnits->AddUnit(RV_UNIT_OTHER_PLAYER, TRADE_PARTNER, "Kazuma", 0, afFar, 0.0f, spPartner));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"384:04008b00"});
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_NEW_TRADE), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(DirectTradeTask, APartnerSlotStaysHighlightedForThreeSeconds)
{
    OpenTrade();
    PartnerOffers(0, TRADE_GEM, 0x88, 1);
    const float fChanged = m_pkClock->GetServerTime();
    ASSERT_EQ(Task()->GetPartnerOfferEntry(0).m_highlighted, 1);
    while (m_pkClock->GetServerTime() <= fChanged + 2.9f)
        Frame(0.1);
    EXPECT_EQ(TradeWindow()->GetSlotIcon(1, 0)->GetOverlayType(), 3);
    while (m_pkClock->GetServerTime() <= fChanged + 3.2f)
        Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(Task()->GetPartnerOfferEntry(0).m_highlighted, 0);
    EXPECT_EQ(TradeWindow()->GetSlotIcon(1, 0)->GetOverlayType(), 0);
    // The partner takes it back: the slot empties and is highlighted again.
    RvTaskMessage389* pkGone = new RvTaskMessage389();
    pkGone->m_value = -1;
    pkGone->m_item.m_objectId = 0x88;
    Server(pkGone);
    EXPECT_EQ(Task()->GetOfferSlot(1, 0), nullptr);
    EXPECT_EQ(Task()->GetPartnerOfferEntry(0).m_highlighted, 1);
    // A refused lock returns to editing.
    ASSERT_TRUE(Click("NewTrade/Lock"));
    Run();
    Server(new RvTaskMessage(390, -3, 0));
    EXPECT_EQ(Task()->GetState(), RvInterfaceTradeTask::STATE_EDITING);
}

} // namespace
} // namespace window_test
