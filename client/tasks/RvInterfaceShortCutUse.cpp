// What the player does with the shortcut bar: firing a slot by click or key, dropping icons of other windows on
// it, moving and swapping slots, moving partner skills, clearing a slot with the right button.

#include "client/tasks/RvInterfaceShortCutTask.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewShortcut.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvSkillListAccess.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

namespace {

constexpr int SHORTCUT_USE_LOG = 1;
// A devil slot posts this skill, or the recall skill below when that devil is already the summoned
// partner.
constexpr int32_t SUMMON_SKILL = 5704;
constexpr int32_t RECALL_SKILL = 5705;
// Sent for both owned items and category items; the two kinds differ only in where the object id
// comes from.
constexpr int32_t OWNED_ITEM_SKILL = 5716;
// Icons of this kind are left alone by the left button. The clearing click is tested earlier and
// is not affected.
constexpr int32_t MINIMIZED_ICON_KIND = 2;
// An icon with this sub-id or the next one stands for its whole window, so dropping it makes a
// window shortcut whatever window it came from.
constexpr int32_t TITLE_ICON_SUB_ID = 0x100000;
constexpr int32_t TITLE_PART_SUB_ID = 0x20000;
constexpr int32_t INVENTORY_WINDOW = RV_WINDOW_ICON_TABLE_1;
constexpr int32_t PARTNER_LIST_WINDOW = RV_WINDOW_PARTNER_LIST_0;
constexpr int32_t SKILL_LIST_WINDOW = RV_WINDOW_SKILL_LIST;
constexpr int32_t FUSION_GAUGE_WINDOW = RV_WINDOW_FUSION_GAUGE;
constexpr int32_t SKILL_INFO_TASK = RV_TASK_TYPE_INTERFACE_SKILL_INFO;
constexpr int32_t GAME_INFO_TASK = RV_TASK_TYPE_GAME_INFO;

struct WindowCode
{
    int32_t iWindowId;
    char cCode;
};

// Different windows may share a code: 150 and 369 both give 'q', 151 and 371 both give 'r'. The
// code alone therefore does not lead back to one window. Codes are stored in slots as their ids,
// so changing a letter here changes what existing slots mean.
constexpr WindowCode WINDOW_CODES[] = {
    {8, 'd'},   {9, 'e'},   {50, 'o'},  {100, 'l'}, {102, 'm'}, {150, 'q'}, {369, 'q'}, {151, 'r'},
    {371, 'r'}, {201, 'f'}, {204, 'g'}, {205, 'h'}, {209, 's'}, {250, 'i'}, {252, 'j'}, {254, 'k'},
    {273, 'n'}, {274, 'x'}, {278, 'y'}, {287, 'p'}, {323, 'z'}, {365, '}'}, {366, '|'}, {368, '{'},
};

// A window shortcut: the task that runs the window, the message it gets while it runs (p1, p2; to type 17
// for code 19), and otherwise the interface the game process manager opens (846) or -1 for a request record.
struct WindowAction
{
    char cCode;
    int32_t iTaskType;
    uint32_t uiMessage;
    int32_t iParam1;
    int32_t iParam2;
    int32_t iInterface;
};

// The codes 'g', 'h' and 'r' have no row because ExecuteWindowShortcut deals with them before it
// searches this table.
constexpr WindowAction WINDOW_ACTIONS[] = {
    {'f', 52, 835, 0, 0, 2},    {'i', 89, 955, 0, 0, 16},    {'j', 62, 906, 0, 0, 12},    {'l', 82, 955, 0, 0, 11},
    {'m', 97, 883, 1, 0, 23},   {'n', 98, 886, 0, 0, 26},    {'o', 59, 851, 0, 0, 6},     {'p', 100, 955, 0, 0, 30},
    {'q', 166, 19, 166, 0, 97}, {'s', 93, 868, 0, 0, 18},    {'x', 108, 19, 108, 0, 36},  {'y', 103, 19, 103, 0, -31},
    {'z', 148, 955, 0, 0, 79},  {'{', 164, 19, 164, 0, -95}, {'|', 165, 19, 165, 0, -96}, {'}', 163, 19, 163, 0, 94},
};

// Shifts as unsigned so that no sign bits are dragged in. An id of 0x0000000500000007 gives 5 here
// and 7 from Low32; an id of -1 gives -1 from both.
int32_t High32(int64_t llId)
{
    return static_cast<int32_t>(static_cast<uint64_t>(llId) >> 32);
}

int32_t Low32(int64_t llId)
{
    return static_cast<int32_t>(static_cast<uint64_t>(llId) & 0xFFFFFFFFu);
}

// A skill used again while it is being executed keeps its single target: the unit in reach that the player
// information found for it; any other use goes out without a target.
int32_t ExecutingSkillTarget(const RvUnitStatus& kStatus, const RvPlayerData& kData, int32_t iSkill, int32_t iFallback)
{
    // The unit must be in action state 2 or 3 with this very skill, and the fallback must be a
    // unit id of at least 1. With skill 40 running, a press of skill 41 yields -1.
    if ((kStatus.m_actionState != 2 && kStatus.m_actionState != 3) || kStatus.m_skillId != iSkill || iFallback < 1)
        return -1;
    // A skill that is not in the list, or has no data record, counts as one that needs no target
    // and also yields -1.
    const auto kEntry = kData.m_skills.find(static_cast<uint32_t>(iSkill));
    const RvSkillDataRecord* pkSkill = kEntry != kData.m_skills.end() ? kEntry->second.m_skillData : nullptr;
    return pkSkill && RvRecordValue<uint8_t>(*pkSkill, RvSkillField::NEEDS_TARGET) == 1 ? iFallback : -1;
}

} // namespace

int32_t RvInterfaceShortCutTask::GetWindowShortcutCode(int32_t iWindowId)
{
    for (const WindowCode& kCode : WINDOW_CODES)
        if (kCode.iWindowId == iWindowId)
            return kCode.cCode;
    return 0;
}

// Bar positions 0 to 7 branch off to the partner before the page is checked; the rest become
// stored slots, so position 10 is slot 2. True mostly means that a message was posted, not that
// the skill or item took effect.
bool RvInterfaceShortCutTask::UseSlot(int32_t iPage, int32_t iBarSlot)
{
    if (iBarSlot >= 0 && iBarSlot < PARTNER_SLOTS)
        return UsePartnerSkill(iBarSlot);
    const int32_t iSlot = iBarSlot - 8;
    // Only the current page can fire, so a click that still carries the number of another page is
    // refused.
    if (iPage < 0 || iPage >= PAGES || iSlot < 0 || iSlot >= SLOTS || iPage != currentPage)
        return false;
    RvPlayerInfoAccess* pkInfo = PlayerInfo();
    RvPlayerData* pkData = PlayerData();
    RvUnitStatus* pkStatus = PlayerStatus();
    const ShortcutSlotRecord* pkRecord = StoredRecord(iPage, iSlot);
    // The usable flag is read from the stored record; any value other than 1 stops the use without
    // a message.
    if (!pkInfo || !pkData || !pkStatus || !pkRecord || pkRecord->m_usable != 1)
        return false;
    const int32_t iId = Low32(pkRecord->m_contentId);
    const int32_t iId2 = High32(pkRecord->m_contentId);
    switch (pkRecord->m_kind) {
    case KIND_COMMAND:
        return RvCoomon::ExecuteBasicCommand(iId);
    case KIND_SKILL:
        // The second argument is 0 for the player's own skills; UsePartnerSkill passes 1.
        Post(new RvUseSkillMessage(
            iId, 0, ExecutingSkillTarget(*pkStatus, *pkData, iId, pkInfo->GetPlayerTargetFallback()), 0));
        return true;
    case KIND_DEVIL: {
        // Compares the full 64-bit object id. Checking only one half could confuse two devils
        // whose ids share that half.
        const bool bSummoned = pkInfo->GetPartnerObjectId() == pkRecord->m_contentId;
        Post(new RvTaskMessage87(bSummoned ? RECALL_SKILL : SUMMON_SKILL, iId, iId2));
        return true;
    }
    case KIND_ITEM_STACK: {
        // The stack the view resolved the item id to; only an item used through its skill is used from here.
        const auto kEntry = pkStatus->m_items.find(pkRecord->m_link);
        const RvItemDataRecord* pkItem = kEntry != pkStatus->m_items.end() ? kEntry->second.m_itemData : nullptr;
        // Also catches a link that no longer leads to an entry, for instance after the stack is
        // used up, since the item pointer is then null.
        if (!pkItem ||
            RvRecordValue<uint8_t>(*pkItem, RvShortcutItemField::USE_TYPE) != RvShortcutItemField::USE_THROUGH_SKILL)
            return false;
        const int64_t llSerial = kEntry->second.m_objectId;
        // The slot knows just the item id, so the skill comes from the item's data record and the
        // object id from the linked stack.
        Post(new RvUseItemMessage(RvRecordValue<int32_t>(*pkItem, RvShortcutItemField::SKILL), Low32(llSerial),
                                  High32(llSerial), 1, -1, -1));
        return true;
    }
    case KIND_OWNED_ITEM:
        // The stored id already is the object id, so its halves go out as they are, without a look
        // at the player's items.
        Post(new RvTaskMessage92(OWNED_ITEM_SKILL, iId, iId2));
        return true;
    case KIND_CATEGORY_ITEM: {
        // This kind stores an item id, so the object id has to be taken from the linked entry.
        // Without that entry there is nothing to name and the use fails.
        const auto kEntry = pkStatus->m_items.find(pkRecord->m_link);
        if (kEntry == pkStatus->m_items.end())
            return false;
        const int64_t llSerial = kEntry->second.m_objectId;
        Post(new RvTaskMessage92(OWNED_ITEM_SKILL, Low32(llSerial), High32(llSerial)));
        return true;
    }
    case KIND_WINDOW:
        return ExecuteWindowShortcut(iId);
    case KIND_FUSION_SKILL: {
        // The sign is tested before the cast, because a negative index would turn into a huge
        // size_t. As the slot holds a position, it fires whichever fusion skill stands there now.
        const RvFusionSkillEntry* pkEntry = iId >= 0 ? pkData->GetFusionSkill(static_cast<size_t>(iId)) : nullptr;
        if (!pkEntry)
            return false;
        // Fusion skills take the player's current target, not the one ExecutingSkillTarget works
        // out for ordinary skills.
        RvUseSkillMessage* pkUse = MakeFusionSkillUse(*pkEntry, pkInfo->GetPlayerTargetId());
        Post(pkUse);
        return true;
    }
    default:
        return false;
    }
}

// Needs a usable slot, a skill id other than -1 and the partner's status block. It reads the view
// state in partnerSlots, since partner skills are not part of the stored pages.
bool RvInterfaceShortCutTask::UsePartnerSkill(int32_t iBarSlot)
{
    if (iBarSlot < 0 || iBarSlot >= PARTNER_SLOTS)
        return false;
    const PartnerSlotState& kSlot = partnerSlots[iBarSlot];
    RvPlayerInfoAccess* pkInfo = PlayerInfo();
    if (kSlot.usable != 1 || kSlot.skillId == -1 || !pkInfo || !pkInfo->GetPartnerStatusBlock())
        return false;
    const RvPlayerData* pkPartner = pkInfo->GetPartnerPlayerData();
    // The target is judged by the partner's own action state and skill list, not the player's. If
    // the partner's data is absent, the skill is still sent, without a target.
    const int32_t iTarget = pkPartner ? ExecutingSkillTarget(*pkInfo->GetPartnerStatusBlock(), *pkPartner,
                                                             kSlot.skillId, pkInfo->GetPartnerTargetFallback())
                                      : -1;
    Post(new RvUseSkillMessage(kSlot.skillId, 1, iTarget, 0));
    return true;
}

// Returns false only when there is no task manager. A code that is unknown, or whose condition is
// not met, does nothing and still returns true, so the result does not tell whether a window
// reacted.
bool RvInterfaceShortCutTask::ExecuteWindowShortcut(int32_t iCode)
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (!pkManager)
        return false;
    // These two go to the menu task as feature 4 for 'g' and 5 for 'h', whether or not a window is
    // open.
    if (iCode == 'g' || iCode == 'h') {
        PostToType(new RvTaskMessage(RV_TMES_FEATURE_AGAIN, iCode == 'g' ? 4 : 5, 0), RV_TASK_TYPE_INTERFACE_MENU);
        return true;
    }
    // Without a clan the shortcut ends here quietly; with a clan id of 1 or more it goes on to its
    // row in the table.
    if (iCode == 'x') {
        const RvPlayerData* pkData = PlayerData();
        if (!pkData || pkData->m_clanId < 1)
            return true;
    }
    if (iCode == 'r') {
        if (pkManager->TaskExists(RV_TASK_TYPE_NAKAMA)) {
            PostToType(new RvTaskMessage(RV_TMES_DEVIL_DETAIL_SHOW, 0, -1), RV_TASK_TYPE_NAKAMA);
            return true;
        }
        // The devil detail task reads the devil's slot in the stock: the summoned partner's, else the first one's.
        RvPlayerInfoAccess* pkInfo = PlayerInfo();
        // The partner's object id counts only while a partner unit exists; otherwise -1 makes the
        // search below be skipped.
        const int64_t llPartner = pkInfo && pkInfo->GetPartnerUnitId() >= 1 ? pkInfo->GetPartnerObjectId() : -1;
        const RvPlayerData* pkData = PlayerData();
        if (!pkData || pkData->m_devils.empty())
            return true;
        // Must come after the empty check, as begin() of an empty container may not be read. This
        // first key also stands when no devil matches the partner.
        int32_t iSlot = pkData->m_devils.begin()->first;
        if (llPartner >= 0) {
            for (const auto& kEntry : pkData->m_devils) {
                const RvUnitData* pkDevil = kEntry.second;
                // The search goes by object id because the request needs the stock key, and the
                // partner information used here gives only the object id.
                if (pkDevil && pkDevil->m_partnerInfo && pkDevil->m_partnerInfo->m_objectId == llPartner) {
                    iSlot = kEntry.first;
                    break;
                }
            }
        }
        // A negative key is not sent on; the call ends as if it had been handled.
        if (iSlot < 0)
            return true;
        PostToType(new RvProcRequestMessage(5, iSlot, 0, 0, -1), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return true;
    }
    for (const WindowAction& kAction : WINDOW_ACTIONS) {
        if (kAction.cCode != iCode)
            continue;
        if (pkManager->TaskExists(kAction.iTaskType)) {
            // An end message goes to the game process manager instead of the window's own task, so
            // the row names the task in iParam1: 'q' sends 166.
            const int32_t iTarget = kAction.uiMessage == END_TASK ? RV_TASK_TYPE_GAME_PROC_MANAGER : kAction.iTaskType;
            PostToType(new RvTaskMessage(kAction.uiMessage, kAction.iParam1, kAction.iParam2), iTarget);
        } else if (kAction.iInterface < 0) {
            // A negative entry is a request number with its sign turned: 'y' has -31 and sends
            // request 31, while 'f' has 2 and opens interface 2 in the branch below.
            PostToType(new RvProcRequestMessage(-kAction.iInterface, 0, -1, 0, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        } else {
            PostToType(new RvTaskMessage(OPEN_INTERFACE, kAction.iInterface, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        }
        return true;
    }
    return true;
}

// Carries out at most one action per call. Slot keys are looked at before the page keys, and lower
// bar positions before higher ones, so with several keys pressed the first in that order wins.
void RvInterfaceShortCutTask::HandleShortcutKeys()
{
    RvTaskManager* pkManager = GetManager();
    const RvEventPlayAccess* pkEvents =
        pkManager ? dynamic_cast<const RvEventPlayAccess*>(pkManager->FindTask(RvEventPlayAccess::TYPE_ID)) : nullptr;
    RvKeyConfig* pkKeys = RvKeyConfig::GetInstance();
    // Keys are also ignored when the event task cannot be found, not only while an event is
    // playing.
    if (!pkEvents || pkEvents->IsPlaying() || !pkKeys)
        return;
    for (int i = 0; i < PARTNER_SLOTS + SLOTS; ++i) {
        // Action 81 + i belongs to bar position i: 81 to 88 are the partner's skills and 89 to 104
        // the sixteen player slots. These actions must stay consecutive.
        if (pkKeys->IsActionPressed(FIRST_SLOT_ACTION + i, false)) {
            // The result is ignored on purpose of the one-action rule: a pressed key ends the call
            // even if its slot is empty or not usable.
            UseSlot(currentPage, i);
            return;
        }
    }
    RvUI_Window_NewShortcut* pkWindow = Window();
    if (!pkWindow)
        return;
    // The key for the previous page is tested first, so it wins when both are pressed.
    for (bool bForward : {false, true}) {
        if (pkKeys->IsActionPressed(bForward ? TABLE_DOWN_ACTION : TABLE_UP_ACTION, false)) {
            // The neighbour is asked for before TurnPage runs. GetNeighbourPage takes no starting
            // page, so asking after the turn could give the window a page too far along.
            pkWindow->SetPage(GetNeighbourPage(bForward));
            TurnPage(bForward);
            return;
        }
    }
}

// Sorts an icon event by button, source window and action, and returns true only if a slot
// operation accepted it. For an icon of the bar the main index is its bar position, 0 to 23.
bool RvInterfaceShortCutTask::OnControlEvent(const RvTaskMessage956& kEvent)
{
    if (paused)
        return false;
    const int32_t iBar = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    const int32_t iSourceWindow = kEvent.GetSourceWord(0);
    const int32_t iSourceKind = kEvent.GetSourceWord(1);
    const int32_t iSourcePage = kEvent.GetSourceWord(3);
    const int32_t iSourceSubId = kEvent.GetSourceWord(4);
    const int32_t iSourceMain = kEvent.GetSourceWord(5);
    // The zero check keeps a bar without a window from matching an event that has no target
    // window.
    const bool bTargetIsBar = iBar != 0 && kEvent.GetTargetIconWindowHandle() == iBar;
    // Stands before the left-button test below, which would otherwise turn this event away.
    if (kEvent.GetButton() == 1 && kEvent.GetAction() == 4)
        return iSourceWindow == iBar && ClearSlot(iSourcePage, iSourceMain);
    if (kEvent.GetButton() != 0 || iSourceKind == MINIMIZED_ICON_KIND)
        return false;
    // Inside the bar, action 1 fires the slot and action 3 moves it. A slot dropped outside the
    // bar is refused and stays as it was.
    if (iSourceWindow == iBar) {
        if (kEvent.GetAction() == 1)
            return UseSlot(iSourcePage, iSourceMain);
        if (kEvent.GetAction() == 3 && bTargetIsBar)
            return MoveSlot(iSourcePage, iSourceMain, kEvent.GetTargetIconMainIndex());
        return false;
    }
    if (bTargetIsBar && kEvent.GetAction() == 3)
        return DropOnSlot(kEvent.GetTargetIconMainIndex(), iSourceWindow, iSourceMain, iSourceSubId);
    return false;
}

// Derives kind and content id from the window the icon came from, then leaves the writing to
// SetSlot. The target must be one of the bar positions 8 to 23; nothing can be dropped on the
// partner's positions.
bool RvInterfaceShortCutTask::DropOnSlot(int32_t iTargetBarSlot, int32_t iSourceWindow, int32_t iSourceMainIndex,
                                         int32_t iSourceSubId)
{
    RvTaskManager* pkManager = GetManager();
    RvPlayerData* pkData = PlayerData();
    RvUnitStatus* pkStatus = PlayerStatus();
    if (iTargetBarSlot < 8 || iTargetBarSlot >= 8 + SLOTS || !PlayerInfo() || !pkManager ||
        !pkManager->TaskExists(GAME_INFO_TASK) || !pkStatus || !pkData)
        return false;
    const int32_t iWindowId = RvUI_InterfaceManager::GetWindowId(iSourceWindow);
    uint8_t ucKind = KIND_EMPTY;
    int64_t llId = 0; // command, code and index values sign-extended into the high word
    // Tested before the window id, so that the title icon of the inventory or the skill list is
    // taken as a window and not as one of its entries.
    if (iSourceSubId == TITLE_ICON_SUB_ID || iSourceSubId == TITLE_PART_SUB_ID) {
        ucKind = KIND_WINDOW;
        llId = GetWindowShortcutCode(iWindowId);
    } else if (iWindowId == FUSION_GAUGE_WINDOW) {
        // The negative test has to come first, since the cast would make -1 a very large number.
        if (iSourceMainIndex < 0 || static_cast<size_t>(iSourceMainIndex) >= pkData->m_fusionSkills.size())
            return false;
        ucKind = KIND_FUSION_SKILL;
        llId = iSourceMainIndex;
    } else if (iWindowId == INVENTORY_WINDOW) {
        // The inventory's icons carry the entry's key as their main index.
        const auto kEntry = pkStatus->m_items.find(iSourceMainIndex);
        const RvGameInfoTask* pkGameInfo = GameInfo();
        const RvItemDataRecord* pkItem = kEntry != pkStatus->m_items.end() && pkGameInfo
                                             ? pkGameInfo->GetItemData(static_cast<int32_t>(kEntry->second.m_itemId))
                                             : nullptr;
        if (!pkItem)
            return false;
        // The order decides the kind: an item with a use type is stored by item id even if its
        // category would match the next test. What passes neither test is tied to its single
        // object id.
        if (RvRecordValue<uint8_t>(*pkItem, RvShortcutItemField::USE_TYPE) != RvShortcutItemField::USE_NONE) {
            ucKind = KIND_ITEM_STACK;
            // The unsigned cast leaves the high half zero: item 500 is stored as 500 and 0.
            llId = static_cast<uint32_t>(kEntry->second.m_itemId);
        } else if (RvRecordValue<uint8_t>(*pkItem, RvShortcutItemField::CATEGORY) ==
                   RvShortcutItemField::CATEGORY_BY_ID) {
            ucKind = KIND_CATEGORY_ITEM;
            llId = static_cast<uint32_t>(kEntry->second.m_itemId);
        } else {
            ucKind = KIND_OWNED_ITEM;
            llId = kEntry->second.m_objectId;
        }
    } else if (iWindowId == PARTNER_LIST_WINDOW) {
        // The partner list's icons carry the devil's stock key as their main index.
        const auto kEntry = pkData->m_devils.find(iSourceMainIndex);
        const RvUnitData* pkDevil = kEntry != pkData->m_devils.end() ? kEntry->second.Get() : nullptr;
        // Both info blocks must be present, and the object id is read from the partner block.
        if (!pkDevil || !pkDevil->m_devilInfo || !pkDevil->m_partnerInfo)
            return false;
        ucKind = KIND_DEVIL;
        llId = pkDevil->m_partnerInfo->m_objectId;
    } else if (iWindowId == SKILL_LIST_WINDOW) {
        // The skill list's rows carry their page as the sub-id and their row as the main index.
        const RvSkillListAccess* pkList = dynamic_cast<const RvSkillListAccess*>(pkManager->FindTask(SKILL_INFO_TASK));
        // A running task that does not offer the list is logged, while an absent task is refused
        // silently; neither changes the slot.
        if (!pkList) {
            if (pkManager->TaskExists(SKILL_INFO_TASK))
                NiLogMessage(SHORTCUT_USE_LOG, "RvInterfaceShortCutTask::DropOnSlot> the skill information task "
                                               "offers no skill list yet\n");
            return false;
        }
        const int32_t iTab = pkList->GetShownTab();
        // Stays -1 when another tab is shown, so such a drop is refused below in the same way as
        // an empty row.
        int32_t iId = -1;
        if (iTab == RvSkillListAccess::TAB_COMMANDS) {
            ucKind = KIND_COMMAND;
            iId = pkList->GetCommandIdAt(iSourceSubId, iSourceMainIndex);
            llId = iId;
        } else if (iTab == RvSkillListAccess::TAB_SKILLS) {
            ucKind = KIND_SKILL;
            iId = pkList->GetSkillIdAt(iSourceSubId, iSourceMainIndex);
            llId = static_cast<uint32_t>(iId);
        }
        // Has to test iId and not llId, because the unsigned cast for skills turns -1 into
        // 4294967295.
        if (iId == -1)
            return false;
    } else {
        return false;
    }
    // Always writes to the page being shown; bar position 8 becomes slot 0 and 23 becomes slot 15.
    return SetSlot(currentPage, iTargetBarSlot - 8, ucKind, Low32(llId), High32(llId));
}

// The source decides the path: a partner position goes to MovePartnerSkill, which refuses targets
// above 7, and a player slot refuses targets below 8. The two groups can therefore not be mixed.
bool RvInterfaceShortCutTask::MoveSlot(int32_t iPage, int32_t iFrom, int32_t iTo)
{
    if (iFrom >= 0 && iFrom < PARTNER_SLOTS)
        return MovePartnerSkill(iFrom, iTo);
    if (iPage < 0 || iPage >= PAGES || iFrom < 8 || iFrom >= 8 + SLOTS || iTo < 8 || iTo >= 8 + SLOTS)
        return false;
    const ShortcutSlotRecord* pkSource = StoredRecord(iPage, iFrom - 8);
    const ShortcutSlotRecord* pkTarget = StoredRecord(iPage, iTo - 8);
    if (!pkSource || !pkTarget || pkSource->m_kind == KIND_EMPTY)
        return false;
    if (iFrom == iTo)
        return true;
    // All four values are copied before the first write, since the pointers lead to the stored
    // records that SetSlot is about to change. Reading the target afterwards could return the
    // source's content and lose the swap.
    const uint8_t ucSourceKind = pkSource->m_kind;
    const int64_t llSource = pkSource->m_contentId;
    const uint8_t ucTargetKind = pkTarget->m_kind;
    const int64_t llTarget = pkTarget->m_contentId;
    SetSlot(iPage, iTo - 8, ucSourceKind, Low32(llSource), High32(llSource));
    // A filled target is swapped and an empty one leaves the source empty. Moving 10 to 12 writes
    // slot 4, then either writes the old target to slot 2 or clears bar position 10.
    if (ucTargetKind != KIND_EMPTY)
        SetSlot(iPage, iFrom - 8, ucTargetKind, Low32(llTarget), High32(llTarget));
    else
        ClearSlot(iPage, iFrom);
    return true;
}

// Changes nothing in partnerSlots itself; it posts the partner's unit id, the new position and the
// skill id. Moving an empty position, or one onto itself, posts nothing and still returns true.
bool RvInterfaceShortCutTask::MovePartnerSkill(int32_t iFrom, int32_t iTo)
{
    if (iFrom < 0 || iFrom >= PARTNER_SLOTS || iTo < 0 || iTo >= PARTNER_SLOTS)
        return false;
    if (iFrom == iTo)
        return true;
    if (partnerSlots[iFrom].skillId != -1)
        Post(new RvTaskMessage196(partnerUnitId, static_cast<int8_t>(iTo),
                                  static_cast<uint32_t>(partnerSlots[iFrom].skillId)));
    return true;
}
