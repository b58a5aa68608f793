/*
 * Routes incoming task messages to member handlers through a code table and, whenever a repeat
 * timer is due, runs a pass that recomputes the slots of the shown shortcut page. A pass first
 * seeds three lookup maps with the ids on that page, then runs the evaluation steps, and last
 * copies the lookups back into the slots. m_bDevilListChanged ties the two halves together:
 * message 230 raises it, and the next pass uses it to rebuild the fusion skills and mark their
 * slots before clearing it. Initialize has to come before the first Update, because it starts the
 * timer.
 */
#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

#include <algorithm>

// The search through this table is linear and takes the first match, so the order is free but a
// second entry for the same code would never be reached. One handler may serve several codes, as
// with 87 and 91 or 496 and 502.
const RvPlayerInfoUpdateTask::HandlerEntry RvPlayerInfoUpdateTask::ms_akHandlers[] = {
    {79, &RvPlayerInfoUpdateTask::OnLootMode},
    {87, &RvPlayerInfoUpdateTask::OnActionItem},
    {91, &RvPlayerInfoUpdateTask::OnActionItem},
    {101, &RvPlayerInfoUpdateTask::OnMapMarker},
    {224, &RvPlayerInfoUpdateTask::OnPartnerAppeared},
    {230, &RvPlayerInfoUpdateTask::OnDevilList},
    {231, &RvPlayerInfoUpdateTask::OnDevilRecord},
    {263, &RvPlayerInfoUpdateTask::OnItemContainer},
    {265, &RvPlayerInfoUpdateTask::OnEquipmentObjects},
    {267, &RvPlayerInfoUpdateTask::OnOwnLootResult},
    {272, &RvPlayerInfoUpdateTask::OnPartnerSkillLearning},
    {273, &RvPlayerInfoUpdateTask::OnPartnerSkillSlots},
    {274, &RvPlayerInfoUpdateTask::OnDevilListFailed},
    {275, &RvPlayerInfoUpdateTask::OnShortcutPage},
    {278, &RvPlayerInfoUpdateTask::OnRecordA},
    {279, &RvPlayerInfoUpdateTask::OnBankTimes},
    {280, &RvPlayerInfoUpdateTask::OnBankTime},
    {281, &RvPlayerInfoUpdateTask::OnStatusRefreshed},
    {282, &RvPlayerInfoUpdateTask::OnDevilCapacity},
    {286, &RvPlayerInfoUpdateTask::OnDevilBook},
    {287, &RvPlayerInfoUpdateTask::OnDevilBookEntry},
    {292, &RvPlayerInfoUpdateTask::OnFusionGauge},
    {293, &RvPlayerInfoUpdateTask::OnDevilPresent},
    {319, &RvPlayerInfoUpdateTask::OnItemValueNotice},
    {340, &RvPlayerInfoUpdateTask::OnFriendCard},
    {341, &RvPlayerInfoUpdateTask::OnFriendAdded},
    {344, &RvPlayerInfoUpdateTask::OnFriendRemoved},
    {345, &RvPlayerInfoUpdateTask::OnFriendDetails},
    {361, &RvPlayerInfoUpdateTask::OnPartyMember},
    {364, &RvPlayerInfoUpdateTask::OnPartyMemberLeft},
    {366, &RvPlayerInfoUpdateTask::OnPartyDissolved},
    {368, &RvPlayerInfoUpdateTask::OnPartyLeader},
    {370, &RvPlayerInfoUpdateTask::OnPartyItemRule},
    {371, &RvPlayerInfoUpdateTask::OnPartyMemberStatus},
    {372, &RvPlayerInfoUpdateTask::OnPartyMemberPartner},
    {373, &RvPlayerInfoUpdateTask::OnPartyMemberZone},
    {374, &RvPlayerInfoUpdateTask::OnPartyMemberPartnerValues},
    {415, &RvPlayerInfoUpdateTask::OnActiveQuests},
    {416, &RvPlayerInfoUpdateTask::OnCompletedQuests},
    {417, &RvPlayerInfoUpdateTask::OnQuestState},
    {418, &RvPlayerInfoUpdateTask::OnQuestProgress},
    {419, &RvPlayerInfoUpdateTask::OnIdsAdded},
    {420, &RvPlayerInfoUpdateTask::OnIdsRemoved},
    {425, &RvPlayerInfoUpdateTask::OnExpertPoints},
    {427, &RvPlayerInfoUpdateTask::OnExpertFlag},
    {428, &RvPlayerInfoUpdateTask::OnSkillLearned},
    {429, &RvPlayerInfoUpdateTask::OnFlags5000},
    {430, &RvPlayerInfoUpdateTask::OnExpertPointsOne},
    {431, &RvPlayerInfoUpdateTask::OnSkillList},
    {432, &RvPlayerInfoUpdateTask::OnSkillCostModifiers},
    {437, &RvPlayerInfoUpdateTask::OnPostList},
    {438, &RvPlayerInfoUpdateTask::OnPostReleased},
    {440, &RvPlayerInfoUpdateTask::OnLuckyBag},
    {441, &RvPlayerInfoUpdateTask::OnResultNotice},
    {457, &RvPlayerInfoUpdateTask::OnBazaarOpened},
    {458, &RvPlayerInfoUpdateTask::OnBazaarClosed},
    {460, &RvPlayerInfoUpdateTask::OnBazaarStockSet},
    {461, &RvPlayerInfoUpdateTask::OnBazaarStockWithdrawn},
    {462, &RvPlayerInfoUpdateTask::OnBazaarStockAmount},
    {464, &RvPlayerInfoUpdateTask::OnBazaarStockSold},
    {465, &RvPlayerInfoUpdateTask::OnBazaarProceeds},
    {471, &RvPlayerInfoUpdateTask::OnBazaarSettings},
    {488, &RvPlayerInfoUpdateTask::OnClanInvitationAccepted},
    {490, &RvPlayerInfoUpdateTask::OnClanLeft},
    {493, &RvPlayerInfoUpdateTask::OnClanMemberJoined},
    {496, &RvPlayerInfoUpdateTask::OnClanMemberLeft},
    {498, &RvPlayerInfoUpdateTask::OnClanMaster},
    {500, &RvPlayerInfoUpdateTask::OnClanMemberRole},
    {502, &RvPlayerInfoUpdateTask::OnClanMemberLeft},
    {504, &RvPlayerInfoUpdateTask::OnClanInformation},
    {505, &RvPlayerInfoUpdateTask::OnClanMemberDetails},
    {506, &RvPlayerInfoUpdateTask::OnClanMemberStatus},
    {508, &RvPlayerInfoUpdateTask::OnClanIdCheck},
    {511, &RvPlayerInfoUpdateTask::OnClanEmblem},
    {721, &RvPlayerInfoUpdateTask::OnDungeonTimerStarted},
    {722, &RvPlayerInfoUpdateTask::OnDungeonTimerFinished},
    {723, &RvPlayerInfoUpdateTask::OnItemObtained},
    {724, &RvPlayerInfoUpdateTask::OnDungeonBestTimes},
    {727, &RvPlayerInfoUpdateTask::OnTimeLimitNotice},
    {768, &RvPlayerInfoUpdateTask::OnTankContents},
    {769, &RvPlayerInfoUpdateTask::OnTankCounts},
    {782, &RvPlayerInfoUpdateTask::OnLootResult},
};

RvPlayerInfoUpdateTask::RvPlayerInfoUpdateTask()
    : m_ucClanJoinState(CLAN_JOIN_NONE), m_ucExpertRequirement(1), m_bDevilListChanged(false)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvPlayerInfoUpdateTask::~RvPlayerInfoUpdateTask() = default;

// Puts the task back to its starting state, so pending loot, login notices and a raised devil list
// flag from an earlier run do not leak into the next one.
bool RvPlayerInfoUpdateTask::Initialize()
{
    // The interval limits only Update; RecvMsg handles messages at any time between two passes.
    m_kRepeatTimer.Start(PASS_INTERVAL_MS);
    m_kItemLookups.clear();
    m_kPendingLoot.clear();
    m_ucClanJoinState = CLAN_JOIN_NONE;
    m_ucExpertRequirement = 1;
    m_kStatusRefreshTimes.clear();
    m_kLoginNotices.clear();
    m_bDevilListChanged = false;
    return true;
}

RvPlayerInfoUpdateTask::Handler RvPlayerInfoUpdateTask::FindHandler(uint32_t uiCode)
{
    const HandlerEntry* pkEnd = std::end(ms_akHandlers);
    const HandlerEntry* pkFound = std::find_if(std::begin(ms_akHandlers), pkEnd,
                                               [uiCode](const HandlerEntry& kEntry) { return kEntry.m_uiCode == uiCode; });
    // The end check must come first, since the end pointer may not be dereferenced. An unlisted
    // code gives null.
    return (pkFound != pkEnd && pkFound->m_uiCode == uiCode) ? pkFound->m_pfnHandler : nullptr;
}

bool RvPlayerInfoUpdateTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    // Codes without a handler are passed over silently. The handler's own bool is dropped, so a
    // failed handler does not change the result of RecvMsg.
    if (Handler pfnHandler = FindHandler(pkMessage->GetCode()))
        (this->*pfnHandler)(*pkMessage);
    // The devil list answer always asks for a new fusion skill list, however its handling ended.
    if (pkMessage->GetCode() == 230)
        m_bDevilListChanged = true;
    return true;
}

// The order of the steps matters: the lookups are seeded before the evaluations and read after
// them, and the fusion skills are rebuilt before they are evaluated. Without a player information
// task only the loot expiry runs.
bool RvPlayerInfoUpdateTask::Update()
{
    if (!m_kRepeatTimer.IsDue())
        return true;
    RvPlayerInfo* pkPlayerInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (pkPlayerInfo) {
        if (RvPlayerData* pkData = pkPlayerInfo->GetPlayerData())
            RebuildShortcutLookups(*pkData);
        EvaluatePlayerSkills(*pkPlayerInfo);
        EvaluatePartnerSkills(*pkPlayerInfo);
        if (m_bDevilListChanged)
            RebuildFusionSkills(*pkPlayerInfo);
        EvaluateFusionSkills(*pkPlayerInfo);
        EvaluateItems(*pkPlayerInfo);
        EvaluateDevils(*pkPlayerInfo);
        EvaluateCanAct(*pkPlayerInfo);
        CheckStaleEffects(pkPlayerInfo->GetPlayerUnitId());
        CheckStaleEffects(pkPlayerInfo->GetPartnerUnitId());
        RunReachScan(*pkPlayerInfo);
        // Runs after the evaluations, so the slots get this pass's results, and before the flag is
        // cleared, because the fusion skill slots still read it.
        if (RvPlayerData* pkData = pkPlayerInfo->GetPlayerData())
            UpdateShortcutSlots(*pkData);
        // Cleared inside the block, so a flag raised while there is no player information task
        // waits for a later pass.
        m_bDevilListChanged = false;
    }
    DropExpiredLoot();
    return true;
}

void RvPlayerInfoUpdateTask::DropExpiredLoot()
{
    const float fNow = GetTaskTime();
    for (auto kIt = m_kPendingLoot.begin(); kIt != m_kPendingLoot.end();) {
        // The comparison is strict: an entry with deadline 12.0 is still kept at time 12.0 and
        // goes at the first due pass after that. Erasing returns the next iterator, so the loop
        // must not advance again in that case.
        if (kIt->second.m_deadline < fNow)
            kIt = m_kPendingLoot.erase(kIt);
        else
            ++kIt;
    }
}

// Starting from empty maps drops the ids that have left the shown page. Each id gets a default
// entry, which reads as unusable and not found unless a later step fills it in. Two slots with the
// same content share one entry.
void RvPlayerInfoUpdateTask::RebuildShortcutLookups(RvPlayerData& kData)
{
    m_kItemLookups.clear();
    m_kEquipmentLookups.clear();
    m_kDevilLookups.clear();
    const int iPage = kData.m_shortcutPage;
    for (int iSlot = 0; iSlot < RvPlayerData::SHORTCUT_SLOTS; ++iSlot) {
        const RvShortcutEntry* pkSlot = kData.GetShortcut(iPage, iSlot);
        if (!pkSlot)
            return;
        switch (pkSlot->m_kind) {
        case SHORTCUT_DEVIL:
            m_kDevilLookups[pkSlot->m_contentId] = DevilLookup();
            break;
        case SHORTCUT_EQUIPMENT:
            m_kEquipmentLookups[pkSlot->m_contentId] = EquipmentLookup();
            break;
        case SHORTCUT_ITEM:
        case SHORTCUT_ITEM_B:
            // Item ids are cut to 32 bits here, while devils and equipment keep the full 64-bit
            // key. UpdateShortcutSlots has to use the same cast or it would miss the entry.
            m_kItemLookups[static_cast<int32_t>(pkSlot->m_contentId)] = ItemLookup();
            break;
        default:
            break;
        }
    }
}

namespace {

// Whether a usable basic command shows as active: a running action or an armed request.
uint8_t IsCommandActive(int32_t iCommand, const RvPlayerData& kData, const RvUnitStatus* pkStatus)
{
    // Holds one request kind at a time, so at most one of the commands 9, 10 and 11 can be active.
    // With kind 5, command 9 returns 1 while 10 and 11 return 0.
    const uint8_t ucPending = kData.m_pendingRequestKind;
    switch (iCommand) {
    case 0:
        return pkStatus ? pkStatus->m_busy : 0;
    case 25:
        return (pkStatus && pkStatus->HasStatusEffect801()) ? 1 : 0;
    case 9:
        return (ucPending == 4 || ucPending == 5) ? 1 : 0;
    case 10:
        return (ucPending == 8 || ucPending == 9) ? 1 : 0;
    case 11:
        return (ucPending == 1 || ucPending == 2) ? 1 : 0;
    case 2:
        return kData.m_followArmed ? 1 : 0;
    default:
        return 0;
    }
}

// Clears just the kind and the content; the other fields keep what the caller has just written.
// With kind 0 the slot falls into the default branch on later passes and is left alone until
// something fills it again.
void EmptyShortcut(RvShortcutEntry& kSlot)
{
    kSlot.m_kind = 0;
    kSlot.m_contentId = 0;
}

} // namespace

// Writes straight into the slots held by the player data. Every lookup falls back to a default
// entry when the id is missing, and find is used so that reading never adds entries to the maps.
void RvPlayerInfoUpdateTask::UpdateShortcutSlots(RvPlayerData& kData)
{
    RvPlayerInfo* pkPlayerInfo = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    // May be null, in which case commands 0 and 25 show as inactive.
    const RvUnitStatus* pkStatus = pkPlayerInfo ? pkPlayerInfo->GetPlayerStatus() : nullptr;
    const int iPage = kData.m_shortcutPage;
    for (int iSlot = 0; iSlot < RvPlayerData::SHORTCUT_SLOTS; ++iSlot) {
        RvShortcutEntry* pkSlot = kData.GetShortcut(iPage, iSlot);
        if (!pkSlot)
            return;
        RvShortcutEntry& kSlot = *pkSlot;
        switch (kSlot.m_kind) {
        case SHORTCUT_COMMAND: {
            // The command index is the content's low word.
            const int32_t iCommand = static_cast<int32_t>(static_cast<uint32_t>(kSlot.m_contentId));
            const bool bUsable = RvCoomon::IsBasicCommandUsable(iCommand);
            kSlot.m_usable = bUsable ? 1 : 0;
            // An unusable command keeps its last m_active value, so that field has meaning only
            // together with m_usable.
            if (bUsable)
                kSlot.m_active = IsCommandActive(iCommand, kData, pkStatus);
            break;
        }
        case SHORTCUT_SKILL: {
            auto kIt = kData.m_skills.find(static_cast<int32_t>(kSlot.m_contentId));
            kSlot.m_usable = kIt != kData.m_skills.end() ? kIt->second.m_usable : 0;
            break;
        }
        case SHORTCUT_DEVIL: {
            auto kIt = m_kDevilLookups.find(kSlot.m_contentId);
            const DevilLookup kEntry = kIt != m_kDevilLookups.end() ? kIt->second : DevilLookup();
            kSlot.m_usable = kEntry.m_available;
            kSlot.m_link = kEntry.m_value1;
            kSlot.m_counter = kEntry.m_value2;
            // A negative link means no devil was found for this id, so the slot is emptied instead
            // of being shown as unusable.
            if (kSlot.m_link < 0)
                EmptyShortcut(kSlot);
            break;
        }
        case SHORTCUT_ITEM:
        case SHORTCUT_ITEM_B: {
            // Unlike devils and equipment, an item that is not found keeps its slot. Its entry
            // stays at the defaults, giving usable 0, link -1 and counter 0, and the shortcut
            // works again once a later pass finds the item.
            auto kIt = m_kItemLookups.find(static_cast<int32_t>(kSlot.m_contentId));
            const ItemLookup kEntry = kIt != m_kItemLookups.end() ? kIt->second : ItemLookup();
            kSlot.m_usable = kEntry.m_usable;
            kSlot.m_active = kEntry.m_equipped;
            kSlot.m_link = kEntry.m_slot;
            kSlot.m_counter = kEntry.m_count;
            break;
        }
        case SHORTCUT_EQUIPMENT: {
            auto kIt = m_kEquipmentLookups.find(kSlot.m_contentId);
            const EquipmentLookup kEntry = kIt != m_kEquipmentLookups.end() ? kIt->second : EquipmentLookup();
            kSlot.m_usable = kEntry.m_usable;
            kSlot.m_active = kEntry.m_equipped;
            kSlot.m_link = kEntry.m_slot;
            // Equipment is a single object without a stack, so the counter is -1 rather than an
            // item's count, where 0 means none left.
            kSlot.m_counter = -1;
            kSlot.m_durability = kEntry.m_durability;
            kSlot.m_maxDurability = kEntry.m_maxDurability;
            kSlot.m_enchantId1 = kEntry.m_enchantId1;
            kSlot.m_enchantId2 = kEntry.m_enchantId2;
            if (kSlot.m_link < 0)
                EmptyShortcut(kSlot);
            break;
        }
        case SHORTCUT_FUSION_SKILL: {
            // The content is an index into the fusion skill list. The sign is checked before the
            // cast, because -1 as size_t would become a huge index.
            const RvFusionSkillEntry* pkEntry =
                kSlot.m_contentId >= 0 ? kData.GetFusionSkill(static_cast<size_t>(kSlot.m_contentId)) : nullptr;
            kSlot.m_usable = pkEntry ? pkEntry->m_usable : 0;
            // After a rebuild the same index may stand for another skill, so the slot is marked
            // even if its content is unchanged. The mark is only set here, not taken back on later
            // passes.
            if (m_bDevilListChanged)
                kSlot.m_changed = 1;
            break;
        }
        default:
            break;
        }
    }
}

namespace {

// The message argument is ignored, as the task needs no start parameters. The new object is handed
// to the caller, and nothing here keeps a pointer to it.
RvTask* CreatePlayerInfoUpdateTask(const RvTaskMessage*)
{
    return new RvPlayerInfoUpdateTask;
}

} // namespace

// Has to be called before the factory is asked for this type id, since nothing in this code
// registers the task on its own at program start.
void RegisterPlayerInfoUpdateTask()
{
    RvTaskFactory::Register(RvPlayerInfoUpdateTask::TYPE_ID, &CreatePlayerInfoUpdateTask);
}
