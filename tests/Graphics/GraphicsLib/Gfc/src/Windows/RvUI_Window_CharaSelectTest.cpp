// The two forms of the character-selection window (384 in use, 266 known to the factory): the list's layout and
// paging, the rows' texts and the deletion countdown, the button states the second form derives from its mode and
// list, the channel list with its load words and default channel, the purchase dialog, and the first form's mode
// bits and new-character row.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/CharaSelectSamples.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaSelect.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaSelect2.h"

#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/RecordingSoundTask.h"

#include "platform/testing/clock.h"

#include <windows.h>

namespace window_test {
namespace {

using charaselect_sample::Channel;
using charaselect_sample::Character;
using charaselect_sample::Worlds;

// 2026-12-19 12:00:00 UTC; the fake clock's local time is UTC.
constexpr int32_t CHARASELECT_NOW = 1797681600;

// Builds the list that both sample screens and the command-press test show. Two characters belong
// to world 1 and one to world 2, the first carries the last-played flag with channel 1, and the
// third is due for deletion five hours after the fake clock's time, so a countdown row appears
// too.
std::vector<CharaSelectCharacter> CharaSelectSampleCharacters()
{
    return {Character("アリス", 1, "ノルン", 12, 0, true, 1), Character("Bob", 2, "ウルド", 7),
            Character("キャロル", 1, "ノルン", 45, CHARASELECT_NOW + 5 * 3600)};
}

// Runs before the window is opened, both for the screen samples and from the fixture's SetUp, so
// that pictures and checks see the same texts and the same time of day.
void PrepareCharaSelect(WindowTest& kTest)
{
    charaselect_sample::Prepare(kTest);
    // The channel box's caption (the first form) and balloon (the second) are help text 1201.
    kTest.Data().Write("BinaryData/Client/CMessageData_SysHelp.bin",
                       catalogue_test::MessageRecordFile({{1201, "チャンネル"}}));
    // The countdown in a row compares the deletion time with this clock. Sample times are written
    // relative to the same constant, so the shown hours do not depend on the day the test runs.
    plat::testing::SetFakeSystemTime(CHARASELECT_NOW, 0);
}

// The worlds go in before the characters, and OnRestore follows the list, the order the tests
// below keep too. A handle that does not lead to the second form leaves everything untouched.
void FillCharaSelect2(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_CharaSelect2>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetWorldList(Worlds());
        // Two tickets, and a last logout one day before the fake time, 2026-12-18 12:00 UTC.
        pkWindow->SetCharacterListWithTickets(CharaSelectSampleCharacters(), 2, CHARASELECT_NOW - 86400);
        pkWindow->OnRestore(nullptr, nullptr);
        pkWindow->SetMessage("キャラクターを選択してください。");
    }
}

// The first form takes a can-create flag where the second takes a ticket count; true here makes
// the new-character row part of the picture.
void FillCharaSelect1(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_CharaSelect>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetWorldList(Worlds());
        pkWindow->SetCharacterList(CharaSelectSampleCharacters(), true, CHARASELECT_NOW - 86400, false, 0);
        pkWindow->OnRestore(nullptr, nullptr);
        pkWindow->SetMessage("キャラクターを選択してください。");
    }
}

// Each sample ties a window class to the step that prepares its data and to the step that fills
// it. The fill step receives a handle, so it works on a window that is already open.
WINDOW_SCREEN_SAMPLE(RvUI_Window_CharaSelect2, &PrepareCharaSelect, &FillCharaSelect2);
WINDOW_SCREEN_SAMPLE(RvUI_Window_CharaSelect, &PrepareCharaSelect, &FillCharaSelect1);

// Open2 leaves its window in m_pkWindow, which States() and most tests of the second form read.
// Open1 just returns its window and leaves m_pkWindow alone, so States() cannot be used for the
// first form.
class CharaSelectWindow : public WindowTest
{
protected:
    // The sound type is named here because SetUp adds a recording task of its own for sounds.
    std::set<int32_t> UnprobedTypes() const override { return {RV_TASK_TYPE_SOUND}; }
    void SetUp() override
    {
        // The base set-up comes first, then the data and the registration of both window classes;
        // the tests open their windows after that.
        WindowTest::SetUp();
        PrepareCharaSelect(*this);
        RegisterListedWindow("RvUI_Window_CharaSelect2");
        RegisterListedWindow("RvUI_Window_CharaSelect");
        // The fixture keeps a plain pointer for reading the recorded sounds and does not delete
        // the task itself.
        m_pkSound = AddTask(new talveri::test::RecordingSoundTask, 2);
    }
    // Opens the window by its id, then turns the handle into the class. The result is null if the
    // handle does not lead to this class, so tests assert on it before they go on.
    RvUI_Window_CharaSelect2* Open2()
    {
        m_pkWindow = KvUI_Cast<RvUI_Window_CharaSelect2>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_CHARA_SELECT2)));
        return m_pkWindow;
    }
    RvUI_Window_CharaSelect* Open1()
    {
        return KvUI_Cast<RvUI_Window_CharaSelect>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_CHARA_SELECT)));
    }
    // The five command buttons' states as digits ("20102").
    std::string States() const
    {
        // A state becomes one character by adding it to '0', which reads correctly for states 0 to
        // 9. In the cases below 0 is a disabled button, 1 an enabled one and 2 an enabled one that
        // blinks.
        std::string kStates;
        for (int i = 0; i < 5; ++i)
            kStates += static_cast<char>('0' + m_pkWindow->GetButtonState(i));
        return kStates;
    }
    // Makes characters char0, char1 and so on, all of world 1, with the index as level. None has a
    // deletion time or a last channel, so a test adds just what its case needs.
    static std::vector<CharaSelectCharacter> Many(int iCount)
    {
        std::vector<CharaSelectCharacter> kList;
        // The joined name is a temporary string that lives until the end of the full expression,
        // so the pointer from c_str() stays valid while Character runs.
        for (int i = 0; i < iCount; ++i)
            kList.push_back(Character(("char" + std::to_string(i)).c_str(), 1, "ノルン", i));
        return kList;
    }
    // Tests also call this before an action and drop the result, so that sounds made earlier are
    // not counted for that action.
    std::string TakeSounds() { return m_pkSound->Take(); }
    // What a bitmap-font control shows.
    std::string Digits(const std::string& kPath)
    {
        // A path that leads to no bitmap-font control gives "(none)", so the comparison fails with
        // a readable text instead of a null access.
        KvUI_BitmapFontCtrl* pkDigits = FindAs<KvUI_BitmapFontCtrl>(kPath);
        return pkDigits ? GString(pkDigits->GetText().c_str()).ToUtf8() : "(none)";
    }

    RvUI_Window_CharaSelect2* m_pkWindow = nullptr;
    talveri::test::RecordingSoundTask* m_pkSound = nullptr;
};

TEST_F(CharaSelectWindow, TheListPanelGrowsWithTheRowsAndScrollsBeyondTen)
{
    ASSERT_NE(Open2(), nullptr);
    m_pkWindow->SetWorldList(Worlds());
    // The panel hangs from the window's height: top is H - 165 - 41 x rows and height is 58 + 41 x
    // rows, so its bottom stays at H - 107 while it grows upwards. With H = 600 and ten rows that
    // is top 25, height 468, bottom 493; with no rows it is top 435, height 58, bottom 493 again.
    const int H = m_pkWindow->GetHeight();
    EXPECT_EQ(H, 600);
    EXPECT_EQ(m_pkWindow->GetWidth(), 802);
    struct Case
    {
        int iCount;
        int iTickets;
        int iRows;
        bool bScroll;
        // The last scroll value is the number of characters beyond the ten visible rows: 11 gives
        // 1, 20 gives 10.
        int iRangeLast;
    };
    const Case kCases[] = {
        {0, 0, 0, false, 0},   // empty: no lines, no rows
        {2, 1, 2, false, 0},   // two rows under the ticket and count lines
        {10, 0, 10, false, 0}, // ten rows fill the panel
        {11, 0, 10, true, 1},  // the eleventh scrolls
        {20, 0, 10, true, 10},
    };
    // The same window takes the lists one after another, so each case also checks that a new list
    // replaces the layout of the one before.
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.iCount);
        m_pkWindow->SetCharacterListWithTickets(Many(kCase.iCount), kCase.iTickets, 0);
        KvUI_WindowCtrl* pkPanel = m_pkWindow->GetListPanel();
        EXPECT_EQ(pkPanel->GetRect().top, H - 165 - 41 * kCase.iRows);
        EXPECT_EQ(pkPanel->GetHeight(), 58 + 41 * kCase.iRows);
        for (int r = 0; r < 10; ++r) {
            // Ten row objects exist whatever the list's length. A row in use has the panel as its
            // parent and an unused one does not, which is why the parent is compared and not a
            // null pointer.
            KvUI_ImgButtonCtrl* pkRow = m_pkWindow->GetRow(r).rowButton;
            EXPECT_EQ(pkRow->GetParentCtrl() == pkPanel, r < kCase.iRows) << r;
            if (r < kCase.iRows) {
                // Rows start below the 58 pixels of the header lines: row 0 at 58, row 9 at 58 +
                // 369 = 427.
                EXPECT_EQ(pkRow->GetRect().top, 58 + 41 * r);
            }
        }
        EXPECT_EQ(m_pkWindow->GetScrollBar()->GetParentCtrl() == pkPanel, kCase.bScroll);
        if (kCase.bScroll) {
            EXPECT_EQ(m_pkWindow->GetScrollBar()->GetRange().last, kCase.iRangeLast);
            // The bar takes the last 11 pixels of the panel's width.
            EXPECT_EQ(m_pkWindow->GetScrollBar()->GetRect().left, pkPanel->GetWidth() - 11);
        }
        // The channel line stays off the window without characters.
        EXPECT_EQ(m_pkWindow->GetChannelBox()->GetParentCtrl() == m_pkWindow, kCase.iCount > 0);
        if (kCase.iCount > 0) {
            char acCount[8];
            // The count is shown with at least two digits, so 2 characters read "02".
            snprintf(acCount, sizeof(acCount), "%02d", kCase.iCount);
            EXPECT_EQ(Digits("CharaSelect2/List/CountLine/Number/Count"), acCount);
        }
    }
    // Taken after the loop, so the picture shows the last case, twenty characters with the scroll
    // bar.
    SaveScreen("RvUI_Window_CharaSelect2-twenty");
}

TEST_F(CharaSelectWindow, TheLevelLabelEndsWhereTheLevelDigitsBegin)
{
    // The label draws against its box's right edge: a box reaching into the digits' puts "LV" over them.
    const auto Check = [](const CharaSelectRow& kRow) {
        // An ASSERT inside a lambda returns from the lambda alone. The failure is recorded, the
        // lines below it are skipped, and the test goes on with the next row.
        ASSERT_NE(kRow.lvText, nullptr);
        ASSERT_NE(kRow.levelDigits, nullptr);
        // Rectangles are relative to the parent, so comparing the two edges means something just
        // when both controls share one.
        EXPECT_EQ(kRow.lvText->GetParentCtrl(), kRow.levelDigits->GetParentCtrl());
        EXPECT_LT(kRow.lvText->GetRect().right, kRow.levelDigits->GetRect().left);
        EXPECT_EQ(kRow.levelDigits->GetRect().left, 30);
    };
    ASSERT_NE(Open2(), nullptr);
    m_pkWindow->SetCharacterListWithTickets(Many(2), 1, 0);
    Check(m_pkWindow->GetRow(0));
    Check(m_pkWindow->GetRow(1));
    // The first form is checked without any list; its row controls already exist at this point.
    RvUI_Window_CharaSelect* pkFirst = Open1();
    ASSERT_NE(pkFirst, nullptr);
    Check(pkFirst->GetRow(0));
}

TEST_F(CharaSelectWindow, TheButtonStatesFollowTheModeTheListAndTheSelection)
{
    ASSERT_NE(Open2(), nullptr);
    m_pkWindow->SetWorldList(Worlds());
    struct Case
    {
        const char* pcComment;
        int iCount;
        int iTickets; // -1: the list without tickets, can create
        int iMarked;  // the index of a character marked for deletion, or -1
        // Bit 1 means busy and turns the buttons off; 17 is 1 + 16, where the 16 keeps exit
        // usable. Mode 2 is the normal state.
        int32_t iMode;
        const char* pcStates;
        const char* pcHint;
    };
    // The digits stand for start, create, ticket, delete and exit. Buying depends on characters
    // plus tickets staying below 20: 19 + 0 allows it, while 19 + 1 and 20 + 0 do not. Creating
    // needs a ticket or the can-create flag. A selection marked for deletion switches start off
    // and makes the fourth button blink.
    const Case kCases[] = {
        {"no characters, can create: create and buy blink", 0, -1, -1, 2, "02201", "キャラクターを作成してください。"},
        {"no characters, no ticket", 0, 0, -1, 2, "00201", "キャラクターがいません。"},
        {"two characters and a ticket", 2, 1, -1, 2, "21111", "ゲーム開始を押してください。"},
        {"19 characters, no ticket: buying allowed", 19, 0, -1, 2, "20111", "ゲーム開始を押してください。"},
        {"19 characters and a ticket: no more", 19, 1, -1, 2, "21011", "ゲーム開始を押してください。"},
        {"twenty", 20, 0, -1, 2, "20011", "ゲーム開始を押してください。"},
        {"busy: everything off, hint gone", 2, 1, -1, 1, "00000", ""},
        {"busy with exit kept", 2, 1, -1, 17, "00001", ""},
        {"the selection is marked for deletion", 2, 1, 0, 2, "01121", "削除予定のキャラクターです。"},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcComment);
        std::vector<CharaSelectCharacter> kList = Many(kCase.iCount);
        if (kCase.iMarked >= 0) {
            // A marked character carries both the flag and a time, here one hour ahead of the fake
            // clock.
            kList[static_cast<size_t>(kCase.iMarked)].deletionPending = 1;
            kList[static_cast<size_t>(kCase.iMarked)].deletionTime = CHARASELECT_NOW + 3600;
        }
        // A ticket count of -1 chooses the list call that takes a can-create flag. Both calls pass
        // 0 as the last logout, which the final check reads back as a line of dashes.
        if (kCase.iTickets < 0)
            m_pkWindow->SetCharacterList(kList, true, 0);
        else
            m_pkWindow->SetCharacterListWithTickets(kList, kCase.iTickets, 0);
        // OnRestore comes after the list and SetMode after both, so the states are read for the
        // new list and its selection.
        m_pkWindow->OnRestore(nullptr, nullptr);
        m_pkWindow->SetMode(kCase.iMode);
        EXPECT_EQ(States(), kCase.pcStates);
        EXPECT_EQ(m_pkWindow->GetHintText(), kCase.pcHint);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(m_pkWindow->GetCommandButton(i)->IsEnabledButton(), m_pkWindow->GetButtonState(i) != 0) << i;
        // The channel box needs a character, a selection that is not marked, and no busy bit. The
        // selection is index 0 here, so iMarked == 0 means that the selected character is the
        // marked one.
        const bool bChannel = kCase.iCount > 0 && kCase.iMarked != 0 && !(kCase.iMode & 1);
        EXPECT_EQ(m_pkWindow->GetChannelCombo()->IsEnabled(), bChannel);
        EXPECT_EQ(GString(m_pkWindow->GetCommandButton(3)->GetCaption()->GetText()).ToUtf8(),
                  kCase.iMarked == 0 && kCase.iMode == 2 ? "キャラクター復活" : "キャラクター削除");
    }
    // Without any list yet the logout line says so.
    EXPECT_EQ(TextOf("CharaSelect2/Logout"), "前回のログアウト日時 : ----/--/-- --:--");
}

TEST_F(CharaSelectWindow, TheCountdownCountsLocalCalendarHours)
{
    struct Case
    {
        const char* pcComment;
        int64_t iNow;
        int64_t iDeletion;
        int iHours;
    };
    // The result is the difference of the local clock hours plus one, and 0 once the time is
    // reached. From 12:00 to 12:59 gives 0 + 1 = 1, from 12:00 to 13:00 gives 1 + 1 = 2. The two
    // year cases run from 23:00 on December 31 to 01:00 on January 1: 2 + 1 = 3.
    const Case kCases[] = {
        {"59 minutes ahead", CHARASELECT_NOW, CHARASELECT_NOW + 59 * 60, 1},
        {"exactly one hour ahead", CHARASELECT_NOW, CHARASELECT_NOW + 3600, 2},
        {"already passed", CHARASELECT_NOW, CHARASELECT_NOW - 1, 0},
        {"now", CHARASELECT_NOW, CHARASELECT_NOW, 0},
        {"over the end of 2026", 1798758000, 1798765200, 3},
        {"over the end of 2027", 1830294000, 1830301200, 3},
    };
    for (const Case& kCase : kCases)
        EXPECT_EQ(rvui_charaselect::HoursUntilDeletion(kCase.iDeletion, kCase.iNow), kCase.iHours) << kCase.pcComment;
    // And in the row, with the UI table's format.
    ASSERT_NE(Open2(), nullptr);
    // No current time is handed over here, so the row has to take it from the fake clock; 59
    // minutes ahead reads as 1 hour.
    m_pkWindow->SetCharacterListWithTickets({Character("A", 1, "ノルン", 1, CHARASELECT_NOW + 59 * 60)}, 0, 0);
    EXPECT_EQ(TextOf("CharaSelect2/List/Row0/Deletion"), "削除まであと1時間");
}

TEST_F(CharaSelectWindow, ChannelsShowTheirLoadWordsAndTheDefaultChannel)
{
    ASSERT_NE(Open2(), nullptr);
    CharaSelectWorld kWorld;
    kWorld.id = 1;
    // The loads sit on both sides of each border between the words: 24 and 25, 39 and 40, 99 and
    // 100. The value -1 shares the word of 100.
    kWorld.channels = {Channel(0, "a", 24), Channel(1, "b", 25),  Channel(2, "c", 39), Channel(3, "d", 40),
                       Channel(4, "e", 99), Channel(5, "f", 100), Channel(6, "g", -1), Channel(7, "h", 24)};
    m_pkWindow->SetWorldList({kWorld, Worlds()[1]});
    // B is the last played character with channel 4, and D is the one character of world 2, whose
    // channels come from the sample worlds. The click cases below use these differences.
    m_pkWindow->SetCharacterListWithTickets({Character("A", 1, "ノルン", 1), Character("B", 1, "ノルン", 2, 0, true, 4),
                                             Character("C", 1, "ノルン", 3), Character("D", 2, "ウルド", 4)},
                                            0, 0);
    m_pkWindow->OnRestore(nullptr, nullptr);
    KvUI_ComboBoxCtrl* pkCombo = m_pkWindow->GetChannelCombo();
    ASSERT_EQ(pkCombo->GetItemCount(), 8);
    const char* apcItems[8] = {"a    快適", "b    普通", "c    普通", "d    混雑",
                               "e    混雑", "f    満員", "g    満員", "h    快適"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(GString(pkCombo->GetItemText(i)).ToUtf8(), apcItems[i]) << i;
    // The least loaded, the first of equal ones; the task hears of it as a combo-box event.
    EXPECT_EQ(pkCombo->GetSelection(), 6);
    // Drops the events that filling the window caused, so the last one read below comes from the
    // selection.
    TakeEvents();
    pkCombo->SelectItem(2, true);
    Settle();
    std::vector<UiEventRecord> kEvents = TakeEvents();
    ASSERT_FALSE(kEvents.empty());
    EXPECT_EQ(kEvents.back().iType, 10);
    struct Case
    {
        const char* pcComment;
        int iRow;
        int iSelection;
    };
    // The order matters, as each case starts from the selection the previous one left. The first
    // relies on item 2 chosen above; the last rebuilds the list because the case before it went to
    // world 2.
    const Case kCases[] = {
        {"another character of the same world keeps the choice", 2, 2},
        {"the last played one selects its last channel", 1, 4},
        {"another world: its only channel", 3, 0},
        {"back to the first world: rebuilt, least loaded", 0, 6},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcComment);
        TakeSounds();
        ASSERT_TRUE(Click("CharaSelect2/List/Row" + std::to_string(kCase.iRow)));
        Settle();
        EXPECT_EQ(pkCombo->GetSelection(), kCase.iSelection);
        EXPECT_EQ(m_pkWindow->GetSelectedIndex(), kCase.iRow);
        EXPECT_NE(TakeSounds().find("play 1012"), std::string::npos);
    }
}

TEST_F(CharaSelectWindow, ACommandPressStaysMarkedClosesTheHintAndPlaysItsSound)
{
    ASSERT_NE(Open2(), nullptr);
    m_pkWindow->SetWorldList(Worlds());
    m_pkWindow->SetCharacterListWithTickets(CharaSelectSampleCharacters(), 1, CHARASELECT_NOW);
    m_pkWindow->OnRestore(nullptr, nullptr);
    // The hint has to be there before the press, or finding it empty afterwards would prove
    // nothing.
    EXPECT_FALSE(m_pkWindow->GetHintText().empty());
    TakeSounds();
    TakeEvents();
    ASSERT_TRUE(Click("CharaSelect2/Ticket"));
    Settle();
    EXPECT_EQ(m_pkWindow->GetCommandButton(2)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    EXPECT_TRUE(m_pkWindow->GetHintText().empty());
    EXPECT_NE(TakeSounds().find("play 1013"), std::string::npos);
    const std::vector<UiEventRecord> kEvents = TakeEvents();
    ASSERT_FALSE(kEvents.empty());
    // The first event is the press itself, and its main index 2 is the index of the ticket button
    // in the command row.
    EXPECT_EQ(kEvents.front().iType, 6);
    EXPECT_EQ(kEvents.front().kGCD.m_iSubId, 1);
    EXPECT_EQ(kEvents.front().kGCD.m_iMainIndex, 2);
    // The next update of the buttons takes the mark away.
    m_pkWindow->SetMode(2);
    EXPECT_NE(m_pkWindow->GetCommandButton(2)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    // The purchase dialog's yes needs the balance to cover the price: equal is enough.
    m_pkWindow->SetPointInfo(1500, 1500);
    // Balance 1500 less price 1500 leaves the 0 CP shown in the dialog. The second round is one
    // point short, and the dialog is shown again so that its yes button follows the new figures.
    m_pkWindow->ShowPurchaseDialog(true);
    EXPECT_TRUE(m_pkWindow->GetDialogButton(0)->IsEnabledButton());
    EXPECT_EQ(TextOf("CharaSelect2/Dialog/DialogFrame/After"), "購入後のCP残高 : 0 CP");
    m_pkWindow->SetPointInfo(1499, 1500);
    m_pkWindow->ShowPurchaseDialog(true);
    EXPECT_FALSE(m_pkWindow->GetDialogButton(0)->IsEnabledButton());
}

TEST_F(CharaSelectWindow, TheFirstFormCountsTheFreeSlotAndScrollsEleven)
{
    RvUI_Window_CharaSelect* pkWindow = Open1();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetWorldList(Worlds());
    const int H = pkWindow->GetHeight();
    struct Case
    {
        const char* pcComment;
        int iCount;
        bool bCanCreate;
        int iRows;
        bool bNewRow;
        int iRangeLast; // 0: no scroll bar
        const char* pcCount;
    };
    // A free slot counts as one more entry. With 11 characters and a free slot there are 12
    // entries for eleven places: ten rows, the new row, and a scroll range of 12 - 11 = 1.
    const Case kCases[] = {
        {"eleven, no free slot: eleven rows", 11, false, 11, false, 0, "11"},
        {"twelve, no free slot: eleven rows and a range of 1", 12, false, 11, false, 1, "12"},
        {"eleven and a free slot: ten rows and the new row", 11, true, 10, true, 1, "12"},
        {"none and a free slot", 0, true, 0, true, 0, "01"},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcComment);
        pkWindow->SetCharacterList(Many(kCase.iCount), kCase.bCanCreate, 0, false, 0);
        KvUI_WindowCtrl* pkPanel = pkWindow->GetListPanel();
        int iAttached = 0;
        // Counting the attached rows also catches a row that stays on the panel after a shorter
        // list, since the cases go from eleven rows down to ten and then none.
        for (int r = 0; r < RvUI_Window_CharaSelect::ROW_COUNT; ++r)
            iAttached += pkWindow->GetRow(r).rowButton->GetParentCtrl() == pkPanel ? 1 : 0;
        EXPECT_EQ(iAttached, kCase.iRows);
        EXPECT_EQ(pkWindow->GetNewRow()->GetParentCtrl() == pkPanel, kCase.bNewRow);
        EXPECT_EQ(pkWindow->GetScrollBar()->GetParentCtrl() == pkPanel, kCase.iRangeLast > 0);
        if (kCase.iRangeLast > 0) {
            EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, kCase.iRangeLast);
        }
        if (kCase.iCount > 0) {
            EXPECT_EQ(Digits("CharaSelect/List/CountLine/Number/Count"), kCase.pcCount);
        }
        // The height follows at most ten characters. The three filled cases have n = 10 and more
        // than ten places in use, so their top is H - 177 - 410 = H - 587; the empty list gives H
        // - 177.
        const int n = kCase.iCount < 10 ? kCase.iCount : 10;
        EXPECT_EQ(pkPanel->GetRect().top, kCase.iCount == 0                           ? H - 177
                                          : kCase.iRows + (kCase.bNewRow ? 1 : 0) > n ? H - 177 - 41 * n
                                                                                      : H - 136 - 41 * n);
    }
    // Mode bits: the first match decides; yes only with 32.
    pkWindow->SetCharacterList(Many(3), false, 0, false, 0);
    struct Mode
    {
        int32_t iBits;
        const char* pcEnabled; // start, create, ticket, delete, exit
        bool bRows;
        bool bYes;
    };
    // The value 34 is 32 + 2: the 2 decides the five buttons exactly as in the second case, and
    // the 32 adds the dialog's yes. The list is three characters without a free slot throughout.
    const Mode kModes[] = {
        {1, "00000", false, false}, {2, "10111", true, false},   {4, "01101", true, false},
        {8, "00111", true, false},  {16, "00101", false, false}, {34, "10111", true, true},
    };
    for (const Mode& kMode : kModes) {
        SCOPED_TRACE(kMode.iBits);
        pkWindow->SetCommandState(kMode.iBits);
        std::string kEnabled;
        for (int i = 0; i < 5; ++i)
            kEnabled += pkWindow->GetCommandButton(i)->IsEnabledButton() ? '1' : '0';
        EXPECT_EQ(kEnabled, kMode.pcEnabled);
        EXPECT_EQ(pkWindow->GetRow(0).rowButton->IsEnabledButton(), kMode.bRows);
        EXPECT_EQ(pkWindow->GetDialogButton(0)->IsEnabledButton(), kMode.bYes);
        EXPECT_EQ(GString(pkWindow->GetCommandButton(3)->GetCaption()->GetText()).ToUtf8(),
                  kMode.iBits == 8 ? "キャラクター復活" : "キャラクター削除");
    }
    // Scrolling leaves no row selected and only exit usable, beside the ticket button, which its own rule keeps
    // (no free slot, fewer than 20).
    pkWindow->SetCharacterList(Many(14), false, 0, false, 0);
    pkWindow->OnRestore(nullptr, nullptr);
    EXPECT_EQ(pkWindow->GetRow(0).rowButton->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    // With 14 characters and eleven places the range ends at 3, so 2 is a valid value. Settle lets
    // the change reach the rows, and row 0 then shows the character with index 2.
    pkWindow->GetScrollBar()->SetValue(2);
    Settle();
    EXPECT_EQ(pkWindow->GetFirstVisibleIndex(), 2);
    EXPECT_EQ(TextOf("CharaSelect/List/Row0/Name"), "char2");
    for (int r = 0; r < RvUI_Window_CharaSelect::ROW_COUNT; ++r)
        EXPECT_NE(pkWindow->GetRow(r).rowButton->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED) << r;
    for (int i : {0, 1, 3})
        EXPECT_FALSE(pkWindow->GetCommandButton(i)->IsEnabledButton()) << i;
    EXPECT_TRUE(pkWindow->GetCommandButton(2)->IsEnabledButton());
    EXPECT_TRUE(pkWindow->GetCommandButton(4)->IsEnabledButton());
}

} // namespace
} // namespace window_test
