// The friend window (id 252) and the own-profile window (id 253) on their own: the list's limit and counter, the
// rows shown and scrolled, the offline grey, single rows, the sort marks, the footer buttons by the task's bits,
// and the profile window covering the friend window while it is open.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Friend.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Friend_Status.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GProperty.h>

#include <string>
#include <vector>

namespace window_test {
namespace {

// Gives both windows their texts and pictures, fills them with made-up rows and reads the result
// back from their controls. A test goes through OpenFriend, which prepares, registers and opens,
// and then calls the window's setters; the small readers of the fixture turn labels, colours and
// visible slots into plain values. The two fill functions find their window by handle, so the
// screen samples and the profile test share them. Rows are told apart by the number in their name,
// which shows which row a slot holds after scrolling or replacing.
void PrepareFriend(WindowTest& kTest)
{
    // The tests compare with these strings literally, so a text changed here has to change there
    // too. The length of 6106 counts as well: it sets the width of the second footer button.
    kTest.GfcTexts({{6100, "フレンド"},
                    {6101, "右クリックでメニューを開きます"},
                    {6102, "ゲーム中"},
                    {6103, "離席中"},
                    {6104, "取込中"},
                    {6105, "オフライン"},
                    {6106, "申請取消"},
                    {6001, "名前"},
                    {6002, "ゾーン"},
                    {6003, "回線"},
                    {6004, "状態"},
                    {6010, "設定"},
                    {6011, "登録"},
                    {6012, "拒否"},
                    {6013, "閉じる"},
                    {7000, "公開する"},
                    {7001, "公開しない"},
                    {7010, "ゲーム中"},
                    {7011, "離席中"},
                    {7012, "取込中"},
                    {7100, "プロフィール設定"},
                    {7101, "フレンド以外への公開"},
                    {7102, "状態"},
                    {7103, "コメント"},
                    {7104, "決定"},
                    {7105, "取消"}});
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_Friend::IMAGE_ROW, 351, 55, 0xFF1A2A3Au);
    kTest.Image(RvUI_Window_Friend::IMAGE_SLOT, 32, 32, 0xFF304050u);
    kTest.Image(62048, 32, 32, 0x40A0C0E0u); // the empty slot's frame
    kTest.Image(RvUI_Window_Friend::IMAGE_BUTTON_STRIP, 370, 19, 0xFF102030u);
    kTest.Image(RvUI_Window_Friend_Status::IMAGE_HEADER, 370, 17, 0xFF203040u);
}

// The number goes into the name alone; zone, channel and comment are the same in all rows. The
// status is passed separately, so a row can carry any name with any status, as FriendRow(9, 0)
// does.
RvFriendRow FriendRow(int i, int32_t iDisplayStatus)
{
    RvFriendRow k;
    // The limit is taken with sizeof from the field itself, so it follows the field when its size
    // changes.
    RvFriendRow::CopyText(k.name, sizeof(k.name), ("フレンド" + std::to_string(i)).c_str());
    RvFriendRow::CopyText(k.zoneName, sizeof(k.zoneName), "新宿");
    RvFriendRow::CopyText(k.channelName, sizeof(k.channelName), "チャンネル1");
    RvFriendRow::CopyText(k.comment, sizeof(k.comment), "よろしく");
    k.displayStatus = iDisplayStatus;
    return k;
}

// The status cycles with the index: of eight rows, 3 and 7 are offline. A count of 0 gives an
// empty list.
std::vector<RvFriendRow> FriendRows(int iCount)
{
    std::vector<RvFriendRow> kRows;
    for (int i = 0; i < iCount; ++i)
        kRows.push_back(FriendRow(i, i % 4));
    return kRows;
}

// A handle that does not lead to a friend window leaves everything as it is.
void FillFriend(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Friend>(KvUI_GFCManager::GetCtrl(iHandle))) {
        RvFriendRow kOwn = FriendRow(0, 0);
        RvFriendRow::CopyText(kOwn.name, sizeof(kOwn.name), "アオイ");
        pkWindow->SetOwnLine(kOwn);
        // Column 2 is the sorted one and its 0 means descending, so the marks become 2, 2, 1, 2,
        // 2.
        const uint8_t aucDirections[5] = {1, 1, 0, 1, 1};
        // Seven rows are more than the five slots, so the list can scroll, and row 3 puts an
        // offline line into the first page.
        pkWindow->SetFriendList(FriendRows(7), 2, aucDirections);
        pkWindow->SetButtonStates(0);
    }
}

void FillFriendStatus(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Friend_Status>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetProfile(0, 1, "今日は夜までいます");
}

// Both samples share one prepare function, because it holds the texts and pictures of both
// windows.
WINDOW_SCREEN_SAMPLE(RvUI_Window_Friend, &PrepareFriend, &FillFriend);
WINDOW_SCREEN_SAMPLE(RvUI_Window_Friend_Status, &PrepareFriend, &FillFriendStatus);

class FriendWindow : public WindowTest
{
protected:
    // The texts and pictures are set before the window is opened, and the profile window is
    // registered here too, so a test can open it later without further setup. The result is null
    // if the control is not a friend window, hence the check at the start of the tests that use
    // it.
    RvUI_Window_Friend* OpenFriend()
    {
        PrepareFriend(*this);
        RegisterListedWindow("RvUI_Window_Friend");
        RegisterListedWindow("RvUI_Window_Friend_Status");
        RvUI_Window_Friend* pkWindow = KvUI_Cast<RvUI_Window_Friend>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_FRIEND)));
        Frame();
        return pkWindow;
    }
    static std::string Text(const GLabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    static std::string Count(const RvUI_Window_Friend& kWindow)
    {
        return GString(kWindow.GetCountText()->GetText().c_str()).ToUtf8();
    }
    // Reads the colour stored as a property of the label. A label without that property gives 0
    // instead of a null pointer being read.
    static uint32_t Color(GLabelCtrl* pkLabel)
    {
        const GPropertyValue* pkValue = pkLabel->Properties().Find(GFC_Control_Label_Color_Text_Default);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
    }
    // Counts slots, not rows: the result stops at ROWS however long the list is.
    static int Shown(const RvUI_Window_Friend& kWindow)
    {
        int n = 0;
        for (int i = 0; i < RvUI_Window_Friend::ROWS; ++i)
            n += kWindow.GetRowSlot(i).entry->IsVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(FriendWindow, TheListTakesAtMostOneHundredRowsAndCountsThem)
{
    RvUI_Window_Friend* pkWindow = OpenFriend();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetFriendList(FriendRows(3), 0, nullptr);
    EXPECT_EQ(Shown(*pkWindow), 3) << "the other slots stay hidden";
    // The number is padded to three columns, so 3 has two spaces before it and 100 has none.
    EXPECT_EQ(Count(*pkWindow), "  3/100");
    EXPECT_EQ(Text(pkWindow->GetRowSlot(0).name), "フレンド0") << "rows start at the first friend";
    // 100 is the limit itself and is still taken; the next call goes one past it.
    pkWindow->SetFriendList(FriendRows(100), 0, nullptr);
    EXPECT_EQ(Count(*pkWindow), "100/100");
    EXPECT_EQ(Shown(*pkWindow), 5);
    pkWindow->SetFriendList(FriendRows(101), 0, nullptr);
    EXPECT_EQ(pkWindow->GetRows().size(), 100u) << "101 rows leave the previous list";
    EXPECT_EQ(Count(*pkWindow), "100/100");
    // An empty list is a valid one: it clears the rows, where a list that is too long is ignored.
    pkWindow->SetFriendList({}, 0, nullptr);
    EXPECT_EQ(Shown(*pkWindow), 0);
    EXPECT_EQ(Count(*pkWindow), "  0/100");
}

TEST_F(FriendWindow, ScrollingShowsLaterRowsAndOfflineRowsAreGrey)
{
    RvUI_Window_Friend* pkWindow = OpenFriend();
    ASSERT_NE(pkWindow, nullptr);
    // Eight rows in five slots leave 8 - 5 = 3 as the last scroll position that fills all slots.
    pkWindow->SetFriendList(FriendRows(8), 0, nullptr);
    // Display status i % 4: the status text is 6102 + status, status 3 alone is grey.
    const char* const apcStatus[4] = {"ゲーム中", "離席中", "取込中", "オフライン"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(pkWindow->GetRowSlot(i).status), apcStatus[i]) << i;
        const uint32_t uiColor = i == 3 ? RvUI_Window_Friend::COLOR_OFFLINE : RvUI_Window_Friend::COLOR_ROW;
        EXPECT_EQ(Color(pkWindow->GetRowSlot(i).name), uiColor) << i;
        EXPECT_EQ(Color(pkWindow->GetRowSlot(i).comment), uiColor) << i;
    }
    pkWindow->GetScrollBar()->SetValue(3);
    // The rows are refreshed by an explicit call after the bar's value is set. Slot 0 then holds
    // row 3 with status 3, and slot 1 holds row 4 with status 4 % 4 = 0.
    pkWindow->RefreshRows();
    EXPECT_EQ(Text(pkWindow->GetRowSlot(0).name), "フレンド3");
    EXPECT_EQ(Color(pkWindow->GetRowSlot(0).name), RvUI_Window_Friend::COLOR_OFFLINE);
    // This slot showed row 1 before and the grey row has moved to slot 0, so the colour has to be
    // set anew with the row and not kept by slot.
    EXPECT_EQ(Color(pkWindow->GetRowSlot(1).name), RvUI_Window_Friend::COLOR_ROW) << "the grey goes with the row";
}

TEST_F(FriendWindow, ASingleRowReplacesOnlyAnExistingRow)
{
    RvUI_Window_Friend* pkWindow = OpenFriend();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetFriendList(FriendRows(3), 0, nullptr);
    // The name ends in 9, which does not occur in a list of three, so a replaced row cannot be
    // mistaken for an old one.
    RvFriendRow kNew = FriendRow(9, 0);
    // With three rows the valid indices are 0 to 2. Both 3 and -2 are outside and must neither
    // append nor overwrite.
    pkWindow->SetRow(3, kNew);
    pkWindow->SetRow(-2, kNew);
    ASSERT_EQ(pkWindow->GetRows().size(), 3u) << "an index at the row count adds nothing";
    EXPECT_EQ(Text(pkWindow->GetRowSlot(2).name), "フレンド2");
    pkWindow->SetRow(1, kNew);
    EXPECT_EQ(Text(pkWindow->GetRowSlot(1).name), "フレンド9");
    EXPECT_EQ(Text(pkWindow->GetRowSlot(0).name), "フレンド0");
}

TEST_F(FriendWindow, SortMarksShowTheColumnAndTheDirections)
{
    RvUI_Window_Friend* pkWindow = OpenFriend();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iColumn;
        uint8_t aucDirections[5];
        int32_t aiStates[5];
        const char* pcWhy;
    };
    // A mark is 0 for the sorted column or 2 for another one, plus 1 when its direction byte is 0.
    // In the first case column 4 is not sorted and has 0, so it gives 2 + 1 = 3.
    const Case akCases[] = {
        {1, {1, 0, 1, 1, 0}, {2, 1, 2, 2, 3}, "the sorted column descending: 1, the others 2 or 3"},
        {4, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 0}, "the sorted column ascending: 0"},
    };
    // Both cases run on the same window, so the sorted mark has to leave column 1 when column 4
    // takes over: its state goes from 1 back to 2.
    for (const Case& k : akCases) {
        pkWindow->SetFriendList(FriendRows(2), k.iColumn, k.aucDirections);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(pkWindow->GetSortIconState(i), k.aiStates[i]) << k.pcWhy << " column " << i;
    }
}

TEST_F(FriendWindow, FooterButtonsFollowTheBits)
{
    RvUI_Window_Friend* pkWindow = OpenFriend();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iBits;
        // One character per button from the left, 1 for a button that takes input.
        const char* pcStates;
        const char* pcAddText;
    };
    // 0x10 switches off button 1 and 0x80 changes its text, independently of each other. 0x92
    // holds both bits; its remaining 0x02 changes nothing compared here. Button 2 is off in all
    // four cases.
    const Case akCases[] = {
        {0, "1101", "登録"}, {0x10, "1001", "登録"}, {0x80, "1101", "申請取消"}, {0x92, "1001", "申請取消"}};
    for (const Case& k : akCases) {
        pkWindow->SetButtonStates(k.iBits);
        std::string kStates;
        // Bit 0x2 of the flag word means that the control takes no input, so a set bit is written
        // as 0.
        for (int i = 0; i < RvUI_Window_Friend::BUTTONS; ++i)
            kStates += (pkWindow->GetButton(i)->GetFlagWord1() & 0x2u) ? '0' : '1';
        EXPECT_EQ(kStates, k.pcStates) << std::hex << k.iBits;
        EXPECT_EQ(GString(pkWindow->GetButton(1)->GetText()).ToUtf8(), k.pcAddText) << std::hex << k.iBits;
        // The strip's buttons stand from x 3, 4 pixels apart: the ones after the add button move with its width.
        int iX = 3;
        for (int i = 0; i < RvUI_Window_Friend::BUTTONS; ++i) {
            EXPECT_EQ(pkWindow->GetButton(i)->GetRect().left, iX) << std::hex << k.iBits << ", button " << i;
            iX += pkWindow->GetButton(i)->GetRect().Width() + 4;
        }
    }
    // The last case leaves the four-character text on the button. Each character is two columns
    // wide: 8 x 7 + 14 = 70.
    EXPECT_EQ(pkWindow->GetButton(1)->GetRect().Width(), 4 * 2 * 7 + 14) << "(columns x 7) + 14";
}

TEST_F(FriendWindow, TheOwnLineKeepsItsColourAndShowsItsStatus)
{
    RvUI_Window_Friend* pkWindow = OpenFriend();
    ASSERT_NE(pkWindow, nullptr);
    // Status 3 would turn a row of the list grey, which makes it the status that tells the two
    // colour rules apart.
    RvFriendRow kOwn = FriendRow(0, 3);
    RvFriendRow::CopyText(kOwn.name, sizeof(kOwn.name), "アオイ");
    pkWindow->SetOwnLine(kOwn);
    EXPECT_EQ(Text(pkWindow->GetOwnSlot().name), "アオイ");
    EXPECT_EQ(Text(pkWindow->GetOwnSlot().status), "オフライン");
    EXPECT_EQ(Color(pkWindow->GetOwnSlot().name), RvUI_Window_Friend::COLOR_OWN) << "no grey on the own line";
}

TEST_F(FriendWindow, TheProfileWindowCoversTheFriendWindowUntilItCloses)
{
    RvUI_Window_Friend* pkWindow = OpenFriend();
    ASSERT_NE(pkWindow, nullptr);
    FillFriend(*this, pkWindow->GetHandle());
    // The button is checked before the profile window opens, so that its release at the end is a
    // visible change.
    pkWindow->GetButton(0)->SetCheck(true);
    auto* pkProfile = KvUI_Cast<RvUI_Window_Friend_Status>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_FRIEND_STATUS)));
    ASSERT_NE(pkProfile, nullptr);
    // The cover and the input flag are read after a frame has run, here as well as after the
    // close.
    Frame();
    EXPECT_TRUE(pkWindow->GetCover()->IsVisible());
    EXPECT_TRUE(pkWindow->GetFlagWord1() & 0x2u) << "the friend window takes no input";
    FillFriendStatus(*this, pkProfile->GetHandle());
    Frame();
    SaveScreen("RvUI_Window_Friend-profile");
    // Its header band spans its width, whatever the size of the band's picture (the sample's is 243 wide).
    const auto* pkHeader = FindAs<GImageCtrl>("FriendStatus/Header");
    ASSERT_NE(pkHeader, nullptr);
    EXPECT_EQ(pkHeader->GetWidth(), pkProfile->GetWidth());
    // The width of the control says nothing about its picture; the scale flag is what stretches
    // the picture over it.
    EXPECT_NE(pkHeader->GetImageFlags() & GFC_CF_IMAGE_SCALE, 0u);
    pkProfile->Close(nullptr);
    Frame();
    EXPECT_FALSE(pkWindow->GetCover()->IsVisible());
    EXPECT_FALSE(pkWindow->GetFlagWord1() & 0x2u);
    EXPECT_FALSE(pkWindow->GetButton(0)->IsChecked()) << "the footer buttons are released";
}

TEST_F(FriendWindow, TheProfileWindowReadsBackTheChoicesAndAtMost48Characters)
{
    // The friend window itself is not used here; the call prepares the texts and registers the
    // profile window.
    OpenFriend();
    auto* pkProfile = KvUI_Cast<RvUI_Window_Friend_Status>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_FRIEND_STATUS)));
    ASSERT_NE(pkProfile, nullptr);
    Frame();
    pkProfile->SetProfile(1, 2, "やあ");
    RvFriendProfile kRead = pkProfile->GetProfile();
    EXPECT_EQ(kRead.optionChoice, 1);
    EXPECT_EQ(kRead.statusChoice, 2);
    EXPECT_STREQ(kRead.comment, "やあ");
    // Both choices were set to something other than 0, so reading 0 afterwards proves that
    // GetProfile follows the clicks and not the values given to SetProfile.
    ASSERT_TRUE(Click("FriendStatus/Status0"));
    ASSERT_TRUE(Click("FriendStatus/Option0"));
    // The old comment is removed first, otherwise its characters would use up part of the limit.
    pkProfile->GetCommentEdit()->SetText(u"");
    ASSERT_TRUE(Type("FriendStatus/CommentBox/Comment", std::u16string(50, u'a')));
    kRead = pkProfile->GetProfile();
    EXPECT_EQ(kRead.optionChoice, 0);
    EXPECT_EQ(kRead.statusChoice, 0);
    EXPECT_EQ(std::string(kRead.comment), std::string(48, 'a')) << "48 characters";
    pkProfile->GetCommentEdit()->SetText(u"");
    // The limit counts columns, and this character takes two: 30 of them need 60, so 48 / 2 = 24
    // remain. In UTF-8 they are three bytes each, 72 bytes in all.
    ASSERT_TRUE(Type("FriendStatus/CommentBox/Comment", std::u16string(30, u'あ')));
    EXPECT_EQ(std::string(pkProfile->GetProfile().comment).size(), 24u * 3) << "a string width of 48 columns";
}

} // namespace
} // namespace window_test
