// The party board detail window (301) on its own: where its parts sit, the title, badge and subtitle by board mode,
// the formatted lines, the comment cut by the edit's limit, and the button masks.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PTDetail.h"

#include <array>
#include <cstring>
#include <string>

namespace window_test {
namespace {

// Registers what the window needs before it opens. Both boards have their own title and subtitle
// texts, 96100 with 96104 and 96110 with 94011.
void PreparePTDetail(WindowTest& kTest)
{
    // The three lines exist twice: 96105 to 96107 are bare captions, seen before a record is set,
    // and 96112 to 96114 are formats. For the time this is the difference between "時間：" on opening
    // and "時間： ～ " after an empty record.
    kTest.GfcTexts({{96000, "メッセージ"},
                    {96001, "取り下げ"},
                    {94004, "閉じる"},
                    {96100, "パーティ募集の詳細"},
                    {96110, "パーティ希望の詳細"},
                    {96104, "募集"},
                    {94011, "希望"},
                    {96105, "プレイスタイル："},
                    {96106, "目的："},
                    {96107, "時間："},
                    {96108, "コメント"},
                    {96112, "目的：%s"},
                    {96113, "プレイスタイル：%s"},
                    {96114, "時間：%s ～ %s"}});
    kTest.Image(62024, 370, 83, 0xFF203048u);
    kTest.Image(62031, 370, 19, 0xFF203048u);
    kTest.Image(62030, 37, 35, 0xFF20303Cu);
    kTest.Image(61066, 32, 32, 0xFF6080A0u);
    kTest.Image(61050, 37, 37, 0xFF305070u);
    kTest.Image(62274, 12, 12, 0xFF40C080u);
}

// Copies a text into a fixed field of the record. stSize is the whole field including the
// terminator and must be at least 1, as stSize - 1 would wrap around at 0. The cut counts bytes,
// so a text that is too long may end within a UTF-8 character.
void PTDetailText(char* pcField, size_t stSize, const char* pcText)
{
    std::strncpy(pcField, pcText, stSize - 1);
    // strncpy writes no terminator when the text fills all stSize - 1 bytes, so the last byte is
    // set by hand.
    pcField[stSize - 1] = '\0';
}

// A complete record in which just the board mode varies. Tests can thus put down any difference in
// title, badge or subtitle to iMode, while the other lines stay the same.
PTDetailRecord PTDetailSample(int32_t iMode)
{
    PTDetailRecord kRecord;
    PTDetailText(kRecord.m_poster.m_name, sizeof(kRecord.m_poster.m_name), "アオイ");
    PTDetailText(kRecord.m_poster.m_channelName, sizeof(kRecord.m_poster.m_channelName), "ch.3");
    PTDetailText(kRecord.m_poster.m_zoneName, sizeof(kRecord.m_poster.m_zoneName), "シンジュク");
    kRecord.m_lines.m_mode = iMode;
    PTDetailText(kRecord.m_lines.m_purpose, sizeof(kRecord.m_lines.m_purpose), "レベル上げ");
    PTDetailText(kRecord.m_lines.m_playStyle, sizeof(kRecord.m_lines.m_playStyle), "のんびり");
    PTDetailText(kRecord.m_lines.m_startTime, sizeof(kRecord.m_lines.m_startTime), "20:00");
    PTDetailText(kRecord.m_lines.m_endTime, sizeof(kRecord.m_lines.m_endTime), "23:30");
    PTDetailText(kRecord.m_lines.m_comment, sizeof(kRecord.m_lines.m_comment),
                 "初心者歓迎です。気軽にメッセージをください。");
    return kRecord;
}

// Shows the invite board with its withdraw restriction. The record and the button mask are
// separate calls, and a handle that gives no window of this class ends the function early.
void FillPTDetail(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_PTDetail>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetDetail(PTDetailSample(RvUI_Window_PTDetail::MODE_INVITE));
    pkWindow->SetButtonStates(RvUI_Window_PTDetail::MASK_NO_WITHDRAW);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_PTDetail, &PreparePTDetail, &FillPTDetail);

class PTDetailWindow : public WindowTest
{
protected:
    // Resources and registration come before Open, and one frame runs before the pointer is
    // returned, so positions are measured on a window that has been through a frame. Callers must
    // check for null.
    RvUI_Window_PTDetail* OpenDetail()
    {
        PreparePTDetail(*this);
        RegisterListedWindow("RvUI_Window_PTDetail");
        auto* pkWindow =
            KvUI_Cast<RvUI_Window_PTDetail>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_PTDetail::WINDOW_ID)));
        Frame();
        return pkWindow;
    }
    // Labels hold their text in another encoding; UTF-8 lets it be compared with the narrow
    // literals of the tests.
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // x, y (from the window's corner), width, height.
    static std::array<int, 4> Box(const GCtrl* pkControl, const GCtrl* pkWindow)
    {
        // Both origins are in screen coordinates, so the difference holds however deeply a control
        // is nested. With the window at 100, 50 and the icon at 148, 158 the result is 48, 108.
        const GPoint kAt = pkControl->GetScreenOrigin();
        const GPoint kOrigin = pkWindow->GetScreenOrigin();
        return {kAt.x - kOrigin.x, kAt.y - kOrigin.y, pkControl->GetWidth(), pkControl->GetHeight()};
    }
};

// Measures the window as it opens, before any record is set. The texts at the end are therefore
// the defaults: the invite board's title and subtitle, and captions without values.
TEST_F(PTDetailWindow, ThePartsSitWhereTheLayoutPutsThem)
{
    RvUI_Window_PTDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 370);
    EXPECT_EQ(pkWindow->GetHeight(), 397);
    const RvUI_Window_PTDetail::Controls& c = pkWindow->GetControls();
    // Boxes are x, y, width and height from the window's corner. The icon and its frame share the
    // corner 48, 108, though the icon is 32 by 32 and the frame 37 by 35.
    struct Case
    {
        const char* pcWhat;
        const GCtrl* pkControl;
        std::array<int, 4> kBox;
    } akCases[] = {
        {"header", Find("PTDetail/Header"), {0, 19, 370, 83}},
        {"icon frame", Find("PTDetail/IconFrame"), {48, 108, 37, 35}},
        {"icon inside the frame", c.icon, {48, 108, 32, 32}},
        {"name", c.name, {87, 108, 200, 18}},
        {"channel", c.channel, {87, 126, 72, 18}},
        {"zone", c.zone, {171, 126, 192, 18}},
        {"badge", c.badge, {13, 147, 12, 12}},
        {"subtitle", c.subtitle, {27, 146, 50, 16}},
        {"play style", c.playStyle, {17, 163, 250, 18}},
        {"purpose", c.purpose, {17, 181, 250, 18}},
        {"time", c.time, {17, 199, 250, 18}},
        {"comment caption", Find("PTDetail/CommentCaption"), {17, 271, 250, 18}},
        {"comment", c.comment, {11, 296, 316, 60}},
        {"bottom bar", Find("PTDetail/ButtonBar"), {0, 357, 370, 19}},
    };
    for (const Case& k : akCases) {
        // Box reads through the pointer, so a missing control has to stop the test here, with its
        // name in the message.
        ASSERT_NE(k.pkControl, nullptr) << k.pcWhat;
        EXPECT_EQ(Box(k.pkControl, pkWindow), k.kBox) << k.pcWhat;
    }
    // Buttons are (columns + 2) x 7 wide: "メッセージ" 10 columns, "取り下げ" 8, "閉じる" 6; close at the right end.
    const std::array<int, 3> aiWidths = {84, 70, 56};
    for (int i = 0; i < RvUI_Window_PTDetail::BUTTONS; ++i) {
        EXPECT_EQ(c.buttons[i]->GetWidth(), aiWidths[i]) << i;
        EXPECT_EQ(c.buttons[i]->GetHeight(), 17) << i;
        // The main index equals the button's place in the array, which is what tells the buttons
        // apart in their addresses.
        EXPECT_EQ(c.buttons[i]->GetGCD().m_iMainIndex, i);
        EXPECT_EQ(c.buttons[i]->GetGCD().m_iSubId, 0);
    }
    const std::array<int, 4> kClose = Box(c.buttons[2], pkWindow);
    // Left edge plus width is the right edge: 311 + 56 = 367, three pixels short of the window's
    // 370.
    EXPECT_EQ(kClose[0] + kClose[2], 370 - 3);
    EXPECT_EQ(Text(c.title), "パーティ募集の詳細");
    EXPECT_EQ(Text(c.subtitle), "募集");
    EXPECT_EQ(Text(c.playStyle), "プレイスタイル：");
    EXPECT_EQ(Text(c.purpose), "目的：");
    EXPECT_EQ(Text(c.time), "時間：");
}

// The cases share one window and their order matters. Mode 7 follows the cleared state and must
// stay blank, while mode 2 follows the invite board and must keep its title, badge and subtitle.
// Moving a case changes what the unknown modes should show.
TEST_F(PTDetailWindow, TheModeChoosesTitleBadgeAndSubtitle)
{
    RvUI_Window_PTDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    const RvUI_Window_PTDetail::Controls& c = pkWindow->GetControls();
    struct Case
    {
        const char* pcWhat;
        int32_t iMode;
        const char* pcTitle;
        bool bBadge;
        const char* pcSubtitle;
    } akCases[] = {
        {"the aspire board", 1, "パーティ希望の詳細", true, "希望"},
        {"no board clears all three", -1, "", false, ""},
        {"an unknown mode leaves them as they were", 7, "", false, ""},
        {"the invite board", 0, "パーティ募集の詳細", true, "募集"},
        {"an unknown mode after the invite board", 2, "パーティ募集の詳細", true, "募集"},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhat);
        pkWindow->SetDetail(PTDetailSample(k.iMode));
        EXPECT_EQ(Text(c.title), k.pcTitle);
        // The badge is judged by whether it has a bitmap, not by its visibility.
        EXPECT_EQ(c.badge->GetBitmap() != nullptr, k.bBadge);
        EXPECT_EQ(Text(c.subtitle), k.pcSubtitle);
        // The rest is filled whatever the mode.
        EXPECT_EQ(Text(c.name), "アオイ");
        EXPECT_EQ(Text(c.channel), "ch.3");
        EXPECT_EQ(Text(c.zone), "シンジュク");
        EXPECT_EQ(Text(c.purpose), "目的：レベル上げ");
        EXPECT_EQ(Text(c.playStyle), "プレイスタイル：のんびり");
        EXPECT_EQ(Text(c.time), "時間：20:00 ～ 23:30");
    }
}

// Sets three records in a row on one window: an empty one, one with an overfull comment and an
// ordinary one. Each step checks that nothing of the record before it remains.
TEST_F(PTDetailWindow, TheCommentIsShownReadOnlyAndCutAtTwoHundredCharacters)
{
    RvUI_Window_PTDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    KvUI_EditCtrl* pkEdit = pkWindow->GetControls().comment;
    ASSERT_NE(pkEdit, nullptr);

    // The all-zero record the detail task starts with: the invite board's title, empty lines.
    pkWindow->SetDetail(PTDetailRecord());
    // Mode 0 is the invite board, so an empty record still gets a title.
    EXPECT_EQ(Text(pkWindow->GetControls().title), "パーティ募集の詳細");
    EXPECT_EQ(Text(pkWindow->GetControls().name), "");
    EXPECT_EQ(Text(pkWindow->GetControls().purpose), "目的：");
    // The format's fixed parts remain when both times are empty, so the dash stands between two
    // blanks.
    EXPECT_EQ(Text(pkWindow->GetControls().time), "時間： ～ ");
    EXPECT_EQ(pkEdit->GetTextLength(), 0);

    PTDetailRecord kRecord = PTDetailSample(0);
    // A full field without its terminator: the comment is 767 'c' and one more, and the limit keeps 200.
    std::memset(kRecord.m_lines.m_comment, 'c', sizeof(kRecord.m_lines.m_comment));
    // With no terminator in the field, reading has to stop at the field's size of 768 bytes and
    // not run on into what follows it.
    pkWindow->SetDetail(kRecord);
    EXPECT_EQ(pkEdit->GetMaxCharCount(), 200);
    EXPECT_EQ(pkEdit->GetMaxLineCount(), 4);
    // The cut is made by the edit's own limit of 200 characters, while the formatted text behind
    // it keeps its 768.
    EXPECT_EQ(GString(pkEdit->GetText()).ToUtf8(), std::string(200, 'c'));
    EXPECT_EQ(pkWindow->GetCommentText()->GetTextLength(), 768) << "the formatted text keeps the whole field";
    EXPECT_TRUE(pkEdit->IsReadOnly());

    // A new comment replaces the old one whole.
    pkWindow->SetDetail(PTDetailSample(0));
    // This text is far shorter than the 200 characters before it, so any 'c' left over would show
    // up here.
    EXPECT_EQ(GString(pkEdit->GetText()).ToUtf8(), "初心者歓迎です。気軽にメッセージをください。");
    // Checked again after the refill, because setting a new text must not leave the edit open for
    // typing.
    EXPECT_TRUE(pkEdit->IsReadOnly());
    // The player cannot type into it.
    EXPECT_FALSE(pkEdit->InsertText(u"x"));
}

// Buttons 0, 1 and 2 are message, withdraw and close. Close stays enabled under each mask of the
// table.
TEST_F(PTDetailWindow, TheMaskDisablesButtonsButNeverClose)
{
    RvUI_Window_PTDetail* pkWindow = OpenDetail();
    ASSERT_NE(pkWindow, nullptr);
    const RvUI_Window_PTDetail::Controls& c = pkWindow->GetControls();
    // Bit 0x4 turns off button 0, bit 0x2 turns off button 1, and bit 0x1 turns off both by
    // itself. 0x6 thus gives the same result as 0x1. The closing 0x0 follows 0x7 and shows that a
    // mask replaces the former state and enables the buttons again.
    const std::pair<int32_t, std::array<bool, 3>> akMasks[] = {
        {0x0, {true, true, true}},  {0x1, {false, false, true}}, {0x2, {true, false, true}},
        {0x4, {false, true, true}}, {0x6, {false, false, true}}, {0x7, {false, false, true}},
        {0x0, {true, true, true}},
    };
    // The comma expression sets the mask first and then reads the button. The mask is therefore
    // applied anew for each button, and setting it repeatedly must not change the outcome.
    for (const auto& kMask : akMasks)
        for (int b = 0; b < RvUI_Window_PTDetail::BUTTONS; ++b)
            EXPECT_EQ((pkWindow->SetButtonStates(kMask.first), c.buttons[b]->IsEnabled()), kMask.second[b])
                << "mask " << kMask.first << " button " << b;
}

} // namespace
} // namespace window_test
