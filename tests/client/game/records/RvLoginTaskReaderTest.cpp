// The login task as the program installs it: the own character, the partner and the zone change reach it as the
// packets' messages, posted to every task, and it answers them.

#include "client/game/records/RvLoginTaskReader.h"

#include "client/app/RvLoginTask.h"
#include "client/app/RvTaskManager.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvUnitMessages.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class CodeListener : public RvTask
{
public:
    CodeListener()
    {
        SetTypeId(9001);
        SetName("Listener");
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        m_kSeen.emplace_back(pkMessage->GetCode(), pkMessage->GetParam1());
        return true;
    }
    std::vector<std::pair<uint32_t, int32_t>> m_kSeen;
};

TEST(RvLoginTaskReaderTest, PostedUnitAndZoneMessagesDriveTheLogin)
{
    RvTaskManager kManager;
    kManager.SetActive(true);
    auto* pkListener = new CodeListener;
    kManager.RegisterTask(pkListener, "Listener", 177, 0.0f, true, true);
    RvLoginTask::SetMessageReader(&RvReadLoginTaskMessage);
    auto* pkLogin = new RvLoginTask;
    kManager.RegisterTask(pkLogin, RvLoginTask::TASK_NAME, 10, 0.0f, true, true);
    float fTime = 0.0f;
    const auto Run = [&]() {
        pkListener->m_kSeen.clear();
        fTime += 0.1f;
        kManager.Tick(fTime);
        fTime += 0.1f;
        kManager.Tick(fTime);
        std::vector<std::pair<uint32_t, int32_t>> kOthers;
        for (const auto& kSeen : pkListener->m_kSeen)
            if (kSeen.first != 222 && kSeen.first != 244)
                kOthers.push_back(kSeen);
        return kOthers;
    };
    Run();

    // The own character with a partner: the partner is asked for.
    auto* pkOwn = new RvTaskMessage222();
    pkOwn->SetUnitId(1001);
    pkOwn->SetPartnerObjectId(77);
    kManager.PostMessage(pkOwn);
    EXPECT_EQ((std::vector<std::pair<uint32_t, int32_t>>{{181, 0}}), Run());

    // The zone change: the zone message with its id, then the zone-entered and clock requests.
    kManager.PostMessage(new RvTaskMessage244(12, 3, 100.0f, 200.0f, 0.5f, 0));
    EXPECT_EQ((std::vector<std::pair<uint32_t, int32_t>>{{26, 12}, {180, 0}, {206, 0}}), Run());
    EXPECT_EQ(12, pkLogin->GetZoneId());

    // The pop names the own unit the character message gave.
    pkLogin->PopRequest();
    const auto kPop = Run();
    ASSERT_FALSE(kPop.empty());
    EXPECT_EQ((std::pair<uint32_t, int32_t>{178, 1001}), kPop.front());
    RvLoginTask::SetMessageReader(nullptr);
    kManager.Shutdown();
}

} // namespace
