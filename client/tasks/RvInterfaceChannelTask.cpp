/*
 * Shows a world's channels in a sortable table and turns clicks into a request to move to another
 * channel or to cancel that move. Initialize opens the window and asks the account holder for the
 * list; the answer reaches RecvMsg, which keeps the flagged entries, sorts them and fills the
 * rows. Row numbers from the window index the channels vector directly, so each sort drops the
 * selection. The button's state and the action behind it both depend on the zone's permission, the
 * selected row, the current channel and the load.
 */
#include "client/tasks/RvInterfaceChannelTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvUserInfoTask.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvLogoutRequest.h"
#include "engine/system/NiLog.h"

#include <algorithm>

RV_INTERFACE_TASK(RvInterfaceChannelTask);

namespace {

constexpr uint32_t CH_MSG_ZONE_ENTERED = 27;
constexpr uint32_t CH_MSG_REFRESH_BUTTON = 217;
constexpr uint32_t CH_MSG_CHANGE_OVER = 218;
constexpr uint32_t CH_MSG_CHANNEL_LIST = 219;
constexpr uint32_t CH_MSG_WINDOW_CLOSED = RV_TMES_FEATURE_AGAIN;
constexpr uint32_t CH_MSG_CONTROL = RvTaskMessage956::CODE;
constexpr uint32_t CH_MSG_BUTTON = RvTaskMessage957::CODE;
constexpr uint32_t CH_MSG_CELL = 958;
constexpr uint32_t CH_MSG_LIST_REQUEST = 167;
constexpr int32_t CH_CHANGE_MODE = 3;
constexpr int32_t CH_CELL_CLICKED = 3;
constexpr int32_t CH_BUTTON_CHANGE = 0;
constexpr int32_t CH_BUTTON_CLOSE = 1;
constexpr int32_t CH_CLICK_ACTION = 1;
constexpr int32_t CH_HEADER_CHANNEL = 0;
constexpr int32_t CH_HEADER_LOAD = 1;
constexpr int32_t CH_KIND_HEADER = 3;
constexpr int32_t CH_KIND_TABLE = 4;
constexpr int32_t CH_KIND_CELL = 5;
constexpr int32_t CH_KIND_BUTTON = 8;
constexpr int32_t CH_KIND_LABEL = 10;
constexpr int32_t CH_SUB_NOTE = 1;
constexpr int32_t CH_ROWS = 1;
constexpr int32_t CH_TEXT_UNITS = 512; // 511 characters and the terminator
constexpr int32_t CH_EVENT_ICON = 2;
constexpr int32_t CH_EVENT_BUTTON = 5;
constexpr int32_t CH_EVENT_LABEL = 14;
constexpr int32_t CH_EVENT_EDIT = 15;
constexpr int32_t CH_EVENT_CONTROL = 16;
constexpr int CH_FAILURE_LOG_CHANNEL = 12;

// Falls back to the global manager while the task has none of its own.
RvTaskManager* ChannelTaskManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

// The window's controls are filled at once: the window exists while the task runs, and a queued event posted
// before the interface-event task's turn in a tick would be cleared with the others.
void ApplyChannelEvent(int32_t iEventType, const GCD& kGCD, KvUI_EventPayload* pkPayload)
{
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(iEventType, kGCD, pkPayload), true);
}

// Builds the text, colours it as a whole when asked, and applies it to one table cell. Without
// bColored the colour argument is ignored.
void SetChannelCellText(int32_t iWindow, int32_t iRow, int32_t iColumn, const char* pcText, uint32_t uiColor, bool bColored)
{
    const GString kText = KvUI_Utf8ToBoundedText(pcText, CH_TEXT_UNITS);
    GFormattedString* pkText = CreateGTMLText(kText.GetBuffer() ? kText.GetBuffer() : u"");
    if (!pkText)
        return;
    // The end position is inclusive, so a text of 5 characters is coloured from 0 to 4; an empty
    // one has no last position and is skipped.
    if (bColored && pkText->GetTextLength() > 0)
        pkText->SetTextColor(0, pkText->GetTextLength() - 1, uiColor);
    KvUI_EditEventData* pkData = new KvUI_EditEventData();
    pkData->SetText(pkText);
    pkText->Release();
    ApplyChannelEvent(CH_EVENT_EDIT, GCD(iWindow, CH_KIND_CELL, 0, iRow, iColumn), pkData);
}

} // namespace

RvInterfaceChannelTask::RvInterfaceChannelTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvInterfaceChannelTask::~RvInterfaceChannelTask()
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID)))
        pkWindow->Close(nullptr);
}

void RvInterfaceChannelTask::SetPause(bool bPause)
{
    // While this is set RecvMsg drops messages instead of holding them back, so a channel list
    // arriving during a pause is not shown later.
    paused = bPause;
    RvTask::SetPause(bPause);
}

// Resets the list, sort and selection state, opens the window and fills it from the account
// holder's selections. It returns true even without an account holder: the task then ends through
// the end message, not through a failed start.
bool RvInterfaceChannelTask::Initialize()
{
    RvTaskManager* pkManager = ChannelTaskManager(*this);
    RvUserInfoTask* pkUser =
        pkManager ? dynamic_cast<RvUserInfoTask*>(pkManager->FindTask(RvUserInfoTask::TYPE_ID)) : nullptr;
    if (!pkUser) {
        NiLogMessage(CH_FAILURE_LOG_CHANNEL, "RvInterfaceChannelTask> no account holder: the channel list ends\n");
        EndSelf();
        return true;
    }
    channels.clear();
    sortByLoad = loadAscending = idAscending = true;
    selectedRow = -1;
    // Far enough in the past for the interval test below: at task time 0 the difference is 100,
    // above the 30 required, so the first request goes out.
    lastRequest = -100.0f;
    pendingChannel = -1;
    changeAllowed = ReadChangeAllowed();

    // The events that follow address the window through this handle, so it has to be stored before
    // any of them is applied.
    tableWindow = RvUI_InterfaceManager::OpenWindow(WINDOW_ID, nullptr, nullptr, true);
    SetRowCount(0);
    SetChangeButton(false);

    characterId = pkUser->GetSelectionA();
    currentChannel = pkUser->GetSelectionB();
    const GString kWorld = KvUI_Utf8ToBoundedText(pkUser->GetWorldName(), CH_TEXT_UNITS);
    KvUI_LabelEventData* pkTitle = new KvUI_LabelEventData();
    pkTitle->SetText(kWorld.GetBuffer() ? std::u16string(kWorld.GetBuffer()) : std::u16string());
    ApplyChannelEvent(CH_EVENT_LABEL, GCD(tableWindow, CH_KIND_LABEL, CH_SUB_NOTE), pkTitle);

    ShowHeaderStates();
    if (GetTaskTime() - lastRequest >= LIST_REQUEST_INTERVAL) {
        PostToTaskType(new RvTaskMessage(CH_MSG_LIST_REQUEST), RvUserInfoTask::TYPE_ID);
        lastRequest = GetTaskTime();
    }
    paused = false;
    // A change asked for earlier may still be running. Taking over its channel lets the player
    // cancel it from the newly opened window.
    if (RvLogoutRequest* pkChange =
            pkManager ? dynamic_cast<RvLogoutRequest*>(pkManager->FindTask(RvLogoutRequest::TYPE_ID)) : nullptr)
        if (pkChange->GetMode() == CH_CHANGE_MODE)
            pendingChannel = pkChange->GetChannel();
    return true;
}

bool RvInterfaceChannelTask::ReadChangeAllowed() const
{
    RvTaskManager* pkManager = ChannelTaskManager(*this);
    const RvFieldInfoTask* pkField =
        pkManager ? dynamic_cast<RvFieldInfoTask*>(pkManager->FindTask(RvFieldInfoTask::TYPE_ID)) : nullptr;
    const RvZoneDataRecord* pkZone = pkField ? pkField->GetCurrentZoneRecord() : nullptr;
    if (!pkZone)
        return changeAllowed;
    return pkZone->Get<uint8_t>(RvZoneField::TYPE) != NO_CHANGE_ZONE_KIND;
}

bool RvInterfaceChannelTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || paused)
        return true;
    switch (pkMessage->GetCode()) {
    case CH_MSG_ZONE_ENTERED:
        changeAllowed = ReadChangeAllowed();
        RefreshChangeButton();
        break;
    case CH_MSG_REFRESH_BUTTON:
        RefreshChangeButton();
        break;
    case CH_MSG_CHANGE_OVER:
        // Here the button follows the zone's permission alone, not the selection; AskForChange
        // checks the row again, so a press without a valid row does nothing.
        SetChangeButton(changeAllowed);
        SetChangeLabel(TEXT_CHANGE);
        pendingChannel = -1;
        break;
    case CH_MSG_CHANNEL_LIST:
        TakeChannelList(*pkMessage);
        break;
    case CH_MSG_WINDOW_CLOSED: {
        KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(tableWindow);
        if (pkWindow && pkWindow->GetState() == KvUI_WindowCtrl::STATE_NORMAL) {
            EndSelf();
        } else if (pkWindow && pkWindow->IsMinimized()) {
            pkWindow->OnRestore(nullptr, nullptr);
            SetRowCount(0);
            SetChangeButton(false);
        }
        break;
    }
    case CH_MSG_CONTROL: {
        const RvTaskMessage956* pkControl = dynamic_cast<const RvTaskMessage956*>(pkMessage);
        // Clicks on the minimized icon come through the same message and must not be read as
        // header or close clicks.
        if (!pkControl || pkControl->GetAction() != CH_CLICK_ACTION ||
            pkControl->GetSourceWord(1) == GCD::KIND_MINIMIZED_ICON)
            break;
        const int32_t iSub = pkControl->GetSourceWord(4);
        if (iSub == CH_HEADER_CHANNEL || iSub == CH_HEADER_LOAD)
            OnHeaderClick(iSub);
        else if (iSub == GCD::SUB_CLOSE)
            EndSelf();
        break;
    }
    case CH_MSG_BUTTON:
        if (pkMessage->GetParam1() == CH_BUTTON_CHANGE)
            AskForChange(selectedRow);
        else if (pkMessage->GetParam1() == CH_BUTTON_CLOSE)
            EndSelf();
        break;
    case CH_MSG_CELL:
        if (pkMessage->GetParam2() == CH_CELL_CLICKED)
            OnRowSelected(pkMessage->GetParam1());
        break;
    default:
        break;
    }
    return true;
}

// Only posts a request to the process manager. The task goes on running until that is handled, so
// the code after a call still executes.
void RvInterfaceChannelTask::EndSelf() const
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Replaces the whole list with the flagged entries of the message. A message of another type
// leaves the list and the table empty.
void RvInterfaceChannelTask::TakeChannelList(const RvTaskMessage& kMessage)
{
    channels.clear();
    if (const RvTaskMessage219* pkList = dynamic_cast<const RvTaskMessage219*>(&kMessage)) {
        for (const RvTaskMessage219::Entry& kEntry : pkList->GetEntries())
            if (kEntry.m_bFlag)
                channels.push_back(kEntry);
    } else {
        NiLogMessage(CH_FAILURE_LOG_CHANNEL, "RvInterfaceChannelTask> a channel list without entries\n");
    }
    // The table gets its rows before SortAndFill writes text into them.
    SetRowCount(static_cast<int32_t>(channels.size()));
    SortAndFill();
}

// Clicking the active column turns its direction round; clicking the other one only switches to
// it, with the direction it last had. From the initial load sort, a click on the channel column
// sorts by channel ascending, and a second click makes that descending.
void RvInterfaceChannelTask::OnHeaderClick(int32_t iColumn)
{
    const bool bLoad = iColumn == CH_HEADER_LOAD;
    if (bLoad == sortByLoad) {
        bool& bAscending = sortByLoad ? loadAscending : idAscending;
        bAscending = !bAscending;
    } else {
        sortByLoad = bLoad;
    }
    ShowHeaderStates();
    SortAndFill();
}

void RvInterfaceChannelTask::OnRowSelected(int32_t iRow)
{
    if (!IsRowValid(iRow))
        return;
    // A click on the row already selected works like the button. It is also the way to cancel
    // while the button is disabled after a request.
    if (iRow == selectedRow) {
        AskForChange(iRow);
        return;
    }
    selectedRow = iRow;
    RefreshChangeButton();
    SetChangeLabel(channels[iRow].m_iIndex == pendingChannel ? TEXT_CANCEL : TEXT_CHANGE);
}

// Checks the permission, the row and the load again, because a row click gets here without passing
// the button's state.
void RvInterfaceChannelTask::AskForChange(int32_t iRow)
{
    if (!changeAllowed || !IsRowValid(iRow))
        return;
    const RvTaskMessage219::Entry& kEntry = channels[iRow];
    if (kEntry.m_iIndex == currentChannel || LoadOf(kEntry) >= FULL_LOAD)
        return;
    // The change runs in the logout request task, so ending that task is what cancels it. The
    // pending channel is cleared at once, without waiting for the change-over message.
    if (kEntry.m_iIndex == pendingChannel) {
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, RV_TASK_TYPE_LOGOUT_REQUEST, 0),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
        pendingChannel = -1;
        SetChangeLabel(TEXT_CHANGE);
        return;
    }
    PostToAllTasks(new RvTaskMessage(RV_TMES_LOGOUT_REQUEST, CH_CHANGE_MODE, kEntry.m_iIndex));
    pendingChannel = kEntry.m_iIndex;
    SetChangeButton(false);
    SetChangeLabel(TEXT_CANCEL);
}

// States 0 and 1 mark the active column as descending or ascending, 2 and 3 do the same for the
// inactive one. When sorting by load ascending with channel ascending remembered, the channel
// header gets 3 and the load header 1.
void RvInterfaceChannelTask::ShowHeaderStates() const
{
    const int32_t aiStates[2] = {
        sortByLoad ? (idAscending ? 3 : 2) : (idAscending ? 1 : 0),
        sortByLoad ? (loadAscending ? 1 : 0) : (loadAscending ? 3 : 2),
    };
    for (int32_t iColumn = 0; iColumn < 2; ++iColumn) {
        KvUI_IconEventData* pkData = new KvUI_IconEventData();
        pkData->SetLayerImageId(aiStates[iColumn]);
        ApplyChannelEvent(CH_EVENT_ICON, GCD(tableWindow, CH_KIND_HEADER, iColumn), pkData);
    }
}

void RvInterfaceChannelTask::SortAndFill()
{
    const bool bLoad = sortByLoad;
    const bool bAscending = sortByLoad ? loadAscending : idAscending;
    // Both directions use a strict comparison, as std::sort requires; an "or equal" test would
    // break its ordering rule. Entries with equal keys may come out in any order.
    std::sort(channels.begin(), channels.end(), [=](const RvTaskMessage219::Entry& a, const RvTaskMessage219::Entry& b) {
        const int32_t iA = bLoad ? LoadOf(a) : a.m_iIndex;
        const int32_t iB = bLoad ? LoadOf(b) : b.m_iIndex;
        return bAscending ? iA < iB : iA > iB;
    });
    // After sorting, the old row number could stand for a different channel, and a second click on
    // it would ask for that one.
    selectedRow = -1;
    FillTable();
    RefreshChangeButton();
}

void RvInterfaceChannelTask::FillTable() const
{
    for (size_t i = 0; i < channels.size(); ++i) {
        const RvTaskMessage219::Entry& kEntry = channels[i];
        const int32_t iRow = static_cast<int32_t>(i);
        const bool bCurrent = kEntry.m_iIndex == currentChannel;
        const bool bFull = LoadOf(kEntry) >= FULL_LOAD;
        // The current channel's colour wins when that channel is also full. For a channel that is
        // neither, the value is computed but not applied.
        const uint32_t uiColor = bCurrent ? CURRENT_CHANNEL_COLOR : FULL_CHANNEL_COLOR;
        SetChannelCellText(tableWindow, iRow, 0, kEntry.m_kName.c_str(), uiColor, bCurrent || bFull);
        SetChannelCellText(tableWindow, iRow, 1, GetMessage(LoadTextId(LoadOf(kEntry))), uiColor, bCurrent || bFull);
    }
}

// The upper bounds are inclusive: 24 reads as low, 25 as normal, 40 as busy and 99 as full. The
// change itself is refused only from FULL_LOAD on.
int32_t RvInterfaceChannelTask::LoadTextId(int8_t cLoad)
{
    if (cLoad <= 24)
        return TEXT_LOW;
    if (cLoad <= 39)
        return TEXT_NORMAL;
    if (cLoad <= 98)
        return TEXT_BUSY;
    return TEXT_FULL;
}

void RvInterfaceChannelTask::SetRowCount(int32_t iCount) const
{
    KvUI_GFCManager::PostTableEvent(GCD(tableWindow, CH_KIND_TABLE), 4, CH_ROWS, iCount, 1);
}

// The pending channel is deliberately not excluded: selecting its row enables the button, which
// then carries the cancel label.
bool RvInterfaceChannelTask::IsChangeButtonUsable() const
{
    if (!changeAllowed || !IsRowValid(selectedRow))
        return false;
    const RvTaskMessage219::Entry& kEntry = channels[selectedRow];
    return kEntry.m_iIndex != currentChannel && LoadOf(kEntry) < FULL_LOAD;
}

void RvInterfaceChannelTask::RefreshChangeButton() const
{
    SetChangeButton(IsChangeButtonUsable());
}

void RvInterfaceChannelTask::SetChangeButton(bool bUsable) const
{
    KvUI_ControlEventData* pkData = new KvUI_ControlEventData();
    pkData->m_uiFlags = KvUI_ControlEventData::FLAG_ENABLED;
    pkData->m_ucEnabled = bUsable ? 1 : 0;
    ApplyChannelEvent(CH_EVENT_CONTROL, GCD(tableWindow, CH_KIND_BUTTON, 0, CH_BUTTON_CHANGE), pkData);
}

void RvInterfaceChannelTask::SetChangeLabel(int32_t iTextId) const
{
    const GString kText = KvUI_Utf8ToBoundedText(GetMessage(iTextId), CH_TEXT_UNITS);
    KvUI_ButtonEventData* pkData = new KvUI_ButtonEventData();
    pkData->SetCaption(kText.GetBuffer() ? std::u16string(kText.GetBuffer()) : std::u16string());
    ApplyChannelEvent(CH_EVENT_BUTTON, GCD(tableWindow, CH_KIND_BUTTON, 0, CH_BUTTON_CHANGE), pkData);
}
