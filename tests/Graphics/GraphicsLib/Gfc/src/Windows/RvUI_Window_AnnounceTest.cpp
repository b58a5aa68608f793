// The cut-in announcement (ids 202 and 203): the key animations' interpolation, the mirrored timing of the picture,
// the text and the fade, restarting, and the window's registrations with the animation manager.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/KeyAnimation.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Announce.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"

namespace window_test {
namespace {

void PrepareCutIn(WindowTest& kTest)
{
    // Pictures of the ".dds" folder: drawn by the host as their outlined stand-ins.
    kTest.PlaceholderSize(RvUI_Window_Announce::IMAGE_PICTURE_202, 512, 64);
    kTest.PlaceholderSize(RvUI_Window_Announce::IMAGE_PICTURE_203, 512, 64);
}

void FillCutIn(WindowTest& kTest, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Announce>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetText(u"交渉成立！");
        pkWindow->Play();
        // Held in the middle at full strength.
        for (int i = 0; i < 20; ++i)
            kTest.Frame(0.05);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Announce, &PrepareCutIn, &FillCutIn);

TEST(KeyAnimation, KeysAreLinearWithTruncatedIntegerSlopes)
{
    IntKeyAnimation kInt;
    kInt.SetDuration(1.0f);
    kInt.SetKeyCount(2);
    kInt.SetKey(0, 0.0f, 0);
    kInt.SetKey(1, 0.3f, 10);
    kInt.SetKey(2, 0.5f, 99); // outside the count: ignored
    kInt.Start(10.0f);
    struct Case
    {
        float fAt;
        int32_t iValue;
        bool bFinished;
    };
    // The slope 33.3 is cut to 33 before it is used: 33 x 0.15 = 4.95 gives 4.
    const Case akCases[] = {
        {9.0f, 0, false}, {10.0f, 0, false}, {10.15f, 4, false}, {10.3f, 10, true}, {11.0f, 10, true}};
    for (const Case& k : akCases) {
        EXPECT_EQ(kInt.Evaluate(k.fAt), k.bFinished) << k.fAt;
        ASSERT_NE(kInt.GetLastValue(), nullptr);
        EXPECT_EQ(*kInt.GetLastValue(), k.iValue) << k.fAt;
    }
    FloatKeyAnimation kFloat;
    kFloat.SetKeyCount(3);
    kFloat.SetKey(0, 0.0f, 1.0f);
    kFloat.SetKey(1, 0.6f, 1.0f);
    kFloat.SetKey(2, 1.0f, 0.0f);
    kFloat.SetDuration(2.0f);
    kFloat.Start(0.0f);
    EXPECT_FALSE(kFloat.Evaluate(1.6f));
    EXPECT_NEAR(*kFloat.GetLastValue(), 0.5f, 1e-5f);
    // A looping animation wraps its fraction and never finishes; a duration of 0 gives the last key.
    kFloat.SetLoop(true);
    EXPECT_FALSE(kFloat.Evaluate(3.6f));
    EXPECT_NEAR(*kFloat.GetLastValue(), 0.5f, 1e-4f);
    kFloat.SetLoop(false);
    kFloat.SetDuration(0.0f);
    EXPECT_TRUE(kFloat.Evaluate(0.1f));
    EXPECT_EQ(*kFloat.GetLastValue(), 0.0f);
}

class CutInWindow : public WindowTest
{
protected:
    int ScreenWidth() const override { return 1024; }
    int ScreenHeight() const override { return 768; }

    RvUI_Window_Announce* OpenCutIn(int32_t iWindowId)
    {
        if (!Started()) {
            PrepareCutIn(*this);
            RegisterListedWindow("RvUI_Window_Announce");
        }
        return KvUI_Cast<RvUI_Window_Announce>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
    static int32_t Registrations(const KvUI_AnimationClient* pkClient)
    {
        int32_t iCount = 0;
        const KvUI_AnimationManager* pkManager = KvUI_AnimationManager::GetInstance();
        for (const auto* pkList : {&pkManager->GetActive(), &pkManager->GetPending()})
            for (const KvUI_AnimationManager::AnimationEntry* pkEntry : *pkList)
                if (pkEntry->pkClient == pkClient && !pkEntry->bRemoved)
                    iCount += pkEntry->iCount;
        return iCount;
    }
};

TEST_F(CutInWindow, TheTwoIdsMirrorThePictureTheTextAndTheDrift)
{
    struct Case
    {
        int32_t iId;
        int32_t iSign; // +1: picture from the left, text from the right, drift to the left
    };
    for (const Case& kCase : {Case{202, 1}, Case{203, -1}}) {
        SCOPED_TRACE(kCase.iId);
        RvUI_Window_Announce* pkWindow = OpenCutIn(kCase.iId);
        ASSERT_NE(pkWindow, nullptr);
        EXPECT_EQ(pkWindow->GetMode(), kCase.iId - 201);
        // The screen's width by the picture's height.
        ASSERT_NE(pkWindow->GetPicture(), nullptr);
        EXPECT_EQ(pkWindow->GetPicture()->GetHeight(), 64);
        EXPECT_EQ(pkWindow->GetWidth(), 1024);
        EXPECT_EQ(pkWindow->GetHeight(), 64);
        pkWindow->SetText(u"仲魔になりたそうにこちらを見ている");
        const int32_t w = pkWindow->MeasureText().width;
        ASSERT_GT(w, 0);
        EXPECT_EQ(pkWindow->GetLabel()->GetRect().top, (64 - pkWindow->GetLabel()->GetHeight()) / 2);
        EXPECT_EQ(pkWindow->GetLabel()->GetWidth(), w);
        const int32_t c = (1024 - w) / 2;
        const float t0 = KvUI_GFCManager::GetFrameTime();
        pkWindow->Play();
        struct Step
        {
            float fAt;
            int32_t iText;
            int32_t iPicture;
            float fAlpha;
        };
        const Step akSteps[] = {
            {0.0f, kCase.iSign * 1024, -kCase.iSign * 1024, 1.0f}, // both enter from the edges
            {0.15f, c, 0, 1.0f},                                   // in place after 0.15 s
            {1.5f, c, 0, 1.0f},                                    // held until 1.5 s
            {2.0f, c - kCase.iSign * 10, 0, 0.5f},                 // drifting and fading
            {2.5f, c - kCase.iSign * 20, 0, 0.0f},                 // 20 pixels on, transparent
        };
        for (const Step& k : akSteps) {
            pkWindow->Animate(t0 + k.fAt);
            EXPECT_NEAR(pkWindow->GetLabel()->GetRect().left, k.iText, 1) << k.fAt;
            EXPECT_EQ(pkWindow->GetPictureX(), k.iPicture) << k.fAt;
            EXPECT_NEAR(pkWindow->GetAlpha(), k.fAlpha, 0.01f) << k.fAt;
        }
        EXPECT_EQ(rvui_announce::GetTextColor(pkWindow->GetLabel()), 0x00FFFFFFu);
        EXPECT_FALSE(pkWindow->IsPlaying());
        EXPECT_EQ(pkWindow->GetRegistrations(), 0);
        Close(kCase.iId);
    }
}

TEST_F(CutInWindow, PlayingAgainRestartsWithoutExtraRegistrations)
{
    RvUI_Window_Announce* pkWindow = OpenCutIn(202);
    ASSERT_NE(pkWindow, nullptr);
    // Before any text the width is 0, so the text settles at the middle of the window.
    pkWindow->Play();
    EXPECT_EQ(pkWindow->GetRegistrations(), 3);
    const float t0 = KvUI_GFCManager::GetFrameTime();
    pkWindow->Animate(t0 + 0.5f);
    EXPECT_EQ(pkWindow->GetLabel()->GetRect().left, 512);
    // The picture is in place (its animation is gone); the second call restarts all three from their first keys.
    EXPECT_EQ(pkWindow->GetRegistrations(), 2);
    Frame();
    pkWindow->Play();
    Frame();
    EXPECT_EQ(pkWindow->GetRegistrations(), 3);
    EXPECT_EQ(Registrations(pkWindow), 3);
    // Frames run it to the end: nothing stays registered, and the window stays open, invisible.
    for (int i = 0; i < 200; ++i)
        Frame(0.02);
    EXPECT_FALSE(pkWindow->IsPlaying());
    EXPECT_EQ(Registrations(pkWindow), 0);
    EXPECT_EQ(pkWindow->GetAlpha(), 0.0f);
    EXPECT_EQ(pkWindow->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
    // The label answers to its control address kind.
    EXPECT_EQ(pkWindow->GetControlByGCD(GCD(pkWindow->GetHandle(), KvUI_LabelCtrl::GCD_KIND)), pkWindow->GetLabel());
}

TEST_F(CutInWindow, TheLineFadesAwayInAWindowThatIsNotTheActiveOne)
{
    // In play the cut-ins are never the active window: the field's other windows are. The line must still fade.
    RvUI_Window_Announce* pkWindow = OpenCutIn(202);
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_NE(OpenCutIn(203), nullptr);
    ASSERT_FALSE(pkWindow->GetLabel()->GetCtrlFlags() & GFC_CF_WINDOWACTIVE);
    pkWindow->SetText(u"なあ、ちょっと話をしないか？");
    pkWindow->Play();
    const auto LitPixels = [&] {
        Frame();
        GBitmap* pkScreen = ShownScreen();
        // The label is a child of the window, which is a child of the screen.
        GRect kArea = pkWindow->GetLabel()->GetRect();
        kArea = kArea.Offset(pkWindow->GetRect().left, pkWindow->GetRect().top);
        int iLit = 0;
        for (int y = std::max(0, kArea.top); y <= std::min(pkScreen->GetHeight() - 1, kArea.bottom); ++y)
            for (int x = std::max(0, kArea.left); x <= std::min(pkScreen->GetWidth() - 1, kArea.right); ++x) {
                const GColor c = pkScreen->GetPixels()[static_cast<size_t>(y) * pkScreen->GetWidth() + x];
                iLit += ((c >> 16) & 0xFF) > 0x80 && ((c >> 8) & 0xFF) > 0x80 && (c & 0xFF) > 0x80;
            }
        return iLit;
    };
    for (int i = 0; i < 30; ++i)
        Frame(0.02);
    EXPECT_GT(LitPixels(), 50);
    for (int i = 0; i < 150; ++i)
        Frame(0.02);
    EXPECT_EQ(pkWindow->GetAlpha(), 0.0f);
    EXPECT_EQ(LitPixels(), 0) << SaveScreen("cut-in-faded-in-an-inactive-window");
}

} // namespace
} // namespace window_test
