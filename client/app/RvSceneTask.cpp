/*
 * Runs a scene as an ordinary task: its first run calls BeginScene, where a derived scene
 * registers its own tasks through RegisterSceneTask or OpenSceneTask. The serials of those tasks
 * are collected so that EndSceneTasks can end them together. ChangeScene marks this scene as
 * ending and hands the next one to the same manager.
 */
#include "client/app/RvSceneTask.h"

#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "engine/system/NiLog.h"

#include <cstring>

namespace {

constexpr int SCENE_LOG_CHANNEL = 0;
constexpr int SCENE_MISSING_LOG_CHANNEL = 11;

} // namespace

RvSceneTask::RvSceneTask(int32_t iTypeId, const char* pcSceneName) : m_acSceneName{}, m_bEnded(false)
{
    // The buffer starts zeroed and at most 63 bytes are copied, so the name stays terminated: a
    // name of 70 characters keeps its first 63. Null leaves it empty.
    if (pcSceneName) {
        size_t uiLength = strnlen(pcSceneName, NAME_SIZE - 1);
        memcpy(m_acSceneName, pcSceneName, uiLength);
    }
    SetName(m_acSceneName);
    SetTypeId(iTypeId);
}

RvSceneTask::~RvSceneTask() = default;

bool RvSceneTask::Initialize()
{
    NiLogMessage(SCENE_LOG_CHANNEL, "RvSceneTask> begin %s\n", m_acSceneName);
    return BeginScene();
}

bool RvSceneTask::BeginScene()
{
    return true;
}

void RvSceneTask::EndScene()
{
}

void RvSceneTask::EndSceneTasks()
{
    // Serials are kept instead of pointers because a task may have ended and been deleted
    // meanwhile; its serial is then simply not found.
    if (RvTaskManager* pkManager = GetManager()) {
        for (int32_t iSerial : m_kSceneSerials)
            pkManager->EndTaskBySerial(iSerial);
    }
    m_kSceneSerials.clear();
}

bool RvSceneTask::ChangeScene(RvSceneTask* pkNext)
{
    RvTaskManager* pkManager = GetManager();
    if (!pkManager) {
        delete pkNext;
        return false;
    }
    // m_bEnded keeps EndScene to one call even if ChangeScene is called again before the manager
    // removes this scene.
    if (!m_bEnded) {
        m_bEnded = true;
        EndScene();
    }
    End();
    if (!pkNext)
        return false;
    // Registered without starting at once, so the next scene waits for the state update of a later
    // tick, the same one that unlinks this scene.
    if (pkManager->RegisterTask(pkNext, pkNext->GetSceneName(), RUN_ORDER, 0.0f, true, false) == 0) {
        delete pkNext;
        return false;
    }
    return true;
}

bool RvSceneTask::RegisterSceneTask(RvTask* pkTask, const char* pcName, int32_t iRunOrder, bool bStartRunning)
{
    RvTaskManager* pkManager = GetManager();
    int32_t iSerial = pkManager ? pkManager->RegisterTask(pkTask, pcName, iRunOrder, 0.0f, true, bStartRunning) : 0;
    if (iSerial == 0) {
        // A task that has a manager was refused because it is already registered; it belongs to
        // that registration and must not be deleted here.
        if (pkTask && !pkTask->GetManager())
            delete pkTask;
        return false;
    }
    m_kSceneSerials.push_back(iSerial);
    return true;
}

RvTask* RvSceneTask::OpenSceneTask(int32_t iTypeId, const char* pcName, int32_t iRunOrder, bool bStartRunning)
{
    RvTaskManager* pkManager = GetManager();
    if (!pkManager || pkManager->TaskExists(iTypeId))
        return nullptr;
    RvTask* pkTask = RvTaskFactory::Create(iTypeId, nullptr);
    if (!pkTask) {
        NiLogMessage(SCENE_MISSING_LOG_CHANNEL, "RvSceneTask> %s: no task \"%s\" (type %d) yet\n", m_acSceneName,
                     pcName ? pcName : "", iTypeId);
        return nullptr;
    }
    return RegisterSceneTask(pkTask, pcName, iRunOrder, bStartRunning) ? pkTask : nullptr;
}
