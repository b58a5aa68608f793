/*
 * Shows the clan's emblem in an editor window and sends a changed one when the clan master presses
 * the send button. The base class opens the window and calls back into WindowCtrl and Fill, which
 * copy the emblem from the player data and unlock editing for the master alone. On sending, the
 * window's two layers are compared with the player data, which this task only reads. Both buttons
 * end the task, whether or not anything was sent.
 */
#include "client/tasks/RvClanEmblemTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanEmbEdit.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"

#include <cstring>

RV_INTERFACE_TASK(RvClanEmblemTask);

namespace {

RvPlayerInfo* ClanEmblemPlayerInfo()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

} // namespace

RvClanEmblemTask::RvClanEmblemTask() : RvClanWindowTask("RvInterfaceClanEmblem", TYPE_ID, WINDOW_ID, "RvClanEmblemTask")
{
}

RvClanEmblemTask::~RvClanEmblemTask()
{
    if (RvUI_Window_ClanEmbEdit* pkWindow = Window())
        pkWindow->Close(nullptr);
    windowHandle = 0;
}

RvUI_Window_ClanEmbEdit* RvClanEmblemTask::Window() const
{
    // The window is looked up by handle on each use instead of keeping a pointer, so callers must
    // expect null once it is gone.
    return windowHandle ? KvUI_Cast<RvUI_Window_ClanEmbEdit>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

KvUI_WindowCtrl* RvClanEmblemTask::WindowCtrl() const
{
    return Window();
}

bool RvClanEmblemTask::IsOwnMaster(const RvPlayerData& kData, const char* pcOwnName)
{
    // Without an own name nobody counts as master; otherwise a master record with an empty name
    // would match an empty own name.
    if (!pcOwnName || !*pcOwnName)
        return false;
    // The master is the member of rank 2; of several, the last in the member map's order, as the information shows.
    const RvClanMemberRecord* pkMaster = nullptr;
    for (const auto& kEntry : kData.m_clanMembers)
        if (kEntry.second && kEntry.second->m_role == MASTER_RANK)
            pkMaster = kEntry.second.get();
    return pkMaster && pkMaster->m_name == pcOwnName;
}

bool RvClanEmblemTask::Initialize()
{
    // The result is true even when no window could be had; OpenWindow then logs it and leaves the
    // handle 0.
    OpenWindow();
    return true;
}

bool RvClanEmblemTask::Fill()
{
    RvPlayerInfo* pkInfo = ClanEmblemPlayerInfo();
    const RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    RvUI_Window_ClanEmbEdit* pkWindow = Window();
    // Returning false keeps OpenWindow from restoring a window that has no contents.
    if (!pkData || !pkWindow)
        return false;
    const uint8_t* pucBase = pkData->m_emblemPart1;
    const uint8_t* pucMark = pkData->m_emblemPart2;
    // In each emblem part byte 0 is the layer's id and bytes 1 to 3 are its red, green and blue.
    // The unlock bits of both layers lie in one array, those of layer 1 starting BASE_BYTES after
    // those of layer 0.
    pkWindow->SetLayer(0, pucBase[0], pucBase[1], pucBase[2], pucBase[3], pkData->m_emblemBits);
    pkWindow->SetLayer(1, pucMark[0], pucMark[1], pucMark[2], pucMark[3],
                       pkData->m_emblemBits + RvUI_Window_ClanEmbEdit::BASE_BYTES);
    pkWindow->SetEditable(IsOwnMaster(*pkData, pkInfo->GetPlayerName()));
    return true;
}

void RvClanEmblemTask::SendEmblem()
{
    RvPlayerInfo* pkInfo = ClanEmblemPlayerInfo();
    const RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    const RvUI_Window_ClanEmbEdit* pkWindow = Window();
    // Mastership is tested again here because Fill looked at it only when the window opened, and
    // the member data may have changed since.
    if (!pkData || !pkWindow || !IsOwnMaster(*pkData, pkInfo->GetPlayerName()))
        return;
    const RvUI_Window_ClanEmbEdit::Layer kBase = pkWindow->GetLayer(0);
    const RvUI_Window_ClanEmbEdit::Layer kMark = pkWindow->GetLayer(1);
    // Same order as the two stored parts laid end to end, base first, so one index means the same
    // byte in the window's values, the stored emblem and the message.
    const int32_t aiValues[RV_EMBLEM_SIZE] = {kBase.id, kBase.red, kBase.green, kBase.blue,
                                              kMark.id, kMark.red, kMark.green, kMark.blue};
    RvTaskMessage487* pkSend = new RvTaskMessage487(pkData->m_clanId);
    // Guarantees that the two copies below fill aucNow exactly, without overrunning it or leaving
    // bytes unset.
    static_assert(sizeof(pkData->m_emblemPart1) + sizeof(pkData->m_emblemPart2) == RV_EMBLEM_SIZE);
    uint8_t aucNow[RV_EMBLEM_SIZE];
    std::memcpy(aucNow, pkData->m_emblemPart1, sizeof(pkData->m_emblemPart1));
    std::memcpy(aucNow + sizeof(pkData->m_emblemPart1), pkData->m_emblemPart2, sizeof(pkData->m_emblemPart2));
    bool bChanged = false;
    for (int i = 0; i < RV_EMBLEM_SIZE; ++i) {
        pkSend->m_emblem[i] = static_cast<uint8_t>(aiValues[i]);
        // One differing value is enough: if only the base's red goes from 10 to 20, index 1 sets
        // the flag and the message still carries the whole emblem.
        bChanged = bChanged || aiValues[i] != aucNow[i];
    }
    if (!bChanged) {
        // The message has not been posted, so it still belongs to this method and must be freed
        // here.
        delete pkSend;
        return;
    }
    PostToAllTasks(pkSend);
}

bool RvClanEmblemTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    if (RecvEndMessage(*pkMessage))
        return true;
    switch (pkMessage->GetCode()) {
    case RvTaskMessage957::CODE: {
        const auto* pkButton = dynamic_cast<const RvTaskMessage957*>(pkMessage);
        // The handle is tested for 0 first so that a button message with handle 0 cannot match a
        // task that has no window.
        if (!pkButton || !windowHandle || pkButton->GetWindowHandle() != windowHandle ||
            pkButton->GetSubId() != RvUI_Window_ClanEmbEdit::KIND_COMMAND)
            break;
        if (pkButton->GetMainIndex() == RvUI_Window_ClanEmbEdit::COMMAND_SEND) {
            SendEmblem();
            EndSelf();
        } else if (pkButton->GetMainIndex() == RvUI_Window_ClanEmbEdit::COMMAND_CLOSE) {
            EndSelf();
        }
        break;
    }
    default:
        break;
    }
    return true;
}
