// The item storage as a player uses it: the box list (window 65) with its rows and totals, a box opened with the
// bag beside it (windows 59-64), items moved between them by drags and buttons with their requests on the wire,
// the local maps changed at once, stacks merged, gathered, split and discarded, full and expired boxes, and the
// ways the storage ends.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PropertyCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_IconTable.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ItemWarehouseList.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/tasks/RvDialogAnswerMessage.h"
#include "client/tasks/RvInterfaceBankTask.h"
#include "client/tasks/RvInterfaceBankTicket.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace window_test {
namespace {

constexpr int32_t STORE_POTION = 900;
constexpr int32_t STORE_SWORD = 1201;
constexpr int32_t STORE_ROCK = 950;
constexpr int32_t STORE_COIN = 799;
constexpr float STORE_DAY = 86400.0f;

// Little-endian hex of a value of that many bytes.
std::string StoreHex(uint64_t uiValue, int iBytes)
{
    std::string kOut;
    char acByte[4];
    for (int i = 0; i < iBytes; ++i) {
        std::snprintf(acByte, sizeof(acByte), "%02x", static_cast<unsigned>((uiValue >> (8 * i)) & 0xFF));
        kOut += acByte;
    }
    return kOut;
}

// Packet 118: size 32, id 118, source kind and box, the item, target kind, box and slot.
std::string MovePacket(int iFromKind, int iFromBox, uint64_t uiItem, int iToKind, int iToBox, int iSlot)
{
    return "188:20007600" + StoreHex(iFromKind, 1) + StoreHex(iFromBox, 8) + StoreHex(uiItem, 8) +
           StoreHex(iToKind, 1) + StoreHex(iToBox, 8) + StoreHex(iSlot, 2);
}

// Packet 120 with one source: size 18, id 120, count 1, the source slot and amount, the target slot.
std::string StackPacket(int iSource, int iAmount, int iTarget)
{
    return "190:12007800" + StoreHex(1, 4) + StoreHex(iSource, 4) + StoreHex(iAmount, 2) + StoreHex(iTarget, 4);
}

class StorageTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceBankTask::TYPE_ID);
        kTypes.insert(RvInterfaceBankTicket::TYPE_ID);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({STORE_POTION, 1, 0, 0, 0, 0, 20, 0, 0x8 | 0x10, 0, {}, "回復薬", "", 60001});
        AddItem({STORE_SWORD, 0, 0, 3, 0, 0, 1, 30, 0x10, 0, {}, "鉄の剣", "", 60002});
        AddItem({STORE_ROCK, 3, 0, 0, 0, 0, 1, 0, 0x8, 0, {}, "重い石", "", 60003});
        AddItem({STORE_COIN, 3, 0, 0, 0, 0, 9999, 0, 0x10, 0, {}, "魔貨", "", 60004});
        ClientTexts({{115, "開く"},
                     {116, "閉じる"},
                     {25120, "未契約"},
                     {25121, "期限切れ"},
                     {25122, "契約する"},
                     {25123, "延長する"},
                     {25124, "残り %d 日"},
                     {25040, "%sを捨てますか？"},
                     {25041, "%sをいくつ分けますか？"}});
        StartItems({{81100, "アイテム倉庫"},
                    {81101, "基本倉庫"},
                    {81102, "追加倉庫 1"},
                    {81103, "追加倉庫 2"},
                    {81104, "追加倉庫 3"},
                    {81105, "追加倉庫 4"},
                    {81000, "開く"},
                    {81001, "延長"},
                    {81002, "閉じる"},
                    {106100, "アイテム"},
                    {106005, "まとめる"},
                    {106006, "分ける"},
                    {106007, "捨てる"},
                    {106017, "取り出す"},
                    {106018, "閉じる"},
                    {106104, "基本倉庫"},
                    {106105, "追加倉庫 1"},
                    {106106, "追加倉庫 2"}});
        // The bag: potions in 0 and 2 (stack limit 20), the sword in 1, a rock (never stored) in 3.
        Put(Held(0, STORE_POTION, 0x100, 15));
        Put(Held(1, STORE_SWORD, 0x101, 1));
        Put(Held(2, STORE_POTION, 0x102, 8));
        Put(Held(3, STORE_ROCK, 0x103, 1));
        // The boxes as the server reported them: box 0 with two entries, box 1 rented for 11.5 more days with
        // one entry, box 2 expired with one entry, boxes 3 and 4 never rented.
        RvPlayerData& kData = Player();
        kData.m_bankTimesReceived = 1;
        const float fNow = Now();
        const int32_t aiSeconds[5] = {-1, static_cast<int32_t>(11.5f * STORE_DAY), 0, -1, -1};
        for (int i = 0; i < 5; ++i) {
            kData.m_bankLoaded[i] = 1;
            kData.m_bankTimes[i].m_seconds = aiSeconds[i];
            kData.m_bankTimes[i].m_endTime = fNow + static_cast<float>(aiSeconds[i]);
        }
        Box(0, Held(0, STORE_COIN, 0x200, 1200));
        Box(0, Held(4, STORE_SWORD, 0x201, 1));
        Box(1, Held(0, STORE_COIN, 0x210, 34));
        Box(2, Held(7, STORE_POTION, 0x220, 3));
        Recount();
        TakeRequests();
    }
    float Now() const { return m_pkProbe->GetTaskTime(); }
    void Box(int iBox, const RvItemRecord& kItem) { Player().m_bankBoxes[iBox][kItem.m_slot] = kItem; }
    void Recount()
    {
        for (int i = 0; i < 5; ++i) {
            StorageBoxInfo& kInfo = Player().m_bankTimes[i];
            kInfo.m_valueA = static_cast<int32_t>(Player().m_bankBoxes[i].size());
            kInfo.m_valueB = 0;
            for (const auto& kEntry : Player().m_bankBoxes[i])
                if (kEntry.second.m_itemId == static_cast<uint32_t>(STORE_COIN))
                    kInfo.m_valueB += kEntry.second.m_count;
        }
    }
    void OpenStorage()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_BANK, 0, 0, 0, 0));
        Run();
        ASSERT_NE(Task(), nullptr);
        ASSERT_EQ(StateOf(RV_WINDOW_ITEM_WAREHOUSE_LIST), KvUI_WindowCtrl::STATE_NORMAL);
    }
    RvInterfaceBankTask* Task() const
    {
        return dynamic_cast<RvInterfaceBankTask*>(Tasks()->FindTask(RvInterfaceBankTask::TYPE_ID));
    }
    RvUI_Window_ItemWarehouseList* List()
    {
        return WindowById<RvUI_Window_ItemWarehouseList>(RV_WINDOW_ITEM_WAREHOUSE_LIST);
    }
    RvUI_Window_IconTable* Table(int32_t iWindowId) { return WindowById<RvUI_Window_IconTable>(iWindowId); }
    // The row's state text and its colour, as the list shows them.
    std::string RowState(int iRow) { return GString(List()->GetRow(iRow)->GetStateLabel()->GetText()).ToUtf8(); }
    uint32_t NameColor(int iRow)
    {
        const GPropertyValue* pkValue =
            List()->GetRow(iRow)->GetNameLabel()->FindProperty(GFC_Control_Label_Color_Text_Default);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
    }
    std::string Utf8(const std::u16string& kText) { return GString(kText.c_str()).ToUtf8(); }
    std::string CountOf(int32_t iWindowId) { return Utf8(Table(iWindowId)->GetCountText()->GetText()); }
    // A list row chosen and opened as a player does: a click selects it, a second click opens it.
    void OpenBox(int iRow)
    {
        const std::string kRow = "ItemWarehouseList/Boxes/Row" + std::to_string(iRow);
        ASSERT_TRUE(Click(kRow));
        Run();
        ASSERT_TRUE(Click(kRow));
        Run();
        Run();
        NameWindows();
    }
    // The bag and box windows share their class's name: named apart so that paths can tell them.
    void NameWindows()
    {
        if (RvUI_Window_IconTable* pkBag = Table(RV_WINDOW_ICON_TABLE_6))
            pkBag->SetName("Bag");
        for (int i = 0; i < 5; ++i)
            if (RvUI_Window_IconTable* pkBox = Table(60 + i))
                pkBox->SetName(("Box" + std::to_string(i)).c_str());
    }
    KvUI_IconCtrl* Slot(int32_t iWindowId, int iSlot)
    {
        return KvUI_Cast<KvUI_IconCtrl>(Table(iWindowId)->GetTable()->GetCellByIndex(iSlot));
    }
    bool DragAndRun(const std::string& kFrom, const std::string& kTo)
    {
        const bool bDragged = DragTo(kFrom, kTo);
        Run();
        Run();
        return bDragged;
    }
};

TEST_F(StorageTask, TheListShowsEachBoxesStateCountAndTheTotals)
{
    OpenStorage();
    // Nothing to ask: the box information and box 0 are known.
    EXPECT_TRUE(SentPackets().empty());
    RvUI_Window_ItemWarehouseList* pkList = List();
    ASSERT_NE(pkList, nullptr);
    const char* apcStates[5] = {"", "残り 12 日", "期限切れ", "未契約", "未契約"};
    const char* apcCounts[5] = {"2/50", "1/50", "1/50", "0/50", "0/50"};
    const uint32_t auiColors[5] = {0xFFDCFFFFu, 0xFFDCFFFFu, 0xFFDCFFFFu, 0xFF808080u, 0xFF808080u};
    const uint8_t aucStates[5] = {1, 1, 2, 4, 4};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RowState(i), apcStates[i]);
        EXPECT_EQ(Utf8(pkList->GetRow(i)->GetCountText()->GetText()), apcCounts[i]);
        EXPECT_EQ(NameColor(i), auiColors[i]);
        EXPECT_EQ(Task()->GetRowState(i), aucStates[i]);
    }
    KvUI_BitmapFontCtrl* pkTotal = pkList->GetFirstTotalLabel();
    ASSERT_NE(pkTotal, nullptr);
    EXPECT_EQ(Utf8(pkTotal->GetText()), "1,234");
    pkTotal->Release();

    // The days left: whole days plus one, at most 360; checked as the list refreshes once a second.
    struct Case
    {
        float fLeft;
        const char* pcShown;
    };
    const Case akCases[] = {
        {1.0f, "残り 1 日"}, {400.0f * STORE_DAY, "残り 360 日"}, {2.0f * STORE_DAY + 5.0f, "残り 3 日"}};
    for (const Case& k : akCases) {
        Frame(1.1);
        Player().m_bankTimes[1].m_seconds = static_cast<int32_t>(k.fLeft);
        Player().m_bankTimes[1].m_endTime = Now() + k.fLeft;
        // The box information's arrival refreshes the list at once.
        Tasks()->PostMessageToType(new RvTaskMessage(279, 0, 0), RvInterfaceBankTask::TYPE_ID);
        Settle();
        EXPECT_EQ(RowState(1), k.pcShown) << k.fLeft;
    }
    // A ticket used on an item box (kind 0) refreshes the list at once; one of the other bank (kind 1) waits for
    // the list's next second.
    Frame(1.1);
    Run();
    for (int8_t cKind : {1, 0}) {
        Player().m_bankTimes[3].m_seconds = static_cast<int32_t>(5 * STORE_DAY);
        Player().m_bankTimes[3].m_endTime = Now() + 4.5f * STORE_DAY;
        Tasks()->PostMessageToType(new RvTaskMessage280(cKind, 3, 0, 0), RvInterfaceBankTask::TYPE_ID);
        Run();
        EXPECT_EQ(RowState(3), cKind == 0 ? "残り 5 日" : "未契約") << static_cast<int>(cKind);
    }
    EXPECT_EQ(Task()->GetRowState(3), 1);
}

TEST_F(StorageTask, UnknownBoxesAreAskedFor)
{
    Player().m_bankTimesReceived = 0;
    Player().m_bankLoaded[0] = 0;
    Player().m_bankLoaded[3] = 0;
    OpenStorage();
    // 203 as packet 258 (no fields) and 187 for box 0 as packet 116: kind 2, box 0.
    EXPECT_EQ(SentPackets(), (std::vector<std::string>{"203:04000201", "187:0d007400020000000000000000"}));
    // A box whose contents are unknown is asked for when it is opened.
    OpenBox(3);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"187:0d007400020300000000000000"});
}

TEST_F(StorageTask, OpeningABoxShowsItBesideTheBag)
{
    OpenStorage();
    OpenBox(1);
    ASSERT_EQ(StateOf(RV_WINDOW_ICON_TABLE_6), KvUI_WindowCtrl::STATE_NORMAL);
    ASSERT_EQ(StateOf(RV_WINDOW_ICON_TABLE_13), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_NE(StateOf(RV_WINDOW_ICON_TABLE_12), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(Task()->GetSelectedRow(), 1);
    EXPECT_EQ(CountOf(59), "04/50");
    EXPECT_EQ(CountOf(61), "01/50");
    // The bag's icons: the potion's count, the sword's none (a stack of one), the rock darkened (never stored).
    EXPECT_EQ(Slot(RV_WINDOW_ICON_TABLE_6, 0)->GetNumberBadge()
                  ? Utf8(Slot(RV_WINDOW_ICON_TABLE_6, 0)->GetNumberBadge()->GetText())
                  : "",
              "15");
    EXPECT_EQ(Task()->GetBagView(1).showsCount, 0);
    EXPECT_EQ(Slot(RV_WINDOW_ICON_TABLE_6, 3)->GetOverlayType(), 1);
    EXPECT_EQ(Slot(RV_WINDOW_ICON_TABLE_6, 0)->GetOverlayType(), 0);
    EXPECT_EQ(Slot(RV_WINDOW_ICON_TABLE_13, 0)->GetNumberBadge()
                  ? Utf8(Slot(RV_WINDOW_ICON_TABLE_13, 0)->GetNumberBadge()->GetText())
                  : "",
              "34");
    // The open row looks open from the list's next refresh; the list's first button now closes the box.
    Frame(1.1);
    Run();
    EXPECT_EQ(NameColor(1), 0xFFFFFFDCu);
    EXPECT_EQ(GString(List()->GetButtonGroup()->GetButton(0)->GetText()).ToUtf8(), "閉じる");
    EXPECT_TRUE(List()->GetButtonGroup()->GetButton(1)->IsEnabled());

    // Closing the box's window keeps the storage and gives the row its colour back.
    ASSERT_TRUE(Click(Table(RV_WINDOW_ICON_TABLE_13)->GetButtonRow(0)->GetButton(1)));
    Run();
    EXPECT_NE(StateOf(RV_WINDOW_ICON_TABLE_13), KvUI_WindowCtrl::STATE_NORMAL);
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(NameColor(1), 0xFFDCFFFFu);
}

TEST_F(StorageTask, DragsMoveItemsBetweenTheBagAndABox)
{
    OpenStorage();
    OpenBox(1);
    struct Case
    {
        std::string kFrom;
        std::string kTo;
        std::vector<std::string> kSent;
        const char* pcWhy;
    };
    const std::vector<Case> kCases = {
        {"Bag/Cells/Slot1", "Box1/Cells/Slot5", {MovePacket(0, 0, 0x101, 2, 1, 5)}, "the sword onto box slot 5"},
        {"Bag/Cells/Slot3", "Box1/Cells/Slot6", {}, "the rock may not be stored"},
        {"Box1/Cells/Slot5", "Box1/Cells/Slot9", {}, "within one box nothing moves"},
        {"Bag/Cells/Slot0", "Box1/Cells/Slot0", {MovePacket(0, 0, 0x100, 2, 1, 0)}, "onto the coins: a swap"},
        {"Box1/Cells/Slot5", "Bag/Cells/Slot1", {MovePacket(2, 1, 0x101, 0, 0, 1)}, "the sword back to its place"},
    };
    for (const Case& k : kCases) {
        EXPECT_TRUE(DragAndRun(k.kFrom, k.kTo)) << k.pcWhy;
        EXPECT_EQ(SentPackets(), k.kSent) << k.pcWhy;
    }
    // The maps changed at once: the coins came to bag slot 0, the potions went to box slot 0.
    EXPECT_EQ(Status().m_items[0].m_itemId, static_cast<uint32_t>(STORE_COIN));
    EXPECT_EQ(Status().m_items[0].m_slot, 0);
    EXPECT_EQ(Player().m_bankBoxes[1].at(0).m_itemId, static_cast<uint32_t>(STORE_POTION));
    EXPECT_EQ(Player().m_bankBoxes[1].count(5), 0u);
    EXPECT_EQ(Status().m_items[1].m_itemId, static_cast<uint32_t>(STORE_SWORD));
    // The counts were taken again: the list's total no longer counts box 1's coins.
    KvUI_BitmapFontCtrl* pkTotal = List()->GetFirstTotalLabel();
    EXPECT_EQ(Utf8(pkTotal->GetText()), "1,200");
    pkTotal->Release();
}

TEST_F(StorageTask, ABoxWindowTakesItemsIntoItsLowestFreeSlotUntilFull)
{
    OpenStorage();
    OpenBox(0);
    // Dropped on the window's free area (its title), the sword goes to the lowest free slot, 1.
    ASSERT_TRUE(DragAndRun("Bag/Cells/Slot1", "Box0/Title"));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{MovePacket(0, 0, 0x101, 2, 0, 1)});
    for (int i = 0; i < 50; ++i)
        if (!Player().m_bankBoxes[0].count(i))
            Box(0, Held(i, STORE_ROCK, 0x300 + i, 1));
    ASSERT_TRUE(DragAndRun("Bag/Cells/Slot0", "Box0/Title"));
    EXPECT_TRUE(SentPackets().empty()) << "a full box takes nothing";
    // The bag's store command into box 0 does nothing either.
    Tasks()->PostMessageToType(
        new RvTaskMessage(RV_TMES_BANK_BUTTON, 3, RvUI_InterfaceManager::GetWindow(RV_WINDOW_ICON_TABLE_6)),
        RvInterfaceBankTask::TYPE_ID);
    Run();
    Run();
    EXPECT_TRUE(SentPackets().empty());
}

TEST_F(StorageTask, AnExpiredBoxOnlyGivesItsItemsOntoFreeBagSlots)
{
    OpenStorage();
    OpenBox(2);
    ASSERT_EQ(StateOf(RV_WINDOW_ICON_TABLE_14), KvUI_WindowCtrl::STATE_NORMAL);
    struct Case
    {
        std::string kFrom;
        std::string kTo;
        std::vector<std::string> kSent;
        const char* pcWhy;
    };
    const std::vector<Case> kCases = {
        {"Bag/Cells/Slot1", "Box2/Cells/Slot0", {}, "into an expired box nothing goes"},
        {"Box2/Cells/Slot7", "Bag/Cells/Slot0", {}, "onto an occupied bag slot: refused"},
        {"Box2/Cells/Slot7", "Bag/Cells/Slot9", {MovePacket(2, 2, 0x220, 0, 0, 9)}, "onto a free one it moves"},
    };
    for (const Case& k : kCases) {
        EXPECT_TRUE(DragAndRun(k.kFrom, k.kTo)) << k.pcWhy;
        EXPECT_EQ(SentPackets(), k.kSent) << k.pcWhy;
    }
    EXPECT_EQ(Status().m_items.at(9).m_itemId, static_cast<uint32_t>(STORE_POTION));
    EXPECT_TRUE(Player().m_bankBoxes[2].empty());
}

TEST_F(StorageTask, BagStacksMergeUpToTheirLimitAndGather)
{
    OpenStorage();
    OpenBox(0);
    // 8 potions onto 15: 5 fit, 3 stay.
    ASSERT_TRUE(DragAndRun("Bag/Cells/Slot2", "Bag/Cells/Slot0"));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{StackPacket(2, 5, 0)});
    EXPECT_EQ(Status().m_items[0].m_count, 20);
    EXPECT_EQ(Status().m_items[2].m_count, 3);
    // Onto the sword: a plain swap in the bag.
    ASSERT_TRUE(DragAndRun("Bag/Cells/Slot2", "Bag/Cells/Slot1"));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{MovePacket(0, 0, 0x102, 0, 0, 1)});
    EXPECT_EQ(Status().m_items[1].m_itemId, static_cast<uint32_t>(STORE_POTION));

    // Gathering pours the higher stacks into the lower ones.
    Status().m_items[0].m_count = 12;
    Put(Held(6, STORE_POTION, 0x106, 4));
    Run();
    ASSERT_TRUE(Click(Table(RV_WINDOW_ICON_TABLE_6)->GetButtonRow(0)->GetButton(0)));
    Run();
    Run();
    // Into slot 0: from 6 (4) then from 1 (3); 0 then holds 19.
    const std::vector<std::string> kSent = SentPackets();
    ASSERT_EQ(kSent.size(), 1u);
    EXPECT_EQ(kSent[0], "190:18007800" + StoreHex(2, 4) + StoreHex(1, 4) + StoreHex(3, 2) + StoreHex(6, 4) +
                            StoreHex(4, 2) + StoreHex(0, 4));
    EXPECT_EQ(Status().m_items[0].m_count, 19);
    EXPECT_EQ(Status().m_items.count(1), 0u);
    EXPECT_EQ(Status().m_items.count(6), 0u);
}

TEST_F(StorageTask, SplitAndDiscardAskFirstAndSendWhatWasAnswered)
{
    OpenStorage();
    OpenBox(0);
    // Select the potions and split them.
    ASSERT_TRUE(Click("Bag/Cells/Slot0"));
    Run();
    ASSERT_EQ(Task()->GetSelectedBagSlot(), 0);
    ASSERT_TRUE(Click(Table(RV_WINDOW_ICON_TABLE_6)->GetButtonRow(0)->GetButton(1)));
    Run();
    ASSERT_TRUE(Task()->IsBusy());
    // Answers out of range split nothing; the keypad's answer of 6 splits 6 into the lowest free slot, 4.
    struct Case
    {
        int32_t iNumber;
        std::vector<std::string> kSent;
    };
    const Case akCases[] = {{0, {}}, {15, {}}, {6, {StackPacket(0, 6, 4)}}};
    for (const Case& k : akCases) {
        if (!Task()->IsBusy()) {
            ASSERT_TRUE(Click(Table(RV_WINDOW_ICON_TABLE_6)->GetButtonRow(0)->GetButton(1)));
            Run();
        }
        Tasks()->PostMessageToType(new RvTaskMessage(877, k.iNumber, 1), RvInterfaceBankTask::TYPE_ID);
        Run();
        EXPECT_EQ(SentPackets(), k.kSent) << k.iNumber;
        EXPECT_FALSE(Task()->IsBusy());
    }

    // Discard: the rock dropped outside every window asks, and yes sends 189 with its unique id.
    ASSERT_TRUE(Drag("Bag/Cells/Slot3", -600, 0));
    Run();
    Run();
    ASSERT_EQ(StateOf(RV_WINDOW_YES_NO), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(TextOf("YesNo/MessageA"), "重い石を捨てますか？");
    ASSERT_TRUE(Click("YesNo/AnswerBar/Answers/Yes"));
    Run();
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"189:0c007700" + StoreHex(0x103, 8)});
    EXPECT_EQ(Status().m_items.count(3), 0u);
    EXPECT_FALSE(Task()->IsBusy());
    // An answer that echoes another item discards nothing.
    Tasks()->PostMessageToType(new RvDialogAnswerMessage(876, 0, 0, 0x100, 0), RvInterfaceBankTask::TYPE_ID);
    Run();
    EXPECT_TRUE(SentPackets().empty());
}

TEST_F(StorageTask, ClosingTheListEndsTheStorageAndTheTicketTask)
{
    OpenStorage();
    OpenBox(1);
    // The ticket task runs beside the storage for the selected row.
    ASSERT_TRUE(Click(List()->GetButtonGroup()->GetButton(1)));
    Run();
    auto* pkTicket = dynamic_cast<RvInterfaceBankTicket*>(Tasks()->FindTask(RvInterfaceBankTicket::TYPE_ID));
    ASSERT_NE(pkTicket, nullptr);
    EXPECT_EQ(pkTicket->box, 1);
    // Out of the way of the list's rows and buttons.
    if (KvUI_WindowCtrl* pkTicketWindow = WindowOf(RvUI_InterfaceManager::GetWindow(RvInterfaceBankTicket::WINDOW_ID)))
        pkTicketWindow->MoveTo(0, 0);
    // Another row chosen in the list points the ticket task at that box.
    ASSERT_TRUE(Click("ItemWarehouseList/Boxes/Row2"));
    Run();
    EXPECT_EQ(Task()->GetSelectedRow(), 2);
    EXPECT_EQ(pkTicket->box, 2);
    TakeMessages();
    ASSERT_TRUE(Click(List()->GetButtonGroup()->GetButton(2)));
    Run();
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceBankTicket::TYPE_ID), nullptr);
    for (int32_t iWindow : {59, 61, 65})
        EXPECT_NE(StateOf(iWindow), KvUI_WindowCtrl::STATE_NORMAL) << iWindow;
    EXPECT_FALSE(Answers(RV_TMES_SERVICE_ENDED).empty()) << "the event scene is told the service ended";
}

TEST_F(StorageTask, EndedFromOutsideItClosesItsWindowsAndTellsTheScene)
{
    OpenStorage();
    OpenBox(2);
    TakeMessages();
    EndTask(RvInterfaceBankTask::TYPE_ID);
    Run();
    EXPECT_EQ(Task(), nullptr);
    for (int32_t iWindow : {59, 62, 65})
        EXPECT_NE(StateOf(iWindow), KvUI_WindowCtrl::STATE_NORMAL) << iWindow;
    EXPECT_EQ(Answers(RV_TMES_SERVICE_ENDED).size(), 1u);
}

} // namespace
} // namespace window_test
