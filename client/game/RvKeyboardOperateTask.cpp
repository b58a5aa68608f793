/*
 * Turns pressed action keys into game commands, mostly by posting task messages. ProcessKeys
 * drives a pass: it needs the player task and the task manager, handles only the cancel key while
 * an event plays, and otherwise runs the two cancel keys, the command table, the option key and
 * the window keys in turn. Keys tied to an interface mostly work as toggles: if the owning task
 * runs, it is messaged or ended, otherwise the game process manager is asked to open it. No key
 * state is kept here; every decision is read afresh from the key configuration, the running tasks
 * and the player's data.
 */
#include "client/game/RvKeyboardOperateTask.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvHeadInfoSwitch.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceChatSupport.h"
#include "client/game/RvLogoutRequest.h"
#include "client/game/RvMapRecordFields.h"
#include "client/game/RvMenuBarWindow.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/RvZoneMapRequestMessage.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"

#include <string>

namespace {
// In a plain RvTaskMessage this code carries just an interface number; requests that need further
// values go out as an RvProcRequestMessage instead.
constexpr uint32_t OPEN_CODE = RV_PROC_REQUEST_CODE;
// Has two roles: the code EndTask posts, and a marker in CommandKey::uiRunningCode that selects
// EndTask over a message to the running task.
constexpr uint32_t END_CODE = RV_TMES_END_PROCESS;

// Key action ids of the key configuration.
enum Action
{
    // Acts on the side now under control, while CANCEL_OTHER acts on the opposite one. During an
    // event this key asks for a skip instead.
    CANCEL = 14,
    CANCEL_OTHER = 15,
    CALL_OPTION = 56,
    CALL_POST = 57,
    CALL_ALL_CLOSE = 58,
    SWITCH_HEAD = 59,
    SWITCH_UI_MODE = 60,
    // The emote ids form one unbroken range, because ProcessWindowKey loops from the first to the
    // last and derives the skill from the offset.
    EMOTE_FIRST = 72,
    EMOTE_LAST = 80,
};

// Skill of the first emote key; the others follow one by one, so action 75 gives 5901 + (75 - 72)
// = 5904 and the last, 80, gives 5909.
constexpr int32_t EMOTE_FIRST_SKILL = 5901;

// Requirement on the player that a plain table key must meet before it messages, ends or opens
// anything; IsConditionMet evaluates it.
enum class Condition
{
    NONE,
    TANK,       // own flag 239
    DEVIL_BOOK, // one of own flags 250-254
    FUSION,     // own flag 238
    CLAN,       // own clan id above 0
};

// What a command key does when no special handler takes it.
enum class Special
{
    // The key has no handler of its own and follows the generic path built from the task, open and
    // process fields of its row.
    NONE,
    BASIC_COMMAND,
    ACCESS_TARGET,
    TARGET_PLAYER,
    TARGET_PARTNER,
    LOGOUT,
    ZONE_MAP,
    DEVIL_INFO,
};

// One row of the key table. Rows are filled by position, so a field added or moved here shifts the
// meaning of the values in every longer row; trailing fields left out keep the defaults below.
struct CommandKey
{
    int iAction = 0;
    Special eSpecial = Special::NONE;
    int32_t iValue = 0; // the basic command, logout mode or devil page of a special key
    // Read only on the generic path; a row with a special handler returns before it is looked at.
    Condition eCondition = Condition::NONE;
    // The task whose presence decides between the running branch and the opening branch.
    int32_t iTaskType = 0;
    uint32_t uiRunningCode = 0; // sent to the running task; END_CODE: the task is ended
    int32_t iRunningParam1 = 0;
    int32_t iRunningParam2 = 0;
    // Takes precedence over iProcNumber when above 0. Action 25 has 6 here and opens interface 6,
    // while action 34 has 0 here and so requests process 95 with the values 0 and 1.
    int32_t iOpenNumber = 0; // otherwise: open this interface (plain 846) ...
    int32_t iProcNumber = 0; // ... or request this process with the two values
    int32_t iProcParam2 = 0;
    int32_t iProcValue = 0;
};

// In the order they are tested; the first pressed acts.
constexpr CommandKey g_akCommandKeys[] = {
    {62, Special::BASIC_COMMAND, 8},
    {16, Special::BASIC_COMMAND, 0},
    {17, Special::BASIC_COMMAND, 5},
    {18, Special::BASIC_COMMAND, 6},
    {19, Special::BASIC_COMMAND, 7},
    {20, Special::ACCESS_TARGET, 0},
    {21, Special::TARGET_PLAYER, 0},
    {22, Special::TARGET_PARTNER, 0},
    {23, Special::LOGOUT, 0},
    {24, Special::LOGOUT, 1},
    {25, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_INVENTORY, RV_TMES_INVENTORY_AGAIN, 0, 0, 6},
    {26, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST, RV_TMES_ZONE_FLAG_LIST_BUTTON, 1, 0,
     23},
    {27, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST, RV_TMES_PRECIOUS_LIST_WINDOW, 0, 0,
     26},
    {28, Special::ZONE_MAP, 0},
    {29, Special::NONE, 0, Condition::TANK, RV_TASK_TYPE_INTERFACE_TANK, END_CODE, 0, 0, 93},
    {30, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_DETAIL_PC, END_CODE, 0, 0, 97},
    {31, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_LNC_INFO, END_CODE, 0, 0, 94},
    {33, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_EXPERT_INFO, RV_TMES_FEATURE_AGAIN, 0, 0, 0, 96, 0,
     0},
    {34, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_SKILL_INFO, RV_TMES_FEATURE_AGAIN, 0, 1, 0, 95, 0,
     1},
    {35, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_SKILL_INFO, RV_TMES_FEATURE_AGAIN, 0, 0, 0, 95, 0,
     0},
    {36, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_EXPERT_INFO, RV_TMES_FEATURE_AGAIN, 0, 1, 0, 96, 0,
     1},
    {37, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_PARTNER_LIST, RV_TMES_PARTNER_LIST_AGAIN, 0, 0, 2},
    {38, Special::NONE, 0, Condition::DEVIL_BOOK, RV_TASK_TYPE_INTERFACE_DEVIL_BOOK, END_CODE, 0, 0, 75},
    {39, Special::DEVIL_INFO, 0},
    {41, Special::DEVIL_INFO, 1},
    {42, Special::DEVIL_INFO, 2},
    {43, Special::DEVIL_INFO, 3},
    {44, Special::NONE, 0, Condition::FUSION, RV_TASK_TYPE_INTERFACE_FUSION_GAUGE, END_CODE, 0, 0, 101},
    {45, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE, RV_TMES_QUEST_EPISODE_SHOW, 1, -1, 0,
     31, 1, -1},
    {46, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE, RV_TMES_QUEST_EPISODE_SHOW, 0, -1, 0,
     31, 0, -1},
    {47, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE, RV_TMES_QUEST_EPISODE_SHOW, 2, -1, 0,
     31, 2, -1},
    {48, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_FRIEND, RV_TMES_FRIEND_AGAIN, 0, 0, 12},
    {49, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_PARTY_OPERATE, RV_TMES_FEATURE_AGAIN, 0, 0, 16},
    {50, Special::NONE, 0, Condition::CLAN, RV_TASK_TYPE_INTERFACE_CLAN, END_CODE, 0, 0, 36},
    {51, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_PARTY_SEARCH, END_CODE, 0, 0, 41},
    {52, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_TRADE_SEARCH, END_CODE, 0, 0, 42},
    {53, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_RECIEVE_LIST, END_CODE, 0, 0, 55},
    {54, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_BAZAAR_POST, RV_TMES_FEATURE_AGAIN, 0, 0, 71},
    {55, Special::NONE, 0, Condition::NONE, RV_TASK_TYPE_INTERFACE_CHANNEL, RV_TMES_FEATURE_AGAIN, 0, 0, 11},
};

// The interface tasks closed by "close all", in order.
constexpr int32_t g_aiClosedTaskTypes[] = {RV_TASK_TYPE_INTERFACE_INVENTORY,
                                           RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST,
                                           RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST,
                                           RV_TASK_TYPE_INTERFACE_MAP,
                                           RV_TASK_TYPE_INTERFACE_ITEM_DETAIL,
                                           RV_TASK_TYPE_INTERFACE_TANK,
                                           RV_TASK_TYPE_INTERFACE_CHARACTER_DETAIL,
                                           RV_TASK_TYPE_INTERFACE_DETAIL_PC,
                                           RV_TASK_TYPE_INTERFACE_LNC_INFO,
                                           RV_TASK_TYPE_INTERFACE_EXPERT_INFO,
                                           RV_TASK_TYPE_INTERFACE_SKILL_INFO,
                                           RV_TASK_TYPE_INTERFACE_PARTNER_LIST,
                                           RV_TASK_TYPE_INTERFACE_DEVIL_BOOK,
                                           RV_TASK_TYPE_NAKAMA,
                                           RV_TASK_TYPE_INTERFACE_PRECIOUS,
                                           RV_TASK_TYPE_INTERFACE_FUSION_GAUGE,
                                           RV_TASK_TYPE_INTERFACE_QUEST_EPISODE,
                                           RV_TASK_TYPE_INTERFACE_QUEST_EPISODE_DETAIL,
                                           RV_TASK_TYPE_INTERFACE_FRIEND,
                                           RV_TASK_TYPE_INTERFACE_PARTY_OPERATE,
                                           RV_TASK_TYPE_INTERFACE_CLAN,
                                           RV_TASK_TYPE_INTERFACE_PARTY_SEARCH,
                                           RV_TASK_TYPE_INTERFACE_TRADE_SEARCH,
                                           RV_TASK_TYPE_INTERFACE_RECIEVE_LIST,
                                           RV_TASK_TYPE_CLAN_INFO,
                                           RV_TASK_TYPE_CLAN_EMBLEM,
                                           RV_TASK_TYPE_INTERFACE_BAZAAR_POST,
                                           RV_TASK_TYPE_INTERFACE_CHANNEL,
                                           RV_TASK_TYPE_INTERFACE_OPTION,
                                           RV_TASK_TYPE_INTERFACE_POST,
                                           RV_TASK_TYPE_INTERFACE_LOOT,
                                           RV_TASK_TYPE_INTERFACE_ITEM_GIFT,
                                           RV_TASK_TYPE_INTERFACE_DEVIL_GIFT,
                                           RV_TASK_TYPE_INTERFACE_BOSS_CHEST,
                                           RV_TASK_TYPE_INTERFACE_PICK_ITEM,
                                           RV_TASK_TYPE_INTERFACE_ANALYZE,
                                           RV_TASK_TYPE_INTERFACE_SUB_MENU,
                                           RV_TASK_TYPE_INTERFACE_KEY_CONFIG};
// Windows closed directly through the interface manager, in addition to those that go away with
// their task.
constexpr int32_t g_aiClosedWindows[] = {
    RV_WINDOW_V_SUB_MENU_1,    RV_WINDOW_V_SUB_MENU_2,      RV_WINDOW_POPUP_MENU,     RV_WINDOW_CHAT_OPTION,
    RV_WINDOW_CLAN_CONFIRM,    RV_WINDOW_CLAN_CONFIRM_EDIT, RV_WINDOW_EXPERT_CONFIRM, RV_WINDOW_NEW_TRADE_CONFIRM,
    RV_WINDOW_PRESENT_CONFIRM, RV_WINDOW_PROMOTION_CODE,    RV_WINDOW_STATUS_UP};

constexpr int32_t OPTION_TASK = RV_TASK_TYPE_INTERFACE_OPTION;
constexpr int32_t POST_TASK = RV_TASK_TYPE_INTERFACE_POST;
constexpr int32_t MAP_TASK = RV_TASK_TYPE_INTERFACE_MAP;
constexpr int32_t NAKAMA_TASK = RV_TASK_TYPE_NAKAMA;
constexpr int32_t OPEN_ALL_TASK = RV_TASK_TYPE_OPEN_ALL;

// Without a key configuration every key counts as not pressed.
bool IsPressed(int iAction)
{
    RvKeyConfig* pkKeys = RvKeyConfig::GetInstance();
    return pkKeys && pkKeys->IsActionPressed(iAction, false);
}

RvTaskManager* Manager()
{
    return RvTaskManager::GetInstance();
}

bool IsRunning(int32_t iTaskType)
{
    RvTaskManager* pkManager = Manager();
    return pkManager && pkManager->FindTask(iTaskType) != nullptr;
}

// Uses the manager without a null test, so it relies on ProcessKeys having returned early when
// there is none. Callers hand over a newly allocated message and keep no pointer to it.
void PostTo(RvTaskMessage* pkMessage, int32_t iTaskType)
{
    Manager()->PostMessageToType(pkMessage, iTaskType);
}

void PostToAll(RvTaskMessage* pkMessage)
{
    Manager()->PostMessage(pkMessage);
}

// The end request goes to the game process manager with the task type as its parameter, not to the
// task that is to end.
void EndTask(int32_t iTaskType)
{
    PostTo(new RvTaskMessage(END_CODE, iTaskType), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void OpenInterface(int32_t iNumber)
{
    PostTo(new RvTaskMessage(OPEN_CODE, iNumber), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// May return null when no player task runs; callers test the result.
RvPlayerInfo* FindPlayer()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

// Conditions read the player's data, so with no player task or no data all but NONE fail.
bool IsConditionMet(Condition eCondition)
{
    // Tested before the player lookup, so keys without a condition do not depend on the player's
    // data.
    if (eCondition == Condition::NONE)
        return true;
    RvPlayerInfo* pkPlayer = FindPlayer();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkData)
        return false;
    switch (eCondition) {
    case Condition::TANK:
        return pkData->TestFlagSet256(239);
    case Condition::FUSION:
        return pkData->TestFlagSet256(238);
    case Condition::DEVIL_BOOK:
        // One set flag out of the five is enough, and the scan stops at the first.
        for (uint32_t n = 250; n <= 254; ++n)
            if (pkData->TestFlagSet256(n))
                return true;
        return false;
    case Condition::CLAN:
        return pkData->m_clanId > 0;
    default:
        return false;
    }
}

} // namespace

// Resets the interface manager's key input flag, which is static and so is not tied to this task's
// lifetime.
bool RvKeyboardOperateTask::Initialize()
{
    RvUI_InterfaceManager::SetKeyInputFlag(0);
    return true;
}

// Returns false only when the player task or the task manager is missing. True means the pass ran,
// not that a key was pressed.
bool RvKeyboardOperateTask::ProcessKeys()
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    if (!pkPlayer || !Manager())
        return false;
    // A playing event takes over the keyboard: cancel is broadcast as a skip request, and the
    // early return keeps the other keys from acting until the event stops.
    const RvEventPlayAccess* pkEvent = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    if (pkEvent && pkEvent->IsPlaying()) {
        if (IsPressed(CANCEL))
            PostToAll(new RvTaskMessage(RV_TMES_EVENT_SKIP));
        return true;
    }
    if (IsPressed(CANCEL))
        CancelSide(pkPlayer->IsPlayerControlled());
    // A separate test rather than an else, so pressing both cancel keys in one pass can cancel
    // both sides.
    if (IsPressed(CANCEL_OTHER))
        CancelSide(!pkPlayer->IsPlayerControlled());
    // The three groups are independent and their results are not used: a command key, the option
    // key and one window key can all act in the same pass.
    ProcessCommandKey();
    ProcessOption();
    ProcessWindowKey();
    return true;
}

// Message 85 carries 1 for the player's side and 2 for the other. Only the player's side also
// drops the pending request and calls the follow toggle, so the other side returns early.
void RvKeyboardOperateTask::CancelSide(bool bPlayer)
{
    if (!bPlayer) {
        PostToAll(new RvTaskMessage85(2));
        return;
    }
    PostToAll(new RvTaskMessage85(1));
    RvCoomon::CancelPendingRequest();
    RvCoomon::ToggleFollowTarget(true);
}

// Walks the table until the first pressed key and handles that one alone, so row order sets
// priority: with 62 and 16 both pressed, only 62 acts, since its row comes first. Returns true
// once a pressed key is found, even if its condition then blocks it.
bool RvKeyboardOperateTask::ProcessCommandKey()
{
    for (const CommandKey& kKey : g_akCommandKeys) {
        if (!IsPressed(kKey.iAction))
            continue;
        switch (kKey.eSpecial) {
        case Special::BASIC_COMMAND:
            RvCoomon::ExecuteBasicCommand(kKey.iValue);
            return true;
        case Special::ACCESS_TARGET:
            // Names no unit: -1 stands where TargetOwnUnit passes a unit id, and the second value
            // is 0 instead of 1.
            PostTo(new RvTaskMessage72(-1, 0, -1, -1), RV_TASK_TYPE_TARGET_ACCESS);
            return true;
        case Special::TARGET_PLAYER:
        case Special::TARGET_PARTNER:
            TargetOwnUnit(kKey.eSpecial == Special::TARGET_PLAYER);
            return true;
        case Special::LOGOUT:
            ToggleLogout(kKey.iValue);
            return true;
        case Special::ZONE_MAP:
            ToggleZoneMap();
            return true;
        case Special::DEVIL_INFO:
            OpenDevilInfo(kKey.iValue);
            return true;
        case Special::NONE:
            // Leaves the switch only, not the loop, and goes on to the generic handling below.
            break;
        }
        // A key whose condition fails is still used up, so no later row gets a chance in this
        // pass.
        if (!IsConditionMet(kKey.eCondition))
            return true;
        // Action 29 with its condition met shows both directions: if the tank interface task runs
        // it is ended, otherwise interface 93 is opened. Rows with another running code leave it
        // to the task to react to the message.
        if (IsRunning(kKey.iTaskType)) {
            if (kKey.uiRunningCode == END_CODE)
                EndTask(kKey.iTaskType);
            else
                PostTo(new RvTaskMessage(kKey.uiRunningCode, kKey.iRunningParam1, kKey.iRunningParam2), kKey.iTaskType);
        } else if (kKey.iOpenNumber > 0) {
            OpenInterface(kKey.iOpenNumber);
        } else {
            PostTo(new RvProcRequestMessage(kKey.iProcNumber, kKey.iProcParam2, kKey.iProcValue, 0, 0),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
        }
        return true;
    }
    return false;
}

// Handled apart from the command table, so a pressed command key does not hold it back. A running
// option task is messaged rather than ended.
void RvKeyboardOperateTask::ProcessOption()
{
    if (!IsPressed(CALL_OPTION))
        return;
    if (IsRunning(OPTION_TASK))
        PostTo(new RvTaskMessage(RV_TMES_OPTION_AGAIN), OPTION_TASK);
    else
        OpenInterface(18);
}

// At most one of these keys acts per pass: post, close all, head display and open-all are tested
// in that order, and the emotes only when none of them is pressed. Returns whether one was.
bool RvKeyboardOperateTask::ProcessWindowKey()
{
    if (IsPressed(CALL_POST)) {
        if (IsRunning(POST_TASK))
            PostTo(new RvTaskMessage(RV_TMES_FEATURE_AGAIN), POST_TASK);
        else
            OpenInterface(30);
    } else if (IsPressed(CALL_ALL_CLOSE)) {
        CloseAllWindows();
    } else if (IsPressed(SWITCH_HEAD)) {
        SwitchHeadInfo();
    } else if (IsPressed(SWITCH_UI_MODE)) {
        ToggleOpenAll();
    } else {
        // The lowest pressed emote id wins.
        for (int iAction = EMOTE_FIRST; iAction <= EMOTE_LAST; ++iAction) {
            if (IsPressed(iAction)) {
                PlayEmote(EMOTE_FIRST_SKILL + (iAction - EMOTE_FIRST));
                return true;
            }
        }
        return false;
    }
    return true;
}

// Targets the player's own unit, or the partner's when bPlayer is false.
void RvKeyboardOperateTask::TargetOwnUnit(bool bPlayer)
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    if (!pkPlayer)
        return;
    const int32_t iUnit = bPlayer ? pkPlayer->GetPlayerUnitId() : pkPlayer->GetPartnerUnitId();
    // A partner id below 1 means there is no partner to target, so nothing is posted. The player's
    // id is not filtered this way.
    if (!bPlayer && iUnit < 1)
        return;
    PostTo(new RvTaskMessage72(iUnit, 1, -1, -1), RV_TASK_TYPE_TARGET_ACCESS);
}

// Pressing the key of the mode already under way ends the logout task. With no logout running, or
// one in the other mode, the request is broadcast with the new mode; for instance, mode 1 pressed
// during mode 0 posts a request for 1.
void RvKeyboardOperateTask::ToggleLogout(int32_t iMode)
{
    const RvLogoutRequest* pkLogout = RvFindTask<RvLogoutRequest>(RvLogoutRequest::TYPE_ID);
    if (pkLogout && pkLogout->GetMode() == iMode)
        EndTask(RvLogoutRequest::TYPE_ID);
    else
        PostToAll(new RvTaskMessage(RV_TMES_LOGOUT_REQUEST, iMode));
}

// Messages the map task if it runs, otherwise requests the map of the player's current zone,
// provided the zone's map record permits it.
void RvKeyboardOperateTask::ToggleZoneMap()
{
    const RvGameInfoTask* pkGame = RvFindTask<RvGameInfoTask>(RV_TASK_TYPE_GAME_INFO);
    RvPlayerInfo* pkPlayer = FindPlayer();
    if (!pkGame || !pkPlayer)
        return;
    const int32_t iZone = pkPlayer->GetZoneId();
    const RvCMapDataRecord* pkMap = pkGame->GetCMapData(iZone);
    bool bAllowed = false;
    // A missing record or a MAP_ENABLED other than 1 leaves the map disallowed. A REQUIRED_FLAG of
    // 0 means no flag is needed; any other value must be set in the player's flag set B, a
    // different test from the one IsConditionMet uses.
    if (pkMap && pkMap->Get<uint8_t>(RvCMapField::MAP_ENABLED) == 1) {
        const uint16_t usFlag = pkMap->Get<uint16_t>(RvCMapField::REQUIRED_FLAG);
        if (usFlag != 0) {
            const RvPlayerData* pkData = pkPlayer->GetPlayerData();
            if (!pkData)
                return;
            bAllowed = pkData->TestFlagSetB(usFlag);
        } else {
            bAllowed = true;
        }
    }
    // Checked before bAllowed, so an already running map still gets its message in a zone whose
    // map could not be opened.
    if (IsRunning(MAP_TASK)) {
        PostTo(new RvTaskMessage(RV_TMES_MAP_AGAIN), MAP_TASK);
        return;
    }
    if (!bAllowed)
        return;
    const RvZoneDataRecord* pkZone = pkGame->GetZoneData(iZone);
    if (!pkZone)
        return;
    // The request carries the zone's name and type along with its id, so it cannot be built
    // without the zone record.
    const std::string kName(pkZone->TextAt(RvZoneField::NAME));
    PostTo(new RvZoneMapRequestMessage(iZone, pkZone->Get<uint8_t>(RvZoneField::TYPE), kName.c_str()),
           RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// A running detail task is only switched to the wanted page. Otherwise a devil slot has to be
// found first, because the open request names the slot as well as the page.
void RvKeyboardOperateTask::OpenDevilInfo(int32_t iPage)
{
    if (IsRunning(NAKAMA_TASK)) {
        PostTo(new RvTaskMessage(RV_TMES_DEVIL_DETAIL_SHOW, 0, iPage), NAKAMA_TASK);
        return;
    }
    RvPlayerInfo* pkPlayer = FindPlayer();
    if (!pkPlayer)
        return;
    // -1 means no slot found. Slot 0 is valid, which is why the test before posting is >= 0.
    int32_t iSlot = -1;
    // The current partner is preferred; the first entry of the devil container is used only when
    // there is no partner block. With neither, the key does nothing.
    if (const RvUnitPartnerInfo* pkPartner = pkPlayer->GetPartnerBlock20()) {
        iSlot = pkPartner->m_slot;
    } else if (const RvPlayerData* pkData = pkPlayer->GetPlayerData()) {
        if (!pkData->m_devils.empty())
            iSlot = pkData->m_devils.begin()->first;
    }
    if (iSlot >= 0)
        PostTo(new RvProcRequestMessage(RV_INTERFACE_NAKAMA, iSlot, 0, 0, iPage), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Works in three steps: end requests for the listed tasks that run, direct closing of the listed
// windows that exist, then the menu bar's submenus. A new interface that should obey this key must
// be added to one of the two lists; the open-all task is not among them.
void RvKeyboardOperateTask::CloseAllWindows()
{
    for (int32_t iType : g_aiClosedTaskTypes)
        if (IsRunning(iType))
            EndTask(iType);
    for (int32_t iWindow : g_aiClosedWindows)
        if (RvUI_InterfaceManager::GetWindow(iWindow) != 0)
            RvUI_InterfaceManager::CloseWindow(iWindow, nullptr);
    // The menu bar itself stays open; only its submenus are closed, and the step is skipped when
    // the window lookup gives null.
    if (RvMenuBarOps* pkMenu = chat_support::WindowOps<RvMenuBarOps>(RvMenuBarOps::WINDOW_ID))
        pkMenu->CloseSubMenus();
}

// Steps through three states, one per press: all shown, names off, all hidden, and back to all
// shown. Name display and head visibility live in two different objects, so both must be found
// before either is changed.
void RvKeyboardOperateTask::SwitchHeadInfo()
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    RvHeadInfoSwitch* pkSwitch = FindHeadInfoSwitch();
    if (!pkUnits || !pkSwitch)
        return;
    if (!pkSwitch->GetHeadInfoVisible()) {
        // Names are switched on again together with the heads, so the cycle restarts from its full
        // state; without this the next press would hide the heads at once.
        pkUnits->SetNameDisplay(1);
        pkSwitch->SetHeadInfoVisible(true);
    } else if (pkUnits->GetNameDisplay() != 0) {
        // System messages 1055 and 1056 accompany the two steps that reduce the display; the step
        // that restores it prints none.
        RvCoomon::OutputSystemMessage(1055, "", "", 0);
        pkUnits->SetNameDisplay(0);
    } else {
        RvCoomon::OutputSystemMessage(1056, "", "", 0);
        pkSwitch->SetHeadInfoVisible(false);
    }
}

// Unlike the interfaces opened by a plain number, this one is opened with a process request whose
// values are all 0.
void RvKeyboardOperateTask::ToggleOpenAll()
{
    if (IsRunning(OPEN_ALL_TASK))
        EndTask(OPEN_ALL_TASK);
    else
        PostTo(new RvProcRequestMessage(RV_INTERFACE_OPEN_ALL, 0, 0, 0, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// An emote is sent as an ordinary skill use, broadcast to all tasks rather than to one type.
void RvKeyboardOperateTask::PlayEmote(int32_t iSkillId)
{
    PostToAll(new RvUseSkillMessage(iSkillId, 0, -1, 0));
}

namespace {

// Matches the creator signature the factory expects; the creating message is ignored, as this task
// takes no start values.
RvTask* CreateKeyboardOperateTask(const RvTaskMessage*)
{
    return new RvKeyboardOperateTask;
}

} // namespace

// Must run before the factory is asked for this task type, since the registration is what links
// the type id to its creator.
void RegisterKeyboardOperateTask()
{
    RvTaskFactory::Register(RvKeyboardOperateTask::TYPE_ID, &CreateKeyboardOperateTask);
}
