/*
 * Lets the player take items from one pick entry of a unit, named by unit id and pick index. If
 * the entry's contents are not known yet, the task asks for them and waits until a deadline;
 * otherwise it opens the window at once. A matching reply only marks the contents as ready, and
 * the next Update opens the window. Taking posts a request and locks the window until an answer
 * arrives, with the shared window handling left to the loot base class.
 */
#include "client/tasks/RvInterfacePickItemTask.h"

#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Treasure.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvUnitData.h"

RV_INTERFACE_TASK(RvInterfacePickItemTask);

RvInterfacePickItemTask::RvInterfacePickItemTask(const RvTaskMessage* pkRequest)
    : RvInterfaceLootTask(pkRequest, TYPE_ID, TASK_NAME)
{
    if (const RvProcRequestMessage* pkProc = dynamic_cast<const RvProcRequestMessage*>(pkRequest))
        pickIndex = pkProc->GetValue(0);
}

// Looks the entry up afresh on each call, so callers see the current unit data and must handle
// null once the unit, its pick contents or the entry is gone.
const RvPickEntry* RvInterfacePickItemTask::PickEntry() const
{
    const RvUnitInfo* pkUnits = Units();
    const RvUnitPickContents* pkPick = pkUnits ? pkUnits->GetUnitPickContents(unitId) : nullptr;
    // The map key is one signed byte. Without this check, index 300 would be cut to 44 and could
    // find a different entry.
    if (!pkPick || pickIndex < -128 || pickIndex > 127)
        return nullptr;
    const auto kAt = pkPick->m_entries.find(static_cast<int8_t>(pickIndex));
    return kAt == pkPick->m_entries.end() ? nullptr : &kAt->second;
}

RvInterfaceLootTask::SlotItems RvInterfacePickItemTask::PickItems() const
{
    SlotItems kItems;
    if (const RvPickEntry* pkEntry = PickEntry())
        for (const auto& kItem : pkEntry->m_items) {
            // Items and their ids sit in separate maps keyed by slot; an item without an id is
            // listed with id 0.
            const auto kId = pkEntry->m_itemIds.find(kItem.first);
            kItems[kItem.first] = {kId == pkEntry->m_itemIds.end() ? 0 : kId->second, kItem.second};
        }
    return kItems;
}

bool RvInterfacePickItemTask::Initialize()
{
    selectedSlot = NO_SELECTION;
    refreshRequest = 0;
    timeLimit = 0.0f;
    // A negative deadline means no reply is awaited; both Update and RecvMsg test for that.
    replyDeadline = -1.0f;
    windowOpened = contentsReady = 0;
    const RvPickEntry* pkEntry = Units() ? PickEntry() : nullptr;
    // A negative contents value means the contents still have to be requested. Once known, the
    // same field serves as the time limit.
    if (pkEntry && pkEntry->m_contentsValue < 0.0f && GetManager()) {
        GetManager()->SendMessage(new RvTaskMessage(MSG_OPEN, unitId, pickIndex));
        replyDeadline = Now() + REPLY_SECONDS;
        checkTimer.Start(CHECK_INTERVAL_MS);
    } else if (pkEntry && !pkEntry->m_items.empty()) {
        contentsReady = 1;
        OpenWindow();
        checkTimer.Start(CHECK_INTERVAL_MS);
    } else {
        // With no entry, or a known but empty one, there is nothing to show and the task ends.
        EndTask();
    }
    return true;
}

bool RvInterfacePickItemTask::Update()
{
    if (ending)
        return true;
    if (contentsReady) {
        if (windowOpened)
            return RvInterfaceLootTask::Update();
        // Also reached when an earlier attempt could not bind the window: windowOpened is still 0,
        // so the next tick tries again.
        OpenWindow();
    } else if (replyDeadline >= 0.0f && Now() > replyDeadline) {
        EndTask();
    }
    return true;
}

bool RvInterfacePickItemTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || ending)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_CONTENTS:
        if (const RvTaskMessage781* pkContents = dynamic_cast<const RvTaskMessage781*>(pkMessage)) {
            // Accepts a reply only while one is awaited and only for this unit and entry. The
            // deadline is cleared below, so a repeated reply is dropped here.
            if (replyDeadline < 0.0f || pkContents->m_unitId != unitId || pkContents->m_entryKey != pickIndex)
                break;
            if (pkContents->m_emptyFlag != 0) {
                EndTask();
                break;
            }
            timeLimit = pkContents->m_time;
            replyDeadline = -1.0f;
            contentsReady = 1;
        }
        break;
    case MSG_PICK_TAKEN:
        if (const RvTaskMessage782* pkTaken = dynamic_cast<const RvTaskMessage782*>(pkMessage))
            if (pkTaken->m_unitId == unitId && pkTaken->m_entryKey == pickIndex)
                AfterTaken(pkTaken->m_flag == 0, pkTaken->m_values);
        break;
    default:
        return RvInterfaceLootTask::RecvMsg(pkMessage);
    }
    return true;
}

bool RvInterfacePickItemTask::OpenWindow()
{
    RvUI_Window_Treasure* pkWindow = BindWindow(WINDOW_ID);
    if (!pkWindow || !LoadContents())
        return false;
    pkWindow->OnRestore(nullptr, nullptr);
    // Take stays off until a slot is selected, while Take all works on the whole entry and is
    // available at once.
    SetButtonEnabled(0, BUTTON_TAKE, false);
    SetButtonEnabled(0, BUTTON_CLOSE, true);
    SetButtonEnabled(0, BUTTON_TAKE_ALL, true);
    windowOpened = 1;
    return true;
}

bool RvInterfacePickItemTask::LoadContents()
{
    const RvPickEntry* pkEntry = PickEntry();
    if (!Window() || !GameInfo() || !pkEntry) {
        EndTask();
        return false;
    }
    // Must be set before IsStillValid, which compares the server time with it. The 0 left by
    // Initialize would make the entry look expired.
    timeLimit = pkEntry->m_contentsValue;
    if (!IsStillValid()) {
        EndTask();
        return false;
    }
    RefreshItemList(true);
    UpdateTimer(ServerNow());
    return true;
}

bool RvInterfacePickItemTask::IsStillValid()
{
    const RvUnitInfo* pkUnits = Units();
    const RvUnitStatus* pkOwn = OwnStatus();
    const RvPickEntry* pkEntry = PickEntry();
    if (!pkUnits || !GameSystem() || !pkOwn || pkOwn->m_state == STATE_DOWN || !pkEntry)
        return false;
    // The entry must be usable, hold items, lie in range and not be past its limit. The limit
    // itself still counts: with 50.0 the entry is valid at 50.0 and invalid after it.
    return pkEntry->m_state == STATE_USABLE && !pkEntry->m_items.empty() &&
           InRangeOfOwnPlayer(pkUnits->GetPickPointPosition(unitId, pickIndex)) && !(ServerNow() > timeLimit);
}

void RvInterfacePickItemTask::RefreshItemList(bool bEnabled)
{
    // Cleared before the checks, so a refresh request is used up even when nothing can be drawn.
    refreshRequest = 0;
    if (!Window() || !Units() || !GameInfo() || !PickEntry())
        return;
    ShowItems(PickItems(), bEnabled);
}

void RvInterfacePickItemTask::SelectItem(int32_t iSlot)
{
    const RvPickEntry* pkEntry = PickEntry();
    // Tells the base class whether the slot still holds an item, since it may have been emptied
    // after the list was drawn.
    SelectHeld(pkEntry && pkEntry->m_items.count(iSlot) != 0, iSlot);
}

void RvInterfacePickItemTask::TakeItem(int32_t iSlot, int32_t iDestination)
{
    // The range check comes before the slot is narrowed to one byte for the message.
    if (!PlayerInfo() || iSlot < 0 || iSlot >= SLOT_COUNT || !OwnBagHasRoom())
        return;
    PostToAllTasks(new RvTaskMessage776(unitId, static_cast<int8_t>(pickIndex), static_cast<int8_t>(iSlot),
                                        static_cast<int8_t>(iDestination)));
    LockForAnswer();
}

void RvInterfacePickItemTask::TakeAll()
{
    if (!PickEntry() || !OwnBagHasRoom())
        return;
    // One message covers the whole entry: ANY_SLOT stands for both the source slot and the
    // destination.
    PostToAllTasks(new RvTaskMessage776(unitId, static_cast<int8_t>(pickIndex), static_cast<int8_t>(ANY_SLOT),
                                        static_cast<int8_t>(ANY_SLOT)));
    // Locked after posting, as in TakeItem, so a second request is held back until the answer.
    LockForAnswer();
}
