/*
 * Brings up the system tasks, then serves input and the close request. Initialize registers the
 * shell's own tasks, next those the factory can supply, and last the title scene, each with the
 * run order that gives its place in the frame. Update refreshes the input, and RecvMsg turns the
 * close message into a WM_CLOSE for the main window.
 */
#include "client/app/RvFirstTask.h"

#include "client/app/NiAppFramework.h"
#include "client/app/RvDraw2DTask.h"
#include "client/app/RvDrawGFCTask.h"
#include "client/app/RvFadeInOutTask.h"
#include "client/app/RvFrameBeginTask.h"
#include "client/app/RvFrameEndTask.h"
#include "client/app/RvGameExitTask.h"
#include "client/app/RvGraphics3DDrawTask.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvTitleScene.h"
#include "client/app/RvUpdateGFCTask.h"
#include "engine/system/NiLog.h"

#include <windows.h>

namespace {

// An optional task: the type the factory is asked for, and the name and run order it is registered
// under.
struct RvSystemTaskSlot
{
    int32_t m_iTypeId;
    const char* m_pcName;
    int32_t m_iRunOrder;
};

// System tasks of later subsystems, opened when their subsystem registered them.
constexpr RvSystemTaskSlot g_akFactorySystemTasks[] = {
    {RV_TASK_TYPE_GAME_INFO, "GameInfo", 3},
    {RV_TASK_TYPE_POLYGON_MOVIE, "PolygonMovie", 180},
    {RV_TASK_TYPE_SOUND, "Sound", 184},
};

// Passes a new task to the manager with auto-delete on. A serial of 0 means it was refused; the
// task is then still ours and is deleted here, so the caller must not use the pointer after false.
bool RegisterOwn(RvTaskManager* pkManager, RvTask* pkTask, const char* pcName, int32_t iRunOrder)
{
    if (pkManager->RegisterTask(pkTask, pcName, iRunOrder, 0.0f, true, false) != 0)
        return true;
    delete pkTask;
    return false;
}

} // namespace

RvFirstTask::RvFirstTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

bool RvFirstTask::RegisterSystemTasks(RvTaskManager* pkManager)
{
    if (!pkManager)
        return false;
    bool bAll = true;
    // The &= evaluates its right side even when bAll is already false, so one refused task does
    // not keep the following ones from being registered.
    bAll &= RegisterOwn(pkManager, new RvFadeInOutTask, RvFadeInOutTask::TASK_NAME, RvFadeInOutTask::RUN_ORDER);
    bAll &= RegisterOwn(pkManager, new RvUpdateGFCTask, RvUpdateGFCTask::TASK_NAME, RvUpdateGFCTask::RUN_ORDER);
    bAll &= RegisterOwn(pkManager, new RvFrameBeginTask, RvFrameBeginTask::TASK_NAME, RvFrameBeginTask::RUN_ORDER);
    bAll &= RegisterOwn(pkManager, new RvGraphics3DDrawTask, RvGraphics3DDrawTask::TASK_NAME,
                        RvGraphics3DDrawTask::RUN_ORDER);
    bAll &= RegisterOwn(pkManager, new RvDraw2DTask, RvDraw2DTask::TASK_NAME, RvDraw2DTask::RUN_ORDER);
    bAll &= RegisterOwn(pkManager, new RvDrawGFCTask, RvDrawGFCTask::TASK_NAME, RvDrawGFCTask::RUN_ORDER);
    bAll &= RegisterOwn(pkManager, new RvGameExitTask, RvGameExitTask::TASK_NAME, RvGameExitTask::RUN_ORDER);
    bAll &= RegisterOwn(pkManager, new RvFrameEndTask, RvFrameEndTask::TASK_NAME, RvFrameEndTask::RUN_ORDER);
    for (const RvSystemTaskSlot& kSlot : g_akFactorySystemTasks) {
        // A type that already has a task is passed over, which avoids a second one.
        if (pkManager->TaskExists(kSlot.m_iTypeId))
            continue;
        // These tasks do not count towards bAll: one the factory cannot make is logged, and a
        // refused one is deleted by RegisterOwn.
        if (RvTask* pkTask = RvTaskFactory::Create(kSlot.m_iTypeId, nullptr))
            RegisterOwn(pkManager, pkTask, kSlot.m_pcName, kSlot.m_iRunOrder);
        else
            NiLogMessage(11, "RvFirstTask> no system task \"%s\" (type %d) yet\n", kSlot.m_pcName, kSlot.m_iTypeId);
    }
    bAll &= RegisterOwn(pkManager, new RvTitleScene, RvTitleScene::SCENE_NAME, RvTitleScene::RUN_ORDER);
    NiLogMessage(0, "RvFirstTask> system tasks registered, %u tasks\n",
                 static_cast<unsigned>(pkManager->GetTaskCount()));
    return bAll;
}

bool RvFirstTask::Initialize()
{
    // Without a manager the registration answers false, and so does Initialize.
    return RegisterSystemTasks(GetManager());
}

bool RvFirstTask::Update()
{
    if (NiAppFramework* pkApp = NiAppFramework::GetInstance())
        pkApp->UpdateInput();
    return true;
}

bool RvFirstTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (pkMessage && pkMessage->GetCode() == RV_TMES_CLOSE_APPLICATION) {
        NiAppFramework* pkApp = NiAppFramework::GetInstance();
        // Posted rather than sent, so the window handles the close later from its message queue
        // and not inside this call.
        if (pkApp && pkApp->GetMainWindow())
            PostMessageA(pkApp->GetMainWindow(), WM_CLOSE, 0, 0);
    }
    return true;
}
