/*
 * Counts a time limit down against the server clock and shows it in two windows. RecvMsg notes
 * zone changes and the player's appearance as flags in state, which Update acts on later, while
 * end messages and answers take effect on arrival unless the end is deferred. In Update, ClockStep
 * works out the remaining time and ShowRemaining draws it. ShowText opens the text band and
 * MessageDone closes it again, and the flags that ShowText left decide whether that ends the task,
 * freezes the timer or changes nothing more.
 */
#include "client/tasks/RvInterfaceTimeLimitTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Countdown.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TimeAttack.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvPlayerUpdateMessages.h"

#include <cmath>
#include <cstring>

RV_INTERFACE_TASK(RvInterfaceTimeLimitTask);

namespace {
constexpr uint32_t TIMELIMIT_OVER_REQUEST = 719; // to the network task: the time limit has run out

RvTaskManager* TimeLimitManager(const RvTask& kTask)
{
    // Falls back on the global manager for a task that has none of its own set.
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

template <class Task> Task* FindTimeLimitTask(const RvTask& kTask)
{
    RvTaskManager* pkManager = TimeLimitManager(kTask);
    return pkManager ? dynamic_cast<Task*>(pkManager->FindTask(Task::TYPE_ID)) : nullptr;
}

// The window of the id (found or created) and its object of the class; false when either is missing.
template <class Window> bool OpenTimeLimitWindow(int32_t iWindowId, int32_t& iHandle, Window*& pkWindow)
{
    iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    if (!iHandle)
        iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    pkWindow = iHandle ? KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
    return pkWindow != nullptr;
}

// The text cut at the bytes without splitting a UTF-8 character.
float StartTimeFromBits(int32_t iBits)
{
    float fTime = 0.0f;
    static_assert(sizeof(fTime) == sizeof(iBits));
    // The request carries the float's bit pattern in an integer, so the bytes are copied; a cast
    // would convert the number. The bits 0x42C80000 give 100.0 this way, while a cast would give
    // 1120403456.
    std::memcpy(&fTime, &iBits, sizeof(fTime));
    return fTime;
}

} // namespace

RvInterfaceTimeLimitTask::RvInterfaceTimeLimitTask(uint8_t ucLimitId, float fStartTime, uint8_t ucShowStart,
                                                   uint8_t ucAwaitEntry)
    : limitId(ucLimitId), startTime(fStartTime), showStart(ucShowStart), state(ucAwaitEntry ? awaitEntry : 0u)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvInterfaceTimeLimitTask::RvInterfaceTimeLimitTask(const RvTaskMessage* pkRequest)
    : RvInterfaceTimeLimitTask(0, 0.0f, 0, 0)
{
    // The cast yields null for a null request or one of another class, and the zeros from the
    // delegated constructor then stay.
    if (const RvProcRequestFlagsMessage* pkFlags = dynamic_cast<const RvProcRequestFlagsMessage*>(pkRequest)) {
        limitId = pkFlags->GetA();
        startTime = StartTimeFromBits(pkFlags->GetB());
        showStart = pkFlags->GetC();
        state = pkFlags->GetD() ? awaitEntry : 0u;
    }
}

RvInterfaceTimeLimitTask::~RvInterfaceTimeLimitTask()
{
    CloseCountdown();
    // The window is looked up again by its handle instead of going through timerCtrl, and a null
    // result is skipped.
    if (KvUI_WindowCtrl* pkTimer = timerWindow ? KvUI_GFCManager::GetWindowCtrl(timerWindow) : nullptr)
        pkTimer->Close(nullptr);
    timerWindow = 0;
    timerCtrl = nullptr;
}

const RvPlayerData* RvInterfaceTimeLimitTask::FindPlayerData() const
{
    const RvPlayerInfo* pkPlayer = FindTimeLimitTask<RvPlayerInfo>(*this);
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

bool RvInterfaceTimeLimitTask::ReadZoneStamp(int32_t& iStamp) const
{
    const RvPlayerInfo* pkPlayer = FindTimeLimitTask<RvPlayerInfo>(*this);
    if (!pkPlayer)
        return false;
    iStamp = pkPlayer->GetZoneStamp();
    return true;
}

bool RvInterfaceTimeLimitTask::ReadZoneKind(int32_t& iKind) const
{
    const RvFieldInfoTask* pkField = FindTimeLimitTask<RvFieldInfoTask>(*this);
    const RvZoneDataRecord* pkZone = pkField ? pkField->GetCurrentZoneRecord() : nullptr;
    if (!pkZone)
        return false;
    iKind = pkZone->Get<uint8_t>(RvZoneField::TYPE);
    return true;
}

bool RvInterfaceTimeLimitTask::ReadServerTime(float& fTime) const
{
    const RvGameSystem* pkSystem = FindTimeLimitTask<RvGameSystem>(*this);
    if (!pkSystem)
        return false;
    fTime = pkSystem->GetServerTime();
    return true;
}

bool RvInterfaceTimeLimitTask::ReadLimitRecord(int32_t iId, RvTimeLimitInfo& kInfo) const
{
    const RvGameInfoTask* pkInfo = FindTimeLimitTask<RvGameInfoTask>(*this);
    const RvTimeLimitDataRecord* pkRecord = pkInfo ? pkInfo->GetTimeLimitData(iId) : nullptr;
    if (!pkRecord)
        return false;
    ReadLimitFields(*pkRecord, kInfo);
    return true;
}

void RvInterfaceTimeLimitTask::ReadLimitFields(const RvTimeLimitDataRecord& kRecord, RvTimeLimitInfo& kInfo)
{
    kInfo.totalSeconds = kRecord.Get<uint16_t>(RECORD_TOTAL);
    kInfo.warnSeconds = kRecord.Get<uint16_t>(RECORD_WARN);
    for (int i = 0; i < RvTimeLimitInfo::TEXT_COUNT; ++i) {
        // Text i starts at 8 + 304 * i, so the four start at 8, 312, 616 and 920 and end at 1224,
        // where the chat flags begin. The substr keeps a text inside its own 304 bytes before it
        // is cut to 255.
        const std::string_view kText = kRecord.TextAt(RECORD_TEXTS + RECORD_TEXT_SIZE * i);
        kInfo.texts[i] = RvCoomon::CutUtf8(kText.substr(0, std::min(kText.size(), RECORD_TEXT_SIZE)), TEXT_BYTES);
        kInfo.chatFlags[i] = kRecord.Get<uint8_t>(RECORD_CHAT_FLAGS + i);
    }
}

void RvInterfaceTimeLimitTask::PostChat(const char* pcText)
{
    RvCoomon::PostChatText(pcText, 0);
}

void RvInterfaceTimeLimitTask::EndTask()
{
    if (RvTaskManager* pkManager = TimeLimitManager(*this))
        pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceTimeLimitTask::Initialize()
{
    return Prepare();
}

bool RvInterfaceTimeLimitTask::Prepare()
{
    hasRecord = ReadLimitRecord(limitId, record);
    if (!hasRecord)
        return false;
    // A working copy: the server's answer may replace it later, while the record keeps the table's
    // value.
    totalSeconds = record.totalSeconds;
    if (!OpenTimeLimitWindow(TIMER_WINDOW_ID, timerWindow, timerCtrl))
        return false;
    timerCtrl->OnRestore(nullptr, nullptr);
    if (!SetupTimer())
        return false;
    // While the entry is still awaited the start text is held back, and ZoneCheck shows it once
    // the player has appeared in the run's zone.
    if (!Has(awaitEntry | endShown | messageShown) && showStart)
        return ShowText(TEXT_START);
    return true;
}

bool RvInterfaceTimeLimitTask::SetupTimer()
{
    if (!timerCtrl || !FindPlayerData())
        return false;
    // Remembers the zone the limit was set up in, for ZoneCheck to compare with. If the stamp
    // cannot be read the member keeps its value, which is -1 for a new or restarted task.
    ReadZoneStamp(zoneStamp);
    timerCtrl->SetMode(timerMode);
    return true;
}

bool RvInterfaceTimeLimitTask::ShowText(int iKind)
{
    // The kind indexes the record's texts, its chat flags and FALLBACK_TEXTS, so it has to be
    // within 0 to 3.
    if (iKind < TEXT_START || iKind > TEXT_TIME_OVER || !hasRecord)
        return false;
    if (!OpenTimeLimitWindow(COUNTDOWN_WINDOW_ID, countdownWindow, countdownCtrl))
        return false;
    countdownCtrl->OnRestore(nullptr, nullptr);
    // Left set from an earlier text, this flag would make MessageDone return at once, and the new
    // text's band would stay open.
    Clear(messageClosed);
    std::string kText = record.texts[iKind];
    // An empty record text is replaced by the client text of its kind: an empty time-over text
    // (kind 3) becomes text 26202.
    if (kText.empty())
        kText = RvCoomon::CutUtf8(GetMessage(FALLBACK_TEXTS[iKind]), TEXT_BYTES);
    // MessageDone and OnInterfaceReset read these flags to decide what the closing of the band
    // means. The start text sets none of them, so its closing has no further effect.
    if (iKind == TEXT_WARNING) {
        Set(warningShown);
        Clear(timeOverShown);
    } else if (iKind == TEXT_TIME_OVER) {
        Set(timeOverShown);
        Clear(warningShown);
    } else if (iKind == TEXT_END) {
        Set(endShown);
        Clear(warningShown | timeOverShown);
    }
    countdownCtrl->SetText(kText.c_str());
    countdownCtrl->SetWarningSeconds(record.warnSeconds);
    if (record.chatFlags[iKind] & 1u)
        PostChat(kText.c_str());
    Set(messageShown);
    return true;
}

void RvInterfaceTimeLimitTask::CloseCountdown()
{
    if (KvUI_WindowCtrl* pkWindow = countdownWindow ? KvUI_GFCManager::GetWindowCtrl(countdownWindow) : nullptr)
        pkWindow->Close(nullptr);
    countdownWindow = 0;
    countdownCtrl = nullptr;
}

void RvInterfaceTimeLimitTask::ShowRemaining(int32_t iStyle)
{
    // Splits the time into whole seconds and milliseconds: 75.25 becomes 75 and 250.
    const float fWhole = std::trunc(remaining);
    const int32_t iWhole = static_cast<int32_t>(fWhole);
    const int32_t iMilliseconds = static_cast<int32_t>((remaining - fWhole) * 1000.0f);
    if (timerCtrl)
        timerCtrl->SetRemaining(iWhole, iMilliseconds, iStyle);
    if (Has(messageShown) && countdownCtrl)
        countdownCtrl->SetRemaining(iWhole, iMilliseconds);
}

void RvInterfaceTimeLimitTask::AskOver()
{
    // Update comes here each frame once the time has run out. The flag holds back further requests
    // until OnOverAnswer clears it.
    if (Has(overRequestSent))
        return;
    if (RvTaskManager* pkManager = TimeLimitManager(*this))
        pkManager->PostMessage(new RvTaskMessage(TIMELIMIT_OVER_REQUEST));
    Set(overRequestSent);
}

bool RvInterfaceTimeLimitTask::ClockStep(bool bOverFinalGoesOn)
{
    float fNow = 0.0f;
    if (!ReadServerTime(fNow))
        return false;
    // With a start of 1000, a total of 300 and a server time of 1120, 120 seconds have elapsed and
    // 180 remain. From 1300 on the server is asked.
    const float fElapsed = fNow - startTime;
    if (fElapsed >= totalSeconds) {
        // Once the server has confirmed the end it is not asked again. A caller passing false gets
        // the timer drawn here in style 2 and false returned, so that it does not draw over it in
        // style 0.
        if (Has(overFinal)) {
            if (!bOverFinalGoesOn) {
                ShowRemaining(2);
                return false;
            }
            return true;
        }
        remaining = 0.0f;
        AskOver();
        // Marks that the clock did run out; OnOverAnswer applies a positive answer only while this
        // is set.
        Set(overAsked);
    } else {
        remaining = totalSeconds - fElapsed;
    }
    return true;
}

bool RvInterfaceTimeLimitTask::Update()
{
    // A stopped limit no longer reads the clock and keeps drawing its last value. Zone changes are
    // still checked, because leaving the run must end the task.
    if (Has(stopped)) {
        if (Has(zoneChanged))
            ZoneCheck();
        ShowRemaining(2);
        return true;
    }
    // While an entry or a deferred end is pending the clock goes on, but the warning is not
    // considered.
    if (Has(awaitEntry | endDeferred)) {
        if (Has(zoneChanged))
            ZoneCheck();
        if (ClockStep(false))
            ShowRemaining(0);
        return true;
    }
    // The zone check runs in this case too, so that a counting limit ends on the entry into another zone.
    if (Has(zoneChanged))
        ZoneCheck();
    MessageDone();
    // After the end text the remaining time stays as it was computed when the end came, so the
    // clock is left alone.
    if (!Has(endShown)) {
        if (!ClockStep(true))
            return true;
        // The warning waits until no other text is open. With warnSeconds at 60 it comes on the
        // first such update with 60 seconds or less remaining, and warningShown then holds it
        // back, even after the server has granted more time.
        if (!Has(warningShown | messageShown | endShown) && hasRecord &&
            static_cast<float>(record.warnSeconds) >= remaining)
            ShowText(TEXT_WARNING);
    }
    ShowRemaining(Has(overFinal) ? 2 : 0);
    return true;
}

void RvInterfaceTimeLimitTask::MessageDone()
{
    // Waits for the band to play its text to the end. messageClosed keeps a finished text from
    // being handled twice.
    if (Has(messageClosed) || !countdownCtrl || countdownCtrl->GetPhase() != RvUI_Window_Countdown::PHASE_FINISHED ||
        !Has(messageShown))
        return;
    if (Has(endShown)) {
        EndTask();
        Set(messageClosed);
    } else {
        Set(messageClosed);
        // The timer freezes only after the time-over text has run through, not when the server's
        // answer arrives.
        if (Has(timeOverShown))
            Set(stopped);
    }
    CloseCountdown();
    Clear(messageShown);
}

void RvInterfaceTimeLimitTask::OnInterfaceReset()
{
    // Treats an open text as finished without waiting for the band's phase, with the same
    // consequences as in MessageDone.
    if (!Has(messageShown))
        return;
    if (Has(endShown))
        EndTask();
    Set(messageClosed);
    if (Has(timeOverShown) && !Has(endShown))
        Set(stopped);
    CloseCountdown();
    Clear(messageShown);
}

void RvInterfaceTimeLimitTask::ZoneCheck()
{
    int32_t iStamp = 0;
    int32_t iKind = 0;
    // zoneChanged stays set when the zone cannot be read yet, so the next Update tries again.
    if (!ReadZoneStamp(iStamp) || !ReadZoneKind(iKind))
        return;
    if (iKind != RUN_ZONE_KIND) {
        // Outside a run's zone a changed stamp means the player has really moved, which ends the
        // task. With the same stamp the limit goes on.
        if (iStamp != zoneStamp)
            EndTask();
        Clear(zoneChanged);
        return;
    }
    if (Has(awaitEntry)) {
        // Returns with zoneChanged still set, so this check repeats on each Update until the
        // player has appeared.
        if (!Has(playerAppeared))
            return;
        if (!Has(messageShown | endShown) && showStart && !ShowText(TEXT_START))
            EndTask();
        Clear(awaitEntry);
    } else if (!Has(endDeferred)) {
        // Nothing is pending, so moving from one zone of the run's kind to another only takes over
        // the new stamp and the count continues.
        zoneStamp = iStamp;
        Clear(zoneChanged);
        return;
    } else {
        if (!Has(playerAppeared))
            return;
        // Carries out the end that OnLimitEnd put off: 1 ends the task, 2 freezes the timer and 0
        // shows the end text with the time that was left.
        if (deferredEnd == 1) {
            EndTask();
        } else if (deferredEnd == 2) {
            Set(stopped);
        } else if (deferredEnd == 0) {
            if (!Has(endShown))
                ShowText(TEXT_END);
            float fNow = 0.0f;
            if (!ReadServerTime(fNow))
                return;
            remaining = totalSeconds - (fNow - startTime);
        }
    }
    zoneStamp = iStamp;
    Clear(zoneChanged | playerAppeared);
}

void RvInterfaceTimeLimitTask::OnLimitEnd(uint8_t ucId, uint8_t ucEndKind, uint8_t ucDeferred)
{
    // An end message for another limit id is ignored.
    if (ucId != limitId)
        return;
    // Only the kind of end is stored here; ZoneCheck acts on it after the next zone entry.
    if (ucDeferred) {
        deferredEnd = ucEndKind;
        Set(endDeferred);
        return;
    }
    if (ucEndKind == 1) {
        EndTask();
    } else if (ucEndKind == 2) {
        // This end freezes the timer at zero, whatever time was left.
        remaining = 0.0f;
        Set(stopped);
    } else if (ucEndKind == 0) {
        if (!Has(endShown))
            ShowText(TEXT_END);
        float fNow = 0.0f;
        if (!ReadServerTime(fNow))
            return;
        // Fixes the time left at the moment of the end, since Update stops reading the clock once
        // the end text is shown.
        remaining = totalSeconds - (fNow - startTime);
    }
    Clear(awaitEntry | endDeferred);
}

void RvInterfaceTimeLimitTask::OnOverAnswer(uint8_t ucOk, float fValue)
{
    if (ucOk == 1 && Has(overAsked)) {
        // A negative value confirms that the time is over. Any other value is the new total: at
        // 300 elapsed seconds, an answer of 360 gives 60 more.
        if (fValue < 0.0f) {
            if (!Has(timeOverShown) && !Has(endShown))
                ShowText(TEXT_TIME_OVER);
            // ShowText has just cleared warningShown. Without setting it again, the closing of the
            // time-over text would let the warning open in the same Update, as the remaining time
            // is 0.
            Set(overFinal | warningShown);
            Clear(awaitEntry | endDeferred | overAsked);
        } else {
            totalSeconds = fValue;
            Clear(overAsked);
        }
    } else if (ucOk != 1) {
        EndTask();
    }
    // Allows the next question. If the new total is already used up as well, the next clock step
    // asks again.
    Clear(overRequestSent);
}

void RvInterfaceTimeLimitTask::Restart(const RvTaskMessage& kRequest)
{
    const RvProcRequestFlagsMessage* pkFlags = dynamic_cast<const RvProcRequestFlagsMessage*>(&kRequest);
    if (!pkFlags)
        return;
    // Assigned, not added, so that every flag of the previous limit is dropped before Prepare
    // tests them.
    state = pkFlags->GetD() ? awaitEntry : 0u;
    limitId = pkFlags->GetA();
    startTime = StartTimeFromBits(pkFlags->GetB());
    showStart = pkFlags->GetC();
    totalSeconds = 0.0f;
    timerMode = TIMER_MODE;
    remaining = -1.0f;
    deferredEnd = 0;
    zoneStamp = -1;
    Prepare();
}

bool RvInterfaceTimeLimitTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_ZONE_CHANGE:
        // This and the player's appearance are only noted here and read together in ZoneCheck, so
        // either may arrive first.
        Set(zoneChanged);
        break;
    case RV_TMES_PLAYER_APPEARED:
        Set(playerAppeared);
        break;
    case RvTaskMessage728::CODE:
        if (const RvTaskMessage728* pkEnd = dynamic_cast<const RvTaskMessage728*>(pkMessage))
            OnLimitEnd(static_cast<uint8_t>(pkEnd->m_timeLimitId), static_cast<uint8_t>(pkEnd->m_state),
                       pkEnd->m_flag ? 1 : 0);
        break;
    case RvTaskMessage729::CODE:
        if (const RvTaskMessage729* pkAnswer = dynamic_cast<const RvTaskMessage729*>(pkMessage))
            OnOverAnswer(static_cast<uint8_t>(pkAnswer->m_result), pkAnswer->m_timeLimit);
        break;
    case RV_TMES_TIME_LIMIT_RESTART:
        Restart(*pkMessage);
        break;
    case RV_TMES_TIME_LIMIT_RESET:
        OnInterfaceReset();
        break;
    default:
        break;
    }
    return true;
}
