// The party board's search window (299) and entry window (300) on their own: the layout the board is built with,
// the list rows and their marks, the button and tab masks, the filter choice; the entry form's choices, its time
// items, the comment's limits and what reopening keeps.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PTEntry.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PTSearch.h"

#include <gfc/GImageCtrl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace window_test {
namespace {

// Supplies the captions and pictures that both board windows look up by number. The tests compare
// against these texts, so an edit here has to be carried into them: the captions 94000 to 94004
// also fix the button widths expected in the layout test, and 95100 and 95111 are the two titles
// of the entry form.
void PreparePartyBoard(WindowTest& kTest)
{
    kTest.GfcTexts({{94000, "募集する"},
                    {94001, "自分の募集"},
                    {94002, "前へ"},
                    {94003, "次へ"},
                    {94004, "閉じる"},
                    {94010, "メンバー募集"},
                    {94011, "参加希望"},
                    {94100, "パーティー掲示板"},
                    {95000, "登録"},
                    {95100, "メンバー募集の登録"},
                    {95111, "参加希望の登録"},
                    {95103, "："},
                    {95104, "から"},
                    {95106, "まで"},
                    {95107, "スタイル"},
                    {95108, "目的"},
                    {95109, "時間"},
                    {95110, "コメント"}});
    kTest.Image(62024, 416, 83, 0xFF203048u);
    kTest.Image(62031, 416, 19, 0xFF182838u);
    kTest.Image(62270, 44, 40, 0xFF60A0D0u);
    kTest.Image(62269, 12, 12, 0xFFE0C040u);
    kTest.Image(62030, 37, 35, 0xFF20303Cu);
    kTest.Image(61066, 32, 32, 0xFF5080A0u);
}

// Three entries, because the filter test reads item 1 and selects item 2, the last one. A shorter
// list would break both checks.
std::list<PartyBoardText200> PartySampleFilter()
{
    return {PartyBoardText200("指定なし"), PartyBoardText200("狩り"), PartyBoardText200("クエスト")};
}

// The three columns are poster, purpose and play style, in the order of the row's labels. Each
// copy is given the size of its destination, so the text is bounded by the column's own buffer.
PartyBoardListRow PartySampleRow(uint8_t ucMark, const char* pcPoster, const char* pcPurpose, const char* pcStyle)
{
    PartyBoardListRow kRow;
    kRow.m_mark = ucMark;
    PartyBoardCopyText(kRow.m_columns[0], sizeof(kRow.m_columns[0]), pcPoster);
    PartyBoardCopyText(kRow.m_columns[1], sizeof(kRow.m_columns[1]), pcPurpose);
    PartyBoardCopyText(kRow.m_columns[2], sizeof(kRow.m_columns[2]), pcStyle);
    return kRow;
}

// Fills the open search window for its screen sample. A handle that does not lead to a search
// window leaves the sample unfilled instead of crashing.
void FillPartySearch(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_PTSearch>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetFilterList(PartySampleFilter());
    pkWindow->SetList({PartySampleRow(1, "ながいなまえのキ", "レベル上げ", "がっつり"),
                       PartySampleRow(0, "Kai", "狩り", "まったり"),
                       PartySampleRow(0, "アオイ", "クエスト", "まったり")});
    // 0x0A is 0x02 plus 0x08. By the mask table in the button test these disable buttons 1 and 2,
    // so the picture shows greyed buttons beside enabled ones.
    pkWindow->SetButtonStates(0x0A);
}

// Fills the open entry window for its screen sample. The form carries the title's mode and the
// poster's details, the choice lists come in a call of their own, and the comment is set on its
// edit control.
void FillPartyEntry(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_PTEntry>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    PartyBoardForm kForm;
    kForm.m_mode = PARTY_BOARD_ASPIRE;
    PartyBoardCopyText(kForm.m_name, sizeof(kForm.m_name), "アオイ");
    PartyBoardCopyText(kForm.m_channelName, sizeof(kForm.m_channelName), "ch1");
    PartyBoardCopyText(kForm.m_zoneName, sizeof(kForm.m_zoneName), "イケブクロ");
    pkWindow->SetForm(kForm);
    pkWindow->SetChoiceLists({PartyBoardText192("狩り"), PartyBoardText192("クエスト")},
                             {PartyBoardText192("まったり"), PartyBoardText192("がっつり")});
    // The comment is written straight into the control, not typed, and it is UTF-16 while the
    // form's texts are UTF-8.
    if (KvUI_EditCtrl* pkEdit = pkWindow->GetCommentEdit())
        pkEdit->SetText(u"夜に遊べる方を探しています。");
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_PTSearch, &PreparePartyBoard, &FillPartySearch);
WINDOW_SCREEN_SAMPLE(RvUI_Window_PTEntry, &PreparePartyBoard, &FillPartyEntry);

// Opens one board window per test and offers the small readers the tests compare with: a label's
// text, a control's enabled state and its place inside the window.
class PartyBoardWindow : public WindowTest
{
protected:
    // The texts and pictures are supplied and the class registered before Open, so that the window
    // finds them when it is built. W, pcClass and iWindowId must all mean the same window. The
    // result can be null, which is why each test asserts it before use.
    template <class W> W* OpenWindow(const char* pcClass, int32_t iWindowId)
    {
        PreparePartyBoard(*this);
        RegisterListedWindow(pcClass);
        W* pkWindow = KvUI_Cast<W>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
        Frame();
        return pkWindow;
    }
    // Converts the label's text to UTF-8 so that it compares directly with the literals in this
    // file. The label must not be null.
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // A null control reads as disabled, so only an expected true also proves that the control
    // exists.
    static bool Enabled(const GCtrl* pkControl) { return pkControl && pkControl->IsEnabled(); }
    // x, y, width, height inside the window.
    static std::array<int, 4> At(const GCtrl* pkControl, const GCtrl* pkWindow)
    {
        const GPoint kAt = pkControl->GetScreenOrigin();
        const GPoint kOrigin = pkWindow->GetScreenOrigin();
        return {kAt.x - kOrigin.x, kAt.y - kOrigin.y, pkControl->GetWidth(), pkControl->GetHeight()};
    }
};

// Checks the window as it stands right after opening, before any list, filter or mask has been
// set.
TEST_F(PartyBoardWindow, TheSearchWindowIsLaidOutAsTheBoardIsBuilt)
{
    RvUI_Window_PTSearch* pkWindow = OpenWindow<RvUI_Window_PTSearch>("RvUI_Window_PTSearch", 299);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 416);
    EXPECT_EQ(pkWindow->GetHeight(), 397);
    const struct
    {
        // The first and the last row together fix the row pitch: (333 - 189) / 9 is 16, the height
        // of a row. The mark is 12 high and starts 2 below its row's top, at 335, which centres it
        // in the 16 pixels.
        const GCtrl* pkControl;
        std::array<int, 4> kRect;
    } akPlaces[] = {
        {pkWindow->GetTab(0), {196, 109, 100, 16}},           {pkWindow->GetTab(1), {306, 109, 100, 16}},
        {pkWindow->GetFilterCombo(), {92, 133, 262, 28}},     {pkWindow->GetSearchButton(), {360, 137, 44, 20}},
        {pkWindow->GetRow(0).entry, {0, 189, 416, 16}},       {pkWindow->GetRow(9).entry, {0, 333, 416, 16}},
        {pkWindow->GetRow(9).mark, {0, 335, 12, 12}},         {pkWindow->GetRow(9).labels[0], {14, 333, 200, 16}},
        {pkWindow->GetRow(9).labels[1], {212, 333, 100, 16}}, {pkWindow->GetRow(9).labels[2], {314, 333, 100, 16}},
    };
    for (const auto& k : akPlaces) {
        // Has to stop the test here, since both At and the failure text dereference the control.
        ASSERT_NE(k.pkControl, nullptr);
        EXPECT_EQ(At(k.pkControl, pkWindow), k.kRect) << k.pkControl->GetName();
    }
    // The buttons are (display columns of the caption + 2) x 7 wide, 17 high, on the bar at y 357.
    const int aiColumns[RvUI_Window_PTSearch::BUTTONS] = {8, 10, 4, 4, 6};
    for (int j = 0; j < RvUI_Window_PTSearch::BUTTONS; ++j) {
        const std::array<int, 4> kAt = At(pkWindow->GetButton(j), pkWindow);
        EXPECT_EQ(kAt[2], (aiColumns[j] + 2) * 7) << j;
        EXPECT_EQ(kAt[3], 17) << j;
        // The bar reaches from 357 to 376, 19 pixels, and a button is 17 high. The two bounds let
        // it stand anywhere within the bar without fixing the exact offset.
        EXPECT_GE(kAt[1], 357) << j;
        EXPECT_LE(kAt[1] + kAt[3], 376) << j;
    }
    // The list's header band and the bottom bar span the window whatever the size of their picture (the sample's
    // is 256 wide): both are drawn scaled to their place.
    for (const char* pcBand : {"PTSearch/ListHeader", "PTSearch/ButtonBar"}) {
        const auto* pkBand = FindAs<GImageCtrl>(pcBand);
        ASSERT_NE(pkBand, nullptr) << pcBand;
        EXPECT_EQ(At(pkBand, pkWindow)[2], 416) << pcBand;
        // The width alone would not prove the scaling, because a control 416 wide could still draw
        // its picture unscaled. The flag settles it.
        EXPECT_NE(pkBand->GetImageFlags() & GFC_CF_IMAGE_SCALE, 0u) << pcBand;
    }
    // No SetList has run yet. This differs from a window that was given an empty list, which hides
    // its rows, as the next test shows.
    EXPECT_EQ(Text(pkWindow->GetRow(0).labels[0]), "") << "the rows start visible and empty";
    EXPECT_TRUE(pkWindow->GetRow(0).entry->IsVisible());
}

// Passes lists of 0, 12 and 1 rows to the same window, so each step also checks that the rows left
// by the previous one are shown or hidden again.
TEST_F(PartyBoardWindow, TheListShowsAtMostTenRowsAndTheirMarks)
{
    RvUI_Window_PTSearch* pkWindow = OpenWindow<RvUI_Window_PTSearch>("RvUI_Window_PTSearch", 299);
    ASSERT_NE(pkWindow, nullptr);
    // Counts the visible row entries anew at each call, so it can be used after every SetList.
    auto visible = [pkWindow] {
        int n = 0;
        for (int k = 0; k < RvUI_Window_PTSearch::ROWS; ++k)
            n += pkWindow->GetRow(k).entry->IsVisible() ? 1 : 0;
        return n;
    };
    // Comes first on purpose of the check: the rows start out visible, so a count of 0 proves that
    // the call itself hid them.
    pkWindow->SetList({});
    EXPECT_EQ(visible(), 0) << "an empty list hides every row";
    std::list<PartyBoardListRow> kTwelve;
    // Builds P0 to P11 with a mark on row 2 alone. The temporary string behind c_str lives until
    // the end of the statement, and by then the text has been copied into the row.
    for (int i = 0; i < 12; ++i)
        kTwelve.push_back(PartySampleRow(i == 2 ? 1 : 0, ("P" + std::to_string(i)).c_str(), "狩り", "まったり"));
    pkWindow->SetList(kTwelve);
    EXPECT_EQ(visible(), 10) << "twelve rows show their first ten";
    // Row 9 holds P9, so the list is shown from its start and P10 and P11 are the ones left out.
    EXPECT_EQ(Text(pkWindow->GetRow(9).labels[0]), "P9");
    EXPECT_EQ(Text(pkWindow->GetRow(9).labels[1]), "狩り");
    EXPECT_EQ(Text(pkWindow->GetRow(9).labels[2]), "まったり");
    EXPECT_TRUE(pkWindow->GetRow(2).mark->IsVisible());
    EXPECT_FALSE(pkWindow->GetRow(3).mark->IsVisible());
    // Going from ten rows to one must hide the other nine, and empty purpose and style texts do
    // not keep the row from showing.
    pkWindow->SetList({PartySampleRow(0, "Kai", "", "")});
    EXPECT_EQ(visible(), 1);
    EXPECT_FALSE(pkWindow->GetRow(0).mark->IsVisible());
}

// Drives the two masks through their bits and reads all affected controls after each call, so a
// bit that touches a neighbour is caught as well.
TEST_F(PartyBoardWindow, ButtonAndTabMasksDisableTheirControls)
{
    RvUI_Window_PTSearch* pkWindow = OpenWindow<RvUI_Window_PTSearch>("RvUI_Window_PTSearch", 299);
    ASSERT_NE(pkWindow, nullptr);
    const struct
    {
        int32_t iMask;
        // The bits do not follow the button order: 0x04 disables button 0, 0x02 button 1, 0x08
        // button 2, 0x10 button 3 and 0x20 the search button. 0x01 disables everything except
        // button 4, the close button, which stays enabled under 0x3F too.
        const char* pcEnabled; // buttons 0-4, then the search button
    } akButtons[] = {
        {0x00, "111111"}, {0x01, "000010"}, {0x02, "101111"}, {0x04, "011111"},
        {0x08, "110111"}, {0x10, "111011"}, {0x20, "111110"}, {0x3F, "000010"},
    };
    for (const auto& k : akButtons) {
        // A mask replaces the earlier state and does not add to it: after 0x01 has disabled nearly
        // everything, 0x02 leaves button 1 alone disabled.
        pkWindow->SetButtonStates(k.iMask);
        std::string kEnabled;
        for (int j = 0; j < RvUI_Window_PTSearch::BUTTONS; ++j)
            kEnabled += Enabled(pkWindow->GetButton(j)) ? '1' : '0';
        // The search button is the sixth digit and is asked through IsEnabledButton, unlike the
        // five before it.
        kEnabled += pkWindow->GetSearchButton()->IsEnabledButton() ? '1' : '0';
        EXPECT_EQ(kEnabled, k.pcEnabled) << std::hex << k.iMask;
    }
    const struct
    {
        // 1 disables both tabs, 2 the first and 4 the second. The step from 2 to 4 also shows the
        // first tab being enabled again.
        int32_t iMask;
        bool bFirst;
        bool bSecond;
    } akTabs[] = {{0, true, true}, {1, false, false}, {2, false, true}, {4, true, false}};
    for (const auto& k : akTabs) {
        pkWindow->SetTabStates(k.iMask);
        EXPECT_EQ(Enabled(pkWindow->GetTab(0)), k.bFirst) << k.iMask;
        EXPECT_EQ(Enabled(pkWindow->GetTab(1)), k.bSecond) << k.iMask;
    }
}

// Follows the tab and the filter from their defaults through a choice to the reset that a new
// filter list brings.
TEST_F(PartyBoardWindow, TheFilterAndTheTabAreReadBackAsChosen)
{
    RvUI_Window_PTSearch* pkWindow = OpenWindow<RvUI_Window_PTSearch>("RvUI_Window_PTSearch", 299);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetFilterList(PartySampleFilter());
    ASSERT_EQ(pkWindow->GetFilterCombo()->GetItemCount(), 3);
    EXPECT_EQ(pkWindow->GetFilterCombo()->GetItemText(1).ToUtf8(), "狩り");
    // Both start at -1, a value GetSearchState is not expected to give, so the zeros checked below
    // must have been written by the call.
    int32_t iTab = -1;
    int32_t iFilter = -1;
    pkWindow->GetSearchState(iTab, iFilter);
    EXPECT_EQ(iTab, 0);
    EXPECT_EQ(iFilter, 0);
    // The filter is chosen through the control's own call, the tab by a real click. Settle lets
    // the click take effect before the state is read.
    pkWindow->GetFilterCombo()->SelectItem(2, true);
    ASSERT_TRUE(Click(pkWindow->GetTab(1)));
    Settle();
    pkWindow->GetSearchState(iTab, iFilter);
    EXPECT_EQ(iTab, 1);
    EXPECT_EQ(iFilter, 2);
    // A new list starts the filter at its first item again.
    pkWindow->SetFilterList(PartySampleFilter());
    // The list passed is the same as before, so it is the call that resets the filter and not a
    // change in the contents.
    pkWindow->GetSearchState(iTab, iFilter);
    EXPECT_EQ(iFilter, 0);
    EXPECT_EQ(pkWindow->GetFilterCombo()->GetSelection(), 0);
    // The search button shows its pressed cell while held.
    ASSERT_TRUE(Press("PTSearch/Search"));
    // The button is 20 high, so an origin of -20 moves the picture up by one cell and brings the
    // second one into view. Releasing puts the origin back to 0.
    EXPECT_EQ(pkWindow->GetSearchButton()->GetImageOrigin().y, -20);
    ASSERT_TRUE(Release("PTSearch/Search"));
    EXPECT_EQ(pkWindow->GetSearchButton()->GetImageOrigin().y, 0);
}

// Takes the form through its life: the defaults, the lists arriving, choices and a typed comment,
// then closing, reopening and new lists.
TEST_F(PartyBoardWindow, TheEntryFormKeepsItsChoicesAndReadsThemBack)
{
    RvUI_Window_PTEntry* pkWindow = OpenWindow<RvUI_Window_PTEntry>("RvUI_Window_PTEntry", 300);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 370);
    // Hours 00-23, minutes in steps of ten; purpose and play style empty until the lists come.
    const struct
    {
        // The choices are numbered purpose 0, play style 1, start hour 2, start minute 3, end hour
        // 4 and end minute 5. The same order applies to aiChosen below.
        int iChoice;
        int iCount;
        const char* pcLast;
    } akItems[] = {{2, 24, "23"}, {3, 6, "50"}, {4, 24, "23"}, {5, 6, "50"}, {0, 0, ""}, {1, 0, ""}};
    for (const auto& k : akItems) {
        ASSERT_EQ(pkWindow->GetChoice(k.iChoice)->GetItemCount(), k.iCount) << k.iChoice;
        // An empty choice has no last item; without this test the index would be -1.
        if (k.iCount > 0) {
            EXPECT_EQ(pkWindow->GetChoice(k.iChoice)->GetItemText(k.iCount - 1).ToUtf8(), k.pcLast);
        }
    }
    PartyBoardFormInput kInput;
    // Purpose and play style have no items at this point, yet they must read 0 like the time
    // choices and not a marker for no selection.
    pkWindow->GetForm(kInput);
    for (int32_t iValue : {kInput.m_purposeIndex, kInput.m_playStyleIndex, kInput.m_startHour, kInput.m_startMinute,
                           kInput.m_endHour, kInput.m_endMinute})
        EXPECT_EQ(iValue, 0) << "nothing chosen reads 0";

    pkWindow->SetChoiceLists({PartyBoardText192("狩り"), PartyBoardText192("クエスト")},
                             {PartyBoardText192("まったり")});
    EXPECT_EQ(pkWindow->GetChoice(0)->GetItemText(1).ToUtf8(), "クエスト");
    EXPECT_EQ(pkWindow->GetChoice(1)->GetItemCount(), 1);
    // These are item positions, not values. Position 21 of the hours is 21, but position 3 of the
    // minutes is 30 and position 5 is 50. The time therefore runs from 21:30 to 02:50, and an end
    // earlier than the start is read back unchanged.
    const int aiChosen[RvUI_Window_PTEntry::CHOICES] = {1, 0, 21, 3, 2, 5};
    for (int i = 0; i < RvUI_Window_PTEntry::CHOICES; ++i)
        pkWindow->GetChoice(i)->SelectItem(aiChosen[i], true);
    ASSERT_TRUE(Type("PTEntry/CommentPanel/Comment", u"よろしく"));
    pkWindow->GetForm(kInput);
    EXPECT_EQ(kInput.m_purposeIndex, 1);
    EXPECT_EQ(kInput.m_playStyleIndex, 0);
    EXPECT_EQ(kInput.m_startHour, 21);
    EXPECT_EQ(kInput.m_startMinute, 30);
    EXPECT_EQ(kInput.m_endHour, 2);
    EXPECT_EQ(kInput.m_endMinute, 50);
    EXPECT_STREQ(kInput.m_comment, "よろしく");

    // Reopening empties the comment and keeps the choices; new lists start every choice at 0.
    ASSERT_TRUE(Close(RV_WINDOW_PT_ENTRY));
    // Reopening must give the same object. The rest of the test relies on it, because it goes on
    // using pkWindow.
    ASSERT_EQ(KvUI_Cast<RvUI_Window_PTEntry>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_PT_ENTRY))), pkWindow);
    pkWindow->GetForm(kInput);
    EXPECT_STREQ(kInput.m_comment, "");
    EXPECT_EQ(kInput.m_startHour, 21);
    pkWindow->SetChoiceLists({PartyBoardText192("狩り")}, {PartyBoardText192("まったり")});
    pkWindow->GetForm(kInput);
    // The hours did not change with the new lists, but their choice goes back to 0 together with
    // purpose and play style.
    EXPECT_EQ(kInput.m_startHour, 0);
    EXPECT_EQ(kInput.m_purposeIndex, 0);
}

// Covers what the form shows from its data, the comment's limits in length and lines, and the
// button mask.
TEST_F(PartyBoardWindow, TheEntryFormShowsItsBoardAndLimitsTheComment)
{
    RvUI_Window_PTEntry* pkWindow = OpenWindow<RvUI_Window_PTEntry>("RvUI_Window_PTEntry", 300);
    ASSERT_NE(pkWindow, nullptr);
    const struct
    {
        // The order matters for 7: it follows mode 0, so the title it keeps is that of mode 0.
        // Placed after mode 1 it would keep the other one.
        int32_t iMode;
        const char* pcTitle;
    } akModes[] = {{1, "参加希望の登録"}, {0, "メンバー募集の登録"}, {7, "メンバー募集の登録"}}; // 7 keeps the title
    for (const auto& k : akModes) {
        PartyBoardForm kForm;
        kForm.m_mode = k.iMode;
        PartyBoardCopyText(kForm.m_name, sizeof(kForm.m_name), "アオイ");
        // The channel name is left unset in each form, which is what the empty channel label below
        // checks.
        PartyBoardCopyText(kForm.m_zoneName, sizeof(kForm.m_zoneName), "イケブクロ");
        pkWindow->SetForm(kForm);
        EXPECT_EQ(Text(pkWindow->GetTitleLabel()), k.pcTitle) << k.iMode;
    }
    EXPECT_EQ(Text(pkWindow->GetNameLabel()), "アオイ");
    EXPECT_EQ(Text(pkWindow->GetZoneLabel()), "イケブクロ");
    EXPECT_EQ(Text(pkWindow->GetChannelLabel()), "");

    // 200 characters at most (full-width ones count two), four lines at most.
    const std::string kPath = "PTEntry/CommentPanel/Comment";
    KvUI_EditCtrl* pkEdit = pkWindow->GetCommentEdit();
    // One character more than the limit is typed, and 200 of the 201 stay.
    ASSERT_TRUE(Type(kPath, std::u16string(201, u'z')));
    EXPECT_EQ(pkEdit->GetTextLength(), 200);
    pkEdit->SetText(u"");
    // Each of these counts two, so 200 / 2 = 100 of the 101 fit. The field is emptied first
    // because text already in it would use up part of the limit.
    ASSERT_TRUE(Type(kPath, std::u16string(101, u'あ')));
    EXPECT_EQ(pkEdit->GetTextLength(), 100);
    pkEdit->SetText(u"");
    for (char16_t c : std::u16string(u"12345")) {
        ASSERT_TRUE(Type(kPath, std::u16string(1, c)));
        // 0xFF0D is the Return key. Three Returns give four lines; those after 4 and 5 are
        // refused, so 5 lands behind 4. Key still has to report success, as the key was delivered
        // even where the field did not take it.
        ASSERT_TRUE(Key(kPath, 0xFF0D));
    }
    EXPECT_EQ(GString(pkEdit->GetText()).ToUtf8(), "1\n2\n3\n45")
        << "the Return that would start a fifth line is not taken";

    // Masks 1 and 2 disable the post button; the close button stays.
    const struct
    {
        int32_t iMask;
        bool bPost;
    } akMasks[] = {{0, true}, {1, false}, {2, false}, {4, true}};
    for (const auto& k : akMasks) {
        // Mask 4 comes after 2 and enables the post button again, so other bits do not hold it
        // disabled.
        pkWindow->SetButtonStates(k.iMask);
        EXPECT_EQ(Enabled(pkWindow->GetButton(0)), k.bPost) << k.iMask;
        EXPECT_TRUE(Enabled(pkWindow->GetButton(1)));
    }
}

} // namespace
} // namespace window_test
