// What the client program's set-up installs beside its tasks: the in-game web page, hosted over the system
// web-browser control, which the web-system task opens, steers and closes.

#include "client/TalveriClient/TalveriClientTasks.h"

#include "client/app/RvInGameWebPage.h"
#include "platform/testing/browser.h"

#include <gtest/gtest.h>

#include <string>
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

} // namespace talvericlienttasks_test
