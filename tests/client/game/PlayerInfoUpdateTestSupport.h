#pragma once
// A world for the player information update task: the real task manager with the game
// information task over the tables a test writes, the unit manager holding the own player
// (unit 5, "Aoi") and its partner (unit 6), the player information task, the update task
// itself, probes for the messages it posts (to every task, to the game process manager and
// to the game-server network task) and a sound recorder; the repeat timer runs on the
// platform's fake clock.

#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTimer.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvPlayerInfoUpdateTask.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvPlayerUpdateMessages.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "platform/testing/clock.h"
#include "tests/client/game/CoomonTestSupport.h"
#include "tests/client/game/RecordingSoundTask.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace talveri::test {

class UpdateEventPlayDouble : public RvTask, public RvEventPlayAccess
{
public:
    UpdateEventPlayDouble() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return m_bPlaying; }
    bool m_bPlaying = false;
};

// The payload of the messages the update task posts, as one short text.
inline std::string DescribeUpdatePost(const RvTaskMessage* pkMessage)
{
    if (const auto* pk77 = dynamic_cast<const RvTaskMessage77*>(pkMessage))
        return pk77->GetText() + "," + std::to_string(pk77->GetFlag());
    if (const auto* pk78 = dynamic_cast<const RvTaskMessage78*>(pkMessage))
        return std::to_string(pk78->GetFlag()) + "," + std::to_string(pk78->GetValue());
    if (const auto* pk132 = dynamic_cast<const RvTaskMessage132*>(pkMessage))
        return std::to_string(pk132->Get<0>()) + "," + std::to_string(pk132->Get<1>()) + "," +
               std::to_string(pk132->Get<2>());
    if (const auto* pkProc = dynamic_cast<const RvProcRequestMessage*>(pkMessage))
        return std::to_string(pkProc->GetParam2()) + "," + std::to_string(pkProc->GetValue(0)) + "," +
               std::to_string(pkProc->GetValue(1)) + "," + std::to_string(pkProc->GetValue(2));
    if (const auto* pkFlags = dynamic_cast<const RvProcRequestFlagsMessage*>(pkMessage))
        return std::to_string(pkFlags->GetA()) + "," + std::to_string(pkFlags->GetB()) + "," +
               std::to_string(pkFlags->GetC()) + "," + std::to_string(pkFlags->GetD());
    if (const auto* pkMerge = dynamic_cast<const RvTaskMessage190*>(pkMessage)) {
        std::string kText;
        for (const auto& kEntry : pkMerge->GetItemCounts())
            kText += std::to_string(kEntry.first) + ":" + std::to_string(kEntry.second) + " ";
        return kText + ">" + std::to_string(pkMerge->GetDestinationSlot());
    }
    return std::string();
}

class PlayerInfoUpdateWorld : public CoomonWorld
{
public:
    static constexpr int32_t OWN = 5;
    static constexpr int32_t PARTNER = 6;

    // Tables go in before this, through the CoomonWorld writers.
    void StartWorld()
    {
        plat::testing::UseFakeClock();
        RvTimer::SetClock(nullptr);
        SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", CoomonWorld::m_kData.Folder().Path().c_str());
        ForgetEnvPaths();
        Start();
        m_pkChat->m_pfnDescribe = &DescribeUpdatePost;
        m_pkProc->m_pfnDescribe = &DescribeUpdatePost;
        m_pkAll = new MessageProbe(999);
        m_pkAll->m_pfnDescribe = &DescribeUpdatePost;
        Register(m_pkAll, "All", 5);
        m_pkNet = new MessageProbe(190);
        Register(m_pkNet, "GameNetwork", 6);
        m_pkSound = new RecordingSoundTask;
        Register(m_pkSound, "Sound", 7);
        m_pkEvents = new UpdateEventPlayDouble;
        Register(m_pkEvents, "EventPlay", 40);
        m_pkUnits = new RvUnitInfo;
        ASSERT_NE(m_pkManager->RegisterTask(m_pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, 0.0f, true, false),
                  0);
        ASSERT_NE(m_pkManager->RegisterTask(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME,
                                            RvFieldInfoTask::RUN_ORDER, 0.0f, true, false),
                  0);
        m_pkPlayer = new RvPlayerInfo;
        Register(m_pkPlayer, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER);
        m_pkTask = new RvPlayerInfoUpdateTask;
        Register(m_pkTask, RvPlayerInfoUpdateTask::TASK_NAME, RvPlayerInfoUpdateTask::RUN_ORDER);
        Tick();
        m_spOwn = new RvUnitData(RV_MASK_OWN_PLAYER);
        std::snprintf(m_spOwn->m_status->m_name, RvUnitStatus::NAME_SIZE, "Aoi");
        m_spPartner = new RvUnitData(RV_MASK_OWN_PARTNER);
        const float afAt[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(1, OWN, "Aoi", 0, afAt, 0.0f, m_spOwn));
        ASSERT_TRUE(m_pkUnits->AddUnit(4, PARTNER, "", 0, afAt, 0.0f, m_spPartner));
        m_pkManager->SendMessageToType(Pop(222, OWN), RvPlayerInfo::TYPE_ID);
        m_pkManager->SendMessageToType(Pop(224, PARTNER), RvPlayerInfo::TYPE_ID);
        Tick();
        ASSERT_EQ(m_pkPlayer->GetPlayerUnitId(), OWN);
        ClearAll();
    }
    void FinishWorld()
    {
        Finish();
        KvHeadInfoManager::DestroyInstance();
        RvTimer::SetClock(nullptr);
        plat::testing::ResetClock();
    }
    void Register(RvTask* pkTask, const char* pcName, int32_t iOrder)
    {
        ASSERT_NE(m_pkManager->RegisterTask(pkTask, pcName, iOrder, 0.0f, true, true), 0);
    }
    static RvTaskMessage* Pop(uint32_t uiCode, int32_t iUnitId)
    {
        RvUnitPopMessage* pkMessage = new RvUnitPopMessage(uiCode, 0x1);
        pkMessage->SetUnitId(iUnitId);
        return pkMessage;
    }
    // Hands the message to the update task at once.
    void Send(RvTaskMessage* pkMessage) { m_pkManager->SendMessageToType(pkMessage, RvPlayerInfoUpdateTask::TYPE_ID); }
    // Lets the repeat timer fall due and runs one frame: one periodic pass.
    // A pass is due once its interval has gone by, one millisecond after the interval's end.
    void Pass()
    {
        plat::testing::AdvanceFakeClock(RvPlayerInfoUpdateTask::PASS_INTERVAL_MS + 1);
        Tick();
    }
    void ClearAll()
    {
        Clear();
        m_pkAll->m_kSeen.clear();
        m_pkNet->m_kSeen.clear();
        m_pkSound->Take();
    }
    // What reached a probe since the last ClearAll, "code:text" each, after one frame.
    static std::vector<std::string> Seen(const MessageProbe& kProbe, uint32_t uiCode)
    {
        std::vector<std::string> kSeen;
        for (const SeenMessage& kMessage : kProbe.m_kSeen)
            if (kMessage.uiCode == uiCode)
                kSeen.push_back(kMessage.kText);
        return kSeen;
    }
    RvPlayerData& Data() { return *m_spOwn->m_playerData; }
    RvUnitStatus& Own() { return *m_spOwn->m_status; }

    MessageProbe* m_pkAll = nullptr;
    MessageProbe* m_pkNet = nullptr;
    RecordingSoundTask* m_pkSound = nullptr;
    UpdateEventPlayDouble* m_pkEvents = nullptr;
    RvUnitInfo* m_pkUnits = nullptr;
    RvPlayerInfo* m_pkPlayer = nullptr;
    RvPlayerInfoUpdateTask* m_pkTask = nullptr;
    RvUnitDataPtr m_spOwn;
    RvUnitDataPtr m_spPartner;
};

class PlayerInfoUpdateTest : public GraphicsTest, public PlayerInfoUpdateWorld
{
protected:
    void TearDown() override
    {
        FinishWorld();
        GraphicsTest::TearDown();
    }
};

} // namespace talveri::test
