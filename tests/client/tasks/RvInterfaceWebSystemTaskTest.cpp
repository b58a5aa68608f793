// The account web page task and the side strip 377 together: the authentication page opened with the account
// in a form POST (escaped, never in the address), the strip following the site's colour, the moon and the clock,
// its buttons hiding the page or ending the task, the hold group raised and lowered once each, and the chat window
// docked beside the page while it shows.

#include "tests/client/tasks/DialogTaskFixture.h"
#include "tests/client/tasks/OwnPlayerStandIn.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Chat.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_WebSystem.h"
#include "client/app/OptionFiles.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/app/OptionStore.h"
#include "client/app/RvHostedWebPage.h"
#include "client/app/RvInGameWebPage.h"
#include "client/app/RvTaskMessage142.h"
#include "client/app/RvUserInfoTask.h"
#include "client/graphics/KvWorldClock.h"
#include "client/tasks/RvInterfaceWebSystemTask.h"
#include "platform/testing/browser.h"
#include "platform/testing/png.h"
#include "platform/testing/wininet.h"
#include "platform/windowing/Display.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <string>
#include <vector>

namespace window_test {
namespace {

constexpr int32_t WEB_TASK = RvInterfaceWebSystemTask::TYPE_ID;
// The title strip's first button, minimise (the window's title command 0).
constexpr int32_t WEB_MINIMIZE = 0;

class RecordingWebPage : public RvInGameWebPage
{
public:
    bool Open(const std::string& kAddress, const std::string& kPostBody, int iX, int iY, int iWidth,
              int iHeight) override
    {
        calls.push_back("Open " + kAddress + " " + std::to_string(iX) + "," + std::to_string(iY) + " " +
                        std::to_string(iWidth) + "x" + std::to_string(iHeight));
        body = kPostBody;
        location = kAddress;
        open = true;
        return true;
    }
    void Close() override { calls.push_back("Close"); open = false; }
    void Show(bool bShow) override { calls.push_back(bShow ? "Show" : "Hide"); shown = bShow; }
    void GoBack() override { calls.push_back("Back"); }
    void GoForward() override { calls.push_back("Forward"); }
    void Refresh() override { calls.push_back("Refresh"); }
    bool IsOpen() const override { return open; }
    bool IsShown() const override { return shown; }
    std::string GetLocation() const override { return location; }
    std::string GetCookies() const override { return cookies; }

    std::vector<std::string> calls;
    std::string body;
    std::string location;
    std::string cookies;
    bool open = false;
    bool shown = false;
};

class NamedOwnPlayer : public OwnPlayerStandIn
{
public:
    const char* GetPlayerName() const override { return "アリス&Bob"; }
};

// A task of the hold group, run by the game process manager.
class WebHeldStandIn : public RvTask
{
public:
    explicit WebHeldStandIn(int32_t iType) { SetTypeId(iType); }
    bool Update() override { return true; }
};

class WebSystemTask : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        kTypes.insert({WEB_TASK, RvUserInfoTask::TYPE_ID, RV_TASK_TYPE_PLAYER_INFO});
        return kTypes;
    }
    void SetUp() override
    {
        DialogTaskTest::SetUp();
        RvInGameWebPage::Install(&m_kPage);
        GetInsideOptions().Set(RvInterfaceWebSystemTask::SITE_SETTING, "https://account.example.test/site/");
        SetMoonPhase(6);
        SetTimeOfDay(21 * 60 + 7.5f);
    }
    void TearDown() override
    {
        DialogTaskTest::TearDown();
        RvInGameWebPage::Install(nullptr);
        GetInsideOptions().Set(RvInterfaceWebSystemTask::SITE_SETTING, "");
    }
    void StartWithImages()
    {
        BitmapFontImages();
        Image(62339, 24, 24, 0xFF406080u);
        Image(62340, 24, 24, 0xFF804060u);
        Image(62484, 96, 32, 0xFF2F6F4Fu);
        Image(62485, 290, 130, 0xFF12303Cu);
        Image(62138, 24 * 32, 24, 0xFFE0E0A0u);
        for (int32_t i = 62277; i <= 62280; ++i)
            Image(i, 32, 32, 0xFFFF4040u);
        StartGame();
    }
    void OpenPage()
    {
        if (!m_pkProc)
            StartWithImages();
        RvUserInfoTask* pkUser = AddTask(new RvUserInfoTask, RvUserInfoTask::RUN_ORDER);
        pkUser->SetWorldId(3);
        Post(new RvTaskMessage142("player one", "p&ss=wörd"), RvUserInfoTask::TYPE_ID);
        AddTask(new NamedOwnPlayer, 8);
        Settle();
        Request(new RvTaskMessage(RV_TMES_OPEN_PROCESS, RV_INTERFACE_WEB_SYSTEM, 0));
        m_pkFrame = WindowById<RvUI_Window_WebSystem>(RV_WINDOW_WEB_SYSTEM);
    }
    RvTask* Task() const { return Tasks()->FindTask(WEB_TASK); }
    // The hold group's tasks under the game process manager.
    void StartHeldTasks()
    {
        for (int32_t iType : RvInterfaceWebSystemTask::HOLD_TYPES) {
            const std::string kName = "Held" + std::to_string(iType);
            ASSERT_TRUE(m_pkProc->RegisterProcess(new WebHeldStandIn(iType), kName.c_str(), 200, 0.0f, true, true));
        }
        Settle();
    }
    // How many of the hold group's tasks are paused.
    int Held() const
    {
        int iPaused = 0;
        for (int32_t iType : RvInterfaceWebSystemTask::HOLD_TYPES)
            if (RvTask* pkTask = Tasks()->FindTask(iType))
                iPaused += pkTask->IsPaused() ? 1 : 0;
        return iPaused;
    }

    RecordingWebPage m_kPage;
    RvUI_Window_WebSystem* m_pkFrame = nullptr;
};

TEST_F(WebSystemTask, TheAccountPageOpensWithTheCredentialsInAnEscapedFormBody)
{
    OpenPage();
    ASSERT_NE(Task(), nullptr);
    ASSERT_NE(m_pkFrame, nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_WEB_SYSTEM), KvUI_WindowCtrl::STATE_NORMAL);
    int iWidth = 0, iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    ASSERT_GE(m_kPage.calls.size(), 2u);
    EXPECT_EQ(m_kPage.calls[0], "Open https://account.example.test/site/index/auth 0,0 " + std::to_string(iWidth - 50) +
                                    "x" + std::to_string(iHeight - 150));
    EXPECT_EQ(m_kPage.calls[1], "Show");
    // Every value escaped: the password's & and = cannot add or change a field.
    EXPECT_EQ(m_kPage.body, "user_id=player%20one&user_password=p%26ss%3Dw%C3%B6rd"
                            "&character_name=%E3%82%A2%E3%83%AA%E3%82%B9%26Bob&world_id=3");
    EXPECT_EQ(m_kPage.location.find("ss"), std::string::npos);
    // The strip: both marks hidden, the moon (phase 6 shown as 12) and the clock.
    Frame();
    EXPECT_FALSE(m_pkFrame->GetPanelParts().markIcons[0]->IsVisible());
    EXPECT_FALSE(m_pkFrame->GetPanelParts().markIcons[1]->IsVisible());
    EXPECT_EQ(GString(m_pkFrame->GetPanelParts().moonText->GetText().c_str()).ToUtf8(), "6/8 MOON");
    EXPECT_EQ(m_pkFrame->GetPanelParts().moonImage->GetImageOrigin().x, -24 * 12);
    EXPECT_EQ(GString(m_pkFrame->GetPanelParts().clockText->GetText().c_str()).ToUtf8(), "21:07");
    SaveScreen("RvInterfaceWebSystemTask-open");
}

// The page over the system browser's stand-in, against an https site of the test's own (its certificate trusted
// as the site's): the login posted over the secure connection, the site's redirect followed, the page drawn at the
// screen's top left over the game's screen with the strip beside it, and the site's colour in the strip.
TEST_F(WebSystemTask, TheAccountPageIsDrawnOverTheScreenBesideTheStrip)
{
    for (const char* pcName : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(pcName);
    plat::testing::ResetBrowser();
    plat::testing::ResetInternet();
    talveri::test::HttpTestServer kSite(talveri::test::HttpTestServer::Tls::On);
    ASSERT_TRUE(kSite.Running());
    plat::testing::SetBrowserAuthorities(kSite.CertificateFile());
    talveri::test::HttpTestRoute kLogin;
    kLogin.status = 303;
    kLogin.headers = {"Location: /site/mypage", "Set-Cookie: layout_color=pink; Path=/"};
    kSite.SetRoute("/site/index/auth", kLogin);
    talveri::test::ScratchFolder kFolder;
    const std::vector<uint32_t> kRed(32 * 24, 0xFFE02020u);
    ASSERT_TRUE(plat::testing::WritePng((kFolder / "mark.png").c_str(), 32, 24, kRed.data()));
    talveri::test::HttpTestRoute kMark;
    kMark.body = kFolder.Read("mark.png");
    kSite.SetRoute("/site/mark.png", kMark);
    talveri::test::HttpTestRoute kPage;
    kPage.body = "<html><body bgcolor=\"#F4F8FF\"><h1>My page</h1><p>Welcome back, <b>Alice</b>. "
                 "<a href=\"shop\">To the shop</a></p><p><img src=\"mark.png\" alt=\"mark\"></p></body></html>";
    kSite.SetRoute("/site/mypage", kPage);
    const std::string kBase = "https://127.0.0.1:" + std::to_string(kSite.Port()) + "/site/";
    GetInsideOptions().Set(RvInterfaceWebSystemTask::SITE_SETTING, kBase.c_str());
    RvInGameWebPage::Install(&RvHostedWebPage::Program());

    OpenPage();
    ASSERT_NE(m_pkFrame, nullptr);
    const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto Loaded = [] {
        const std::vector<plat::testing::BrowserRecord> kBrowsers = plat::testing::CreatedBrowsers();
        return !kBrowsers.empty() && !kBrowsers.back().loads.empty();
    };
    while (!Loaded() && std::chrono::steady_clock::now() < kDeadline) {
        Frame(0.05);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(Loaded());
    const plat::testing::BrowserLoad kLoad = plat::testing::CreatedBrowsers().back().loads.back();
    EXPECT_EQ(kLoad.address, kBase + "mypage");
    EXPECT_EQ(kLoad.status, 200);
    EXPECT_TRUE(kLoad.shown);
    EXPECT_EQ(kLoad.images, 1);
    const std::vector<talveri::test::HttpTestRequest> kRequests = kSite.Requests();
    ASSERT_GE(kRequests.size(), 3u);
    EXPECT_EQ(kRequests[0].method, "POST");
    EXPECT_EQ(kRequests[0].path, "/site/index/auth");
    EXPECT_EQ(kRequests[0].body, "user_id=player%20one&user_password=p%26ss%3Dw%C3%B6rd"
                                 "&character_name=%E3%82%A2%E3%83%AA%E3%82%B9%26Bob&world_id=3");
    EXPECT_EQ(kRequests[1].path, "/site/mypage");
    EXPECT_EQ(kRequests[1].cookie, "layout_color=pink");
    // The site's colour reaches the strip.
    Frame(0.6);
    EXPECT_EQ(m_pkFrame->GetPanelParts().clockText->GetColor(), 0xFF98246Au);

    // The screen as the player sees it: the page stands over the game's screen where the task placed it.
    host->Frame(0);
    GBitmap* pkScreen = ShownScreen();
    ASSERT_NE(pkScreen, nullptr);
    const int iWidth = pkScreen->GetWidth(), iHeight = pkScreen->GetHeight();
    const std::vector<uint32_t> kUnder(pkScreen->GetPixels(), pkScreen->GetPixels() + size_t(iWidth) * iHeight);
    std::vector<uint32_t> kShown = kUnder;
    plat::display::CoverWithChildren(nullptr, kShown.data(), iWidth, iHeight);
    std::error_code kError;
    std::filesystem::create_directories(ScreensFolder(), kError);
    EXPECT_TRUE(plat::testing::WritePng((ScreensFolder() + "/RvInterfaceWebSystemTask-page.png").c_str(), iWidth,
                                        iHeight, kShown.data()));
    const auto At = [&](const std::vector<uint32_t>& kPixels, int iX, int iY) {
        return kPixels[size_t(iY) * size_t(iWidth) + size_t(iX)];
    };
    // Inside the page's place (50 narrower, 150 shorter than the screen): its background, its text and its
    // image; outside it, the screen as it was (the strip's right edge, the bottom where the chat docks).
    const int iPageRight = iWidth - 50, iPageBottom = iHeight - 150;
    EXPECT_EQ(At(kShown, 2, 2), 0xFFF4F8FFu);
    EXPECT_EQ(At(kShown, iPageRight - 1, iPageBottom - 1), 0xFFF4F8FFu);
    int iInk = 0, iRed = 0, iLink = 0;
    for (int iY = 0; iY < iPageBottom; ++iY)
        for (int iX = 0; iX < iPageRight; ++iX) {
            const uint32_t uiP = At(kShown, iX, iY);
            iRed += uiP == 0xFFE02020u ? 1 : 0;
            iInk += ((uiP >> 16 & 0xFF) + (uiP >> 8 & 0xFF) + (uiP & 0xFF)) < 200 ? 1 : 0;
            iLink += (uiP & 0xFF) > 200 && (uiP >> 16 & 0xFF) < 60 && (uiP >> 8 & 0xFF) < 60 ? 1 : 0;
        }
    EXPECT_EQ(iRed, 32 * 24);
    EXPECT_GT(iInk, 300);
    EXPECT_GT(iLink, 60);
    int iChanged = 0;
    for (int iY = 0; iY < iHeight; ++iY)
        for (int iX = 0; iX < iWidth; ++iX)
            if ((iX >= iPageRight || iY >= iPageBottom) && At(kShown, iX, iY) != At(kUnder, iX, iY))
                ++iChanged;
    EXPECT_EQ(iChanged, 0);
    // The strip's close button ends the task and closes the page: nothing stands over the screen any more.
    ASSERT_TRUE(Click("WebSystem/Close"));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_FALSE(RvHostedWebPage::Program().IsOpen());
    std::vector<uint32_t> kAfter = kUnder;
    plat::display::CoverWithChildren(nullptr, kAfter.data(), iWidth, iHeight);
    EXPECT_EQ(kAfter, kUnder);
    RvHostedWebPage::Program().Close();
    plat::testing::ResetBrowser();
    plat::testing::ResetInternet();
}

TEST_F(WebSystemTask, TheSiteAddressSettingMustBeAPlainHttpsAddress)
{
    struct Case
    {
        const char* pcBase;
        const char* pcAddress;
    };
    const Case akCases[] = {
        {"https://a.test", "https://a.test/index/auth"},
        {"https://a.test/b/", "https://a.test/b/index/auth"},
        {"http://a.test", ""},              // not HTTPS
        {"https://a.test/?next=", ""},      // a query would take the path
        {"https://a.test/#", ""},           // so would a fragment
        {"https://evil@a.test", ""},        // credentials in the address
        {"https://a.test/x y", ""},         // blanks
        {"https://", ""},
        {"", ""},
    };
    for (const Case& c : akCases)
        EXPECT_EQ(RvInterfaceWebSystemTask::AuthAddress(c.pcBase), c.pcAddress) << c.pcBase;
    // A refused setting opens no page.
    GetInsideOptions().Set(RvInterfaceWebSystemTask::SITE_SETTING, "http://account.example.test");
    OpenPage();
    ASSERT_FALSE(m_kPage.calls.empty());
    EXPECT_EQ(m_kPage.calls[0], "Show");
    EXPECT_FALSE(m_kPage.open);
}

TEST_F(WebSystemTask, TheSiteColourAndTheIndicatorsReachTheStrip)
{
    OpenPage();
    ASSERT_NE(m_pkFrame, nullptr);
    struct Case
    {
        const char* pcCookies;
        uint32_t uiColour;
    };
    const Case akCases[] = {
        {"a=1; layout_color=blue; b=2", 0xFF4E90AAu},
        {"layout_color=white", 0xFFC4C4C4u},
        {"layout_color=pink;", 0xFF98246Au},
        {"layout_color=green", 0xFF5F9939u},
        {"other=1", 0xFF5F9939u}, // no value: unchanged
    };
    for (const Case& c : akCases) {
        m_kPage.cookies = c.pcCookies;
        Frame(0.6);
        EXPECT_EQ(m_pkFrame->GetPanelParts().clockText->GetColor(), c.uiColour) << c.pcCookies;
    }
    // A page of another site is not read.
    m_kPage.location = "https://elsewhere.test/";
    m_kPage.cookies = "layout_color=pink";
    Frame(0.6);
    EXPECT_EQ(m_pkFrame->GetPanelParts().clockText->GetColor(), 0xFF5F9939u);
    // Indicators.
    Post(new RvTaskMessage(971, 5, 0), WEB_TASK);
    Post(new RvTaskMessage(972, 0, 0), WEB_TASK);
    Run();
    EXPECT_TRUE(m_pkFrame->GetPanelParts().markIcons[0]->IsVisible());
    EXPECT_FALSE(m_pkFrame->GetPanelParts().markIcons[1]->IsVisible());
    // The moon moves on and the clock follows.
    SetMoonPhase(8);
    SetTimeOfDay(5 * 60 + 3);
    Frame();
    EXPECT_EQ(GString(m_pkFrame->GetPanelParts().moonText->GetText().c_str()).ToUtf8(), "FULLMOON");
    EXPECT_EQ(GString(m_pkFrame->GetPanelParts().clockText->GetText().c_str()).ToUtf8(), "05:03");
}

TEST_F(WebSystemTask, TheStripsButtonsDriveThePageAndTheHoldGroupIsRaisedAndLoweredOnce)
{
    StartWithImages();
    StartHeldTasks();
    ASSERT_EQ(Held(), 0);
    OpenPage();
    ASSERT_NE(m_pkFrame, nullptr);
    // While the page shows, the nine tasks are held.
    EXPECT_EQ(Held(), 9);
    m_kPage.calls.clear();
    // The three commands: back, forward, reload.
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(Click("WebSystem/Command" + std::to_string(c)));
    Run();
    EXPECT_EQ(m_kPage.calls, (std::vector<std::string>{"Back", "Forward", "Refresh"}));
    // Another screen takes over (985): the strip minimises, the page hides, the hold is lowered.
    m_kPage.calls.clear();
    Post(new RvTaskMessage(985), WEB_TASK);
    Run();
    EXPECT_EQ(StateOf(RV_WINDOW_WEB_SYSTEM), KvUI_WindowCtrl::STATE_MINIMIZED);
    EXPECT_EQ(m_kPage.calls, (std::vector<std::string>{"Hide"}));
    EXPECT_EQ(Held(), 0);
    // The minimised strip's icon shows the page again.
    RvTaskMessage956* pkIcon = new RvTaskMessage956(0, 0, 1, GCD(m_pkFrame->GetHandle(), GCD::KIND_MINIMIZED_ICON), GCD(), 0);
    Post(pkIcon, WEB_TASK);
    Run();
    EXPECT_EQ(m_kPage.calls.back(), "Show");
    EXPECT_EQ(Held(), 9);
    // The close button ends the task; the page closes and the hold is not lowered a second time.
    m_pkFrame->OnRestore(nullptr, nullptr);
    Settle();
    ASSERT_TRUE(Click("WebSystem/Close"));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_WEB_SYSTEM), KvUI_WindowCtrl::STATE_CLOSED);
    EXPECT_EQ(m_kPage.calls.back(), "Close");
    EXPECT_EQ(Held(), 0);
}

TEST_F(WebSystemTask, TheChatWindowIsDockedWhileThePageShowsAndPutBackWhenItHides)
{
    GfcTexts({{31000, "一般"}, {31001, "叫ぶ"}, {31002, "仲間"}, {31003, "クラン"}, {31004, "耳打ち"}});
    StartWithImages();
    auto* pkChat = KvUI_Cast<RvUI_Window_Chat>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Chat::WINDOW_ID)));
    ASSERT_NE(pkChat, nullptr);
    pkChat->MoveTo(40, 300);
    Frame();
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // Docked: along the bottom of the screen, left of the 290-pixel strip, 150 high, fixed.
    auto ExpectDocked = [&](const char* pcWhy) {
        EXPECT_EQ(pkChat->IsDocked(), 1) << pcWhy;
        EXPECT_EQ(pkChat->GetPosition(false).x, 0) << pcWhy;
        EXPECT_EQ(pkChat->GetPosition(false).y, iScreenHeight - 150) << pcWhy;
        EXPECT_EQ(pkChat->GetWidth(), iScreenWidth - 290) << pcWhy;
        EXPECT_EQ(pkChat->GetHeight(), 150) << pcWhy;
        EXPECT_FALSE(pkChat->IsMovable()) << pcWhy;
    };
    auto ExpectUndocked = [&](const char* pcWhy) {
        EXPECT_EQ(pkChat->IsDocked(), 0) << pcWhy;
        EXPECT_EQ(pkChat->GetPosition(false).x, 40) << pcWhy;
        EXPECT_EQ(pkChat->GetPosition(false).y, 300) << pcWhy;
        EXPECT_EQ(pkChat->GetWidth(), 436) << pcWhy;
        EXPECT_EQ(pkChat->GetHeight(), 152) << pcWhy;
        EXPECT_TRUE(pkChat->IsMovable()) << pcWhy;
    };
    OpenPage();
    ASSERT_NE(m_pkFrame, nullptr);
    ExpectDocked("the page opened");
    SaveScreen("RvInterfaceWebSystemTask-docked");
    // The strip's icon asks for the page while it shows: the chat stays docked and keeps its old place.
    const GCD kIcon(m_pkFrame->GetHandle(), GCD::KIND_MINIMIZED_ICON);
    Post(new RvTaskMessage956(0, 0, 1, kIcon, GCD(), 0), WEB_TASK);
    Run();
    ExpectDocked("shown again");
    // The strip's title command 0 (its minimise button, hidden while the page shows) hides the page: the chat goes
    // back.
    Post(new RvTaskMessage(RvTaskMessage957::CODE, WEB_MINIMIZE, RvUI_Window_WebSystem::TYPE_TITLE_BUTTON), WEB_TASK);
    Run();
    ExpectUndocked("the page hidden");
    Post(new RvTaskMessage956(0, 0, 1, kIcon, GCD(), 0), WEB_TASK);
    Run();
    ExpectDocked("the page shown again");
    // Ending the task puts it back as well.
    ASSERT_TRUE(Click("WebSystem/Close"));
    Run();
    EXPECT_EQ(Task(), nullptr);
    ExpectUndocked("the task ended");
}

TEST_F(WebSystemTask, AMinimisedChatWindowIsShownDockedAndMinimisedAgainAfterwards)
{
    GfcTexts({{31000, "一般"}, {31001, "叫ぶ"}, {31002, "仲間"}, {31003, "クラン"}, {31004, "耳打ち"}});
    StartWithImages();
    auto* pkChat = KvUI_Cast<RvUI_Window_Chat>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Chat::WINDOW_ID)));
    ASSERT_NE(pkChat, nullptr);
    pkChat->MoveTo(60, 200);
    pkChat->Minimize(nullptr);
    Frame();
    ASSERT_TRUE(pkChat->IsMinimized());
    OpenPage();
    EXPECT_EQ(pkChat->IsDocked(), 1);
    EXPECT_EQ(pkChat->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
    Post(new RvTaskMessage(RvTaskMessage957::CODE, WEB_MINIMIZE, RvUI_Window_WebSystem::TYPE_TITLE_BUTTON), WEB_TASK);
    Run();
    EXPECT_EQ(pkChat->IsDocked(), 0);
    EXPECT_TRUE(pkChat->IsMinimized());
    pkChat->OnRestore(nullptr, nullptr);
    EXPECT_EQ(pkChat->GetPosition(false).x, 60);
    EXPECT_EQ(pkChat->GetPosition(false).y, 200);
}

} // namespace
} // namespace window_test
