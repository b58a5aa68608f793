// The whole login as a player walks it, through the windows on the window test host: the title scene with its
// title task, the character scene routing the windows' events to the selection and creation tasks, the lobby
// network task on a lobby peer and the game-server task on a game peer, both scripted on 127.0.0.1. Only the
// character stage is the test's (it notes the models instead of drawing them).

#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/CharaMakeSamples.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/CharaSelectSamples.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaMake.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaSelect2.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Title.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_WorldSelect.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvCharacterScene.h"
#include "client/app/RvGameScene.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTitleScene.h"
#include "client/app/RvUserInfoTask.h"
#include "client/net/RvGameServerNetworkTask.h"
#include "client/net/RvLobbyServerNetworkTask.h"
#include "client/net/RvNetworkTask.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"
#include "client/tasks/RvCharaSelectStage.h"
#include "client/tasks/RvCharacterSceneEvents.h"
#include "client/tasks/RvInterfaceCharaMake.h"
#include "client/tasks/RvInterfaceCharaSelect.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvInterfaceTitle.h"
#include "engine/system/NiLog.h"
#include "platform/testing/clock.h"
#include "platform/testing/debug.h"
#include "tests/client/net/KvTestServer.h"

#include <windows.h>

#include <openssl/evp.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace window_test {
namespace {

// Plays one complete login against two scripted servers, from typing the account to the game scene
// taking over. The fixture installs the real scenes, tasks and windows, switches encryption and
// compression off through the options, and replaces just the character stage. The test then
// alternates between acting on a window, waiting until the server has the expected record, and
// sending the scripted reply. Records are counted from the start of the connection, so a repeated
// request is recognised by a higher count. Each stage builds on the state left by the one before,
// which is why it is a single test.
constexpr const char* LOGIN_PASSWORD = "pw-Zq9x-1";
// 2026-12-19 12:00:00 UTC.
constexpr int32_t LOGIN_NOW = 1797681600;
// Key symbols in the X11 numbering: BackSpace, Down and Return.
constexpr uint32_t LOGIN_KEY_ERASE = 0xFF08;
constexpr uint32_t LOGIN_KEY_DOWN = 0xFF54;
constexpr uint32_t LOGIN_KEY_RETURN = 0xFF0D;

// The stage notes how many places hold a model; its leaving sequence finishes at once.
class LoginPathStage : public RvCharaSelectStage
{
public:
    bool RemoveAllModels() override
    {
        s_iPlaces = 0;
        return true;
    }
    // Returns the index of the new place and then counts it: the third model gets index 2 and
    // leaves the count at 3.
    int AddModel(const char*, int) override { return s_iPlaces++; }
    bool RemoveLastModel() override
    {
        --s_iPlaces;
        return true;
    }
    // This and the setters below report success, so the selection task goes on as if the models
    // were drawn.
    bool SetUpAvatar(int, int, int, int, int, const std::map<int32_t, uint32_t>&, int, int) override { return true; }
    bool SetPlaceState(int, int) override { return true; }
    bool FocusPlace(int) override { return true; }
    bool SelectModel(int) override { return true; }
    bool SetCameraPreset(int) override { return true; }
    void ResetSelectedRotation() override {}
    void StartLeaving() override { s_bLeaving = true; }
    // Reports the finished state as soon as leaving has started, so no frames are spent on an
    // animation.
    int GetState() const override { return s_bLeaving ? 2 : 0; }

    // Static because the test never holds the stage it hands to the selection task. The values
    // outlive a test, so SetUp resets them.
    static int s_iPlaces;
    static bool s_bLeaving;
};
int LoginPathStage::s_iPlaces = 0;
bool LoginPathStage::s_bLeaving = false;

// The selection task as the character scene opens it, on the test's stage.
RvTask* CreateSelectionOnTestStage(const RvTaskMessage*)
{
    // Each opening of the selection gets a new stage, passed in through the constructor.
    return new RvInterfaceCharaSelect(new LoginPathStage);
}

// One entry of the scripted character list; the fields are sent in CharactersPacket.
struct LoginPathCharacter
{
    int8_t cId;
    int8_t cWorld;
    const char* pcName;
    int32_t iEntries;
};

class LoginPath : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        return {RvTitleScene::TYPE_ID,
                RvCharacterScene::TYPE_ID,
                RvGameScene::TYPE_ID,
                RvInterfaceTitle::TYPE_ID,
                RvInterfaceCharaSelect::TYPE_ID,
                RvInterfaceCharaMake::TYPE_ID,
                RvGameInfoTask::TYPE_ID,
                RvUserInfoTask::TYPE_ID,
                RvNetworkTask::TYPE_ID,
                RvLobbyServerNetworkTask::TYPE_ID,
                RvGameServerNetworkTask::TYPE_ID};
    }
    void SetUp() override
    {
        WindowTest::SetUp();
        // Fixes the clock, so the time sent with the character list lies exactly one hour back.
        plat::testing::SetFakeSystemTime(LOGIN_NOW, 0);
        LoginPathStage::s_iPlaces = 0;
        LoginPathStage::s_bLeaving = false;
        RvInterfaceTaskList::RegisterAll();
        // RegisterAll has already entered the usual creator for this type, so that one is taken
        // out before the test's creator goes in.
        RvTaskFactory::Unregister(RvInterfaceCharaSelect::TYPE_ID);
        RvTaskFactory::Register(RvInterfaceCharaSelect::TYPE_ID, &CreateSelectionOnTestStage);
        RegisterNetworkTasks();
        for (const char* pc : {"RvUI_Window_Title", "RvUI_Window_TitleLogo", "RvUI_Window_SystemMsg",
                               "RvUI_Window_CharaSelect2", "RvUI_Window_CharaSelect", "RvUI_Window_CharaMake",
                               "RvUI_Window_WorldSelect"})
            RegisterListedWindow(pc);
        RvCharacterSceneEvents::Install();
        std::filesystem::create_directories(Data().Path() + "/Interface");
        // Points the client at the local peers and turns encryption and compression off, so the
        // scripted servers can read and write plain records. The port is added later, once the
        // lobby peer is listening.
        GetOutsideOptions().Set("ip", "127.0.0.1");
        GetOutsideOptions().Set("NoEncryptLobby", "1");
        GetOutsideOptions().Set("NoEncrypt", "1");
        GetOutsideOptions().Set("NoCompress", "1");

        ClientTexts({{22002, "サーバーに接続できません。"},
                     {28000, "作成中…"},
                     {28001, "その名前は使えません。"},
                     {28006, "作成しました。"},
                     {28007, "名前を入力してください。"},
                     {28023, "ワールド情報を取得しています…"},
                     {28025, "キャラクター情報を取得しています…"},
                     {28028, "ゲームサーバーに接続しています…"},
                     {28052, "IDとパスワードを入力してください。"},
                     {28055, "接続中…"}});
        GfcTexts({{86000, "OK"}});
        charaselect_sample::Prepare(*this);
        PrepareCharaMakeTexts(*this);
        PrepareCharaMakeImages(*this);
        Image(62151, 300, 120, 0xFF4A2E1Bu);
        Image(62152, 400, 185, 0xC0102030u);
        Image(62153, 300, 44, 0x80305060u);
        Image(62154, 300, 44, 0x80305060u);
        Image(62155, 67, 60, 0xFF2E6A5Au);
        Image(62158, 67, 20, 0xFF6A2E2Eu);
        // Model 1 for the listed characters, 101 for the creation's preview.
        WriteCharaMakeTables(Data(), StartingItemIds(), {{1, "hero"}, {101, "pc_m01"}});
        Start();
        // On the login screens the title task and the character scene read the UI events themselves.
        Tasks()->EndTaskByType(RV_TASK_TYPE_INTERFACE);
        // The host's stand-in of the game-server task makes way for the real one.
        Tasks()->EndTaskByType(RvGameServerNetworkTask::TYPE_ID);
        LoadCharaMakeTables(*this);
    }
    void TearDown() override
    {
        // The peers are stopped before the host is taken down.
        m_kLobby.Stop();
        m_kGame.Stop();
        plat::testing::CaptureDebugOutput(false);
        NiLogSetChannel(RvLobbyServerNetworkTask::LOG_CHANNEL, false, -1, false);
        // The options, the log channel and the character scene's window hook are process-wide, so
        // they are put back for the tests that follow.
        GetOutsideOptions().Clear();
        SetCharacterSceneUI(nullptr);
        WindowTest::TearDown();
        RvInterfaceTaskList::UnregisterAll();
        // These creators are unregistered by hand, in addition to the ones the task list removes.
        RvTaskFactory::Unregister(RvInterfaceCharaSelect::TYPE_ID);
        RvTaskFactory::Unregister(RvNetworkTask::TYPE_ID);
    }
    // Frames of that many seconds until the condition holds; the wait is bounded in real time.
    bool FramesUntil(const std::function<bool()>& kDone, double dStep = 0.01)
    {
        // Game time advances by dStep per frame, but the sockets work in real time, so the limit
        // of ten seconds is measured on the steady clock. The condition is tested before the first
        // frame, so one that already holds costs no frame.
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!kDone()) {
            if (std::chrono::steady_clock::now() > kDeadline)
                return false;
            Frame(dStep);
            // The short pause gives the servers time to run between frames.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Gives null both when no such task runs and when the task found is of another class.
    template <class T> T* TaskOf(int32_t iTypeId) const { return dynamic_cast<T*>(Tasks()->FindTask(iTypeId)); }
    // Works out the expected digest separately from the login task: SHA-1 has 20 bytes, so the
    // result is 40 lower-case hex digits.
    static std::string Sha1Hex(const std::string& kText)
    {
        unsigned char aucDigest[EVP_MAX_MD_SIZE];
        unsigned int uiLength = 0;
        EVP_Digest(kText.data(), kText.size(), aucDigest, &uiLength, EVP_sha1(), nullptr);
        std::string kHex;
        char acByte[3];
        for (unsigned int i = 0; i < uiLength; ++i) {
            // Two digits and the terminating zero fill acByte exactly.
            snprintf(acByte, sizeof(acByte), "%02x", aucDigest[i]);
            kHex += acByte;
        }
        return kHex;
    }
    // Has to succeed before any value is read from the packet; the callers give up or return a
    // marker text otherwise.
    static bool Open(KvUnPacker& kPacket, const std::string& kRecord)
    {
        return kPacket.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size()));
    }
    static std::string StringOf(const std::string& kRecord)
    {
        KvUnPacker kPacket;
        char acText[512] = {};
        if (!Open(kPacket, kRecord))
            return "(bad header)";
        kPacket.ReadString(acText, sizeof(acText));
        return acText;
    }
    // The creation request's world and name, "<world> <name>".
    static std::string CreationOf(const std::string& kRecord)
    {
        KvUnPacker kPacket;
        char acName[128] = {};
        if (!Open(kPacket, kRecord))
            return "(bad header)";
        // Values are read in the order they were packed, so the world has to be taken before the
        // name.
        const int iWorld = kPacket.GetChar();
        kPacket.ReadString(acName, sizeof(acName));
        return std::to_string(iWorld) + " " + acName;
    }
    // Serves the replies that carry a single number: the login challenge (4), the login result (6)
    // and the creation result (14).
    static KvPacker IntPacket(uint16_t usId, int32_t iValue)
    {
        KvPacker kPacker;
        kPacker.Init(usId, "");
        kPacker.AddInt(iValue, "");
        return kPacker;
    }
    // World 1 "ノルン" with ch1, a closed ch2 and ch3; world 2 "ウルド" with ch1.
    static KvPacker WorldsPacket()
    {
        KvPacker kPacker;
        kPacker.Init(12, "");
        // The number of worlds comes first. Each world then gives its id, its name and its channel
        // count, and each channel its name, its open flag and one more number. A count that
        // disagrees with what follows would shift every later read.
        kPacker.AddChar(2);
        kPacker.AddChar(1);
        kPacker.AddString("ノルン");
        kPacker.AddChar(3);
        for (const auto& kChannel : {std::pair<const char*, int8_t>{"ch1", 1}, {"ch2", 0}, {"ch3", 1}}) {
            kPacker.AddString(kChannel.first);
            kPacker.AddChar(kChannel.second);
            kPacker.AddChar(20);
        }
        kPacker.AddChar(2);
        kPacker.AddString("ウルド");
        kPacker.AddChar(1);
        kPacker.AddString("ch1");
        kPacker.AddChar(1);
        kPacker.AddChar(50);
        return kPacker;
    }
    static KvPacker CharactersPacket(const std::vector<LoginPathCharacter>& kCharacters)
    {
        KvPacker kPacker;
        kPacker.Init(10, "");
        kPacker.AddInt(LOGIN_NOW - 3600);
        kPacker.AddChar(1);
        // The count travels as a signed byte, which limits a list to 127 characters.
        kPacker.AddChar(static_cast<int8_t>(kCharacters.size()));
        for (const LoginPathCharacter& kCharacter : kCharacters) {
            kPacker.AddChar(kCharacter.cId);
            kPacker.AddChar(kCharacter.cWorld);
            kPacker.AddString(kCharacter.pcName);
            kPacker.AddChar(0);
            kPacker.AddInt(0);
            kPacker.AddInt(kCharacter.iEntries);
            kPacker.AddChar(0);
            kPacker.AddChar(1);
            // Nine bytes and then fifteen integers follow without a count in front, so the number
            // written here has to match what the client reads.
            for (int32_t iKey = 0; iKey < 9; ++iKey)
                kPacker.AddUChar(iKey == 0 ? 1 : 0);
            for (int32_t iKey = 0; iKey < 15; ++iKey)
                kPacker.AddUInt(0);
        }
        return kPacker;
    }
    static KvPacker AddressPacket(const std::string& kAddress)
    {
        KvPacker kPacker;
        kPacker.Init(8, "");
        kPacker.AddInt(0);
        kPacker.AddString(kAddress.c_str());
        return kPacker;
    }
    // The lobby's two answers to the lists asked for the n-th time.
    void AnswerLists(int iTimes, const std::vector<LoginPathCharacter>& kCharacters)
    {
        // The lobby is asked for the worlds (11, answered by 12) and for the characters (9,
        // answered by 10). iTimes is a running total, so the second visit to the selection passes
        // 2. The return to the idle state shows that both lists were taken in.
        ASSERT_TRUE(FramesUntil([&] { return m_kLobby.CountRecords(11) == iTimes; }));
        ASSERT_TRUE(m_kLobby.Send(WorldsPacket()));
        ASSERT_TRUE(FramesUntil([&] { return m_kLobby.CountRecords(9) == iTimes; }));
        ASSERT_TRUE(m_kLobby.Send(CharactersPacket(kCharacters)));
        ASSERT_TRUE(FramesUntil([&] { return m_pkSelect->GetState() == RvInterfaceCharaSelect::STATE_IDLE; }));
        Settle();
    }
    std::vector<std::string> RowNames()
    {
        std::vector<std::string> kNames;
        for (const CharaSelectCharacter& kRow : m_pkSelectWindow->GetCharacters())
            kNames.push_back(kRow.name);
        return kNames;
    }
    // Bottom button 0 is the Create button.
    bool CreateEnabled() const { return m_pkMake->GetBottomButton(0)->IsEnabledButton(); }
    // Erases the name field key by key.
    void EraseName()
    {
        // One key press per pass; the ASSERT ends the loop if the field stops taking keys, which
        // would otherwise never finish.
        while (m_pkMake->GetNameField()->GetText().GetLength() > 0)
            ASSERT_TRUE(Key("CharaMake/Panel0/Name", LOGIN_KEY_ERASE));
    }

    kvnet_test::KvTestServer m_kLobby;
    kvnet_test::KvTestServer m_kGame;
    // These pointers are filled in by the test once the scenes have created the objects, so the
    // helpers that use them must not be called earlier.
    RvInterfaceCharaSelect* m_pkSelect = nullptr;
    RvUI_Window_CharaSelect2* m_pkSelectWindow = nullptr;
    RvUI_Window_CharaMake* m_pkMake = nullptr;
};

// The lobby sees the account (3), the digest (5), the list requests (11 and 9), the creation (13)
// and the start (7); the game peer then sees the login record (0). The waits check record counts
// before anything is sent back.
TEST_F(LoginPath, APlayerLogsInCreatesACharacterAndEntersTheGame)
{
    // Logging and debugger output are switched on before anything is typed, so the password search
    // at the end covers the whole login.
    NiLogSetChannel(RvLobbyServerNetworkTask::LOG_CHANNEL, true, -1, false);
    plat::testing::CaptureDebugOutput(true);

    // ---- the title: the scene opens the title task, which shows the form once its opening has run
    AddTask(new RvTitleScene, RvSceneTask::RUN_ORDER);
    RvInterfaceTitle* pkTitle = nullptr;
    // Steps of a whole second run quickly through the title's opening.
    ASSERT_TRUE(FramesUntil(
        [&] {
            pkTitle = TaskOf<RvInterfaceTitle>(RvInterfaceTitle::TYPE_ID);
            return pkTitle && pkTitle->GetState() == RvInterfaceTitle::STATE_INPUT;
        },
        1.0));
    Settle();
    ASSERT_NE(Tasks()->FindTask(RvNetworkTask::TYPE_ID), nullptr);
    ASSERT_GT(m_kLobby.Start({}), 0);
    ASSERT_GT(m_kGame.Start({}), 0);
    // The lobby's port is known once it is listening, and it must be set before Login is clicked.
    GetOutsideOptions().SetInt("port", m_kLobby.GetPort());
    EXPECT_EQ(TextOf("Title/Status"), "IDとパスワードを入力してください。");

    ASSERT_TRUE(Type("Title/UserId", u"alice"));
    ASSERT_TRUE(Type("Title/Password", u"pw-Zq9x-1"));
    // Nine characters were typed, so nine asterisks show; the field never displays the text
    // itself.
    EXPECT_EQ(TextOf("Title/Password"), "*********");
    SaveScreen("LoginPath-title");
    ASSERT_TRUE(Click("Title/Login"));
    ASSERT_TRUE(FramesUntil([&] { return m_kLobby.CountRecords(3) == 1; }));
    EXPECT_EQ(StringOf(m_kLobby.FindRecord(3)), "alice");
    ASSERT_TRUE(m_kLobby.Send(IntPacket(4, 5150)));
    ASSERT_TRUE(FramesUntil([&] { return m_kLobby.CountRecords(5) == 1; }));
    // The digest covers the server's number, the account and the password joined in that order
    // without separators, so the hashed text starts with "5150alice". A different number would
    // give a different digest for the same password.
    EXPECT_EQ(StringOf(m_kLobby.FindRecord(5)), Sha1Hex(std::string("5150alice") + LOGIN_PASSWORD));
    // Result 0 accepts the login.
    ASSERT_TRUE(m_kLobby.Send(IntPacket(6, 0)));

    // ---- accepted: four seconds on, the title scene changes to the character scene and its tasks
    ASSERT_TRUE(FramesUntil([&] { return TaskOf<RvCharacterScene>(RvCharacterScene::TYPE_ID) != nullptr; }, 0.1));
    EXPECT_EQ(Tasks()->FindTask(RvTitleScene::TYPE_ID), nullptr);
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceTitle::TYPE_ID), nullptr);
    // Waits for both tasks, since the creation task is needed later as well. The lambda stores the
    // selection pointer, which AnswerLists depends on.
    ASSERT_TRUE(FramesUntil([&] {
        m_pkSelect = TaskOf<RvInterfaceCharaSelect>(RvInterfaceCharaSelect::TYPE_ID);
        return m_pkSelect && TaskOf<RvInterfaceCharaMake>(RvInterfaceCharaMake::TYPE_ID);
    }));
    m_pkSelectWindow = m_pkSelect->GetWindow();
    ASSERT_NE(m_pkSelectWindow, nullptr);
    // The lobby connection lives on into the character scene.
    ASSERT_NE(Tasks()->FindTask(RvLobbyServerNetworkTask::TYPE_ID), nullptr);

    // ---- character selection: two characters from the lobby
    AnswerLists(1, {{3, 1, "アリス", 5}, {8, 2, "Bob", 2}});
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"アリス", "Bob"}));
    EXPECT_EQ(TextOf("CharaSelect2/List/Row1/World"), "ウルド");
    // One model for each listed character.
    EXPECT_EQ(LoginPathStage::s_iPlaces, 2);
    // The title's fade-out no longer covers the screen.
    EXPECT_TRUE(MatchFromScreen("KvUI_FadeWindow").empty());
    SaveScreen("LoginPath-select");

    // ---- character creation: world select, then the form
    ASSERT_TRUE(Click("CharaSelect2/Create"));
    Settle();
    RvInterfaceCharaMake* pkMakeTask = TaskOf<RvInterfaceCharaMake>(RvInterfaceCharaMake::TYPE_ID);
    ASSERT_NE(pkMakeTask, nullptr);
    // The selection window makes way while a character is created.
    EXPECT_FALSE(m_pkSelectWindow->IsVisible());
    RvUI_Window_WorldSelect* pkWorlds = pkMakeTask->GetWorldWindow();
    ASSERT_NE(pkWorlds, nullptr);
    ASSERT_TRUE(pkWorlds->IsVisible());
    EXPECT_EQ(TextOf("WorldSelect/ListBox/Row1/Name"), "ウルド");
    // Rows count from 0, so Row1 is the second world, "ウルド", whose id 2 is checked below.
    ASSERT_TRUE(Click("WorldSelect/ListBox/Row1"));
    Settle();
    ASSERT_TRUE(Click("WorldSelect/OK"));
    Settle();
    m_pkMake = pkMakeTask->GetMakeWindow();
    ASSERT_NE(m_pkMake, nullptr);
    ASSERT_TRUE(m_pkMake->IsVisible());
    EXPECT_FALSE(pkWorlds->IsVisible());
    EXPECT_EQ(pkMakeTask->GetWorldId(), 2);

    // Name limits: the field takes 32 characters, Create wants 1 to 16.
    struct NameCase
    {
        const char* pcComment;
        std::u16string kTyped;
        size_t uiLength;
        bool bCreate;
    };
    // Two limits overlap: 17 characters fit into the field but disable Create, and of 40 typed
    // characters 32 stay, which is still too many for Create.
    const NameCase kNames[] = {
        {"nothing typed", u"", 0, false},
        {"sixteen", u"abcdefghijklmnop", 16, true},
        {"seventeen", u"abcdefghijklmnopq", 17, false},
        {"forty stop at thirty-two", std::u16string(40, u'x'), 32, false},
    };
    for (const NameCase& kCase : kNames) {
        SCOPED_TRACE(kCase.pcComment);
        // Typing adds to what the field holds, so the previous case's name has to go first.
        EraseName();
        if (!kCase.kTyped.empty()) {
            ASSERT_TRUE(Type("CharaMake/Panel0/Name", kCase.kTyped));
        }
        Settle();
        EXPECT_EQ(static_cast<size_t>(m_pkMake->GetNameField()->GetText().GetLength()), kCase.uiLength);
        EXPECT_EQ(CreateEnabled(), kCase.bCreate);
    }

    // A refused name, then an accepted one.
    EraseName();
    ASSERT_TRUE(Type("CharaMake/Panel0/Name", u"talveri"));
    Settle();
    ASSERT_TRUE(Click("CharaMake/Create"));
    ASSERT_TRUE(FramesUntil([&] { return m_kLobby.CountRecords(13) == 1; }));
    EXPECT_EQ(CreationOf(m_kLobby.FindRecord(13)), "2 talveri");
    // A negative result refuses the name. The form has to stay open with Create enabled, so that
    // the player can try again.
    ASSERT_TRUE(m_kLobby.Send(IntPacket(14, -16)));
    ASSERT_TRUE(FramesUntil([&] { return m_pkMake->GetStatusText()->GetText().ToUtf8() == "その名前は使えません。"; }));
    EXPECT_TRUE(m_pkMake->IsVisible());
    EXPECT_TRUE(CreateEnabled());
    SaveScreen("LoginPath-refused-name");

    // The refused name is still in the field, so this single character turns it into "talveri2".
    ASSERT_TRUE(Type("CharaMake/Panel0/Name", u"2"));
    Settle();
    ASSERT_TRUE(Click("CharaMake/Create"));
    ASSERT_TRUE(FramesUntil([&] { return m_kLobby.CountRecords(13) == 2; }));
    // Two creation requests have arrived by now, so the latest record is taken.
    EXPECT_EQ(CreationOf(m_kLobby.GetRecords().back()), "2 talveri2");
    ASSERT_TRUE(m_kLobby.Send(IntPacket(14, 0)));

    // ---- back to the selection through the scene: the lists are asked for again and show the new character
    ASSERT_TRUE(FramesUntil([&] { return !m_pkMake->IsVisible() && m_pkSelectWindow->IsVisible(); }));
    // The count is 2 because the first visit's requests are still in the server's record. The new
    // character appears in world 2, the one chosen in the creation.
    AnswerLists(2, {{3, 1, "アリス", 5}, {8, 2, "Bob", 2}, {9, 2, "talveri2", 0}});
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"アリス", "Bob", "talveri2"}));
    // Three and not five: the two models of the first visit were removed before the new list was
    // placed.
    EXPECT_EQ(LoginPathStage::s_iPlaces, 3);

    // ---- a character and a channel chosen, then Start
    ASSERT_TRUE(Click("CharaSelect2/List/Row0"));
    Settle();
    // World 1 has channels 0, 1 and 2, and the middle one is closed. The combo box thus has two
    // entries, and its positions 0 and 1 stand for channels 0 and 2.
    EXPECT_EQ(m_pkSelect->GetChannelIds(), (std::vector<int>{0, 2}));
    KvUI_ComboBoxCtrl* pkChannels = m_pkSelectWindow->GetChannelCombo();
    ASSERT_NE(pkChannels, nullptr);
    ASSERT_EQ(pkChannels->GetItemCount(), 2);
    ASSERT_TRUE(Click(pkChannels));
    ASSERT_TRUE(pkChannels->IsPopupShown());
    // Moves down until the second entry is highlighted, whichever one was highlighted at first;
    // four presses are the limit.
    for (int i = 0; i < 4 && pkChannels->GetHotItem() < 1; ++i)
        Host().Key(LOGIN_KEY_DOWN);
    Host().Key(LOGIN_KEY_RETURN);
    Settle();
    EXPECT_EQ(pkChannels->GetSelection(), 1);
    // This is the position in the combo box; the start request below carries the channel's own
    // number, 2.
    EXPECT_EQ(m_pkSelect->GetSelectedChannel(), 1);
    SaveScreen("LoginPath-channel");

    ASSERT_TRUE(Click("CharaSelect2/Start"));
    ASSERT_TRUE(FramesUntil([&] { return m_kLobby.CountRecords(7) == 1; }));
    {
        const std::string kRecord = m_kLobby.FindRecord(7);
        KvUnPacker kPacket;
        ASSERT_TRUE(Open(kPacket, kRecord));
        // The character's id from the lobby goes out, not its row, which is 0.
        EXPECT_EQ(kPacket.GetChar(), 3); // アリス
        EXPECT_EQ(kPacket.GetChar(), 2); // the second open channel of ノルン: ch3
    }

    // ---- the game server the lobby names: the game-server task connects and logs in with the account
    ASSERT_TRUE(m_kLobby.Send(AddressPacket("127.0.0.1:" + std::to_string(m_kGame.GetPort()))));
    ASSERT_TRUE(FramesUntil([&] { return Tasks()->FindTask(RvGameServerNetworkTask::TYPE_ID) != nullptr; }));
    EXPECT_STREQ(Tasks()->FindTask(RvGameServerNetworkTask::TYPE_ID)->GetName(), "GameNetwork");
    ASSERT_TRUE(FramesUntil([&] { return m_kGame.CountRecords(0) == 1; }, 0.1));
    // The account name is searched for in the raw record, which works because the traffic is
    // neither encrypted nor compressed.
    EXPECT_NE(m_kGame.FindRecord(0).find("alice"), std::string::npos);
    // The state may already have moved past connected while the frames ran, so a later state
    // counts too.
    ASSERT_TRUE(FramesUntil([&] { return m_pkSelect->GetState() >= RvInterfaceCharaSelect::STATE_CONNECTED; }));
    RvUserInfoTask* pkUser = TaskOf<RvUserInfoTask>(RvUserInfoTask::TYPE_ID);
    ASSERT_NE(pkUser, nullptr);
    EXPECT_STREQ(pkUser->GetWorldName(), "ノルン");
    // The world is that of the chosen character, not world 2, where the new one was created.
    EXPECT_EQ(pkUser->GetWorldId(), 1);

    // ---- the fade, the scene's hand-over: the login's tasks end and the game scene takes over
    ASSERT_TRUE(FramesUntil([&] { return Tasks()->FindTask(RvCharacterScene::TYPE_ID) == nullptr; }, 0.1));
    EXPECT_NE(TaskOf<RvGameScene>(RvGameScene::TYPE_ID), nullptr);
    for (int32_t iType : {RvInterfaceCharaSelect::TYPE_ID, RvInterfaceCharaMake::TYPE_ID,
                          RvLobbyServerNetworkTask::TYPE_ID})
        EXPECT_EQ(Tasks()->FindTask(iType), nullptr) << iType;
    // The connection to the game server has to survive the change of scene, because the game scene
    // goes on with it.
    EXPECT_NE(Tasks()->FindTask(RvGameServerNetworkTask::TYPE_ID), nullptr);

    // The password went out only as its digest: no log line, no debugger line holds it.
    bool bAccountLogged = false;
    // Searches for the beginning of the password, so a line that holds just part of it is found
    // too.
    for (const std::string& kLine : plat::testing::CapturedDebugOutput()) {
        EXPECT_EQ(kLine.find("pw-Zq9x"), std::string::npos) << kLine;
        bAccountLogged |= kLine.find("alice") != std::string::npos;
    }
    // Proves that the capture really saw the login; with nothing captured, the search for the
    // password would pass without checking anything.
    EXPECT_TRUE(bAccountLogged);
    for (const std::string& kLine : LogLines())
        EXPECT_EQ(kLine.find("pw-Zq9x"), std::string::npos) << kLine;
    // Opening the creation form resets its still empty lists: that is no error.
    for (const std::string& kLine : LogLines())
        EXPECT_EQ(kLine.find("SetSelectItem Error!"), std::string::npos) << kLine;
}

} // namespace
} // namespace window_test
