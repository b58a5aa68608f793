/*
 * Turns present requests into the contents of one window, one present at a time. The constructor
 * opens the window and fills it from the request it is given; RecvMsg queues later requests, and
 * button message 0 moves the front entry into shown and fills the window again. A present is kept
 * as four plain numbers, so Show looks up the player and the records anew on each call. With the
 * queue empty the button leads to EndSelf, which the destructor also calls and which posts its end
 * message at most once.
 */
#include "client/tasks/RvInterfaceDevilPresentTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

RV_INTERFACE_TASK(RvInterfaceDevilPresentTask);

namespace {

// The byte of a devil's DevilData record that picks its present texts, and of a unit's status that picks its
// talk group: the status copies it from the devil's record.
constexpr size_t PRESENT_TALK_BYTE = RvDevilField::BYTE_A;

} // namespace

RvDevilPresent RvInterfaceDevilPresentTask::FromRequest(const RvTaskMessage* pkMessage)
{
    // Null or a message of another class leaves the present all zeros, since dynamic_cast yields
    // null for both. The item id is in the second parameter because the first holds the interface
    // number that RecvMsg compares.
    RvDevilPresent kPresent;
    const RvProcRequestMessage* pkRequest = dynamic_cast<const RvProcRequestMessage*>(pkMessage);
    if (!pkRequest)
        return kPresent;
    kPresent.itemId = static_cast<uint32_t>(pkRequest->GetParam2());
    kPresent.value = pkRequest->GetValue(0);
    kPresent.kind = static_cast<uint32_t>(pkRequest->GetValue(1));
    kPresent.devilId = static_cast<uint32_t>(pkRequest->GetValue(2));
    return kPresent;
}

RvInterfaceDevilPresentTask::RvInterfaceDevilPresentTask(const RvTaskMessage* pkRequest) : shown(FromRequest(pkRequest))
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    window = KvUI_Cast<RvUI_Window_DevilPresent>(KvUI_GFCManager::GetCtrl(windowHandle));
    if (window)
        window->OnRestore(nullptr, nullptr);
    Show();
}

RvInterfaceDevilPresentTask::~RvInterfaceDevilPresentTask()
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
        pkWindow->Close(nullptr);
    EndSelf();
    queue.clear();
}

void RvInterfaceDevilPresentTask::EndSelf()
{
    if (ending)
        return;
    // Only while this task is the registered one: a present task that follows must not be ended for it.
    const RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (!pkManager || pkManager->FindTask(TYPE_ID) != this)
        return;
    // Set before posting, so that the destructor's call after the last button press posts no
    // second end message.
    ending = true;
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

int32_t RvInterfaceDevilPresentTask::LineKey(int32_t r, int iVariant, int32_t iTalkKind, int32_t iValue,
                                             int32_t iTalkByte)
{
    // Each part has its own decimal digit while it stays below 10, with the talk byte on top: draw
    // 3, variant 1, talk kind 2, value 4 and talk byte 5 give 54213. The sum is unsigned because
    // overflow then wraps, while signed overflow would be undefined.
    const uint32_t uiKey = static_cast<uint32_t>(r) + static_cast<uint32_t>(iVariant) * 10u +
                           static_cast<uint32_t>(iTalkKind) * 100u + static_cast<uint32_t>(iValue) * 1000u +
                           static_cast<uint32_t>(iTalkByte) * 10000u;
    return static_cast<int32_t>(uiKey);
}

std::string RvInterfaceDevilPresentTask::ChooseLine(int32_t iTalkKind, int32_t iTalkByte) const
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkInfo)
        return std::string();
    const int iVariant = Variant(shown.kind);
    // A draw may have no text, so up to 11 random ones are tried, null and empty both counting as
    // a miss, and then draw 0 once. If that is null too the line is empty, as a std::string must
    // not be built from null.
    for (int i = 0; i < LINE_TRIES; ++i) {
        const char* pcText =
            pkInfo->GetDevilPresentMessageText(LineKey(rand() % 10, iVariant, iTalkKind, shown.value, iTalkByte));
        if (pcText && *pcText)
            return pcText;
    }
    const char* pcText = pkInfo->GetDevilPresentMessageText(LineKey(0, iVariant, iTalkKind, shown.value, iTalkByte));
    return pcText ? pcText : std::string();
}

bool RvInterfaceDevilPresentTask::Show()
{
    const RvPlayerInfoAccess* pkPlayer =
        FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!window || !pkPlayer || !pkPlayer->GetPlayerData() || !pkStatus || !pkInfo ||
        !RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID))
        return false;
    const RvDevilDataRecord* pkDevil = pkInfo->GetDevilData(static_cast<int32_t>(shown.devilId));
    const RvCModelDataRecord* pkModel =
        pkDevil ? pkInfo->GetCModelData2(pkDevil->Get<int32_t>(RvDevilField::MODEL_ID)) : nullptr;
    if (!pkModel)
        return false;
    RvDevilPresentDevilView kDevil;
    // Copied bytewise from the start of the head array, as reading it through a cast pointer could
    // break alignment and aliasing rules.
    std::memcpy(&kDevil.portraitImageId, pkModel->m_aucHead, sizeof(int32_t));
    kDevil.name = std::string(RvFieldText(*pkDevil, RvTextField::DEVIL_NAME, RvDevilField::NAME_SIZE));
    kDevil.words = ChooseLine(pkStatus->m_devilByteA, pkDevil->Get<uint8_t>(PRESENT_TALK_BYTE));
    const RvCItemDataRecord* pkItem = pkInfo->GetCItemData(static_cast<int32_t>(shown.itemId));
    // Tested before SetPresent, the one call here that fills the window, so a missing item cannot
    // leave a new devil beside an old item.
    if (!pkItem)
        return false;
    RvDevilPresentItemView kItem;
    kItem.iconId = pkItem->Get<uint16_t>(RvTextField::CITEM_ICON);
    kItem.count = 1;
    RvCoomon::BuildItemDescription(kItem.description, static_cast<int32_t>(shown.itemId), -1, true);
    window->SetPresent(kDevil, kItem, shown.value);
    return true;
}

void RvInterfaceDevilPresentTask::NextPresent()
{
    if (queue.empty()) {
        EndSelf();
        return;
    }
    // Copied before the pop, because front() refers to the element that pop_front destroys.
    shown = queue.front();
    queue.pop_front();
    Show();
}

bool RvInterfaceDevilPresentTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    // The class is tested here too, since FromRequest would turn another message with this code
    // into a present of zeros.
    if (pkMessage->GetCode() == MSG_PRESENT && pkMessage->GetParam1() == INTERFACE_NUMBER &&
        dynamic_cast<const RvProcRequestMessage*>(pkMessage))
        queue.push_back(FromRequest(pkMessage));
    else if (pkMessage->GetCode() == MSG_BUTTON && pkMessage->GetParam1() == 0)
        NextPresent();
    return true;
}
