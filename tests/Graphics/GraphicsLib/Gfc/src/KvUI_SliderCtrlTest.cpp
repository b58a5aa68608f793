// The client's slider: its ranges and ticks as the windows build them, and one type-12 event with its
// address per position change.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

namespace ui_test {
namespace {

// Builds sliders, changes them by direct calls and by simulated mouse input, and reads the outcome
// back from the slider and from the event queue of KvUI_GFCManager. The fixture starts the UI
// before each test, and its helper filters that shared queue for position events. Because the
// queue also holds whatever the setup posted, a test clears it right before the changes it wants
// to count.
class KvUI_SliderCtrlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
    }
    // Returns the values in the queue's own order, so a test can compare the sequence as well as
    // the set. The checks inside are EXPECT, since a fatal ASSERT cannot be used in a function
    // that returns a value.
    std::vector<int32_t> QueuedPositions(const GCD& kGCD) const
    {
        std::vector<int32_t> kPositions;
        for (const auto& kEntry : KvUI_GFCManager::GetEventQueue())
            if (kEntry.second->m_iType == 12) {
                // The type number is the only guide to the event's class here, so the cast must
                // stay behind the test for 12.
                const auto* pkEvent = static_cast<const KvUI_ValueEvent*>(kEntry.second);
                EXPECT_EQ(pkEvent->m_kGCD.m_iKind, 18);
                EXPECT_EQ(pkEvent->m_kGCD.m_iWindowHandle, kGCD.m_iWindowHandle);
                kPositions.push_back(pkEvent->m_iValue);
            }
        return kPositions;
    }
};

TEST_F(KvUI_SliderCtrlTest, RangesValuesAndTicksAsTheWindowsBuildThem)
{
    const struct
    {
        KvUI_SliderCtrl* pkSlider;
        GRange kRange;
        int32_t iValue;
        std::vector<int32_t> kTicks;
    } akCases[] = {
        {new KvUI_SliderCtrl(), GRange{0, 100}, 50, {1, 100}},                           // the registry's default
        {new KvUI_SliderCtrl(GRange{0, 4}, 2, true, 0x400000, 0, 0), GRange{0, 4}, 2, {1, 4}}, // five option steps
        {new KvUI_SliderCtrl(GRange{0, 255}, 128, false, 0x400000, 0, 0), GRange{0, 255}, 128, {}}, // emblem colour
        {new KvUI_SliderCtrl(false, 0x400000, 0, 0), GRange{0, 100}, 50, {}},             // no steps
    };
    for (const auto& kCase : akCases) {
        EXPECT_EQ(kCase.pkSlider->GetRange().first, kCase.kRange.first);
        EXPECT_EQ(kCase.pkSlider->GetRange().last, kCase.kRange.last);
        EXPECT_EQ(kCase.pkSlider->GetValue(), kCase.iValue);
        EXPECT_EQ(kCase.pkSlider->GetGCD().m_iKind, 18);
        // Fatal on a mismatch, because the loop below indexes the slider's ticks by the expected
        // count.
        ASSERT_EQ(kCase.pkSlider->GetTickCount(), static_cast<int>(kCase.kTicks.size()));
        for (size_t i = 0; i < kCase.kTicks.size(); ++i)
            EXPECT_EQ(kCase.pkSlider->GetTickItem(static_cast<int>(i))->position, kCase.kTicks[i]);
        if (kCase.kTicks.size() == 2) {
            EXPECT_EQ(kCase.pkSlider->GetTickItem(0)->type, -2);
            EXPECT_EQ(kCase.pkSlider->GetTickItem(0)->tickFlags, 1u);
            EXPECT_EQ(kCase.pkSlider->GetTickItem(1)->type, -1);
            EXPECT_EQ(kCase.pkSlider->GetTickItem(1)->word2, 1);
            EXPECT_EQ(kCase.pkSlider->GetTickItem(1)->tickFlags, 0x81u);
        }
        kCase.pkSlider->Release();
    }
}

TEST_F(KvUI_SliderCtrlTest, EveryPositionChangeQueuesOneEvent)
{
    TestWindow* pkWindow = new TestWindow();
    const int32_t iWindow = KvUI_GFCManager::RegisterControl(pkWindow, 2);
    pkWindow->Release();
    KvUI_SliderCtrl* pkSlider = new KvUI_SliderCtrl(GRange{0, 255}, 128, false, 0x400000, 0, 0);
    // The slider's address must name the window before any change, as QueuedPositions compares the
    // handle in each event with it.
    pkSlider->GetGCD().m_iWindowHandle = iWindow;
    pkSlider->SetPlacement(0, 20, 20, 150, 16);
    pkWindow->AddChild(pkSlider);
    pkSlider->Release();
    KvUI_GFCManager::ClearEventQueue();

    // Starting from 128, 300 is held at 255 and -4 at 0, so the four calls are four real changes.
    for (int32_t iValue : {129, 130, 300, -4})
        pkSlider->SetValue(iValue);
    pkSlider->SetValue(0); // no change, no event
    EXPECT_EQ(QueuedPositions(pkSlider->GetGCD()), (std::vector<int32_t>{129, 130, 255, 0}));

    // Dragging the grip: one event per position it passes.
    KvUI_GFCManager::ClearEventQueue();
    // The grip rectangle is relative to the slider, so the screen origin is added before the host
    // gets the point. The value is 0 here, which leaves room to drag right.
    const GRect kGrip = pkSlider->GetGripRect();
    const GPoint kOrigin = pkSlider->GetScreenOrigin();
    const int iY = kOrigin.y + kGrip.top + kGrip.Height() / 2;
    int iX = kOrigin.x + kGrip.left + kGrip.Width() / 2;
    host->Press(iX, iY);
    for (int i = 0; i < 3; ++i)
        host->Move(iX += 10, iY);
    host->Release(iX, iY);
    const std::vector<int32_t> kDragged = QueuedPositions(pkSlider->GetGCD());
    // back() on an empty vector is undefined, hence the fatal check first.
    ASSERT_FALSE(kDragged.empty());
    EXPECT_EQ(kDragged.back(), pkSlider->GetValue());
    // A drag to the right may skip positions but must not repeat one or step back.
    for (size_t i = 1; i < kDragged.size(); ++i)
        EXPECT_GT(kDragged[i], kDragged[i - 1]);
}

} // namespace
} // namespace ui_test
