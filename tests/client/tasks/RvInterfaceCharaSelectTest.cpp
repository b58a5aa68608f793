// The character selection task with its window (384) on the window test host, the character scene's part played
// by a stand-in that turns the window's UI events into the task messages the scene sends: the lists from the
// lobby, selection and channels, deletion and restoration, tickets, creation, paging past ten rows, the errors and
// time-outs, and the entry into the game through the game-server task on a lobby and a game server scripted on
// 127.0.0.1.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/CharaSelectSamples.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaSelect2.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvLobbyMessages.h"
#include "client/app/RvTaskMessage142.h"
#include "client/app/RvTaskMessage153.h"
#include "client/app/RvUserInfoTask.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/net/RvGameServerNetworkTask.h"
#include "client/net/RvLobbyServerNetworkTask.h"
#include "client/net/RvNetworkTask.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"
#include "client/tasks/RvCharaSelectStage.h"
#include "client/tasks/RvInterfaceCharaSelect.h"
#include "platform/testing/clock.h"
#include "platform/testing/debug.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/net/KvTestServer.h"

#include <windows.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace window_test {
namespace {

// 2026-12-19 12:00:00 UTC (the fake clock's local time is UTC).
constexpr int32_t CHARASELECT_NOW = 1797681600;
// Present in the table that SetUp writes, under the path "hero".
constexpr int32_t CHARASELECT_MODEL_HERO = 1;
// In no table the tests write, so a character with this model can be given neither a place nor a
// row.
constexpr int32_t CHARASELECT_MODEL_MISSING = 99;

// The stage as the task drives it: each call noted, places counted; a bone path naming "broken" cannot be loaded.
class CharaSelectRecordingStage : public RvCharaSelectStage
{
public:
    // The log is the fixture's and is not owned; it must outlive the stage.
    explicit CharaSelectRecordingStage(std::vector<std::string>* pkLog) : m_pkLog(pkLog) {}
    // Place numbers start again from 0 after this, so reloaded lists get the same places as the
    // first ones.
    bool RemoveAllModels() override
    {
        m_iPlaces = 0;
        return Note("clear");
    }
    // Hands out places in rising order from 0 and returns -1 for a path with "broken" in it or
    // once 20 places are taken. The call is noted before that decision, so failed loads show in
    // the log as well.
    int AddModel(const char* pcBonePath, int iIdleMotion) override
    {
        const std::string kPath = pcBonePath ? pcBonePath : "";
        // The log has the path from "Avatar/" on, which keeps the expected lines free of the
        // test's data folder.
        const std::string kFile = kPath.substr(kPath.find("Avatar/"));
        Note("add " + kFile + " " + std::to_string(iIdleMotion));
        return kPath.find("broken") == std::string::npos && m_iPlaces < 20 ? m_iPlaces++ : -1;
    }
    // Gives the last place back, so the next AddModel reuses its number.
    bool RemoveLastModel() override
    {
        --m_iPlaces;
        return Note("remove last");
    }
    bool SetUpAvatar(int iPlace, int iBody, int iHair, int iEye, int iFace, const std::map<int32_t, uint32_t>& kEq,
                     int iEyeColor, int iHairColor) override
    {
        // The log names the eye colour before the hair colour, as in the parameter list. The
        // weapon is the entry of slot 13, or 0 if the map has none.
        Note("dress " + std::to_string(iPlace) + " " + std::to_string(iBody) + "," + std::to_string(iHair) + "," +
             std::to_string(iEye) + "," + std::to_string(iFace) + " colours " + std::to_string(iEyeColor) + "," +
             std::to_string(iHairColor) + " weapon " + std::to_string(kEq.count(13) ? kEq.at(13) : 0));
        return true;
    }
    bool SetPlaceState(int iPlace, int iState) override
    {
        return Note("state " + std::to_string(iPlace) + " " + std::to_string(iState));
    }
    bool FocusPlace(int iPlace) override { return Note("focus " + std::to_string(iPlace)); }
    bool SelectModel(int iPlace) override { return Note("select " + std::to_string(iPlace)); }
    bool SetCameraPreset(int iPreset) override { return Note("camera " + std::to_string(iPreset)); }
    void ResetSelectedRotation() override { Note("reset rotation"); }
    // Leaving takes two steps: the task starts it and the state becomes 1; it becomes 2 only when
    // the test calls FinishLeaving. That lets a test hold the task between the two.
    void StartLeaving() override
    {
        Note("leave");
        m_iState = 1;
    }
    int GetState() const override { return m_iState; }
    void FinishLeaving() { m_iState = 2; }

private:
    // Always true, so that the methods above can note their call and report success in one
    // statement.
    bool Note(const std::string& kLine)
    {
        m_pkLog->push_back(kLine);
        return true;
    }
    std::vector<std::string>* m_pkLog;
    int m_iPlaces = 0;
    int m_iState = 0;
};

// What the character scene does with the UI events of window 384 once a frame: button events become message 0
// (main index, sub id) and combo-box events message 1 (item index) to the selection task; then the queue is empty.
class CharaSelectSceneEvents : public RvTask
{
public:
    CharaSelectSceneEvents() { SetTypeId(998); }
    // Takes the events of window 384 out of the queue and sends them on to the selection task. The
    // messages are built during the walk but sent after the queue is cleared: a handler that
    // raises new events then neither disturbs the loop nor has them wiped by the clear.
    bool Update() override
    {
        // Looked up anew on each frame, as events carry the window's handle and not its id.
        const int32_t iWindow = RvUI_InterfaceManager::GetWindow(RvUI_Window_CharaSelect2::WINDOW_ID);
        std::vector<RvTaskMessage*> kOut;
        for (const auto& kEntry : KvUI_GFCManager::GetEventQueue()) {
            const KvUI_UIEvent* pkEvent = kEntry.second;
            if (const auto* pkButton = dynamic_cast<const KvUI_StringEvent*>(pkEvent)) {
                if (pkButton->m_kGCD.m_iWindowHandle == iWindow)
                    kOut.push_back(new RvTaskMessage(0, pkButton->m_kGCD.m_iMainIndex, pkButton->m_kGCD.m_iSubId));
            } else if (const auto* pkCombo = dynamic_cast<const KvUI_ComboBoxEvent*>(pkEvent)) {
                if (pkCombo->m_kGCD.m_iWindowHandle == iWindow)
                    kOut.push_back(new RvTaskMessage(1, pkCombo->selectedIndex, pkCombo->m_kGCD.m_iSubId));
            }
        }
        // Everything goes, including events of other windows. The message objects hold copies of
        // the numbers, so they do not depend on the events any more.
        KvUI_GFCManager::ClearEventQueue();
        for (RvTaskMessage* pkMessage : kOut)
            GetManager()->SendMessageToType(pkMessage, RvInterfaceCharaSelect::TYPE_ID);
        return true;
    }
};

// The position is counted from 0 and is the channel number the lobby is sent, while the names in
// the samples count from 1: "ch3" is channel 2.
RvLobbyChannelRecord CharaSelectLobbyChannel(int32_t iPosition, const char* pcName, bool bOpen, int8_t cLoad)
{
    return RvLobbyChannelRecord{iPosition, pcName, bOpen, cLoad};
}

// World 1 "ノルン": ch1 (load 30), ch2 (closed), ch3 (load 10), ch4 (load 60); world 2 "ウルド": ch1 (load 50).
std::vector<RvLobbyWorldRecord> CharaSelectLobbyWorlds()
{
    return {{1,
             "ノルン",
             {CharaSelectLobbyChannel(0, "ch1", true, 30), CharaSelectLobbyChannel(1, "ch2", false, 0),
              CharaSelectLobbyChannel(2, "ch3", true, 10), CharaSelectLobbyChannel(3, "ch4", true, 60)}},
            {2, "ウルド", {CharaSelectLobbyChannel(0, "ch1", true, 50)}}};
}

// One character as the lobby lists it, with defaults for a character that can start at once. An
// iDeleteTime of 0 means not marked for deletion, and an iEntries of 0 one that never entered the
// game.
RvLobbyCharacterRecord CharaSelectLobbyCharacter(int8_t cId, int8_t cWorld, const char* pcName, int32_t iDeleteTime = 0,
                                                 int32_t iEntries = 3, int8_t cListNumber = 1,
                                                 int32_t iModel = CHARASELECT_MODEL_HERO)
{
    RvLobbyCharacterRecord kRecord{};
    kRecord.m_cNumber = cId;
    kRecord.m_cValue1 = cWorld;
    kRecord.m_kName = pcName;
    kRecord.m_iValue3 = iDeleteTime;
    kRecord.m_iValue4 = iEntries;
    kRecord.m_cValue6 = cListNumber;
    // Key 0 is the model; the others hold key plus 10, so each value in the stage log tells which
    // key it came from. A hair of 11, for example, is key 1.
    for (int32_t iKey = 0; iKey < 9; ++iKey)
        kRecord.m_kBytes[iKey] = static_cast<int8_t>(iKey == 0 ? iModel : iKey + 10);
    // Slot 13 holds the weapon, the one item SetUp puts in the item table; the other slots are
    // empty.
    for (int32_t iKey = 0; iKey < 15; ++iKey)
        kRecord.m_kValues[iKey] = iKey == 13 ? 5001 : 0;
    return kRecord;
}

// Builds the model table in the layout that CModelDataFormat.txt describes: a head of 156 bytes
// with the number at 0, a float at 4 and the path at 8, followed by the count of the motion map,
// here 0. A change to either must be made in both.
std::string CharaSelectModelTable(const std::vector<std::pair<int32_t, const char*>>& kModels)
{
    RvTableFileWriter kWriter(1);
    for (const auto& kModel : kModels) {
        kWriter.BeginRecord();
        const catalogue_test::RawRecord kHead =
            catalogue_test::RawRecord(156).Put<int32_t>(0, kModel.first).Put<float>(4, 1.0f).PutText(8, kModel.second);
        kWriter.AddBytes(kHead.Bytes().data(), 156);
        kWriter.AddCount(0);
    }
    return kWriter.Bytes();
}

// Fixture that writes the small tables, sets a fixed time, registers the tasks the selection needs
// and plays the lobby by posting its answers. A test calls OpenTask first, after WriteLastLogin if
// it needs one, and then Lists to get a usable window.
class CharaSelectTask : public WindowTest
{
protected:
    // These types are left without the host's probes; several of them are registered for real in
    // SetUp, OpenTask or the fixture derived from this one.
    std::set<int32_t> UnprobedTypes() const override
    {
        return {RvInterfaceCharaSelect::TYPE_ID, RvGameInfoTask::TYPE_ID, RvUserInfoTask::TYPE_ID,
                RvNetworkTask::TYPE_ID, RvLobbyServerNetworkTask::TYPE_ID};
    }
    void SetUp() override
    {
        WindowTest::SetUp();
        // Set before anything is opened, because the remaining time of a deletion and the expected
        // texts depend on the current time.
        plat::testing::SetFakeSystemTime(CHARASELECT_NOW, 0);
        charaselect_sample::Prepare(*this);
        ClientTexts({{22002, "サーバーに接続できません。"},
                     {22012, "これ以上キャラクターを作成できません。"},
                     {22025, "メンテナンス中です。"},
                     {22029, "応答がありません。"},
                     {28013, "キャラクターを削除しています…"},
                     {28014, "キャラクターを復活しています…"},
                     {28016, "データを読み込んでいます…"},
                     {28023, "ワールド情報を取得しています…"},
                     {28024, "サーバーから応答がありません。"},
                     {28025, "キャラクター情報を取得しています…"},
                     {28026, "チケットを購入しました。"},
                     {28027, "終了します。"},
                     {28028, "ゲームサーバーに接続しています…"}});
        RegisterListedWindow("RvUI_Window_CharaSelect2");
        RegisterListedWindow("RvUI_Window_CharaSelect");
        // Model 2 is in the table but its path is one the recording stage refuses to load; model
        // 99 is not in the table at all.
        WriteModels({{CHARASELECT_MODEL_HERO, "hero"}, {2, "broken"}});
        Start();
        // The character screens do not take the interface-event task's road: the scene reads the events.
        Tasks()->EndTaskByType(RV_TASK_TYPE_INTERFACE);
        AddTask(new CharaSelectSceneEvents, 5);
        Tasks()->RegisterTask(new RvGameInfoTask, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, true);
        Tasks()->RegisterTask(new RvUserInfoTask, RvUserInfoTask::TASK_NAME, RvUserInfoTask::RUN_ORDER, 0.0f, true,
                              true);
        // Posted after the user info task is registered, so that there is a task to take the
        // account. The game login in TheChosenCharacterEntersTheGameOnTheServerTheLobbyNames is
        // checked for this name.
        Tasks()->PostMessage(new RvTaskMessage142("alice", "pw-Zq9x-1"));
        Settle();
    }
    void TearDown() override
    {
        // The options are shared by the whole program and would otherwise reach the next test.
        GetOutsideOptions().Clear();
        WindowTest::TearDown();
    }
    // Writes the model and item tables together with the format files that describe their records,
    // then encrypts each in place. It has to run before Start, as SetUp does.
    void WriteModels(const std::vector<std::pair<int32_t, const char*>>& kModels)
    {
        const std::string kShield = "BinaryData/Shield/";
        // One weapon, item 5001 of equipment type 28 (slot 7, whose resting motion is 153).
        RvTableFileWriter kItems(2);
        // The calls follow ItemDataFormat.txt step by step: a head of 12 bytes, an empty list, a
        // body of 36 bytes, another empty list and a tail of 4 bytes. The item number is at offset
        // 0 of the head and the equipment type at offset 6.
        kItems.BeginRecord();
        const std::string kHead = catalogue_test::RawRecord(12).Put<int32_t>(0, 5001).Put<uint8_t>(6, 28).Bytes();
        kItems.AddBytes(kHead.data(), kHead.size());
        kItems.AddCount(0);
        const std::string kBody(36, '\0');
        kItems.AddBytes(kBody.data(), kBody.size());
        kItems.AddCount(0);
        // The tail is just four zero bytes, taken from the same string as the body.
        kItems.AddBytes(kBody.data(), 4);
        const std::pair<std::string, std::string> akFiles[] = {
            {kShield + "CModelData1.bin", CharaSelectModelTable(kModels)},
            {kShield + "CModelDataFormat.txt",
             "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n"},
            {kShield + "ItemData.bin", kItems.Bytes()},
            {kShield + "ItemDataFormat.txt", "ary\tu8\t12\thead\nlist_begin\tRvCorrectTbl\nmma\tu8\t4\tb\nlist_end\n"
                                             "ary\tu8\t36\tbody\nlist_begin\tRvSkillTbl\nmmb\ts32\tv\nlist_end\n"
                                             "ary\tu8\t4\ttail\n"}};
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        for (const auto& kFile : akFiles) {
            Data().Write(kFile.first, kFile.second);
            char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
            // The function changes the file itself and reports where it put a backup. That copy is
            // deleted, so that the data folder holds the encrypted files alone.
            ASSERT_EQ(EncryptFileInPlace((Data() / kFile.first).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
            std::remove(acBackup);
        }
    }
    // Has to be called before OpenTask for the marks of the last login to show in the first list.
    void WriteLastLogin(const std::string& kLine)
    {
        std::ofstream kOut(Data().Path() + "/_TalveriLogin.dat");
        kOut << kLine;
    }
    // The task as the scene opens it, with the recording stage.
    void OpenTask()
    {
        // The stage is given to the task, and the fixture keeps a plain pointer to it to finish
        // the leaving later on. It deletes neither of them.
        m_pkStage = new CharaSelectRecordingStage(&m_kStage);
        m_pkTask = new RvInterfaceCharaSelect(m_pkStage);
        Tasks()->RegisterTask(m_pkTask, "RvInterfaceCharaSelect", 156, 0.0f, true, true);
        Settle();
        // Asked for after Settle, when the task has had its frames to open the window.
        m_pkWindow = m_pkTask->GetWindow();
        ASSERT_NE(m_pkWindow, nullptr);
    }
    void Lobby(RvTaskMessage* pkMessage)
    {
        // Posted to every task without a target, in the way the lobby task's answers arrive.
        Tasks()->PostMessage(pkMessage);
        Settle();
    }
    void Lists(std::vector<RvLobbyCharacterRecord> kCharacters, int8_t cTickets = 1,
               int32_t iLogout = CHARASELECT_NOW - 3600)
    {
        // The worlds have to go first: their arrival is what makes the task ask for the characters
        // and wait for them. The last logout is one hour ago by default.
        Lobby(new RvTaskMessage155(CharaSelectLobbyWorlds()));
        Lobby(new RvTaskMessage154(iLogout, cTickets, std::move(kCharacters)));
    }
    // The task messages posted to every task since the last call with that code, as "p1,p2" each.
    std::vector<std::string> Posted(uint32_t uiCode)
    {
        // Reads the record without emptying it, so repeated calls find the same messages and a
        // test uses TakeMessages to set the starting point. A target type of 0 stands for a
        // message to every task.
        std::vector<std::string> kFound;
        for (const TaskMessageRecord& kRecord : Messages())
            if (kRecord.uiCode == uiCode && kRecord.iTargetType == 0)
                kFound.push_back(std::to_string(kRecord.iParam1) + "," + std::to_string(kRecord.iParam2));
        return kFound;
    }
    std::string Status() { return TextOf("CharaSelect2/Status"); }
    std::vector<std::string> TakeStage()
    {
        // The swap hands the lines over and leaves the log empty, so the next call returns only
        // later calls on the stage.
        std::vector<std::string> kLines;
        kLines.swap(m_kStage);
        return kLines;
    }
    // The frames until a tick sees that many milliseconds since the task's timer started.
    void RunFor(uint32_t uiElapsed)
    {
        // Moves the clock to the given distance from the timer's start, not by that amount:
        // RunFor(9999) followed by RunFor(10000) adds a single millisecond. The unsigned
        // difference stays right if the counter wraps. The frame without time at the end is the
        // tick that sees the new time.
        const uint32_t uiSeen = timeGetTime() - m_pkTask->GetTimerStart();
        if (uiElapsed > uiSeen)
            Frame((uiElapsed - uiSeen) / 1000.0);
        Frame(0.0);
    }
    // Gives 0 when the button has no such colour set.
    uint32_t InnerColor(int iCommand) const
    {
        const GPropertyValue* pkValue =
            m_pkWindow->GetCommandButton(iCommand)->Properties().Find(GFC_Control_Image_Color_Inner);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
    }
    // One digit for each command button, in the order start, create, ticket, delete or restore,
    // exit. 0 is disabled, 1 usable, 2 usable and blinking; "00001" leaves just the exit.
    std::string States() const
    {
        std::string kStates;
        for (int i = 0; i < 5; ++i)
            kStates += static_cast<char>('0' + m_pkWindow->GetButtonState(i));
        return kStates;
    }

    // Set by OpenTask and borrowed from then on; null before it.
    RvInterfaceCharaSelect* m_pkTask = nullptr;
    CharaSelectRecordingStage* m_pkStage = nullptr;
    RvUI_Window_CharaSelect2* m_pkWindow = nullptr;
    // Belongs to the fixture, so the lines stay readable whatever happens to the stage.
    std::vector<std::string> m_kStage;
};

// Follows the first loading from the request for the worlds to the filled window, with one
// ordinary character and one that is marked for deletion, has an unknown world and a weapon
// missing from the tables.
TEST_F(CharaSelectTask, TwoCharactersFromTheListsFillTheWindowAndTheStage)
{
    WriteLastLogin("7,11,\n");
    OpenTask();
    // At once: the world list asked for, everything disabled.
    EXPECT_EQ(Posted(145).size(), 1u);
    EXPECT_EQ(Status(), "ワールド情報を取得しています…");
    // Mode 1 is the busy window, in which all five buttons are off.
    EXPECT_EQ(m_pkWindow->GetMode(), 1);
    EXPECT_EQ(States(), "00000");
    TakeMessages();

    Lobby(new RvTaskMessage155(CharaSelectLobbyWorlds()));
    // The character list is asked for once the worlds have come; the state stays at waiting
    // through both requests.
    EXPECT_EQ(Posted(144).size(), 1u);
    EXPECT_EQ(Status(), "キャラクター情報を取得しています…");
    EXPECT_EQ(m_pkTask->GetState(), RvInterfaceCharaSelect::STATE_WAITING);

    TakeMessages();
    // Bob's weapon is an item the tables lack: he rests with the unarmed motion.
    RvLobbyCharacterRecord kBob = CharaSelectLobbyCharacter(9, 3, "Bob", CHARASELECT_NOW + 5 * 3600 - 60, 0, 7);
    // Replaces the weapon the builder put into slot 13. The stage is still given 7777, but without
    // an item entry there is no weapon type to take a resting motion from.
    kBob.m_kValues[13] = 7777;
    Lobby(
        new RvTaskMessage154(CHARASELECT_NOW - 86400, 1, {CharaSelectLobbyCharacter(7, 1, "アリス", 0, 3, 12), kBob}));
    EXPECT_EQ(m_pkTask->GetState(), RvInterfaceCharaSelect::STATE_IDLE);
    EXPECT_EQ(Status(), "");
    // Models on the stage in list order, dressed from the appearance keys; the marked one stands apart.
    const std::vector<std::string> kStage = TakeStage();
    // The numbers follow from the builder: keys 0 to 3 give 1,11,12,13, and the colours are key 5
    // for the eyes and key 4 for the hair, hence "15,14". State 1 is an ordinary character and
    // state 2 one marked for deletion.
    const std::vector<std::string> kExpected = {"clear",
                                                "add Avatar/Bone/hero 153",
                                                "dress 0 1,11,12,13 colours 15,14 weapon 5001",
                                                "state 0 1",
                                                "add Avatar/Bone/hero 53",
                                                "dress 1 1,11,12,13 colours 15,14 weapon 7777",
                                                "state 1 2",
                                                "focus 0"};
    EXPECT_EQ(kStage, kExpected);
    EXPECT_EQ(TextOf("CharaSelect2/List/Row0/Name"), "アリス");
    EXPECT_EQ(TextOf("CharaSelect2/List/Row0/World"), "ノルン");
    EXPECT_EQ(TextOf("CharaSelect2/List/Row0/Deletion"), "");
    EXPECT_EQ(TextOf("CharaSelect2/List/Row1/Name"), "Bob");
    // World 3 is not in the world list.
    EXPECT_EQ(TextOf("CharaSelect2/List/Row1/World"), "UnknownWorld");
    // Five hours less one minute are left, so the hours are rounded up.
    EXPECT_EQ(TextOf("CharaSelect2/List/Row1/Deletion"), "削除まであと5時間");
    EXPECT_EQ(TextOf("CharaSelect2/Logout"), "前回のログアウト日時 : 2026/12/18 12:00");
    // The window opened with the first row: mode 2, start usable with the world's selectable channels.
    EXPECT_EQ(m_pkWindow->GetMode(), 2);
    // The first row is selected without a click.
    EXPECT_EQ(m_pkWindow->GetSelectedIndex(), 0);
    EXPECT_EQ(States(), "21111");
    EXPECT_EQ(m_pkWindow->GetHintText(), "ゲーム開始を押してください。");
    // Channel 1 is closed and left out, so the box's index and the channel number differ: index 1
    // is channel 2 and index 2 is channel 3.
    EXPECT_EQ(m_pkTask->GetChannelIds(), (std::vector<int>{0, 2, 3}));
    KvUI_ComboBoxCtrl* pkCombo = m_pkWindow->GetChannelCombo();
    ASSERT_EQ(pkCombo->GetItemCount(), 3);
    // The load is shown as a word: 30 reads as normal, 60 as crowded.
    EXPECT_EQ(GString(pkCombo->GetItemText(0)).ToUtf8(), "ch1    普通");
    EXPECT_EQ(GString(pkCombo->GetItemText(2)).ToUtf8(), "ch4    混雑");
    // The last-login file names character 7 with channel 11, which is channel 5 on world 1: not listed, so
    // nothing is selected and the task keeps channel 0.
    EXPECT_EQ(pkCombo->GetSelection(), -1);
    EXPECT_EQ(m_pkTask->GetSelectedChannel(), 0);
    // The row keeps the mark of the last login even though its channel is not among those offered.
    EXPECT_EQ(m_pkWindow->GetCharacters()[0].lastPlayed, 1);
    EXPECT_EQ(m_pkWindow->GetCharacters()[0].lastChannel, 5);
    SaveScreen("RvUI_Window_CharaSelect2-task");
}

// Checks which numbers the start button sends, as "character,channel", for proposed, chosen and
// impossible channels, and that a refusal lets the player go on.
TEST_F(CharaSelectTask, RowsAndChannelsChooseWhatTheStartButtonSends)
{
    OpenTask();
    Lists({CharaSelectLobbyCharacter(4, 1, "アリス"), CharaSelectLobbyCharacter(5, 2, "Bob"),
           CharaSelectLobbyCharacter(6, 1, "キャロル")});
    struct Case
    {
        const char* pcComment;
        int iRow;
        int iChannel; // -1: as the window proposes it
        std::string kSent;
    };
    // World 1 offers channels 0, 2 and 3 with loads 30, 10 and 60, so the proposal is channel 2.
    // Box index 2 is channel 3. Index 7 is past the three entries and falls back to the first,
    // channel 0.
    const Case kCases[] = {
        {"the first row with its least loaded channel ch3", 0, -1, "4,2"},
        {"ch4, the third selectable channel", 0, 2, "4,3"},
        {"the other world's only channel", 1, -1, "5,0"},
        {"a channel past the selectable ones sends the list's first", 2, 7, "6,0"},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcComment);
        ASSERT_TRUE(Click("CharaSelect2/List/Row" + std::to_string(kCase.iRow)));
        Settle();
        // Picking a row also chooses a channel of that character's world, which the cases with -1
        // rely on.
        EXPECT_EQ(m_pkWindow->GetSelectedIndex(), kCase.iRow);
        if (kCase.iChannel >= 0) {
            // The player's choice in the channel box; an index the box does not hold comes as the message itself.
            if (!m_pkWindow->GetChannelCombo()->SelectItem(kCase.iChannel, true))
                Tasks()->SendMessageToType(new RvTaskMessage(1, kCase.iChannel), RvInterfaceCharaSelect::TYPE_ID);
            Settle();
        }
        // Emptied after the choice, so that the request of the start button stands alone in the
        // record.
        TakeMessages();
        TakeStage();
        ASSERT_TRUE(Click("CharaSelect2/Start"));
        Settle();
        EXPECT_EQ(Posted(143), std::vector<std::string>{kCase.kSent});
        EXPECT_EQ(Status(), "ゲームサーバーに接続しています…");
        EXPECT_EQ(m_pkWindow->GetMode(), 1);
        // The answer refuses: the window is usable again.
        Lobby(new RvTaskMessage153(-24, ""));
        EXPECT_EQ(Status(), "メンテナンス中です。");
        EXPECT_EQ(m_pkWindow->GetMode(), 17);
        EXPECT_EQ(States(), "00001");
        // Mode 17 allows nothing but the exit, so the test sets the usable mode itself for the
        // next case.
        m_pkWindow->SetMode(2);
    }
}

// Takes a character through deletion and on to the request for its restoration, using the same
// button for both, and checks that the reload in between keeps the selection.
TEST_F(CharaSelectTask, DeletionMarksTheRowKeepsItSelectedAndRestoreShowsItsText)
{
    OpenTask();
    Lists({CharaSelectLobbyCharacter(1, 1, "アリス"), CharaSelectLobbyCharacter(2, 1, "Bob")});
    ASSERT_TRUE(Click("CharaSelect2/List/Row1"));
    Settle();
    TakeMessages();
    ASSERT_TRUE(Click("CharaSelect2/Delete"));
    Settle();
    EXPECT_EQ(Status(), "キャラクターを削除しています…");
    // The first parameter agrees with Bob's row, 1, and not with his number, 2.
    EXPECT_EQ(Posted(147), std::vector<std::string>{"1,0"});
    EXPECT_EQ(m_pkWindow->GetMode(), 1);
    Lobby(new RvTaskMessage(157, 0));
    // A result of 0 does not change the row by itself; the task asks for the characters again, and
    // the new list carries the deletion time.
    EXPECT_EQ(Posted(144).size(), 1u);
    Lobby(new RvTaskMessage154(
        CHARASELECT_NOW, 1,
        {CharaSelectLobbyCharacter(1, 1, "アリス"), CharaSelectLobbyCharacter(2, 1, "Bob", time(nullptr) + 7230)}));
    // The same row stays selected; it now restores, blinking.
    EXPECT_EQ(m_pkWindow->GetSelectedIndex(), 1);
    // 7230 seconds are two hours and thirty seconds, shown rounded up as three hours.
    EXPECT_EQ(TextOf("CharaSelect2/List/Row1/Deletion"), "削除まであと3時間");
    // A marked character cannot start, so the first digit is 0 and the channel box is off, while
    // the fourth button offers the restoration and blinks.
    EXPECT_EQ(States(), "01121");
    EXPECT_EQ(GString(m_pkWindow->GetCommandButton(3)->GetCaption()->GetText()).ToUtf8(), "キャラクター復活");
    EXPECT_EQ(m_pkWindow->GetHintText(), "削除予定のキャラクターです。");
    EXPECT_FALSE(m_pkWindow->GetChannelCombo()->IsEnabled());
    // The blinking colour moves with the animation manager's clock.
    const uint32_t uiBefore = InnerColor(3);
    Frame(0.6);
    Frame(0.0);
    EXPECT_NE(InnerColor(3), uiBefore);
    SaveScreen("RvUI_Window_CharaSelect2-marked");
    TakeMessages();
    ASSERT_TRUE(Click("CharaSelect2/Delete"));
    Settle();
    EXPECT_EQ(Status(), "キャラクターを復活しています…");
    // Restoring sends the same message as deleting; just the status text tells them apart on this
    // side.
    EXPECT_EQ(Posted(147), std::vector<std::string>{"1,0"});
}

// Sends the failing answers one by one after a press on start, then lets a request run out. Most
// leave the window usable; -24 and the time-out leave only the exit.
TEST_F(CharaSelectTask, FailuresShowTheirTextsAndTimeOutsFreeTheWindow)
{
    OpenTask();
    Lists({CharaSelectLobbyCharacter(1, 1, "アリス")});
    // The messages are created together with the table and each is posted once, so a case cannot
    // be run twice with the same object.
    struct Case
    {
        const char* pcComment;
        RvTaskMessage* pkAnswer;
        const char* pcStatus;
        int32_t iMode;
    };
    // The result -50 has no text, so the status line keeps what the start button wrote, but the
    // window is freed all the same. The same failure may arrive as message 153, 157 or 160.
    const Case kCases[] = {
        {"connection refused", new RvTaskMessage153(-1, ""), "サーバーに接続できません。", 2},
        {"a result without a text", new RvTaskMessage153(-50, ""), "ゲームサーバーに接続しています…", 2},
        {"no game server", new RvTaskMessage(160, -1), "サーバーに接続できません。", 2},
        {"the client's own time-out", new RvTaskMessage(157, -103), "応答がありません。", 2},
        {"-24 leaves only exit", new RvTaskMessage(157, -24), "メンテナンス中です。", 17},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcComment);
        // Brings the window back to the usable mode, whatever the test did before, so that the
        // start button can be clicked.
        m_pkWindow->SetMode(2);
        ASSERT_TRUE(Click("CharaSelect2/Start"));
        Settle();
        Lobby(kCase.pkAnswer);
        EXPECT_EQ(Status(), kCase.pcStatus);
        EXPECT_EQ(m_pkWindow->GetMode(), kCase.iMode);
        EXPECT_EQ(m_pkTask->GetState(), RvInterfaceCharaSelect::STATE_IDLE);
    }
    // Ten seconds without an answer.
    m_pkWindow->SetMode(2);
    ASSERT_TRUE(Click("CharaSelect2/Ticket"));
    Settle();
    EXPECT_EQ(Posted(148).back(), "1,0");
    // The limit is exact: at 9999 ms the task still waits, at 10000 ms it gives up.
    RunFor(9999);
    EXPECT_EQ(m_pkTask->GetState(), RvInterfaceCharaSelect::STATE_WAITING);
    RunFor(10000);
    EXPECT_EQ(m_pkTask->GetState(), RvInterfaceCharaSelect::STATE_IDLE);
    EXPECT_EQ(Status(), "サーバーから応答がありません。");
    // Having no answer from the lobby is treated like the maintenance result: nothing but the exit
    // remains.
    EXPECT_EQ(m_pkWindow->GetMode(), 17);
    EXPECT_EQ(States(), "00001");
}

// Loads more characters than can be shown and checks how rows, list indexes and character numbers
// relate when the list is scrolled and one character is left out.
TEST_F(CharaSelectTask, TwentyCharactersPageAndTheCreateButtonOnlyWarns)
{
    OpenTask();
    std::vector<RvLobbyCharacterRecord> kMany;
    for (int i = 0; i < 25; ++i)
        kMany.push_back(CharaSelectLobbyCharacter(static_cast<int8_t>(i), 1, ("c" + std::to_string(i)).c_str(), 0, 1,
                                                  static_cast<int8_t>(i)));
    // One character whose model the tables lack gets neither a place nor a row.
    kMany[3].m_kBytes[0] = static_cast<int8_t>(CHARASELECT_MODEL_MISSING);
    // Of the 25 characters number 3 is dropped and the next ones take the rest of the 20 places,
    // so from index 3 on an entry holds the character with the number index plus one: index 3 is
    // c4, index 7 is c8.
    Lists(kMany, 0);
    ASSERT_EQ(m_pkWindow->GetCharacters().size(), 20u);
    EXPECT_EQ(m_pkTask->GetRowCharacters()[3], 4);
    // Twenty entries with ten visible rows leave ten scroll steps.
    EXPECT_EQ(m_pkWindow->GetScrollBar()->GetRange().last, 10);
    EXPECT_EQ(TextOf("CharaSelect2/List/Row3/Name"), "c4");
    // With 20 characters and no ticket: neither create nor buy.
    EXPECT_EQ(States(), "20011");
    // Scrolling keeps the selection on its character; row 2 then shows list index 7.
    m_pkWindow->GetScrollBar()->SetValue(5);
    Settle();
    // Scrolled by five, the first visible row shows list index 5, which is c6.
    EXPECT_EQ(TextOf("CharaSelect2/List/Row0/Name"), "c6");
    // The selected index counts in the whole list and not among the visible rows, so it stays 0
    // while that entry is out of sight. The first visible row must therefore not look selected.
    EXPECT_EQ(m_pkWindow->GetSelectedIndex(), 0);
    EXPECT_FALSE(m_pkWindow->GetRow(0).rowButton->GetState() == KvUI_ImgButtonCtrl::STATE_SELECTED);
    ASSERT_TRUE(Click("CharaSelect2/List/Row2"));
    Settle();
    EXPECT_EQ(m_pkWindow->GetSelectedIndex(), 7);
    // Visible row 2 plus the offset of 5 is index 7, and the character there has number 8.
    EXPECT_EQ(m_pkTask->GetSelectedCharacter(), 8);
    TakeMessages();
    ASSERT_TRUE(Click("CharaSelect2/Start"));
    Settle();
    // The character's number goes out, with channel 2 as the least loaded of world 1.
    EXPECT_EQ(Posted(143), std::vector<std::string>{"8,2"});
    SaveScreen("RvUI_Window_CharaSelect2-paged");
    // The create button, pressed with twenty, only says so (the window keeps it disabled).
    Tasks()->SendMessageToType(new RvTaskMessage(0, 1, 1), RvInterfaceCharaSelect::TYPE_ID);
    Settle();
    EXPECT_EQ(Status(), "これ以上キャラクターを作成できません。");
    // The task checks the limit itself when the message reaches it despite the disabled button:
    // the scene is not told to open the creation.
    EXPECT_TRUE(MessagesTo(RvInterfaceCharaSelect::SCENE_TYPE).empty());
}

// Buys a ticket from the offer to the reloaded list, then opens an offer that the balance cannot
// pay and declines it.
TEST_F(CharaSelectTask, ATicketIsOfferedBoughtAndTheListReloadsWithTheMessageKept)
{
    OpenTask();
    Lists({CharaSelectLobbyCharacter(1, 1, "アリス")}, 0);
    TakeMessages();
    ASSERT_TRUE(Click("CharaSelect2/Ticket"));
    Settle();
    // Message 148 with 1 asks for an offer; with 0 it ends one, both after the purchase and after
    // a no.
    EXPECT_EQ(Posted(148), std::vector<std::string>{"1,0"});
    Lobby(new RvTaskMessage158(0, true, 1500, 12000));
    EXPECT_TRUE(m_pkWindow->GetDialogLayer()->IsVisible());
    // The three lines belong together: 12,000 less 1,500 leaves 10,500.
    EXPECT_EQ(TextOf("CharaSelect2/Dialog/DialogFrame/Balance"), "現在のCP残高 : 12,000 CP");
    EXPECT_EQ(TextOf("CharaSelect2/Dialog/DialogFrame/Price"), "チケットの価格 : 1,500 CP");
    EXPECT_EQ(TextOf("CharaSelect2/Dialog/DialogFrame/After"), "購入後のCP残高 : 10,500 CP");
    EXPECT_TRUE(m_pkWindow->GetDialogButton(0)->IsEnabledButton());
    SaveScreen("RvUI_Window_CharaSelect2-ticket");
    TakeMessages();
    ASSERT_TRUE(Click("CharaSelect2/Dialog/Yes"));
    Settle();
    // Yes sends the purchase and closes the dialog without waiting for the result.
    EXPECT_EQ(Posted(149).size(), 1u);
    EXPECT_FALSE(m_pkWindow->GetDialogLayer()->IsVisible());
    Lobby(new RvTaskMessage(159, 0));
    EXPECT_EQ(Posted(148).back(), "0,0");
    // The ticket count comes with the character list, so the list is asked for again after the
    // purchase.
    EXPECT_EQ(Posted(144).size(), 1u);
    Lobby(new RvTaskMessage154(CHARASELECT_NOW, 1, {CharaSelectLobbyCharacter(1, 1, "アリス")}));
    // A finished reload normally clears the status line; here the text about the purchase has to
    // survive it.
    EXPECT_EQ(Status(), "チケットを購入しました。");
    EXPECT_EQ(m_pkWindow->GetTicketCount(), 1);
    EXPECT_EQ(States(), "21111");
    // One point short: the offer shows, its yes stays disabled; no closes it.
    ASSERT_TRUE(Click("CharaSelect2/Ticket"));
    Settle();
    Lobby(new RvTaskMessage158(0, true, 1500, 1499));
    EXPECT_FALSE(m_pkWindow->GetDialogButton(0)->IsEnabledButton());
    // 1,499 less 1,500 is shown as a negative number and not cut off at 0, while yes is disabled.
    EXPECT_EQ(TextOf("CharaSelect2/Dialog/DialogFrame/After"), "購入後のCP残高 : -1 CP");
    TakeMessages();
    ASSERT_TRUE(Click("CharaSelect2/Dialog/No"));
    Settle();
    EXPECT_EQ(Posted(148), std::vector<std::string>{"0,0"});
    EXPECT_FALSE(m_pkWindow->GetDialogLayer()->IsVisible());
}

// Goes to the creation and back, lets the periodic refresh of the worlds come due, and ends with
// the exit.
TEST_F(CharaSelectTask, CreationExitAndTheQuietRefresh)
{
    OpenTask();
    Lists({CharaSelectLobbyCharacter(1, 1, "アリス"), CharaSelectLobbyCharacter(2, 2, "Bob")});
    TakeStage();
    ASSERT_TRUE(Click("CharaSelect2/Create"));
    Settle();
    ASSERT_FALSE(MessagesTo(RvInterfaceCharaSelect::SCENE_TYPE).empty());
    EXPECT_EQ(MessagesTo(RvInterfaceCharaSelect::SCENE_TYPE).back().uiCode, 6u);
    EXPECT_FALSE(m_pkWindow->IsVisible());
    // The two characters stand at places 0 and 1, so 2 is the next free place, the one for the new
    // character.
    EXPECT_EQ(TakeStage(), (std::vector<std::string>{"focus 2", "select 2"}));
    // Back from creation: the stage turns back, the window opens and the lists come again.
    TakeMessages();
    Tasks()->SendMessageToType(new RvTaskMessage(4), RvInterfaceCharaSelect::TYPE_ID);
    Settle();
    EXPECT_TRUE(m_pkWindow->IsVisible());
    // The way back first resets the camera and the rotation and then returns to the character
    // selected before.
    EXPECT_EQ(TakeStage(), (std::vector<std::string>{"camera 0", "reset rotation", "select 0", "focus 0"}));
    EXPECT_EQ(Posted(145).size(), 1u);
    // Answers the requests made on the return, so that the task is idle before the refresh is
    // timed.
    Lists({CharaSelectLobbyCharacter(1, 1, "アリス"), CharaSelectLobbyCharacter(2, 2, "Bob")});

    // Every 120 s the worlds are asked for again; the answer leaves the rows and the state alone.
    ASSERT_TRUE(Click("CharaSelect2/List/Row1"));
    Settle();
    TakeMessages();
    const uint32_t uiStart = m_pkTask->GetRefreshStart();
    // The frame is made just long enough to reach 119,999 ms after the refresh timer's start,
    // whatever time has passed since. The two frames without time let the tasks see it and a
    // posted message be recorded.
    Frame((119999 - (timeGetTime() - uiStart)) / 1000.0);
    Frame(0.0);
    Frame(0.0);
    EXPECT_TRUE(Posted(145).empty());
    // One more millisecond completes the 120 seconds.
    Frame(0.001);
    Frame(0.0);
    Frame(0.0);
    EXPECT_EQ(Posted(145).size(), 1u);
    EXPECT_TRUE(m_pkTask->IsSilentRefresh());
    // The new list replaces the channels on offer but, unlike the first loading, asks for no
    // characters: the selection and the idle state remain and no message 144 is posted.
    Lobby(new RvTaskMessage155({{1, "ノルン", {CharaSelectLobbyChannel(0, "new", true, 0)}}}));
    EXPECT_EQ(m_pkWindow->GetChannels().size(), 1u);
    EXPECT_EQ(m_pkWindow->GetSelectedIndex(), 1);
    EXPECT_EQ(m_pkTask->GetState(), RvInterfaceCharaSelect::STATE_IDLE);
    EXPECT_TRUE(Posted(144).empty());

    // Exit: the fade, then after two seconds the program closes.
    ASSERT_TRUE(Click("CharaSelect2/Exit"));
    Settle();
    EXPECT_EQ(Status(), "終了します。");
    TakeMessages();
    RunFor(1999);
    EXPECT_TRUE(Posted(1).empty());
    RunFor(2000);
    EXPECT_FALSE(Posted(1).empty());
    // The user info task has been ended along with the session.
    EXPECT_EQ(Tasks()->FindTask(RvUserInfoTask::TYPE_ID), nullptr);
}

// The lobby and the game server scripted on 127.0.0.1: the lists come as the lobby's packets, the choice goes
// out as request 7, and the address the lobby answers is where the game-server task connects.
class CharaSelectServers : public CharaSelectTask
{
protected:
    // Adds the game-server task, which runs for real here, to the types without a probe.
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = CharaSelectTask::UnprobedTypes();
        kTypes.insert(RvGameServerNetworkTask::TYPE_ID);
        return kTypes;
    }
    void SetUp() override
    {
        CharaSelectTask::SetUp();
        // The scripted servers read plain records, so encryption and compression are turned off
        // before either connection is opened.
        GetOutsideOptions().Set("NoEncryptLobby", "1");
        GetOutsideOptions().Set("NoEncrypt", "1");
        GetOutsideOptions().Set("NoCompress", "1");
        // The host's stand-in of the game-server task makes way for the real one.
        Tasks()->EndTaskByType(RvGameServerNetworkTask::TYPE_ID);
        Tasks()->RegisterTask(new RvNetworkTask, RvNetworkTask::TASK_NAME, RvNetworkTask::RUN_ORDER, 0.0f, true, true);
        Frame();
        // Both servers listen before any task connects; their ports are asked for afterwards and
        // are not fixed.
        ASSERT_GT(m_kLobby.Start({}), 0);
        ASSERT_GT(m_kGame.Start({}), 0);
        // The title task's lobby connection, as it hands it over.
        Tasks()->RegisterTask(new RvLobbyServerNetworkTask("127.0.0.1", static_cast<uint16_t>(m_kLobby.GetPort())),
                              RvLobbyServerNetworkTask::TASK_NAME, RvLobbyServerNetworkTask::RUN_ORDER, 0.0f, true,
                              false);
        // Six seconds pass in one frame, since the waiting loop below moves the clock by just a
        // millisecond a frame.
        Frame(6.0);
        // Waits for the server to see the client and for the message 138 posted to every task,
        // then drops the messages of the start so that the tests begin with an empty record.
        ASSERT_TRUE(FramesUntil([&] { return m_kLobby.HasClient() && !Posted(138).empty(); }));
        TakeMessages();
    }
    void TearDown() override
    {
        // The servers stop before the base class clears the options and takes the tasks down.
        m_kLobby.Stop();
        m_kGame.Stop();
        CharaSelectTask::TearDown();
    }
    // Like the loop of the creation tests but with frames of 1 ms, which keeps the test's clock
    // well short of the task's time-outs. The limit of five seconds is real time.
    bool FramesUntil(const std::function<bool()>& kDone)
    {
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!kDone()) {
            if (std::chrono::steady_clock::now() > kDeadline)
                return false;
            Frame(0.001);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // The count is given apart from the worlds, so a test can announce more than the packet holds.
    static KvPacker WorldsPacket(int8_t cCount, const std::vector<RvLobbyWorldRecord>& kWorlds)
    {
        KvPacker kPacker;
        kPacker.Init(12, "");
        kPacker.AddChar(cCount);
        for (const RvLobbyWorldRecord& kWorld : kWorlds) {
            kPacker.AddChar(kWorld.m_cWorldId);
            kPacker.AddString(kWorld.m_kName);
            // The channels of a world follow its count at once, without their position: the reader
            // has to number them in the order of arrival.
            kPacker.AddChar(static_cast<int8_t>(kWorld.m_kEntries.size()));
            for (const RvLobbyChannelRecord& kChannel : kWorld.m_kEntries) {
                kPacker.AddString(kChannel.m_kText);
                kPacker.AddChar(kChannel.m_bOpen ? 1 : 0);
                kPacker.AddChar(kChannel.m_cValue);
            }
        }
        return kPacker;
    }
    // Writes last logout, ticket count and character count, then the characters. The order is the
    // layout of the packet, as nothing in it names a field; the zeros stand in for fields the
    // sample records do not set.
    static KvPacker CharactersPacket(int8_t cCount, const std::vector<RvLobbyCharacterRecord>& kCharacters)
    {
        KvPacker kPacker;
        kPacker.Init(10, "");
        kPacker.AddInt(CHARASELECT_NOW - 3600);
        kPacker.AddChar(1);
        kPacker.AddChar(cCount);
        for (const RvLobbyCharacterRecord& kRecord : kCharacters) {
            kPacker.AddChar(kRecord.m_cNumber);
            kPacker.AddChar(kRecord.m_cValue1);
            kPacker.AddString(kRecord.m_kName);
            kPacker.AddChar(0);
            kPacker.AddInt(kRecord.m_iValue3);
            kPacker.AddInt(kRecord.m_iValue4);
            kPacker.AddChar(0);
            kPacker.AddChar(kRecord.m_cValue6);
            // The keys are written in rising order without the keys themselves. The maps have to
            // be complete, because at() throws on a gap.
            for (int32_t iKey = 0; iKey < 9; ++iKey)
                kPacker.AddUChar(static_cast<uint8_t>(kRecord.m_kBytes.at(iKey)));
            for (int32_t iKey = 0; iKey < 15; ++iKey)
                kPacker.AddUInt(static_cast<uint32_t>(kRecord.m_kValues.at(iKey)));
        }
        return kPacker;
    }
    // The address is written even for a refusal, so the packet has the same shape for each result.
    static KvPacker AddressPacket(int32_t iResult, const char* pcAddress)
    {
        KvPacker kPacker;
        kPacker.Init(8, "");
        kPacker.AddInt(iResult);
        kPacker.AddString(pcAddress);
        return kPacker;
    }
    // The task opened; the lobby answers its two requests with the lists given, each packet built just before it
    // is sent (the packer's buffer holds one packet at a time).
    void OpenWithLists(int8_t cWorlds, const std::vector<RvLobbyWorldRecord>& kWorlds, int8_t cCharacters,
                       const std::vector<RvLobbyCharacterRecord>& kCharacters)
    {
        // Answers in step with the task: request 11 gets the worlds, and only then does request 9
        // for the characters come. The last wait needs at least one character that gets a row, or
        // it runs into its limit.
        OpenTask();
        ASSERT_TRUE(FramesUntil([&] { return m_kLobby.CountRecords(11) == 1; }));
        ASSERT_TRUE(m_kLobby.Send(WorldsPacket(cWorlds, kWorlds)));
        ASSERT_TRUE(FramesUntil([&] { return m_kLobby.CountRecords(9) == 1; }));
        ASSERT_TRUE(m_kLobby.Send(CharactersPacket(cCharacters, kCharacters)));
        ASSERT_TRUE(FramesUntil([&] { return !m_pkWindow->GetCharacters().empty(); }));
        Settle();
    }
    // Reads character and channel in the order they were sent. A bad header gives -100 twice,
    // which no test expects as a selection.
    static std::pair<int, int> SelectionOf(const std::string& kRecord)
    {
        KvUnPacker kPacket;
        if (!kPacket.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())))
            return {-100, -100};
        const int iCharacter = kPacket.GetChar();
        return {iCharacter, kPacket.GetChar()};
    }

    // One server for each connection, as the game connection is opened while the lobby's still
    // exists.
    kvnet_test::KvTestServer m_kLobby;
    kvnet_test::KvTestServer m_kGame;
};

// The whole way into the game: lists, choice, address from the lobby, login on the game server,
// fade, and the message to the scene. Bob is built with no entries so far, which decides the last
// parameter.
TEST_F(CharaSelectServers, TheChosenCharacterEntersTheGameOnTheServerTheLobbyNames)
{
    OpenWithLists(2, CharaSelectLobbyWorlds(), 2,
                  {CharaSelectLobbyCharacter(3, 1, "アリス", 0, 5), CharaSelectLobbyCharacter(8, 2, "Bob", 0, 0)});
    EXPECT_EQ(TextOf("CharaSelect2/List/Row1/World"), "ウルド");
    ASSERT_TRUE(Click("CharaSelect2/List/Row1"));
    Settle();
    ASSERT_TRUE(Click("CharaSelect2/Start"));
    ASSERT_TRUE(FramesUntil([&] { return m_kLobby.CountRecords(7) == 1; }));
    // The number 8 is Bob's, and channel 0 is the one channel of world 2.
    EXPECT_EQ(SelectionOf(m_kLobby.FindRecord(7)), std::make_pair(8, 0));

    const std::string kAddress = "127.0.0.1:" + std::to_string(m_kGame.GetPort());
    ASSERT_TRUE(m_kLobby.Send(AddressPacket(0, kAddress.c_str())));
    ASSERT_TRUE(FramesUntil([&] { return Tasks()->FindTask(RvGameServerNetworkTask::TYPE_ID) != nullptr; }));
    EXPECT_STREQ(Tasks()->FindTask(RvGameServerNetworkTask::TYPE_ID)->GetName(), "GameNetwork");
    // The task keeps waiting after the address has come; it moves on when the game connection
    // stands.
    EXPECT_EQ(m_pkTask->GetState(), RvInterfaceCharaSelect::STATE_WAITING);
    // The game-server task waits its grace, connects and logs in with the account the title took.
    // (it starts on the next tick and notes when it first found itself unconnected on the one after)
    Frame(0.5);
    Frame(0.5);
    Frame(5.5);
    // The state changes with the connection, and the login record may come some frames later, so
    // the two are waited for one after the other.
    ASSERT_TRUE(FramesUntil([&] { return m_pkTask->GetState() == RvInterfaceCharaSelect::STATE_CONNECTED; }));
    ASSERT_TRUE(FramesUntil([&] { return m_kGame.CountRecords(0) == 1; }));
    EXPECT_NE(m_kGame.FindRecord(0).find("alice"), std::string::npos);
    RvUserInfoTask* pkUser = dynamic_cast<RvUserInfoTask*>(Tasks()->FindTask(RvUserInfoTask::TYPE_ID));
    ASSERT_NE(pkUser, nullptr);
    // The world is stored for the game before the scene changes, as the selection window is hidden
    // from here on.
    EXPECT_STREQ(pkUser->GetWorldName(), "ウルド");
    EXPECT_EQ(pkUser->GetWorldId(), 2);
    EXPECT_FALSE(m_pkWindow->IsVisible());
    EXPECT_EQ(TakeStage().back(), "leave");

    // Two seconds on, the fade; three more and the stage's leaving done, the scene enters the game with the
    // opening, as Bob never entered before.
    TakeMessages();
    // The fade begins at exactly 2000 ms; its message carries 2000 as the first parameter.
    RunFor(1999);
    EXPECT_TRUE(Posted(29).empty());
    RunFor(2000);
    Frame(0.0);
    EXPECT_EQ(Posted(29), std::vector<std::string>{"2000,1"});
    RunFor(3000);
    // The time alone is not enough: the stage still reports that it is leaving. Once FinishLeaving
    // has set its state, message 7 goes out, and just once.
    EXPECT_TRUE(MessagesTo(RvInterfaceCharaSelect::SCENE_TYPE).empty());
    m_pkStage->FinishLeaving();
    Frame(0.0);
    Frame(0.0);
    const std::vector<TaskMessageRecord> kToScene = MessagesTo(RvInterfaceCharaSelect::SCENE_TYPE);
    ASSERT_EQ(kToScene.size(), 1u);
    EXPECT_EQ(kToScene[0].uiCode, 7u);
    EXPECT_EQ(kToScene[0].iParam1, 1);
}

// Sends lists whose counts do not fit and addresses that cannot be used, and checks that the
// usable part is kept and the window stays in order.
TEST_F(CharaSelectServers, MalformedListsAndAddressesGiveTheFallbacks)
{
    // Counts larger than what follows, a character of an unknown world, one of a model the tables lack.
    std::vector<RvLobbyCharacterRecord> kCharacters = {
        CharaSelectLobbyCharacter(1, 9, "迷子"), CharaSelectLobbyCharacter(2, 1, "Bob"),
        CharaSelectLobbyCharacter(4, 1, "Nomodel", 0, 1, 1, CHARASELECT_MODEL_MISSING)};
    // 120 worlds and 100 characters are announced while one and three follow. Reading has to stop
    // at the end of the data and keep the complete records.
    OpenWithLists(120, {CharaSelectLobbyWorlds()[0]}, 100, kCharacters);
    ASSERT_EQ(m_pkTask->GetWorlds().size(), 1u);
    ASSERT_EQ(m_pkTask->GetCharacters().size(), 3u);
    // The task keeps all three characters, but the one without a model gets no row. Row 1 is Bob,
    // because the character with the unknown world keeps its row.
    ASSERT_EQ(m_pkWindow->GetCharacters().size(), 2u);
    EXPECT_EQ(TextOf("CharaSelect2/List/Row0/World"), "UnknownWorld");
    EXPECT_EQ(TextOf("CharaSelect2/List/Row1/Name"), "Bob");
    // The unknown world leaves the channel box as it was (empty): start stays disabled.
    EXPECT_EQ(m_pkWindow->GetButtonState(0), 0);
    ASSERT_TRUE(Click("CharaSelect2/List/Row1"));
    Settle();
    // Bob's world is known, so choosing him fills the channels and start becomes usable.
    EXPECT_EQ(m_pkWindow->GetButtonState(0), 2);
    // An address without a port: nothing is started and the window is usable again.
    const char* apcAddresses[] = {"127.0.0.1", "127.0.0.1:0", "127.0.0.1:99999", ":4000"};
    for (const char* pcAddress : apcAddresses) {
        SCOPED_TRACE(pcAddress);
        // The records add up, so the count from before the click is the base for waiting.
        const int iSent = m_kLobby.CountRecords(7);
        ASSERT_TRUE(Click("CharaSelect2/Start"));
        ASSERT_TRUE(FramesUntil([&] { return m_kLobby.CountRecords(7) == iSent + 1; }));
        ASSERT_TRUE(m_kLobby.Send(AddressPacket(0, pcAddress)));
        ASSERT_TRUE(FramesUntil([&] { return m_pkTask->GetState() == RvInterfaceCharaSelect::STATE_IDLE; }));
        // A refused address must not leave a game-server task behind, and mode 2 makes the next
        // round's click possible.
        EXPECT_EQ(Tasks()->FindTask(RvGameServerNetworkTask::TYPE_ID), nullptr);
        EXPECT_EQ(m_pkWindow->GetMode(), 2);
    }
    // A refusal from the lobby reads no address.
    ASSERT_TRUE(Click("CharaSelect2/Start"));
    Settle();
    ASSERT_TRUE(m_kLobby.Send(AddressPacket(-1, "")));
    // The result -1 decides, and gives the same text as a failed connection.
    ASSERT_TRUE(FramesUntil([&] { return Status() == "サーバーに接続できません。"; }));
}

// A result without a text gives 0. Among the cases are the neighbours of known codes, -26 beside
// -25, -100 beside -101 and -104 beside -103, so a comparison by range that is one too wide would
// show.
TEST(CharaSelectTaskErrors, EachResultHasItsText)
{
    const std::pair<int32_t, int32_t> kCases[] = {{-1, 22002},   {-2, 22003},   {-25, 22026}, {-101, 22027},
                                                  {-102, 22028}, {-103, 22029}, {-26, 0},     {-104, 0},
                                                  {0, 0},        {-100, 0}};
    for (const auto& kCase : kCases)
        EXPECT_EQ(RvInterfaceCharaSelect::ErrorTextId(kCase.first), kCase.second) << kCase.first;
}

} // namespace
} // namespace window_test
