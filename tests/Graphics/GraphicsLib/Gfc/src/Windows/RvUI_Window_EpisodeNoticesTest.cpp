// The episode title (window 216), the completion and failure notices (217, 219) and the NPC talk strip (218):
// their sequences on the UI's frame time, the places and alphas the Parts give at each stage, and the close
// request that fades a window out before it closes.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AnnounceEP.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AnnounceEPComp.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AnnounceEPFail.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AnnounceNPC.h"
#include "client/game/RvCoomon.h"

namespace window_test {
namespace {

namespace ra = rvui_announce;

// Frames of the UI for so many seconds.
void RunFor(WindowTest& kTest, double dSeconds, double dStep = 0.05)
{
    for (double d = 0.0; d < dSeconds - 1e-6; d += dStep)
        kTest.Frame(dStep);
}

int Alpha(const GLabelCtrl* pkLabel)
{
    return static_cast<int>(ra::GetTextColor(pkLabel) >> 24);
}

void PrepareNotices(WindowTest& kTest)
{
    kTest.ClientTexts({{21000, "エピソードクリア！"}});
    kTest.Image(62150, 64, 64, 0xFF4A8A6Au);
}

void FillEpisodeTitle(WindowTest& kTest, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_AnnounceEP>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetUpperText("第一話");
        pkWindow->SetLowerText("目覚めの街と失われた鍵");
        pkWindow->OnRestore(nullptr, nullptr);
        RunFor(kTest, 6.0); // the texts held between the bars
    }
}

void FillEpisodeComplete(WindowTest& kTest, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_AnnounceEPComp>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetText("エピソードクリア！", 3.0f);
        RunFor(kTest, 1.0);
    }
}

void FillEpisodeFail(WindowTest& kTest, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_AnnounceEPFail>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetText("エピソード失敗……", 4.0f);
        RunFor(kTest, 1.5);
    }
}

void FillNpcTalk(WindowTest& kTest, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_AnnounceNPC>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetText("港の番人", "よく来たな。\nこの先は魔物が出る、気をつけて進め。", 62150, 5.0f);
        RunFor(kTest, 1.0);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_AnnounceEP, &PrepareNotices, &FillEpisodeTitle);
WINDOW_SCREEN_SAMPLE(RvUI_Window_AnnounceEPComp, &PrepareNotices, &FillEpisodeComplete);
WINDOW_SCREEN_SAMPLE(RvUI_Window_AnnounceEPFail, &PrepareNotices, &FillEpisodeFail);
WINDOW_SCREEN_SAMPLE(RvUI_Window_AnnounceNPC, &PrepareNotices, &FillNpcTalk);

class EpisodeNotices : public WindowTest
{
protected:
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }
    template <class Window> Window* OpenNotice(int32_t iWindowId)
    {
        if (!Started()) {
            PrepareNotices(*this);
            for (const char* pc : {"RvUI_Window_AnnounceEP", "RvUI_Window_AnnounceEPComp", "RvUI_Window_AnnounceEPFail",
                                   "RvUI_Window_AnnounceNPC"})
                RegisterListedWindow(pc);
        }
        return KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
    static GPoint At(const GCtrl* pkControl) { return {pkControl->GetRect().left, pkControl->GetRect().top}; }
};

TEST_F(EpisodeNotices, TheTitlePlaysItsElevenSecondsBetweenTheBarsAndClosesItself)
{
    auto* pkWindow = OpenNotice<RvUI_Window_AnnounceEP>(RV_WINDOW_ANNOUNCE_EP);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetFirstText("第一話");
    pkWindow->SetSecondText("目覚めの街");
    // 1080 x 0.13 = 140.4: bars of 1920 x 140.
    EXPECT_EQ(pkWindow->GetBar(0)->GetWidth(), 1920);
    EXPECT_EQ(pkWindow->GetBar(0)->GetHeight(), 140);
    EXPECT_EQ(TextOf("AnnounceEP/TopBar/Upper"), "第一話");
    EXPECT_EQ(TextOf("AnnounceEP/TopBar/UpperShade"), "第一話");
    EXPECT_EQ(TextOf("AnnounceEP/BottomBar/Lower"), "目覚めの街");
    EXPECT_EQ(At(pkWindow), (GPoint{0, 0}));

    struct Stage
    {
        double dAt; // seconds after the first frame
        int32_t iState;
    } akStages[] = {
        {0.75, RvUI_Window_AnnounceEP::STATE_BARS_IN},  {2.0, RvUI_Window_AnnounceEP::STATE_TEXTS_IN},
        {6.0, RvUI_Window_AnnounceEP::STATE_HOLD},      {8.0, RvUI_Window_AnnounceEP::STATE_TEXTS_OUT},
        {10.0, RvUI_Window_AnnounceEP::STATE_BARS_OUT}, {11.5, RvUI_Window_AnnounceEP::STATE_DONE},
    };
    // The text helpers set the texts and then open it; the first frame puts everything at its start.
    pkWindow->OnRestore(nullptr, nullptr);
    Frame(0.05);
    EXPECT_EQ(At(pkWindow->GetBar(0)), (GPoint{0, -140}));
    EXPECT_EQ(At(pkWindow->GetBar(1)), (GPoint{0, 1080}));
    double dNow = 0.0;
    for (const Stage& kStage : akStages) {
        RunFor(*this, kStage.dAt - dNow);
        dNow = kStage.dAt;
        SCOPED_TRACE(kStage.dAt);
        EXPECT_EQ(pkWindow->GetAnnounceState(), kStage.iState);
        if (kStage.iState == RvUI_Window_AnnounceEP::STATE_BARS_IN) {
            // Half of the 1.5 s slide: the bars have come 70 of their 140 pixels in.
            EXPECT_NEAR(pkWindow->GetBar(0)->GetRect().top, -70, 3);
            EXPECT_NEAR(pkWindow->GetBar(1)->GetRect().top, 1080 - 70, 3);
        }
        if (kStage.iState == RvUI_Window_AnnounceEP::STATE_HOLD) {
            EXPECT_EQ(At(pkWindow->GetBar(0)), (GPoint{0, 0}));
            EXPECT_EQ(At(pkWindow->GetBar(1)), (GPoint{0, 1080 - 140}));
            EXPECT_EQ(pkWindow->GetUpperLabel(0)->GetRect().left, 36);
            EXPECT_EQ(Alpha(pkWindow->GetUpperLabel(1)), 255);
            EXPECT_EQ(Alpha(pkWindow->GetLowerLabel(1)), 255);
            // The white lower text has risen its 50 pixels; grey and white colours keep their own.
            EXPECT_EQ(pkWindow->GetLowerLabel(1)->GetRect().top, 0);
            EXPECT_EQ(ra::GetTextColor(pkWindow->GetUpperLabel(0)) & 0xFFFFFFu, 0x808080u);
            EXPECT_EQ(ra::GetTextColor(pkWindow->GetUpperLabel(1)) & 0xFFFFFFu, 0xFFFFFFu);
            EXPECT_TRUE(pkWindow->IsOpen());
        }
    }
    EXPECT_TRUE(pkWindow->IsClosed());
}

TEST_F(EpisodeNotices, OpeningTheTitleAgainRestartsItFromOutsideTheScreen)
{
    auto* pkWindow = OpenNotice<RvUI_Window_AnnounceEP>(RV_WINDOW_ANNOUNCE_EP);
    ASSERT_NE(pkWindow, nullptr);
    RunFor(*this, 3.0);
    ASSERT_EQ(pkWindow->GetAnnounceState(), RvUI_Window_AnnounceEP::STATE_TEXTS_IN);
    pkWindow->OnRestore(nullptr, nullptr);
    EXPECT_EQ(pkWindow->GetAnnounceState(), RvUI_Window_AnnounceEP::STATE_BEGIN);
    Frame(0.05);
    EXPECT_EQ(pkWindow->GetAnnounceState(), RvUI_Window_AnnounceEP::STATE_BARS_IN);
    EXPECT_EQ(pkWindow->GetBar(0)->GetRect().top, -140);
    EXPECT_EQ(Alpha(pkWindow->GetUpperLabel(1)), 0);
}

TEST_F(EpisodeNotices, TheCompletionNoticeOpensFadesAndClosesAsTheHelperOpensIt)
{
    OpenNotice<RvUI_Window_AnnounceEPComp>(RV_WINDOW_ANNOUNCE_EP_COMP);
    Close(RV_WINDOW_ANNOUNCE_EP_COMP);
    RunFor(*this, 3.0); // the close request's fade ends the earlier opening
    // The helper opens it with client text 21000 for 3 seconds.
    ASSERT_TRUE(RvCoomon::OpenEpisodeCompleteAnnounce());
    auto* pkWindow =
        KvUI_Cast<RvUI_Window_AnnounceEPComp>(WindowOf(RvUI_InterfaceManager::GetWindow(RV_WINDOW_ANNOUNCE_EP_COMP)));
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->IsOpen());
    EXPECT_EQ(TextOf("AnnounceEPComp/Text"), "エピソードクリア！");
    EXPECT_EQ(TextOf("AnnounceEPComp/Shade"), "エピソードクリア！");
    Frame(0.05);
    // Widening: a 40-pixel strip centred on the screen.
    Frame(0.075);
    EXPECT_EQ(pkWindow->GetHeight(), 40);
    EXPECT_NEAR(pkWindow->GetWidth(), 960, 20);
    EXPECT_EQ(pkWindow->GetRect().left, (1920 - pkWindow->GetWidth()) / 2);
    RunFor(*this, 0.55);
    // Open: the whole width, 80 pixels high in the middle of the screen; the copies have met.
    EXPECT_EQ(pkWindow->frameState, RvUI_Window_AnnounceEPComp::FRAME_IDLE);
    EXPECT_EQ(At(pkWindow), (GPoint{0, (1080 - 80) / 2}));
    EXPECT_EQ(pkWindow->GetWidth(), 1920);
    EXPECT_EQ(pkWindow->GetHeight(), 80);
    EXPECT_EQ(pkWindow->labels[0]->GetRect().left, 0);
    EXPECT_EQ(Alpha(pkWindow->labels[1]), 255);
    // The display ends 2.7 s after the text was set, then 2 s of fade.
    RunFor(*this, 2.25);
    EXPECT_EQ(pkWindow->frameState, RvUI_Window_AnnounceEPComp::FRAME_CLOSING);
    EXPECT_TRUE(pkWindow->IsOpen());
    RunFor(*this, 1.0);
    EXPECT_LT(pkWindow->GetDrawColor() >> 24, 160u);
    EXPECT_EQ(pkWindow->labels[1]->GetRect().left, -pkWindow->labels[0]->GetRect().left);
    RunFor(*this, 1.2);
    EXPECT_TRUE(pkWindow->IsClosed());
}

TEST_F(EpisodeNotices, ACloseRequestFadesTheNoticesOutBeforeTheyClose)
{
    struct Case
    {
        int32_t iWindowId;
        double dFade; // seconds from the request to the real close
    } akCases[] = {
        {217, 2.0}, // while it still opens
        {219, 1.0},
        {218, 0.2},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iWindowId);
        KvUI_WindowCtrl* pkWindow = OpenNotice<KvUI_WindowCtrl>(kCase.iWindowId);
        ASSERT_NE(pkWindow, nullptr);
        if (auto* pkFail = KvUI_Cast<RvUI_Window_AnnounceEPFail>(pkWindow))
            pkFail->SetText("失敗", 10.0f);
        Frame(0.05);
        pkWindow->Close(nullptr);
        Frame(0.05); // the fade starts
        RunFor(*this, kCase.dFade - 0.1);
        EXPECT_TRUE(pkWindow->IsOpen());
        RunFor(*this, 0.2);
        EXPECT_TRUE(pkWindow->IsClosed());
    }
}

TEST_F(EpisodeNotices, TheFailureNoticeFadesItsTextInAndOutAndShowsNothingWithoutText)
{
    auto* pkWindow = OpenNotice<RvUI_Window_AnnounceEPFail>(RV_WINDOW_ANNOUNCE_EP_FAIL);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(At(pkWindow), (GPoint{0, (1080 - 80) / 2}));
    // Opened without a text: invisible, the label hidden.
    EXPECT_EQ(pkWindow->GetDrawColor(), 0x00FFFFFFu);
    EXPECT_FALSE(pkWindow->label->IsVisible());
    pkWindow->SetText("エピソード失敗", 3.0f);
    EXPECT_TRUE(pkWindow->label->IsVisible());
    Frame(0.05);
    RunFor(*this, 0.5);
    EXPECT_NEAR(static_cast<int>(pkWindow->GetDrawColor() >> 24), 128, 16);
    RunFor(*this, 1.0);
    EXPECT_EQ(pkWindow->GetDrawColor(), 0xFFFFFFFFu);
    EXPECT_EQ(ra::GetTextColor(pkWindow->label), 0xFFDCFFFFu);
    // Shown until 2 s after the start, then a second of fade.
    RunFor(*this, 1.5);
    EXPECT_TRUE(pkWindow->IsOpen());
    RunFor(*this, 0.6);
    EXPECT_TRUE(pkWindow->IsClosed());
}

TEST_F(EpisodeNotices, TheNpcStripOpensFromItsMiddleAndCyclesEachMessage)
{
    auto* pkWindow = OpenNotice<RvUI_Window_AnnounceNPC>(RV_WINDOW_ANNOUNCE_NPC);
    ASSERT_NE(pkWindow, nullptr);
    const int iTop = static_cast<int>(1080 * 0.06f); // 64
    // The parts by the Part's sums: message at ((1920 - 640) / 2, 64), name 32 left of it and above it, the
    // picture right of the message and vertically centred.
    EXPECT_EQ(At(pkWindow->messageLabel), (GPoint{640, 64}));
    EXPECT_EQ(At(pkWindow->nameLabel), (GPoint{608, 32}));
    EXPECT_EQ(At(pkWindow->picture), (GPoint{640 + 640 + 5, 48}));
    EXPECT_FALSE(pkWindow->messageLabel->IsVisible());
    pkWindow->SetText("港の番人", "気をつけて進め。", -1, 1.0f);
    EXPECT_EQ(pkWindow->picture->GetBitmap(), nullptr);
    Frame(0.02);
    Frame(0.05);
    // Widening: 40 pixels high, 60 below the strip's top.
    EXPECT_EQ(pkWindow->GetHeight(), 40);
    EXPECT_EQ(pkWindow->GetRect().top, 60 + iTop);
    RunFor(*this, 0.2);
    EXPECT_EQ(pkWindow->frameState, RvUI_Window_AnnounceNPC::FRAME_IDLE);
    EXPECT_EQ(At(pkWindow), (GPoint{0, iTop}));
    EXPECT_EQ(pkWindow->GetHeight(), 160);
    EXPECT_TRUE(pkWindow->messageLabel->IsVisible());
    EXPECT_EQ(TextOf("AnnounceNPC/Name"), "港の番人");
    // The message stays until 0.7 s after it was set, then fades out in 0.3 s; the strip stays.
    RunFor(*this, 0.3);
    EXPECT_EQ(ra::GetTextColor(pkWindow->messageLabel), 0xFFDCFFFFu);
    EXPECT_EQ(ra::GetShadowColor(pkWindow->messageLabel), 0xFF808080u);
    RunFor(*this, 0.6);
    EXPECT_EQ(pkWindow->textState, RvUI_Window_AnnounceNPC::TEXT_IDLE);
    EXPECT_EQ(Alpha(pkWindow->messageLabel), 0);
    EXPECT_TRUE(pkWindow->IsOpen());
    // A display of 0.3 s or less: opaque at once and straight into the fade-out; a picture id shows its image.
    pkWindow->SetText("番人", "行け！", 62150, 0.2f);
    EXPECT_NE(pkWindow->picture->GetBitmap(), nullptr);
    Frame(0.05);
    Frame(0.05);
    EXPECT_EQ(pkWindow->textState, RvUI_Window_AnnounceNPC::TEXT_FADING_OUT);
    // A new text during the fade-out starts the cycle again from its fade-in.
    pkWindow->SetText("番人", "待て！", -1, 2.0f);
    Frame(0.05);
    EXPECT_EQ(pkWindow->textState, RvUI_Window_AnnounceNPC::TEXT_FADING_IN);
    EXPECT_EQ(TextOf("AnnounceNPC/Message"), "待て！");
    RunFor(*this, 0.4);
    EXPECT_EQ(Alpha(pkWindow->messageLabel), 255);
}

} // namespace
} // namespace window_test
