// The direct trade's windows on their own: the trade window (283) with its two sides and step displays, the
// confirmation window (286) that holds it, the rental inventory (285), and the two-sided trade sheet (206) whose
// controls a task reaches by address.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PropertyCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewTrade.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewTrade_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_RentalInventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Trade.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace window_test {
namespace {

// A null pointer or a control that is not a label reads as "", the same as a label without text.
std::string DirectTradeText(const GCtrl* pkLabel)
{
    const GLabelCtrl* pkText = dynamic_cast<const GLabelCtrl*>(pkLabel);
    return pkText ? GString(pkText->GetText()).ToUtf8() : "";
}

// The colour is read from the label's property store, where it is kept as a number. A property
// that was never set gives 0, which is also the value of full transparency.
uint32_t DirectTradeLabelColor(KvUI_LabelCtrl* pkLabel)
{
    const GPropertyValue* pkValue = pkLabel->Properties().Find(GFC_Control_Label_Color_Text_Default);
    return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
}

// Here 0 stands both for a missing property and for the transparent inner colour that a locked
// side's panel is expected to take.
uint32_t DirectTradeBoxColor(GImageCtrl* pkBox)
{
    const GPropertyValue* pkValue = pkBox->Properties().Find(GFC_Control_Image_Color_Inner);
    return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
}

// Taking the window's origin away makes the result independent of the screen size, so the tests
// can compare against fixed layout numbers although the windows are centred.
GPoint DirectTradeOffset(const GCtrl* pkControl, const GCtrl* pkWindow)
{
    const GPoint kAt = pkControl->GetScreenOrigin();
    const GPoint kOrigin = pkWindow->GetScreenOrigin();
    return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
}

// ---- samples

void PrepareNewTrade(WindowTest& kTest)
{
    // One set of texts serves the trade window and its confirmation, because the tests open the
    // second over the first.
    kTest.GfcTexts({{15011, "トレード"},
                    {15012, "キャンセル"},
                    {15100, "トレード"},
                    {15102, "アイテムを置いてください"},
                    {15103, "相手が選択中"},
                    {15104, "ロックする"},
                    {15105, "相手を待っています"},
                    {15106, "トレードできます"},
                    {15107, "ロック済み"},
                    {18000, "はい"},
                    {18001, "いいえ"},
                    {18100, "トレードを確定しますか？"}});
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_NewTrade::IMAGE_TRADE_BUTTON, 88, 112, 0xFF3070A0u);
    // Six images, 60001 to 60006, get a lighter colour step by step so that slots can be told
    // apart in a picture. The last is 0xFFE0B080, so no colour channel runs over into its
    // neighbour.
    for (int i = 0; i < 6; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
}

// Builds a side with a name, thirty-slot layout untouched by items, and totals of 0. The tests
// then overwrite just the slots they care about.
std::unique_ptr<TradeSideView> EmptyTradeSide(const char* pcName)
{
    std::unique_ptr<TradeSideView> spView(new TradeSideView());
    std::memset(spView.get(), 0, sizeof(TradeSideView));
    // snprintf cuts a name that is too long for the array and still terminates it.
    std::snprintf(spView->name, sizeof(spView->name), "%s", pcName);
    for (TradeSlotView& kSlot : spView->slots) {
        kSlot.iconId = -1;
        // The count must be -1 and not 0, which the memset left: the slot test expects a number
        // badge for any count from 0 up.
        kSlot.count = -1;
        kSlot.usable = 1;
    }
    return spView;
}

void FillNewTrade(WindowTest&, int32_t iHandle)
{
    RvUI_Window_NewTrade* pkWindow = KvUI_Cast<RvUI_Window_NewTrade>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    std::unique_ptr<TradeSideView> spOwn = EmptyTradeSide("アオイ");
    std::unique_ptr<TradeSideView> spPartner = EmptyTradeSide("カズマ");
    // The own side fills slots 0 to 3 with counts 1 to 4. The partner's items are spread over
    // slots 0, 3, 6 and 9 with icons 60003, 60004, 60005 and 60003; slot 0 has no number, the
    // others show 10, 20 and 30.
    for (int i = 0; i < 4; ++i) {
        spOwn->slots[i].iconId = 60001 + i;
        spOwn->slots[i].count = i + 1;
        spPartner->slots[i * 3].iconId = 60003 + i % 3;
        spPartner->slots[i * 3].count = i == 0 ? -1 : 10 * i;
    }
    // Slot 3 is one of the partner's filled slots, so the highlight lies over an item.
    spPartner->slots[3].highlighted = 1;
    spOwn->firstTotal = 12500;
    spPartner->secondTotal = 1234567;
    pkWindow->SetOwnSide(*spOwn);
    pkWindow->SetPartnerSide(*spPartner, false);
    pkWindow->SetOwnStep(0);
    // The partner's step 0 copies the name from the view to the label, so it has to follow
    // SetPartnerSide; step 1 then shows the partner as locked. Going straight to step 1 would
    // leave the name as opening set it.
    pkWindow->SetPartnerStep(0);
    pkWindow->SetPartnerStep(1);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_NewTrade, &PrepareNewTrade, &FillNewTrade);
WINDOW_SCREEN_SAMPLE(RvUI_Window_NewTrade_Confirm, &PrepareNewTrade);

void PrepareRentalInventory(WindowTest& kTest)
{
    // 15011 and 15012 carry other words here than in PrepareNewTrade, so a test should prepare one
    // of the two windows, not both.
    kTest.GfcTexts({{17101, "レンタル倉庫"},
                    {17103, "アイテムを預けますか？"},
                    {17104, "預けられるアイテムがありません"},
                    {15011, "預ける"},
                    {15012, "やめる"}});
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_RentalInventory::IMAGE_SLOT_FRAME, 37, 37, 0xFF20303Cu);
    for (int i = 0; i < 3; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF8A6A4Au + 0x00101010u * static_cast<uint32_t>(i));
}

// The bag as the task shows it: every slot its empty look, three of them an item that may be deposited.
void FillRentalInventory(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_RentalInventory>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // The window opens in its other mode, with the first choice disabled; true switches to the
    // deposit question and enables that choice.
    pkWindow->SetMode(true);
    for (int i = 0; i < 50; ++i)
        if (KvUI_IconCtrl* pkIcon = pkWindow->GetSlotIcon(i)) {
            KvUI_IconEventData kData;
            // The event data is built anew for each slot, so the picture and click setting of the
            // first three cannot pass on to slots 3 to 49, which get the base colour alone.
            kData.SetBaseColor(0xFF1A2530u);
            if (i < 3) {
                KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(60001 + i);
                kData.SetImage(pkImage);
                kData.SetClickEnable(1);
            }
            pkIcon->ApplyIconEventData(kData);
        }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_RentalInventory, &PrepareRentalInventory, &FillRentalInventory);

void PrepareTradeSheet(WindowTest& kTest)
{
    kTest.BitmapFontImages();
}

void FillTradeSheet(WindowTest&, int32_t iHandle)
{
    RvUI_Window_Trade* pkWindow = KvUI_Cast<RvUI_Window_Trade>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    // What a task would write through the addresses: the captions of both panels.
    for (int p = 0; p < 2; ++p) {
        // The address names the window, the label kind and sub id 0, which is a panel's caption.
        GCD kCaption(iHandle, RvUI_TradeCtrl::GCD_LABEL, 0);
        // This word picks the panel: 0 the own one, 1 the other. It has to be written, since its
        // default of -1 leads to the other panel.
        kCaption.m_iReserved2 = p;
        // The lookup may return null or a control of another type; the cast turns both into null
        // and the caption is skipped.
        if (GLabelCtrl* pkLabel = dynamic_cast<GLabelCtrl*>(pkWindow->GetControlByGCD(kCaption)))
            pkLabel->SetText(p == 0 ? u"自分のアイテム" : u"相手のアイテム");
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Trade, &PrepareTradeSheet, &FillTradeSheet);

// ---- the trade window

class NewTradeWindow : public WindowTest
{
protected:
    // The confirmation is registered along with the trade window but not opened, so a test can
    // open it later over the trade.
    RvUI_Window_NewTrade* OpenTrade()
    {
        PrepareNewTrade(*this);
        RegisterListedWindow("RvUI_Window_NewTrade");
        RegisterListedWindow("RvUI_Window_NewTrade_Confirm");
        return KvUI_Cast<RvUI_Window_NewTrade>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_NEW_TRADE)));
    }
};

TEST_F(NewTradeWindow, ItStandsAboveTheInventoryWithThePartnerOnTheLeft)
{
    RvUI_Window_NewTrade* pkWindow = OpenTrade();
    ASSERT_NE(pkWindow, nullptr);
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    // The window is centred as if it were 590 high although it is 268, which leaves 322 below it
    // for the inventory. On a screen 768 high its top is at 89.
    EXPECT_EQ(pkWindow->GetScreenOrigin(), (GPoint{(iWidth - 787) / 2, (iHeight - 590) / 2}));
    EXPECT_EQ(pkWindow->GetWidth(), 787);
    EXPECT_EQ(pkWindow->GetHeight(), 268);
    // Partner panel at x 0, own panel at x 412; slot i at row i / 10, column i % 10 (frames of 37, icon inset 2).
    for (int iSlot : {0, 9, 15, 29}) {
        // Slot 15 is column 5, row 1: x is 5 + 185 + 2 = 192 and y is 40 + 33 + 37 + 2 = 112. On
        // the own side the same slot is at x 604.
        const GPoint kFrame{5 + (iSlot % 10) * 37 + 2, 40 + 33 + 37 * (iSlot / 10) + 2};
        EXPECT_EQ(DirectTradeOffset(pkWindow->GetSlotIcon(1, iSlot), pkWindow), kFrame) << iSlot;
        EXPECT_EQ(DirectTradeOffset(pkWindow->GetSlotIcon(0, iSlot), pkWindow), (GPoint{kFrame.x + 412, kFrame.y}))
            << iSlot;
        // An icon's address carries the side in its sub id, 0 own and 1 partner, and the slot in
        // its main index; GetSlotIcon takes the two in the same order.
        EXPECT_EQ(pkWindow->GetSlotIcon(0, iSlot)->GetGCD().m_iSubId, 0);
        EXPECT_EQ(pkWindow->GetSlotIcon(1, iSlot)->GetGCD().m_iSubId, 1);
        EXPECT_EQ(pkWindow->GetSlotIcon(1, iSlot)->GetGCD().m_iMainIndex, iSlot);
    }
    EXPECT_EQ(DirectTradeOffset(pkWindow->GetLockButton(), pkWindow), (GPoint{511, 192}));
    EXPECT_EQ(DirectTradeOffset(pkWindow->GetTradeButton(), pkWindow), (GPoint{349, 188}));
    EXPECT_EQ(DirectTradeOffset(pkWindow->GetCancelButton(), pkWindow), (GPoint{691, 219}));
    // The partner's name reads "PC名称" until the first partner step 0 brings the view's name.
    EXPECT_EQ(RvUI_Window_NewTrade::GetCurrent(), pkWindow);
    std::unique_ptr<TradeSideView> spPartner = EmptyTradeSide("カズマ");
    // SetPartnerSide stores the view but leaves the name label alone, so the label still shows the
    // empty name from opening.
    pkWindow->SetPartnerSide(*spPartner, false);
    EXPECT_EQ(DirectTradeText(pkWindow->GetNameLabel(1)), "") << "opening ran step 0 with the empty view";
    // Closing and opening again runs step 0 once more, this time with the stored view. That works
    // because Open hands back the same window object, which the assertion on pkFresh checks.
    pkWindow->Close(nullptr);
    RvUI_Window_NewTrade* pkFresh =
        KvUI_Cast<RvUI_Window_NewTrade>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_NEW_TRADE)));
    ASSERT_EQ(pkFresh, pkWindow);
    EXPECT_EQ(DirectTradeText(pkWindow->GetNameLabel(1)), "カズマ");
    EXPECT_FALSE(pkWindow->GetDimmingOverlay()->IsVisible());
}

TEST_F(NewTradeWindow, SlotsShowTheSideAsTheTaskHandsIt)
{
    RvUI_Window_NewTrade* pkWindow = OpenTrade();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int iSlot;
        int32_t iIcon;
        int32_t iCount;
        uint8_t ucUsable;
        uint8_t ucHighlighted;
        int32_t iOverlay;
        bool bDrag;
        bool bClick;
        const char* pcWhy;
    };
    // The rows separate three rules. The highlight gives overlay 3 and comes before the dark
    // overlay 1 for a slot that is not usable. Clicking follows the usable byte alone. Dragging
    // needs the usable byte and an icon, so slot 3 can be clicked but not dragged.
    const Case akCases[] = {
        {0, 60001, 5, 1, 0, 0, true, true, "plain"},
        {1, 60002, 3, 0, 0, 1, false, false, "not usable: darkened"},
        {2, 60003, 3, 0, 1, 3, false, false, "the highlight wins over the dark overlay"},
        {3, -1, -1, 1, 0, 0, false, true, "an empty slot cannot be dragged even when usable"},
        {4, 60004, -1, 1, 1, 3, true, true, "a changed slot is highlighted"},
    };
    std::unique_ptr<TradeSideView> spView = EmptyTradeSide("カズマ");
    spView->firstTotal = 1234567;
    // A negative total checks that the sign stays in front and is not counted as a digit: -1234
    // becomes "-1,234".
    spView->secondTotal = -1234;
    for (const Case& k : akCases) {
        TradeSlotView& kSlot = spView->slots[k.iSlot];
        kSlot.iconId = k.iIcon;
        kSlot.count = k.iCount;
        kSlot.usable = k.ucUsable;
        kSlot.highlighted = k.ucHighlighted;
        // The colour tags belong to the markup, so the balloon help's plain text is expected
        // without them, as "item 0" for slot 0.
        std::snprintf(kSlot.description, sizeof(kSlot.description), "<color=Red>item</color> %d", k.iSlot);
    }
    KvUI_GFCManager::SetSoundEnabled(true);
    // The pending sound is set to -1 first, so whatever is read afterwards was requested by
    // SetPartnerSide. Its second argument, true, asks for that sound; the samples pass false.
    KvUI_GFCManager::SetPendingSound(-1);
    pkWindow->SetPartnerSide(*spView, true);
    EXPECT_EQ(KvUI_GFCManager::GetPendingSound(), RvUI_Window_NewTrade::SOUND_PARTNER_CHANGE);
    for (const Case& k : akCases) {
        KvUI_IconCtrl* pkIcon = pkWindow->GetSlotIcon(1, k.iSlot);
        EXPECT_EQ(pkIcon->GetOverlayType(), k.iOverlay) << k.pcWhy;
        EXPECT_EQ(pkIcon->Mouse().IsDragEnable(), k.bDrag) << k.pcWhy;
        EXPECT_EQ(pkIcon->Mouse().IsClickEnable(), k.bClick) << k.pcWhy;
        // The badge depends on the count and not on the icon: slot 4 has an icon but a count of
        // -1, so it shows no number.
        EXPECT_EQ(pkIcon->GetNumberBadge() != nullptr, k.iCount >= 0) << k.pcWhy;
        // The help text is compared for slots with an item; the empty slot 3 is left out although
        // its view has a description too.
        if (k.iIcon >= 0) {
            EXPECT_EQ(pkIcon->Mouse().GetBalloonHelp()->GetPlainText().ToUtf8(), "item " + std::to_string(k.iSlot))
                << k.pcWhy;
        }
    }
    EXPECT_EQ(pkWindow->GetSlotIcon(1, 3)->GetBaseColor(), RvUI_Window_NewTrade::EMPTY_SLOT_COLOR);
    EXPECT_EQ(GString(pkWindow->GetTotalBox(1, 0)->GetText().c_str()).ToUtf8(), "1,234,567");
    EXPECT_EQ(GString(pkWindow->GetTotalBox(1, 1)->GetText().c_str()).ToUtf8(), "-1,234");
    // The first index of GetTotalBox is the side, the second the total. Filling side 1 must not
    // write into side 0.
    EXPECT_EQ(GString(pkWindow->GetTotalBox(0, 0)->GetText().c_str()).ToUtf8(), "") << "the own side is untouched";
    // The own side without sound.
    KvUI_GFCManager::SetPendingSound(-1);
    // The same view goes to the own side, so slot 2 must show the same highlight there, but no
    // sound may be requested.
    pkWindow->SetOwnSide(*spView);
    EXPECT_EQ(KvUI_GFCManager::GetPendingSound(), -1);
    EXPECT_EQ(pkWindow->GetSlotIcon(0, 2)->GetOverlayType(), 3);
    Frame();
    SaveScreen("RvUI_Window_NewTrade-slots");
}

TEST_F(NewTradeWindow, TheStepsOfBothSidesDecideTheStatusLineAndTheTradeButton)
{
    RvUI_Window_NewTrade* pkWindow = OpenTrade();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        const char* pcSteps; // the steps as the task reports them: O own, P partner, with the step
        const char* pcStatus;
        uint32_t uiColor;
        bool bTrade;
    };
    // In the table, READY_COLOR goes together with an enabled trade button and STATUS_COLOR with a
    // disabled one.
    const uint32_t Y = RvUI_Window_NewTrade::STATUS_COLOR;
    const uint32_t O = RvUI_Window_NewTrade::READY_COLOR;
    const Case akCases[] = {
        // Both editing.
        {"", "アイテムを置いてください", Y, false},
        // The own lock waits for the partner.
        {"O1", "相手を待っています", Y, false},
        // The partner locked first.
        {"P1", "アイテムを置いてください", Y, false},
        // Both locked, in either order: the trade button is enabled.
        {"O1P1", "トレードできます", O, true},
        {"P1O1", "トレードできます", O, true},
        // The partner's confirmation changes nothing on screen.
        {"O1P1P2", "トレードできます", O, true},
        // The own confirmation with the partner at step 1 waits again.
        {"O1P1O2", "相手を待っています", Y, false},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcSteps);
        // One window runs through all the cases, so it is restored before each; without that, the
        // steps of the case before would carry over.
        pkWindow->OnRestore(nullptr, nullptr);
        ASSERT_EQ(pkWindow->GetOwnStep(), 0);
        // Reads the string in pairs of a side letter and a digit: "O1P1O2" calls own step 1,
        // partner step 1, own step 2. An empty string makes no call, and a lone last letter ends
        // the loop.
        for (const char* pc = k.pcSteps; pc[0] && pc[1]; pc += 2)
            pc[0] == 'O' ? pkWindow->SetOwnStep(pc[1] - '0') : pkWindow->SetPartnerStep(pc[1] - '0');
        // The checks on the panels and the lock button follow from the steps the window reports at
        // the end, so the table needs no columns for them.
        const int32_t iOwn = pkWindow->GetOwnStep();
        const int32_t iPartner = pkWindow->GetPartnerStep();
        EXPECT_EQ(DirectTradeText(pkWindow->GetStatusLine()), k.pcStatus);
        EXPECT_EQ(DirectTradeLabelColor(pkWindow->GetStatusLine()), k.uiColor);
        EXPECT_EQ(pkWindow->GetTradeButton()->IsEnabledButton(), k.bTrade);
        // The button's image is 112 high. An origin of -84 brings rows 84 to 111 into view, the
        // look of the disabled button.
        EXPECT_EQ(pkWindow->GetTradeButton()->GetImageOrigin().y, k.bTrade ? 0 : -84);
        // A locked side's panel turns transparent; the lock button stays pressed and disabled.
        EXPECT_EQ(DirectTradeBoxColor(pkWindow->GetPanel(0)), iOwn >= 1 ? 0u : RvUI_Window_NewTrade::PANEL_COLOR);
        EXPECT_EQ(pkWindow->GetLockButton()->IsChecked(), iOwn >= 1);
        // The lock can be pressed at own step 0 alone; from step 1 on it is checked and takes no
        // second press.
        EXPECT_EQ(pkWindow->GetLockButton()->IsEnabled(), iOwn == 0);
        // The partner's label and box change at step 1 and keep that look at step 2, which is why
        // the test is for 1 or more.
        EXPECT_EQ(DirectTradeText(pkWindow->GetPartnerStatusLabel()), iPartner >= 1 ? "ロック済み" : "相手が選択中");
        EXPECT_EQ(DirectTradeBoxColor(pkWindow->GetPartnerStatusBox()),
                  iPartner >= 1 ? RvUI_Window_NewTrade::PARTNER_LOCKED_BOX_COLOR
                                : RvUI_Window_NewTrade::PARTNER_BOX_COLOR);
    }
    Frame();
    // The picture shows what the last case leaves behind: own step 2 with the partner at step 1.
    SaveScreen("RvUI_Window_NewTrade-ready");
}

TEST_F(NewTradeWindow, TheConfirmationDimsAndDisablesTheTradeWindowWhileItIsOpen)
{
    RvUI_Window_NewTrade* pkTrade = OpenTrade();
    ASSERT_NE(pkTrade, nullptr);
    RvUI_Window_NewTrade_Confirm* pkConfirm =
        KvUI_Cast<RvUI_Window_NewTrade_Confirm>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_NEW_TRADE_CONFIRM)));
    ASSERT_NE(pkConfirm, nullptr);
    // The trade window was open first, and opening the confirmation over it is what shows the
    // overlay and disables it. The test makes no call of its own on the trade window in between.
    EXPECT_TRUE(pkTrade->GetDimmingOverlay()->IsVisible());
    EXPECT_FALSE(pkTrade->IsEnabled());
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    // The confirmation is centred by its own size of 330 by 230; on a 1024 by 768 screen that is
    // (347, 269).
    EXPECT_EQ(pkConfirm->GetScreenOrigin(), (GPoint{(iWidth - 330) / 2, (iHeight - 230) / 2}));
    Frame();
    SaveScreen("RvUI_Window_NewTrade_Confirm-over-trade");
    ASSERT_TRUE(Close(RV_WINDOW_NEW_TRADE_CONFIRM));
    // Closing has to undo both changes, or the trade window would stay dark and unusable after the
    // question is answered.
    EXPECT_FALSE(pkTrade->GetDimmingOverlay()->IsVisible());
    EXPECT_TRUE(pkTrade->IsEnabled());
    EXPECT_FALSE(KvUI_GFCManager::GetInputDisabledFlag()) << "closed, it holds no input back";
}

TEST_F(NewTradeWindow, TheConfirmationWithoutATradeWindowLeavesTheOthersAlone)
{
    PrepareNewTrade(*this);
    RegisterListedWindow("RvUI_Window_NewTrade_Confirm");
    // The test means something only if no trade window is current, so this is asserted before the
    // confirmation opens.
    ASSERT_EQ(RvUI_Window_NewTrade::GetCurrent(), nullptr);
    // With no trade window to dim, opening and closing must still work.
    ASSERT_NE(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_NEW_TRADE_CONFIRM)), nullptr);
    EXPECT_TRUE(Close(RV_WINDOW_NEW_TRADE_CONFIRM));
}

// ---- the rental inventory

class RentalInventoryWindow : public WindowTest
{
};

TEST_F(RentalInventoryWindow, TheModeSetsTheCaptionAndTheFirstChoice)
{
    PrepareRentalInventory(*this);
    RegisterListedWindow("RvUI_Window_RentalInventory");
    RvUI_Window_RentalInventory* pkWindow =
        KvUI_Cast<RvUI_Window_RentalInventory>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_RENTAL_INVENTORY)));
    ASSERT_NE(pkWindow, nullptr);
    // Opening shows the second mode: caption 17104 and a disabled first choice.
    EXPECT_EQ(DirectTradeText(pkWindow->GetCaption()), "預けられるアイテムがありません");
    // The mode governs the first choice; the second is enabled in this mode too, so the window can
    // still be answered.
    EXPECT_FALSE(pkWindow->GetChoice(0)->IsEnabled());
    EXPECT_TRUE(pkWindow->GetChoice(1)->IsEnabled());
    // Takes away the events from opening, so the check after the click sees what the click
    // produced.
    TakeEvents();
    // Click succeeding means that the mouse input was delivered, even to a disabled choice.
    // Whether the choice reacted is read from the events.
    ASSERT_TRUE(Click("RentalInventory/Choices/Choice0"));
    EXPECT_TRUE(TakeEvents().empty()) << "a disabled choice ignores the mouse";
    pkWindow->SetMode(true);
    EXPECT_EQ(DirectTradeText(pkWindow->GetCaption()), "アイテムを預けますか？");
    EXPECT_TRUE(pkWindow->GetChoice(0)->IsEnabled());
    ASSERT_TRUE(Click("RentalInventory/Choices/Choice0"));
    // The earlier TakeEvents left nothing behind, so an event here can come only from what
    // followed: the mode change and this click.
    EXPECT_FALSE(TakeEvents().empty());
    // The grid of the fifty-slot inventory: rows from y 103, icons inset 2 in their frames.
    for (int iSlot : {0, 9, 49}) {
        // Slot 49 is column 9, row 4: x is 333 + 2 = 335 and y is 103 + 148 + 2 = 253.
        EXPECT_EQ(DirectTradeOffset(pkWindow->GetSlotIcon(iSlot), pkWindow),
                  (GPoint{(iSlot % 10) * 37 + 2, 103 + (iSlot / 10) * 37 + 2}));
        EXPECT_EQ(pkWindow->GetSlotIcon(iSlot)->GetGCD().m_iMainIndex, iSlot);
    }
    EXPECT_FALSE(pkWindow->GetDimmingOverlay()->IsVisible());
}

// ---- the two-sided trade sheet

class TradeSheetWindow : public WindowTest
{
protected:
    RvUI_Window_Trade* OpenSheet()
    {
        PrepareTradeSheet(*this);
        RegisterListedWindow("RvUI_Window_Trade");
        return KvUI_Cast<RvUI_Window_Trade>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_TRADE)));
    }
    // The word that picks the panel is written after construction, next to the kind, sub id and
    // main index the constructor takes. The main index defaults to -1, which for a cell address
    // means the last cell.
    static GCD Address(int32_t iHandle, int32_t iKind, int32_t iGroupWord, int32_t iSub, int32_t iMain = -1)
    {
        GCD kGCD(iHandle, iKind, iSub, iMain);
        kGCD.m_iReserved2 = iGroupWord;
        return kGCD;
    }
};

TEST_F(TradeSheetWindow, AddressesReachThePanelsControls)
{
    RvUI_Window_Trade* pkWindow = OpenSheet();
    ASSERT_NE(pkWindow, nullptr);
    const int32_t h = pkWindow->GetHandle();
    RvUI_TradeCtrl* pkOwn = pkWindow->GetOwnPanel();
    RvUI_TradeCtrl* pkOther = pkWindow->GetOtherPanel();
    ASSERT_NE(pkOwn, nullptr);
    ASSERT_NE(pkOther, nullptr);
    KvUI_TableCtrl* pkOwnTable = pkOwn->GetItemTable();
    KvUI_TableCtrl* pkOtherTable = pkOther->GetItemTable();
    // Several rows of the table rest on these thirty cells: 29 is the last valid index, 30 finds
    // nothing and -1 leads to cell 29.
    ASSERT_EQ(pkOwnTable->GetItemCount(0), 30);
    struct Case
    {
        GCD kGCD;
        GCtrl* pkExpected;
        const char* pcWhy;
    };
    // The expected pointers come from the panels' own getters, so the table compares two routes to
    // the same control. The second argument is the kind: 4 is a table, 5 a cell, 6 a panel's
    // button, 7 the button group, 8 a button in it, 9 a value or count text and 10 a label.
    const Case akCases[] = {
        {Address(h, 4, 0, 0), pkOwnTable, "kind 4 with word 0: the own table"},
        {Address(h, 4, -1, 0), pkOtherTable, "the default word -1 picks the other panel"},
        {Address(h, 5, 0, 0, 7), pkOwnTable->GetCellByIndex(7), "a cell by its running index"},
        {Address(h, 5, 1, 0, 29), pkOtherTable->GetCellByIndex(29), "the last cell"},
        {Address(h, 5, 1, 0, -1), pkOtherTable->GetCellByIndex(29), "main index -1: the last cell"},
        {Address(h, 5, 0, 0, 30), nullptr, "no cell 30"},
        {Address(h, 6, 0, 0), pkOwn->GetReturnButton(), "the own return button"},
        {Address(h, 6, 0, 1), pkOwn->GetDecideButton(), "the own decide button"},
        {Address(h, 6, 1, 0), nullptr, "panel 1 has no return button and nothing else knows kind 6"},
        {Address(h, 6, 1, 1), pkOther->GetDecideButton(), "the other decide button"},
        {Address(h, 9, 0, 0), pkOwn->GetValueBox(0)->GetValueText(), "value text 1"},
        {Address(h, 9, 1, 1), pkOther->GetValueBox(1)->GetValueText(), "value text 2"},
        {Address(h, 9, 0, 2), pkOwn->GetCountText(), "the count text"},
        {Address(h, 10, 0, 0), pkOwn->GetCaption(), "the caption"},
        {Address(h, 10, 1, 1), pkOther->GetBarLabel(), "the bar label"},
        {Address(h, 7, 0, 0), pkWindow->GetButtonGroup(), "the button group"},
        {Address(h, 8, 0, 0, 0), pkWindow->GetButtonGroup()->GetButton(0), "the cancel button"},
        {Address(h, 8, 0, 0, 1), nullptr, "no second button"},
    };
    for (const Case& k : akCases)
        EXPECT_EQ(pkWindow->GetControlByGCD(k.kGCD), k.pkExpected) << k.pcWhy;
    // Equal pointers would also come out if both routes returned null, so one cell is checked to
    // exist.
    EXPECT_NE(pkWindow->GetControlByGCD(Address(h, 5, 0, 0, 3)), nullptr);
    EXPECT_EQ(GString(pkOwn->GetValueBox(0)->GetValueText()->GetText().c_str()).ToUtf8(), "0");
    // The panel answers its own size, whatever its contents would need.
    GSize kSize{1, 1};
    // The size starts at 1 by 1, which is not the expected answer, so the result shows that the
    // panel wrote it.
    EXPECT_TRUE(pkOther->CalcPreferredSize(kSize, 0));
    EXPECT_EQ(kSize, (GSize{370, 186}));
    Frame();
    SaveScreen("RvUI_Window_Trade-addresses");
}

TEST_F(TradeSheetWindow, TheDecisionsAreClearedWhenItCloses)
{
    RvUI_Window_Trade* pkWindow = OpenSheet();
    ASSERT_NE(pkWindow, nullptr);
    // These pointers are used again after the window has been closed and reopened, so the test
    // relies on the window keeping its panels and buttons across that.
    KvUI_ButtonCtrl* pkOwn = pkWindow->GetOwnPanel()->GetDecideButton();
    KvUI_ButtonCtrl* pkOther = pkWindow->GetOtherPanel()->GetDecideButton();
    EXPECT_FALSE(pkOther->IsEnabled()) << "the other side's decision is only shown";
    EXPECT_TRUE(pkOwn->IsCheckMode());
    // A press of the own decide button keeps it checked and reports its address.
    KvUI_GFCManager::SetSoundEnabled(true);
    // The sound and the event list are both cleared before the click, so what is checked
    // afterwards belongs to it.
    KvUI_GFCManager::SetPendingSound(-1);
    TakeEvents();
    ASSERT_TRUE(Click(pkOwn));
    EXPECT_TRUE(pkOwn->IsChecked());
    EXPECT_EQ(KvUI_GFCManager::GetPendingSound(), 1013);
    bool bReported = false;
    // A click may leave more than one event, so the list is searched for one with the address of
    // the own decide button: kind 6, sub id 1, panel word 0.
    for (const UiEventRecord& kEvent : Events())
        bReported =
            bReported || (kEvent.kGCD.m_iKind == 6 && kEvent.kGCD.m_iSubId == 1 && kEvent.kGCD.m_iReserved2 == 0);
    EXPECT_TRUE(bReported);
    // The task shows the other side's decision and switches the own button's mouse off.
    pkOther->SetCtrlFlags(pkOther->GetFlagWord1() & ~GFC_CF_DISABLED, pkOther->GetFlagWord2());
    pkOther->SetCheck(true);
    // Together with the two lines above, this puts both buttons into a state that differs from the
    // opening one, so the checks after reopening have something to find reset.
    pkOwn->Mouse().SetMouseEnable(false);
    ASSERT_TRUE(Close(RV_WINDOW_TRADE));
    ASSERT_NE(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_TRADE)), nullptr);
    // Four things must be back at their start: the own button unchecked with its mouse on, and the
    // other side's unchecked and disabled again. Otherwise a new trade would begin with the last
    // one's decisions.
    EXPECT_FALSE(pkOwn->IsChecked());
    EXPECT_TRUE(pkOwn->Mouse().IsMouseEnable());
    EXPECT_FALSE(pkOther->IsChecked());
    EXPECT_FALSE(pkOther->IsEnabled());
}

} // namespace
} // namespace window_test
