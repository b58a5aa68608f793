/*
 * Starts, ends, pauses and blocks the game's processes, which are tasks tracked by type. RecvMsg
 * takes a request, a table turns its interface number, shop kind or message code into a task type,
 * name and run order, and OpenTask builds the task through RvTaskFactory and hands it to
 * RegisterProcess. The slot of a type holds the serial, the state and the pause and block counts,
 * and the counts stay when the process ends. A start rule can raise the counts of other types;
 * EndProcessByType and Update both take that back when the process is gone.
 */
#include "client/app/RvGameProcManager.h"

#include "client/app/NiAppFramework.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessage83.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int PROC_LOG_CHANNEL = 11;
constexpr unsigned int SERVER_LOST_TEXT = 25000;
constexpr int32_t SERVER_LOST_KIND = 1;
constexpr int32_t LOGOUT_TASK_CLEAN_UP_ONLY = 2;
// Shared by the table row for message 961 and by FinishLogout, so the logout task gets the same
// place in the frame whichever of them opens it.
constexpr int32_t LOGOUT_TASK_RUN_ORDER = 172;

// What 846 does when a task of the interface's type already runs.
enum RvRunningAction
{
    RUNNING_KEEP,      // nothing: the running task stays as it is
    RUNNING_POST_COPY, // a copy of the request goes to the running task's type
    RUNNING_POST_902,  // the same with code 902
    RUNNING_POST_900,  // message 900 with param1 = the request's param2
    RUNNING_NOTIFY,    // the feature's running function gets the request
};

// A row of the interface or the shop table: the number a request carries in param1 and the task
// that answers it. The search stops at the first hit, so a number must be listed once. Names and
// run orders may repeat, as "InterfaceYesNo" and 111 do; processes are told apart by type id.
struct RvInterfaceProcess
{
    int32_t m_iNumber;
    int32_t m_iTypeId;
    const char* m_pcName; // null keeps the name the task gives itself
    int32_t m_iRunOrder;
    RvRunningAction m_eRunning;
};

// Interface numbers of message 846.
constexpr RvInterfaceProcess g_akInterfaceProcesses[] = {
    {RV_INTERFACE_YES_NO, RV_TASK_TYPE_INTERFACE_YES_NO, "InterfaceYesNo", 33, RUNNING_KEEP},
    {RV_INTERFACE_CALCULATOR, RV_TASK_TYPE_INTERFACE_CALCULATOR, "InterfaceTenkey", 38, RUNNING_KEEP},
    {RV_INTERFACE_PARTNER_LIST, RV_TASK_TYPE_INTERFACE_PARTNER_LIST, "InterfaceCOMP", 46, RUNNING_KEEP},
    {RV_INTERFACE_CONTINUE, RV_TASK_TYPE_CONTINUE, "InterfaceContinue", 47, RUNNING_KEEP},
    {RV_INTERFACE_NAKAMA, RV_TASK_TYPE_NAKAMA, "InterfaceNakama", 45, RUNNING_KEEP},
    {RV_INTERFACE_INVENTORY, RV_TASK_TYPE_INTERFACE_INVENTORY, "InterfaceInventory", 43, RUNNING_KEEP},
    {RV_INTERFACE_LOOT, RV_TASK_TYPE_INTERFACE_LOOT, "InterfaceLoot", 48, RUNNING_KEEP},
    {RV_INTERFACE_ITEM_GIFT, RV_TASK_TYPE_INTERFACE_ITEM_GIFT, "InterfaceItemGift", 49, RUNNING_KEEP},
    {RV_INTERFACE_DEVIL_GIFT, RV_TASK_TYPE_INTERFACE_DEVIL_GIFT, "InterfaceDevilGift", 50, RUNNING_KEEP},
    {RV_INTERFACE_BOSS_CHEST, RV_TASK_TYPE_INTERFACE_BOSS_CHEST, "InterfaceBossChest", 51, RUNNING_KEEP},
    {RV_INTERFACE_CHANNEL, RV_TASK_TYPE_INTERFACE_CHANNEL, "InterfaceChannel", 52, RUNNING_KEEP},
    {RV_INTERFACE_FRIEND, RV_TASK_TYPE_INTERFACE_FRIEND, "InterfaceFriendList", 55, RUNNING_KEEP},
    {RV_INTERFACE_TRADE, RV_TASK_TYPE_INTERFACE_TRADE, "InterfaceTrade", 54, RUNNING_KEEP},
    {RV_INTERFACE_YES_NO_EDIT, RV_TASK_TYPE_INTERFACE_YES_NO_EDIT, "InterfaceYesNo", 34, RUNNING_KEEP},
    {RV_INTERFACE_PARTY_INFO, RV_TASK_TYPE_INTERFACE_PARTY_INFO, "InterfacePartyInfo", 56, RUNNING_KEEP},
    {RV_INTERFACE_PARTY_OPERATE, RV_TASK_TYPE_INTERFACE_PARTY_OPERATE, "InterfacePartyOperate", 57, RUNNING_KEEP},
    {RV_INTERFACE_YES_NO_WIDE, RV_TASK_TYPE_INTERFACE_YES_NO_WIDE, "InterfaceYesNoWide", 35, RUNNING_POST_COPY},
    {RV_INTERFACE_OPTION, RV_TASK_TYPE_INTERFACE_OPTION, "InterfaceOption", 58, RUNNING_KEEP},
    {RV_INTERFACE_SYSTEM_MSG, RV_TASK_TYPE_INTERFACE_SYSTEM_MSG, "InterfaceSystemMsg", 29, RUNNING_POST_COPY},
    {RV_INTERFACE_BANK_TICKET, RV_TASK_TYPE_INTERFACE_BANK_TICKET, "InterfaceBankTicket", 59, RUNNING_KEEP},
    {RV_INTERFACE_BANK, RV_TASK_TYPE_INTERFACE_BANK, "InterfaceWarehouse", 60, RUNNING_KEEP},
    {RV_INTERFACE_LEARN_SKILL, RV_TASK_TYPE_INTERFACE_LEARN_SKILL, "InterfaceLearnSkill", 61, RUNNING_NOTIFY},
    {RV_INTERFACE_ZONE_FLAG_LIST, RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST, "InterfaceMapList", 62, RUNNING_KEEP},
    {RV_INTERFACE_MAP, RV_TASK_TYPE_INTERFACE_MAP, "InterfaceMap", 140, RUNNING_KEEP},
    {RV_INTERFACE_UNION, RV_TASK_TYPE_INTERFACE_UNION, "InterfaceUnion", 141, RUNNING_KEEP},
    {RV_INTERFACE_PRECIOUS_LIST, RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST, "InterfacePrecious", 63, RUNNING_KEEP},
    {RV_INTERFACE_YES_NO_WARP, RV_TASK_TYPE_INTERFACE_YES_NO_WARP, "InterfaceYesNoWarp", 36, RUNNING_KEEP},
    {RV_INTERFACE_ITEM_USE, RV_TASK_TYPE_INTERFACE_ITEM_USE, "InterfaceYesNoItemUse", 37, RUNNING_KEEP},
    {RV_INTERFACE_POST, RV_TASK_TYPE_INTERFACE_POST, "InterfacePost", 66, RUNNING_KEEP},
    {RV_INTERFACE_QUEST_EPISODE, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE, "InterfaceQuestEpisode", 143, RUNNING_KEEP},
    {RV_INTERFACE_QUEST_EPISODE_DETAIL, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE_DETAIL, "InterfaceQuestEpisodeDetail", 144,
     RUNNING_POST_COPY},
    {RV_INTERFACE_DEVIL_BANK, RV_TASK_TYPE_INTERFACE_DEVIL_BANK, "RvInterfaceDevilBank", 69, RUNNING_KEEP},
    {RV_INTERFACE_DEVIL_BANK_LIST, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_LIST, "RvInterfaceDevilBankList", 68,
     RUNNING_KEEP},
    {RV_INTERFACE_DEVIL_BANK_TICKET, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_TICKET, "RvInterfaceDevilBankTicket", 67,
     RUNNING_KEEP},
    {RV_INTERFACE_CLAN, RV_TASK_TYPE_INTERFACE_CLAN, "RvInterfaceClanTask", 70, RUNNING_KEEP},
    {RV_INTERFACE_CLAN_BAND, RV_TASK_TYPE_INTERFACE_CLAN_BAND, "RvInterfaceClanBandTask", 71, RUNNING_KEEP},
    {RV_INTERFACE_CLAN_CONFIRM, RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM, "RvInterfaceClanConfirm", 72, RUNNING_KEEP},
    {RV_INTERFACE_CLAN_CONFIRM_EDIT, RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM_EDIT, "RvInterfaceClanConfirmEdit", 73,
     RUNNING_KEEP},
    {RV_INTERFACE_CLAN_SEARCH, RV_TASK_TYPE_INTERFACE_CLAN_SEARCH, "RvInterfaceClanSearch", 74, RUNNING_KEEP},
    {RV_INTERFACE_PARTY_SEARCH, RV_TASK_TYPE_INTERFACE_PARTY_SEARCH, "RvInterfacePartySearch", 75, RUNNING_KEEP},
    {RV_INTERFACE_TRADE_SEARCH, RV_TASK_TYPE_INTERFACE_TRADE_SEARCH, "RvInterfaceTradeSearch", 114, RUNNING_KEEP},
    {RV_INTERFACE_TRADE_ENTRY_SELL, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL, "RvInterfaceTradeEntrySell", 117,
     RUNNING_KEEP},
    {RV_INTERFACE_TRADE_ENTRY_BUY, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY, "RvInterfaceTradeEntryBuy", 118,
     RUNNING_KEEP},
    {RV_INTERFACE_TRADE_MY_ENTRY_SELL, RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_SELL, "RvInterfaceTradeMyEntrySell", 119,
     RUNNING_KEEP},
    {RV_INTERFACE_TRADE_MY_ENTRY_BUY, RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_BUY, "RvInterfaceTradeMyEntryBuy", 120,
     RUNNING_KEEP},
    {RV_INTERFACE_TRADE_DETAIL, RV_TASK_TYPE_INTERFACE_TRADE_DETAIL, "RvInterfaceTradeDetail", 121, RUNNING_KEEP},
    {RV_INTERFACE_TRADE_MESSAGE, RV_TASK_TYPE_INTERFACE_TRADE_MESSAGE, "RvInterfaceTradeMessage", 124, RUNNING_KEEP},
    {RV_INTERFACE_RECIEVE_LIST, RV_TASK_TYPE_INTERFACE_RECIEVE_LIST, "RvInterfaceRecieveList", 87, RUNNING_KEEP},
    {RV_INTERFACE_RECIEVE_DETAIL_SELL, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_SELL, "RvInterfaceRecieveDetailSell", 126,
     RUNNING_KEEP},
    {RV_INTERFACE_RECIEVE_DETAIL_BUY, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_BUY, "RvInterfaceRecieveDetailBuy", 127,
     RUNNING_KEEP},
    {RV_INTERFACE_RECIEVE_DETAIL_PARTY, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY, "RvInterfaceRecieveDetailParty",
     128, RUNNING_KEEP},
    {RV_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY,
     "RvInterfaceRecieveDetailPartyEntry", 129, RUNNING_KEEP},
    {RV_INTERFACE_RECIEVE_DETAIL_CLAN, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN, "RvInterfaceRecieveDetailClan", 130,
     RUNNING_KEEP},
    {RV_INTERFACE_RECIEVE_DETAIL_CLAN_ENTRY, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN_ENTRY,
     "RvInterfaceRecieveDetailClanEntry", 131, RUNNING_KEEP},
    {RV_INTERFACE_PARTY_DETAIL, RV_TASK_TYPE_INTERFACE_PARTY_DETAIL, "RvInterfacePartyDetailTask", 135, RUNNING_KEEP},
    {RV_INTERFACE_PARTY_ENTRY_INVITE, RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_INVITE, "RvInterfacePartyEntryInvite", 132,
     RUNNING_KEEP},
    {RV_INTERFACE_PARTY_ENTRY_ASPIRE, RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_ASPIRE, "RvInterfacePartyEntryAspire", 133,
     RUNNING_KEEP},
    {RV_INTERFACE_PARTY_MESSAGE, RV_TASK_TYPE_INTERFACE_PARTY_MESSAGE, "RvInterfacePartyMessageTask", 134,
     RUNNING_KEEP},
    {RV_INTERFACE_WARP, RV_TASK_TYPE_INTERFACE_WARP, "RvInterfaceWarp", 94, RUNNING_KEEP},
    {RV_INTERFACE_STATUS_RESET, RV_TASK_TYPE_INTERFACE_STATUS_RESET, "RvInterfaceStatusReset", 95, RUNNING_KEEP},
    {RV_INTERFACE_SKILL_ALL_RESET, RV_TASK_TYPE_INTERFACE_SKILL_ALL_RESET, "RvInterfaceStatusReset", 96, RUNNING_KEEP},
    {RV_INTERFACE_BAZAAR, RV_TASK_TYPE_INTERFACE_BAZAAR, "RvInterfaceBazaar", 97, RUNNING_KEEP},
    {RV_INTERFACE_BAZAAR_POST, RV_TASK_TYPE_INTERFACE_BAZAAR_POST, "RvInterfaceBazaarPost", 98, RUNNING_KEEP},
    {RV_INTERFACE_LUCKY_BAG, RV_TASK_TYPE_INTERFACE_LUCKY_BAG, "RvInterfaceLuckyBag", 100, RUNNING_KEEP},
    {RV_INTERFACE_SUB_MENU, RV_TASK_TYPE_INTERFACE_SUB_MENU, "RvInterfaceSubMenu", 101, RUNNING_KEEP},
    {RV_INTERFACE_ANALYZE, RV_TASK_TYPE_INTERFACE_ANALYZE, "RvInterfaceAnalyze", 102, RUNNING_POST_900},
    {RV_INTERFACE_DEVIL_BOOK, RV_TASK_TYPE_INTERFACE_DEVIL_BOOK, "RvInterfaceDevilBook", 103, RUNNING_KEEP},
    {RV_INTERFACE_PRECIOUS, RV_TASK_TYPE_INTERFACE_PRECIOUS, "RvInterfaceKeyItem", 104, RUNNING_KEEP},
    {RV_INTERFACE_ENCHANT, RV_TASK_TYPE_INTERFACE_ENCHANT, "RvInterfaceEnchant", 107, RUNNING_KEEP},
    {RV_INTERFACE_REPAIR_MAX_ENDURANCE, RV_TASK_TYPE_INTERFACE_REPAIR_MAX_ENDURANCE, "InterfaceRepairMaxEndurance", 105,
     RUNNING_KEEP},
    {RV_INTERFACE_KEY_CONFIG, RV_TASK_TYPE_INTERFACE_KEY_CONFIG, "RvInterfaceKeyConfig", 106, RUNNING_KEEP},
    {RV_INTERFACE_DUNGEON_TIMER, RV_TASK_TYPE_DUNGEON_TIMER, "RvInterfaceDungeonTimer", 108, RUNNING_KEEP},
    {RV_INTERFACE_ITEM_DETAIL, RV_TASK_TYPE_INTERFACE_ITEM_DETAIL, "RvInterfaceItemDetail", 109, RUNNING_POST_COPY},
    {RV_INTERFACE_OPEN_ALL, RV_TASK_TYPE_OPEN_ALL, "RvInterfaceItemDetail", 110, RUNNING_KEEP},
    {RV_INTERFACE_CLAN_INFO, RV_TASK_TYPE_CLAN_INFO, "RvInterfaceClanInfo", 111, RUNNING_KEEP},
    {RV_INTERFACE_CLAN_EMBLEM, RV_TASK_TYPE_CLAN_EMBLEM, "RvInterfaceClanEmblem", 111, RUNNING_KEEP},
    {RV_INTERFACE_TRI_UNION, RV_TASK_TYPE_INTERFACE_TRI_UNION, "RvInterfaceTriUnion", 112, RUNNING_KEEP},
    {RV_INTERFACE_COLLECT, RV_TASK_TYPE_INTERFACE_COLLECT, "RvInterfaceCollect", 113, RUNNING_KEEP},
    {RV_INTERFACE_PICK_ITEM, RV_TASK_TYPE_INTERFACE_PICK_ITEM, "InterfacePickItem", 114, RUNNING_KEEP},
    {RV_INTERFACE_TIME_LIMIT, RV_TASK_TYPE_INTERFACE_TIME_LIMIT, "InterfaceTimeLimit", 115, RUNNING_POST_902},
    {RV_INTERFACE_EVENT_NPC_TALK, RV_TASK_TYPE_EVENT_NPC_TALK, "InterfaceNpcTalk", 137, RUNNING_POST_COPY},
    {RV_INTERFACE_RESOLUT, RV_TASK_TYPE_INTERFACE_RESOLUT, "RvInterfaceResolut", 116, RUNNING_KEEP},
    {RV_INTERFACE_PRODUCT, RV_TASK_TYPE_INTERFACE_PRODUCT, "RvInterfaceProduct", 117, RUNNING_KEEP},
    {RV_INTERFACE_RECONST, RV_TASK_TYPE_INTERFACE_RECONST, "RvInterfaceReconst", 118, RUNNING_KEEP},
    {RV_INTERFACE_TANK, RV_TASK_TYPE_INTERFACE_TANK, "RvInterfaceTank", 119, RUNNING_NOTIFY},
    {RV_INTERFACE_LNC_INFO, RV_TASK_TYPE_INTERFACE_LNC_INFO, "RvInterfaceLNCInfo", 120, RUNNING_KEEP},
    {RV_INTERFACE_SKILL_INFO, RV_TASK_TYPE_INTERFACE_SKILL_INFO, "RvInterfaceSkillInfo", 121, RUNNING_KEEP},
    {RV_INTERFACE_EXPERT_INFO, RV_TASK_TYPE_INTERFACE_EXPERT_INFO, "RvInterfaceSkillInfo", 122, RUNNING_KEEP},
    {RV_INTERFACE_DETAIL_PC, RV_TASK_TYPE_INTERFACE_DETAIL_PC, "RvInterfaceDetailPC", 123, RUNNING_KEEP},
    {RV_INTERFACE_COMP_SHOP, RV_TASK_TYPE_INTERFACE_COMP_SHOP, "RvInterfaceCOMPShop", 153, RUNNING_KEEP},
    {RV_INTERFACE_EXCHANGE_TICKET, RV_TASK_TYPE_INTERFACE_EXCHANGE_TICKET, "ExchangeTicket", 124, RUNNING_KEEP},
    {RV_INTERFACE_WEB_SYSTEM, RV_TASK_TYPE_INTERFACE_WEB_SYSTEM, "RvInterfaceWebSystem", 125, RUNNING_KEEP},
    {RV_INTERFACE_FUSION_GAUGE, RV_TASK_TYPE_INTERFACE_FUSION_GAUGE, "RvInterfaceFusionGauge", 126, RUNNING_KEEP},
    {RV_INTERFACE_DEVIL_PRESENT, RV_TASK_TYPE_INTERFACE_DEVIL_PRESENT, "RvInterfaceDevilPresent", 127,
     RUNNING_POST_COPY},
};

// Shop kinds 1-7 of message 860.
constexpr RvInterfaceProcess g_akShopProcesses[] = {
    {1, 67, "InterfaceShopBuy", 146, RUNNING_KEEP},     {2, 68, "InterfaceShopSell", 147, RUNNING_KEEP},
    {3, 69, "InterfaceShopRepair", 148, RUNNING_KEEP},  {4, 70, "InterfaceShopCosmetic", 149, RUNNING_KEEP},
    {5, 71, "InterfaceShopFitting", 150, RUNNING_KEEP}, {6, 72, "InterfaceShopGacha", 151, RUNNING_KEEP},
    {7, 73, "InterfaceShopAssort", 152, RUNNING_KEEP},
};

// What a start message does while a process of its type runs.
enum RvStartPolicy
{
    START_ALWAYS,      // start; the type's rules end the running one
    START_UNLESS_RUNS, // nothing while one runs
    START_OR_NOTIFY,   // the running one gets the message instead
};

// A row for a message that starts a process by its own code. Several codes may open the same type,
// as 55 to 62 and 68 do with type 20; the new task can tell them apart by the request passed to
// the factory.
struct RvMessageProcess
{
    uint32_t m_uiCode;
    int32_t m_iKind; // for 83: the kind in the payload; -1 elsewhere
    int32_t m_iTypeId;
    const char* m_pcName;
    int32_t m_iRunOrder;
    RvStartPolicy m_ePolicy;
};

// Code and kind together select the row. The policy looks at the row's own type, while the start
// rules also reach related types: 83 with kind 0 does nothing while a 21 runs, but if only a 20
// runs it opens a 21, whose rule then ends the 20.
constexpr RvMessageProcess g_akMessageProcesses[] = {
    {RV_TMES_LOGOUT_REQUEST, -1, RV_TASK_TYPE_LOGOUT_REQUEST, "LogoutRequest", 166, START_UNLESS_RUNS},
    {45, -1, 171, "EventBalloon", 135, START_ALWAYS},
    {46, -1, 172, "EventChoice", 136, START_ALWAYS},
    {55, -1, 20, "PlayerMoveProc", 26, START_ALWAYS},
    {56, -1, 20, "PlayerMoveProc", 26, START_ALWAYS},
    {57, -1, 20, "PlayerMoveProc", 26, START_ALWAYS},
    {58, -1, 20, "PlayerMoveProc", 26, START_ALWAYS},
    {59, -1, 20, "PlayerMoveProc", 26, START_ALWAYS},
    {60, -1, 20, "PlayerMoveProc", 26, START_ALWAYS},
    {61, -1, 20, "PlayerMoveProc", 26, START_ALWAYS},
    {62, -1, 20, "PlayerStiff", 26, START_ALWAYS},
    {63, -1, 26, "PartnerDestination", 161, START_ALWAYS},
    {64, -1, 26, "PartnerDirection", 161, START_ALWAYS},
    {65, -1, 26, "PartnerCameraDirection", 161, START_ALWAYS},
    {66, -1, 26, "PartnerFollow", 161, START_ALWAYS},
    {67, -1, 26, "PlayerStiff", 26, START_ALWAYS},
    {68, -1, 20, "MapAutoRun", 26, START_ALWAYS},
    {83, 0, 21, "PlayerMoveProc", 26, START_UNLESS_RUNS},
    {83, 1, 27, "PartnerActivate", 161, START_UNLESS_RUNS},
    {132, -1, 32, "SkillShootTask", 167, START_ALWAYS},
    {235, -1, 38, "PartnerSummon", 160, START_ALWAYS},
    {862, -1, 76, "InterfaceExpertRankDown", 76, START_UNLESS_RUNS},
    {901, -1, 96, "InterfaceLearnSkill", 61, START_OR_NOTIFY},
    {961, -1, RV_TASK_TYPE_LOGOUT, "Logout", LOGOUT_TASK_RUN_ORDER, START_UNLESS_RUNS},
};

// A process that is opened without a request, so a type, a name and a run order are all it needs.
struct RvDefaultProcess
{
    int32_t m_iTypeId;
    const char* m_pcName;
    int32_t m_iRunOrder;
};

// The game scene's standing processes, in the order they are started.
constexpr RvDefaultProcess g_akDefaultProcesses[] = {
    {RV_TASK_TYPE_LOGIN, "Login", 10},
    {186, "RequestUpdate", 17},
    {187, "SearchListUpdate", 18},
    {24, "CursorPick", 19},
    {18, "CameraControl", 22},
    {23, "TargetAccess", 23},
    {22, "SelectTarget", 24},
    {19, "PlayerMove", 25},
    {25, "KeyboardOperate", 27},
    {39, "PartnerAI", 168},
    {41, "EventPlay", 21},
    {28, "SillExecute", 163},
    {42, "Interface", 159},
    {43, "SkipNonvisual", 30},
    {44, "InterfaceChat", 138},
    {63, "InterfaceCommunicationRecv", 32},
    {46, "InterfaceMenu", 39},
    {47, "InterfacePCInfo", 40},
    {48, "InterfacePartnerInfo", 41},
    {175, "RvInterfaceDeliverMsg", 99},
    {90, "InterfaceMiniRadar", 139},
    {66, "InterfaceShop", 145},
    {64, "InterfaceShortCut", 169},
    {78, "RvInterfaceNegotiate", 171},
};

// The start rules by type, built on first use and shared by all managers because they live in a
// function's static. A 0 in a list marks an unused place. With the rules set here, starting 20, 21
// or 30 ends a running 20 or 21, and starting 26 or 27 ends a running 26 or 27.
std::map<int32_t, RvGameProcManager::ProcessRule>& ProcessRules()
{
    static std::map<int32_t, RvGameProcManager::ProcessRule> s_kRules = {
        {20, {20, {20, 21, 0, 0}, {}, {}}}, {21, {21, {20, 21, 0, 0}, {}, {}}}, {30, {30, {20, 21, 0, 0}, {}, {}}},
        {26, {26, {26, 27, 0, 0}, {}, {}}}, {27, {27, {26, 27, 0, 0}, {}, {}}},
    };
    return s_kRules;
}

// Walks the table from the front, for the interface and the shop numbers alike. Null means the
// number is not listed.
const RvInterfaceProcess* FindInterfaceProcess(const RvInterfaceProcess* pkBegin, const RvInterfaceProcess* pkEnd,
                                               int32_t iNumber)
{
    for (const RvInterfaceProcess* pkEntry = pkBegin; pkEntry != pkEnd; ++pkEntry) {
        if (pkEntry->m_iNumber == iNumber)
            return pkEntry;
    }
    return nullptr;
}

// A copy of a request of one of the request classes (a plain message for any other).
RvTaskMessage* CopyRequest(const RvTaskMessage* pkRequest)
{
    // The class has to be found out at run time, because copying through the base pointer would
    // cut off the texts and the other added fields. A new request class needs its own case here,
    // or a running process gets just the plain message part.
    if (const RvProcRequestMessage* pkProc = dynamic_cast<const RvProcRequestMessage*>(pkRequest))
        return new RvProcRequestMessage(*pkProc);
    if (const RvProcRequestTextMessage* pkText = dynamic_cast<const RvProcRequestTextMessage*>(pkRequest))
        return new RvProcRequestTextMessage(*pkText);
    if (const RvDialogRequestMessage* pkDialog = dynamic_cast<const RvDialogRequestMessage*>(pkRequest))
        return new RvDialogRequestMessage(*pkDialog);
    return new RvTaskMessage(*pkRequest);
}

} // namespace

RvGameProcManager::RvGameProcManager()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvGameProcManager::~RvGameProcManager() = default;

// Falls back to the global manager while no manager holds this task, so processes can also be
// handled before it is registered itself.
RvTaskManager* RvGameProcManager::Manager() const
{
    return GetManager() ? GetManager() : RvTaskManager::GetInstance();
}

bool RvGameProcManager::Update()
{
    // Processes that ended by themselves leave their slot, and take back what they held.
    for (auto& kEntry : m_kSlots) {
        ProcessSlot& kSlot = kEntry.second;
        // The check goes by serial and not by type, so another task of the same type does not keep
        // a slot filled whose own process is gone. Slots emptied by EndProcessByType hold 0 and
        // are passed over, which keeps their rule from being undone a second time.
        if (kSlot.m_iSerial != 0 && !Manager()->TaskExistsBySerial(kSlot.m_iSerial)) {
            // The slot is emptied before the undo, since the undo changes counts and looks
            // processes up through their slots.
            kSlot.m_iSerial = 0;
            kSlot.m_iState = SLOT_EMPTY;
            UndoStartRule(kEntry.first);
        }
    }
    return true;
}

// What param1 means depends on the code: the task type for end, pause, resume, block and unblock,
// the interface number for open, the shop kind for a shop, the mode for a logout request and the
// result for a finished logout. Codes without a case go to StartMessageProcess, which ignores
// those its table does not list.
bool RvGameProcManager::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_END_PROCESS:
        EndProcessByType(pkMessage->GetParam1());
        break;
    case RV_TMES_PAUSE_PROCESS:
        ChangeCounts(pkMessage->GetParam1(), 1, 0);
        break;
    case RV_TMES_RESUME_PROCESS:
        ChangeCounts(pkMessage->GetParam1(), -1, 0);
        break;
    case RV_TMES_BLOCK_PROCESS:
        ChangeCounts(pkMessage->GetParam1(), 0, 1);
        break;
    case RV_TMES_UNBLOCK_PROCESS:
        ChangeCounts(pkMessage->GetParam1(), 0, -1);
        break;
    case RV_TMES_OPEN_PROCESS:
        StartProcess(pkMessage);
        break;
    case RV_TMES_OPEN_SHOP:
        StartShop(pkMessage);
        break;
    case RV_TMES_CONNECTION_LOST:
        DisconnectGameServer();
        break;
    case RV_TMES_LOGOUT_REQUEST:
        // The running request takes a new mode itself; the last one asked is the one the server answers.
        m_iLogoutMode = pkMessage->GetParam1();
        // The table row opens a request task just when none runs, so a second request changes the
        // stored mode and nothing else here.
        StartMessageProcess(pkMessage);
        break;
    case RV_TMES_LOGOUT_DONE:
        FinishLogout(pkMessage->GetParam1());
        break;
    default:
        StartMessageProcess(pkMessage);
        break;
    }
    return true;
}

// Returns the slot of a type and creates it when needed; emplace leaves an existing one untouched,
// so its counts are kept. A slot can exist before its process: pausing type 44 early creates one
// with a pause count of 1, and RegisterProcess later starts that process paused.
RvGameProcManager::ProcessSlot& RvGameProcManager::Slot(int32_t iTypeId)
{
    return m_kSlots.emplace(iTypeId, ProcessSlot{0, SLOT_EMPTY, 0, 0}).first->second;
}

// Looks without creating, unlike Slot; null means the type has no slot yet.
const RvGameProcManager::ProcessSlot* RvGameProcManager::GetSlot(int32_t iTypeId) const
{
    auto it = m_kSlots.find(iTypeId);
    return it == m_kSlots.end() ? nullptr : &it->second;
}

// Goes by the serial in the slot, so it finds a process registered through this manager and not
// some other task of the same type.
RvTask* RvGameProcManager::FindProcess(int32_t iTypeId) const
{
    const ProcessSlot* pkSlot = GetSlot(iTypeId);
    if (!pkSlot || pkSlot->m_iSerial == 0)
        return nullptr;
    return Manager()->FindTaskBySerial(pkSlot->m_iSerial);
}

// Registers a task and fills the slot of its type. With bAutoDelete set the task is given away in
// either case: after false it may already be deleted, so the caller must not touch it again. A
// null task, a type id of 0 and a blocked type are refused without asking the task manager.
bool RvGameProcManager::RegisterProcess(RvTask* pkTask, const char* pcName, int32_t iRunOrder, float fInterval,
                                        bool bAutoDelete, bool bStartRunning)
{
    if (!pkTask)
        return false;
    const int32_t iTypeId = pkTask->GetTypeId();
    int32_t iSerial = 0;
    // A serial of 0 stands for a refusal, whether it comes from this test or from the task
    // manager, so both share the clean-up below.
    if (iTypeId != 0 && Slot(iTypeId).m_iBlockCount == 0)
        iSerial = Manager()->RegisterTask(pkTask, pcName, iRunOrder, fInterval, bAutoDelete, bStartRunning);
    if (iSerial == 0) {
        // A task some manager holds is not ours to delete.
        if (bAutoDelete && !pkTask->GetManager())
            delete pkTask;
        return false;
    }

    // A pause asked for before the process existed still holds: the count was kept in the slot and
    // is applied to the new task now.
    const bool bPaused = Slot(iTypeId).m_iPauseCount > 0;
    if (bPaused)
        pkTask->SetPause(true);
    // The rule must run before the slot takes the new serial, because a type can be in its own
    // list of types to end. With type 20 running as serial 7 and a new one registered as 9, the
    // rule ends 7 and empties the slot, and then 9 is stored. In the other order the rule would
    // end the task just started.
    ApplyStartRule(iTypeId);
    ProcessSlot& kSlot = Slot(iTypeId);
    kSlot.m_iSerial = iSerial;
    kSlot.m_iState = bPaused ? SLOT_PAUSED : SLOT_RUNNING;
    return true;
}

// Ends the tracked process of a type and takes back what its start rule added. False when the slot
// is missing or empty. The counts of the type itself stay, so a paused or blocked type remains so.
bool RvGameProcManager::EndProcessByType(int32_t iTypeId)
{
    auto it = m_kSlots.find(iTypeId);
    if (it == m_kSlots.end() || it->second.m_iSerial == 0)
        return false;
    const int32_t iSerial = it->second.m_iSerial;
    // The slot is emptied before the task is ended, so a call that comes back for the same type
    // meanwhile finds nothing left to end, and the start rule is undone once per process.
    it->second.m_iSerial = 0;
    it->second.m_iState = SLOT_EMPTY;
    Manager()->EndTaskBySerial(iSerial);
    UndoStartRule(iTypeId);
    return true;
}

// Pauses and blocks are counted so that several askers can overlap. The process is touched just
// when a count leaves 0 or the pause count returns to it: pause, pause, resume gives 1, 2, 1 with
// a single SetPause(true), and a second resume is needed to let it run again.
void RvGameProcManager::ChangeCounts(int32_t iTypeId, int iPauseDelta, int iBlockDelta)
{
    if (iTypeId == 0)
        return;
    ProcessSlot& kSlot = Slot(iTypeId);
    const int iOldPause = kSlot.m_iPauseCount;
    const int iOldBlock = kSlot.m_iBlockCount;
    // Held at 0, so a resume or unblock too many is dropped and does not use up the next pause or
    // block.
    kSlot.m_iPauseCount = std::max(0, iOldPause + iPauseDelta);
    kSlot.m_iBlockCount = std::max(0, iOldBlock + iBlockDelta);

    // The first block ends the running process, and further blocks just count. Unblocking does not
    // bring it back; at 0 RegisterProcess merely accepts the type again, and someone has to ask
    // for a new start.
    if (iOldBlock == 0 && kSlot.m_iBlockCount > 0) {
        EndProcessByType(iTypeId);
        return;
    }
    RvTask* pkProcess = FindProcess(iTypeId);
    // Without a process the new counts are all that changes; RegisterProcess reads them at the
    // next start.
    if (!pkProcess)
        return;
    if (iOldPause == 0 && kSlot.m_iPauseCount > 0) {
        pkProcess->SetPause(true);
        kSlot.m_iState = SLOT_PAUSED;
    } else if (iOldPause > 0 && kSlot.m_iPauseCount == 0) {
        pkProcess->SetPause(false);
        kSlot.m_iState = SLOT_RUNNING;
    }
}

// Carries out the rule of a type that is about to fill its slot: end some types, then block some,
// then pause some. A type without a rule changes nothing.
void RvGameProcManager::ApplyStartRule(int32_t iTypeId)
{
    auto it = ProcessRules().find(iTypeId);
    if (it == ProcessRules().end())
        return;
    const ProcessRule kRule = it->second; // a copy: ending processes may change the rules
    for (int32_t iEnd : kRule.m_aiEnds) {
        if (iEnd != 0)
            EndProcessByType(iEnd);
    }
    for (int32_t iBlock : kRule.m_aiBlocks) {
        // Raising the block count from 0 also ends a process of that type, so a type listed here
        // needs no place among those to end.
        if (iBlock != 0)
            ChangeCounts(iBlock, 0, 1);
    }
    for (int32_t iPause : kRule.m_aiPauses) {
        if (iPause != 0)
            ChangeCounts(iPause, 1, 0);
    }
}

// The counterpart of ApplyStartRule for the counts; processes the rule ended are not started
// again. It takes off one count per call and so has to run once for each start. If the rules of
// two running processes both pause a type, its count is 2, and the first end leaves 1: the type
// stays paused until the second ends too.
void RvGameProcManager::UndoStartRule(int32_t iTypeId)
{
    auto it = ProcessRules().find(iTypeId);
    if (it == ProcessRules().end())
        return;
    const ProcessRule kRule = it->second;
    for (int32_t iBlock : kRule.m_aiBlocks) {
        if (iBlock != 0)
            ChangeCounts(iBlock, 0, -1);
    }
    for (int32_t iPause : kRule.m_aiPauses) {
        if (iPause != 0)
            ChangeCounts(iPause, -1, 0);
    }
}

// Replaces the whole rule of the type; type 0 is ignored, as 0 marks an unused place in the lists.
// The rule is read again at the end of a process, so the counts balance when it stays the same
// while a process of that type runs.
void RvGameProcManager::SetProcessRule(const ProcessRule& kRule)
{
    if (kRule.m_iTypeId != 0)
        ProcessRules()[kRule.m_iTypeId] = kRule;
}

// Removes the rule for coming starts and ends. Counts it has already added are not taken back
// here.
void RvGameProcManager::RemoveProcessRule(int32_t iTypeId)
{
    ProcessRules().erase(iTypeId);
}

void RvGameProcManager::PostToType(RvTaskMessage* pkMessage, int32_t iTypeId)
{
    Manager()->PostMessageToType(pkMessage, iTypeId, 0.0f, GetSerial());
}

// Lets the factory build a task and registers it with auto-delete on, so the returned task is not
// the caller's to delete. The request may be null, as it is for the standing processes. Null comes
// back when the factory gives no task or RegisterProcess refuses it, for instance because the type
// is blocked.
RvTask* RvGameProcManager::OpenTask(int32_t iTypeId, const char* pcName, int32_t iRunOrder,
                                    const RvTaskMessage* pkRequest)
{
    RvTask* pkTask = RvTaskFactory::Create(iTypeId, pkRequest);
    if (!pkTask) {
        // A registered type for which the factory returned nothing is passed over in silence; the
        // log line is kept for types nobody has registered.
        if (!RvTaskFactory::IsRegistered(iTypeId))
            NiLogMessage(PROC_LOG_CHANNEL, "RvGameProcManager> no task of type %d to open\n", iTypeId);
        return nullptr;
    }
    return RegisterProcess(pkTask, pcName, iRunOrder, 0.0f, true, false) ? pkTask : nullptr;
}

// Opens the interface whose number is in param1, or deals with the one already running as its row
// says. Returns the new or the running task, and null for an unknown number or when nothing could
// be opened. The request stays the caller's.
RvTask* RvGameProcManager::StartProcess(const RvTaskMessage* pkRequest)
{
    if (!pkRequest)
        return nullptr;
    const RvInterfaceProcess* pkEntry = FindInterfaceProcess(std::begin(g_akInterfaceProcesses),
                                                             std::end(g_akInterfaceProcesses), pkRequest->GetParam1());
    if (!pkEntry) {
        NiLogMessage(PROC_LOG_CHANNEL, "RvGameProcManager::StartProcess> unknown interface %d\n",
                     pkRequest->GetParam1());
        return nullptr;
    }
    // Asks the task manager by type instead of looking at the slot, so a task registered by some
    // other way counts as running too.
    RvTask* pkRunning = Manager()->FindTask(pkEntry->m_iTypeId);
    if (!pkRunning)
        return OpenTask(pkEntry->m_iTypeId, pkEntry->m_pcName, pkEntry->m_iRunOrder, pkRequest);

    switch (pkEntry->m_eRunning) {
    case RUNNING_KEEP:
        break;
    case RUNNING_POST_COPY:
        // A posted message is handled after this call, while the request may be gone by then;
        // DisconnectGameServer, for one, passes a local. That is why a copy is posted.
        PostToType(CopyRequest(pkRequest), pkEntry->m_iTypeId);
        break;
    case RUNNING_POST_902: {
        RvTaskMessage* pkCopy = CopyRequest(pkRequest);
        // The code is changed on the copy, which leaves the caller's request as it was and keeps
        // the other fields for the receiver.
        pkCopy->SetCode(902);
        PostToType(pkCopy, pkEntry->m_iTypeId);
        break;
    }
    case RUNNING_POST_900:
        PostToType(new RvTaskMessage(900, pkRequest->GetParam2()), pkEntry->m_iTypeId);
        break;
    case RUNNING_NOTIFY:
        // A direct call with the request itself, so the function has to take what it needs before
        // it returns.
        RvTaskFactory::NotifyRunning(pkEntry->m_iTypeId, pkRunning, pkRequest);
        break;
    }
    return pkRunning;
}

// Works like StartProcess with the shop table, except that a running shop is simply returned,
// without looking at its row's action. A kind outside 1 to 7 gives null and no log line.
RvTask* RvGameProcManager::StartShop(const RvTaskMessage* pkRequest)
{
    if (!pkRequest)
        return nullptr;
    const RvInterfaceProcess* pkEntry =
        FindInterfaceProcess(std::begin(g_akShopProcesses), std::end(g_akShopProcesses), pkRequest->GetParam1());
    if (!pkEntry)
        return nullptr;
    if (RvTask* pkRunning = Manager()->FindTask(pkEntry->m_iTypeId))
        return pkRunning;
    return OpenTask(pkEntry->m_iTypeId, pkEntry->m_pcName, pkEntry->m_iRunOrder, pkRequest);
}

// Opens the process a message code stands for, following the policy of its row. The first row that
// matches code and kind decides.
RvTask* RvGameProcManager::StartMessageProcess(const RvTaskMessage* pkRequest)
{
    if (!pkRequest)
        return nullptr;
    // Rows other than those for 83 carry -1, so a message without a kind matches them. An 83 with
    // kind 1 finds the row of type 27, and one with kind 2 finds none and ends in null.
    int32_t iKind = -1;
    if (pkRequest->GetCode() == 83) {
        const RvTaskMessage83* pk83 = dynamic_cast<const RvTaskMessage83*>(pkRequest);
        // Without the message's own class there is no kind to read, so such an 83 starts nothing.
        if (!pk83)
            return nullptr;
        iKind = pk83->GetKind();
    }
    for (const RvMessageProcess& kEntry : g_akMessageProcesses) {
        if (kEntry.m_uiCode != pkRequest->GetCode() || kEntry.m_iKind != iKind)
            continue;
        if (RvTask* pkRunning = Manager()->FindTask(kEntry.m_iTypeId)) {
            // Null here says that nothing was started, whereas StartProcess and StartShop return
            // the running task.
            if (kEntry.m_ePolicy == START_UNLESS_RUNS)
                return nullptr;
            if (kEntry.m_ePolicy == START_OR_NOTIFY) {
                RvTaskFactory::NotifyRunning(kEntry.m_iTypeId, pkRunning, pkRequest);
                return pkRunning;
            }
        }
        // Reached when no task of the type runs, or under START_ALWAYS even when one does. For
        // types such as 20 the old process is then ended by the start rule inside RegisterProcess,
        // after the task manager has accepted the new one; if it refuses, the old one runs on.
        return OpenTask(kEntry.m_iTypeId, kEntry.m_pcName, kEntry.m_iRunOrder, pkRequest);
    }
    return nullptr; // not a start message, or an 83 of another kind
}

// May be called again at any time: types that already run are skipped and the missing ones are
// opened.
void RvGameProcManager::StartDefaultProc()
{
    for (const RvDefaultProcess& kEntry : g_akDefaultProcesses) {
        // Testing the registration beforehand keeps OpenTask from writing a log line for each
        // process that has no factory entry.
        if (Manager()->TaskExists(kEntry.m_iTypeId) || !RvTaskFactory::IsRegistered(kEntry.m_iTypeId))
            continue;
        OpenTask(kEntry.m_iTypeId, kEntry.m_pcName, kEntry.m_iRunOrder, nullptr);
    }
}

void RvGameProcManager::EndAllProcesses()
{
    // The types are gathered first because ending a process changes slots, and undoing its rule
    // can even add some, which should not happen during the walk. A type that has already ended
    // when its turn comes just returns false.
    std::vector<int32_t> kTypes;
    for (const auto& kEntry : m_kSlots) {
        if (kEntry.second.m_iSerial != 0)
            kTypes.push_back(kEntry.first);
    }
    for (int32_t iTypeId : kTypes)
        EndProcessByType(iTypeId);
}

// Takes the server's answer to a logout request, marks the logout as finished and makes sure a
// logout task is there to clean up.
void RvGameProcManager::FinishLogout(int32_t iResult)
{
    // Lets one logout through. A negative result, a logout already finished, a missing request
    // task or a mode other than 0 and 1 changes nothing. Mode 0 is a finished logout as well, so
    // the test is for 0 or more: once mode 0 has been stored, a second answer is ignored.
    if (iResult < 0 || m_iFinishedLogout >= 0 || !Manager()->TaskExists(RV_TASK_TYPE_LOGOUT_REQUEST) ||
        (m_iLogoutMode != 0 && m_iLogoutMode != 1))
        return;
    m_iFinishedLogout = m_iLogoutMode;
    NiLogMessage(PROC_LOG_CHANNEL, "RvGameProcManager> logged out (mode %d)\n", m_iFinishedLogout);
    // Mode 2: the logout task asks the server nothing more; what is left to it is its clean-up.
    const RvTaskMessage kRequest(RV_TMES_LOGOUT_DONE, LOGOUT_TASK_CLEAN_UP_ONLY);
    // A logout task that already runs, such as one opened by message 961, is left to do its work.
    // The request is a local, so a new task must take the mode from it while it is being created.
    if (!Manager()->TaskExists(RV_TASK_TYPE_LOGOUT))
        OpenTask(RV_TASK_TYPE_LOGOUT, "Logout", LOGOUT_TASK_RUN_ORDER, &kRequest);
}

// Reports the lost connection to the player; no connection is closed here. The request takes the
// same path as message 846, so a system message that is already open gets a copy posted instead of
// a second window being opened. A null text is replaced by an empty one.
void RvGameProcManager::DisconnectGameServer()
{
    const char* pcText = NiAppFramework::GetMessageText(SERVER_LOST_TEXT);
    const RvProcRequestTextMessage kRequest(RV_INTERFACE_SYSTEM_MSG, TYPE_ID, pcText ? pcText : "", SERVER_LOST_KIND,
                                            0);
    StartProcess(&kRequest);
}
