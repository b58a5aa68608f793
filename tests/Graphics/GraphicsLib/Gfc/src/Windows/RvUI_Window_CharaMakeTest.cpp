// The character make form (window 267) and the world select window (268): the form's rows and panels, the name
// length rule, the lock, the marked buttons and their sounds, the lists' items and counters, the arrow and camera
// cells, the empty name's blink; the world list's boxes growing with the worlds, the rows, OK and the detail picture.

#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/CharaMakeSamples.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaMake.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_WorldSelect.h"

#include "tests/client/game/RecordingSoundTask.h"

#include <cstring>
#include <list>

namespace window_test {
namespace {

// Sent to the name field once for each character to delete.
constexpr uint32_t KEY_ERASE = 0xFF08;

const int32_t WEAPONS[3] = {1201, 1301, 1403};
// Used by both the screen sample and the list test, which compares the entries one by one with
// StartingItemName. The array goes to SetItemList as a bare pointer, so the count passed with it
// has to stay at 6 or below.
const int32_t EQUIP_A_MALE[6] = {3135, 3150, 3151, 3136, 3152, 3153};

// Only writes the tables; they are loaded in FillCharaMake, once the window is there.
void PrepareCharaMake(WindowTest& kTest)
{
    PrepareCharaMakeTexts(kTest);
    PrepareCharaMakeImages(kTest);
    WriteCharaMakeTables(kTest.Data(), StartingItemIds(), {});
}

// The form as the task leaves it after a world was chosen: lists filled, first entries shown, a name typed.
void FillCharaMake(WindowTest& kTest, int32_t iHandle)
{
    // The item names in the lists are looked up in these tables, so they are loaded before the
    // first SetItemList. An item that cannot be found would show as an empty entry.
    LoadCharaMakeTables(kTest);
    auto* pkWindow = KvUI_Cast<RvUI_Window_CharaMake>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    const int32_t aiEquipB[6] = {3428, 3442, 3443, 3429, 3444, 3445};
    const int32_t aiEquipC[4] = {3508, 3532, 3510, 3533};
    const int32_t aiEquipD[2] = {4401, 4403};
    // For group 5 the last argument is the gender, not a count: 0 fills in the male hair styles,
    // and no item array is needed.
    pkWindow->SetItemList(nullptr, 5, 0);
    pkWindow->SetItemList(WEAPONS, 6, 3);
    pkWindow->SetItemList(EQUIP_A_MALE, 7, 6);
    pkWindow->SetItemList(aiEquipB, 8, 6);
    pkWindow->SetItemList(aiEquipC, 9, 4);
    pkWindow->SetItemList(aiEquipD, 10, 2);
    // Groups 11 and 12 are the hair and eye swatches. They take their colours from the palette, so
    // these calls pass neither items nor a count.
    pkWindow->SetItemList(nullptr, 11, 0);
    pkWindow->SetItemList(nullptr, 12, 0);
    // The reset empties the name and returns the lists and groups to their first entry. It
    // therefore comes after the lists are filled and before the selections and the name below,
    // which it would otherwise undo.
    pkWindow->ResetSelection();
    // Positions count from 0, so this is the third of six entries and the row's counters read "03"
    // and "/06".
    pkWindow->SetSelectItem(7, 2);
    pkWindow->SetSelectItem(11, 4);
    pkWindow->GetNameField()->SetText(u"タルヴェリ");
    // The value 2 unlocks the form. The name set above has five characters, so Create becomes
    // usable as well; with an empty name it would stay disabled.
    pkWindow->SetButtonStatus(2);
    pkWindow->SetMessage("キャラクターを作成しています…");
}

// No item tables are written here, because the world names reach the window inside the entries
// themselves.
void PrepareWorldSelect(WindowTest& kTest)
{
    PrepareCharaMakeTexts(kTest);
    PrepareCharaMakeImages(kTest);
}

std::list<RvUI_Window_WorldSelect::WorldEntry> Worlds(std::initializer_list<std::pair<int32_t, const char*>> kWorlds)
{
    std::list<RvUI_Window_WorldSelect::WorldEntry> kList;
    for (const auto& kWorld : kWorlds) {
        // The braces zero the whole entry. The copy below writes at most sizeof(name) - 1 bytes,
        // so the last byte stays zero and even a name that is too long ends properly.
        RvUI_Window_WorldSelect::WorldEntry kEntry{};
        kEntry.id = kWorld.first;
        strncpy(kEntry.name, kWorld.second, sizeof(kEntry.name) - 1);
        kList.push_back(kEntry);
    }
    return kList;
}

void FillWorldSelect(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_WorldSelect>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetWorldList(Worlds({{1, "アルデバラン"}, {2, "ベテルギウス"}, {3, "Canopus"}}));
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_CharaMake, &PrepareCharaMake, &FillCharaMake);
WINDOW_SCREEN_SAMPLE(RvUI_Window_WorldSelect, &PrepareWorldSelect, &FillWorldSelect);

// Lets the labels' UTF-16 text be compared with the narrow UTF-8 literals of the tests.
std::string Utf8(const std::u16string& kText)
{
    return GString(kText.c_str()).ToUtf8();
}

// OpenMake sets both members. The other helpers use m_pkMake without a null check, so a test
// asserts that OpenMake succeeded before it calls them.
class CharaMakeWindow : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override { return {RV_TASK_TYPE_SOUND, RvGameInfoTask::TYPE_ID}; }
    // The order matters: texts, images and, if asked for, the table files are written first, then
    // the sound task joins and the UI starts, and only then are the tables loaded and the window
    // opened. Tests that look at item names pass true; layout and button tests do without the
    // tables.
    RvUI_Window_CharaMake* OpenMake(bool bTables = false)
    {
        PrepareCharaMakeTexts(*this);
        PrepareCharaMakeImages(*this);
        if (bTables)
            WriteCharaMakeTables(Data(), StartingItemIds(), {});
        RegisterListedWindow("RvUI_Window_CharaMake");
        m_pkSound = AddTask(new talveri::test::RecordingSoundTask, 2);
        Start();
        if (bTables)
            LoadCharaMakeTables(*this);
        m_pkMake = KvUI_Cast<RvUI_Window_CharaMake>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_CharaMake::WINDOW_ID)));
        return m_pkMake;
    }
    // Hands over what was recorded since the last call and empties the record, so a test calls it
    // once beforehand to drop earlier sounds. It gives an empty text when there is no sound task.
    std::string TakeSounds() { return m_pkSound ? m_pkSound->Take() : ""; }
    // Bottom button 0 is Create; 1 is Random and 2 is Back.
    bool CreateEnabled() const { return m_pkMake->GetBottomButton(0)->IsEnabledButton(); }
    GColor NamePanelColor() const
    {
        // The colour comes back through the second argument; the 0 is what a failed read would
        // leave, and it differs from the blink's colours.
        GColor uiColor = 0;
        m_pkMake->GetNamePanel()->GetPropertyColor(GFC_Control_Image_Color_Inner, uiColor);
        return uiColor;
    }
    // The button events of the form posted since the last call, as "group:value".
    std::vector<std::string> Presses()
    {
        // TakeEvents empties the whole record, so events of other types and windows are dropped
        // along with the presses. A test that needs those has to read them first. The second
        // gender button, for instance, comes out as "2:1".
        std::vector<std::string> kOut;
        for (const UiEventRecord& kEvent : TakeEvents())
            if (kEvent.iType == 6 && kEvent.iWindowId == RvUI_Window_CharaMake::WINDOW_ID)
                kOut.push_back(std::to_string(kEvent.kGCD.m_iSubId) + ":" + std::to_string(kEvent.kGCD.m_iMainIndex));
        return kOut;
    }

    RvUI_Window_CharaMake* m_pkMake = nullptr;
    talveri::test::RecordingSoundTask* m_pkSound = nullptr;
};

TEST_F(CharaMakeWindow, TheFormCoversTheScreenWithTwelveRowsTheButtonsAndTheCameraPanel)
{
    ASSERT_NE(OpenMake(), nullptr);
    // The form starts one pixel left of the screen and is 802 wide. The status line shows the
    // effect on its children: it starts at 25 and is 777 wide, which reaches the form's right edge
    // at 802.
    EXPECT_EQ(m_pkMake->GetRect(), GRectFromSize(-1, 0, 802, 600));
    struct Case
    {
        const char* pcPath;
        GRect kRect; // in the parent
    };
    // H = 600: row r at y = 177 + 29 r.
    const Case kCases[] = {
        {"CharaMake/Caption0", GRectFromSize(0, 177, 104, 30)},       // the name row's caption
        {"CharaMake/Panel0", GRectFromSize(103, 177, 287, 30)},       // the name panel
        {"CharaMake/Panel0/Name", GRectFromSize(0, 0, 287, 30)},      // the field fills it
        {"CharaMake/Panel1", GRectFromSize(103, 206, 46, 30)},        // gender
        {"CharaMake/Panel1/Gender1", GRectFromSize(23, 1, 22, 28)},   // the second gender button
        {"CharaMake/Panel3", GRectFromSize(103, 264, 134, 30)},       // face
        {"CharaMake/Panel3/Face5", GRectFromSize(111, 1, 22, 28)},    // x = 1 + 22 i
        {"CharaMake/Panel4/Previous", GRectFromSize(1, 1, 10, 28)},   // the first drop-down row
        {"CharaMake/Panel4/Next", GRectFromSize(57, 1, 10, 28)},      //
        {"CharaMake/Panel4/Position", GRectFromSize(11, 9, 20, 12)},  // its counters
        {"CharaMake/Panel4/Count", GRectFromSize(31, 11, 24, 10)},    //
        {"CharaMake/ListFrame5", GRectFromSize(170, 293, 220, 30)},   // the list's frame beside the panel
        {"CharaMake/ListFrame10/List", GRectFromSize(0, 0, 220, 30)}, // the list fills its frame
        {"CharaMake/Panel10", GRectFromSize(103, 467, 254, 30)},      // hair colour
        {"CharaMake/Panel11", GRectFromSize(103, 496, 171, 30)},      // eye colour
        {"CharaMake/Create", GRectFromSize(0, 532, 104, 30)},         // H - 68
        {"CharaMake/Random", GRectFromSize(103, 532, 103, 30)},       //
        {"CharaMake/Back", GRectFromSize(205, 532, 103, 30)},         //
        {"CharaMake/Status", GRectFromSize(25, 560, 777, 30)},        // W - 25 wide
        {"CharaMake/Camera", GRectFromSize(622, 513, 180, 87)},       // the bottom-right corner
        {"CharaMake/Camera/Camera0", GRectFromSize(0, 24, 24, 24)},   //
        {"CharaMake/Camera/Camera4", GRectFromSize(110, 46, 24, 24)}, //
        {"CharaMake/Camera/Camera6", GRectFromSize(131, 22, 24, 24)}, //
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcPath);
        GCtrl* pkControl = Find(kCase.pcPath);
        ASSERT_NE(pkControl, nullptr);
        EXPECT_EQ(pkControl->GetRect(), kCase.kRect);
    }
    // The swatch backgrounds lie at 1 + 14 i; the last hair swatch and the last eye swatch.
    EXPECT_EQ(m_pkMake->GetSwatch(11, 17)->GetParentCtrl()->GetRect(), GRectFromSize(239, 1, 14, 28));
    EXPECT_EQ(m_pkMake->GetSwatch(12, 11)->GetParentCtrl()->GetRect(), GRectFromSize(155, 1, 14, 28));
    // Hair (group 11) has swatches 0 to 17 and eyes (group 12) 0 to 11; the first index past the
    // end gives null.
    EXPECT_EQ(m_pkMake->GetSwatch(11, 18), nullptr);
    EXPECT_EQ(m_pkMake->GetSwatch(12, 12), nullptr);
    // GetRowControl takes the row, not the group: row 3 is the face row, whose buttons belong to
    // group 4.
    EXPECT_EQ(Utf8(m_pkMake->GetRowControl(3, 0)->GetCaption()->GetText().GetBuffer()), "顔");
    EXPECT_EQ(Utf8(m_pkMake->GetBottomButton(1)->GetCaption()->GetText().GetBuffer()), "ランダム");
    // Every mark starts hidden; camera button 5 shows column 2 of the strip.
    EXPECT_FALSE(m_pkMake->GetSwatchMark(11, 0)->IsVisible());
    // The strip's cells are 24 pixels wide. A negative origin shifts the picture left, so -48
    // brings column 2 into view.
    EXPECT_EQ(m_pkMake->GetCameraPicture(5)->GetImageOrigin(), (GPoint{-48, 0}));
    EXPECT_EQ(m_pkMake->GetCameraPicture(2)->GetImageOrigin(), (GPoint{0, 0}));
    EXPECT_EQ(GString(m_pkMake->GetCameraButton(0)->GetBalloonHelp()->GetPlainText().GetBuffer()).ToUtf8(),
              GString(KvUI_GFCManager::GetHelpMessageText(1301, 0)).ToUtf8());
}

TEST_F(CharaMakeWindow, CreateNeedsOneToSixteenCharactersAndAnEmptyNameBlinks)
{
    ASSERT_NE(OpenMake(), nullptr);
    // The unlock alone does not enable Create while the name is empty.
    m_pkMake->SetButtonStatus(2);
    EXPECT_FALSE(CreateEnabled());
    struct Case
    {
        const char* pcComment;
        std::u16string kTyped; // typed after what is there
        int iBackspaces;
        bool bEnabled;
        size_t uiLength;
    };
    // The cases build on one another in the same field: 1 + 15 characters make 16, the next makes
    // 17, one back space returns to 16 and sixteen more empty it. A seventeenth narrow character
    // is taken and disables Create, while a seventeenth full-width one is not taken at all, so the
    // length stays 16 and Create stays enabled.
    const Case kCases[] = {
        {"one character", u"a", 0, true, 1},
        {"sixteen", u"bcdefghijklmnop", 0, true, 16},
        {"the seventeenth disables", u"q", 0, false, 17},
        {"back to sixteen", u"", 1, true, 16},
        {"deleted to empty", u"", 16, false, 0},
        {"full-width: sixteen fill the 32 columns", u"あいうえおかきくけこさしすせそた", 0, true, 16},
        {"the seventeenth full-width does not fit", u"ち", 0, true, 16},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcComment);
        // A case without text goes straight to its back spaces.
        if (!kCase.kTyped.empty()) {
            ASSERT_TRUE(Type("CharaMake/Panel0/Name", kCase.kTyped));
        }
        for (int i = 0; i < kCase.iBackspaces; ++i)
            ASSERT_TRUE(Key("CharaMake/Panel0/Name", KEY_ERASE));
        EXPECT_EQ(CreateEnabled(), kCase.bEnabled);
        EXPECT_EQ(static_cast<size_t>(m_pkMake->GetNameField()->GetText().GetLength()), kCase.uiLength);
    }
    EXPECT_STREQ(m_pkMake->GetCharaName(), "あいうえおかきくけこさしすせそた");
    // Twenty characters: the unlock enables Create until the next keystroke.
    m_pkMake->GetNameField()->SetText(u"abcdefghijklmnopqrst");
    EXPECT_FALSE(CreateEnabled());
    m_pkMake->SetButtonStatus(2);
    EXPECT_TRUE(CreateEnabled());
    // Nineteen characters remain, still more than sixteen, so the check made on the keystroke
    // disables Create again.
    ASSERT_TRUE(Key("CharaMake/Panel0/Name", KEY_ERASE));
    EXPECT_FALSE(CreateEnabled());
    // A name longer than the buffer is cut between characters: 30 three-byte characters give 21.
    m_pkMake->GetNameField()->SetText(std::u16string(30, u'あ').c_str());
    // Copied into a string so that its size can be checked: 21 characters of three bytes are 63
    // bytes, and a 22nd would need 66.
    const std::string kCut = m_pkMake->GetCharaName();
    EXPECT_EQ(kCut.size(), 63u);
    EXPECT_EQ(GString::FromUtf8(kCut.c_str()).GetLength(), 21);

    // The empty name's frame: (0, 37, 60, 99) to (0, 255, 128, 160) in 1.2 s and back in 0.8 s.
    m_pkMake->GetNameField()->SetText(u"");
    // An empty name is reported as null and not as an empty text, so a caller has to test the
    // pointer before using it.
    EXPECT_EQ(m_pkMake->GetCharaName(), nullptr);
    // Pairs of a time in seconds and the expected colour with alpha in the top byte: 0x6300253C is
    // alpha 99, red 0, green 37, blue 60. At 1.6 the fall has run 0.4 of its 0.8 seconds, so the
    // colour equals the one half way up.
    const std::pair<float, GColor> kBlink[] = {
        {0.0f, 0x6300253Cu}, // the start
        {0.6f, 0x8100925Eu}, // half way up: 146, 94, alpha 129.5 truncated
        {1.2f, 0xA000FF80u}, // the top
        {1.6f, 0x8100925Eu}, // half way down
        {2.0f, 0x6300253Cu}, // round again
    };
    for (const auto& kStep : kBlink) {
        SCOPED_TRACE(kStep.first);
        // The argument is a running time, not the step since the last call; 2.0 is one full cycle
        // of 1.2 + 0.8 and gives the start colour again.
        m_pkMake->UpdateNameBlink(kStep.first);
        EXPECT_EQ(NamePanelColor(), kStep.second);
    }
    // 2.6 is 0.6 seconds into the second cycle, so the frame is visibly away from its start colour
    // before the name is typed. At 2.7 it would have moved on if the blink were still running; the
    // start colour there shows that a name stops it.
    m_pkMake->UpdateNameBlink(2.6f);
    EXPECT_NE(NamePanelColor(), 0x6300253Cu);
    ASSERT_TRUE(Type("CharaMake/Panel0/Name", u"x"));
    m_pkMake->UpdateNameBlink(2.7f);
    EXPECT_EQ(NamePanelColor(), 0x6300253Cu);
}

TEST_F(CharaMakeWindow, TheLockDisablesTheFormAndOnlyTheUnlockWithoutBitZeroGivesItBack)
{
    ASSERT_NE(OpenMake(), nullptr);
    // Create needs a name as well as the unlock. With one typed, the three bottom buttons can be
    // held to the same expectation.
    ASSERT_TRUE(Type("CharaMake/Panel0/Name", u"talveri"));
    struct Case
    {
        int iFlags;
        bool bUsable;
    };
    // Usable means that bit 1 is set and bit 0 is clear. The last case repeats the first to show
    // that a lock leaves nothing behind that a later unlock fails to undo.
    const Case kCases[] = {
        {2, true},  // unlocked
        {1, false}, // a request is out
        {3, false}, // bit 0 wins
        {0, false}, // locked, the guide left alone
        {2, true},  // unlocked again
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.iFlags);
        m_pkMake->SetButtonStatus(kCase.iFlags);
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(m_pkMake->GetBottomButton(v)->IsEnabledButton(), kCase.bUsable) << "bottom " << v;
        EXPECT_EQ(m_pkMake->GetNamePanel()->IsEnabledButton(), kCase.bUsable);
        EXPECT_EQ(m_pkMake->GetGroupButton(2, 1)->IsEnabledButton(), kCase.bUsable);
        EXPECT_EQ(m_pkMake->GetGroupButton(4, 5)->IsEnabledButton(), kCase.bUsable);
        EXPECT_EQ(m_pkMake->GetCameraButton(6)->IsEnabledButton(), kCase.bUsable);
        EXPECT_EQ(m_pkMake->GetSwatch(11, 17)->IsEnabledButton(), kCase.bUsable);
        EXPECT_EQ(m_pkMake->GetSwatch(12, 0)->IsEnabledButton(), kCase.bUsable);
        // The lists are read through bit 0x2 of their first flag word, which is set while they are
        // locked; a usable list has it clear.
        for (int32_t g = 5; g <= 10; ++g)
            EXPECT_EQ((m_pkMake->GetList(g)->GetFlagWord1() & 0x2u) == 0, kCase.bUsable) << "list " << g;
        // The arrows are never touched.
        EXPECT_TRUE(m_pkMake->GetRowControl(4, 3)->IsEnabledButton());
    }
    // A locked Random is also deselected.
    m_pkMake->GetBottomButton(1)->SetSelected(true);
    m_pkMake->SetButtonStatus(1);
    EXPECT_NE(m_pkMake->GetBottomButton(1)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
}

TEST_F(CharaMakeWindow, APressMarksItsButtonPostsItsGroupAndValueAndPlaysItsSound)
{
    ASSERT_NE(OpenMake(), nullptr);
    ASSERT_TRUE(Type("CharaMake/Panel0/Name", u"talveri"));
    // Typing the name has already made the field active, so the sounds and events up to here are
    // thrown away before the cases start.
    TakeSounds();
    Presses();
    struct Case
    {
        const char* pcPath;
        const char* pcEvent;
        const char* pcSound;
    };
    // A panel's buttons post the row number plus one as their group: Panel1 posts 2 and Panel11
    // posts 12. In the drop-down rows the value is 0 for back and 1 for forward. The actions share
    // group 13 and the camera buttons group 15. The second hair swatch at the end is there so that
    // the mark has to move from 3 to 5.
    const Case kCases[] = {
        {"CharaMake/Panel1/Gender1", "2:1", "play 1016"},   // gender
        {"CharaMake/Panel2/Body2", "3:2", "play 1016"},     // body
        {"CharaMake/Panel3/Face4", "4:4", "play 1016"},     // face
        {"CharaMake/Panel6/Next", "7:1", "play 1016"},      // a drop-down row's ▶
        {"CharaMake/Panel9/Previous", "10:0", "play 1016"}, // and ◀
        {"CharaMake/Panel10/Hair3", "11:3", "play 1016"},   // a hair swatch
        {"CharaMake/Panel11/Eye11", "12:11", "play 1016"},  // an eye swatch
        {"CharaMake/Camera/Camera3", "15:3", "play 1016"},  // a camera button
        {"CharaMake/Create", "13:0", "play 1013"},          // the actions
        {"CharaMake/Random", "13:1", "play 1013"},          //
        {"CharaMake/Back", "13:2", "play 1013"},            //
        {"CharaMake/Panel10/Hair5", "11:5", "play 1016"},   // another hair swatch
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcPath);
        ASSERT_TRUE(Click(kCase.pcPath));
        Settle();
        // Compared as a whole list, so a press that posted its event twice would fail as well.
        EXPECT_EQ(Presses(), std::vector<std::string>{kCase.pcEvent});
        EXPECT_EQ(TakeSounds(), kCase.pcSound);
    }
    // The marked buttons: one per group; none of the three actions.
    EXPECT_EQ(m_pkMake->GetGroupButton(2, 1)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    EXPECT_NE(m_pkMake->GetGroupButton(2, 0)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    for (int v = 0; v < 3; ++v)
        EXPECT_NE(m_pkMake->GetBottomButton(v)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED) << v;
    // Only the swatch chosen last shows its mark.
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(m_pkMake->GetSwatchMark(11, i)->IsVisible(), i == 5) << i;
    // The eye swatch was pressed before the second hair swatch and keeps its mark: marks are
    // exclusive within a group, not across groups.
    EXPECT_TRUE(m_pkMake->GetSwatchMark(12, 11)->IsVisible());
    // A list taking the focus plays 1016, the name field taking it 1018.
    ASSERT_TRUE(Click("CharaMake/ListFrame6/List"));
    Settle();
    EXPECT_EQ(TakeSounds(), "play 1016");
    // The record was emptied just above, so the last check also requires that this key adds no
    // sound of its own.
    ASSERT_TRUE(Key("CharaMake/ListFrame6/List", 0xFF1B));
    ASSERT_TRUE(Click("CharaMake/Panel0/Name"));
    Settle();
    EXPECT_EQ(TakeSounds(), "play 1018");
}

TEST_F(CharaMakeWindow, TheListsShowTheItemNamesAndTheirCounters)
{
    // The tables are needed here, as the entries are compared with the item names.
    ASSERT_NE(OpenMake(true), nullptr);
    m_pkMake->SetItemList(EQUIP_A_MALE, 7, 6);
    KvUI_ComboBoxCtrl* pkList = m_pkMake->GetList(7);
    ASSERT_EQ(pkList->GetItemCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pkList->GetItemText(i).ToUtf8(), StartingItemName(EQUIP_A_MALE[i])) << i;
    // The second argument chooses the counter: false is the position, counted from 1 with two
    // digits, and true is the total with its slash.
    EXPECT_EQ(Utf8(m_pkMake->GetCounter(7, false)->GetText()), "01");
    EXPECT_EQ(Utf8(m_pkMake->GetCounter(7, true)->GetText()), "/06");
    // Clears the events so far, so that the single event expected below can only come from
    // SetSelectItem.
    TakeEvents();
    m_pkMake->SetSelectItem(7, 2);
    EXPECT_EQ(Utf8(m_pkMake->GetCounter(7, false)->GetText()), "03");
    EXPECT_EQ(Utf8(m_pkMake->GetCounter(7, true)->GetText()), "/06");
    // The list reports the selection as if the user had chosen it.
    const std::vector<UiEventRecord> kEvents = TakeEvents();
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(kEvents[0].iType, 10);
    EXPECT_EQ(kEvents[0].iWindowId, RvUI_Window_CharaMake::WINDOW_ID);
    EXPECT_EQ(kEvents[0].kGCD.m_iSubId, 7);
    // The event carries the position counted from 0, while the counter beside the list shows it as
    // 03.
    EXPECT_EQ(kEvents[0].iValue, 2);

    struct Case
    {
        const char* pcComment;
        int32_t iGender;
        const char* pcFirst;
        const char* pcLast;
    };
    const Case kCases[] = {{"male hair styles", 0, "男性髪型1", "男性髪型10"},
                           {"female", 1, "女性髪型1", "女性髪型10"}};
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcComment);
        // With no item array, the hair list is filled from the gender's ten texts, and the total
        // counter follows.
        m_pkMake->SetItemList(nullptr, 5, kCase.iGender);
        ASSERT_EQ(m_pkMake->GetList(5)->GetItemCount(), 10);
        EXPECT_EQ(m_pkMake->GetList(5)->GetItemText(0).ToUtf8(), kCase.pcFirst);
        EXPECT_EQ(m_pkMake->GetList(5)->GetItemText(9).ToUtf8(), kCase.pcLast);
        EXPECT_EQ(Utf8(m_pkMake->GetCounter(5, true)->GetText()), "/10");
    }
    // A gender that names no texts leaves the list as it was, with a log line.
    m_pkMake->SetItemList(nullptr, 5, 7);
    // The female texts of the last case are still there, so the rejected call has not emptied the
    // list first.
    EXPECT_EQ(m_pkMake->GetList(5)->GetItemText(0).ToUtf8(), "女性髪型1");
    EXPECT_NE(LastLogLine().find("SetItemList Error!"), std::string::npos);
    // An item the table lacks gives an empty entry and a log line; the others keep their names.
    const int32_t aiItems[2] = {1201, 99999};
    m_pkMake->SetItemList(aiItems, 6, 2);
    // The unknown item keeps its place as an empty entry, so positions in the list still match
    // positions in the array that was passed in.
    ASSERT_EQ(m_pkMake->GetList(6)->GetItemCount(), 2);
    EXPECT_EQ(m_pkMake->GetList(6)->GetItemText(0).ToUtf8(), "1201番");
    EXPECT_EQ(m_pkMake->GetList(6)->GetItemText(1).ToUtf8(), "");
    EXPECT_NE(LastLogLine().find("99999"), std::string::npos);
    // A position past the list changes nothing.
    m_pkMake->SetSelectItem(6, 5);
    EXPECT_EQ(Utf8(m_pkMake->GetCounter(6, true)->GetText()), "/02");
    // The swatches take the palette's colours.
    m_pkMake->SetItemList(nullptr, 11, 0);
    m_pkMake->SetItemList(nullptr, 12, 0);
    GColor uiColor = 0;
    m_pkMake->GetSwatchChip(11, 16)->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, uiColor);
    EXPECT_EQ(uiColor, 0xFF8B6B47u);
    m_pkMake->GetSwatchChip(12, 2)->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, uiColor);
    EXPECT_EQ(uiColor, 0xFF78132Bu);
    // Resetting shows the first entry of every list and group.
    m_pkMake->GetNameField()->SetText(u"abc");
    m_pkMake->ResetSelection();
    EXPECT_EQ(m_pkMake->GetNameField()->GetText().GetLength(), 0);
    EXPECT_EQ(m_pkMake->GetList(7)->GetSelection(), 0);
    EXPECT_EQ(Utf8(m_pkMake->GetCounter(7, false)->GetText()), "01");
    EXPECT_EQ(m_pkMake->GetGroupButton(3, 0)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    EXPECT_TRUE(m_pkMake->GetSwatchMark(12, 0)->IsVisible());
    SaveScreen("RvUI_Window_CharaMake-lists");
}

TEST_F(CharaMakeWindow, TheArrowAndCameraPicturesShowTheirPressedCellWhileHeld)
{
    ASSERT_NE(OpenMake(), nullptr);
    GCtrl* pkNext = Find("CharaMake/Panel4/Next");
    ASSERT_NE(pkNext, nullptr);
    // Find returns the general control type; the cast relies on the arrow being an image control,
    // which is what makes its picture's origin readable.
    auto* pkArrow = static_cast<GImageCtrl*>(pkNext);
    EXPECT_EQ(pkArrow->GetImageOrigin(), (GPoint{0, 0}));
    ASSERT_TRUE(Press("CharaMake/Panel4/Next"));
    // The pressed cell lies one arrow height below the normal one, so the picture moves up by 28
    // to show it.
    EXPECT_EQ(pkArrow->GetImageOrigin(), (GPoint{0, -28}));
    // Leaving before the release shows the upper cell again.
    ASSERT_TRUE(Hover("CharaMake/Panel0"));
    EXPECT_EQ(pkArrow->GetImageOrigin(), (GPoint{0, 0}));
    // Ends the held press away from the arrow before the camera buttons are tried.
    ASSERT_TRUE(Release("CharaMake/Panel0"));

    GImageCtrl* pkPicture = m_pkMake->GetCameraPicture(5);
    ASSERT_TRUE(Press("CharaMake/Camera/Camera5"));
    // Only the vertical part changes: -48 still picks column 2 of the strip, and -24 picks its
    // lower row.
    EXPECT_EQ(pkPicture->GetImageOrigin(), (GPoint{-48, -24}));
    ASSERT_TRUE(Release("CharaMake/Camera/Camera5"));
    EXPECT_EQ(pkPicture->GetImageOrigin(), (GPoint{-48, 0}));
    ASSERT_TRUE(Press("CharaMake/Camera/Camera1"));
    EXPECT_EQ(m_pkMake->GetCameraPicture(1)->GetImageOrigin(), (GPoint{0, -24}));
    ASSERT_TRUE(Release("CharaMake/Camera/Camera1"));
    EXPECT_EQ(m_pkMake->GetCameraPicture(1)->GetImageOrigin(), (GPoint{0, 0}));
}

TEST_F(CharaMakeWindow, TheStatusLineTakesAtMost259Bytes)
{
    ASSERT_NE(OpenMake(), nullptr);
    m_pkMake->SetMessage("名前が使われています。");
    EXPECT_EQ(m_pkMake->GetStatusText()->GetText().ToUtf8(), "名前が使われています。");
    // 100 three-byte characters: 86 of them (258 bytes) fit.
    std::string kLong;
    // This makes 300 bytes. The 87th character would end at byte 261, past the limit, so the text
    // stops after the 86th and no character is split.
    for (int i = 0; i < 100; ++i)
        kLong += "名";
    m_pkMake->SetMessage(kLong.c_str());
    EXPECT_EQ(m_pkMake->GetStatusText()->GetText().GetLength(), 86);
    // A null message empties the line, replacing the long text from before.
    m_pkMake->SetMessage(nullptr);
    EXPECT_EQ(m_pkMake->GetStatusText()->GetText().GetLength(), 0);
}

class WorldSelectWindow : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override { return {RV_TASK_TYPE_SOUND}; }
    RvUI_Window_WorldSelect* OpenWorlds()
    {
        // Runs only for the first opening. A test that closes and reopens the window gets here
        // with the UI started, and then the samples, the registration and the sound task of the
        // first call stay in use.
        if (!Started()) {
            PrepareWorldSelect(*this);
            RegisterListedWindow("RvUI_Window_WorldSelect");
            m_pkSound = AddTask(new talveri::test::RecordingSoundTask, 2);
        }
        m_pkWorlds =
            KvUI_Cast<RvUI_Window_WorldSelect>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_WorldSelect::WINDOW_ID)));
        return m_pkWorlds;
    }
    std::string TakeSounds() { return m_pkSound ? m_pkSound->Take() : ""; }
    // Counts by the row buttons' own visibility over all ROWS rows, so a row left over from a
    // longer list would be noticed.
    int VisibleRows() const
    {
        int iCount = 0;
        for (int i = 0; i < RvUI_Window_WorldSelect::ROWS; ++i)
            iCount += m_pkWorlds->GetRow(i)->button->IsVisible() ? 1 : 0;
        return iCount;
    }

    RvUI_Window_WorldSelect* m_pkWorlds = nullptr;
    talveri::test::RecordingSoundTask* m_pkSound = nullptr;
};

TEST_F(WorldSelectWindow, TheBoxesGrowUpwardsWithTheWorldsUpToSixteenRows)
{
    ASSERT_NE(OpenWorlds(), nullptr);
    EXPECT_EQ(m_pkWorlds->GetRect(), GRectFromSize(-1, 0, 802, 523));
    EXPECT_EQ(Find("WorldSelect/OK")->GetRect(), GRectFromSize(0, 493, 149, 30));
    EXPECT_EQ(Find("WorldSelect/Back")->GetRect(), GRectFromSize(148, 493, 149, 30));
    std::list<RvUI_Window_WorldSelect::WorldEntry> kMany;
    // Each turn builds a list of one world and moves its node to the end of kMany, giving worlds 1
    // to 20.
    for (int i = 0; i < 20; ++i)
        kMany.splice(kMany.end(), Worlds({{i + 1, "world"}}));
    struct Case
    {
        const char* pcComment;
        std::list<RvUI_Window_WorldSelect::WorldEntry> kWorlds;
        int iRows;
        int iListY, iListHeight, iTitleY;
    };
    // The list box is 54 + 16 * rows high, and its y plus its height is 494 in each case: 440 +
    // 54, 392 + 102, 424 + 70, 184 + 310. It grows upwards from there and shares one line with the
    // buttons at 493. The title box, 66 high, starts 65 above the list. Going from three worlds to
    // one checks that rows are hidden again.
    const Case kCases[] = {
        {"none", {}, 0, 523 - 83, 54, 523 - 83 - 65},
        {"three", Worlds({{1, "a"}, {2, "b"}, {3, "c"}}), 3, 392, 102, 327},
        {"one after three", Worlds({{5, "e"}}), 1, 424, 70, 359},
        {"twenty: sixteen shown", kMany, 16, 184, 310, 119},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcComment);
        m_pkWorlds->SetWorldList(kCase.kWorlds);
        EXPECT_EQ(VisibleRows(), kCase.iRows);
        for (int i = 0; i < kCase.iRows; ++i)
            EXPECT_EQ(m_pkWorlds->GetRow(i)->button->GetRect(), GRectFromSize(0, 27 + 16 * i, 297, 16)) << i;
        EXPECT_EQ(m_pkWorlds->GetListBox()->GetRect(), GRectFromSize(0, kCase.iListY, 297, kCase.iListHeight));
        EXPECT_EQ(m_pkWorlds->GetTitleBox()->GetRect(), GRectFromSize(0, kCase.iTitleY, 297, 66));
        // The window keeps the full list: with twenty worlds it still holds twenty although
        // sixteen rows are shown.
        EXPECT_EQ(m_pkWorlds->GetWorldList().size(), kCase.kWorlds.size());
        // The frame follows the box: every shown part lies inside it, the bottom line on its last row.
        KvUI_ImgButtonCtrl* pkBox = m_pkWorlds->GetListBox();
        int iBottomLines = 0;
        for (int i = 0; i < static_cast<int>(pkBox->GetChildCount()); ++i) {
            const GCtrl* pkPart = pkBox->GetChild(i);
            if (!pkPart->IsVisible())
                continue;
            EXPECT_LE(pkPart->GetRect().bottom, kCase.iListHeight - 1) << Host().Dump(pkBox);
            // Counts the parts that begin on the box's last pixel row, for example 101 for a
            // height of 102. Exactly one is expected: none would mean the bottom line did not
            // follow the box, and two a leftover.
            iBottomLines += pkPart->GetRect().top == kCase.iListHeight - 1 ? 1 : 0;
        }
        EXPECT_EQ(iBottomLines, 1);
    }
    // Filling the list does not choose a world, so OK is still disabled.
    EXPECT_FALSE(m_pkWorlds->GetButton(0)->IsEnabledButton());
}

TEST_F(WorldSelectWindow, ARowPressEnablesOkTheFirstWorldIsMarkedAndEachOpeningDisablesOk)
{
    ASSERT_NE(OpenWorlds(), nullptr);
    // The third world has a negative number to show that it is listed and can be chosen like the
    // others. The star goes to the first row only.
    m_pkWorlds->SetWorldList(Worlds({{1, "アルデバラン"}, {2, "ベテルギウス"}, {-3, "Canopus"}}));
    EXPECT_EQ(TextOf("WorldSelect/ListBox/Row0/Name"), "アルデバラン");
    EXPECT_EQ(m_pkWorlds->GetRow(0)->markLabel->GetText().ToUtf8(), "★");
    EXPECT_EQ(m_pkWorlds->GetRow(1)->markLabel->GetText().ToUtf8(), "");
    EXPECT_EQ(m_pkWorlds->GetRow(2)->markLabel->GetText().ToUtf8(), "");
    EXPECT_EQ(m_pkWorlds->GetRow(2)->nameLabel->GetText().ToUtf8(), "Canopus");
    EXPECT_FALSE(m_pkWorlds->GetButton(0)->IsEnabledButton());
    TakeSounds();
    ASSERT_TRUE(Click("WorldSelect/ListBox/Row1"));
    // Rows have their own sound, 1012; OK and Back below both play 1013.
    EXPECT_EQ(TakeSounds(), "play 1012");
    EXPECT_TRUE(m_pkWorlds->GetButton(0)->IsEnabledButton());
    EXPECT_EQ(m_pkWorlds->GetRow(1)->button->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    EXPECT_FALSE(m_pkWorlds->GetDetailPicture()->IsVisible());
    // A world with a negative number and no picture: the lookup goes on without one.
    ASSERT_TRUE(Click("WorldSelect/ListBox/Row2"));
    // Choosing another row takes the selected look from the one before.
    EXPECT_NE(m_pkWorlds->GetRow(1)->button->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    TakeSounds();
    ASSERT_TRUE(Click("WorldSelect/OK"));
    EXPECT_EQ(TakeSounds(), "play 1013");
    ASSERT_TRUE(Click("WorldSelect/Back"));
    EXPECT_EQ(TakeSounds(), "play 1013");
    Settle();
    // Reopened: OK disabled again, the old row still looks chosen.
    ASSERT_TRUE(Close(RvUI_Window_WorldSelect::WINDOW_ID));
    // No new world list is set after reopening, so the rows still hold the three worlds from
    // before.
    ASSERT_NE(OpenWorlds(), nullptr);
    EXPECT_FALSE(m_pkWorlds->GetButton(0)->IsEnabledButton());
    // The look of the row and the state of OK are separate: the third row still appears chosen,
    // yet OK waits for a new press.
    EXPECT_EQ(m_pkWorlds->GetRow(2)->button->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    EXPECT_EQ(m_pkWorlds->GetDetailPicture()->GetBitmap(), nullptr);
    SaveScreen("RvUI_Window_WorldSelect-chosen");
}

} // namespace
} // namespace window_test
