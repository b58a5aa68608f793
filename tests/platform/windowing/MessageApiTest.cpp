/*
 * Checks how messages travel: posted ones through a thread's queue, sent ones straight to the
 * window procedure, and both across threads. Posted messages are taken out with PeekMessageA or
 * GetMessageA and compared field by field, while the fixture's log shows which procedure calls
 * took place and on which thread. Hooks set on the log supply the answers to sent messages. In the
 * threaded tests a window belongs to the thread that created it, so workers make their own windows
 * and pass the handles back through promises.
 */
#include "WindowTest.h"

#include "platform/testing/clock.h"
#include "platform/testing/windowing.h"

#include "win32/base.h"
#include "win32/threads.h"
#include "win32/windowing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using windowing_test::WindowTest;

// As a window filter this value selects messages that were posted to the thread and carry no
// window.
const HWND kThreadOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

class MessageApiTest : public WindowTest
{
};

TEST_F(MessageApiTest, PostedMessagesComeInOrderThroughTheFilters)
{
    // The faked tick count makes the time stamps exact, so they can be compared with 1000 and 1005
    // below.
    plat::testing::FakeClockScope clock;
    plat::testing::SetFakeTickCount(1000);
    plat::testing::MoveCursor(12, 34);
    HWND parent = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
    HWND child = MakeWindow(WS_CHILD, 0, 0, 10, 10, parent, 1);
    HWND other = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    ASSERT_TRUE(parent && child && other);

    ASSERT_TRUE(PostMessageA(parent, WM_USER + 1, 1, 0));
    // Clock and cursor move between the first two posts, so that each message must carry its own
    // stamp and position.
    plat::testing::AdvanceFakeClock(5);
    plat::testing::MoveCursor(56, 78);
    ASSERT_TRUE(PostMessageA(child, WM_USER + 2, 2, 0));
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_APP, 3, 0));
    ASSERT_TRUE(PostMessageA(other, WM_USER + 3, 4, 0));
    ASSERT_TRUE(PostMessageA(nullptr, WM_APP + 1, 5, 0)); // a null window posts a thread message
    // The quit request is made before anything is retrieved, yet it must stay behind the posted
    // messages.
    PostQuitMessage(9);

    // The rows run against one shared queue, so their order matters. Rows three to five take out
    // WM_USER + 3, WM_APP and WM_USER + 2, which leaves WM_USER + 1, WM_APP + 1 and the quit flag
    // for the last rows.
    const struct
    {
        HWND filter;
        // Zero in both bounds switches the range filter off.
        UINT first, last;
        UINT remove;
        UINT message; // 0: nothing passes
        WPARAM wParam;
        const char* what;
    } peeks[] = {
        {nullptr, 0, 0, PM_NOREMOVE, WM_USER + 1, 1, "a look leaves the oldest message in place"},
        {nullptr, 0, 0, PM_NOREMOVE, WM_USER + 1, 1, "so the next look finds it again"},
        {other, 0, 0, PM_REMOVE, WM_USER + 3, 4, "a window filter passes over the other windows"},
        {kThreadOnly, 0, 0, PM_REMOVE, WM_APP, 3, "(HWND)-1 takes only thread messages"},
        {parent, WM_USER + 2, WM_USER + 2, PM_REMOVE, WM_USER + 2, 2, "a window takes its child's; a range picks"},
        {parent, WM_APP, WM_APP + 9, PM_NOREMOVE, WM_QUIT, 9, "WM_QUIT passes any filter once nothing else does"},
        {nullptr, 0, 0, PM_REMOVE, WM_USER + 1, 1, "the oldest message is still first"},
        {nullptr, 0, 0, PM_REMOVE, WM_APP + 1, 5, "then the thread message"},
        {nullptr, 0, 0, PM_REMOVE, WM_QUIT, 9, "and WM_QUIT last"},
        {nullptr, 0, 0, PM_REMOVE, 0, 0, "taking WM_QUIT cleared the flag"},
    };
    for (const auto& peek : peeks) {
        MSG message = {};
        BOOL found = PeekMessageA(&message, peek.filter, peek.first, peek.last, peek.remove);
        EXPECT_EQ(found, peek.message != 0) << peek.what;
        if (found) {
            EXPECT_EQ(message.message, peek.message) << peek.what;
            EXPECT_EQ(message.wParam, peek.wParam) << peek.what;
        }
        // The values must date from the posting. By the time of the peek the clock stands at 1005
        // and the cursor at 56, 78, so a stamp taken on retrieval would show up here.
        if (found && message.message == WM_USER + 1) {
            EXPECT_EQ(message.hwnd, parent) << peek.what;
            EXPECT_EQ(message.time, 1000u) << peek.what;
            EXPECT_EQ(message.pt.x, 12) << peek.what;
            EXPECT_EQ(message.pt.y, 34) << peek.what;
        }
        if (found && message.message == WM_USER + 2) {
            EXPECT_EQ(message.hwnd, child) << peek.what;
            EXPECT_EQ(message.time, 1005u) << peek.what;
            EXPECT_EQ(message.pt.x, 56) << peek.what;
        }
    }
    // Peeking dispatches nothing; only DispatchMessageA runs the procedure.
    EXPECT_TRUE(log.Codes(nullptr, {WM_USER + 1, WM_USER + 2, WM_USER + 3}).empty());
}

TEST_F(MessageApiTest, TranslationPutsTheCharacterBeforeWhatFollows)
{
    HWND window = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(window, nullptr);
    const struct
    {
        UINT message;
        WPARAM key;
        BOOL translated;
        UINT character; // 0: none is posted
        WPARAM code;
        const char* what;
    } cases[] = {
        {WM_KEYDOWN, 'A', TRUE, WM_CHAR, 'a', "a letter as typed without Shift"},
        {WM_KEYDOWN, '7', TRUE, WM_CHAR, '7', "a digit"},
        {WM_KEYDOWN, VK_RETURN, TRUE, WM_CHAR, '\r', "Enter"},
        {WM_KEYDOWN, VK_ESCAPE, TRUE, WM_CHAR, 0x1B, "Escape"},
        {WM_SYSKEYDOWN, 'Q', TRUE, WM_SYSCHAR, 'q', "a letter with Alt"},
        {WM_KEYDOWN, VK_F4, TRUE, 0, 0, "a key without a character"},
        {WM_KEYUP, 'A', TRUE, 0, 0, "a key going up"},
        {WM_MOUSEMOVE, 0, FALSE, 0, 0, "not a key message"},
    };
    for (const auto& c : cases) {
        // The key message is built by hand and never queued, so whatever appears in the queue
        // besides the marker comes from TranslateMessage.
        MSG key = {};
        key.hwnd = window;
        key.message = c.message;
        key.wParam = c.key;
        // A non-zero value, so that the check below can tell a copied lParam from one left blank.
        key.lParam = 0x001E0001;
        // This marker is waiting before the translation. If the character were simply added at the
        // end of the queue, the marker would come out first and the case would fail.
        ASSERT_TRUE(PostMessageA(window, WM_USER, 0, 0));
        // The result tells whether a key message was handed in, not whether a character came of
        // it: F4 and a key going up give TRUE and post nothing.
        EXPECT_EQ(TranslateMessage(&key), c.translated) << c.what;
        MSG next = {};
        ASSERT_TRUE(PeekMessageA(&next, nullptr, 0, 0, PM_REMOVE)) << c.what;
        if (c.character) {
            EXPECT_EQ(next.message, c.character) << c.what;
            EXPECT_EQ(next.wParam, c.code) << c.what;
            EXPECT_EQ(next.lParam, key.lParam) << c.what;
            EXPECT_EQ(next.hwnd, window) << c.what;
            // With the character gone, the next message must be the marker. Either way the case
            // leaves an empty queue for the next one.
            ASSERT_TRUE(PeekMessageA(&next, nullptr, 0, 0, PM_REMOVE)) << c.what;
        }
        EXPECT_EQ(next.message, static_cast<UINT>(WM_USER)) << c.what;
    }
}

TEST_F(MessageApiTest, QueuesBelongToTheirThreads)
{
    MSG message;
    SetLastError(0);
    // The failure value is -1, which counts as true; message loops therefore have to test for a
    // result above zero.
    EXPECT_EQ(GetMessageA(&message, reinterpret_cast<HWND>(0x7777), 0, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(PostThreadMessageA(0x7FFFFFF0u, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));

    // The first promise carries the window handle out of the worker, the second keeps the worker
    // alive while its window is being used.
    std::promise<HWND> made;
    std::promise<void> finish;
    std::thread worker([&] {
        made.set_value(MakeWindow(WS_POPUP, 0, 0, 10, 10));
        // The worker waits without retrieving messages, so posts to its window pile up and can
        // fill the queue. The wait gives up after ten seconds.
        finish.get_future().wait_for(std::chrono::seconds(10));
    });
    HWND foreign = made.get_future().get();
    ASSERT_NE(foreign, nullptr);
    // Another thread's window is no filter for this thread's queue, and its messages are not
    // this thread's to dispatch.
    EXPECT_EQ(GetMessageA(&message, foreign, 0, 0), -1);
    EXPECT_FALSE(PeekMessageA(&message, foreign, 0, 0, PM_REMOVE));
    MSG forged = {};
    forged.hwnd = foreign;
    forged.message = WM_USER;
    // Clears the error left by the calls above, so that the code checked below must come from
    // DispatchMessageA.
    SetLastError(0);
    EXPECT_EQ(DispatchMessageA(&forged), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WINDOW_OF_OTHER_THREAD));
    EXPECT_TRUE(log.Codes(foreign, {WM_USER}).empty());
    // A queue holds 10000 posted messages.
    for (int i = 0; i < 10000; ++i)
        ASSERT_TRUE(PostMessageA(foreign, WM_USER, static_cast<WPARAM>(i), 0));
    SetLastError(0);
    // The 10000 posts above filled the queue and nothing has been taken out, so number 10001 is
    // refused.
    EXPECT_FALSE(PostMessageA(foreign, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_QUOTA));

    // When the thread ends, its windows and queue go with it.
    finish.set_value();
    // The window disappears as its thread ends, so the handle can be checked only after the join.
    worker.join();
    EXPECT_FALSE(IsWindow(foreign));
    EXPECT_FALSE(PostMessageA(foreign, WM_USER, 0, 0));
}

TEST_F(MessageApiTest, SendFromAnotherThreadRunsOnTheWindowsThreadWhileItPumps)
{
    HWND window = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(window, nullptr);
    // The hook doubles the wParam, which makes the answer depend on the argument: 1 gives 2 and 21
    // gives 42.
    log.SetHook([](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER + 5)
            return static_cast<LRESULT>(wParam * 2);
        return std::nullopt;
    });
    // On the window's own thread the procedure runs at once.
    EXPECT_EQ(SendMessageA(window, WM_USER + 5, 1, 0), 2);

    const DWORD owner = GetCurrentThreadId();
    // Both values are written on the worker and read here, hence the atomics.
    std::atomic<LRESULT> answer{0};
    std::atomic<DWORD> sender{0};
    std::thread worker([&] {
        sender = GetCurrentThreadId();
        answer = SendMessageA(window, WM_USER + 5, 21, 0);
        // What the updater's worker does to its dialog's controls.
        SetWindowTextA(window, "Downloading");
        // Posted last: the two calls before it return once this thread has handled their messages,
        // so WM_APP also marks that both are done.
        PostMessageA(window, WM_APP, 0, 0);
    });
    MSG message;
    std::vector<UINT> retrieved;
    // The worker's sent messages are handled inside GetMessageA while it waits. The loop needs no
    // dispatch, and it must run before the join or the worker would stay blocked in its send.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        retrieved.push_back(message.message);
        if (message.message == WM_APP)
            break;
    }
    worker.join();

    EXPECT_EQ(answer.load(), 42);
    // The sent messages never surfaced as retrieved ones.
    EXPECT_EQ(retrieved, std::vector<UINT>{WM_APP});
    int ranHere = 0;
    for (const auto& entry : log.Messages()) {
        if (entry.message == WM_USER + 5 || entry.message == WM_SETTEXT) {
            EXPECT_EQ(entry.thread, owner);
            ++ranHere;
        }
    }
    // One send from this thread, one from the worker, and the WM_SETTEXT behind SetWindowTextA.
    EXPECT_EQ(ranHere, 3);
    EXPECT_NE(sender.load(), owner);
    char text[32] = {};
    GetWindowTextA(window, text, sizeof(text));
    EXPECT_STREQ(text, "Downloading");
}

TEST_F(MessageApiTest, SendToAThreadThatDoesNotPumpEndsAtTheBound)
{
    // The bound is used up three times in this test: by the send, by GetMessageA and by
    // WaitMessage.
    plat::testing::SetMessageWaitLimit(100);
    HWND window = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(window, nullptr);
    // Starts at a value other than the expected 0, so the check proves that the send returned and
    // stored its result.
    LRESULT answer = -1;
    DWORD error = 0;
    // The window's thread is blocked in a wait for the sender itself: on the platform both
    // would hang.
    std::thread worker([&] {
        answer = SendMessageA(window, WM_USER + 6, 0, 0);
        // The last error belongs to the calling thread, so it has to be read on the worker, right
        // after the send.
        error = GetLastError();
    });
    worker.join();
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_TIMEOUT));
    // The withdrawn message does not run later either.
    MSG message;
    // A peek also runs sent messages that are still pending. Making it before looking at the log
    // gives a message that was not withdrawn the chance to show itself.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(log.Codes(window, {WM_USER + 6}).empty());
    // A GetMessageA loop with nothing to come ends at the bound instead of hanging.
    auto start = std::chrono::steady_clock::now();
    // The result 0 with WM_QUIT lets an ordinary loop end by itself; ERROR_TIMEOUT tells this end
    // from a requested one.
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // WaitMessage likewise, and it returns at once while something is posted.
    SetLastError(0);
    EXPECT_FALSE(WaitMessage());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    ASSERT_TRUE(PostMessageA(window, WM_USER, 0, 0));
    EXPECT_TRUE(WaitMessage());
}

TEST_F(MessageApiTest, ThreadsSendingToEachOtherBothGetOn)
{
    HWND mine = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(mine, nullptr);
    std::promise<HWND> made;
    std::atomic<DWORD> workerThread{0};
    std::thread worker([&] {
        // Stored before the promise is set, so the id is valid once the handle has been received.
        workerThread = GetCurrentThreadId();
        made.set_value(MakeWindow(WS_POPUP, 0, 0, 10, 10));
        MSG message;
        // The loop serves both needs: the sends from the other thread are handled while
        // GetMessageA waits, and WM_QUIT ends it with 0.
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
    });
    HWND theirs = made.get_future().get();
    ASSERT_NE(theirs, nullptr);
    // The hook runs on the thread that owns the addressed window. MessageLog::Procedure calls it
    // with no lock held; otherwise the nested send would block when the other thread tries to log
    // its message.
    log.SetHook([&](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // Their window asks back while this thread still waits for its answer.
        if (window == theirs && message == WM_USER + 7)
            return SendMessageA(mine, WM_USER + 8, wParam + 1, 0) * 10;
        if (window == mine && message == WM_USER + 8)
            return static_cast<LRESULT>(wParam + 100);
        return std::nullopt;
    });

    // The 1 goes out, their hook sends back 1 + 1 = 2, this thread answers 2 + 100 = 102, and
    // their hook returns 102 * 10 = 1020. It works only if this thread handles incoming messages
    // while it waits.
    EXPECT_EQ(SendMessageA(theirs, WM_USER + 7, 1, 0), 1020);
    for (const auto& entry : log.Messages()) {
        if (entry.message == WM_USER + 7) {
            EXPECT_EQ(entry.thread, workerThread.load());
        }
        if (entry.message == WM_USER + 8) {
            EXPECT_EQ(entry.thread, GetCurrentThreadId());
        }
    }
    EXPECT_EQ(log.Codes(nullptr, {WM_USER + 7, WM_USER + 8}), (std::vector<UINT>{WM_USER + 7, WM_USER + 8}));
    // The worker is idle in GetMessageA, so it needs this message to leave its loop before the
    // join.
    EXPECT_TRUE(PostThreadMessageA(workerThread, WM_QUIT, 0, 0));
    worker.join();
}

} // namespace
