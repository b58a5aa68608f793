// A scripted event on the window test host as the game runs it: the game process manager opens the event play
// task at game start and the balloon, choice and NPC talk tasks on the event play task's requests; the event's
// steps arrive as the task messages the game-server handlers post; the player's clicks reach the balloon through
// the input state; the answers go out through the game-server senders as event replies. The speech balloon and
// the NPC talk notice are stand-ins of the windows that show them (their classes are another part's); the
// response window is not there at all, so the choice is given as the interface-event task gives it.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AnnounceNPC.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/FileCipherContext.h"
#include "client/data/FileCipherSettings.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/game/RvAnnounceWindows.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvPlayerUpdateMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvCutSceneWindows.h"
#include "client/graphics/KvInputState.h"
#include "client/tasks/RvEventBalloonTask.h"
#include "client/tasks/RvEventChoiceTask.h"
#include "client/tasks/RvEventNpcTalkTask.h"
#include "client/tasks/RvEventPlayTask.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "platform/testing/dinput.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/InputTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace window_test {
namespace {

namespace di = plat::testing::dinput;

constexpr int32_t OWN_ID = 1;
constexpr int32_t OTHER_ID = 2;
constexpr int32_t NPC_ID = 500;
constexpr int32_t TALK_TEXT = 5000;
constexpr int32_t QUESTION_TEXT = 5001;
constexpr int32_t ANSWER_A_TEXT = 5002;
constexpr int32_t ANSWER_B_TEXT = 5003;
constexpr int32_t MONOLOGUE = 6000;
constexpr int32_t SECOND_MONOLOGUE = 6001;

class EventUnit : public RvBaseUnit
{
public:
    EventUnit(int32_t iId, RvUnitData* pkData) : RvBaseUnit(iId) { m_unitData = pkData; }
    bool Initialize(int) override { return true; }
    bool CreateModel() override { return true; }
};

class EventUnits : public RvUnitInfo
{
protected:
    RvBaseUnit* CreateUnit(int, int32_t iUnitId, RvUnitData* pkData) override { return new EventUnit(iUnitId, pkData); }
};

// The speech balloon as the balloon task drives it.
class BalloonStandIn : public ui_test::TestWindow, public KvSpeechBalloon
{
public:
    void SetAnchor(int32_t iX, int32_t iY, bool) override { m_kAnchors.emplace_back(iX, iY); }
    void SetDim(bool) override {}
    void SetMode(int32_t iMode) override { m_iMode = iMode; }
    void SetText(const char16_t* pcText, bool) override { m_kTexts.push_back(GString(pcText).ToUtf8()); }
    static GCtrl* Construct(int32_t) { return new BalloonStandIn; }
    std::vector<std::pair<int32_t, int32_t>> m_kAnchors;
    std::vector<std::string> m_kTexts;
    int32_t m_iMode = -1;
};

struct TalkLineShown
{
    std::string kSpeaker;
    std::string kText;
    int32_t iImageId;
    float fSeconds;
};

class NpcTalkStandIn : public ui_test::TestWindow, public RvNpcTalkNotice
{
public:
    void SetTalk(const char* pcSpeaker, const char* pcText, int32_t iImageId, float fSeconds) override
    {
        m_kLines.push_back({pcSpeaker, pcText, iImageId, fSeconds});
    }
    static GCtrl* Construct(int32_t) { return new NpcTalkStandIn; }
    std::vector<TalkLineShown> m_kLines;
};

class EventPlayTest : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        return {RV_TASK_TYPE_GAME_PROC_MANAGER,
                RV_TASK_TYPE_EVENT_PLAY,
                RV_TASK_TYPE_EVENT_BALLOON,
                RV_TASK_TYPE_EVENT_CHOICE,
                RV_TASK_TYPE_EVENT_NPC_TALK,
                RV_TASK_TYPE_CAMERA_MANAGER,
                RV_TASK_TYPE_UNIT_INFO,
                RV_TASK_TYPE_FIELD_INFO,
                RV_TASK_TYPE_GAME_INFO,
                RV_TASK_TYPE_INTERFACE_YES_NO,
                RV_TASK_TYPE_INTERFACE_YES_NO_EDIT,
                RV_TASK_TYPE_INTERFACE_YES_NO_WIDE,
                RV_TASK_TYPE_INTERFACE_CALCULATOR,
                RV_TASK_TYPE_INTERFACE_SYSTEM_MSG};
    }
    void SetUp() override
    {
        DialogTaskTest::SetUp();
        WriteEventTexts();
        StartGame();
        Tasks()->RegisterTask(new RvGameInfoTask, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, true);
        m_pkCamera = new RvCameraManagerTask;
        m_spController = new KvCameraController(0.5f, 1.0f, 10000.0f, nullptr);
        m_pkCamera->SetCameraController(static_cast<KvCameraController*>(m_spController));
        Tasks()->RegisterTask(m_pkCamera, RvCameraTask::TASK_NAME, 28, 0.0f, true, true);
        m_pkField = new RvFieldInfoTask;
        Tasks()->RegisterTask(m_pkField, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, 0.0f, true,
                              true);
        m_pkUnits = new EventUnits;
        Tasks()->RegisterTask(m_pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, 0.0f, true, true);
        m_pkProc->StartDefaultProc();
        StartInput();
        Step();
        Step();
        m_pkEvents = dynamic_cast<RvEventPlayTask*>(Tasks()->FindTask(RvEventPlayTask::TYPE_ID));
        ASSERT_NE(m_pkEvents, nullptr) << "the game process manager opens the event play task at game start";
        ASSERT_TRUE(AddUnit(RV_UNIT_OWN_PLAYER, OWN_ID, NiPoint3(0.0f, 0.0f, 0.0f)));
        ASSERT_TRUE(AddUnit(RV_UNIT_OTHER_PLAYER, OTHER_ID, NiPoint3(100.0f, 0.0f, 0.0f)));
        ASSERT_TRUE(AddUnit(RV_UNIT_NPC, NPC_ID, NiPoint3(200.0f, 50.0f, 0.0f)));
        TakeMessages();
        TakeRequests();
    }
    void TearDown() override
    {
        ShutdownInputState();
        m_spInput = nullptr;
        m_kRenderer.m_spDefaultGroup = nullptr;
        if (m_hWindow)
            DestroyWindow(m_hWindow);
        m_spController = nullptr;
        DialogTaskTest::TearDown();
    }
    void WriteEventTexts()
    {
        RvTableFileWriter kEvents(1);
        const auto kRecord = [&kEvents](int32_t iId, const std::vector<std::string>& kLines) {
            kEvents.BeginRecord();
            kEvents.AddInt32(iId);
            kEvents.AddCount(static_cast<int16_t>(kLines.size()));
            for (std::string kLine : kLines) {
                kLine.resize(388, '\0');
                kEvents.AddBytes(kLine.data(), kLine.size());
            }
        };
        kRecord(TALK_TEXT, {"%d人目のお客様です", "二行目", "三行目"});
        kRecord(QUESTION_TEXT, {"どちらにしますか"});
        kRecord(ANSWER_A_TEXT, {"こちら"});
        kRecord(ANSWER_B_TEXT, {"あちら"});
        kRecord(MONOLOGUE, {"店主>>いらっしゃい[[120]]//3.5\r\n", "ゆっくり見ていって", "[[だめ"});
        kRecord(SECOND_MONOLOGUE, {"またどうぞ"});
        const std::string kShield = "BinaryData/Shield/";
        Encrypted(kShield + "CEventMessageData.bin", kEvents.Bytes());
        Encrypted(kShield + "CEventMessageDataFormat.txt",
                  "ind\ts32\tid\nmap_begin\tRvEventMsgMap\nmma\tu8\t388\ttext\nmap_end\n");
    }
    void Encrypted(const std::string& kName, const std::string& kBytes)
    {
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        Data().Write(kName, kBytes);
        char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
        ASSERT_EQ(EncryptFileInPlace((Data() / kName).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
        std::remove(acBackup);
    }
    void StartInput()
    {
        di::ResetInput();
        m_hWindow = CreateInputTestWindow("EventPlayTestWindow");
        m_spInput = CreateInputTestSystem(m_hWindow);
        ASSERT_NE(m_spInput, nullptr);
        static_cast<NiDI8InputSystem*>(m_spInput.Get())->OpenKeyboard();
        static_cast<NiDI8InputSystem*>(m_spInput.Get())->OpenMouse();
        m_kRenderer.m_spDefaultGroup = NiRenderTargetGroup::Create(
            Ni2DBuffer::Create(800, 600, new talveri::test::TestBufferData(&NiPixelLayout::A8R8G8B8)), &m_kRenderer,
            false);
        InitInputState(&m_kRenderer, m_hWindow, nullptr);
    }
    bool AddUnit(int iKind, int32_t iId, const NiPoint3& kAt)
    {
        RvUnitDataPtr spData = new RvUnitData(RV_UNIT_STATUS);
        const float afAt[3] = {kAt.x, kAt.y, kAt.z};
        return m_pkUnits->AddUnit(iKind, iId, "unit", 0, afAt, 0.0f, spData);
    }
    // One game frame of the given seconds, the input state read first.
    void Step(double dSeconds = 0.1)
    {
        // The devices are read only for the window in front.
        plat::testing::BringToForeground(m_hWindow);
        m_spInput->UpdateAllDevices();
        m_dInputTime += dSeconds;
        UpdateInputState(m_spInput, static_cast<float>(m_dInputTime));
        Frame(dSeconds);
    }
    void ClickScreen()
    {
        POINT kPoint{300, 200};
        ClientToScreen(m_hWindow, &kPoint);
        plat::testing::MoveCursor(kPoint.x, kPoint.y);
        di::QueueMouseButton(di::DefaultMouse(), 0, true);
        Step();

        di::QueueMouseButton(di::DefaultMouse(), 0, false);
        Step();
    }
    // A server step, and the frame in which what the tasks posted on it is delivered.
    void Server(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessage(pkMessage);
        Step();
        Step();
    }
    RvTaskMessage400* BalloonStep(int32_t iSpeaker, int32_t iText, std::vector<int32_t> kArguments = {})
    {
        RvTaskMessage400* pkStep = new RvTaskMessage400();
        pkStep->m_unitId = iSpeaker;
        pkStep->m_value = iText;
        pkStep->m_short = 7;
        pkStep->m_list = std::move(kArguments);
        return pkStep;
    }
    // The packets the event replies became, as "packet:hex".
    std::vector<std::string> Replies()
    {
        std::vector<std::string> kOut;
        for (const RequestRecord& kRequest : TakeRequests())
            if (kRequest.uiCode == 395)
                kOut.push_back(std::to_string(kRequest.usPacketId) + ":" + kRequest.Hex());
        return kOut;
    }
    int Count(uint32_t uiCode, int32_t iTargetType) const
    {
        int iCount = 0;
        for (const TaskMessageRecord& kRecord : Messages())
            if (kRecord.uiCode == uiCode && kRecord.iTargetType == iTargetType)
                ++iCount;
        return iCount;
    }
    int PauseCount(int32_t iType) const
    {
        const RvGameProcManager::ProcessSlot* pkSlot = m_pkProc->GetSlot(iType);
        return pkSlot ? pkSlot->m_iPauseCount : 0;
    }
    template <class Task> Task* Running(int32_t iType) const { return dynamic_cast<Task*>(Tasks()->FindTask(iType)); }
    template <class Window> Window* Shown(int32_t iWindowId)
    {
        return dynamic_cast<Window*>(KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iWindowId)));
    }

    RvEventPlayTask* m_pkEvents = nullptr;
    RvCameraManagerTask* m_pkCamera = nullptr;
    KvCameraControllerPtr m_spController;
    RvFieldInfoTask* m_pkField = nullptr;
    EventUnits* m_pkUnits = nullptr;
    HWND m_hWindow = nullptr;
    talveri::test::NiTestRenderer m_kRenderer;
    NiInputSystemPtr m_spInput;
    double m_dInputTime = 0.0;
};

TEST_F(EventPlayTest, ABalloonAndAChoiceFromTheirStepsToTheEndOfTheEvent)
{
    RegisterWindowClass("RvUI_Window_SpeechBalloon", &BalloonStandIn::Construct);
    Server(BalloonStep(NPC_ID, TALK_TEXT, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    // Event mode: the bars, the paused processes, only the speaker shown, the camera turning to the speaker.
    EXPECT_TRUE(m_pkEvents->IsPlaying());
    EXPECT_EQ(m_pkEvents->GetNpcUnitId(), NPC_ID);
    EXPECT_EQ(m_pkEvents->GetState(), RvEventPlayTask::STATE_BALLOON);
    EXPECT_EQ(Count(49, 11), 1);
    for (int32_t iType : {RV_TASK_TYPE_PLAYER_MOVE, RV_TASK_TYPE_CAMERA_CONTROL, RV_TASK_TYPE_SELECT_TARGET,
                          RV_TASK_TYPE_TARGET_ACCESS})
        EXPECT_EQ(PauseCount(iType), 1) << "process type " << iType;
    EXPECT_EQ(Count(71, 22), 2);
    EXPECT_TRUE(m_pkUnits->IsUnitVisible(NPC_ID));
    EXPECT_FALSE(m_pkUnits->IsUnitVisible(OTHER_ID));
    EXPECT_FALSE(m_pkField->AreFieldObjectsEnabled());
    EXPECT_TRUE(m_pkCamera->IsEventCamera());
    ASSERT_EQ(m_pkCamera->GetCameraMoves().size(), 1u);
    EXPECT_FLOAT_EQ(m_pkCamera->GetCameraMoves().front().kTarget.x, 200.0f);
    EXPECT_FLOAT_EQ(m_pkCamera->GetCameraMoves().front().kTarget.z, 160.0f);
    EXPECT_FLOAT_EQ(m_pkCamera->GetCameraMoves().front().fSeconds, 0.5f);

    // The balloon is asked for once the camera has had 0.6 s.
    Step(0.4);
    EXPECT_EQ(Running<RvEventBalloonTask>(RV_TASK_TYPE_EVENT_BALLOON), nullptr);
    Step(0.2);
    Step();
    Step();
    RvEventBalloonTask* pkBalloonTask = Running<RvEventBalloonTask>(RV_TASK_TYPE_EVENT_BALLOON);
    ASSERT_NE(pkBalloonTask, nullptr);
    BalloonStandIn* pkBalloon = Shown<BalloonStandIn>(RV_WINDOW_SPEECH_BALLOON);
    ASSERT_NE(pkBalloon, nullptr);
    // The stand-in is a balloon but the speaker has no head node to hang it from, so it is left unplaced; the lines
    // advance all the same, one a click.
    EXPECT_EQ(pkBalloonTask->GetCurrentLineKey(), 0);
    EXPECT_EQ(pkBalloonTask->GetAnchorX(), -1);
    ClickScreen();
    EXPECT_EQ(pkBalloonTask->GetCurrentLineKey(), 1);
    ClickScreen();
    EXPECT_EQ(pkBalloonTask->GetCurrentLineKey(), 2);
    EXPECT_TRUE(Replies().empty());
    ClickScreen();
    Step();
    Step();
    Step();
    EXPECT_EQ(Running<RvEventBalloonTask>(RV_TASK_TYPE_EVENT_BALLOON), nullptr);
    EXPECT_EQ(Replies(), (std::vector<std::string>{"183:0800b70000000000"}));
    EXPECT_EQ(m_pkEvents->GetState(), RvEventPlayTask::STATE_ANSWERED);

    // A choice from the same speaker needs no camera move: it is asked for at once.
    RvTaskMessage401* pkChoice = new RvTaskMessage401();
    pkChoice->m_unitId = NPC_ID;
    pkChoice->m_value = QUESTION_TEXT;
    pkChoice->m_pairs = {{5, ANSWER_A_TEXT}, {9, ANSWER_B_TEXT}};
    Server(pkChoice);
    EXPECT_EQ(m_pkEvents->GetEndTime(), -1.0f) << "a new step cancels the pending end";
    Step();
    RvEventChoiceTask* pkChoiceTask = Running<RvEventChoiceTask>(RV_TASK_TYPE_EVENT_CHOICE);
    ASSERT_NE(pkChoiceTask, nullptr);
    // Rows out of range or events of another kind are ignored; the second row answers its value 9.
    for (auto kEvent : {std::make_pair(2, 3), std::make_pair(-1, 3), std::make_pair(1, 2)})
        Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_LIST_CELL, kEvent.first, kEvent.second),
                                   RV_TASK_TYPE_EVENT_CHOICE);
    Step();
    Step();
    EXPECT_NE(Running<RvEventChoiceTask>(RV_TASK_TYPE_EVENT_CHOICE), nullptr);
    Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_LIST_CELL, 1, 3), RV_TASK_TYPE_EVENT_CHOICE);
    Step();
    Step();
    Step();
    EXPECT_EQ(Running<RvEventChoiceTask>(RV_TASK_TYPE_EVENT_CHOICE), nullptr);
    EXPECT_EQ(Replies(), (std::vector<std::string>{"183:0800b70009000000"}));

    // Eight seconds after the last answer the event ends by itself.
    TakeMessages();
    for (int i = 0; i < 75; ++i)
        Step();
    EXPECT_TRUE(m_pkEvents->IsPlaying());
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_FALSE(m_pkEvents->IsPlaying());
    EXPECT_EQ(m_pkEvents->GetState(), RvEventPlayTask::STATE_NONE);
    EXPECT_EQ(Count(49, 11), 1);
    for (int32_t iType : {RV_TASK_TYPE_PLAYER_MOVE, RV_TASK_TYPE_CAMERA_CONTROL, RV_TASK_TYPE_SELECT_TARGET,
                          RV_TASK_TYPE_TARGET_ACCESS})
        EXPECT_EQ(PauseCount(iType), 0) << "process type " << iType;
    EXPECT_TRUE(m_pkUnits->IsUnitVisible(OTHER_ID));
    EXPECT_TRUE(m_pkField->AreFieldObjectsEnabled());
    EXPECT_FALSE(m_pkCamera->IsEventCamera());
}

TEST_F(EventPlayTest, TheEndOfTheGameSceneCutsAPlayingEventShort)
{
    Server(BalloonStep(NPC_ID, TALK_TEXT));
    Step(0.7);
    Step();
    ASSERT_NE(Running<RvEventBalloonTask>(RV_TASK_TYPE_EVENT_BALLOON), nullptr);
    TakeMessages();
    // The connection is lost: the game scene ends its processes and the event play task with them.
    m_pkProc->EndAllProcesses();
    Tasks()->EndTaskByType(RvEventPlayTask::TYPE_ID);
    Step();
    Step();
    EXPECT_EQ(Tasks()->FindTask(RvEventPlayTask::TYPE_ID), nullptr);
    EXPECT_EQ(Running<RvEventBalloonTask>(RV_TASK_TYPE_EVENT_BALLOON), nullptr);
    // The bars go at once; nothing is answered to a server that is gone.
    EXPECT_EQ(Count(49, 11), 1);
    EXPECT_TRUE(Replies().empty());
}

TEST_F(EventPlayTest, FacilityStepsOpenTheirShopOrAnswerAnUnknownKind)
{
    struct Case
    {
        int32_t iKind;
        int32_t iShopKind; // -1: no shop, the unknown kind's answer
    };
    const Case akCases[] = {
        {175, 1},  {176, 2}, {177, 3}, {417, 4}, {381, 6}, {398, 7}, // the shop kinds
        {999, -1},                                                   // unknown: reply 174 with 0
    };
    for (const Case& c : akCases) {
        TakeMessages();
        Server(new RvTaskMessage403(NPC_ID, c.iKind, 77));
        Step(0.7);
        Step();
        std::vector<TaskMessageRecord> kShop = MessagesTo(RV_TASK_TYPE_INTERFACE_SHOP);
        if (c.iShopKind < 0) {
            EXPECT_TRUE(kShop.empty());
            EXPECT_EQ(Replies(), (std::vector<std::string>{"183:0800b70000000000"})) << c.iKind;
            continue;
        }
        ASSERT_EQ(kShop.size(), 1u) << c.iKind;
        EXPECT_EQ(kShop[0].uiCode, 3u);
        EXPECT_EQ(kShop[0].iParam1, c.iShopKind);
        EXPECT_EQ(kShop[0].iParam2, 77);
        EXPECT_EQ(m_pkEvents->GetCameraMode(), 2);
    }
    // A facility answer of the bazaar goes out as packet 392 with the unit id, then the value.
    Server(new RvTaskMessage(48, 360, 4));
    EXPECT_EQ(Replies(), (std::vector<std::string>{"392:0c008801f401000004000000"}));
}

TEST_F(EventPlayTest, AWaitingCutSceneHoldsTheEventUntilTheZoneChanges)
{
    Server(new RvTaskMessage(402, 77, 1));
    EXPECT_EQ(Count(50, 0), 1);
    EXPECT_EQ(m_pkEvents->GetState(), RvEventPlayTask::STATE_CUT_SCENE);
    Server(new RvTaskMessage(51, 0, 0));
    EXPECT_EQ(Replies(), (std::vector<std::string>{"183:0800b70000000000"}));
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_TRUE(m_pkEvents->IsPlaying()) << "the timer does not end an event a waiting cut-scene holds";
    Server(new RvTaskMessage(RV_TMES_ZONE_CHANGE, 3, 1));
    EXPECT_FALSE(m_pkEvents->IsPlaying());
    EXPECT_EQ(Count(52, 0), 1) << "the cut-scene is stopped";

    // A cut-scene without the wait flag is stopped by the next step.
    TakeMessages();
    Server(new RvTaskMessage(402, 78, 0));
    Server(BalloonStep(NPC_ID, TALK_TEXT));
    ASSERT_EQ(Count(52, 0), 1);
    EXPECT_EQ(m_pkEvents->GetCutSceneId(), -1);
}

TEST_F(EventPlayTest, DeferredTextsAndTheEndMessage)
{
    Server(BalloonStep(NPC_ID, TALK_TEXT));
    Server(new RvTaskMessage77("あとで", 1));
    Server(new RvTaskMessage77("", 1));
    EXPECT_EQ(m_pkEvents->GetDeferredTexts(), std::vector<std::string>{"あとで"});
    // The end of the event followed by a step in the same frame: the step cancels the end.
    Tasks()->PostMessage(new RvTaskMessage(405, 0, 0));
    Tasks()->PostMessage(BalloonStep(NPC_ID, TALK_TEXT));
    Step();
    Step();
    EXPECT_TRUE(m_pkEvents->IsPlaying());
    Server(new RvTaskMessage(405, 0, 0));
    Step();
    EXPECT_FALSE(m_pkEvents->IsPlaying());
    EXPECT_TRUE(m_pkEvents->GetDeferredTexts().empty());
    // Event requests of other tasks mark the time, playing or not.
    EXPECT_EQ(m_pkEvents->GetLastEventTime(), -1.0f);
    Server(new RvTaskMessage(397, 0, 0));
    EXPECT_GT(m_pkEvents->GetLastEventTime(), 0.0f);
}

TEST_F(EventPlayTest, EventTextsGoToTheChatAndConflictingWindowsClose)
{
    // Every line of the record, in order, as chat category 0.
    Server(new RvTaskMessage(399, TALK_TEXT, 0));
    std::vector<TaskMessageRecord> kChat = MessagesTo(RV_TASK_TYPE_INTERFACE_CHAT);
    ASSERT_EQ(kChat.size(), 3u);
    for (const TaskMessageRecord& kLine : kChat)
        EXPECT_EQ(kLine.uiCode, 40u);
    // An id without any text posts nothing.
    Server(new RvTaskMessage(399, 4999, 0));
    EXPECT_EQ(MessagesTo(RV_TASK_TYPE_INTERFACE_CHAT).size(), 3u);
    // 812 closes window 327 while it is open; 207 is not registered and is skipped.
    ui_test::TestClass<3>::Name() = "RvUI_Window_ItemDetail";
    RegisterWindowClass("RvUI_Window_ItemDetail", &ui_test::TestClass<3>::Construct);
    const int32_t iHandle = Open(RV_WINDOW_ITEM_DETAIL);
    ASSERT_NE(iHandle, 0);
    ASSERT_FALSE(WindowOf(iHandle)->IsClosed(true));
    Server(new RvTaskMessage(812, 0, 0));
    EXPECT_TRUE(WindowOf(iHandle)->IsClosed(true));
}

TEST_F(EventPlayTest, NpcTalkPlaysItsLinesOnTheirTimersAndQueuesTheNextTalk)
{
    RegisterWindowClass("RvUI_Window_AnnounceNPC", &NpcTalkStandIn::Construct);
    // The announcement step of kind 3 asks the game process manager for the talk.
    Server(new RvTaskMessage(408, MONOLOGUE, 3));
    Step();
    RvEventNpcTalkTask* pkTalk = Running<RvEventNpcTalkTask>(RV_TASK_TYPE_EVENT_NPC_TALK);
    ASSERT_NE(pkTalk, nullptr);
    NpcTalkStandIn* pkWindow = Shown<NpcTalkStandIn>(RV_WINDOW_ANNOUNCE_NPC);
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_EQ(pkWindow->m_kLines.size(), 1u);
    EXPECT_EQ(pkWindow->m_kLines[0].kSpeaker, "店主");
    EXPECT_EQ(pkWindow->m_kLines[0].kText, "いらっしゃい");
    EXPECT_EQ(pkWindow->m_kLines[0].iImageId, 120);
    EXPECT_FLOAT_EQ(pkWindow->m_kLines[0].fSeconds, 3.5f);
    // The same talk again is dropped; another one queues once.
    for (int32_t iTalk : {MONOLOGUE, SECOND_MONOLOGUE, SECOND_MONOLOGUE})
        Tasks()->PostMessageToType(new RvProcRequestMessage(RV_INTERFACE_EVENT_NPC_TALK, iTalk, 0, 0, 0),
                                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    Step();
    Step();
    EXPECT_EQ(pkTalk->GetQueuedTalks(), std::deque<int32_t>{SECOND_MONOLOGUE});
    for (int i = 0; i < 36; ++i)
        Step();
    ASSERT_EQ(pkWindow->m_kLines.size(), 2u);
    // The speaker stays; 27 bytes take 2.7 s.
    EXPECT_EQ(pkWindow->m_kLines[1].kSpeaker, "店主");
    EXPECT_FLOAT_EQ(pkWindow->m_kLines[1].fSeconds, 2.7f);
    for (int i = 0; i < 28; ++i)
        Step();
    ASSERT_EQ(pkWindow->m_kLines.size(), 3u);
    // "[[" without "]]" drops the rest and shows no image; an empty line stays the minimum second.
    EXPECT_EQ(pkWindow->m_kLines[2].kText, "");
    EXPECT_EQ(pkWindow->m_kLines[2].iImageId, -1);
    EXPECT_FLOAT_EQ(pkWindow->m_kLines[2].fSeconds, 1.0f);
    // After the last line the queued talk opens a second after the window closed.
    for (int i = 0; i < 11; ++i)
        Step();
    EXPECT_EQ(pkWindow->m_kLines.size(), 3u);
    for (int i = 0; i < 12; ++i)
        Step();
    ASSERT_EQ(pkWindow->m_kLines.size(), 4u);
    EXPECT_EQ(pkWindow->m_kLines[3].kText, "またどうぞ");
    EXPECT_EQ(pkTalk->GetTalkId(), SECOND_MONOLOGUE);
    for (int i = 0; i < 15; ++i)
        Step();
    EXPECT_EQ(Running<RvEventNpcTalkTask>(RV_TASK_TYPE_EVENT_NPC_TALK), nullptr);
}

// The talk reaches the real NPC strip (window 218) through its talk interface.
TEST_F(EventPlayTest, TheNpcTalkStripShowsTheSpeakerAndTheLine)
{
    RegisterListedWindow("RvUI_Window_AnnounceNPC");
    Server(new RvTaskMessage(408, MONOLOGUE, 3));
    Step();
    ASSERT_NE(Running<RvEventNpcTalkTask>(RV_TASK_TYPE_EVENT_NPC_TALK), nullptr);
    auto* pkWindow = KvUI_Cast<RvUI_Window_AnnounceNPC>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_ANNOUNCE_NPC)));
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_NE(pkWindow->nameLabel, nullptr);
    EXPECT_EQ(pkWindow->nameLabel->GetText().ToUtf8(), "店主");
    EXPECT_EQ(pkWindow->messageLabel->GetText().ToUtf8(), "いらっしゃい");
}

TEST(EventTalkText, LinesTakeTheirPartsApart)
{
    struct Case
    {
        const char* pcLine;
        const char* pcSpeaker; // null: none given
        const char* pcText;
        int32_t iImageId;
        float fSeconds;
    };
    const Case akCases[] = {
        // every part, with a trailing line break
        {"a>>hello[[120]]//3.5\r\n", "a", "hello", 120, 3.5f},
        // "[[" without "]]" drops the rest
        {"text [[99 more", nullptr, "text ", -1, 1.0f},
        // "]]" alone too
        {"text ]] more", nullptr, "text ", -1, 1.0f},
        // 5 bytes without a time: raised to one second
        {"12345", nullptr, "12345", -1, 1.0f},
        // 40 bytes: four seconds
        {"0123456789012345678901234567890123456789", nullptr, "0123456789012345678901234567890123456789", -1, 4.0f},
        // a time of 0 stays 0; line breaks stripped from both ends
        {"\n\r\nx\n\n//0", nullptr, "x", -1, 0.0f},
    };
    for (const Case& c : akCases) {
        const RvEventNpcTalkTask::TalkLine kLine = RvEventNpcTalkTask::ParseLine(c.pcLine);
        EXPECT_EQ(kLine.bHasSpeaker, c.pcSpeaker != nullptr) << c.pcLine;
        if (c.pcSpeaker) {
            EXPECT_EQ(kLine.kSpeaker, c.pcSpeaker);
        }
        EXPECT_EQ(kLine.kText, c.pcText) << c.pcLine;
        EXPECT_EQ(kLine.iImageId, c.iImageId) << c.pcLine;
        EXPECT_FLOAT_EQ(RvEventNpcTalkTask::LineSeconds(kLine), c.fSeconds) << c.pcLine;
    }
}

TEST(EventTalkText, BalloonFormatsOnlyIntegerConversionsWithAtMostEightArguments)
{
    const std::vector<int32_t> kTen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case
    {
        const char* pcText;
        const char* pcExpected;
    };
    const Case akCases[] = {
        // the ninth and tenth arguments never reach the format
        {"%d%d%d%d%d%d%d%d %d %d", "12345678 0 0"},
        // widths and flags, a literal percent
        {"[%03d] 100%%", "[001] 100%"},
        // a string or pointer conversion is copied as it stands, never read
        {"%s and %p then %d", "%s and %p then 1"},
    };
    for (const Case& c : akCases)
        EXPECT_EQ(RvEventBalloonTask::FormatWithArguments(c.pcText, kTen), c.pcExpected) << c.pcText;
    // The result is cut at 255 bytes.
    EXPECT_EQ(RvEventBalloonTask::FormatWithArguments(std::string(300, 'x'), kTen).size(), 255u);
}

} // namespace
} // namespace window_test
