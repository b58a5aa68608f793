/*
 * Drives four singleton managers from one task: Initialize prepares all but the screen images,
 * Update advances the head information and the event director, RecvMsg draws the rising numbers
 * and screen images, and the destructor destroys all four. The event state is m_iEventId with
 * m_ucEventRunning; PlayEvent sets the pair and EndEvent clears it, whether the event ran out, was
 * stopped or failed to start. The two lookups into the game field are file-wide pointers stored by
 * RegisterLowLevelLibraryTask. They must be set before Initialize, which asks for the field
 * renderer once and hands it on.
 */
#include "client/graphics/RvLowLevelLibraryTask.h"

#include "client/app/NiAppFramework.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/TestDataPath.h"
#include "client/graphics/KvEventDirector.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvPopupNumber.h"
#include "client/graphics/KvScreenImage.h"
#include "engine/system/NiLog.h"

#include <string>

namespace {

// Kept outside the class object because the factory makes the task without arguments; both may
// stay null, and each caller tests for that.
RvLowLevelLibraryTask::FieldRendererFunction g_pfnLibraryFieldRenderer = nullptr;
RvLowLevelLibraryTask::UnitCharacterFunction g_pfnLibraryUnitCharacter = nullptr;

RvTask* CreateLowLevelLibraryTask(const RvTaskMessage*)
{
    return new RvLowLevelLibraryTask;
}

} // namespace

// Head information starts hidden and is switched on at the end of Initialize, while the HUD starts
// on. An event id of -1 goes with no running event.
RvLowLevelLibraryTask::RvLowLevelLibraryTask()
    : m_iEventId(-1), m_ucEventRunning(0), m_ucHeadInfoVisible(0), m_ucHudOn(1)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvLowLevelLibraryTask::~RvLowLevelLibraryTask()
{
    KvEventDirector::DestroyInstance();
    KvScreenImageManager::DestroyInstance();
    // The atlas it loaded goes with the task, before the renderer that made it.
    KvPopupNumberManager::DestroyInstance();
    KvHeadInfoManager::DestroyInstance();
}

void RvLowLevelLibraryTask::SetFieldRendererFunction(FieldRendererFunction pfnFieldRenderer)
{
    g_pfnLibraryFieldRenderer = pfnFieldRenderer;
}

void RvLowLevelLibraryTask::SetUnitCharacterFunction(UnitCharacterFunction pfnUnitCharacter)
{
    g_pfnLibraryUnitCharacter = pfnUnitCharacter;
}

// Looks the camera task up anew on each call, so no pointer is kept to a task that may go away.
// The result is null without a manager, without a camera task, or when the task found is of
// another class.
NiCamera* RvLowLevelLibraryTask::GameCamera()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    RvTask* pkTask = pkManager ? pkManager->FindTask(RvCameraTask::TYPE_ID) : nullptr;
    auto* pkCameraTask = dynamic_cast<RvCameraTask*>(pkTask);
    return pkCameraTask ? pkCameraTask->GetCamera() : nullptr;
}

float RvLowLevelLibraryTask::AppTime()
{
    NiAppFramework* pkFramework = NiAppFramework::GetInstance();
    if (pkFramework)
        return pkFramework->GetAppTime();
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? pkManager->GetTime() : 0.0f;
}

// A failed load is only logged and the task still starts, so one missing atlas does not take the
// other displays down with it.
bool RvLowLevelLibraryTask::Initialize()
{
    const std::string kAtlas = MakeTestDataPath(HUD_ATLAS_PATH);
    KvWorldRenderer* pkField = g_pfnLibraryFieldRenderer ? g_pfnLibraryFieldRenderer() : nullptr;
    if (!pkField)
        NiLogMessage(0, "LowLevelLibrary> no field renderer: head information is not placed in the field\n");
    if (!KvHeadInfoManager::GetInstance()->Initialize(pkField, 1, kAtlas.c_str(), HEAD_INFO_FONT_SIZE, nullptr))
        NiLogMessage(0, "LowLevelLibrary> the head information atlas %s cannot be loaded\n", kAtlas.c_str());
    if (!KvPopupNumberManager::GetInstance()->Initialize(kAtlas.c_str()))
        NiLogMessage(0, "LowLevelLibrary> the rising-number atlas %s cannot be loaded\n", kAtlas.c_str());
    if (!KvEventDirector::GetInstance()->Initialize())
        NiLogMessage(0, "LowLevelLibrary> the client event table cannot be made\n");
    m_ucHeadInfoVisible = 1;
    return true;
}

bool RvLowLevelLibraryTask::Update()
{
    KvHeadInfoManager* pkHeadInfo = KvHeadInfoManager::GetInstance();
    // The switch is copied each frame before the manager's update, so a SetHeadInfoVisible call
    // takes effect at the next Update.
    pkHeadInfo->SetShow(m_ucHeadInfoVisible);
    pkHeadInfo->Update(GetTaskTime());
    if (m_ucEventRunning) {
        KvEventDirector* pkDirector = KvEventDirector::GetInstance();
        // Emptiness is tested before the director is advanced, so an event whose last part ends in
        // this frame's update is reported one frame later.
        if (pkDirector->IsEmpty())
            EndEvent(true, m_iEventId);
        else
            pkDirector->Update(GameCamera(), GetTaskTime());
    }
    return true;
}

// The id comes by value on purpose: Update passes m_iEventId, which is reset here before the
// message is built, and the notice must still carry the old id.
void RvLowLevelLibraryTask::EndEvent(bool bNotify, int32_t iEventId)
{
    KvEventDirector::GetInstance()->ClearAll();
    m_ucEventRunning = 0;
    m_iEventId = -1;
    if (!bNotify)
        return;
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessage(new RvTaskMessage(MSG_EVENT_ENDED, iEventId));
}

void RvLowLevelLibraryTask::PlayEvent(int32_t iEventId, int32_t iUnitId)
{
    if (iEventId < 0) {
        // A negative id is a request to stop. With event 7 running, PlayEvent(-1, 0) posts the end
        // notice with 7; with none running it posts -1.
        EndEvent(true, m_ucEventRunning ? m_iEventId : iEventId);
        return;
    }
    // Without a lookup function the character id is 0, the same value the lookup gives for a unit
    // that has none.
    const int32_t iCharacterId = g_pfnLibraryUnitCharacter ? g_pfnLibraryUnitCharacter(iUnitId) : 0;
    if (KvEventDirector::GetInstance()->Play(iEventId, iCharacterId) < 0) {
        NiLogMessage(0, "LowLevelLibrary> client event %d cannot start\n", iEventId);
        EndEvent(true, iEventId);
        return;
    }
    m_iEventId = iEventId;
    m_ucEventRunning = 1;
}

bool RvLowLevelLibraryTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_DRAW_2D:
        if (m_ucHudOn) {
            const float fNow = AppTime();
            NiAppFramework* pkFramework = NiAppFramework::GetInstance();
            // The rising numbers run on the task's own time and the screen images on the
            // application time, so the two clocks must not be swapped.
            KvPopupNumberManager::GetInstance()->Draw(GameCamera(), GetTaskTime(),
                                                      pkFramework ? pkFramework->GetFrameTime() : GetElapsedTime());
            KvScreenImageManager::GetInstance()->DrawAll(fNow);
        }
        break;
    case MSG_HUD_OFF:
        m_ucHudOn = 0;
        break;
    case MSG_HUD_ON:
        m_ucHudOn = 1;
        break;
    case MSG_PLAY_EVENT:
        PlayEvent(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case MSG_END_EVENT:
        // No notice goes out here, so the id passed has no effect.
        EndEvent(false, m_iEventId);
        break;
    default:
        break;
    }
    return true;
}

void RegisterLowLevelLibraryTask(RvLowLevelLibraryTask::FieldRendererFunction pfnFieldRenderer,
                                 RvLowLevelLibraryTask::UnitCharacterFunction pfnUnitCharacter)
{
    RvLowLevelLibraryTask::SetFieldRendererFunction(pfnFieldRenderer);
    RvLowLevelLibraryTask::SetUnitCharacterFunction(pfnUnitCharacter);
    RvTaskFactory::Register(RvLowLevelLibraryTask::TYPE_ID, &CreateLowLevelLibraryTask);
}
