// The character status gauges: the party window (window 3) with its four member blocks, the player and the
// target windows; the blocks' gauges, addresses, highlight and hover, the member count and the row clicks.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BICharacterStatusOfParty.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BICharacterStatusOfPlayer.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BICharacterStatusOfTarget.h"
#include "client/app/RvTaskTypes.h"

#include <gfc/GDraw.h>

#include <string>
#include <vector>

namespace window_test {
namespace {

void PrepareStatus(WindowTest& kTest)
{
    kTest.Image(62018, 40, 1, 0xFF5A8AA0u);
    // The gauges' overlay: clear, so that the bars show.
    kTest.Image(62028, 120, 9, 0x00000000u);
}

// A control update of a gauge of a member row: value and maximum.
void SendGauge(int32_t iHandle, int32_t iRow, int32_t iGauge, int32_t iValue, int32_t iMaximum)
{
    GCD kGCD(iHandle, KvUI_PointBarCtrl::GCD_KIND, iGauge);
    kGCD.m_iReserved2 = iRow;
    KvUI_PointBarEventData* pkData = new KvUI_PointBarEventData();
    pkData->SetMaximum(iMaximum);
    pkData->SetValue(iValue);
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(17, kGCD, pkData), false);
}

void SendName(int32_t iHandle, int32_t iRow, const char16_t* pcName)
{
    GCD kGCD(iHandle, KvUI_LabelCtrl::GCD_KIND, 0);
    kGCD.m_iReserved2 = iRow;
    KvUI_LabelEventData* pkData = new KvUI_LabelEventData();
    pkData->SetText(pcName);
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(14, kGCD, pkData), false);
}

void FillParty(WindowTest& kTest, int32_t iHandle)
{
    KvUI_GFCManager::PostEventMessage(new KvUI_GameEvent(27, 3), false);
    const char16_t* apcNames[3] = {u"アキラ", u"ユウキ", u"ハルカ"};
    const int32_t aiValues[3][4] = {{820, 1000, 300, 300}, {120, 1000, 40, 300}, {400, 1000, 150, 300}};
    for (int32_t iRow = 0; iRow < 3; ++iRow) {
        SendName(iHandle, iRow, apcNames[iRow]);
        SendGauge(iHandle, iRow, 0, aiValues[iRow][0], aiValues[iRow][1]);
        SendGauge(iHandle, iRow, 1, aiValues[iRow][2], aiValues[iRow][3]);
    }
    kTest.Settle();
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_BICharacterStatusOfParty, &PrepareStatus, &FillParty);

// The player's and the target's status windows, which the field builds itself (no window id names them).
template <class Window> int32_t OpenStatus(WindowTest& kTest)
{
    auto* pkWindow = new Window();
    const int32_t iHandle = RvUI_InterfaceManager::RegisterWindow(pkWindow, 0, nullptr, nullptr, false);
    pkWindow->Release();
    if (iHandle) {
        SendName(iHandle, 0, u"アキラ");
        SendGauge(iHandle, 0, 0, 820, 1000);
        SendGauge(iHandle, 0, 1, 300, 300);
        kTest.Settle();
    }
    return iHandle;
}
WINDOW_SCREEN_UNLISTED(RvUI_Window_BICharacterStatusOfPlayer, &PrepareStatus,
                       &OpenStatus<RvUI_Window_BICharacterStatusOfPlayer>);
WINDOW_SCREEN_UNLISTED(RvUI_Window_BICharacterStatusOfTarget, &PrepareStatus,
                       &OpenStatus<RvUI_Window_BICharacterStatusOfTarget>);

class StatusWindows : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        PrepareStatus(*this);
        RegisterListedWindow("RvUI_Window_BICharacterStatusOfParty");
    }
    RvUI_Window_BICharacterStatusOfParty* OpenParty()
    {
        m_iHandle = Open(RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY);
        return KvUI_Cast<RvUI_Window_BICharacterStatusOfParty>(KvUI_GFCManager::GetCtrl(m_iHandle));
    }
    void Post(KvUI_UIEvent* pkEvent)
    {
        KvUI_GFCManager::PostEventMessage(pkEvent, false);
        Settle();
    }
    static GInputMessage Mouse(uint16_t usId, int iX, int iY, int iButton = 0)
    {
        GInputMessage kInput;
        kInput.id = usId;
        kInput.x = iX;
        kInput.y = iY;
        kInput.button = iButton;
        return kInput;
    }
    // The widest fill of the colour drawn inside the control in the last frame.
    int DrawnWidth(GCtrl* pkControl, uint32_t uiColor)
    {
        Frame();
        GPoint kOrigin = Middle(pkControl);
        kOrigin.x -= pkControl->GetWidth() / 2;
        kOrigin.y -= pkControl->GetHeight() / 2;
        int iWidest = 0;
        for (const GDrawOp& kOp : Host().Display().GetDrawContext().Operations()) {
            if (kOp.color != uiColor || kOp.rect.top < kOrigin.y || kOp.rect.top >= kOrigin.y + pkControl->GetHeight())
                continue;
            if (kOp.rect.left < kOrigin.x || kOp.rect.left >= kOrigin.x + pkControl->GetWidth())
                continue;
            iWidest = std::max(iWidest, kOp.rect.right - kOp.rect.left + 1);
        }
        return iWidest;
    }

    int32_t m_iHandle = 0;
};

TEST_F(StatusWindows, TheMemberCountShowsItsRowsAndSizesTheWindow)
{
    RvUI_Window_BICharacterStatusOfParty* pkParty = OpenParty();
    ASSERT_NE(pkParty, nullptr);
    // Built with one member: all four blocks, a window of one row.
    EXPECT_EQ(pkParty->GetWidth(), 162);
    EXPECT_EQ(pkParty->GetHeight(), 37);
    for (int32_t iRow = 0; iRow < 4; ++iRow) {
        ASSERT_NE(pkParty->GetMemberStatusCtrl(iRow), nullptr);
        EXPECT_EQ(pkParty->GetMemberStatusCtrl(iRow)->GetHeight(), 37);
    }
    EXPECT_EQ(pkParty->GetMemberStatusCtrl(4), nullptr);
    struct Case
    {
        int32_t iCount;
        int32_t iShown;
    } const akCases[] = {{0, 0}, {2, 2}, {4, 4}, {9, 4}, {-1, 0}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iCount);
        Post(new KvUI_GameEvent(27, kCase.iCount));
        EXPECT_EQ(pkParty->GetWidth(), 162);
        EXPECT_EQ(pkParty->GetHeight(), kCase.iShown * 37);
        for (int32_t iRow = 0; iRow < 4; ++iRow)
            EXPECT_EQ(pkParty->GetMemberStatusCtrl(iRow)->IsVisible(), iRow < kCase.iShown) << iRow;
    }
    Post(new KvUI_GameEvent(27, 4));
    // The rows lie one under the other, 37 pixels apart.
    for (int32_t iRow = 0; iRow < 4; ++iRow)
        EXPECT_EQ(pkParty->GetMemberStatusCtrl(iRow)->GetRect().top, 37 * iRow);
}

TEST_F(StatusWindows, TheUpperGaugesColourFollowsItsFillAndNoValueOverrunsTheGauge)
{
    RvUI_Window_BICharacterStatusOfParty* pkParty = OpenParty();
    ASSERT_NE(pkParty, nullptr);
    Post(new KvUI_GameEvent(27, 3));
    RvUI_BICharacterStatusCtrl* pkBlock = pkParty->GetMemberStatusCtrl(2);
    KvUI_PointBarCtrl* pkUpper = pkBlock->GetUpperGauge();
    KvUI_PointBarCtrl* pkLower = pkBlock->GetLowerGauge();
    ASSERT_TRUE(pkUpper && pkLower);
    EXPECT_EQ(pkUpper->GetWidth(), 120);
    EXPECT_EQ(pkUpper->GetHeight(), 9);
    // Inner width 118: below a quarter red, below a half amber, else green; over the maximum the bar is full.
    struct Case
    {
        int32_t iValue;
        int32_t iMaximum;
        uint32_t uiColor;
        int iBar;
    } const akCases[] = {{0, 100, 0xFFBE0000u, 0},     {24, 100, 0xFFBE0000u, 28},   {25, 100, 0xFFD18500u, 29},
                         {50, 100, 0xFF739900u, 59},   {100, 100, 0xFF739900u, 118}, {150, 100, 0xFF739900u, 118},
                         {65535, 1, 0xFF739900u, 118}, {1, 1000, 0xFFBE0000u, 1}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(std::to_string(kCase.iValue) + "/" + std::to_string(kCase.iMaximum));
        SendGauge(m_iHandle, 2, 0, kCase.iValue, kCase.iMaximum);
        SendGauge(m_iHandle, 2, 1, kCase.iValue, kCase.iMaximum);
        Settle();
        EXPECT_EQ(pkUpper->GetValue(), static_cast<float>(kCase.iValue));
        EXPECT_EQ(pkUpper->GetMaxValue(), static_cast<float>(kCase.iMaximum));
        EXPECT_EQ(pkUpper->GetBarColor(), kCase.uiColor);
        EXPECT_EQ(pkLower->GetBarColor(), 0xFF00A0BDu);
        EXPECT_EQ(DrawnWidth(pkUpper, kCase.uiColor), kCase.iBar);
        EXPECT_EQ(DrawnWidth(pkLower, 0xFF00A0BDu), kCase.iBar);
    }
    // The other rows kept what they had.
    EXPECT_EQ(pkParty->GetMemberStatusCtrl(1)->GetUpperGauge()->GetValue(), 0.0f);
}

TEST_F(StatusWindows, AddressesReachTheBlocksOfTheirRow)
{
    RvUI_Window_BICharacterStatusOfParty* pkParty = OpenParty();
    ASSERT_NE(pkParty, nullptr);
    auto At = [&](int32_t iKind, int32_t iSub, int32_t iRow) {
        GCD kGCD(m_iHandle, iKind, iSub);
        kGCD.m_iReserved2 = iRow;
        return pkParty->GetControlByGCD(kGCD);
    };
    RvUI_BICharacterStatusCtrl* pkRow1 = pkParty->GetMemberStatusCtrl(1);
    RvUI_BICharacterStatusCtrl* pkRow3 = pkParty->GetMemberStatusCtrl(3);
    EXPECT_EQ(At(10, 0, 1), pkRow1->GetFirstLine());
    EXPECT_EQ(At(10, 1, 1), nullptr); // the party rows have no second line
    EXPECT_EQ(At(9, 0, 3), pkRow3->GetNumber());
    EXPECT_EQ(At(12, 1, 3), pkRow3->GetLowerGauge());
    EXPECT_EQ(At(3, 0, 3), pkRow3->GetIcon());
    EXPECT_EQ(At(3, GCD::SUB_MINIMIZE, -1), pkParty->GetMinimizeButton());
    EXPECT_EQ(At(12, 2, 1), nullptr);
    EXPECT_EQ(At(10, 0, 7), nullptr);
    // The icons carry their row for the task that reads their clicks.
    EXPECT_EQ(pkRow3->GetIcon()->GetGCD().m_iReserved2, 3);
    EXPECT_EQ(pkRow3->GetIcon()->GetGCD().m_iKind, 3);
    SendName(m_iHandle, 1, u"ユウキ");
    Settle();
    EXPECT_EQ(TextOf("PartyStatus/Member1/FirstLine"), "ユウキ");
}

TEST_F(StatusWindows, AClickOnAMemberRowIsPostedWithItsRowAndSound)
{
    RvUI_Window_BICharacterStatusOfParty* pkParty = OpenParty();
    ASSERT_NE(pkParty, nullptr);
    Post(new KvUI_GameEvent(27, 2));
    static std::vector<int32_t> s_kPlayed;
    const bool bSoundWas = KvUI_GFCManager::GetSoundEnabled();
    KvUI_GFCManager::SetSoundEnabled(true);
    KvUI_GFCManager::SetSoundPlayer([](int32_t iSoundId, int, int) {
        s_kPlayed.push_back(iSoundId);
        return 1;
    });
    struct Case
    {
        int iX;
        int iY;
        int iButton;
        int32_t iRow; // -1: nothing posted
    } const akCases[] = {{100, 10, 0, 0}, {100, 50, 0, 1},  {20, 10, 0, -1}, {36, 50, 0, -1},
                         {37, 50, 0, 1},  {100, 80, 0, -1}, {100, 10, 1, -1}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(std::to_string(kCase.iX) + "," + std::to_string(kCase.iY) + " " + std::to_string(kCase.iButton));
        TakeEvents();
        TakeMessages();
        s_kPlayed.clear();
        GInputMessage kDown = Mouse(GFC_Input_Mouse_Message_OnDown, kCase.iX, kCase.iY, kCase.iButton);
        pkParty->HandleInput(kDown);
        Settle();
        std::vector<int32_t> kRows;
        for (const UiEventRecord& kEvent : TakeEvents())
            if (kEvent.iType == 34)
                kRows.push_back(kEvent.iValue);
        std::vector<int32_t> kToParty;
        for (const TaskMessageRecord& kMessage : MessagesTo(RV_TASK_TYPE_INTERFACE_PARTY_INFO))
            if (kMessage.uiCode == RV_TMES_PARTY_INFO_ROW)
                kToParty.push_back(kMessage.iParam1);
        const std::vector<int32_t> kExpected =
            kCase.iRow < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{kCase.iRow};
        EXPECT_EQ(kRows, kExpected);
        EXPECT_EQ(kToParty, kExpected);
        EXPECT_EQ(s_kPlayed, kCase.iRow < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{1016});
    }
    KvUI_GFCManager::SetSoundPlayer(nullptr);
    KvUI_GFCManager::SetSoundEnabled(bSoundWas);
    // Rows of 37 pixels; outside them, on the icon column or on the minimise button no row.
    EXPECT_EQ(pkParty->HitTestMemberRow(40, 0), 0);
    EXPECT_EQ(pkParty->HitTestMemberRow(40, 36), 0);
    EXPECT_EQ(pkParty->HitTestMemberRow(40, 37), 1);
    EXPECT_EQ(pkParty->HitTestMemberRow(40, 147), 3);
    EXPECT_EQ(pkParty->HitTestMemberRow(40, 148), -1);
    EXPECT_EQ(pkParty->HitTestMemberRow(40, -1), -1);
    const GRect kMinimize = pkParty->GetMinimizeButton()->GetRect();
    EXPECT_EQ(pkParty->HitTestMemberRow(kMinimize.left + 2, kMinimize.top + 2), -1);
}

TEST_F(StatusWindows, TheHoverTintFollowsThePointerOverTheMembersRows)
{
    RvUI_Window_BICharacterStatusOfParty* pkParty = OpenParty();
    ASSERT_NE(pkParty, nullptr);
    Post(new KvUI_GameEvent(27, 3));
    auto Hovered = [&] {
        std::vector<int32_t> kRows;
        for (int32_t iRow = 0; iRow < 4; ++iRow)
            if (pkParty->GetMemberStatusCtrl(iRow)->IsHovered())
                kRows.push_back(iRow);
        return kRows;
    };
    GInputMessage kMove = Mouse(GFC_Input_Mouse_Message_OnMove, 100, 50);
    pkParty->HandleInput(kMove);
    EXPECT_EQ(Hovered(), (std::vector<int32_t>{1}));
    kMove = Mouse(GFC_Input_Mouse_Message_OnMove, 100, 80);
    pkParty->HandleInput(kMove);
    EXPECT_EQ(Hovered(), (std::vector<int32_t>{2}));
    EXPECT_EQ(DrawnWidth(pkParty->GetMemberStatusCtrl(2), RvUI_BICharacterStatusCtrl::HOVER_COLOR), 162);
    // A row beyond the count changes nothing; the icon column clears the tint; leaving clears it.
    kMove = Mouse(GFC_Input_Mouse_Message_OnMove, 100, 120);
    pkParty->HandleInput(kMove);
    EXPECT_EQ(Hovered(), (std::vector<int32_t>{2}));
    kMove = Mouse(GFC_Input_Mouse_Message_OnMove, 10, 80);
    pkParty->HandleInput(kMove);
    EXPECT_TRUE(Hovered().empty());
    kMove = Mouse(GFC_Input_Mouse_Message_OnEnter, 100, 10);
    pkParty->HandleInput(kMove);
    EXPECT_EQ(Hovered(), (std::vector<int32_t>{0}));
    GInputMessage kLeave = Mouse(GFC_Input_Mouse_Message_OnLeave, 0, 0);
    pkParty->HandleInput(kLeave);
    EXPECT_TRUE(Hovered().empty());
}

TEST_F(StatusWindows, AHighlightPulsesBetweenHalfAndFullColourUntilItsStateChanges)
{
    RvUI_Window_BICharacterStatusOfParty* pkParty = OpenParty();
    ASSERT_NE(pkParty, nullptr);
    RvUI_BICharacterStatusCtrl* pkBlock = pkParty->GetMemberStatusCtrl(1);
    EXPECT_EQ(pkBlock->GetBackgroundColor(), 0u);
    // State 3 is pink 0x99FF99CC: half is 0x4C7F4C66.
    Post(new KvUI_GameEvent(28, m_iHandle, 1, new RvUI_StatusHighlightEventData(3)));
    EXPECT_EQ(pkBlock->GetHighlightState(), 3);
    EXPECT_TRUE(pkBlock->IsHighlightRunning());
    const uint32_t uiStart = pkBlock->GetBackgroundColor();
    EXPECT_NEAR(static_cast<int>(uiStart >> 24), 0x4C, 3);
    EXPECT_NEAR(static_cast<int>((uiStart >> 16) & 0xFF), 0x7F, 5);
    for (int i = 0; i < 60; ++i)
        Frame(1.0 / 60);
    const uint32_t uiMiddle = pkBlock->GetBackgroundColor();
    EXPECT_NEAR(static_cast<int>(uiMiddle >> 24), 0x99, 5);
    EXPECT_NEAR(static_cast<int>((uiMiddle >> 16) & 0xFF), 0xFF, 9);
    EXPECT_NEAR(static_cast<int>(uiMiddle & 0xFF), 0xCC, 7);
    for (int i = 0; i < 60; ++i)
        Frame(1.0 / 60);
    EXPECT_NEAR(static_cast<int>(pkBlock->GetBackgroundColor() >> 24), 0x4C, 5);
    // Looping: still running after the period.
    for (int i = 0; i < 30; ++i)
        Frame(1.0 / 60);
    EXPECT_TRUE(pkBlock->IsHighlightRunning());
    EXPECT_GT(pkBlock->GetBackgroundColor() >> 24, 0x4Cu + 5);

    // State 0 stops it: transparent at once.
    Post(new KvUI_GameEvent(28, m_iHandle, 1, new RvUI_StatusHighlightEventData(0)));
    EXPECT_FALSE(pkBlock->IsHighlightRunning());
    EXPECT_EQ(pkBlock->GetBackgroundColor(), 0u);
    // A record without the state flag, or a row without a block, changes nothing.
    RvUI_StatusHighlightEventData* pkNoFlag = new RvUI_StatusHighlightEventData(2);
    pkNoFlag->m_uiFlags = 0;
    Post(new KvUI_GameEvent(28, m_iHandle, 1, pkNoFlag));
    EXPECT_FALSE(pkBlock->IsHighlightRunning());
    Post(new KvUI_GameEvent(28, m_iHandle, 6, new RvUI_StatusHighlightEventData(2)));
    EXPECT_NE(LastLogLine().find("ProcessEventMessage error"), std::string::npos);
}

TEST_F(StatusWindows, ThePlayerAndTargetWindowsSizeThemselvesAroundTheirBlock)
{
    Start();
    auto* pkPlayer = new RvUI_Window_BICharacterStatusOfPlayer();
    const int32_t iPlayer = RvUI_InterfaceManager::RegisterWindow(pkPlayer, 0, nullptr, nullptr, false);
    pkPlayer->Release();
    ASSERT_NE(iPlayer, 0);
    ASSERT_NE(pkPlayer->GetStatusBlock(), nullptr);
    EXPECT_EQ(pkPlayer->GetStatusBlock()->GetHeight(), 37);
    EXPECT_EQ(pkPlayer->GetWidth(), 172);
    EXPECT_EQ(pkPlayer->GetHeight(), 37 + pkPlayer->GetIconTable()->GetHeight() + 10);
    EXPECT_FALSE(pkPlayer->GetOverlay()->IsVisible());
    EXPECT_TRUE(pkPlayer->IsDragPoint(5, 5));
    EXPECT_TRUE(pkPlayer->IsDragPoint(166, 41));
    EXPECT_FALSE(pkPlayer->IsDragPoint(4, 10));
    EXPECT_FALSE(pkPlayer->IsDragPoint(167, 10));
    EXPECT_FALSE(pkPlayer->IsDragPoint(10, 42));
    EXPECT_EQ(pkPlayer->GetControlByGCD(GCD(iPlayer, 4)), pkPlayer->GetIconTable());
    EXPECT_EQ(pkPlayer->GetControlByGCD(GCD(iPlayer, 12, 1)), pkPlayer->GetStatusBlock()->GetLowerGauge());
    EXPECT_EQ(pkPlayer->GetControlByGCD(GCD(iPlayer, 5, 0, 0)), nullptr); // no cell yet
    ASSERT_TRUE(pkPlayer->GetIconTable()->InsertItem(-1, 0, true, true));
    GCtrl* pkCell = pkPlayer->GetControlByGCD(GCD(iPlayer, 5, 0, 0));
    EXPECT_NE(KvUI_Cast<KvUI_IconCtrl>(pkCell), nullptr);
    EXPECT_EQ(pkPlayer->GetControlByGCD(GCD(iPlayer, 5, 0, 99)), nullptr);

    auto* pkTarget = new RvUI_Window_BICharacterStatusOfTarget();
    const int32_t iTarget = RvUI_InterfaceManager::RegisterWindow(pkTarget, 0, nullptr, nullptr, false);
    pkTarget->Release();
    ASSERT_NE(iTarget, 0);
    ASSERT_NE(pkTarget->GetStatusBlock(), nullptr);
    EXPECT_EQ(pkTarget->GetStatusBlock()->GetHeight(), 47);
    EXPECT_NE(pkTarget->GetStatusBlock()->GetSecondLine(), nullptr);
    // The panel starts open; a press on the command button closes it and shrinks the window to 162 x 48.
    EXPECT_TRUE(pkTarget->IsCommandPanelOpen());
    EXPECT_TRUE(pkTarget->GetCommandPanel()->IsVisible());
    EXPECT_EQ(pkTarget->GetHeight(), pkTarget->GetCommandTable()->GetHeight() + 48);
    ASSERT_NE(pkTarget->GetStatusBlock()->GetCommandButton(), nullptr);
    ASSERT_TRUE(Click(pkTarget->GetStatusBlock()->GetCommandButton()));
    Settle();
    EXPECT_FALSE(pkTarget->IsCommandPanelOpen());
    EXPECT_FALSE(pkTarget->GetCommandPanel()->IsVisible());
    EXPECT_EQ(pkTarget->GetWidth(), 162);
    EXPECT_EQ(pkTarget->GetHeight(), 48);
    EXPECT_EQ(pkTarget->GetStatusBlock()->GetCommandButton()->GetLayerOrigin(0, 0).x, -12);
    ASSERT_TRUE(Click(pkTarget->GetStatusBlock()->GetCommandButton()));
    Settle();
    EXPECT_TRUE(pkTarget->IsCommandPanelOpen());
    EXPECT_EQ(pkTarget->GetStatusBlock()->GetCommandButton()->GetLayerOrigin(0, 2), (GPoint{0, -16}));
    EXPECT_EQ(pkTarget->GetControlByGCD(GCD(iTarget, 10, 1)), pkTarget->GetStatusBlock()->GetSecondLine());
    EXPECT_EQ(pkTarget->GetControlByGCD(GCD(iTarget, 4)), pkTarget->GetCommandTable());
    EXPECT_EQ(pkTarget->GetControlByGCD(GCD(iTarget, 3, GCD::SUB_MINIMIZE)), pkTarget->GetMinimizeButton());
    EXPECT_NE(pkTarget->GetMinimizeButton(), nullptr);
}

TEST_F(StatusWindows, TheBlocksLayOutTheirPartsAtThePlacesOfTheirRows)
{
    RvUI_Window_BICharacterStatusOfParty* pkParty = OpenParty();
    ASSERT_NE(pkParty, nullptr);
    RvUI_BICharacterStatusCtrl* pkBlock = pkParty->GetMemberStatusCtrl(0);
    // A party block: top spacer, no divider: the row starts at 2; the icon at (0, 2).
    EXPECT_EQ(pkBlock->GetIcon()->GetRect().left, 0);
    EXPECT_EQ(pkBlock->GetIcon()->GetRect().top, 2);
    EXPECT_EQ(pkBlock->GetFirstLine()->GetRect().left, 34);
    EXPECT_EQ(pkBlock->GetFirstLine()->GetRect().top, 3);
    EXPECT_EQ(pkBlock->GetFirstLine()->GetWidth(), 96);
    EXPECT_EQ(pkBlock->GetFirstLine()->GetHeight(), 12);
    EXPECT_EQ(pkBlock->GetNumber()->GetRect().left, 131);
    EXPECT_EQ(pkBlock->GetUpperGauge()->GetRect().left, 40);
    EXPECT_EQ(pkBlock->GetUpperGauge()->GetRect().top, 16);
    EXPECT_EQ(pkBlock->GetLowerGauge()->GetRect().top, 26);
}

} // namespace
} // namespace window_test
