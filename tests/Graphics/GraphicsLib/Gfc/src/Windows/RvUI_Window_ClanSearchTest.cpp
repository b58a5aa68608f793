// The terminal board window (id 308) on its own: the frame's places and breadcrumb per page, the back button and
// OnRestore, the disabled-button mask, the board lists cut to their panels, the posting form's record, choices and
// icon picker, the detail pages' texts and the message page.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanSearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace window_test {
namespace {

// Every test and the screen sample take their texts and pictures from here. Expected strings and
// crumb positions in the tests are built on these values, so a changed wording or picture size has
// to be followed there as well.
void PrepareClanSearch(WindowTest& kTest)
{
    // Texts with %s or %d are patterns the window fills in. For example 103108 with the hours 20
    // and 23 becomes "活動時間：20時～23時", which the detail test compares in full.
    kTest.GfcTexts({{103104, "%sターミナルヘヨウコソ。"},
                    {103120, "クラン掲示板"},
                    {103121, "ターミナルを終了する"},
                    {103050, "自分の募集"},
                    {103100, "自分の登録"},
                    {103105, "登録を変更"},
                    {103106, "変更する"},
                    {103107, "登録する"},
                    {103125, "プレイスタイル"},
                    {103126, "活動時間"},
                    {103129, "時から"},
                    {103130, "時まで"},
                    {103131, "見出し"},
                    {103137, "戻る"},
                    {103138, "送信する"},
                    {103091, "削除する"},
                    {103101, "メッセージを送る"},
                    {103102, "削除する"},
                    {103103, "メッセージを送る"},
                    {103108, "活動時間：%d時～%d時"},
                    {103109, "プレイスタイル：%s"},
                    {103110, "シリーズ：%s"},
                    {103111, "%s：%s"},
                    {103112, "掲載期限：まもなく終了"},
                    {103113, "掲載期限：%d日%d時間以内"},
                    {103114, "状態：不明"},
                    {103115, "状態：募集中"},
                    {103116, "状態：返信あり"},
                    {103117, "状態：終了"},
                    {103118, "活動時間：%d時～%d時"},
                    {103132, "クラン名"},
                    {103133, ""},
                    {103135, "マスター"},
                    {103136, "メッセージを入力してください。"}});
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_ClanSearch::IMAGE_BACKGROUND, 601, 392, 0xF0101C20u);
    kTest.Image(RvUI_Window_ClanSearch::IMAGE_CLAN_HEADER, 557, 16, 0xFF1E4A2Cu);
    kTest.Image(RvUI_Window_ClanSearch::IMAGE_MEMBER_HEADER, 557, 16, 0xFF1E2C4Au);
    kTest.Image(RvUI_Window_ClanSearch::IMAGE_CLOSE, 12, 36, 0xFF42CE53u);
    kTest.Image(RvUI_Window_ClanSearch::IMAGE_BACK, 28, 28, 0xFF42CE53u);
    // Each crumb picture has its own width, from 62 pixels for crumb 2 up to 92 for crumb 7. With
    // equal widths a crumb in the wrong place in the row could still land on the expected x.
    for (int i = 2; i <= 7; ++i)
        kTest.Image(RvUI_Window_ClanSearch::IMAGE_CRUMB_FIRST + i, 50 + 6 * i, 14, 0xFF204030u + 0x10u * i);
    kTest.Image(62299, 124, 222, 0xFF18302Au);
    kTest.Image(62294, 560, 224, 0xFF142420u);
    // Nine icons, 0 to 8, are the same range the posting form's picker wraps in: one step back
    // from 0 has to find picture 8.
    for (int i = 0; i < 9; ++i)
        kTest.Image(RvUI_Window_ClanSearch::IMAGE_ICON + i, 82, 82, 0xFF305070u + 0x00100800u * i);
    kTest.Image(62302, 79, 26, 0x8042CE53u);
    kTest.Image(62303, 386, 28, 0x4042CE53u);
    kTest.Image(62313, 280, 36, 0xFF204030u);
    kTest.Image(62314, 280, 36, 0xFF204030u);
    kTest.Image(62270, 44, 44, 0xFF306040u);
    kTest.Image(62297, 74, 59, 0xFF203028u);
    kTest.Image(62298, 74, 59, 0xFF203028u);
    // The clan entry's status badges: under the 37-pixel inset picture, in the 11 pixels above the second info line.
    kTest.Image(62267, 37, 10, 0xFF606860u);
    kTest.Image(62268, 37, 10, 0xFF42CE53u);
}

void FillClanSearch(WindowTest&, int32_t iHandle)
{
    // The handle is looked up and cast on each call. When it does not lead to this window the
    // function leaves without filling anything, so the sample shows the window as it was opened.
    auto* pkWindow = KvUI_Cast<RvUI_Window_ClanSearch>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetWelcomeText("イケブクロ");
    pkWindow->SetFilterChoices({"まったり", "がっつり", "すべて"});
    std::list<ClanBoardClanRow> kRows(3);
    const char* apcNames[3] = {"ハヤテ", "ツキカゲ", "アカツキ"};
    const char* apcHeadlines[3] = {"初心者歓迎！", "夜に集まります", "みだしは１６もじまでおっけーです"};
    int i = 0;
    for (ClanBoardClanRow& kRow : kRows) {
        // The three rows get the icons 0, 3 and 6, all inside the nine registered pictures, and
        // the numbers 12, 19 and 26. More rows with the same step would run past icon 8 from the
        // fourth row on.
        kRow.icon = i * 3;
        std::strcpy(kRow.name, apcNames[i]);
        // strcpy checks no length, so a new sample text must fit the row's array with its
        // terminator. The third headline has 16 characters of three UTF-8 bytes each and so needs
        // 49 bytes.
        std::strcpy(kRow.headline, apcHeadlines[i]);
        kRow.number = 12 + i * 7;
        ++i;
    }
    pkWindow->SetPage(1);
    pkWindow->SetClanEntryList(kRows);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_ClanSearch, &PrepareClanSearch, &FillClanSearch);

// The posting forms (pages 3 and 4), the entries (5 to 8) and the message pages (9 and 10).
template <int32_t iPage> void ShowClanSearchPage(WindowTest& kTest, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_ClanSearch>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetPage(iPage);
    kTest.Settle();
}
// The entry pages (5 to 8) with the board's record of one entry, as the task hands it over.
template <int32_t iPage> void ShowClanEntryPage(WindowTest& kTest, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_ClanSearch>(KvUI_GFCManager::GetCtrl(iHandle))) {
        // The braces set the fields not named below to zero. periodHours therefore stays 0, and
        // with three days the period is neither zero in both parts nor missing a value.
        ClanBoardEntryRecord kEntry{};
        kEntry.icon = 2;
        std::strcpy(kEntry.name, "ハヤテ");
        std::strcpy(kEntry.playStyleText, "まったり");
        kEntry.firstHour = 20;
        kEntry.secondHour = 23;
        std::strcpy(kEntry.comment, "初心者歓迎！週末の夜に集まって遊んでいます。");
        std::strcpy(kEntry.characterName, "カイ");
        kEntry.periodDays = 3;
        kEntry.state = 1;
        kEntry.status = 1;
        // Both detail groups get the same record, so one template serves the clan pages 5 and 6
        // and the member pages 7 and 8 alike. The texts are handed over before the page is
        // switched.
        pkWindow->SetClanEntryDetail(kEntry);
        pkWindow->SetMemberEntryDetail(kEntry);
    }
    ShowClanSearchPage<iPage>(kTest, iHandle);
}
// Each state is a name with a function instantiated for one page number. Pages 3, 4, 9 and 10 need
// only the page switch, while 5 to 8 go through the variant that hands over a record first.
WINDOW_SCREEN_STATES(RvUI_Window_ClanSearch, {{"ClanPosting", &ShowClanSearchPage<3>},
                                              {"MemberPosting", &ShowClanSearchPage<4>},
                                              {"ClanEntryOwn", &ShowClanEntryPage<5>},
                                              {"ClanEntry", &ShowClanEntryPage<6>},
                                              {"MemberEntryOwn", &ShowClanEntryPage<7>},
                                              {"MemberEntry", &ShowClanEntryPage<8>},
                                              {"ClanMessage", &ShowClanSearchPage<9>},
                                              {"MemberMessage", &ShowClanSearchPage<10>}});

class ClanSearchWindow : public WindowTest
{
protected:
    // The board opened with the sample texts, and texts that take their place.
    RvUI_Window_ClanSearch* OpenBoard(const Texts& kOwnTexts = {})
    {
        // A test's own texts must be registered before the sample ones. With the two calls
        // swapped, the sample's 103104 would win and a test that passes its own pattern would be
        // checking the ordinary text.
        GfcTexts(kOwnTexts); // the first text of an id holds
        PrepareClanSearch(*this);
        RegisterListedWindow("RvUI_Window_ClanSearch");
        RvUI_Window_ClanSearch* pkWindow =
            KvUI_Cast<RvUI_Window_ClanSearch>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_CLAN_SEARCH)));
        Frame();
        return pkWindow;
    }
    static GPoint At(const GCtrl* pkControl, const GCtrl* pkWindow)
    {
        // Subtracting the two screen origins gives a place inside the window, so the expected
        // numbers hold wherever the window stands on the screen.
        const GPoint kAt = pkControl->GetScreenOrigin();
        const GPoint kOrigin = pkWindow->GetScreenOrigin();
        return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // As the player chooses: the box clicked open, then the item clicked in its list.
    void Choose(KvUI_ComboBoxCtrl* pkCombo, int iItem)
    {
        // A failed ASSERT only leaves this helper, and the calling test runs on. ASSERT also needs
        // a function returning void, so a result cannot simply be returned from here.
        ASSERT_TRUE(Click(pkCombo));
        ASSERT_TRUE(pkCombo->IsPopupShown());
        const GPoint kOrigin = pkCombo->GetScreenOrigin();
        const GRect kItem = pkCombo->GetPopupItemRect(iItem);
        // The item's rectangle is measured from the box's origin, so that origin is added to get a
        // screen position. Aiming at the middle of the item keeps the click clear of its
        // neighbours' edges.
        const GPoint kAt = {kOrigin.x + (kItem.left + kItem.right) / 2, kOrigin.y + (kItem.top + kItem.bottom) / 2};
        Host().Move(kAt.x, kAt.y);
        Host().Click(kAt.x, kAt.y);
        EXPECT_FALSE(pkCombo->IsPopupShown());
        EXPECT_EQ(pkCombo->GetSelection(), iItem);
    }
    static std::vector<int> Crumbs(const RvUI_Window_ClanSearch& kWindow)
    {
        // The indices come out in ascending order, which is also the order of the crumbs on
        // screen. The result can therefore be compared directly with a list such as {2, 3, 5, 7}.
        std::vector<int> kOut;
        for (int i = 2; i <= 7; ++i)
            if (kWindow.GetControls().crumbs[i]->IsVisible())
                kOut.push_back(i);
        return kOut;
    }
};

TEST_F(ClanSearchWindow, EachPageShowsItsGroupSideHeaderAndBreadcrumb)
{
    RvUI_Window_ClanSearch* pkWindow = OpenBoard();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 601);
    EXPECT_EQ(pkWindow->GetHeight(), 392);
    const RvUI_Window_ClanSearch::Controls& c = pkWindow->GetControls();
    EXPECT_EQ(At(c.closeButton, pkWindow).x, 564);
    EXPECT_EQ(At(c.backButton, pkWindow).y, 316);
    struct Case
    {
        int32_t iPage;
        GCtrl* pkGroup;
        int iHeader; // 0 none, 1 clan, 2 member
        std::vector<int> kCrumbs;
    };
    // Crumb 4 belongs to the clan pages and 5 to the member pages, 6 is added on the two posting
    // forms and 7 on pages 5 and 7. Several pages share one group: 3 and 4 the form, 5 and 6 the
    // clan detail, 7 and 8 the member detail, 9 and 10 the message.
    const Case akCases[] = {
        {0, c.topContainer, 0, {2}},
        {1, c.cardPanel, 1, {2, 3, 4}},
        {2, c.rowPanel, 2, {2, 3, 5}},
        {3, c.formContainer, 1, {2, 3, 4, 6}},
        {4, c.formContainer, 2, {2, 3, 5, 6}},
        {5, c.clanDetail.container, 1, {2, 3, 4, 7}},
        {6, c.clanDetail.container, 1, {2, 3, 4}},
        {7, c.memberDetail.container, 2, {2, 3, 5, 7}},
        {8, c.memberDetail.container, 2, {2, 3, 5}},
        {9, c.messageContainer, 0, {2, 3}},
        {10, c.messageContainer, 0, {2, 3}},
    };
    // All cases run on the same window without reopening it. A header or crumb left over from the
    // page before therefore fails the next case, for instance crumb 6 from page 4 still showing on
    // page 5.
    for (const Case& k : akCases) {
        pkWindow->SetPage(k.iPage);
        EXPECT_EQ(pkWindow->GetPage(), k.iPage);
        EXPECT_TRUE(k.pkGroup->IsVisible()) << k.iPage;
        EXPECT_EQ(c.clanHeader->IsVisible(), k.iHeader == 1) << k.iPage;
        EXPECT_EQ(c.memberHeader->IsVisible(), k.iHeader == 2) << k.iPage;
        EXPECT_EQ(Crumbs(*pkWindow), k.kCrumbs) << k.iPage;
        // The crumbs follow each other from x 30 at y 25.
        int iX = 30;
        // The expected x is 30 plus the widths of the visible crumbs before it, so a hidden one
        // may leave no gap. On page 8 crumb 5 has to follow crumb 3 directly, although crumb 4
        // lies between them in the array.
        for (int i : k.kCrumbs) {
            EXPECT_EQ(At(c.crumbs[i], pkWindow).x, iX) << k.iPage << " crumb " << i;
            EXPECT_EQ(At(c.crumbs[i], pkWindow).y, 25);
            iX += c.crumbs[i]->GetWidth();
        }
    }
    // Page 3 shows the icon picker and headline, page 4 neither; 5 and 7 the period, 6 and 8 not.
    pkWindow->SetPage(3);
    EXPECT_TRUE(c.headlineFrame->IsVisible());
    EXPECT_TRUE(c.iconButtons[1]->IsVisible());
    pkWindow->SetPage(4);
    EXPECT_FALSE(c.headlineFrame->IsVisible());
    EXPECT_FALSE(c.iconButtons[0]->IsVisible());
    pkWindow->SetPage(5);
    EXPECT_TRUE(c.clanDetail.period->IsVisible());
    pkWindow->SetPage(8);
    EXPECT_FALSE(c.memberDetail.period->IsVisible());
    // A page outside 0..10 shows no group.
    pkWindow->SetPage(11);
    EXPECT_FALSE(c.topContainer->IsVisible());
    EXPECT_FALSE(c.listContainer->IsVisible());
    EXPECT_FALSE(c.messageContainer->IsVisible());

    // The back button returns to page 0 by itself; OnRestore centres the window on page 0.
    pkWindow->SetPage(6);
    ASSERT_TRUE(Click(c.backButton));
    Frame();
    EXPECT_EQ(pkWindow->GetPage(), 0);
    // Starting from page 7 makes the return to page 0 visible, since the back button has already
    // brought the window there.
    pkWindow->SetPage(7);
    pkWindow->OnRestore(nullptr, nullptr);
    EXPECT_EQ(pkWindow->GetPage(), 0);
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    EXPECT_EQ(pkWindow->GetScreenOrigin().x, (iWidth - 601) / 2);
    EXPECT_EQ(pkWindow->GetScreenOrigin().y, (iHeight - 392) / 2);
}

TEST_F(ClanSearchWindow, TheDisabledMaskDisablesItsButtons)
{
    RvUI_Window_ClanSearch* pkWindow = OpenBoard();
    ASSERT_NE(pkWindow, nullptr);
    const RvUI_Window_ClanSearch::Controls& c = pkWindow->GetControls();
    struct Case
    {
        int32_t iBit;
        std::vector<const KvUI_ImgButtonCtrl*> kButtons;
    };
    // A bit can stand for several buttons. 0x01 covers the second button of the form and of both
    // detail pages, and 0x40 covers both headers, whichever of them the current page shows.
    const Case akCases[] = {
        {0x01, {c.formButtons[1], c.clanDetail.buttons[1], c.memberDetail.buttons[1]}},
        {0x02, {c.search}},
        {0x04, {c.previous}},
        {0x08, {c.next}},
        {0x10, {c.listButtons[0]}},
        {0x20, {c.listButtons[1]}},
        {0x40, {c.clanHeader, c.memberHeader}},
    };
    for (const Case& k : akCases) {
        // Each call replaces the whole mask and adds nothing to the one before. After 0x01 the
        // call with 0x02 must enable the first three buttons again, and the inner loops check this
        // for every button in the table.
        pkWindow->SetDisabledButtons(k.iBit);
        for (const Case& kOther : akCases)
            for (const KvUI_ImgButtonCtrl* pkButton : kOther.kButtons)
                EXPECT_EQ(pkButton->IsEnabledButton(), kOther.iBit != k.iBit) << k.iBit << " / " << kOther.iBit;
    }
    pkWindow->SetDisabledButtons(0);
    for (const Case& k : akCases)
        for (const KvUI_ImgButtonCtrl* pkButton : k.kButtons)
            EXPECT_TRUE(pkButton->IsEnabledButton());
}

TEST_F(ClanSearchWindow, TheListsAreCutToTheirPanelsAndTheFilterChoiceIsTheWindowsOwn)
{
    RvUI_Window_ClanSearch* pkWindow = OpenBoard();
    ASSERT_NE(pkWindow, nullptr);
    const RvUI_Window_ClanSearch::Controls& c = pkWindow->GetControls();
    EXPECT_EQ(Text(c.welcome), "[ゾーン名]ターミナルヘヨウコソ。") << "the layout sample until the zone is set";
    pkWindow->SetWelcomeText("イケブクロ");
    EXPECT_EQ(Text(c.welcome), "イケブクロターミナルヘヨウコソ。");
    // A zone name far beyond the 384 bytes is cut there, on a character boundary.
    std::string kLong;
    for (int i = 0; i < 200; ++i)
        kLong += "区";
    pkWindow->SetWelcomeText(kLong.c_str());
    // 384 bytes with the terminator leave 383 for text. 127 characters take 381 of them, and a
    // 128th would need 384, so the last two bytes stay unused instead of holding part of a
    // character. Nothing of the pattern after the zone name fits any more.
    EXPECT_EQ(Text(c.welcome).size(), 381u) << "127 three-byte characters";

    pkWindow->SetPage(1);
    // Only the first row is filled in. The second stays blank and its card must still appear,
    // because the number of rows decides which cards are visible, not what the rows contain.
    std::list<ClanBoardClanRow> kClans(2);
    kClans.front().icon = 3;
    std::strcpy(kClans.front().name, "ハヤテ");
    kClans.front().number = 42;
    pkWindow->SetClanEntryList(kClans);
    EXPECT_TRUE(c.cards[0].button->IsVisible());
    EXPECT_TRUE(c.cards[1].button->IsVisible());
    EXPECT_FALSE(c.cards[2].button->IsVisible());
    EXPECT_FALSE(c.cards[3].button->IsVisible());
    EXPECT_EQ(Text(c.cards[0].name), "ハヤテ");
    EXPECT_EQ(GString(c.cards[0].number->GetText().c_str()).ToUtf8(), "42");
    EXPECT_EQ(At(c.cards[1].button, pkWindow).x, 43 + 131);
    EXPECT_EQ(At(c.cards[1].button, pkWindow).y, 60 + 10);
    // The empty list comes after a filled one, so the two cards shown before must be hidden again
    // and not merely left alone.
    pkWindow->SetClanEntryList({});
    for (const auto& kCard : c.cards)
        EXPECT_FALSE(kCard.button->IsVisible());

    pkWindow->SetPage(2);
    // Twenty rows meet a panel of sixteen. The first sixteen are kept in their order, PC0 to PC15,
    // and the last four are dropped.
    std::list<ClanBoardMemberRow> kMembers(20);
    int i = 0;
    for (ClanBoardMemberRow& kRow : kMembers)
        std::strcpy(kRow.characterName, ("PC" + std::to_string(i++)).c_str());
    pkWindow->SetMemberEntryList(kMembers);
    for (int r = 0; r < 16; ++r)
        EXPECT_TRUE(c.rows[r].button->IsVisible()) << r;
    EXPECT_EQ(Text(c.rows[15].characterName), "PC15");

    // The filter: an empty choice list leaves the box empty and the index 0; a selection is the window's own.
    pkWindow->SetFilterChoices({});
    EXPECT_EQ(c.filter->GetItemCount(), 0);
    EXPECT_EQ(pkWindow->GetFilterIndex(), 0);
    pkWindow->SetFilterChoices({"a", "b", "c"});
    // Events already waiting from opening and filling the window are thrown away here. Otherwise
    // the count of one below would not belong to the choice alone.
    TakeEvents();
    Choose(c.filter, 2);
    EXPECT_EQ(pkWindow->GetFilterIndex(), 2);
    // The box reports the choice to the owner task itself; the window adds no UI event of its own.
    const std::vector<UiEventRecord> kEvents = TakeEvents();
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(kEvents[0].kClass, "KvUI_ComboBoxEvent") << kEvents[0].Describe();
    EXPECT_EQ(kEvents[0].iValue, 2);
}

TEST_F(ClanSearchWindow, ThePostingFormGivesBackItsRecordAndItsPickersWrap)
{
    RvUI_Window_ClanSearch* pkWindow = OpenBoard();
    ASSERT_NE(pkWindow, nullptr);
    const RvUI_Window_ClanSearch::Controls& c = pkWindow->GetControls();
    std::list<ClanBoardCategory> kCategories(2);
    std::strcpy(kCategories.front().name, "戦闘");
    kCategories.front().subChoices = {"前衛", "後衛"};
    std::strcpy(kCategories.back().name, "生産");
    kCategories.back().subChoices = {"鍛冶", "裁縫", "料理"};
    pkWindow->SetFormChoices({"まったり", "がっつり"}, {"第一部"}, kCategories, {});
    pkWindow->SetPage(3);
    EXPECT_EQ(c.combos[0]->GetItemCount(), 2);
    // No list of 24 items was passed in, so the window fills this box itself. Its indices 0 to 23
    // serve as hours, as with the 20 and 23 in the record below.
    EXPECT_EQ(c.combos[1]->GetItemCount(), 24);
    EXPECT_EQ(c.combos[5]->GetItemCount(), 2) << "the first category's sub-choices";

    // Choosing category 1 refills the sub-choices and resets choice 5.
    // Both boxes are hidden from the player: the choice comes as the box's own report of one.
    c.combos[5]->SelectItem(1, true);
    c.combos[4]->SelectItem(1, true);
    EXPECT_EQ(c.combos[5]->GetItemCount(), 3);
    EXPECT_EQ(pkWindow->GetFormChoice(5), 0);

    ClanBoardFormRecord kIn{};
    kIn.icon = 5;
    kIn.choice0 = 1;
    kIn.choice1 = 20;
    kIn.choice2 = 23;
    // This goes back from category 1 to category 0, so the sub-choices must be refilled before
    // choice 5 can take its value. If the refill came last, its reset would turn the 1 back into
    // 0.
    kIn.choice4 = 0;
    kIn.choice5 = 1;
    std::strcpy(kIn.headline, "初心者歓迎");
    std::strcpy(kIn.comment, "一緒に遊びましょう");
    pkWindow->SetFormRecord(kIn);
    ClanBoardFormRecord kOut{};
    // The marker 77 tells a field left alone from one that was cleared. With a zeroed record both
    // would look the same.
    kOut.words[1] = 77;
    pkWindow->GetFormRecord(kOut);
    EXPECT_EQ(kOut.icon, 5);
    EXPECT_EQ(kOut.choice0, 1);
    EXPECT_EQ(kOut.choice1, 20);
    EXPECT_EQ(kOut.choice2, 23);
    EXPECT_EQ(kOut.choice4, 0);
    EXPECT_EQ(kOut.choice5, 1);
    EXPECT_EQ(kOut.words[1], 77) << "the window leaves the three words";
    EXPECT_STREQ(kOut.headline, "初心者歓迎");
    EXPECT_STREQ(kOut.comment, "一緒に遊びましょう");
    SaveScreen("RvUI_Window_ClanSearch-form");

    // A category beyond the list leaves the sub-choices; choice 5 is still stored.
    kIn.choice4 = 9;
    kIn.choice5 = 2;
    pkWindow->SetFormRecord(kIn);
    EXPECT_EQ(c.combos[5]->GetItemCount(), 2);
    EXPECT_EQ(pkWindow->GetFormChoice(5), 2);

    // The icon picker wraps both ways.
    struct Step
    {
        int32_t iStart;
        int32_t iButton;
        int32_t iExpected;
    };
    // Button 0 steps back and button 1 forward through nine icons: 0 goes to 8, 8 goes to 0, and 4
    // goes to 5 without wrapping.
    for (const Step& k : {Step{0, 0, 8}, Step{8, 1, 0}, Step{4, 1, 5}}) {
        kIn.icon = k.iStart;
        pkWindow->SetFormRecord(kIn);
        ASSERT_TRUE(Click(c.iconButtons[k.iButton]));
        EXPECT_EQ(pkWindow->GetIcon(), k.iExpected) << k.iStart << " " << k.iButton;
    }

    // The headline takes 32 characters.
    c.headline->SetText(u"");
    ASSERT_TRUE(Type("ClanSearch/Form/HeadlineFrame/Headline", std::u16string(40, u'x')));
    EXPECT_EQ(c.headline->GetTextLength(), 32);

    // Entering a form page clears it.
    pkWindow->SetPage(4);
    // kOut still holds the values read earlier, such as icon 5 and the headline, so each of them
    // must be overwritten. Pages 3 and 4 share the same controls, and the switch between them has
    // to clear these all the same.
    pkWindow->GetFormRecord(kOut);
    EXPECT_EQ(kOut.icon, 0);
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(pkWindow->GetFormChoice(n), 0) << n;
    EXPECT_STREQ(kOut.headline, "");
    EXPECT_STREQ(kOut.comment, "");
}

TEST_F(ClanSearchWindow, TheDetailPagesShowTheRecordAndTheMessagePageStartsEmpty)
{
    RvUI_Window_ClanSearch* pkWindow = OpenBoard();
    ASSERT_NE(pkWindow, nullptr);
    const RvUI_Window_ClanSearch::Controls& c = pkWindow->GetControls();
    ClanBoardEntryRecord kEntry{};
    kEntry.icon = 2;
    std::strcpy(kEntry.name, "ハヤテ");
    std::strcpy(kEntry.playStyleText, "まったり");
    kEntry.firstHour = 20;
    kEntry.secondHour = 23;
    std::strcpy(kEntry.comment, std::string(200, 'a').c_str());
    std::strcpy(kEntry.characterName, "Kai");
    kEntry.state = 1;
    kEntry.status = 1;
    struct Period
    {
        int32_t iDays;
        int32_t iHours;
        const char* pcShown;
    };
    pkWindow->SetPage(5);
    // Only zero days together with zero hours gives the "ending soon" text. One part above zero is
    // enough for the text with numbers, which then shows the other part as 0.
    for (const Period& k : {Period{0, 0, "掲載期限：まもなく終了"}, Period{0, 5, "掲載期限：0日5時間以内"},
                            Period{3, 0, "掲載期限：3日0時間以内"}}) {
        kEntry.periodDays = k.iDays;
        kEntry.periodHours = k.iHours;
        pkWindow->SetClanEntryDetail(kEntry);
        EXPECT_EQ(Text(c.clanDetail.period), k.pcShown);
    }
    EXPECT_EQ(Text(c.clanDetail.name), "ハヤテ");
    EXPECT_EQ(Text(c.clanDetail.info[0]), "活動時間：20時～23時");
    EXPECT_EQ(Text(c.clanDetail.info[1]), "プレイスタイル：まったり");
    EXPECT_EQ(Text(c.clanDetail.state), "状態：募集中");
    // 200 characters wrap at 70 columns into three lines, none lost; the box cannot be edited.
    const std::string kShown = GString(c.clanDetail.comment->GetText()).ToUtf8();
    // 200 is 70 + 70 + 60, which makes three lines and two line breaks. Counting the letters
    // separately shows that a break is inserted and does not replace a character.
    EXPECT_EQ(std::count(kShown.begin(), kShown.end(), '\n'), 2) << kShown;
    EXPECT_EQ(std::count(kShown.begin(), kShown.end(), 'a'), 200);
    EXPECT_TRUE(c.clanDetail.comment->IsReadOnly());
    SaveScreen("RvUI_Window_ClanSearch-detail");

    // State 4 and status 2 leave what was shown; the member page is untouched by the clan page.
    const std::string kMemberState = Text(c.memberDetail.state);
    kEntry.state = 4;
    pkWindow->SetClanEntryDetail(kEntry);
    EXPECT_EQ(Text(c.clanDetail.state), "状態：募集中");
    EXPECT_EQ(Text(c.memberDetail.state), kMemberState);
    kEntry.state = 3;
    // The member page is filled while page 5 is still showing, so the setters work on a hidden
    // page too. State 3 now stands there while the clan page keeps the text of state 1.
    pkWindow->SetMemberEntryDetail(kEntry);
    EXPECT_EQ(Text(c.memberDetail.state), "状態：終了");
    EXPECT_EQ(Text(c.clanDetail.state), "状態：募集中");
    EXPECT_EQ(Text(c.memberDetail.info[0]), "プレイスタイル：まったり");

    // The message page: empty on entering, at most 100 columns.
    pkWindow->SetPage(9);
    ASSERT_TRUE(Type("ClanSearch/Message/MessageFrame/MessageEdit", u"よろしく"));
    EXPECT_STREQ(pkWindow->GetMessageText(), "よろしく");
    // Pages 9 and 10 use the same edit box. Text typed for a clan must not be carried over into a
    // message to a member, so the switch alone has to empty it.
    pkWindow->SetPage(10);
    EXPECT_STREQ(pkWindow->GetMessageText(), "");
    ASSERT_TRUE(Type("ClanSearch/Message/MessageFrame/MessageEdit", std::u16string(120, u'z')));
    EXPECT_EQ(c.message->GetTextLength(), 100);
}

TEST_F(ClanSearchWindow, TableTextsAreFormattedOnlyWithTheValuesTheyAreGiven)
{
    // Conversions the window's values do not fit (a text for a number, "%n", one too many) stay as written.
    RvUI_Window_ClanSearch* pkWindow = OpenBoard(
        {{103104, "%sへ%n%sヨウコソ"}, {103108, "%d時～%d時%s%n"}, {103109, "%d：%s"}, {103113, "%s日%d時間%d%d"}});
    ASSERT_NE(pkWindow, nullptr);
    const RvUI_Window_ClanSearch::Controls& c = pkWindow->GetControls();
    pkWindow->SetWelcomeText("イケブクロ");
    // The zone name goes to the first %s. The window has no second text to give, so the later %s
    // stays, and %n is shown as plain characters. Plain printf would look for arguments here that
    // were never passed.
    EXPECT_EQ(Text(c.welcome), "イケブクロへ%n%sヨウコソ");
    ClanBoardEntryRecord kEntry{};
    std::strcpy(kEntry.playStyleText, "まったり");
    kEntry.firstHour = 20;
    kEntry.secondHour = 23;
    kEntry.periodDays = 3;
    kEntry.periodHours = 5;
    pkWindow->SetPage(5);
    pkWindow->SetClanEntryDetail(kEntry);
    EXPECT_EQ(Text(c.clanDetail.info[0]), "20時～23時%s%n");
    // A conversion that does not fit is passed over without using up the value: %d cannot take the
    // text, which then goes to the following %s.
    EXPECT_EQ(Text(c.clanDetail.info[1]), "%d：まったり");
    // The numbers 3 and 5 skip the %s and fill the next two %d in order, giving "3日"-less output:
    // the %s stays before 日, 3 stands before 時間 and 5 after it. The last %d finds no value left.
    EXPECT_EQ(Text(c.clanDetail.period), "%s日3時間5%d");
}

TEST_F(ClanSearchWindow, TheHighlightsPulseAndTheArrowsFollowThePointer)
{
    RvUI_Window_ClanSearch* pkWindow = OpenBoard();
    ASSERT_NE(pkWindow, nullptr);
    const RvUI_Window_ClanSearch::Controls& c = pkWindow->GetControls();
    // Any two frames move the alpha by one step of 6, any five the arrows by one picture.
    const float fAlpha = pkWindow->GetPulseAlpha();
    const int32_t iFrame = pkWindow->GetArrowFrame();
    pkWindow->Animate(0.0f);
    pkWindow->Animate(0.0f);
    // The pulse may be rising or falling at this point, so only the size of the step counts. The
    // time passed in is zero, which shows that calls are counted and not seconds.
    EXPECT_EQ(std::abs(pkWindow->GetPulseAlpha() - fAlpha), 6.0f);
    for (int i = 0; i < 3; ++i)
        pkWindow->Animate(0.0f);
    // The two calls above and these three make five, one step of the arrows. There are three
    // pictures, so picture 2 is followed by 0.
    EXPECT_EQ(pkWindow->GetArrowFrame(), (iFrame + 1) % 3);
    EXPECT_FALSE(c.menuArrows[0]->IsVisible());
    ASSERT_TRUE(Hover("ClanSearch/Top/Menu0"));
    EXPECT_TRUE(c.menuArrows[0]->IsVisible());
    // Moving straight to the second entry must also hide the first entry's arrow, so that one is
    // checked again.
    ASSERT_TRUE(Hover("ClanSearch/Top/Menu1"));
    EXPECT_FALSE(c.menuArrows[0]->IsVisible());
    EXPECT_TRUE(c.menuArrows[1]->IsVisible());
}

} // namespace
} // namespace window_test
