// The client on a virtual X screen, as a person at a Linux desktop runs it: the sample game folder, the client in a
// real window, its opening skipped and the title's login typed and clicked through xdotool's real key and pointer
// events; a test listener stands for the lobby server. The window's pixels in a grab of the screen are the frame the
// client drew (its screen picture, written when the window is closed by its close box).

#include "tests/platform/windowing/desktop/VirtualScreen.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop_test {
namespace {

using talveri::test::ScratchFolder;

constexpr const char* CLIENT_FOLDER = "Game/Client";
constexpr const char* CLIENT_TITLE = "TALVERI";
constexpr int CLIENT_WIDTH = 1024;
constexpr int CLIENT_HEIGHT = 768;
// The title's places, in client coordinates: the password field, the login button, and the login box (drawn once
// the opening is skipped).
constexpr int PASSWORD_X = 500, PASSWORD_Y = 405;
constexpr int LOGIN_BUTTON_X = 656, LOGIN_BUTTON_Y = 392;
constexpr int PASSWORD_LEFT = 430, PASSWORD_TOP = 393, PASSWORD_RIGHT = 616, PASSWORD_BOTTOM = 419;
constexpr int BOX_LEFT = 320, BOX_TOP = 300, BOX_RIGHT = 700, BOX_BOTTOM = 470;

// A listener on 127.0.0.1 standing for the lobby server: it takes one connection and keeps what comes.
class LobbyListener
{
public:
    LobbyListener()
    {
        m_iSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in kAddress{};
        kAddress.sin_family = AF_INET;
        kAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t iLength = sizeof(kAddress);
        if (m_iSocket < 0 || bind(m_iSocket, reinterpret_cast<sockaddr*>(&kAddress), sizeof(kAddress)) != 0 ||
            listen(m_iSocket, 4) != 0 || getsockname(m_iSocket, reinterpret_cast<sockaddr*>(&kAddress), &iLength))
            return;
        m_iPort = ntohs(kAddress.sin_port);
    }
    ~LobbyListener()
    {
        if (m_iClient >= 0)
            close(m_iClient);
        if (m_iSocket >= 0)
            close(m_iSocket);
    }
    int Port() const { return m_iPort; }

    // What came until it holds `kText` or `iSeconds` went by.
    std::string ReceiveUntil(const std::string& kText, int iSeconds)
    {
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);
        while (m_kReceived.find(kText) == std::string::npos && std::chrono::steady_clock::now() < kDeadline) {
            pollfd kWait = {m_iClient >= 0 ? m_iClient : m_iSocket, POLLIN, 0};
            if (poll(&kWait, 1, 100) <= 0)
                continue;
            if (m_iClient < 0) {
                m_iClient = accept(m_iSocket, nullptr, nullptr);
                continue;
            }
            char acBuffer[4096];
            const ssize_t iGot = recv(m_iClient, acBuffer, sizeof(acBuffer), 0);
            if (iGot <= 0) {
                close(m_iClient);
                m_iClient = -1;
                continue;
            }
            m_kReceived.append(acBuffer, static_cast<size_t>(iGot));
        }
        return m_kReceived;
    }

private:
    int m_iSocket = -1;
    int m_iClient = -1;
    int m_iPort = 0;
    std::string m_kReceived;
};

class DesktopClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HaveVirtualScreen()) << VIRTUAL_SCREEN_MISSING;
        std::string kError;
        ASSERT_TRUE(m_kScreen.Start(1280, 1024, kError)) << kError;
        const talveri::test::ChildRun kMade = talveri::test::RunChildProgram(TALVERI_MAKE_SAMPLE_GAME, m_kFolder.Path(),
                                                                             {m_kFolder.Path()}, {}, "make-output.txt");
        ASSERT_TRUE(kMade.bExited && kMade.iExitCode == 0) << m_kFolder.Read("make-output.txt");
        ASSERT_GT(m_kLobby.Port(), 0);
        // The sample's lobby address, pointed at the listener; the login goes in plain text.
        m_kFolder.Write(std::string(CLIENT_FOLDER) + "/TalveriClient.dat",
                        "-ip 127.0.0.1 -port " + std::to_string(m_kLobby.Port()) + " -NoEncryptLobby 1\n");
    }

    void TearDown() override
    {
        if (m_kRunner.joinable()) {
            if (m_ulWindow)
                m_kScreen.RequestClose(m_ulWindow);
            m_kRunner.join();
        }
    }

    // Starts the client in its window; false when no window of its title came.
    bool StartClient()
    {
        m_kDisplay = m_kScreen.Name();
        m_kLocks = m_kFolder / "locks";
        mkdir(m_kLocks.c_str(), 0700);
        m_kScreenPng = m_kFolder / "screen.png";
        // Leaks of the desktop's own libraries at exit are theirs.
        m_kLeaks = std::string("suppressions=") + TALVERI_DESKTOP_LEAKS;
        m_kRunner = std::thread([this] {
            m_kRun = talveri::test::RunChildProgram(TALVERI_CLIENT_PROGRAM, m_kFolder / CLIENT_FOLDER, {},
                                                    {{"DISPLAY", m_kDisplay.c_str()},
                                                     {"WAYLAND_DISPLAY", nullptr},
                                                     {"TALVERI_PLATFORM_WINDOW", nullptr},
                                                     {"TALVERI_PLATFORM_FRAMES", nullptr},
                                                     {"TALVERI_PLATFORM_INPUT", nullptr},
                                                     {"TALVERI_PLATFORM_SCREEN_PNG", m_kScreenPng.c_str()},
                                                     {"TALVERI_PLATFORM_LOCKS", m_kLocks.c_str()},
                                                     {"LSAN_OPTIONS", m_kLeaks.c_str()}},
                                                    "client-output.txt");
        });
        m_ulWindow = m_kScreen.WaitForWindow(CLIENT_TITLE, 40);
        return m_ulWindow != 0;
    }

    Picture GrabClient() const
    {
        int iX = 0, iY = 0, iWidth = 0, iHeight = 0;
        if (!m_kScreen.Placement(m_ulWindow, iX, iY, iWidth, iHeight))
            return {};
        return m_kScreen.Grab(iX, iY, iWidth, iHeight);
    }

    // Keys until the login box is drawn (the opening takes a key to skip), at most 30 seconds.
    bool SkipOpening()
    {
        m_kScreen.Tool("windowfocus " + std::to_string(m_ulWindow));
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto kNextKey = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < kDeadline) {
            if (std::chrono::steady_clock::now() >= kNextKey) {
                m_kScreen.Tool("key space");
                kNextKey = std::chrono::steady_clock::now() + std::chrono::seconds(4);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const Picture kPicture = GrabClient();
            // The box's pixels against the background beside it on the same row: the opening's pictures under
            // the box change only from row to row.
            int iLit = 0;
            for (int iY = BOX_TOP; iY < BOX_BOTTOM && kPicture.width == CLIENT_WIDTH; ++iY) {
                const uint32_t uiBeside = kPicture.pixels[static_cast<size_t>(iY * kPicture.width + BOX_LEFT - 40)];
                for (int iX = BOX_LEFT; iX < BOX_RIGHT; ++iX)
                    iLit += kPicture.pixels[static_cast<size_t>(iY * kPicture.width + iX)] != uiBeside;
            }
            if (iLit > (BOX_RIGHT - BOX_LEFT) * (BOX_BOTTOM - BOX_TOP) / 3) { // the box, not a logo's letters
                std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the box's fade ends
                return true;
            }
        }
        return false;
    }

    void Click(int iX, int iY)
    {
        m_kScreen.Tool("mousemove --window " + std::to_string(m_ulWindow) + " " + std::to_string(iX) + " " +
                       std::to_string(iY) + " click 1");
    }

    // Closes the window by its close box and waits for the client's end.
    void CloseClient()
    {
        m_kScreen.RequestClose(m_ulWindow);
        m_kRunner.join();
        m_ulWindow = 0;
    }

    std::string Log() const { return m_kFolder.Read(std::string(CLIENT_FOLDER) + "/TalveriClient.log"); }
    std::string Output() const { return m_kFolder.Read(std::string(CLIENT_FOLDER) + "/client-output.txt"); }

    VirtualScreen m_kScreen;
    ScratchFolder m_kFolder;
    LobbyListener m_kLobby;
    std::thread m_kRunner;
    talveri::test::ChildRun m_kRun;
    std::string m_kDisplay, m_kScreenPng, m_kLeaks, m_kLocks;
    unsigned long m_ulWindow = 0;
};

TEST_F(DesktopClientTest, KeysTypedAndEnterCarryTheLoginToTheLobbyAndTheWindowShowsTheFrame)
{
    ASSERT_TRUE(StartClient()) << Output();
    // The client's title in a real window of the client size it asked for.
    EXPECT_EQ(m_kScreen.Tool("getwindowname " + std::to_string(m_ulWindow)), std::string(CLIENT_TITLE) + "\n");
    EXPECT_NE(m_kScreen.Tool("getwindowgeometry " + std::to_string(m_ulWindow)).find("Geometry: 1024x768"),
              std::string::npos);
    ASSERT_TRUE(SkipOpening()) << Log();

    m_kScreen.Tool("type --delay 40 sample");
    Click(PASSWORD_X, PASSWORD_Y);
    m_kScreen.Tool("type --delay 40 sample-pass");
    m_kScreen.Tool("key Return");
    // The lobby's login request holds the account typed.
    EXPECT_NE(m_kLobby.ReceiveUntil("sample", 30).find("sample"), std::string::npos) << Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    const Picture kGrab = GrabClient();
    WritePicture(m_kFolder / "grab.png", kGrab);
    CloseClient();
    EXPECT_TRUE(m_kRun.bExited && m_kRun.iExitCode == 0) << Output();
    const std::string kLog = Log();
    EXPECT_NE(kLog.find("SendLogin Account[sample]"), std::string::npos) << kLog;

    // The window held the frame the client drew.
    Picture kFrame;
    ASSERT_TRUE(ReadPicture(m_kScreenPng, kFrame));
    ASSERT_EQ(kGrab.width, kFrame.width);
    ASSERT_EQ(kGrab.height, kFrame.height);
    // The password field's caret blinks: between the grab and the close it may have gone on or off. Every other
    // pixel is the same; the ones that differ fit in the caret's column.
    int iLeft = kGrab.width, iTop = kGrab.height, iRight = -1, iBottom = -1;
    for (int iY = 0; iY < kGrab.height; ++iY)
        for (int iX = 0; iX < kGrab.width; ++iX) {
            const size_t uiAt = static_cast<size_t>(iY * kGrab.width + iX);
            if (kGrab.pixels[uiAt] == kFrame.pixels[uiAt])
                continue;
            iLeft = std::min(iLeft, iX);
            iRight = std::max(iRight, iX);
            iTop = std::min(iTop, iY);
            iBottom = std::max(iBottom, iY);
        }
    if (iRight >= 0) {
        EXPECT_LE(iRight - iLeft, 1) << "see " << (m_kFolder / "grab.png") << " and " << m_kScreenPng;
        EXPECT_LE(iBottom - iTop, 24);
        EXPECT_TRUE(iLeft > PASSWORD_LEFT && iRight < PASSWORD_RIGHT && iTop > PASSWORD_TOP && iBottom < PASSWORD_BOTTOM)
            << iLeft << "," << iTop << " - " << iRight << "," << iBottom;
    }
}

TEST_F(DesktopClientTest, AClickOnTheLoginButtonSendsTheLogin)
{
    ASSERT_TRUE(StartClient()) << Output();
    ASSERT_TRUE(SkipOpening()) << Log();
    m_kScreen.Tool("type --delay 40 clicker");
    Click(PASSWORD_X, PASSWORD_Y);
    m_kScreen.Tool("type --delay 40 secret-pass");
    Click(LOGIN_BUTTON_X, LOGIN_BUTTON_Y);
    EXPECT_NE(m_kLobby.ReceiveUntil("clicker", 30).find("clicker"), std::string::npos) << Log();
    CloseClient();
    EXPECT_TRUE(m_kRun.bExited && m_kRun.iExitCode == 0) << Output();
    EXPECT_NE(Log().find("SendLogin Account[clicker]"), std::string::npos) << Log();
}

TEST_F(DesktopClientTest, AFullScreenDeviceCoversTheScreenWithoutAWindowManager)
{
    // The screen's own mode, chosen in the settings program; no window manager runs on the virtual screen.
    m_kFolder.Write(std::string(CLIENT_FOLDER) + "/OutsideOption.txt",
                    "-FullScreen true\n-ResolutionX 1280\n-ResolutionY 1024\n-Color 32\n");
    ASSERT_TRUE(StartClient()) << Output();
    int iX = -1, iY = -1, iWidth = 0, iHeight = 0;
    const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < kDeadline) {
        if (m_kScreen.Placement(m_ulWindow, iX, iY, iWidth, iHeight) && iX == 0 && iY == 0 && iWidth == 1280 &&
            iHeight == 1024)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(iX, 0);
    EXPECT_EQ(iY, 0);
    EXPECT_EQ(iWidth, 1280);
    EXPECT_EQ(iHeight, 1024);
    CloseClient();
    EXPECT_TRUE(m_kRun.bExited && m_kRun.iExitCode == 0) << Output();
}

TEST_F(DesktopClientTest, ASecondClientSaysSoInABoxThatEnterCloses)
{
    // Another client holds the single-instance lock (the mutex "TalveriMutex" with the client's version, 1.207).
    m_kLocks = m_kFolder / "locks";
    mkdir(m_kLocks.c_str(), 0700);
    const int iHeld = open((m_kLocks + "/TalveriMutex1.207.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(iHeld, 0);
    ASSERT_EQ(flock(iHeld, LOCK_EX | LOCK_NB), 0);
    StartClient();
    // The box carries the client's name as its caption, as the main window does: it is the small one.
    unsigned long ulBox = 0;
    const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (!ulBox && std::chrono::steady_clock::now() < kDeadline) {
        const std::string kFound = m_kScreen.Tool("search --name '^" + std::string(CLIENT_TITLE) + "$'");
        for (size_t uiAt = 0; uiAt < kFound.size();) {
            const unsigned long ulWindow = std::strtoul(kFound.c_str() + uiAt, nullptr, 10);
            int iX = 0, iY = 0, iWidth = 0, iHeight = 0;
            if (ulWindow && m_kScreen.Placement(ulWindow, iX, iY, iWidth, iHeight) && iWidth < CLIENT_WIDTH &&
                iHeight < CLIENT_HEIGHT && iWidth > 0)
                ulBox = ulWindow;
            uiAt = kFound.find('\n', uiAt);
            uiAt = uiAt == std::string::npos ? kFound.size() : uiAt + 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_NE(ulBox, 0ul) << "no box came; " << Output();
    if (ulBox) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        m_kScreen.Tool("windowfocus " + std::to_string(ulBox));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        m_kScreen.Tool("key Return");
    }
    // Enter answers the box and the client ends by itself.
    m_kRunner.join();
    m_ulWindow = 0;
    close(iHeld);
    EXPECT_TRUE(m_kRun.bExited) << Output();
    EXPECT_EQ(Output().find("TALVERI is already running."), std::string::npos) << "the box went to standard error";
}

} // namespace
} // namespace desktop_test
