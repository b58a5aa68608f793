#include "client/tasks/RvInterfaceTradeMessageTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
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

RV_INTERFACE_TASK(RvInterfaceTradeMessageTask);

namespace {
constexpr int32_t TRADE_MESSAGE_SELL_SLOT = 4;
constexpr int32_t TRADE_MESSAGE_BUY_SLOT = 5;

} // namespace

RvInterfaceTradeMessageTask::RvInterfaceTradeMessageTask(const RvTaskMessage* pkRequest)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceTradeMessage");
    if (const RvProcRequestMessage* pkOpen = dynamic_cast<const RvProcRequestMessage*>(pkRequest)) {
        entryId = pkOpen->GetParam2();
        boardKind = static_cast<uint8_t>(pkOpen->GetValue(0));
    } else {
        NiLogMessage(12, "RvInterfaceTradeMessage> started without an entry\n");
    }
}

RvInterfaceTradeMessageTask::RvInterfaceTradeMessageTask(int32_t iEntryId, uint8_t ucBoardKind)
    : entryId(iEntryId), boardKind(ucBoardKind)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceTradeMessage");
}

RvInterfaceTradeMessageTask::~RvInterfaceTradeMessageTask()
{
    if (RvUI_Window_Comment* pkWindow = Window())
        pkWindow->Close(nullptr);
}

RvUI_Window_Comment* RvInterfaceTradeMessageTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_Comment>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceTradeMessageTask::Initialize()
{
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_Comment* pkWindow = Window();
    if (!pkWindow) {
        windowHandle = 0;
        NiLogMessage(12, "RvInterfaceTradeMessage> the comment window cannot be opened\n");
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return true;
    }
    pkWindow->OnRestore(nullptr, nullptr);
    return true;
}

bool RvInterfaceTradeMessageTask::Update()
{
    return true;
}

void RvInterfaceTradeMessageTask::Send()
{
    if (RvUI_Window_Comment* pkWindow = Window()) {
        RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess();
        RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
        if (!pkData)
            return;
        const std::string kText = pkWindow->GetCommentUtf8();
        PostToAllTasks(new RvSearchSendMessage(boardKind == 0 ? SELL_MESSAGE : BUY_MESSAGE, kText, entryId));
        auto kLast = pkData->m_latestSent.find(boardKind == 0 ? TRADE_MESSAGE_SELL_SLOT : TRADE_MESSAGE_BUY_SLOT);
        if (kLast != pkData->m_latestSent.end()) {
            kLast->second.m_postId = entryId;
            kLast->second.m_text = kText;
        }
    }
    CloseAndEnd();
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (pkManager && pkManager->TaskExists(DETAIL_TASK))
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, DETAIL_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceTradeMessageTask::CloseAndEnd()
{
    if (RvUI_Window_Comment* pkWindow = Window())
        pkWindow->Close(nullptr);
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceTradeMessageTask::RecvMsg(RvTaskMessage* pkMessage)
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
