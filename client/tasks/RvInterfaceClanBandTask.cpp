/*
 * Runs one clan founding as a short-lived task that moves forward through messages. Initialize
 * either ends the task early or opens the name dialog; RecvMsg then passes the dialog's answer to
 * OnName, the result to OnResult and skill notes to OnSkillNote. The caster unit id and skill byte
 * taken from the request at construction go out again with both the name and a cancellation. The
 * task never deletes itself: each way out posts an end request for its type to the process
 * manager.
 */
#include "client/tasks/RvInterfaceClanBandTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"

#include <cstring>

// Registers the type and its factory during static initialisation; the bool exists only to give
// that call a place to run.
[[maybe_unused]] static const bool g_bClanBandTaskListed = RvInterfaceTaskList::Add(
    RvInterfaceClanBandTask::TYPE_ID, "RvInterfaceClanBandTask", &RvInterfaceClanBandTask::Create);

namespace {
constexpr int32_t BAND_NAME_TASK = RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM_EDIT;
constexpr int32_t BAND_NAME_INTERFACE = RV_INTERFACE_CLAN_CONFIRM_EDIT;
constexpr int32_t BAND_NAME_ANSWER = 892;
constexpr int32_t BAND_TEXT_NAME = 29010;
constexpr int32_t BAND_EFFECT_FAILED = 403;
constexpr int32_t BAND_EFFECT_FOUNDED = 410;

void EndBandProcess(int32_t iTypeId)
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, iTypeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

RvPlayerInfo* BandPlayerInfo()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

} // namespace

// The skill byte stays 0 when the request is null or not an RvProcRequestMessage.
RvInterfaceClanBandTask::RvInterfaceClanBandTask(const RvTaskMessage* pkRequest)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceClanBandTask");
    if (pkRequest) {
        casterUnitId = pkRequest->GetParam2();
        if (const RvProcRequestMessage* pkProc = dynamic_cast<const RvProcRequestMessage*>(pkRequest))
            skillByte = static_cast<uint8_t>(pkProc->GetValue(0));
    }
}

// Takes the name dialog down as well if it is still open, for example when the skill ends before
// the player has answered.
RvInterfaceClanBandTask::~RvInterfaceClanBandTask()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (pkManager && pkManager->TaskExists(BAND_NAME_TASK))
        EndBandProcess(BAND_NAME_TASK);
}

RvTask* RvInterfaceClanBandTask::Create(const RvTaskMessage* pkRequest)
{
    return new RvInterfaceClanBandTask(pkRequest);
}

void RvInterfaceClanBandTask::CancelSkill() const
{
    PostToAllTasks(new RvTaskMessage296(casterUnitId, static_cast<int8_t>(skillByte)));
}

// Returns true on every path; an early end is requested by message, not by the return value.
bool RvInterfaceClanBandTask::Initialize()
{
    RvPlayerInfo* pkInfo = BandPlayerInfo();
    const RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    if (!pkData) {
        EndBandProcess(TYPE_ID);
        return true;
    }
    // A clan id of -1 means the character has no clan. Any other value cancels the skill before
    // the task asks to be ended.
    if (pkData->m_clanId != -1) {
        RvCoomon::OutputSystemMessage(652, nullptr, nullptr, 0);
        CancelSkill();
        EndBandProcess(TYPE_ID);
        return true;
    }
    const char* pcPrompt = GetMessage(BAND_TEXT_NAME);
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = BAND_NAME_INTERFACE,
                                               .secondValue = BAND_NAME_ANSWER,
                                               .text1 = pcPrompt ? pcPrompt : ""}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    sent = 0;
    name.clear();
    return true;
}

// A non-zero iCancel drops the founding and ends the task. Otherwise the task stays alive after
// sending, because OnResult still needs the stored name. The dialog is closed in both cases.
void RvInterfaceClanBandTask::OnName(int32_t iCancel, const char* pcText)
{
    if (iCancel) {
        CancelSkill();
        EndBandProcess(TYPE_ID);
    } else {
        const std::string kFull(pcText ? pcText : "");
        // The name goes out cut to its 48 bytes, as the server's field holds it.
        const std::string kSent = kFull.substr(0, NAME_BYTES);
        PostToAllTasks(new RvTaskMessage299(casterUnitId, skillByte, kSent.c_str()));
        sent = 1;
        name = kFull;
    }
    EndBandProcess(BAND_NAME_TASK);
}

// Negative results are failures, and 0 or above means founded. For example, -7 shows message 680
// and plays effect 403, while 0 shows no message, writes the name into the player data and plays
// effect 410.
void RvInterfaceClanBandTask::OnResult(int8_t cResult)
{
    if (cResult >= -9 && cResult <= -5)
        RvCoomon::OutputSystemMessage(680, nullptr, nullptr, 0);
    else if (cResult == -4 || cResult == -3)
        RvCoomon::OutputSystemMessage(679, nullptr, nullptr, 0);
    else if (cResult == -2)
        RvCoomon::OutputSystemMessage(678, nullptr, nullptr, 0);
    else if (cResult == -1)
        RvCoomon::OutputSystemMessage(652, nullptr, nullptr, 0);
    RvPlayerInfo* pkInfo = BandPlayerInfo();
    if (RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr; pkData && cResult >= 0)
        pkData->m_clanName = name;
    if (RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID); pkUnits && pkInfo)
        pkUnits->PlayUnitEffect(pkInfo->GetPlayerUnitId(), cResult < 0 ? BAND_EFFECT_FAILED : BAND_EFFECT_FOUNDED,
                                false, false, false, false);
    EndBandProcess(TYPE_ID);
}

// Ends the task only for the player's own unit, a note flagged as last and a skill whose first
// effect is the founding kind. That kind, 304, does not fit in a byte: its low 8 bits alone would
// read as 48.
void RvInterfaceClanBandTask::OnSkillNote(const RvTaskMessage& kMessage)
{
    RvSkillEndNote kNote;
    if (!ReadSkillEndNote(kMessage, kNote))
        return;
    const int32_t iUnit = kNote.unit;
    const uint32_t uiSkill = kNote.skill;
    const bool bFlag = kNote.last;
    RvPlayerInfo* pkInfo = BandPlayerInfo();
    const RvGameInfoTask* pkGameInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvSkillDataRecord* pkSkill = pkGameInfo ? pkGameInfo->GetSkillData(static_cast<int32_t>(uiSkill)) : nullptr;
    if (!pkInfo || !pkSkill || iUnit != pkInfo->GetPlayerUnitId() || !bFlag)
        return;
    // The kind is wider than the first effect's byte: read its 16 bits.
    if (!pkSkill->m_kAddStatus.empty() && pkSkill->m_kAddStatus[0].Get<uint16_t>(0) == FOUNDING_EFFECT_KIND)
        EndBandProcess(TYPE_ID);
}

bool RvInterfaceClanBandTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_CLAN_NAME_ANSWER:
        // A message with this code but of another class is ignored, leaving the dialog open.
        if (const RvTwoTextTaskMessage* pkName = dynamic_cast<const RvTwoTextTaskMessage*>(pkMessage))
            OnName(pkName->GetWord(), pkName->GetText1());
        break;
    case RV_TMES_CLAN_FOUNDING_RESULT:
        // The narrowing restores the sign: a parameter of 255 arrives in OnResult as -1.
        OnResult(static_cast<int8_t>(pkMessage->GetParam2()));
        break;
    case RV_TMES_SKILL_END_NOTE:
    case RV_TMES_SKILL_REFUSED:
        OnSkillNote(*pkMessage);
        break;
    default:
        break;
    }
    return true;
}
