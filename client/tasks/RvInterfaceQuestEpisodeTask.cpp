/*
 * Fills the quest log window with the player's own quests and time-attack records, or with the
 * time-attack records of another unit when targetUnit is not negative. UpdateQuestList builds
 * lists, the lines the window shows, and refs, which holds the id and state behind each line;
 * Append keeps the two in step, so a row number from the window finds its entry. Messages either
 * change the selection, rebuild at once or set dirty for the next Update. OpenDetail turns the
 * selected row into a request to the process manager for the detail interface. Another unit is
 * also checked at intervals, and the task ends when that unit is no longer known.
 */
#include "client/tasks/RvInterfaceQuestEpisodeTask.h"
#include "client/tasks/RvMessageFormat.h"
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
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvQuestRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <string>

RV_INTERFACE_TASK(RvInterfaceQuestEpisodeTask);

namespace {
constexpr int32_t QUEST_DETAIL_INTERFACE = RV_INTERFACE_QUEST_EPISODE_DETAIL;
// Code of the message that asks for another unit's records; RecvMsg then waits for
// RvTaskMessage725 with the same unit id.
constexpr uint32_t QUEST_RECORD_REQUEST = 718;
constexpr int32_t QUEST_TEXT_LATEST = 26141;
constexpr int32_t QUEST_TEXT_TIME = 26142;
constexpr const char* QUEST_SEPARATOR = "  --------------------------------------  ";

// One time-attack line before sorting: group and order are the sort keys, time is in seconds, and
// record points into the game tables without owning anything.
struct TimeAttackEntry
{
    int8_t id;
    int8_t group;
    int8_t order;
    uint16_t time;
    const RvCTimeAttackDataRecord* record;
};

// A client message formatted with the values; a message asking for other than integers and one string is shown
// as it stands.
std::string QuestTimeText(int32_t iMessageId, const std::string& kName, uint16_t usSeconds)
{
    const char* pcFormat = GetMessage(iMessageId);
    const std::string kFormat = pcFormat ? pcFormat : "";
    bool bTakesName = false;
    if (!RvFormatTakesNameAndNumbers(kFormat, true, bTakesName))
        return kFormat;
    char acText[512];
    // Splits the seconds into hours, minutes and seconds: 5400 gives 1, 30 and 0.
    snprintf(acText, sizeof(acText), kFormat.c_str(), kName.c_str(), usSeconds / 3600, (usSeconds / 60) % 60,
             usSeconds % 60);
    return acText;
}

// Returns the index of the first of three limits that the time does not exceed, or 3 when it
// exceeds them all. A time equal to a limit still counts: with limits 300, 600 and 900, 300 gives
// 0, 601 gives 2 and 901 gives 3.
int32_t QuestGradeOf(const RvCTimeAttackDataRecord& kRecord, uint16_t usSeconds)
{
    for (int g = 0; g < 3; ++g)
        if (usSeconds <= RvRecordValue<uint16_t>(kRecord, RvTimeAttackField::LIMITS + 2 * g))
            return g;
    return 3;
}

// A null record or a missing text gives an empty string. Otherwise the pointer refers to the
// record's own text, which Append copies into its line.
const char* QuestClientText(const RvCQuestDataRecord* pkRecord, int iText)
{
    const RvTextMember* pkText = pkRecord ? pkRecord->GetText(iText) : nullptr;
    return pkText ? pkText->c_str() : "";
}

} // namespace

RvInterfaceQuestEpisodeTask::RvInterfaceQuestEpisodeTask(int32_t iTab, int32_t iTargetUnit)
    : tab(iTab), targetUnit(iTargetUnit)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

// Param 2 is the tab and value 0 the unit, with -1, the player's own log, as the fallback. A null
// request opens tab 0.
RvInterfaceQuestEpisodeTask::RvInterfaceQuestEpisodeTask(const RvTaskMessage* pkRequest)
    : RvInterfaceQuestEpisodeTask(pkRequest ? pkRequest->GetParam2() : 0, RvProcRequestValue(pkRequest, 0, -1))
{
}

// The handle is looked up again here, because the window can be gone before the task is.
RvInterfaceQuestEpisodeTask::~RvInterfaceQuestEpisodeTask()
{
    if (KvUI_WindowCtrl* pkWindow = windowHandle ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr)
        pkWindow->Close(nullptr);
}

// The flag lets only the first call through, since several messages can ask for the end before it
// happens.
void RvInterfaceQuestEpisodeTask::EndSelf()
{
    if (endAsked)
        return;
    endAsked = true;
    if (!RvAskProcManagerToEnd(*this, TYPE_ID))
        End();
}

// Called once, from Initialize; the window pointer is then used for as long as the task lives. A
// window that already exists is restored and reused.
void RvInterfaceQuestEpisodeTask::OpenWindow()
{
    windowHandle = RvUI_InterfaceManager::GetWindow(RvUI_Window_QuestEpisode::WINDOW_ID);
    if (windowHandle) {
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(windowHandle))
            pkWindow->OnRestore(nullptr, nullptr);
    } else {
        windowHandle = RvUI_InterfaceManager::CreateWindow(RvUI_Window_QuestEpisode::WINDOW_ID, nullptr, nullptr, true);
    }
    window = windowHandle ? KvUI_Cast<RvUI_Window_QuestEpisode>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceQuestEpisodeTask::Initialize()
{
    selectedList = 0;
    selectedRow = -1;
    dirty = 0;
    // A start value below zero brings the first check of the target unit ten seconds forward.
    lastCheck = -10.0f;
    OpenWindow();
    if (window)
        window->SelectTab(tab);
    if (!UpdateQuestList())
        EndSelf();
    return true;
}

bool RvInterfaceQuestEpisodeTask::Update()
{
    if (dirty) {
        // The result is not used here, so a failed rebuild leaves the task running, and with dirty
        // cleared it is not tried again until another message asks for it.
        UpdateQuestList();
        dirty = 0;
    }
    CheckTargetUnit();
    return true;
}

// Adds one line and its ref together, so both vectors keep the same length and a row number is
// valid for either. Header lines get a ref of zeros for that reason. A null text becomes empty,
// and a long one is cut to the line's buffer.
void RvInterfaceQuestEpisodeTask::Append(int iList, const char* pcText, uint8_t ucActive, uint8_t ucHeader,
                                         int32_t iGrade, int16_t sId, int8_t cState)
{
    QuestLogLine kLine;
    snprintf(kLine.text, sizeof(kLine.text), "%s", pcText ? pcText : "");
    kLine.active = ucActive;
    kLine.header = ucHeader;
    kLine.grade = iGrade;
    lists[iList].push_back(kLine);
    refs[iList].push_back(QuestLogRef{sId, cState});
}

// Appends the records with a time, sorted by group and then by order. cState goes into each ref:
// -1 for the player's own records, -2 for another unit's, which OpenDetail refuses to open. An id
// without a table record makes the whole call fail before any line is added.
bool RvInterfaceQuestEpisodeTask::AddTimeAttacks(const std::map<uint8_t, int16_t>& kBest, int8_t cState)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkInfo)
        return false;
    std::vector<TimeAttackEntry> kEntries;
    for (const auto& kBestTime : kBest) {
        const RvCTimeAttackDataRecord* pkRecord = pkInfo->GetCTimeAttackData(static_cast<int8_t>(kBestTime.first));
        if (!pkRecord)
            return false;
        const uint16_t usTime = static_cast<uint16_t>(kBestTime.second);
        // 0xFFFF means that there is no time to show, so the entry is left out.
        if (usTime == 0xFFFF)
            continue;
        kEntries.push_back(TimeAttackEntry{
            static_cast<int8_t>(kBestTime.first), RvRecordValue<int8_t>(*pkRecord, RvTimeAttackField::GROUP),
            RvRecordValue<int8_t>(*pkRecord, RvTimeAttackField::ORDER), usTime, pkRecord});
    }
    // The keys are signed, so group -1 comes before group 0. Entries equal in both keys stay in
    // the map's id order.
    std::stable_sort(kEntries.begin(), kEntries.end(), [](const TimeAttackEntry& a, const TimeAttackEntry& b) {
        return a.group != b.group ? a.group < b.group : a.order < b.order;
    });
    for (const TimeAttackEntry& kEntry : kEntries) {
        // An entry in a group gets its caption as a header line above it; one with group -1 gets
        // only the line with name and time.
        if (kEntry.group != -1)
            Append(TIME_ATTACK,
                   RvFixedFieldText(kEntry.record, RvTimeAttackField::CAPTION, RvTimeAttackField::CAPTION_SIZE).c_str(),
                   0, 1, 0, 0, 0);
        const std::string kName =
            RvFixedFieldText(kEntry.record, RvTimeAttackField::NAME, RvTimeAttackField::NAME_SIZE);
        Append(TIME_ATTACK, QuestTimeText(QUEST_TEXT_TIME, kName, kEntry.time).c_str(), 0, 0,
               QuestGradeOf(*kEntry.record, kEntry.time), kEntry.id, cState);
    }
    return true;
}

void RvInterfaceQuestEpisodeTask::ShowLists(bool bOtherPlayer, const char* pcName)
{
    if (!window)
        return;
    // Kind three goes before kind two. OpenDetail decodes the list numbers of tab 1 in this same
    // order, so the two must change together.
    window->SetQuestLists(lists[OFFERED_ONE], lists[COMPLETED_ONE], lists[KIND_THREE], lists[KIND_TWO],
                          lists[KIND_FOUR], lists[TIME_ATTACK]);
    window->SetViewMode(bOtherPlayer, pcName);
}

// Rebuilds all lists from the current data and hands them to the window. The selection is dropped
// first, because row numbers of the old lists mean nothing in the new ones. False means that
// something needed was missing and the window was not updated.
bool RvInterfaceQuestEpisodeTask::UpdateQuestList()
{
    if (!window)
        return false;
    selectedRow = -1;
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkInfo)
        return false;
    for (int i = 0; i < LIST_COUNT; ++i) {
        lists[i].clear();
        refs[i].clear();
    }
    if (targetUnit < 0) {
        const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
        RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
        RvUnitAppearance* pkLooks = pkPlayer ? pkPlayer->GetPlayerAppearance() : nullptr;
        if (!pkData || !pkLooks)
            return false;
        // Shared by both maps, so an episode gets one caption in total: if it has both offered and
        // completed quests, the caption stands with the offered ones, which are handled first.
        std::set<uint8_t> kCaptioned;
        for (int iMap = 0; iMap < 2; ++iMap) {
            const bool bOffered = iMap == 0;
            const std::map<uint16_t, RvQuestEntry>& kQuests =
                bOffered ? pkData->m_mapOfferQuest : pkData->m_mapCompleteQuest;
            // Walks backwards, so the quest with the highest id comes first.
            for (auto it = kQuests.rbegin(); it != kQuests.rend(); ++it) {
                const RvQuestEntry& kEntry = it->second;
                if (!kEntry.m_pkQuestData || !kEntry.m_pkCQuestData) {
                    if (bOffered)
                        NiLogMessage(LOG_CHANNEL, kEntry.m_pkQuestData ? "m_mapOfferQuest-m_pkCQuestData = NULL \n"
                                                                       : "m_mapOfferQuest-m_pkQuestData = NULL \n");
                    else
                        NiLogMessage(LOG_CHANNEL,
                                     kEntry.m_pkQuestData ? "m_mapCompleteQuest.m_pkCQuestData = NULL, QuestID = %d\n"
                                                          : "m_mapCompleteQuest.m_pkQuestData = NULL, QuestID = %d\n",
                                     it->first);
                    continue;
                }
                const uint8_t ucKind = RvRecordValue<uint8_t>(*kEntry.m_pkQuestData, RvQuestField::KIND);
                const uint8_t ucEpisode = RvRecordValue<uint8_t>(*kEntry.m_pkQuestData, RvQuestField::EPISODE);
                int iList = -1;
                switch (ucKind) {
                // Kind 1 alone has separate lists for offered and completed quests; kinds 2 to 4
                // put both into one list, where the active flag tells them apart. Any other kind
                // is not shown.
                case 1:
                    iList = bOffered ? OFFERED_ONE : COMPLETED_ONE;
                    break;
                case 2:
                    iList = KIND_TWO;
                    break;
                case 3:
                    iList = KIND_THREE;
                    break;
                case 4:
                    iList = KIND_FOUR;
                    break;
                default:
                    break;
                }
                const uint8_t ucActive = bOffered ? 1 : 0;
                // Episode 0 means no caption. The insert reports true only the first time an
                // episode is met, which puts the caption above its first quest.
                if (ucEpisode != 0 && kCaptioned.insert(ucEpisode).second && iList >= 0) {
                    if (const RvCQuestDataRecord* pkTitle =
                            pkInfo->GetCQuestData(RvCQuestField::EPISODE_TITLE_BASE + ucEpisode))
                        Append(iList, QuestClientText(pkTitle, RvCQuestField::TITLE_TEXT), ucActive, 1, 0, 0, 0);
                }
                if (iList >= 0)
                    Append(iList, QuestClientText(kEntry.m_pkCQuestData, RvCQuestField::TITLE_TEXT), ucActive, 0, 0,
                           static_cast<int16_t>(kEntry.m_questId), static_cast<int8_t>(kEntry.m_state));
            }
        }
        // A positive id means there is a latest run. It goes above the other records as a header,
        // a line with its time and a separator.
        const int8_t cLatest = static_cast<int8_t>(pkData->m_dungeonTimerId);
        if (cLatest > 0) {
            const RvCTimeAttackDataRecord* pkRecord = pkInfo->GetCTimeAttackData(cLatest);
            if (!pkRecord)
                return false;
            const std::string kCaption = QuestTimeText(
                QUEST_TEXT_LATEST,
                RvFixedFieldText(pkRecord, RvTimeAttackField::CAPTION, RvTimeAttackField::CAPTION_SIZE), 0);
            Append(TIME_ATTACK, kCaption.c_str(), 0, 1, 0, 0, 0);
            const uint16_t usTime = static_cast<uint16_t>(pkData->m_dungeonTimer.m_resultTime);
            // The id -1 makes the detail task read the latest run from the player data, and the
            // state -1 marks it as completed.
            Append(TIME_ATTACK,
                   QuestTimeText(QUEST_TEXT_TIME,
                                 RvFixedFieldText(pkRecord, RvTimeAttackField::NAME, RvTimeAttackField::NAME_SIZE),
                                 usTime)
                       .c_str(),
                   0, 0, 3, -1, -1);
            Append(TIME_ATTACK, QUEST_SEPARATOR, 0, 1, 0, 0, 0);
        }
        if (!AddTimeAttacks(pkLooks->m_timeAttack, -1))
            return false;
        ShowLists(false, nullptr);
        return true;
    }
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(targetUnit) : nullptr;
    RvUnitAppearance* pkLooks = pkUnits ? pkUnits->GetUnitAppearance(targetUnit) : nullptr;
    if (!pkStatus || !pkLooks)
        return false;
    // Records never received (the time keeps its first, smallest value) are asked for at once, in the client's
    // first minute too.
    const bool bNeverReceived = pkLooks->m_timeAttackTime <= std::numeric_limits<float>::min();
    // Records older than RECORD_AGE are asked for again. Until the answer sets dirty, the window
    // shows the unit's name above empty lists.
    if (bNeverReceived || pkLooks->m_timeAttackTime + RECORD_AGE < GetTaskTime()) {
        RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
        if (pkManager)
            pkManager->PostMessage(new RvTaskMessage(QUEST_RECORD_REQUEST, targetUnit, 0));
    } else if (!AddTimeAttacks(pkLooks->m_timeAttack, -2)) {
        return false;
    }
    // The extra zero byte ends the name even when it fills all NAME_SIZE bytes.
    char acName[RvUnitStatus::NAME_SIZE + 1] = {};
    memcpy(acName, pkStatus->m_name, RvUnitStatus::NAME_SIZE);
    ShowLists(true, acName);
    return true;
}

// Finds the ref behind the selected row and asks for its detail. Without a window the task ends;
// without a valid selection nothing happens.
void RvInterfaceQuestEpisodeTask::OpenDetail()
{
    if (!window) {
        EndSelf();
        return;
    }
    if (selectedRow == -1)
        return;
    // The tab is read from the window, which knows the current one; the member holds only what was
    // last requested or read.
    tab = window->GetTab();
    int iList = -1;
    if (tab == 0 && (selectedList == 0 || selectedList == 1))
        iList = selectedList == 0 ? OFFERED_ONE : COMPLETED_ONE;
    else if (tab == 1 && selectedList >= 0 && selectedList <= 2)
        iList = selectedList == 0 ? KIND_THREE : selectedList == 1 ? KIND_TWO : KIND_FOUR;
    else if (tab == 2)
        iList = TIME_ATTACK;
    // The row number comes from a message, so it is checked against the list as it is now, which
    // may be shorter after a rebuild.
    if (iList < 0 || selectedRow < 0 || static_cast<size_t>(selectedRow) >= refs[iList].size())
        return;
    const QuestLogRef& kRef = refs[iList][static_cast<size_t>(selectedRow)];
    // Another unit's records carry state -2 and have no detail to open, as the detail task reads
    // only the player's own data.
    if (tab == 2 && kRef.state == -2)
        return;
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    // The values are the phase, the completed flag and the time-attack flag, in the order the
    // detail task's Take reads them. State -1 is what marks an entry as completed.
    if (pkManager)
        pkManager->PostMessageToType(new RvProcRequestMessage(QUEST_DETAIL_INTERFACE, kRef.id, kRef.state,
                                                              kRef.state == -1 ? 1 : 0, tab == 2 ? 1 : 0),
                                     RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// A unit of -1 asks for the player's own log: it replaces another unit's view, closes the log if
// that tab is already open, or else just changes the tab without a rebuild. Another unit can be
// shown only on tab 2; any other tab, or the unit already shown, closes the log.
void RvInterfaceQuestEpisodeTask::OnShowRequest(int32_t iTab, int32_t iUnit)
{
    if (!window)
        return;
    if (iUnit == -1) {
        if (targetUnit >= 0) {
            tab = iTab;
            targetUnit = -1;
            window->SelectTab(tab);
            dirty = 1;
        } else if (iTab == window->GetTab()) {
            EndSelf();
        } else {
            tab = iTab;
            window->SelectTab(tab);
            // Tab 2 has a single list, so no list number applies there.
            selectedList = tab == 2 ? -1 : 0;
            selectedRow = -1;
        }
        return;
    }
    if (iTab != 2 || iUnit == targetUnit) {
        EndSelf();
        return;
    }
    tab = 2;
    targetUnit = iUnit;
    dirty = 1;
}

// A sub id other than 0 means that a list was chosen, with its number in iIndex. With sub id 0,
// index 0 opens the detail and index 1 closes the log.
void RvInterfaceQuestEpisodeTask::OnWindowEvent(int32_t iIndex, int32_t iSubId)
{
    if (iSubId != 0) {
        selectedList = iIndex;
        return;
    }
    if (iIndex == 0)
        OpenDetail();
    else if (iIndex == 1)
        EndSelf();
}

// A phase change of a listed quest only updates its ref, which keeps the lines and the selection.
// Phase -1 moves the quest between lists and an unlisted quest needs a new line, so both cause a
// rebuild.
void RvInterfaceQuestEpisodeTask::OnQuestState(int32_t iQuestId, int32_t iPhase)
{
    if (targetUnit > 0)
        return;
    if (iPhase != -1) {
        // The time-attack list is left out because its ids name time-attack records, and an equal
        // number there would be a different thing.
        for (int iList : {OFFERED_ONE, COMPLETED_ONE, KIND_TWO, KIND_THREE, KIND_FOUR}) {
            for (QuestLogRef& kRef : refs[iList]) {
                if (kRef.id == iQuestId) {
                    kRef.state = static_cast<int8_t>(iPhase);
                    return;
                }
            }
        }
    }
    if (!UpdateQuestList())
        EndSelf();
}

// Ends the task once the unit shown is no longer known. It runs from each Update, but looks the
// unit up only after CHECK_INTERVAL has passed, and not at all for the player's own log.
void RvInterfaceQuestEpisodeTask::CheckTargetUnit()
{
    const float fNow = GetTaskTime();
    if (targetUnit < 0 || fNow < lastCheck + CHECK_INTERVAL)
        return;
    const RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkUnits || !pkUnits->IsKnownUnit(targetUnit))
        EndSelf();
    lastCheck = fNow;
}

bool RvInterfaceQuestEpisodeTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const int32_t iParam1 = pkMessage->GetParam1();
    const int32_t iParam2 = pkMessage->GetParam2();
    switch (pkMessage->GetCode()) {
    case RV_TMES_EVENT_END:
        selectedList = 0;
        selectedRow = -1;
        break;
    case RV_TMES_QUEST_PHASE:
        OnQuestState(iParam1, iParam2);
        break;
    case RvTaskMessage722::CODE:
    case RvTaskMessage723::CODE:
    case RvTaskMessage724::CODE:
        // These concern the player's own log, so they are ignored while another unit is shown.
        if (targetUnit < 0)
            dirty = 1;
        break;
    case RvTaskMessage725::CODE:
        if (const RvTaskMessage725* pkRecords = dynamic_cast<const RvTaskMessage725*>(pkMessage);
            pkRecords && pkRecords->m_unitId == targetUnit) {
            if (pkRecords->m_result != 0)
                EndSelf();
            else
                dirty = 1;
        }
        break;
    case RV_TMES_QUEST_EPISODE_SHOW:
        OnShowRequest(iParam1, iParam2);
        break;
    case RvTaskMessage956::CODE:
        if (iParam1 == GCD::SUB_CLOSE && iParam2 == 1)
            EndSelf();
        break;
    case RvTaskMessage957::CODE:
        OnWindowEvent(iParam1, iParam2);
        break;
    case RV_TMES_LIST_ENTRY_EVENT:
        // The first event on a row selects it and a second one on the same row opens it. After a
        // rebuild the selection is -1, so a row must be selected again before it opens.
        if (iParam2 == selectedRow)
            OpenDetail();
        else
            selectedRow = iParam2;
        break;
    default:
        break;
    }
    return true;
}
