// A task and its real window on the ticking task manager through the window test host: the task opens its
// window by id, a click there reaches the task as the interface-event task's message, and the request the
// task answers with is what the protocol's sender put on the wire.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/HostTestWindow.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "client/app/RvTaskMessage.h"
#include "client/net/RvGameServerNetworkTask.h"
#include "client/game/RvInterfaceMessages.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

namespace window_test {
namespace {

constexpr int32_t QUEST_EPISODE_WINDOW = RV_WINDOW_QUEST_EPISODE;
constexpr int32_t QUEST_EPISODE_TASK = RV_TASK_TYPE_INTERFACE_QUEST_EPISODE;
constexpr uint32_t CHANNEL_LIST_REQUEST = 167;
constexpr uint16_t CHANNEL_LIST_PACKET = 99;

// Opens the quest episode window when it starts and asks for the channel list when its Start button is
// pressed.
class QuestEpisodeTaskDouble : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = QUEST_EPISODE_TASK;
    QuestEpisodeTaskDouble() { SetTypeId(TYPE_ID); }
    bool Initialize() override
    {
        WindowRestoreParam kParam;
        m_iWindow = RvUI_InterfaceManager::OpenWindow(QUEST_EPISODE_WINDOW, nullptr, &kParam, true);
        return m_iWindow != 0;
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (pkMessage->GetCode() == RvTaskMessage957::CODE && pkMessage->GetParam2() == HostTestWindow::START_SUB_ID)
            PostToTaskType(new RvTaskMessage(CHANNEL_LIST_REQUEST), RvGameServerNetworkTask::TYPE_ID);
        return true;
    }
    int32_t m_iWindow = 0;
};

class TaskAndWindow : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override { return {QUEST_EPISODE_TASK}; }
};

TEST_F(TaskAndWindow, AClickInTheWindowBecomesTheTasksRequestOnTheWire)
{
    RegisterWindow<HostTestWindow>("RvUI_Window_QuestEpisode");
    Start();
    QuestEpisodeTaskDouble* pkTask = AddTask(new QuestEpisodeTaskDouble);
    Settle();
    ASSERT_NE(pkTask->m_iWindow, 0);
    EXPECT_EQ(RvUI_InterfaceManager::GetWindow(QUEST_EPISODE_WINDOW), pkTask->m_iWindow);
    EXPECT_TRUE(Requests().empty());

    ASSERT_TRUE(Click("Host/Start"));
    Settle();
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].uiCode, CHANNEL_LIST_REQUEST);
    EXPECT_EQ(Requests()[0].usPacketId, CHANNEL_LIST_PACKET);
    // A click on another button of the window asks for nothing.
    TakeRequests();
    ASSERT_TRUE(Click("Host/Panel/Twin"));
    Settle();
    EXPECT_TRUE(Requests().empty());
}

} // namespace
} // namespace window_test
