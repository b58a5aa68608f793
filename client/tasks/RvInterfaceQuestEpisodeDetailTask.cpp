/*
 * Shows one quest or one time-attack record in the detail window, the timeAttack flag deciding
 * which. The entry comes from the constructor or from a later request read by Take, and Initialize
 * opens the window and fills it at once. After that RecvMsg only notes changes and sets dirty; the
 * next Update fetches the window again and refills it, so several messages between two updates
 * cost one refill. A fill that lacks its window, its tables or the player's quest entry returns
 * false, and the task then asks for its own end through EndSelf.
 */
#include "client/tasks/RvInterfaceQuestEpisodeDetailTask.h"
#include "client/tasks/RvMessageFormat.h"
#include "client/tasks/RvInterfaceTaskCommon.h"
#include "client/app/RvInterfaceNumbers.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_QuestEpisode_Detail.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvQuestRecordFields.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceQuestEpisodeDetailTask);

namespace {
constexpr int32_t DETAIL_INTERFACE = RV_INTERFACE_QUEST_EPISODE_DETAIL;
// Ids of client messages: the line for one condition, and the place line of a time attack without
// and with its time.
constexpr int32_t DETAIL_TEXT_CONDITION = 26140;
constexpr int32_t DETAIL_TEXT_PENDING = 26144;
constexpr int32_t DETAIL_TEXT_CLEARED = 26145;
// Both limits count characters, not bytes: 512 three-byte characters take 1536 bytes, so
// DetailCopy still has to fit the result to the view's buffer.
constexpr size_t DETAIL_PHASE_CHARS = 512;
constexpr size_t DETAIL_LINE_CHARS = 63;

// At most that many characters of UTF-8, never splitting one.
std::string DetailCut(const std::string& kText, size_t stChars)
{
    size_t i = 0;
    size_t stCount = 0;
    while (i < kText.size() && stCount < stChars) {
        const unsigned char c = static_cast<unsigned char>(kText[i]);
        // The lead byte gives the length: 0x41 is 1, 0xC3 is 2, 0xED is 3 and 0xF0 is 4. A stray
        // continuation byte (0x80 to 0xBF) counts as a character of one byte, so the loop still
        // moves on.
        const size_t stLength = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A text that ends in the middle of a character is cut before that character.
        if (i + stLength > kText.size())
            break;
        i += stLength;
        ++stCount;
    }
    return kText.substr(0, i);
}

// Copies the text into a buffer of stSize bytes and terminates it; stSize must be at least 1,
// because stSize - 1 would wrap at 0. A text that fits is copied unchanged, a longer one is first
// cut to stSize - 1 bytes.
void DetailCopy(char* pcTarget, size_t stSize, const std::string& kText)
{
    std::string kCut = kText.substr(0, stSize - 1);
    // A cut inside a character drops the partial character.
    while (!kCut.empty() && (static_cast<unsigned char>(kCut.back()) & 0xC0) == 0x80 && kCut.size() < kText.size())
        kCut.pop_back();
    // The lead byte is left once its continuation bytes are gone, or when the cut fell right
    // behind it.
    if (!kCut.empty() && static_cast<unsigned char>(kCut.back()) >= 0xC0 && kCut.size() < kText.size())
        kCut.pop_back();
    memcpy(pcTarget, kCut.data(), kCut.size());
    pcTarget[kCut.size()] = '\0';
}

// A client message with the given integer and one string; a message asking for anything else is shown as it is.
std::string DetailMessage(int32_t iMessageId, const char* pcName, int32_t iA, int32_t iB, int32_t iC)
{
    // The format is table data, so it is checked before it reaches snprintf, where a placeholder
    // of another type would misread the arguments. A missing message gives an empty text.
    const char* pcFormat = GetMessage(iMessageId);
    const std::string kFormat = pcFormat ? pcFormat : "";
    bool bTakesName = false;
    if (!RvFormatTakesNameAndNumbers(kFormat, pcName != nullptr, bTakesName))
        return kFormat;
    char acText[512];
    if (bTakesName)
        snprintf(acText, sizeof(acText), kFormat.c_str(), pcName, iA, iB, iC);
    else
        snprintf(acText, sizeof(acText), kFormat.c_str(), iA, iB, iC);
    return acText;
}

} // namespace

RvInterfaceQuestEpisodeDetailTask::RvInterfaceQuestEpisodeDetailTask(int16_t sId, int8_t cPhase, bool bCompleted,
                                                                     bool bTimeAttack)
    : id(sId), phase(cPhase), completed(bCompleted ? 1 : 0), timeAttack(bTimeAttack ? 1 : 0)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

// The delegated zeros stay in force when the request is null or carries no values, since Take then
// leaves the phase and both flags alone.
RvInterfaceQuestEpisodeDetailTask::RvInterfaceQuestEpisodeDetailTask(const RvTaskMessage* pkRequest)
    : RvInterfaceQuestEpisodeDetailTask(0, 0, false, false)
{
    Take(pkRequest);
}

// Goes by the handle and not by the cached pointer, because the window can be gone before the task
// is.
RvInterfaceQuestEpisodeDetailTask::~RvInterfaceQuestEpisodeDetailTask()
{
    if (KvUI_WindowCtrl* pkWindow = windowHandle ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr)
        pkWindow->Close(nullptr);
}

// Param 2 is the id, value 0 the phase, value 1 the completed flag and value 2 the time-attack
// flag. A message of another class changes only the id. The flags are reduced to 0 or 1, which the
// comparisons with 1 in Fill and SetTimeAttackDetail rely on.
void RvInterfaceQuestEpisodeDetailTask::Take(const RvTaskMessage* pkRequest)
{
    if (!pkRequest)
        return;
    id = static_cast<int16_t>(pkRequest->GetParam2());
    if (const RvProcRequestMessage* pkProc = dynamic_cast<const RvProcRequestMessage*>(pkRequest)) {
        phase = static_cast<int8_t>(pkProc->GetValue(0));
        completed = pkProc->GetValue(1) != 0 ? 1 : 0;
        timeAttack = pkProc->GetValue(2) != 0 ? 1 : 0;
    }
}

// Asks for the end once; later calls do nothing. End is called directly only when
// RvAskProcManagerToEnd returns false.
void RvInterfaceQuestEpisodeDetailTask::EndSelf()
{
    if (endAsked)
        return;
    endAsked = true;
    if (!RvAskProcManagerToEnd(*this, TYPE_ID))
        End();
}

// Reuses the existing window or creates one, then derives the pointer from the handle again, so no
// pointer is carried from one refill to the next. Initialize passes true; Update passes false, so
// a refill does not call OnRestore on the window.
void RvInterfaceQuestEpisodeDetailTask::OpenWindow(bool bRestore)
{
    windowHandle = RvUI_InterfaceManager::GetWindow(RvUI_Window_QuestEpisode_Detail::WINDOW_ID);
    if (windowHandle) {
        if (KvUI_WindowCtrl* pkWindow = bRestore ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr)
            pkWindow->OnRestore(nullptr, nullptr);
    } else {
        windowHandle =
            RvUI_InterfaceManager::CreateWindow(RvUI_Window_QuestEpisode_Detail::WINDOW_ID, nullptr, nullptr, true);
    }
    window =
        windowHandle ? KvUI_Cast<RvUI_Window_QuestEpisode_Detail>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceQuestEpisodeDetailTask::Fill()
{
    return timeAttack == 1 ? SetTimeAttackDetail() : SetQuestEpisodeData();
}

// Returns true even when the fill fails; the task then ends through EndSelf and not through a
// failed start.
bool RvInterfaceQuestEpisodeDetailTask::Initialize()
{
    dirty = 0;
    OpenWindow(true);
    if (!Fill())
        EndSelf();
    return true;
}

bool RvInterfaceQuestEpisodeDetailTask::Update()
{
    if (dirty) {
        OpenWindow(false);
        if (!Fill())
            EndSelf();
        // Cleared after a failed fill too, so a task that waits for its end is not filled again.
        dirty = 0;
    }
    return true;
}

// Combines three sources: the client quest record gives the texts and the place, the quest record
// the phases and conditions, and the player's offered quests the progress. An open quest shows its
// current phase, a completed one the text of its last phase. On false nothing has been sent to the
// window.
bool RvInterfaceQuestEpisodeDetailTask::SetQuestEpisodeData()
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkInfo || !window)
        return false;
    const RvCQuestDataRecord* pkClient = pkInfo->GetCQuestData(id);
    if (!pkClient) {
        NiLogMessage(LOG_CHANNEL, "SetQuestEpisodeData-GetClientQuestData=%d \n", id);
        return false;
    }
    const RvQuestDataRecord* pkQuest = pkInfo->GetQuestData(id);
    if (!pkQuest) {
        NiLogMessage(LOG_CHANNEL, "SetQuestEpisodeData-GetQuestData=%d \n", id);
        return false;
    }
    const auto kText = [pkClient](int i) -> std::string {
        const RvTextMember* pkMember = pkClient->GetText(i);
        return pkMember ? pkMember->str() : std::string();
    };
    QuestDetailView kView;
    DetailCopy(kView.title, sizeof(kView.title), kText(RvCQuestField::TITLE_TEXT));
    DetailCopy(kView.subtitle, sizeof(kView.subtitle), kText(RvCQuestField::SUBTITLE_TEXT));
    // An unknown zone is not an error; the place is just not filled in.
    if (const RvZoneDataRecord* pkZone = pkInfo->GetZoneData(RvRecordValue<int32_t>(*pkClient, RvCQuestField::ZONE_ID)))
        DetailCopy(kView.place, sizeof(kView.place), RvFixedFieldText(pkZone, RvZoneField::NAME, 64));
    kView.x = RvRecordValue<int32_t>(*pkClient, RvCQuestField::X);
    kView.y = RvRecordValue<int32_t>(*pkClient, RvCQuestField::Y);
    kView.noCoordinates = 0;
    std::string kBody;
    if (!completed) {
        // The phase is used as an index below, so a negative one of an open quest becomes 0, in
        // the member as well.
        if (phase < 0)
            phase = 0;
        const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
        RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
        // Without player data there is no map to search. The empty iterator is never compared,
        // because the test below checks pkData first.
        auto it = pkData ? pkData->m_mapOfferQuest.find(static_cast<uint16_t>(id))
                         : decltype(pkData->m_mapOfferQuest.end()){};
        if (!pkData || it == pkData->m_mapOfferQuest.end()) {
            NiLogMessage(LOG_CHANNEL, "pPlayerData->m_mapOfferQuest.find( %d ) = NULL\n", id);
            return false;
        }
        // Only the first PHASES_KEPT phases are looked up; a later one gives neither text nor
        // conditions, just the blank lines.
        if (phase < RvQuestField::PHASES_KEPT)
            kBody = DetailCut(kText(RvCQuestField::FIRST_PHASE_TEXT + phase), DETAIL_PHASE_CHARS);
        kBody += "\r\n\r\n";
        if (phase < RvQuestField::PHASES_KEPT) {
            // Phases lie back to back: phase 2 starts 2 * PHASE_SIZE bytes after PHASES.
            // Conditions are addressed the same way inside their phase.
            const size_t stPhase = RvQuestField::PHASES + RvQuestField::PHASE_SIZE * static_cast<size_t>(phase);
            int32_t iConditions = RvRecordValue<int32_t>(*pkQuest, stPhase + RvQuestField::PHASE_CONDITION_COUNT);
            // The count is read from the record, so it is capped: a count of 20 still reads 8
            // conditions.
            if (iConditions > 8)
                iConditions = 8;
            for (int c = 0; c < iConditions; ++c) {
                const size_t stCondition = stPhase + RvQuestField::PHASE_CONDITIONS + RvQuestField::CONDITION_SIZE * c;
                // Skipped conditions still advance c, because progress is stored under the
                // condition's own index: with kinds 1 and 4, the single line uses m_progress[1].
                if (RvRecordValue<uint8_t>(*pkQuest, stCondition + RvQuestField::CONDITION_KIND) != 4)
                    continue;
                const int32_t iDevil = RvRecordValue<int32_t>(*pkQuest, stCondition + RvQuestField::CONDITION_TARGET);
                const int32_t iRequired =
                    RvRecordValue<int32_t>(*pkQuest, stCondition + RvQuestField::CONDITION_REQUIRED);
                std::string kName;
                // An unknown devil leaves the name empty, but its line is still added.
                if (const RvDevilDataRecord* pkDevil = pkInfo->GetDevilData(iDevil)) {
                    const char* pcTitle = pkInfo->GetTitleText(
                        static_cast<int32_t>(RvRecordValue<uint32_t>(*pkDevil, RvDevilField::TITLE_ID)));
                    kName = std::string(pcTitle ? pcTitle : "") +
                            RvFixedFieldText(pkDevil, RvDevilField::NAME, RvDevilField::NAME_SIZE);
                }
                // The name is cut here and the finished line once more below, so a long message
                // text cannot push the line past 63 characters.
                kName = DetailCut(kName, DETAIL_LINE_CHARS);
                kBody += DetailCut(
                    DetailMessage(DETAIL_TEXT_CONDITION, kName.c_str(), it->second.m_progress[c], iRequired, 0),
                    DETAIL_LINE_CHARS);
            }
        }
    } else {
        const int32_t phaseCount = RvRecordValue<int32_t>(*pkQuest, RvQuestField::PHASE_COUNT);
        // A count of 3 gives index 2. A count of 0, or one above PHASES_KEPT, leaves the body
        // empty.
        const int32_t iLast = phaseCount - 1;
        if (iLast >= 0 && iLast < RvQuestField::PHASES_KEPT)
            kBody = kText(RvCQuestField::FIRST_PHASE_TEXT + iLast);
    }
    DetailCopy(kView.text, sizeof(kView.text), kBody);
    window->SetDetail(kView);
    return true;
}

bool RvInterfaceQuestEpisodeDetailTask::SetTimeAttackDetail()
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkInfo || !pkPlayer || !window)
        return false;
    int32_t iId = id;
    uint16_t usTime = 0;
    // A negative id stands for the latest run, whose record id and time are in the player data.
    // Any other id names the record itself, and its time comes from the appearance's map, or is 0
    // if the map has none.
    if (id < 0) {
        const RvPlayerData* pkData = pkPlayer->GetPlayerData();
        if (!pkData)
            return false;
        iId = static_cast<int8_t>(pkData->m_dungeonTimerId);
        usTime = static_cast<uint16_t>(pkData->m_dungeonTimer.m_resultTime);
    } else if (const RvUnitAppearance* pkLooks = pkPlayer->GetPlayerAppearance()) {
        auto it = pkLooks->m_timeAttack.find(static_cast<uint8_t>(id));
        usTime = it != pkLooks->m_timeAttack.end() ? static_cast<uint16_t>(it->second) : 0;
    }
    const RvCTimeAttackDataRecord* pkRecord = pkInfo->GetCTimeAttackData(iId);
    if (!pkRecord) {
        NiLogMessage(LOG_CHANNEL, "SetQuestEpisodeData-GetTimeAttackData=%d \n", iId);
        return false;
    }
    QuestDetailView kView;
    DetailCopy(kView.title, sizeof(kView.title),
               RvFixedFieldText(pkRecord, RvTimeAttackField::NAME, RvTimeAttackField::NAME_SIZE));
    DetailCopy(kView.subtitle, sizeof(kView.subtitle),
               RvFixedFieldText(pkRecord, RvTimeAttackField::CAPTION, RvTimeAttackField::CAPTION_SIZE));
    // The time is in seconds: 3725 is split into 1, 2 and 5. It appears only for a completed
    // entry.
    DetailCopy(kView.place, sizeof(kView.place),
               completed == 1
                   ? DetailMessage(DETAIL_TEXT_CLEARED, nullptr, usTime / 3600, (usTime / 60) % 60, usTime % 60)
                   : DetailMessage(DETAIL_TEXT_PENDING, nullptr, 0, 0, 0));
    // Phases 0 to 7 have their own texts, TEXT_SIZE bytes apart. Any other phase, such as the -1
    // the quest log sends for the player's own records, takes the general text.
    const size_t stText = phase >= 0 && phase < 8 ? RvTimeAttackField::PHASE_TEXTS +
                                                        RvTimeAttackField::TEXT_SIZE * static_cast<size_t>(phase)
                                                  : RvTimeAttackField::TEXT;
    DetailCopy(kView.text, sizeof(kView.text),
               DetailCut(RvFixedFieldText(pkRecord, stText, RvTimeAttackField::TEXT_SIZE), DETAIL_PHASE_CHARS));
    kView.noCoordinates = 1;
    window->SetDetail(kView);
    return true;
}

bool RvInterfaceQuestEpisodeDetailTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_QUEST_PHASE:
        // An unchanged phase causes no refill. A negative one marks the quest completed, so the
        // next fill shows the last phase's text.
        if (!timeAttack && pkMessage->GetParam1() == id && pkMessage->GetParam2() != phase) {
            phase = static_cast<int8_t>(pkMessage->GetParam2());
            if (phase < 0)
                completed = 1;
            dirty = 1;
        }
        break;
    case RvTaskMessage418::CODE: {
        // The quest's id is the message's own field (the network posts 418 with no parameters).
        const RvTaskMessage418* pkProgress = dynamic_cast<const RvTaskMessage418*>(pkMessage);
        if (!timeAttack && pkProgress && pkProgress->m_id == id)
            dirty = 1;
        break;
    }
    case RvTaskMessage721::CODE:
        // Both sides are narrowed to int8, so a parameter of 255 matches the id -1.
        if (timeAttack && static_cast<int8_t>(pkMessage->GetParam1()) == static_cast<int8_t>(id))
            dirty = 1;
        break;
    case RV_PROC_REQUEST_CODE: {
        const RvProcRequestMessage* pkProc = dynamic_cast<const RvProcRequestMessage*>(pkMessage);
        if (!pkProc || pkProc->GetInterfaceNumber() != DETAIL_INTERFACE)
            break;
        // A request equal to the shown entry in id, phase and both flags closes the window; any
        // other replaces the entry in the same window at the next Update.
        if (static_cast<int16_t>(pkProc->GetParam2()) == id && static_cast<int8_t>(pkProc->GetValue(0)) == phase &&
            (pkProc->GetValue(1) != 0) == (completed != 0) && (pkProc->GetValue(2) != 0) == (timeAttack != 0)) {
            EndSelf();
        } else {
            Take(pkProc);
            dirty = 1;
        }
        break;
    }
    case RvTaskMessage957::CODE:
        if (pkMessage->GetParam1() == 0 && pkMessage->GetParam2() == 0)
            EndSelf();
        break;
    default:
        break;
    }
    return true;
}
