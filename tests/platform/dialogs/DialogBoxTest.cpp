// Running dialogs: the messages a procedure sees, the combo box's lists, how dialogs end, and
// the steering that scripts the user.

#include "DialogTestSupport.h"

#include "platform/testing/dialogs.h"
#include "platform/testing/windowing.h"

#include <gtest/gtest.h>

#include <thread>

namespace dialogs_test {
namespace {

namespace steer = plat::testing;

struct Seen
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What the recording procedure saw, and what it does: the command ids it ends the dialog on
// (with the id as result), and what WM_INITDIALOG runs.
struct Recorder
{
    std::vector<Seen> seen;
    std::vector<int> endOn;
    std::function<void(HWND)> onInit;
};
Recorder* g_recorder = nullptr;

INT_PTR CALLBACK RecordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG || message == WM_COMMAND)
        g_recorder->seen.push_back(Seen{message, wParam, lParam});
    if (message == WM_INITDIALOG) {
        if (g_recorder->onInit)
            g_recorder->onInit(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        for (int id : g_recorder->endOn) {
            if (LOWORD(wParam) == id) {
                EndDialog(dialog, id);
                return TRUE;
            }
        }
    }
    return FALSE;
}

class DialogBoxTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        g_recorder = &recorder;
    }
    void TearDown() override
    {
        g_recorder = nullptr;
        DialogTest::TearDown();
    }

    INT_PTR Run(DWORD buttonSevenStyle = BS_PUSHBUTTON, LPARAM parameter = 0)
    {
        TemplateBlock block(StandardTemplate(buttonSevenStyle));
        return DialogBoxIndirectParamA(nullptr, block.Get(), nullptr, RecordingProcedure, parameter);
    }

    std::vector<WORD> CommandsFrom(int id) const
    {
        std::vector<WORD> codes;
        for (const Seen& seen : recorder.seen) {
            if (seen.message == WM_COMMAND && LOWORD(seen.wParam) == id)
                codes.push_back(HIWORD(seen.wParam));
        }
        return codes;
    }

    Recorder recorder;
};

void FillList(HWND dialog)
{
    for (const char* text : {"zero", "one", "two"})
        SendDlgItemMessageA(dialog, 10, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendDlgItemMessageA(dialog, 10, CB_SETCURSEL, 0, 0);
}

TEST_F(DialogBoxTest, InitialisationComesFirstAndOnlyTheUsersSelectionNotifies)
{
    recorder.endOn = {IDOK};
    recorder.onInit = FillList; // the procedure's own changes: no notification
    HWND combo = nullptr;
    steer::QueueDialogStep([&](HWND dialog) {
        combo = GetDlgItem(dialog, 10);
        EXPECT_TRUE(steer::SelectListItem(dialog, 10, 2));
        EXPECT_TRUE(steer::SelectListItem(dialog, 10, 2));    // the same entry again: no CBN_SELCHANGE
        EXPECT_FALSE(steer::SelectListItem(dialog, 10, 3));   // no such entry: nothing at all
        EXPECT_FALSE(steer::SelectListItem(dialog, IDOK, 0)); // not a list
        EXPECT_TRUE(steer::PressButton(dialog, IDOK));
    });
    EXPECT_EQ(Run(BS_PUSHBUTTON, 0x1234), IDOK);

    ASSERT_FALSE(recorder.seen.empty());
    const Seen& init = recorder.seen.front();
    EXPECT_EQ(init.message, static_cast<UINT>(WM_INITDIALOG));
    EXPECT_EQ(init.lParam, 0x1234);
    EXPECT_EQ(reinterpret_cast<HWND>(init.wParam), combo); // the first tab stop
    EXPECT_EQ(CommandsFrom(10), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE, CBN_DROPDOWN,
                                                   CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(CommandsFrom(IDOK), (std::vector<WORD>{BN_CLICKED}));
    for (const Seen& seen : recorder.seen) {
        if (seen.message == WM_COMMAND && LOWORD(seen.wParam) == 10) {
            EXPECT_EQ(reinterpret_cast<HWND>(seen.lParam), combo);
        }
    }
}

TEST_F(DialogBoxTest, ComboBoxListsKeepTheirEntriesDataAndSelection)
{
    recorder.endOn = {IDCANCEL};
    steer::QueueDialogStep([](HWND dialog) {
        auto send = [&](UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
            return SendDlgItemMessageA(dialog, 10, message, wParam, lParam);
        };
        auto text = [](const char* value) { return reinterpret_cast<LPARAM>(value); };
        static int record = 0;
        const LPARAM pointer = reinterpret_cast<LPARAM>(&record);
        const struct
        {
            const char* what;
            UINT message;
            WPARAM wParam;
            LPARAM lParam;
            LRESULT expected;
        } steps[] = {
            {"an empty list has no selection", CB_GETCURSEL, 0, 0, CB_ERR},
            {"the first entry is index 0", CB_ADDSTRING, 0, text("alpha"), 0},
            {"the next one follows", CB_ADDSTRING, 0, text("beta"), 1},
            {"an entry may repeat a text", CB_ADDSTRING, 0, text("beta"), 2},
            {"three entries", CB_GETCOUNT, 0, 0, 3},
            {"a pointer as item data", CB_SETITEMDATA, 1, pointer, CB_OKAY},
            {"comes back exactly", CB_GETITEMDATA, 1, 0, pointer},
            {"others start at 0", CB_GETITEMDATA, 2, 0, 0},
            {"no entry 3 to carry data", CB_SETITEMDATA, 3, 1, CB_ERR},
            {"nor to read", CB_GETITEMDATA, 3, 0, CB_ERR},
            {"a selection answers its index", CB_SETCURSEL, 2, 0, 2},
            {"and is kept", CB_GETCURSEL, 0, 0, 2},
            {"out of range clears it", CB_SETCURSEL, 5, 0, CB_ERR},
            {"so nothing is selected", CB_GETCURSEL, 0, 0, CB_ERR},
            {"select again", CB_SETCURSEL, 0, 0, 0},
            {"-1 clears", CB_SETCURSEL, static_cast<WPARAM>(-1), 0, CB_ERR},
            {"gone", CB_GETCURSEL, 0, 0, CB_ERR},
            {"select before emptying", CB_SETCURSEL, 1, 0, 1},
            {"empty the list", CB_RESETCONTENT, 0, 0, CB_OKAY},
            {"no entries", CB_GETCOUNT, 0, 0, 0},
            {"and no selection", CB_GETCURSEL, 0, 0, CB_ERR},
            {"refilled from index 0", CB_ADDSTRING, 0, text("gamma"), 0},
            {"with fresh data", CB_GETITEMDATA, 0, 0, 0},
            {"still without a selection", CB_GETCURSEL, 0, 0, CB_ERR},
        };
        for (const auto& s : steps)
            EXPECT_EQ(send(s.message, s.wParam, s.lParam), s.expected) << s.what;

        send(CB_ADDSTRING, 0, text("delta"));
        send(CB_SETITEMDATA, 1, pointer);
        send(CB_SETCURSEL, 1);
        std::optional<steer::DialogControl> list = steer::FindDialogControl(dialog, 10);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->items.size(), 2u);
        EXPECT_EQ(list->items[0].text, "gamma");
        EXPECT_EQ(list->items[1].text, "delta");
        EXPECT_EQ(list->items[1].data, pointer);
        EXPECT_EQ(list->selection, 1);
    });
    EXPECT_EQ(Run(), IDCANCEL);
    // The program's own list changes sent nothing.
    EXPECT_TRUE(CommandsFrom(10).empty());
}

TEST_F(DialogBoxTest, TheCloseBoxEscAndEnterBecomeCommands)
{
    const struct
    {
        const char* what;
        std::function<bool(HWND)> act;
        DWORD buttonSevenStyle;
        INT_PTR expected;
    } cases[] = {
        {"the close box is Cancel", steer::PressCloseBox, BS_PUSHBUTTON, IDCANCEL},
        {"so is Esc", steer::PressEscape, BS_PUSHBUTTON, IDCANCEL},
        {"Enter presses OK when no button is the default", steer::PressEnter, BS_PUSHBUTTON, IDOK},
        {"Enter presses the default button", steer::PressEnter, BS_DEFPUSHBUTTON, 7},
        {"a button", [](HWND d) { return steer::PressButton(d, 7); }, BS_PUSHBUTTON, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder = Recorder{};
        recorder.endOn = {IDOK, IDCANCEL, 7};
        steer::QueueDialogStep([&](HWND dialog) { EXPECT_TRUE(c.act(dialog)); });
        EXPECT_EQ(Run(c.buttonSevenStyle), c.expected);
        ASSERT_FALSE(recorder.seen.empty());
        EXPECT_EQ(recorder.seen.back().message, static_cast<UINT>(WM_COMMAND));
        EXPECT_EQ(recorder.seen.back().wParam, MAKEWPARAM(c.expected, BN_CLICKED));
        EXPECT_EQ(steer::RunningDialog(), nullptr);
    }
}

TEST_F(DialogBoxTest, HowADialogEnds)
{
    // EndDialog's value is the answer; a disabled button cannot be pressed.
    recorder.endOn = {7};
    steer::QueueDialogStep([](HWND dialog) {
        EnableWindow(GetDlgItem(dialog, 7), FALSE);
        EXPECT_FALSE(steer::PressButton(dialog, 7));
        EXPECT_EQ(EndDialog(GetDlgItem(dialog, 7), 1), FALSE); // a control is not a dialog
        EXPECT_TRUE(EndDialog(dialog, 99));
    });
    steer::QueueDialogStep([](HWND) { ADD_FAILURE() << "the dialog ended before this step"; });
    EXPECT_EQ(Run(), 99);
    EXPECT_EQ(steer::PendingDialogSteps(), 1u);
    steer::ResetDialogs();

    // A script that runs out closes the dialog as the close box does.
    recorder = Recorder{};
    recorder.endOn = {IDCANCEL};
    steer::QueueDialogStep([](HWND) {});
    EXPECT_EQ(Run(), IDCANCEL);

    // A procedure that ignores the close box: the dialog still ends, with 0.
    recorder = Recorder{};
    steer::QueueDialogStep([](HWND) {});
    EXPECT_EQ(Run(), 0);

    // The failure switch fails the next dialog only.
    recorder = Recorder{};
    recorder.endOn = {IDCANCEL};
    steer::FailNextDialog();
    SetLastError(0);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_TRUE(recorder.seen.empty());
    steer::QueueDialogStep([](HWND dialog) { steer::PressCloseBox(dialog); });
    EXPECT_EQ(Run(), IDCANCEL);

    // A dialog that is the main window closes at the pump's turn limit.
    steer::ResetWindows();
    steer::SetPumpTurnLimit(5);
    recorder = Recorder{};
    recorder.endOn = {IDCANCEL};
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_GE(steer::PumpTurns(), 5u);
}

TEST_F(DialogBoxTest, TheControlsAsTheyStand)
{
    recorder.endOn = {IDCANCEL};
    recorder.onInit = [](HWND dialog) {
        // "設定" in code page 932, as a program gives its title.
        SetWindowTextA(dialog, "\x90\xDD\x92\xE8");
        SetWindowTextA(GetDlgItem(dialog, 7), "Renamed");
        FillList(dialog);
    };
    steer::QueueDialogStep([](HWND dialog) {
        steer::DialogControl window = steer::DialogWindow(dialog);
        EXPECT_EQ(window.className, "#32770");
        EXPECT_EQ(window.text, "\x90\xDD\x92\xE8");
        EXPECT_TRUE(window.visible);
        EXPECT_EQ(window.units.right, 160);
        EXPECT_EQ(window.units.bottom, 80);
        RECT client;
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, 160 * 6 / 4); // the fixed base units
        EXPECT_EQ(client.bottom, 80 * 12 / 8);

        std::vector<steer::DialogControl> controls = steer::DialogControls(dialog);
        ASSERT_EQ(controls.size(), 5u);
        const struct
        {
            int id;
            const char* className;
            const char* text;
            LONG x, y, cx, cy;
        } expected[] = {
            {10, "COMBOBOX", "", 5, 5, 100, 40},       {0xFFFF, "STATIC", "Label", 5, 30, 40, 10},
            {IDOK, "BUTTON", "OK", 10, 60, 40, 14},    {IDCANCEL, "BUTTON", "Cancel", 60, 60, 40, 14},
            {7, "BUTTON", "Renamed", 110, 60, 40, 14},
        };
        for (size_t i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(controls[i].id, expected[i].id);
            EXPECT_EQ(controls[i].className, expected[i].className);
            EXPECT_EQ(controls[i].text, expected[i].text);
            EXPECT_EQ(controls[i].units.left, expected[i].x);
            EXPECT_EQ(controls[i].units.top, expected[i].y);
            EXPECT_EQ(controls[i].units.right, expected[i].cx);
            EXPECT_EQ(controls[i].units.bottom, expected[i].cy);
            EXPECT_TRUE(controls[i].visible);
            EXPECT_TRUE(controls[i].enabled);
            EXPECT_TRUE(controls[i].style & WS_CHILD);
        }
        EXPECT_EQ(controls[0].style & 0xFFFF, static_cast<DWORD>(CBS_DROPDOWNLIST));
        EXPECT_EQ(controls[0].items.size(), 3u);
        EXPECT_EQ(controls[0].selection, 0);
        EXPECT_EQ(GetFocus(), controls[0].window); // WM_INITDIALOG answered TRUE
        EXPECT_FALSE(steer::FindDialogControl(dialog, 4242));
    });
    EXPECT_EQ(Run(), IDCANCEL);

    // The caption came from the template as UTF-16 and was recorded with it.
    std::vector<unsigned char> bytes;
    steer::DialogTemplate parsed;
    ASSERT_TRUE(steer::LastDialogTemplate(bytes, parsed));
    EXPECT_EQ(bytes, StandardTemplate());
    EXPECT_EQ(parsed.header.caption, u"Test");
}

TEST_F(DialogBoxTest, ActionsFromAnotherThreadRunOnTheDialogsThread)
{
    recorder.endOn = {7};
    std::thread::id procedureThread;
    recorder.onInit = [&](HWND) { procedureThread = std::this_thread::get_id(); };
    INT_PTR result = 0;
    std::thread runner([&] { result = Run(); });
    HWND dialog = steer::WaitForDialog(5000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(steer::PressButton(dialog, 7));
    runner.join();
    EXPECT_EQ(result, 7);
    EXPECT_NE(procedureThread, std::this_thread::get_id());
    EXPECT_EQ(steer::WaitForDialog(0), nullptr);
}

} // namespace
} // namespace dialogs_test
