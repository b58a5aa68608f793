/*
 * Shows system messages one at a time and tells each requester when its message is acknowledged.
 * The first message comes from the constructor, and requests arriving while the task lives wait in
 * a queue that OnAcknowledged works through in order. Unless a message asks to keep the windows,
 * ShowMessage hides the rest of the interface and closes a set of confirmation windows, and the
 * acknowledgement or the destructor undoes this. With the queue empty, the task asks the process
 * manager to end it.
 */
#include "client/tasks/RvInterfaceSystemMsgTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"
#include "client/app/RvGameExitTask.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"

// The variable exists for its initialiser, which registers the task type with its factory at
// program start; nothing reads it.
[[maybe_unused]] static const bool g_bSystemMsgTaskListed = RvInterfaceTaskList::Add(
    RvInterfaceSystemMsgTask::TYPE_ID, "RvInterfaceSystemMsgTask", &RvInterfaceSystemMsgTask::Create);

namespace {

constexpr int32_t CROWDING_WINDOWS[] = {
    RV_WINDOW_CLAN_CONFIRM,    RV_WINDOW_CLAN_CONFIRM_EDIT, RV_WINDOW_EXPERT_CONFIRM, RV_WINDOW_NEW_TRADE_CONFIRM,
    RV_WINDOW_PRESENT_CONFIRM, RV_WINDOW_PROMOTION_CODE,    RV_WINDOW_STATUS_UP,      RV_WINDOW_TICKET_EXCNG_CONFIRM};

// These windows are closed for a message like the rest of the list but are not opened again
// afterwards.
bool StaysClosed(int32_t iWindowId)
{
    return iWindowId == RV_WINDOW_STATUS_UP || iWindowId == RV_WINDOW_CLAN_CONFIRM_EDIT ||
           iWindowId == RV_WINDOW_TICKET_EXCNG_CONFIRM;
}

RvTaskManager* SystemMsgManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

} // namespace

RvInterfaceSystemMsgTask::RvInterfaceSystemMsgTask(int32_t iRequesterType, const char* pcText, int32_t iKind,
                                                   uint8_t ucKeepWindows)
    : requesterType(iRequesterType), text(pcText ? pcText : ""), kind(iKind), keepWindows(ucKeepWindows != 0)
{
    SetTypeId(TYPE_ID);
}

// Covers an end without acknowledgement. The windows are brought back only if they are still
// hidden, so an acknowledgement that has already done so is not repeated.
RvInterfaceSystemMsgTask::~RvInterfaceSystemMsgTask()
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
    if (pkWindow)
        pkWindow->Close(nullptr);
    if (!keepWindows && KvUI_GFCManager::IsAllWindowsHidden()) {
        SetKeepVisible(false);
        KvUI_GFCManager::SetAllWindowsHidden(false);
        ClearCrowdingWindows(false);
    }
}

// Returns null for a request of another message class, since the text, requester and flag exist
// only in the text request.
RvTask* RvInterfaceSystemMsgTask::Create(const RvTaskMessage* pkRequest)
{
    const RvProcRequestTextMessage* pkText = dynamic_cast<const RvProcRequestTextMessage*>(pkRequest);
    if (!pkText)
        return nullptr;
    return new RvInterfaceSystemMsgTask(pkText->GetRequester(), pkText->GetText(), pkText->GetKind(),
                                        pkText->GetFlag());
}

bool RvInterfaceSystemMsgTask::Initialize()
{
    ShowWindow();
    if (RvTaskManager* pkManager = SystemMsgManager(*this))
        pkManager->PostMessage(new RvTaskMessage(SCREEN_GIVES_WAY, 0, 0));
    return true;
}

bool RvInterfaceSystemMsgTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    // The request that created the task has already been taken in by Create; further ones for this
    // interface are queued, not shown over the current message.
    if (pkMessage->GetCode() == REQUEST && pkMessage->GetParam1() == INTERFACE_NUMBER)
        Enqueue(*pkMessage);
    else if (pkMessage->GetCode() == BUTTON)
        OnAcknowledged(*pkMessage);
    return true;
}

bool RvInterfaceSystemMsgTask::ShowWindow()
{
    messageWindow = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!messageWindow)
        messageWindow = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(messageWindow)) {
        pkWindow->OnRestore(nullptr, nullptr);
        // A window that cannot take the message is closed again rather than left open without its
        // text.
        if (!ShowMessage())
            pkWindow->Close(nullptr);
    }
    // A system message replaces a pending exit question.
    RvTaskManager* pkManager = SystemMsgManager(*this);
    if (RvGameExitTask* pkExit =
            pkManager ? dynamic_cast<RvGameExitTask*>(pkManager->FindTask(GAME_EXIT_TYPE)) : nullptr) {
        pkExit->ClearRequest();
        pkExit->CloseExitDialog();
    }
    return true;
}

bool RvInterfaceSystemMsgTask::CloseWindow()
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID)))
        pkWindow->Close(nullptr);
    return true;
}

bool RvInterfaceSystemMsgTask::ShowMessage()
{
    RvUI_Window_SystemMsg* pkWindow = KvUI_Cast<RvUI_Window_SystemMsg>(KvUI_GFCManager::GetCtrl(messageWindow));
    if (!messageWindow || !pkWindow)
        return false;
    pkWindow->SetMessage(text.c_str(), kind);
    if (!keepWindows) {
        // The message window is exempted before everything is hidden, so that it stays visible
        // itself.
        SetKeepVisible(true);
        ClearCrowdingWindows(true);
        KvUI_GFCManager::SetAllWindowsHidden(true);
    }
    return true;
}

// Reacts to button value 0 alone. The answer goes out and the windows return while requesterType
// and keepWindows still describe the acknowledged message; the next entry overwrites both.
bool RvInterfaceSystemMsgTask::OnAcknowledged(const RvTaskMessage& kMessage)
{
    if (kMessage.GetParam1() != 0)
        return true;
    PostToTaskType(new RvTaskMessage(ACKNOWLEDGED, 0, 0), requesterType);
    if (!keepWindows) {
        if (!KvUI_GFCManager::GetCtrl(messageWindow))
            return false;
        SetKeepVisible(false);
        KvUI_GFCManager::SetAllWindowsHidden(false);
        ClearCrowdingWindows(false);
    }
    if (queue.empty()) {
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return true;
    }
    // A copy, because pop_front destroys the element that front refers to.
    const SystemMessageEntry kNext = queue.front();
    queue.pop_front();
    requesterType = kNext.requesterType;
    text = kNext.text;
    kind = kNext.kind;
    keepWindows = kNext.keepWindows != 0;
    // A next message that does not keep the windows hides them again, so the windows restored just
    // above are recorded afresh.
    ShowMessage();
    return true;
}

// Entries are added at the back and taken from the front, so messages appear in order of arrival.
// A request of another class or without text is dropped.
bool RvInterfaceSystemMsgTask::Enqueue(const RvTaskMessage& kRequest)
{
    const RvProcRequestTextMessage* pkText = dynamic_cast<const RvProcRequestTextMessage*>(&kRequest);
    if (!pkText || !pkText->GetText())
        return false;
    queue.push_back(
        SystemMessageEntry{pkText->GetRequester(), pkText->GetText(), pkText->GetKind(), pkText->GetFlag()});
    return true;
}

void RvInterfaceSystemMsgTask::SetKeepVisible(bool bKeep)
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(messageWindow))
        pkWindow->m_ucExemptFromHideA = bKeep ? 1 : 0;
}

// Hiding records which listed windows were open, and restoring opens just those, minus the ones
// StaysClosed names. If the clan confirmation and the status window were both open, only the clan
// confirmation returns.
void RvInterfaceSystemMsgTask::ClearCrowdingWindows(bool bHide)
{
    if (bHide) {
        // Starts a new record, so that windows noted for an earlier message are not reopened after
        // this one.
        hiddenWindows.clear();
        for (int32_t iId : CROWDING_WINDOWS) {
            KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iId));
            if (pkWindow && pkWindow->IsOpen()) {
                pkWindow->Close(nullptr);
                hiddenWindows.insert(iId);
            }
        }
        return;
    }
    for (int32_t iId : CROWDING_WINDOWS) {
        if (StaysClosed(iId) || !hiddenWindows.count(iId))
            continue;
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iId)))
            pkWindow->OnRestore(nullptr, nullptr);
    }
}
