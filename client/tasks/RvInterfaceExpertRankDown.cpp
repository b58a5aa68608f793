/*
 * Shows a player's experts and lets one be lowered, or one of its learned skills be forgotten,
 * through windows that are filled here and answered by messages. The constructor creates the list
 * window plus the one second window its mode needs, and RecvMsg then drives everything. A picked
 * list row leads to Preview or BuildSkillList, and a picked skill to AskForget. Those steps store
 * the chosen expert key or skill id, which the later answer sends out as a request. Nothing is
 * changed in the player data here. The task ends on the list's close button, on message 430 or on
 * certain skill results.
 */
#include "client/tasks/RvInterfaceExpertRankDown.h"
#include "client/tasks/RvInterfaceTaskCommon.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvExpertClassFields.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvNoticeMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

RV_INTERFACE_TASK(RvInterfaceExpertRankDown);

namespace {
constexpr int32_t RANKDOWN_YES_NO_TASK = RV_TASK_TYPE_INTERFACE_YES_NO;
constexpr int32_t RANKDOWN_DIALOG_KIND = RvUI_Window_YesNo::LAYOUT_ITEM_MESSAGE;
constexpr int RANKDOWN_LOG_CHANNEL = 11;
// The windows' events as the interface-event task posts them to this task: a button (the close buttons), a row of
// the expert list or an answer entry of the confirmation, a skill icon of the skill list.
constexpr uint32_t RANKDOWN_MSG_BUTTON = 0;
constexpr uint32_t RANKDOWN_MSG_ENTRY = 1;
constexpr uint32_t RANKDOWN_MSG_SKILL_ICON = 2;
// Upper bound for reading the name field, which may fill all its bytes and then has no terminating
// zero.
constexpr size_t RANKDOWN_CSKILL_NAME_BYTES = 128;
constexpr size_t RANKDOWN_DIALOG_BYTES = 1535;
// Only BuildSkillList applies this filter. Preview does not, so one of these ids can still appear
// among the skills a rank-down takes away.
constexpr int32_t RANKDOWN_EXCLUDED[] = {5401, 5404, 5407, 5410, 5413, 5416, 5501, 5504, 5601, 5619, 5622, 5125};

// Copies the name up to its first zero or 128 bytes, whichever comes first, so the scan cannot run
// on into the next field of the record.
std::string RankDownSkillName(const RvCSkillDataRecord& kRecord)
{
    const char* pcName = reinterpret_cast<const char*>(&kRecord) + RvTextField::CSKILL_NAME;
    size_t stLength = 0;
    while (stLength < RANKDOWN_CSKILL_NAME_BYTES && pcName[stLength])
        ++stLength;
    return std::string(pcName, stLength);
}

// The 862 request, or one that opens nothing (mode -1) for anything else.
const RvTaskMessage862& RankDownRequest(const RvTaskMessage* pkRequest)
{
    // Static because the function returns a reference, which must outlive the call. The delegating
    // constructor calls this once for each value it reads.
    static const RvTaskMessage862 s_kNone(-1, 0, -1);
    const RvTaskMessage862* pk862 = dynamic_cast<const RvTaskMessage862*>(pkRequest);
    return pk862 ? *pk862 : s_kNone;
}

// Returns a copy, and a default record when the player has no entry for the class, so callers need
// no null check. A caller that must tell "no entry" from a held expert has to look in m_experts
// itself, as Preview does.
RvExpertRecord RankDownRecordOf(const RvPlayerData& kData, int32_t iClassId)
{
    auto it = kData.m_experts.find(iClassId);
    return it != kData.m_experts.end() ? it->second : RvExpertRecord{};
}

} // namespace

RvInterfaceExpertRankDown::RvInterfaceExpertRankDown(int32_t iUnitId, uint8_t ucByte, int32_t iMode)
    : requesterUnitId(iUnitId), requesterByte(ucByte), mode(iMode)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    // Each window is closed straight after it is created and is brought up with OnRestore only
    // once its content has been set. The handle stays in use in between.
    listHandle = RvUI_InterfaceManager::CreateWindow(RvUI_Window_Expert_RankDown::WINDOW_ID, nullptr, nullptr, true);
    if (RvUI_Window_Expert_RankDown* pkList = ListWindow())
        pkList->Close(nullptr);
    // Only the second window that the mode needs is created. The other handle stays 0, so its
    // accessor returns null, and that is why every use of those windows tests the pointer first.
    if (mode == MODE_RANK || mode == MODE_CLASS) {
        // Static storage keeps the address passed to CreateWindow valid after this constructor has
        // returned.
        static const int32_t s_iClassOption = 1;
        confirmHandle = RvUI_InterfaceManager::CreateWindow(
            RvUI_Window_Expert_Confirm::WINDOW_ID, mode == MODE_CLASS ? &s_iClassOption : nullptr, nullptr, true);
        if (RvUI_Window_Expert_Confirm* pkConfirm = ConfirmWindow())
            pkConfirm->Close(nullptr);
    } else if (mode == MODE_SKILL) {
        skillHandle = RvUI_InterfaceManager::CreateWindow(RvUI_Window_Expert_Skill::WINDOW_ID, nullptr, nullptr, true);
        if (RvUI_Window_Expert_Skill* pkSkills = SkillWindow())
            pkSkills->Close(nullptr);
    }
    // Both pointers are borrowed from other tasks and kept for the life of this one; the
    // destructor does not delete them. Either may be null, so the methods that use them check
    // again.
    const RvPlayerInfoAccess* pkPlayer = RvFindTask<RvPlayerInfoAccess>(RV_TASK_TYPE_PLAYER_INFO);
    playerData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    gameInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (playerData && gameInfo && BuildExpertList()) {
        if (RvUI_Window_Expert_RankDown* pkList = ListWindow())
            pkList->OnRestore(nullptr, nullptr);
    } else {
        NiLogMessage(RANKDOWN_LOG_CHANNEL, "RvInterfaceExpertRankDown> no player data or data tables\n");
    }
}

RvInterfaceExpertRankDown::RvInterfaceExpertRankDown(const RvTaskMessage* pkRequest)
    : RvInterfaceExpertRankDown(RankDownRequest(pkRequest).Get<0>(), RankDownRequest(pkRequest).Get<1>(),
                                RankDownRequest(pkRequest).Get<2>())
{
}

// Closes whichever windows exist, then asks for the yes/no dialog to be ended as well, so that a
// forget question still open does not outlast the task that would handle its answer.
RvInterfaceExpertRankDown::~RvInterfaceExpertRankDown()
{
    if (RvUI_Window_Expert_Skill* pkSkills = SkillWindow())
        pkSkills->Close(nullptr);
    if (RvUI_Window_Expert_Confirm* pkConfirm = ConfirmWindow())
        pkConfirm->Close(nullptr);
    if (RvUI_Window_Expert_RankDown* pkList = ListWindow())
        pkList->Close(nullptr);
    PostToProc(new RvTaskMessage(RV_TMES_END_PROCESS, RANKDOWN_YES_NO_TASK, 0));
    groupList.clear();
    skillIdList.clear();
}

// The handle is resolved anew on each call and no window pointer is stored. A handle of 0 means
// the window was not created and gives null. The two accessors below work the same way.
RvUI_Window_Expert_RankDown* RvInterfaceExpertRankDown::ListWindow() const
{
    return listHandle ? KvUI_Cast<RvUI_Window_Expert_RankDown>(KvUI_GFCManager::GetCtrl(listHandle)) : nullptr;
}

RvUI_Window_Expert_Confirm* RvInterfaceExpertRankDown::ConfirmWindow() const
{
    return confirmHandle ? KvUI_Cast<RvUI_Window_Expert_Confirm>(KvUI_GFCManager::GetCtrl(confirmHandle)) : nullptr;
}

RvUI_Window_Expert_Skill* RvInterfaceExpertRankDown::SkillWindow() const
{
    return skillHandle ? KvUI_Cast<RvUI_Window_Expert_Skill>(KvUI_GFCManager::GetCtrl(skillHandle)) : nullptr;
}

// Takes ownership of the message: it goes to the manager, or is deleted here when there is none.
// Callers pass a fresh object and must not touch it afterwards.
void RvInterfaceExpertRankDown::PostToAll(RvTaskMessage* pkMessage) const
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

// Same ownership rule as PostToAll, but the message is addressed to the process manager's task
// type alone. It carries the requests to open and to end the yes/no dialog.
void RvInterfaceExpertRankDown::PostToProc(RvTaskMessage* pkMessage) const
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessageToType(pkMessage, RV_TASK_TYPE_GAME_PROC_MANAGER);
    else
        delete pkMessage;
}

// Several events can ask for the end, for example the close button and then a skill result that
// arrives late. The flag lets only the first one through. If the process manager cannot be asked,
// the task ends itself directly.
void RvInterfaceExpertRankDown::EndSelf()
{
    if (endAsked)
        return;
    endAsked = true;
    if (!RvAskProcManagerToEnd(*this, TYPE_ID))
        End();
}

bool RvInterfaceExpertRankDown::IsExcludedSkill(int32_t iSkillId)
{
    return std::find(std::begin(RANKDOWN_EXCLUDED), std::end(RANKDOWN_EXCLUDED), iSkillId) !=
           std::end(RANKDOWN_EXCLUDED);
}

// Fills the list window and entryClasses in the same pass. It returns false only when the window,
// the player data or the game tables are missing; an expert the player does not have is still
// listed, with a default record.
bool RvInterfaceExpertRankDown::BuildExpertList()
{
    RvUI_Window_Expert_RankDown* pkList = ListWindow();
    if (!pkList || !playerData || !gameInfo)
        return false;
    ExpertRankDownList kEntries;
    entryClasses.clear();
    int64_t llTotal = 0;
    for (int32_t iClassId = 0; iClassId < BASIC_CLASSES; ++iClassId) {
        const RvExpertClassDataRecord* pkClass = gameInfo->GetExpertClassData(iClassId);
        // A class without table data is left out, so a row's position can differ from its class
        // id. If class 5 were missing, row 5 would be class 6. RecvMsg must therefore go through
        // entryClasses and never use the row as an id.
        if (!pkClass)
            continue;
        const RvExpertRecord kRecord = RankDownRecordOf(*playerData, iClassId);
        ExpertRankDownEntry kEntry;
        GetExpertName(kEntry.name, sizeof(kEntry.name), iClassId);
        // Text number 0 means the class number has no name, and the entry then gets an empty
        // string.
        const int32_t iNameText = RvExpertClassLayout::ClassNameText(*pkClass, kRecord.m_rank);
        snprintf(kEntry.classText, sizeof(kEntry.classText), "%s", iNameText != 0 ? GetMessage(iNameText) : "");
        kEntry.classNumber = kRecord.m_rank;
        kEntry.rank = kRecord.m_subRank;
        kEntry.points = kRecord.m_remainder;
        // Both the class number and the rank must have reached their highest. With highest values
        // of 5 and 9, an expert at 5/8 is not complete and one at 5/9 is.
        kEntry.complete = kRecord.m_rank >= RvExpertClassLayout::HighestClass(*pkClass) &&
                                  kRecord.m_subRank >= RvExpertClassLayout::HighestRank(*pkClass)
                              ? 1
                              : 0;
        // The expert record keeps no mark flag: the second look is never asked for.
        kEntry.markFlag = 0;
        kEntries.push_back(kEntry);
        // Must stay paired with the push above: the two lists share one index.
        entryClasses.push_back(iClassId);
        // The total adds up m_points, while each entry shows m_remainder, so the total is not the
        // sum of the points shown in the rows.
        llTotal += kRecord.m_points;
    }
    const RvPlayerInfoAccess* pkPlayer = RvFindTask<RvPlayerInfoAccess>(RV_TASK_TYPE_PLAYER_INFO);
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    // The cap depends on the player's level; 10000 is used when no status is available.
    const float fLimit = pkStatus ? static_cast<float>(LevelGroupValue(pkStatus->m_level)) : 10000.0f;
    pkList->SetExpertList(std::move(kEntries), static_cast<int32_t>(llTotal), fLimit, mode);
    return true;
}

bool RvInterfaceExpertRankDown::AddRemovedSkill(ExpertConfirmView& kView, int32_t iSkillId) const
{
    // Rejects an empty skill place (0), a skill the player has not learned, and any skill once the
    // view is full. Further skills are then left out of the view without a message.
    if (iSkillId == 0 || kView.skillCount >= ExpertConfirmView::MAX_SKILLS || !playerData || !gameInfo ||
        playerData->m_skills.count(static_cast<uint32_t>(iSkillId)) == 0)
        return false;
    const RvCSkillDataRecord* pkClient = gameInfo->GetCSkillData(iSkillId);
    if (!pkClient) {
        NiLogMessage(RANKDOWN_LOG_CHANNEL, "RvInterfaceExpertRankDown> no CSkillData of skill %d\n", iSkillId);
        return false;
    }
    // The slot is taken only after every check has passed, so the filled slots stay contiguous
    // from 0 to skillCount - 1.
    const int k = kView.skillCount++;
    kView.skillIcons[k] = RvRecordValue<uint16_t>(*pkClient, RvCSkillField::ICON);
    std::string kText;
    RvCoomon::BuildSkillDescription(kText, iSkillId);
    // Cut to one byte less than the field, which leaves room for the terminator and gives snprintf
    // nothing more to truncate.
    RvCoomon::CutUtf8ToBytes(kText, ExpertConfirmView::DESCRIPTION_SIZE - 1);
    snprintf(kView.skillDescriptions[k], sizeof(kView.skillDescriptions[k]), "%s", kText.c_str());
    return true;
}

// Works out what lowering the expert would cost, in points and skills, and shows it for
// confirmation. Nothing is sent here; the request goes out when the confirmation window answers.
void RvInterfaceExpertRankDown::Preview(int32_t iClassId)
{
    const RvExpertClassDataRecord* pkClass = gameInfo ? gameInfo->GetExpertClassData(iClassId) : nullptr;
    RvUI_Window_Expert_Confirm* pkConfirm = ConfirmWindow();
    if (!pkClass || !playerData || !pkConfirm) {
        NiLogMessage(RANKDOWN_LOG_CHANNEL, "RvInterfaceExpertRankDown> expert %d cannot be previewed\n", iClassId);
        return;
    }
    const RvExpertRecord kRecord = RankDownRecordOf(*playerData, iClassId);
    // Remembered for request 298, which RecvMsg sends on confirmation. An expert without a record
    // falls back to its class id.
    selectedExpertKey = playerData->m_experts.count(iClassId) ? kRecord.m_classId : iClassId;
    ExpertConfirmView kView;
    GetExpertName(kView.name, sizeof(kView.name), iClassId);
    const int32_t iClass = kRecord.m_rank;
    const int32_t iRank = kRecord.m_subRank;
    // At 0/0 there is no step left to lower, so the mode does not matter: only the remainder can
    // be lost and no skills are listed. With no remainder either, the player gets a message and
    // the confirmation stays closed.
    if (iClass == 0 && iRank == 0) {
        if (kRecord.m_remainder == 0) {
            RvCoomon::OutputSystemMessage(SYSTEM_CANNOT_LOWER, nullptr, nullptr, 0);
            return;
        }
        kView.points = kRecord.m_remainder;
    } else if (mode == MODE_RANK) {
        // One rank is worth 10000 points, and the progress towards the next rank is lost too: a
        // remainder of 2500 gives 12500. Only the skills of the current step are listed.
        kView.points = kRecord.m_remainder + 10000;
        for (int s = 0; s < RvExpertClassLayout::STEP_SKILLS; ++s)
            AddRemovedSkill(kView, RvExpertClassLayout::StepSkill(*pkClass, iClass, iRank, s));
    } else {
        // Down through rank 0 of the class number, then the class number below from rank 9 down to (not
        // including) the same rank.
        kView.points = kRecord.m_remainder + (iClass >= 1 ? 100000 : iRank * 10000);
        // Walks downwards, so if the view fills up, the skills nearest the current step are the
        // ones kept. At class number 0 there is nothing lower to move to, so the points cover only
        // the ranks: rank 3 gives 30000 plus the remainder.
        for (int r = iRank; r >= 0; --r)
            for (int s = 0; s < RvExpertClassLayout::STEP_SKILLS; ++s)
                AddRemovedSkill(kView, RvExpertClassLayout::StepSkill(*pkClass, iClass, r, s));
        // Completes the ten steps behind the 100000 points. From 2/3 the first loop covers 2/3 to
        // 2/0, four steps, and this one covers 1/9 to 1/4, six steps, which leaves the expert at
        // 1/3.
        if (iClass >= 1)
            for (int r = RvExpertClassLayout::RANKS - 1; r > iRank; --r)
                for (int s = 0; s < RvExpertClassLayout::STEP_SKILLS; ++s)
                    AddRemovedSkill(kView, RvExpertClassLayout::StepSkill(*pkClass, iClass - 1, r, s));
    }
    pkConfirm->SetConfirm(&kView, mode == MODE_CLASS ? 1 : 0);
    pkConfirm->OnRestore(nullptr, nullptr);
}

// Builds the rows of learned skills from the highest class number and rank downwards. groupList
// holds what is shown and skillIdList the ids behind it; they must grow together, because a click
// comes back only as row and column.
void RvInterfaceExpertRankDown::BuildSkillList(int32_t iClassId)
{
    // Cleared before the checks, so a failed build leaves no ids of an earlier expert to be
    // picked.
    groupList.clear();
    skillIdList.clear();
    const RvExpertClassDataRecord* pkClass = gameInfo ? gameInfo->GetExpertClassData(iClassId) : nullptr;
    RvUI_Window_Expert_Skill* pkSkills = SkillWindow();
    if (!pkClass || !playerData || !pkSkills) {
        NiLogMessage(RANKDOWN_LOG_CHANNEL, "RvInterfaceExpertRankDown> expert %d has no skill list\n", iClassId);
        return;
    }
    char acName[ExpertSkillRow::NAME_SIZE];
    GetExpertName(acName, sizeof(acName), iClassId);
    for (int c = 9; c >= 0; --c) {
        bool bCaption = false;
        for (int r = RvExpertClassLayout::RANKS - 1; r >= 0; --r) {
            ExpertSkillRow kRow;
            std::vector<int32_t> kIds;
            kRow.classNumber = c;
            kRow.rank = r;
            for (int s = 0; s < RvExpertClassLayout::STEP_SKILLS; ++s) {
                const int32_t iSkill = RvExpertClassLayout::StepSkill(*pkClass, c, r, s);
                // Keeps only skills that exist, may be offered and are learned by the player.
                if (iSkill == 0 || IsExcludedSkill(iSkill) ||
                    playerData->m_skills.count(static_cast<uint32_t>(iSkill)) == 0)
                    continue;
                const RvCSkillDataRecord* pkClient = gameInfo->GetCSkillData(iSkill);
                if (!pkClient)
                    continue;
                // The next free slot is the number of ids taken so far, so skipped skills leave no
                // gap and the slot number equals the index into kIds. If the first skill of a step
                // is not learned and the second is, the second lands in slot 0.
                ExpertSkillRow::Slot& kSlot = kRow.slots[kIds.size()];
                kSlot.icon = RvRecordValue<uint16_t>(*pkClient, RvCSkillField::ICON);
                std::string kText;
                RvCoomon::BuildSkillDescription(kText, iSkill);
                RvCoomon::CutUtf8ToBytes(kText, ExpertSkillRow::DESCRIPTION_SIZE - 1);
                snprintf(kSlot.description, sizeof(kSlot.description), "%s", kText.c_str());
                kSlot.learned = 1;
                kIds.push_back(iSkill);
            }
            if (kIds.empty())
                continue;
            // The caption is added only when the first non-empty row of a class number turns up,
            // so class numbers without learned skills get no heading.
            if (!bCaption) {
                bCaption = true;
                ExpertSkillRow kCaption;
                kCaption.kind = 1;
                kCaption.classNumber = c;
                snprintf(kCaption.expertName, sizeof(kCaption.expertName), "%s", acName);
                const int32_t iNameText = RvExpertClassLayout::ClassNameText(*pkClass, c);
                snprintf(kCaption.classText, sizeof(kCaption.classText), "%s",
                         iNameText != 0 ? GetMessage(iNameText) : "");
                groupList.push_back(kCaption);
                // The caption takes a row in the window too, so it needs an entry here. Being
                // empty, it makes AskForget's column check reject a click on a caption.
                skillIdList.push_back({});
            }
            kRow.skillCount = static_cast<int32_t>(kIds.size());
            kRow.shownCount = kRow.skillCount;
            groupList.push_back(kRow);
            skillIdList.push_back(kIds);
        }
    }
    pkSkills->SetSkillList(groupList);
    pkSkills->OnRestore(nullptr, nullptr);
}

// Turns a clicked row and column back into a skill id and asks for confirmation. Positions outside
// the lists are ignored, including any click that arrives before a list was built.
void RvInterfaceExpertRankDown::AskForget(int32_t iRow, int32_t iColumn)
{
    if (iRow < 0 || iColumn < 0 || static_cast<size_t>(iRow) >= skillIdList.size())
        return;
    const std::vector<int32_t>& kIds = *std::next(skillIdList.begin(), iRow);
    if (static_cast<size_t>(iColumn) >= kIds.size())
        return;
    // Kept in the member because the dialog's answer and the later skill result both need it: the
    // first to send request 424, the second to name the skill in its message.
    selectedSkillId = kIds[static_cast<size_t>(iColumn)];
    const RvCSkillDataRecord* pkClient = gameInfo ? gameInfo->GetCSkillData(selectedSkillId) : nullptr;
    if (!pkClient)
        return;
    const std::string kName = RankDownSkillName(*pkClient);
    const std::string kText = RvCoomon::FormatDataText(GetMessage(TEXT_FORGET), {kName}, RANKDOWN_DIALOG_BYTES);
    // The second value is the message code under which RecvMsg handles the answer, so it must
    // match the FORGET_ANSWER case there.
    PostToProc(new RvDialogRequestMessage(
        {.interfaceNumber = RV_INTERFACE_YES_NO,
         .firstValue = RANKDOWN_DIALOG_KIND,
         .secondValue = static_cast<int32_t>(FORGET_ANSWER),
         .text1 = kText.c_str(),
         .object = RvUI_InterfaceManager::GetWindow(RvUI_Window_Expert_RankDown::WINDOW_ID)}));
}

// Reacts to a skill result, but only for the player's own unit and a skill found in the tables.
// The skill's function code, not its id, decides what happens.
void RvInterfaceExpertRankDown::OnSkillResult(int32_t iUnitId, int32_t iSkillId, bool bPerformed, int32_t iValue)
{
    const RvPlayerInfoAccess* pkPlayer = RvFindTask<RvPlayerInfoAccess>(RV_TASK_TYPE_PLAYER_INFO);
    const RvSkillDataRecord* pkSkill = gameInfo ? gameInfo->GetSkillData(iSkillId) : nullptr;
    if (!pkPlayer || iUnitId != pkPlayer->GetPlayerUnitId() || !pkSkill)
        return;
    const uint16_t usKind = RvRecordValue<uint16_t>(*pkSkill, RvSkillField::FUNCTION_CODE);
    // These two function codes end the task whether or not the skill was performed.
    if (usKind == 300 || usKind == 309) {
        EndSelf();
        return;
    }
    // From here on the result concerns forgetting. The result's skill is the one that was used;
    // the forgotten one is selectedSkillId, and its name goes into the message.
    if (usKind != 307)
        return;
    const RvCSkillDataRecord* pkForgotten = gameInfo->GetCSkillData(selectedSkillId);
    if (bPerformed) {
        if (!pkForgotten)
            return;
        // The message appears only for value 0, but the task ends for other values too.
        if (iValue == 0)
            RvCoomon::OutputSystemMessage(SYSTEM_FORGOTTEN, RankDownSkillName(*pkForgotten).c_str(), nullptr, 0);
        EndSelf();
    } else if (iValue == 34 && pkForgotten) {
        // A failure does not end the task, so the player can pick again from the list. Only value
        // 34 is reported.
        RvCoomon::OutputSystemMessage(SYSTEM_FORGET_FAILED, RankDownSkillName(*pkForgotten).c_str(), nullptr, 0);
    }
}

// Window events, skill results and the dialog's answer all arrive here. What the parameters mean
// depends on the code, so the handle read below counts only for button and entry events.
bool RvInterfaceExpertRankDown::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const int32_t iHandle = pkMessage->GetParam1();
    // Windows that were not created have handle 0, so a message whose first parameter is 0 must
    // not be taken as coming from one of them.
    const bool bFromList = iHandle != 0 && iHandle == listHandle;
    switch (pkMessage->GetCode()) {
    case RANKDOWN_MSG_BUTTON:
        // Closing the list gives up the whole task: the requester is told with message 296 and the
        // end is asked for. The window is closed at once instead of waiting for the destructor.
        if (bFromList && pkMessage->GetParam2() == 0) {
            PostToAll(new RvTaskMessage296(requesterUnitId, static_cast<int8_t>(requesterByte)));
            EndSelf();
            if (RvUI_Window_Expert_RankDown* pkList = ListWindow())
                pkList->Close(nullptr);
        } else if (iHandle != 0 && iHandle == skillHandle) {
            // Closing the skill list leaves the task running, so another expert can be chosen.
            if (RvUI_Window_Expert_Skill* pkSkills = SkillWindow())
                pkSkills->Close(nullptr);
        }
        break;
    case RANKDOWN_MSG_ENTRY: {
        const auto* pkList = dynamic_cast<const RvTaskMessage3Int*>(pkMessage);
        if (!pkList)
            break;
        const int32_t iValue = pkList->GetWord(0);
        if (bFromList) {
            // The entry's position names its expert through the list the window was given.
            if (iValue < 0 || static_cast<size_t>(iValue) >= entryClasses.size())
                break;
            const int32_t iClassId = entryClasses[static_cast<size_t>(iValue)];
            // In skill mode a picked expert opens its skill list; otherwise it opens the
            // confirmation.
            if (mode == MODE_SKILL)
                BuildSkillList(iClassId);
            else
                Preview(iClassId);
        } else if (iHandle != 0 && iHandle == confirmHandle) {
            // Answer 0 confirms and sends the key stored by Preview. The confirmation stays open
            // until message 430 closes it. Answer 1 only closes it, and the list remains usable.
            if (iValue == 0)
                PostToAll(new RvTaskMessage298(requesterUnitId, static_cast<int8_t>(requesterByte), selectedExpertKey));
            else if (iValue == 1)
                if (RvUI_Window_Expert_Confirm* pkConfirm = ConfirmWindow())
                    pkConfirm->Close(nullptr);
        }
        break;
    }
    case RANKDOWN_MSG_SKILL_ICON:
        // Here the two parameters are the row and column of the icon, not a window handle.
        if (mode == MODE_SKILL)
            AskForget(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case RvTaskMessage304::CODE:
        if (const auto* pkUse = dynamic_cast<const RvTaskMessage304*>(pkMessage))
            // Its flag is the message's last byte (the cast's end mode), not the sequence before it.
            OnSkillResult(pkUse->Get<0>(), static_cast<int32_t>(pkUse->Get<1>()), true, pkUse->Get<6>());
        break;
    case RvTaskMessage307::CODE:
        // Message 307 reports a skill that was not performed, 304 one that was; both lead to the
        // same handler with the flag set accordingly.
        if (const auto* pkEnd = dynamic_cast<const RvTaskMessage307*>(pkMessage))
            OnSkillResult(pkEnd->Get<0>(), static_cast<int32_t>(pkEnd->Get<1>()), false, pkEnd->Get<4>());
        break;
    // Closes the windows right away and then ends the task. This is the path by which a confirmed
    // rank-down finishes.
    case RvTaskMessage430::CODE:
        if (RvUI_Window_Expert_Confirm* pkConfirm = ConfirmWindow())
            pkConfirm->Close(nullptr);
        if (RvUI_Window_Expert_RankDown* pkList = ListWindow())
            pkList->Close(nullptr);
        EndSelf();
        break;
    case FORGET_ANSWER: {
        // Only answer 0 sends the forget request, with unit id -1 if the player's info task cannot
        // be found.
        if (pkMessage->GetParam1() == 0) {
            const RvPlayerInfoAccess* pkPlayer = RvFindTask<RvPlayerInfoAccess>(RV_TASK_TYPE_PLAYER_INFO);
            PostToAll(
                new RvTaskMessage424(pkPlayer ? pkPlayer->GetPlayerUnitId() : -1, requesterByte, selectedSkillId));
        }
        // The dialog is taken down on either answer. The task itself goes on and waits for the
        // skill result.
        PostToProc(new RvTaskMessage(RV_TMES_END_PROCESS, RANKDOWN_YES_NO_TASK, 0));
        break;
    }
    default:
        break;
    }
    return true;
}
