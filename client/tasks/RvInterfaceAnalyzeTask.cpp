/*
 * Fills the analyze window for one unit, which is either a player (status kind 0) or a devil (kind
 * 1). A new target first blanks the window, then asks the server side for details by message if
 * they are missing or old; with nothing to wait for, the view is built at once. Answers for the
 * unit do not redraw directly: RecvMsg sets a flag and a due time, and Update does the refresh
 * when that time has passed. The unit is looked up by id on every use, and a failed lookup ends
 * the task through EndSelf, after which updates and messages are ignored.
 */
#include "client/tasks/RvInterfaceAnalyzeTask.h"
#include "client/tasks/RvInterfaceTaskCommon.h"
#include "client/app/RvInterfaceNumbers.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Analyze.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvStatCalc.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <cstring>
#include <memory>

RV_INTERFACE_TASK(RvInterfaceAnalyzeTask);

namespace {
constexpr int32_t ANALYZE_QUEST_EPISODE_INTERFACE = RV_INTERFACE_QUEST_EPISODE;
constexpr int32_t ANALYZE_ITEM_DETAIL_INTERFACE = RV_INTERFACE_ITEM_DETAIL;
constexpr int32_t ANALYZE_EQUIPPED_MODE = 3;
constexpr uint32_t ANALYZE_DEVIL_DETAILS_REQUEST = 210;     // param1 = unit id: a field devil's details
constexpr uint32_t ANALYZE_EQUIPMENT_DETAILS_REQUEST = 212; // param1 = unit id, param2 = the parts' bit mask
// Equipment in this slot is left out of the details request, though RefreshPlayer still shows it
// if the unit has an entry for it.
constexpr int32_t ANALYZE_UNUSED_PART = 14;
constexpr int ANALYZE_LOG = 12;

// Slot -> equipment position of the window's grid.
constexpr int32_t ANALYZE_POSITIONS[RvInterfaceAnalyzeTask::EQUIPMENT_SLOTS] = {5, 6, 8,  7, 10, 12, 13, 11,
                                                                                2, 3, 14, 9, 4,  0,  1};

const RvGameInfoTask* AnalyzeGameInfo()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}

RvUnitInfo* AnalyzeUnits()
{
    return RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
}

// Takes over the message: the manager gets it, or it is deleted here when there is none, so
// callers never free it themselves.
void AnalyzePost(RvTaskMessage* pkMessage)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessage(pkMessage, 0.0f);
    else
        delete pkMessage;
}

void AnalyzePostTo(RvTaskMessage* pkMessage, int32_t iType)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessageToType(pkMessage, iType);
    else
        delete pkMessage;
}

// N is taken from the array, so only real char arrays fit, not pointers. Cutting to N - 1 leaves
// the byte for the terminator; the memcpy relies on CutUtf8 keeping to that limit.
template <size_t N> void AnalyzeCopy(char (&acOut)[N], const std::string& kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, N - 1);
    std::memcpy(acOut, kCut.data(), kCut.size());
    acOut[kCut.size()] = '\0';
}

// Sorts the value into three classes with both limits belonging to the outer ones: -5000 gives 0,
// -4999 to 4999 give 1, and 5000 gives 2.
int32_t AnalyzeLncClass(int16_t sLnc)
{
    return sLnc <= -5000 ? 0 : sLnc >= 5000 ? 2 : 1;
}

// Turns a missing message into an empty text, because the results are joined into std::string,
// which must not be given a null pointer.
const char* AnalyzeMessage(int32_t iId)
{
    const char* pcText = GetMessage(iId);
    return pcText ? pcText : "";
}

// The enchant's name of one half: the prefix half of the first enchant, the suffix half of the second.
std::string AnalyzeEnchantName(const RvEnchantDataRecord* pkEnchant, int iHalf)
{
    // Each half has its own base offset in the record, and HALF_NAME is added to it. An enchant id
    // without a record gives an empty name, so the tooltip simply lacks that part.
    return pkEnchant ? std::string(pkEnchant->TextAt(RvEnchantField::HALF[iHalf] + RvEnchantField::HALF_NAME))
                     : std::string();
}

// A limit byte moves the bounds: 1-99 raises the lower one, above 99 lowers the upper one to value - 100.
void AnalyzeAdjustBounds(uint8_t ucLimit, int32_t& iLower, int32_t& iUpper)
{
    if (ucLimit >= 1 && ucLimit <= 99 && ucLimit > iLower)
        iLower = ucLimit;
    else if (ucLimit > 99 && ucLimit - 100 < iUpper)
        iUpper = ucLimit - 100;
}

} // namespace

RvInterfaceAnalyzeTask::RvInterfaceAnalyzeTask(int32_t iUnitId) : unitId(iUnitId)
{
    SetName("RvInterfaceAnalyzeTask");
    SetTypeId(TYPE_ID);
}

// The unit id travels in the second parameter. A null request gives id 0, which Initialize answers
// by ending the task.
RvInterfaceAnalyzeTask::RvInterfaceAnalyzeTask(const RvTaskMessage* pkRequest)
    : RvInterfaceAnalyzeTask(pkRequest ? pkRequest->GetParam2() : 0)
{
}

// Closes the window if the handle still resolves, then tells the item detail task to close the
// equipment detail belonging to this unit. The id sent is the last target, which may differ from
// the one the task was created with.
RvInterfaceAnalyzeTask::~RvInterfaceAnalyzeTask()
{
    if (KvUI_WindowCtrl* pkWindow = windowHandle ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr)
        pkWindow->Close(nullptr);
    windowHandle = 0;
    AnalyzePostTo(new RvTaskMessage(RV_TMES_EQUIPPED_DETAIL_CLOSE, unitId, 0), ITEM_DETAIL_TASK);
}

// Maps an equipment slot to its cell in the window, for example slot 0 to cell 5 and slot 4 to
// cell 10. A slot outside the table gives -1, and RefreshPlayer skips such an entry.
int32_t RvInterfaceAnalyzeTask::PositionOfSlot(int32_t iSlot)
{
    return iSlot >= 0 && iSlot < EQUIPMENT_SLOTS ? ANALYZE_POSITIONS[iSlot] : -1;
}

// Resolves the handle on each call, so a window that has been closed meanwhile gives null instead
// of a stale pointer.
RvUI_Window_Analyze* RvInterfaceAnalyzeTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_Analyze>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

// Only the id is stored between calls, so a unit that has left the unit manager is noticed here. A
// unit without a status also counts as absent, which is why callers read m_status without a check
// of their own.
const RvUnitData* RvInterfaceAnalyzeTask::Unit() const
{
    RvUnitInfo* pkUnits = AnalyzeUnits();
    const RvUnitData* pkUnit = pkUnits && unitId > 0 ? pkUnits->GetUnitData(unitId) : nullptr;
    return pkUnit && pkUnit->m_status ? pkUnit : nullptr;
}

// The task is not gone when this returns; it waits for the process manager to act on the message.
// Until then the flag keeps Update and RecvMsg idle and stops a second request.
void RvInterfaceAnalyzeTask::EndSelf()
{
    if (ended)
        return;
    ended = true;
    AnalyzePostTo(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Returns true even when no target can be shown, since the task then ends by message and not by a
// failed start.
bool RvInterfaceAnalyzeTask::Initialize()
{
    SetStep(100);
    if (unitId <= 0) {
        EndSelf();
        return true;
    }
    // An existing window with this id is taken over, and a new one is created only when there is
    // none.
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    if (KvUI_WindowCtrl* pkWindow = windowHandle ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr)
        pkWindow->OnRestore(nullptr, nullptr);
    if (!StartTarget(unitId))
        EndSelf();
    SetStep(199);
    return true;
}

// Switches to a unit, both at the start and when a new target arrives in the open window. All
// flags and times are reset first, so a refresh or retry planned for the former unit cannot fire
// for the new one. It returns false when the unit, its details or the window is missing, and the
// callers then end the task.
bool RvInterfaceAnalyzeTask::StartTarget(int32_t iUnitId)
{
    unitId = iUnitId;
    flags = 0;
    nextRefresh = 0.0f;
    retryTime = -1.0f;
    // Blanking comes first, so the former target's data is not left standing while the new details
    // are on their way.
    if (!ShowEmptyView() || !RequestDetails())
        return false;
    flags &= FLAG_WAITING;
    // While an answer is awaited the blank view stays and RecvMsg plans the refresh; otherwise the
    // data is already there and is drawn now.
    return (flags & FLAG_WAITING) != 0 || Refresh();
}

// Sends a zeroed view of the type that fits the unit's kind. A unit of another kind leaves the
// window as it was and still counts as success.
bool RvInterfaceAnalyzeTask::ShowEmptyView()
{
    RvUI_Window_Analyze* pkWindow = Window();
    const RvUnitData* pkUnit = Unit();
    if (!pkWindow || !pkUnit)
        return false;
    // The views hold a tooltip per slot: kept off the stack.
    if (pkUnit->m_status->m_kind == 0) {
        auto spView = std::make_unique<RvAnalyzePlayerView>();
        std::memset(spView.get(), 0, sizeof(RvAnalyzePlayerView));
        pkWindow->SetPlayerView(*spView);
    } else if (pkUnit->m_status->m_kind == 1) {
        auto spView = std::make_unique<RvAnalyzeDevilView>();
        std::memset(spView.get(), 0, sizeof(RvAnalyzeDevilView));
        pkWindow->SetDevilView(*spView);
    }
    return true;
}

// Asks for details only when needed and reports by FLAG_WAITING whether an answer is to be
// awaited. False means the unit or its kind's data block is missing, not that nothing was sent.
bool RvInterfaceAnalyzeTask::RequestDetails()
{
    SetStep(300);
    // The cast is needed because the request leaves marks in the unit's own data: m_waiting on the
    // equipment entries and the request time in m_floatA.
    RvUnitData* pkUnit = const_cast<RvUnitData*>(Unit());
    if (!pkUnit)
        return false;
    const float fNow = Now();
    if (pkUnit->m_status->m_kind == 1) {
        RvUnitDevilInfo* pkDevil = pkUnit->m_devilInfo;
        if (!pkDevil)
            return false;
        // A devil without active skills is taken as not yet loaded. Known skills are used as they
        // are until m_detailsTime is more than REQUEST_INTERVAL old.
        if (pkDevil->m_activeSkills.empty() || pkDevil->m_detailsTime + REQUEST_INTERVAL < fNow) {
            AnalyzePost(new RvTaskMessage(ANALYZE_DEVIL_DETAILS_REQUEST, unitId, 0));
            flags |= FLAG_WAITING;
        }
    } else if (pkUnit->m_status->m_kind == 0) {
        RvUnitAppearance* pkLooks = pkUnit->m_appearance;
        if (!pkLooks)
            return false;
        const float fLast = pkLooks->m_floatA;
        // A negative time means that no request was made yet. The time is kept with the unit and
        // not in this task, so reopening the window within the interval sends no second request.
        if (fLast < 0.0f || fLast + REQUEST_INTERVAL < fNow) {
            uint16_t usMask = 0;
            for (auto& kEntry : pkLooks->m_equipmentDisplay) {
                RvEquipmentDisplay& kShown = kEntry.second;
                // Entries that already have their details are left out. The range check keeps the
                // shift below inside the 16 bits of the mask.
                if (kShown.m_slot == ANALYZE_UNUSED_PART || kShown.m_ready || kShown.m_slot < 0 || kShown.m_slot > 15)
                    continue;
                kShown.m_waiting = 1;
                // One bit per slot: slots 0 and 3 give 1 + 8 = 9.
                usMask = static_cast<uint16_t>(usMask | (1u << kShown.m_slot));
            }
            // With no part left to ask for, nothing is sent, the time is not touched and the
            // waiting flag stays clear, so the caller draws from the data at hand.
            if (usMask != 0) {
                AnalyzePost(new RvTaskMessage(ANALYZE_EQUIPMENT_DETAILS_REQUEST, unitId, usMask));
                pkLooks->m_floatA = fNow;
                flags |= FLAG_WAITING;
            }
        } else {
            flags |= FLAG_WAITING;
        }
    }
    SetStep(399);
    return true;
}

// Carries out the work that RecvMsg has planned. At most one delayed refresh and one retry are
// pending at a time, as each has a single due time.
bool RvInterfaceAnalyzeTask::Update()
{
    SetStep(400);
    if (ended)
        return true;
    // Cleared on every pass, so that after the retry below the flag tells only whether that new
    // request is waiting for an answer.
    flags = static_cast<uint16_t>(flags & ~FLAG_WAITING);
    const float fNow = Now();
    if ((flags & FLAG_REFRESH) && fNow > nextRefresh) {
        if (!Refresh()) {
            EndSelf();
            return true;
        }
        flags = static_cast<uint16_t>(flags & ~FLAG_REFRESH);
    }
    // A retry time of -1 means none is planned. It is reset before the request, so each planned
    // retry runs once.
    if (retryTime > 0.0f && fNow > retryTime) {
        retryTime = -1.0f;
        // Ends when the details cannot be requested, or when nothing had to be requested and
        // drawing from the present data fails.
        if (!RequestDetails() || ((flags & FLAG_WAITING) == 0 && !Refresh()))
            EndSelf();
    }
    SetStep(499);
    return true;
}

// Checks window, game information and unit before choosing the view by kind. The two methods it
// calls use the game information without a null check, so they must be reached through here. A
// kind other than 0 or 1 draws nothing and is no failure.
bool RvInterfaceAnalyzeTask::Refresh()
{
    SetStep(500);
    const RvUnitData* pkUnit = Unit();
    if (!Window() || !AnalyzeGameInfo() || !pkUnit)
        return false;
    if (pkUnit->m_status->m_kind == 0)
        return RefreshPlayer(*pkUnit);
    if (pkUnit->m_status->m_kind == 1)
        return RefreshDevil(*pkUnit);
    return true;
}

// Builds the whole view from the unit's status and equipment and hands it over in one call, so
// cells without an entry stay zero and old content is replaced.
bool RvInterfaceAnalyzeTask::RefreshPlayer(const RvUnitData& kUnit)
{
    const RvGameInfoTask* pkInfo = AnalyzeGameInfo();
    if (!kUnit.m_appearance)
        return false;
    const RvUnitStatus& kStatus = *kUnit.m_status;
    auto spView = std::make_unique<RvAnalyzePlayerView>();
    std::memset(spView.get(), 0, sizeof(RvAnalyzePlayerView));
    RvAnalyzePlayerView& kView = *spView;
    // strnlen bounds the read by the array size, because a name that fills the array need not have
    // a terminator.
    AnalyzeCopy(kView.name, std::string(kStatus.m_name, strnlen(kStatus.m_name, sizeof(kStatus.m_name))));
    kView.level = kStatus.m_level;
    kView.firstChoice = kStatus.m_devilByteA;
    kView.secondChoice = AnalyzeLncClass(kStatus.m_alignment);
    kView.firstMaximum = kStatus.m_maxHp;
    kView.firstCurrent = kStatus.m_hp;
    kView.secondMaximum = kStatus.m_maxMp;
    kView.secondCurrent = kStatus.m_mp;
    for (const auto& kEntry : kUnit.m_appearance->m_equipmentDisplay) {
        const RvEquipmentDisplay& kShown = kEntry.second;
        const int32_t iPosition = PositionOfSlot(kShown.m_slot);
        const RvCItemDataRecord* pkClient = pkInfo->GetCItemData(kShown.m_itemId);
        // Items in a slot without a cell, or without client data, leave their cell empty and do
        // not fail the refresh.
        if (iPosition < 0 || !pkClient)
            continue;
        AnalysisSlotEntry& kSlot = kView.equipment[iPosition];
        kSlot.iconId = pkClient->Get<uint16_t>(RvTextField::CITEM_ICON);
        std::string kTooltip;
        // Until the details have arrived m_ready is 0 and the tooltip is built without enchant
        // names and sockets; the refresh after the answer replaces it.
        BuildItemTooltip(kShown.m_itemId, kTooltip, kShown.m_ready != 0, kShown.m_detailA, kShown.m_detailB,
                         kShown.m_bytes);
        // The cell's name field carries the complete tooltip with all its lines, cut to the
        // field's size.
        AnalyzeCopy(kSlot.name, kTooltip);
    }
    if (RvUI_Window_Analyze* pkWindow = Window())
        pkWindow->SetPlayerView(kView);
    return true;
}

// Needs the chain of devil info, devil data and model record; a gap in it logs the unit and
// returns false, which ends the task. Missing skills or a missing owner only leave out or change
// single values.
bool RvInterfaceAnalyzeTask::RefreshDevil(const RvUnitData& kUnit)
{
    const RvGameInfoTask* pkInfo = AnalyzeGameInfo();
    const RvUnitDevilInfo* pkDevil = kUnit.m_devilInfo;
    const RvDevilDataRecord* pkData = pkDevil ? pkInfo->GetDevilData(pkDevil->m_devilId) : nullptr;
    const RvCModelDataRecord* pkModel =
        pkData ? pkInfo->GetCModelData2(pkData->Get<int32_t>(RvDevilField::MODEL_ID)) : nullptr;
    if (!pkModel) {
        NiLogMessage(ANALYZE_LOG, "RvInterfaceAnalyzeTask> no DevilData or CModelData2 for unit %d\n", unitId);
        return false;
    }
    const RvUnitStatus& kStatus = *kUnit.m_status;
    auto spView = std::make_unique<RvAnalyzeDevilView>();
    std::memset(spView.get(), 0, sizeof(RvAnalyzeDevilView));
    RvAnalyzeDevilView& kView = *spView;
    AnalyzeCopy(kView.name, std::string(kStatus.m_name, strnlen(kStatus.m_name, sizeof(kStatus.m_name))));
    // The portrait is the model record's devil icon, as every devil window shows it.
    kView.portraitId = RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON);
    kView.level = kStatus.m_level;
    char acFamily[96];
    GetDevilFamilyText(acFamily, sizeof(acFamily), pkData->Get<uint8_t>(RvDevilField::FAMILY));
    std::string kRace;
    RvCoomon::GetItemTypeName(pkData->Get<uint8_t>(RvDevilField::RACE), kRace);
    AnalyzeCopy(kView.race, std::string(acFamily) + AnalyzeMessage(3) + kRace);
    kView.choice = AnalyzeLncClass(kStatus.m_alignment);
    const uint8_t ucFormula = pkData->Get<uint8_t>(RvDevilField::SUMMON_FACTOR);
    RvUnitInfo* pkUnits = AnalyzeUnits();
    const RvUnitStatus* pkOwner = pkUnits ? pkUnits->GetUnitStatus(pkDevil->m_ownerId) : nullptr;
    // The owner's alignment enters the formula together with the devil's. If the owner's status is
    // not available, only level and factor are used. The cast drops any fraction.
    kView.number = static_cast<int32_t>(
        pkOwner ? RvCoomon::CalcFormulaPow006(kStatus.m_level, ucFormula, pkOwner->m_alignment, kStatus.m_alignment)
                : MultiplyToFloat(kStatus.m_level, ucFormula));
    char acType[96];
    GetDevilTypeText(acType, sizeof(acType), pkData->Get<uint8_t>(RvDevilField::INHERIT_ROW));
    AnalyzeCopy(kView.text, acType);
    kView.firstMaximum = kStatus.m_maxHp;
    kView.firstCurrent = kStatus.m_hp;
    kView.secondMaximum = kStatus.m_maxMp;
    kView.secondCurrent = kStatus.m_mp;

    // Gathers skills for the stat calculation further down while the same loop fills the skill
    // cells. A skill skipped for lack of a record or for a slot outside the grid therefore has no
    // part in the calculated stats either.
    RvStatSkillMap kSkills;
    for (const auto& kEntry : pkDevil->m_activeSkills) {
        const int32_t iSkillId = kEntry.first;
        const int32_t iPosition = kEntry.second.m_slotIndex;
        const RvSkillDataRecord* pkSkill = pkInfo->GetSkillData(iSkillId);
        const RvCSkillDataRecord* pkClient = pkInfo->GetCSkillData(iSkillId);
        if (!pkSkill || !pkClient || iPosition < 0 || iPosition >= RvUI_Window_Analyze::SKILLS)
            continue;
        AnalysisSlotEntry& kSlot = kView.skills[iPosition];
        kSlot.iconId = RvRecordValue<uint16_t>(*pkClient, RvCSkillField::ICON);
        std::string kText;
        RvCoomon::BuildSkillDescription(kText, iSkillId);
        AnalyzeCopy(kSlot.name, kText);
        if (RvRecordValue<uint8_t>(*pkSkill, RvSkillField::PASSIVE) == 0)
            kSkills[iSkillId] = pkSkill;
    }
    // Works out the stats anew from the devil's base values at its level and the gathered skills,
    // with an empty effect list, to compare them with the values the unit has now.
    RvStatParam akParams[RV_STAT_PARAM_COUNT];
    RvStatCalc kCalc;
    kCalc.LoadDevilBaseStats(akParams, pkDevil->m_devilId, kStatus.m_level, pkInfo->GetDevilTable(),
                             pkInfo->GetDevilLVUpRateTable());
    RvCalcCharacterStats(akParams, kSkills, RvStatEffectList(), static_cast<uint32_t>(kStatus.m_level));
    for (int i = 0; i < 6; ++i) {
        const int32_t iFirst = kStatus.m_params[i].m_value;
        const int32_t iSecond = akParams[i].m_final;
        // The three columns are the calculated value, the current value and calculated minus
        // current. A calculated 50 against a current 58 is shown as 50, 58 and -8.
        kView.parameters[i][0] = iSecond;
        kView.parameters[i][1] = iFirst;
        kView.parameters[i][2] = iSecond - iFirst;
    }
    if (RvUI_Window_Analyze* pkWindow = Window())
        pkWindow->SetDevilView(kView);
    return true;
}

// Adds the lines on who may use the item, and adds nothing when the item has no record or no
// limits.
void RvInterfaceAnalyzeTask::AppendLimitLines(std::string& kOut, int32_t iItemId, int16_t sEnchant1, int16_t sEnchant2)
{
    const RvGameInfoTask* pkInfo = AnalyzeGameInfo();
    const RvItemDataRecord* pkItem = pkInfo ? pkInfo->GetItemData(iItemId) : nullptr;
    if (!pkItem)
        return;
    bool bAdded = false;
    const uint8_t ucFlag = RvRecordValue<uint8_t>(*pkItem, RvItemField::FLAG);
    // 0 and 1 pick message 28 or 29; a higher value means no such line.
    if (ucFlag <= 1) {
        std::string kLine = std::string(AnalyzeMessage(27)) + AnalyzeMessage(1) + AnalyzeMessage(ucFlag == 0 ? 28 : 29);
        RvCoomon::InsertUtf8(kLine, 10, false, ' ');
        RvCoomon::InsertUtf8(kLine, 20, true, ' ');
        kOut += kLine;
        bAdded = true;
    }
    const uint8_t ucLimit = RvRecordValue<uint8_t>(*pkItem, RvItemField::GRADE);
    // One byte holds either a lower or an upper bound: 30 gives a lower bound of 30, and 130 gives
    // an upper bound of 30. The other bound starts at 0, for none.
    int32_t iLower = ucLimit > 99 ? 0 : ucLimit;
    int32_t iUpper = ucLimit > 99 ? ucLimit - 100 : 0;
    // Ids of 0 or less mean no enchant and are not looked up.
    const RvEnchantDataRecord* pkFirst = sEnchant1 > 0 ? pkInfo->GetEnchantData(sEnchant1) : nullptr;
    const RvEnchantDataRecord* pkSecond = sEnchant2 > 0 ? pkInfo->GetEnchantData(sEnchant2) : nullptr;
    if (pkFirst)
        AnalyzeAdjustBounds(RvRecordValue<uint8_t>(*pkFirst, RvEnchantField::HALF[0] + RvEnchantField::HALF_GRADE),
                            iLower, iUpper);
    if (pkSecond)
        AnalyzeAdjustBounds(RvRecordValue<uint8_t>(*pkSecond, RvEnchantField::HALF[1] + RvEnchantField::HALF_GRADE),
                            iLower, iUpper);
    // A lower bound of 0 or 1 is not worth a number and its side stays blank. With lower 20 and
    // upper 0 the text has 20 before message 31 and nothing after it.
    if (iLower > 1 || iUpper > 0) {
        std::string kLine = std::string(AnalyzeMessage(30)) + AnalyzeMessage(1) +
                            (iLower > 1 ? std::to_string(iLower) : std::string()) + AnalyzeMessage(31) +
                            (iUpper > 0 ? std::to_string(iUpper) : std::string());
        RvCoomon::InsertUtf8(kLine, 14, false, ' ');
        kOut += kLine;
        bAdded = true;
    }
    // One line break closes the block, whichever of its parts were added.
    if (bAdded)
        kOut += "\n";
}

// Builds the text from top to bottom, so the order of the calls is the order of the lines. An
// unknown item returns false with kOut emptied. The enchants and sockets are used for the name and
// the socket line only with bDetails, but the enchants count for the limit lines in either case.
bool RvInterfaceAnalyzeTask::BuildItemTooltip(int32_t iItemId, std::string& kOut, bool bDetails, int16_t sEnchant1,
                                              int16_t sEnchant2, const uint8_t aucSockets[5])
{
    kOut.clear();
    const RvGameInfoTask* pkInfo = AnalyzeGameInfo();
    const RvCItemDataRecord* pkClient = pkInfo ? pkInfo->GetCItemData(iItemId) : nullptr;
    const RvItemDataRecord* pkItem = pkInfo ? pkInfo->GetItemData(iItemId) : nullptr;
    if (!pkClient || !pkItem)
        return false;
    const std::string kName(pkClient->TextAt(RvTextField::CITEM_NAME));
    if (bDetails) {
        std::string kAfter;
        if (sEnchant1 > 0)
            kOut += AnalyzeEnchantName(pkInfo->GetEnchantData(sEnchant1), 0);
        // A suffix that begins with '@' belongs in front of the name, without the mark. Prefix "A
        // ", name "Sword" and suffix "@B " give "A B Sword", while the suffix " of C" gives "A
        // Sword of C".
        const std::string kSuffix = sEnchant2 > 0 ? AnalyzeEnchantName(pkInfo->GetEnchantData(sEnchant2), 1) : "";
        if (!kSuffix.empty() && kSuffix[0] == '@')
            kOut += kSuffix.substr(1);
        else
            kAfter = kSuffix;
        kOut += kName + kAfter;
    } else {
        kOut += kName;
    }
    kOut += "\n";
    const uint8_t ucKind = RvRecordValue<uint8_t>(*pkItem, RvItemField::CATEGORY);
    RvCoomon::AppendCategoryLine(kOut, ucKind, RvRecordValue<uint8_t>(*pkItem, RvItemField::SUB_KIND));
    if (ucKind == 0)
        RvCoomon::AppendTypeLine(kOut, RvRecordValue<uint8_t>(*pkItem, RvItemField::TYPE));
    // The call has to stand first because it also writes its line; with the operands swapped,
    // items of kind 0 would lose it.
    if (!RvCoomon::AppendItemStackLine(kOut, *pkItem, ucKind == 0) && ucKind != 0)
        kOut += "\n";
    RvCoomon::AppendItemBonusLines(kOut, *pkItem);
    AppendLimitLines(kOut, iItemId, sEnchant1, sEnchant2);
    RvCoomon::AppendItemPlusLine(kOut, *pkItem);
    const std::string_view kDescription = pkClient->TextAt(RvTextField::CITEM_DESCRIPTION);
    // Without a description the last byte is removed so the text does not end on an empty line.
    // This relies on the lines above ending in a line break; a multi-byte character there would be
    // cut apart.
    if (!kDescription.empty())
        kOut += kDescription;
    else if (!kOut.empty())
        kOut.pop_back();
    if (ucKind == 3)
        RvCoomon::AppendItemSetLines(kOut, iItemId, false);
    RvCoomon::AppendItemExtraLines(kOut, iItemId, false);
    // The array parameter is really a pointer and may be null; if given, it must point to five
    // bytes.
    if (bDetails && aucSockets && RvRecordValue<uint8_t>(*pkItem, RvItemField::SOCKET_KIND) <= 1) {
        // 0 no socket, 255 an empty one, any other value the effect that fills it.
        int iSockets = 0;
        int iFilled = 0;
        for (int i = 0; i < 5; ++i) {
            iSockets += aucSockets[i] != 0 ? 1 : 0;
            iFilled += aucSockets[i] != 0 && aucSockets[i] != 255 ? 1 : 0;
        }
        kOut += "\n\n";
        kOut += AnalyzeMessage(26000);
        kOut += AnalyzeMessage(1);
        // Shows filled against present sockets: the bytes 255, 12, 0, 0, 0 give "1/2". With no
        // socket at all message 26001 stands in for the count.
        if (iSockets > 0) {
            char acCount[24];
            std::snprintf(acCount, sizeof(acCount), "%d/%d", iFilled, iSockets);
            kOut += acCount;
        } else {
            kOut += AnalyzeMessage(26001);
        }
    }
    return true;
}

// Type 0 events are the window's buttons, where value 0 ends the task and value 1 shows the quest
// episodes of the unit. Type 1 with extra 1 opens the detail of the equipment named by iValue.
// Other combinations are ignored.
void RvInterfaceAnalyzeTask::OnWindowEvent(int32_t iType, int32_t iValue, int32_t iExtra)
{
    if (iType == 0 && iValue == 0) {
        EndSelf();
    } else if (iType == 0 && iValue == 1) {
        // A running quest episode task is told to show this unit; otherwise the process manager is
        // asked to open one with the same two values.
        if (RvTaskManager::GetInstance() && RvTaskManager::GetInstance()->FindTask(QUEST_EPISODE_TASK))
            AnalyzePostTo(new RvTaskMessage(RV_TMES_QUEST_EPISODE_SHOW, 2, unitId), QUEST_EPISODE_TASK);
        else
            AnalyzePostTo(new RvProcRequestMessage(ANALYZE_QUEST_EPISODE_INTERFACE, 2, unitId, 0, 0),
                          RV_TASK_TYPE_GAME_PROC_MANAGER);
    } else if (iType == 1 && iExtra == 1) {
        const RvUnitData* pkUnit = Unit();
        // Only a player has equipment cells, so the same event on a devil's view does nothing.
        if (pkUnit && pkUnit->m_status->m_kind == 0)
            AnalyzePostTo(
                new RvProcRequestMessage(ANALYZE_ITEM_DETAIL_INTERFACE, unitId, iValue, ANALYZE_EQUIPPED_MODE, 0),
                RV_TASK_TYPE_GAME_PROC_MANAGER);
    }
}

// Returns true for every message, handled or not. After EndSelf nothing is handled, so a late
// answer or a new target cannot revive the task.
bool RvInterfaceAnalyzeTask::RecvMsg(RvTaskMessage* pkMessage)
{
    SetStep(600);
    if (!pkMessage || ended)
        return true;
    const float fNow = Now();
    switch (pkMessage->GetCode()) {
    case RV_TMES_UNIT_DEPOP:
        if (pkMessage->GetParam1() == unitId)
            EndSelf();
        break;
    case RvTaskMessage285::CODE:
    case RvTaskMessage290::CODE: {
        const RvTaskMessage285* pkSkills = dynamic_cast<const RvTaskMessage285*>(pkMessage);
        const RvTaskMessage290* pkDetails = dynamic_cast<const RvTaskMessage290*>(pkMessage);
        // A failed cast leads to -1, which matches no shown unit because targets have ids above 0.
        const int32_t iUnit = pkSkills ? pkSkills->m_valueA : pkDetails ? pkDetails->m_unitId : -1;
        if (iUnit == unitId) {
            // Each answer that arrives in time moves the refresh further back, so a quick run of
            // answers costs one redraw after the last of them.
            nextRefresh = fNow + REFRESH_DELAY;
            flags = static_cast<uint16_t>((flags & ~FLAG_WAITING) | FLAG_REFRESH);
        }
        break;
    }
    case RvTaskMessage291::CODE:
        if (const RvTaskMessage291* pkAnswer = dynamic_cast<const RvTaskMessage291*>(pkMessage);
            pkAnswer && pkAnswer->Get<0>() == unitId) {
            flags |= FLAG_REFRESH;
            nextRefresh = fNow + REFRESH_DELAY;
            // Besides the redraw, the details are requested again after RETRY_DELAY, subject to
            // the checks in RequestDetails.
            retryTime = fNow + RETRY_DELAY;
        }
        break;
    case RV_TMES_ANALYZE_TARGET:
        // The open window is reused for the new unit. An id of 0 or less is ignored and the
        // present target stays.
        if (pkMessage->GetParam1() > 0 && !StartTarget(pkMessage->GetParam1()))
            EndSelf();
        break;
    case RvTaskMessage956::CODE:
        if (pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == RV_CLOSE_CONTROL_ACTION)
            EndSelf();
        break;
    case RvTaskMessage957::CODE:
        // The sub id becomes the event type, the main index its value and the sub index the extra;
        // OnWindowEvent depends on this order.
        if (const RvTaskMessage957* pkEvent = dynamic_cast<const RvTaskMessage957*>(pkMessage))
            OnWindowEvent(pkEvent->GetSubId(), pkEvent->GetMainIndex(), pkEvent->GetSubIndex());
        break;
    default:
        break;
    }
    SetStep(699);
    return true;
}
