// The control events by control kind, their payload setters, the table builders and the formatted texts.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_CheckBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ScrollPanelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GComboBoxCtrl.h>
#include <gfc/GFlags.h>
#include <gfc/GProperty.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GScrollPanelCtrl.h>

#include <typeinfo>

namespace ui_test {
namespace {

// A window holding a bitmap font (kind 9) and a label (kind 10) that it resolves by GCD.
class TextWindow : public TestWindow
{
public:
    TextWindow()
    {
        // The window is the parent and holds the only lasting reference once the constructor has
        // released its own. The raw member pointers stay valid as long as the control remains a
        // child of the window.
        m_pkFont = new KvUI_BitmapFontCtrl(0);
        AddChild(m_pkFont);
        m_pkFont->Release();
        m_pkLabel = new KvUI_LabelCtrl(u"old");
        AddChild(m_pkLabel);
        m_pkLabel->Release();
    }
    GCtrl* GetControlByGCD(const GCD& kGCD) override
    {
        // Only the kind decides; the sub ids are ignored. This lets an event of another type be
        // aimed at the bitmap font just by giving the address kind 9.
        if (kGCD.m_iKind == KvUI_BitmapFontCtrl::GCD_KIND)
            return m_pkFont;
        if (kGCD.m_iKind == KvUI_LabelCtrl::GCD_KIND)
            return m_pkLabel;
        return TestWindow::GetControlByGCD(kGCD);
    }
    KvUI_BitmapFontCtrl* m_pkFont;
    KvUI_LabelCtrl* m_pkLabel;
};

// A window of the client's buttons, combo box, slider and scroll panel, resolved by their kinds.
class KitControlWindow : public TestWindow
{
public:
    KitControlWindow()
    {
        m_pkButton = Add(new KvUI_ButtonCtrl());
        m_pkButton->SetText(u"old");
        // The button starts checkable but unchecked and with the caption \"old\", so that a later
        // check and caption can only have come from the event.
        m_pkButton->SetCheckMode(true, false);
        m_pkRadio = Add(new KvUI_RadioButtonCtrl());
        m_pkCheck = Add(new KvUI_CheckBoxCtrl());
        m_pkCombo = Add(new KvUI_ComboBoxCtrl());
        // Two items make index 1 the last valid one, which the combo box events rely on.
        m_pkCombo->InsertItem(-1, u"a", -1, 0);
        m_pkCombo->InsertItem(-1, u"b", -1, 0);
        m_pkSlider = Add(new KvUI_SliderCtrl());
        m_pkPanel = Add(new KvUI_ScrollPanelCtrl());
    }
    template <class T>
    T* Add(T* pkControl)
    {
        AddChild(pkControl);
        // Drops the creation reference after AddChild has taken the parent's, so the pointer
        // returned is still good. Released before AddChild, the control would be gone.
        pkControl->Release();
        return pkControl;
    }
    GCtrl* GetControlByGCD(const GCD& kGCD) override
    {
        switch (kGCD.m_iKind) {
        case 6: return m_pkButton;
        case 16: return m_pkRadio;
        case 17: return kGCD.m_iSubId == 1 ? static_cast<GCtrl*>(m_pkButton) : m_pkCheck; // sub id 1: the wrong class
        case 15: return m_pkCombo;
        case 18: return m_pkSlider;
        case 19: return m_pkPanel;
        default: return TestWindow::GetControlByGCD(kGCD);
        }
    }
    KvUI_ButtonCtrl* m_pkButton;
    KvUI_RadioButtonCtrl* m_pkRadio;
    KvUI_CheckBoxCtrl* m_pkCheck;
    KvUI_ComboBoxCtrl* m_pkCombo;
    KvUI_SliderCtrl* m_pkSlider;
    KvUI_ScrollPanelCtrl* m_pkPanel;
};

class KvUI_EventBuildersTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
        // The queue is static, and the tests look at its size, its emptiness and the events found
        // in it. Anything left over from the start would spoil those checks.
        KvUI_GFCManager::ClearEventQueue();
    }
};

TEST_F(KvUI_EventBuildersTest, EveryControlKindGetsItsEventTypeAndAnEmptyPayload)
{
    struct Case
    {
        int32_t iKind;
        int32_t iType;
        // A std::type_info cannot be copied, so the case holds a reference; the objects typeid
        // names last until the program ends.
        const std::type_info& kPayload;
    };
    const Case akCases[] = {
        {3, 2, typeid(KvUI_IconEventData)},          {4, 20, typeid(KvUI_TableSettingsEventData)},
        {6, 5, typeid(KvUI_ButtonEventData)},        {8, 5, typeid(KvUI_ButtonEventData)},
        {9, 13, typeid(KvUI_BitmapFontEventData)},   {10, 14, typeid(KvUI_LabelEventData)},
        {11, 15, typeid(KvUI_EditEventData)},        {12, 17, typeid(KvUI_PointBarEventData)},
        {14, 18, typeid(KvUI_ImageEventData)},       {15, 9, typeid(KvUI_ComboEventData)},
        {16, 7, typeid(KvUI_RadioEventData)},        {17, 8, typeid(KvUI_CheckBoxEventData)},
        {18, 11, typeid(KvUI_SliderEventData)},      {19, 21, typeid(KvUI_ScrollEventData)},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iKind);
        // Every address field gets a value of its own, so a mix-up between fields would show: the
        // handle is 7 and the sub index is the 3 in fifth place.
        const GCD kGCD(7, kCase.iKind, 0x30, 2, 3, 4);
        KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(kGCD, 0);
        ASSERT_NE(pkEvent, nullptr);
        EXPECT_EQ(pkEvent->m_iType, kCase.iType);
        ASSERT_NE(pkEvent->m_pkPayload, nullptr);
        // The typeid of the dereferenced pointer gives the payload's real class and not that of
        // the base pointer. The static casts in the later tests rest on this pairing of kind and
        // payload.
        EXPECT_EQ(typeid(*pkEvent->m_pkPayload), kCase.kPayload);
        // A new payload names nothing to change. Its setters raise the bits, and applying it
        // without any leaves the control as it was.
        EXPECT_EQ(pkEvent->m_pkPayload->m_uiFlags, 0u);
        EXPECT_EQ(pkEvent->m_kGCD.m_iWindowHandle, 7);
        EXPECT_EQ(pkEvent->m_kGCD.m_iSubIndex, 3);
        EXPECT_EQ(KvUI_GFCManager::FindQueuedEvent(kCase.iType, 0, nullptr), pkEvent);
        // Kinds 6 and 8 share event type 5, so without this the search for the second could find
        // the first one's event.
        KvUI_GFCManager::ClearEventQueue();
    }
    // Kinds without an event queue nothing.
    for (int32_t iKind : {0, 1, 2, 7, 13, 20, -1}) {
        // The 3 passed here is a cell kind that does give an event for a cell address, as the next
        // test shows. For these kinds it makes no difference.
        EXPECT_EQ(KvUI_GFCManager::PostCtrlEventByGCD(GCD(7, iKind), 3), nullptr) << iKind;
    }
    EXPECT_TRUE(KvUI_GFCManager::GetEventQueue().empty());
}

TEST_F(KvUI_EventBuildersTest, ATableCellTakesTheCellKindItIsGiven)
{
    const GCD kCell(7, 5, 0, 1, 2, 0);
    // The address has the cell kind 5, and the second argument says what the cell holds. Kind 3
    // gives event type 2, the same as a plain icon address.
    KvUI_ControlEvent* pkIcon = KvUI_GFCManager::PostCtrlEventByGCD(kCell, 3);
    ASSERT_NE(pkIcon, nullptr);
    EXPECT_EQ(pkIcon->m_iType, 2);
    EXPECT_EQ(pkIcon->m_kGCD.m_iKind, 5); // the address stays the cell's
    EXPECT_EQ(KvUI_GFCManager::GetEventQueue().size(), 1u);
    // A cell kind of 0 has no event, so the call gives null and the queue stays at one entry.
    EXPECT_EQ(KvUI_GFCManager::PostCtrlEventByGCD(kCell, 0), nullptr);
    EXPECT_EQ(KvUI_GFCManager::GetEventQueue().size(), 1u);
}

TEST_F(KvUI_EventBuildersTest, SettersSetTheirBitsAndImageSettersRefuseANullBitmap)
{
    KvUI_IconEventData kIcon;
    EXPECT_FALSE(kIcon.SetImage(nullptr));
    EXPECT_FALSE(kIcon.SetPlainImage(nullptr));
    EXPECT_FALSE(kIcon.SetImageWithFrame(nullptr, true));
    EXPECT_FALSE(kIcon.SetImageOnSlot(nullptr, 0xFF00FF00u));
    EXPECT_EQ(kIcon.m_uiFlags, 0u);

    GBitmap* pkBitmap = GBitmap::Create(4, 4);
    ASSERT_TRUE(kIcon.SetImage(pkBitmap));
    // Two bits are up: 0x2 for the layer set and 0x1 for resetting the layers first. SetLayerSet
    // below raises only the first of these.
    EXPECT_EQ(kIcon.m_uiFlags, 0x3u);
    EXPECT_EQ(kIcon.GetLayerSet().GetLayer(0, 1).pkBitmap, pkBitmap);
    EXPECT_EQ(kIcon.GetLayerSet().GetLayer(2, 0).uiColor, 0x1A9EC0E3u);
    KvUI_IconEventData kCopy;
    kCopy.SetLayerSet(kIcon.GetLayerSet());
    EXPECT_EQ(kCopy.m_uiFlags, 0x2u); // copies without resetting first
    EXPECT_EQ(kCopy.GetLayerSet().GetLayer(1, 1).pkBitmap, pkBitmap);
    pkBitmap->Release();

    struct Case
    {
        const char* pcWhat;
        void (*pfnSet)(KvUI_IconEventData&);
        uint32_t uiBit;
    };
    // A bit says that a value was given, not that it is a useful one: -1, an empty text and
    // negative gauge or overlay values raise theirs as well. The base colour raises 0x3, the same
    // pair as an image.
    const Case akCases[] = {
        {"click", [](KvUI_IconEventData& k) { k.SetClickEnable(1); }, 0x100},
        {"drag", [](KvUI_IconEventData& k) { k.SetDragEnable(1); }, 0x200},
        {"selectable", [](KvUI_IconEventData& k) { k.SetSelectable(1); }, 0x400},
        {"gauge value", [](KvUI_IconEventData& k) { k.SetGaugeValue(1.0f); }, 0x1000},
        {"gauge maximum", [](KvUI_IconEventData& k) { k.SetGaugeMaximum(-1.0f); }, 0x2000},
        {"number", [](KvUI_IconEventData& k) { k.SetNumber(-1); }, 0x4000},
        {"text", [](KvUI_IconEventData& k) { k.SetText(u""); }, 0x8000},
        {"overlay type", [](KvUI_IconEventData& k) { k.SetOverlayType(2); }, 0x10000},
        {"overlay values", [](KvUI_IconEventData& k) { k.SetOverlayValues(0.5f, 1.0f); }, 0x20000},
        {"second overlay", [](KvUI_IconEventData& k) { k.SetSecondOverlay(-1.0f, 0.0f); }, 0x40000},
        {"selected", [](KvUI_IconEventData& k) { k.SetSelected(1); }, 0x100000},
        {"balloon", [](KvUI_IconEventData& k) { k.SetBalloonHelpUtf8("x"); }, 0x200000},
        {"layer image", [](KvUI_IconEventData& k) { k.SetLayerImageId(5); }, 0x1000000},
        {"slot image", [](KvUI_IconEventData& k) { k.SetSlotImageId(5); }, 0x2000000},
        {"option", [](KvUI_IconEventData& k) { k.SetOption(1); }, 0x10000000},
        {"base colour", [](KvUI_IconEventData& k) { k.SetBaseColor(0xFF000000u); }, 0x3},
    };
    for (const Case& kCase : akCases) {
        // Bits add up over calls on one payload, so each setter gets a fresh one and the
        // comparison can be exact.
        KvUI_IconEventData kData;
        kCase.pfnSet(kData);
        EXPECT_EQ(kData.m_uiFlags, kCase.uiBit) << kCase.pcWhat;
    }
    KvUI_TableSettingsEventData kTable;
    kTable.SetSecond(1, 2);
    kTable.SetMarkedColumn(3);
    kTable.SetValue(4);
    // Three setters on one payload combine: 0x4 + 0x20 + 0x200 = 0x224.
    EXPECT_EQ(kTable.m_uiFlags, 0x4u | 0x20u | 0x200u);
    KvUI_PointBarEventData kBar;
    kBar.SetBarColor(1);
    // A null balloon text still raises its bit, unlike the null bitmaps above, which are refused.
    kBar.SetBalloonHelp(nullptr);
    EXPECT_EQ(kBar.m_uiFlags, 0x10u | 0x80u);
}

TEST_F(KvUI_EventBuildersTest, TheBalloonTextIsCutBetweenCharactersWithinItsBuffer)
{
    const std::string kClef = "\xF0\x9D\x84\x9E"; // one character, two UTF-16 units
    struct Case
    {
        const char* pcWhat;
        std::string kText;
        int32_t iLength;
    };
    // The limit is 12,287 UTF-16 units. After 12,286 letters the clef's two units would reach
    // 12,288, so the whole character is dropped and 12,286 remain. After 12,285 letters it ends
    // exactly at 12,287 and stays.
    const Case akCases[] = {
        {"short text whole", "abc", 3},
        {"much longer text cut to the buffer", std::string(20000, 'a'), 12287},
        {"a pair that would end past the buffer is left out", std::string(12286, 'a') + kClef, 12286},
        {"a pair that fits stays", std::string(12285, 'a') + kClef, 12287},
        {"empty text", "", 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        KvUI_IconEventData kData;
        kData.SetBalloonHelpUtf8(kCase.kText.c_str());
        GFormattedString* pkText = kData.m_kBalloonHelp.Get();
        // An empty text still gives a text object, of length 0, and raises the balloon bit.
        ASSERT_NE(pkText, nullptr);
        EXPECT_EQ(pkText->GetTextLength(), kCase.iLength);
        EXPECT_EQ(kData.m_uiFlags, KvUI_IconEventData::FLAG_BALLOON);
        GColor uiColor = 0;
        // The colour is asked for at the last unit, which shows that it reaches the end of a cut
        // text. An empty text has no unit to ask about.
        if (kCase.iLength > 0) {
            EXPECT_TRUE(pkText->GetTextColorAt(kCase.iLength - 1, uiColor));
            EXPECT_EQ(uiColor, 0xFFFFFFFFu);
        }
    }
}

TEST_F(KvUI_EventBuildersTest, ColouredAndMarkupTextsKeepTheirText)
{
    // Null gives no object at all, so a caller has to check the result before using or releasing
    // it.
    EXPECT_EQ(CreateColoredText(nullptr), nullptr);
    EXPECT_EQ(CreateGTMLText(nullptr), nullptr);
    GFormattedString* pkText = CreateColoredText(u"abc");
    ASSERT_NE(pkText, nullptr);
    EXPECT_EQ(pkText->GetPlainText(), GString(u"abc"));
    for (int32_t i = 0; i < 3; ++i) {
        GColor uiColor = 0;
        EXPECT_TRUE(pkText->GetTextColorAt(i, uiColor));
        EXPECT_EQ(uiColor, 0xFFDCFFFFu);
    }
    GColor uiPast = 0;
    // Three characters have the positions 0 to 2; position 3 is already past the end and is
    // refused.
    EXPECT_FALSE(pkText->GetTextColorAt(3, uiPast));
    pkText->Release();
    GFormattedString* pkMarkup = CreateGTMLText(u"plain");
    ASSERT_NE(pkMarkup, nullptr);
    EXPECT_EQ(pkMarkup->GetPlainText(), GString(u"plain"));
    pkMarkup->Release();
}

TEST_F(KvUI_EventBuildersTest, BitmapFontAndLabelEventsChangeOnlyWhatTheirBitsName)
{
    TextWindow* pkWindow = new TextWindow;
    const int32_t iHandle = KvUI_GFCManager::RegisterControl(pkWindow, 2);
    // The registration keeps the window alive from here on, and the test goes on using the raw
    // pointer without a reference of its own.
    pkWindow->Release();

    auto* pkFontEvent = KvUI_GFCManager::PostCtrlEventByGCD(GCD(iHandle, 9), 0);
    ASSERT_NE(pkFontEvent, nullptr);
    // The payload can be filled after posting because the event only waits in the queue. The
    // setter has to run before the Update that applies it.
    static_cast<KvUI_BitmapFontEventData*>(pkFontEvent->m_pkPayload)->SetText(u"12");
    auto* pkLabelEvent = KvUI_GFCManager::PostCtrlEventByGCD(GCD(iHandle, 10), 0);
    static_cast<KvUI_LabelEventData*>(pkLabelEvent->m_pkPayload)->SetColor(0xFF102030u);
    // A second font event with no bits set must leave the \"12\" of the first one alone.
    auto* pkEmpty = KvUI_GFCManager::PostCtrlEventByGCD(GCD(iHandle, 9), 0);
    ASSERT_NE(pkEmpty, nullptr);
    EXPECT_TRUE(KvUI_GFCManager::Update(1.0f));

    EXPECT_EQ(pkWindow->m_pkFont->GetText(), u"12");
    // The font event carried only a text and the label event only a colour, so the font's colour
    // and the label's text must be unchanged.
    EXPECT_EQ(pkWindow->m_pkFont->GetColor(), KvUI_BitmapFontCtrl::DEFAULT_COLOR);
    EXPECT_EQ(pkWindow->m_pkLabel->GetText(), GString(u"old"));
    GColor uiColor = 0;
    EXPECT_TRUE(pkWindow->m_pkLabel->GetPropertyColor(GFC_Control_Label_Color_Text_Default, uiColor));
    EXPECT_EQ(uiColor, 0xFF102030u);

    // A label address that resolves to the bitmap font is the wrong class: refused and logged.
    KvUI_GFCManager::ClearEventQueue();
    // The event is built by hand because PostCtrlEventByGCD picks the type from the kind, and kind
    // 9 would give 13, not the label's 14.
    KvUI_ControlEvent* pkWrong = new KvUI_ControlEvent(14, GCD(iHandle, 9), new KvUI_LabelEventData());
    // The refusal comes back from this call itself, and the log line is there without an Update.
    EXPECT_FALSE(KvUI_GFCManager::PostEventMessage(pkWrong, true));
    EXPECT_NE(LastLogLine().find("ProcessEventMessage error"), std::string::npos);
}

TEST_F(KvUI_EventBuildersTest, TableBuildersAnswerNoneWithoutATable)
{
    TestWindow* pkWindow = new TestWindow;
    const int32_t iHandle = KvUI_GFCManager::RegisterControl(pkWindow, 2);
    pkWindow->Release();
    // The answer -1 means that there is no table, which keeps it apart from a table with 0 items.
    // The three calls reach it by a null address, a window without a table and a handle, 100
    // higher, that names no such window.
    EXPECT_EQ(KvUI_GFCManager::GetTableItemCountByGCD(nullptr, 1), -1);
    const GCD kWindow(iHandle, GCD::KIND_WINDOW);
    EXPECT_EQ(KvUI_GFCManager::GetTableItemCountByGCD(&kWindow, 1), -1);
    const GCD kMissing(iHandle + 100, 4);
    EXPECT_EQ(KvUI_GFCManager::GetTableItemCountByGCD(&kMissing, 1), -1);
    EXPECT_FALSE(KvUI_GFCManager::PostTableEvent(kWindow, 4, 1, 3, 0));
    EXPECT_TRUE(KvUI_GFCManager::GetEventQueue().empty()); // applied at once, never queued
}

TEST_F(KvUI_EventBuildersTest, ButtonRadioCheckComboSliderAndScrollEventsReachTheKitsControls)
{
    KitControlWindow* pkWindow = new KitControlWindow;
    const int32_t iHandle = KvUI_GFCManager::RegisterControl(pkWindow, 2);
    pkWindow->Release();
    // Posts an event and hands back its payload for filling before the Update. The result is not
    // checked for null, so it may be used only with kinds that have an event.
    auto Payload = [&](int32_t iKind, int32_t iSub = 0) {
        return KvUI_GFCManager::PostCtrlEventByGCD(GCD(iHandle, iKind, iSub), 0)->m_pkPayload;
    };
    auto* pkButton = static_cast<KvUI_ButtonEventData*>(Payload(6));
    pkButton->SetCaption(u"OK\u3042"); // 2 + 2 columns
    pkButton->SetCheck(1);
    static_cast<KvUI_RadioEventData*>(Payload(16))->SetCheck(5);
    static_cast<KvUI_CheckBoxEventData*>(Payload(17))->SetCheck(7);
    static_cast<KvUI_ComboEventData*>(Payload(15))->SetItemIndex(1);
    // As an unsigned number -1 is 4,294,967,295, far past the two items. The selection stays at
    // the 1 set by the event before, and the Update still succeeds.
    static_cast<KvUI_ComboEventData*>(Payload(15))->SetItemIndex(-1); // compared unsigned: nothing
    static_cast<KvUI_SliderEventData*>(Payload(18))->SetValue(20);
    static_cast<KvUI_ScrollEventData*>(Payload(19))->SetValue(0);
    EXPECT_TRUE(KvUI_GFCManager::Update(1.0f));

    EXPECT_EQ(pkWindow->m_pkButton->GetText(), GString(u"OK\u3042"));
    // The caption sizes the button: O and K take one column each and the wide character two, so 7
    // * 4 + 14 = 42 pixels.
    EXPECT_EQ(pkWindow->m_pkButton->GetWidth(), 7 * 4 + 14);
    EXPECT_EQ(pkWindow->m_pkButton->GetHeight(), 17);
    EXPECT_TRUE(pkWindow->m_pkButton->IsChecked());
    // The radio button keeps the 5 it was given, while the check box turns its 7 into 1.
    EXPECT_EQ(pkWindow->m_pkRadio->GetToggleAccess()->GetValue(), 5);
    EXPECT_EQ(pkWindow->m_pkCheck->GetToggleAccess()->GetValue(), 1);
    EXPECT_EQ(pkWindow->m_pkCombo->GetSelection(), 1);
    EXPECT_EQ(pkWindow->m_pkSlider->GetValue(), 20);

    // A check-box address on a plain button is the wrong class.
    KvUI_GFCManager::ClearEventQueue();
    // Sub id 1 makes the window answer with its plain button, although the address kind and the
    // payload are those of a check box.
    static_cast<KvUI_CheckBoxEventData*>(Payload(17, 1))->SetCheck(1);
    // One event that cannot be applied is enough for Update to answer false; in the first round
    // each event found its control and it answered true.
    EXPECT_FALSE(KvUI_GFCManager::Update(2.0f));
    EXPECT_NE(LastLogLine().find("ProcessEventMessage error"), std::string::npos);
}

} // namespace
} // namespace ui_test
