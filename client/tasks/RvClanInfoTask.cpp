/*
 * Holds the common frame of the clan windows and the clan information task built on it. The frame
 * finds or creates the window, has the derived class fill it and only then shows it, and it
 * handles the messages that end such a task. The information task fills its window from the player
 * data and the game tables: names, level progress, emblem and skill list. Later messages only set
 * refresh flags, and the next Update redraws the parts they name. The task reads the shared player
 * data afresh for each fill and keeps no copy.
 */
#include "client/tasks/RvClanInfoTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvClanMemberEntry.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialMessages.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstdint>
#include <string>

RV_INTERFACE_TASK(RvClanInfoTask);

namespace {
constexpr int CLAN_INFO_LOG = 12;
// Bits of message 511's flags, tested separately: 12 refreshes both the emblem and the
// information, 4 the emblem alone.
constexpr uint8_t CLAN_INFO_EMBLEM_FLAG = 4;
constexpr uint8_t CLAN_INFO_INFO_FLAG = 8;
// The values of the window's two buttons.
constexpr int32_t CLAN_INFO_BUTTON_EMBLEM = 0;
constexpr int32_t CLAN_INFO_BUTTON_CLOSE = 1;

RvPlayerData* ClanInfoPlayerData()
{
    RvPlayerInfo* pkInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

} // namespace

RvClanWindowTask::RvClanWindowTask(const char* pcName, int32_t iTypeId, int32_t iWindowId, const char* pcClassName)
    : m_iWindowId(iWindowId), m_pcClassName(pcClassName)
{
    SetTypeId(iTypeId);
    SetName(pcName);
}

// Uses the virtual WindowCtrl and Fill, so it has to be called from Initialize and not from this
// class's constructor, where the derived versions are not yet in place.
void RvClanWindowTask::OpenWindow()
{
    // The handle must be stored before WindowCtrl runs, because the derived classes look their
    // window up through it.
    windowHandle = FindOrCreateInterfaceWindow(m_iWindowId);
    KvUI_WindowCtrl* pkWindow = WindowCtrl();
    if (!pkWindow) {
        windowHandle = 0;
        NiLogMessage(CLAN_INFO_LOG, "%s::Initialize> no window %d\n", m_pcClassName, m_iWindowId);
        return;
    }
    // Filling comes before restoring, so the window does not appear with old or empty contents;
    // when Fill fails it is not restored at all.
    if (Fill())
        pkWindow->OnRestore(nullptr, nullptr);
}

// True means the message is used up, even if it ended nothing: a membership change with a
// parameter of 0 or more, or a 956 that is not this window's close, also stops here. A derived
// class therefore cannot handle these two codes after calling this.
bool RvClanWindowTask::RecvEndMessage(const RvTaskMessage& kMessage)
{
    switch (kMessage.GetCode()) {
    case RV_TMES_CLAN_MEMBERSHIP_CHANGED:
        if (kMessage.GetParam1() < 0)
            EndSelf();
        return true;
    case RvTaskMessage956::CODE:
        if (IsWindowCloseEvent(kMessage, windowHandle))
            EndSelf();
        return true;
    default:
        return false;
    }
}

void RvClanWindowTask::EndSelf()
{
    // Only asks for the end; the type id tells the process manager which task is meant.
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, GetTypeId(), 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

RvClanInfoTask::RvClanInfoTask() : RvClanWindowTask("RvInterfaceClanInfo", TYPE_ID, WINDOW_ID, "RvClanInfoTask")
{
}

RvClanInfoTask::~RvClanInfoTask()
{
    if (RvUI_Window_ClanInfo* pkWindow = Window())
        pkWindow->Close(nullptr);
    windowHandle = 0;
    skillTable.clear();
}

RvUI_Window_ClanInfo* RvClanInfoTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_ClanInfo>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

KvUI_WindowCtrl* RvClanInfoTask::WindowCtrl() const
{
    return Window();
}

// Pairs of required clan level and skill id. The window lists the skills in this order, which
// follows the level and not the id: 7024 stands with the level 4 skills, before 7009 of level 5.
std::vector<std::pair<uint8_t, int32_t>> RvClanInfoTask::SkillTable()
{
    return {{1, 7001}, {2, 7002}, {2, 7003}, {3, 7004}, {3, 7005}, {3, 7006},  {4, 7007},  {4, 7008},
            {4, 7024}, {5, 7009}, {5, 7010}, {5, 7011}, {6, 7012}, {6, 7013},  {6, 7014},  {7, 7015},
            {7, 7016}, {8, 7017}, {8, 7018}, {9, 7019}, {9, 7020}, {10, 7021}, {10, 7022}, {10, 7023}};
}

bool RvClanInfoTask::Initialize()
{
    windowHandle = 0;
    infoRefresh = emblemRefresh = 0;
    // The table has to be in place before OpenWindow, whose call to Fill already builds the skill
    // list from it.
    skillTable = SkillTable();
    OpenWindow();
    return true;
}

bool RvClanInfoTask::Fill()
{
    const RvPlayerData* pkData = ClanInfoPlayerData();
    if (!pkData)
        return false;
    // A negative clan id means there is no clan to show: the task asks for its own end and the
    // window is not restored.
    if (pkData->m_clanId < 0) {
        EndSelf();
        return false;
    }
    // Stops at the first part that fails, and the window then stays unrestored.
    return FillInfo() && ShowEmblem() && FillSkills();
}

RvClanInfoRecord RvClanInfoTask::BuildInfo(const RvPlayerData& kData, const char* pcZoneName)
{
    RvClanInfoRecord kRecord;
    RvClanMemberEntry::CopyText(kRecord.clanName, sizeof(kRecord.clanName), kData.m_clanName.c_str());
    RvClanMemberEntry::CopyText(kRecord.zoneName, sizeof(kRecord.zoneName), pcZoneName);
    int64_t llTotal = 0;
    for (const auto& kEntry : kData.m_clanMembers) {
        if (!kEntry.second)
            continue;
        // With several members of the master rank the last one in map order gives the name, the
        // same choice as RvClanEmblemTask::IsOwnMaster makes.
        if (kEntry.second->m_role == MASTER_RANK)
            RvClanMemberEntry::CopyText(kRecord.masterName, sizeof(kRecord.masterName), kEntry.second->m_name.c_str());
        // Summed in 64 bits, since the members' values together can exceed 32 bits.
        llTotal += kEntry.second->m_value3;
    }
    kRecord.memberCount = kData.m_clanMemberCount;
    // The level is read as a signed byte, so 255 counts as -1 and takes the path for negative
    // levels below.
    const int32_t iLevel = static_cast<int8_t>(kData.m_emblemLevel);
    // Above the highest level there is no next threshold; progress and span are set equal, which
    // makes a full bar. MAX_LEVEL itself still takes the other branch, so the table needs an entry
    // at MAX_LEVEL + 1.
    if (iLevel > MAX_LEVEL) {
        kRecord.clanLevel = MAX_LEVEL;
        kRecord.progress = MAX_LEVEL;
        kRecord.span = MAX_LEVEL;
    } else {
        // A negative level is outside the table: it shows as level 0's progress.
        const int32_t iRow = iLevel < 0 ? 0 : iLevel;
        kRecord.clanLevel = iLevel;
        // Progress counts from the current level's threshold and span is the distance to the next
        // one. If those thresholds were 1000 and 3000, a total of 1800 would give progress 800 of
        // 2000. A total below the current threshold gives a negative progress.
        const int64_t llProgress = llTotal - LEVEL_THRESHOLDS[iRow];
        // Limits the result before narrowing: a difference of 3000000000 becomes 2147483647
        // instead of wrapping to a negative number.
        kRecord.progress = static_cast<int32_t>(std::clamp<int64_t>(llProgress, INT32_MIN, INT32_MAX));
        kRecord.span = LEVEL_THRESHOLDS[iRow + 1] - LEVEL_THRESHOLDS[iRow];
    }
    return kRecord;
}

bool RvClanInfoTask::FillInfo()
{
    const RvPlayerData* pkData = ClanInfoPlayerData();
    RvUI_Window_ClanInfo* pkWindow = Window();
    if (!pkData || !pkWindow)
        return false;
    const RvGameInfoTask* pkGameInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvZoneDataRecord* pkZone = pkGameInfo ? pkGameInfo->GetZoneData(pkData->m_clanZoneId) : nullptr;
    // A missing game table or zone record leaves the zone name empty; the rest of the information
    // is still shown.
    const std::string kZone = pkZone ? std::string(pkZone->TextAt(RvZoneField::NAME)) : std::string();
    pkWindow->SetInfo(BuildInfo(*pkData, kZone.c_str()));
    ++infoFills;
    return true;
}

bool RvClanInfoTask::ShowEmblem()
{
    const RvPlayerData* pkData = ClanInfoPlayerData();
    RvUI_Window_ClanInfo* pkWindow = Window();
    if (!pkData || !pkWindow)
        return false;
    const uint8_t* pucBase = pkData->m_emblemPart1;
    const uint8_t* pucMark = pkData->m_emblemPart2;
    // The window takes both ids first, then the base's three colours, then the mark's, unlike the
    // stored parts, which keep each id beside its colours.
    pkWindow->SetEmblem(pucBase[0], pucMark[0], pucBase[1], pucBase[2], pucBase[3], pucMark[1], pucMark[2], pucMark[3]);
    return true;
}

bool RvClanInfoTask::FillSkills()
{
    RvUI_Window_ClanInfo* pkWindow = Window();
    if (!pkWindow)
        return false;
    const RvGameInfoTask* pkGameInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    std::vector<RvClanSkillEntry> kEntries;
    for (const auto& kSkill : skillTable) {
        const RvCSkillDataRecord* pkRecord = pkGameInfo ? pkGameInfo->GetCSkillData(kSkill.second) : nullptr;
        // A skill without a record is logged and left out, so the list can be shorter than the
        // table. Without the game info task every skill is skipped and the window gets an empty
        // list.
        if (!pkRecord) {
            NiLogMessage(CLAN_INFO_LOG, "RvClanInfoTask::FillSkills> no CSkillData of skill %d\n", kSkill.second);
            continue;
        }
        RvClanSkillEntry& kEntry = kEntries.emplace_back();
        const std::string kName(pkRecord->TextAt(RvTextField::CSKILL_NAME));
        const std::string kDescription(pkRecord->TextAt(RvTextField::CSKILL_DESCRIPTION));
        RvClanMemberEntry::CopyText(kEntry.name, sizeof(kEntry.name), kName.c_str());
        RvClanMemberEntry::CopyText(kEntry.description, sizeof(kEntry.description), kDescription.c_str());
        kEntry.requiredLevel = kSkill.first;
    }
    pkWindow->SetSkillList(kEntries);
    return true;
}

bool RvClanInfoTask::Update()
{
    // Several messages between two updates cost one redraw, as they only set the same flag again.
    // The flag is cleared whatever the fills return.
    if (infoRefresh) {
        FillInfo();
        FillSkills();
        infoRefresh = 0;
    }
    if (emblemRefresh) {
        ShowEmblem();
        emblemRefresh = 0;
    }
    return true;
}

bool RvClanInfoTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    if (RecvEndMessage(*pkMessage))
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_CLAN_MASTER_CHANGED:
    case RvTaskMessage504::CODE:
        infoRefresh = 1;
        break;
    case RvTaskMessage511::CODE: {
        const auto* pkChange = dynamic_cast<const RvTaskMessage511*>(pkMessage);
        const RvPlayerData* pkData = ClanInfoPlayerData();
        // Message 511 can concern another clan; only a change to the player's own clan may trigger
        // a redraw.
        if (!pkChange || !pkData || pkChange->m_clanId != pkData->m_clanId)
            break;
        const uint8_t ucFlags = static_cast<uint8_t>(pkChange->m_flags);
        if (ucFlags & CLAN_INFO_EMBLEM_FLAG)
            emblemRefresh = 1;
        if (ucFlags & CLAN_INFO_INFO_FLAG)
            infoRefresh = 1;
        break;
    }
    case RvTaskMessage957::CODE: {
        const auto* pkButton = dynamic_cast<const RvTaskMessage957*>(pkMessage);
        if (!pkButton || !windowHandle || pkButton->GetWindowHandle() != windowHandle)
            break;
        // The emblem button is a toggle: it ends a running emblem editor and otherwise requests a
        // new one.
        if (pkButton->GetMainIndex() == CLAN_INFO_BUTTON_EMBLEM) {
            RvTaskManager* pkManager = RvTaskManager::GetInstance();
            if (pkManager && pkManager->TaskExists(EMBLEM_TASK))
                PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, EMBLEM_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
            else
                PostToTaskType(new RvProcRequestMessage(EMBLEM_INTERFACE, 0, 0, 0, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        } else if (pkButton->GetMainIndex() == CLAN_INFO_BUTTON_CLOSE) {
            EndSelf();
        }
        break;
    }
    default:
        break;
    }
    return true;
}
