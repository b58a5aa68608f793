#include "client/tasks/RvInterfacePartyMessageTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Comment.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchListMessages.h"
#include "engine/system/NiLog.h"

#include <string>

RV_INTERFACE_TASK(RvInterfacePartyMessageTask);

namespace {
constexpr uint32_t PM_END_PROCESS = RV_TMES_END_PROCESS;
constexpr int32_t PM_SENT_SLOT_INVITE = 1;
constexpr int32_t PM_SENT_SLOT_ASPIRE = 0;
constexpr int PM_LOG = 12;

} // namespace

RvInterfacePartyMessageTask::RvInterfacePartyMessageTask(const RvTaskMessage* pkRequest)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfacePartyMessageTask");
    if (const RvProcRequestMessage* pkOpen = dynamic_cast<const RvProcRequestMessage*>(pkRequest)) {
        entryId = pkOpen->GetParam2();
        mode = static_cast<uint8_t>(pkOpen->GetValue(0));
    } else {
        NiLogMessage(PM_LOG, "RvInterfacePartyMessageTask> started without an entry\n");
    }
}

RvInterfacePartyMessageTask::RvInterfacePartyMessageTask(int32_t iEntryId, uint8_t ucMode)
    : entryId(iEntryId), mode(ucMode)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfacePartyMessageTask");
}

RvInterfacePartyMessageTask::~RvInterfacePartyMessageTask()
{
    if (RvUI_Window_Comment* pkWindow = Window())
        pkWindow->Close(nullptr);
}

RvUI_Window_Comment* RvInterfacePartyMessageTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_Comment>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfacePartyMessageTask::Initialize()
{
    windowHandle = FindOrCreateInterfaceWindow(WINDOW_ID);
    window = Window();
    if (!window) {
        windowHandle = 0;
        NiLogMessage(PM_LOG, "RvInterfacePartyMessageTask> the comment window cannot be opened\n");
        PostToTaskType(new RvTaskMessage(PM_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return true;
    }
    window->OnRestore(nullptr, nullptr);
    return true;
}

bool RvInterfacePartyMessageTask::Update()
{
    return true;
}

void RvInterfacePartyMessageTask::Send()
{
    RvUI_Window_Comment* pkWindow = Window();
    RvPlayerInfoAccess* pkInfo = RvTaskManager::GetInstance() ? FindPlayerInfoAccess() : nullptr;
    RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    if (pkWindow && pkData) {
        const bool bAspire = mode == MODE_ASPIRE;
        const std::string kText = pkWindow->GetCommentUtf8();
        PostToAllTasks(new RvSearchSendMessage(bAspire ? ASPIRE_MESSAGE : INVITE_MESSAGE, kText, entryId));
        auto kSent = pkData->m_latestSent.find(bAspire ? PM_SENT_SLOT_ASPIRE : PM_SENT_SLOT_INVITE);
        if (kSent != pkData->m_latestSent.end()) {
            kSent->second.m_postId = entryId;
            kSent->second.m_text = kText;
        }
    } else {
        NiLogMessage(PM_LOG, "RvInterfacePartyMessageTask> nothing sent: no window or no player data\n");
    }
    CloseAndEnd();
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (pkManager && pkManager->TaskExists(DETAIL_TASK))
        PostToTaskType(new RvTaskMessage(PM_END_PROCESS, DETAIL_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfacePartyMessageTask::CloseAndEnd()
{
    if (RvUI_Window_Comment* pkWindow = Window())
        pkWindow->Close(nullptr);
    PostToTaskType(new RvTaskMessage(PM_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfacePartyMessageTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    if (pkMessage->GetCode() == RvTaskMessage956::CODE) {
        if (pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == 4)
            CloseAndEnd();
    } else if (pkMessage->GetCode() == RvTaskMessage957::CODE && pkMessage->GetParam2() == 0) {
        if (pkMessage->GetParam1() == 0)
            Send();
        else if (pkMessage->GetParam1() == 1)
            CloseAndEnd();
    }
    return true;
}
