/*
 * Shows the player's stored posts in a window of cells and turns clicks, drops and buttons into
 * receive requests. The entries live in the player data; rowIds ties a cell to its entry by post
 * id, and rows is the local copy that ShowList hands to the window. RecvMsg takes server answers
 * and window events, while Update merges a new list and ends a request that got no answer. A
 * request sets timeOut, and TryReceive refuses another until it is cleared. A present goes through
 * the confirmation first, its cell and slot waiting in pendingCell and pendingSlot.
 */
#include "client/tasks/RvInterfacePostTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Present_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PromotionCode.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <cstring>
#include <memory>

RV_INTERFACE_TASK(RvInterfacePostTask);

namespace {

// The text is cut to stSize - 1 bytes so that the copy of size() + 1 bytes, terminator included,
// still fits. stSize must be at least 1, because 0 would wrap round.
void PostCopyText(char* pcOut, size_t stSize, std::string kText)
{
    RvCoomon::CutUtf8ToBytes(kText, stSize - 1);
    std::memcpy(pcOut, kText.c_str(), kText.size() + 1);
}

} // namespace

RvInterfacePostTask::RvInterfacePostTask()
{
    SetTypeId(TYPE_ID);
    SetName(TASK_NAME);
    // rowIds has no initializer in the class, so the cells are cleared here before anything can
    // read them.
    for (int i = 0; i < CELLS; ++i)
        ClearCell(i);
}

// The windows are closed here, not in EndTask, so they go whichever way the task ends. The last
// two calls also resume the field input if it is still paused.
RvInterfacePostTask::~RvInterfacePostTask()
{
    ClosePostWindow();
    ClosePresentConfirm();
    ClosePromotionCode();
}

// ---- what the task finds around it

RvPlayerInfo* RvInterfacePostTask::PlayerInfo() const
{
    // The task's own manager comes first and the global one is the fallback. The cast also gives
    // null when no such task is found, so callers must test the result.
    const RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

RvPlayerData* RvInterfacePostTask::OwnData() const
{
    const RvPlayerInfo* pkPlayer = PlayerInfo();
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

const RvGameInfoTask* RvInterfacePostTask::GameInfo() const
{
    const RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// The task keeps handles, not window pointers, and resolves them on each use. Handle 0 means no
// window and gives null without a lookup.
template <class Window> Window* RvInterfacePostTask::WindowOf(int32_t iHandle) const
{
    return iHandle ? KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
}

RvUI_Window_Post* RvInterfacePostTask::PostWindow() const
{
    return WindowOf<RvUI_Window_Post>(postWindow);
}

RvPostRecord* RvInterfacePostTask::FindEntry(int32_t iPostId) const
{
    RvPlayerData* pkData = OwnData();
    return pkData ? pkData->FindPost(iPostId) : nullptr;
}

// Only posts the request to the process manager; the windows stay until the destructor closes
// them.
void RvInterfacePostTask::EndTask()
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// ---- the life of the task

bool RvInterfacePostTask::Initialize()
{
    pendingCell = -1;
    pendingSlot = ANY_SLOT;
    postWindow = 0;
    confirmWindow = 0;
    promotionWindow = 0;
    listArrived = 0;
    selectedCell = NO_SELECTION;
    timeOut = -1.0f;
    OpenPostWindow();
    // The result is ignored on purpose of order, not of success: without player data the window
    // stays open with cleared cells, and a later list message can still fill them through
    // MergeList.
    BuildList();
    fieldInputPaused = 0;
    lastCode.clear();
    return true;
}

bool RvInterfacePostTask::Update()
{
    // RecvMsg only raises the flag, so several list messages between two updates lead to a single
    // merge.
    if (listArrived) {
        MergeList();
        listArrived = 0;
    }
    // A positive timeOut is the task time at which a pending request lapses. A request sent at 100
    // s sets 130, and the first update past 130 resets it to -1 and unlocks the window.
    if (timeOut > 0.0f && timeOut < GetTaskTime()) {
        timeOut = -1.0f;
        SetButtonState(RvUI_Window_Post::STATE_ALL_ENABLED);
        SetRowsEnabled(true);
    }
    return true;
}

bool RvInterfacePostTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_LIST:
        listArrived = 1;
        break;
    case MSG_RECEIVED:
        // The result is handled before the rows are enabled: a received cell has row id -1 by
        // then, so SetRowsEnabled passes over it and it stays disabled.
        OnReceiveResult(pkMessage->GetParam1(), pkMessage->GetParam2());
        SetButtonState(RvUI_Window_Post::STATE_ALL_ENABLED);
        SetRowsEnabled(true);
        break;
    case MSG_DETAIL:
        OnPresentDetail(*pkMessage);
        SetButtonState(RvUI_Window_Post::STATE_ALL_ENABLED);
        SetRowsEnabled(true);
        break;
    case MSG_PROMOTION_RESULT:
        OnPromotionResult(*pkMessage);
        break;
    case MSG_TOGGLE:
        OnToggle();
        break;
    case MSG_CONTROL:
        // The code alone does not prove the message's class, so the cast decides whether there is
        // an event to read.
        if (const RvTaskMessage956* pkEvent = dynamic_cast<const RvTaskMessage956*>(pkMessage))
            OnControlEvent(*pkEvent);
        break;
    case MSG_BUTTON:
        OnButton(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case MSG_CHOICE:
        OnConfirmResult(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    default:
        break;
    }
    return true;
}

// ---- the post window and its cells

void RvInterfacePostTask::OpenPostWindow()
{
    postWindow = OpenInterfaceWindow(WINDOW_ID);
    SetButtonState(RvUI_Window_Post::STATE_ALL_ENABLED);
}

void RvInterfacePostTask::ClosePostWindow()
{
    RvUI_Window_Post* pkWindow = PostWindow();
    if (pkWindow && !pkWindow->IsClosed())
        pkWindow->Close(nullptr);
}

// Asks only for what is missing up to the limit: with 5 posts held it requests 15, with 20 or more
// it sends nothing.
void RvInterfacePostTask::RequestList(size_t stCount)
{
    if (stCount < static_cast<size_t>(LIST_LIMIT))
        PostToAllTasks(new RvTaskMessage(MSG_WANT_LIST, LIST_LIMIT - static_cast<int32_t>(stCount), 0));
}

// Changes the local copy only; the window shows it after the next ShowList. Row id -1 marks a cell
// without an entry, which TryReceive and Receive reject.
void RvInterfacePostTask::ClearCell(int iCell)
{
    rowIds[iCell] = -1;
    PostRowView& kRow = rows[iCell];
    kRow.icon = -1;
    kRow.number = -1;
    kRow.enabled = 0;
    kRow.description[0] = '\0';
}

// The caller clears the cell first, because a failed lookup returns with the icon, number and text
// untouched. The row id is set before the lookups, so MergeList can still match such a cell.
void RvInterfacePostTask::FillCell(int iCell, const RvPostRecord& kEntry, const RvGameInfoTask& kInfo)
{
    rowIds[iCell] = kEntry.m_postId;
    const RvShopProductDataRecord* pkProduct = kInfo.GetShopProductData(kEntry.GetProductId());
    const int32_t iItemId = pkProduct ? RvRecordValue<int32_t>(*pkProduct, RvShopProductField::ITEM) : 0;
    const RvItemDataRecord* pkItem = pkProduct ? kInfo.GetItemData(iItemId) : nullptr;
    const RvCItemDataRecord* pkClient = pkProduct ? kInfo.GetCItemData(iItemId) : nullptr;
    if (!pkItem || !pkClient) {
        NiLogMessage(LOG_CHANNEL, "RvInterfacePostTask> post %d: product %d has no item in the tables\n",
                     kEntry.m_postId, kEntry.GetProductId());
        return;
    }
    PostRowView& kRow = rows[iCell];
    kRow.enabled = 1;
    // The sender is not known until the detail has been fetched, so a placeholder hides the item.
    // OnPresentDetail fills the cell again with the real one.
    if (kEntry.GetKind() == KIND_PRESENT && kEntry.GetPresentSender().empty()) {
        kRow.icon = ICON_UNKNOWN_PRESENT;
        kRow.number = -1;
        PostCopyText(kRow.description, sizeof(kRow.description), GetMessage(TEXT_UNKNOWN_PRESENT));
        return;
    }
    kRow.icon = pkClient->Get<uint16_t>(RvTextField::CITEM_ICON);
    // A count is shown only for items that can stack. A product of 5 with a maximum stack of 99
    // shows 5, and one with a maximum stack of 1 gives -1.
    kRow.number = RvRecordValue<uint16_t>(*pkItem, RvItemField::MAX_STACK) > 1
                      ? RvRecordValue<int32_t>(*pkProduct, RvShopProductField::COUNT)
                      : -1;
    std::string kText;
    RvCoomon::BuildItemDescription(kText, iItemId, -1, true);
    PostCopyText(kRow.description, sizeof(kRow.description), kText);
}

void RvInterfacePostTask::ShowList()
{
    if (RvUI_Window_Post* pkWindow = PostWindow())
        pkWindow->SetList(rows);
}

bool RvInterfacePostTask::BuildList()
{
    RvPlayerData* pkData = OwnData();
    const RvGameInfoTask* pkInfo = GameInfo();
    if (!pkData || !pkInfo)
        return false;
    RequestList(pkData->m_posts.size());
    for (int i = 0; i < CELLS; ++i)
        ClearCell(i);
    for (size_t i = 0; i < pkData->m_posts.size() && i < static_cast<size_t>(CELLS); ++i)
        FillCell(static_cast<int>(i), pkData->m_posts[i], *pkInfo);
    // The last cell in use, -1 for an empty list. MergeList matches cells up to here and adds new
    // entries after it.
    lastRow = static_cast<int32_t>(pkData->m_posts.size()) - 1;
    ShowList();
    return true;
}

void RvInterfacePostTask::MergeList()
{
    RvPlayerData* pkData = OwnData();
    const RvGameInfoTask* pkInfo = GameInfo();
    if (!pkData || !pkInfo)
        return;
    const std::vector<RvPostRecord>& kList = pkData->m_posts;
    // The cells that still show their entries stay where they are; a received cell stays empty.
    size_t j = 0;
    int32_t c = 0;
    for (; j < kList.size(); ++j) {
        bool bMatched = false;
        // c moves on past a cell whether it matches or not, so no cell is matched twice. This
        // relies on the cells and the list having the same order.
        while (c <= lastRow && c < CELLS && !bMatched)
            bMatched = rowIds[c++] == kList[j].m_postId;
        if (!bMatched)
            break;
    }
    // j is now the first entry without a cell. With rowIds 7, -1, 9, lastRow 2 and a list of 7, 9,
    // 12, post 7 matches cell 0, 9 skips the emptied cell 1 and matches cell 2, and 12 goes to
    // cell 3.
    for (int32_t iCell = lastRow + 1; j < kList.size() && iCell < CELLS; ++j, ++iCell) {
        ClearCell(iCell);
        FillCell(iCell, kList[j], *pkInfo);
    }
    ShowList();
}

void RvInterfacePostTask::SetButtonState(uint32_t uiFlags)
{
    if (RvUI_Window_Post* pkWindow = PostWindow())
        pkWindow->SetButtonState(uiFlags);
}

void RvInterfacePostTask::SetRowsEnabled(bool bOn)
{
    for (int i = 0; i < CELLS; ++i)
        if (rowIds[i] > 0)
            rows[i].enabled = bOn ? 1 : 0;
    ShowList();
}

// Leaves timeOut alone; callers set it first, since that is what lets Update unlock the window
// again.
void RvInterfacePostTask::LockForRequest()
{
    SetButtonState(RvUI_Window_Post::STATE_RECEIVE_DISABLED);
    SetRowsEnabled(false);
}

// ---- receiving

bool RvInterfacePostTask::TryReceive(int32_t iCell, int32_t iSlot)
{
    // A running timeOut blocks a second request. NO_SELECTION is -2 and fails the range test, so
    // the receive button does nothing while no cell is selected.
    if (timeOut > 0.0f || iCell < 0 || iCell >= CELLS || rowIds[iCell] < 0 || !PlayerInfo() || !OwnData())
        return false;
    const RvPostRecord* pkEntry = FindEntry(rowIds[iCell]);
    if (!pkEntry)
        return false;
    switch (pkEntry->GetKind()) {
    case KIND_ITEM:
    case KIND_RECEIVABLE_A:
    case KIND_RECEIVABLE_B:
        Receive(iCell, iSlot);
        break;
    case KIND_PRESENT:
        // Kept for OnConfirmResult, which may run much later. With an unknown sender the detail is
        // requested first, and its answer opens the confirmation.
        pendingSlot = iSlot;
        pendingCell = iCell;
        if (!pkEntry->GetPresentSender().empty())
            OpenPresentConfirm(*pkEntry, pkEntry->GetPresentSender(), pkEntry->GetPresentMessage());
        else
            RequestPresentDetail(*pkEntry);
        break;
    default:
        break;
    }
    return true;
}

int32_t RvInterfacePostTask::ChooseSlot(const RvPlayerInfo& kPlayer, int32_t iSlot)
{
    const RvUnitStatus* pkStatus = kPlayer.GetPlayerStatus();
    if (!pkStatus)
        return -1;
    const std::map<int32_t, RvItemRecord>& kItems = pkStatus->m_items;
    // A wanted slot that is occupied gives -1 and not another slot, so a drop on a filled place
    // receives nothing.
    if (iSlot >= 0 && iSlot < INVENTORY_SLOTS)
        return kItems.count(iSlot) ? -1 : iSlot;
    int32_t iFree = 0;
    // The map is sorted by slot, so the first key that differs from the counter marks a gap. Keys
    // 0, 1, 3 give 2, an empty map gives 0, and a full inventory counts to 50 and is refused
    // below.
    for (const auto& kItem : kItems) {
        if (kItem.first != iFree)
            break;
        ++iFree;
    }
    return iFree >= 0 && iFree < INVENTORY_SLOTS ? iFree : -1;
}

void RvInterfacePostTask::Receive(int32_t iCell, int32_t iSlot)
{
    if (iCell < 0 || iCell >= CELLS || rowIds[iCell] < 0)
        return;
    // Looked up again because time may have passed since TryReceive while the confirmation was
    // open.
    const RvPostRecord* pkEntry = FindEntry(rowIds[iCell]);
    RvPlayerInfo* pkPlayer = PlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkEntry || !pkStatus)
        return;
    const int32_t iCount = pkEntry->GetItemCount();
    // The item count is compared with places, without merging stacks: 48 held and 3 to come make
    // 51, which is over 50 and gives the message. The sum is 64-bit so that it cannot overflow.
    if (static_cast<int64_t>(pkStatus->m_items.size()) + iCount > INVENTORY_SLOTS) {
        RvCoomon::OutputSystemMessage(SYSTEM_MESSAGE_NO_ROOM, nullptr, nullptr, iCount);
        return;
    }
    RvPlayerUiState* pkBlock = pkPlayer->GetPlayerBlock100();
    // A post with several items is refused while m_trackedEntry is still set; sending one stores
    // its product id there. Single items are not held back by it.
    if (!pkBlock || (iCount > 1 && pkBlock->m_trackedEntry > 0))
        return;
    const int32_t iTarget = ChooseSlot(*pkPlayer, iSlot);
    if (iTarget < 0)
        return;
    PostToAllTasks(new RvTaskMessage(MSG_RECEIVE, pkEntry->m_postId, iTarget));
    timeOut = GetTaskTime() + REQUEST_TIMEOUT;
    if (iCount > 1)
        pkBlock->m_trackedEntry = pkEntry->GetProductId();
    // Without a selection, the next click on this cell selects it again and does not send a
    // receive at once.
    selectedCell = NO_SELECTION;
    LockForRequest();
}

void RvInterfacePostTask::OnReceiveResult(int32_t iPostId, int32_t iResult)
{
    // A refused receive keeps the time-out: a new one waits until it lapses.
    if (iResult != 0)
        return;
    // The cell is found by post id, not by position, and the others keep their places. The gap
    // stays until the cells are built again.
    for (int i = 0; i < CELLS; ++i)
        if (rowIds[i] == iPostId)
            ClearCell(i);
    timeOut = -1.0f;
    ShowList();
}

// ---- presents

void RvInterfacePostTask::RequestPresentDetail(const RvPostRecord& kEntry)
{
    // A negative key sends nothing and locks nothing.
    if (kEntry.GetPresentKey() < 0)
        return;
    PostToAllTasks(new RvTaskMessage(MSG_PRESENT_DETAIL, kEntry.GetPresentKey(), 0));
    timeOut = GetTaskTime() + REQUEST_TIMEOUT;
    pendingPostId = kEntry.m_postId;
    LockForRequest();
}

void RvInterfacePostTask::OnPresentDetail(const RvTaskMessage& kMessage)
{
    const RvTaskMessage439* pkDetail = dynamic_cast<const RvTaskMessage439*>(&kMessage);
    // A negative timeOut means that no request is pending, so an answer arriving after the
    // time-out is dropped.
    if (!pkDetail || timeOut < 0.0f || pkDetail->m_result != 0)
        return;
    RvPostRecord* pkEntry = FindEntry(pendingPostId);
    const RvGameInfoTask* pkInfo = GameInfo();
    // The answer must belong to the present asked for, so its mail id is compared with the key of
    // the pending entry.
    if (!pkEntry || !pkInfo || pkDetail->m_mailId != pkEntry->GetPresentKey())
        return;
    // The entry is updated before the cell and the confirmation, because both read the sender back
    // from it.
    pkEntry->m_state = static_cast<uint8_t>(pkDetail->m_value);
    pkEntry->m_text1 = pkDetail->m_text1;
    pkEntry->m_text2 = pkDetail->m_text2;
    for (int i = 0; i < CELLS; ++i) {
        if (rowIds[i] == pkEntry->m_postId) {
            ClearCell(i);
            FillCell(i, *pkEntry, *pkInfo);
        }
    }
    ShowList();
    OpenPresentConfirm(*pkEntry, pkEntry->GetPresentSender(), pkEntry->GetPresentMessage());
    timeOut = -1.0f;
}

void RvInterfacePostTask::OpenPresentConfirm(const RvPostRecord& kEntry, const std::string& kSender,
                                             const std::string& kMessage)
{
    const RvGameInfoTask* pkInfo = GameInfo();
    const RvShopProductDataRecord* pkProduct = pkInfo ? pkInfo->GetShopProductData(kEntry.GetProductId()) : nullptr;
    const RvCItemDataRecord* pkClient =
        pkProduct ? pkInfo->GetCItemData(RvRecordValue<int32_t>(*pkProduct, RvShopProductField::ITEM)) : nullptr;
    if (!pkClient)
        return;
    confirmWindow = OpenInterfaceWindow(CONFIRM_WINDOW_ID);
    RvUI_Window_Present_Confirm* pkWindow = WindowOf<RvUI_Window_Present_Confirm>(confirmWindow);
    if (!pkWindow)
        return;
    // Paused only once the window exists; otherwise the input would stop with no window there to
    // end the pause.
    SetFieldInputPaused(true);
    std::unique_ptr<PresentConfirmView> spView(new PresentConfirmView());
    std::memset(spView.get(), 0, sizeof(PresentConfirmView));
    spView->icon = pkClient->Get<uint16_t>(RvTextField::CITEM_ICON);
    PostCopyText(spView->itemName, sizeof(spView->itemName), std::string(pkClient->TextAt(RvTextField::CITEM_NAME)));
    PostCopyText(spView->sender, sizeof(spView->sender), kSender);
    PostCopyText(spView->message, sizeof(spView->message), kMessage);
    pkWindow->SetData(*spView);
}

void RvInterfacePostTask::ClosePresentConfirm()
{
    RvUI_Window_Present_Confirm* pkWindow = WindowOf<RvUI_Window_Present_Confirm>(confirmWindow);
    if (pkWindow && !pkWindow->IsClosed())
        pkWindow->Close(nullptr);
    SetFieldInputPaused(false);
}

// ---- promotion codes

void RvInterfacePostTask::OpenPromotionCode()
{
    promotionWindow = OpenInterfaceWindow(PROMOTION_WINDOW_ID);
    if (!WindowOf<RvUI_Window_PromotionCode>(promotionWindow))
        return;
    SetFieldInputPaused(true);
}

void RvInterfacePostTask::ClosePromotionCode()
{
    RvUI_Window_PromotionCode* pkWindow = WindowOf<RvUI_Window_PromotionCode>(promotionWindow);
    if (pkWindow && !pkWindow->IsClosed())
        pkWindow->Close(nullptr);
    // With the handle at 0, later events from the closed window no longer match in OnControlEvent
    // and OnButton.
    promotionWindow = 0;
    SetFieldInputPaused(false);
}

void RvInterfacePostTask::SendPromotionCode()
{
    RvUI_Window_PromotionCode* pkWindow = WindowOf<RvUI_Window_PromotionCode>(promotionWindow);
    if (!pkWindow)
        return;
    // The code is read before the window closes and kept, since OnPromotionResult accepts only an
    // answer that names it.
    lastCode = pkWindow->GetCodeUtf8();
    PostToAllTasks(new RvTaskMessage436(lastCode.c_str()));
    ClosePromotionCode();
}

void RvInterfacePostTask::OnPromotionResult(const RvTaskMessage& kMessage)
{
    const RvTaskMessage441* pkResult = dynamic_cast<const RvTaskMessage441*>(&kMessage);
    if (!pkResult || pkResult->m_name != lastCode)
        return;
    lastCode.clear();
    if (pkResult->m_result == 0)
        if (const RvPlayerData* pkData = OwnData())
            RequestList(pkData->m_posts.size());
}

// ---- the window's events

void RvInterfacePostTask::OnControlEvent(const RvTaskMessage956& kEvent)
{
    const int32_t iSource = kEvent.GetSourceWord(0);
    const int32_t iKind = kEvent.GetSourceWord(1);
    const int32_t iSubId = kEvent.GetSourceWord(4);
    if (promotionWindow && iSource == promotionWindow) {
        if (iKind != KIND_MINIMIZED_ICON && IsWindowCloseEvent(kEvent, promotionWindow))
            ClosePromotionCode();
        return;
    }
    if (!postWindow || iSource != postWindow)
        return;
    const int32_t iAction = kEvent.GetAction();
    // These events are dropped before the close test, so minimizing or maximizing never ends the
    // task.
    if (iKind == KIND_MINIMIZED_ICON || iSubId == SUB_MINIMIZE || iSubId == SUB_MAXIMIZE)
        return;
    if (IsWindowCloseEvent(kEvent, postWindow)) {
        EndTask();
        return;
    }
    const int32_t iCell = kEvent.GetSourceWord(5);
    if (iAction == ACTION_CLICK) {
        // The first click on a cell selects it and a second one receives it, with no time limit
        // between them. A click on another cell only moves the selection.
        if (iCell == selectedCell)
            TryReceive(iCell, ANY_SLOT);
        else
            selectedCell = iCell;
    } else if (iAction == ACTION_DROP) {
        // A drop on an inventory icon place asks for that very slot; a drop elsewhere on the
        // inventory window takes the first free one.
        if (RvUI_InterfaceManager::GetWindowIdOfHandle(kEvent.GetTargetIconWindowHandle()) == INVENTORY_WINDOW_ID)
            TryReceive(iCell, kEvent.GetTargetIconMainIndex());
        else if (RvUI_InterfaceManager::GetWindowIdOfHandle(static_cast<int32_t>(kEvent.GetTargetWindowHandle())) ==
                 INVENTORY_WINDOW_ID)
            TryReceive(iCell, ANY_SLOT);
    }
}

void RvInterfacePostTask::OnButton(int32_t iWindowHandle, int32_t iButton)
{
    if (postWindow && iWindowHandle == postWindow) {
        if (iButton == RvUI_Window_Post::BUTTON_RECEIVE)
            TryReceive(selectedCell, ANY_SLOT);
        else if (iButton == RvUI_Window_Post::BUTTON_CLOSE)
            EndTask();
        else if (iButton == RvUI_Window_Post::BUTTON_PROMOTION)
            OpenPromotionCode();
    } else if (promotionWindow && iWindowHandle == promotionWindow) {
        if (iButton == RvUI_Window_PromotionCode::BUTTON_SEND)
            SendPromotionCode();
        else if (iButton == RvUI_Window_PromotionCode::BUTTON_CANCEL)
            ClosePromotionCode();
    }
}

void RvInterfacePostTask::OnConfirmResult(int32_t iWindowHandle, int32_t iChoice)
{
    if (!confirmWindow || iWindowHandle != confirmWindow)
        return;
    // Receive checks the cell, entry and room again, so an outdated choice sends nothing. The
    // confirmation closes on either answer.
    if (iChoice == RvUI_Window_Present_Confirm::CHOICE_ACCEPT)
        Receive(pendingCell, pendingSlot);
    ClosePresentConfirm();
}

void RvInterfacePostTask::OnToggle()
{
    RvUI_Window_Post* pkWindow = PostWindow();
    if (!pkWindow)
        return;
    // A window in normal state ends the task and a minimized one is opened again; other states are
    // ignored.
    if (pkWindow->GetState() == KvUI_WindowCtrl::STATE_NORMAL)
        EndTask();
    else if (pkWindow->GetState() == KvUI_WindowCtrl::STATE_MINIMIZED)
        OpenPostWindow();
}

void RvInterfacePostTask::SetFieldInputPaused(bool bOn)
{
    // Repeated calls with the same state send nothing, so the close methods can run without a
    // window having been open.
    if (bOn == (fieldInputPaused != 0))
        return;
    const uint32_t uiCode = bOn ? RV_TMES_PAUSE_PROCESS : RV_TMES_RESUME_PROCESS;
    PostToTaskType(new RvTaskMessage(uiCode, KEYBOARD_TASK_TYPE, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    PostToTaskType(new RvTaskMessage(uiCode, SHORTCUT_TASK_TYPE, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    fieldInputPaused = bOn ? 1 : 0;
}
