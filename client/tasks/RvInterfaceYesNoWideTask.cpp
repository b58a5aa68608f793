/*
 * Runs a series of yes/no questions through one shared window. A dialog request becomes the
 * current question in the constructor or waits in m_kQueue. Update shows the current one when its
 * time comes, and RecvMsg takes the player's answer, posts it under the question's reply code and
 * moves on. m_bDeferred, m_fShowTime, m_bTextSent and m_bAwaiting together say how far the current
 * question has got. When no question is left the task asks the process manager to end it, and the
 * destructor closes the window and lifts the pause.
 */
#include "client/tasks/RvInterfaceYesNoWideTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo_WideVer.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvUnitData.h"

[[maybe_unused]] static const bool g_bYesNoWideTaskListed = RvInterfaceTaskList::Add(
    RvInterfaceYesNoWideTask::TYPE_ID, "RvInterfaceYesNoWideTask", &RvInterfaceYesNoWideTask::Create);

namespace {

constexpr int32_t BLOCKING_WINDOWS[] = {RV_WINDOW_CLAN_CONFIRM, RV_WINDOW_TICKET_EXCNG_CONFIRM};
constexpr int32_t PAUSED_TYPES[] = {19, 25, 64};

// Falls back on the global manager while the task has none of its own; callers still have to check
// for null.
RvTaskManager* WideManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

KvUI_WindowCtrl* WindowOfId(int32_t iWindowId)
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    return iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
}

} // namespace

RvInterfaceYesNoWideTask::RvInterfaceYesNoWideTask(const RvTaskMessage& kRequest)
{
    SetTypeId(TYPE_ID);
    Request kFirst;
    if (ReadRequest(kRequest, kFirst))
        MakeCurrent(kFirst);
}

RvInterfaceYesNoWideTask::~RvInterfaceYesNoWideTask()
{
    // MoveOn leaves the window open when no question follows, so the last one is closed here. The
    // resume below does nothing unless the pause is still on.
    if (KvUI_WindowCtrl* pkWindow = WindowOfId(WINDOW_ID))
        pkWindow->Close(nullptr);
    SetPauseState(false);
}

RvTask* RvInterfaceYesNoWideTask::Create(const RvTaskMessage* pkRequest)
{
    return dynamic_cast<const RvDialogRequestMessage*>(pkRequest) ? new RvInterfaceYesNoWideTask(*pkRequest) : nullptr;
}

bool RvInterfaceYesNoWideTask::ReadRequest(const RvTaskMessage& kMessage, Request& kOut)
{
    const RvDialogRequestMessage* pkDialog = dynamic_cast<const RvDialogRequestMessage*>(&kMessage);
    if (!pkDialog)
        return false;
    kOut.style = pkDialog->GetFirstValue();
    kOut.replyCode = pkDialog->GetSecondValue();
    kOut.text = pkDialog->GetText(0);
    kOut.optionA = pkDialog->GetFlag1();
    kOut.optionB = pkDialog->GetFlag2();
    return true;
}

void RvInterfaceYesNoWideTask::MakeCurrent(const Request& kRequest)
{
    m_kWindowParameter.style = kRequest.style;
    m_kWindowParameter.optionA = kRequest.optionA;
    m_kWindowParameter.optionB = kRequest.optionB;
    m_iReplyCode = kRequest.replyCode;
    Utf8ToWide(m_acText, kRequest.text.c_str());
}

// A waiting question with the same reply code is replaced and the new one goes to the back. The
// current question is not compared.
void RvInterfaceYesNoWideTask::Queue(const Request& kRequest)
{
    m_kQueue.remove_if([&](const Request& kQueued) { return kQueued.replyCode == kRequest.replyCode; });
    m_kQueue.push_back(kRequest);
}

bool RvInterfaceYesNoWideTask::BlockingWindowOpen() const
{
    for (int32_t iId : BLOCKING_WINDOWS) {
        const KvUI_WindowCtrl* pkWindow = WindowOfId(iId);
        const int32_t iState = pkWindow ? pkWindow->GetState() : 0;
        // States 1 to 3 count as open; a missing window is given state 0 and does not block.
        if (iState >= 1 && iState <= 3)
            return true;
    }
    return false;
}

// Judges the current question, since it reads optionA from m_kWindowParameter. State 6 declines
// whatever the options are; a playing event declines only while optionA is 0.
bool RvInterfaceYesNoWideTask::MustDecline() const
{
    RvTaskManager* pkManager = WideManager(*this);
    if (!pkManager)
        return false;
    const RvPlayerInfo* pkInfo = dynamic_cast<const RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID));
    const RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
    if (pkStatus && pkStatus->m_state == 6)
        return true;
    if (m_kWindowParameter.optionA != 0)
        return false;
    const RvEventPlayAccess* pkEvents =
        dynamic_cast<const RvEventPlayAccess*>(pkManager->FindTask(RvEventPlayAccess::TYPE_ID));
    return pkEvents && pkEvents->IsPlaying();
}

void RvInterfaceYesNoWideTask::SendText()
{
    KvUI_GameEvent* pkEvent = new KvUI_GameEvent(TEXT_EVENT, 0);
    pkEvent->m_kText = GString(m_acText);
    // At once: see the dialog base's fill events.
    KvUI_GFCManager::PostEventMessage(pkEvent, true);
    // Tells the next Update to open the window; the text has to be in place before OpenCentered.
    m_bTextSent = true;
}

void RvInterfaceYesNoWideTask::ShowCurrent()
{
    m_iWindow = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (m_iWindow) {
        if (const KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(m_iWindow);
            pkWindow && pkWindow->GetState() != 1)
            SendText();
        return;
    }
    m_iWindow = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, &m_kWindowParameter.style, nullptr, true);
    if (m_iWindow)
        SendText();
}

bool RvInterfaceYesNoWideTask::Initialize()
{
    if (BlockingWindowOpen()) {
        m_bDeferred = true;
        // The task starts although nothing is shown yet; Update takes over the waiting.
        return true;
    }
    ShowCurrent();
    return true;
}

bool RvInterfaceYesNoWideTask::Update()
{
    const float fNow = GetTaskTime();
    if (m_bDeferred) {
        if (!BlockingWindowOpen()) {
            m_bDeferred = false;
            m_fShowTime = fNow + NEXT_DELAY;
        }
        // While deferred nothing else runs, neither the decline check nor the showing. Once the
        // blocking window is gone the question is scheduled NEXT_DELAY ahead, so it appears in a
        // later Update.
        return true;
    }
    // Answer either reschedules to a later time or sets m_fShowTime to -1, so the next question
    // does not open in the same pass.
    if (m_bAwaiting && MustDecline())
        Answer(1);
    if (m_bTextSent) {
        m_bTextSent = false;
        if (RvUI_Window_YesNo_WideVer* pkWindow = KvUI_Cast<RvUI_Window_YesNo_WideVer>(
                KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID))))
            pkWindow->OpenCentered(m_kWindowParameter.optionA || m_kWindowParameter.optionB ? 1 : 0, nullptr, nullptr);
        // Set for each question as it opens, so a question without optionB lifts the pause left by
        // the one before it.
        SetPauseState(m_kWindowParameter.optionB != 0);
    }
    // A negative m_fShowTime means that nothing is scheduled. Answers count again from here on; in
    // the gap between two questions m_bAwaiting is false, so a late answer to the old one is not
    // taken for the next.
    if (m_fShowTime >= 0.0f && fNow >= m_fShowTime) {
        m_bAwaiting = true;
        ShowCurrent();
        m_fShowTime = -1.0f;
    }
    return true;
}

bool RvInterfaceYesNoWideTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode == REQUEST && pkMessage->GetParam1() == INTERFACE_NUMBER) {
        Request kRequest;
        if (ReadRequest(*pkMessage, kRequest))
            Queue(kRequest);
    } else if (uiCode == ANSWER && m_bAwaiting) {
        Answer(pkMessage->GetParam1());
    } else if (uiCode == WITHDRAW && pkMessage->GetParam1() == TYPE_ID) {
        const int32_t iCode = pkMessage->GetParam2();
        // m_iReplyCode keeps its value after an answer, so the flags are needed to tell whether
        // that question is still live. A withdrawn question gets no answer posted.
        if (iCode == m_iReplyCode && (m_bAwaiting || m_fShowTime >= 0.0f || m_bDeferred)) {
            m_bAwaiting = false;
            MoveOn();
        } else {
            m_kQueue.remove_if([&](const Request& kQueued) { return kQueued.replyCode == iCode; });
        }
    }
    return true;
}

void RvInterfaceYesNoWideTask::PostAnswer(int32_t iReplyCode, int32_t iAnswer)
{
    // The reply code becomes the message code itself, with the answer as first parameter.
    if (RvTaskManager* pkManager = WideManager(*this))
        pkManager->PostMessage(new RvTaskMessage(static_cast<uint32_t>(iReplyCode), iAnswer, 0));
}

void RvInterfaceYesNoWideTask::Answer(int32_t iAnswer)
{
    // Must come before MoveOn, which overwrites m_iReplyCode with that of the next question.
    PostAnswer(m_iReplyCode, iAnswer);
    m_bAwaiting = false;
    MoveOn();
}

void RvInterfaceYesNoWideTask::MoveOn()
{
    if (TakeNext()) {
        m_fShowTime = GetTaskTime() + NEXT_DELAY;
        if (KvUI_WindowCtrl* pkWindow = WindowOfId(WINDOW_ID))
            pkWindow->Close(nullptr);
        return;
    }
    m_fShowTime = -1.0f;
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceYesNoWideTask::TakeNext()
{
    while (!m_kQueue.empty()) {
        // Copied, because pop_front destroys the queued entry.
        const Request kNext = m_kQueue.front();
        m_kQueue.pop_front();
        // Must precede MustDecline and PostAnswer, which work on the current question. Declined
        // entries are answered and dropped until one can be shown or the queue is empty.
        MakeCurrent(kNext);
        if (!MustDecline())
            return true;
        PostAnswer(m_iReplyCode, 1);
    }
    return false;
}

void RvInterfaceYesNoWideTask::SetPauseState(bool bPaused)
{
    // Sends the messages only on a change, so each pause is matched by one resume.
    if (bPaused == m_bPaused)
        return;
    for (int32_t iType : PAUSED_TYPES)
        PostToTaskType(new RvTaskMessage(bPaused ? RV_TMES_PAUSE_PROCESS : RV_TMES_RESUME_PROCESS, iType, 0),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
    m_bPaused = bPaused;
}
