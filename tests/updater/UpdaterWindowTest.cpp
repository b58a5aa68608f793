// The updater window of resource 101 in the working copy, run in-process on a thread of its
// own: the template as the program registers it, a whole run seen through the controls, the
// buttons, the information page and a close while a run is in progress.

#include "updater/UpdaterResources.h"

#include "updater/UpdaterControls.h"
#include "updater/UpdaterLog.h"
#include "updater/UpdaterSettings.h"

#include "tests/updater/UpdaterProgramFixture.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace updaterwindow_test {
namespace {

using plat::testing::DialogControl;

// Longest wait, in milliseconds, for the window to appear or for a control to reach a state; after
// it the test fails instead of hanging.
const unsigned WAIT_MS = 10000;

// Runs the program on a second thread so that the test's thread can press buttons and read
// controls while the window is open. A test calls Start, acts on the window, makes it close and
// then calls Finish, which yields the exit code.
class UpdaterWindowTest : public updater_test::UpdaterProgramFixture
{
protected:
    void SetUp() override
    {
        UpdaterProgramFixture::SetUp();
        m_kCopy = m_kGame.Path() + "/" UPDATER_WORKING_COPY;
        // The program picks its role by its own file name, and under this one it opens the window
        // instead of copying itself. This has to follow the base SetUp, which sets the launcher's
        // name.
        plat::testing::SetModuleFileName(m_kCopy.c_str());
        // The program reads its server from the settings file.
        std::ofstream("TalveriUpdate.dat") << "[Setting]\r\nServerAddress=127.0.0.1:" << m_kServer.Port()
                                           << "\r\nData=/up\r\nDataFile=hashlist.dat\r\n";
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test before Finish, and destroying a joinable std::thread
        // ends the process. The join comes before the base TearDown because the program may still
        // be using the windows, key file and launcher that are reset there.
        if (m_kProgram.joinable())
            m_kProgram.join();
        UpdaterProgramFixture::TearDown();
    }
    // The working copy on its own thread; its window, or null when none came.
    HWND Start(const std::string& kArguments)
    {
        // The arguments are captured by value, so the pointer passed on stays valid for the whole
        // run even after Start has returned. Each Start needs a Finish before the next one:
        // assigning to a thread that is still joinable calls std::terminate.
        m_kProgram = std::thread([this, kArguments] { m_iExit = RunUpdaterProgram(nullptr, kArguments.c_str()); });
        return plat::testing::WaitForDialog(WAIT_MS);
    }
    // The join makes the other thread's write to m_iExit visible here, so the exit code must not
    // be read before it. Something must already have made the window close, or this waits until
    // the fixture's limits close it.
    int Finish()
    {
        m_kProgram.join();
        return m_iExit;
    }
    bool WaitFor(HWND hDialog, int iId, const std::function<bool(const DialogControl&)>& bfnCheck)
    {
        return plat::testing::WaitForDialogControl(hDialog, iId, bfnCheck, WAIT_MS);
    }
    DialogControl Control(HWND hDialog, int iId)
    {
        // A control that is not found gives a default DialogControl, so the caller's comparison
        // fails with readable values rather than by dereferencing an empty result.
        auto kControl = plat::testing::FindDialogControl(hDialog, iId);
        return kControl ? *kControl : DialogControl{};
    }
    // A successful run has ended: PLAY GAME! is enabled (step 5), then button 1000 is relabelled
    // (the end of every run).
    bool WaitForPlayGame(HWND hDialog)
    {
        // Both conditions are needed: button 1000 is relabelled after a failed run too, so only
        // the enabled PLAY GAME! shows success, and only the label shows that the run is over.
        // Each wait has its own WAIT_MS.
        return WaitFor(hDialog, IDC_PLAY_BUTTON, [](const DialogControl& k) { return k.enabled; }) &&
               WaitFor(hDialog, IDC_UPDATE_BUTTON, [](const DialogControl& k) { return k.text == "UpdateFiles"; });
    }
    // Launches add up over a test. Cases that run the program more than once clear them in
    // between, so that counts and indices refer to one run; recording is switched on again after
    // the reset.
    void ForgetLaunches()
    {
        plat::testing::ResetProcesses();
        plat::testing::RecordLaunches();
    }
    // Keeps the launch order, so comparing the whole vector checks number, order and parameters at
    // once.
    std::vector<std::string> LaunchedParameters() const
    {
        std::vector<std::string> kParameters;
        for (const auto& kLaunch : plat::testing::RecordedLaunches())
            kParameters.push_back(kLaunch.parameters);
        return kParameters;
    }

    std::string m_kCopy;
    std::thread m_kProgram;
    // Differs from the exit codes the tests expect, so a run that never stored its result is
    // noticed.
    int m_iExit = -100;
};

TEST(UpdaterResources, TemplateHoldsTheWindowsLayout)
{
    // Registration comes first, because the resource lookups below find only what it has put in
    // place.
    ASSERT_TRUE(RegisterUpdaterResources(nullptr));
    HRSRC hFound = FindResourceA(nullptr, MAKEINTRESOURCEA(IDD_UPDATER), RT_DIALOG);
    ASSERT_NE(nullptr, hFound);
    const void* pvTemplate = LockResource(LoadResource(nullptr, hFound));
    plat::testing::DialogTemplate kParsed;
    ASSERT_TRUE(plat::testing::ReadDialogTemplate(pvTemplate, SizeofResource(nullptr, hFound), kParsed));
    // The parser must use up exactly the resource's size, which catches stray bytes behind the
    // last item.
    EXPECT_EQ(kParsed.size, static_cast<size_t>(SizeofResource(nullptr, hFound)));
    const auto& kHeader = kParsed.header;
    EXPECT_TRUE(kHeader.extended);
    EXPECT_EQ(0x90C80848u, kHeader.style);
    EXPECT_EQ(0x00040000u, kHeader.exStyle);
    EXPECT_EQ(u"TALVERI Updater 1.11", kHeader.caption);
    EXPECT_EQ(596, kHeader.cx);
    EXPECT_EQ(329, kHeader.cy);
    EXPECT_EQ(u"MS Shell Dlg", kHeader.faceName);
    EXPECT_EQ(8, kHeader.pointSize);
    EXPECT_EQ(400, kHeader.weight);
    EXPECT_EQ(0, kHeader.italic);
    EXPECT_EQ(128, kHeader.charSet);
    // Rows follow the order of the items in the template, not their ids: 1008 stands before 1005.
    // The loop below compares by position, so a reordered template fails even with the same items.
    const struct
    {
        DWORD dwId;
        std::u16string kClass; // a name, or the atom's class
        std::u16string kText;
        DWORD dwStyle, dwExStyle;
        short sX, sY, sWidth, sHeight;
    } akItems[] = {
        {1000, u"BUTTON", u"Update", 0x48000000, 0x200, 270, 108, 64, 16},
        {1001, u"BUTTON", u"PLAY GAME!", 0x58030001, 0x200, 489, 288, 102, 36},
        {1002, u"msctls_progress32", u"", 0x50820001, 0, 6, 296, 260, 7},
        {1008, u"STATIC", u"", 0x50020000, 0x20000, 6, 306, 260, 18},
        {1005, u"msctls_progress32", u"", 0x50820001, 0, 6, 288, 260, 6},
        {1019, u"AtlAxWin71", u"{8856F961-340A-11D0-A96B-00C04FD705A2}", 0x50800000, 0x50800000, 0, 0, 595, 283},
        {1007, u"BUTTON", u"Full check", 0x58010000, 0x200, 381, 288, 102, 18},
        {1009, u"BUTTON", u"Settings", 0x50010000, 0x200, 381, 306, 102, 18},
        {1010, u"BUTTON", u"Diagnostics", 0x50010000, 0x200, 273, 306, 102, 18},
        {1011, u"BUTTON", u"Screenshots", 0x50010000, 0x200, 273, 288, 102, 18},
    };
    // Stops here on a different count, since the loop runs over the parsed items and would index
    // past akItems.
    ASSERT_EQ(std::size(akItems), kParsed.items.size());
    for (size_t i = 0; i < kParsed.items.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& kItem = kParsed.items[i];
        // Dialog templates require each item to start on a DWORD boundary.
        EXPECT_EQ(0u, kItem.offset % 4);
        EXPECT_EQ(akItems[i].dwId, kItem.id);
        // ControlClassName gives the same name for an atom and for a written class, so the form
        // used is checked separately below.
        EXPECT_EQ(akItems[i].kClass, plat::ControlClassName(kItem.windowClass));
        // Buttons and the static text by atom, the others by name.
        EXPECT_EQ(akItems[i].kClass == u"BUTTON" || akItems[i].kClass == u"STATIC", kItem.windowClass.isNumber);
        EXPECT_EQ(akItems[i].kText, kItem.text.text);
        EXPECT_EQ(akItems[i].dwStyle, kItem.style);
        EXPECT_EQ(akItems[i].dwExStyle, kItem.exStyle);
        EXPECT_EQ(akItems[i].sX, kItem.x);
        EXPECT_EQ(akItems[i].sY, kItem.y);
        EXPECT_EQ(akItems[i].sWidth, kItem.cx);
        EXPECT_EQ(akItems[i].sHeight, kItem.cy);
    }
    EXPECT_NE(nullptr, FindResourceA(nullptr, MAKEINTRESOURCEA(IDI_UPDATER), RT_GROUP_ICON));
}

TEST_F(UpdaterWindowTest, FullRunFromAnEmptyFolderThenPlayGame)
{
    const std::string kBig(70000, 'q'); // a payload past 65,535 bytes needs the 32-bit range
    // Two FILE entries and one DEL entry: the overall bar's range and final position of 3 come
    // from this list.
    ServeList(ServeFile("data\\game.dat", kBig) + ServeFile("readme.txt", "hello") + "DEL : old.txt, F\r\n");
    std::ofstream("old.txt") << "old";
    // Signed with the key whose public half SetUp has published through the environment, so the
    // start check accepts it.
    std::ofstream("TalveriClient", std::ios::binary) << m_kKey.Sign("client program");
    HWND hDialog = Start("/I player /H http://info.example/news");
    ASSERT_NE(nullptr, hDialog);
    ASSERT_TRUE(WaitForPlayGame(hDialog));

    EXPECT_EQ("TALVERI Updater 1.11", plat::testing::DialogWindow(hDialog).text);
    EXPECT_EQ("Update has been finished", Control(hDialog, IDC_STATUS_TEXT).text);
    // The overall bar counts FILE and DEL entries; the file bar ends at the last payload's size.
    const DialogControl kOverall = Control(hDialog, IDC_OVERALL_PROGRESS);
    EXPECT_EQ("msctls_progress32", kOverall.className);
    EXPECT_EQ(0, kOverall.rangeLow);
    EXPECT_EQ(3, kOverall.rangeHigh);
    EXPECT_EQ(1, kOverall.step);
    EXPECT_EQ(3, kOverall.position);
    const DialogControl kFile = Control(hDialog, IDC_FILE_PROGRESS);
    EXPECT_EQ(0, kFile.rangeLow);
    // Cut to 16 bits, 70000 would show as 70000 - 65536 = 4464.
    EXPECT_EQ(70000, kFile.rangeHigh);
    EXPECT_EQ(70000, kFile.position);
    // The item styles as laid out: 1000 hidden, the edges kept, Full check on after the run.
    const DialogControl kUpdate = Control(hDialog, IDC_UPDATE_BUTTON);
    // The button is never shown here, yet its text and enabled state still follow the run, which
    // is why the tests can wait on it.
    EXPECT_FALSE(kUpdate.visible);
    EXPECT_TRUE(kUpdate.enabled);
    EXPECT_EQ(static_cast<DWORD>(WS_EX_CLIENTEDGE), Control(hDialog, IDC_PLAY_BUTTON).exStyle);
    EXPECT_EQ(static_cast<DWORD>(WS_EX_STATICEDGE), Control(hDialog, IDC_STATUS_TEXT).exStyle);
    EXPECT_TRUE(Control(hDialog, IDC_FULL_CHECK_BUTTON).enabled);
    EXPECT_TRUE(Control(hDialog, IDC_SETTINGS_BUTTON).enabled);

    EXPECT_EQ(kBig, updater_test::ReadWholeFile("data/game.dat"));
    EXPECT_EQ("hello", updater_test::ReadWholeFile("readme.txt"));
    EXPECT_FALSE(updater_test::Exists("old.txt"));
    for (const char* pcLine : {"UpdateFiles : Entering FileUpdate Thread.\n", "Update Success : file data\\game.dat \n",
                               "GetMissingFile() : Update Completed.\n"})
        EXPECT_TRUE(LogHas(pcLine)) << pcLine;
    // The page: set up, then sent to the information address.
    auto kBrowsers = plat::testing::CreatedBrowsers();
    // An ASSERT, as the calls of the first browser are read next. Their order counts: the set-up
    // calls come before Navigate.
    ASSERT_EQ(1u, kBrowsers.size());
    const std::vector<std::string> kCalls = {"put_Resizable 0", "put_FullScreen -1", "put_RegisterAsDropTarget 0",
                                             "put_RegisterAsBrowser 0", "Navigate http://info.example/news"};
    EXPECT_EQ(kCalls, kBrowsers[0].calls);

    // Enter presses the default button, PLAY GAME!: the client starts with the id, the window
    // closes and the working copy starts the clean-up.
    ASSERT_TRUE(plat::testing::PressEnter(hDialog));
    EXPECT_EQ(0, Finish());
    // Read only after Finish, because the clean-up is launched once the window has closed.
    const auto kLaunches = plat::testing::RecordedLaunches();
    ASSERT_EQ(2u, kLaunches.size());
    // The launch names the file on disk, while the log entry checked below has the configured name
    // TalveriClient.exe.
    EXPECT_EQ(Folder() + "\\TalveriClient", kLaunches[0].file);
    EXPECT_EQ("-id player", kLaunches[0].parameters);
    // /C is put in front of the complete original arguments, /H included.
    EXPECT_EQ("/C /I player /H http://info.example/news", kLaunches[1].parameters);
    EXPECT_TRUE(LogHas("StartGame : Execute TalveriClient.exe \n"));
    EXPECT_TRUE(LogHas("Destroying Window : \n"));
    EXPECT_TRUE(BoxTexts().empty());
    // Host and window gave their references back.
    EXPECT_EQ(0, plat::testing::CreatedBrowsers()[0].references);
}

TEST_F(UpdaterWindowTest, PlayGameWithAndWithoutId)
{
    const struct
    {
        const char* pcWhat;
        const char* pcArguments;
        bool bSigned;
        // With no arguments the parameters keep their trailing space, "/C " and "-id ", because
        // the fixed part is followed by an empty text. An unsigned client leaves only the clean-up
        // entry.
        std::vector<std::string> kLaunched; // the client's parameters, then the clean-up's
    } akCases[] = {
        {"with /I", "/I player", true, {"-id player", "/C /I player"}},
        {"without /I: an empty id", "", true, {"-id ", "/C "}},
        {"an unsigned client is not started, the updater still closes", "/I player", false, {"/C /I player"}},
    };
    // An empty list still counts as a successful run, so PLAY GAME! becomes enabled without any
    // download.
    ServeList("");
    for (const auto& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        ForgetLaunches();
        plat::testing::ResetDialogs();
        // Set again after the reset, so that a stuck window in a later round is still closed after
        // 20 s.
        plat::testing::SetDialogIdleLimit(20000);
        std::ofstream("TalveriClient", std::ios::binary)
            << (kCase.bSigned ? m_kKey.Sign("client program") : std::string("client program"));
        HWND hDialog = Start(kCase.pcArguments);
        ASSERT_NE(nullptr, hDialog);
        ASSERT_TRUE(WaitForPlayGame(hDialog));
        EXPECT_TRUE(plat::testing::PressButton(hDialog, IDC_PLAY_BUTTON));
        EXPECT_EQ(0, Finish());
        EXPECT_EQ(kCase.kLaunched, LaunchedParameters());
    }
}

TEST_F(UpdaterWindowTest, ButtonsAreEnabledOnlyWhenTheirTargetExists)
{
    ServeList("");
    // The round without targets must come first: the folder and the tool made in the other round
    // would still exist in it.
    for (bool bTargets : {false, true}) {
        SCOPED_TRACE(bTargets);
        ForgetLaunches();
        plat::testing::ResetDialogs();
        plat::testing::SetDialogIdleLimit(20000);
        if (bTargets) {
            std::filesystem::create_directories("Screenshot");
            std::filesystem::create_directories("windows/system32");
            std::ofstream("windows/system32/dxdiag.exe") << "tool";
            // Points the lookup of the system's tool at the test's folder, so the result does not
            // depend on the machine running the test.
            plat::testing::SetWindowsDirectory((m_kGame.Path() + "/windows").c_str());
        }
        HWND hDialog = Start("");
        ASSERT_NE(nullptr, hDialog);
        ASSERT_TRUE(WaitForPlayGame(hDialog));
        EXPECT_EQ(bTargets, Control(hDialog, IDC_SCREENSHOTS_BUTTON).enabled);
        EXPECT_EQ(bTargets, Control(hDialog, IDC_DIAGNOSTICS_BUTTON).enabled);
        // A press reports false when the button is disabled, so this also shows that nothing could
        // be started through it.
        EXPECT_EQ(bTargets, plat::testing::PressButton(hDialog, IDC_SCREENSHOTS_BUTTON));
        EXPECT_EQ(bTargets, plat::testing::PressButton(hDialog, IDC_DIAGNOSTICS_BUTTON));
        // Settings stays usable; an unsigned settings program is not started.
        std::ofstream("TalveriOption", std::ios::binary) << "settings program";
        // The press itself succeeds, but it adds no launch: the counts below leave no room for
        // one.
        EXPECT_TRUE(plat::testing::PressButton(hDialog, IDC_SETTINGS_BUTTON));
        EXPECT_TRUE(Control(hDialog, IDC_SETTINGS_BUTTON).enabled);
        EXPECT_TRUE(plat::testing::PressCloseBox(hDialog));
        EXPECT_EQ(0, Finish());
        auto kLaunches = plat::testing::RecordedLaunches();
        // With targets the launches are the folder view, the diagnostics tool and the clean-up;
        // without them only the clean-up. An ASSERT, as the entries are indexed next.
        ASSERT_EQ(bTargets ? 3u : 1u, kLaunches.size());
        if (bTargets) {
            EXPECT_EQ("explorer", kLaunches[0].file);
            EXPECT_EQ(Folder() + "\\Screenshot", kLaunches[0].parameters);
            EXPECT_NE(std::string::npos, kLaunches[1].file.find("dxdiag.exe"));
        }
        EXPECT_EQ("/C ", kLaunches.back().parameters);
    }
}

TEST_F(UpdaterWindowTest, FullCheckDigestsAgainAndStaysDisabledAfter)
{
    ServeList(ServeFile("game.dat", "version one"));
    HWND hDialog = Start("");
    ASSERT_NE(nullptr, hDialog);
    ASSERT_TRUE(WaitForPlayGame(hDialog));
    ASSERT_TRUE(Control(hDialog, IDC_FULL_CHECK_BUTTON).enabled);
    // Same length as "version one", 11 characters, so comparing sizes cannot reveal the change;
    // only a new digest can.
    std::ofstream("game.dat") << "tampered!!!";
    // Drops the first run's requests, so the comparison below holds those of the full check alone:
    // the list again, then the one changed file.
    m_kServer.ClearRequests();
    EXPECT_TRUE(plat::testing::PressButton(hDialog, IDC_FULL_CHECK_BUTTON));
    ASSERT_TRUE(WaitForPlayGame(hDialog));
    EXPECT_EQ("version one", updater_test::ReadWholeFile("game.dat"));
    EXPECT_EQ((std::vector<std::string>{"/up/hashlist.dat", "/up/game.dat"}), RequestedPaths());
    EXPECT_FALSE(Control(hDialog, IDC_FULL_CHECK_BUTTON).enabled);
    EXPECT_TRUE(plat::testing::PressCloseBox(hDialog));
    EXPECT_EQ(0, Finish());
}

TEST_F(UpdaterWindowTest, InformationPageHosts)
{
    ServeList("");
    // A host that gives no control: nothing is shown and the run starts.
    plat::testing::SetBrowserHostMode(plat::testing::BrowserHostMode::NoControl);
    HWND hDialog = Start("/H http://info");
    ASSERT_NE(nullptr, hDialog);
    EXPECT_TRUE(WaitForPlayGame(hDialog));
    EXPECT_TRUE(plat::testing::CreatedBrowsers().empty());
    EXPECT_TRUE(plat::testing::PressCloseBox(hDialog));
    EXPECT_EQ(0, Finish());

    // A control without IWebBrowser2: the box, the dialog ends with 0 before any run, and the
    // program ends as after a close.
    m_kServer.ClearRequests();
    ForgetBoxes();
    std::remove(UPDATER_LOG_FILE);
    plat::testing::ResetDialogs();
    ForgetLaunches();
    plat::testing::SetBrowserHostMode(plat::testing::BrowserHostMode::NoWebBrowser2);
    // Called directly on the test's thread: the dialog ends by itself, so nobody has to press
    // anything while it runs.
    EXPECT_EQ(0, RunUpdaterProgram(nullptr, "/H http://info"));
    EXPECT_EQ(std::vector<std::string>{"initialization failed for information window"}, BoxTexts());
    EXPECT_EQ("ERROR", plat::testing::CapturedMessageBoxes()[0].caption);
    EXPECT_TRUE(RequestedPaths().empty());
    EXPECT_FALSE(LogHas("UpdateFiles : Entering FileUpdate Thread.\n"));
    EXPECT_EQ(std::vector<std::string>{"/C /H http://info"}, LaunchedParameters());
    auto kBrowsers = plat::testing::CreatedBrowsers();
    ASSERT_EQ(1u, kBrowsers.size());
    // Unlike with the first host, a browser was created here, but it was given up before any
    // set-up call and its reference returned.
    EXPECT_TRUE(kBrowsers[0].calls.empty());
    EXPECT_EQ(0, kBrowsers[0].references);
}

TEST_F(UpdaterWindowTest, SelfUpdateClosesTheWindowAndRestartsTheNewUpdater)
{
    // The updater stands before zz\later.dat, so the run stops with an entry still outstanding.
    ServeList(ServeFile(UPDATER_PROGRAM, m_kKey.Sign("new updater")) + ServeFile("zz\\later.dat", "later"));
    Start("/I player"); // the window may be gone again before it is seen
    EXPECT_EQ(UPDATER_EXIT_RESTART, Finish());
    EXPECT_EQ(std::vector<std::string>{"update client has been updated\nnow trying to restart the update process"},
              BoxTexts());
    // A single launch: the restart with /R takes the place of the usual clean-up with /C.
    EXPECT_EQ(std::vector<std::string>{"/R /I player"}, LaunchedParameters());
    // The rest of the list waits for the new updater.
    EXPECT_FALSE(updater_test::Exists("zz/later.dat"));
    EXPECT_TRUE(LogHas("Destroying Window : \n"));
    EXPECT_TRUE(LogHas("Execute : Execute patch again cause patcher was update.\n"));
}

TEST_F(UpdaterWindowTest, WindowClosedDuringARun)
{
    // The file's body stalls: the run is still receiving when the window closes.
    talveri::test::HttpTestRoute kStall;
    kStall.body = std::string(5000, 's');
    // After 100 of the 5000 bytes the server goes silent, so the client sees neither the end of
    // the file nor an error and stays in its receive.
    kStall.cutAfter = 100;
    kStall.stallAfterCut = true;
    m_kServer.SetRoute("/up/stall.bin", kStall);
    // Taken over the whole body, so the entry itself is valid and the stall is the only thing that
    // keeps the file from completing.
    const std::string kDigest = updater_test::HexDigest(kStall.body);
    ServeList("FILE : stall.bin, " + kDigest + ", 5000, " + kDigest + ", 5000\r\n");
    HWND hDialog = Start("/I player");
    ASSERT_NE(nullptr, hDialog);
    // This label appears once a run is in progress; closing earlier would not test a close during
    // a run.
    ASSERT_TRUE(
        WaitFor(hDialog, IDC_UPDATE_BUTTON, [](const DialogControl& k) { return k.text == "CancelUpdate"; }));
    // Real, monotonic time, so neither a faked platform clock nor a change of the system time
    // affects the measurement.
    const auto kStart = std::chrono::steady_clock::now();
    EXPECT_TRUE(plat::testing::PressCloseBox(hDialog));
    EXPECT_EQ(0, Finish());
    // Within the capped receive time-out and the margin; the worker is done.
    EXPECT_LT(std::chrono::steady_clock::now() - kStart,
              std::chrono::milliseconds(UPDATER_INTERNET_TIMEOUT_MS + UPDATER_WORKER_MARGIN_MS));
    // The 100 bytes already received must not remain under the file's final name.
    EXPECT_FALSE(updater_test::Exists("stall.bin"));
    EXPECT_EQ(std::vector<std::string>{"/C /I player"}, LaunchedParameters());
    // No window handle may be left behind once the program has ended.
    EXPECT_EQ(nullptr, GetUpdaterWindow());
}

// A run that stops at an entry leaves its status text naming that entry: the verb, its index
// and the count, then its path.
TEST_F(UpdaterWindowTest, StatusTextNamesTheEntryTheRunStoppedAt)
{
    ServeList(ServeFile("a.txt", "first") + ServeFile("data\\b.txt", "second"));
    talveri::test::HttpTestRoute kMissing;
    kMissing.status = 404;
    // Has to follow ServeList, whose argument already set a good route for this file; the later
    // route replaces it.
    m_kServer.SetRoute("/up/data/b.txt", kMissing);
    HWND hDialog = Start("");
    ASSERT_NE(nullptr, hDialog);
    // WaitForPlayGame does not fit here: a run that stops never enables PLAY GAME!, so the end is
    // recognised by button 1000 alone.
    ASSERT_TRUE(WaitFor(hDialog, IDC_UPDATE_BUTTON,
                        [](const DialogControl& k) { return k.text == "UpdateFiles" && k.enabled; }));
    // The index counts from 0: data\b.txt is the second of two entries and shows as "1 / 2".
    EXPECT_EQ("Verifying  1 / 2 \ndata\\b.txt", Control(hDialog, IDC_STATUS_TEXT).text);
    EXPECT_FALSE(Control(hDialog, IDC_PLAY_BUTTON).enabled);
    EXPECT_TRUE(plat::testing::PressCloseBox(hDialog));
    EXPECT_EQ(0, Finish());
}

} // namespace
} // namespace updaterwindow_test
