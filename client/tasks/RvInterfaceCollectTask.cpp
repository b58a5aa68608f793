/*
 * Runs one gathering mini-game: it requests the start for a pick id and key, opens the collect
 * window once the reply agrees, turns the player's press or a timeout into an answer byte, and
 * then ends itself. Messages arrive in RecvMsg, while Update polls the rest: the start deadline,
 * the window's state, the units' condition and a playing event. Both steer by the shared flags
 * word, which records what was posted and what was already handled. Stop only posts a stop
 * request; End asks the process manager to end the task, and from then on RecvMsg and Update do
 * nothing.
 */
#include "client/tasks/RvInterfaceCollectTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceSystemNoticeTask.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Collect.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkipNonvisualTask.h"
#include "client/game/records/RvCollectRequestMessage.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitData.h"

#include <windows.h>

#include <cstdlib>

RV_INTERFACE_TASK(RvInterfaceCollectTask);

namespace {
constexpr uint32_t COLLECT_END_PROCESS = RV_TMES_END_PROCESS;
constexpr int32_t COLLECT_TRADE_TASK = RV_TASK_TYPE_INTERFACE_TRADE;
constexpr int32_t COLLECT_CLAN_EDIT_TASK = RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM_EDIT;
// Length of the track on which ZoneStart places the hit zone, in the same unit as the zone width.
constexpr int32_t COLLECT_TRACK = 500;
// The gathering requests (pick id, key) and the server's replies (pick id, key, result code).
// The reply codes of the questions another player's request asks, by which such a question is withdrawn: a request
// by name, a party invitation, a trade request and a clan offer.
constexpr int32_t COLLECT_QUESTION_NAMED_REQUEST = 914;
constexpr int32_t COLLECT_QUESTION_PARTY_INVITATION = 915;
constexpr int32_t COLLECT_QUESTION_TRADE_REQUEST = 917;
constexpr int32_t COLLECT_QUESTION_CLAN_OFFER = 918;
// Posted for a sent trade request, a received one and a running trade alike.
constexpr uint32_t COLLECT_CANCEL_TRADE_REQUEST = 384;
// The stop request must repeat the pick id and key of the start request; the three replies below
// are read through RvGatherResultMessage and ignored when they come as another type.
constexpr uint32_t COLLECT_START_REQUEST = 772;
constexpr uint32_t COLLECT_STOP_REQUEST = 774;
constexpr uint32_t COLLECT_START_REPLY = RV_TMES_COLLECT_START_REPLY;
constexpr uint32_t COLLECT_ANSWER_ACKNOWLEDGED = RV_TMES_COLLECT_ANSWER_ACKNOWLEDGED;
constexpr uint32_t COLLECT_FINISHED = RV_TMES_COLLECT_FINISHED;

RvPlayerInfo* CollectPlayer()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

// One test for both the own unit and the partner, so that OwnUnitCannotAct holds them to the same
// states.
bool CollectStopsOn(const RvUnitStatus& kStatus)
{
    return kStatus.m_state == 1 || kStatus.m_state == 4 || kStatus.m_state == 6 || kStatus.m_actionState == 5;
}

} // namespace

// Pauses the partner AI task, if there is one, for the life of this task; the destructor resumes
// it, so the two must stay paired.
RvInterfaceCollectTask::RvInterfaceCollectTask(int32_t iPickId, int8_t cKey, int8_t cColorKind, uint8_t ucTimeLimit,
                                               uint8_t ucSweepTime, uint16_t usZoneWidth)
    : pickId(iPickId), key(cKey), colorKind(cColorKind), timeLimit(ucTimeLimit), sweepTime(ucSweepTime),
      zoneWidth(usZoneWidth)
{
    SetName("RvInterfaceCollectTask");
    SetTypeId(TYPE_ID);
    if (RvTask* pkPartnerAi = RvFindTask<RvTask>(PARTNER_AI_TYPE))
        pkPartnerAi->SetPause(true);
}

// Delegates first, so the name, type id and partner pause are set on this path too. A null request
// or one of another type leaves all six values at 0.
RvInterfaceCollectTask::RvInterfaceCollectTask(const RvTaskMessage* pkRequest)
    : RvInterfaceCollectTask(0, 0, 0, 0, 0, 0)
{
    if (const RvCollectRequestMessage* pkCollect = dynamic_cast<const RvCollectRequestMessage*>(pkRequest)) {
        pickId = pkCollect->GetTargetUnitId();
        key = static_cast<int8_t>(pkCollect->GetSubId());
        colorKind = static_cast<int8_t>(pkCollect->GetPickByte(0));
        timeLimit = pkCollect->GetPickByte(1);
        sweepTime = pkCollect->GetPickByte(2);
        zoneWidth = static_cast<uint16_t>(pkCollect->GetValue());
    }
}

RvInterfaceCollectTask::~RvInterfaceCollectTask()
{
    // The id is given back only if OnStartReply managed to open it; a task that never got as far
    // as its window has nothing to release.
    if (interfaceIdOpen)
        if (RvSkipNonvisualTask* pkModes = RvFindTask<RvSkipNonvisualTask>(RvSkipNonvisualTask::TYPE_ID))
            pkModes->CloseWindowId(INTERFACE_ID);
    // Looks the window up by its id instead of using windowHandle, so a window already gone is
    // simply not found.
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID)))
        pkWindow->Close(nullptr);
    windowHandle = 0;
    if (RvTask* pkPartnerAi = RvFindTask<RvTask>(PARTNER_AI_TYPE))
        pkPartnerAi->SetPause(false);
}

RvUI_Window_Collect* RvInterfaceCollectTask::Window() const
{
    return KvUI_Cast<RvUI_Window_Collect>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID)));
}

// Picks a random start that keeps the whole zone on the track: width 120 gives a range of 380, so
// starts 0 to 379 and an end of 499 at most. A width of 500 or more returns early, because a range
// of 0 would divide by zero; width 520 yields -20.
int32_t RvInterfaceCollectTask::ZoneStart(uint16_t usZoneWidth)
{
    if (usZoneWidth >= COLLECT_TRACK)
        return COLLECT_TRACK - usZoneWidth;
    const int32_t iRange = COLLECT_TRACK - usZoneWidth; // draws 0 to range - 1
    return rand() % iRange;
}

// The answer byte encodes hit or miss: a hit sends the remainder of pick id by key, a miss a value
// that is sure to differ. Pick id 1234 with key 100 gives 34 for a hit.
uint8_t RvInterfaceCollectTask::AnswerFor(int32_t iPickId, int8_t cKey, bool bHit)
{
    // A key of 0 has no remainder: the pick id itself stands in for it.
    uint8_t ucAnswer = static_cast<uint8_t>(cKey != 0 ? iPickId % cKey : iPickId);
    // Subtracting 1 to 100 can never come back to the same byte, since a byte wraps only at 256:
    // 34 less 50 becomes 240.
    if (!bHit)
        ucAnswer = static_cast<uint8_t>(ucAnswer - (rand() % 100 + 1));
    return ucAnswer;
}

bool RvInterfaceCollectTask::Initialize()
{
    PostToAllTasks(new RvTaskMessage(COLLECT_START_REQUEST, pickId, key));
    flags |= WAITING_START;
    // Without the game system no deadline is set here, and Update does not test one either while
    // that task is missing.
    if (const RvGameSystem* pkSystem = RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID))
        startDeadline = pkSystem->GetElapsedSinceSync() + START_TIMEOUT_MS;
    return true;
}

// Only the first call posts; the task object lives on until the process manager acts, so later
// calls have to be harmless.
void RvInterfaceCollectTask::End()
{
    if (ended)
        return;
    ended = true;
    PostToTaskType(new RvTaskMessage(COLLECT_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Shows at most one failure text per task, whichever reply brings it first. Results -4, -3 and 1
// have their own texts; other values fall back to 962.
void RvInterfaceCollectTask::ShowFailure(int32_t iResult)
{
    if (flags & FAILURE_SHOWN)
        return;
    flags |= FAILURE_SHOWN;
    const int32_t iText = iResult == -4 ? 963 : iResult == -3 ? 964 : iResult == 1 ? 961 : 962;
    RvCoomon::OutputSystemMessage(iText, nullptr, nullptr, 0);
}

// Repeated calls post nothing until a finished reply clears STOP_REQUESTED, which lets Update call
// this on every pass while an event plays. The task itself keeps running.
void RvInterfaceCollectTask::Stop()
{
    if (flags & STOP_REQUESTED)
        return;
    PostToAllTasks(new RvTaskMessage(COLLECT_STOP_REQUEST, pickId, key));
    flags |= STOP_POSTED | STOP_REQUESTED;
}

void RvInterfaceCollectTask::OnStartReply(int32_t iPickId, int8_t cKey, int32_t iResult)
{
    if (iResult != 0) {
        End();
        ShowFailure(iResult);
    } else if (iPickId == pickId && cKey == key) {
        windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
        if (!windowHandle)
            windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
        KvUI_WindowCtrl* pkBase = windowHandle ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr;
        bool bStarted = pkBase && pkBase->OnRestore(nullptr, nullptr);
        RvUI_Window_Collect* pkWindow = Window();
        // Each step runs only if the one before succeeded, so Start is never called on a window
        // that could not be created or restored.
        bStarted =
            bStarted && pkWindow &&
            pkWindow->Start(colorKind, timeLimit, static_cast<float>(sweepTime), ZoneStart(zoneWidth), zoneWidth);
        if (!bStarted) {
            // Returns with WAITING_START still set, so the start deadline in Update can end the
            // task if no finished reply does.
            Stop();
            return;
        }
        gameStarted = true;
        if (RvSkipNonvisualTask* pkModes = RvFindTask<RvSkipNonvisualTask>(RvSkipNonvisualTask::TYPE_ID))
            interfaceIdOpen = pkModes->OpenWindowId(INTERFACE_ID);
    }
    flags &= ~static_cast<uint32_t>(WAITING_START);
}

// A timeout counts as a miss without asking the window, and so does a missing window. The cast to
// a signed byte keeps the bits: 240 travels as -16.
void RvInterfaceCollectTask::Answer(bool bTimedOut)
{
    RvUI_Window_Collect* pkWindow = Window();
    hit = !bTimedOut && pkWindow && pkWindow->HitTest() ? 1 : 0;
    answer = AnswerFor(pickId, key, hit != 0);
    PostToAllTasks(new RvTaskMessage773(pickId, key, static_cast<int8_t>(answer)));
    flags |= ANSWER_SENT;
}

bool RvInterfaceCollectTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || ended)
        return true;
    const RvGatherResultMessage* pkResult = dynamic_cast<const RvGatherResultMessage*>(pkMessage);
    switch (pkMessage->GetCode()) {
    case COLLECT_START_REPLY:
        if (pkResult)
            OnStartReply(pkResult->m_unitId, pkResult->m_entryKey, pkResult->m_result);
        break;
    case COLLECT_ANSWER_ACKNOWLEDGED:
        if (!pkResult)
            break;
        if (pkResult->m_result != 0)
            ShowFailure(pkResult->m_result);
        else if (pkResult->m_unitId == pickId && pkResult->m_entryKey == key)
            RvCoomon::OutputSystemMessage(960, nullptr, nullptr, 0);
        flags &= ~static_cast<uint32_t>(ANSWER_SENT);
        // WATCHING makes Update end the task as soon as the own unit or its partner can no longer
        // act.
        flags |= ANSWER_ACKNOWLEDGED | WATCHING;
        break;
    case COLLECT_FINISHED:
        // After an acknowledged press this reply is ignored, because the window's own finished
        // state ends the task in Update. After a timed-out answer Update no longer polls the
        // window, so this reply has to end it.
        if (!pkResult || ((flags & ANSWER_ACKNOWLEDGED) && !(flags & TIMED_OUT_ANSWER)))
            break;
        if (pkResult->m_unitId == pickId && pkResult->m_entryKey == key)
            End();
        if (pkResult->m_result != 0)
            ShowFailure(pkResult->m_result);
        flags &= ~static_cast<uint32_t>(STOP_REQUESTED | STOP_POSTED);
        break;
    case RvTaskMessage956::CODE:
        if (pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == 4)
            Stop();
        break;
    case RvTaskMessage957::CODE:
        // The two flags together allow one answer: the acknowledgement clears ANSWER_SENT but sets
        // ANSWER_ACKNOWLEDGED in its place, so a second press stays blocked.
        if (pkMessage->GetParam1() == 0 && !(flags & ANSWER_SENT) && !(flags & ANSWER_ACKNOWLEDGED))
            Answer(false);
        break;
    default:
        break;
    }
    return true;
}

// A missing player or own status counts as unable to act, while a missing partner does not; the
// partner matters only with a status block and a unit id above 0.
bool RvInterfaceCollectTask::OwnUnitCannotAct() const
{
    RvPlayerInfo* pkPlayer = CollectPlayer();
    const RvUnitStatus* pkOwn = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkOwn || CollectStopsOn(*pkOwn))
        return true;
    const RvUnitStatus* pkPartner = pkPlayer->GetPartnerStatusBlock();
    return pkPartner && pkPlayer->GetPartnerUnitId() > 0 && CollectStopsOn(*pkPartner);
}

bool RvInterfaceCollectTask::Update()
{
    if (ended)
        return true;
    CancelPendingPlayerRequest();
    if ((flags & WATCHING) && OwnUnitCannotAct()) {
        End();
        return true;
    }
    if (flags & WAITING_START) {
        const RvGameSystem* pkSystem = RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID);
        if (!pkSystem)
            return true;
        if (pkSystem->GetElapsedSinceSync() >= startDeadline) {
            Stop();
            End();
            return true;
        }
    }
    if (gameStarted && !(flags & WINDOW_END_HANDLED))
        if (RvUI_Window_Collect* pkWindow = Window()) {
            const int32_t iState = pkWindow->GetGameState();
            if (iState == RvUI_Window_Collect::STATE_TIMED_OUT && !(flags & TIMED_OUT_ANSWER)) {
                Answer(true);
                // TIMED_OUT_ANSWER lets the finished reply through in RecvMsg, and
                // WINDOW_END_HANDLED stops the polling of the window.
                flags |= TIMED_OUT_ANSWER | WINDOW_END_HANDLED;
            } else if (iState == RvUI_Window_Collect::STATE_FINISHED) {
                End();
                flags |= WINDOW_END_HANDLED;
                return true;
            }
        }
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    if (pkEvents && pkEvents->IsPlaying())
        Stop();
    return true;
}

// Withdraws whatever request is pending between this player and another, with the messages that
// fit its stage, then prints one text and clears the state so the next update finds nothing to do.
void RvInterfaceCollectTask::CancelPendingPlayerRequest()
{
    RvPlayerInfo* pkPlayer = CollectPlayer();
    RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkData || !pkPlayer->GetPlayerStatus() || pkData->m_pendingRequestKind == 0)
        return;
    const char* pcName = pkData->m_pendingRequestName.c_str();
    const char* pcSecond = pkData->m_clanName.c_str();
    const RvInterfaceSystemNoticeTask* pkNotice =
        RvFindTask<RvInterfaceSystemNoticeTask>(RvInterfaceSystemNoticeTask::TYPE_ID);
    // The party and clan answers below need this id, so those two cases return without the notice
    // task and leave the state pending for a later update.
    const int32_t iNoticeObject = pkNotice ? pkNotice->requestId : 0;
    int32_t iText = 0;
    const char* pcText = nullptr;
    switch (pkData->m_pendingRequestKind) {
    case RvPlayerData::PENDING_FRIEND_TYPING:
        iText = 506;
        break;
    case RvPlayerData::PENDING_FRIEND_SENT:
        PostToAllTasks(new RvTaskMessage336(pcName));
        iText = 506;
        break;
    case RvPlayerData::PENDING_FRIEND_ASKED:
        // A request received from another player takes two steps: refuse it towards the sender,
        // then close the yes/no question, picked out by its reply code.
        PostToAllTasks(new RvTaskMessage337(pcName, -1));
        PostToTaskType(
            new RvTaskMessage(COLLECT_END_PROCESS, RV_TASK_TYPE_INTERFACE_YES_NO_WIDE, COLLECT_QUESTION_NAMED_REQUEST),
            RV_TASK_TYPE_INTERFACE_YES_NO_WIDE);
        iText = 506;
        break;
    case RvPlayerData::PENDING_UNIT_ARMED:
        iText = 605;
        break;
    case RvPlayerData::PENDING_UNIT_SENT:
        PostToAllTasks(new RvTaskMessage(COLLECT_CANCEL_TRADE_REQUEST));
        iText = 605;
        break;
    case RvPlayerData::PENDING_TRADE_ASKED:
        // The twin states withdraw their own question; this one's is asked with reply code 917.
        PostToAllTasks(new RvTaskMessage(COLLECT_CANCEL_TRADE_REQUEST));
        PostToTaskType(
            new RvTaskMessage(COLLECT_END_PROCESS, RV_TASK_TYPE_INTERFACE_YES_NO_WIDE, COLLECT_QUESTION_TRADE_REQUEST),
            RV_TASK_TYPE_INTERFACE_YES_NO_WIDE);
        iText = 607;
        break;
    case RvPlayerData::PENDING_TRADING:
        PostToAllTasks(new RvTaskMessage(COLLECT_CANCEL_TRADE_REQUEST));
        PostToTaskType(new RvTaskMessage(COLLECT_END_PROCESS, COLLECT_TRADE_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        iText = 607;
        break;
    case RvPlayerData::PENDING_PARTY_ARMED:
        iText = 457;
        break;
    case RvPlayerData::PENDING_PARTY_SENT:
        PostToAllTasks(new RvTaskMessage349(pcName, 0));
        iText = 457;
        break;
    case RvPlayerData::PENDING_PARTY_INVITED:
        if (!pkNotice)
            return;
        PostToAllTasks(new RvTaskMessage349(pcName, static_cast<uint32_t>(iNoticeObject)));
        PostToTaskType(new RvTaskMessage(COLLECT_END_PROCESS, RV_TASK_TYPE_INTERFACE_YES_NO_WIDE,
                                         COLLECT_QUESTION_PARTY_INVITATION),
                       RV_TASK_TYPE_INTERFACE_YES_NO_WIDE);
        iText = 473;
        break;
    case RvPlayerData::PENDING_CLAN_INVITE_TYPING:
        PostToTaskType(new RvTaskMessage(COLLECT_END_PROCESS, COLLECT_CLAN_EDIT_TASK, 0),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
        iText = 657;
        pcText = pcSecond;
        break;
    case RvPlayerData::PENDING_CLAN_INVITE_SENT:
        // The inviting side names its own clan and the invited player; the invited side below
        // passes the notice's request id and its own player name, with 1 instead of 0 as the
        // second value.
        PostToAllTasks(new RvTaskMessage478(pkData->m_clanId, 0, -1, pcName, -1));
        iText = 657;
        pcText = pcSecond;
        break;
    case RvPlayerData::PENDING_CLAN_INVITED:
        if (!pkNotice)
            return;
        PostToAllTasks(new RvTaskMessage478(iNoticeObject, 1, -1, pkPlayer->GetPlayerName(), -1));
        PostToTaskType(
            new RvTaskMessage(COLLECT_END_PROCESS, RV_TASK_TYPE_INTERFACE_YES_NO_WIDE, COLLECT_QUESTION_CLAN_OFFER),
            RV_TASK_TYPE_INTERFACE_YES_NO_WIDE);
        iText = 657;
        pcText = pcSecond;
        break;
    default:
        return; // 11 to 13 and the states of other features stay as they are
    }
    // Only text 657 takes an insert, the clan name; the other texts are printed without one.
    RvCoomon::OutputSystemMessage(iText, iText == 657 ? pcText : nullptr, nullptr, 0);
    pkData->m_pendingRequestKind = 0;
}
