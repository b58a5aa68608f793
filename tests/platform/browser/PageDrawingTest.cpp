// The web-browser stand-in drawing the pages it loads where its host window stands (the tests' loopback server as
// the site): the page's background, a heading larger than the paragraph under it, a link blue and underlined, a
// PNG and a JPEG image in their places, a click giving it the focus, the wheel scrolling within the page, a hidden host drawing nothing, and a
// page too large to read shown empty with a line in the log; an https page loaded only from a peer whose
// certificate the authorities vouch for.

#include <atlhost.h>
#include <exdisp.h>

#include "platform/browser/PageDocument.h"
#include "platform/browser/PageView.h"
#include "platform/testing/browser.h"
#include "platform/testing/png.h"
#include "platform/testing/windowing.h"
#include "platform/testing/wininet.h"
#include "platform/windowing/Display.h"
#include "tests/support/HttpTestServer.h"
#include "tests/platform/browser/PageImages.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace page_drawing_test {
namespace {

namespace steer = plat::testing;

constexpr const char* BROWSER_ID = "{8856F961-340A-11D0-A96B-00C04FD705A2}";
constexpr uint32_t GAME = 0xFF203040u;       // what the window under the page shows
constexpr uint32_t BACKGROUND = 0xFFFFF0C0u; // the page's own background
constexpr int LEFT = 40, TOP = 30, WIDTH = 400, HEIGHT = 300;
constexpr int FRAME_WIDTH = 640, FRAME_HEIGHT = 480;

struct Rgb
{
    int r, g, b;
};
Rgb Split(uint32_t p)
{
    return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
}

class PageDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        steer::ResetWindows();
        steer::ResetBrowser();
        steer::ResetInternet();
        ASSERT_TRUE(AtlAxWinInit());
        WNDCLASSA description = {};
        description.lpfnWndProc = DefWindowProcA;
        description.lpszClassName = "PageDrawingGame";
        RegisterClassA(&description);
        m_game = CreateWindowExA(0, "PageDrawingGame", "game", WS_POPUP | WS_VISIBLE, 0, 0, FRAME_WIDTH, FRAME_HEIGHT,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_game, nullptr);
        // The page as the client places it: a host window over the game's window.
        m_host = CreateWindowExA(0, CAXWIN_CLASSNAME, BROWSER_ID, WS_CHILD | WS_VISIBLE, LEFT, TOP, WIDTH, HEIGHT,
                                 m_game, nullptr, nullptr, nullptr);
        ASSERT_NE(m_host, nullptr);
        const UINT message = RegisterWindowMessageA(ATL_GETCONTROL_MESSAGE);
        IUnknown* control = reinterpret_cast<IUnknown*>(SendMessageA(m_host, message, 0, 0));
        ASSERT_NE(control, nullptr);
        ASSERT_EQ(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&m_browser)), S_OK);
    }
    void TearDown() override
    {
        if (m_browser)
            m_browser->Release();
        if (m_host)
            DestroyWindow(m_host);
        if (m_game)
            DestroyWindow(m_game);
        steer::ResetBrowser();
        steer::ResetInternet();
        steer::ResetWindows();
    }
    // Navigates and waits until the load has ended (the loads counted so far + 1).
    bool Load(const std::string& address)
    {
        const size_t before = Loads().size();
        const std::u16string wide(address.begin(), address.end());
        BSTR text = SysAllocString(wide.c_str());
        VARIANT empty;
        VariantInit(&empty);
        const bool navigated = m_browser->Navigate(text, &empty, &empty, &empty, &empty) == S_OK;
        SysFreeString(text);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (navigated && std::chrono::steady_clock::now() < deadline) {
            if (Loads().size() > before)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::vector<steer::BrowserLoad> Loads() const
    {
        const auto browsers = steer::CreatedBrowsers();
        return browsers.empty() ? std::vector<steer::BrowserLoad>{} : browsers.back().loads;
    }
    // The game's frame with the page over it.
    std::vector<uint32_t> Frame() const
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT, GAME);
        plat::display::CoverWithChildren(m_game, pixels.data(), FRAME_WIDTH, FRAME_HEIGHT);
        return pixels;
    }
    static void Save(const std::vector<uint32_t>& frame, const std::string& name)
    {
        if (const char* folder = std::getenv("TALVERI_KEEP_SHOTS"))
            steer::WritePng((std::string(folder) + "/" + name + ".png").c_str(), FRAME_WIDTH, FRAME_HEIGHT,
                            frame.data());
    }
    // The rows of the page (frame rows) holding ink of the text: runs of such rows are the lines.
    static std::vector<std::pair<int, int>> InkLines(const std::vector<uint32_t>& frame)
    {
        std::vector<std::pair<int, int>> lines;
        for (int y = TOP; y < TOP + HEIGHT; ++y) {
            bool ink = false;
            for (int x = LEFT; x < LEFT + WIDTH && !ink; ++x) {
                const Rgb c = Split(frame[static_cast<size_t>(y) * FRAME_WIDTH + x]);
                ink = c.r + c.g + c.b < 200 || (c.b > 150 && c.r < 100 && c.g < 100);
            }
            if (ink && !lines.empty() && lines.back().second == y - 1)
                lines.back().second = y;
            else if (ink)
                lines.push_back({y, y});
        }
        return lines;
    }

    HWND m_game = nullptr;
    HWND m_host = nullptr;
    IWebBrowser2* m_browser = nullptr;
};

TEST_F(PageDrawingTest, ThePageItLoadedIsDrawnWhereItsHostStandsAndScrollsWithTheWheel)
{
    talveri::test::ScratchFolder folder;
    talveri::test::HttpTestServer server;
    ASSERT_TRUE(server.Running());
    const std::string site = "http://127.0.0.1:" + std::to_string(server.Port());
    talveri::test::HttpTestRoute page;
    // The heading, a paragraph with a link, a red PNG (relative to the page) and a green JPEG (from the site's
    // root); a script whose text is never shown; then enough paragraphs to scroll.
    page.body = "<!DOCTYPE html><html><head><title>Shop</title><script>document.write('NEVER')</script></head>"
                "<body bgcolor=\"#FFF0C0\"><h1>Welcome</h1><p>The shop &amp; more: <a href=\"/shop\">open the "
                "shop</a></p><p><img src=\"red.png\" alt=\"red\"> <img src=\"/images/green.jpg\"></p>";
    for (int i = 0; i < 30; ++i)
        page.body += "<p>Line " + std::to_string(i) + "</p>";
    page.body += "</body></html>";
    page.headers = {"Content-Type: text/html; charset=utf-8"};
    server.SetRoute("/site/top", page);
    talveri::test::HttpTestRoute png;
    png.body = page_images::PngOf(24, 16, 0xFFFF0000u, folder);
    server.SetRoute("/site/red.png", png);
    talveri::test::HttpTestRoute jpeg;
    jpeg.body = page_images::JpegOf(20, 12, 0, 255, 0);
    server.SetRoute("/images/green.jpg", jpeg);

    testing::internal::CaptureStderr();
    ASSERT_TRUE(Load(site + "/site/top"));
    const std::vector<steer::BrowserLoad> loads = Loads();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loads[0].shown);
    EXPECT_EQ(loads[0].images, 2);
    const std::vector<uint32_t> top = Frame();
    Save(top, "PageDrawing-top");

    // The game shows around the page; the page's background fills its corners.
    EXPECT_EQ(top[static_cast<size_t>(TOP - 1) * FRAME_WIDTH + LEFT], GAME);
    EXPECT_EQ(top[static_cast<size_t>(TOP) * FRAME_WIDTH + LEFT - 1], GAME);
    EXPECT_EQ(top[static_cast<size_t>(TOP + HEIGHT) * FRAME_WIDTH + LEFT + WIDTH], GAME);
    EXPECT_EQ(top[static_cast<size_t>(TOP) * FRAME_WIDTH + LEFT], BACKGROUND);
    EXPECT_EQ(top[static_cast<size_t>(TOP + HEIGHT - 1) * FRAME_WIDTH + LEFT + WIDTH - 1], BACKGROUND);
    // The images, each whole, in the page (the JPEG within its coding's error).
    int red = 0, green = 0, redTop = FRAME_HEIGHT, greenTop = FRAME_HEIGHT, redLeft = FRAME_WIDTH, greenLeft = 0;
    int blue = 0, longestBlueRun = 0;
    for (int y = TOP; y < TOP + HEIGHT; ++y) {
        int run = 0;
        for (int x = LEFT; x < LEFT + WIDTH; ++x) {
            const uint32_t p = top[static_cast<size_t>(y) * FRAME_WIDTH + x];
            const Rgb c = Split(p);
            if (p == 0xFFFF0000u) {
                ++red;
                redTop = std::min(redTop, y);
                redLeft = std::min(redLeft, x);
            }
            if (c.g > 230 && c.r < 25 && c.b < 25) {
                ++green;
                greenTop = std::min(greenTop, y);
                greenLeft = std::max(greenLeft, x);
            }
            const bool isBlue = c.b > 200 && c.r < 60 && c.g < 60;
            blue += isBlue ? 1 : 0;
            run = isBlue ? run + 1 : 0;
            longestBlueRun = std::max(longestBlueRun, run);
        }
    }
    EXPECT_EQ(red, 24 * 16);
    EXPECT_EQ(green, 20 * 12);
    EXPECT_LT(redLeft, greenLeft) << "the images side by side, in reading order";
    // The link's text in blue, underlined: a line of blue longer than any letter's stroke.
    EXPECT_GT(blue, 100);
    EXPECT_GT(longestBlueRun, 60);
    // Lines of text: the heading taller than the paragraph's line, both above the images; the script's text is
    // not there (no more ink lines than the page's lines).
    const std::vector<std::pair<int, int>> lines = InkLines(top);
    ASSERT_GE(lines.size(), 3u);
    const int headingHeight = lines[0].second - lines[0].first + 1;
    const int paragraphHeight = lines[1].second - lines[1].first + 1;
    EXPECT_GT(headingHeight, paragraphHeight + 4) << lines[0].first << " " << lines[1].first;
    EXPECT_LT(lines[1].second, redTop);
    EXPECT_LT(lines[1].second, greenTop);

    // A click on the page gives it the focus, where the wheel's messages go.
    SetFocus(m_game);
    SendMessageA(m_host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageA(m_host, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(GetFocus(), m_host);
    // The wheel: one notch towards the user scrolls the page up by three lines; the heading moves by as much as
    // the red image; scrolling back past the top stops at the top, the same picture as before.
    SendMessageA(m_host, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    const std::vector<uint32_t> scrolled = Frame();
    Save(scrolled, "PageDrawing-scrolled");
    int scrolledRedTop = FRAME_HEIGHT;
    for (int y = TOP; y < TOP + HEIGHT && scrolledRedTop == FRAME_HEIGHT; ++y)
        for (int x = LEFT; x < LEFT + WIDTH; ++x)
            if (scrolled[static_cast<size_t>(y) * FRAME_WIDTH + x] == 0xFFFF0000u) {
                scrolledRedTop = y;
                break;
            }
    const int step = redTop - scrolledRedTop;
    EXPECT_GT(step, 30);
    EXPECT_LT(step, 90);
    EXPECT_EQ(scrolled[static_cast<size_t>(TOP - 1) * FRAME_WIDTH + LEFT], GAME) << "still in its place";
    for (int i = 0; i < 3; ++i)
        SendMessageA(m_host, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA)), 0);
    EXPECT_EQ(Frame(), top);
    // Far down: the page's last line at the bottom, not beyond (the background stands under it, no game).
    for (int i = 0; i < 40; ++i)
        SendMessageA(m_host, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    const std::vector<uint32_t> bottom = Frame();
    Save(bottom, "PageDrawing-bottom");
    const std::vector<std::pair<int, int>> bottomLines = InkLines(bottom);
    ASSERT_FALSE(bottomLines.empty());
    EXPECT_GT(bottomLines.back().second, TOP + HEIGHT - 40);

    // Hidden, the host shows nothing over the game; shown again, the page is back.
    ShowWindow(m_host, SW_HIDE);
    EXPECT_EQ(Frame(), std::vector<uint32_t>(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT, GAME));
    ShowWindow(m_host, SW_SHOW);
    EXPECT_EQ(Frame(), bottom);

    // A page too large to read: an empty page and the reason in the log.
    talveri::test::HttpTestRoute huge;
    huge.body = "<p>" + std::string(4u << 20, 'x') + "</p>";
    server.SetRoute("/huge", huge);
    ASSERT_TRUE(Load(site + "/huge"));
    EXPECT_EQ(Frame()[static_cast<size_t>(TOP + 20) * FRAME_WIDTH + LEFT + 20], 0xFFFFFFFFu);
    EXPECT_TRUE(InkLines(Frame()).empty());
    // A broken image shows its alternative text; the page is still drawn.
    talveri::test::HttpTestRoute broken;
    broken.body = "<body><img src=\"/bad.png\" alt=\"gone\"></body>";
    server.SetRoute("/broken", broken);
    talveri::test::HttpTestRoute bad;
    bad.body = std::string("\x89PNG\r\n\x1A\n", 8) + "not a picture";
    server.SetRoute("/bad.png", bad);
    ASSERT_TRUE(Load(site + "/broken"));
    EXPECT_EQ(InkLines(Frame()).size(), 1u);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("Browser: \"" + site + "/site/top\" answered 200 (" + std::to_string(page.body.size()) +
                          " bytes); shown with 2 of its 2 images"),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find("Browser: \"" + site + "/huge\" was not loaded: larger than 4194304 bytes"),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find("Browser: \"" + site + "/broken\" answered 200 ("), std::string::npos) << logged;
    EXPECT_NE(logged.find("shown with 0 of its 1 images"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("NEVER"), std::string::npos);
}

// Pages at the bounds are read and laid out in one pass: many skipped elements, a word longer than thousands of
// lines (wrapped character by character), a line of many words (one box for the run, not one a word).
TEST(PageView, PagesAtTheBoundsAreReadAndLaidOutInOnePass)
{
    std::string markup;
    for (int i = 0; i < 40000; ++i)
        markup += "<script>x</script><STYLE>y</Style>";
    markup += "<p>" + std::string(1u << 20, 'a') + "</p><p>";
    for (int i = 0; i < 100000; ++i)
        markup += "ab ";
    markup += "</p>";
    plat::PageDocument document;
    ASSERT_TRUE(document.Read(markup, "", nullptr));
    ASSERT_EQ(document.runs.size(), 4u); // the word, its paragraph's end, the words, their end
    plat::PageView view;
    view.Lay(document, {}, 400);
    // A line holds at most 384 pixels of text (each letter at least one) and is at least 14 pixels high.
    EXPECT_GT(view.ContentHeight(), 14 * ((1 << 20) / 384));
    std::vector<uint32_t> pixels(400 * 300);
    view.Draw(pixels.data(), 400, 300, view.ContentHeight() / 2);
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0xFFFFFFFFu), static_cast<long>(pixels.size()));
}

TEST_F(PageDrawingTest, AnHttpsPageIsShownOnlyFromAPeerItsAuthoritiesVouchFor)
{
    talveri::test::HttpTestServer server(talveri::test::HttpTestServer::Tls::On);
    ASSERT_TRUE(server.Running());
    talveri::test::HttpTestRoute page;
    page.body = "<body bgcolor=\"#FFF0C0\"><h1>Secure</h1></body>";
    server.SetRoute("/top", page);
    const std::string address = "https://127.0.0.1:" + std::to_string(server.Port()) + "/top";
    testing::internal::CaptureStderr();
    // The system's authorities know nothing of the test's own certificate: no page, an empty one shown.
    ASSERT_TRUE(Load(address));
    EXPECT_EQ(Loads().back().status, 0);
    EXPECT_NE(Loads().back().error, "");
    EXPECT_EQ(Frame()[static_cast<size_t>(TOP + 5) * FRAME_WIDTH + LEFT + 5], 0xFFFFFFFFu);
    EXPECT_TRUE(server.Requests().empty()) << "no request goes to a peer that was not trusted";
    // Trusted, the page comes over the secure connection and is drawn.
    steer::SetBrowserAuthorities(server.CertificateFile());
    ASSERT_TRUE(Load(address));
    EXPECT_EQ(Loads().back().status, 200);
    EXPECT_TRUE(Loads().back().shown);
    EXPECT_EQ(Frame()[static_cast<size_t>(TOP + 5) * FRAME_WIDTH + LEFT + 5], BACKGROUND);
    EXPECT_EQ(InkLines(Frame()).size(), 1u);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/top");
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("Browser: \"" + address + "\" was not loaded: "), std::string::npos) << logged;
    EXPECT_NE(logged.find("Browser: \"" + address + "\" answered 200"), std::string::npos) << logged;
}

} // namespace
} // namespace page_drawing_test
