// Fades, UI sounds, the input method, and the active, modal and hidden windows.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BalloonHelpCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ColorKeyTrack.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "platform/testing/imm.h"
#include "platform/testing/windowing.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

namespace ui_test {
namespace {


// Drives the manager's static services from outside and reads the effect back from the event
// queue, the recorded sounds, the simulated input method, the log and the windows. Because that
// state is static and outlives a single test, SetUp runs in a fixed order: base fixture, input
// method reset, UI start, then the queue and the pending sound are cleared before the recording
// player is set. Time is never real: tests hand Update absolute seconds, and fades and key tracks
// measure from the moment they were started.
class KvUI_ServicesTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        plat::testing::ResetImm();
        StartUi();
        // Starting the UI may queue events of its own; dropping them lets CountQueued begin from
        // zero.
        KvUI_GFCManager::ClearEventQueue();
        // A sound an earlier test requested and never played would play in this one's first frame.
        KvUI_GFCManager::SetPendingSound(-1);
        Played().clear();
        KvUI_GFCManager::SetSoundPlayer(&RecordSound);
    }
    void TearDown() override
    {
        UiTest::TearDown();
        plat::testing::ResetImm();
    }
    // Returns a borrowed pointer looked up by handle. The registry holds the reference that keeps
    // the window alive, so the pointer is good only while the window stays registered.
    TestWindow* AddWindow(int32_t iLayer = 2)
    {
        TestWindow* pkWindow = new TestWindow;
        const int32_t iHandle = KvUI_GFCManager::RegisterControl(pkWindow, iLayer);
        // Gives up the reference from new. This has to follow RegisterControl, since before it
        // this is the sole reference and the window would be destroyed.
        pkWindow->Release();
        return Window(iHandle);
    }
    // Walks the queue, a map from posting key to event. Events remain there after Update until
    // ClearEventQueue, so the counts add up over the whole test unless it clears in between.
    static int CountQueued(int32_t iType)
    {
        int iCount = 0;
        for (const auto& kEntry : KvUI_GFCManager::GetEventQueue())
            iCount += kEntry.second->m_iType == iType ? 1 : 0;
        return iCount;
    }
};

TEST_F(KvUI_ServicesTest, AFadeOutCoversTheScreenAndAFadeInFromItsColourRemovesTheWindow)
{
    // Sets the frame time the fade will start from. With a length of 1 second, 10.5 is then its
    // middle and 11.0 its end.
    KvUI_GFCManager::Update(10.0f);
    KvUI_GFCManager::StartScreenFadeOut(0, 1.0f);
    KvUI_WindowCtrl* pkFade = KvUI_GFCManager::GetFadeWindow();
    ASSERT_NE(pkFade, nullptr);
    EXPECT_EQ(pkFade->GetWidth(), 800);
    EXPECT_EQ(pkFade->GetHeight(), 600);
    // Starts at -1, which is no layer, so a lookup that writes nothing cannot pass for a result.
    // The depth output is not wanted and may be null.
    int32_t iLayer = -1;
    KvUI_GFCManager::FindZLayer(pkFade, &iLayer, nullptr);
    EXPECT_EQ(iLayer, 7);
    EXPECT_TRUE(KvUI_GFCManager::IsFading());

    // Alpha is the top byte of the colour: half of 255 gives 127, or 0x7F, while the three colour
    // bytes stay 0 for this kind of fade.
    KvUI_GFCManager::Update(10.5f);
    EXPECT_EQ(pkFade->GetBackgroundColor(), 0x7F000000u); // 127.5 truncated
    KvUI_GFCManager::Update(11.0f);
    EXPECT_EQ(pkFade->GetBackgroundColor(), 0xFF000000u);
    EXPECT_FALSE(KvUI_GFCManager::IsFading());
    EXPECT_EQ(KvUI_GFCManager::GetFadeWindow(), pkFade); // stays, covering the screen

    // The frame time is still 11.0, so this fade runs from 11.0 to 12.0. It reuses the window the
    // fade-out left behind, which is why pkFade can still be read at 11.5.
    KvUI_GFCManager::StartScreenFadeIn(2, 1.0f); // from the last fade-out colour
    EXPECT_EQ(pkFade->GetBackgroundColor(), 0xFF000000u);
    KvUI_GFCManager::Update(11.5f);
    EXPECT_EQ(pkFade->GetBackgroundColor(), 0x7F000000u);
    // The end of a fade-in takes the window away, so pkFade must not be used from here on; the
    // manager is asked again instead.
    KvUI_GFCManager::Update(12.0f);
    EXPECT_EQ(KvUI_GFCManager::GetFadeWindow(), nullptr);

    // A fade of an unknown kind does nothing; a new fade replaces a running one from its own colour.
    KvUI_GFCManager::StartScreenFadeOut(3, 1.0f);
    EXPECT_FALSE(KvUI_GFCManager::IsFading());
    // Starts at 12.0, so the next Update at 12.5 leaves it half way when the fade-in replaces it.
    KvUI_GFCManager::StartScreenFadeOut(1, 1.0f);
    KvUI_GFCManager::Update(12.5f);
    KvUI_GFCManager::StartScreenFadeIn(0, 2.0f);
    // The start call itself sets the colour, with no Update in between: opaque black of kind 0,
    // not the half-covered state that the running fade had reached.
    EXPECT_EQ(KvUI_GFCManager::GetFadeWindow()->GetBackgroundColor(), 0xFF000000u);
}

// Key times are fractions of the duration, and the track is evaluated at t = (now - start) /
// duration.
TEST_F(KvUI_ServicesTest, ColourTrackEdges)
{
    KvUI_ColorKeyTrack kTrack;
    KvUI_ColorKeyTrack::Value kValue;
    bool bFinished = false;
    bool bStarted = false;
    // Without keys there is no value.
    EXPECT_FALSE(kTrack.Evaluate(0.0f, &kValue, &bFinished, &bStarted));
    EXPECT_EQ(kTrack.GetLastValue(), nullptr);
    // Makes room for the indices 0 and 1, so setting key 2 is refused rather than growing the
    // track.
    kTrack.SetKeyCount(2);
    EXPECT_FALSE(kTrack.SetKey(2, 1.0f, 0, 0, 0, 0));
    // With a start at 1.0 and a duration of 2.0, the keys at 0.25 and 0.75 fall at 1.5 and 2.5
    // seconds.
    kTrack.SetKey(0, 0.25f, 0, 0, 0, 0);
    kTrack.SetKey(1, 0.75f, 100, 200, 40, 255);
    kTrack.SetDuration(2.0f);
    kTrack.Start(1.0f);
    EXPECT_FALSE(kTrack.Evaluate(1.0f, &kValue, nullptr, nullptr)); // no finished output
    struct Case
    {
        float fNow;
        float fRed;
        bool bFinished, bStarted;
    } akCases[] = {
        {1.2f, 0.0f, false, false}, // before the first key
        {2.0f, 50.0f, false, true}, // half way between the keys
        {3.0f, 100.0f, true, true}, // past the last key
    };
    // Time 1.2 is t = 0.1, before the first key, and yields that key's value while not yet
    // started. Time 2.0 is t = 0.5, the middle of 0.25 to 0.75, so red is half of 100. Time 3.0 is
    // t = 1, which holds the last key and reports finished.
    for (const Case& kCase : akCases) {
        ASSERT_TRUE(kTrack.Evaluate(kCase.fNow, &kValue, &bFinished, &bStarted));
        EXPECT_FLOAT_EQ(kValue.afComponents[0], kCase.fRed) << kCase.fNow;
        EXPECT_EQ(bFinished, kCase.bFinished) << kCase.fNow;
        EXPECT_EQ(bStarted, kCase.bStarted) << kCase.fNow;
    }
    // (5.0 - 1.0) / 2.0 is exactly 2 passes, and a looping track keeps the fraction alone. That is
    // why it is not finished here, although it was at 3.0 without looping.
    kTrack.SetLoop(true);
    ASSERT_TRUE(kTrack.Evaluate(5.0f, &kValue, &bFinished, &bStarted)); // two passes on: t = 0 again
    EXPECT_FALSE(bFinished);
}

// The windows' blink of a status block: three keys of a colour, half, full and half again, over 2 seconds;
// and the one-float track of the image control's shade.
TEST_F(KvUI_ServicesTest, KeyAnimationsOfFourFloatsAndOfOne)
{
    // Half of 255 and half of 153 (0x99). Components are floats, so the halves stay exact and are
    // not truncated as in a colour word.
    const KvUI_KeyAnimation::Value kHalf{{127.5f, 0.0f, 0.0f, 76.5f}}; // 0x99FF0000 halved
    KvUI_KeyAnimation kBlink;
    kBlink.SetKeyCount(3);
    kBlink.SetKey(0, 0.0f, kHalf);
    kBlink.SetKey(1, 0.5f, 255.0f, 0.0f, 0.0f, 153.0f);
    kBlink.SetKey(2, 1.0f, kHalf);
    // Places the keys at 10, 11 and 12 seconds once the track is started at 10.
    kBlink.SetDuration(2.0f);
    kBlink.Start(10.0f);
    struct Case
    {
        bool bLoop;
        float fNow;
        float fRed, fAlpha;
        bool bFinished;
    } akCases[] = {
        {true, 10.0f, 127.5f, 76.5f, false},   // the first key
        {true, 10.5f, 191.25f, 114.75f, false}, // half way to the full colour
        {true, 11.0f, 255.0f, 153.0f, false},  // the full colour
        {true, 12.0f, 127.5f, 76.5f, false},   // looping: the next pass begins
        {true, 12.5f, 191.25f, 114.75f, false},
        {false, 12.0f, 127.5f, 76.5f, true},   // not looping: the last key, finished
        {false, 15.0f, 127.5f, 76.5f, true},
    };
    // At 10.5, t is 0.25, half way from the first key to the second: red is (127.5 + 255) / 2 =
    // 191.25 and alpha (76.5 + 153) / 2 = 114.75. Looping brings 12.5 back to that same point.
    // SetLoop does not restart the track, so the start of 10.0 holds for the whole table.
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.bLoop << " " << kCase.fNow);
        kBlink.SetLoop(kCase.bLoop);
        KvUI_KeyAnimation::Value kValue;
        // Begins with the opposite of the expected answer, so an Evaluate that left the output
        // untouched would fail the case. The validity flag begins false for the same reason.
        bool bFinished = !kCase.bFinished;
        bool bValid = false;
        ASSERT_TRUE(kBlink.Evaluate(kCase.fNow, &kValue, &bFinished, &bValid));
        EXPECT_FLOAT_EQ(kValue.afComponents[0], kCase.fRed);
        EXPECT_FLOAT_EQ(kValue.afComponents[3], kCase.fAlpha);
        EXPECT_EQ(bFinished, kCase.bFinished);
        EXPECT_TRUE(bValid);
        // The track remembers the value of its latest successful evaluation, and it must equal the
        // output exactly.
        ASSERT_NE(kBlink.GetLastValue(), nullptr);
        EXPECT_EQ(*kBlink.GetLastValue(), kValue);
    }

    KvUI_FloatKeyTrack kShade;
    float fValue = -1.0f;
    bool bFinished = false;
    bool bValid = false;
    EXPECT_FALSE(kShade.Evaluate(0.0f, &fValue, &bFinished, &bValid)); // no keys, no value
    kShade.SetKeyCount(2);
    kShade.SetKey(0, 0.25f, 0.0f);
    kShade.SetKey(1, 1.0f, 1.0f);
    // The start time is set before any duration. Each case below changes the duration alone, and
    // times go on being measured from 10.0.
    kShade.Start(10.0f);
    struct FloatCase
    {
        float fDuration, fNow;
        float fValue;
        bool bFinished, bValid;
    } akFloatCases[] = {
        {4.0f, 10.5f, 0.0f, false, false}, // before the first key: its value, not valid
        {4.0f, 12.5f, 0.5f, false, true},  // t = 0.625: half way
        {4.0f, 14.0f, 1.0f, true, true},   // the end
        {0.0f, 10.0f, 1.0f, true, true},   // no duration: the last key at once
    };
    // With 4 seconds, 10.5 is t = 0.125, below the first key at 0.25. 12.5 is t = 0.625, and
    // (0.625 - 0.25) / 0.75 = 0.5. A duration of 0 must not be divided by: it counts as run out
    // and gives the last key even at the start time.
    for (const FloatCase& kCase : akFloatCases) {
        SCOPED_TRACE(testing::Message() << kCase.fDuration << " " << kCase.fNow);
        kShade.SetDuration(kCase.fDuration);
        ASSERT_TRUE(kShade.Evaluate(kCase.fNow, &fValue, &bFinished, &bValid));
        EXPECT_FLOAT_EQ(fValue, kCase.fValue);
        EXPECT_EQ(bFinished, kCase.bFinished);
        EXPECT_EQ(bValid, kCase.bValid);
        // The single float is kept in component 0 of the same four-float value that the other
        // tracks use.
        EXPECT_FLOAT_EQ(kShade.GetLastValue()->afComponents[0], kCase.fValue);
    }
    // A null value output is refused even though keys exist. The cast gives the null the type of
    // the float output.
    EXPECT_FALSE(kShade.Evaluate(10.0f, static_cast<float*>(nullptr), &bFinished, &bValid));
}

TEST_F(KvUI_ServicesTest, OneUISoundAFrameByPriority)
{
    TestWindow* pkQuiet = AddWindow();
    pkQuiet->m_ucSoundEnabled = 0;
    // The switch must be on here, or the refusals further down could not be told from sound being
    // off altogether.
    KvUI_GFCManager::SetSoundEnabled(true);
    struct Case
    {
        std::vector<int32_t> kRequests;
        std::vector<int32_t> kPlayed;
    } akCases[] = {
        {{1001, 1010}, {1010}}, // 5 then 3: the lower number wins
        {{1010, 1001}, {1010}},
        {{1014, 1015}, {1015}}, // a tie goes to the later one
        {{4242}, {}},           // not in the table
        {{}, {}},
    };
    // Requests compete for one pending slot, and Update plays the winner and empties it. The last
    // two cases show the emptying: after 1015 was played, a frame with an unknown or no request
    // plays nothing. The time stays 1.0 throughout, so playing does not depend on the clock
    // moving.
    for (const Case& kCase : akCases) {
        Played().clear();
        for (int32_t iId : kCase.kRequests)
            KvUI_GFCManager::RequestSound(iId, nullptr);
        KvUI_GFCManager::Update(1.0f);
        EXPECT_EQ(Played(), kCase.kPlayed);
    }
    Played().clear();
    // The quiet flag of the window also covers its child. AddWindow builds no contents here, so
    // the child may be null and the window itself stands in for it.
    EXPECT_EQ(KvUI_GFCManager::RequestSound(1001, pkQuiet->m_pkChild ? pkQuiet->m_pkChild : pkQuiet), 0);
    EXPECT_EQ(KvUI_GFCManager::RequestSound(1001, pkQuiet), 0);
    // The global switch refuses a request even when no control is named whose own flag could
    // matter.
    KvUI_GFCManager::SetSoundEnabled(false);
    EXPECT_EQ(KvUI_GFCManager::RequestSound(1001, nullptr), 0);
    // A refused request must leave nothing pending either, which shows only when the next frame is
    // run.
    KvUI_GFCManager::Update(2.0f);
    EXPECT_TRUE(Played().empty());
}

TEST_F(KvUI_ServicesTest, TheInputMethodThroughTheMainWindow)
{
    HWND hMain = host->WindowManager().GetMainWindow();
    EXPECT_FALSE(KvUI_GFCManager::GetIMEOpenStatus());
    // SwitchIME toggles and returns the new state, so from closed it answers true and then false.
    // Each call queues one event of type 24.
    EXPECT_TRUE(KvUI_GFCManager::SwitchIME());
    EXPECT_TRUE(plat::testing::ImmIsOpen(hMain));
    EXPECT_FALSE(KvUI_GFCManager::SwitchIME());
    EXPECT_EQ(CountQueued(24), 2);

    // Detaching twice and attaching once gives the main window its context back.
    HIMC hOwn = plat::testing::ImmContextOf(hMain);
    KvUI_GFCManager::SetIMEDetached(true);
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), nullptr);
    // The main window has no context by now. If this second detach saved what it finds, null would
    // replace the stored context and the attach below would restore nothing.
    KvUI_GFCManager::SetIMEDetached(true);
    KvUI_GFCManager::SetIMEDetached(false);
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), hOwn);
    // Two events from the switches and three from the calls above; the repeated detach queues one
    // as well, although it changes nothing.
    EXPECT_EQ(CountQueued(24), 5);

    // The failures are logged; the state read is still answered.
    plat::testing::ImmSetFailure(plat::testing::ImmFunction::SetOpenStatus, true);
    KvUI_GFCManager::SwitchIME();
    EXPECT_NE(LastLogLine().find("SwitchIME Error!"), std::string::npos);
    plat::testing::ImmSetFailure(plat::testing::ImmFunction::SetOpenStatus, false);
    // Opened directly in the simulated input method, so the expected answer does not rest on the
    // failed switch before it.
    plat::testing::ImmSetOpen(hMain, true);
    // The context is released after the open state has been read, so the call can log the failure
    // and still return true.
    plat::testing::ImmSetFailure(plat::testing::ImmFunction::ReleaseContext, true);
    EXPECT_TRUE(KvUI_GFCManager::GetIMEOpenStatus());
    EXPECT_NE(LastLogLine().find("GetIMEOpenStatus Error!"), std::string::npos);
    plat::testing::ImmSetFailure(plat::testing::ImmFunction::ReleaseContext, false);

    // A detached context goes back to the main window at shutdown.
    KvUI_GFCManager::SetIMEDetached(true);
    RvUI_InterfaceManager::Shutdown();
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), hOwn);
}

TEST_F(KvUI_ServicesTest, IMENotificationsFromTheMainWindow)
{
    HWND hMain = host->WindowManager().GetMainWindow();
    // Injects a message and runs a frame so that it is delivered before the checks. ASSERT_TRUE
    // leaves only the lambda when it fails; the test itself goes on.
    auto kInject = [&](UINT uiMessage, WPARAM wParam) {
        ASSERT_TRUE(plat::testing::InjectMessage(hMain, uiMessage, wParam, 0));
        host->Frame(0);
    };
    kInject(WM_IME_STARTCOMPOSITION, 0);
    EXPECT_TRUE(KvUI_GFCManager::IsIMEComposing());
    kInject(WM_IME_ENDCOMPOSITION, 0);
    EXPECT_FALSE(KvUI_GFCManager::IsIMEComposing());
    kInject(WM_IME_NOTIFY, IMN_OPENCANDIDATE);
    EXPECT_TRUE(KvUI_GFCManager::IsIMECandidateOpen());
    kInject(WM_IME_NOTIFY, IMN_CLOSECANDIDATE);
    EXPECT_FALSE(KvUI_GFCManager::IsIMECandidateOpen());
    // Clears what the notifications above may have queued, so that the count of 1 belongs to the
    // open-status change alone.
    KvUI_GFCManager::ClearEventQueue();
    kInject(WM_IME_NOTIFY, IMN_SETOPENSTATUS);
    EXPECT_EQ(CountQueued(24), 1);

    // With the system candidate window not allowed the candidate notifications stop at the hook.
    KvUI_GFCManager::SetIMECandidateWindowAllowed(false);
    struct Case
    {
        UINT uiMessage;
        WPARAM wParam;
        bool bPassedOn;
    } akCases[] = {
        {WM_IME_NOTIFY, IMN_OPENCANDIDATE, false},  {WM_IME_NOTIFY, IMN_CHANGECANDIDATE, false},
        {WM_IME_NOTIFY, IMN_CLOSECANDIDATE, false}, {WM_IME_NOTIFY, IMN_SETOPENSTATUS, true},
        {WM_IME_STARTCOMPOSITION, 0, true},         {WM_KEYDOWN, 0, true},
    };
    // Asks the hook directly, where true means the message travels on. Just the three candidate
    // notifications are held back; WM_IME_NOTIFY with IMN_SETOPENSTATUS passes, so the filter has
    // to look at wParam and not at the message alone.
    for (const Case& kCase : akCases)
        EXPECT_EQ(KvUI_GFCManager::OnImeWindowMessage(kCase.uiMessage, kCase.wParam), kCase.bPassedOn) << kCase.wParam;
    // The permission is static state, so it is put back for whatever runs next.
    KvUI_GFCManager::SetIMECandidateWindowAllowed(true);
}

TEST_F(KvUI_ServicesTest, WithoutAWindowManagerNoHookIsInstalled)
{
    // SetUp started the UI with a window manager, so it has to be stopped before it can start
    // again with null in that place.
    RvUI_InterfaceManager::Shutdown();
    RvUI_InterfaceManager::Initialize(&host->Application(), &host->Display(), nullptr, false);
    // The flag may carry over from before, so the test does not assume a value. It sends the
    // message that would flip the flag: end if composing, start if not. An unchanged flag then
    // proves that nobody listened.
    const bool bComposing = KvUI_GFCManager::IsIMEComposing();
    ASSERT_TRUE(plat::testing::InjectMessage(host->WindowManager().GetMainWindow(),
                                             bComposing ? WM_IME_ENDCOMPOSITION : WM_IME_STARTCOMPOSITION, 0, 0));
    host->Frame(0);
    EXPECT_EQ(KvUI_GFCManager::IsIMEComposing(), bComposing);
}

TEST_F(KvUI_ServicesTest, ActivatingWindowsQueuesStateEventsOnChangeOnly)
{
    TestWindow* pkFirst = AddWindow();
    TestWindow* pkSecond = AddWindow();
    KvUI_GFCManager::SetSoundEnabled(true);
    KvUI_GFCManager::SetActiveWindow(pkFirst, true);
    KvUI_GFCManager::SetActiveWindow(pkSecond, true);
    KvUI_GFCManager::Update(1.0f);
    // Two activations in one frame give a single 1001, since a frame plays one sound at most.
    EXPECT_EQ(Played(), std::vector<int32_t>{1001});
    KvUI_GFCManager::ClearEventQueue();
    Played().clear();

    KvUI_GFCManager::SetActiveWindow(pkSecond, true); // already active
    KvUI_GFCManager::Update(2.0f);
    EXPECT_TRUE(KvUI_GFCManager::GetEventQueue().empty());
    EXPECT_TRUE(Played().empty());

    // Passing null takes the active state away without giving it to another window, and this too
    // counts as a change.
    KvUI_GFCManager::SetActiveWindow(nullptr, false);
    int32_t iKey = 0;
    // The cast is unchecked; event type 23 is what marks the entry as a window state event. The
    // search begins at key 0, which works because the queue was cleared after the activations.
    auto* pkEvent = static_cast<KvUI_WindowStateEvent*>(KvUI_GFCManager::FindQueuedEvent(23, 0, &iKey));
    ASSERT_NE(pkEvent, nullptr);
    EXPECT_EQ(pkEvent->m_iSubKind, 2);
    EXPECT_EQ(pkEvent->m_iWindowHandle, 0);
    // Slot 4 carries the handle of the window that was active before, while m_iWindowHandle names
    // the new one and is 0 for none.
    EXPECT_EQ(pkEvent->m_aiValues[4], pkSecond->GetHandle());
}

TEST_F(KvUI_ServicesTest, TwoModalWindowsBlockTheOthersUntilTheSecondCloses)
{
    TestWindow* pkOther = AddWindow();
    TestWindow* pkUndimmed = AddWindow();
    pkUndimmed->m_ucDimWhenBlocked = 0;
    TestWindow* pkFirst = AddWindow();
    TestWindow* pkSecond = AddWindow();
    // The flag is read when the window opens, so it is set before OnRestore.
    pkFirst->m_ucOpensModal = 1;
    pkSecond->m_ucOpensModal = 1;
    // Opened ahead of the modal windows, so that it has input to lose when the first of them
    // appears.
    pkOther->OnRestore(nullptr, nullptr);
    pkFirst->OnRestore(nullptr, nullptr);
    EXPECT_TRUE(KvUI_GFCManager::IsModalWindowActive());
    EXPECT_EQ(pkOther->m_ucInputEnabled, 0);
    EXPECT_FALSE(pkOther->AcceptsInput());
    pkSecond->OnRestore(nullptr, nullptr);
    EXPECT_EQ(KvUI_GFCManager::GetModalWindowCount(), 2);
    // A modal window opened on top of another keeps its own input, or neither could be closed by
    // the user.
    EXPECT_EQ(pkSecond->m_ucInputEnabled, 1);

    // Closed in the order of opening, not the reverse. The count goes from 2 to 1, and input must
    // come back at 0, not at the first close.
    pkFirst->Close(nullptr);
    EXPECT_TRUE(KvUI_GFCManager::IsModalWindowActive());
    EXPECT_EQ(pkOther->m_ucInputEnabled, 0); // still blocked by the second
    pkSecond->Close(nullptr);
    EXPECT_FALSE(KvUI_GFCManager::IsModalWindowActive());
    EXPECT_EQ(pkOther->m_ucInputEnabled, 1);
    EXPECT_TRUE(pkOther->AcceptsInput());
    EXPECT_EQ(pkUndimmed->m_ucInputEnabled, 1);
}

TEST_F(KvUI_ServicesTest, HideSetAComesBackExactlyAsItWas)
{
    TestWindow* pkOpen = AddWindow();
    TestWindow* pkHiddenBefore = AddWindow();
    TestWindow* pkClosed = AddWindow();
    TestWindow* pkGroupB = AddWindow();
    // Moves this window from set A, where the others belong by default, to set B.
    pkGroupB->m_ucHideGroup = 1;
    pkOpen->OnRestore(nullptr, nullptr);
    pkHiddenBefore->OnRestore(nullptr, nullptr);
    // Hidden by its own doing. Bringing set A back must not show it, which a plain show of the
    // whole set would do.
    pkHiddenBefore->SetShown(false, true);
    pkClosed->OnRestore(nullptr, nullptr);
    // Opened and then closed, so it gets no record in the set and stays closed afterwards.
    pkClosed->Close(nullptr);
    pkGroupB->OnRestore(nullptr, nullptr);
    // Creates the fade window, which has to stay visible through both sets.
    KvUI_GFCManager::StartScreenFadeOut(0, 1.0f);
    KvUI_WindowCtrl* pkFade = KvUI_GFCManager::GetFadeWindow();

    KvUI_GFCManager::SetAllWindowsHidden(true);
    EXPECT_TRUE(KvUI_GFCManager::IsAllWindowsHidden());
    EXPECT_FALSE(pkOpen->IsVisible());
    EXPECT_TRUE(pkGroupB->IsVisible()); // not of set A
    EXPECT_TRUE(pkFade->IsVisible());   // exempt
    EXPECT_EQ(KvUI_GFCManager::FindHiddenRecord(KvUI_GFCManager::HIDE_SET_A, pkClosed->GetHandle()), nullptr);

    KvUI_GFCManager::SetAllWindowsHidden(false);
    EXPECT_TRUE(pkOpen->IsVisible());
    EXPECT_FALSE(pkHiddenBefore->IsVisible());
    EXPECT_FALSE(pkClosed->IsVisible());
    EXPECT_TRUE(pkClosed->IsClosed());

    // The same round for set B. The visible window of set A serves as the control that must not be
    // touched.
    KvUI_GFCManager::SetGroupWindowsHidden(true);
    EXPECT_FALSE(pkGroupB->IsVisible());
    EXPECT_TRUE(pkOpen->IsVisible());
    EXPECT_TRUE(pkFade->IsVisible());
    KvUI_GFCManager::SetGroupWindowsHidden(false);
    EXPECT_TRUE(pkGroupB->IsVisible());
    // Showing the set again used up its records, so a single restore finds nothing and returns
    // false.
    EXPECT_FALSE(KvUI_GFCManager::RestoreHiddenControl(KvUI_GFCManager::HIDE_SET_B, pkGroupB->GetHandle(), true));
}

TEST_F(KvUI_ServicesTest, TheBalloonStaysOnTheScreen)
{
    KvUI_WindowCtrl* pkBalloon = KvUI_GFCManager::GetBalloonWindow();
    ASSERT_NE(pkBalloon, nullptr);
    EXPECT_TRUE(KvUI_IsKindOf<KvUI_BalloonHelpCtrl>(pkBalloon));
    EXPECT_TRUE(pkBalloon->IsClosed()); // built and closed at start
    int32_t iLayer = -1;
    KvUI_GFCManager::FindZLayer(pkBalloon, &iLayer, nullptr);
    EXPECT_EQ(iLayer, 4);
    TestWindow* pkOwner = AddWindow();
    // The owner's top edge at 500 is what the third case below measures from.
    pkOwner->SetPlacement(0x4, 100, 500, 200, 80);
    pkBalloon->OnRestore(nullptr, nullptr);
    pkBalloon->SetSize(120, 40, false);
    KvUI_GFCManager::SetPopupOwner(pkOwner);
    struct Case
    {
        int iCursorX, iCursorY;
        int x, y;
    } akCases[] = {
        {200, 300, 220, 320}, // beside the cursor
        {760, 300, 680, 320}, // near the right edge: ends at x = 800
        {200, 560, 220, 460}, // past the bottom: above the owner (500 - 40)
        {200, 20, 220, 40},
    };
    // The balloon goes 20 right of and 20 below the cursor. At x = 760 it would end at 780 + 120 =
    // 900, so it moves to 800 - 120 = 680. At y = 560 it would end at 580 + 40 = 620, past 600, so
    // it flips above the owner instead of being pushed up to the edge.
    for (const Case& kCase : akCases) {
        host->Move(kCase.iCursorX, kCase.iCursorY);
        KvUI_GFCManager::PlaceBalloonHelp();
        EXPECT_EQ(pkBalloon->GetRect().left, kCase.x) << kCase.iCursorX << "," << kCase.iCursorY;
        EXPECT_EQ(pkBalloon->GetRect().top, kCase.y) << kCase.iCursorX << "," << kCase.iCursorY;
    }
    // Closing the popup of another control changes nothing; of the owner, closes the balloon.
    EXPECT_FALSE(KvUI_GFCManager::ClosePopupOf(pkOwner->m_pkChild ? pkOwner->m_pkChild : pkBalloon));
    // Works because the refused call before it left both the owner and the balloon in place.
    EXPECT_TRUE(KvUI_GFCManager::ClosePopupOf(pkOwner));
    EXPECT_TRUE(pkBalloon->IsClosed());
    EXPECT_EQ(KvUI_GFCManager::GetPopupOwner(), nullptr);
    // The balloon stays through the hide sets.
    KvUI_GFCManager::SetAllWindowsHidden(true);
    EXPECT_EQ(KvUI_GFCManager::FindHiddenRecord(KvUI_GFCManager::HIDE_SET_A, pkBalloon->GetHandle()), nullptr);
    KvUI_GFCManager::SetAllWindowsHidden(false);
}

} // namespace
} // namespace ui_test

namespace ui_test {

// A task may ask for a fade before the UI manager has started (or after it ended): nothing is built.
TEST(KvUI_ServicesWithoutManager, AFadeBeforeTheManagerStartsIsIgnored)
{
    // No fixture is used, so this test does not start the UI. A length of 0 and one of 2 seconds
    // are both tried, since neither may touch a window that was never built.
    KvUI_GFCManager::StartScreenFadeIn(0, 0.0f);
    KvUI_GFCManager::StartScreenFadeOut(0, 2.0f);
    EXPECT_FALSE(KvUI_GFCManager::IsFading());
}

} // namespace ui_test
