// The window id table and the window factory: an id gives a class and the class's constructor argument;
// a class is built once its constructor is registered by name.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// Turns a window id into a live control and hands back its handle. The id is matched against a
// static table that yields a class name and an int argument; the name is then looked up in a
// registry of construction callbacks, and the control built there takes the window path or, when
// it is not a window, the plain control path. A class therefore has to be registered before one of
// its ids is requested. Table and registry meet through the class name alone, so the two spellings
// must be identical. Failures found here are reported as handle 0.
struct WindowIdRow
{
    // Both bounds are inclusive, so a row for a single id repeats it. Rows are tried from the top
    // and the first match wins; a row overlapping an earlier one would be hidden for the shared
    // ids.
    int32_t iFirstId;
    int32_t iLastId;
    // Used as the exact, case-sensitive key into the registry. It points at a string literal, so a
    // caller of GetWindowClassName has nothing to free.
    const char* pcClass;
    int32_t iFirstArgument; // -1: the default constructor; otherwise the argument of the first id
    // With a step of 0, a row that spans several ids gives them all the same argument.
    int32_t iStep;          // added per id after the first
};

// Reaches the constructor callback as a plain -1, because CreateWindow passes the argument on
// unchanged; the callback has to take it as the request for default construction. A row therefore
// cannot use -1 as a real first argument.
constexpr int32_t NONE = -1;

// A class may own several rows: RvUI_Window_Shop has one that starts at 0 with step 1 and a later
// one that gives 2. In a stepped row the argument grows with the distance from the first id, so in
// the RvUI_Window_EditTable row, which starts at 1, the id two past the first gets 1 + 1 * 2 = 3.
// A new window id needs a row here, or CreateWindow returns 0 for it.
const WindowIdRow g_akWindowIds[] = {
    {RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY, RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY,
     "RvUI_Window_BICharacterStatusOfParty", NONE, 0},
    {RV_WINDOW_CHAT, RV_WINDOW_CHAT, "RvUI_Window_Chat", NONE, 0},
    {RV_WINDOW_CHAT_OPTION, RV_WINDOW_CHAT_OPTION, "RvUI_Window_ChatOption", NONE, 0},
    {RV_WINDOW_MAIN_MENU, RV_WINDOW_MAIN_MENU, "RvUI_Window_MainMenu", NONE, 0},
    {RV_WINDOW_RADAR, RV_WINDOW_RADAR, "RvUI_Window_Radar", NONE, 0},
    // The icon tables take their arguments from the icon-table list below.
    {RV_WINDOW_ICON_TABLE_1, RV_WINDOW_ICON_TABLE_16, "RvUI_Window_IconTable", 0, 0},
    {RV_WINDOW_ITEM_WAREHOUSE_LIST, RV_WINDOW_ITEM_WAREHOUSE_LIST, "RvUI_Window_ItemWarehouseList", NONE, 0},
    {RV_WINDOW_PARTNER_LIST_1, RV_WINDOW_PARTNER_LIST_1, "RvUI_Window_PartnerList", 1, 0},
    {RV_WINDOW_EDIT_TABLE_1, RV_WINDOW_EDIT_TABLE_3, "RvUI_Window_EditTable", 1, 1},
    {RV_WINDOW_CHARACTER_DETAIL_1, RV_WINDOW_CHARACTER_DETAIL_2, "RvUI_Window_CharacterDetail", 1, 1},
    {RV_WINDOW_EXPERT_RANK_DOWN_152, RV_WINDOW_EXPERT_RANK_DOWN_152, "RvUI_Window_ExpertRankDown", NONE, 0},
    {RV_WINDOW_LEARN_EXPERT, RV_WINDOW_LEARN_EXPERT, "RvUI_Window_LearnExpert", NONE, 0},
    {RV_WINDOW_QUEST_EPISODE_DETAIL_154, RV_WINDOW_QUEST_EPISODE_DETAIL_154, "RvUI_Window_QuestEpisodeDetail", NONE, 0},
    {RV_WINDOW_SPEECH_BALLOON, RV_WINDOW_SPEECH_BALLOON, "RvUI_Window_SpeechBalloon", NONE, 0},
    {RV_WINDOW_PARTNER_LIST_0, RV_WINDOW_PARTNER_LIST_0, "RvUI_Window_PartnerList", 0, 0},
    {RV_WINDOW_ANNOUNCE_1, RV_WINDOW_ANNOUNCE_2, "RvUI_Window_Announce", 1, 1},
    {RV_WINDOW_V_SUB_MENU_1, RV_WINDOW_V_SUB_MENU_2, "RvUI_Window_VSubMenu", 1, 1},
    {RV_WINDOW_TRADE, RV_WINDOW_TRADE, "RvUI_Window_Trade", NONE, 0},
    {RV_WINDOW_RESPONSE_0, RV_WINDOW_RESPONSE_1, "RvUI_Window_Response", NONE, 0},
    {RV_WINDOW_OPTION, RV_WINDOW_OPTION, "RvUI_Window_Option", NONE, 0},
    {RV_WINDOW_ANNOUNCE2_0, RV_WINDOW_ANNOUNCE2_5, "RvUI_Window_Announce2", 0, 1},
    {RV_WINDOW_ANNOUNCE_EP, RV_WINDOW_ANNOUNCE_EP, "RvUI_Window_AnnounceEP", NONE, 0},
    {RV_WINDOW_ANNOUNCE_EP_COMP, RV_WINDOW_ANNOUNCE_EP_COMP, "RvUI_Window_AnnounceEPComp", NONE, 0},
    {RV_WINDOW_ANNOUNCE_NPC, RV_WINDOW_ANNOUNCE_NPC, "RvUI_Window_AnnounceNPC", NONE, 0},
    {RV_WINDOW_ANNOUNCE_EP_FAIL, RV_WINDOW_ANNOUNCE_EP_FAIL, "RvUI_Window_AnnounceEPFail", NONE, 0},
    {RV_WINDOW_PARTY, RV_WINDOW_PARTY, "RvUI_Window_Party", NONE, 0},
    {RV_WINDOW_PARTY_D_RULE_CHANGE, RV_WINDOW_PARTY_D_RULE_CHANGE, "RvUI_Window_Party_DRuleChange", NONE, 0},
    {RV_WINDOW_FRIEND, RV_WINDOW_FRIEND, "RvUI_Window_Friend", NONE, 0},
    {RV_WINDOW_FRIEND_STATUS, RV_WINDOW_FRIEND_STATUS, "RvUI_Window_Friend_Status", NONE, 0},
    {RV_WINDOW_BLACK_LIST, RV_WINDOW_BLACK_LIST, "RvUI_Window_BlackList", NONE, 0},
    {RV_WINDOW_SHOP_0, RV_WINDOW_SHOP_1, "RvUI_Window_Shop", 0, 1},
    {RV_WINDOW_SHOP_CONFIRM, RV_WINDOW_SHOP_CONFIRM, "RvUI_Window_Shop_Confirm", NONE, 0},
    {RV_WINDOW_SHOP_CONFIRM_STACK, RV_WINDOW_SHOP_CONFIRM_STACK, "RvUI_Window_Shop_ConfirmStack", NONE, 0},
    {RV_WINDOW_SHOP_PRESENT, RV_WINDOW_SHOP_PRESENT, "RvUI_Window_Shop_Present", NONE, 0},
    {RV_WINDOW_SHOP_FITTING, RV_WINDOW_SHOP_FITTING, "RvUI_Window_Shop_Fitting", NONE, 0},
    {RV_WINDOW_SHOP_INVENTORY, RV_WINDOW_SHOP_INVENTORY, "RvUI_Window_Shop_Inventory", 0, 0},
    {RV_WINDOW_CURSOR_MANAGER, RV_WINDOW_CURSOR_MANAGER, "RvUI_CursorManager", NONE, 0},
    {RV_WINDOW_TITLE, RV_WINDOW_TITLE, "RvUI_Window_Title", NONE, 0},
    {RV_WINDOW_TITLE_LOGO, RV_WINDOW_TITLE_LOGO, "RvUI_Window_TitleLogo", NONE, 0},
    {RV_WINDOW_CHARA_SELECT, RV_WINDOW_CHARA_SELECT, "RvUI_Window_CharaSelect", NONE, 0},
    {RV_WINDOW_CHARA_MAKE, RV_WINDOW_CHARA_MAKE, "RvUI_Window_CharaMake", NONE, 0},
    {RV_WINDOW_WORLD_SELECT, RV_WINDOW_WORLD_SELECT, "RvUI_Window_WorldSelect", NONE, 0},
    {RV_WINDOW_MAP, RV_WINDOW_MAP, "RvUI_Window_Map", NONE, 0},
    {RV_WINDOW_UNION, RV_WINDOW_UNION, "RvUI_Window_Union", NONE, 0},
    {RV_WINDOW_UNION_CONFIRM, RV_WINDOW_UNION_CONFIRM, "RvUI_Window_Union_Confirm", NONE, 0},
    {RV_WINDOW_UNION_PREVIEW, RV_WINDOW_UNION_PREVIEW, "RvUI_Window_Union_Preview", NONE, 0},
    {RV_WINDOW_PRECIOUS_0, RV_WINDOW_PRECIOUS_0, "RvUI_Window_Precious", 0, 0},
    {RV_WINDOW_CLAN, RV_WINDOW_CLAN, "RvUI_Window_Clan", NONE, 0},
    {RV_WINDOW_CLAN_CONFIRM, RV_WINDOW_CLAN_CONFIRM, "RvUI_Window_ClanConfirm", NONE, 0},
    {RV_WINDOW_CLAN_CONFIRM_EDIT, RV_WINDOW_CLAN_CONFIRM_EDIT, "RvUI_Window_ClanConfirmEdit", NONE, 0},
    {RV_WINDOW_BANK_TICKET_0, RV_WINDOW_BANK_TICKET_0, "RvUI_Window_BankTicket", 0, 0},
    {RV_WINDOW_QUEST_EPISODE, RV_WINDOW_QUEST_EPISODE, "RvUI_Window_QuestEpisode", NONE, 0},
    {RV_WINDOW_QUEST_EPISODE_DETAIL, RV_WINDOW_QUEST_EPISODE_DETAIL, "RvUI_Window_QuestEpisode_Detail", NONE, 0},
    {RV_WINDOW_EXPERT_RANK_DOWN, RV_WINDOW_EXPERT_RANK_DOWN, "RvUI_Window_Expert_RankDown", NONE, 0},
    {RV_WINDOW_EXPERT_CONFIRM, RV_WINDOW_EXPERT_CONFIRM, "RvUI_Window_Expert_Confirm", NONE, 0},
    {RV_WINDOW_EXPERT_SKILL, RV_WINDOW_EXPERT_SKILL, "RvUI_Window_Expert_Skill", NONE, 0},
    {RV_WINDOW_NEW_TRADE, RV_WINDOW_NEW_TRADE, "RvUI_Window_NewTrade", NONE, 0},
    {RV_WINDOW_TRADE_INVENTORY, RV_WINDOW_TRADE_INVENTORY, "RvUI_Window_TradeInventory", NONE, 0},
    {RV_WINDOW_RENTAL_INVENTORY, RV_WINDOW_RENTAL_INVENTORY, "RvUI_Window_RentalInventory", NONE, 0},
    {RV_WINDOW_NEW_TRADE_CONFIRM, RV_WINDOW_NEW_TRADE_CONFIRM, "RvUI_Window_NewTrade_Confirm", NONE, 0},
    {RV_WINDOW_POST, RV_WINDOW_POST, "RvUI_Window_Post", NONE, 0},
    {RV_WINDOW_PRESENT_CONFIRM, RV_WINDOW_PRESENT_CONFIRM, "RvUI_Window_Present_Confirm", NONE, 0},
    {RV_WINDOW_DEVIL_BANK, RV_WINDOW_DEVIL_BANK, "RvUI_Window_DevilBank", NONE, 0},
    {RV_WINDOW_BANK_TICKET_1, RV_WINDOW_BANK_TICKET_1, "RvUI_Window_BankTicket", 1, 0},
    {RV_WINDOW_RECIEVE_LIST, RV_WINDOW_RECIEVE_LIST, "RvUI_Window_RecieveList", NONE, 0},
    {RV_WINDOW_RECIEVE_DETAIL_0, RV_WINDOW_RECIEVE_DETAIL_5, "RvUI_Window_RecieveDetail", 0, 1},
    {RV_WINDOW_COMMENT, RV_WINDOW_COMMENT, "RvUI_Window_Comment", NONE, 0},
    {RV_WINDOW_PT_SEARCH, RV_WINDOW_PT_SEARCH, "RvUI_Window_PTSearch", NONE, 0},
    {RV_WINDOW_PT_ENTRY, RV_WINDOW_PT_ENTRY, "RvUI_Window_PTEntry", NONE, 0},
    {RV_WINDOW_PT_DETAIL, RV_WINDOW_PT_DETAIL, "RvUI_Window_PTDetail", NONE, 0},
    {RV_WINDOW_TRADE_SEARCH, RV_WINDOW_TRADE_SEARCH, "RvUI_Window_TradeSearch", NONE, 0},
    {RV_WINDOW_TRADE_ENTRY_0, RV_WINDOW_TRADE_ENTRY_1, "RvUI_Window_TradeEntry", 0, 1},
    {RV_WINDOW_TRADE_MY_ENTRY_0, RV_WINDOW_TRADE_MY_ENTRY_1, "RvUI_Window_TradeMyEntry", 0, 1},
    {RV_WINDOW_TRADE_DETAIL, RV_WINDOW_TRADE_DETAIL, "RvUI_Window_TradeDetail", NONE, 0},
    {RV_WINDOW_CLAN_SEARCH, RV_WINDOW_CLAN_SEARCH, "RvUI_Window_ClanSearch", NONE, 0},
    {RV_WINDOW_BAZAAR_0, RV_WINDOW_BAZAAR_1, "RvUI_Window_Bazaar", 0, 1},
    {RV_WINDOW_BAZAAR_CONFIRM, RV_WINDOW_BAZAAR_CONFIRM, "RvUI_Window_BazaarConfirm", NONE, 0},
    {RV_WINDOW_BAZAAR_INVENTORY, RV_WINDOW_BAZAAR_INVENTORY, "RvUI_Window_BazaarInventory", NONE, 0},
    {RV_WINDOW_BAZAAR_SELECT, RV_WINDOW_BAZAAR_SELECT, "RvUI_Window_BazaarSelect", NONE, 0},
    {RV_WINDOW_WARP, RV_WINDOW_WARP, "RvUI_Window_Warp", NONE, 0},
    {RV_WINDOW_RECOVER, RV_WINDOW_RECOVER, "RvUI_Window_Recover", NONE, 0},
    {RV_WINDOW_GACHA, RV_WINDOW_GACHA, "RvUI_Window_Gacha", NONE, 0},
    {RV_WINDOW_ASSORT, RV_WINDOW_ASSORT, "RvUI_Window_Assort", NONE, 0},
    {RV_WINDOW_ASSORT_RESULT, RV_WINDOW_ASSORT_RESULT, "RvUI_Window_AssortResult", NONE, 0},
    {RV_WINDOW_ANALYZE, RV_WINDOW_ANALYZE, "RvUI_Window_Analyze", NONE, 0},
    {RV_WINDOW_POPUP_MENU, RV_WINDOW_POPUP_MENU, "RvUI_Window_PopupMenu", NONE, 0},
    {RV_WINDOW_DEVIL_BOOK, RV_WINDOW_DEVIL_BOOK, "RvUI_Window_DevilBook", NONE, 0},
    {RV_WINDOW_REPAIR, RV_WINDOW_REPAIR, "RvUI_Window_Repair", NONE, 0},
    {RV_WINDOW_KEY_CONFIG, RV_WINDOW_KEY_CONFIG, "RvUI_Window_KeyConfig", NONE, 0},
    {RV_WINDOW_ENCHANT, RV_WINDOW_ENCHANT, "RvUI_Window_Enchant", NONE, 0},
    {RV_WINDOW_ENCHANT_INVENTORY, RV_WINDOW_ENCHANT_INVENTORY, "RvUI_Window_EnchantInventory", NONE, 0},
    {RV_WINDOW_TIME_ATTACK, RV_WINDOW_TIME_ATTACK, "RvUI_Window_TimeAttack", NONE, 0},
    {RV_WINDOW_ITEM_DETAIL, RV_WINDOW_ITEM_DETAIL, "RvUI_Window_ItemDetail", NONE, 0},
    {RV_WINDOW_CLAN_EMB_EDIT, RV_WINDOW_CLAN_EMB_EDIT, "RvUI_Window_ClanEmbEdit", NONE, 0},
    {RV_WINDOW_CLAN_INFO, RV_WINDOW_CLAN_INFO, "RvUI_Window_ClanInfo", NONE, 0},
    {RV_WINDOW_OPEN_ALL, RV_WINDOW_OPEN_ALL, "RvUI_Window_OpenAll", NONE, 0},
    {RV_WINDOW_PROMOTION_CODE, RV_WINDOW_PROMOTION_CODE, "RvUI_Window_PromotionCode", NONE, 0},
    {RV_WINDOW_TRI_UNION, RV_WINDOW_TRI_UNION, "RvUI_Window_TriUnion", NONE, 0},
    {RV_WINDOW_TRI_UNION_LIST, RV_WINDOW_TRI_UNION_LIST, "RvUI_Window_TriUnionList", NONE, 0},
    {RV_WINDOW_TRI_UNION_REWARD, RV_WINDOW_TRI_UNION_REWARD, "RvUI_Window_TriUnionReward", NONE, 0},
    {RV_WINDOW_TRI_UNION_INVENTORY, RV_WINDOW_TRI_UNION_INVENTORY, "RvUI_Window_TriUnionInventory", NONE, 0},
    {RV_WINDOW_TRI_UNION_CONFIRM, RV_WINDOW_TRI_UNION_CONFIRM, "RvUI_Window_TriUnionConfirm", NONE, 0},
    {RV_WINDOW_PRECIOUS_1, RV_WINDOW_PRECIOUS_1, "RvUI_Window_Precious", 1, 0},
    {RV_WINDOW_INFORMATION_0, RV_WINDOW_INFORMATION_1, "RvUI_Window_Information", 0, 1},
    {RV_WINDOW_TREASURE_0, RV_WINDOW_TREASURE_3, "RvUI_Window_Treasure", 0, 1},
    {RV_WINDOW_CONTRACT, RV_WINDOW_CONTRACT, "RvUI_Window_Contract", NONE, 0},
    {RV_WINDOW_NEW_SHORTCUT, RV_WINDOW_NEW_SHORTCUT, "RvUI_Window_NewShortcut", NONE, 0},
    {RV_WINDOW_NEW_MENU, RV_WINDOW_NEW_MENU, "RvUI_Window_NewMenu", NONE, 0},
    {RV_WINDOW_SUB_MENU_0, RV_WINDOW_SUB_MENU_7, "RvUI_Window_SubMenu", 0, 1},
    {RV_WINDOW_COLLECT, RV_WINDOW_COLLECT, "RvUI_Window_Collect", NONE, 0},
    {RV_WINDOW_COUNTDOWN, RV_WINDOW_COUNTDOWN, "RvUI_Window_Countdown", NONE, 0},
    {RV_WINDOW_TANK, RV_WINDOW_TANK, "RvUI_Window_Tank", NONE, 0},
    {RV_WINDOW_RESOLUT_0, RV_WINDOW_RESOLUT_1, "RvUI_Window_Resolut", 0, 1},
    {RV_WINDOW_PRODUCT, RV_WINDOW_PRODUCT, "RvUI_Window_Product", NONE, 0},
    {RV_WINDOW_PRODUCT_CONFIRM, RV_WINDOW_PRODUCT_CONFIRM, "RvUI_Window_ProductConfirm", NONE, 0},
    {RV_WINDOW_RECONST, RV_WINDOW_RECONST, "RvUI_Window_Reconst", NONE, 0},
    {RV_WINDOW_RECONST_CONFIRM, RV_WINDOW_RECONST_CONFIRM, "RvUI_Window_ReconstConfirm", NONE, 0},
    {RV_WINDOW_PRODUCT_INVENTORY, RV_WINDOW_PRODUCT_INVENTORY, "RvUI_Window_ProductInventory", NONE, 0},
    {RV_WINDOW_LNC, RV_WINDOW_LNC, "RvUI_Window_LNC", NONE, 0},
    {RV_WINDOW_NEW_EXPERT, RV_WINDOW_NEW_EXPERT, "RvUI_Window_NewExpert", NONE, 0},
    {RV_WINDOW_LEARN_SKILL, RV_WINDOW_LEARN_SKILL, "RvUI_Window_LearnSkill", NONE, 0},
    {RV_WINDOW_SKILL_LIST, RV_WINDOW_SKILL_LIST, "RvUI_Window_SkillList", NONE, 0},
    {RV_WINDOW_PC_DETAIL, RV_WINDOW_PC_DETAIL, "RvUI_Window_PCDetail", NONE, 0},
    {RV_WINDOW_STATUS_UP, RV_WINDOW_STATUS_UP, "RvUI_Window_StatusUp", NONE, 0},
    {RV_WINDOW_DEVIL_DETAIL, RV_WINDOW_DEVIL_DETAIL, "RvUI_Window_DevilDetail", NONE, 0},
    {RV_WINDOW_TICKET_EXCNG, RV_WINDOW_TICKET_EXCNG, "RvUI_Window_Ticket_Excng", NONE, 0},
    {RV_WINDOW_TICKET_EXCNG_CONFIRM, RV_WINDOW_TICKET_EXCNG_CONFIRM, "RvUI_Window_Ticket_Excng_Confirm", NONE, 0},
    {RV_WINDOW_COMP_SHOP, RV_WINDOW_COMP_SHOP, "RvUI_Window_COMP_Shop", NONE, 0},
    {RV_WINDOW_FUSION_GAUGE, RV_WINDOW_FUSION_GAUGE, "RvUI_Window_FusionGauge", NONE, 0},
    {RV_WINDOW_SHOP_2, RV_WINDOW_SHOP_2, "RvUI_Window_Shop", 2, 0},
    {RV_WINDOW_WEB_SYSTEM, RV_WINDOW_WEB_SYSTEM, "RvUI_Window_WebSystem", NONE, 0},
    {RV_WINDOW_DEVIL_PRESENT, RV_WINDOW_DEVIL_PRESENT, "RvUI_Window_DevilPresent", NONE, 0},
    {RV_WINDOW_CHARA_SELECT2, RV_WINDOW_CHARA_SELECT2, "RvUI_Window_CharaSelect2", NONE, 0},
    {RV_WINDOW_CALCULATOR, RV_WINDOW_CALCULATOR, "RvUI_Window_Calculator", 99999, 0},
    // The yes/no window takes the creation record's first int when one is given.
    {RV_WINDOW_YES_NO, RV_WINDOW_YES_NO, "RvUI_Window_YesNo", 1, 0},
    {RV_WINDOW_YES_NO_EDIT, RV_WINDOW_YES_NO_EDIT, "RvUI_Window_YesNo_Edit", NONE, 0},
    {RV_WINDOW_YES_NO_WIDE_VER_0, RV_WINDOW_YES_NO_WIDE_VER_0, "RvUI_Window_YesNo_WideVer", 0, 0},
    {RV_WINDOW_YES_NO_WARP, RV_WINDOW_YES_NO_WARP, "RvUI_Window_YesNo_Warp", NONE, 0},
    {RV_WINDOW_SYSTEM_MSG_0, RV_WINDOW_SYSTEM_MSG_1, "RvUI_Window_SystemMsg", 0, 1},
    {RV_WINDOW_YES_NO_WIDE_VER_1, RV_WINDOW_YES_NO_WIDE_VER_1, "RvUI_Window_YesNo_WideVer", 1, 0},
};

// The icon tables of ids 50 to 64 in id order (variant 11 does not occur).
const int32_t g_aiIconTableArguments[15] = {1, 7, 8, 9, 10, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16};

// What the registry keeps for each class name. The constructor is required, while the set-up
// callback may be null and has to be tested before a call.
struct ClassEntry
{
    // Gets the argument from the id table and returns a control whose reference CreateWindow
    // releases, or null to refuse.
    RvUI_InterfaceManager::WindowConstructor pfnConstruct;
    // Called in this file for plain controls alone, once the control has its handle.
    RvUI_InterfaceManager::ControlSetUp pfnSetUp;
};

std::map<std::string, ClassEntry>& Classes()
{
    // A function-local static is constructed on the first call, so classes can register from
    // static initialisers in other sources whatever order those run in. A map at namespace scope
    // might not be constructed yet at that point.
    static std::map<std::string, ClassEntry> s_kClasses;
    return s_kClasses;
}

} // namespace

// Walks the id table and returns the class name, or null for an id that is not a window id or has
// no row. On null *piArgument is not written, so it must not be relied on then.
const char* RvUI_InterfaceManager::GetWindowClassName(int32_t iWindowId, int32_t* piArgument)
{
    if (!IsWindowId(iWindowId))
        return nullptr;
    for (const WindowIdRow& kRow : g_akWindowIds) {
        if (iWindowId < kRow.iFirstId || iWindowId > kRow.iLastId)
            continue;
        // The argument is optional: a caller that wants just the class name passes null.
        if (piArgument) {
            // This test has to come before the general formula, because the icon tables' arguments
            // follow no fixed step and the two zeros in their row are mere fillers. The offset
            // from the first id selects the entry: offset 0 gives 1, offset 1 gives 7 and offset
            // 10 gives 12. The index is bounded by the row's id range alone, so the row and the
            // 15-entry list must be extended together.
            if (kRow.iFirstId == RV_WINDOW_ICON_TABLE_1)
                *piArgument = g_aiIconTableArguments[iWindowId - RV_WINDOW_ICON_TABLE_1];
            else if (kRow.iFirstArgument == NONE)
                *piArgument = NONE;
            else
                *piArgument = kRow.iFirstArgument + kRow.iStep * (iWindowId - kRow.iFirstId);
        }
        return kRow.pcClass;
    }
    // A valid window id without a row ends up here, and CreateWindow treats it like an invalid
    // one.
    return nullptr;
}

// Adds a class to the registry, or replaces the callbacks already held under that name. The name
// is copied into the map's key, so the caller's string need not outlive the call.
bool RvUI_InterfaceManager::RegisterWindowClass(const char* pcClassName, WindowConstructor pfnConstruct,
                                                ControlSetUp pfnSetUp)
{
    // A null name cannot become a std::string key, and CreateWindow calls the constructor without
    // testing it again.
    if (!pcClassName || !pfnConstruct)
        return false;
    Classes()[pcClassName] = ClassEntry{pfnConstruct, pfnSetUp};
    return true;
}

// Takes the class out for later CreateWindow calls; a null or unknown name is ignored.
void RvUI_InterfaceManager::UnregisterWindowClass(const char* pcClassName)
{
    if (pcClassName)
        Classes().erase(pcClassName);
}

// Builds the control, registers it and returns its handle. The id and the class are resolved
// before anything is constructed, so the early exits have nothing to release.
int32_t RvUI_InterfaceManager::CreateWindow(int32_t iWindowId, const void* pvCreationArg,
                                            const WindowRestoreParam* pkParam, bool bSingleInstance)
{
    // For a single-instance request an open window answers at once, and pvCreationArg and pkParam
    // are then ignored. Without the flag the lookup is skipped and a further control of the same
    // id can be built.
    if (bSingleInstance) {
        if (const int32_t iExisting = GetWindow(iWindowId))
            return iExisting;
    }
    int32_t iArgument = NONE;
    const char* pcClass = GetWindowClassName(iWindowId, &iArgument);
    if (!pcClass)
        return 0;
    // Replaces the table's default of 1 for this one id. The caller's record must hold at least
    // four bytes; they are copied with memcpy because a void pointer promises neither type nor
    // alignment. A record that starts with 3 makes the constructor argument 3.
    if (iWindowId == RV_WINDOW_YES_NO && pvCreationArg)
        memcpy(&iArgument, pvCreationArg, sizeof(iArgument));
    // Uses find and not operator[], which would insert an entry with null callbacks for an unknown
    // name and so defeat the test that follows.
    auto kFound = Classes().find(pcClass);
    if (kFound == Classes().end())
        return 0; // a class whose feature is not built yet
    // From here on this function holds a reference to the control, so a return added between the
    // null test and the Release at the end would leak it.
    GCtrl* pkControl = kFound->second.pfnConstruct(iArgument);
    if (!pkControl)
        return 0;

    int32_t iHandle = 0;
    // A null result is no error; it marks a control that is not a KvUI_WindowCtrl and sends it
    // down the plain path.
    KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(pkControl);
    if (pkWindow) {
        // The window path hands over the creation record, the restore parameter and the
        // single-instance flag, so no id bookkeeping for windows is done here.
        iHandle = RegisterWindow(pkWindow, iWindowId, pvCreationArg, pkParam, bSingleInstance);
    } else {
        // A plain control (the cursor manager): stacked by the restore parameter only, set up, not placed.
        const int32_t iLayer = pkParam && pkParam->m_kOption.m_iLayer != -1 ? pkParam->m_kOption.m_iLayer : 2;
        // The layer is 2 when pkParam is null or its layer is -1. A given layer of 0 is kept,
        // since -1 alone stands for unset.
        iHandle = KvUI_GFCManager::RegisterControl(pkControl, iLayer);
        // Set-up waits for a handle, so a control that was refused registration is not set up.
        if (iHandle && kFound->second.pfnSetUp)
            kFound->second.pfnSetUp(pkControl);
        // A single-instance control also needs an id entry. If that cannot be added, the
        // registration is undone; otherwise a registered control would remain although the caller
        // is told 0. The order of the tests keeps AddWindowId from running without a handle.
        if (iHandle && bSingleInstance && !AddWindowId(iWindowId, iHandle)) {
            KvUI_GFCManager::UnregisterControl(iHandle);
            iHandle = 0;
        }
    }
    // Gives up the reference from construction on success and failure alike. pkControl must not be
    // used after this; callers reach a registered control through its handle.
    pkControl->Release();
    return iHandle;
}
