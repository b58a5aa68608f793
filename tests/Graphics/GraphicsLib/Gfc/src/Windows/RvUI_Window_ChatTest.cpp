// The chat window (window 6): its layout, the line lists and the log, the view buttons and markers, the input
// line with its commit event, the tabs, the tell target and docking.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Chat.h"

#include <string>

namespace window_test {
namespace {

constexpr uint32_t KEY_RETURN = 0xFF0D;
constexpr uint32_t KEY_TAB = 0xFF09;
constexpr uint32_t KEY_SHIFT = 0xFFE1;
constexpr uint32_t KEY_CONTROL = 0xFFE3;
constexpr uint32_t KEY_ALT = 0xFFE9;

void PrepareChat(WindowTest& kTest)
{
    kTest.GfcTexts({{31000, "一般"}, {31001, "叫ぶ"}, {31002, "仲間"}, {31003, "クラン"}, {31004, "耳打ち"}});
    kTest.Image(62031, 436, 19, 0xFF20304Au);
    kTest.Image(62102, 322, 39, 0xFF3A5878u);
    kTest.Image(62103, 76, 51, 0xFF5A7898u);
}

void FillChat(WindowTest&, int32_t iHandle)
{
    RvUI_Window_Chat* pkChat = KvUI_Cast<RvUI_Window_Chat>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkChat)
        return;
    for (int i = 1; i <= 6; ++i)
        pkChat->SetFilterButtonShown(i, i <= 3 ? 1 : 0);
    pkChat->SetUnreadMarkersEnabled(1);
    pkChat->SelectFilterButton(0);
    const char* apcLines[] = {"[Aoi] こんにちは、今日はどこへ行きますか？", "[Ren] 北の森へ狩りに行こう！",
                              "[Party] 回復を頼みます", "[Clan] 今夜八時に集合", "Aoiから耳打ち: 後で話そう",
                              "経験値を 1200 獲得しました。"};
    const int32_t aiCategories[] = {0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i)
        pkChat->AddLine(apcLines[i], i, aiCategories[i], true);
    pkChat->SetMessageText("よろしく");
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Chat, &PrepareChat, &FillChat);

class ChatWindow : public WindowTest
{
protected:
    RvUI_Window_Chat* OpenChat()
    {
        if (!Started()) {
            PrepareChat(*this);
            RegisterListedWindow("RvUI_Window_Chat");
        }
        const int32_t iHandle = Open(RvUI_Window_Chat::WINDOW_ID);
        return KvUI_Cast<RvUI_Window_Chat>(KvUI_GFCManager::GetCtrl(iHandle));
    }
    static GRect Rect(GCtrl* pkControl) { return pkControl ? pkControl->GetRect() : GRect(); }
    static std::string LogText(RvUI_Window_Chat* pkChat) { return pkChat->GetLogView()->GetText().ToUtf8(); }
    std::vector<UiEventRecord> CommitEvents()
    {
        Settle();
        std::vector<UiEventRecord> kOut;
        for (const UiEventRecord& kEvent : TakeEvents())
            if (kEvent.iType == RvUI_ChatCommitEvent::TYPE)
                kOut.push_back(kEvent);
        return kOut;
    }
};

TEST_F(ChatWindow, BuildsTheLayoutAndMovesTheBottomRowWithTheTab)
{
    RvUI_Window_Chat* pkChat = OpenChat();
    ASSERT_NE(pkChat, nullptr);
    EXPECT_EQ(pkChat->GetWidth(), 436);
    EXPECT_EQ(pkChat->GetHeight(), 152);
    int32_t iClass = 0;
    EXPECT_EQ(RvUI_Window_Chat::GetClassId(&iClass), iClass);
    // The log over 18..108, its scroll bar 11 wide at the right; five lines fit ((90 - 10) / 16).
    EXPECT_EQ(Rect(pkChat->GetLogView()), GRectFromSize(0, 18, 425, 90));
    EXPECT_EQ(Rect(pkChat->GetScrollBar()), GRectFromSize(425, 18, 11, 90));
    EXPECT_EQ(pkChat->GetVisibleLineCount(), 5);
    // Only view button 0 is switched on when built, at (3, 5).
    EXPECT_TRUE(pkChat->GetViewButton(0)->IsVisible());
    EXPECT_EQ(Rect(pkChat->GetViewButton(0)), GRectFromSize(3, 5, 46, 13));
    for (int i = 1; i < 7; ++i)
        EXPECT_FALSE(pkChat->GetViewButton(i)->IsVisible()) << i;
    // The tabs: 48 x 17 from x = 7 in steps of 49; tab 0 checked; the message input across the bottom row.
    EXPECT_EQ(Rect(pkChat->GetTab(2)), GRectFromSize(7 + 2 * 49, 1, 48, 17));
    EXPECT_EQ(TextOf("Chat/TabBar/Tab4"), "耳打ち");
    EXPECT_TRUE(pkChat->GetTab(0)->IsChecked());
    EXPECT_EQ(Rect(pkChat->GetMessageInput()), GRectFromSize(0, 127, 436, 25));
    EXPECT_FALSE(pkChat->GetTellTargetBox()->IsVisible());
    // The small buttons show the cells of the command menu, the options and the closed input method; the
    // indicator, created disabled, its strip's fourth (disabled) row.
    EXPECT_EQ(pkChat->GetSmallButton(5)->GetImageOrigin(), (GPoint{0, 0}));
    EXPECT_EQ(pkChat->GetSmallButton(6)->GetImageOrigin(), (GPoint{-19, 0}));
    EXPECT_EQ(pkChat->GetSmallButton(7)->GetImageOrigin(), (GPoint{-38, -51}));

    // The tell tab shows the tell-target box and narrows the input by 100 pixels.
    ASSERT_TRUE(Click("Chat/TabBar/Tab4"));
    EXPECT_EQ(pkChat->GetSelectedTab(), 4);
    EXPECT_TRUE(pkChat->GetTab(4)->IsChecked());
    EXPECT_FALSE(pkChat->GetTab(0)->IsChecked());
    EXPECT_TRUE(pkChat->GetTellTargetBox()->IsVisible());
    EXPECT_EQ(Rect(pkChat->GetTellTargetBox()), GRectFromSize(0, 127, 100, 25));
    EXPECT_EQ(Rect(pkChat->GetMessageInput()), GRectFromSize(100, 127, 336, 25));
    SaveScreen("RvUI_Window_Chat-tell");
    pkChat->SelectTab(1);
    EXPECT_EQ(pkChat->GetSelectedTab(), 1);
    EXPECT_FALSE(pkChat->GetTellTargetBox()->IsVisible());
    EXPECT_EQ(Rect(pkChat->GetMessageInput()), GRectFromSize(0, 127, 436, 25));
}

TEST_F(ChatWindow, ReturnPostsTheCommittedLineWithTheTabAndTellTarget)
{
    RvUI_Window_Chat* pkChat = OpenChat();
    ASSERT_NE(pkChat, nullptr);
    CommitEvents();

    // Tab 0: the message, no tell target; the input is emptied.
    ASSERT_TRUE(Type("Chat/Input", u"こんにちは"));
    ASSERT_TRUE(Key("Chat/Input", KEY_RETURN));
    std::vector<UiEventRecord> kEvents = CommitEvents();
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(kEvents[0].iValue, 0);
    EXPECT_EQ(kEvents[0].kText, "こんにちは\n");
    EXPECT_EQ(pkChat->GetMessageInput()->GetText().ToUtf8(), "");

    // Tab 4 with a target: the target goes with the line and stays in its field.
    pkChat->SelectTab(4);
    pkChat->SetTellTarget("Aoi");
    ASSERT_TRUE(Type("Chat/Input", u"hi"));
    ASSERT_TRUE(Key("Chat/Input", KEY_RETURN));
    kEvents = CommitEvents();
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(kEvents[0].iValue, 4);
    EXPECT_EQ(kEvents[0].kText, "hi\nAoi");

    // Tab 2: no target although the field holds one; it is still there back on tab 4.
    pkChat->SelectTab(2);
    ASSERT_TRUE(Type("Chat/Input", u"party"));
    ASSERT_TRUE(Key("Chat/Input", KEY_RETURN));
    kEvents = CommitEvents();
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(kEvents[0].iValue, 2);
    EXPECT_EQ(kEvents[0].kText, "party\n");
    char acTarget[RvUI_Window_Chat::TELL_BYTES] = {};
    pkChat->GetTellTarget(acTarget);
    EXPECT_STREQ(acTarget, "Aoi");

    // Shift or Ctrl held: nothing is committed and the text stays.
    for (uint32_t uiModifier : {KEY_SHIFT, KEY_CONTROL}) {
        pkChat->SetMessageText("held");
        pkChat->FocusInput();
        Settle();
        Host().Key(uiModifier, true);
        EXPECT_EQ(pkChat->IsShiftHeld() + pkChat->IsCtrlHeld(), 1) << uiModifier;
        Host().Key(KEY_RETURN, true);
        Host().Key(KEY_RETURN, false);
        Host().Key(uiModifier, false);
        EXPECT_TRUE(CommitEvents().empty()) << uiModifier;
        EXPECT_EQ(pkChat->GetMessageInput()->GetText().ToUtf8(), "held");
    }

    // Alt+key: the character typed is taken out again at once.
    pkChat->SetMessageText("ab");
    pkChat->FocusInput();
    Host().Key(KEY_ALT, true);
    ASSERT_TRUE(Type("Chat/Input", u"x"));
    Host().Key(KEY_ALT, false);
    EXPECT_EQ(pkChat->GetMessageInput()->GetText().ToUtf8(), "ab");

    // An empty Return posts nothing and hands the keyboard back to the game.
    pkChat->SetMessageText("");
    ASSERT_TRUE(Key("Chat/Input", KEY_RETURN));
    EXPECT_TRUE(CommitEvents().empty());
    EXPECT_FALSE(pkChat->GetMessageInput()->HasFocus());
}

TEST_F(ChatWindow, TheTabKeyMovesBetweenTheNameAndTheMessageOnlyOnTheTellTab)
{
    RvUI_Window_Chat* pkChat = OpenChat();
    ASSERT_NE(pkChat, nullptr);
    pkChat->SelectTab(0);
    ASSERT_TRUE(Key("Chat/Input", KEY_TAB));
    EXPECT_TRUE(pkChat->GetMessageInput()->HasFocus());
    pkChat->SelectTab(4);
    pkChat->FocusInput();
    Settle();
    EXPECT_EQ(pkChat->IsMessageFocused(), 1);
    ASSERT_TRUE(Key("Chat/Input", KEY_TAB));
    EXPECT_TRUE(pkChat->GetTellTargetField()->HasFocus());
    EXPECT_EQ(pkChat->IsMessageFocused(), 0);
    ASSERT_TRUE(Key("Chat/TellBox/TellTarget", KEY_TAB));
    EXPECT_TRUE(pkChat->GetMessageInput()->HasFocus());
    EXPECT_EQ(pkChat->IsMessageFocused(), 1);

    // A name chosen from the recent list becomes the target.
    pkChat->ClearTellHistory();
    pkChat->AddTellHistoryName("Ren");
    pkChat->AddTellHistoryName("Aoi");
    EXPECT_EQ(pkChat->GetTellTargetBox()->GetItemCount(), 3);
    GMessage kSelect;
    kSelect.id = KVUI_MID_COMBOBOX_SELECT;
    kSelect.param[0] = 2;
    pkChat->SendMessage(kSelect);
    char acTarget[RvUI_Window_Chat::TELL_BYTES] = {};
    pkChat->GetTellTarget(acTarget);
    EXPECT_STREQ(acTarget, "Aoi");
}

TEST_F(ChatWindow, EachListKeeps140LinesAndTheLogShowsTheNewestInArrivalOrder)
{
    RvUI_Window_Chat* pkChat = OpenChat();
    ASSERT_NE(pkChat, nullptr);
    int32_t iSequence = 0;
    for (int i = 0; i < 141; ++i)
        pkChat->AddLine(("say " + std::to_string(i)).c_str(), iSequence++, 0, false);
    // Categories 6 and 12 share list 5 with category 5.
    pkChat->AddLine("cat 6", iSequence++, 6, false);
    pkChat->AddLine("cat 12", iSequence++, 12, false);
    pkChat->AddLine("bad", iSequence++, 15, false);
    ASSERT_EQ(pkChat->GetLines(0).size(), 140u);
    EXPECT_STREQ(pkChat->GetLines(0).front().text, "say 1");
    EXPECT_EQ(pkChat->GetLines(5).size(), 2u);
    EXPECT_EQ(pkChat->GetLines(6).size(), 0u);

    // Five lines, oldest first, each after a line break.
    EXPECT_EQ(LogText(pkChat), "\nsay 138\nsay 139\nsay 140\ncat 6\ncat 12");
    // At most 99 lines back; at the newest a new line keeps the view at the newest.
    EXPECT_EQ(pkChat->GetScrollBar()->GetRange().last, 99);
    EXPECT_EQ(pkChat->GetScrollBar()->GetValue(), 99);
    pkChat->GetScrollBar()->SetValue(97);
    pkChat->RefreshLog();
    EXPECT_EQ(LogText(pkChat), "\nsay 136\nsay 137\nsay 138\nsay 139\nsay 140");
    // Scrolled back with 100 or more lines: the value stays, so the view moves one line towards the newest.
    pkChat->AddLine("new", iSequence++, 1, false);
    EXPECT_EQ(pkChat->GetScrollBar()->GetValue(), 97);
    EXPECT_EQ(LogText(pkChat), "\nsay 137\nsay 138\nsay 139\nsay 140\ncat 6");

    // Overlong lines are cut between characters: 300 three-byte characters give 255 whole ones (765 bytes).
    std::string kLong;
    for (int i = 0; i < 300; ++i)
        kLong += "あ";
    pkChat->AddLine(kLong.c_str(), iSequence++, 2, false);
    EXPECT_EQ(std::string(pkChat->GetLines(2).back().text).size(), 765u);

    pkChat->ClearAllLines();
    pkChat->RefreshLog();
    EXPECT_EQ(LogText(pkChat), "");
    EXPECT_LE(pkChat->GetScrollBar()->GetRange().last, 0);
}

TEST_F(ChatWindow, ViewButtonsSelectListsAndMarkUnreadLines)
{
    RvUI_Window_Chat* pkChat = OpenChat();
    ASSERT_NE(pkChat, nullptr);
    struct MaskCase
    {
        int32_t iButton;
        uint32_t uiMask;
    };
    // With buttons 3 and 4 shown, the general view leaves lists 2 and 3 out.
    pkChat->SetFilterButtonShown(3, 1);
    pkChat->SetFilterButtonShown(4, 1);
    EXPECT_EQ(Rect(pkChat->GetViewButton(4)), GRectFromSize(97, 5, 46, 13));
    for (const MaskCase& kCase : {MaskCase{0, 0x0C}, MaskCase{1, 0xFE}, MaskCase{4, 0xF7}, MaskCase{6, 0xDF},
                                  MaskCase{7, 0}})
        EXPECT_EQ(pkChat->GetHiddenCategoryMask(kCase.iButton), kCase.uiMask) << kCase.iButton;

    pkChat->SetUnreadMarkersEnabled(1);
    pkChat->SelectFilterButton(0);
    pkChat->AddLine("clan", 0, 3, false);
    pkChat->AddLine("say", 1, 0, false);
    EXPECT_EQ(LogText(pkChat), "\nsay");

    // A clan line while button 4 is shown and not selected marks button 4; a party line (button 3 shown)
    // marks 3; a say line without its own button goes to the selected general view and marks nothing.
    pkChat->AddLine("clan 2", 2, 3, true);
    pkChat->AddLine("say 2", 3, 0, true);
    EXPECT_TRUE(pkChat->GetUnreadMarker(4)->IsVisible());
    EXPECT_FALSE(pkChat->GetUnreadMarker(0)->IsVisible());
    pkChat->AddLine("system", 4, 13, true);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(pkChat->GetUnreadMarker(i)->IsVisible(), i == 4) << i;

    // Clicking button 4 shows list 3 alone, disables the button and hides its marker.
    ASSERT_TRUE(Click(pkChat->GetViewButton(4)));
    EXPECT_EQ(LogText(pkChat), "\nclan\nclan 2");
    EXPECT_FALSE(pkChat->GetViewButton(4)->IsEnabledButton());
    EXPECT_FALSE(pkChat->GetUnreadMarker(4)->IsVisible());
    EXPECT_EQ(pkChat->IsCategoryHidden(3), 0);
    EXPECT_EQ(pkChat->IsCategoryHidden(0), 1);
    // A say line now marks the general view.
    pkChat->AddLine("say 3", 5, 0, true);
    EXPECT_TRUE(pkChat->GetUnreadMarker(0)->IsVisible());

    // The markers pulse once a second: a long step ends at 0 or 128, a quarter second later it is half way.
    pkChat->Animate(1000.0f);
    const float fEnd = pkChat->GetPulseAlpha();
    EXPECT_TRUE(fEnd == 0.0f || fEnd == 128.0f) << fEnd;
    pkChat->Animate(1000.25f);
    EXPECT_FLOAT_EQ(pkChat->GetPulseAlpha(), 64.0f);

    // With list 13 left out of the general view its lines show in no view.
    pkChat->SetFilterButtonShown(8, 1);
    pkChat->SelectFilterButton(0);
    EXPECT_EQ(LogText(pkChat).find("system"), std::string::npos);
    pkChat->SetUnreadMarkersEnabled(0);
    EXPECT_FALSE(pkChat->GetUnreadMarker(0)->IsVisible());
}

TEST_F(ChatWindow, DockingPutsTheWindowAlongTheBottomAndUndockingBringsItBack)
{
    RvUI_Window_Chat* pkChat = OpenChat();
    ASSERT_NE(pkChat, nullptr);
    // The test screen is 800 x 600: docked at (0, 600 - 150), (800 - 290) x 150.
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    ASSERT_EQ(iScreenWidth, 800);
    ASSERT_EQ(iScreenHeight, 600);
    // Undocking without an earlier dock leaves the window where it is.
    pkChat->MoveTo(40, 300);
    pkChat->SetDockedLayout(0, 0);
    EXPECT_EQ(pkChat->GetPosition(false).x, 40);
    EXPECT_EQ(pkChat->GetPosition(false).y, 300);

    pkChat->SetDockedLayout(1, 1);
    EXPECT_EQ(pkChat->IsDocked(), 1);
    EXPECT_EQ(pkChat->GetPosition(false).x, 0);
    EXPECT_EQ(pkChat->GetPosition(false).y, 450);
    EXPECT_EQ(pkChat->GetWidth(), 510);
    EXPECT_EQ(pkChat->GetHeight(), 150);
    EXPECT_FALSE(pkChat->IsMovable());
    // The layout follows the docked size.
    EXPECT_EQ(Rect(pkChat->GetMessageInput()), GRectFromSize(0, 125, 510, 25));
    const RvUI_WindowOperations* pkOperations = RvUI_InterfaceManager::FindWindowOperations(6);
    ASSERT_NE(pkOperations, nullptr);
    EXPECT_TRUE(pkOperations->pfnIsDocked(pkChat));
    EXPECT_EQ(pkOperations->pfnGetInputEdit(pkChat), pkChat->GetMessageInput());

    pkOperations->pfnUndock(pkChat);
    EXPECT_EQ(pkChat->IsDocked(), 0);
    EXPECT_EQ(pkChat->GetPosition(false).x, 40);
    EXPECT_EQ(pkChat->GetPosition(false).y, 300);
    EXPECT_EQ(pkChat->GetWidth(), 436);
    EXPECT_EQ(pkChat->GetHeight(), 152);
    EXPECT_TRUE(pkChat->IsMovable());
    // The window layer's dock is the same as SetDockedLayout (1, 1).
    ASSERT_NE(pkOperations->pfnDock, nullptr);
    pkOperations->pfnDock(pkChat);
    EXPECT_EQ(pkChat->IsDocked(), 1);
    EXPECT_EQ(pkChat->GetPosition(false).y, 450);
}

} // namespace
} // namespace window_test
