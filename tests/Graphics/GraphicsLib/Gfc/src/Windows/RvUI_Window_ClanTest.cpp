// The clan window (id 274) on its own: the member list's limit and count, the rows shown and scrolled, the offline
// grey, the activity level of the contribution and the buttons by the task's flag word.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Clan.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanConfirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanConfirmEdit.h"

#include <gfc/GProperty.h>

#include <cstdio>
#include <string>
#include <vector>

namespace window_test {
namespace {

// Opens the clan window and its two dialogs in a test harness and checks what they show against
// values worked out by hand. PrepareClan supplies the texts and images, and both the screen sample
// and OpenClan rely on it, so an id, size or wording changed here reaches both. ClanEntry and
// ClanList build the members that go into SetMemberList, and the tests then read rows, buttons and
// count text back through the window's getters. Cases in a loop share one window, so each call
// must also undo what the last one left behind.
void PrepareClan(WindowTest& kTest)
{
    kTest.GfcTexts({{9100, "クラン"},
                    {9101, "コメントを入力してEnterで更新します"},
                    {9102, "クラン名: %s"},
                    {9103, "拠点: %s"},
                    {9104, "ゲーム中"},
                    {9105, "離席中"},
                    {9106, "取込中"},
                    {9107, "オフライン"},
                    {9108, "勧誘取消"},
                    {9001, "名前"},
                    {9002, "ゾーン"},
                    {9003, "回線"},
                    {9004, "状態"},
                    {9010, "情報"},
                    {9011, "勧誘"},
                    {9012, "解散"},
                    {9013, "脱退"},
                    {9014, "閉じる"}});
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_Clan::IMAGE_ROW, 351, 55, 0xFF1A2A3Au);
    kTest.Image(RvUI_Window_Clan::IMAGE_PORTRAIT, 32, 32, 0xFF304050u);
    kTest.Image(RvUI_Window_Clan::IMAGE_RANK_1, 32, 32, 0xFF80A040u);
    kTest.Image(RvUI_Window_Clan::IMAGE_MASTER, 32, 32, 0xFFC0A020u);
    kTest.Image(RvUI_Window_Clan::IMAGE_BUTTON_STRIP, 370, 19, 0xFF102030u);
    // Five consecutive ids from IMAGE_ACTIVITY, one for each activity level 0 to 4. Only the red
    // byte grows, 0x20, 0x50, 0x80, 0xB0, 0xE0, so the levels differ on a saved screen; a sixth
    // step would give 0x110 and carry into the alpha byte.
    for (int i = 0; i < 5; ++i)
        kTest.Image(RvUI_Window_Clan::IMAGE_ACTIVITY + i, 42, 12, 0xFF20C040u + 0x00300000u * static_cast<uint32_t>(i));
}

// Builds one member whose id and name follow from the index: 3 gives id 103 and "メンバー3". The
// contribution step is not set here, so it keeps the default of RvClanMemberEntry.
RvClanMemberEntry ClanEntry(int i, uint32_t uiStatus, uint32_t uiRank, int32_t iPoints)
{
    RvClanMemberEntry k;
    k.memberId = 100 + i;
    const std::string kName = "メンバー" + std::to_string(i);
    // The size passed is that of the whole field, terminator included; CopyText shortens a longer
    // text to fit.
    RvClanMemberEntry::CopyText(k.name, sizeof(k.name), kName.c_str());
    RvClanMemberEntry::CopyText(k.zoneName, sizeof(k.zoneName), "新宿");
    RvClanMemberEntry::CopyText(k.channelName, sizeof(k.channelName), "チャンネル1");
    RvClanMemberEntry::CopyText(k.comment, sizeof(k.comment), "よろしく");
    k.statusClass = uiStatus;
    k.rank = uiRank;
    k.contributionPoints = iPoints;
    return k;
}

std::vector<RvClanMemberEntry> ClanList(int iCount)
{
    std::vector<RvClanMemberEntry> kList;
    // The remainders spread the cases over the list: status runs 0 to 3, so members 3, 7, 11 and
    // so on are the offline ones, and rank runs 0 to 2. Points fall by 200 from 700; with a step
    // of 0 the first seven members (700, 500, 300, 100, -100, -300, -500) get levels 0, 1, 1, 2,
    // 3, 3, 4, which covers all five.
    for (int i = 0; i < iCount; ++i)
        kList.push_back(ClanEntry(i, static_cast<uint32_t>(i % 4), static_cast<uint32_t>(i % 3), 700 - 200 * i));
    return kList;
}

void FillClan(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Clan>(KvUI_GFCManager::GetCtrl(iHandle))) {
        // Index 9 gives id 109, outside the 100 to 106 of the seven listed members, so the own
        // character shares no id with them. The generated name is replaced on the next line.
        RvClanMemberEntry kOwn = ClanEntry(9, 0, 2, 800);
        RvClanMemberEntry::CopyText(kOwn.name, sizeof(kOwn.name), "アオイ");
        RvClanMemberEntry::CopyText(kOwn.clanZoneName, sizeof(kOwn.clanZoneName), "渋谷");
        pkWindow->SetOwnInfo(kOwn, "月光");
        const uint8_t aucFlags[5] = {0, 1, 1, 1, 1};
        pkWindow->SetMemberList(ClanList(7), 0, aucFlags);
        // 0x0A is the flag word for which all five buttons are enabled, as the button test below
        // shows.
        pkWindow->SetButtonStates(0x0A);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Clan, &PrepareClan, &FillClan);

// Both dialogs take these two texts, so one function serves both samples and the tests that open a
// dialog.
void PrepareClanDialog(WindowTest& kTest)
{
    kTest.GfcTexts({{84000, "はい"}, {84001, "いいえ"}});
}

void FillClanConfirm(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_ClanConfirm>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetMessage("クラン「月光」を解散しますか？", 0);
}

void FillClanConfirmEdit(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_ClanConfirmEdit>(KvUI_GFCManager::GetCtrl(iHandle))) {
        // Mode 1 is the one for member names, which fits the prompt below; it allows 32
        // characters, where mode 0 allows 16.
        pkWindow->SetInputMode(1);
        pkWindow->SetPrompt("勧誘するキャラクター名を入力してください");
        pkWindow->SetMessageText("アオイ");
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_ClanConfirm, &PrepareClanDialog, &FillClanConfirm);
WINDOW_SCREEN_SAMPLE(RvUI_Window_ClanConfirmEdit, &PrepareClanDialog, &FillClanConfirmEdit);

class ClanWindow : public WindowTest
{
protected:
    // Texts and images are handed over before the window opens, and one frame runs before it is
    // returned. The result can be null, so each test asserts on it before using it.
    RvUI_Window_Clan* OpenClan()
    {
        PrepareClan(*this);
        RegisterListedWindow("RvUI_Window_Clan");
        RvUI_Window_Clan* pkWindow = KvUI_Cast<RvUI_Window_Clan>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_CLAN)));
        Frame();
        return pkWindow;
    }
    static std::string Text(const GLabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // Bit 0x2 of the first flag word marks a control as disabled. The dialog test reads the same
    // bit on the window itself.
    static bool Enabled(const GCtrl* pkControl) { return !(pkControl->GetFlagWord1() & 0x2u); }
    // Counts visible rows, not members: the result cannot exceed ROWS, so a list of 100 members
    // still gives 5.
    static int Shown(const RvUI_Window_Clan& kWindow)
    {
        int n = 0;
        for (int i = 0; i < RvUI_Window_Clan::ROWS; ++i)
            n += kWindow.GetRow(i).entry->IsVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(ClanWindow, TheListTakesAtMostOneHundredAndCountsTheOwnCharacter)
{
    RvUI_Window_Clan* pkWindow = OpenClan();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetMemberList(ClanList(3), 0, nullptr);
    EXPECT_EQ(Shown(*pkWindow), 3) << "the other rows stay hidden";
    // The number is the list plus the own character, 3 + 1, padded to three places, which is why
    // two spaces lead the text.
    EXPECT_EQ(GString(pkWindow->GetCountText()->GetText().c_str()).ToUtf8(), "  4/100");
    pkWindow->SetMemberList(ClanList(100), 0, nullptr);
    // The limit applies to the list alone. A full list of 100 is taken whole, and the own
    // character on top makes the text read 101 of 100.
    EXPECT_EQ(pkWindow->GetMembers().size(), 100u);
    EXPECT_EQ(GString(pkWindow->GetCountText()->GetText().c_str()).ToUtf8(), "101/100");
    EXPECT_EQ(Shown(*pkWindow), 5);
    pkWindow->SetMemberList(ClanList(101), 0, nullptr);
    EXPECT_EQ(pkWindow->GetMembers().size(), 100u) << "101 entries leave the previous list";
}

TEST_F(ClanWindow, ScrollingShowsLaterMembersAndOfflineRowsAreGrey)
{
    RvUI_Window_Clan* pkWindow = OpenClan();
    ASSERT_NE(pkWindow, nullptr);
    // Eight members over five rows leave three to scroll, so 3 is the last useful scroll value.
    // Members 3 and 7 are offline.
    pkWindow->SetMemberList(ClanList(8), 0, nullptr);
    EXPECT_EQ(Text(pkWindow->GetRow(0).name), "メンバー0");
    EXPECT_EQ(Text(pkWindow->GetRow(0).status), "ゲーム中");
    EXPECT_EQ(Text(pkWindow->GetRow(3).status), "オフライン");
    // Reads the text colour set on the label itself; a label without that property gives 0.
    auto kColor = [](GLabelCtrl* pkLabel) {
        const GPropertyValue* pkValue = pkLabel->Properties().Find(GFC_Control_Label_Color_Text_Default);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
    };
    EXPECT_EQ(kColor(pkWindow->GetRow(3).name), RvUI_Window_Clan::COLOR_OFFLINE);
    EXPECT_EQ(kColor(pkWindow->GetRow(3).comment), RvUI_Window_Clan::COLOR_OFFLINE);
    EXPECT_EQ(kColor(pkWindow->GetRow(2).name), RvUI_Window_Clan::COLOR_ROW);
    // The scroll value is the index of the member in the first row. With 3, row 0 changes from
    // member 0 to the offline member 3 and must turn grey, while row 1 shows member 4, whose
    // status is 4 % 4 = 0, in the normal colour.
    pkWindow->GetScrollBar()->SetValue(3);
    pkWindow->RefreshRows();
    EXPECT_EQ(Text(pkWindow->GetRow(0).name), "メンバー3");
    EXPECT_EQ(kColor(pkWindow->GetRow(0).name), RvUI_Window_Clan::COLOR_OFFLINE);
    EXPECT_EQ(kColor(pkWindow->GetRow(1).name), RvUI_Window_Clan::COLOR_ROW) << "the grey goes with the member";
}

// Each limit is tried on both sides. With step 3 the sum is 1 + 2 + 3 = 6, so 146 points give 140
// and level 1, while 145 give 139 and level 2. Step 10 takes off 55, so 675 points just reach 620.
// A negative step takes off nothing: -5 with 620 points stays at level 0.
TEST(ClanMemberEntry, ActivityLevelFromTheContribution)
{
    struct Case
    {
        int32_t iStep;
        int32_t iPoints;
        int iLevel;
    };
    // v = points - (1 + ... + step): 620 and up 0, 140 up 1, -69 up 2, -309 up 3, below 4.
    const Case akCases[] = {{0, 620, 0}, {0, 619, 1},  {3, 146, 1},  {3, 145, 2},  {0, -69, 2},
                            {0, -70, 3}, {0, -309, 3}, {0, -310, 4}, {-5, 620, 0}, {10, 675, 0}};
    for (const Case& k : akCases) {
        RvClanMemberEntry kEntry;
        kEntry.contributionStep = k.iStep;
        kEntry.contributionPoints = k.iPoints;
        EXPECT_EQ(kEntry.ActivityLevel(), k.iLevel) << k.iStep << " " << k.iPoints;
    }
}

// Each kana is 3 bytes in UTF-8. Two of them and the terminator fill 7 of the 8 bytes; the third
// does not fit, and the spare byte stays unused rather than holding part of a character.
TEST(ClanMemberEntry, LongTextsAreCutBetweenCharacters)
{
    char acField[8];
    RvClanMemberEntry::CopyText(acField, sizeof(acField), "あいう"); // 9 bytes
    EXPECT_STREQ(acField, "あい");
    // A null source empties the field, so the text of the previous copy must be gone.
    RvClanMemberEntry::CopyText(acField, sizeof(acField), nullptr);
    EXPECT_STREQ(acField, "");
}

// Each digit of pcStates is one button, from button 0 on the left. In these cases buttons 0 and 4
// stay enabled throughout. 0x2 enables button 3; adding 0x8 enables 1 and 2, and adding 0x10
// enables 1 alone. 0x2000 takes button 1 away again, and 0x100 takes button 3.
TEST_F(ClanWindow, ButtonsFollowTheFlagWord)
{
    RvUI_Window_Clan* pkWindow = OpenClan();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        uint16_t usFlags;
        const char* pcStates;
    };
    const Case akCases[] = {{0x0000, "10001"}, {0x0002, "10011"}, {0x000A, "11111"},
                            {0x0012, "11011"}, {0x2012, "10011"}, {0x010A, "11101"}};
    for (const Case& k : akCases) {
        // The window is not reset between cases, so a word must replace the earlier state: after
        // 0x000A has enabled everything, 0x0012 has to switch button 2 off.
        pkWindow->SetButtonStates(k.usFlags);
        std::string kStates;
        for (int i = 0; i < RvUI_Window_Clan::BUTTONS; ++i)
            kStates += Enabled(pkWindow->GetButton(i)) ? '1' : '0';
        EXPECT_EQ(kStates, k.pcStates) << std::hex << k.usFlags;
    }
    // 0x400 on top of 0x0012 changes the label of button 1, and its width follows the new text:
    // four full-width characters are 8 columns, so 8 x 7 + 14 = 70 pixels.
    pkWindow->SetButtonStates(0x0412);
    EXPECT_EQ(GString(pkWindow->GetButton(1)->GetText()).ToUtf8(), "勧誘取消");
    EXPECT_EQ(pkWindow->GetButton(1)->GetRect().Width(), 4 * 2 * 7 + 14) << "(columns x 7) + 14";
}

TEST_F(ClanWindow, TheDialogsCoverTheClanWindowUntilTheyClose)
{
    PrepareClanDialog(*this);
    RvUI_Window_Clan* pkWindow = OpenClan();
    ASSERT_NE(pkWindow, nullptr);
    RegisterListedWindow("RvUI_Window_ClanConfirm");
    RegisterListedWindow("RvUI_Window_ClanConfirmEdit");
    for (int32_t iId : {RV_WINDOW_CLAN_CONFIRM, RV_WINDOW_CLAN_CONFIRM_EDIT}) {
        // The button is left checked before the dialog opens, so that the last check of the round
        // shows that closing the dialog releases it.
        pkWindow->GetButton(2)->SetCheck(true);
        auto* pkDialog = KvUI_Cast<KvUI_WindowCtrl>(KvUI_GFCManager::GetCtrl(Open(iId)));
        ASSERT_NE(pkDialog, nullptr) << iId;
        // Cover and disabled bit are read after a frame has run, both here and after the close;
        // keep the frame between the action and the checks.
        Frame();
        EXPECT_TRUE(pkWindow->GetCover()->IsVisible()) << iId;
        EXPECT_TRUE(pkWindow->GetFlagWord1() & 0x2u) << iId;
        pkDialog->Close(nullptr);
        Frame();
        EXPECT_FALSE(pkWindow->GetCover()->IsVisible()) << iId;
        EXPECT_FALSE(pkWindow->GetFlagWord1() & 0x2u) << iId;
        EXPECT_FALSE(pkWindow->GetButton(2)->IsChecked()) << iId;
    }
}

TEST_F(ClanWindow, TheInputModeSetsTheLimitsAndTheTextStyle)
{
    PrepareClanDialog(*this);
    RegisterListedWindow("RvUI_Window_ClanConfirmEdit");
    auto* pkDialog =
        KvUI_Cast<RvUI_Window_ClanConfirmEdit>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_CLAN_CONFIRM_EDIT)));
    ASSERT_NE(pkDialog, nullptr);
    KvUI_EditCtrl* pkEdit = pkDialog->GetInputEdit();
    ASSERT_NE(pkEdit, nullptr);
    // Fonts are compared as object pointers, so the edit must hold the theme's own font object,
    // not merely one that looks alike.
    auto kFontOf = [](GCtrl* pkControl, uint16_t usProperty) -> const GObject* {
        const GPropertyValue* pkValue = pkControl->Properties().Find(usProperty);
        return pkValue ? pkValue->object : nullptr;
    };
    auto kThemeFont = [](uint16_t usId) -> const GObject* {
        const GPropertyValue* pkValue = GGetCurrentTheme() ? GGetCurrentTheme()->FindProperty(usId) : nullptr;
        return pkValue ? pkValue->object : nullptr;
    };
    struct Case
    {
        int32_t iMode;
        int32_t iLimit;
        uint16_t usFont;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {0, 16, GFC_Control_Theme_KvUI_Theme_Font_14pt, "a clan name: 16 in the first style"},
        {1, 32, GFC_Control_Theme_KvUI_Theme_Font_12pt, "a member name: 32 in the second"},
        {2, 32, GFC_Control_Theme_KvUI_Theme_Font_12pt, "another mode changes nothing"},
        {0, 16, GFC_Control_Theme_KvUI_Theme_Font_14pt, "and back"},
    };
    // The order of the cases matters, as one dialog goes through all of them: mode 2 comes after
    // mode 1 and must keep its 32 and its font, and the last case shows that mode 0 can be
    // restored.
    for (const Case& k : akCases) {
        pkDialog->SetInputMode(k.iMode);
        EXPECT_EQ(pkEdit->GetMaxCharCount(), k.iLimit) << k.pcWhy;
        EXPECT_EQ(pkEdit->GetMaxStringWidth(), k.iLimit) << k.pcWhy;
        // Without this a font missing from both the theme and the edit would compare equal as two
        // nulls and pass.
        ASSERT_NE(kThemeFont(k.usFont), nullptr) << k.pcWhy;
        EXPECT_EQ(kFontOf(pkEdit, GFC_Control_Edit_Font_Text), kThemeFont(k.usFont)) << k.pcWhy;
    }
    // If the theme used one font object for both sizes, the font checks above could not tell the
    // modes apart.
    EXPECT_NE(kThemeFont(GFC_Control_Theme_KvUI_Theme_Font_14pt), kThemeFont(GFC_Control_Theme_KvUI_Theme_Font_12pt));
}

} // namespace
} // namespace window_test
