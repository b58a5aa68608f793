// Message links, message targets and per-control timers.

#include <gfc/GWindowCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

namespace talveri::test {
namespace {

using plat::testing::GfcSpyCtrl;

// Sends messages, key presses and clock time into controls and compares exact logs of what came
// out. Links hang on a source control and are tried in the order they were added, each resending
// under another message id to an object, a path or the window, until one stops the walk. Recorders
// note the id and first parameter, which shows both the order and whether parameters were passed.
// Controls are released right after being added, so the parent keeps them alive for the rest of a
// test.
class GMessageLinkTest : public GfcFixture
{
};

struct RecordingTarget : GMessageTarget
{
    bool HandleMessage(const GMessage& message) override
    {
        log.push_back(plat::testing::GfcIdName(message.id) + " " + std::to_string(message.param[0]));
        return true;
    }
    std::vector<std::string> log;
};

TEST_F(GMessageLinkTest, LinksResendToTheirTargetsInOrder)
{
    GWindowCtrl* window = new GWindowCtrl(0x1100, GRectFromSize(0, 0, 300, 200));
    Desktop()->AddChild(window);
    window->Release();
    GfcSpyCtrl* sibling = new GfcSpyCtrl(GRectFromSize(0, 0, 10, 10));
    sibling->SetName("Sibling");
    GfcSpyCtrl* source = new GfcSpyCtrl(GRectFromSize(20, 20, 50, 20), GFC_CF_FOCUSABLE);
    window->AddChild(sibling);
    window->AddChild(source);
    sibling->Release();
    source->Release();
    RecordingTarget* heapTarget = new RecordingTarget();
    RecordingTarget& target = *heapTarget;

    const uint16_t select = GFC_Control_Tab_Message_OnSelectItem, mapped = GFC_Control_Tab_Message_OnViewChange;
    // With no flags the target sees 0 in the first parameter, although the message sent carries 7.
    source->AddMessageLink(select, &target, mapped, 0);                       // without parameters
    // The path is resolved from source: up to the window, then down to the child whose name was
    // set above.
    source->AddMessageLink(select, "../Sibling", mapped, kGLinkPassParameters); // with them
    source->AddMessageLink(select, sibling, GFC_Control_Tab_Message_DoSelectItem, kGLinkPassParameters | kGLinkStop);
    source->AddMessageLink(select, &target, GFC_Control_Message_OnActivate, 0); // after a stop: never runs
    GMessage message;
    message.id = select;
    message.param[0] = 7;
    EXPECT_TRUE(source->SendMessage(message));
    EXPECT_EQ(target.log, (std::vector<std::string>{"GFC_Control_Tab_Message_OnViewChange 0"}));
    EXPECT_EQ(sibling->log, (std::vector<std::string>{"message GFC_Control_Tab_Message_OnViewChange 7",
                                                      "message GFC_Control_Tab_Message_DoSelectItem 7"}));
    EXPECT_TRUE(source->log.empty()); // stopped before the control's own handler
    heapTarget->Release();            // the links hold it

    // Key links filter on their key codes; the window as target.
    struct WindowSpy : GWindowCtrl
    {
        bool HandleMessage(const GMessage& m) override
        {
            // Activation is left out so that the exact comparison of seen below covers just the
            // linked key message.
            if (m.id != GFC_Control_Message_OnActivate)
                seen.push_back(plat::testing::GfcIdName(m.id) + " " + std::to_string(m.param[0]));
            return true;
        }
        std::vector<std::string> seen;
    };
    WindowSpy* chat = new WindowSpy();
    chat->SetPlacement(0x4, 300, 0, 200, 100);
    Desktop()->AddChild(chat);
    chat->Release();
    GfcSpyCtrl* edit = new GfcSpyCtrl(GRectFromSize(0, 0, 100, 20), GFC_CF_FOCUSABLE);
    chat->AddChild(edit);
    edit->Release();
    GMessageLink link;
    link.message = GFC_Input_Keyboard_Message_OnKeyDown;
    link.targetMessage = GFC_Control_Tab_Message_OnSelectItem;
    link.flags = 0x4400000 | kGLinkPassParameters;
    link.toWindow = true;
    link.keys = {0xFF0D, 0xFF09};
    edit->AddMessageLink(link);
    ASSERT_TRUE(edit->SetFocus());
    // Drops whatever gaining the focus logged, so the count below starts from the two key presses.
    edit->log.clear();
    host->Key(0xFF0D); // linked and stopped
    host->Key('a');    // not in the list: reaches the edit
    EXPECT_EQ(chat->seen, (std::vector<std::string>{"GFC_Control_Tab_Message_OnSelectItem 0"}));
    int keyDowns = 0;
    for (const std::string& line : edit->log)
        keyDowns += line.rfind("input GFC_Input_Keyboard_Message_OnKeyDown", 0) == 0;
    EXPECT_EQ(keyDowns, 1);
}

TEST_F(GMessageLinkTest, TimersRunOnTheMillisecondClockAcrossItsWrap)
{
    struct TimerSpy : GCtrl
    {
        void OnTimer(uint16_t id) override { fired.push_back(id); }
        std::vector<uint16_t> fired;
    };
    TimerSpy* control = new TimerSpy();
    Desktop()->AddChild(control);
    control->Release();
    // Put the clock 100 ms before the 32-bit wrap.
    host->AdvanceMilliseconds((0x100000000ull - GetTickCount()) - 100);
    // The clock stands at 2^32 - 100, so this timer falls due at 150 after the wrap and the next
    // at 300. Comparing raw tick values would make both look overdue at once; the empty list after
    // 200 ms rules that out.
    control->SetTimer(5, 250, true);
    control->SetTimer(6, 400, false);
    host->Frame(0.2);
    EXPECT_TRUE(control->fired.empty());
    host->Frame(0.1); // 300 ms: past the wrap
    EXPECT_EQ(control->fired, (std::vector<uint16_t>{5}));
    host->Frame(0.2); // 500 ms
    // The repeat is counted from the due time, not from the frame that ran it: 250 + 250 = 500
    // fires here, while 300 + 250 = 550 would not. Timer 5 also comes before 6, though 6 was due
    // earlier, at 400.
    EXPECT_EQ(control->fired, (std::vector<uint16_t>{5, 5, 6}));
    EXPECT_FALSE(control->HasTimer(6)); // a one-shot timer ends
    EXPECT_TRUE(control->KillTimer(5));
    // A full second would cover several periods of timer 5, so an unchanged count shows it is
    // really gone.
    host->Frame(1.0);
    EXPECT_EQ(control->fired.size(), 3u);
}

} // namespace
} // namespace talveri::test
