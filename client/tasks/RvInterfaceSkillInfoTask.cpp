/*
 * Runs the skill list window, which has a tab of skills and a tab of basic commands. Initialize
 * opens the window, builds both sets of pages from the player's data and sends them; Update then
 * compares the shown tab with the live state and resends only icons that changed. The pages kept
 * here are the key to the window's clicks: it reports a page and a row, and those positions are
 * turned back into a skill id or command index. Building must therefore come before sending, and
 * both must keep the same order. RecvMsg feeds in rebuilds, row activations and toggles, while
 * EndSelf asks the process manager to end the task.
 */
#include "client/tasks/RvInterfaceSkillInfoTask.h"
#include "client/tasks/RvInterfaceTaskCommon.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

RV_INTERFACE_TASK(RvInterfaceSkillInfoTask);

namespace {
constexpr int32_t SKILLINFO_SERVER_CLOCK = 176;
constexpr int32_t SKILLINFO_LOG_CHANNEL = 11;
// The unit state that turns canAct off and so disables the skill icons.
constexpr uint8_t SKILLINFO_CANNOT_ACT = 6;
constexpr uint32_t SKILLINFO_ROW_ACTIVATED = RV_TMES_SKILL_INFO_ROW_ACTIVATED;
constexpr uint32_t SKILLINFO_TOGGLE = RV_TMES_FEATURE_AGAIN;
constexpr int32_t SKILLINFO_END_TEXT = 26175;

// The fixed layout of one command page: iCaption is the message number of its name, and kCommands
// holds command indexes in row order.
struct SkillInfoCommandPage
{
    int32_t iCaption;
    std::vector<int32_t> kCommands;
};

// Position in this table is the window's page number, and position in the inner list is the row.
// Page 1, row 3 is command 25, for example. The numbers need not be consecutive, so a row must be
// translated through the list and never used as a command index itself.
const std::vector<SkillInfoCommandPage>& SkillInfoCommandPages()
{
    static const std::vector<SkillInfoCommandPage> s_kPages = {
        {26170, {0, 1, 2, 3, 4, 5}},   {26171, {6, 7, 8, 25, 26, 27}},
        {26172, {9, 10, 11, 12}},      {26173, {14, 15, 16, 17, 18, 19, 20, 21, 36, 22, 23, 24}},
        {26174, {28, 29, 30, 31, 32}},
    };
    return s_kPages;
}

// Cuts the text to leave one byte for the terminator, which the + 1 in the copy then brings along.
// A 64-byte buffer thus takes at most 63 bytes of text. stSize must be at least 1, since stSize -
// 1 would wrap around at zero.
void SkillInfoCopy(char* pcOut, size_t stSize, const std::string& kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, stSize - 1);
    memcpy(pcOut, kCut.c_str(), kCut.size() + 1);
}

// What the window gets of the pages: each page's name and the icons of its entries, in order.
template <class Page, class Entries>
std::vector<SkillGroup> SkillInfoGroups(const std::vector<Page>& kPages, Entries fnEntries)
{
    std::vector<SkillGroup> kGroups;
    for (const Page& kPage : kPages) {
        SkillGroup kGroup;
        SkillInfoCopy(kGroup.name, sizeof(kGroup.name), kPage.name);
        fnEntries(kPage, kGroup.entries);
        kGroups.push_back(std::move(kGroup));
    }
    return kGroups;
}

// The first expert class of a skill's class list (the low byte of its first item); -1 for an empty list.
int32_t SkillInfoFirstClass(const RvSkillDataRecord& kSkill)
{
    if (kSkill.m_kHeadList.empty())
        return -1;
    // The cast keeps the result within 0 to 255, so a real class can't be mistaken for the -1 of
    // an empty list. An item of 0x0203 gives class 3.
    return static_cast<uint8_t>(kSkill.m_kHeadList[0] & 0xFF);
}

} // namespace

// A snapshot of what the fill methods read, set up anew for each pass. The pointers belong to
// other tasks, so it lives on the stack of one call and is not kept between frames.
struct RvInterfaceSkillInfoTask::Context
{
    RvGameInfoTask* pkInfo = nullptr;
    RvGameSystem* pkClock = nullptr;
    RvPlayerInfo* pkPlayer = nullptr;
    RvUnitStatus* pkStatus = nullptr;
    RvPlayerData* pkData = nullptr;
    bool canAct = false;
    bool eventRunning = false;
};

RvInterfaceSkillInfoTask::RvInterfaceSkillInfoTask(int32_t iMode, int32_t iTab) : mode(iMode), tab(iTab)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

// A null request gives mode 0. Tab -1 stands for "no particular tab", which Initialize and
// OnToggle both honour.
RvInterfaceSkillInfoTask::RvInterfaceSkillInfoTask(const RvTaskMessage* pkRequest)
    : RvInterfaceSkillInfoTask(pkRequest ? pkRequest->GetParam2() : 0, RvProcRequestValue(pkRequest, 0, -1))
{
}

// Looks the window up again by its handle instead of going through the stored window pointer, so
// nothing is closed if the lookup finds no control. A zero handle means no window was opened.
RvInterfaceSkillInfoTask::~RvInterfaceSkillInfoTask()
{
    if (KvUI_WindowCtrl* pkWindow = windowHandle ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr)
        pkWindow->Close(nullptr);
}

// Bit 0 of endPosted lets only the first call post the request, so several failures in a row still
// send one message. The method doesn't destroy the task: callers go on running after it and must
// return by themselves.
void RvInterfaceSkillInfoTask::EndSelf()
{
    if (endPosted & 1u)
        return;
    endPosted |= 1u;
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Returns true on failure too; the way out is the end request of EndSelf. The methods that use
// window check it for null, because the task may still get messages before it ends.
bool RvInterfaceSkillInfoTask::Initialize()
{
    windowHandle = OpenInterfaceWindow(RvUI_Window_SkillList::WINDOW_ID);
    window = windowHandle ? KvUI_Cast<RvUI_Window_SkillList>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
    if (!window) {
        NiLogMessage(SKILLINFO_LOG_CHANNEL, "RvInterfaceSkillInfoTask> window 368 could not be opened\n");
        EndSelf();
        return true;
    }
    // Tab -1 keeps the tab the window already shows.
    window->SelectTab(tab == -1 ? window->GetSelectedTab() : tab);
    if (mode == 2)
        window->Minimize(0);
    // The order matters: both builds run before either send, and the first failure stops the
    // chain, so a failed build sends nothing to the window.
    if (!BuildSkillPages() || !BuildCommandPages() || !SendSkillPages() || !SendCommandPages())
        EndSelf();
    return true;
}

// Fills everything the skill entries need and fails if any one source is absent. On false, k may
// be partly filled and must not be used.
bool RvInterfaceSkillInfoTask::ReadContext(Context& k) const
{
    k.pkInfo = RvFindTask<RvGameInfoTask>(RV_TASK_TYPE_GAME_INFO);
    k.pkClock = RvFindTask<RvGameSystem>(SKILLINFO_SERVER_CLOCK);
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    k.pkPlayer = RvFindTask<RvPlayerInfo>(RV_TASK_TYPE_PLAYER_INFO);
    k.pkStatus = k.pkPlayer ? k.pkPlayer->GetPlayerStatus() : nullptr;
    k.pkData = k.pkPlayer ? k.pkPlayer->GetPlayerData() : nullptr;
    if (!k.pkInfo || !k.pkClock || !pkEvents || !k.pkStatus || !k.pkData)
        return false;
    k.canAct = k.pkStatus->m_state != SKILLINFO_CANNOT_ACT;
    k.eventRunning = pkEvents->IsPlaying();
    return true;
}

// Works out only the changing part of an icon: enabled, marked, the overlay and its times. The id
// must already be set, since it is compared with the unit's current skill; image and help text are
// left as they are. It returns false only when the entry has no skill record.
bool RvInterfaceSkillInfoTask::FillSkillEntry(const Context& k, const RvSkillEntry& kSkill,
                                              SkillListEntry& kEntry) const
{
    const RvSkillDataRecord* pkSkill = kSkill.m_skillData;
    if (!pkSkill)
        return false;
    SkillIconEntry& kIcon = kEntry.icon;
    kIcon.enabled = kSkill.m_usable && k.canAct && !k.eventRunning ? 1 : 0;
    kIcon.marked = 0;
    // A zero in this field takes m_usable out of the decision. Such a skill with m_usable false is
    // still enabled as long as the player can act and no event runs, and its icon is marked.
    if (RvRecordValue<uint8_t>(*pkSkill, RvSkillField::PASSIVE) == 0) {
        kIcon.enabled = k.canAct && !k.eventRunning ? 1 : 0;
        kIcon.marked = 1;
    }
    kIcon.overlayTotal = kIcon.overlayElapsed = kIcon.secondTotal = kIcon.secondElapsed = 0.0f;
    const RvUnitStatus& kStatus = *k.pkStatus;
    const bool bThisSkill = kStatus.m_skillId == kEntry.id;
    // An enabled icon needs no timing, so it leaves here with all four times at zero: overlay 3
    // while this skill is in action state 2 or 3, otherwise 4 or 0 by the entry's flag.
    if (kIcon.enabled) {
        if ((kStatus.m_actionState == 2 || kStatus.m_actionState == 3) && bThisSkill)
            kIcon.overlayType = 3;
        else
            kIcon.overlayType = kSkill.m_flag ? 4 : 0;
        return true;
    }
    kIcon.overlayType = 1;
    const float fNow = k.pkClock->GetServerTime();
    // A running cooldown takes precedence over a cast, so at most one pair of times is filled.
    // Ticks are converted to server time first, to be comparable with fNow. With a last use at
    // 100, an end at 110 and a current time of 104, the total is 10 and the elapsed time 4.
    if (kSkill.m_cooldownEnd > fNow) {
        const float fStart = k.pkClock->ToServerTime(kSkill.m_lastUseTick);
        kIcon.secondTotal = kSkill.m_cooldownEnd - fStart;
        kIcon.secondElapsed = fNow - fStart;
    } else if ((kStatus.m_actionState == 1 || kStatus.m_actionState == 5) && bThisSkill &&
               fNow < kStatus.m_skillCastTime) {
        const float fStart = k.pkClock->ToServerTime(static_cast<uint32_t>(kStatus.m_skillStartTime));
        kIcon.overlayTotal = kStatus.m_skillCastTime - fStart;
        kIcon.overlayElapsed = fNow - fStart;
        // Action state 5 gets the same cast times but keeps overlay 1.
        if (kStatus.m_actionState == 1)
            kIcon.overlayType = 2;
    }
    return true;
}

// Groups the player's skills into one page per expert class. Skills without both data records, of
// the unlisted kind, with the hidden id or with an empty class list are left out, so a missing row
// is not an error.
bool RvInterfaceSkillInfoTask::BuildSkillPages()
{
    Context k;
    if (!ReadContext(k))
        return false;
    // Cleared only once the context is complete, so a failed read leaves the previous pages in
    // place.
    skillPages.clear();
    for (const auto& kPair : k.pkData->m_skills) {
        const RvSkillEntry& kSkill = kPair.second;
        const int32_t iSkillId = static_cast<int32_t>(kPair.first);
        const RvSkillDataRecord* pkSkill = k.pkInfo->GetSkillData(iSkillId);
        const RvCSkillDataRecord* pkLook = k.pkInfo->GetCSkillData(iSkillId);
        if (!pkSkill || !pkLook || RvRecordValue<uint8_t>(*pkSkill, RvSkillField::CLASS) == UNLISTED_KIND ||
            iSkillId == HIDDEN_SKILL)
            continue;
        const int32_t iClass = SkillInfoFirstClass(*pkSkill);
        if (iClass < 0)
            continue;
        SkillListEntry kEntry;
        kEntry.id = iSkillId;
        kEntry.icon.imageId = RvRecordValue<uint16_t>(*pkLook, RvCSkillField::ICON);
        std::string kHelp;
        RvCoomon::BuildSkillDescription(kHelp, iSkillId);
        SkillInfoCopy(kEntry.icon.helpText, sizeof(kEntry.icon.helpText), kHelp);
        // Works on a copy that carries the record just looked up; the player's own entry stays
        // untouched. As pkSkill is known to be non-null here, the fill below can't fail for want
        // of a record.
        RvSkillEntry kWithRecord = kSkill;
        kWithRecord.m_skillData = pkSkill;
        if (!FillSkillEntry(k, kWithRecord, kEntry))
            return false;
        const int32_t iSort = k.pkInfo->GetSkillSortIndex(iSkillId);
        // Skills without a sort index are keyed by their id: index 5 gives key 5, while -1 for
        // skill 1200 gives key 1200. Both kinds share one key range within a page.
        const int32_t iKey = iSort == -1 ? iSkillId : iSort;
        auto kPage = std::find_if(skillPages.begin(), skillPages.end(),
                                  [iClass](const SkillPage& kOne) { return kOne.classId == iClass; });
        if (kPage == skillPages.end()) {
            SkillPage kNew;
            kNew.classId = iClass;
            GetExpertName(kNew.name, sizeof(kNew.name), iClass);
            kNew.skills.emplace(iKey, kEntry);
            skillPages.push_back(std::move(kNew));
        } else {
            kPage->skills.emplace(iKey, kEntry);
        }
    }
    // Pages arise in the order the skills are met, so they are put in class order here. This has
    // to be done before sending, because the window's page numbers are indexes into this vector.
    std::stable_sort(skillPages.begin(), skillPages.end(),
                     [](const SkillPage& a, const SkillPage& b) { return a.classId < b.classId; });
    return true;
}

// Builds a command's entry from nothing but its index and the current state, so BuildCommandPages
// and RefreshCommands get the same result for the same state. The icon starts as plain (0) or
// unusable (1); the switch may then replace that with overlay 4, even for an unusable command.
void RvInterfaceSkillInfoTask::FillCommandEntry(const Context& k, int32_t iIndex, SkillListEntry& kEntry) const
{
    kEntry.id = iIndex;
    SkillIconEntry& kIcon = kEntry.icon;
    kIcon.enabled = RvCoomon::IsBasicCommandUsable(iIndex) ? 1 : 0;
    kIcon.overlayType = kIcon.enabled ? 0 : 1;
    const RvCoomon::BasicCommandLook* pkLook = RvCoomon::GetBasicCommandLook(iIndex);
    int32_t iImage = pkLook ? pkLook->iIcon : 0;
    int32_t iHelp = pkLook ? pkLook->iHelp : 0;
    const RvPlayerData& kData = *k.pkData;
    const RvUnitStatus& kStatus = *k.pkStatus;
    const uint8_t ucRequest = kData.m_pendingRequestKind;
    switch (iIndex) {
    case 0:
        // While m_busy is set, the command shows another image and help text, not just another
        // overlay. Command 25 does the same under its status effect.
        if (kStatus.m_busy) {
            iImage = 60001;
            iHelp = 2;
            kIcon.overlayType = 4;
        }
        break;
    case 2:
        if (kData.m_followArmed)
            kIcon.overlayType = 4;
        break;
    case 9:
        // The pending request kind decides here: the command is highlighted while a request of its
        // own sort is open. Commands 10 and 11 follow the same pattern with their own kinds.
        if (ucRequest == 4 || ucRequest == 5)
            kIcon.overlayType = 4;
        break;
    case 10:
        if (ucRequest == 8 || ucRequest == RvPlayerData::PENDING_PARTY_SENT)
            kIcon.overlayType = 4;
        break;
    case 11:
        if (ucRequest == RvPlayerData::PENDING_FRIEND_TYPING || ucRequest == RvPlayerData::PENDING_FRIEND_SENT)
            kIcon.overlayType = 4;
        break;
    case 25:
        if (kStatus.HasStatusEffect801()) {
            iImage = 60012;
            iHelp = 106;
            kIcon.overlayType = 4;
        }
        break;
    default:
        break;
    }
    kIcon.imageId = iImage;
    // Help number 0 means no text and is not looked up; a lookup that returns null also ends as an
    // empty string.
    const char* pcHelp = iHelp != 0 ? k.pkInfo->GetBasicCommandHelpText(iHelp) : nullptr;
    std::string kHelp = pcHelp ? pcHelp : "";
    // These two commands have their effect's end time added to the help text, command 26 from
    // effect 802 and command 27 from effect 803. Without the effect the help stays as it is.
    if (iIndex == 26 || iIndex == 27) {
        const auto kEffect = kStatus.m_statusEffects.find(iIndex == 26 ? 802u : 803u);
        struct tm kLocal = {};
        // The effect's end as the server sends it: a calendar time, shown in local time.
        const time_t tEnd = kEffect != kStatus.m_statusEffects.end() ? kEffect->second.m_duration : 0;
        // tm_mon counts from 0, hence the + 1: March is stored as 2 and shown as 3.
        if (kEffect != kStatus.m_statusEffects.end() && localtime_r(&tEnd, &kLocal))
            kHelp += RvCoomon::FormatDataText(GetMessage(SKILLINFO_END_TEXT),
                                              {kLocal.tm_mon + 1, kLocal.tm_mday, kLocal.tm_hour, kLocal.tm_min},
                                              SkillIconEntry::HELP_SIZE - 1);
    }
    SkillInfoCopy(kIcon.helpText, sizeof(kIcon.helpText), kHelp);
}

// A lighter read for the commands: it doesn't need the clock or the event task and leaves pkClock
// null and canAct false. A context filled here must not go to FillSkillEntry, which dereferences
// the clock.
bool RvInterfaceSkillInfoTask::ReadCommandContext(Context& k) const
{
    k.pkInfo = RvFindTask<RvGameInfoTask>(RV_TASK_TYPE_GAME_INFO);
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RV_TASK_TYPE_PLAYER_INFO);
    k.pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    k.pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    return k.pkInfo && k.pkStatus && k.pkData;
}

bool RvInterfaceSkillInfoTask::BuildCommandPages()
{
    Context k;
    if (!ReadCommandContext(k))
        return false;
    commandPages.clear();
    for (const SkillInfoCommandPage& kDefinition : SkillInfoCommandPages()) {
        CommandPage kPage;
        // A caption without a message gives the page an empty name; the page is still added, so
        // the page numbers don't shift.
        SkillInfoCopy(kPage.name, sizeof(kPage.name),
                      GetMessage(kDefinition.iCaption) ? GetMessage(kDefinition.iCaption) : "");
        for (int32_t iIndex : kDefinition.kCommands) {
            SkillListEntry kEntry;
            FillCommandEntry(k, iIndex, kEntry);
            kPage.commands.push_back(kEntry);
        }
        commandPages.push_back(std::move(kPage));
    }
    return true;
}

bool RvInterfaceSkillInfoTask::SendSkillPages()
{
    if (!window)
        return false;
    // Rows go out in the iteration order of skills. RefreshSkills and GetSkillIdAt count rows in
    // that same order, so a change here must be made there too.
    window->SetSkillGroups(SkillInfoGroups(skillPages, [](const SkillPage& kPage, std::vector<SkillIconEntry>& kOut) {
        for (const auto& kPair : kPage.skills)
            kOut.push_back(kPair.second.icon);
    }));
    // The old selection refers to positions in the former pages and could now hit a different
    // skill. With -1, GetSkillIdAt finds nothing until a row is activated again.
    skillPage = skillRow = -1;
    return true;
}

bool RvInterfaceSkillInfoTask::SendCommandPages()
{
    if (!window)
        return false;
    window->SetCommandGroups(
        SkillInfoGroups(commandPages, [](const CommandPage& kPage, std::vector<SkillIconEntry>& kOut) {
            for (const SkillListEntry& kEntry : kPage.commands)
                kOut.push_back(kEntry.icon);
        }));
    // Drops the command selection for the same reason; the skill selection is independent and
    // stays.
    commandPage = commandRow = -1;
    return true;
}

// Refreshes only the tab on show. Changes to the other tab are picked up by comparison once it is
// selected.
bool RvInterfaceSkillInfoTask::Update()
{
    if (!window)
        return true;
    const int32_t iTab = window->GetSelectedTab();
    if (iTab == 0)
        RefreshSkills();
    else if (iTab == 1)
        RefreshCommands();
    return true;
}

// Updates icons in place and never adds or removes rows, so the selection stays valid. New or lost
// skills need the rebuild that RecvMsg starts.
void RvInterfaceSkillInfoTask::RefreshSkills()
{
    Context k;
    if (!ReadContext(k))
        return;
    for (size_t p = 0; p < skillPages.size(); ++p) {
        int32_t iRow = 0;
        for (auto& kPair : skillPages[p].skills) {
            SkillListEntry& kEntry = kPair.second;
            const auto kHeld = k.pkData->m_skills.find(static_cast<uint32_t>(kEntry.id));
            if (kHeld != k.pkData->m_skills.end()) {
                // Starting from the stored entry keeps the id, image and help text, which
                // FillSkillEntry doesn't write.
                SkillListEntry kNow = kEntry;
                RvSkillEntry kSkill = kHeld->second;
                kSkill.m_skillData = k.pkInfo->GetSkillData(kEntry.id);
                // The elapsed times are deliberately not compared: they change on every pass
                // during a cooldown and would resend the icon each time. They travel along when
                // the state or a total changes.
                if (FillSkillEntry(k, kSkill, kNow) &&
                    (kNow.icon.enabled != kEntry.icon.enabled || kNow.icon.overlayType != kEntry.icon.overlayType ||
                     kNow.icon.overlayTotal != kEntry.icon.overlayTotal ||
                     kNow.icon.secondTotal != kEntry.icon.secondTotal)) {
                    kEntry = kNow;
                    window->SetSkillIcon(0, static_cast<int32_t>(p), iRow, kEntry.icon);
                }
            }
            // Counts every stored skill, even one the player no longer holds. Skipping it would
            // shift all later rows against the window's.
            ++iRow;
        }
    }
}

void RvInterfaceSkillInfoTask::RefreshCommands()
{
    Context k;
    if (!ReadCommandContext(k))
        return;
    for (size_t p = 0; p < commandPages.size(); ++p) {
        std::vector<SkillListEntry>& kCommands = commandPages[p].commands;
        for (size_t r = 0; r < kCommands.size(); ++r) {
            SkillListEntry kNow;
            FillCommandEntry(k, kCommands[r].id, kNow);
            // A new image or help text is carried by the overlay change that comes with it: when
            // command 0 becomes busy its overlay goes to 4, and the whole entry is sent.
            if (kNow.icon.enabled != kCommands[r].icon.enabled ||
                kNow.icon.overlayType != kCommands[r].icon.overlayType) {
                kCommands[r] = kNow;
                window->SetSkillIcon(1, static_cast<int32_t>(p), static_cast<int32_t>(r), kNow.icon);
            }
        }
    }
}

// Gives -1 while there is no window.
int32_t RvInterfaceSkillInfoTask::GetShownTab() const
{
    return window ? window->GetSelectedTab() : -1;
}

// Translates a window position into a skill id, or -1 for any position outside the pages,
// including the cleared selection. The row check has to come before std::next, which must not step
// past the end.
int32_t RvInterfaceSkillInfoTask::GetSkillIdAt(int32_t iPage, int32_t iRow) const
{
    if (iPage < 0 || static_cast<size_t>(iPage) >= skillPages.size())
        return -1;
    const auto& kSkills = skillPages[iPage].skills;
    if (iRow < 0 || static_cast<size_t>(iRow) >= kSkills.size())
        return -1;
    return std::next(kSkills.begin(), iRow)->second.id;
}

int32_t RvInterfaceSkillInfoTask::GetCommandIdAt(int32_t iPage, int32_t iRow) const
{
    if (iPage < 0 || static_cast<size_t>(iPage) >= commandPages.size())
        return -1;
    const auto& kCommands = commandPages[iPage].commands;
    if (iRow < 0 || static_cast<size_t>(iRow) >= kCommands.size())
        return -1;
    return kCommands[iRow].id;
}

// The first activation of a row selects it and a second one on the same row uses it. Activating
// page 0, row 2 twice uses that skill; going to row 3 in between only moves the selection. The
// selection survives the use, so a third activation uses it again. Each tab remembers its own row.
void RvInterfaceSkillInfoTask::OnRowActivated(int32_t iPage, int32_t iRow)
{
    if (!window)
        return;
    const int32_t iTab = window->GetSelectedTab();
    int32_t* piPage = iTab == 0 ? &skillPage : iTab == 1 ? &commandPage : nullptr;
    int32_t* piRow = iTab == 0 ? &skillRow : iTab == 1 ? &commandRow : nullptr;
    // Tabs other than 0 and 1 have no selection and are ignored.
    if (!piPage)
        return;
    if (*piPage == iPage && *piRow == iRow) {
        UseSelected();
        return;
    }
    *piPage = iPage;
    *piRow = iRow;
}

// Acts on the remembered selection of the tab on show. State is read afresh here, since the icon
// may be older than the player's data.
void RvInterfaceSkillInfoTask::UseSelected()
{
    if (!window)
        return;
    const int32_t iTab = window->GetSelectedTab();
    if (iTab == 0) {
        const int32_t iSkillId = GetSkillIdAt(skillPage, skillRow);
        if (iSkillId == -1)
            return;
        RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RV_TASK_TYPE_PLAYER_INFO);
        RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
        RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
        if (!pkData || !pkStatus)
            return;
        // The same skill already in action state 1 or 3 is not requested again.
        if (pkStatus->m_skillId == iSkillId && (pkStatus->m_actionState == 1 || pkStatus->m_actionState == 3))
            return;
        const auto kHeld = pkData->m_skills.find(static_cast<uint32_t>(iSkillId));
        if (kHeld != pkData->m_skills.end() && kHeld->second.m_usable)
            PostToAllTasks(new RvUseSkillMessage(iSkillId, 0, -1, 0));
    } else if (iTab == 1) {
        const int32_t iIndex = GetCommandIdAt(commandPage, commandRow);
        if (iIndex != -1 && RvCoomon::IsBasicCommandUsable(iIndex))
            RvCoomon::ExecuteBasicCommand(iIndex);
    }
}

// Asking for the tab already on show ends the task; another tab switches to it. With tab 0
// showing, a request for 0 closes and one for 1 selects tab 1. A request with -1 leaves the tab
// alone and applies just the mode.
void RvInterfaceSkillInfoTask::OnToggle(int32_t iMode, int32_t iTab)
{
    if (!window || iTab == window->GetSelectedTab()) {
        EndSelf();
        return;
    }
    mode = iMode;
    tab = iTab;
    if (iTab != -1)
        window->SelectTab(iTab);
    if (iMode == 2)
        window->Minimize(0);
}

bool RvInterfaceSkillInfoTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RvTaskMessage428::CODE:
    case RvTaskMessage431::CODE:
        // These messages rebuild the skill pages completely, which also clears the skill
        // selection. The command pages are not touched.
        if (!BuildSkillPages() || !SendSkillPages())
            EndSelf();
        break;
    case SKILLINFO_ROW_ACTIVATED: {
        const auto* pkEvent = dynamic_cast<const RvGenericEventMessage*>(pkMessage);
        // Row events are accepted only from this task's own window. The test against zero keeps an
        // event with an empty handle from matching a task that has no window.
        if (pkEvent && pkEvent->GetParam2() == 1 &&
            pkEvent->GetWord(RvGenericEventMessage::WINDOW_HANDLE) == windowHandle && windowHandle != 0)
            OnRowActivated(pkEvent->GetWord(RvGenericEventMessage::SUB_ID),
                           pkEvent->GetWord(RvGenericEventMessage::MAIN_INDEX));
        break;
    }
    case SKILLINFO_TOGGLE:
        // Here the mode is the first parameter and the tab the second, unlike the start request,
        // whose second parameter is the mode.
        OnToggle(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case RvTaskMessage956::CODE:
    case RvTaskMessage957::CODE:
        // UseSelected checks window, selection and usability by itself, so it may be run from here
        // with nothing selected.
        RvRunFootAsk(
            *pkMessage, [this] { UseSelected(); }, [this] { EndSelf(); });
        break;
    default:
        break;
    }
    return true;
}
