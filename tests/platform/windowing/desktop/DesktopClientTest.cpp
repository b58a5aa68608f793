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
#include <csignal>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
            std::vector<std::pair<std::string, const char*>> kEnvironment = {{"DISPLAY", m_kDisplay.c_str()},
                                                     {"WAYLAND_DISPLAY", nullptr},
                                                     {"TALVERI_PLATFORM_WINDOW", nullptr},
                                                     {"TALVERI_PLATFORM_FRAMES", nullptr},
                                                     {"TALVERI_PLATFORM_INPUT", nullptr},
                                                     {"TALVERI_PLATFORM_SCREEN_PNG", m_kScreenPng.c_str()},
                                                     {"TALVERI_PLATFORM_LOCKS", m_kLocks.c_str()},
                                                     {"LSAN_OPTIONS", m_kLeaks.c_str()}};
            for (const auto& [kName, kValue] : m_kMoreEnvironment)
                kEnvironment.emplace_back(kName, kValue.empty() ? nullptr : kValue.c_str());
            m_kRun = talveri::test::RunChildProgram(TALVERI_CLIENT_PROGRAM, m_kFolder / CLIENT_FOLDER, {}, kEnvironment,
                                                    "client-output.txt", 180);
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
    // More of the client's environment (an empty value unsets the variable).
    std::vector<std::pair<std::string, std::string>> m_kMoreEnvironment;
    unsigned long m_ulWindow = 0;

    // The screen's own mode, chosen in the settings program: the client's window lies at the screen's corner at its
    // size.
    void ExpectFullScreenCovers()
    {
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

// Into the sample zone in a real window, with the keyboard's real events: after the zone entry W walks the player
// (a movement request), and Return opens the chat line, which takes the typing and sends it.
TEST_F(DesktopClientTest, InTheZoneWWalksAndReturnOpensTheChatLine)
{
    const std::string kOptions = m_kFolder / (std::string(CLIENT_FOLDER) + "/TalveriClient.dat");
    std::remove(kOptions.c_str());
    talveri::test::ChildProcess kServer(TALVERI_SAMPLE_SERVER, m_kFolder.Path(),
                                        {"--port", "0", "--time-limit", "0", "--options", kOptions, "--log",
                                         m_kFolder / "server.log"},
                                        {}, "server-output.txt");
    for (int i = 0; i < 100 && m_kFolder.Read(std::string(CLIENT_FOLDER) + "/TalveriClient.dat").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto WaitForServer = [this](const std::string& kText, int iSeconds) {
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);
        while (m_kFolder.Read("server.log").find(kText) == std::string::npos) {
            if (std::chrono::steady_clock::now() > kDeadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return true;
    };
    ASSERT_TRUE(StartClient()) << Output();
    ASSERT_TRUE(SkipOpening()) << Log();
    m_kScreen.Tool("type --delay 40 sample");
    Click(PASSWORD_X, PASSWORD_Y);
    m_kScreen.Tool("type --delay 40 sample-pass");
    m_kScreen.Tool("key Return");
    ASSERT_TRUE(WaitForServer("lobby 9", 60)) << m_kFolder.Read("server.log");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Click(75, 711);
    ASSERT_TRUE(WaitForServer("game 90", 60)) << m_kFolder.Read("server.log");
    std::this_thread::sleep_for(std::chrono::seconds(4));
    // W held down for a second walks the player forward.
    m_kScreen.Tool("keydown w");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    m_kScreen.Tool("keyup w");
    EXPECT_TRUE(WaitForServer("game 28 move", 20)) << m_kFolder.Read("server.log");
    // Return gives the chat line the focus; the typed line goes out on the normal channel.
    m_kScreen.Tool("key Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    m_kScreen.Tool("type --delay 60 hello");
    m_kScreen.Tool("key Return");
    EXPECT_TRUE(WaitForServer("game 38 chat 45 \"hello\"", 20)) << m_kFolder.Read("server.log");
    CloseClient();
    EXPECT_TRUE(m_kRun.bExited && m_kRun.iExitCode == 0) << Output();
}

TEST_F(DesktopClientTest, AFullScreenDeviceCoversTheScreenWithoutAWindowManager)
{
    ExpectFullScreenCovers();
}

TEST_F(DesktopClientTest, AFullScreenDeviceCoversTheScreenUnderAWindowManager)
{
    const std::string kManager = desktop_test::FindProgram("openbox");
    ASSERT_FALSE(kManager.empty()) << "openbox is not installed: scripts/setup installs it";
    const std::string kDisplay = m_kScreen.Name();
    talveri::test::ChildProcess kWindowManager(kManager, m_kFolder.Path(), {"--sm-disable"},
                                               {{"DISPLAY", kDisplay.c_str()}}, "window-manager-output.txt");
    // The manager has taken the screen once it put its own property on the root window; a second is plenty.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(kWindowManager.IsRunning()) << m_kFolder.Read("window-manager-output.txt");
    ExpectFullScreenCovers();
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


// A real input method on the virtual screen, as a Japanese player has one: a session bus of the test's own, IBus with
// its Anthy engine (Debian's ibus and ibus-anthy), the sample server, and the client started with SDL's IBus
// frontend. Romaji typed through xdotool's real keys (all of them on the keyboard map, so the tool does not remap
// keys while it types) is composed and converted by the engine: the composition shows at the field's caret while it
// is composed, and the result reaches the server as UTF-8, in the character creation's name and in a chat line.
class DesktopInputMethodTest : public DesktopClientTest
{
protected:
    void TearDown() override
    {
        DesktopClientTest::TearDown();
        if (!m_kIbusAddress.empty())
            Shell("env IBUS_ADDRESS='" + m_kIbusAddress + "' ibus exit");
        if (m_iBusPid > 0)
            kill(m_iBusPid, SIGTERM);
    }

    // The command's standard output, run with the input method's environment (at most 20 seconds).
    std::string Shell(const std::string& kCommand) const
    {
        // The engine is a Python program of Debian's: the system's interpreter comes first in the path.
        const std::string kLine = "PATH=/usr/bin:/bin:$PATH HOME='" + m_kHome + "' XDG_CONFIG_HOME='" + m_kHome +
                                  "/.config' DISPLAY=" + m_kScreen.Name() + " DBUS_SESSION_BUS_ADDRESS='" + m_kBus +
                                  "' timeout 20 " + kCommand + " 2>&1";
        std::string kOutput;
        if (FILE* pkPipe = popen(kLine.c_str(), "r")) {
            char acBuffer[256];
            while (size_t uiGot = fread(acBuffer, 1, sizeof(acBuffer), pkPipe))
                kOutput.append(acBuffer, uiGot);
            pclose(pkPipe);
        }
        return kOutput;
    }

    // The session bus, IBus on the screen and its Anthy engine as the global engine; false with the reason.
    bool StartInputMethod(std::string& kError)
    {
        for (const char* pcProgram : {"dbus-daemon", "ibus-daemon", "ibus"})
            if (FindProgram(pcProgram).empty()) {
                kError = std::string(pcProgram) + " is not installed: scripts/setup installs ibus and ibus-anthy";
                return false;
            }
        if (access("/usr/libexec/ibus-engine-anthy", X_OK) != 0) {
            kError = "the Anthy engine is not installed: scripts/setup installs ibus-anthy";
            return false;
        }
        m_kHome = m_kFolder / "home";
        mkdir(m_kHome.c_str(), 0700);
        std::istringstream kBusLines(Shell("dbus-daemon --session --fork --print-address=1 --print-pid=1"));
        kBusLines >> m_kBus >> m_iBusPid;
        if (m_kBus.empty() || m_iBusPid <= 0) {
            kError = "no session bus";
            return false;
        }
        // A session of its own, so that the time bound on the starting command does not end it.
        Shell("setsid ibus-daemon --daemonize --xim --replace --panel=disable --emoji-extension=disable "
              "--config=/usr/libexec/ibus-memconf </dev/null >/dev/null");
        // The daemon writes its address for the screen; the engine comes once its registry has read the engines.
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < kDeadline) {
            if (m_kIbusAddress.empty()) {
                const std::string kFile = Shell("sh -c 'cat \"$XDG_CONFIG_HOME\"/ibus/bus/*'");
                const size_t uiAt = kFile.find("IBUS_ADDRESS=");
                if (uiAt != std::string::npos)
                    m_kIbusAddress = kFile.substr(uiAt + 13, kFile.find('\n', uiAt) - uiAt - 13);
            }
            if (!m_kIbusAddress.empty()) {
                const std::string kPrefix = "env IBUS_ADDRESS='" + m_kIbusAddress + "' ";
                kError = Shell(kPrefix + "ibus engine anthy");
                if (Shell(kPrefix + "ibus engine").find("anthy") != std::string::npos)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        kError = "IBus did not start with the Anthy engine: " + kError;
        return false;
    }

    // The client's pixels in a rectangle of its client area.
    Picture GrabPart(int iLeft, int iTop, int iWidth, int iHeight) const
    {
        int iX = 0, iY = 0, iW = 0, iH = 0;
        if (!m_kScreen.Placement(m_ulWindow, iX, iY, iW, iH))
            return {};
        return m_kScreen.Grab(iX + iLeft, iY + iTop, iWidth, iHeight);
    }

    // Romaji through the engine: its hiragana composed, then converted (Space) and committed (Return). True when
    // the composition showed in the field's rectangle while it was composed (kept as composing-TOP.png).
    bool Compose(const std::string& kRomaji, int iLeft, int iTop, int iWidth, int iHeight)
    {
        const Picture kBefore = GrabPart(iLeft, iTop, iWidth, iHeight);
        m_kScreen.Tool("type --delay 120 " + kRomaji);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        const Picture kComposing = GrabPart(iLeft, iTop, iWidth, iHeight);
        WritePicture(m_kFolder / ("composing-" + std::to_string(iTop) + ".png"), kComposing);
        int iChanged = 0;
        for (size_t i = 0; i < kBefore.pixels.size() && i < kComposing.pixels.size(); ++i)
            iChanged += kBefore.pixels[i] != kComposing.pixels[i];
        m_kScreen.Tool("key space");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        m_kScreen.Tool("key Return");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return iChanged > 40; // the caret's blink alone is one narrow column
    }

    std::string ServerLog() const { return m_kFolder.Read("server.log"); }
    bool WaitForServer(const std::string& kText, int iSeconds) const
    {
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);
        while (ServerLog().find(kText) == std::string::npos) {
            if (std::chrono::steady_clock::now() > kDeadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return true;
    }

    std::string m_kHome, m_kBus, m_kIbusAddress;
    pid_t m_iBusPid = -1;
};

TEST_F(DesktopInputMethodTest, JapaneseComposedByIBusShowsAtTheCaretAndReachesTheServerAsUtf8)
{
    std::string kError;
    ASSERT_TRUE(StartInputMethod(kError)) << kError;
    // The sample server writes the client's options with its port.
    const std::string kOptions = m_kFolder / (std::string(CLIENT_FOLDER) + "/TalveriClient.dat");
    std::remove(kOptions.c_str());
    talveri::test::ChildProcess kServer(TALVERI_SAMPLE_SERVER, m_kFolder.Path(),
                                        {"--port", "0", "--time-limit", "0", "--options", kOptions, "--log",
                                         m_kFolder / "server.log"},
                                        {}, "server-output.txt");
    for (int i = 0; i < 100 && m_kFolder.Read(std::string(CLIENT_FOLDER) + "/TalveriClient.dat").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // SDL's IBus frontend finds the daemon through its address file under the configuration folder; SDL 2.26 would
    // take IBUS_ADDRESS for the name of that file, so it is left unset.
    m_kMoreEnvironment = {{"HOME", m_kHome},
                          {"XDG_CONFIG_HOME", m_kHome + "/.config"},
                          {"DBUS_SESSION_BUS_ADDRESS", m_kBus},
                          {"SDL_IM_MODULE", "ibus"},
                          {"IBUS_ADDRESS", ""}};
    ASSERT_TRUE(StartClient()) << Output();
    ASSERT_TRUE(SkipOpening()) << Log();
    // The engine starts in its Latin mode: the login is typed as it is.
    m_kScreen.Tool("type --delay 40 sample");
    Click(PASSWORD_X, PASSWORD_Y);
    m_kScreen.Tool("type --delay 40 sample-pass");
    m_kScreen.Tool("key Return");
    ASSERT_TRUE(WaitForServer("lobby 9", 60)) << ServerLog();
    std::this_thread::sleep_for(std::chrono::seconds(2));

    // Character creation from the list, the sample world chosen, the name field clicked; Ctrl+J turns the engine's
    // hiragana on.
    for (const auto& [iX, iY] : {std::pair{222, 711}, std::pair{100, 626}, std::pair{74, 675}, std::pair{240, 360}}) {
        Click(iX, iY);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    m_kScreen.Tool("key ctrl+j");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Compose("tesuto", 104, 348, 280, 24)) << "the name's composition did not show";
    Click(50, 714);
    EXPECT_TRUE(WaitForServer("lobby 13 create \"テスト\"", 30)) << ServerLog();
    ASSERT_TRUE(WaitForServer("lobby 9", 10));
    std::this_thread::sleep_for(std::chrono::seconds(2));

    // Into the zone with the first character; Return gives the chat line the focus, and a composed line goes out.
    Click(75, 711);
    ASSERT_TRUE(WaitForServer("game 90", 60)) << ServerLog();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    m_kScreen.Tool("key Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(Compose("konnnichiha", 5, 652, 430, 24)) << "the chat line's composition did not show";
    m_kScreen.Tool("key Return");
    EXPECT_TRUE(WaitForServer("chat", 20)) << ServerLog();
    const std::string kLog = ServerLog();
    const size_t uiChat = kLog.find("game 38 chat");
    ASSERT_NE(uiChat, std::string::npos) << kLog;
    const std::string kLine = kLog.substr(uiChat, kLog.find('\n', uiChat) - uiChat);
    // Anthy's first choice for "konnnichiha" is the greeting in hiragana or with its kanji.
    EXPECT_TRUE(kLine.find("こんにちは") != std::string::npos || kLine.find("今日は") != std::string::npos) << kLine;
    CloseClient();
}

} // namespace
} // namespace desktop_test
