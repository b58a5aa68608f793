// The shop's try-on window (260): the status texts it builds from the task's record, the slot icons, the status
// panel its fifth image button folds out, the buttons' hover looks and its place beside the shop window.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Fitting.h"

#include <algorithm>
#include <cstring>

namespace window_test {
namespace {

// Loads the two button texts and the pictures the window draws. The screen sample and the fixture
// both use it, so a changed size or id shows in both. The slot frame's 186 by 112 fits the grid
// the slot test measures: five columns and three rows 37 apart plus one pixel, 5 * 37 + 1 and 3 *
// 37 + 1.
void PrepareFitting(WindowTest& kTest)
{
    kTest.GfcTexts({{70000, "試着終了"}, {70001, "購入"}});
    kTest.Image(RvUI_Window_Shop_Fitting::IMAGE_BUTTON, 45, 48, 0xFF30506Cu);
    kTest.Image(RvUI_Window_Shop_Fitting::IMAGE_BUTTON_OVERLAY, 45, 48, 0x80A0C0E0u);
    kTest.Image(RvUI_Window_Shop_Fitting::IMAGE_TURN_BUTTON, 45, 48, 0xFF30506Cu);
    kTest.Image(RvUI_Window_Shop_Fitting::IMAGE_TURN_OVERLAY, 45, 48, 0x80E0C0A0u);
    kTest.Image(RvUI_Window_Shop_Fitting::IMAGE_STATUS_OVERLAY, 45, 48, 0x80C0E0A0u);
    kTest.Image(RvUI_Window_Shop_Fitting::IMAGE_SLOT_FRAME, 186, 112, 0xFF1C3A50u);
    kTest.Image(62031, 256, 19, 0xFF2A4A60u);
    kTest.Image(62030, 32, 32, 0xFFC08040u);
}

// The record behind both the screen sample and the expected row texts; changing a value here means
// changing the table in the status row test.
RvShopFittingStatus SampleFittingStatus()
{
    RvShopFittingStatus kStatus;
    std::strcpy(kStatus.name, "アキラ");
    kStatus.level = 42;
    kStatus.gender = 1;
    kStatus.alignment = 2;
    kStatus.hp = 1234;
    kStatus.hpMax = 5000;
    kStatus.mp = 80;
    kStatus.mpMax = 120;
    // Each pair is base value, then bonus. The bonus cycles through 3, 0 and -3 so that all three
    // signs get formatted. Pair i shows in row i + 6: pair 11 is 21 with -3, which row 17 prints
    // as a sum of 18.
    for (int i = 0; i < 12; ++i) {
        kStatus.parameters[i][0] = 10 + i;
        kStatus.parameters[i][1] = i % 3 == 0 ? 3 : i % 3 == 1 ? 0 : -3;
    }
    return kStatus;
}

void FillFitting(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_Shop_Fitting>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetCharacterStatus(SampleFittingStatus());
    // Fills slots 0, 4, 8 and 12, so every row of the grid has an icon and empty slots remain
    // beside them.
    for (int i = 0; i < 15; i += 4)
        pkWindow->SetSlotIcon(62030, i);
    // The status panel starts hidden, so the sample sends button 5's press itself to have the
    // panel in the picture. param[0] is the button's number.
    GMessage kMessage;
    kMessage.id = KVUI_MID_BUTTON_EXEC;
    kMessage.param[0] = 5;
    kMessage.param[1] = 1;
    pkWindow->HandleMessage(kMessage);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Shop_Fitting, &PrepareFitting, &FillFitting);

class ShopFittingWindow : public WindowTest
{
protected:
    // Texts and images are set up before the window opens. The cast can give null, so each test
    // asserts the pointer before using it.
    RvUI_Window_Shop_Fitting* OpenFitting()
    {
        PrepareFitting(*this);
        RegisterListedWindow("RvUI_Window_Shop_Fitting");
        const int32_t iHandle = Open(RvUI_Window_Shop_Fitting::WINDOW_ID);
        Frame();
        return KvUI_Cast<RvUI_Window_Shop_Fitting>(KvUI_GFCManager::GetCtrl(iHandle));
    }

    // A missing label reads as "?", so the comparison fails instead of dereferencing null. The row
    // loop relies on this, as it compares the text before it asserts the label.
    static std::string FittingText(const KvUI_LabelCtrl* pkLabel)
    {
        return pkLabel ? GString(pkLabel->GetText()).ToUtf8() : "?";
    }
};

TEST_F(ShopFittingWindow, TheStatusRowsShowTheRecordAsTheWindowFormatsIt)
{
    RvUI_Window_Shop_Fitting* pkWindow = OpenFitting();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetCharacterStatus(SampleFittingStatus());
    EXPECT_EQ(FittingText(pkWindow->GetNameLabel()), "アキラ");
    // Rows are 12 apart starting at 7, plus 12 for each extra gap above them: row 12 has three
    // gaps, 7 + 11 * 12 + 3 * 12 = 175.
    const struct
    {
        int row;
        const char* value;
        int y;
    } kCases[] = {
        {1, "42", 7},           // level as "%d"
        {2, "♀", 19},           // gender 1
        {3, "CHAOS", 31},       // alignment 2
        {4, " 1234/ 5000", 55}, // five places each, after the first extra gap
        {5, "   80/  120", 67},
        {6, "13(10＋ 3)", 91},   // base 10 bonus 3: the sum first
        {7, "11(11± 0)", 103},   // no bonus
        {8, " 9(12－ 3)", 115},  // bonus -3: 12 - 3 shown with the minus
        {12, "19(16＋ 3)", 175}, // after the third extra gap
        {17, "18(21－ 3)", 235},
    };
    for (const auto& kCase : kCases) {
        SCOPED_TRACE(kCase.row);
        EXPECT_EQ(FittingText(pkWindow->GetValueLabel(kCase.row)), kCase.value);
        ASSERT_NE(pkWindow->GetValueLabel(kCase.row), nullptr);
        EXPECT_EQ(pkWindow->GetValueLabel(kCase.row)->GetRect().top, kCase.y);
        EXPECT_EQ(pkWindow->GetValueLabel(kCase.row)->GetRect().left, 41);
    }
    // The formatter is static and needs no window. The sum is padded to two places, and a negative
    // bonus appears as its magnitude behind the minus sign.
    EXPECT_EQ(RvUI_Window_Shop_Fitting::FormatParameter(12, 3), "15(12＋ 3)");
    EXPECT_EQ(RvUI_Window_Shop_Fitting::FormatParameter(12, -3), " 9(12－ 3)");
    EXPECT_EQ(FittingText(static_cast<KvUI_LabelCtrl*>(Find("ShopFitting/Status/Caption17"))), "魔防");
}

TEST_F(ShopFittingWindow, SlotIconsAreSetAndClearedAndASlotOutsideIsIgnored)
{
    RvUI_Window_Shop_Fitting* pkWindow = OpenFitting();
    ASSERT_NE(pkWindow, nullptr);
    // Slots count along rows of five, so 14 = 2 * 5 + 4 is the last one.
    GImageCtrl* pkSlot = pkWindow->GetSlot(14);
    ASSERT_NE(pkSlot, nullptr);
    // Row 2, column 4 inside the frame.
    EXPECT_EQ(pkSlot->GetRect().left, 1 + 37 * 4);
    EXPECT_EQ(pkSlot->GetRect().top, 1 + 37 * 2);
    EXPECT_EQ(pkSlot->GetBitmap(), nullptr);
    pkWindow->SetSlotIcon(62030, 14);
    EXPECT_NE(pkSlot->GetBitmap(), nullptr);
    // Icon id 0 empties the slot. The loop below needs this, since it expects no bitmap in any
    // slot.
    pkWindow->SetSlotIcon(0, 14);
    EXPECT_EQ(pkSlot->GetBitmap(), nullptr);
    // 15 and -1 lie just outside the valid 0 to 14; neither may land in a neighbouring slot.
    pkWindow->SetSlotIcon(62030, 15);
    pkWindow->SetSlotIcon(62030, -1);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(pkWindow->GetSlot(i)->GetBitmap(), nullptr) << i;
    pkWindow->SetAvatarTexture(nullptr);
    EXPECT_EQ(pkWindow->GetAvatarView()->GetBitmap(), nullptr);
}

TEST_F(ShopFittingWindow, TheStatusButtonFoldsThePanelAndTheButtonsShowTheirHoverLooks)
{
    RvUI_Window_Shop_Fitting* pkWindow = OpenFitting();
    ASSERT_NE(pkWindow, nullptr);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // A 1280 by 720 screen gives left 507 and top 57. On screens lower than 606 the top stays at 0
    // rather than going negative.
    EXPECT_EQ(pkWindow->GetRect().left, iScreenWidth - 256 - 517);
    EXPECT_EQ(pkWindow->GetRect().top, std::max(0, (iScreenHeight - 606) / 2));
    EXPECT_FALSE(pkWindow->GetStatusPanel()->IsVisible());
    EXPECT_FALSE(pkWindow->GetButton(2)->IsVisible());
    EXPECT_FALSE(pkWindow->GetButton(3)->IsVisible());
    ASSERT_TRUE(Click("ShopFitting/Button5"));
    Settle();
    EXPECT_TRUE(pkWindow->GetStatusPanel()->IsVisible());
    TakeEvents();
    // The same button folds the panel away again.
    ASSERT_TRUE(Click("ShopFitting/Button5"));
    Settle();
    EXPECT_FALSE(pkWindow->GetStatusPanel()->IsVisible());
    // The text button's press is the task's control event; the panel stays as it was.
    ASSERT_TRUE(Click("ShopFitting/ButtonBar/Button1"));
    Settle();
    EXPECT_FALSE(pkWindow->GetStatusPanel()->IsVisible());

    auto* pkButton = static_cast<GImageCtrl*>(pkWindow->GetButton(4));
    // The order matters, as each message follows on from the look before it. Releasing the button
    // returns to the hover look at -16, not to 0; only leaving resets it.
    const struct
    {
        uint16_t message;
        int y;
    } kLooks[] = {{KVUI_MID_IMGBTN_ENTER, -16},
                  {KVUI_MID_IMGBTN_DOWN, -32},
                  {KVUI_MID_IMGBTN_UP, -16},
                  {KVUI_MID_IMGBTN_LEAVE, 0}};
    for (const auto& kLook : kLooks) {
        GMessage kMessage;
        kMessage.id = kLook.message;
        kMessage.param[0] = 4;
        kMessage.param[1] = 1;
        pkWindow->HandleMessage(kMessage);
        EXPECT_EQ(pkButton->GetImageOrigin().y, kLook.y) << kLook.message;
        // Button 5 must keep its origin, which shows that the look changes only for the button
        // named in param[0].
        EXPECT_EQ(static_cast<GImageCtrl*>(pkWindow->GetButton(5))->GetImageOrigin().y, 0);
    }
}

} // namespace
} // namespace window_test
