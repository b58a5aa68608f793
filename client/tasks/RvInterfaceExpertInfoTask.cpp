/*
 * Runs the expert skill window: it turns the player's expert records into rows for basic classes
 * and for chain classes built from several others, and answers the window's clicks. Data goes from
 * the player data into slots, totals and chains, and from there as copied views into the window,
 * so a build must come before its send. Messages about changed points or flags refresh the
 * affected slots and send the lists again. The task also opens, follows and closes the learn-skill
 * task, remembering in learnSource and learnIndex which row it was last opened from.
 */
#include "client/tasks/RvInterfaceExpertInfoTask.h"
#include "client/tasks/RvInterfaceTaskCommon.h"
#include "client/app/RvInterfaceNumbers.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvExpertClassFields.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvNoticeMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <cmath>
#include <cstdio>

RV_INTERFACE_TASK(RvInterfaceExpertInfoTask);

namespace {
constexpr int32_t EXPERT_LEARN_INTERFACE = RV_INTERFACE_LEARN_SKILL;
constexpr int EXPERT_LOG_CHANNEL = 11;
constexpr int EXPERT_TEXT_CHANNEL = 12;

const RvGameInfoTask* ExpertGameInfo()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}

const RvPlayerInfoAccess* ExpertPlayer()
{
    return RvFindTask<RvPlayerInfoAccess>(RV_TASK_TYPE_PLAYER_INFO);
}

// The player's record of the class, or an empty one.
RvExpertRecord ExpertRecordOf(const RvPlayerData& kData, int32_t iClassId)
{
    auto it = kData.m_experts.find(iClassId);
    // A class the player has no record of yields a default record, so callers need no separate
    // case for it.
    return it != kData.m_experts.end() ? it->second : RvExpertRecord{};
}

// Text longer than the buffer is cut and still terminated, and a null text becomes an empty
// string.
void ExpertCopyText(char* pcOut, size_t stSize, const char* pcText)
{
    snprintf(pcOut, stSize, "%s", pcText ? pcText : "");
}

void ExpertDescription(const RvGameInfoTask& kInfo, int32_t iClassId, char* pcOut, size_t stSize)
{
    const char* pcText = kInfo.GetExpertText(iClassId);
    // A missing description is only logged; the copy below still runs and leaves the output empty,
    // so the row can be shown without it.
    if (!pcText)
        NiLogMessage(EXPERT_TEXT_CHANNEL, "RvInterfaceExpertInfoTask> no description of expert %d\n", iClassId);
    ExpertCopyText(pcOut, stSize, pcText);
}

} // namespace

// A tab of -1 means the tab the window already has selected, and mode 2 means that the window is
// minimized after opening; Initialize and OnToggle both read the values this way.
RvInterfaceExpertInfoTask::RvInterfaceExpertInfoTask(int32_t iMode, int32_t iTab) : mode(iMode), tab(iTab)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

// Mode comes from the request's second parameter, or is 0 without a request; the tab comes from
// the request's value 0, with -1 passed as the fallback.
RvInterfaceExpertInfoTask::RvInterfaceExpertInfoTask(const RvTaskMessage* pkRequest)
    : RvInterfaceExpertInfoTask(pkRequest ? pkRequest->GetParam2() : 0, RvProcRequestValue(pkRequest, 0, -1))
{
}

// However the task ends, its window is closed and the learn-skill task is asked to end too, so
// that one does not outlive the list it was opened from.
RvInterfaceExpertInfoTask::~RvInterfaceExpertInfoTask()
{
    if (RvUI_Window_NewExpert* pkWindow = Window())
        pkWindow->Close(nullptr);
    PostToProc(new RvTaskMessage(RV_TMES_END_PROCESS, LEARN_SKILL_TASK, 0));
}

// Looks the window up by its handle on each call instead of relying on a kept pointer. The result
// can be null, for instance before Initialize has set the handle, so every caller tests it.
RvUI_Window_NewExpert* RvInterfaceExpertInfoTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_NewExpert>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

// Takes ownership of the message: it is handed to the task manager, or deleted here when there is
// no manager, so callers must not touch it afterwards.
void RvInterfaceExpertInfoTask::PostToProc(RvTaskMessage* pkMessage) const
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessageToType(pkMessage, RV_TASK_TYPE_GAME_PROC_MANAGER);
    else
        delete pkMessage;
}

void RvInterfaceExpertInfoTask::EndSelf()
{
    // Bit 0 of endPosted lets the end request go out once; several message paths can call this in
    // a row, and later calls return here.
    if (endPosted & 1)
        return;
    endPosted |= 1;
    // The process manager is asked first; the task ends itself directly only if that request could
    // not be made.
    if (!RvAskProcManagerToEnd(*this, TYPE_ID))
        End();
}

bool RvInterfaceExpertInfoTask::LearnSkillRuns() const
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager && pkManager->FindTask(LEARN_SKILL_TASK) != nullptr;
}

// Opens or reuses the window, applies tab and mode, then builds the data and sends it. The steps
// are chained with &&, so the first failure skips the rest and makes the initialization fail.
bool RvInterfaceExpertInfoTask::Initialize()
{
    windowHandle = RvUI_InterfaceManager::GetWindow(RvUI_Window_NewExpert::WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(RvUI_Window_NewExpert::WINDOW_ID, nullptr, nullptr, true);
    window = Window();
    if (!window) {
        NiLogMessage(EXPERT_LOG_CHANNEL, "RvInterfaceExpertInfoTask> window 366 cannot be opened\n");
        return false;
    }
    window->OnRestore(nullptr, nullptr);
    window->SelectTab(tab == -1 ? window->GetSelectedTab() : tab);
    if (mode == 2)
        window->Minimize(nullptr);
    // The slots must be filled before the loop below looks for the first present one, and before
    // SendExperts turns them into rows.
    if (!BuildSlots())
        return false;
    // The window selects its first row, which shows the first class the player holds.
    for (int i = 0; i < BASIC_CLASSES; ++i) {
        if (slots[i].present) {
            selectedBase = i;
            break;
        }
    }
    return BuildTotal() && BuildChains() && SendExperts() && SendTotals() && SendChains();
}

// Tells whether some step up to the given class number and rank still lacks skills. It checks each
// step from the very first one, so a gap left at a low rank keeps the class learnable even when
// the current rank is complete.
bool RvInterfaceExpertInfoTask::IsLearnable(const RvGameInfoTask& kInfo, const RvPlayerData& kData, int32_t iClassId,
                                            int32_t iClassNumber, int32_t iRank)
{
    const RvExpertClassDataRecord* pkClass = kInfo.GetExpertClassData(iClassId);
    if (!pkClass)
        return false;
    // Class numbers below the current one are checked through their last rank, the current one
    // only up to iRank: with class 1 and rank 3, that is every rank of class 0 and ranks 0 to 3 of
    // class 1. The table bounds matter because a chain's class number is computed from experience
    // and is not limited beforehand.
    for (int c = 0; c <= iClassNumber && c < RvExpertClassLayout::CLASS_NUMBERS; ++c) {
        const int iLastRank = c == iClassNumber ? iRank : RvExpertClassLayout::RANKS - 1;
        for (int r = 0; r <= iLastRank && r < RvExpertClassLayout::RANKS; ++r) {
            int32_t iCount = 0;
            for (int s = 0; s < RvExpertClassLayout::STEP_SKILLS; ++s) {
                const int32_t iSkill = RvExpertClassLayout::StepSkill(*pkClass, c, r, s);
                if (iSkill == 0)
                    continue;
                // A skill counts towards the step if the player has it or if its 5000 flag is not
                // set; empty entries with id 0 were skipped above.
                if (kData.m_skills.count(static_cast<uint32_t>(iSkill)) != 0 || !kData.TestFlag5000(iSkill))
                    ++iCount;
            }
            // One step with fewer counted skills than it requires is enough. If two are required
            // and one is counted, the class is learnable; a step that requires none can never
            // cause this.
            if (iCount < RvExpertClassLayout::StepRequired(*pkClass, c, r))
                return true;
        }
    }
    return false;
}

// Rebuilds one slot from the player's record. The class id is also the slot index, hence the range
// check. All checks come before the slot is cleared, so a failed refresh leaves the old contents
// in place.
bool RvInterfaceExpertInfoTask::RefreshSlot(int32_t iClassId)
{
    const RvGameInfoTask* pkInfo = ExpertGameInfo();
    const RvPlayerInfoAccess* pkPlayer = ExpertPlayer();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkInfo || !pkData || !pkPlayer->GetPlayerStatus() || iClassId < 0 || iClassId >= BASIC_CLASSES)
        return false;
    auto it = pkData->m_experts.find(iClassId);
    const RvExpertClassDataRecord* pkClass = pkInfo->GetExpertClassData(iClassId);
    if (it == pkData->m_experts.end() || !pkClass) {
        NiLogMessage(EXPERT_LOG_CHANNEL, "RvInterfaceExpertInfoTask> expert %d has no record or no class data\n",
                     iClassId);
        return false;
    }
    const RvExpertRecord& kRecord = it->second;
    ExpertSlot& kSlot = slots[iClassId];
    kSlot = ExpertSlot{};
    kSlot.classId = iClassId;
    GetExpertName(kSlot.view.name, sizeof(kSlot.view.name), iClassId);
    kSlot.view.classNumber = kRecord.m_rank;
    kSlot.view.rank = kRecord.m_subRank;
    kSlot.view.points = kRecord.m_remainder;
    // Both the class number and the rank must reach the class's highest values for the top state.
    const bool bTop = kRecord.m_rank >= RvExpertClassLayout::HighestClass(*pkClass) &&
                      kRecord.m_subRank >= RvExpertClassLayout::HighestRank(*pkClass);
    // State 2 is the top and wins over the flag; otherwise a set flag gives 0 and a cleared flag
    // gives 1. OnWindowEvent and the 427 message rely on the same three values.
    kSlot.view.state = bTop ? 2 : kRecord.m_flag != 0 ? 0 : 1;
    kSlot.view.enabled = IsLearnable(*pkInfo, *pkData, iClassId, kRecord.m_rank, kRecord.m_subRank) ? 1 : 0;
    ExpertDescription(*pkInfo, iClassId, kSlot.view.helpText, sizeof(kSlot.view.helpText));
    kSlot.present = 1;
    return true;
}

bool RvInterfaceExpertInfoTask::BuildSlots()
{
    const RvGameInfoTask* pkInfo = ExpertGameInfo();
    const RvPlayerInfoAccess* pkPlayer = ExpertPlayer();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkInfo || !pkData || !pkPlayer->GetPlayerStatus())
        return false;
    // Slots of classes without a record must not keep earlier contents, so all are emptied before
    // the held ones are filled.
    for (ExpertSlot& kSlot : slots)
        kSlot = ExpertSlot{};
    // The conditions here already cover the reasons for which RefreshSlot could fail, so its
    // result is not needed. Records outside the basic range, such as those of chain classes, get
    // no slot.
    for (const auto& kEntry : pkData->m_experts)
        if (kEntry.first >= 0 && kEntry.first < BASIC_CLASSES && pkInfo->GetExpertClassData(kEntry.first))
            RefreshSlot(kEntry.first);
    return true;
}

bool RvInterfaceExpertInfoTask::BuildTotal()
{
    const RvPlayerInfoAccess* pkPlayer = ExpertPlayer();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkData || !pkStatus)
        return false;
    // The sum is kept in 64 bits while adding and narrowed only when stored. Only basic classes
    // count towards it.
    int64_t llTotal = 0;
    for (const auto& kEntry : pkData->m_experts)
        if (kEntry.first >= 0 && kEntry.first < BASIC_CLASSES)
            llTotal += kEntry.second.m_points;
    totalExperience = static_cast<int32_t>(llTotal);
    // The cap depends on the player's level, so it is read again with each rebuild and not just
    // once at the start.
    experienceCap = static_cast<float>(LevelGroupValue(pkStatus->m_level));
    return true;
}

// Computes a chain class from its component classes; it has no use for a record of its own. It
// returns false for a class without the chain flag or without components, and otherwise fills the
// view even if the chain is still locked, leaving it to the caller to check unlocked.
bool RvInterfaceExpertInfoTask::MakeChain(int32_t iClassId, ChainExpert& kOut) const
{
    const RvGameInfoTask* pkInfo = ExpertGameInfo();
    const RvPlayerInfoAccess* pkPlayer = ExpertPlayer();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    const RvExpertClassDataRecord* pkClass = pkInfo ? pkInfo->GetExpertClassData(iClassId) : nullptr;
    if (!pkData || !pkClass || RvExpertClassLayout::ChainFlag(*pkClass) == 0 ||
        RvExpertClassLayout::ComponentCount(*pkClass) == 0)
        return false;
    kOut = ChainExpert{};
    kOut.classId = iClassId;
    kOut.unlocked = 1;
    int64_t llExperience = 0;
    for (int i = 0; i < RvExpertClassLayout::ComponentCount(*pkClass); ++i) {
        const int32_t iComponent = RvExpertClassLayout::ComponentClass(*pkClass, i);
        const float fWeight = RvExpertClassLayout::ComponentWeight(*pkClass, i);
        // A component the player does not hold gives an empty record: it is still listed as a
        // member, adds no experience and usually fails the level test below.
        const RvExpertRecord kRecord = ExpertRecordOf(*pkData, iComponent);
        ExpertView kMember;
        GetExpertName(kMember.name, sizeof(kMember.name), iComponent);
        kMember.classNumber = kRecord.m_rank;
        kMember.rank = kRecord.m_subRank;
        kMember.points = kRecord.m_remainder;
        ExpertDescription(*pkInfo, iComponent, kMember.helpText, sizeof(kMember.helpText));
        kMember.value = fWeight;
        kOut.view.members.push_back(kMember);
        // Class number and rank are joined into one level, so class 3 rank 4 is 34 and meets a
        // required 34 but not 35. One component below its level locks the whole chain.
        if (static_cast<int64_t>(kRecord.m_rank) * 10 + kRecord.m_subRank <
            RvExpertClassLayout::ComponentLevel(*pkClass, i))
            kOut.unlocked = 0;
        // Each weighted share is cut to a whole number before it is added, so two components of
        // 10001 points at weight 0.5 give 5000 + 5000 = 10000, not 10001.
        llExperience += static_cast<int64_t>(std::trunc(static_cast<double>(kRecord.m_points) * fWeight));
    }
    ExpertView& kSummary = kOut.view.summary;
    GetExpertName(kSummary.name, sizeof(kSummary.name), iClassId);
    // The experience is split by decimal places: 125000 gives class 1, rank 2 and 5000 points,
    // since a rank spans 10000 and a class ten ranks.
    kSummary.classNumber = static_cast<int32_t>(llExperience / 100000);
    kSummary.rank = static_cast<int32_t>((llExperience / 10000) % 10);
    kSummary.points = static_cast<int32_t>(llExperience % 10000);
    kSummary.state = 0;
    // A locked chain keeps the default enabled value, and its skill steps are not examined.
    if (kOut.unlocked)
        kSummary.enabled = IsLearnable(*pkInfo, *pkData, iClassId, kSummary.classNumber, kSummary.rank) ? 1 : 0;
    ExpertDescription(*pkInfo, iClassId, kOut.view.description, sizeof(kOut.view.description));
    return true;
}

// Starts the list over and keeps only unlocked chains, in order of class id. Ids in the range that
// are no chain are skipped because MakeChain refuses them. Positions in this list are what
// selectedChain and learnIndex refer to.
bool RvInterfaceExpertInfoTask::BuildChains()
{
    const RvPlayerInfoAccess* pkPlayer = ExpertPlayer();
    if (!ExpertGameInfo() || !pkPlayer || !pkPlayer->GetPlayerData())
        return false;
    chains.clear();
    for (int32_t iClassId = FIRST_CHAIN; iClassId <= LAST_CHAIN; ++iClassId) {
        ChainExpert kChain;
        if (MakeChain(iClassId, kChain) && kChain.unlocked)
            chains.push_back(std::move(kChain));
    }
    return true;
}

// Replaces the chain at its present position, so that the indexes held in selectedChain and
// learnIndex still point to the same class.
bool RvInterfaceExpertInfoTask::RefreshChain(int32_t iClassId)
{
    ChainExpert kChain;
    if (!MakeChain(iClassId, kChain))
        return false;
    for (ChainExpert& kOld : chains) {
        if (kOld.classId == iClassId) {
            kOld = std::move(kChain);
            return true;
        }
    }
    chains.push_back(std::move(kChain));
    return true;
}

bool RvInterfaceExpertInfoTask::SendExperts()
{
    RvUI_Window_NewExpert* pkWindow = Window();
    if (!pkWindow)
        return false;
    std::vector<ExpertView> kViews;
    // Only present slots are sent, in slot order and without gaps. SlotOfListIndex counts in the
    // same way to get from a row back to its slot, so the two must be changed together.
    for (const ExpertSlot& kSlot : slots)
        if (kSlot.present)
            kViews.push_back(kSlot.view);
    pkWindow->SetExperts(std::move(kViews));
    return true;
}

bool RvInterfaceExpertInfoTask::SendChains()
{
    RvUI_Window_NewExpert* pkWindow = Window();
    if (!pkWindow)
        return false;
    std::vector<ChainExpertView> kViews;
    // Every chain is sent in list order, so here a window row is directly an index into chains and
    // needs no conversion.
    for (const ChainExpert& kChain : chains)
        kViews.push_back(kChain.view);
    pkWindow->SetChains(std::move(kViews));
    return true;
}

bool RvInterfaceExpertInfoTask::SendTotals()
{
    RvUI_Window_NewExpert* pkWindow = Window();
    if (!pkWindow)
        return false;
    // The total is shown in hundredths: a stored 123456 is sent as 1234.56. The cap goes out
    // unscaled.
    pkWindow->SetPointTotals(static_cast<float>(totalExperience) * 0.01f, experienceCap);
    return true;
}

// Rebuilds the totals and chains and sends everything, but does not rebuild the slots: the caller
// has to run RefreshSlot for the changed classes first, or the old rows are sent again. Chains
// read the player data directly and do not depend on the slots.
bool RvInterfaceExpertInfoTask::RebuildAll()
{
    return BuildTotal() && BuildChains() && SendExperts() && SendChains() && SendTotals();
}

void RvInterfaceExpertInfoTask::OpenLearnForSlot(int32_t iSlot)
{
    if (iSlot < 0 || iSlot >= BASIC_CLASSES || !slots[iSlot].present) {
        NiLogMessage(EXPERT_LOG_CHANNEL, "RvInterfaceExpertInfoTask> no expert in slot %d to learn from\n", iSlot);
        return;
    }
    // Only the class id is sent for a basic class, whereas a chain also sends its computed rank
    // and points.
    PostToProc(new RvProcRequestMessage(EXPERT_LEARN_INTERFACE, slots[iSlot].classId, 0, 0, 0));
    // Source 0 means that learnIndex is a slot, source 1 that it is a position in chains; the two
    // must be set together.
    learnSource = 0;
    learnIndex = iSlot;
}

void RvInterfaceExpertInfoTask::OpenLearnForChain(int32_t iIndex)
{
    // Also turns away a click made while no chain is unlocked, when the list is empty.
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= chains.size())
        return;
    const ChainExpert& kChain = chains[static_cast<size_t>(iIndex)];
    const ExpertView& kSummary = kChain.view.summary;
    // A chain's class number, rank and points exist only as values computed by MakeChain, so they
    // travel with the message, narrowed to bytes where its fields need it.
    RvTaskMessage901* pkOpen =
        new RvTaskMessage901(kChain.classId, kSummary.points, static_cast<int8_t>(kSummary.classNumber),
                             static_cast<int8_t>(kSummary.rank), static_cast<int8_t>(kSummary.enabled));
    PostToProc(pkOpen);
    learnSource = 1;
    learnIndex = iIndex;
}

// Brings an open learn-skill task up to date after points changed. It acts only if the class it
// was opened for is among the changed ones, and then opens it for the row selected now, once at
// most.
void RvInterfaceExpertInfoTask::ReopenLearnSkill(const std::vector<int32_t>& kClasses)
{
    if (!LearnSkillRuns())
        return;
    for (int32_t iClassId : kClasses) {
        if (learnSource == 0) {
            if (learnIndex < 0 || learnIndex >= BASIC_CLASSES || selectedBase < 0 || selectedBase >= BASIC_CLASSES)
                return;
            if (slots[learnIndex].classId == iClassId) {
                OpenLearnForSlot(selectedBase);
                return;
            }
        } else {
            const int64_t llCount = static_cast<int64_t>(chains.size());
            // The indexes are checked against the present size because the chain list may have
            // been rebuilt since they were stored.
            if (learnIndex < 0 || learnIndex >= llCount || selectedChain < 0 || selectedChain >= llCount)
                return;
            if (chains[static_cast<size_t>(learnIndex)].classId == iClassId) {
                OpenLearnForChain(selectedChain);
                return;
            }
        }
    }
}

// Handles a repeated request for the interface: asking for the tab already shown closes it, asking
// for another one switches to it. A tab of -1 does not equal a selected tab, so it keeps the
// window open on its current tab.
void RvInterfaceExpertInfoTask::OnToggle(int32_t iMode, int32_t iTab)
{
    RvUI_Window_NewExpert* pkWindow = Window();
    if (!pkWindow || iTab == pkWindow->GetSelectedTab()) {
        EndSelf();
        return;
    }
    mode = iMode;
    tab = iTab;
    pkWindow->SelectTab(tab == -1 ? pkWindow->GetSelectedTab() : tab);
    if (mode == 2)
        pkWindow->Minimize(nullptr);
}

int32_t RvInterfaceExpertInfoTask::SlotOfListIndex(int32_t iIndex) const
{
    // The window lists only the classes the player holds; its n-th row is the n-th of those slots.
    for (int i = 0, n = 0; i < BASIC_CLASSES; ++i) {
        if (!slots[i].present)
            continue;
        // With slots 0, 3 and 5 present, row 1 skips slots 1 and 2 and returns 3, while row 3 runs
        // past the end and returns -1.
        if (n++ == iIndex)
            return i;
    }
    return -1;
}

void RvInterfaceExpertInfoTask::OnWindowEvent(int32_t iValue, int32_t iKind)
{
    RvUI_Window_NewExpert* pkWindow = Window();
    // Both kinds carry a row number, which is turned into a slot before the switch. A row that
    // does not exist becomes -1 and is dropped by the range checks in the cases.
    if (iKind == RvUI_Window_NewExpert::KIND_EXPERT_SELECT || iKind == RvUI_Window_NewExpert::KIND_EXPERT_STATE)
        iValue = SlotOfListIndex(iValue);
    switch (iKind) {
    case RvUI_Window_NewExpert::KIND_BOTTOM_BAR:
        if (iValue == 1) {
            EndSelf();
        } else if (iValue == 0) {
            // The same button closes a running learn-skill task or opens one for the selected row
            // of the current tab.
            if (LearnSkillRuns())
                PostToProc(new RvTaskMessage(RV_TMES_END_PROCESS, LEARN_SKILL_TASK, 0));
            else if (pkWindow && pkWindow->GetSelectedTab() == 0)
                OpenLearnForSlot(selectedBase);
            else if (pkWindow && pkWindow->GetSelectedTab() == 1)
                OpenLearnForChain(selectedChain);
        }
        break;
    case RvUI_Window_NewExpert::KIND_EXPERT_SELECT:
        if (iValue < 0 || iValue >= BASIC_CLASSES)
            break;
        // Clicking the selected row again opens learn-skill unless it already shows a basic class.
        // Clicking another row only moves the selection, and an open learn-skill task follows it.
        if (iValue == selectedBase) {
            if (!LearnSkillRuns() || learnSource == 1)
                OpenLearnForSlot(iValue);
        } else {
            selectedBase = iValue;
            if (LearnSkillRuns())
                OpenLearnForSlot(iValue);
        }
        break;
    case RvUI_Window_NewExpert::KIND_EXPERT_STATE: {
        const RvPlayerInfoAccess* pkPlayer = ExpertPlayer();
        if (!pkPlayer || !pkPlayer->GetPlayerStatus() || iValue < 0 || iValue >= BASIC_CLASSES)
            break;
        // A class at the top has no state left to switch, so nothing is sent for it.
        const ExpertSlot& kSlot = slots[iValue];
        if (!kSlot.present || kSlot.view.state == 2)
            break;
        RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
        // Only the request is sent; the slot stays unchanged until message 427 arrives. State 1
        // sends 1 and state 0 sends 0, and in the 427 case a nonzero value gives state 0 and zero
        // gives state 1, so the row flips once the answer is in.
        if (pkManager)
            pkManager->PostMessageToType(new RvTaskMessage421(pkPlayer->GetPlayerUnitId(),
                                                              static_cast<int8_t>(kSlot.classId),
                                                              static_cast<int8_t>(kSlot.view.state != 0 ? 1 : 0)),
                                         RV_TASK_TYPE_GAMESV_NETWORK);
        break;
    }
    case RvUI_Window_NewExpert::KIND_CHAIN_SELECT:
        if (iValue < 0 || static_cast<size_t>(iValue) >= chains.size())
            break;
        // Mirrors the basic list: a second click opens learn-skill unless it already shows a
        // chain, and a new selection is followed only while that task runs.
        if (iValue == selectedChain) {
            if (!LearnSkillRuns() || learnSource == 0)
                OpenLearnForChain(iValue);
        } else {
            selectedChain = iValue;
            if (LearnSkillRuns())
                OpenLearnForChain(iValue);
        }
        break;
    default:
        break;
    }
}

// Refreshes the lists on server messages and passes window events on. Messages about another unit
// are ignored where they name one, and the result is true in every case, including a null message.
bool RvInterfaceExpertInfoTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const RvPlayerInfoAccess* pkPlayer = ExpertPlayer();
    const int32_t iOwn = pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
    switch (pkMessage->GetCode()) {
    case RvTaskMessage425::CODE: {
        const auto* pkPoints = dynamic_cast<const RvTaskMessage425*>(pkMessage);
        if (!pkPoints || pkPoints->m_value != iOwn)
            break;
        std::vector<int32_t> kClasses;
        bool bDone = true;
        for (const auto& kEntry : pkPoints->m_values) {
            kClasses.push_back(kEntry.first);
            // After the first failed refresh the rest are skipped, as the task is going to end
            // anyway; the class ids are still collected.
            bDone = bDone && RefreshSlot(kEntry.first);
        }
        if (!bDone || !RebuildAll()) {
            EndSelf();
            break;
        }
        // This comes after RebuildAll, because a chain is reopened with values taken from the
        // rebuilt list.
        ReopenLearnSkill(kClasses);
        break;
    }
    case RvTaskMessage427::CODE: {
        const auto* pkFlag = dynamic_cast<const RvTaskMessage427*>(pkMessage);
        if (!pkFlag || pkFlag->Get<0>() != iOwn)
            break;
        const int32_t iSlot = pkFlag->Get<1>();
        if (iSlot < 0 || iSlot >= BASIC_CLASSES) {
            EndSelf();
            break;
        }
        // The top state comes from class and rank, so a flag change must not overwrite it.
        if (slots[iSlot].view.state != 2)
            slots[iSlot].view.state = pkFlag->Get<2>() ? 0 : 1;
        if (!SendExperts())
            EndSelf();
        break;
    }
    case RvTaskMessage428::CODE: {
        bool bSent = true;
        if (learnSource == 0 && learnIndex >= 0 && learnIndex < BASIC_CLASSES) {
            // Only the class that learn-skill was last opened for is refreshed, since its enabled
            // value can change with the skills. If the refresh fails, nothing is sent and the task
            // goes on; only a missing window ends it.
            if (RefreshSlot(slots[learnIndex].classId))
                bSent = SendExperts();
        } else if (learnSource == 1 && learnIndex >= 0 && static_cast<size_t>(learnIndex) < chains.size()) {
            if (RefreshChain(chains[static_cast<size_t>(learnIndex)].classId))
                bSent = SendChains();
        }
        if (!bSent)
            EndSelf();
        break;
    }
    case RvTaskMessage430::CODE: {
        const auto* pkPoints = dynamic_cast<const RvTaskMessage430*>(pkMessage);
        if (!pkPoints || pkPoints->GetValue1() != iOwn || pkPoints->GetByte1() != 1)
            break;
        const int32_t iClassId = pkPoints->GetByte2();
        const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
        // A class without a record has no slot to refresh, so this step is skipped for it instead
        // of ending the task.
        if (pkData && pkData->m_experts.count(iClassId) != 0) {
            if (!RefreshSlot(iClassId) || !RebuildAll()) {
                EndSelf();
                break;
            }
        }
        ReopenLearnSkill({iClassId});
        break;
    }
    case RV_TMES_FEATURE_AGAIN:
        OnToggle(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case RvTaskMessage956::CODE:
        if (pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == 4)
            EndSelf();
        break;
    case RvTaskMessage957::CODE:
        OnWindowEvent(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    default:
        break;
    }
    return true;
}
