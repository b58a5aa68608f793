// Buttons, radio buttons and check boxes through the test host: presses, releases, keys, toggles.

#include <gfc/GButtonCtrl.h>
#include <gfc/GInputBinding.h>

#include "tests/platform/gfc/GfcFixture.h"

namespace talveri::test {
namespace {

using plat::testing::GfcSpyCtrl;

// Puts the buttons under a spy form whose log receives their messages, so a test can count
// executions and see input that a button passed on.
class GButtonCtrlTest : public GfcFixture
{
protected:
    // A spy form at (0, 0, 399, 299) holding a button at (10, 10) of 60 x 20.
    GButtonCtrl* AddButton(GButtonCtrl* button, int x = 10, int y = 10)
    {
        // Made with the first button; later ones share the form and its log.
        if (!spy) {
            spy = new GfcSpyCtrl(GRect{0, 0, 399, 299});
            Desktop()->AddChild(spy);
            spy->Release();
        }
        button->SetPlacement(0x4, x, y, 60, 20);
        spy->AddChild(button);
        // Drops the creation reference. The returned pointer stays good as long as the spy form
        // keeps the button.
        button->Release();
        return button;
    }
    // Counts from the last time the log was cleared, so the numbers add up within a test that does
    // not clear it.
    int Executions() const
    {
        int count = 0;
        // Searching backwards from position 0 can match only at the start of the line, and each
        // match adds 1.
        for (const std::string& line : spy->log)
            count += line.rfind("message GFC_Control_Button_Message_OnExecute", 0) == 0;
        return count;
    }
    GfcSpyCtrl* spy = nullptr;
};

TEST_F(GButtonCtrlTest, ExecutesAfterPressAndReleaseInsideOnly)
{
    GButtonCtrl* button = AddButton(new GButtonCtrl());
    button->Init(u"OK", nullptr, nullptr, nullptr, 0, 0);
    struct Case
    {
        const char* what;
        // Also the target of the last move. The button covers x 10 to 69 and y 10 to 29, so (30,
        // 12) is back inside and (200, 200) is outside.
        int releaseX, releaseY;
        bool escape;
        int executions;
    } cases[] = {
        {"release inside", 20, 15, false, 1},
        {"release outside", 200, 200, false, 0},
        {"moved out and back in", 30, 12, false, 1},
        {"Escape cancels the press", 20, 15, true, 0},
    };
    for (const Case& c : cases) {
        spy->log.clear();
        host->Press(20, 15);
        EXPECT_TRUE(button->IsTracking()) << c.what;
        // The low two bits hold the basic state: 1 is pressed, and 2 is what a disabled button
        // shows in the next test.
        EXPECT_EQ(button->GetVisualState() & 3, 1) << c.what; // pressed
        host->Move(200, 200);
        EXPECT_FALSE(button->IsPressed()) << c.what;      // outside: still tracking, not pressed
        EXPECT_TRUE(button->IsTracking()) << c.what;
        host->Move(c.releaseX, c.releaseY);
        if (c.escape)
            host->Key(0xFF1B);
        host->Release(c.releaseX, c.releaseY);
        EXPECT_EQ(Executions(), c.executions) << c.what;
        EXPECT_FALSE(button->IsTracking()) << c.what;
        // The mouse capture must be given back however the press ended, including after Escape.
        EXPECT_EQ(host->Capture(), nullptr) << c.what;
    }
}

TEST_F(GButtonCtrlTest, SpaceAndReturnActivateAndDisabledButtonsDoNothing)
{
    GButtonCtrl* button = AddButton(new GButtonCtrl());
    // Keys go to the control with the focus, so the button needs it before the first one.
    ASSERT_TRUE(button->SetFocus());
    host->Key(0x20);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(Executions(), 0); // Space executes on its release
    host->Key(0x20, false);
    EXPECT_EQ(Executions(), 1);
    // Return executes on the key press, with no release needed. The count goes from 1 to 2 because
    // the log was not cleared.
    host->Key(0xFF0D);
    EXPECT_EQ(Executions(), 2);

    // Disabled: the control still sees the mouse, but takes no press, execution or focus.
    Desktop()->SetFocus();
    // Adds the flag to the first word and passes the second back unchanged, so the other flags
    // survive.
    button->SetCtrlFlags(button->GetFlagWord1() | GFC_CF_DISABLED, button->GetFlagWord2());
    spy->log.clear();
    host->Click(20, 15);
    EXPECT_EQ(Executions(), 0);
    EXPECT_FALSE(button->IsTracking());
    // The focus was moved to the desktop beforehand, so false means a refusal by a button that did
    // not have it.
    EXPECT_FALSE(button->SetFocus());
    EXPECT_EQ(button->GetVisualState() & 3, 2);
    EXPECT_NE(button->GetStateByte() & kGButtonStateDisabled, 0);
    // The spy form gets the press the button did not take.
    EXPECT_NE(std::find(spy->log.begin(), spy->log.end(), "input GFC_Input_Mouse_Message_OnDown 20,15 b0"),
              spy->log.end());
}

TEST_F(GButtonCtrlTest, TheThemesBindingsReplaceTheDefaultsWithoutACodeChange)
{
    GButtonCtrl* button = AddButton(new GButtonCtrl());
    ASSERT_TRUE(button->SetFocus());
    GPropertyInterface* style = GGetCurrentTheme()->GetStyle(GFC_Control_DefaultButton_Style);
    ASSERT_NE(style, nullptr);
    const GPropertyValue* value = style->FindProperty(GFC_Control_Button_Bindings);
    ASSERT_TRUE(value && value->object);
    // The object is asked for the class by its id before the pointer is converted, and the null
    // check below catches an object of another class.
    auto* bindings = static_cast<GInputBinding*>(value->object->CastToClass(GInputBinding::StaticType()->classId));
    ASSERT_NE(bindings, nullptr);
    // The theme's list: F1 executes, nothing else.
    const GInputBinding::Entry themed[] = {
        {GFC_Input_Keyboard_Message_OnKeyDown, 0xFFBE, 0, 0, GFC_Control_Button_Binding_ButtonExecute}};
    // Replaces the whole list, so Return and Space stop working. The button already exists and has
    // the focus, and must follow the change without being made again.
    bindings->SetBindings(themed, 1);
    host->Key(0xFF0D);
    host->Key(0x20);
    host->Key(0x20, false);
    EXPECT_EQ(Executions(), 0);
    host->Key(0xFFBE);
    EXPECT_EQ(Executions(), 1);
}

TEST_F(GButtonCtrlTest, RadioButtonsShareOneIntAndCheckBoxesToggle)
{
    GRadioButtonCtrl* radios[3];
    for (int i = 0; i < 3; ++i) {
        radios[i] = static_cast<GRadioButtonCtrl*>(AddButton(new GRadioButtonCtrl(), 10, 10 + 30 * i));
        radios[i]->Init(nullptr, nullptr, nullptr, nullptr, GFC_BUTTON_MODE_RADIO, 0);
        // The value that stands for this button: it is on while the int it refers to equals i.
        radios[i]->SetToggleState(i);
        // The first button keeps its own int and the other two take it over, so choosing one
        // switches the others off with no message between them.
        if (i > 0)
            radios[i]->SetInt32Access(radios[0]->GetToggleAccess());
    }
    GInt32Access* selection = radios[0]->GetToggleAccess();
    EXPECT_EQ(radios[2]->GetToggleAccess(), selection);
    EXPECT_TRUE(selection->IsKindOf(GInt32Access::StaticType()->classId));
    // One digit for each button from top to bottom, so "001" means the third is on.
    auto checked = [&] {
        std::string out;
        for (GRadioButtonCtrl* radio : radios)
            out += radio->IsToggled() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(checked(), "100"); // the int starts at 0
    // The buttons start at y 10, 40 and 70, so 75 hits the third, whose value is 2.
    host->Click(20, 75);
    EXPECT_EQ(selection->GetValue(), 2);
    EXPECT_EQ(checked(), "001");
    EXPECT_EQ(radios[2]->GetVisualState() & 8, 8);
    selection->SetValue(1); // written directly
    EXPECT_EQ(checked(), "010");
    // No button stands for 7, so all three are off, and the value is not forced into their range.
    selection->SetValue(7);
    EXPECT_EQ(checked(), "000");

    GCheckBoxCtrl* box = static_cast<GCheckBoxCtrl*>(AddButton(new GCheckBoxCtrl(), 100, 10));
    // The box is not given the radio buttons' int, so its clicks switch its own between 0 and 1.
    box->Init(u"Sound", nullptr, nullptr, nullptr, GFC_BUTTON_MODE_CHECK, 0);
    EXPECT_FALSE(box->IsToggled());
    host->Click(110, 15);
    EXPECT_EQ(box->GetToggleAccess()->GetValue(), 1);
    host->Click(110, 15);
    EXPECT_EQ(box->GetToggleAccess()->GetValue(), 0);
    // One radio click and two box clicks. Writing the int directly adds no execution.
    EXPECT_EQ(Executions(), 3); // every click executes
}

} // namespace
} // namespace talveri::test
