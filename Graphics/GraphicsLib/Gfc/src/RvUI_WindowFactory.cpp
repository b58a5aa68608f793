// The window id table and the window factory: an id gives a class and the class's constructor argument;
// a class is built once its constructor is registered by name.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstring>
#include <map>
#include <string>

namespace {

struct WindowIdRow
{
    int32_t iFirstId;
    int32_t iLastId;
    const char* pcClass;
    int32_t iFirstArgument; // -1: the default constructor; otherwise the argument of the first id
    int32_t iStep;          // added per id after the first
};

constexpr int32_t NONE = -1;

const WindowIdRow g_akWindowIds[] = {
    {3, 3, "RvUI_Window_BICharacterStatusOfParty", NONE, 0},
    {6, 6, "RvUI_Window_Chat", NONE, 0},
    {7, 7, "RvUI_Window_ChatOption", NONE, 0},
    {8, 8, "RvUI_Window_MainMenu", NONE, 0},
    {9, 9, "RvUI_Window_Radar", NONE, 0},
    {50, 64, "RvUI_Window_IconTable", 0, 0}, // arguments from the icon-table list below
    {65, 65, "RvUI_Window_ItemWarehouseList", NONE, 0},
    {66, 66, "RvUI_Window_PartnerList", 1, 0},
    {100, 102, "RvUI_Window_EditTable", 1, 1},
    {150, 151, "RvUI_Window_CharacterDetail", 1, 1},
    {152, 152, "RvUI_Window_ExpertRankDown", NONE, 0},
    {153, 153, "RvUI_Window_LearnExpert", NONE, 0},
    {154, 154, "RvUI_Window_QuestEpisodeDetail", NONE, 0},
    {200, 200, "RvUI_Window_SpeechBalloon", NONE, 0},
    {201, 201, "RvUI_Window_PartnerList", 0, 0},
    {202, 203, "RvUI_Window_Announce", 1, 1},
    {204, 205, "RvUI_Window_VSubMenu", 1, 1},
    {206, 206, "RvUI_Window_Trade", NONE, 0},
    {207, 208, "RvUI_Window_Response", NONE, 0},
    {209, 209, "RvUI_Window_Option", NONE, 0},
    {210, 215, "RvUI_Window_Announce2", 0, 1},
    {216, 216, "RvUI_Window_AnnounceEP", NONE, 0},
    {217, 217, "RvUI_Window_AnnounceEPComp", NONE, 0},
    {218, 218, "RvUI_Window_AnnounceNPC", NONE, 0},
    {219, 219, "RvUI_Window_AnnounceEPFail", NONE, 0},
    {250, 250, "RvUI_Window_Party", NONE, 0},
    {251, 251, "RvUI_Window_Party_DRuleChange", NONE, 0},
    {252, 252, "RvUI_Window_Friend", NONE, 0},
    {253, 253, "RvUI_Window_Friend_Status", NONE, 0},
    {254, 254, "RvUI_Window_BlackList", NONE, 0},
    {255, 256, "RvUI_Window_Shop", 0, 1},
    {257, 257, "RvUI_Window_Shop_Confirm", NONE, 0},
    {258, 258, "RvUI_Window_Shop_ConfirmStack", NONE, 0},
    {259, 259, "RvUI_Window_Shop_Present", NONE, 0},
    {260, 260, "RvUI_Window_Shop_Fitting", NONE, 0},
    {261, 261, "RvUI_Window_Shop_Inventory", 0, 0},
    {263, 263, "RvUI_CursorManager", NONE, 0},
    {264, 264, "RvUI_Window_Title", NONE, 0},
    {265, 265, "RvUI_Window_TitleLogo", NONE, 0},
    {266, 266, "RvUI_Window_CharaSelect", NONE, 0},
    {267, 267, "RvUI_Window_CharaMake", NONE, 0},
    {268, 268, "RvUI_Window_WorldSelect", NONE, 0},
    {269, 269, "RvUI_Window_Map", NONE, 0},
    {270, 270, "RvUI_Window_Union", NONE, 0},
    {271, 271, "RvUI_Window_Union_Confirm", NONE, 0},
    {272, 272, "RvUI_Window_Union_Preview", NONE, 0},
    {273, 273, "RvUI_Window_Precious", 0, 0},
    {274, 274, "RvUI_Window_Clan", NONE, 0},
    {275, 275, "RvUI_Window_ClanConfirm", NONE, 0},
    {276, 276, "RvUI_Window_ClanConfirmEdit", NONE, 0},
    {277, 277, "RvUI_Window_BankTicket", 0, 0},
    {278, 278, "RvUI_Window_QuestEpisode", NONE, 0},
    {279, 279, "RvUI_Window_QuestEpisode_Detail", NONE, 0},
    {280, 280, "RvUI_Window_Expert_RankDown", NONE, 0},
    {281, 281, "RvUI_Window_Expert_Confirm", NONE, 0},
    {282, 282, "RvUI_Window_Expert_Skill", NONE, 0},
    {283, 283, "RvUI_Window_NewTrade", NONE, 0},
    {284, 284, "RvUI_Window_TradeInventory", NONE, 0},
    {285, 285, "RvUI_Window_RentalInventory", NONE, 0},
    {286, 286, "RvUI_Window_NewTrade_Confirm", NONE, 0},
    {287, 287, "RvUI_Window_Post", NONE, 0},
    {288, 288, "RvUI_Window_Present_Confirm", NONE, 0},
    {289, 289, "RvUI_Window_DevilBank", NONE, 0},
    {290, 290, "RvUI_Window_BankTicket", 1, 0},
    {291, 291, "RvUI_Window_RecieveList", NONE, 0},
    {292, 297, "RvUI_Window_RecieveDetail", 0, 1},
    {298, 298, "RvUI_Window_Comment", NONE, 0},
    {299, 299, "RvUI_Window_PTSearch", NONE, 0},
    {300, 300, "RvUI_Window_PTEntry", NONE, 0},
    {301, 301, "RvUI_Window_PTDetail", NONE, 0},
    {302, 302, "RvUI_Window_TradeSearch", NONE, 0},
    {303, 304, "RvUI_Window_TradeEntry", 0, 1},
    {305, 306, "RvUI_Window_TradeMyEntry", 0, 1},
    {307, 307, "RvUI_Window_TradeDetail", NONE, 0},
    {308, 308, "RvUI_Window_ClanSearch", NONE, 0},
    {309, 310, "RvUI_Window_Bazaar", 0, 1},
    {311, 311, "RvUI_Window_BazaarConfirm", NONE, 0},
    {312, 312, "RvUI_Window_BazaarInventory", NONE, 0},
    {313, 313, "RvUI_Window_BazaarSelect", NONE, 0},
    {314, 314, "RvUI_Window_Warp", NONE, 0},
    {315, 315, "RvUI_Window_Recover", NONE, 0},
    {316, 316, "RvUI_Window_Gacha", NONE, 0},
    {317, 317, "RvUI_Window_Assort", NONE, 0},
    {318, 318, "RvUI_Window_AssortResult", NONE, 0},
    {319, 319, "RvUI_Window_Analyze", NONE, 0},
    {320, 320, "RvUI_Window_PopupMenu", NONE, 0},
    {321, 321, "RvUI_Window_DevilBook", NONE, 0},
    {322, 322, "RvUI_Window_Repair", NONE, 0},
    {323, 323, "RvUI_Window_KeyConfig", NONE, 0},
    {324, 324, "RvUI_Window_Enchant", NONE, 0},
    {325, 325, "RvUI_Window_EnchantInventory", NONE, 0},
    {326, 326, "RvUI_Window_TimeAttack", NONE, 0},
    {327, 327, "RvUI_Window_ItemDetail", NONE, 0},
    {328, 328, "RvUI_Window_ClanEmbEdit", NONE, 0},
    {329, 329, "RvUI_Window_ClanInfo", NONE, 0},
    {330, 330, "RvUI_Window_OpenAll", NONE, 0},
    {331, 331, "RvUI_Window_PromotionCode", NONE, 0},
    {332, 332, "RvUI_Window_TriUnion", NONE, 0},
    {333, 333, "RvUI_Window_TriUnionList", NONE, 0},
    {334, 334, "RvUI_Window_TriUnionReward", NONE, 0},
    {335, 335, "RvUI_Window_TriUnionInventory", NONE, 0},
    {336, 336, "RvUI_Window_TriUnionConfirm", NONE, 0},
    {337, 337, "RvUI_Window_Precious", 1, 0},
    {338, 339, "RvUI_Window_Information", 0, 1},
    {340, 343, "RvUI_Window_Treasure", 0, 1},
    {344, 344, "RvUI_Window_Contract", NONE, 0},
    {345, 345, "RvUI_Window_NewShortcut", NONE, 0},
    {346, 346, "RvUI_Window_NewMenu", NONE, 0},
    {347, 354, "RvUI_Window_SubMenu", 0, 1},
    {355, 355, "RvUI_Window_Collect", NONE, 0},
    {356, 356, "RvUI_Window_Countdown", NONE, 0},
    {357, 357, "RvUI_Window_Tank", NONE, 0},
    {358, 359, "RvUI_Window_Resolut", 0, 1},
    {360, 360, "RvUI_Window_Product", NONE, 0},
    {361, 361, "RvUI_Window_ProductConfirm", NONE, 0},
    {362, 362, "RvUI_Window_Reconst", NONE, 0},
    {363, 363, "RvUI_Window_ReconstConfirm", NONE, 0},
    {364, 364, "RvUI_Window_ProductInventory", NONE, 0},
    {365, 365, "RvUI_Window_LNC", NONE, 0},
    {366, 366, "RvUI_Window_NewExpert", NONE, 0},
    {367, 367, "RvUI_Window_LearnSkill", NONE, 0},
    {368, 368, "RvUI_Window_SkillList", NONE, 0},
    {369, 369, "RvUI_Window_PCDetail", NONE, 0},
    {370, 370, "RvUI_Window_StatusUp", NONE, 0},
    {371, 371, "RvUI_Window_DevilDetail", NONE, 0},
    {372, 372, "RvUI_Window_Ticket_Excng", NONE, 0},
    {373, 373, "RvUI_Window_Ticket_Excng_Confirm", NONE, 0},
    {374, 374, "RvUI_Window_COMP_Shop", NONE, 0},
    {375, 375, "RvUI_Window_FusionGauge", NONE, 0},
    {376, 376, "RvUI_Window_Shop", 2, 0},
    {377, 377, "RvUI_Window_WebSystem", NONE, 0},
    {378, 378, "RvUI_Window_DevilPresent", NONE, 0},
    {384, 384, "RvUI_Window_CharaSelect2", NONE, 0},
    {450, 450, "RvUI_Window_Calculator", 99999, 0},
    {451, 451, "RvUI_Window_YesNo", 1, 0}, // the creation record's first int when one is given
    {452, 452, "RvUI_Window_YesNo_Edit", NONE, 0},
    {453, 453, "RvUI_Window_YesNo_WideVer", 0, 0},
    {454, 454, "RvUI_Window_YesNo_Warp", NONE, 0},
    {455, 456, "RvUI_Window_SystemMsg", 0, 1},
    {457, 457, "RvUI_Window_YesNo_WideVer", 1, 0},
};

// The icon tables of ids 50 to 64 in id order (variant 11 does not occur).
const int32_t g_aiIconTableArguments[15] = {1, 7, 8, 9, 10, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16};

struct ClassEntry
{
    RvUI_InterfaceManager::WindowConstructor pfnConstruct;
    RvUI_InterfaceManager::ControlSetUp pfnSetUp;
};

std::map<std::string, ClassEntry>& Classes()
{
    static std::map<std::string, ClassEntry> s_kClasses;
    return s_kClasses;
}

} // namespace

const char* RvUI_InterfaceManager::GetWindowClassName(int32_t iWindowId, int32_t* piArgument)
{
    if (!IsWindowId(iWindowId))
        return nullptr;
    for (const WindowIdRow& kRow : g_akWindowIds) {
        if (iWindowId < kRow.iFirstId || iWindowId > kRow.iLastId)
            continue;
        if (piArgument) {
            if (kRow.iFirstId == 50)
                *piArgument = g_aiIconTableArguments[iWindowId - 50];
            else if (kRow.iFirstArgument == NONE)
                *piArgument = NONE;
            else
                *piArgument = kRow.iFirstArgument + kRow.iStep * (iWindowId - kRow.iFirstId);
        }
        return kRow.pcClass;
    }
    return nullptr;
}

bool RvUI_InterfaceManager::RegisterWindowClass(const char* pcClassName, WindowConstructor pfnConstruct,
                                                ControlSetUp pfnSetUp)
{
    if (!pcClassName || !pfnConstruct)
        return false;
    Classes()[pcClassName] = ClassEntry{pfnConstruct, pfnSetUp};
    return true;
}

void RvUI_InterfaceManager::UnregisterWindowClass(const char* pcClassName)
{
    if (pcClassName)
        Classes().erase(pcClassName);
}

int32_t RvUI_InterfaceManager::CreateWindow(int32_t iWindowId, const void* pvCreationArg,
                                            const WindowRestoreParam* pkParam, bool bSingleInstance)
{
    if (bSingleInstance) {
        if (const int32_t iExisting = GetWindow(iWindowId))
            return iExisting;
    }
    int32_t iArgument = NONE;
    const char* pcClass = GetWindowClassName(iWindowId, &iArgument);
    if (!pcClass)
        return 0;
    if (iWindowId == 451 && pvCreationArg)
        memcpy(&iArgument, pvCreationArg, sizeof(iArgument));
    auto kFound = Classes().find(pcClass);
    if (kFound == Classes().end())
        return 0; // a class whose feature is not built yet
    GCtrl* pkControl = kFound->second.pfnConstruct(iArgument);
    if (!pkControl)
        return 0;

    int32_t iHandle = 0;
    KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(pkControl);
    if (pkWindow) {
        iHandle = RegisterWindow(pkWindow, iWindowId, pvCreationArg, pkParam, bSingleInstance);
    } else {
        // A plain control (the cursor manager): stacked by the restore parameter only, set up, not placed.
        const int32_t iLayer = pkParam && pkParam->m_kOption.m_iLayer != -1 ? pkParam->m_kOption.m_iLayer : 2;
        iHandle = KvUI_GFCManager::RegisterControl(pkControl, iLayer);
        if (iHandle && kFound->second.pfnSetUp)
            kFound->second.pfnSetUp(pkControl);
        if (iHandle && bSingleInstance && !AddWindowId(iWindowId, iHandle)) {
            KvUI_GFCManager::UnregisterControl(iHandle);
            iHandle = 0;
        }
    }
    pkControl->Release();
    return iHandle;
}
