// The cut-scenes' windows as the client gives them: a movie's message goes to announcement window 212 (made when it
// is not there) and shows as the window's two lines; a window that is not an announcement window is none; the event
// balloon opens window 200, takes its anchor and text, and closes again; without the provider a line is not shown.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Announce2.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SpeechBalloon.h"
#include "client/graphics/KvCutSceneWindows.h"
#include "client/tasks/RvCutSceneWindowsOfUi.h"

namespace window_test {
namespace {

class CutSceneWindowsOfUi : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        RegisterListedWindow("RvUI_Window_Announce2");
        RegisterListedWindow("RvUI_Window_SpeechBalloon");
        Start();
        RvCutSceneWindowsOfUi::Install(true);
    }
    void TearDown() override
    {
        RvCutSceneWindowsOfUi::Install(false);
        WindowTest::TearDown();
    }
};

TEST_F(CutSceneWindowsOfUi, AMessageGoesToWindow212AndTheBalloonToWindow200)
{
    ASSERT_EQ(RvUI_InterfaceManager::GetWindow(212), 0);
    // Looking without making finds nothing; the movie's look makes the window.
    EXPECT_EQ(FindAnnounceWindow("test", 212, false), nullptr);
    KvAnnounceLines* pkLines = FindAnnounceWindow("test", 212, true);
    ASSERT_NE(pkLines, nullptr);
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(212);
    auto* pkWindow = KvUI_Cast<RvUI_Window_Announce2>(KvUI_GFCManager::GetWindowCtrl(iHandle));
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_GT(pkLines->AddMessage("費用 300\n成功率 80%", 0xFFDCFFFFu, 0.0f), 0);
    Frame();
    // Window 212 splits the message into its upper and lower line.
    ASSERT_EQ(pkWindow->GetLines().size(), 2u);
    const std::string kDump = Host().Dump(pkWindow);
    EXPECT_NE(kDump.find("\"費用 300\""), std::string::npos) << kDump;
    EXPECT_NE(kDump.find("\"成功率 80%\""), std::string::npos) << kDump;
    pkLines->ClearMessages();
    EXPECT_TRUE(pkWindow->GetLines().empty());
    // A window id that is not an announcement window gives none.
    EXPECT_EQ(FindAnnounceWindow("test", 200, true), nullptr);
    RvUI_InterfaceManager::CloseWindow(200, nullptr);

    KvSpeechBalloon* pkBalloon = OpenBalloonWindow("test");
    ASSERT_NE(pkBalloon, nullptr);
    auto* pkBalloonWindow = KvUI_Cast<RvUI_Window_SpeechBalloon>(
        KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(RvUI_Window_SpeechBalloon::WINDOW_ID)));
    ASSERT_NE(pkBalloonWindow, nullptr);
    pkBalloon->SetAnchor(400, 300, true);
    pkBalloon->SetMode(1);
    pkBalloon->SetText(u"こんにちは", true);
    Frame();
    EXPECT_FALSE(pkBalloonWindow->IsClosed(true));
    EXPECT_NE(Host().Dump(pkBalloonWindow).find("こんにちは"), std::string::npos) << Host().Dump(pkBalloonWindow);
    CloseBalloonWindow();
    Frame();
    const int32_t iBalloon = RvUI_InterfaceManager::GetWindow(RvUI_Window_SpeechBalloon::WINDOW_ID);
    KvUI_WindowCtrl* pkAfter = iBalloon ? KvUI_GFCManager::GetWindowCtrl(iBalloon) : nullptr;
    EXPECT_TRUE(!pkAfter || pkAfter->IsClosed(true));

    // Without the client's provider the cut-scene finds no window.
    RvCutSceneWindowsOfUi::Install(false);
    EXPECT_EQ(FindAnnounceWindow("test", 212, true), nullptr);
}

} // namespace
} // namespace window_test
