// What the client program's set-up installs beside its tasks: the in-game web page, hosted over the system
// web-browser control, which the web-system task opens, steers and closes.

#include "client/TalveriClient/TalveriClientTasks.h"

#include "client/app/RvInGameWebPage.h"
#include "client/tasks/RvInterfaceWebSystemTask.h"
#include "platform/testing/browser.h"
#include "platform/testing/wininet.h"
#include "tests/support/HttpTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace talvericlienttasks_test {

TEST(TalveriClientTasksTest, TheSetUpInstallsTheInGameWebPageOverTheBrowserControl)
{
    plat::testing::ResetBrowser();
    RvInGameWebPage::Install(nullptr);
    RegisterClientTasks();
    RvInGameWebPage* pkPage = RvInGameWebPage::Get();
    ASSERT_NE(pkPage, nullptr);
    EXPECT_FALSE(pkPage->IsOpen());

    // A form POST: the address holds no credential, the body goes as the control's post data.
    const std::string kAddress = "https://account.example/index/auth";
    const std::string kBody = "user_id=kai&user_password=p%26w&character_name=Kai&world_id=3";
    ASSERT_TRUE(pkPage->Open(kAddress, kBody, 0, 0, 750, 450));
    EXPECT_TRUE(pkPage->IsOpen());
    EXPECT_TRUE(pkPage->IsShown());
    EXPECT_EQ(pkPage->GetLocation(), kAddress);
    std::vector<plat::testing::BrowserRecord> kBrowsers = plat::testing::CreatedBrowsers();
    ASSERT_EQ(kBrowsers.size(), 1u);
    ASSERT_EQ(kBrowsers[0].navigations, std::vector<std::string>{kAddress});
    EXPECT_EQ(kBrowsers[0].postData, std::vector<std::string>{kBody});
    EXPECT_EQ(kBrowsers[0].headers,
              std::vector<std::string>{"Content-Type: application/x-www-form-urlencoded\r\n"});

    // The frame's buttons: hide, back, forward, reload; then the task closes it.
    pkPage->Show(false);
    EXPECT_FALSE(pkPage->IsShown());
    pkPage->Show(true);
    pkPage->GoBack();
    pkPage->GoForward();
    pkPage->Refresh();
    EXPECT_EQ(pkPage->GetCookies(), "");
    pkPage->Close();
    EXPECT_FALSE(pkPage->IsOpen());
    kBrowsers = plat::testing::CreatedBrowsers();
    ASSERT_EQ(kBrowsers.size(), 1u);
    const std::vector<std::string> kTail(kBrowsers[0].calls.end() - 3, kBrowsers[0].calls.end());
    EXPECT_EQ(kTail, (std::vector<std::string>{"GoBack", "GoForward", "Refresh"}));
    EXPECT_EQ(kBrowsers[0].references, 0) << "the control is released with its host";
    plat::testing::ResetBrowser();
}

// The account site answered by the tests' loopback server: the page posts the login as given and lands where the
// site's answer leads; the colour the site keeps in its cookie reaches the web-system task's colour choice.
TEST(TalveriClientTasksTest, TheInGameWebPagePostsTheLoginAndReadsTheSitesLayoutColour)
{
    for (const char* pcName : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(pcName);
    plat::testing::ResetBrowser();
    plat::testing::ResetInternet();
    talveri::test::HttpTestServer kSite;
    ASSERT_TRUE(kSite.Running());
    talveri::test::HttpTestRoute kLogin;
    kLogin.status = 303;
    kLogin.headers = {"Location: /mypage", "Set-Cookie: layout_color=blue; Path=/"};
    kSite.SetRoute("/index/auth", kLogin);
    talveri::test::HttpTestRoute kPage;
    kPage.body = "<html><title>My page</title></html>";
    kSite.SetRoute("/mypage", kPage);
    RvInGameWebPage::Install(nullptr);
    RegisterClientTasks();
    RvInGameWebPage* pkPage = RvInGameWebPage::Get();
    ASSERT_NE(pkPage, nullptr);
    const std::string kBase = "http://127.0.0.1:" + std::to_string(kSite.Port());
    const std::string kBody = "user_id=kai&user_password=p%26w&character_name=%E3%82%AB%E3%82%A4&world_id=3";
    ASSERT_TRUE(pkPage->Open(kBase + "/index/auth", kBody, 0, 0, 750, 450));
    const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pkPage->GetLocation() != kBase + "/mypage" && std::chrono::steady_clock::now() < kDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(pkPage->GetLocation(), kBase + "/mypage");
    const std::vector<talveri::test::HttpTestRequest> kRequests = kSite.Requests();
    ASSERT_EQ(kRequests.size(), 2u);
    EXPECT_EQ(kRequests[0].method, "POST");
    EXPECT_EQ(kRequests[0].path, "/index/auth");
    EXPECT_EQ(kRequests[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(kRequests[0].body, kBody);
    EXPECT_EQ(kRequests[1].method, "GET");
    EXPECT_EQ(kRequests[1].body, "");
    EXPECT_EQ(pkPage->GetCookies(), "layout_color=blue");
    EXPECT_EQ(RvInterfaceWebSystemTask::LayoutColourOf(pkPage->GetCookies()), 1);
    pkPage->Close();
    plat::testing::ResetBrowser();
    plat::testing::ResetInternet();
}

} // namespace talvericlienttasks_test
