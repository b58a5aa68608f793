// Extended templates, dialogs from the program's resources, progress bars, registered
// messages, and controls changed from another thread.

#include "DialogTestSupport.h"

#include "platform/testing/dialogs.h"
#include "platform/testing/windowing.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace dialogs_test {
namespace {

namespace steer = plat::testing;

const DWORD kChild = WS_CHILD | WS_VISIBLE;
// Needs more than 16 bits: cut to a word it would be 4, an id no control in the template has, so a
// lookup that truncates would fail.
const int kStatusId = 0x10004;

// An extended dialog: a hidden button 1, a disabled default button 2 with a client edge, a
// progress bar 3 with creation data, a static text with a static edge and the 32-bit id
// kStatusId.
std::vector<unsigned char> ExtendedTemplate()
{
    TemplateBytes bytes;
    // DS_SHELLFONT includes DS_SETFONT, so the font block must follow. The 4 has to match the
    // number of ExtendedItem calls below. The three creation bytes end the progress bar at byte
    // 239, so the status text can start at 240 only if the reader skips the padding.
    bytes.ExtendedHeader(WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SHELLFONT | DS_CENTER, WS_EX_APPWINDOW, 4, 300, 200,
                         u"Extended")
        .ExtendedFont(8, 400, 0, 128, u"MS Shell Dlg")
        .ExtendedItem(WS_CHILD | WS_DISABLED, WS_EX_CLIENTEDGE, 10, 10, 50, 14, 1, u"", u"Hidden", 0x0080)
        .ExtendedItem(kChild | WS_DISABLED | WS_TABSTOP | BS_DEFPUSHBUTTON, WS_EX_CLIENTEDGE, 70, 10, 50, 14, 2, u"",
                      u"Default", 0x0080)
        .ExtendedItem(kChild | PBS_SMOOTH, 0, 10, 40, 200, 8, 3, u"msctls_progress32", u"", 0, {1, 2, 3})
        .ExtendedItem(kChild, WS_EX_STATICEDGE, 10, 60, 200, 12, 0x10004, u"", u"Status", 0x0082);
    return bytes.Bytes();
}

class ExtendedDialogTest : public DialogTest
{
};

// Adds 100 to the command id, so button 2 ends the dialog with 102, which can't be mistaken for -1
// or for the 9 that a test passes to EndDialog itself. LOWORD drops the notification code in the
// upper half. TRUE for WM_INITDIALOG asks for the default focus; other messages get FALSE and so
// the default handling.
INT_PTR CALLBACK EndOnCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND) {
        EndDialog(dialog, LOWORD(wParam) + 100);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

TEST_F(ExtendedDialogTest, ReadsEveryFieldAndRefusesEveryCut)
{
    const std::vector<unsigned char> bytes = ExtendedTemplate();
    steer::DialogTemplate parsed;
    ASSERT_TRUE(steer::ReadDialogTemplate(bytes.data(), bytes.size(), parsed));
    // The last item has no creation data and no padding after it, so the reader must stop exactly
    // at byte 284.
    EXPECT_EQ(parsed.size, bytes.size());
    EXPECT_TRUE(parsed.header.extended);
    // Distinct non-zero help ids in the header and the items would expose fields read in the wrong
    // order.
    EXPECT_EQ(parsed.header.helpId, 0x12345678u);
    EXPECT_EQ(parsed.header.exStyle, static_cast<DWORD>(WS_EX_APPWINDOW));
    EXPECT_EQ(parsed.header.itemCount, 4);
    EXPECT_EQ(parsed.header.cx, 300);
    EXPECT_EQ(parsed.header.caption, u"Extended");
    EXPECT_TRUE(parsed.header.hasFont);
    EXPECT_EQ(parsed.header.pointSize, 8);
    EXPECT_EQ(parsed.header.weight, 400);
    EXPECT_EQ(parsed.header.charSet, 128);
    EXPECT_EQ(parsed.header.faceName, u"MS Shell Dlg");
    ASSERT_EQ(parsed.items.size(), 4u);
    EXPECT_EQ(parsed.items[0].helpId, 0xABCDu);
    EXPECT_EQ(parsed.items[1].exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    EXPECT_EQ(parsed.items[2].windowClass.text, u"msctls_progress32");
    // Counts the data bytes only, without the size word itself.
    EXPECT_EQ(parsed.items[2].creationDataSize, 3);
    EXPECT_EQ(parsed.items[3].id, 0x10004u); // a 32-bit id
    for (const auto& item : parsed.items)
        EXPECT_EQ(item.offset % 4, 0u);
    // Every cut short of the last item's end is refused.
    for (size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        // parsed is reused from the successful read, so only the return value is meaningful here,
        // not the fields.
        EXPECT_FALSE(steer::ReadDialogTemplate(bytes.data(), size, parsed));
    }
}

TEST_F(ExtendedDialogTest, RunsFromTheProgramsResourcesWithTheItemsStyles)
{
    const std::vector<unsigned char> bytes = ExtendedTemplate();
    // The type comes before the name here, while FindResourceA takes the name first. A null module
    // stands for the program itself.
    ASSERT_TRUE(AddModuleResourceA(nullptr, RT_DIALOG, MAKEINTRESOURCEA(77), bytes.data(),
                                   static_cast<DWORD>(bytes.size())));
    // Resources are found by the program's instance, whichever handle names it.
    EXPECT_NE(FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(77), RT_DIALOG), nullptr);
    // DialogBoxParamA doesn't return until the dialog ends, so the steps are queued before it is
    // called. A failed ASSERT inside a step leaves only that lambda, and would also skip the
    // EnableWindow at its end.
    steer::QueueDialogStep([](HWND dialog) {
        const auto hidden = steer::FindDialogControl(dialog, 1);
        ASSERT_TRUE(hidden);
        // The template gives this button WS_DISABLED and leaves out WS_VISIBLE, so both states
        // must come from the item's style.
        EXPECT_FALSE(hidden->visible);
        EXPECT_FALSE(hidden->enabled);
        const auto button = steer::FindDialogControl(dialog, 2);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->visible);
        EXPECT_FALSE(button->enabled);
        EXPECT_EQ(button->exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
        ASSERT_TRUE(steer::FindDialogControl(dialog, kStatusId));
        EXPECT_EQ(steer::FindDialogControl(dialog, kStatusId)->exStyle, static_cast<DWORD>(WS_EX_STATICEDGE));
        const auto bar = steer::FindDialogControl(dialog, 3);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->className, "msctls_progress32");
        // A new bar: 0 to 100, step 10, at 0.
        EXPECT_EQ(bar->rangeHigh, 100);
        EXPECT_EQ(bar->step, 10);
        EXPECT_EQ(steer::DialogWindow(dialog).text, "Extended");
        // The press must be refused while the button is disabled; otherwise EndOnCommand would end
        // the dialog before the next step.
        EXPECT_FALSE(steer::PressButton(dialog, 2)); // disabled
        EnableWindow(GetDlgItem(dialog, 2), TRUE);
    });
    // Depends on the step before having enabled button 2. Enter then goes to that default button,
    // whose WM_COMMAND makes the result 2 + 100 = 102.
    steer::QueueDialogStep([](HWND dialog) { EXPECT_TRUE(steer::PressEnter(dialog)); });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(77), nullptr, EndOnCommand, 0), 102);

    // What is not there.
    const struct
    {
        const char* what;
        LPCSTR name;
        LPCSTR type;
        DWORD error;
    } missing[] = {
        {"a name the type lacks", MAKEINTRESOURCEA(78), RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a type the program lacks", MAKEINTRESOURCEA(77), MAKEINTRESOURCEA(999), ERROR_RESOURCE_TYPE_NOT_FOUND},
    };
    // Id 77 exists under RT_DIALOG, so the second row can fail only because of its type, and the
    // first only because of its name. The two cases must give different errors.
    for (const auto& c : missing) {
        SCOPED_TRACE(c.what);
        SetLastError(0);
        EXPECT_EQ(FindResourceA(nullptr, c.name, c.type), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    SetLastError(0);
    // The dialog call must pass on the error of the failed lookup, not replace it with one of its
    // own.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(78), nullptr, EndOnCommand, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // The pointer is valid, so it is the size of zero that gets the resource refused.
    EXPECT_FALSE(AddModuleResourceA(nullptr, RT_DIALOG, "empty", bytes.data(), 0));

    // Names compare without case; a replaced resource leaves a handle found before as it was.
    const char first[] = "first";
    const char second[] = "second!";
    // sizeof counts the terminating zero, 6 bytes for "first" and 8 for "second!", so the locked
    // data can be compared as C strings below.
    ASSERT_TRUE(AddModuleResourceA(nullptr, "Data", "Named", first, sizeof(first)));
    HRSRC before = FindResourceA(nullptr, "NAMED", "data");
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(AddModuleResourceA(nullptr, "DATA", "named", second, sizeof(second)));
    // The older handle must still report 6 bytes and the old text, although a new lookup of the
    // same name now finds the replacement.
    EXPECT_EQ(SizeofResource(nullptr, before), sizeof(first));
    EXPECT_STREQ(static_cast<const char*>(LockResource(LoadResource(nullptr, before))), "first");
    HRSRC after = FindResourceA(nullptr, "named", "data");
    EXPECT_STREQ(static_cast<const char*>(LockResource(LoadResource(nullptr, after))), "second!");
}

TEST_F(ExtendedDialogTest, ProgressBarMessages)
{
    const std::vector<unsigned char> bytes = ExtendedTemplate();
    steer::QueueDialogStep([](HWND dialog) {
        HWND bar = GetDlgItem(dialog, 3);
        // The rows form one sequence: each starts from the state the row before left, so
        // reordering, adding or removing one changes the expected values after it. The answer
        // column is what the message returns, often the old value, and the last four are the state
        // afterwards. The first row raises the position from 0 to 5, because the new low end is 5.
        // The old range is answered in two 16-bit halves, so 200000 comes back as 3392 when the
        // range shrinks to 0 to 1.
        const struct
        {
            const char* what;
            UINT message;
            WPARAM wParam;
            LPARAM lParam;
            LRESULT answer;
            int low, high, step, position; // afterwards
        } steps[] = {
            {"a 16-bit range answers the old one", PBM_SETRANGE, 0, MAKELPARAM(5, 50), MAKELONG(0, 100), 5, 50, 10, 5},
            {"a 32-bit range past 65,535", PBM_SETRANGE32, 0, 200000, MAKELONG(5, 50), 0, 200000, 10, 5},
            {"a position answers the old one", PBM_SETPOS, 150000, 0, 5, 0, 200000, 10, 150000},
            {"a position past the top is held at it", PBM_SETPOS, 300000, 0, 150000, 0, 200000, 10, 200000},
            {"a step answers the old step", PBM_SETSTEP, 1, 0, 10, 0, 200000, 1, 200000},
            {"a smaller range moves the position in", PBM_SETRANGE32, 0, 1, MAKELONG(0, static_cast<WORD>(200000)), 0,
             1, 1, 1},
            {"a step past the top starts again at the bottom", PBM_STEPIT, 0, 0, 1, 0, 1, 1, 0},
            {"one step to the top", PBM_STEPIT, 0, 0, 0, 0, 1, 1, 1},
            {"the position", PBM_GETPOS, 0, 0, 1, 0, 1, 1, 1},
            {"the low end", PBM_GETRANGE, TRUE, 0, 0, 0, 1, 1, 1},
            {"the high end", PBM_GETRANGE, FALSE, 0, 1, 0, 1, 1, 1},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.what);
            EXPECT_EQ(SendMessageA(bar, s.message, s.wParam, s.lParam), s.answer);
            // Read again after every message, since the state returned is compared with this row
            // alone.
            const auto state = steer::FindDialogControl(dialog, 3);
            ASSERT_TRUE(state);
            EXPECT_EQ(state->rangeLow, s.low);
            EXPECT_EQ(state->rangeHigh, s.high);
            EXPECT_EQ(state->step, s.step);
            EXPECT_EQ(state->position, s.position);
        }
        // Starts at -1, a value neither end of the range has, so a field the message left unfilled
        // would be noticed.
        PBRANGE range = {-1, -1};
        SendMessageA(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
        EXPECT_EQ(range.iLow, 0);
        EXPECT_EQ(range.iHigh, 1);
        // Ends the dialog from the step itself; no command is sent, so EndOnCommand doesn't choose
        // the result.
        EndDialog(dialog, 9);
    });
    TemplateBlock block(bytes);
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, block.Get(), nullptr, EndOnCommand, 0), 9);
}

TEST_F(ExtendedDialogTest, RegisteredMessagesAreOneNumberPerName)
{
    const UINT first = RegisterWindowMessageA("WM_ATLGETCONTROL");
    // Registered messages lie between 0xC000 and 0xFFFF, apart from the system's and a window
    // class's own numbers.
    EXPECT_GE(first, 0xC000u);
    EXPECT_LE(first, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessageA("wm_atlgetcontrol"), first);
    // Zero is the failure value and lies below the registered range, so a thread that got no
    // number can't pass for a match. join makes sure the store has happened before the load.
    std::atomic<UINT> other{0};
    std::thread([&] { other = RegisterWindowMessageA("WM_ATLGETCONTROL"); }).join();
    EXPECT_EQ(other.load(), first);
    EXPECT_NE(RegisterWindowMessageA("another message"), first);
    SetLastError(0);
    // An empty name gets no number, and 0 is the answer that says so.
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

TEST_F(ExtendedDialogTest, AnotherThreadChangesTheControlsAndFailsOnceTheDialogIsGone)
{
    const std::vector<unsigned char> bytes = ExtendedTemplate();
    // Declared before the thread and kept until the end of the test, because the dialog on the
    // other thread is created from this memory.
    TemplateBlock block(bytes);
    INT_PTR result = 0;
    // The modal call blocks its own thread, which leaves the test's thread free to act as the
    // outsider. result is written there and read only after join, so it needs no lock.
    std::thread runner([&] { result = DialogBoxIndirectParamA(nullptr, block.Get(), nullptr, EndOnCommand, 0); });
    // The window appears at some point after the thread starts, so its handle has to be waited for
    // before anything can be sent to it.
    HWND dialog = steer::WaitForDialog(5000);
    ASSERT_NE(dialog, nullptr);
    // Each call runs on the dialog's thread while it pumps, so none of them deadlocks.
    EXPECT_TRUE(SetDlgItemTextA(dialog, kStatusId, "working"));
    EXPECT_TRUE(SetWindowTextA(GetDlgItem(dialog, 2), "Go"));
    EnableWindow(GetDlgItem(dialog, 2), TRUE);
    // The range must reach past 65,535 before the position is set, or 65536 would be held at the
    // default top of 100. Cut to 16 bits that position would be 0, so the check below also covers
    // the width.
    SendDlgItemMessageA(dialog, 3, PBM_SETRANGE32, 0, 70000);
    SendDlgItemMessageA(dialog, 3, PBM_SETPOS, 65536, 0);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 3, PBM_GETPOS, 0, 0), 65536);
    const auto status = steer::FindDialogControl(dialog, kStatusId);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text, "working");
    // The predicate asks for the enabled state and the text together, so a moment when just one of
    // the changes is visible doesn't satisfy it.
    EXPECT_TRUE(steer::WaitForDialogControl(
        dialog, 2, [](const steer::DialogControl& c) { return c.enabled && c.text == "Go"; }, 5000));
    EXPECT_TRUE(steer::WaitForDialogControl(
        dialog, 3, [](const steer::DialogControl& c) { return c.position == 65536; }, 5000));
    // Works only because the button was enabled above. The press ends the dialog with 102, which
    // lets the runner thread return and be joined.
    EXPECT_TRUE(steer::PressButton(dialog, 2));
    runner.join();
    EXPECT_EQ(result, 102);

    // The dialog is gone: every change fails at once.
    SetLastError(0);
    // join has returned, so the modal call is over and the handle names a window that no longer
    // exists.
    EXPECT_FALSE(SetDlgItemTextA(dialog, kStatusId, "late"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    SetLastError(0);
    // Zero is also a valid answer to PBM_STEPIT when the old position was 0, so the last error is
    // what proves the failure.
    EXPECT_EQ(SendDlgItemMessageA(dialog, 3, PBM_STEPIT, 0, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    SetLastError(0);
    // FALSE is also what EnableWindow returns for a window that was enabled before, so here too
    // the error code tells the two apart.
    EXPECT_FALSE(EnableWindow(dialog, FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

} // namespace
} // namespace dialogs_test
