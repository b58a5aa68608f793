#pragma once
// What the game field tests share: the real task manager on the fake clock, a data folder for
// the encrypted tables the test writes, and the field's tasks (the game information task, the
// game clock, the player information task, the camera, the unit manager and the field
// information task), with the SkillData layout's schema and record writer (SkillDataFile.h).

#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "platform/testing/clock.h"
#include "tests/client/data/EncryptedDataFolder.h"
#include "tests/client/game/SkillDataFile.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talveri::test {

class GameFieldTest : public GraphicsTest
{
protected:
    void TearDown() override
    {
        if (m_pkManager)
            m_pkManager->Shutdown();
        RvClientMessageTable::DeleteInstance();
        KvHeadInfoManager::DestroyInstance();
        m_spController = nullptr;
        GraphicsTest::TearDown();
    }

    // Activates the task manager and registers the field's tasks; the unit manager and the
    // field information task start at the next tick.
    void StartFieldTasks()
    {
        m_pkManager = RvTaskManager::GetInstance();
        m_pkManager->SetActive(true);
        Register(new RvGameInfoTask, "GameInfo", 1);
        m_pkSystem = new RvGameSystem;
        Register(m_pkSystem, RvGameSystem::TASK_NAME, 1);
        m_pkPlayer = new RvPlayerInfo;
        Register(m_pkPlayer, RvPlayerInfo::TASK_NAME, RvPlayerInfo::RUN_ORDER);
        RvCameraTask* pkCamera = new RvCameraTask;
        Register(pkCamera, RvCameraTask::TASK_NAME, 28);
        m_spController = new KvCameraController(0.5f, 10.0f, 1000.0f, nullptr);
        pkCamera->SetCameraController(static_cast<KvCameraController*>(m_spController));
        m_pkUnits = new RvUnitInfo;
        Register(m_pkUnits, RvUnitInfo::TASK_NAME, RvUnitInfo::RUN_ORDER, false);
        Register(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, false);
    }
    static RvTaskMessage* Pop(uint32_t uiCode, int32_t iUnitId)
    {
        RvUnitPopMessage* pkMessage = new RvUnitPopMessage(uiCode, 0x1);
        pkMessage->SetUnitId(iUnitId);
        return pkMessage;
    }
    void Register(RvTask* pkTask, const char* pcName, int32_t iOrder, bool bRun = true)
    {
        ASSERT_NE(m_pkManager->RegisterTask(pkTask, pcName, iOrder, 0.0f, true, bRun), 0);
    }
    void Tick(uint32_t uiMs = 10)
    {
        plat::testing::AdvanceFakeClock(uiMs);
        m_fTime += uiMs * 0.001f;
        m_pkManager->Tick(m_fTime);
    }
    // Sends to the player information task (the own units' pops) and runs a frame.
    void Send(RvTaskMessage* pkMessage)
    {
        m_pkManager->SendMessageToType(pkMessage, RvPlayerInfo::TYPE_ID);
        Tick();
    }
    uint32_t Now() const { return m_pkSystem->GetElapsedSinceSync(); }

    plat::testing::FakeClockScope m_kFakeClock;
    datafolder_test::EncryptedDataFolder m_kData;
    RvTaskManager* m_pkManager = nullptr;
    RvGameSystem* m_pkSystem = nullptr;
    RvPlayerInfo* m_pkPlayer = nullptr;
    RvUnitInfo* m_pkUnits = nullptr;
    KvCameraControllerPtr m_spController;
    float m_fTime = 1.0f;
};

} // namespace talveri::test
