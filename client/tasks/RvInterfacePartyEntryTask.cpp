/*
 * Runs the form in which the player writes a party board notice, shared by the invite and aspire
 * variants, which differ only in type id, name, mode and register code. Initialize opens the
 * window, fills the form and tries to copy four lookup lists from the search task; Update repeats
 * the copies that are still pending and refills the form once all four are there. The bits in
 * flags carry this progress between the methods. RecvMsg turns window events into Post or
 * CloseAndEnd, and a successful Post also ends the task.
 */
#include "client/tasks/RvInterfacePartyEntryTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/tasks/RvInterfacePartySearchTask.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PTEntry.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchListMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

RV_INTERFACE_TASK(RvInterfacePartyEntryInviteTask);
RV_INTERFACE_TASK(RvInterfacePartyEntryAspireTask);

namespace {
constexpr uint32_t PE_END_PROCESS = RV_TMES_END_PROCESS;
constexpr uint32_t PE_CLOSE_EVENT = RvTaskMessage956::CODE;
constexpr uint32_t PE_COMMAND = RvTaskMessage957::CODE;
constexpr int PE_LOG = 12;
// The four copied bits joined, 0x000F; Update compares against the full mask because a partial
// match must not refill the form.
constexpr uint16_t PE_ALL_COPIED =
    RvInterfacePartyEntryTask::FLAG_PURPOSES200_COPIED | RvInterfacePartyEntryTask::FLAG_CHANNELS_COPIED |
    RvInterfacePartyEntryTask::FLAG_PURPOSES_COPIED | RvInterfacePartyEntryTask::FLAG_PLAY_STYLES_COPIED;

} // namespace

RvInterfacePartyEntryTask::RvInterfacePartyEntryTask(int32_t iTypeId, const char* pcName, int32_t iMode,
                                                     uint32_t uiPostCode)
    : RvBoardWindowTask(iTypeId, pcName, WINDOW_ID), mode(iMode), postCode(uiPostCode)
{
}

// Closes the window also when the task is destroyed without having gone through CloseAndEnd.
RvInterfacePartyEntryTask::~RvInterfacePartyEntryTask()
{
    CloseWindow();
}

// Only requests the end: the process manager gets this task's type id by message, so the code
// after a call still runs on a live object.
void RvInterfacePartyEntryTask::CloseAndEnd()
{
    CloseWindow();
    PostToTaskType(new RvTaskMessage(PE_END_PROCESS, GetTypeId(), 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfacePartyEntryTask::Initialize()
{
    flags = 0;
    if (!OpenWindow()) {
        NiLogMessage(PE_LOG, "RvInterfacePartyEntryTask::Initialize> window %d cannot open\n", WINDOW_ID);
        // Without a window the task asks for its own end but still returns true, and none of the
        // lists are requested.
        PostToTaskType(new RvTaskMessage(PE_END_PROCESS, GetTypeId(), 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return true;
    }
    // The name and mode appear at once; the choice lists may still be empty here and follow with
    // the refill in Update.
    FillForm();
    CopyPurposes200();
    CopyChannels();
    CopyPurposes();
    CopyPlayStyles();
    return true;
}

void RvInterfacePartyEntryTask::FillForm()
{
    RvUI_Window_PTEntry* pkWindow = Window();
    if (!pkWindow)
        return;
    PartyBoardForm kForm;
    kForm.m_mode = mode;
    RvPlayerInfo* pkInfo = BoardPlayerInfo();
    if (const RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPlayerStatus() : nullptr) {
        // One byte longer than the name field and zeroed, so a name that fills the whole field is
        // still terminated.
        char acName[sizeof(pkStatus->m_name) + 1] = {};
        std::memcpy(acName, pkStatus->m_name, sizeof(pkStatus->m_name));
        PartyBoardCopyText(kForm.m_name, sizeof(kForm.m_name), acName);
    }
    pkWindow->SetForm(kForm);
    pkWindow->SetChoiceLists(purposeNames, playStyleNames);
}

void RvInterfacePartyEntryTask::CopyPurposes200()
{
    RvInterfacePartySearchTask::CopyList(RvInterfacePartySearchTask::FLAG_FILTER_NAMES_READY,
                                         &RvInterfacePartySearchTask::GetPurposeNames200, purposeNames200, flags,
                                         FLAG_PURPOSES200_COPIED, FLAG_PURPOSES200_RETRY);
}

void RvInterfacePartyEntryTask::CopyChannels()
{
    // Passes 0 where the other three copies name a ready flag of the search task.
    RvInterfacePartySearchTask::CopyList(0, &RvInterfacePartySearchTask::GetChannelList, channels, flags,
                                         FLAG_CHANNELS_COPIED, FLAG_CHANNELS_RETRY);
}

void RvInterfacePartyEntryTask::CopyPurposes()
{
    RvInterfacePartySearchTask::CopyList(RvInterfacePartySearchTask::FLAG_PURPOSES_READY,
                                         &RvInterfacePartySearchTask::GetPurposeNames, purposeNames, flags,
                                         FLAG_PURPOSES_COPIED, FLAG_PURPOSES_RETRY);
}

void RvInterfacePartyEntryTask::CopyPlayStyles()
{
    RvInterfacePartySearchTask::CopyList(RvInterfacePartySearchTask::FLAG_PLAY_STYLES_READY,
                                         &RvInterfacePartySearchTask::GetPlayStyleNames, playStyleNames, flags,
                                         FLAG_PLAY_STYLES_COPIED, FLAG_PLAY_STYLES_RETRY);
}

bool RvInterfacePartyEntryTask::Update()
{
    if (flags & FLAG_PURPOSES200_RETRY)
        CopyPurposes200();
    if (flags & FLAG_CHANNELS_RETRY)
        CopyChannels();
    if (flags & FLAG_PURPOSES_RETRY)
        CopyPurposes();
    if (flags & FLAG_PLAY_STYLES_RETRY)
        CopyPlayStyles();
    // Clearing the copied bits makes this refill happen once. If they stayed set, each Update
    // would set a fresh form over what the player is entering.
    if ((flags & PE_ALL_COPIED) == PE_ALL_COPIED) {
        FillForm();
        flags &= static_cast<uint16_t>(~PE_ALL_COPIED);
    }
    const RvPlayerData* pkData = BoardPlayerData();
    // A post id of 0 or more counts as a held entry, on either board. Recomputed on each pass, so
    // the bit also drops again once both ids are negative.
    const bool bHeld = pkData && (pkData->m_ownPartyPost.m_postId >= 0 || pkData->m_ownPartyEntryPost.m_postId >= 0);
    flags = static_cast<uint16_t>(bHeld ? flags | FLAG_ENTRY_HELD : flags & ~FLAG_ENTRY_HELD);
    if (RvUI_Window_PTEntry* pkWindow = Window()) {
        const uint16_t usRefused = FLAG_POSTED | FLAG_ENTRY_HELD | FLAG_PURPOSES200_RETRY | FLAG_CHANNELS_RETRY;
        pkWindow->SetButtonStates((flags & usRefused) ? 2 : 0);
    }
    return true;
}

// Checks the held bit itself instead of relying on the button state, and does nothing without a
// window or player data.
void RvInterfacePartyEntryTask::Post()
{
    RvUI_Window_PTEntry* pkWindow = Window();
    if (!pkWindow || (flags & FLAG_ENTRY_HELD) || !BoardPlayerData())
        return;
    PartyBoardFormInput kInput;
    pkWindow->GetForm(kInput);
    RvSearchListRecord kEntry;
    // List positions count from 0, the record's choices from 1: the first purpose is sent as 1.
    kEntry.m_firstChoice = static_cast<uint8_t>(kInput.m_purposeIndex + 1);
    kEntry.m_secondChoice = static_cast<uint8_t>(kInput.m_playStyleIndex + 1);
    // Times are sent as minutes since midnight, so 20:30 becomes 20 * 60 + 30 = 1230.
    kEntry.m_timeFrom = static_cast<uint16_t>(kInput.m_startHour * 60 + kInput.m_startMinute);
    kEntry.m_timeTo = static_cast<uint16_t>(kInput.m_endHour * 60 + kInput.m_endMinute);
    kEntry.m_text = kInput.m_comment;
    PostToAllTasks(new RvSearchRegisterMessage<RvSearchListRecord>(postCode, kEntry));
    flags |= FLAG_POSTED;
    CloseAndEnd();
}

bool RvInterfacePartyEntryTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case PE_CLOSE_EVENT:
        if (IsBoardTitleClose(*pkMessage))
            CloseAndEnd();
        break;
    case PE_COMMAND:
        // Only commands with a second parameter of 0 are handled; the first then selects posting
        // (0) or closing (1).
        if (pkMessage->GetParam2() != 0)
            break;
        if (pkMessage->GetParam1() == 0)
            Post();
        else if (pkMessage->GetParam1() == 1)
            CloseAndEnd();
        break;
    default:
        break;
    }
    return true;
}
