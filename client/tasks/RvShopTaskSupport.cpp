/*
 * Gives the shop tasks one way to reach the task manager, the shop keeper, the windows and the
 * result texts. Tasks and windows are looked up again on each call and no handle or pointer is
 * kept, so a task or window that has gone is met as a null and mostly skipped quietly. Requests to
 * other tasks travel as posted messages, which the posting helpers take over from the caller. The
 * two refusal functions return whether they knew the code, leaving any other code to the calling
 * shop.
 */
#include "client/tasks/RvShopTaskSupport.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"
#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvShopCatalogue.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvPlayerInfo.h"
#include "client/tasks/RvInterfaceCOMPShopTask.h"
#include "client/tasks/RvInterfaceMasterTalk.h"
#include "engine/system/NiLog.h"

#include <windows.h>

#include <cstring>

namespace rv_shop {

namespace {

constexpr int SHOP_SUPPORT_LOG = 12;
constexpr int SHOP_CHAT_CHANNEL = 47;

// Pairs a purchase result code with the client text that explains it.
struct PurchaseErrorText
{
    int32_t iResult;
    int32_t iText;
};
// Codes with other handling are left out: -3 takes the shop's own text and -12 goes to the chat.
// -8 and -9 have no entry, so ShowPurchaseError returns false for them.
constexpr PurchaseErrorText PURCHASE_ERROR_TEXTS[] = {
    {-15, 27036}, {-14, 27035}, {-13, 27034}, {-11, 27033}, {-10, 27032}, {-7, 27031}, {-6, 27030},
};

} // namespace

RvTaskManager* Tasks()
{
    return RvTaskManager::GetInstance();
}

// Null as well when the task manager is missing, so callers test the result each time.
const RvUnitStatus* PlayerStatus()
{
    RvTaskManager* pkManager = Tasks();
    const RvPlayerInfo* pkPlayer =
        pkManager ? dynamic_cast<const RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
    return pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
}

bool Exists(int32_t iTypeId)
{
    RvTaskManager* pkManager = Tasks();
    return pkManager && pkManager->TaskExists(iTypeId);
}

// Takes over a message made with new, even when it returns false; the caller must not use or
// delete it afterwards.
bool PostToType(RvTaskMessage* pkMessage, int32_t iTypeId, int32_t iSender)
{
    RvTaskManager* pkManager = Tasks();
    if (!pkManager) {
        delete pkMessage;
        return false;
    }
    return pkManager->PostMessageToType(pkMessage, iTypeId, 0.0f, iSender);
}

bool PostToAll(RvTaskMessage* pkMessage)
{
    RvTaskManager* pkManager = Tasks();
    if (!pkManager) {
        delete pkMessage;
        return false;
    }
    return pkManager->PostMessage(pkMessage);
}

bool CreateKeeper(int32_t iShopId, int32_t iTalkKind)
{
    RvTaskManager* pkManager = Tasks();
    if (!pkManager)
        return false;
    RvInterfaceMasterTalk* pkKeeper = new RvInterfaceMasterTalk(iShopId, iTalkKind);
    // A result of 0 means the manager did not take the task, so it still belongs to this function
    // and is deleted here. After any other result it must be left alone.
    if (pkManager->RegisterTask(pkKeeper, RvInterfaceMasterTalk::TASK_NAME, RvInterfaceMasterTalk::RUN_ORDER, 0.0f,
                                true, false) == 0) {
        delete pkKeeper;
        NiLogMessage(SHOP_SUPPORT_LOG, "rv_shop> the shop keeper could not be registered\n");
        return false;
    }
    return true;
}

void EndKeeper()
{
    if (RvTaskManager* pkManager = Tasks())
        pkManager->EndTaskByType(KEEPER_TYPE);
}

// The post's result is dropped, so a line that can't be delivered is lost without notice.
void Talk(int32_t iShopId, int32_t iTalkKind, int32_t iNumber)
{
    PostToType(new RvTaskMessage(MSG_TALK, iShopId, iTalkKind), KEEPER_TYPE, iNumber);
}

int32_t WindowHandle(int32_t iWindowId)
{
    return RvUI_InterfaceManager::GetWindow(iWindowId);
}

void PrepareWindow(int32_t iWindowId)
{
    if (!WindowHandle(iWindowId))
        RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    // Closes a window that already existed too, so one left open by an earlier shop does not show
    // when the next task starts.
    CloseWindow(iWindowId);
}

void OpenWindow(int32_t iWindowId)
{
    RvUI_InterfaceManager::OpenWindow(iWindowId, nullptr, nullptr, true);
}

void CloseWindow(int32_t iWindowId)
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(WindowHandle(iWindowId)))
        pkWindow->Close(nullptr);
}

bool IsWindowOpen(int32_t iWindowId)
{
    KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(WindowHandle(iWindowId));
    // The window must exist and not be closed; one that was never created counts as not open.
    return pkWindow && !pkWindow->IsClosed(true);
}

void ShowResultText(int32_t iTextId, int32_t iStyle)
{
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(RESULT_WINDOW_ID);
    if (!iHandle)
        iHandle = RvUI_InterfaceManager::CreateWindow(RESULT_WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_SystemMsg* pkWindow =
        iHandle ? KvUI_Cast<RvUI_Window_SystemMsg>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
    // Also reached when the id belongs to a window of another class. The text is then only noted
    // in the log and the player sees nothing.
    if (!pkWindow) {
        NiLogMessage(SHOP_SUPPORT_LOG, "rv_shop> no result window for text %d\n", iTextId);
        return;
    }
    // The text is set before the window is restored, so it opens with the new message.
    pkWindow->SetMessage(GetMessage(iTextId), iStyle);
    pkWindow->OnRestore(nullptr, nullptr);
}

void CloseResultWindow()
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(RESULT_WINDOW_ID);
    if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
        pkWindow->Close(nullptr);
}

void PostSystemLine(const char* pcText)
{
    RvCoomon::PostChatText(pcText ? pcText : "", 1);
}

// Only posts the request; nothing is closed by the time this returns, so the calling shop must
// expect to run on for a while.
void RequestClose(int32_t iKind)
{
    PostToType(new RvTaskMessage(MSG_CLOSE_SHOP, iKind, 0), ROOT_TYPE);
}

int32_t Now()
{
    return static_cast<int32_t>(timeGetTime());
}

bool WaitedTooLong(int32_t iSince)
{
    // The subtraction is unsigned, so it stays right when the millisecond clock wraps to 0. A
    // start of 0xFFFFFF00 and a clock of 10000 give 256 + 10000 = 10256, which is too long.
    // Exactly 9999 still counts as waiting; 10000 does not.
    return static_cast<int32_t>(timeGetTime() - static_cast<uint32_t>(iSince)) > WAIT_MILLISECONDS;
}

bool EventSceneOver()
{
    RvTaskManager* pkManager = Tasks();
    const RvEventPlayAccess* pkEvent =
        pkManager ? dynamic_cast<const RvEventPlayAccess*>(pkManager->FindTask(RvEventPlayAccess::TYPE_ID)) : nullptr;
    // Without the event task the answer is false, so a shop does not take its absence for the end
    // of a scene.
    return pkEvent && !pkEvent->IsPlaying();
}

void SetCompShopEnabled(bool bEnabled)
{
    RvTaskManager* pkManager = Tasks();
    if (auto* pkComp =
            pkManager ? dynamic_cast<RvInterfaceCOMPShopTask*>(pkManager->FindTask(COMP_SHOP_TYPE)) : nullptr)
        pkComp->SetInputEnabled(bEnabled ? 1 : 0);
}

// Returns true once the player has been told. For example, -10 finds 27032 in the table and shows
// it in style 0, while 0 or a positive result matches nothing and returns false.
bool ShowPurchaseError(int32_t iResult, int32_t iNotEnoughPointsText)
{
    if (iResult == -3) {
        ShowResultText(iNotEnoughPointsText, 0);
        return true;
    }
    if (iResult == -12) {
        PostToType(new RvTaskMessage247(SHOP_CHAT_CHANNEL, "【ショップ】",
                                        "【ショップERR】アイテムの購入が行えませんでした。(CODE:-12)", -1),
                   RV_TASK_TYPE_INTERFACE_CHAT);
        return true;
    }
    for (const PurchaseErrorText& kEntry : PURCHASE_ERROR_TEXTS) {
        if (kEntry.iResult == iResult) {
            ShowResultText(kEntry.iText, 0);
            return true;
        }
    }
    return false;
}

bool TalkCounterRefusal(int32_t iShopId, int32_t iResult)
{
    switch (iResult) {
    case -2:
    case -3:
    case -5:
        Talk(iShopId, TALK_FAILED);
        return true;
    // The keeper gives the same failure talk as for the other codes, and the catalogue is
    // requested from the network task as well. The reply comes later, so the refused request is
    // not repeated here.
    case -4:
        Talk(iShopId, TALK_FAILED);
        PostToType(new RvTaskMessage(MSG_CATALOGUE, iShopId, 0), NETWORK_TYPE);
        return true;
    default:
        return false;
    }
}

RvShopCategory* NamedCategory(RvShopEntry& kEntry, int32_t iCategoryText)
{
    const char* pcName = GetMessage(iCategoryText);
    // The walk uses a position kept in the entry itself, which is why the entry is not const.
    // Don't call this from inside another walk over the same entry, as it would move that walk's
    // position.
    for (RvShopCategory* pkCategory = kEntry.FirstCategory(); pkCategory; pkCategory = kEntry.NextCategory()) {
        // Names must match exactly, byte for byte. If the client text is missing, no category
        // matches and the result is null.
        if (pcName && std::strcmp(pkCategory->GetName(), pcName) == 0)
            return pkCategory;
    }
    return nullptr;
}

void ReportMissingItem()
{
    PostSystemLine("アイテム情報の取得に失敗しました。");
}

} // namespace rv_shop
