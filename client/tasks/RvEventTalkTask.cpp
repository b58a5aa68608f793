/*
 * Looks up event texts for the talk tasks and handles closing their window and ending them. The
 * text helpers fetch the game information task anew on each call and keep no position, so a caller
 * that steps through a talk must hold the record and the current key itself. It reads a line with
 * LineOf and moves on with NextKey until that returns false.
 */
#include "client/tasks/RvEventTalkTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvTextRecordFields.h"

namespace {
constexpr uint32_t TALK_END_CODE = RV_TMES_END_PROCESS;

const RvGameInfoTask* TalkGameInfo()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}

} // namespace

RvEventTalkTask::RvEventTalkTask(const char* pcName, int32_t iTypeId)
{
    SetName(pcName);
    SetTypeId(iTypeId);
}

RvEventTalkTask::~RvEventTalkTask() = default;

void RvEventTalkTask::CloseWindow()
{
    if (m_iWindowHandle == 0)
        return;
    // The handle is kept after closing, so a second call resolves it again and does nothing once
    // the window is gone.
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(m_iWindowHandle))
        pkWindow->Close(nullptr);
}

void RvEventTalkTask::EndSelf()
{
    if (m_bEndAsked)
        return;
    // Set before posting, so repeated calls cannot send a second end message.
    m_bEndAsked = true;
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    // Without a manager, or when the post is refused, nobody else would end the task, so it ends
    // itself.
    if (!pkManager ||
        !pkManager->PostMessageToType(new RvTaskMessage(TALK_END_CODE, GetTypeId(), 0), RV_TASK_TYPE_GAME_PROC_MANAGER))
        End();
}

bool RvEventTalkTask::HasGameInfo()
{
    return TalkGameInfo() != nullptr;
}

const RvCEventMessageDataRecord* RvEventTalkTask::FindRecord(int32_t iMessageId)
{
    const RvGameInfoTask* pkInfo = TalkGameInfo();
    return pkInfo ? pkInfo->GetCEventMessageData(iMessageId) : nullptr;
}

bool RvEventTalkTask::LineOf(const RvCEventMessageDataRecord* pkRecord, int32_t iKey, std::string& kText)
{
    const auto* pkItem = pkRecord ? pkRecord->m_kMessages.find(iKey) : nullptr;
    if (!pkItem)
        return false;
    kText = std::string(pkItem->TextAt(RvTextField::EVENT_MESSAGE_TEXT));
    return true;
}

bool RvEventTalkTask::NextKey(const RvCEventMessageDataRecord* pkRecord, int32_t iKey, int32_t& iNext)
{
    if (!pkRecord)
        return false;
    const auto& kItems = pkRecord->m_kMessages.items();
    // The increment runs only after the key was found, so the end iterator is never advanced. With
    // keys stored as 1, 2, 5, key 2 gives 5 and key 5 gives false.
    auto it = kItems.find(iKey);
    if (it == kItems.end() || ++it == kItems.end())
        return false;
    iNext = it->first;
    return true;
}

bool RvEventTalkTask::FirstText(int32_t iMessageId, std::string& kText)
{
    const RvCEventMessageDataRecord* pkRecord = FindRecord(iMessageId);
    if (pkRecord && !pkRecord->m_kMessages.empty()) {
        kText = std::string(pkRecord->m_kMessages.begin()->second.TextAt(RvTextField::EVENT_MESSAGE_TEXT));
        return true;
    }
    const RvGameInfoTask* pkInfo = TalkGameInfo();
    const char* pcText = pkInfo ? pkInfo->GetMessageText(iMessageId) : nullptr;
    // Only a null pointer counts as missing; an empty text is still returned as found. On false
    // kText keeps its old content.
    if (!pcText)
        return false;
    kText = pcText;
    return true;
}
