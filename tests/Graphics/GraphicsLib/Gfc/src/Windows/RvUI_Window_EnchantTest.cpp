// The enchant window (324) and the enchant inventory (325) on their own: the nine modes' layouts, the slots' empty
// and filled looks, the rate display with the execute button, the guidance texts, the pulse of the decorations and
// the inventory's frame and place beside the enchant window.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Enchant.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_EnchantInventory.h"

#include "tests/client/data/TableCatalogueSupport.h"

#include <gfc/GProperty.h>

#include <cstdio>
#include <cstring>

namespace window_test {
namespace {

// Drives the enchant window and its inventory directly, without a game task behind them. Small
// helpers turn places, help texts, labels and colours into plain values the tests can compare. The
// prepare functions supply texts and images before a window opens, and the fill functions put each
// window into a representative state for its screen sample. In the enchant tests the mode is set
// first, since it decides the layout, the slots' help and the row of guidance texts that later
// calls draw on.
GPoint EnchantOffset(const GCtrl* pkControl, const GCtrl* pkWindow)
{
    const GPoint kAt = pkControl->GetScreenOrigin();
    const GPoint kOrigin = pkWindow->GetScreenOrigin();
    return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
}

// A slot without help gives an empty string, so the tests can compare with "" and need no null
// check. The cast is there because Mouse() is called on an icon taken as const.
std::string EnchantBalloon(const KvUI_IconCtrl* pkIcon)
{
    const GFormattedString* pkText = const_cast<KvUI_IconCtrl*>(pkIcon)->Mouse().GetBalloonHelp();
    return pkText ? pkText->GetPlainText().ToUtf8() : std::string();
}

std::string EnchantText(const KvUI_LabelCtrl* pkLabel)
{
    return GString(pkLabel->GetText()).ToUtf8();
}

std::string EnchantRate(const RvUI_Window_Enchant& kWindow)
{
    return GString(kWindow.GetRateNumber()->GetText().c_str()).ToUtf8();
}

// A missing property reads as 0. No colour expected in this file is 0, so a property that was
// never set fails the comparison.
uint32_t EnchantColor(const GCtrl* pkControl, uint16_t usProperty)
{
    const GPropertyValue* pkValue = const_cast<GCtrl*>(pkControl)->Properties().Find(usProperty);
    return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
}

// Starts from a default view, which on its own stands for an empty slot. The text is cut to the
// view's buffer and stays terminated.
EnchantSlotView EnchantView(int32_t iIcon, int32_t iCount, const char* pcText)
{
    EnchantSlotView kView;
    kView.iconId = iIcon;
    kView.count = iCount;
    std::snprintf(kView.text, sizeof(kView.text), "%s", pcText);
    return kView;
}

// ---- samples

void PrepareEnchantTexts(WindowTest& kTest)
{
    // The texts with %s take the mode's word: 付与 in 43103 gives 付与する品を置いてください. From 43116 on, a
    // title and the heading of the offer area alternate, so mode 3 shows title 43116 and mode 7
    // shows 43124, which is 43116 + 2 * (7 - 3).
    kTest.GfcTexts({{43000, "やめる"},
                    {43001, "確認"},
                    {43100, "悪魔合成"},
                    {43101, "強化"},
                    {43102, "付与"},
                    {43103, "%sする品を置いてください"},
                    {43104, "%sを実行できます"},
                    {43105, "結果を選んでください"},
                    {43106, "確認してください"},
                    {43107, "相手の%sを待っています"},
                    {43108, "依頼人の確認を待っています"},
                    {43109, "依頼人が確認しました"},
                    {43110, "報酬1"},
                    {43111, "報酬2"},
                    {43112, "報酬3"},
                    {43113, "悪魔と品を合わせます"},
                    {43114, "素材と装備を合わせます"},
                    {43115, "素材で付与します"},
                    {43116, "依頼：悪魔合成"},
                    {43117, "報酬の品"},
                    {43118, "依頼：付与"},
                    {43119, "報酬の品"},
                    {43120, "依頼：強化"},
                    {43121, "報酬の品"},
                    {43122, "請負：悪魔合成"},
                    {43123, "受け取る品"},
                    {43124, "請負：付与"},
                    {43125, "受け取る品"},
                    {43126, "請負：強化"},
                    {43127, "受け取る品"},
                    {43128, "成功率"}});
    // The slots' help texts are the help table's.
    kTest.Data().Write("BinaryData/Client/CMessageData_SysHelp.bin",
                       catalogue_test::MessageRecordFile(
                           {{1501, "合成する品"}, {1502, "結果"}, {1601, "素材"}, {1604, "結果の候補"}}));
    kTest.BitmapFontImages();
    kTest.Image(62030, 37, 37, 0xFF20303Cu);
    kTest.Image(62031, 370, 20, 0xFF102030u);
    kTest.Image(62381, 88, 112, 0xFF305070u);
    kTest.Image(62364, 324, 190, 0xFF0A2838u);
    kTest.Image(62367, 276, 60, 0xFF123A4Cu);
    for (int32_t iId : {62369, 62371, 62378, 62380})
        kTest.Image(iId, 37, 37, 0x8040A0C0u);
    kTest.Image(62374, 200, 80, 0x60A0C0E0u);
    kTest.Image(62376, 200, 80, 0x60A0C0E0u);
    for (int32_t iId : {62382, 62385, 62386, 62387})
        kTest.Image(iId, 37, 12, 0xFF506070u);
    // Each icon gets its own colour. The last, with i = 5, is 0xFFE0B080, so no channel overflows
    // into the next and the alpha stays full.
    for (int i = 0; i < 6; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
}

void FillEnchant(WindowTest&, int32_t iHandle)
{
    RvUI_Window_Enchant* pkWindow = KvUI_Cast<RvUI_Window_Enchant>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // Comes before the slots and the guidance, which are shown by the mode's rules.
    pkWindow->SetMode(5);
    // The last argument picks the group of slots: -1 is the window's own work slots, while 0 and
    // up are the columns of the offer area.
    pkWindow->ShowSlot(0, EnchantView(60001, -1, "力の石"), -1);
    pkWindow->ShowSlot(1, EnchantView(60002, -1, "鉄の剣"), -1);
    pkWindow->ShowSlot(2, EnchantView(60002, -1, "力の鉄の剣"), -1);
    pkWindow->ShowSlot(3, EnchantView(60003, -1, "鋼の剣"), -1);
    pkWindow->ShowSlot(0, EnchantView(60004, 3, "薬草"), 0);
    pkWindow->ShowSlot(1, EnchantView(60005, 12, "魔石"), 1);
    pkWindow->SelectResult(2);
    // A rate with the execute button disabled: the two are set independently.
    pkWindow->ShowRate(85, false);
    pkWindow->SetGuidance(3);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Enchant, &PrepareEnchantTexts, &FillEnchant);

void PrepareEnchantInventory(WindowTest& kTest)
{
    kTest.GfcTexts({{16100, "持ち物"}, {16010, "整理"}});
    kTest.BitmapFontImages();
    kTest.Image(62030, 37, 37, 0xFF20303Cu);
    kTest.Image(62031, 370, 18, 0xFF102030u);
    for (int i = 0; i < 6; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
}

void FillEnchantInventory(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_EnchantInventory>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    std::unique_ptr<InventoryListView> spList(new InventoryListView());
    // Clearing the bytes is valid only while the view stays a plain structure. A member with a
    // constructor, such as a string, would need another way to reset it.
    std::memset(spList.get(), 0, sizeof(InventoryListView));
    for (int i = 0; i < InventoryListView::SLOT_COUNT; ++i) {
        InventorySlotView& kSlot = spList->slots[i];
        // The six icons are the images 60001 to 60006 registered above; -1 leaves the other slots
        // without one.
        kSlot.iconId = i < 6 ? 60001 + i : -1;
        // One slot carries a number, the others -1, so the sample shows both looks.
        kSlot.count = i == 3 ? 7 : -1;
        // Even slots are usable and odd ones are not, so both states appear among the filled slots
        // as well.
        kSlot.usable = i % 2 == 0 ? 1 : 0;
        std::snprintf(kSlot.description, sizeof(kSlot.description), "品物 %d", i);
    }
    pkWindow->SetItemList(*spList);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_EnchantInventory, &PrepareEnchantInventory, &FillEnchantInventory);

class EnchantWindow : public WindowTest
{
protected:
    // Prepares and registers on each call, without a check for an earlier start, so a test calls
    // it once. The frame at the end lets the window run once before anything is read from it.
    RvUI_Window_Enchant* OpenEnchant()
    {
        PrepareEnchantTexts(*this);
        RegisterListedWindow("RvUI_Window_Enchant");
        RvUI_Window_Enchant* pkWindow =
            KvUI_Cast<RvUI_Window_Enchant>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_ENCHANT)));
        Frame();
        return pkWindow;
    }
};

// Opened by its id, the window stands where its own placement puts it: the left part of the band of 792 pixels
// whose right part is the enchant inventory (at 422), not centred over the inventory.
TEST_F(EnchantWindow, ItStandsBesideItsInventoryWhenOpenedById)
{
    RvUI_Window_Enchant* pkWindow = OpenEnchant();
    ASSERT_NE(pkWindow, nullptr);
    int iWidth = 0;
    int iHeight = 0;
    // The expected place is worked out from the actual screen size. On a screen 1920 wide the band
    // starts at (1920 - 792) / 2 = 564.
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    EXPECT_EQ(pkWindow->GetScreenOrigin().x, (iWidth - 792) / 2);
    EXPECT_EQ(pkWindow->GetScreenOrigin().y, (iHeight - pkWindow->GetHeight()) / 2);
    // The window must end before the inventory begins. With its width of 392 on a 1920 screen it
    // ends at 956, and the inventory starts at 986.
    EXPECT_LE(pkWindow->GetScreenOrigin().x + pkWindow->GetWidth(), (iWidth - 792) / 2 + 422);
}

TEST_F(EnchantWindow, EachModeLaysOutItsColumnAndItsSharedArea)
{
    RvUI_Window_Enchant* pkWindow = OpenEnchant();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iMode;
        // The offer area adds 140 pixels, 399 to 539, and pushes the bottom bar down by the same
        // amount, so 34 pixels remain from the bar's top to the window's bottom in both layouts.
        int iHeight;
        int iBarY; // in the window: the work panel at y 30
        bool bShared;
        const char* pcTitle;
        bool bFiveSlots;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {0, 399, 30 + 335, false, "悪魔合成", false, "kind 0 solo: three slots, no confirm, no offers"},
        {1, 399, 30 + 335, false, "強化", true, "kind 2 solo: five slots"},
        {2, 399, 30 + 335, false, "付与", true, "kind 1 solo"},
        {3, 539, 30 + 475, true, "依頼：悪魔合成", false, "kind 0 customer: the offer area and confirm"},
        {7, 539, 30 + 475, true, "請負：付与", true, "kind 2 performer"},
    };
    for (const Case& k : akCases) {
        // One window goes through all the modes in turn, so each change must also undo the one
        // before: going from mode 2 to mode 3 has to hide the fifth slot again.
        ASSERT_TRUE(pkWindow->SetMode(k.iMode)) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetWidth(), 392) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetHeight(), k.iHeight) << k.pcWhy;
        EXPECT_EQ(EnchantOffset(pkWindow->GetBottomBar(), pkWindow).y, k.iBarY) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetButton(1)->IsVisible(), k.bShared) << k.pcWhy;
        EXPECT_TRUE(pkWindow->GetButton(0)->IsVisible()) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetSecondBar()->IsVisible(), k.bShared) << k.pcWhy;
        // The check is on the slot's parent, the control that the mode shows or hides together
        // with the icon in it.
        EXPECT_EQ(pkWindow->GetSlot(0, 2)->GetParentCtrl()->IsVisible(), k.bShared) << k.pcWhy;
        EXPECT_EQ(EnchantText(pkWindow->GetTitleLabel()), k.pcTitle) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetSlot(4, -1)->GetParentCtrl()->IsVisible(), k.bFiveSlots) << k.pcWhy;
        // Slot 2 stands in the middle for three slots, left of slot 3 for five.
        EXPECT_EQ(EnchantOffset(pkWindow->GetSlot(2, -1)->GetParentCtrl(), pkWindow).x, 9 + (k.bFiveSlots ? 95 : 155))
            << k.pcWhy;
    }
    // Mode 8 is the last valid one. A refused mode returns false and leaves the window in mode 7
    // as it was.
    EXPECT_FALSE(pkWindow->SetMode(9));
    EXPECT_EQ(pkWindow->GetMode(), 7);
    // The performer's heading of the offer area.
    EXPECT_EQ(EnchantText(pkWindow->GetSecondBarLabel()), "受け取る品");
}

TEST_F(EnchantWindow, SlotsShowTheirHelpWhenEmptyAndTheTasksEntryWhenFilled)
{
    RvUI_Window_Enchant* pkWindow = OpenEnchant();
    ASSERT_NE(pkWindow, nullptr);
    // Column 0: slot 0 (the devil) has no help, slots 1 and 2 have theirs.
    ASSERT_TRUE(pkWindow->SetMode(0));
    EXPECT_EQ(EnchantBalloon(pkWindow->GetSlot(0, -1)), "");
    // In this mode slot n reads help text 1500 + n, so slot 1 shows 1501 and slot 2 shows 1502.
    EXPECT_EQ(EnchantBalloon(pkWindow->GetSlot(1, -1)), "合成する品");
    EXPECT_EQ(EnchantBalloon(pkWindow->GetSlot(2, -1)), "結果");
    // An empty slot offers its help but takes no click.
    EXPECT_FALSE(pkWindow->GetSlot(1, -1)->IsClickEnable());
    // Column 1 counts from 1601.
    ASSERT_TRUE(pkWindow->SetMode(1));
    EXPECT_EQ(EnchantBalloon(pkWindow->GetSlot(0, -1)), "素材");
    // Slot 3 reads 1601 + 3 = 1604.
    EXPECT_EQ(EnchantBalloon(pkWindow->GetSlot(3, -1)), "結果の候補");

    // Filling the slot replaces the help text with the entry's own text and makes the icon
    // clickable.
    ASSERT_TRUE(pkWindow->ShowSlot(1, EnchantView(60002, 4, "鉄の剣"), -1));
    KvUI_IconCtrl* pkEquip = pkWindow->GetSlot(1, -1);
    EXPECT_EQ(EnchantBalloon(pkEquip), "鉄の剣");
    EXPECT_TRUE(pkEquip->IsClickEnable());
    EXPECT_TRUE(pkEquip->IsDragEnable());
    EXPECT_TRUE(pkEquip->Selectable().IsSelectable());
    // A result can be chosen, not dragged; the performer cannot choose.
    ASSERT_TRUE(pkWindow->ShowSlot(2, EnchantView(60003, -1, "力の剣"), -1));
    EXPECT_FALSE(pkWindow->GetSlot(2, -1)->IsDragEnable());
    EXPECT_TRUE(pkWindow->GetSlot(2, -1)->Selectable().IsSelectable());
    ASSERT_TRUE(pkWindow->SetMode(7));
    // Shown again after the change of mode, so that the performer's rule is checked on a filled
    // slot.
    ASSERT_TRUE(pkWindow->ShowSlot(2, EnchantView(60003, -1, "力の剣"), -1));
    EXPECT_FALSE(pkWindow->GetSlot(2, -1)->Selectable().IsSelectable());
    // The auxiliary slot colours the rate yellow while it is filled.
    EXPECT_EQ(pkWindow->GetRateNumber()->GetColor(), 0xFFFFFFFFu);
    ASSERT_TRUE(pkWindow->ShowSlot(4, EnchantView(60004, -1, "お守り"), -1));
    EXPECT_EQ(pkWindow->GetRateNumber()->GetColor(), 0xFFFFFF00u);
    // A default view empties the slot, and the rate must then turn white again.
    ASSERT_TRUE(pkWindow->ShowSlot(4, EnchantSlotView(), -1));
    EXPECT_EQ(pkWindow->GetRateNumber()->GetColor(), 0xFFFFFFFFu);
    // Slots outside the window's are refused.
    EXPECT_FALSE(pkWindow->ShowSlot(5, EnchantSlotView(), -1));
    // Slot 4 exists among the work slots but not in an offer column. The next line refuses column
    // 3, as the offer columns are 0 to 2.
    EXPECT_FALSE(pkWindow->ShowSlot(4, EnchantSlotView(), 0));
    EXPECT_FALSE(pkWindow->ShowSlot(0, EnchantSlotView(), 3));
}

TEST_F(EnchantWindow, TheRateShowsDashesForNoRateAndTheExecuteButtonFollowsTheFlag)
{
    RvUI_Window_Enchant* pkWindow = OpenEnchant();
    ASSERT_NE(pkWindow, nullptr);
    // Before any rate is given the display has three dashes; ShowRate with -1 below gives two.
    EXPECT_EQ(EnchantRate(*pkWindow), "---%");
    struct Case
    {
        int32_t iRate;
        bool bEnable;
        const char* pcText;
        uint32_t uiCaption;
    };
    // The caption colour follows the rate and the button follows the flag. A rate of -1 greys the
    // caption even with the button enabled, while 0 is a real rate that keeps the normal colour
    // even with the button disabled.
    const Case akCases[] = {
        {42, true, "42%", 0xFFFFB2FFu},
        {-1, true, "--%", 0xFF808080u},
        {0, false, "0%", 0xFFFFB2FFu},
    };
    for (const Case& k : akCases) {
        pkWindow->ShowRate(k.iRate, k.bEnable);
        EXPECT_EQ(EnchantRate(*pkWindow), k.pcText) << k.iRate;
        EXPECT_EQ(EnchantColor(pkWindow->GetRateCaption(), GFC_Control_Label_Color_Text_Default), k.uiCaption)
            << k.iRate;
        EXPECT_EQ(pkWindow->GetExecuteButton()->IsEnabledButton(), k.bEnable) << k.iRate;
    }
    // The index is the one GetButton takes, so this switches the confirm button and not the
    // execute button.
    pkWindow->EnableButton(1, false);
    EXPECT_FALSE(pkWindow->GetButton(1)->IsEnabled());
    pkWindow->EnableButton(1, true);
    EXPECT_TRUE(pkWindow->GetButton(1)->IsEnabled());
}

TEST_F(EnchantWindow, GuidanceCodesChooseTheRowsTexts)
{
    RvUI_Window_Enchant* pkWindow = OpenEnchant();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iMode;
        int32_t iCode;
        const char* pcText;
    };
    // The same code reads differently by mode: 2 says the work can be executed in modes 1 and 8,
    // but in mode 5 that the other side is awaited. The word filled in repeats every three modes,
    // so 2, 5 and 8 all say 付与. A code without a text in the mode's row clears the label.
    const Case akCases[] = {
        {2, 0, "付与する品を置いてください"},
        {2, 1, "結果を選んでください"},
        {1, 2, "強化を実行できます"},
        {2, 3, ""},
        {5, 2, "相手の付与を待っています"},
        {3, 3, "確認してください"},
        {6, 0, ""},
        {6, 4, "依頼人の確認を待っています"},
        {8, 5, "依頼人が確認しました"},
        {8, 2, "付与を実行できます"},
    };
    for (const Case& k : akCases) {
        // The mode has to be set first, because the code is looked up in that mode's row.
        ASSERT_TRUE(pkWindow->SetMode(k.iMode));
        pkWindow->SetGuidance(k.iCode);
        EXPECT_EQ(EnchantText(pkWindow->GetGuidanceLabel()), k.pcText) << k.iMode << " " << k.iCode;
    }
}

TEST_F(EnchantWindow, TheDecorationsPulseBetweenClearAndOpaque)
{
    RvUI_Window_Enchant* pkWindow = OpenEnchant();
    ASSERT_NE(pkWindow, nullptr);
    const float fStart = pkWindow->GetDecorationAlpha();
    // The argument is a running time, not a step: the next call passes 1001 and moves the pulse by
    // one unit only.
    pkWindow->Animate(1000.0f);
    EXPECT_EQ(pkWindow->GetDecorationAlpha(), 0.0f) << "a long step clamps at 0 and turns";
    pkWindow->Animate(1001.0f);
    // One unit after the turn at 0 the alpha has risen by 0.4 of the full range, 0.4 * 255 = 102.
    EXPECT_NEAR(pkWindow->GetDecorationAlpha(), 0.4f * 255.0f, 0.01f);
    // The decoration carries the same alpha in its image colour over white: 102 is 0x66, so the
    // colour is 0x66FFFFFF.
    EXPECT_EQ(EnchantColor(pkWindow->GetDecoration(0), GFC_Control_Image_Color_Bitmap_Default),
              (static_cast<uint32_t>(0.4f * 255.0f) << 24) | 0xFFFFFFu);
    (void)fStart;
}

class EnchantInventoryWindow : public WindowTest
{
};

TEST_F(EnchantInventoryWindow, StandsFixedRightOfTheEnchantWindowWithoutTheInventorysTotals)
{
    PrepareEnchantInventory(*this);
    // Registered before the window opens, for the title icon whose layer 1 is expected below to
    // hold a bitmap 32 pixels wide.
    Image(61011, 32, 32, 0xFFC08040u);
    RegisterListedWindow("RvUI_Window_EnchantInventory");
    auto* pkWindow =
        KvUI_Cast<RvUI_Window_EnchantInventory>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_ENCHANT_INVENTORY)));
    Frame();
    ASSERT_NE(pkWindow, nullptr);
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    // The same band as the enchant window's, 422 pixels further right: 564 + 422 = 986 on a screen
    // 1920 wide. The two placements have to change together, or the windows overlap or drift
    // apart.
    EXPECT_EQ(pkWindow->GetScreenOrigin().x, (iWidth - 792) / 2 + 422);
    EXPECT_EQ(pkWindow->GetScreenOrigin().y, (iHeight - 327) / 2);
    EXPECT_FALSE(pkWindow->IsMovable());
    EXPECT_EQ(pkWindow->GetBackgroundColor(), 0xF000253Cu);
    // The total boxes still exist and can be fetched; only the controls around them are hidden.
    EXPECT_FALSE(pkWindow->GetTotalBox(0)->GetParentCtrl()->IsVisible());
    EXPECT_FALSE(pkWindow->GetTotalBox(1)->GetParentCtrl()->IsVisible());
    ASSERT_NE(pkWindow->GetTitleIcon(), nullptr);
    EXPECT_NE(pkWindow->GetTitleIcon()->GetLayerBitmap(1), nullptr);
    EXPECT_EQ(pkWindow->GetTitleIcon()->GetLayerBitmap(1)->GetWidth(), 32);
    // The fifty cells are the base's.
    EXPECT_NE(pkWindow->GetSlotIcon(49), nullptr);
}

} // namespace
} // namespace window_test
