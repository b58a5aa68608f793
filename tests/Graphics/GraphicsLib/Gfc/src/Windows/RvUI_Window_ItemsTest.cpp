// The item windows on their own: the icon table's modes (windows 50-64), the fifty-slot inventory (284) with the
// lists a task hands it, and the item detail (327) with the views its task builds.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PropertyCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_IconTable.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ItemDetail.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeInventory.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace window_test {
namespace {

// Covers three item windows: the icon table, the fifty-slot inventory and the item detail. For
// each one a Prepare function registers texts and images before the window opens, and a Fill
// function puts sample contents in for the screen picture. The fixtures reuse the same
// preparation, open the window and return it cast to its type. SampleList and SampleView build
// complete, valid views, and the tests change single fields and hand the view over again to see
// what the window makes of them.
std::string Text16(const std::u16string& kText)
{
    return GString(kText.c_str()).ToUtf8();
}

// Gives a control's place inside its window, so the expected numbers do not depend on where the
// window stands on the screen.
GPoint Offset(const GCtrl* pkControl, const GCtrl* pkWindow)
{
    const GPoint kAt = pkControl->GetScreenOrigin();
    const GPoint kOrigin = pkWindow->GetScreenOrigin();
    return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
}

// ---- samples

void PrepareIconTable(WindowTest& kTest)
{
    Texts kTexts = {{106100, "アイテム"}, {106004, "使う"}, {106005, "まとめる"}, {106006, "分ける"},
                    {106007, "捨てる"},   {106008, "詳細"}, {106009, "閉じる"}};
    const char* apcRow0[4] = {"タンク", "大事な物", "マップ", "ステータス"};
    for (int i = 0; i < 4; ++i)
        kTexts.emplace_back(106000 + i, apcRow0[i]);
    // The other ids' titles and buttons: choosing, selling and sorting, and the five storage pages.
    const Texts kModes = {{106101, "アイテム選択"}, {106010, "決定"},     {106011, "キャンセル"},
                          {106102, "アイテム売却"}, {106012, "売る"},     {106013, "やめる"},
                          {106103, "アイテム整理"}, {106014, "決定"},     {106015, "元に戻す"},
                          {106016, "やめる"},       {106017, "取り出す"}, {106018, "閉じる"}};
    kTexts.insert(kTexts.end(), kModes.begin(), kModes.end());
    for (int i = 0; i < 5; ++i)
        kTexts.emplace_back(106104 + i, "倉庫" + std::to_string(i + 1));
    // The texts are handed over once, after the captions for all the window ids have been added,
    // so one preparation serves whichever id is opened next.
    kTest.GfcTexts(kTexts);
    kTest.BitmapFontImages();
    for (int i = 0; i < 6; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
    // The money and point lines' plate and icons.
    kTest.Image(62032, 97, 14, 0xFF102030u);
    kTest.Image(62035, 9, 9, 0xFFE0C040u);
    kTest.Image(62036, 9, 9, 0xFFE06080u);
}

void FillIconTable(WindowTest&, int32_t iHandle)
{
    RvUI_Window_IconTable* pkWindow = KvUI_Cast<RvUI_Window_IconTable>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // The variants of the other ids have no count or no value lines.
    if (pkWindow->GetCountText())
        pkWindow->GetCountText()->SetText(u"06/50");
    const char16_t* apcValues[2] = {u"1,234,567", u"320"};
    for (int i = 0; i < 2; ++i)
        if (pkWindow->GetValueLine(i) && pkWindow->GetValueLine(i)->GetValueText())
            pkWindow->GetValueLine(i)->GetValueText()->SetText(apcValues[i]);
    // Every third cell gets an icon, 0, 3, 6 up to 15, which leaves gaps between the filled cells.
    // Window ids without cells have nothing to cast, and the null check skips them.
    for (int i = 0; i < 6; ++i) {
        KvUI_IconCtrl* pkCell = KvUI_Cast<KvUI_IconCtrl>(pkWindow->GetTable()->GetCellByIndex(i * 3));
        if (!pkCell)
            continue;
        KvUI_IconEventData kData;
        GBitmap* pkImage = KvUI_GFCManager::GetImageFromPaletteById(60001 + i);
        kData.SetImage(pkImage);
        // The palette call returned a reference of its own, which is given back once the event
        // data has been given the image. The image may be null, hence the check.
        if (pkImage)
            pkImage->Release();
        // The first cell shows the letter E and has -1 in place of a number; the others show 4, 8,
        // 12, 16 and 20 without a letter.
        kData.SetNumber(i == 0 ? -1 : i * 4);
        kData.SetText(i == 0 ? u"E" : u"");
        pkCell->ApplyIconEventData(kData);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_IconTable, &PrepareIconTable, &FillIconTable);

void PrepareTradeInventory(WindowTest& kTest)
{
    kTest.GfcTexts({{16100, "持ち物"}, {16010, "決定"}});
    kTest.BitmapFontImages();
    for (int i = 0; i < 6; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
}

// Builds a list of fifty empty slots that can still be clicked. Zeroing alone would not do: a
// count of 0 is shown as "0", so an empty slot needs -1 for its count as well as for its icon. The
// memset relies on InventoryListView staying plain data without constructors or pointers to keep.
std::unique_ptr<InventoryListView> SampleList()
{
    std::unique_ptr<InventoryListView> spList(new InventoryListView());
    memset(spList.get(), 0, sizeof(InventoryListView));
    spList->firstTotal = 1234567;
    spList->secondTotal = 98765;
    for (InventorySlotView& kSlot : spList->slots) {
        kSlot.iconId = -1;
        kSlot.count = -1;
        kSlot.usable = 1;
    }
    return spList;
}

void FillTradeInventory(WindowTest&, int32_t iHandle)
{
    RvUI_Window_TradeInventory* pkWindow = KvUI_Cast<RvUI_Window_TradeInventory>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    std::unique_ptr<InventoryListView> spList = SampleList();
    // Seven items go into every other slot, 0 to 12, and the seventh uses image 60001 again.
    // Between them they cover the looks a slot can have: slot 0 has both marks and no count, slot
    // 6 is not usable, and slot 10 has the trade mark alone.
    for (int i = 0; i < 7; ++i) {
        InventorySlotView& kSlot = spList->slots[i * 2];
        kSlot.iconId = 60001 + i % 6;
        kSlot.count = i == 0 ? -1 : i + 1;
        kSlot.usable = i == 3 ? 0 : 1;
        kSlot.equipMark = i == 0 ? 1 : 0;
        kSlot.tradeMark = i == 0 || i == 5 ? 1 : 0;
        snprintf(kSlot.description, sizeof(kSlot.description), "<color=LightGray>品物</color> %d", i);
    }
    // The list is freed when this function returns, so nothing the window shows later may depend
    // on it.
    pkWindow->SetItemList(*spList);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_TradeInventory, &PrepareTradeInventory, &FillTradeInventory);

void PrepareItemDetail(WindowTest& kTest)
{
    kTest.GfcTexts({{20117, "エンチャント1"},
                    {20118, "エンチャント2"},
                    {20119, "改造1"},
                    {20120, "改造2"},
                    {20121, "改造3"},
                    {20122, "改造4"},
                    {20123, "改造5"},
                    {20124, "空き"},
                    {20125, "不可"},
                    {20126, "未改造"}});
    kTest.Image(RvUI_Window_ItemDetail::IMAGE_BACKGROUND, 286, 394, 0xFF102030u);
    kTest.Image(RvUI_Window_ItemDetail::IMAGE_MARKER, 12, 12, 0xFF8080FFu);
    // The height of 39 is three strip rows of 13, which the test of the button's strip counts on.
    kTest.Image(RvUI_Window_ItemDetail::IMAGE_PICTURE_BUTTON, 86, 39, 0xFF4080C0u);
    kTest.Image(RvUI_Window_ItemDetail::IMAGE_POPUP, 150, 160, 0xFF203040u);
    kTest.Image(60001, 32, 32, 0xFF406080u);
}

// After the memset an empty name and a flag of 0 are the default, so just the differences are set.
// The first enchantment is named, the second is open but has no name, and two modification rows
// are announced although just the first has a name. The rows therefore show a name, "空き" and "未改造"
// from a single view.
std::unique_ptr<ItemDetailView> SampleView()
{
    std::unique_ptr<ItemDetailView> spView(new ItemDetailView());
    memset(spView.get(), 0, sizeof(ItemDetailView));
    spView->iconImageId = 60001;
    snprintf(spView->title, sizeof(spView->title), "鋭い\nロングソード");
    snprintf(spView->detailText, sizeof(spView->detailText),
             "<color=LightGray>種類:</color>剣          <color=LightGray>クラス:</color>刀\n"
             "<color=LightGray>力:</color><color=LightGreen>+5</color>\n"
             "<color=LightGray>耐久:</color><color=Orange>19</color>/40 [40]\n");
    spView->enchantSlots[0].flag = 1;
    snprintf(spView->enchantSlots[0].name, sizeof(spView->enchantSlots[0].name), "水晶");
    snprintf(spView->enchantSlots[0].text, sizeof(spView->enchantSlots[0].text), "よく切れる");
    spView->enchantSlots[1].flag = 1;
    spView->modificationCount = 2;
    spView->modificationSlots[0].flag = 1;
    snprintf(spView->modificationSlots[0].name, sizeof(spView->modificationSlots[0].name), "鋭利");
    snprintf(spView->description, sizeof(spView->description), "使い込まれた剣。");
    return spView;
}

void FillItemDetail(WindowTest&, int32_t iHandle)
{
    // False asks for the full layout; with true the panel with the enchantment and modification
    // rows would stay hidden.
    if (RvUI_Window_ItemDetail* pkWindow = KvUI_Cast<RvUI_Window_ItemDetail>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetContents(*SampleView(), false);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_ItemDetail, &PrepareItemDetail, &FillItemDetail);

// ---- the icon table

class IconTableWindow : public WindowTest
{
protected:
    // Stopping the UI first lets one test call this repeatedly with different window ids. Texts,
    // images and the window class are registered anew each time, and a window pointer from an
    // earlier call must not be used afterwards.
    RvUI_Window_IconTable* OpenTable(int32_t iWindowId)
    {
        StopUi();
        PrepareIconTable(*this);
        RegisterListedWindow("RvUI_Window_IconTable");
        return KvUI_Cast<RvUI_Window_IconTable>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
};

// Each case starts a fresh UI and opens another window id of the same class. The close button
// stands at x 356 and the minimise button 14 pixels to its left at 342. In window 59, which has no
// close button, the minimise button takes the place at 356. A single row of buttons lies at y 308,
// and a second one goes above it at 288.
TEST_F(IconTableWindow, TheWindowIdChoosesTitleButtonsAndCells)
{
    struct Case
    {
        int32_t iWindowId;
        bool bClose;
        bool bMinimize;
        int iMinimizeX;
        bool bMovable;
        int32_t iCells;
        int aiRowY[2]; // -1: no row
        const char* pcWhy;
    };
    const Case akCases[] = {
        {50, true, true, 342, true, 50, {288, 308}, "the bag: two rows of buttons"},
        {51, true, true, 342, true, 0, {-1, -1}, "mode 7: an empty window"},
        {55, true, false, 0, false, 50, {308, -1}, "mode 2: fixed, no minimise, one row"},
        {56, true, false, 0, false, 50, {308, -1}, "mode 3"},
        {57, true, false, 0, false, 50, {308, -1}, "mode 4"},
        {59, false, true, 356, true, 50, {308, -1}, "mode 6: no close button"},
        {60, true, true, 342, true, 50, {308, -1}, "mode 12: a storage page"},
    };
    for (const Case& k : akCases) {
        RvUI_Window_IconTable* pkWindow = OpenTable(k.iWindowId);
        ASSERT_NE(pkWindow, nullptr) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetWidth(), RvUI_Window_IconTable::WIDTH) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetHeight(), RvUI_Window_IconTable::HEIGHT) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetCloseButton() != nullptr, k.bClose) << k.pcWhy;
        if (k.bClose) {
            EXPECT_EQ(Offset(pkWindow->GetCloseButton(), pkWindow).x, 356) << k.pcWhy;
        }
        // This has to be an ASSERT, because the next block reads the button's position and would
        // follow a null pointer if the case expected a button that is not there.
        ASSERT_EQ(pkWindow->GetMinimizeButton() != nullptr, k.bMinimize) << k.pcWhy;
        if (k.bMinimize) {
            EXPECT_EQ(Offset(pkWindow->GetMinimizeButton(), pkWindow).x, k.iMinimizeX) << k.pcWhy;
            EXPECT_EQ(Offset(pkWindow->GetMinimizeButton(), pkWindow).y, 2) << k.pcWhy;
        }
        EXPECT_EQ(pkWindow->IsMovable(), k.bMovable) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetTable()->GetItemCount(0), k.iCells) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetValueLine(0) != nullptr, k.iCells > 0) << k.pcWhy;
        const int32_t iHandle = pkWindow->GetHandle();
        // The address of the first cell must agree with the table: it finds a control in windows
        // with fifty cells and null in the empty window 51.
        EXPECT_EQ(KvUI_GFCManager::GetControlByGCD(GCD(iHandle, 5, 0, 0)) != nullptr, k.iCells > 0) << k.pcWhy;
        for (int iRow = 0; iRow < 2; ++iRow) {
            KvUI_ButtonGroupCtrl* pkRow = pkWindow->GetButtonRow(iRow);
            ASSERT_EQ(pkRow != nullptr, k.aiRowY[iRow] >= 0) << k.pcWhy << " row " << iRow;
            if (pkRow) {
                EXPECT_EQ(Offset(pkRow, pkWindow).y, k.aiRowY[iRow]) << k.pcWhy << " row " << iRow;
            }
        }
        EXPECT_EQ(Text16(pkWindow->GetCountText()->GetText()), "00/00") << k.pcWhy;
    }
}

// The money line shows a number of seven digits whole: the value text grows to the number's width, right-aligned
// inside the panel, instead of keeping the width of the "0" it started with.
TEST_F(IconTableWindow, TheMoneyLineShowsEveryDigitOfALargeNumber)
{
    RvUI_Window_IconTable* pkWindow = OpenTable(50);
    ASSERT_NE(pkWindow, nullptr);
    KvUI_PropertyCtrl* pkLine = pkWindow->GetValueLine(0);
    ASSERT_NE(pkLine, nullptr);
    KvUI_BitmapFontCtrl* pkValue = pkLine->GetValueText();
    pkValue->SetText(u"1,234,567");
    // The width and position are read after a frame, when the new text has been through the UI
    // once.
    Frame();
    const int iWidth = pkValue->GetTextWidth();
    EXPECT_GT(iWidth, 7 * 6);
    EXPECT_EQ(pkValue->GetWidth(), iWidth);
    const GPoint kValue = pkValue->GetScreenOrigin();
    const GPoint kLine = pkLine->GetScreenOrigin();
    EXPECT_GE(kValue.x, kLine.x);
    // The right end of the number is fixed and the left end moves: a wider text starts further
    // left, and the check above makes sure it still begins inside the line.
    EXPECT_EQ(kValue.x + iWidth, kLine.x + KvUI_PropertyCtrl::WIDTH - 6); // the right margin of 6
}

TEST_F(IconTableWindow, TheBagsButtonsCarryTheirCaptionsAndAddresses)
{
    RvUI_Window_IconTable* pkWindow = OpenTable(50);
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_EQ(pkWindow->GetButtonRow(0)->GetButtonCount(), 4);
    ASSERT_EQ(pkWindow->GetButtonRow(1)->GetButtonCount(), 6);
    EXPECT_EQ(GString(pkWindow->GetButtonRow(1)->GetButton(0)->GetText()).ToUtf8(), "使う");
    // Each button is as wide as its caption: 7 pixels a column and 14.
    EXPECT_EQ(pkWindow->GetButtonRow(1)->GetButton(0)->GetWidth(), 7 * 4 + 14);
    // The last button of the bottom row is pushed to the right end, 3 pixels in.
    KvUI_ButtonCtrl* pkClose = pkWindow->GetButtonRow(1)->GetButton(5);
    EXPECT_EQ(Offset(pkClose, pkWindow).x + pkClose->GetWidth(), RvUI_Window_IconTable::WIDTH - 3);
    // The addresses tasks write to: the count, the value texts, the buttons.
    const int32_t iHandle = pkWindow->GetHandle();
    EXPECT_EQ(KvUI_GFCManager::GetControlByGCD(GCD(iHandle, 9, 0)), pkWindow->GetCountText());
    EXPECT_EQ(KvUI_GFCManager::GetControlByGCD(GCD(iHandle, 9, 2)), pkWindow->GetValueLine(1)->GetValueText());
    EXPECT_EQ(KvUI_GFCManager::GetControlByGCD(GCD(iHandle, 8, 1, 3)), pkWindow->GetButtonRow(1)->GetButton(3));
    // Row 0 has four buttons, 0 to 3, so index 4 is the first one past the end and must give null
    // without reaching into row 1.
    EXPECT_EQ(KvUI_GFCManager::GetControlByGCD(GCD(iHandle, 8, 0, 4)), nullptr);
    FillIconTable(*this, iHandle);
    Frame();
    SaveScreen("RvUI_Window_IconTable-bag");
}

// ---- the fifty-slot inventory

class TradeInventoryWindow : public WindowTest
{
protected:
    RvUI_Window_TradeInventory* OpenInventory()
    {
        PrepareTradeInventory(*this);
        RegisterListedWindow("RvUI_Window_TradeInventory");
        return KvUI_Cast<RvUI_Window_TradeInventory>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_TRADE_INVENTORY)));
    }
};

// The list is handed over three times: empty, with eight slots set and with five more. Because the
// same list is changed in place, a slot a case does not touch keeps its earlier contents, and the
// counter has to be worked out again at each call.
TEST_F(TradeInventoryWindow, SlotsShowTheListAsTheTaskHandsIt)
{
    RvUI_Window_TradeInventory* pkWindow = OpenInventory();
    ASSERT_NE(pkWindow, nullptr);
    std::unique_ptr<InventoryListView> spList = SampleList();
    pkWindow->SetItemList(*spList);
    // Every slot empty: light blue, the counter " 0/50", totals with separators.
    EXPECT_EQ(Text16(pkWindow->GetCounter()->GetText()), " 0/50");
    EXPECT_EQ(Text16(pkWindow->GetTotalBox(0)->GetText()), "1,234,567");
    EXPECT_EQ(Text16(pkWindow->GetTotalBox(1)->GetText()), "98,765");
    EXPECT_EQ(pkWindow->GetSlotIcon(0)->GetBaseColor(), RvUI_Window_TradeInventory::EMPTY_SLOT_COLOR);

    struct Case
    {
        int iSlot;
        int32_t iIcon;
        int32_t iCount;
        uint8_t ucUsable;
        uint8_t ucEquip;
        uint8_t ucTrade;
        const char* pcCaption;
        const char* pcBadge; // null: none
        int32_t iOverlay;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {0, 60001, 5, 1, 1, 1, "ET", "5", 0, "both marks"},
        {1, 60002, 0, 1, 1, 0, "E", "0", 0, "a count of 0 shows"},
        {2, 60003, -1, 1, 2, 1, "T", nullptr, 0, "a negative count hides the badge; 2 is not a mark"},
        {3, 60004, 3, 0, 0, 0, "", "3", 1, "not usable: darkened"},
        {4, 60005, 1, 1, 0, 0, "", "1", 0, "plain"},
        {5, 60006, 1, 1, 0, 0, "", "1", 0, "plain"},
        {6, 60001, 1, 1, 0, 0, "", "1", 0, "plain"},
        {7, -1, -1, 0, 0, 0, "", nullptr, 0, "empty and not usable: not darkened, still unclickable"},
    };
    // Overwrites slots 0 to 7 in the list that was just shown empty. Slots 8 to 49 keep their icon
    // of -1 and so stay out of the counter.
    for (const Case& k : akCases) {
        InventorySlotView& kSlot = spList->slots[k.iSlot];
        kSlot.iconId = k.iIcon;
        kSlot.count = k.iCount;
        kSlot.usable = k.ucUsable;
        kSlot.equipMark = k.ucEquip;
        kSlot.tradeMark = k.ucTrade;
        snprintf(kSlot.description, sizeof(kSlot.description), "<color=Red>slot</color> %d", k.iSlot);
    }
    pkWindow->SetItemList(*spList);
    for (const Case& k : akCases) {
        KvUI_IconCtrl* pkIcon = pkWindow->GetSlotIcon(k.iSlot);
        // A missing caption control and an empty caption count as the same, since neither shows a
        // letter.
        const std::string kCaption = pkIcon->GetCaption() ? Text16(pkIcon->GetCaption()->GetText()) : "";
        EXPECT_EQ(kCaption, k.pcCaption) << k.pcWhy;
        EXPECT_EQ(pkIcon->GetNumberBadge() != nullptr, k.pcBadge != nullptr) << k.pcWhy;
        if (k.pcBadge && pkIcon->GetNumberBadge()) {
            EXPECT_EQ(Text16(pkIcon->GetNumberBadge()->GetText()), k.pcBadge) << k.pcWhy;
        }
        EXPECT_EQ(pkIcon->GetOverlayType(), k.iOverlay) << k.pcWhy;
        // Clicking depends on the usable field alone, even for an empty slot, while the darkening
        // also needs an item: slot 3 is darkened and slot 7 is not, yet neither can be clicked.
        EXPECT_EQ(pkIcon->Mouse().IsClickEnable(), k.ucUsable == 1) << k.pcWhy;
        if (k.iIcon >= 0) {
            // The description was set with a colour tag around "slot"; the balloon's plain text
            // has to come back without it. Slot 7 has no item and is left out.
            EXPECT_EQ(pkIcon->Mouse().GetBalloonHelp()->GetPlainText().ToUtf8(), "slot " + std::to_string(k.iSlot))
                << k.pcWhy;
        }
    }
    // Seven used slots: the 7 with a blank before it; twelve without.
    EXPECT_EQ(Text16(pkWindow->GetCounter()->GetText()), " 7/50");
    // The counter counts slots with an icon, whether usable or not. Slots 0 to 6 make 7, slot 7
    // has none, and the five from 10 to 14 bring it to 12.
    for (int i = 10; i < 15; ++i)
        spList->slots[i].iconId = 60001;
    pkWindow->SetItemList(*spList);
    EXPECT_EQ(Text16(pkWindow->GetCounter()->GetText()), "12/50");
    // A click on a slot reaches its task as an icon event with the slot as its main index.
    TakeEvents();
    ASSERT_TRUE(Click(pkWindow->GetSlotIcon(4)));
    bool bFound = false;
    // The window id alone would not be enough: the event's main index must also be 4, which ties
    // it to the slot that was clicked.
    for (const UiEventRecord& kEvent : Events())
        bFound = bFound || (kEvent.iWindowId == 284 && kEvent.kGCD.m_iMainIndex == 4);
    EXPECT_TRUE(bFound);
    Frame();
    SaveScreen("RvUI_Window_TradeInventory-list");
}

TEST_F(TradeInventoryWindow, ItOpensUnderTheTradeWindow)
{
    RvUI_Window_TradeInventory* pkWindow = OpenInventory();
    ASSERT_NE(pkWindow, nullptr);
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    const GPoint kAt = pkWindow->GetScreenOrigin();
    // The position comes from an area of 787 x 590 centred on the screen, plus a fixed offset,
    // with halves cut off. On a screen of 1024 x 768 that would be 118 + 417 = 535 across and 89 +
    // 268 = 357 down.
    EXPECT_EQ(kAt.x, (iWidth - 787) / 2 + 417);
    EXPECT_EQ(kAt.y, (iHeight - 590) / 2 + 268);
    EXPECT_FALSE(pkWindow->GetDimmingOverlay()->IsVisible());
    EXPECT_EQ(pkWindow->GetCloseButton(), nullptr);
    EXPECT_EQ(pkWindow->GetMinimizeButton(), nullptr);
}

TEST_F(TradeInventoryWindow, EachIconSitsInsideItsFrameAndAClickLeavesTheWindowWhereItIs)
{
    RvUI_Window_TradeInventory* pkWindow = OpenInventory();
    ASSERT_NE(pkWindow, nullptr);
    std::unique_ptr<InventoryListView> spList = SampleList();
    spList->slots[0].iconId = 60001;
    spList->slots[49].iconId = 60002;
    pkWindow->SetItemList(*spList);
    // 32 x 32 icons in 37 x 37 frames on rows from y = 103 and columns from x = 0.
    for (int iSlot : {0, 9, 23, 49}) {
        KvUI_IconCtrl* pkIcon = pkWindow->GetSlotIcon(iSlot);
        // Slots run ten to a row, and each icon sits 2 pixels inside its frame. Slot 49 is column
        // 9 of row 4, so 9 * 37 + 2 = 335 and 103 + 4 * 37 + 2 = 253. The extra parentheses keep
        // the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ(Offset(pkIcon, pkWindow), (GPoint{(iSlot % 10) * 37 + 2, 103 + (iSlot / 10) * 37 + 2})) << iSlot;
        EXPECT_EQ(pkIcon->GetWidth(), 32) << iSlot;
    }
    // The icons stand for slots, not for a minimised window: clicking one restores nothing.
    const GPoint kOpened = pkWindow->GetScreenOrigin();
    // The window is first moved away from where it opened. Had it stayed there, a click that put
    // it back to its opening place could not be noticed.
    pkWindow->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, kOpened.x - 100, kOpened.y - 50, 0, 0);
    const GPoint kMoved = pkWindow->GetScreenOrigin();
    ASSERT_NE(kMoved, kOpened);
    ASSERT_TRUE(Click(pkWindow->GetSlotIcon(0)));
    Frame();
    EXPECT_EQ(pkWindow->GetScreenOrigin(), kMoved);
}

// ---- the item detail

class ItemDetailWindow : public WindowTest
{
protected:
    RvUI_Window_ItemDetail* OpenDetail()
    {
        PrepareItemDetail(*this);
        RegisterListedWindow("RvUI_Window_ItemDetail");
        return KvUI_Cast<RvUI_Window_ItemDetail>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_ITEM_DETAIL)));
    }
    static std::string LabelText(KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // The colour is stored as a number among the label's properties. A label without that property
    // gives 0, which is fully transparent black and so differs from an opaque colour.
    static uint32_t LabelColor(KvUI_LabelCtrl* pkLabel)
    {
        const GPropertyValue* pkValue = pkLabel->Properties().Find(GFC_Control_Label_Color_Text_Default);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
    }
};

// Rows 0 and 1 are the enchantments and rows 2 to 6 the modifications, so row 3 is the second
// modification. For an enchantment without a name the flag decides between "空き" and "不可"; a
// modification row within the count shows "未改造" when its name is empty, here even with a flag of
// 0.
TEST_F(ItemDetailWindow, TheViewFillsTheRowsAndTheSimpleFlagHidesThem)
{
    RvUI_Window_ItemDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), RvUI_Window_ItemDetail::WIDTH);
    std::unique_ptr<ItemDetailView> spView = SampleView();
    pkWindow->SetContents(*spView, false);
    EXPECT_TRUE(pkWindow->GetSlotPanel()->IsVisible());
    EXPECT_EQ(GString(pkWindow->GetTitle()->GetText()).ToUtf8(), "鋭い\nロングソード");
    // A named enchantment in blue with its marker; an open empty one white "空き"; a closed one "不可".
    EXPECT_EQ(LabelText(pkWindow->GetRowValue(0)), "水晶");
    EXPECT_EQ(LabelColor(pkWindow->GetRowValue(0)), RvUI_Window_ItemDetail::NAME_COLOR);
    EXPECT_TRUE(pkWindow->GetRowMarker(0)->IsVisible());
    EXPECT_EQ(LabelText(pkWindow->GetRowValue(1)), "空き");
    EXPECT_EQ(LabelColor(pkWindow->GetRowValue(1)), RvUI_Window_ItemDetail::PLAIN_COLOR);
    EXPECT_FALSE(pkWindow->GetRowMarker(1)->IsVisible());
    // Clearing one flag and handing the same view over again shows that a second call rewrites the
    // rows that were already filled.
    spView->enchantSlots[1].flag = 0;
    pkWindow->SetContents(*spView, false);
    EXPECT_EQ(LabelText(pkWindow->GetRowValue(1)), "不可");
    // Modification count 2: exactly the first two rows, the unnamed one "未改造".
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pkWindow->GetRow(2 + i)->IsVisible(), i < 2) << i;
    EXPECT_EQ(LabelText(pkWindow->GetRowValue(3)), "未改造");
    // The detail text is shown without its tags.
    EXPECT_NE(GString(pkWindow->GetDetailText()->GetText()).ToUtf8().find("種類:剣"), std::string::npos);
    pkWindow->SetContents(*spView, true);
    EXPECT_FALSE(pkWindow->GetSlotPanel()->IsVisible());
}

TEST_F(ItemDetailWindow, ThePictureButtonShowsAndHidesThePopup)
{
    RvUI_Window_ItemDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    // The view is a temporary that lives until the end of this statement, so the window has to
    // take what it needs during the call.
    pkWindow->SetContents(*SampleView(), false);
    EXPECT_FALSE(pkWindow->GetPicturePopup()->IsVisible());
    ASSERT_TRUE(Click("ItemDetail/PictureButton"));
    EXPECT_TRUE(pkWindow->GetPicturePopup()->IsVisible());
    ASSERT_TRUE(Click("ItemDetail/PictureButton"));
    EXPECT_FALSE(pkWindow->GetPicturePopup()->IsVisible());
    // Opens the popup a second time, so that the next click can show the other way of closing it:
    // pressing the popup itself.
    ASSERT_TRUE(Click("ItemDetail/PictureButton"));
    ASSERT_TRUE(Click("ItemDetail/Popup"));
    EXPECT_FALSE(pkWindow->GetPicturePopup()->IsVisible());
    // Reopening always starts with the popup hidden.
    ASSERT_TRUE(Click("ItemDetail/PictureButton"));
    // The window is closed while its popup is open, which is the state that must not survive. The
    // pointer is used again after reopening, so the test counts on the window object outliving the
    // close.
    ASSERT_TRUE(Close(RV_WINDOW_ITEM_DETAIL));
    ASSERT_NE(Open(RV_WINDOW_ITEM_DETAIL), 0);
    EXPECT_FALSE(pkWindow->GetPicturePopup()->IsVisible());
    Frame();
    SaveScreen("RvUI_Window_ItemDetail-equipment");
}

// The strip is moved up by 13 for each state, so the origin goes 0, -13, -26. Letting go over the
// button brings back the pointed-at row and not the normal one, because the pointer has not left.
TEST_F(ItemDetailWindow, ThePictureButtonsStripFollowsThePointer)
{
    RvUI_Window_ItemDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetContents(*SampleView(), false);
    KvUI_ImgButtonCtrl* pkButton = pkWindow->GetPictureButton();
    EXPECT_EQ(pkButton->GetImageOrigin(), (GPoint{0, 0}));
    // Three 13-pixel rows, top to bottom: normal, pointed at, pressed.
    ASSERT_TRUE(Hover("ItemDetail/PictureButton"));
    EXPECT_EQ(pkButton->GetImageOrigin(), (GPoint{0, -13})) << "pointed at";
    ASSERT_TRUE(Press("ItemDetail/PictureButton"));
    EXPECT_EQ(pkButton->GetImageOrigin(), (GPoint{0, -26})) << "pressed";
    ASSERT_TRUE(Release("ItemDetail/PictureButton"));
    EXPECT_EQ(pkButton->GetImageOrigin(), (GPoint{0, -13})) << "released, still pointed at";
    // Press and release together made a click, so the popup is now open, and the pointer can be
    // moved onto it for the checks below.
    ASSERT_TRUE(pkWindow->GetPicturePopup()->IsVisible());
    // The popup's picture is one image, not a strip: pointing at it leaves it where it is.
    ASSERT_TRUE(Hover("ItemDetail/Popup"));
    EXPECT_EQ(pkButton->GetImageOrigin(), (GPoint{0, 0})) << "the pointer left the button";
    EXPECT_EQ(pkWindow->GetPicturePopup()->GetImageOrigin(), (GPoint{0, 0}));
    // The popup also reacts to a press, since a click closes it, but its image must not shift the
    // way the button's strip does.
    ASSERT_TRUE(Press("ItemDetail/Popup"));
    EXPECT_EQ(pkWindow->GetPicturePopup()->GetImageOrigin(), (GPoint{0, 0}));
}

} // namespace
} // namespace window_test
