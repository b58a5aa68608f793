/*
 * Shows the contents of opened lucky bags one after another in a result window, pausing other
 * tasks meanwhile. Requests are copied into a queue, by the constructor for the first and by
 * RecvMsg for later ones. ShowNext binds the window and FillWindow moves the front bag into it, so
 * results holds just the bags still waiting. Mouse clicks in Update first skip the animation, then
 * close the window and go on to the next bag, or end the task when none is left. The pause is
 * lifted by the destructor, or earlier when the next bag cannot be shown.
 */
#include "client/tasks/RvInterfaceLuckyBagTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AssortResult.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvSkipNonvisualTask.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerRecordMessages.h"
#include "client/graphics/KvInputState.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <cstring>
#include <string>
#include <vector>

RV_INTERFACE_TASK(RvInterfaceLuckyBagTask);

namespace {

constexpr int LUCKY_BAG_LOG = 12;

} // namespace

RvInterfaceLuckyBagTask::RvInterfaceLuckyBagTask(const RvTaskMessage* pkRequest)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    // A request of another kind leaves the queue empty; Initialize then finds nothing to show and
    // the task ends.
    Queue(pkRequest);
}

RvInterfaceLuckyBagTask::~RvInterfaceLuckyBagTask()
{
    // The pause is this task's: it never outlives it.
    SetPauseState(false);
    if (KvUI_WindowCtrl* pkWindow = Window())
        pkWindow->Close(nullptr);
}

RvUI_Window_AssortResult* RvInterfaceLuckyBagTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_AssortResult>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

void RvInterfaceLuckyBagTask::Queue(const RvTaskMessage* pkMessage)
{
    // Tests both the message class and the interface number, because the constructor passes its
    // request in unchecked.
    const RvLuckyBagRequestMessage* pkBag = dynamic_cast<const RvLuckyBagRequestMessage*>(pkMessage);
    if (!pkBag || pkBag->GetParam1() != INTERFACE_NUMBER)
        return;
    Result kResult;
    kResult.productId = pkBag->m_luckyBagId;
    // Copies the items out, so the queue does not depend on the message after this call.
    for (const auto& [iSlot, kStall] : pkBag->m_items)
        kResult.items[iSlot] = kStall.m_item;
    results.push_back(std::move(kResult));
}

void RvInterfaceLuckyBagTask::End()
{
    // May be reached twice for one cause: FillWindow ends the task on an empty queue, and
    // Initialize does so again when ShowNext fails.
    if (ended)
        return;
    ended = true;
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0),
                                     RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceLuckyBagTask::Initialize()
{
    paused = false;
    // At the start any failure ends the task, whereas a failure between two bags in Update leaves
    // it waiting for another request.
    if (!ShowNext())
        End();
    return true;
}

bool RvInterfaceLuckyBagTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (pkMessage && pkMessage->GetCode() == RV_TMES_OPEN_PROCESS && pkMessage->GetParam1() == INTERFACE_NUMBER) {
        Queue(pkMessage);
        // A bag that waited for one that could not be shown is shown now.
        if (!showing && !ended)
            ShowNext();
    }
    return true;
}

bool RvInterfaceLuckyBagTask::ShowNext()
{
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_AssortResult* pkWindow = Window();
    if (!pkWindow) {
        NiLogMessage(LUCKY_BAG_LOG, "RvInterfaceLuckyBagTask> no box result window\n");
        return false;
    }
    // A bag the tables cannot picture is dropped (FillWindow logs it) so that the bags behind it still show.
    for (;;) {
        // The queue length tells two failures apart. If it shrank, a bag was dropped and the next
        // is tried; if not, nothing can be shown now. With one bad bag queued, the first pass goes
        // from 1 to 0, and the second finds 0 unchanged, ends the task and returns false.
        const size_t stQueued = results.size();
        if (FillWindow(*pkWindow))
            break;
        if (results.size() == stQueued)
            return false;
    }
    // The skip is granted anew for each bag shown.
    animationSkipped = false;
    pkWindow->OnRestore(nullptr, nullptr);
    return true;
}

bool RvInterfaceLuckyBagTask::FillWindow(RvUI_Window_AssortResult& kWindow)
{
    if (results.empty()) {
        End();
        return false;
    }
    // Hidden windows hold back just the first bag of a run; once showing is set, the following
    // bags go through.
    if (!showing && KvUI_GFCManager::IsAllWindowsHidden())
        return false;
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkInfo)
        return false;
    const Result& kResult = results.front();
    std::vector<RvAssortResultItem> kItems;
    for (const auto& [iSlot, kItem] : kResult.items) {
        const int32_t iItemId = static_cast<int32_t>(kItem.m_itemId);
        const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(iItemId);
        // An item without a client record is left out, so the box is told the number of items
        // really listed.
        if (!pkClient) {
            // "不正 アイテムデータ(福袋)" in the system code page.
            NiLogMessage(LUCKY_BAG_LOG,
                         "\x95\x73\x90\xb3 \x83\x41\x83\x43\x83\x65\x83\x80\x83\x66\x81\x5b\x83\x5e(\x95\x9f\x91\xdc) "
                         "idx[%d] ID[%d]\n",
                         iSlot, iItemId);
            continue;
        }
        RvAssortResultItem kEntry;
        kEntry.iconId = RvRecordValue<uint16_t>(*pkClient, RvTextField::CITEM_ICON);
        kEntry.count = kItem.m_count;
        std::string kText;
        RvCoomon::BuildItemDescription(kText, iItemId, -1, true);
        // One byte less than the buffer, because the copy below adds no terminator.
        const std::string kCut = RvCoomon::CutUtf8(kText, sizeof(kEntry.description) - 1);
        std::memcpy(kEntry.description, kCut.data(), kCut.size());
        kItems.push_back(kEntry);
    }
    // The bag's picture takes two steps: the product record names an item, and that item's client
    // record holds the icon.
    const RvShopProductDataRecord* pkProduct = pkInfo->GetShopProductData(kResult.productId);
    const RvCItemDataRecord* pkBag =
        pkProduct ? pkInfo->GetCItemData(RvRecordValue<int32_t>(*pkProduct, RvShopProductField::ITEM)) : nullptr;
    if (!pkBag) {
        NiLogMessage(LUCKY_BAG_LOG, "RvInterfaceLuckyBagTask> lucky bag %d has no picture in the tables\n",
                     kResult.productId);
        // kResult refers to the front entry, so the log line above has to read the product id
        // before this removes it.
        results.pop_front();
        return false;
    }
    const int32_t iBagIcon = RvRecordValue<uint16_t>(*pkBag, RvTextField::CITEM_ICON);
    // SMALL_BAG_ICON selects box 0 and any other icon box 1. The size has to be taken before the
    // list is moved away on the next line.
    kWindow.SetBox(iBagIcon != SMALL_BAG_ICON ? 1 : 0, static_cast<int32_t>(kItems.size()));
    kWindow.SetItemList(std::move(kItems));
    // For a following bag the pause is already on and this does nothing.
    SetPauseState(true);
    showing = true;
    results.pop_front();
    return true;
}

void RvInterfaceLuckyBagTask::SetPauseState(bool bPaused)
{
    // Repeated calls with the same state send nothing, so the destructor can call this whether or
    // not a pause is on, and pause and resume messages stay paired.
    if (bPaused == paused)
        return;
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (!pkManager)
        return;
    // Without this task the mode change is left out, but the pause messages below still go out.
    if (RvSkipNonvisualTask* pkModes =
            dynamic_cast<RvSkipNonvisualTask*>(pkManager->FindTask(RvSkipNonvisualTask::TYPE_ID))) {
        if (bPaused)
            pkModes->OpenWindowId(INTERFACE_MODE);
        else
            pkModes->CloseWindowId(INTERFACE_MODE);
    }
    // The messages go to the process manager, with the type to pause or resume as their first
    // parameter.
    for (int32_t iType : PAUSED_TYPES)
        pkManager->PostMessageToType(
            new RvTaskMessage(bPaused ? RV_TMES_PAUSE_PROCESS : RV_TMES_RESUME_PROCESS, iType, 0),
            RV_TASK_TYPE_GAME_PROC_MANAGER);
    paused = bPaused;
}

bool RvInterfaceLuckyBagTask::Update()
{
    // Either mouse button counts, wherever the pointer is.
    if (ended || !(IsMouseButtonClicked(0) || IsMouseButtonClicked(1)))
        return true;
    RvUI_Window_AssortResult* pkWindow = Window();
    if (!pkWindow)
        return true;
    const int32_t iState = pkWindow->GetState();
    if (iState == RvUI_Window_AssortResult::STATE_OPENING || iState == RvUI_Window_AssortResult::STATE_ITEMS) {
        // Further clicks before the finished state are swallowed, so an impatient double click
        // does not ask for the final picture twice.
        if (!animationSkipped) {
            pkWindow->ShowFinal();
            animationSkipped = true;
        }
    } else if (iState == RvUI_Window_AssortResult::STATE_FINISHED) {
        pkWindow->Close(nullptr);
        if (results.empty()) {
            End();
        } else if (!ShowNext()) {
            // With showing off, the next request in RecvMsg tries again, and the paused tasks are
            // not held up in the meantime. If the queue ran empty while bad bags were dropped,
            // FillWindow has already ended the task.
            showing = false;
            SetPauseState(false);
        }
    }
    return true;
}
