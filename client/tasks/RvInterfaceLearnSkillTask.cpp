/*
 * Lists the skills of one expert class by class number and rank, and sends a learn request for a
 * chosen skill after a yes/no question. A request message is decoded by ReadRequest and either
 * creates the task or resets the running one; BuildHeader and BuildRows then read game and player
 * data, and SendRows hands the rows to the window. Clicks come back as row and slot indexes into
 * entries, so entries and the window's rows must keep the same order. RequestLearn opens the
 * question, its answer sends message 422, and messages 428 and 431 bring the list up to date.
 */
#include "client/tasks/RvInterfaceLearnSkillTask.h"
#include "client/tasks/RvInterfaceTaskCommon.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvExpertClassFields.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstring>
#include <string>

// Nothing reads this flag; its initializer is there for the Add call, which registers the function
// that creates the task and the one that handles a request while it already runs.
[[maybe_unused]] static const bool g_bLearnSkillTaskListed =
    RvInterfaceTaskList::Add(RvInterfaceLearnSkillTask::TYPE_ID, "RvInterfaceLearnSkillTask",
                             &RvInterfaceLearnSkillTask::Create, &RvInterfaceLearnSkillTask::OnRequestWhileRunning);

namespace {
constexpr int32_t LEARN_INTERFACE = RV_INTERFACE_LEARN_SKILL;
constexpr int32_t LEARN_DIALOG_KIND = RvUI_Window_YesNo::LAYOUT_ITEM_MESSAGE;
constexpr uint8_t LEARN_CANNOT_ACT = 6;
constexpr uint32_t LEARN_ICON_EVENT = RV_TMES_LEARN_SKILL_ICON;
constexpr size_t LEARN_CONFIRM_BYTES = 383;
constexpr size_t LEARN_CSKILL_NAME_BYTES = 128;
constexpr int LEARN_LOG_CHANNEL = 11;

// Cuts the text to stSize - 1 bytes so that the terminator copied with it still fits. stSize must
// be at least 1, because 0 - 1 would wrap to a huge limit.
void LearnCopy(char* pcOut, size_t stSize, const std::string& kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, stSize - 1);
    memcpy(pcOut, kCut.c_str(), kCut.size() + 1);
}

std::string LearnSkillName(const RvCSkillDataRecord& kLook)
{
    // The name is read straight from the record's bytes, and strnlen stops after 128 of them in
    // case the field is full and has no terminator.
    const char* pcName = reinterpret_cast<const char*>(&kLook) + RvCSkillField::NAME;
    return std::string(pcName, strnlen(pcName, LEARN_CSKILL_NAME_BYTES));
}

} // namespace

RvInterfaceLearnSkillTask::RvInterfaceLearnSkillTask(int32_t iExpertId, int32_t iPoints, int8_t cClassNumber,
                                                     int8_t cRank, bool bUseGiven, bool bAllowLearn)
    : expertId(iExpertId), points(iPoints), classNumber(cClassNumber), rank(cRank), useGiven(bUseGiven),
      allowLearn(bAllowLearn)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

// The delegated constructor sets defaults first. They stay in place if ReadRequest does not
// recognise the message, since its result is not used here.
RvInterfaceLearnSkillTask::RvInterfaceLearnSkillTask(const RvTaskMessage* pkRequest)
    : RvInterfaceLearnSkillTask(0, 0, 0, 0, false, true)
{
    ReadRequest(pkRequest, expertId, points, classNumber, rank, useGiven, allowLearn);
}

// Finds the window by its handle again instead of going through the cached pointer, and closes it
// only if the lookup gives one.
RvInterfaceLearnSkillTask::~RvInterfaceLearnSkillTask()
{
    if (KvUI_WindowCtrl* pkWindow = windowHandle ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr)
        pkWindow->Close(nullptr);
    entries.clear();
}

// Accepts two kinds of request. Message 901 brings its own class number, rank and points, so
// bUseGiven becomes true; a plain open request brings only the expert id, and the values are later
// taken from the player's data. When it returns false the outputs are untouched.
bool RvInterfaceLearnSkillTask::ReadRequest(const RvTaskMessage* pkRequest, int32_t& iExpertId, int32_t& iPoints,
                                            int8_t& cClass, int8_t& cRank, bool& bUseGiven, bool& bAllowLearn)
{
    if (const auto* pk901 = dynamic_cast<const RvTaskMessage901*>(pkRequest)) {
        iExpertId = pk901->Get<0>();
        iPoints = pk901->Get<1>();
        cClass = pk901->Get<2>();
        cRank = pk901->Get<3>();
        bUseGiven = true;
        bAllowLearn = pk901->Get<4>() != 0;
        return true;
    }
    // The interface number is checked too, because the same message code opens other interfaces.
    if (pkRequest && pkRequest->GetCode() == RV_TMES_OPEN_PROCESS && pkRequest->GetParam1() == LEARN_INTERFACE) {
        iExpertId = pkRequest->GetParam2();
        iPoints = 0;
        cClass = 0;
        cRank = 0;
        bUseGiven = false;
        bAllowLearn = true;
        return true;
    }
    return false;
}

RvTask* RvInterfaceLearnSkillTask::Create(const RvTaskMessage* pkRequest)
{
    int32_t iExpertId = 0;
    int32_t iPoints = 0;
    int8_t cClass = 0;
    int8_t cRank = 0;
    bool bUseGiven = false;
    bool bAllowLearn = true;
    if (!ReadRequest(pkRequest, iExpertId, iPoints, cClass, cRank, bUseGiven, bAllowLearn))
        return nullptr;
    return new RvInterfaceLearnSkillTask(iExpertId, iPoints, cClass, cRank, bUseGiven, bAllowLearn);
}

void RvInterfaceLearnSkillTask::OnRequestWhileRunning(RvTask* pkRunning, const RvTaskMessage* pkRequest)
{
    auto* pkTask = dynamic_cast<RvInterfaceLearnSkillTask*>(pkRunning);
    int32_t iExpertId = 0;
    int32_t iPoints = 0;
    int8_t cClass = 0;
    int8_t cRank = 0;
    bool bUseGiven = false;
    bool bAllowLearn = true;
    // A new request reuses the running task and its window. A task of another type or an
    // unrecognised request changes nothing.
    if (pkTask && ReadRequest(pkRequest, iExpertId, iPoints, cClass, cRank, bUseGiven, bAllowLearn))
        pkTask->Reset(iExpertId, iPoints, cClass, cRank, bUseGiven, bAllowLearn);
}

void RvInterfaceLearnSkillTask::EndSelf()
{
    // Several paths can fail or close in turn, and only the first posts an end request. Reset
    // clears the flag, so a reused task can ask again.
    if (endRequested)
        return;
    endRequested = true;
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceLearnSkillTask::OpenWindow()
{
    windowHandle = OpenInterfaceWindow(RvUI_Window_LearnSkill::WINDOW_ID);
    window = windowHandle ? KvUI_Cast<RvUI_Window_LearnSkill>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceLearnSkillTask::Initialize()
{
    OpenWindow();
    bool bOk = window != nullptr;
    // BuildHeader stands first so that it runs even without a window. bOk still ends up false in
    // that case, which keeps the window calls below from using a null pointer.
    bOk = BuildHeader() && bOk;
    BuildRows();
    if (bOk) {
        window->SetExpert(header);
        bOk = SendRows();
    }
    if (!bOk) {
        NiLogMessage(LEARN_LOG_CHANNEL, "RvInterfaceLearnSkillTask> expert %d cannot be shown\n", expertId);
        EndSelf();
    }
    // Failure is not reported through the return value: the task starts anyway and is ended by the
    // request that EndSelf posted.
    return true;
}

void RvInterfaceLearnSkillTask::Reset(int32_t iExpertId, int32_t iPoints, int8_t cClassNumber, int8_t cRank,
                                      bool bUseGiven, bool bAllowLearn)
{
    header = ExpertView();
    entries.clear();
    expertId = iExpertId;
    points = iPoints;
    classNumber = cClassNumber;
    rank = cRank;
    useGiven = bUseGiven;
    allowLearn = bAllowLearn;
    // The old indexes pointed into the cleared entries. Left in place, the first click on the new
    // list could count as a second click and open the question at once.
    selectedRow = -1;
    selectedSlot = -1;
    endRequested = false;
    if (!BuildHeader() || !window) {
        EndSelf();
        return;
    }
    BuildRows();
    window->SetExpert(header);
    if (!SendRows())
        EndSelf();
}

// Fills the header for expertId and returns false if the game info, the player's data or status,
// or the class record is missing. Callers then end the task instead of showing a partial header.
bool RvInterfaceLearnSkillTask::BuildHeader()
{
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RV_TASK_TYPE_GAME_INFO);
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RV_TASK_TYPE_PLAYER_INFO);
    RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkInfo || !pkData || !pkPlayer->GetPlayerStatus() || !pkInfo->GetExpertClassData(expertId))
        return false;
    header = ExpertView();
    GetExpertName(header.name, sizeof(header.name), expertId);
    if (useGiven) {
        header.classNumber = classNumber;
        header.rank = rank;
        header.points = points;
    } else {
        // Without given values the player must already have this expert. The names shift here:
        // m_rank supplies the class number, m_subRank the rank and m_remainder the points.
        const auto kExpert = pkData->m_experts.find(expertId);
        if (kExpert == pkData->m_experts.end())
            return false;
        header.classNumber = kExpert->second.m_rank;
        header.rank = kExpert->second.m_subRank;
        header.points = kExpert->second.m_remainder;
    }
    const char* pcHelp = pkInfo->GetExpertText(expertId);
    LearnCopy(header.helpText, sizeof(header.helpText), pcHelp ? pcHelp : "");
    header.state = 0;
    header.enabled = 0;
    header.value = 0.0f;
    return true;
}

// Rebuilds entries from nothing, so it can be called at any time after the request values are set.
// If data is missing it leaves entries empty, and a following SendRows then shows an empty list.
bool RvInterfaceLearnSkillTask::BuildRows()
{
    entries.clear();
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RV_TASK_TYPE_GAME_INFO);
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RV_TASK_TYPE_PLAYER_INFO);
    RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    const RvExpertClassDataRecord* pkClass = pkInfo ? pkInfo->GetExpertClassData(expertId) : nullptr;
    if (!pkData || !pkClass)
        return false;
    int32_t iCurrentClass = classNumber;
    int32_t iCurrentRank = rank;
    // An expert the player does not have counts as class 0, rank 0, so only that first step is
    // within reach.
    if (!useGiven) {
        const auto kExpert = pkData->m_experts.find(expertId);
        iCurrentClass = kExpert != pkData->m_experts.end() ? kExpert->second.m_rank : 0;
        iCurrentRank = kExpert != pkData->m_experts.end() ? kExpert->second.m_subRank : 0;
    }
    const int iHighestClass = RvExpertClassLayout::HighestClass(*pkClass);
    const int iHighestRank = RvExpertClassLayout::HighestRank(*pkClass);
    // Class numbers beyond the record's steps have no skills to list.
    const int iLastClass = std::min(iHighestClass, RvExpertClassLayout::CLASS_NUMBERS - 1);
    for (int c = 0; c <= iLastClass; ++c) {
        // Only the highest class stops early. With a highest class of 2 and a highest rank of 4,
        // classes 0 and 1 go through ranks 0 to 9 while class 2 ends at rank 4, if the record has
        // that many ranks.
        const int iLastRank = c == iHighestClass ? std::min(iHighestRank, RvExpertClassLayout::RANKS - 1) : 9;
        bool bHeadingAdded = false;
        for (int r = 0; r <= iLastRank; ++r) {
            LearnSkillEntry kEntry;
            kEntry.row.kind = 1;
            kEntry.row.number = r;
            // The limit is compared with the row's count of learned skills: with a limit of 2 and
            // two skills learned, RequestLearn refuses a third from this rank.
            kEntry.row.limit = RvExpertClassLayout::StepRequired(*pkClass, c, r);
            bool bAny = false;
            for (int k = 0; k < 4; ++k) {
                LearnSkillSlot& kSlot = kEntry.row.skills[k];
                const int32_t iSkill = RvExpertClassLayout::StepSkill(*pkClass, c, r, k);
                // A skill id of 0 means an empty slot, shown with image -1. A skill without a look
                // record keeps image 0 and still counts as present.
                if (iSkill == 0) {
                    kSlot.imageId = -1;
                    continue;
                }
                bAny = true;
                kEntry.skillIds[k] = iSkill;
                kSlot.imageId = 0;
                if (const RvCSkillDataRecord* pkLook = pkInfo->GetCSkillData(iSkill)) {
                    kSlot.imageId = RvRecordValue<uint16_t>(*pkLook, RvCSkillField::ICON);
                    std::string kHelp;
                    RvCoomon::BuildSkillDescription(kHelp, iSkill);
                    LearnCopy(kSlot.helpText, sizeof(kSlot.helpText), kHelp);
                }
                if (pkData->m_skills.count(static_cast<uint32_t>(iSkill))) {
                    kSlot.learned = 1;
                    ++kEntry.row.count;
                }
                // Marks steps above the current one. At class 1, rank 3, the skills of class 1
                // rank 4 and class 2 rank 0 are marked, but those of class 0 rank 9 are not, as
                // the lower class decides first.
                if (c > iCurrentClass || (c == iCurrentClass && r > iCurrentRank))
                    kSlot.marked = 1;
            }
            // A row has a fifth slot, but a step has at most four skills, so the last one is shown
            // as empty.
            kEntry.row.skills[4].imageId = -1;
            if (!bAny)
                continue;
            for (int k = 0; k < 4; ++k) {
                LearnSkillSlot& kSlot = kEntry.row.skills[k];
                // Runs after the first pass and overrides it. With allowLearn false all four slots
                // become marked, and since RequestLearn refuses marked slots the list can only be
                // looked at.
                if (!pkData->HasSkillMark(kEntry.skillIds[k]) || !allowLearn) {
                    kSlot.marked = 1;
                    kSlot.learned = 0;
                }
            }
            // The heading waits for the first rank that has skills, so a class without any gets
            // none. Headings take up an index as well: skills at ranks 0 and 2 of class 0 give
            // heading 0, then entries 1 and 2.
            if (!bHeadingAdded) {
                LearnSkillEntry kHeading;
                kHeading.row.kind = 0;
                kHeading.row.number = c;
                for (LearnSkillSlot& kSlot : kHeading.row.skills)
                    kSlot.imageId = 0;
                entries.push_back(kHeading);
                bHeadingAdded = true;
            }
            entries.push_back(kEntry);
        }
    }
    return true;
}

// Gives the window a copy of the rows only. The skill ids stay behind in entries, which is why a
// click has to be matched by index.
bool RvInterfaceLearnSkillTask::SendRows()
{
    if (!window)
        return false;
    std::vector<LearnSkillRow> kRows;
    kRows.reserve(entries.size());
    for (const LearnSkillEntry& kEntry : entries)
        kRows.push_back(kEntry.row);
    window->SetRows(std::move(kRows));
    return true;
}

void RvInterfaceLearnSkillTask::RequestLearn()
{
    // The selection is -1 until a slot is clicked. The negative test must come before the cast to
    // size_t, and slot 4 is refused because skillIds is used for the first four only.
    if (selectedRow < 0 || selectedSlot < 0 || static_cast<size_t>(selectedRow) >= entries.size() || selectedSlot >= 4)
        return;
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RV_TASK_TYPE_PLAYER_INFO);
    RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus || pkStatus->m_state == LEARN_CANNOT_ACT)
        return;
    const LearnSkillEntry& kEntry = entries[selectedRow];
    const LearnSkillSlot& kSlot = kEntry.row.skills[selectedSlot];
    if (kSlot.learned || kSlot.marked || kEntry.row.count >= kEntry.row.limit)
        return;
    // Kept apart from the selection because the answer arrives later: another slot may be clicked
    // while the question is open, and the answer must still apply to the skill it named.
    selectedSkillId = kEntry.skillIds[selectedSlot];
    RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RV_TASK_TYPE_GAME_INFO);
    const RvCSkillDataRecord* pkLook = pkInfo ? pkInfo->GetCSkillData(selectedSkillId) : nullptr;
    if (!pkLook)
        return;
    const std::string kText =
        RvCoomon::FormatDataText(GetMessage(CONFIRM_TEXT), {LearnSkillName(*pkLook)}, LEARN_CONFIRM_BYTES);
    const int32_t iIcon = RvRecordValue<uint16_t>(*pkLook, RvCSkillField::ICON);
    // ANSWER_CODE goes along as the second value, and RecvMsg handles the player's answer under
    // that same code.
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_YES_NO,
                                               .firstValue = LEARN_DIALOG_KIND,
                                               .secondValue = static_cast<int32_t>(ANSWER_CODE),
                                               .text1 = kText.c_str(),
                                               .numbers = {iIcon},
                                               .object = windowHandle}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Handles only skills that have gone: a learned slot whose id is no longer in m_skills is cleared
// and the row's count drops, for example from 2 to 1, which frees a place under a limit of 2.
// Newly learned skills appear through BuildRows instead.
void RvInterfaceLearnSkillTask::RefreshLearned()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RV_TASK_TYPE_PLAYER_INFO);
    RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkData)
        return;
    bool bChanged = false;
    for (LearnSkillEntry& kEntry : entries)
        for (int k = 0; k < 4; ++k) {
            LearnSkillSlot& kSlot = kEntry.row.skills[k];
            if (kSlot.learned == 1 && !pkData->m_skills.count(static_cast<uint32_t>(kEntry.skillIds[k]))) {
                kSlot.learned = 0;
                --kEntry.row.count;
                bChanged = true;
            }
        }
    // The rows are sent again only after a real change.
    if (bChanged && !SendRows())
        EndSelf();
}

bool RvInterfaceLearnSkillTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RvTaskMessage428::CODE:
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_YES_NO, 0),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
        // The order of entries depends on the class record and not on what is learned, so the
        // selected row and slot still mean the same skill after this rebuild.
        BuildRows();
        if (!SendRows())
            EndSelf();
        break;
    case RvTaskMessage431::CODE:
        RefreshLearned();
        break;
    case LEARN_ICON_EVENT: {
        const auto* pkEvent = dynamic_cast<const RvGenericEventMessage*>(pkMessage);
        if (!pkEvent || pkEvent->GetParam2() != 1)
            break;
        const int32_t iRow = pkEvent->GetWord(RvGenericEventMessage::SUB_ID);
        const int32_t iSlot = pkEvent->GetWord(RvGenericEventMessage::MAIN_INDEX);
        // The first click on a slot selects it and a second click on the same slot asks to learn
        // it. The selection then stays, so one more click asks again.
        if (iRow == selectedRow && iSlot == selectedSlot) {
            RequestLearn();
        } else {
            selectedRow = iRow;
            selectedSlot = iSlot;
        }
        break;
    }
    case ANSWER_CODE:
        // Any answer but 0 just ends the dialog. Answer 0 sends the skill id stored by
        // RequestLearn to the server, and this task then ends the dialog when message 428 arrives.
        if (pkMessage->GetParam1() != 0) {
            PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_YES_NO, 0),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
        } else {
            RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RV_TASK_TYPE_PLAYER_INFO);
            RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
            if (pkStatus)
                PostToTaskType(new RvTaskMessage422(pkStatus->m_unitId, static_cast<uint32_t>(selectedSkillId)),
                               RV_TASK_TYPE_GAMESV_NETWORK);
        }
        break;
    case RvTaskMessage956::CODE:
    case RvTaskMessage957::CODE:
        // The shared helper gets both actions and picks one from the message. RequestLearn checks
        // the selection itself, so it may be run with nothing selected.
        RvRunFootAsk(
            *pkMessage, [this] { RequestLearn(); }, [this] { EndSelf(); });
        break;
    default:
        break;
    }
    return true;
}
