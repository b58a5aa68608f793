// The "LowLevelLibrary" task through the real task manager: client events started by message
// 53, their end reported with 54 when they end by themselves or cannot start, 405 ending them
// without a report, and the head-up switch found through the task and copied into the head
// information manager.

#include "client/app/RvHeadInfoSwitch.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/graphics/KvEventDirector.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvScreenImage.h"
#include "client/graphics/RvLowLevelLibraryTask.h"
#include "tests/client/graphics/CutSceneTestSupport.h"

#include <string>
#include <vector>

namespace talveri::test {
namespace {

// Keeps the event ids of the messages 54 that reach it.
class EventEndListener : public RvTask
{
public:
    EventEndListener() { SetTypeId(9999); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (pkMessage->GetCode() == RvLowLevelLibraryTask::MSG_EVENT_ENDED)
            kEnded.push_back(pkMessage->GetParam1());
        return true;
    }
    std::vector<int32_t> Take()
    {
        std::vector<int32_t> kOut;
        kOut.swap(kEnded);
        return kOut;
    }
    std::vector<int32_t> kEnded;
};

std::vector<int32_t> g_kLibraryAskedUnits;

int32_t LibraryCharacterOfUnit(int32_t iUnitId)
{
    g_kLibraryAskedUnits.push_back(iUnitId);
    return 0;
}

class RvLowLevelLibraryTaskTest : public CutSceneTest
{
protected:
    void SetUp() override
    {
        CutSceneTest::SetUp();
        m_kFolder.Write("interface/dds/IF.dds", SmallDds());
        // 10: a line, a wait of 0.3 s, a line; 11: a wait that outlasts every test.
        WriteEvents({{10, {{1, {0}, "one"}, {6, {300}, ""}, {1, {0}, "two"}}}, {11, {{6, {100000}, ""}}}});
        g_kLibraryAskedUnits.clear();
        RvLowLevelLibraryTask::SetUnitCharacterFunction(&LibraryCharacterOfUnit);
        m_pkManager = RvTaskManager::GetInstance();
        m_pkManager->SetActive(true);
        m_pkListener = new EventEndListener;
        ASSERT_NE(m_pkManager->RegisterTask(m_pkListener, "Listener", 10, 0.0f, true, true), 0);
        m_pkTask = new RvLowLevelLibraryTask;
        ASSERT_NE(m_pkManager->RegisterTask(m_pkTask, RvLowLevelLibraryTask::TASK_NAME, 179, 0.0f, true, true), 0);
        Tick();
        Tick();
    }
    void TearDown() override
    {
        m_pkManager->Shutdown();
        RvLowLevelLibraryTask::SetUnitCharacterFunction(nullptr);
        CutSceneTest::TearDown();
    }
    void Tick()
    {
        InFrame([&] { m_pkManager->Tick(m_fTime += 0.1f); });
    }
    void Post(uint32_t uiCode, int32_t iParam1 = 0, int32_t iParam2 = 0)
    {
        m_pkManager->PostMessage(new RvTaskMessage(uiCode, iParam1, iParam2));
    }
    // Ticks until a message 54 arrived, at most the count given; the ids heard.
    std::vector<int32_t> TicksUntilEnded(int iLimit, int& iTicks)
    {
        for (iTicks = 0; iTicks < iLimit && m_pkListener->kEnded.empty(); ++iTicks)
            Tick();
        return m_pkListener->Take();
    }

    RvTaskManager* m_pkManager = nullptr;
    EventEndListener* m_pkListener = nullptr;
    RvLowLevelLibraryTask* m_pkTask = nullptr;
    float m_fTime = 20.0f;
};

TEST_F(RvLowLevelLibraryTaskTest, EventPlaysToItsEndAndReportsOnce)
{
    Post(RvLowLevelLibraryTask::MSG_PLAY_EVENT, 10, 4321);
    Tick();
    EXPECT_TRUE(m_pkTask->IsEventRunning());
    EXPECT_EQ(m_pkTask->GetEventId(), 10);
    EXPECT_EQ(g_kLibraryAskedUnits, (std::vector<int32_t>{4321}));
    ASSERT_EQ(m_pkWindows->Window(210).kLines.size(), 1u);

    // The wait of 0.3 s holds the second line back for three ticks of 0.1 s (four, should the
    // clock's sum fall just short); the finished event is deleted by the next update, the task
    // posts 54 in the one after, and it arrives with the tick after that.
    Tick();
    Tick();
    EXPECT_EQ(m_pkWindows->Window(210).kLines.size(), 1u);
    int iTicks = 0;
    EXPECT_EQ(TicksUntilEnded(20, iTicks), (std::vector<int32_t>{10}));
    EXPECT_EQ(m_pkWindows->Window(210).kLines.size(), 2u);
    EXPECT_GE(iTicks + 2, 6);
    EXPECT_LE(iTicks + 2, 7);
    EXPECT_FALSE(m_pkTask->IsEventRunning());
    EXPECT_TRUE(KvEventDirector::GetInstance()->IsEmpty());
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_TRUE(m_pkListener->Take().empty());
}

TEST_F(RvLowLevelLibraryTaskTest, StartsThatFailAndEndsOnRequest)
{
    struct Case
    {
        const char* pcName;
        bool bRunFirst;
        uint32_t uiCode;
        int32_t iParam;
        std::vector<int32_t> kHeard;
    };
    const Case akCases[] = {
        {"unknown id reports at once", false, RvLowLevelLibraryTask::MSG_PLAY_EVENT, 77, {77}},
        {"negative id with nothing running", false, RvLowLevelLibraryTask::MSG_PLAY_EVENT, -1, {-1}},
        {"negative id ends the running event with its id", true, RvLowLevelLibraryTask::MSG_PLAY_EVENT, -1, {11}},
        {"405 ends without a report", true, RvLowLevelLibraryTask::MSG_END_EVENT, 0, {}},
        {"405 with nothing running", false, RvLowLevelLibraryTask::MSG_END_EVENT, 0, {}},
    };
    for (const Case& kCase : akCases) {
        if (kCase.bRunFirst) {
            Post(RvLowLevelLibraryTask::MSG_PLAY_EVENT, 11);
            Tick();
            Tick();
            ASSERT_TRUE(m_pkTask->IsEventRunning()) << kCase.pcName;
            ASSERT_FALSE(KvEventDirector::GetInstance()->IsEmpty()) << kCase.pcName;
        }
        Post(kCase.uiCode, kCase.iParam);
        Tick();
        Tick();
        EXPECT_EQ(m_pkListener->Take(), kCase.kHeard) << kCase.pcName;
        EXPECT_FALSE(m_pkTask->IsEventRunning()) << kCase.pcName;
        EXPECT_TRUE(KvEventDirector::GetInstance()->IsEmpty()) << kCase.pcName;
        for (int i = 0; i < 5; ++i)
            Tick();
        EXPECT_TRUE(m_pkListener->Take().empty()) << kCase.pcName;
    }
}

TEST_F(RvLowLevelLibraryTaskTest, HeadUpSwitchIsFoundByTypeAndCopiedEachFrame)
{
    RvHeadInfoSwitch* pkSwitch = FindHeadInfoSwitch();
    ASSERT_EQ(pkSwitch, static_cast<RvHeadInfoSwitch*>(m_pkTask));
    EXPECT_TRUE(pkSwitch->GetHeadInfoVisible()); // on after the start
    EXPECT_TRUE(KvHeadInfoManager::GetInstance()->IsShown());
    for (bool bVisible : {false, true, false}) {
        pkSwitch->SetHeadInfoVisible(bVisible);
        EXPECT_EQ(pkSwitch->GetHeadInfoVisible(), bVisible);
        Tick();
        EXPECT_EQ(KvHeadInfoManager::GetInstance()->IsShown(), bVisible);
    }

    // 30 and 32 turn the HUD off and on: the screen images are drawn, and a removed one goes,
    // only on a message 6 while the HUD is on. The head-up switch is a separate thing.
    m_kFolder.Write("pic.dds", SmallDds());
    KvScreenImageManager* pkImages = KvScreenImageManager::GetInstance();
    const int iImage = pkImages->CreateImage(Path("pic.dds").c_str(), 1, 0, 0, 0, 0);
    ASSERT_GT(iImage, 0);
    pkImages->RemoveImage(iImage);
    Post(RvLowLevelLibraryTask::MSG_HUD_OFF);
    Tick();
    EXPECT_FALSE(m_pkTask->IsHudOn());
    OnScreen([&] { m_pkManager->SendMessage(new RvTaskMessage(RvLowLevelLibraryTask::MSG_DRAW_2D)); });
    EXPECT_TRUE(pkImages->HasImage(iImage));
    Post(RvLowLevelLibraryTask::MSG_HUD_ON);
    Tick();
    EXPECT_TRUE(m_pkTask->IsHudOn());
    OnScreen([&] { m_pkManager->SendMessage(new RvTaskMessage(RvLowLevelLibraryTask::MSG_DRAW_2D)); });
    EXPECT_FALSE(pkImages->HasImage(iImage));
    EXPECT_FALSE(pkSwitch->GetHeadInfoVisible());

    m_pkManager->Shutdown();
    EXPECT_EQ(FindHeadInfoSwitch(), nullptr);
}

} // namespace
} // namespace talveri::test
