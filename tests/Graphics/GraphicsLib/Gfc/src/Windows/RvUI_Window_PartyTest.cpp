// The party window (id 250) and the drop-rule window (id 251) on their own: the member rows and their limit, the
// leader's colour, the sort icons' looks, the buttons by the task's flag word, the recruit toggles that are never
// both on, the drop-rule label, and the drop-rule window centred over the party window while it covers it.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Party.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Party_DRuleChange.h"

#include <gfc/GProperty.h>

#include <string>
#include <vector>

namespace window_test {
namespace {

// One set serves both windows, because the last test opens the drop-rule window over the party
// window. The lengths of 4011 and 4109 matter as well as their words: the invite button's expected
// width is worked out from them.
void PreparePartyWindow(WindowTest& kTest)
{
    kTest.GfcTexts({{4001, "名前"},
                    {4002, "ゾーン"},
                    {4010, "分配変更"},
                    {4011, "招待"},
                    {4012, "解散"},
                    {4013, "脱退"},
                    {4014, "閉じる"},
                    {4100, "ランダム"},
                    {4101, "フリー"},
                    {4102, "リーダー"},
                    {4103, "パーティー"},
                    {4104, "OFF"},
                    {4105, "ON"},
                    {4106, "パーティー希望"},
                    {4107, "メンバー募集"},
                    {4108, "右クリックでメンバーメニュー"},
                    {4109, "招待取消"},
                    {5100, "アイテムの分配方法を"},
                    {5101, "選んでください"},
                    {5105, "決定"},
                    {5106, "取消"}});
    // The picture numbers come from the window classes, so the test pictures follow when a class
    // changes its number. The sizes and colours are the test's own.
    kTest.Image(RvUI_Window_Party::IMAGE_ROW, 362, 36, 0xFF1A2A3Au);
    kTest.Image(RvUI_Window_Party::IMAGE_MEMBER, 32, 32, 0xFF304050u);
    kTest.Image(RvUI_Window_Party::IMAGE_RULE_PLATE, 106, 30, 0xFF203040u);
    kTest.Image(RvUI_Window_Party::IMAGE_BUTTON_BAR, 370, 19, 0xFF102030u);
    kTest.Image(RvUI_Window_Party::IMAGE_TOGGLE_LOOKING, 32, 32, 0xFF406080u);
    kTest.Image(RvUI_Window_Party::IMAGE_TOGGLE_RECRUITING, 32, 32, 0xFF806040u);
    kTest.Image(RvUI_Window_Party_DRuleChange::IMAGE_DECORATION, 64, 64, 0xFF605030u);
}

// Builds one member row. The texts go through the row's own CopyText, whose cut at the end of the
// buffer is checked in the row test.
RvUI_PartyWindowRow MakePartyWindowRow(const std::string& kName, const char* pcZone, bool bLeader)
{
    RvUI_PartyWindowRow k;
    RvUI_PartyWindowRow::CopyText(k.memberName, kName.c_str());
    RvUI_PartyWindowRow::CopyText(k.zoneName, pcZone);
    k.leader = bLeader ? 1 : 0;
    return k;
}

// iLeader is the index of the leader's row; a value outside 0 to iCount - 1 gives a party without
// a leader. The zones alternate, 新宿 on even rows and 渋谷 on odd ones, and the row test expects 渋谷
// on row 1.
std::vector<RvUI_PartyWindowRow> MakePartyWindowRows(int iCount, int iLeader)
{
    std::vector<RvUI_PartyWindowRow> kRows;
    for (int i = 0; i < iCount; ++i)
        kRows.push_back(MakePartyWindowRow("メンバー" + std::to_string(i), i % 2 ? "渋谷" : "新宿", i == iLeader));
    return kRows;
}

// Puts the window into a state that shows many looks at once for the screen sample: four members
// with the second as leader, the rule label フリー, the leader's buttons, one toggle on and the other
// disabled.
void FillPartyWindow(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Party>(KvUI_GFCManager::GetCtrl(iHandle))) {
        const uint8_t aucAscending[3] = {1, 1, 1};
        pkWindow->SetMemberList(MakePartyWindowRows(4, 1), 0, aucAscending);
        pkWindow->SetDropRuleDisplay(1);
        pkWindow->SetButtonStates(RvUI_Window_Party::FLAG_LEADER);
        pkWindow->SetToggle(RvUI_Window_Party::TOGGLE_RECRUITING, true);
        pkWindow->EnableToggle(RvUI_Window_Party::TOGGLE_LOOKING, false);
    }
}

// Chooses rule 1 for the screen sample. A handle to any other window is passed over.
void FillDropRuleWindow(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Party_DRuleChange>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetRule(1);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Party, &PreparePartyWindow, &FillPartyWindow);
WINDOW_SCREEN_SAMPLE(RvUI_Window_Party_DRuleChange, &PreparePartyWindow, &FillDropRuleWindow);

// Opens the party window and reads back what it shows. The readers look at the controls
// themselves, so the tests check the visible result and not the values passed in.
class PartyWindow : public WindowTest
{
protected:
    // Both classes are registered although only the party window is opened, so that a test can
    // open the drop-rule window later. The result can be null and is asserted by the callers.
    RvUI_Window_Party* OpenParty()
    {
        PreparePartyWindow(*this);
        RegisterListedWindow("RvUI_Window_Party");
        RegisterListedWindow("RvUI_Window_Party_DRuleChange");
        RvUI_Window_Party* pkWindow =
            KvUI_Cast<RvUI_Window_Party>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Party::WINDOW_ID)));
        Frame();
        return pkWindow;
    }
    static std::string Text(const GLabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // Bit 0x2 of the first flag word means disabled, so enabled is the bit being clear. The
    // control must not be null.
    static bool Enabled(const GCtrl* pkControl) { return !(pkControl->GetFlagWord1() & 0x2u); }
    // Reads the text colour set on the label itself. A label without that property gives 0, which
    // cannot be mistaken for the expected colours, since those carry 0xFF in their top byte.
    static uint32_t ColorOf(GLabelCtrl* pkLabel)
    {
        const GPropertyValue* pkValue = pkLabel->Properties().Find(GFC_Control_Label_Color_Text_Default);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
    }
    // Counts the visible row entries over the window's whole row range, not over its member list.
    // The two can differ, as clearing the list shows.
    static int Shown(const RvUI_Window_Party& kWindow)
    {
        int n = 0;
        for (int i = 0; i < RvUI_Window_Party::ROWS; ++i)
            n += kWindow.GetRow(i).entry->IsVisible() ? 1 : 0;
        return n;
    }
    // One digit per button from left to right, 1 for enabled: 01001 means invite and close.
    static std::string ButtonStates(const RvUI_Window_Party& kWindow)
    {
        std::string kOut;
        for (int i = 0; i < RvUI_Window_Party::BUTTONS; ++i)
            kOut += Enabled(kWindow.GetButton(i)) ? '1' : '0';
        return kOut;
    }
};

// The title row shows text 4103, although the title icon reads a text of its own after the title was looked up.
TEST_F(PartyWindow, TheTitleRowShowsTheTitleText)
{
    // The pointer is needed just to prove that the window opened; the title is then read by its
    // path.
    ASSERT_NE(OpenParty(), nullptr);
    EXPECT_EQ(TextOf("Party/Title"), "パーティー");
}

// Sends lists of 3, 5, 6 and 1 members to one window and checks the count, the texts and the
// colours that result.
TEST_F(PartyWindow, RowsShowAtMostFiveMembersWithTheLeaderInItsOwnColour)
{
    RvUI_Window_Party* pkWindow = OpenParty();
    ASSERT_NE(pkWindow, nullptr);
    const uint8_t aucAscending[3] = {1, 1, 1};
    // The leader is at index 1, so row 1 gets the leader's colour on both name and zone, while
    // rows 0 and 2 get the ordinary one.
    pkWindow->SetMemberList(MakePartyWindowRows(3, 1), 0, aucAscending);
    EXPECT_EQ(Shown(*pkWindow), 3);
    EXPECT_EQ(Text(pkWindow->GetRow(1).name), "メンバー1");
    EXPECT_EQ(Text(pkWindow->GetRow(1).zone), "渋谷");
    EXPECT_EQ(ColorOf(pkWindow->GetRow(1).name), 0xFFFFFFE0u) << "the leader's row";
    EXPECT_EQ(ColorOf(pkWindow->GetRow(1).zone), 0xFFFFFFE0u);
    EXPECT_EQ(ColorOf(pkWindow->GetRow(0).name), 0xFFDCFFFFu);
    EXPECT_EQ(ColorOf(pkWindow->GetRow(2).zone), 0xFFDCFFFFu);

    // The leader moves from row 1 to row 4, so row 1 has to be set back to the ordinary colour and
    // not merely left alone.
    pkWindow->SetMemberList(MakePartyWindowRows(5, 4), 0, aucAscending);
    EXPECT_EQ(Shown(*pkWindow), 5) << "five members fill every row";
    EXPECT_EQ(ColorOf(pkWindow->GetRow(1).name), 0xFFDCFFFFu) << "the colour goes with the leader";
    // A list that is too long is refused as a whole, not cut to five. Its leader would be row 0,
    // so the leader's colour still on row 4 proves that the earlier list stayed.
    pkWindow->SetMemberList(MakePartyWindowRows(6, 0), 0, aucAscending);
    EXPECT_EQ(pkWindow->GetMembers().size(), 5u) << "a list of six changes nothing";
    EXPECT_EQ(ColorOf(pkWindow->GetRow(4).name), 0xFFFFFFE0u);

    // A name of more than 191 bytes arrives cut between characters.
    RvUI_PartyWindowRow kLong;
    // あ takes 3 bytes in UTF-8, so a plain cut at 191 bytes would split a character: 191 / 3 is 63
    // with 2 left over, and 63 * 3 gives the 189 expected below.
    std::string kWide;
    for (int i = 0; i < 70; ++i)
        kWide += "あ"; // 210 bytes
    RvUI_PartyWindowRow::CopyText(kLong.memberName, kWide.c_str());
    EXPECT_EQ(std::string(kLong.memberName).size(), 189u) << "63 whole characters";
    pkWindow->SetMemberList({kLong}, 0, aucAscending);
    // The name also has to pass through the label and back to UTF-8 without losing or gaining a
    // byte.
    EXPECT_EQ(Text(pkWindow->GetRow(0).name).size(), 189u);
}

// The icon looks are set by SetMemberList from the active column and the three directions passed
// along with the rows.
TEST_F(PartyWindow, SortIconsShowEachColumnsDirectionAndTheActiveColumn)
{
    RvUI_Window_Party* pkWindow = OpenParty();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iColumn;
        uint8_t aucAscending[3];
        // A look is 0 for the active column or 2 for the others, plus 1 when descending. With
        // column 1 active and the directions 1, 0, 1, the icons get 2, 0 + 1 = 1 and 2.
        int32_t aiLooks[3];
    };
    // Looks: 2 ascending, 3 descending; the active column 0 ascending, 1 descending.
    const Case akCases[] = {
        {0, {1, 1, 1}, {0, 2, 2}},
        {1, {1, 0, 1}, {2, 1, 2}},
        {2, {0, 1, 1}, {3, 2, 0}},
    };
    for (const Case& k : akCases) {
        // All cases run on the same window, so a column that stops being active must also lose its
        // active look.
        pkWindow->SetMemberList(MakePartyWindowRows(2, 0), k.iColumn, k.aucAscending);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pkWindow->GetSortIconLook(i), k.aiLooks[i]) << k.iColumn << " icon " << i;
    }
}

// Sets one flag word after another on the same window and checks the enabled buttons, the invite
// label, and the widths and places that follow from it.
TEST_F(PartyWindow, ButtonsFollowTheFlagWordAndTheInviteButtonFitsItsLabel)
{
    RvUI_Window_Party* pkWindow = OpenParty();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        // The word replaces the earlier one. Among these cases 0x002 is the one that enables drop
        // rule and disband, 0x001 takes leave away, 0x020 added to it takes invite away, and 0x100
        // leaves the buttons as they are but swaps the invite label. The last case repeats the
        // first to prove that the label goes back.
        uint32_t uiFlags;
        const char* pcStates; // drop rule, invite, disband, leave, close
        const char* pcInvite;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {0x001, "01001", "招待", "alone: invite and close"},
        {0x000, "01011", "招待", "a member leaves too"},
        {0x002, "11111", "招待", "the leader changes the rule and disbands"},
        {0x021, "00001", "招待", "no invitation possible"},
        {0x101, "01001", "招待取消", "the invite button becomes its cancel form"},
        {0x001, "01001", "招待", "and back"},
    };
    for (const Case& k : akCases) {
        pkWindow->SetButtonStates(k.uiFlags);
        EXPECT_EQ(ButtonStates(*pkWindow), k.pcStates) << k.pcWhy;
        KvUI_ButtonCtrl* pkInvite = pkWindow->GetButton(1);
        EXPECT_EQ(GString(pkInvite->GetText()).ToUtf8(), k.pcInvite) << k.pcWhy;
        // The label consists of full-width characters, which take two columns each. 招待 gives 4
        // columns and 4 * 7 + 14 = 42 pixels, 招待取消 gives 8 columns and 70.
        const int iColumns = static_cast<int>(GString::FromUtf8(k.pcInvite).GetLength()) * 2;
        EXPECT_EQ(pkInvite->GetRect().Width(), iColumns * 7 + 14) << k.pcWhy;
        // The bar's buttons stand left to right from x 3, 4 pixels apart, the ones after the invite button moved
        // by its new width.
        int iX = 3;
        for (int i = 0; i < RvUI_Window_Party::BUTTONS; ++i) {
            EXPECT_EQ(pkWindow->GetButton(i)->GetRect().left, iX) << k.pcWhy << ", button " << i;
            // Adds up the real widths, so the expected places follow the invite button: when it
            // grows from 42 to 70, the three buttons after it must stand 28 pixels further right.
            iX += pkWindow->GetButton(i)->GetRect().Width() + 4;
        }
    }
}

// Switches one toggle on by call and the other by click, then checks that the first went off in
// value, label and checked state alike.
TEST_F(PartyWindow, TheRecruitTogglesAreNeverBothOn)
{
    RvUI_Window_Party* pkWindow = OpenParty();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetToggle(RvUI_Window_Party::TOGGLE_LOOKING, true);
    // Button 6 is the one that goes with TOGGLE_LOOKING, button 7 the one that goes with
    // TOGGLE_RECRUITING.
    EXPECT_EQ(GString(pkWindow->GetToggleButton(6)->GetText()).ToUtf8(), "ON");
    EXPECT_TRUE(pkWindow->GetToggleButton(6)->IsChecked());
    ASSERT_TRUE(Click("Party/Toggles/Recruiting"));
    Settle();
    EXPECT_TRUE(pkWindow->GetToggle(RvUI_Window_Party::TOGGLE_RECRUITING));
    EXPECT_FALSE(pkWindow->GetToggle(RvUI_Window_Party::TOGGLE_LOOKING)) << "switched off before anyone reads it";
    EXPECT_EQ(GString(pkWindow->GetToggleButton(6)->GetText()).ToUtf8(), "OFF");
    EXPECT_FALSE(pkWindow->GetToggleButton(6)->IsChecked());
    ASSERT_TRUE(Click("Party/Toggles/Recruiting"));
    Settle();
    EXPECT_FALSE(pkWindow->GetToggle(RvUI_Window_Party::TOGGLE_RECRUITING)) << "a second click switches it off";
    // A number that belongs to neither toggle reads as off.
    EXPECT_FALSE(pkWindow->GetToggle(5)) << "no other toggle";
    // Disabling one toggle must leave the other usable, so both buttons are checked.
    pkWindow->EnableToggle(RvUI_Window_Party::TOGGLE_LOOKING, false);
    EXPECT_FALSE(Enabled(pkWindow->GetToggleButton(6)));
    EXPECT_TRUE(Enabled(pkWindow->GetToggleButton(7)));
}

// Sends events the way the game does, through the manager's queue instead of calling the window,
// and settles after each post so that the result can be read.
TEST_F(PartyWindow, TheDropRuleEventsReachTheLabelThroughTheQueue)
{
    RvUI_Window_Party* pkWindow = OpenParty();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iDisplay;
        const char* pcLabel;
    };
    // The order carries the last check: 1 comes directly before 3, so when 3 empties the label,
    // the kept value must still be 1.
    const Case akCases[] = {{0, "ランダム"}, {2, "リーダー"}, {1, "フリー"}, {3, ""}};
    for (const Case& k : akCases) {
        // The event is given up to the queue here; the test neither deletes it nor touches it
        // again.
        KvUI_GFCManager::PostEventMessage(new RvUI_PartyDropRuleEvent(k.iDisplay), false);
        Settle();
        EXPECT_EQ(Text(pkWindow->GetDropRuleLabel()), k.pcLabel) << k.iDisplay;
    }
    EXPECT_EQ(pkWindow->GetDropRuleDisplay(), 1) << "a value without a text is not kept";
    RvUI_PartyListEvent* pkList = new RvUI_PartyListEvent();
    // The rows have to be filled in before the post, since the event is out of the test's hands
    // afterwards.
    pkList->rows = MakePartyWindowRows(2, 0);
    KvUI_GFCManager::PostEventMessage(pkList, false);
    Settle();
    EXPECT_EQ(Shown(*pkWindow), 2);
    KvUI_GFCManager::PostEventMessage(new KvUI_GameEvent(RvUI_Window_Party::UI_EVENT_CLEAR_LIST), false);
    Settle();
    // The member list and the drawn rows are separate states: the clear event empties the first
    // and leaves the second as it was.
    EXPECT_TRUE(pkWindow->GetMembers().empty());
    EXPECT_EQ(Shown(*pkWindow), 2) << "clearing the list leaves the rows as drawn";
}

TEST_F(PartyWindow, TheDropRuleWindowSitsCentredOverThePartyWindowAndCoversIt)
{
    RvUI_Window_Party* pkWindow = OpenParty();
    ASSERT_NE(pkWindow, nullptr);
    // Moves the party window away from where it opened, so that the position expected below can
    // come only from following that window.
    pkWindow->MoveTo(101, 50);
    Frame();
    auto* pkRule = KvUI_Cast<RvUI_Window_Party_DRuleChange>(
        KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Party_DRuleChange::WINDOW_ID)));
    ASSERT_NE(pkRule, nullptr);
    Frame();
    // 101 + (370 - 192) / 2 and 50 + (360 - 192) / 2.
    EXPECT_EQ(pkRule->GetPosition(false).x, 190);
    EXPECT_EQ(pkRule->GetPosition(false).y, 134);
    // The cover and the disabled state are two effects of the same opening, and both have to be
    // undone by the close at the end.
    EXPECT_TRUE(pkWindow->GetCover()->IsVisible());
    EXPECT_FALSE(Enabled(pkWindow)) << "the party window takes no input";
    SaveScreen("RvUI_Window_Party_DRuleChange-OverParty");

    pkRule->SetRule(2);
    EXPECT_EQ(pkRule->GetRule(), 2);
    // A click must change the value just as SetRule does, so GetRule follows the radio buttons and
    // not the last call.
    ASSERT_TRUE(Click("DropRule/Rule0"));
    Settle();
    EXPECT_EQ(pkRule->GetRule(), 0) << "the chosen radio button";
    // A number outside the rules changes nothing: the 0 read back is the one left by the click.
    pkRule->SetRule(7);
    EXPECT_EQ(pkRule->GetRule(), 0) << "no rule of that number";

    pkRule->Close(nullptr);
    // Runs a frame after the close before the party window is checked again.
    Frame();
    EXPECT_FALSE(pkWindow->GetCover()->IsVisible());
    EXPECT_TRUE(Enabled(pkWindow)) << "closing gives the input back";
}

} // namespace
} // namespace window_test
