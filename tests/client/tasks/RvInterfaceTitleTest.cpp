// The title task with its windows on the window test host: the opening brings up the form with the saved id,
// the login button starts the lobby task and writes the id file, the lobby's connection sends the trimmed
// account and password (never logged), the results show their texts, -17 waits 15 s, a success hands over to
// the title scene and the quit button closes the program.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Title.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvTaskMessage142.h"
#include "client/data/RvGameInfoTask.h"
#include "client/net/RvLobbyServerNetworkTask.h"
#include "client/net/RvNetworkTask.h"
#include "engine/system/NiLog.h"
#include "platform/testing/debug.h"
#include "tests/client/net/KvTestServer.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvInterfaceTitle.h"

#include <windows.h>

#include <openssl/evp.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <iterator>

namespace window_test {
namespace {

// Keeps the account messages whole (the host's probes keep the base only).
class AccountProbe : public RvTask
{
public:
    explicit AccountProbe(std::vector<std::pair<std::string, std::string>>* pkLog) : m_pkLog(pkLog) { SetTypeId(999); }
    // Other messages fail the cast and are ignored, though still answered with true. The strings
    // are copied, so the log does not depend on how long the message lives.
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (const auto* pkAccount = dynamic_cast<const RvTaskMessage142*>(pkMessage))
            m_pkLog->emplace_back(pkAccount->GetAccountName(), pkAccount->GetPassword());
        return true;
    }

private:
    std::vector<std::pair<std::string, std::string>>* m_pkLog;
};

// Runs the real title task while the test plays the lobby. A test usually calls StartTitle,
// TypeCredentials and PressLogin, then feeds in the lobby's answers through Lobby and looks at the
// status line, the form and the task's state.
class TitleTask : public WindowTest
{
protected:
    // These types are kept free of the host's probes because the tests run the real tasks and find
    // them by type.
    std::set<int32_t> UnprobedTypes() const override
    {
        return {RvInterfaceTitle::TYPE_ID, RvInterfaceTitle::GAME_INFO_TYPE, RvInterfaceTitle::LOBBY_TYPE};
    }
    void SetUp() override
    {
        WindowTest::SetUp();
        RvInterfaceTaskList::RegisterAll();
        for (const char* pc : {"RvUI_Window_Title", "RvUI_Window_TitleLogo", "RvUI_Window_SystemMsg"})
            RegisterListedWindow(pc);
        // An output stream does not create directories, so without this one WriteIdFile would
        // write nothing.
        std::filesystem::create_directories(Data().Path() + "/Interface");
        // The options are shared by the whole program, which is why TearDown clears them: the
        // address and port would otherwise reach the next test. TitleLobby later replaces the port
        // with that of its own server.
        GetOutsideOptions().Set("ip", "127.0.0.1");
        GetOutsideOptions().SetInt("port", 47001);
    }
    void TearDown() override
    {
        GetOutsideOptions().Clear();
        WindowTest::TearDown();
        RvInterfaceTaskList::UnregisterAll();
    }
    std::string IdFile() const { return Data().Path() + "/Interface/IFSaveUserID.bin"; }
    void WriteIdFile(const std::string& kBytes)
    {
        // Binary mode and a counted string keep zero bytes in the content, which the padded record
        // in the opening test needs.
        std::ofstream kOut(IdFile(), std::ios::binary | std::ios::trunc);
        kOut << kBytes;
    }
    std::string ReadIdFile() const
    {
        // A missing file reads as an empty string.
        std::ifstream kIn(IdFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(kIn), {});
    }
    // The UI with the title texts, the tables' task (all tables loaded) and the title task, run until the
    // opening has reached its last step.
    void StartTitle(bool bWithGameInfo = true)
    {
        // Texts, images and helper tasks are set up once per test. A second call, as in the loop
        // over saved ids, only opens a new title task on the running host.
        if (!Started()) {
            ClientTexts({{22001, "サーバーとの接続が切れました。"},
                         {28030, "ログインサーバーに接続できません。"},
                         {28034, "パスワードが違います。"},
                         {28046, "しばらくお待ちください。"},
                         {28047, "ログインできません。"},
                         {28052, "IDとパスワードを入力してください。"},
                         {28053, "IDを入力してください。"},
                         {28054, "パスワードを入力してください。"},
                         {28055, "接続中…"},
                         {28057, "終了します。"},
                         {28061, "15秒後に再度お試しください。"}});
            GfcTexts({{86000, "OK"}});
            Image(62151, 300, 120, 0xFF4A2E1Bu);
            Image(62152, 400, 185, 0xC0102030u);
            Image(62153, 300, 44, 0x80305060u);
            Image(62154, 300, 44, 0x80305060u);
            Image(62155, 67, 60, 0xFF2E6A5Au);
            Image(62158, 67, 20, 0xFF6A2E2Eu);
            Image(62031, 256, 19, 0xFF1B3A4Au);
            Start();
            AddTask(new AccountProbe(&m_kAccounts), 1);
            if (bWithGameInfo)
                Tasks()->RegisterTask(new RvGameInfoTask, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, false);
        }
        m_pkTask = dynamic_cast<RvInterfaceTitle*>(OpenTask(RvInterfaceTitle::TYPE_ID, nullptr, 155));
        ASSERT_NE(m_pkTask, nullptr);
        // The interface-event task does not run on the title screen: the title task reads the events itself.
        Tasks()->EndTaskByType(RV_TASK_TYPE_INTERFACE);
        // The loop is bounded: if the opening never reaches stage 5, it stops after 40 frames of
        // one second and the state check below fails instead of the test hanging.
        for (int i = 0; i < 40 && m_pkTask->GetIntro().GetStage() != 5; ++i)
            Frame(1.0);
        Settle();
        ASSERT_EQ(m_pkTask->GetState(), RvInterfaceTitle::STATE_INPUT);
        m_pkTitle = m_pkTask->GetTitleWindow();
        ASSERT_NE(m_pkTitle, nullptr);
    }
    std::string Status() { return TextOf("Title/Status"); }
    void TypeCredentials(const std::u16string& kId, const std::u16string& kPassword)
    {
        // The refusal test types new credentials for every case, so each must start from a form
        // without the previous text.
        m_pkTitle->ResetForm();
        ASSERT_TRUE(Type("Title/UserId", kId));
        ASSERT_TRUE(Type("Title/Password", kPassword));
    }
    // The login pressed: the lobby task is registered; it is ended at once so that the test answers for it.
    void PressLogin()
    {
        ASSERT_TRUE(Click("Title/Login"));
        Frame();
        RvTask* pkLobby = Tasks()->FindTask(RvLobbyServerNetworkTask::TYPE_ID);
        ASSERT_NE(pkLobby, nullptr);
        EXPECT_STREQ(pkLobby->GetName(), "LobbyNetwork");
        Tasks()->EndTaskByType(RvLobbyServerNetworkTask::TYPE_ID);
        Frame();
    }
    // Plays the lobby task's part by posting its messages: 138 reports the connection, 152 the
    // login result and 139 a lost connection. For 138 and 152 a result of 0 is success and the
    // negative ones used here are failures.
    void Lobby(uint32_t uiCode, int32_t iResult)
    {
        Tasks()->PostMessage(new RvTaskMessage(uiCode, iResult));
        Settle();
    }
    // The quit button alone would not do as a test, because it stays enabled during a login and
    // during the waiting time; the id field is disabled in both.
    bool FormUsable() const
    {
        return m_pkTitle->GetUserIdField()->IsEnabled() && m_pkTitle->GetQuitButton()->IsEnabledButton();
    }
    // The frames until a tick sees that many milliseconds since the task's timer started.
    void RunUntil(uint32_t uiElapsed)
    {
        // The subtraction is unsigned and stays right when the millisecond clock wraps. With the
        // timer started at 1000 and the clock at 3500, 2500 ms have passed, so RunUntil(4000)
        // advances 1.5 s. If the time is already reached, the check below skips that step, as the
        // difference would wrap to a huge value.
        const uint32_t uiSeen = timeGetTime() - m_pkTask->GetTimerStart();
        if (uiElapsed > uiSeen)
            Frame((uiElapsed - uiSeen) / 1000.0);
        // A frame of no length gives the task a tick at exactly the time reached, so a limit can
        // be tested to the millisecond.
        Frame(0.0);
    }
    // Counts records matching both the code and the first parameter. Tests call TakeMessages
    // beforehand so that records from earlier steps do not add to the result.
    int Count(uint32_t uiCode, int32_t iParam1) const
    {
        int iCount = 0;
        for (const TaskMessageRecord& kRecord : Messages())
            if (kRecord.uiCode == uiCode && kRecord.iParam1 == iParam1)
                ++iCount;
        return iCount;
    }

    // Neither pointer owns its object. StartTitle sets both again, and they must not be used once
    // the title task has been ended.
    RvInterfaceTitle* m_pkTask = nullptr;
    RvUI_Window_Title* m_pkTitle = nullptr;
    // Filled by the AccountProbe through the pointer it was given; a test that expects exact
    // counts over several logins clears it in between.
    std::vector<std::pair<std::string, std::string>> m_kAccounts;
};

TEST_F(TitleTask, TheOpeningBringsUpTheFormWithTheSavedId)
{
    struct Case
    {
        const char* pcComment;
        bool bFile;
        std::string kBytes;
        bool bChecked;
        const char* pcId;
    };
    // The content is 42 bytes long. Of the 32 bytes read, the mark and the comma take two, which
    // leaves 30 letters as the id.
    const std::string kLong = "1," + std::string(40, 'a');
    // The remembered case is padded to 64 bytes, the size that the login itself writes: 9
    // characters and 55 zero bytes. A file without a comma, like a missing one, gives an unchecked
    // box and an empty id.
    const Case kCases[] = {
        {"no file", false, "", false, ""},
        {"remembered", true, std::string("1,talveri") + std::string(55, '\0'), true, "talveri"},
        {"not remembered", true, "0,talveri", false, ""},
        {"checked, nothing after the comma", true, "1,", true, ""},
        {"up to the next comma", true, "1,abc,def", true, "abc"},
        {"only 32 bytes are read", true, kLong, true, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {"short and unreadable", true, "x", false, ""},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcComment);
        // Removed in each round, since the case without a file would otherwise find the one from
        // an earlier run of the loop.
        std::filesystem::remove(IdFile());
        if (kCase.bFile)
            WriteIdFile(kCase.kBytes);
        // From the second case on, the previous title task is still running. It is ended and given
        // two frames, and the event queue is emptied so that the new task does not read events
        // meant for the old window.
        if (m_pkTask) {
            Tasks()->EndTaskByType(RvInterfaceTitle::TYPE_ID);
            Frame();
            Frame();
            KvUI_GFCManager::ClearEventQueue();
        }
        // Drops the records of the previous opening; the counts of exactly 1 below hold for a
        // single opening only.
        TakeMessages();
        StartTitle();
        EXPECT_EQ(m_pkTitle->IsSaveUserID(), kCase.bChecked);
        EXPECT_STREQ(m_pkTitle->GetUserId(), kCase.pcId);
        EXPECT_EQ(Status(), "IDとパスワードを入力してください。");
        // The screen faded in over 1 s as the picture came, then at once.
        EXPECT_EQ(Count(31, 1000), 1);
        EXPECT_EQ(Count(31, 0), 1);
        EXPECT_EQ(Count(14, 0), 1);
        EXPECT_NE(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TITLE_LOGO), 0);
    }
    SaveScreen("RvUI_Window_Title-task");
}

TEST_F(TitleTask, TheLoginSendsTheTrimmedAccountAndRemembersTheId)
{
    StartTitle();
    TypeCredentials(u" player1 ", u"  secret99 ");
    // Without an id file the box starts unchecked, so one click checks it.
    ASSERT_TRUE(Click("Title/SaveId"));
    ASSERT_TRUE(m_pkTitle->IsSaveUserID());
    PressLogin();
    EXPECT_EQ(Status(), "接続中…");
    EXPECT_FALSE(m_pkTitle->GetUserIdField()->IsEnabled());
    EXPECT_TRUE(m_pkTitle->GetQuitButton()->IsEnabledButton());
    // The id as typed, the password never.
    const std::string kFile = ReadIdFile();
    // The record has a fixed size with zeros after the text. The comparison through c_str stops at
    // the first zero, while the search for the password goes through all 64 bytes and would also
    // find it in the padding.
    ASSERT_EQ(kFile.size(), 64u);
    EXPECT_STREQ(kFile.c_str(), "1, player1 ");
    EXPECT_EQ(kFile.find("secret"), std::string::npos);
    // The account is sent only when the lobby reports its connection. The message carries the
    // trimmed values, although the file above keeps the spaces around the id.
    Lobby(138, 0);
    ASSERT_EQ(m_kAccounts.size(), 1u);
    EXPECT_EQ(m_kAccounts[0].first, "player1");
    EXPECT_EQ(m_kAccounts[0].second, "secret99");
    for (const std::string& kLine : LogLines())
        EXPECT_EQ(kLine.find("secret99"), std::string::npos) << kLine;
    // The box off writes "0," even when the login then fails.
    ASSERT_TRUE(Click("Title/SaveId"));
    // The first login never got a result, so the window's login state is set by hand before the
    // button is pressed a second time.
    m_pkTitle->SetLoginState(2);
    PressLogin();
    // No lobby answer follows this press, so the file must have been written by the press itself.
    EXPECT_STREQ(ReadIdFile().c_str(), "0,");
}

TEST_F(TitleTask, BlankFieldsAndRefusalsShowTheirTextsAndFreeTheForm)
{
    StartTitle();
    struct Case
    {
        const char* pcComment;
        const char16_t* pcId;
        const char16_t* pcPassword;
        uint32_t uiCode;
        int32_t iResult;
        const char* pcStatus;
    };
    // The two blank cases report a good connection, 138 with 0, and are still turned down, because
    // the fields are empty once trimmed. Result -99 has no text of its own and falls back to
    // 28047.
    const Case kCases[] = {
        {"blank id", u"   ", u"password", 138, 0, "IDを入力してください。"},
        {"blank password", u"player", u"        ", 138, 0, "パスワードを入力してください。"},
        {"no connection", u"player", u"password", 138, -1, "ログインサーバーに接続できません。"},
        {"wrong password", u"player", u"password", 152, -5, "パスワードが違います。"},
        {"a result without a text of its own", u"player", u"password", 152, -99, "ログインできません。"},
        // The lobby closes before its answer: the lost-connection text, and the form is given back.
        {"the lobby lost during the login", u"player", u"password", 139, 0, "サーバーとの接続が切れました。"},
    };
    // All cases run on the same title task, so each one also depends on the case before it having
    // given the form back.
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcComment);
        m_kAccounts.clear();
        TypeCredentials(kCase.pcId, kCase.pcPassword);
        PressLogin();
        // A login result or a lost lobby can only follow a connection, so that is reported first
        // and the account goes out once. The cases that end with 138 send no account at all.
        const bool bConnected = kCase.uiCode == 152 || kCase.uiCode == 139;
        if (bConnected)
            Lobby(138, 0);
        Lobby(kCase.uiCode, kCase.iResult);
        EXPECT_EQ(Status(), kCase.pcStatus);
        EXPECT_TRUE(FormUsable());
        EXPECT_EQ(m_kAccounts.size(), bConnected ? 1u : 0u);
        EXPECT_EQ(m_pkTask->GetState(), RvInterfaceTitle::STATE_INPUT);
    }
}

TEST_F(TitleTask, ResultMinusSeventeenLeavesOnlyQuitForFifteenSeconds)
{
    StartTitle();
    TypeCredentials(u"player", u"password");
    PressLogin();
    Lobby(138, 0);
    Lobby(152, -17);
    // The status line shows 28046, the text for -17, while the notice window shows 28061 with the
    // waiting time.
    EXPECT_EQ(Status(), "しばらくお待ちください。");
    EXPECT_EQ(m_pkTask->GetState(), RvInterfaceTitle::STATE_REFUSED);
    EXPECT_FALSE(m_pkTitle->GetUserIdField()->IsEnabled());
    EXPECT_TRUE(m_pkTitle->GetQuitButton()->IsEnabledButton());
    auto* pkNotice = KvUI_Cast<RvUI_Window_SystemMsg>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_SYSTEM_MSG_0)));
    ASSERT_NE(pkNotice, nullptr);
    EXPECT_TRUE(pkNotice->IsVisible());
    EXPECT_EQ(TextOf("SystemMsg/Message"), "15秒後に再度お試しください。");
    SaveScreen("RvUI_Window_Title-refused");
    // Its OK closes the notice only.
    ASSERT_TRUE(Click("SystemMsg/Ok"));
    Frame();
    EXPECT_FALSE(pkNotice->IsVisible());
    EXPECT_EQ(m_pkTask->GetState(), RvInterfaceTitle::STATE_REFUSED);
    // The time runs from the task's timer, not from the click on OK, so closing the notice does
    // not shorten the wait. At 14999 ms the form is still locked; at 15000 ms it is given back.
    RunUntil(14999);
    EXPECT_EQ(m_pkTask->GetState(), RvInterfaceTitle::STATE_REFUSED);
    EXPECT_FALSE(FormUsable());
    RunUntil(15000);
    EXPECT_EQ(m_pkTask->GetState(), RvInterfaceTitle::STATE_INPUT);
    EXPECT_TRUE(FormUsable());
}

TEST_F(TitleTask, AnAcceptedLoginHandsOverToTheTitleSceneAfterFourSeconds)
{
    StartTitle();
    TypeCredentials(u"player", u"password");
    PressLogin();
    Lobby(138, 0);
    Lobby(152, 0);
    EXPECT_EQ(m_pkTask->GetState(), RvInterfaceTitle::STATE_ACCEPTED);
    EXPECT_FALSE(m_pkTitle->IsVisible());
    // Clears what was recorded during the login, so that the check for messages to the title scene
    // sees only what the timer causes.
    TakeMessages();
    RunUntil(3999);
    Frame();
    EXPECT_TRUE(MessagesTo(RV_TASK_TYPE_TITLE_SCENE).empty());
    RunUntil(4000);
    Frame();
    // The scene's type is not among the unprobed ones, so the host records what is sent to it. The
    // first message has to be the hand-over, code 5 with 86.
    const std::vector<TaskMessageRecord> kToScene = MessagesTo(RV_TASK_TYPE_TITLE_SCENE);
    ASSERT_FALSE(kToScene.empty());
    EXPECT_EQ(kToScene[0].uiCode, 5u);
    EXPECT_EQ(kToScene[0].iParam1, 86);
}

TEST_F(TitleTask, QuitClosesTheProgramAfterTwoSeconds)
{
    StartTitle();
    ASSERT_TRUE(Click("Title/Quit"));
    Frame();
    EXPECT_EQ(Status(), "終了します。");
    EXPECT_EQ(m_pkTask->GetState(), RvInterfaceTitle::STATE_EXITING);
    TakeMessages();
    // The limit is inclusive: nothing is sent at 1999 ms, and the closing message, code 1, is
    // there at 2000 ms. More than one is accepted.
    RunUntil(1999);
    EXPECT_EQ(Count(1, 0), 0);
    RunUntil(2000);
    EXPECT_GE(Count(1, 0), 1);
}

TEST_F(TitleTask, WithoutTheTablesTaskTheLoginIsIgnored)
{
    StartTitle(false);
    TypeCredentials(u"player", u"password");
    ASSERT_TRUE(Click("Title/Login"));
    Frame();
    EXPECT_EQ(Tasks()->FindTask(RvLobbyServerNetworkTask::TYPE_ID), nullptr);
    // The press is dropped before it has any effect: no lobby task, no id file, and the form is
    // not locked.
    EXPECT_FALSE(std::filesystem::exists(IdFile()));
    EXPECT_TRUE(FormUsable());
}

// The login as a player walks it, against a lobby server scripted on 127.0.0.1.
class TitleLobby : public TitleTask
{
protected:
    // Extends the title fixture's set so that the real network task runs as well and carries the
    // lobby's traffic.
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = TitleTask::UnprobedTypes();
        kTypes.insert(RvNetworkTask::TYPE_ID);
        return kTypes;
    }
    void SetUp() override
    {
        TitleTask::SetUp();
        // With this option the server can read and answer plain packets, which StringOf and
        // IntPacket rely on.
        GetOutsideOptions().Set("NoEncryptLobby", "1");
        Tasks()->RegisterTask(new RvNetworkTask, RvNetworkTask::TASK_NAME, RvNetworkTask::RUN_ORDER, 0.0f, true, true);
    }
    // The title screen, then the server on the transport the network task started.
    void StartWithServer()
    {
        // The order matters. The title screen's frames let the network task start its transport,
        // the server needs that transport, and its port is known only once it has started. The
        // port must be set before the login press creates the lobby task.
        StartTitle();
        ASSERT_GT(m_kServer.Start({}), 0);
        GetOutsideOptions().SetInt("port", m_kServer.GetPort());
    }
    void TearDown() override
    {
        // The server uses the network task's transport, so it is stopped before the base class
        // takes the tasks down.
        m_kServer.Stop();
        TitleTask::TearDown();
    }
    // Frames until the condition holds; the wait is bounded in real time.
    bool FramesUntil(const std::function<bool()>& kDone)
    {
        // Socket traffic needs real time, which the simulated frame time does not provide. The
        // deadline therefore uses the steady clock, and the short sleep gives the connection time
        // to move on.
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!kDone()) {
            if (std::chrono::steady_clock::now() > kDeadline)
                return false;
            Frame(0.01);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    static std::string Sha1Hex(const std::string& kText)
    {
        unsigned char aucDigest[EVP_MAX_MD_SIZE];
        unsigned int uiLength = 0;
        // A SHA-1 digest of 20 bytes becomes 40 lower-case digits. The two-digit format keeps
        // leading zeros, so a byte of 5 gives 05.
        EVP_Digest(kText.data(), kText.size(), aucDigest, &uiLength, EVP_sha1(), nullptr);
        std::string kHex;
        char acByte[3];
        for (unsigned int i = 0; i < uiLength; ++i) {
            snprintf(acByte, sizeof(acByte), "%02x", aucDigest[i]);
            kHex += acByte;
        }
        return kHex;
    }
    // Reads the string first and the number after it, as they lie in the packet. A bad header
    // returns a marker text, which makes the caller's comparison fail readably, and leaves piInt
    // unchanged.
    static std::string StringOf(const std::string& kRecord, int32_t* piInt = nullptr)
    {
        KvUnPacker kPacket;
        if (!kPacket.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())))
            return "(bad header)";
        char acText[512] = {};
        kPacket.ReadString(acText, sizeof(acText));
        if (piInt)
            *piInt = kPacket.GetInt();
        return acText;
    }
    // Builds a server answer holding a single number; the tests use it for records 4 and 6.
    static KvPacker IntPacket(uint16_t usId, int32_t iValue)
    {
        KvPacker kPacker;
        kPacker.Init(usId, "");
        kPacker.AddInt(iValue, "");
        return kPacker;
    }

    kvnet_test::KvTestServer m_kServer;
};

TEST_F(TitleLobby, TypedIdAndPasswordLogInThroughTheLobby)
{
    // The channel and the capture are switched on before the login so that the lobby task's own
    // lines can be searched afterwards.
    NiLogSetChannel(RvLobbyServerNetworkTask::LOG_CHANNEL, true, -1, false);
    plat::testing::CaptureDebugOutput(true);
    StartWithServer();
    TypeCredentials(u"alice", u"pw-Zq9x-1");
    ASSERT_TRUE(Click("Title/Login"));
    // The lobby task connects; the title task answers with the account it read from the form.
    ASSERT_TRUE(FramesUntil([&] { return m_kServer.CountRecords(3) == 1; })) << Status();
    int32_t iVersion = 0;
    EXPECT_EQ(StringOf(m_kServer.FindRecord(3), &iVersion), "alice");
    EXPECT_EQ(iVersion, 1207);
    ASSERT_TRUE(m_kServer.Send(IntPacket(4, 5150)));
    ASSERT_TRUE(FramesUntil([&] { return m_kServer.CountRecords(5) == 1; }));
    // The hash covers the server's number in decimal, the account and the password joined without
    // separators, so the password itself does not appear in the record.
    EXPECT_EQ(StringOf(m_kServer.FindRecord(5)), Sha1Hex("5150alicepw-Zq9x-1"));
    ASSERT_TRUE(m_kServer.Send(IntPacket(6, 0)));
    ASSERT_TRUE(FramesUntil([&] { return m_pkTask->GetState() == RvInterfaceTitle::STATE_ACCEPTED; }));
    EXPECT_FALSE(m_pkTitle->IsVisible());

    // The lines are fetched before the capture ends, and then both global settings are put back
    // for the tests that follow.
    const std::vector<std::string> kLines = plat::testing::CapturedDebugOutput();
    plat::testing::CaptureDebugOutput(false);
    NiLogSetChannel(RvLobbyServerNetworkTask::LOG_CHANNEL, false, -1, false);
    bool bAccountLogged = false;
    for (const std::string& kLine : kLines) {
        EXPECT_EQ(kLine.find("pw-Zq9x"), std::string::npos) << kLine;
        bAccountLogged |= kLine.find("alice") != std::string::npos;
    }
    // Shows that the capture really held the login's lines; with an empty log the search for the
    // password would pass without proving anything.
    EXPECT_TRUE(bAccountLogged);
    for (const std::string& kLine : LogLines())
        EXPECT_EQ(kLine.find("pw-Zq9x"), std::string::npos) << kLine;
}

TEST_F(TitleLobby, AWrongPasswordShowsItsTextAndTheNextPressStartsAgain)
{
    StartWithServer();
    TypeCredentials(u"alice", u"wrongpass");
    ASSERT_TRUE(Click("Title/Login"));
    ASSERT_TRUE(FramesUntil([&] { return m_kServer.CountRecords(3) == 1; }));
    // Record 4 can also carry a refusal: a negative number is taken as the result, and -5 shows
    // the wrong-password text.
    ASSERT_TRUE(m_kServer.Send(IntPacket(4, -5)));
    ASSERT_TRUE(FramesUntil([&] { return Status() == "パスワードが違います。"; }));
    EXPECT_TRUE(FormUsable());
    // After one more frame the refused lobby task must be gone, and the next press starts a new
    // one.
    Frame();
    EXPECT_EQ(Tasks()->FindTask(RvLobbyServerNetworkTask::TYPE_ID), nullptr);
    ASSERT_TRUE(Click("Title/Login"));
    // The count covers the server's whole run, so 2 means that the second press sent the account
    // again.
    ASSERT_TRUE(FramesUntil([&] { return m_kServer.CountRecords(3) == 2; }));
}

TEST(TitleTaskErrors, EachResultHasItsText)
{
    // From -1 to -17 the id is 28029 minus the result, so -10 gives 28039. From -101 to -103 it is
    // 27948 minus the result, and -26 has 28048. The rest, among them the neighbours -18, -25 and
    // -104 and also 0, get the general text 28047.
    const std::pair<int32_t, int32_t> kCases[] = {
        {-1, 28030},   {-2, 28031},   {-10, 28039}, {-16, 28045}, {-17, 28046},  {-26, 28048}, {-101, 28049},
        {-102, 28050}, {-103, 28051}, {-18, 28047}, {-25, 28047}, {-104, 28047}, {0, 28047},
    };
    for (const auto& kCase : kCases)
        EXPECT_EQ(RvInterfaceTitle::ErrorTextId(kCase.first), kCase.second) << kCase.first;
}

} // namespace
} // namespace window_test
