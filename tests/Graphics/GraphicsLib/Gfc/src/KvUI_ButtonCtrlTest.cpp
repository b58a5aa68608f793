// Push buttons, button rows and their combiner, radio buttons, check boxes and combo boxes: what a click
// reports to the UI queue and to the window, the check mark's place, the check mode, the sounds and the
// rows' limits and numbering.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_CheckBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <string>
#include <vector>

namespace ui_test {
namespace {

// The tests put controls into one registered window, then click or execute them and look at the
// places where a report can arrive: the UI event queue, the messages the window records and the
// pending sound. A control's address ties these together, since its window handle picks the window
// that gets the message and its sub id and main index travel along. These places keep their
// content until they are cleared, so the set-up empties them and the tests clear them between
// steps. The remaining tests check painting, check marks, sizes and the numbering of button rows,
// partly on controls that stand alone.
class ComboWindow : public TestWindow
{
public:
    // The selection is noted down first and the message still goes to the base window, which does
    // its own recording.
    bool HandleMessage(const GMessage& kMessage) override
    {
        if (kMessage.id == KVUI_MID_COMBOBOX_SELECT)
            m_kSelected.emplace_back(kMessage.param[0], kMessage.param[1]);
        return TestWindow::HandleMessage(kMessage);
    }
    // Each pair holds the chosen index and then the combo box's sub id.
    std::vector<std::pair<intptr_t, intptr_t>> m_kSelected;
};

// Picks the events of one type in queue order. The pointers are the queue's own entries, so they
// must be read before the queue is cleared.
std::vector<const KvUI_UIEvent*> Queued(int32_t iType)
{
    std::vector<const KvUI_UIEvent*> kEvents;
    for (const auto& kEntry : KvUI_GFCManager::GetEventQueue())
        if (kEntry.second->m_iType == iType)
            kEvents.push_back(kEntry.second);
    return kEvents;
}

class KvUI_ButtonCtrlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
        KvUI_GFCManager::SetSoundEnabled(true);
        KvUI_GFCManager::SetSoundPlayer(&RecordSound);
        // -1 stands for no pending sound.
        KvUI_GFCManager::SetPendingSound(-1);
        m_pkWindow = new ComboWindow();
        // The handle is what the tests put into a control's address, so that its messages find
        // this window.
        m_iHandle = KvUI_GFCManager::RegisterControl(m_pkWindow, 3);
        m_pkWindow->Release();
        m_pkWindow->OnRestore(nullptr, nullptr);
        host->Click(m_pkWindow->GetScreenOrigin().x + 190, m_pkWindow->GetScreenOrigin().y + 90); // activated
        // The clock moves on a second, which keeps the test's first click apart in time from this
        // one.
        host->AdvanceMilliseconds(1000);
        // The activating click may leave events or a sound behind. Both are dropped so that the
        // counts in the tests start from nothing.
        KvUI_GFCManager::ClearEventQueue();
        KvUI_GFCManager::SetPendingSound(-1);
    }
    // Reading also resets the sound to -1, so each call tells only of what was played since the
    // one before.
    int32_t TakeSound()
    {
        const int32_t iSound = KvUI_GFCManager::GetPendingSound();
        KvUI_GFCManager::SetPendingSound(-1);
        return iSound;
    }
    // Places a new control in the window and passes the test's reference on to it. The returned
    // pointer is borrowed and holds as long as the window keeps the child.
    template <class T>
    T* Add(T* pkControl, int iX, int iY, int iWidth, int iHeight)
    {
        pkControl->SetPlacement(0, iX, iY, iWidth, iHeight);
        m_pkWindow->AddChild(pkControl);
        pkControl->Release();
        return pkControl;
    }
    ComboWindow* m_pkWindow = nullptr;
    int32_t m_iHandle = 0;
};

TEST_F(KvUI_ButtonCtrlTest, AnExecutedButtonReportsToTheQueueAndItsWindow)
{
    KvUI_ButtonCtrl* pkButton = Add(new KvUI_ButtonCtrl(), 20, 20, 59, 17);
    pkButton->SetGCD(GCD(m_iHandle, KvUI_ButtonCtrl::GCD_KIND, 9, 2));
    pkButton->SetText(u"OK");
    const GPoint kAt = pkButton->GetScreenOrigin();
    host->Click(kAt.x + 5, kAt.y + 5);
    const std::vector<const KvUI_UIEvent*> kEvents = Queued(KvUI_StringEvent::TYPE);
    ASSERT_EQ(kEvents.size(), 1u);
    const KvUI_StringEvent* pkEvent = static_cast<const KvUI_StringEvent*>(kEvents[0]);
    EXPECT_EQ(pkEvent->m_kText, GString(u"OK"));
    EXPECT_EQ(pkEvent->m_kGCD.m_iSubId, 9);
    EXPECT_EQ(pkEvent->m_kGCD.m_iMainIndex, 2);
    ASSERT_EQ(m_pkWindow->m_kExecuted.size(), 1u);
    // The message carries the main index first and the sub id second, the reverse of their order
    // in the address: GCD(..., 9, 2) arrives as {2, 9}.
    EXPECT_EQ(m_pkWindow->m_kExecuted[0], (std::pair<intptr_t, intptr_t>{2, 9}));
    EXPECT_EQ(TakeSound(), 1016);

    // an address that names no window: the event and the sound, no message
    KvUI_GFCManager::ClearEventQueue();
    // The window lookup fails for this handle, but that stops only the message. The count of 1
    // below is still the one from the click.
    pkButton->SetGCD(GCD(9999, KvUI_ButtonCtrl::GCD_KIND));
    pkButton->Execute();
    EXPECT_EQ(Queued(KvUI_StringEvent::TYPE).size(), 1u);
    EXPECT_EQ(m_pkWindow->m_kExecuted.size(), 1u);
    EXPECT_EQ(TakeSound(), 1016);
}

TEST_F(KvUI_ButtonCtrlTest, TheSoundTypePicksTheClickSound)
{
    struct Case
    {
        int32_t iType;
        bool bSoundOn;
        int32_t iSound;
    };
    // Types 0 and 3 share a sound, 1 has its own and 2 is silent. The last row shows that
    // switching the sound off wins over the type.
    const Case akCases[] = {{0, true, 1016}, {1, true, 1013}, {2, true, -1}, {3, true, 1016}, {1, false, -1}};
    for (const Case& kCase : akCases) {
        // The buttons pile up in the same place, which does no harm because they are executed
        // directly and not clicked.
        KvUI_ButtonCtrl* pkButton = Add(new KvUI_ButtonCtrl(59, 17, false, 0, 0, kCase.iType), 0, 0, 59, 17);
        pkButton->SetSoundOn(kCase.bSoundOn);
        pkButton->Execute();
        EXPECT_EQ(TakeSound(), kCase.iSound) << kCase.iType << "," << kCase.bSoundOn;
    }
}

TEST_F(KvUI_ButtonCtrlTest, TheCheckMarkSitsAfterTheCaptionsUtf8Bytes)
{
    // The mark's picture has to be there before the buttons are built, as its size of 9 by 7
    // decides the mark's width and height.
    WriteUIImage(62023, 9, 7, 0xFFFFFFFFu);
    struct Case
    {
        const char16_t* pcCaption;
        int iX;
    };
    // an empty caption; three Japanese characters are 9 UTF-8 bytes
    const Case akCases[] = {{u"", 4}, {u"\u9078\u629E\u80A2", 58}};
    // The two positions are 54 apart for 9 bytes, or 6 a byte: 4 + 9 * 6 = 58. Counting the three
    // characters instead would give 22.
    for (const Case& kCase : akCases) {
        KvUI_ButtonCtrl kButton(80, 17, true);
        ASSERT_NE(kButton.GetCheckMark(), nullptr);
        kButton.SetText(kCase.pcCaption);
        EXPECT_EQ(kButton.GetCheckMark()->GetRect().left, kCase.iX);
        // The mark is centred in the height of 17 and moved down by one: (17 - 7) / 2 + 1 = 6.
        EXPECT_EQ(kButton.GetCheckMark()->GetRect().top, (17 - 7) / 2 + 1);
        EXPECT_EQ(kButton.GetCheckMark()->GetWidth(), 9);
    }
}

TEST_F(KvUI_ButtonCtrlTest, TheCheckStateNeedsTheCheckModeAndPaintsTheOrangeFill)
{
    KvUI_ButtonCtrl kButton(40, 17);
    kButton.SetBaseFillColor(0x11223344u);
    kButton.SetCheck(true);
    EXPECT_FALSE(kButton.IsChecked()); // not in check mode: nothing changes
    kButton.SetCheckMode(true, false);
    kButton.SetCheck(true);
    EXPECT_TRUE(kButton.IsChecked());
    struct Case
    {
        bool bHighlight;
        uint32_t uiFill;
    };
    // The button stays checked in both cases. Without the highlight it falls back to its base
    // fill, so a checked button need not show the checked colour.
    const Case akCases[] = {{true, KvUI_ButtonCtrl::CHECKED_FILL}, {false, 0x11223344u}};
    for (const Case& kCase : akCases) {
        kButton.SetHighlight(kCase.bHighlight);
        GDrawContext kContext;
        kContext.Begin(GRect{0, 0, 99, 99});
        // Painting is called directly on a button without a window, and the fill must be the first
        // operation so that the rest lies on top of it.
        kButton.OnPaint(kContext, GRect{0, 0, 39, 16});
        ASSERT_FALSE(kContext.Operations().empty());
        EXPECT_EQ(kContext.Operations()[0].color, kCase.uiFill);
        EXPECT_EQ(kContext.Operations()[0].rect, (GRect{0, 0, 39, 16}));
        EXPECT_EQ(kButton.GetFillColor(), kCase.uiFill);
    }
}

TEST_F(KvUI_ButtonCtrlTest, ARowTakesTenButtonsNumbersThemAndSizesLongCaptions)
{
    KvUI_ButtonGroupCtrl* pkRow = Add(new KvUI_ButtonGroupCtrl(300, 20, 2), 0, 0, 300, 20);
    pkRow->SetGCD(GCD(m_iHandle, KvUI_ButtonGroupCtrl::GCD_KIND, 5));
    // An index of -1 appends. The next call asks for 7 in a row of one, which appends as well and
    // yields index 1.
    KvUI_ButtonCtrl* pkShort = pkRow->AddTextButton(GString(u"abcd"), 30, 15, -1, false);
    KvUI_ButtonCtrl* pkLong = pkRow->AddTextButton(GString(u"abcde"), 30, 15, 7, false); // past the end: appended
    ASSERT_NE(pkShort, nullptr);
    ASSERT_NE(pkLong, nullptr);
    // Four characters keep the requested 30 by 15. With five the request is dropped and the button
    // becomes 71 by 17.
    EXPECT_EQ(pkShort->GetSize(), (GSize{30, 15}));
    EXPECT_EQ(pkLong->GetSize(), (GSize{71, 17}));
    EXPECT_EQ(pkLong->GetGCD().m_iMainIndex, 1);
    EXPECT_EQ(pkLong->GetGCD().m_iKind, KvUI_ButtonGroupCtrl::BUTTON_GCD_KIND);
    // The sub id comes from the row's address, and the main index tells the row's buttons apart.
    EXPECT_EQ(pkLong->GetGCD().m_iSubId, 5);
    EXPECT_EQ(pkLong->GetSoundType(), 2);
    pkRow->AddTextButton(GString(u"c"), 30, 15, -1, false);
    // inserting at 0 shifts the others to 1, 2 and 3
    KvUI_ButtonCtrl* pkFirst = pkRow->AddTextButton(GString(u"new"), 30, 15, 0, false);
    EXPECT_EQ(pkFirst->GetGCD().m_iMainIndex, 0);
    EXPECT_EQ(pkShort->GetGCD().m_iMainIndex, 1);
    EXPECT_EQ(pkLong->GetGCD().m_iMainIndex, 2);
    EXPECT_EQ(pkRow->GetButton(3)->GetGCD().m_iMainIndex, 3);
    EXPECT_EQ(pkRow->GetRowLayout()->GetItemCount(), 8); // divider, button, ...
    // Four buttons are in the row by now, so six more fill it to the limit of ten.
    for (int i = pkRow->GetButtonCount(); i < KvUI_ButtonGroupCtrl::MAX_BUTTONS; ++i)
        ASSERT_NE(pkRow->AddButton(u"x", -1), nullptr) << i;
    // the eleventh is refused either way, and nothing changes
    EXPECT_EQ(pkRow->AddTextButton(GString(u"y"), 30, 15, -1, false), nullptr);
    EXPECT_EQ(pkRow->AddButton(u"y", 3), nullptr);
    EXPECT_EQ(pkRow->GetButtonCount(), 10);
    // Valid indices end at 9, and one past them gives null.
    EXPECT_EQ(pkRow->GetButton(10), nullptr);
    // removing the first pulls the rest forward
    EXPECT_TRUE(pkRow->RemoveButton(0));
    EXPECT_EQ(pkShort->GetGCD().m_iMainIndex, 0);
    EXPECT_EQ(pkRow->GetButtonCount(), 9);
    // Each button brings a divider, and removing the button takes both away: 9 * 2 = 18.
    EXPECT_EQ(pkRow->GetRowLayout()->GetItemCount(), 18);
    KvUI_ButtonGroupCtrl kEmpty(10, 10, 0);
    EXPECT_FALSE(kEmpty.RemoveButton(-1));
}

TEST_F(KvUI_ButtonCtrlTest, ExecutingACheckButtonOfCombinedRowsLeavesOnlyItChecked)
{
    KvUI_ButtonGroupCombiner* pkCombiner = new KvUI_ButtonGroupCombiner();
    std::vector<KvUI_ButtonCtrl*> kButtons;
    for (int iRow = 0; iRow < 2; ++iRow) {
        KvUI_ButtonGroupCtrl* pkRow = Add(new KvUI_ButtonGroupCtrl(200, 20, 0), 0, 30 * iRow, 200, 20);
        pkRow->SetGCD(GCD(m_iHandle, KvUI_ButtonGroupCtrl::GCD_KIND, iRow));
        pkCombiner->AddGroup(pkRow);
        // The link is made in both directions: the combiner lists the row, and the row knows the
        // combiner through which a click reaches the other rows.
        pkRow->SetCombiner(pkCombiner);
        for (int i = 0; i < 2; ++i) {
            KvUI_ButtonCtrl* pkButton = pkRow->AddTextButton(GString(u"tab"), 40, 17, -1, false);
            // The check mode has to come first, since SetCheck does nothing without it. All four
            // buttons start checked, so the clearing can be seen on each.
            pkButton->SetCheckMode(true, true);
            pkButton->SetCheck(true);
            kButtons.push_back(pkButton);
        }
    }
    // Index 3 is the second button of the second row. Its neighbour and both buttons of the first
    // row must lose their check.
    kButtons[3]->Execute();
    for (size_t i = 0; i < kButtons.size(); ++i)
        EXPECT_EQ(kButtons[i]->IsChecked(), i == 3) << i;
    EXPECT_TRUE(m_pkWindow->m_kExecuted.empty()); // no window message from a row
    EXPECT_EQ(Queued(KvUI_StringEvent::TYPE).size(), 1u);
    // The combiner drops its rows before the test releases it. The rows themselves stay with the
    // window.
    pkCombiner->Clear();
    EXPECT_EQ(pkCombiner->GetGroupCount(), 0);
    pkCombiner->Release();
}

TEST_F(KvUI_ButtonCtrlTest, RadioButtonsAndCheckBoxesReportTheirClicks)
{
    KvUI_CheckBoxCtrl* pkBox = Add(new KvUI_CheckBoxCtrl(), 20, 20, 60, 16);
    pkBox->SetGCD(GCD(m_iHandle, KvUI_CheckBoxCtrl::GCD_KIND, 4));
    const GPoint kBox = pkBox->GetScreenOrigin();
    host->Click(kBox.x + 4, kBox.y + 4);
    // A second passes between the clicks, so that they count as two separate ones.
    host->AdvanceMilliseconds(1000);
    host->Click(kBox.x + 4, kBox.y + 4);
    std::vector<const KvUI_UIEvent*> kEvents = Queued(KvUI_StringEvent::TYPE);
    ASSERT_EQ(kEvents.size(), 2u);
    // The flag gives the state after the click, not the one before it.
    EXPECT_EQ(static_cast<const KvUI_StringEvent*>(kEvents[0])->m_ucFlag, 1); // off to on
    EXPECT_EQ(static_cast<const KvUI_StringEvent*>(kEvents[1])->m_ucFlag, 0); // and back
    // Unlike the radio button below, a check box reports to the queue alone.
    EXPECT_TRUE(m_pkWindow->m_kExecuted.empty());
    EXPECT_EQ(TakeSound(), 1016);
    KvUI_GFCManager::ClearEventQueue();

    KvUI_RadioButtonCtrl* pkRadio = Add(new KvUI_RadioButtonCtrl(), 20, 50, 60, 16);
    pkRadio->SetGCD(GCD(m_iHandle, KvUI_RadioButtonCtrl::GCD_KIND, 6, 1));
    const GPoint kRadio = pkRadio->GetScreenOrigin();
    host->AdvanceMilliseconds(1000);
    host->Click(kRadio.x + 4, kRadio.y + 4);
    EXPECT_EQ(pkRadio->GetCheck(), 1);
    EXPECT_EQ(Queued(KvUI_StringEvent::TYPE).size(), 1u);
    ASSERT_EQ(m_pkWindow->m_kExecuted.size(), 1u);
    EXPECT_EQ(m_pkWindow->m_kExecuted[0], (std::pair<intptr_t, intptr_t>{1, 6}));
    pkRadio->ClearCheck();
    EXPECT_EQ(pkRadio->GetCheck(), 0);
    // without a preferred size the kit's size is reported
    GSize kKit;
    // The qualified call goes past the client's override and gets the kit's own size to compare
    // with.
    pkRadio->GRadioButtonCtrl::CalcPreferredSize(kKit, 1);
    GSize kReported;
    pkRadio->CalcPreferredSize(kReported, 1);
    EXPECT_EQ(kReported, kKit);
    pkRadio->SetPreferredSize(50, 12);
    pkRadio->CalcPreferredSize(kReported, 1);
    EXPECT_EQ(kReported, (GSize{50, 12}));
}

TEST_F(KvUI_ButtonCtrlTest, AComboBoxReportsTheUsersChoiceOnlyAndSoundsOnOpening)
{
    KvUI_ComboBoxCtrl* pkCombo = Add(new KvUI_ComboBoxCtrl(), 20, 20, 100, 18);
    pkCombo->SetGCD(GCD(m_iHandle, KvUI_ComboBoxCtrl::GCD_KIND, 3));
    // -1 appends, so "one" has index 0 and "two" index 1.
    pkCombo->InsertItem(-1, u"one", 0, 0);
    pkCombo->InsertItem(-1, u"two", 0, 0);
    pkCombo->SetSelection(1); // the program's selection: silent
    EXPECT_EQ(TakeSound(), -1);
    EXPECT_TRUE(Queued(KvUI_ComboBoxEvent::TYPE).empty());
    pkCombo->ShowPopup(true);
    EXPECT_EQ(TakeSound(), 1016);
    EXPECT_TRUE(Queued(KvUI_ComboBoxEvent::TYPE).empty());
    // With true the selection counts as the user's and is reported, unlike SetSelection above.
    pkCombo->SelectItem(0, true);
    EXPECT_EQ(TakeSound(), 1016);
    const std::vector<const KvUI_UIEvent*> kEvents = Queued(KvUI_ComboBoxEvent::TYPE);
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(static_cast<const KvUI_ComboBoxEvent*>(kEvents[0])->selectedIndex, 0);
    EXPECT_EQ(static_cast<const KvUI_ComboBoxEvent*>(kEvents[0])->m_kGCD.m_iSubId, 3);
    ASSERT_EQ(m_pkWindow->m_kSelected.size(), 1u);
    EXPECT_EQ(m_pkWindow->m_kSelected[0], (std::pair<intptr_t, intptr_t>{0, 3}));
    // no window: the event without the message
    pkCombo->SetGCD(GCD(9999, KvUI_ComboBoxCtrl::GCD_KIND));
    pkCombo->SelectItem(1, true);
    // The queue was not cleared since the first choice, so the second event adds to it while the
    // window's count stays at 1.
    EXPECT_EQ(Queued(KvUI_ComboBoxEvent::TYPE).size(), 2u);
    EXPECT_EQ(m_pkWindow->m_kSelected.size(), 1u);
}

} // namespace
} // namespace ui_test
