#include "client/game/RvInterfaceTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceChatTask.h"
#include "client/game/RvInterfaceEvents.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvSkipNonvisualTask.h"

#include <climits>
#include <vector>

namespace {

constexpr int32_t SUB_MIN = GCD::SUB_MINIMIZE;
constexpr int32_t SUB_MAX = GCD::SUB_MAXIMIZE;
constexpr int32_t SUB_CLOSE = GCD::SUB_CLOSE;
constexpr int32_t ANY_SUB = INT32_MIN;
constexpr int32_t ANY_WINDOW = -1;
constexpr int32_t SHORTCUT_WINDOW = 345;

// What one notification carries, by the names of the routing rows.
struct Fields
{
    int32_t H = 0, M = -1, S = 0, SB = -1, X3 = -1, X4 = -1;
    int32_t B = 0, A = 0, D = 0, H2 = 0, S2 = 0, M2 = -1, X4T = -1, T = 0;
    int32_t C = 0, V = 0, F = 0, K = 0, N = 0;
    GCD kSource;
    GCD kTarget;
};

enum Source
{
    CONST,
    F_H,
    F_M,
    F_S,
    F_SB,
    F_X3,
    F_A,
    F_B,
    F_C,
    F_V,
    F_F,
    F_M10S,
};

struct Arg
{
    Source eSource;
    int32_t iValue;
    Arg(Source e) : eSource(e), iValue(0) {}
    Arg(int32_t i) : eSource(CONST), iValue(i) {}
    int32_t Of(const Fields& k) const
    {
        switch (eSource) {
        case F_H:
            return k.H;
        case F_M:
            return k.M;
        case F_S:
            return k.S;
        case F_SB:
            return k.SB;
        case F_X3:
            return k.X3;
        case F_A:
            return k.A;
        case F_B:
            return k.B;
        case F_C:
            return k.C;
        case F_V:
            return k.V;
        case F_F:
            return k.F;
        case F_M10S:
            return k.M + 10 * k.S;
        case CONST:
            break;
        }
        return iValue;
    }
};

enum PostKind
{
    PLAIN,
    ICON956,
    BUTTON957,
    GENERIC,
    TWO_INT,
    THREE_INT,
};

// The generic message's forms: which words it fills besides the parameters.
enum Form
{
    G1 = 1,
    G2,
    G3,
    G4,
    G5,
    G6,
    G7
};

struct Post
{
    PostKind eKind;
    uint32_t uiCode;
    std::vector<Arg> kArgs;
    int32_t iType;
};

Post P(uint32_t uiCode, Arg kP1, Arg kP2, int32_t iType)
{
    return {PLAIN, uiCode, {kP1, kP2}, iType};
}
Post Icon(int32_t iType)
{
    return {ICON956, RvTaskMessage956::CODE, {}, iType};
}
Post Button(Arg kSubIndex, int32_t iType)
{
    return {BUTTON957, RvTaskMessage957::CODE, {F_H, F_S, F_M, kSubIndex}, iType};
}
Post Generic(uint32_t uiCode, Form eForm, int32_t iType)
{
    return {GENERIC, uiCode, {static_cast<int32_t>(eForm)}, iType};
}
Post TwoInt(uint32_t uiCode, Arg kP1, Arg kP2, Arg kWord, Arg kFlag, int32_t iType)
{
    return {TWO_INT, uiCode, {kP1, kP2, kWord, kFlag}, iType};
}
Post ThreeInt(uint32_t uiCode, Arg kP1, Arg kP2, Arg kW1, Arg kW2, Arg kW3, int32_t iType)
{
    return {THREE_INT, uiCode, {kP1, kP2, kW1, kW2, kW3}, iType};
}

// Conditions of a row, all of which must hold.
enum Require : uint32_t
{
    NONE = 0,
    B0 = 0x1,         // left mouse button
    C1 = 0x2,         // close part, action 1
    C4 = 0x4,         // close part, action 4
    A1 = 0x8,         // action 1
    NOT_CLOSE = 0x10, // not the close part
    NOT_MIN = 0x20,   // not the minimise part
    NOT_MAX = 0x40,   // not the maximise part
    C3 = 0x80,        // click kind 3
    K3N4 = 0x100,     // state change to closed
    K3N1 = 0x200,     // state change to normal
    K1 = 0x400,       // a passed-on message
    NCM = NOT_CLOSE | NOT_MIN,
};

struct Row
{
    std::vector<int32_t> kWindows;
    uint32_t uiRequire;
    std::vector<Post> kPosts;
    int32_t iSub = ANY_SUB; // the sub id the row needs
    int32_t iNeedTask = 0;  // above 0: a task of that type must exist; below 0: must not
};

bool Holds(const Row& kRow, const Fields& k)
{
    const uint32_t r = kRow.uiRequire;
    if ((r & B0) && k.B != 0)
        return false;
    if ((r & C1) && !(k.S == SUB_CLOSE && k.A == 1))
        return false;
    if ((r & C4) && !(k.S == SUB_CLOSE && k.A == 4))
        return false;
    if ((r & A1) && k.A != 1)
        return false;
    if ((r & NOT_CLOSE) && k.S == SUB_CLOSE)
        return false;
    if ((r & NOT_MIN) && k.S == SUB_MIN)
        return false;
    if ((r & NOT_MAX) && k.S == SUB_MAX)
        return false;
    if ((r & C3) && k.C != 3)
        return false;
    if ((r & K3N4) && !(k.K == 3 && k.N == 4))
        return false;
    if ((r & K3N1) && !(k.K == 3 && k.N == 1))
        return false;
    if ((r & K1) && k.K != 1)
        return false;
    if (kRow.iSub != ANY_SUB && k.S != kRow.iSub)
        return false;
    if (kRow.iNeedTask != 0) {
        RvTaskManager* pkManager = RvTaskManager::GetInstance();
        const int32_t iType = kRow.iNeedTask > 0 ? kRow.iNeedTask : -kRow.iNeedTask;
        const bool bExists = pkManager && pkManager->FindTask(iType) != nullptr;
        if (bExists != (kRow.iNeedTask > 0))
            return false;
    }
    return true;
}

Row WithSub(Row kRow, int32_t iSub)
{
    kRow.iSub = iSub;
    return kRow;
}

Row WithTask(Row kRow, int32_t iTask)
{
    kRow.iNeedTask = iTask;
    return kRow;
}

void Send(RvTaskMessage* pkMessage, int32_t iType)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (!pkManager) {
        delete pkMessage;
        return;
    }
    pkManager->PostMessageToType(pkMessage, iType);
}

RvTaskMessage* MakeGeneric(const Post& kPost, const Fields& k)
{
    const Form eForm = static_cast<Form>(kPost.kArgs[0].iValue);
    int32_t aiWords[RvGenericEventMessage::WORD_COUNT] = {};
    using W = RvGenericEventMessage;
    if (eForm == G7) {
        aiWords[W::MAIN_INDEX] = k.M;
        aiWords[W::SUB_ID] = k.S;
        aiWords[W::WORD4] = k.X4;
    } else {
        aiWords[W::WINDOW_HANDLE] = k.H;
        aiWords[W::MAIN_INDEX] = k.M;
        aiWords[W::TARGET_ICON_WINDOW_HANDLE] = k.H2;
        aiWords[W::TARGET_ICON_MAIN_INDEX] = k.M2;
        aiWords[W::TARGET_WINDOW_HANDLE] = k.T;
        if (eForm == G2 || eForm == G3 || eForm == G5) {
            aiWords[W::SUB_ID] = k.S;
            aiWords[W::WORD3] = k.X3;
        }
        if (eForm == G5)
            aiWords[W::WORD4] = k.X4;
        if (eForm == G3 || eForm == G4)
            aiWords[W::TARGET_ICON_SUB_ID] = k.S2;
        if (eForm == G4 || eForm == G6)
            aiWords[W::TARGET_ICON_WORD4] = k.X4T;
    }
    return new RvGenericEventMessage(kPost.uiCode, eForm == G5 ? k.B : k.D, k.A, aiWords);
}

void Execute(const Post& kPost, const Fields& k)
{
    const std::vector<Arg>& a = kPost.kArgs;
    RvTaskMessage* pkMessage = nullptr;
    switch (kPost.eKind) {
    case PLAIN:
        pkMessage = new RvTaskMessage(kPost.uiCode, a[0].Of(k), a[1].Of(k));
        break;
    case ICON956:
        pkMessage = new RvTaskMessage956(k.D, k.B, k.A, k.kSource, k.kTarget, k.T);
        break;
    case BUTTON957:
        pkMessage = new RvTaskMessage957(a[0].Of(k), a[1].Of(k), a[2].Of(k), a[3].Of(k));
        break;
    case GENERIC:
        pkMessage = MakeGeneric(kPost, k);
        break;
    case TWO_INT:
        pkMessage =
            new RvTaskMessage2Int(kPost.uiCode, a[0].Of(k), a[1].Of(k), a[2].Of(k), static_cast<uint8_t>(a[3].Of(k)));
        break;
    case THREE_INT:
        pkMessage = new RvTaskMessage3Int(kPost.uiCode, a[0].Of(k), a[1].Of(k), a[2].Of(k), a[3].Of(k), a[4].Of(k));
        break;
    }
    Send(pkMessage, kPost.iType);
}

bool HasWindow(const Row& kRow, int32_t iWindowId)
{
    for (int32_t iId : kRow.kWindows)
        if (iId == iWindowId || iId == ANY_WINDOW)
            return true;
    return false;
}

// Every matching row of the window posts (the icon and the other kinds), or only the first one
// (the stages of the button notifications).
void ApplyTable(const std::vector<Row>& kTable, int32_t iWindowId, const Fields& k, bool bFirstOnly)
{
    for (const Row& kRow : kTable) {
        if (!HasWindow(kRow, iWindowId) || !Holds(kRow, k))
            continue;
        for (const Post& kPost : kRow.kPosts)
            Execute(kPost, k);
        if (bFirstOnly)
            return;
    }
}

// The board windows: the close part reacts to action 4, any other part to action 1.
void AddBoard(std::vector<Row>& kTable, int32_t iWindow, int32_t iType, uint32_t uiCode)
{
    kTable.push_back({{iWindow}, B0 | C4, {P(956, F_S, F_A, iType)}});
    kTable.push_back({{iWindow}, B0 | A1 | NCM | NOT_MAX, {Generic(uiCode, G3, iType)}});
}

void AddCloseA4(std::vector<Row>& kTable, int32_t iWindow, std::vector<int32_t> kTypes)
{
    Row kRow{{iWindow}, B0 | C4, {}};
    for (int32_t iType : kTypes)
        kRow.kPosts.push_back(P(956, F_S, F_A, iType));
    kTable.push_back(kRow);
}

const std::vector<Row>& IconTable()
{
    static const std::vector<Row> s_kTable = [] {
        std::vector<Row> t = {
            {{8}, B0, {P(816, F_M, F_A, RV_TASK_TYPE_INTERFACE_MENU)}},
            {{201},
             B0 | C1,
             {P(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_PARTNER_LIST, 0, RV_TASK_TYPE_GAME_PROC_MANAGER)}},
            {{201}, B0 | NCM, {Generic(837, G1, RV_TASK_TYPE_INTERFACE_PARTNER_LIST)}},
            {{150}, B0 | C1, {P(RV_TMES_END_PROCESS, 50, 0, RV_TASK_TYPE_GAME_PROC_MANAGER)}},
            {{150}, B0 | NCM, {Generic(821, G2, 50)}},
            {{151, 371}, NOT_MIN, {Icon(RV_TASK_TYPE_NAKAMA)}},
            {{252},
             B0 | C1,
             {P(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_FRIEND, 0, RV_TASK_TYPE_GAME_PROC_MANAGER)}},
            {{252}, B0 | A1 | NCM, {Generic(909, G3, RV_TASK_TYPE_INTERFACE_FRIEND)}},
            {{283, 284}, C1, {P(864, 0, 0, RV_TASK_TYPE_INTERFACE_TRADE)}},
            {{283, 284}, NCM, {Icon(RV_TASK_TYPE_INTERFACE_TRADE)}},
            {{50},
             B0 | C1,
             {P(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_INVENTORY, 0, RV_TASK_TYPE_GAME_PROC_MANAGER)}},
            {{50}, NCM, {Icon(RV_TASK_TYPE_INTERFACE_INVENTORY)}},
            {{58}, B0 | NOT_MIN, {Generic(853, G4, RV_TASK_TYPE_INTERFACE_TRADE)}},
            {{345}, NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_SHORT_CUT)}},
            {{340}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_LOOT)}},
            {{451}, B0, {P(848, F_M, F_A, RV_TASK_TYPE_INTERFACE_YES_NO)}},
            {{342}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_ITEM_GIFT)}},
            {{344, 54}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_DEVIL_GIFT)}},
            {{341}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_BOSS_CHEST)}},
            {{255, 257, 258, 260, 55, 56, 57}, NONE, {Generic(0, G5, RV_TASK_TYPE_INTERFACE_SHOP)}},
            {{280},
             C1,
             {P(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_EXPERT_RANK_DOWN, 0, RV_TASK_TYPE_GAME_PROC_MANAGER)}},
            {{100}, B0, {Icon(RV_TASK_TYPE_INTERFACE_CHANNEL)}},
            {{250, 251}, B0, {Icon(RV_TASK_TYPE_INTERFACE_PARTY_OPERATE)}},
            {{3}, B0, {Icon(RV_TASK_TYPE_INTERFACE_PARTY_INFO)}},
            {{209}, B0 | C1, {TwoInt(869, -1, 2, 0, 0, RV_TASK_TYPE_INTERFACE_OPTION)}},
            {{59}, B0 | NOT_MIN, {Generic(873, G6, RV_TASK_TYPE_INTERFACE_BANK)}},
            {{60, 61, 62, 63, 64}, B0 | C1, {P(872, 1, F_H, RV_TASK_TYPE_INTERFACE_BANK)}},
            {{60, 61, 62, 63, 64}, B0 | NOT_MIN, {Generic(873, G6, RV_TASK_TYPE_INTERFACE_BANK)}},
            {{65}, B0 | C1, {P(872, 2, F_H, RV_TASK_TYPE_INTERFACE_BANK)}},
            {{153}, B0, {Generic(879, G7, RV_TASK_TYPE_INTERFACE_LEARN_SKILL)}},
            {{269}, B0 | C1, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_MAP)}},
            {{102}, B0 | C1, {P(883, 1, 0, RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST)}},
            {{273}, B0 | C1, {P(886, 0, 0, RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST)}},
            {{337}, B0 | C1, {P(RvTaskMessage957::CODE, 0, 0, RV_TASK_TYPE_INTERFACE_PRECIOUS)}},
            {{270, 271}, B0 | C1, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_UNION)}},
            {{277}, B0 | C1, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_BANK_TICKET)}},
            {{287, 331}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_POST)}},
            {{278}, B0 | C1, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE)}},
            {{66},
             B0 | C1,
             {P(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_LIST, 0, RV_TASK_TYPE_GAME_PROC_MANAGER)}},
            {{66}, B0 | NCM, {Generic(837, G4, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_LIST)}},
            {{289}, B0 | C1, {P(872, 1, F_H, RV_TASK_TYPE_INTERFACE_DEVIL_BANK)}},
            {{289}, NCM, {Icon(RV_TASK_TYPE_INTERFACE_DEVIL_BANK)}},
            {{274}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_CLAN)}},
            {{274}, B0 | A1 | NCM, {Generic(930, G3, RV_TASK_TYPE_INTERFACE_CLAN)}},
        };
        AddBoard(t, 291, RV_TASK_TYPE_INTERFACE_RECIEVE_LIST, 934);
        AddBoard(t, 299, RV_TASK_TYPE_INTERFACE_PARTY_SEARCH, 932);
        AddBoard(t, 302, RV_TASK_TYPE_INTERFACE_TRADE_SEARCH, 933);
        AddBoard(t, 303, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL, 937);
        AddCloseA4(t, 305, {RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_SELL});
        AddBoard(t, 304, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY, 938);
        AddCloseA4(t, 306, {RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_BUY});
        AddCloseA4(t, 307, {RV_TASK_TYPE_INTERFACE_TRADE_DETAIL});
        AddCloseA4(t, 298, {RV_TASK_TYPE_INTERFACE_TRADE_MESSAGE, RV_TASK_TYPE_INTERFACE_PARTY_MESSAGE});
        AddCloseA4(t, 296, {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_SELL});
        AddCloseA4(t, 297, {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_BUY});
        AddCloseA4(t, 300, {RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_INVITE, RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_ASPIRE});
        AddCloseA4(t, 301, {RV_TASK_TYPE_INTERFACE_PARTY_DETAIL});
        AddCloseA4(t, 292, {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN});
        AddCloseA4(t, 293, {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN_ENTRY});
        AddCloseA4(t, 294, {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY});
        AddCloseA4(t, 295, {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY});
        AddBoard(t, 308, RV_TASK_TYPE_INTERFACE_CLAN_SEARCH, 931);
        AddCloseA4(t, 314, {RV_TASK_TYPE_INTERFACE_WARP});
        std::vector<Row> kRest = {
            {{312, 309}, NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_BAZAAR)}},
            {{310}, NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_BAZAAR_POST)}},
            {{321}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_DEVIL_BOOK)}},
            {{322}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_REPAIR_MAX_ENDURANCE)}},
            {{323}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_KEY_CONFIG)}},
            {{324}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_ENCHANT)}},
            {{324}, B0 | NCM, {Generic(943, G3, RV_TASK_TYPE_INTERFACE_ENCHANT)}},
            {{325}, B0 | NOT_MIN, {Generic(944, G3, RV_TASK_TYPE_INTERFACE_ENCHANT)}},
            {{332}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{334}, B0 | NOT_MIN, {Generic(945, G3, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{335}, B0 | NOT_MIN, {Generic(946, G3, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{327}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_ITEM_DETAIL)}},
            {{329}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_CLAN_INFO)}},
            {{328}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_CLAN_EMBLEM)}},
            {{343}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_PICK_ITEM)}},
            {{357}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_TANK)}},
            {{358}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_RESOLUT)}},
            {{358}, B0 | NCM, {Generic(979, G3, RV_TASK_TYPE_INTERFACE_RESOLUT)}},
            {{359}, B0 | C4, {P(983, F_S, F_A, RV_TASK_TYPE_INTERFACE_RESOLUT)}},
            {{359}, B0 | NCM, {Generic(982, G3, RV_TASK_TYPE_INTERFACE_RESOLUT)}},
            {{360}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_PRODUCT)}},
            {{362}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{362}, B0 | NCM, {Generic(980, G3, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{363}, B0 | C4, {P(983, F_S, F_A, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{363}, B0 | NCM, {Generic(982, G3, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{364}, B0 | NOT_MIN, {Generic(981, G3, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{365}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_LNC_INFO)}},
            {{366}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_EXPERT_INFO)}},
            {{367}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_LEARN_SKILL)}},
            {{367}, B0 | NCM, {Generic(879, G3, RV_TASK_TYPE_INTERFACE_LEARN_SKILL)}},
            {{368}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_SKILL_INFO)}},
            {{368}, B0 | NCM, {Generic(948, G3, RV_TASK_TYPE_INTERFACE_SKILL_INFO)}},
            {{369}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_DETAIL_PC)}},
            {{374}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_COMP_SHOP)}},
            {{372}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_EXCHANGE_TICKET)}},
            {{377}, B0, {Icon(RV_TASK_TYPE_INTERFACE_WEB_SYSTEM)}},
            {{375}, B0, {Icon(RV_TASK_TYPE_INTERFACE_FUSION_GAUGE)}},
            // The follow-up check that runs whatever the rows above did.
            {{256, 260}, B0, {Icon(RV_TASK_TYPE_INTERFACE_BAZAAR)}},
        };
        t.insert(t.end(), kRest.begin(), kRest.end());
        return t;
    }();
    return s_kTable;
}

// Rows of one window with one plain message (main index, sub id) to each of several types.
void AddEach(std::vector<Row>& kTable, std::vector<int32_t> kWindows, std::vector<int32_t> kTypes, uint32_t uiCode,
             Arg kP1 = F_M, Arg kP2 = F_S)
{
    for (size_t i = 0; i < kWindows.size() && i < kTypes.size(); ++i)
        kTable.push_back({{kWindows[i]}, NONE, {P(uiCode, kP1, kP2, kTypes[i])}});
}

void AddEachButton(std::vector<Row>& kTable, std::vector<int32_t> kWindows, std::vector<int32_t> kTypes)
{
    for (size_t i = 0; i < kWindows.size() && i < kTypes.size(); ++i)
        kTable.push_back({{kWindows[i]}, NONE, {Button(-1, kTypes[i])}});
}

// The three stages of a button notification and the final bazaar check.
const std::vector<std::vector<Row>>& ButtonStages()
{
    static const std::vector<std::vector<Row>> s_kStages = [] {
        std::vector<Row> s1 = {
            {{201}, NONE, {P(836, F_M, 0, RV_TASK_TYPE_INTERFACE_PARTNER_LIST)}},
            {{150}, NONE, {P(820, F_M, F_X3, 50)}},
            {{151, 371}, NONE, {P(826, F_M, F_X3, RV_TASK_TYPE_NAKAMA)}},
            {{252}, NONE, {P(907, F_M, 0, RV_TASK_TYPE_INTERFACE_FRIEND)}},
            {{283}, NONE, {P(865, F_M, F_S, RV_TASK_TYPE_INTERFACE_TRADE)}},
            WithTask({{50}, NONE, {P(1, F_M, F_S, RV_TASK_TYPE_INTERFACE_SHOP)}}, RV_TASK_TYPE_INTERFACE_TRADE),
            WithTask({{50}, NONE, {P(852, F_M, F_S, RV_TASK_TYPE_INTERFACE_INVENTORY)}}, -61),
            {{284}, NONE, {P(852, F_M, 0, RV_TASK_TYPE_INTERFACE_TRADE)}},
            {{345}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_SHORT_CUT)}},
            {{340}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_LOOT)}},
            {{342}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_ITEM_GIFT)}},
            {{344, 54}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_DEVIL_GIFT)}},
            {{341}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_BOSS_CHEST)}},
            {{317}, NONE, {P(1, F_H, F_M10S, RV_TASK_TYPE_INTERFACE_SHOP)}},
            {{255, 257, 258, 260, 261, 316, 456}, NONE, {P(1, F_H, F_M, RV_TASK_TYPE_INTERFACE_SHOP)}},
            {{55, 56, 57}, NONE, {P(1, F_M, F_S, RV_TASK_TYPE_INTERFACE_SHOP)}},
            {{280, 281, 282}, NONE, {P(0, F_H, F_M, RV_TASK_TYPE_INTERFACE_EXPERT_RANK_DOWN)}},
            {{100}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_CHANNEL)}},
            {{250, 251}, NONE, {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_PARTY_OPERATE)}},
            {{209}, NONE, {TwoInt(869, F_X3, F_M, F_S, F_F, RV_TASK_TYPE_INTERFACE_OPTION)}},
            {{455}, NONE, {P(RvTaskMessage957::CODE, F_M, 0, RV_TASK_TYPE_INTERFACE_SYSTEM_MSG)}},
            {{59, 60, 61, 62, 63, 64, 65}, NONE, {P(872, F_M, F_H, RV_TASK_TYPE_INTERFACE_BANK)}},
            {{153}, NONE, {P(880, F_M, 0, RV_TASK_TYPE_INTERFACE_LEARN_SKILL)}},
            {{102}, NONE, {P(883, F_M, 0, RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST)}},
            {{269}, NONE, {Button(F_SB, RV_TASK_TYPE_INTERFACE_MAP)}},
            {{9}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_MINI_RADAR)}},
            {{273}, NONE, {P(886, F_M, 0, RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST)}},
            {{270}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_UNION)}},
            {{271}, NONE, {}},
            {{277}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_BANK_TICKET)}},
            {{287, 288, 331}, NONE, {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_POST)}},
            {{278}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE)}},
            {{279}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE_DETAIL)}},
        };
        std::vector<Row> s2 = {
            {{66}, NONE, {P(836, F_M, 0, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_LIST)}},
            {{289}, NONE, {P(872, F_M, F_S, RV_TASK_TYPE_INTERFACE_DEVIL_BANK)}},
            {{290}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_TICKET)}},
            {{274}, NONE, {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_CLAN)}},
            {{298},
             NONE,
             {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_TRADE_MESSAGE),
              P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_PARTY_MESSAGE)}},
            {{300},
             NONE,
             {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_INVITE),
              P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_ASPIRE)}},
            {{319}, NONE, {Button(F_SB, RV_TASK_TYPE_INTERFACE_ANALYZE)}},
            WithSub({{320}, NONE, {Button(-1, RV_TASK_TYPE_INTERFACE_SUB_MENU)}}, 0),
            WithSub({{320}, NONE, {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_CHAT)}}, 1),
            WithSub({{320}, NONE, {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_FRIEND)}}, 2),
            WithSub({{320}, NONE, {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_PARTY_OPERATE)}}, 3),
            WithSub({{320}, NONE, {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_CLAN)}}, 4),
            {{321}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_DEVIL_BOOK)}},
        };
        AddEach(s2, {291, 299, 302, 303, 305, 304, 306, 307},
                {RV_TASK_TYPE_INTERFACE_RECIEVE_LIST, RV_TASK_TYPE_INTERFACE_PARTY_SEARCH,
                 RV_TASK_TYPE_INTERFACE_TRADE_SEARCH, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL,
                 RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_SELL, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY,
                 RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_BUY, RV_TASK_TYPE_INTERFACE_TRADE_DETAIL},
                RvTaskMessage957::CODE);
        AddEach(s2, {296, 297, 292, 293, 294, 295},
                {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_SELL, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_BUY,
                 RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN_ENTRY,
                 RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY},
                RvTaskMessage957::CODE);
        AddEach(s2, {301, 308, 314},
                {RV_TASK_TYPE_INTERFACE_PARTY_DETAIL, RV_TASK_TYPE_INTERFACE_CLAN_SEARCH, RV_TASK_TYPE_INTERFACE_WARP},
                RvTaskMessage957::CODE);
        AddEachButton(s2, {311, 313, 312, 309, 310, 318},
                      {RV_TASK_TYPE_INTERFACE_BAZAAR, RV_TASK_TYPE_INTERFACE_BAZAAR, RV_TASK_TYPE_INTERFACE_BAZAAR,
                       RV_TASK_TYPE_INTERFACE_BAZAAR, RV_TASK_TYPE_INTERFACE_BAZAAR_POST,
                       RV_TASK_TYPE_INTERFACE_LUCKY_BAG});

        std::vector<Row> s3 = {
            {{337}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_PRECIOUS)}},
            {{6, 7}, NONE, {P(RvTaskMessage957::CODE, F_H, F_S, RV_TASK_TYPE_INTERFACE_CHAT)}},
            {{324}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_ENCHANT)}},
            {{332}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{334}, NONE, {P(976, F_M, F_S, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{335}, NONE, {P(977, F_M, F_S, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{336}, NONE, {P(978, F_M, F_S, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{338}, NONE, {P(815, F_M, F_S, RV_TASK_TYPE_INTERFACE_INFORMATION)}},
            {{339}, NONE, {P(815, F_M, F_S, RV_TASK_TYPE_INTERFACE_INFORMATION_LIST)}},
            {{359}, NONE, {P(984, F_M, F_S, RV_TASK_TYPE_INTERFACE_RESOLUT)}},
            {{360}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_PRODUCT)}},
            {{361}, NONE, {P(984, F_M, F_S, RV_TASK_TYPE_INTERFACE_PRODUCT)}},
            {{362}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{363}, NONE, {P(984, F_M, F_S, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{346}, NONE, {P(816, F_M, F_S, RV_TASK_TYPE_INTERFACE_MENU)}},
            {{370}, NONE, {P(949, F_M, F_S, RV_TASK_TYPE_INTERFACE_DETAIL_PC)}},
            {{374}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_COMP_SHOP)}},
            {{376}, NONE, {P(951, F_M, F_S, RV_TASK_TYPE_INTERFACE_COMP_SHOP)}},
            {{372}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_EXCHANGE_TICKET)}},
            {{373}, NONE, {P(966, F_M, F_S, RV_TASK_TYPE_INTERFACE_EXCHANGE_TICKET)}},
            {{377}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_WEB_SYSTEM)}},
            {{378}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_DEVIL_PRESENT)}},
        };
        AddEachButton(s3, {322, 323, 326, 330, 329, 328},
                      {RV_TASK_TYPE_INTERFACE_REPAIR_MAX_ENDURANCE, RV_TASK_TYPE_INTERFACE_KEY_CONFIG,
                       RV_TASK_TYPE_DUNGEON_TIMER, RV_TASK_TYPE_OPEN_ALL, RV_TASK_TYPE_CLAN_INFO,
                       RV_TASK_TYPE_CLAN_EMBLEM});
        AddEach(s3, {355, 343, 357, 358},
                {RV_TASK_TYPE_INTERFACE_COLLECT, RV_TASK_TYPE_INTERFACE_PICK_ITEM, RV_TASK_TYPE_INTERFACE_TANK,
                 RV_TASK_TYPE_INTERFACE_RESOLUT},
                RvTaskMessage957::CODE);
        AddEach(s3, {366, 365, 367, 368, 369},
                {RV_TASK_TYPE_INTERFACE_EXPERT_INFO, RV_TASK_TYPE_INTERFACE_LNC_INFO,
                 RV_TASK_TYPE_INTERFACE_LEARN_SKILL, RV_TASK_TYPE_INTERFACE_SKILL_INFO,
                 RV_TASK_TYPE_INTERFACE_DETAIL_PC},
                RvTaskMessage957::CODE);

        std::vector<Row> s4 = {{{256, 260, 261}, NONE, {Button(-1, RV_TASK_TYPE_INTERFACE_BAZAAR)}}};
        return std::vector<std::vector<Row>>{s1, s2, s3, s4};
    }();
    return s_kStages;
}

const std::vector<Row>& CellTable()
{
    static const std::vector<Row> s_kTable = {
        {{101}, NONE, {P(843, F_M, F_C, RV_TASK_TYPE_CONTINUE)}},
        WithSub({{451}, NONE, {P(847, F_M, F_C, RV_TASK_TYPE_INTERFACE_YES_NO)}}, 3),
        {{201}, NONE, {P(838, F_M, F_C, RV_TASK_TYPE_INTERFACE_PARTNER_LIST)}},
        WithSub({{151, 371}, NONE, {P(828, F_M, F_C, RV_TASK_TYPE_NAKAMA)}}, 1),
        {{204}, NONE, {P(817, F_M, F_C, RV_TASK_TYPE_INTERFACE_MENU)}},
        {{205}, NONE, {P(818, F_M, F_C, RV_TASK_TYPE_INTERFACE_MENU)}},
        {{100}, NONE, {P(958, F_M, F_C, RV_TASK_TYPE_INTERFACE_CHANNEL)}},
        {{207}, NONE, {P(958, F_M, F_C, RV_TASK_TYPE_EVENT_CHOICE)}},
        {{65}, NONE, {P(874, F_M, F_C, RV_TASK_TYPE_INTERFACE_BANK)}},
        {{150}, C3, {P(822, F_M, F_X3, 50)}},
        {{102}, NONE, {P(882, F_M, F_C, RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST)}},
        {{273}, NONE, {P(887, F_M, F_C, RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST)}},
        {{66}, NONE, {P(838, F_M, F_C, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_LIST)}},
    };
    return s_kTable;
}

const std::vector<Row>& ListTable()
{
    static const std::vector<Row> s_kTable = [] {
        std::vector<Row> t = {
            {{255, 257, 258, 259, 260}, NONE, {ThreeInt(2, F_H, F_SB, F_M, F_X3, -1, RV_TASK_TYPE_INTERFACE_SHOP)}},
            {{280, 281}, NONE, {ThreeInt(1, F_H, F_SB, F_M, F_X3, -1, RV_TASK_TYPE_INTERFACE_EXPERT_RANK_DOWN)}},
            {{252}, NONE, {ThreeInt(959, F_H, 0, F_M, F_X3, F_SB, RV_TASK_TYPE_INTERFACE_FRIEND)}},
            {{253}, NONE, {P(908, F_M, 1, RV_TASK_TYPE_INTERFACE_FRIEND)}},
            {{452}, NONE, {P(849, F_M, 0, RV_TASK_TYPE_INTERFACE_YES_NO_EDIT)}},
            {{453}, NONE, {P(850, F_M, 0, RV_TASK_TYPE_INTERFACE_YES_NO_WIDE)}},
            {{250, 251}, NONE, {ThreeInt(959, F_H, F_M, F_M, F_X3, F_SB, RV_TASK_TYPE_INTERFACE_PARTY_OPERATE)}},
            {{270}, NONE, {ThreeInt(959, 0, 0, F_M, F_X3, -1, RV_TASK_TYPE_INTERFACE_UNION)}},
            {{271}, NONE, {P(969, F_M, 0, RV_TASK_TYPE_INTERFACE_UNION)}},
            {{454}, NONE, {P(959, F_M, 0, RV_TASK_TYPE_INTERFACE_YES_NO_WARP)}},
            {{277}, NONE, {P(959, F_M, 0, RV_TASK_TYPE_INTERFACE_BANK_TICKET)}},
            {{278}, NONE, {P(959, F_S, F_M, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE)}},
            {{287, 288}, NONE, {P(959, F_H, F_M, RV_TASK_TYPE_INTERFACE_POST)}},
            {{290}, NONE, {P(959, F_M, 0, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_TICKET)}},
            {{274}, NONE, {ThreeInt(959, F_H, F_M, F_M, F_X3, F_SB, RV_TASK_TYPE_INTERFACE_CLAN)}},
            {{275}, NONE, {P(RvTaskMessage957::CODE, F_M, 0, RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM)}},
            {{276}, NONE, {P(RvTaskMessage957::CODE, F_M, 0, RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM_EDIT)}},
            {{282}, NONE, {P(2, F_X3, F_M, RV_TASK_TYPE_INTERFACE_EXPERT_RANK_DOWN)}},
            {{376}, NONE, {ThreeInt(959, F_H, F_SB, F_M, F_X3, -1, RV_TASK_TYPE_INTERFACE_COMP_SHOP)}},
            // The follow-up check of the bazaar.
            {{256, 257}, NONE, {P(959, F_H, F_M, RV_TASK_TYPE_INTERFACE_BAZAAR)}},
        };
        AddEach(t, {291, 299, 302, 303, 305, 304, 306, 308, 314, 321},
                {RV_TASK_TYPE_INTERFACE_RECIEVE_LIST, RV_TASK_TYPE_INTERFACE_PARTY_SEARCH,
                 RV_TASK_TYPE_INTERFACE_TRADE_SEARCH, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL,
                 RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_SELL, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY,
                 RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_BUY, RV_TASK_TYPE_INTERFACE_CLAN_SEARCH,
                 RV_TASK_TYPE_INTERFACE_WARP, RV_TASK_TYPE_INTERFACE_DEVIL_BOOK},
                959, F_S, F_M);
        return t;
    }();
    return s_kTable;
}

// Combo boxes (10), sliders (12), animations (19), window states (23), edits (26), the calculator
// (31) and the status display (34).
const std::vector<Row>& OtherTable(int32_t iKind)
{
    static const std::vector<Row> s_kCombo = [] {
        std::vector<Row> t;
        AddEach(t, {303, 304, 360, 363},
                {RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY,
                 RV_TASK_TYPE_INTERFACE_PRODUCT, RV_TASK_TYPE_INTERFACE_RECONST},
                964, F_S, F_V);
        return t;
    }();
    static const std::vector<Row> s_kSlider = {
        {{209}, NONE, {TwoInt(870, F_X3, F_S, F_V, 0, RV_TASK_TYPE_INTERFACE_OPTION)}}};
    static const std::vector<Row> s_kImage = {
        {{150}, NONE, {P(823, F_A, F_V, 50)}},
        {{151, 371}, NONE, {P(829, F_A, F_V, RV_TASK_TYPE_NAKAMA)}},
        {{260}, NONE, {P(3, F_A, F_V, RV_TASK_TYPE_INTERFACE_SHOP_FITTING)}},
        {{369}, NONE, {P(823, F_A, F_V, RV_TASK_TYPE_INTERFACE_DETAIL_PC)}},
    };
    static const std::vector<Row> s_kWindowState = {
        WithTask({{451}, K3N4, {P(847, 1, 3, RV_TASK_TYPE_INTERFACE_YES_NO)}}, RV_TASK_TYPE_INTERFACE_YES_NO),
        WithTask({{450}, K3N4, {P(863, 0, 0, RV_TASK_TYPE_INTERFACE_CALCULATOR)}}, RV_TASK_TYPE_INTERFACE_CALCULATOR),
        {{50}, K3N1, {P(965, 0, 0, RV_TASK_TYPE_INTERFACE_INVENTORY)}},
        {{345}, K1, {P(962, F_V, 0, RV_TASK_TYPE_INTERFACE_SHORT_CUT)}},
    };
    static const std::vector<Row> s_kEdit = {{{274}, NONE, {P(963, F_M, F_V, RV_TASK_TYPE_INTERFACE_CLAN)}}};
    static const std::vector<Row> s_kCalculator = {
        {{ANY_WINDOW}, NONE, {P(863, F_V, F_F, RV_TASK_TYPE_INTERFACE_CALCULATOR)}}};
    static const std::vector<Row> s_kStatus = {
        {{ANY_WINDOW}, NONE, {P(970, F_V, 0, RV_TASK_TYPE_INTERFACE_PARTY_INFO)}}};
    static const std::vector<Row> s_kNone;
    switch (iKind) {
    case 10:
        return s_kCombo;
    case 12:
        return s_kSlider;
    case 19:
        return s_kImage;
    case 23:
        return s_kWindowState;
    case 26:
        return s_kEdit;
    case 31:
        return s_kCalculator;
    case 34:
        return s_kStatus;
    default:
        return s_kNone;
    }
}

void TakeGCD(Fields& k, const GCD& kGCD)
{
    k.kSource = kGCD;
    k.H = kGCD.m_iWindowHandle;
    k.X3 = kGCD.m_iReserved1;
    k.X4 = kGCD.m_iReserved2;
    k.S = kGCD.m_iSubId;
    k.M = kGCD.m_iMainIndex;
    k.SB = kGCD.m_iSubIndex;
}

// The fields of a notification; false for a kind this task does not route or a record of
// another class than its kind's.
bool ReadFields(const KvUI_UIEvent& kEvent, Fields& k)
{
    switch (kEvent.m_iType) {
    case 3: {
        const auto* pk = dynamic_cast<const KvUI_IconNotifyEvent*>(&kEvent);
        if (!pk)
            return false;
        TakeGCD(k, pk->m_kGCD);
        k.B = pk->m_iButton;
        k.A = pk->m_iAction;
        k.D = pk->m_iTargetKind;
        k.kTarget = pk->m_kTargetGCD;
        k.H2 = pk->m_kTargetGCD.m_iWindowHandle;
        k.S2 = pk->m_kTargetGCD.m_iSubId;
        k.M2 = pk->m_kTargetGCD.m_iMainIndex;
        k.X4T = pk->m_kTargetGCD.m_iReserved2;
        k.T = pk->m_iTargetWindowHandle;
        return true;
    }
    case 4:
    case 12: {
        const auto* pk = dynamic_cast<const KvUI_ValueEvent*>(&kEvent);
        if (!pk)
            return false;
        TakeGCD(k, pk->m_kGCD);
        k.C = pk->m_iValue;
        k.V = pk->m_iValue;
        return true;
    }
    case 6: {
        const auto* pk = dynamic_cast<const KvUI_StringEvent*>(&kEvent);
        if (!pk)
            return false;
        TakeGCD(k, pk->m_kGCD);
        k.F = pk->m_ucFlag;
        return true;
    }
    case 10: {
        const auto* pk = dynamic_cast<const KvUI_ComboBoxEvent*>(&kEvent);
        if (!pk)
            return false;
        TakeGCD(k, pk->m_kGCD);
        k.V = pk->selectedIndex;
        return true;
    }
    case 19: {
        const auto* pk = dynamic_cast<const KvUI_ImageEvent*>(&kEvent);
        if (!pk)
            return false;
        k.H = pk->m_kGCD.m_iWindowHandle;
        k.V = pk->m_iButton;
        k.A = pk->m_iAction;
        return true;
    }
    case 23: {
        const auto* pk = dynamic_cast<const KvUI_WindowStateEvent*>(&kEvent);
        if (!pk)
            return false;
        k.H = pk->m_iWindowHandle;
        k.K = pk->m_iSubKind;
        k.V = pk->m_aiValues[1];
        k.N = pk->m_aiValues[5];
        return true;
    }
    case 25: {
        const auto* pk = dynamic_cast<const KvUI_ListSelectEvent*>(&kEvent);
        if (!pk)
            return false;
        TakeGCD(k, pk->m_kGCD);
        return true;
    }
    case 26: {
        const auto* pk = dynamic_cast<const KvUI_EditFocusEvent*>(&kEvent);
        if (!pk)
            return false;
        k.H = pk->m_kGCD.m_iWindowHandle;
        k.M = pk->m_kGCD.m_iMainIndex;
        k.V = pk->m_iParameter;
        return true;
    }
    case 31: {
        const auto* pk = dynamic_cast<const RvUI_CalculatorEvent*>(&kEvent);
        if (!pk)
            return false;
        k.F = pk->m_ucFlag;
        k.V = pk->m_iValue;
        return true;
    }
    case 34: {
        const auto* pk = dynamic_cast<const RvUI_StatusDisplayEvent*>(&kEvent);
        if (!pk)
            return false;
        k.V = pk->m_iValue;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

RvInterfaceTask::RvInterfaceTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

bool RvInterfaceTask::Initialize()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessage(new RvTaskMessage1Int(CODE_CHAT_RESET, 0));
    return true;
}

bool RvInterfaceTask::Update()
{
    for (const auto& kEntry : KvUI_GFCManager::GetEventQueue()) {
        if (kEntry.second)
            Dispatch(*kEntry.second);
    }
    KvUI_GFCManager::ClearEventQueue();
    return true;
}

bool RvInterfaceTask::RecvMsg(RvTaskMessage*)
{
    return true;
}

void RvInterfaceTask::Dispatch(const KvUI_UIEvent& kEvent)
{
    if (kEvent.m_iType == RvUI_ChatInputEvent::TYPE) {
        const auto* pkChat = dynamic_cast<const RvUI_ChatInputEvent*>(&kEvent);
        RvTaskManager* pkManager = RvTaskManager::GetInstance();
        if (pkChat && pkManager)
            pkManager->PostMessage(new RvTwoTextTaskMessage(CODE_CHAT_INPUT, pkChat->m_iWord, pkChat->m_kText1.c_str(),
                                                            pkChat->m_kText2.c_str()));
        return;
    }
    Fields k;
    if (!ReadFields(kEvent, k))
        return;
    const int32_t iWindowId = k.H != 0 ? RvUI_InterfaceManager::GetWindowIdOfHandle(k.H) : 0;
    switch (kEvent.m_iType) {
    case 3: {
        ApplyTable(IconTable(), iWindowId, k, false);
        // An icon dropped from another window onto an icon of the shortcut window.
        const int32_t iShortcut = RvUI_InterfaceManager::GetWindow(SHORTCUT_WINDOW);
        if (iWindowId != SHORTCUT_WINDOW && iShortcut != 0 && k.H2 == iShortcut && k.S != SUB_MIN)
            Execute(Icon(RV_TASK_TYPE_INTERFACE_SHORT_CUT), k);
        break;
    }
    case 6:
        for (const std::vector<Row>& kStage : ButtonStages())
            ApplyTable(kStage, iWindowId, k, true);
        break;
    case 4:
        ApplyTable(CellTable(), iWindowId, k, false);
        break;
    case 25:
        ApplyTable(ListTable(), iWindowId, k, false);
        break;
    default:
        ApplyTable(OtherTable(kEvent.m_iType), iWindowId, k, false);
        break;
    }
}

namespace {

RvTask* CreateInterfaceTask(const RvTaskMessage*)
{
    return new RvInterfaceTask;
}
RvTask* CreateSkipNonvisualTask(const RvTaskMessage*)
{
    return new RvSkipNonvisualTask;
}
RvTask* CreateInterfaceChatTask(const RvTaskMessage*)
{
    return new RvInterfaceChatTask;
}

} // namespace

void RegisterInterfaceEventTasks()
{
    RvTaskFactory::Register(RvInterfaceTask::TYPE_ID, &CreateInterfaceTask);
    RvTaskFactory::Register(RvSkipNonvisualTask::TYPE_ID, &CreateSkipNonvisualTask);
    RvTaskFactory::Register(RvInterfaceChatTask::TYPE_ID, &CreateInterfaceChatTask);
}
