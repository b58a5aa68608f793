/*
 * Checks the life of windows and their classes: registration, creation, the data kept with a
 * window, refusal, and destruction. Most tests use the class of the fixture, whose procedure logs
 * each message, and set hooks to look at or answer messages while a call is still running. The
 * order of the logged messages is then compared with the expected list. Tests about classes
 * register their own, with procedures that bypass the log. The last test puts the parts together
 * in a complete message loop, from a close request to the quit message.
 */
#include "WindowTest.h"

#include "platform/testing/windowing.h"

#include "win32/base.h"
#include "win32/modules.h"
#include "win32/threads.h"
#include "win32/windowing.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using windowing_test::WindowTest;

LRESULT CALLBACK PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// Builds the smallest description that can be registered. It keeps the name as a pointer, so the
// string passed in must outlive the registration call.
WNDCLASSEXA ExtendedClass(const char* name)
{
    WNDCLASSEXA description = {};
    description.cbSize = sizeof(description);
    description.lpfnWndProc = PlainProcedure;
    description.lpszClassName = name;
    return description;
}

class WindowApiTest : public WindowTest
{
};

TEST_F(WindowApiTest, ClassesAreRegisteredOnceByNameIgnoringCase)
{
    // The two strings lie on either side of the length limit. They are named variables because the
    // table holds pointers into them.
    const std::string tooLong(257, 'c');
    const std::string longest(256, 'c');
    // The rows share one class registry and depend on their order: the second and third fail
    // because the first has taken the name.
    const struct
    {
        WNDCLASSEXA description;
        DWORD error; // 0: registered
        const char* what;
    } cases[] = {
        {ExtendedClass("TalveriUpdate"), 0, "the updater's hidden window class"},
        {ExtendedClass("TalveriUpdate"), ERROR_CLASS_ALREADY_EXISTS, "the same name twice"},
        {ExtendedClass("TALVERIUPDATE"), ERROR_CLASS_ALREADY_EXISTS, "the same name in other case"},
        {ExtendedClass(longest.c_str()), 0, "a name of the largest length"},
        {ExtendedClass(tooLong.c_str()), ERROR_INVALID_PARAMETER, "a name one character too long"},
        {ExtendedClass(""), ERROR_INVALID_PARAMETER, "an empty name"},
        {ExtendedClass(nullptr), ERROR_INVALID_PARAMETER, "no name"},
        {[] {
             auto d = ExtendedClass("NoProcedure");
             d.lpfnWndProc = nullptr;
             return d;
         }(),
         ERROR_INVALID_PARAMETER, "no procedure"},
        {[] {
             auto d = ExtendedClass("NegativeExtra");
             d.cbWndExtra = -1;
             return d;
         }(),
         ERROR_INVALID_PARAMETER, "negative extra bytes"},
        {[] {
             auto d = ExtendedClass("WrongSize");
             d.cbSize = sizeof(WNDCLASSA);
             return d;
         }(),
         ERROR_INVALID_PARAMETER, "a structure size that is not the extended one"},
    };
    for (const auto& c : cases) {
        // Resets the error, so that a failing row cannot pass on the code left by the row before
        // it.
        SetLastError(0);
        ATOM atom = RegisterClassExA(&c.description);
        if (c.error == 0) {
            EXPECT_NE(atom, 0) << c.what;
        } else {
            EXPECT_EQ(atom, 0) << c.what;
            EXPECT_EQ(GetLastError(), c.error) << c.what;
        }
    }

    // The name in any case, or the atom, finds the class; a window keeps it registered.
    HWND byName = CreateWindowA("talveriupdate", "TalveriUpdate", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(byName, nullptr);
    char name[64] = {};
    // The count leaves out the terminator. The name comes back as it was registered, not in the
    // lower case used to create the window.
    EXPECT_EQ(GetClassNameA(byName, name, sizeof(name)), 13);
    EXPECT_STREQ(name, "TalveriUpdate");
    SetLastError(0);
    EXPECT_EQ(CreateWindowA("NoSuchClass", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // The refusal is due to the open window: the same call succeeds once that window is destroyed,
    // and a further one finds no class.
    EXPECT_FALSE(UnregisterClassA("TALVERIupdate", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    EXPECT_TRUE(DestroyWindow(byName));
    EXPECT_TRUE(UnregisterClassA("TALVERIupdate", nullptr));
    EXPECT_FALSE(UnregisterClassA("TalveriUpdate", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));

    WNDCLASSEXA again = ExtendedClass("ByAtom");
    ATOM byAtom = RegisterClassExA(&again);
    ASSERT_NE(byAtom, 0);
    // MAKEINTATOM passes the atom in place of the name pointer, so creation has to recognise it
    // and not read it as a string.
    HWND created =
        CreateWindowExA(0, MAKEINTATOM(byAtom), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(created, nullptr);
}

TEST_F(WindowApiTest, CreationHandsTheParametersToTheProcedure)
{
    int parameter = 0;
    CREATESTRUCTA seen = {};
    std::string seenClass;
    log.SetHook([&](HWND window, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_NCCREATE) {
            // The usual way to tie an object to its window before anything else arrives.
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            // The pointer is stored here, but the hook still returns no value. Answering the
            // message would keep DefWindowProcA from seeing it, and the window would lose its
            // text.
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        if (message == WM_CREATE) {
            seen = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
            // The structure holds a pointer to the class name, so the characters are copied while
            // the message is still being handled.
            seenClass = seen.lpszClass;
        }
        return std::nullopt;
    });
    HWND window = CreateWindowExA(0, "testwindow", "TALVERI Version 1.106U", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30,
                                  816, 639, nullptr, nullptr, nullptr, &parameter);
    ASSERT_NE(window, nullptr);

    // The filter keeps the eight messages whose order matters here; others may come between them
    // without breaking the check.
    EXPECT_EQ(log.Codes(window, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_ACTIVATE,
                                 WM_SETFOCUS}),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_ACTIVATE,
                                 WM_SETFOCUS}));
    EXPECT_EQ(reinterpret_cast<int*>(GetWindowLongPtrA(window, GWLP_USERDATA)), &parameter);
    EXPECT_EQ(seen.lpCreateParams, &parameter);
    EXPECT_EQ(seenClass, "testwindow");
    EXPECT_STREQ(seen.lpszName, "TALVERI Version 1.106U");
    EXPECT_EQ(seen.x, 40);
    EXPECT_EQ(seen.cx, 816);
    EXPECT_EQ(seen.cy, 639);

    // DefWindowProcA's WM_NCCREATE took the text; the window is shown, active and has the focus.
    char text[64] = {};
    EXPECT_EQ(GetWindowTextA(window, text, sizeof(text)), 22);
    EXPECT_STREQ(text, "TALVERI Version 1.106U");
    // A buffer of 8 has room for 7 characters and the terminator, so the text is cut and the
    // result counts what was copied.
    EXPECT_EQ(GetWindowTextA(window, text, 8), 7);
    EXPECT_STREQ(text, "TALVERI");
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)) & (WS_OVERLAPPEDWINDOW | WS_VISIBLE),
              static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_VISIBLE));

    // The class's 16 extra bytes take two pointer-sized values and no more.
    EXPECT_EQ(SetWindowLongPtrA(window, 8, 1234), 0);
    // The value set at offset 8 fills the second half of the extra bytes, the last place where
    // eight bytes fit.
    EXPECT_EQ(GetWindowLongPtrA(window, 8), 1234);
    SetLastError(0);
    // Eight bytes from offset 9 would end at 17, past the 16 available.
    EXPECT_EQ(GetWindowLongPtrA(window, 9), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    // A four-byte read may start at 12, as it ends at 16. It gets the upper half of the stored
    // 1234, which is 0, while offset 8 gives the lower half.
    EXPECT_EQ(GetWindowLongA(window, 12), 0);
    EXPECT_EQ(GetWindowLongA(window, 8), 1234);

    // Subclassing: the new procedure sees the messages and hands them on.
    static WNDPROC s_previous = nullptr;
    static int s_subclassed = 0;
    // Statics outlive the test body, so the count has to start afresh if the test runs again in
    // the same process.
    s_subclassed = 0;
    // The call returns the procedure it replaces, which the new one needs for handing messages on.
    // The lambda captures nothing, as otherwise it could not become a plain function pointer; this
    // is why its state is static.
    s_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            ++s_subclassed;
            return CallWindowProcA(s_previous, w, m, wp, lp);
        })));
    EXPECT_EQ(s_previous, windowing_test::MessageLog::Procedure);
    EXPECT_TRUE(SetWindowTextA(window, "renamed"));
    // Setting the text sends one message. The count is checked before the length is asked for,
    // since that request can reach the procedure as well.
    EXPECT_EQ(s_subclassed, 1);
    EXPECT_EQ(GetWindowTextLengthA(window), 7);
}

TEST_F(WindowApiTest, CreationFailsWhenTheProcedureRefuses)
{
    // How far creation got decides the clean-up: a refused WM_NCCREATE is followed by WM_NCDESTROY
    // alone, a refused WM_CREATE by WM_DESTROY and WM_NCDESTROY.
    const struct
    {
        UINT refused;
        LRESULT answer;
        std::vector<UINT> messages;
        const char* what;
    } cases[] = {
        {WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}, "WM_NCCREATE answering FALSE"},
        {WM_CREATE, -1, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}, "WM_CREATE answering -1"},
    };
    for (const auto& c : cases) {
        log.Clear();
        // Creation returns null in these cases, so the hook is the one place where the handle of
        // the short-lived window can be caught.
        HWND during = nullptr;
        log.SetHook([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            during = window;
            if (message == c.refused)
                return c.answer;
            return std::nullopt;
        });
        EXPECT_EQ(MakeWindow(WS_POPUP, 0, 0, 100, 100), nullptr) << c.what;
        // No window and no filter are given, so the list must match in full: an extra WM_SIZE or
        // WM_MOVE would fail it too.
        EXPECT_EQ(log.Codes(nullptr), c.messages) << c.what;
        EXPECT_FALSE(IsWindow(during)) << c.what;
        EXPECT_EQ(plat::testing::MainWindow(), nullptr) << c.what; // a failed window is no main window
    }
    // A child needs its parent.
    SetLastError(0);
    // The error differs by cause: a child without any parent is refused for its style, one with an
    // unknown parent for the handle.
    EXPECT_EQ(MakeWindow(WS_CHILD, 0, 0, 10, 10), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
    EXPECT_EQ(MakeWindow(WS_CHILD, 0, 0, 10, 10, reinterpret_cast<HWND>(0x7777)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowApiTest, DestructionReachesOwnedWindowsThenTheWindowThenItsChildren)
{
    HWND main = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 640, 480);
    ASSERT_NE(main, nullptr);
    HWND first = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, main, 1000);
    HWND second = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 40, 100, 20, main, 1001);
    HWND grandchild = MakeWindow(WS_CHILD, 0, 0, 5, 5, second, 7);
    // For a popup the parent argument names an owner. GetParent reports it below just as it does
    // for a child, but on destruction the two are treated differently.
    HWND owned = MakeWindow(WS_POPUP, 0, 0, 50, 50, main);
    ASSERT_TRUE(first && second && grandchild && owned);
    EXPECT_EQ(GetParent(first), main);
    EXPECT_EQ(GetParent(owned), main);
    EXPECT_EQ(GetDlgItem(main, 1001), second);
    EXPECT_EQ(GetDlgCtrlID(first), 1000);
    EXPECT_EQ(GetDlgItem(main, 7), nullptr); // a grandchild is not the window's own item
    // Both messages are left in the queue on purpose; the peek after the destruction must not find
    // them.
    EXPECT_TRUE(PostMessageA(main, WM_USER, 0, 0));
    EXPECT_TRUE(PostMessageA(first, WM_USER, 0, 0));

    // Destruction belongs to the window's thread.
    DWORD otherError = 0;
    BOOL otherResult = TRUE;
    std::thread other([&] {
        // The worker notes result and error itself, because the last error is kept for each thread
        // separately.
        otherResult = DestroyWindow(main);
        otherError = GetLastError();
    });
    other.join();
    EXPECT_FALSE(otherResult);
    EXPECT_EQ(otherError, static_cast<DWORD>(ERROR_ACCESS_DENIED));

    bool childrenAliveDuringDestroy = false;
    // The log shows the order of messages but not which windows still existed at the time, so the
    // hook asks while the main window handles WM_DESTROY.
    log.SetHook([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window == main && message == WM_DESTROY)
            childrenAliveDuringDestroy = IsWindow(first) && IsWindow(grandchild);
        return std::nullopt;
    });
    // Drops the messages from creating the five windows, so that the order below starts with the
    // destruction.
    log.Clear();
    ASSERT_TRUE(DestroyWindow(main));

    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& entry : log.Messages()) {
        if (entry.message == WM_DESTROY || entry.message == WM_NCDESTROY)
            order.emplace_back(entry.window, entry.message);
    }
    // The owned popup is finished completely before the main window hears anything. After that
    // WM_DESTROY goes from parent to child and WM_NCDESTROY comes back from child to parent: the
    // grandchild's pair lies between the two messages of its parent.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {owned, WM_DESTROY},    {owned, WM_NCDESTROY}, {main, WM_DESTROY},       {first, WM_DESTROY},
        {first, WM_NCDESTROY},  {second, WM_DESTROY},  {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
        {second, WM_NCDESTROY}, {main, WM_NCDESTROY},
    };
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(childrenAliveDuringDestroy);
    for (HWND gone : {main, first, second, grandchild, owned})
        EXPECT_FALSE(IsWindow(gone));
    // What was posted to them went with them.
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    SetLastError(0);
    EXPECT_FALSE(DestroyWindow(main));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// The updater's invisible window: a close request destroys it, its destruction posts the
// quit message, and the message loop ends.
LRESULT CALLBACK HiddenWindowTestProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answers WM_DESTROY itself. The value -10 becomes the wParam of the quit message, where the
    // loop's owner can read it as an exit code.
    if (message == WM_DESTROY) {
        PostQuitMessage(-10);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(WindowApiTest, CloseRequestDestroysAndTheQuitMessageEndsTheLoop)
{
    WNDCLASSA hidden = {};
    hidden.style = CS_VREDRAW | CS_HREDRAW | CS_BYTEALIGNCLIENT;
    hidden.lpfnWndProc = HiddenWindowTestProcedure;
    hidden.hInstance = GetModuleHandleA(nullptr);
    hidden.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    hidden.lpszClassName = "TalveriUpdate";
    ASSERT_NE(RegisterClassA(&hidden), 0);
    // The style lacks WS_VISIBLE, so the window stays hidden but still has a handle and receives
    // messages.
    HWND window =
        CreateWindowA("TalveriUpdate", "TalveriUpdate", 0, 0, 0, 0, 0, nullptr, nullptr, hidden.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));

    char own[512] = {};
    char program[512] = {};
    EXPECT_GT(GetWindowModuleFileNameA(window, own, sizeof(own)), 0u);
    GetModuleFileNameA(nullptr, program, sizeof(program));
    EXPECT_STREQ(own, program);

    // The request is posted, not sent, so nothing happens until the loop dispatches it.
    // DefWindowProcA then destroys the window, and WM_DESTROY leads to the quit message.
    ASSERT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));
    MSG message;
    int dispatched = 0;
    BOOL result;
    // The result is kept because the loop stops on 0 and on -1 alike; the check after it makes
    // sure that it was WM_QUIT and not an error.
    while ((result = GetMessageA(&message, nullptr, 0, 0)) > 0) {
        DispatchMessageA(&message);
        ++dispatched;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    // WPARAM is unsigned, so the cast is needed to get the negative code back.
    EXPECT_EQ(static_cast<int>(message.wParam), -10);
    // Only WM_CLOSE passed through the loop: WM_DESTROY went directly to the procedure during that
    // dispatch, and WM_QUIT ended the loop before the count.
    EXPECT_EQ(dispatched, 1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetWindowModuleFileNameA(window, own, sizeof(own)), 0u);
    // The quit flag is consumed: nothing more is waiting.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

} // namespace
