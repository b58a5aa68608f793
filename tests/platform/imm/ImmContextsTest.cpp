/*
 * Exercises the input-method context calls on real window handles: default contexts, open status,
 * detaching and attaching, composition notifications and forced failures. The fixture resets the
 * window and input-method state around each test and creates two windows, so a change to one can
 * be checked against the other. Results are read through the Imm calls and also through the
 * plat::testing queries, which tells a wrong return value from a wrong stored state.
 */
#include <imm.h>

#include "platform/testing/imm.h"
#include "platform/testing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

class ImmContextsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Windows and contexts outlive a test unless reset, so both are cleared before the class
        // is registered and again in TearDown. A fatal assertion here makes gtest skip the test
        // body, so the tests use both handles without checking them.
        plat::testing::ResetWindows();
        plat::testing::ResetImm();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = "ImmTestWindow";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        first = CreateWindowExA(0, "ImmTestWindow", "first", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
        second = CreateWindowExA(0, "ImmTestWindow", "second", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
    }
    void TearDown() override
    {
        plat::testing::ResetImm();
        plat::testing::ResetWindows();
    }
    HWND first = nullptr;
    HWND second = nullptr;
};

TEST_F(ImmContextsTest, EveryWindowHasItsOwnContextWithTheInputMethodOff)
{
    HIMC firstContext = ImmGetContext(first);
    HIMC secondContext = ImmGetContext(second);
    ASSERT_NE(firstContext, nullptr);
    EXPECT_NE(firstContext, secondContext);
    EXPECT_EQ(ImmGetOpenStatus(firstContext), FALSE);
    // Releasing returns the borrowed handle but does not end the context: the same handle is still
    // used below.
    EXPECT_EQ(ImmReleaseContext(first, firstContext), TRUE);

    // Switching one context leaves the other alone, and raises no notification.
    EXPECT_EQ(ImmSetOpenStatus(firstContext, TRUE), TRUE);
    EXPECT_EQ(ImmGetOpenStatus(firstContext), TRUE);
    EXPECT_EQ(ImmGetOpenStatus(secondContext), FALSE);
    EXPECT_TRUE(plat::testing::ImmIsOpen(first));
    MSG message;
    // The filter's lower and upper bounds are both WM_IME_NOTIFY, so other queued messages cannot
    // affect the result.
    EXPECT_EQ(PeekMessageA(&message, first, WM_IME_NOTIFY, WM_IME_NOTIFY, PM_REMOVE), FALSE);

    // Null contexts and handles that are no window.
    EXPECT_EQ(ImmGetOpenStatus(nullptr), FALSE);
    EXPECT_EQ(ImmSetOpenStatus(nullptr, TRUE), FALSE);
    EXPECT_EQ(ImmNotifyIME(nullptr, NI_COMPOSITIONSTR, CPS_CANCEL, 0), FALSE);
    HWND notAWindow = reinterpret_cast<HWND>(static_cast<intptr_t>(0x7777));
    EXPECT_EQ(ImmGetContext(notAWindow), nullptr);
    EXPECT_EQ(ImmReleaseContext(notAWindow, firstContext), FALSE);
    EXPECT_EQ(ImmAssociateContext(notAWindow, nullptr), nullptr);
}

TEST_F(ImmContextsTest, DetachingTwiceAndAttachingTheSavedContextRestoresTheFirstState)
{
    HIMC own = ImmGetContext(first);
    // The call returns the context it replaces, which is what a caller must keep to undo the
    // detach.
    HIMC saved = ImmAssociateContext(first, nullptr);
    EXPECT_EQ(saved, own);
    EXPECT_EQ(ImmGetContext(first), nullptr);
    EXPECT_EQ(ImmAssociateContext(first, nullptr), nullptr); // second detach: nothing was there
    EXPECT_EQ(ImmAssociateContext(first, saved), nullptr);
    EXPECT_EQ(ImmGetContext(first), own);
    EXPECT_EQ(plat::testing::ImmContextOf(first), plat::testing::ImmDefaultContextOf(first));

    // A window may take another window's context.
    EXPECT_EQ(ImmAssociateContext(second, own), plat::testing::ImmDefaultContextOf(second));
    EXPECT_EQ(ImmGetContext(second), own);
}

TEST_F(ImmContextsTest, CancelsTheCompositionAndLogsEveryNotification)
{
    HIMC context = ImmGetContext(first);
    EXPECT_EQ(ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0), TRUE);
    EXPECT_EQ(ImmNotifyIME(context, NI_COMPOSITIONSTR, 1, 0), TRUE);
    EXPECT_EQ(plat::testing::ImmCancelledCompositions(), 1);
    ASSERT_EQ(plat::testing::ImmNotifyLog().size(), 2u);
    // An entry holds action, index and value in decimal: NI_COMPOSITIONSTR is 0x15, hence 21, and
    // CPS_CANCEL is 4. The second call is logged as well but does not count as a cancel.
    EXPECT_EQ(plat::testing::ImmNotifyLog()[0], "21 4 0");
}

TEST_F(ImmContextsTest, FailureSwitchesAnswerTheFailureValue)
{
    // Fetched before any switch is set, because ImmGetContext itself is made to fail further down
    // and the switches add up.
    HIMC context = ImmGetContext(first);
    plat::testing::ImmSetFailure(plat::testing::ImmFunction::SetOpenStatus, true);
    EXPECT_EQ(ImmSetOpenStatus(context, TRUE), FALSE);
    EXPECT_FALSE(plat::testing::ImmIsOpen(first)); // nothing changed
    plat::testing::ImmSetFailure(plat::testing::ImmFunction::ReleaseContext, true);
    EXPECT_EQ(ImmReleaseContext(first, context), FALSE);
    plat::testing::ImmSetFailure(plat::testing::ImmFunction::GetContext, true);
    EXPECT_EQ(ImmGetContext(first), nullptr);
    plat::testing::ImmSetFailure(plat::testing::ImmFunction::AssociateContext, true);
    EXPECT_EQ(ImmAssociateContext(first, nullptr), nullptr);
    // Null is also the answer when nothing was associated, so only the stored state shows that the
    // detach did not happen.
    EXPECT_EQ(plat::testing::ImmContextOf(first), context); // still associated

    plat::testing::ResetImm();
    EXPECT_NE(ImmGetContext(first), nullptr);
    EXPECT_EQ(ImmSetOpenStatus(ImmGetContext(first), TRUE), TRUE);
}

} // namespace
