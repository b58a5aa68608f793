/*
 * Turns the UI notifications waiting in the GFC manager's event queue into task messages for the
 * tasks behind the windows. Update walks the queue, and Dispatch copies each notification into a
 * Fields record, resolves its window id and applies the routing table for its kind. A table row
 * lists windows, conditions and posts; for a matching row, Execute builds one message per post and
 * Send hands it to the task manager under a task type. Chat input bypasses the tables and is
 * posted directly. The tables are function-local statics, built on first use and only read
 * afterwards, so a new route is normally a new row. The queue must be emptied only after dispatch,
 * because its records are read in place.
 */
#include "client/game/RvInterfaceTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceChatTask.h"
#include "client/game/RvInterfaceEvents.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvSkipNonvisualTask.h"

#include <climits>
#include <vector>

namespace {

// These three sub ids mark parts of the window frame instead of content. The Require flags compare
// a notification's sub id with them, so one window can route its frame parts and its contents
// through different rows.
constexpr int32_t SUB_MIN = GCD::SUB_MINIMIZE;
constexpr int32_t SUB_MAX = GCD::SUB_MAXIMIZE;
constexpr int32_t SUB_CLOSE = GCD::SUB_CLOSE;
// Marks a row that accepts every sub id. It has to be a value outside the real range: 0 would not
// do, because the popup menu has a row that needs exactly sub id 0.
constexpr int32_t ANY_SUB = INT32_MIN;
// Matches whatever window id was resolved. The calculator and status display rows need it, because
// their notifications carry no window handle and so reach the tables with window id 0.
constexpr int32_t ANY_WINDOW = -1;
constexpr int32_t SHORTCUT_WINDOW = RV_WINDOW_NEW_SHORTCUT;

// Task-message codes that only this routing uses, each for one kind of window event.
constexpr uint32_t ROUTE_CHARACTER_DETAIL_BUTTON = 820; // a button of the character detail window
constexpr uint32_t ROUTE_CHARACTER_DETAIL_ICON = 821;   // an icon event of the character detail window
constexpr uint32_t ROUTE_CHARACTER_DETAIL_CELL = 822;   // a cell click of kind 3 in the character detail window
constexpr uint32_t ROUTE_NAKAMA_CELL = 828;             // a cell click of the devil detail windows' sub id 1
constexpr uint32_t ROUTE_TRADE_BAG_ICON = 853;          // an icon event of the bag table offered to the trade
constexpr uint32_t ROUTE_LEARN_EXPERT_BUTTON = 880;     // a button of the learn-expert window
constexpr uint32_t ROUTE_PRECIOUS_LIST_CELL = 887;      // a cell click of the precious list
constexpr uint32_t ROUTE_CLAN_SEARCH_ICON = 931;        // an icon event of the clan search board
constexpr uint32_t ROUTE_PARTY_SEARCH_ICON = 932;       // an icon event of the party search board
constexpr uint32_t ROUTE_TRADE_SEARCH_ICON = 933;       // an icon event of the trade search board
constexpr uint32_t ROUTE_RECIEVE_LIST_ICON = 934;       // an icon event of the receive list board
constexpr uint32_t ROUTE_TRADE_ENTRY_SELL_ICON = 937;   // an icon event of the selling trade entry board
constexpr uint32_t ROUTE_TRADE_ENTRY_BUY_ICON = 938;    // an icon event of the buying trade entry board
constexpr uint32_t ROUTE_RECONST_ICON = 980;            // an icon event of the reconstruction window
constexpr uint32_t ROUTE_CONFIRM_ICON = 982; // an icon event of the resolution and reconstruction confirmations

// The notification kinds that have no named kind on their event class.
constexpr int32_t ROUTE_KIND_ICON = 3;
// This kind shares its event class, KvUI_ValueEvent, with the slider kind, so the class of a
// record does not tell the two apart; the number in m_iType does. ReadFields and Dispatch both
// switch on it.
constexpr int32_t ROUTE_KIND_CELL = 4;
constexpr int32_t ROUTE_KIND_WINDOW_STATE = 23;

// What one notification carries, by the names of the routing rows.
struct Fields
{
    // ReadFields fills only the members its kind provides, and the rest keep these defaults. H is
    // the window handle, M the main index, S the sub id, SB the sub index, and X3 and X4 the two
    // reserved words of the source GCD. A row that uses a member its kind does not fill therefore
    // sends the default, such as -1 for M.
    int32_t H = 0, M = -1, S = 0, SB = -1, X3 = -1, X4 = -1;
    // B is the mouse button, A the action and D the target kind. H2, S2, M2 and X4T come from the
    // target icon's GCD, while T is the separate target window handle. B stays 0 for kinds that do
    // not fill it, so a left-button condition on their rows would hold every time.
    int32_t B = 0, A = 0, D = 0, H2 = 0, S2 = 0, M2 = -1, X4T = -1, T = 0;
    // C and V carry the value of the notification, F its flag byte, and K and N the sub kind and
    // the state word of a window-state event. Cells and sliders set C and V to the same number;
    // the other kinds that carry a value set only V.
    int32_t C = 0, V = 0, F = 0, K = 0, N = 0;
    // Whole copies of the two GCDs, kept because the 956 icon message takes them as objects and
    // not as separate numbers. Only the icon kind fills kTarget.
    GCD kSource;
    GCD kTarget;
};

// Names the field an Arg is read from when the message is built. The rows are static data made
// before any notification exists, so they can hold only such a selector, never the value itself.
enum Source
{
    // Selects the number stored in the Arg itself instead of a field of the notification.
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
    // Packs main index and sub id into one number, for a message that has room for only one more
    // parameter. Main index 3 with sub id 2 gives 3 + 10 * 2 = 23. The pair can be split again
    // only while the main index stays within 0 to 9.
    F_M10S,
};

// One message parameter of a row: either a field selector or a constant. Both constructors are
// implicit on purpose, so that a row can list F_M and -1 side by side. A Source enumerator matches
// the first constructor exactly, while plain integers go to the second.
struct Arg
{
    Source eSource;
    int32_t iValue;
    Arg(Source e) : eSource(e), iValue(0) {}
    Arg(int32_t i) : eSource(CONST), iValue(i) {}
    // Resolves the parameter against one notification. Constants leave the switch through CONST
    // and return iValue; a selector that is added to Source without a case here would also end
    // there and send iValue, which is 0 for selectors.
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

// Decides which message class Execute creates, and with that how many entries of Post::kArgs are
// read and what they mean.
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
    // Numbering starts at 1, and the number itself is stored in the post's first argument, from
    // which MakeGeneric casts it back. MakeGeneric holds the exact word set of each form.
    G1 = 1,
    G2,
    G3,
    G4,
    G5,
    G6,
    G7
};

// Recipe for one message, kept in the static tables and reused for each matching notification. It
// owns no message object; Execute allocates a new one every time.
struct Post
{
    PostKind eKind;
    uint32_t uiCode;
    // The length depends on eKind: two for PLAIN, none for ICON956, four for BUTTON957 and
    // TWO_INT, five for THREE_INT. GENERIC keeps its form number in the only entry. Execute
    // indexes without a check, so posts should be made with the helpers below, which supply the
    // right count.
    std::vector<Arg> kArgs;
    int32_t iType;
};

// Plain message with two parameters. Many rows use it with the codes 956 and 957, so a receiver of
// those codes may get a bare RvTaskMessage with two numbers and not an RvTaskMessage956 or
// RvTaskMessage957 object, depending on which helper its row used.
Post P(uint32_t uiCode, Arg kP1, Arg kP2, int32_t iType)
{
    return {PLAIN, uiCode, {kP1, kP2}, iType};
}
// Needs no arguments, since Execute takes everything from the icon fields: target kind, button,
// action, both GCDs and the target window handle. It is meaningful only for the icon kind, as the
// other kinds leave most of these at their defaults.
Post Icon(int32_t iType)
{
    return {ICON956, RvTaskMessage956::CODE, {}, iType};
}
// The fixed order is window handle, sub id, main index, sub index. The sub id comes before the
// main index here, the reverse of the usual F_M, F_S order of the plain rows. Callers choose only
// the last value, either F_SB or a constant -1.
Post Button(Arg kSubIndex, int32_t iType)
{
    return {BUTTON957, RvTaskMessage957::CODE, {F_H, F_S, F_M, kSubIndex}, iType};
}
// The braces create a vector with one Arg that holds the form number, not a vector of that length,
// because list initialisation prefers the element list. MakeGeneric reads it back from kArgs[0].
Post Generic(uint32_t uiCode, Form eForm, int32_t iType)
{
    return {GENERIC, uiCode, {static_cast<int32_t>(eForm)}, iType};
}
// The flag is cut down to a uint8_t when the message is built, so only its low eight bits are
// sent. The option window uses this form: a button press sends X3, main index, sub id and flag,
// while its close part sends the constants -1, 2, 0, 0.
Post TwoInt(uint32_t uiCode, Arg kP1, Arg kP2, Arg kWord, Arg kFlag, int32_t iType)
{
    return {TWO_INT, uiCode, {kP1, kP2, kWord, kFlag}, iType};
}
// Two parameters followed by three further words. Rows that have nothing for the last word pass -1
// there, while the friend, party and clan lists send the sub index in it.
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
    // The three NOT flags keep clicks on the frame away from rows meant for the contents. They
    // test the sub id alone, whatever the action was, so a close part with an action the close row
    // does not want is still excluded.
    NOT_CLOSE = 0x10, // not the close part
    NOT_MIN = 0x20,   // not the minimise part
    NOT_MAX = 0x40,   // not the maximise part
    C3 = 0x80,        // click kind 3
    K3N4 = 0x100,     // state change to closed
    K3N1 = 0x200,     // state change to normal
    K1 = 0x400,       // a passed-on message
    // Usual partner of a C1 or C4 row for the same window: the close row takes the frame part and
    // the NCM row takes the contents, so one notification never satisfies both. Combining NCM with
    // C1 or C4 in a single row would make it unreachable.
    NCM = NOT_CLOSE | NOT_MIN,
};

// One route: if the window is listed and all conditions hold, all its posts are sent in order. The
// last two members have defaults, so a row can be written with just windows, flags and posts, and
// WithSub or WithTask sets the others.
struct Row
{
    // Several ids share a row when their windows are handled alike. Where the receiver has to tell
    // them apart, the posts include F_H, the window handle.
    std::vector<int32_t> kWindows;
    uint32_t uiRequire;
    // May be empty. Such a row sends nothing, but it still counts as the match that ends a
    // first-only pass, as the union confirmation window's button row does.
    std::vector<Post> kPosts;
    int32_t iSub = ANY_SUB; // the sub id the row needs
    int32_t iNeedTask = 0;  // above 0: a task of that type must exist; below 0: must not
};

// Tests the flags one after another and fails on the first that does not hold; a row with NONE and
// the default sub id and task accepts everything. The window itself is not tested here but by
// HasWindow, which ApplyTable calls first.
bool Holds(const Row& kRow, const Fields& k)
{
    const uint32_t r = kRow.uiRequire;
    if ((r & B0) && k.B != 0)
        return false;
    // Close-part flags require the sub id and the action together. With button 0, sub id SUB_CLOSE
    // and action 1, a B0 | C1 row holds and a B0 | C4 row does not. Which action a window closes
    // on differs from window to window, so a new row must use the flag that fits its window.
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
    // K and N are filled only by window-state notifications. K = 3 with N = 4 meets this flag, K =
    // 3 with N = 1 meets the next one, and other kinds of notification, where both are 0, meet
    // neither.
    if ((r & K3N4) && !(k.K == 3 && k.N == 4))
        return false;
    if ((r & K3N1) && !(k.K == 3 && k.N == 1))
        return false;
    if ((r & K1) && k.K != 1)
        return false;
    if (kRow.iSub != ANY_SUB && k.S != kRow.iSub)
        return false;
    // This is tested at the moment of each notification and not when the table is built, so a row
    // switches on and off as the task comes and goes. It comes last, after the cheap comparisons,
    // because it needs a lookup in the task manager.
    if (kRow.iNeedTask != 0) {
        RvTaskManager* pkManager = RvTaskManager::GetInstance();
        const int32_t iType = kRow.iNeedTask > 0 ? kRow.iNeedTask : -kRow.iNeedTask;
        // Without a task manager the task counts as absent: rows that need it fail, and rows that
        // need its absence pass.
        const bool bExists = pkManager && pkManager->FindTask(iType) != nullptr;
        if (bExists != (kRow.iNeedTask > 0))
            return false;
    }
    return true;
}

// Takes the row by value and returns the changed copy, so it can wrap a row right inside a table's
// initialiser list.
Row WithSub(Row kRow, int32_t iSub)
{
    kRow.iSub = iSub;
    return kRow;
}

// The sign of iTask carries the meaning: a positive type must be running, a negated type must not
// be. Two rows for one window with the same type and opposite signs exclude each other, which is
// how the buttons of icon table 1 are split on the trade task.
Row WithTask(Row kRow, int32_t iTask)
{
    kRow.iNeedTask = iTask;
    return kRow;
}

// Takes over the message: the caller must not use or delete it afterwards. With no task manager it
// is deleted here, since nobody else would free it.
void Send(RvTaskMessage* pkMessage, int32_t iType)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (!pkManager) {
        delete pkMessage;
        return;
    }
    pkManager->PostMessageToType(pkMessage, iType);
}

// Builds the generic event message in the word layout its receiver expects. Words a form does not
// fill stay 0, so a receiver cannot tell an omitted word from a real 0 and has to know which form
// its row uses.
RvTaskMessage* MakeGeneric(const Post& kPost, const Fields& k)
{
    const Form eForm = static_cast<Form>(kPost.kArgs[0].iValue);
    int32_t aiWords[RvGenericEventMessage::WORD_COUNT] = {};
    using W = RvGenericEventMessage;
    // The smallest form: main index, sub id and second reserved word of the source only. No window
    // handle and nothing about the target is sent, unlike in all the other forms.
    if (eForm == G7) {
        aiWords[W::MAIN_INDEX] = k.M;
        aiWords[W::SUB_ID] = k.S;
        aiWords[W::WORD4] = k.X4;
    } else {
        // These five words are common to G1 through G6, and G1 sends nothing more. The target
        // words are filled even when nothing was targeted; they then hold whatever the
        // notification carried.
        aiWords[W::WINDOW_HANDLE] = k.H;
        aiWords[W::MAIN_INDEX] = k.M;
        aiWords[W::TARGET_ICON_WINDOW_HANDLE] = k.H2;
        aiWords[W::TARGET_ICON_MAIN_INDEX] = k.M2;
        aiWords[W::TARGET_WINDOW_HANDLE] = k.T;
        // The optional words add up as follows: G2 adds sub id and WORD3 of the source, G3 adds
        // those and the target sub id, G4 adds the target sub id and target WORD4, G5 adds sub id,
        // WORD3 and WORD4 of the source, and G6 adds only the target WORD4.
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
    // The first parameter is the target kind, except in G5, where it is the mouse button. The shop
    // row that uses G5 has no button condition, so the receiver needs the button to tell the
    // clicks apart. The second parameter is the action in every form.
    return new RvGenericEventMessage(kPost.uiCode, eForm == G5 ? k.B : k.D, k.A, aiWords);
}

// Builds a fresh message from the recipe and the notification, then gives it away through Send. A
// row with two posts therefore creates two separate objects, and no receiver shares a message with
// another.
void Execute(const Post& kPost, const Fields& k)
{
    const std::vector<Arg>& a = kPost.kArgs;
    RvTaskMessage* pkMessage = nullptr;
    switch (kPost.eKind) {
    case PLAIN:
        pkMessage = new RvTaskMessage(kPost.uiCode, a[0].Of(k), a[1].Of(k));
        break;
    // The button travels inside the message, which is why some icon rows do without B0: their
    // receivers get clicks of any button and can decide for themselves.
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

// ANY_WINDOW in the list matches any id, including the 0 that stands for a notification without a
// window handle.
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
    // Table order is message order. With bFirstOnly false, one notification can match several
    // rows; a left click in the shop fitting window, for example, first sends the shop control
    // message and then, from the last icon row, an icon message to the bazaar.
    for (const Row& kRow : kTable) {
        if (!HasWindow(kRow, iWindowId) || !Holds(kRow, k))
            continue;
        for (const Post& kPost : kRow.kPosts)
            Execute(kPost, k);
        // Reached also when the matching row had no posts, so an empty row can close a stage for
        // its window without sending anything.
        if (bFirstOnly)
            return;
    }
}

// The board windows: the close part reacts to action 4, any other part to action 1.
void AddBoard(std::vector<Row>& kTable, int32_t iWindow, int32_t iType, uint32_t uiCode)
{
    // Sends code 956 as a plain message with the sub id and action, not as the object Icon would
    // create. For a left click with action 4 on the close part, the receiver gets SUB_CLOSE and 4.
    kTable.push_back({{iWindow}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, iType)}});
    // The minimise and maximise parts match neither row, and so does action 1 on the close part,
    // so these send nothing. A left click with action 1 on a list entry sends uiCode with the G3
    // words.
    kTable.push_back({{iWindow}, B0 | A1 | NCM | NOT_MAX, {Generic(uiCode, G3, iType)}});
}

// Adds one close row with a post for each type. Some windows are used by more than one task, as
// the comment window is by the trade and party message tasks; both types are then addressed, with
// no check here of which one has the window open.
void AddCloseA4(std::vector<Row>& kTable, int32_t iWindow, std::vector<int32_t> kTypes)
{
    Row kRow{{iWindow}, B0 | C4, {}};
    for (int32_t iType : kTypes)
        kRow.kPosts.push_back(P(RvTaskMessage956::CODE, F_S, F_A, iType));
    kTable.push_back(kRow);
}

// Routes of the icon notifications, applied with all matching rows. Rows with RV_TMES_END_PROCESS
// go to the process manager and name the task to end in the first parameter; other close rows
// inform the window's own task and leave the closing to it.
const std::vector<Row>& IconTable()
{
    // The lambda runs once, on the first call, and the table is then kept until the program ends.
    // References returned from here stay valid, and later calls cost no allocation.
    static const std::vector<Row> s_kTable = [] {
        // Close rows and content rows of a window usually come in pairs that exclude each other,
        // so their relative order does not matter. Order does matter for windows listed in two
        // rows that can both hold, since their messages are posted in table order.
        std::vector<Row> t = {
            {{RV_WINDOW_MAIN_MENU}, B0, {P(RV_TMES_MENU_CHOICE, F_M, F_A, RV_TASK_TYPE_INTERFACE_MENU)}},
            {{RV_WINDOW_PARTNER_LIST_0},
             B0 | C1,
             {P(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_PARTNER_LIST, 0, RV_TASK_TYPE_GAME_PROC_MANAGER)}},
            {{RV_WINDOW_PARTNER_LIST_0},
             B0 | NCM,
             {Generic(RV_TMES_PARTNER_LIST_ICON_DRAG, G1, RV_TASK_TYPE_INTERFACE_PARTNER_LIST)}},
            {{RV_WINDOW_CHARACTER_DETAIL_1},
             B0 | C1,
             {P(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_CHARACTER_DETAIL, 0, RV_TASK_TYPE_GAME_PROC_MANAGER)}},
            {{RV_WINDOW_CHARACTER_DETAIL_1},
             B0 | NCM,
             {Generic(ROUTE_CHARACTER_DETAIL_ICON, G2, RV_TASK_TYPE_INTERFACE_CHARACTER_DETAIL)}},
            {{RV_WINDOW_CHARACTER_DETAIL_2, RV_WINDOW_DEVIL_DETAIL}, NOT_MIN, {Icon(RV_TASK_TYPE_NAKAMA)}},
            {{RV_WINDOW_FRIEND},
             B0 | C1,
             {P(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_FRIEND, 0, RV_TASK_TYPE_GAME_PROC_MANAGER)}},
            {{RV_WINDOW_FRIEND},
             B0 | A1 | NCM,
             {Generic(RV_TMES_FRIEND_HEADER_CLICK, G3, RV_TASK_TYPE_INTERFACE_FRIEND)}},
            {{RV_WINDOW_NEW_TRADE, RV_WINDOW_TRADE_INVENTORY},
             C1,
             {P(RV_TMES_TRADE_CANCEL, 0, 0, RV_TASK_TYPE_INTERFACE_TRADE)}},
            {{RV_WINDOW_NEW_TRADE, RV_WINDOW_TRADE_INVENTORY}, NCM, {Icon(RV_TASK_TYPE_INTERFACE_TRADE)}},
            {{RV_WINDOW_ICON_TABLE_1},
             B0 | C1,
             {P(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_INVENTORY, 0, RV_TASK_TYPE_GAME_PROC_MANAGER)}},
            {{RV_WINDOW_ICON_TABLE_1}, NCM, {Icon(RV_TASK_TYPE_INTERFACE_INVENTORY)}},
            {{RV_WINDOW_ICON_TABLE_5}, B0 | NOT_MIN, {Generic(ROUTE_TRADE_BAG_ICON, G4, RV_TASK_TYPE_INTERFACE_TRADE)}},
            {{RV_WINDOW_NEW_SHORTCUT}, NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_SHORT_CUT)}},
            {{RV_WINDOW_TREASURE_0}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_LOOT)}},
            {{RV_WINDOW_YES_NO}, B0, {P(RV_TMES_YES_NO_ICON_CHOICE, F_M, F_A, RV_TASK_TYPE_INTERFACE_YES_NO)}},
            {{RV_WINDOW_TREASURE_2}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_ITEM_GIFT)}},
            {{RV_WINDOW_CONTRACT, RV_WINDOW_ICON_TABLE_10}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_DEVIL_GIFT)}},
            {{RV_WINDOW_TREASURE_1}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_BOSS_CHEST)}},
            {{RV_WINDOW_SHOP_0, RV_WINDOW_SHOP_CONFIRM, RV_WINDOW_SHOP_CONFIRM_STACK, RV_WINDOW_SHOP_FITTING,
              RV_WINDOW_ICON_TABLE_2, RV_WINDOW_ICON_TABLE_3, RV_WINDOW_ICON_TABLE_4},
             NONE,
             {Generic(RV_TMES_SHOP_CONTROL, G5, RV_TASK_TYPE_INTERFACE_SHOP)}},
            {{RV_WINDOW_EXPERT_RANK_DOWN},
             C1,
             {P(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_EXPERT_RANK_DOWN, 0, RV_TASK_TYPE_GAME_PROC_MANAGER)}},
            {{RV_WINDOW_EDIT_TABLE_1}, B0, {Icon(RV_TASK_TYPE_INTERFACE_CHANNEL)}},
            {{RV_WINDOW_PARTY, RV_WINDOW_PARTY_D_RULE_CHANGE}, B0, {Icon(RV_TASK_TYPE_INTERFACE_PARTY_OPERATE)}},
            {{RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY}, B0, {Icon(RV_TASK_TYPE_INTERFACE_PARTY_INFO)}},
            {{RV_WINDOW_OPTION}, B0 | C1, {TwoInt(RV_TMES_OPTION_CHOICE, -1, 2, 0, 0, RV_TASK_TYPE_INTERFACE_OPTION)}},
            {{RV_WINDOW_ICON_TABLE_6}, B0 | NOT_MIN, {Generic(RV_TMES_BANK_ICON, G6, RV_TASK_TYPE_INTERFACE_BANK)}},
            {{RV_WINDOW_ICON_TABLE_12, RV_WINDOW_ICON_TABLE_13, RV_WINDOW_ICON_TABLE_14, RV_WINDOW_ICON_TABLE_15,
              RV_WINDOW_ICON_TABLE_16},
             B0 | C1,
             {P(RV_TMES_BANK_BUTTON, 1, F_H, RV_TASK_TYPE_INTERFACE_BANK)}},
            {{RV_WINDOW_ICON_TABLE_12, RV_WINDOW_ICON_TABLE_13, RV_WINDOW_ICON_TABLE_14, RV_WINDOW_ICON_TABLE_15,
              RV_WINDOW_ICON_TABLE_16},
             B0 | NOT_MIN,
             {Generic(RV_TMES_BANK_ICON, G6, RV_TASK_TYPE_INTERFACE_BANK)}},
            {{RV_WINDOW_ITEM_WAREHOUSE_LIST}, B0 | C1, {P(RV_TMES_BANK_BUTTON, 2, F_H, RV_TASK_TYPE_INTERFACE_BANK)}},
            {{RV_WINDOW_LEARN_EXPERT}, B0, {Generic(RV_TMES_LEARN_SKILL_ICON, G7, RV_TASK_TYPE_INTERFACE_LEARN_SKILL)}},
            {{RV_WINDOW_MAP}, B0 | C1, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_MAP)}},
            {{RV_WINDOW_EDIT_TABLE_3},
             B0 | C1,
             {P(RV_TMES_ZONE_FLAG_LIST_BUTTON, 1, 0, RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST)}},
            {{RV_WINDOW_PRECIOUS_0},
             B0 | C1,
             {P(RV_TMES_PRECIOUS_LIST_WINDOW, 0, 0, RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST)}},
            {{RV_WINDOW_PRECIOUS_1}, B0 | C1, {P(RvTaskMessage957::CODE, 0, 0, RV_TASK_TYPE_INTERFACE_PRECIOUS)}},
            {{RV_WINDOW_UNION, RV_WINDOW_UNION_CONFIRM},
             B0 | C1,
             {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_UNION)}},
            {{RV_WINDOW_BANK_TICKET_0},
             B0 | C1,
             {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_BANK_TICKET)}},
            {{RV_WINDOW_POST, RV_WINDOW_PROMOTION_CODE}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_POST)}},
            {{RV_WINDOW_QUEST_EPISODE},
             B0 | C1,
             {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE)}},
            {{RV_WINDOW_PARTNER_LIST_1},
             B0 | C1,
             {P(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_LIST, 0, RV_TASK_TYPE_GAME_PROC_MANAGER)}},
            {{RV_WINDOW_PARTNER_LIST_1},
             B0 | NCM,
             {Generic(RV_TMES_PARTNER_LIST_ICON_DRAG, G4, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_LIST)}},
            {{RV_WINDOW_DEVIL_BANK}, B0 | C1, {P(RV_TMES_BANK_BUTTON, 1, F_H, RV_TASK_TYPE_INTERFACE_DEVIL_BANK)}},
            {{RV_WINDOW_DEVIL_BANK}, NCM, {Icon(RV_TASK_TYPE_INTERFACE_DEVIL_BANK)}},
            {{RV_WINDOW_CLAN}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_CLAN)}},
            {{RV_WINDOW_CLAN}, B0 | A1 | NCM, {Generic(RV_TMES_CLAN_HEADER_CLICK, G3, RV_TASK_TYPE_INTERFACE_CLAN)}},
        };
        // Boards and close-only windows follow the same two patterns, so helpers append them. Each
        // board has its own message code for content clicks, while all of them share code 956 for
        // closing.
        AddBoard(t, RV_WINDOW_RECIEVE_LIST, RV_TASK_TYPE_INTERFACE_RECIEVE_LIST, ROUTE_RECIEVE_LIST_ICON);
        AddBoard(t, RV_WINDOW_PT_SEARCH, RV_TASK_TYPE_INTERFACE_PARTY_SEARCH, ROUTE_PARTY_SEARCH_ICON);
        AddBoard(t, RV_WINDOW_TRADE_SEARCH, RV_TASK_TYPE_INTERFACE_TRADE_SEARCH, ROUTE_TRADE_SEARCH_ICON);
        AddBoard(t, RV_WINDOW_TRADE_ENTRY_0, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL, ROUTE_TRADE_ENTRY_SELL_ICON);
        AddCloseA4(t, RV_WINDOW_TRADE_MY_ENTRY_0, {RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_SELL});
        AddBoard(t, RV_WINDOW_TRADE_ENTRY_1, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY, ROUTE_TRADE_ENTRY_BUY_ICON);
        AddCloseA4(t, RV_WINDOW_TRADE_MY_ENTRY_1, {RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_BUY});
        AddCloseA4(t, RV_WINDOW_TRADE_DETAIL, {RV_TASK_TYPE_INTERFACE_TRADE_DETAIL});
        AddCloseA4(t, RV_WINDOW_COMMENT, {RV_TASK_TYPE_INTERFACE_TRADE_MESSAGE, RV_TASK_TYPE_INTERFACE_PARTY_MESSAGE});
        AddCloseA4(t, RV_WINDOW_RECIEVE_DETAIL_4, {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_SELL});
        AddCloseA4(t, RV_WINDOW_RECIEVE_DETAIL_5, {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_BUY});
        AddCloseA4(t, RV_WINDOW_PT_ENTRY,
                   {RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_INVITE, RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_ASPIRE});
        AddCloseA4(t, RV_WINDOW_PT_DETAIL, {RV_TASK_TYPE_INTERFACE_PARTY_DETAIL});
        AddCloseA4(t, RV_WINDOW_RECIEVE_DETAIL_0, {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN});
        AddCloseA4(t, RV_WINDOW_RECIEVE_DETAIL_1, {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN_ENTRY});
        AddCloseA4(t, RV_WINDOW_RECIEVE_DETAIL_2, {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY});
        AddCloseA4(t, RV_WINDOW_RECIEVE_DETAIL_3, {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY});
        AddBoard(t, RV_WINDOW_CLAN_SEARCH, RV_TASK_TYPE_INTERFACE_CLAN_SEARCH, ROUTE_CLAN_SEARCH_ICON);
        AddCloseA4(t, RV_WINDOW_WARP, {RV_TASK_TYPE_INTERFACE_WARP});
        // Kept apart from t so that it can be appended after the helper-made rows. Its last row,
        // the bazaar check, has to stay at the end if the bazaar message is to follow the other
        // messages of the same click.
        std::vector<Row> kRest = {
            {{RV_WINDOW_BAZAAR_INVENTORY, RV_WINDOW_BAZAAR_0}, NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_BAZAAR)}},
            {{RV_WINDOW_BAZAAR_1}, NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_BAZAAR_POST)}},
            {{RV_WINDOW_DEVIL_BOOK}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_DEVIL_BOOK)}},
            {{RV_WINDOW_REPAIR}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_REPAIR_MAX_ENDURANCE)}},
            {{RV_WINDOW_KEY_CONFIG}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_KEY_CONFIG)}},
            {{RV_WINDOW_ENCHANT}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_ENCHANT)}},
            {{RV_WINDOW_ENCHANT}, B0 | NCM, {Generic(RV_TMES_ENCHANT_ICON, G3, RV_TASK_TYPE_INTERFACE_ENCHANT)}},
            {{RV_WINDOW_ENCHANT_INVENTORY},
             B0 | NOT_MIN,
             {Generic(RV_TMES_ENCHANT_INVENTORY_PICK, G3, RV_TASK_TYPE_INTERFACE_ENCHANT)}},
            {{RV_WINDOW_TRI_UNION}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{RV_WINDOW_TRI_UNION_REWARD},
             B0 | NOT_MIN,
             {Generic(RV_TMES_TRI_UNION_REWARD_ICON, G3, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{RV_WINDOW_TRI_UNION_INVENTORY},
             B0 | NOT_MIN,
             {Generic(RV_TMES_TRI_UNION_INVENTORY_ICON, G3, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{RV_WINDOW_ITEM_DETAIL}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_ITEM_DETAIL)}},
            {{RV_WINDOW_CLAN_INFO}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_CLAN_INFO)}},
            {{RV_WINDOW_CLAN_EMB_EDIT}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_CLAN_EMBLEM)}},
            {{RV_WINDOW_TREASURE_3}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_PICK_ITEM)}},
            {{RV_WINDOW_TANK}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_TANK)}},
            {{RV_WINDOW_RESOLUT_0}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_RESOLUT)}},
            {{RV_WINDOW_RESOLUT_0}, B0 | NCM, {Generic(RV_TMES_RESOLUT_SELECTION, G3, RV_TASK_TYPE_INTERFACE_RESOLUT)}},
            {{RV_WINDOW_RESOLUT_1}, B0 | C4, {P(RV_TMES_CONFIRM_CLOSE, F_S, F_A, RV_TASK_TYPE_INTERFACE_RESOLUT)}},
            {{RV_WINDOW_RESOLUT_1}, B0 | NCM, {Generic(ROUTE_CONFIRM_ICON, G3, RV_TASK_TYPE_INTERFACE_RESOLUT)}},
            {{RV_WINDOW_PRODUCT}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_PRODUCT)}},
            {{RV_WINDOW_RECONST}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{RV_WINDOW_RECONST}, B0 | NCM, {Generic(ROUTE_RECONST_ICON, G3, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{RV_WINDOW_RECONST_CONFIRM},
             B0 | C4,
             {P(RV_TMES_CONFIRM_CLOSE, F_S, F_A, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{RV_WINDOW_RECONST_CONFIRM}, B0 | NCM, {Generic(ROUTE_CONFIRM_ICON, G3, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{RV_WINDOW_PRODUCT_INVENTORY},
             B0 | NOT_MIN,
             {Generic(RV_TMES_RECONST_PICK, G3, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{RV_WINDOW_LNC}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_LNC_INFO)}},
            {{RV_WINDOW_NEW_EXPERT},
             B0 | C4,
             {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_EXPERT_INFO)}},
            {{RV_WINDOW_LEARN_SKILL},
             B0 | C4,
             {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_LEARN_SKILL)}},
            {{RV_WINDOW_LEARN_SKILL},
             B0 | NCM,
             {Generic(RV_TMES_LEARN_SKILL_ICON, G3, RV_TASK_TYPE_INTERFACE_LEARN_SKILL)}},
            {{RV_WINDOW_SKILL_LIST}, B0 | C4, {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_SKILL_INFO)}},
            {{RV_WINDOW_SKILL_LIST},
             B0 | NCM,
             {Generic(RV_TMES_SKILL_INFO_ROW_ACTIVATED, G3, RV_TASK_TYPE_INTERFACE_SKILL_INFO)}},
            {{RV_WINDOW_PC_DETAIL}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_DETAIL_PC)}},
            {{RV_WINDOW_COMP_SHOP}, B0 | NOT_MIN, {Icon(RV_TASK_TYPE_INTERFACE_COMP_SHOP)}},
            {{RV_WINDOW_TICKET_EXCNG},
             B0 | C4,
             {P(RvTaskMessage956::CODE, F_S, F_A, RV_TASK_TYPE_INTERFACE_EXCHANGE_TICKET)}},
            {{RV_WINDOW_WEB_SYSTEM}, B0, {Icon(RV_TASK_TYPE_INTERFACE_WEB_SYSTEM)}},
            {{RV_WINDOW_FUSION_GAUGE}, B0, {Icon(RV_TASK_TYPE_INTERFACE_FUSION_GAUGE)}},
            // The follow-up check that runs whatever the rows above did.
            {{RV_WINDOW_SHOP_1, RV_WINDOW_SHOP_FITTING}, B0, {Icon(RV_TASK_TYPE_INTERFACE_BAZAAR)}},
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
    // Pairs window i with type i. The lists must be kept in the same order and length: a missing
    // entry shifts all later pairs to the wrong task, and entries beyond the shorter list get no
    // row at all, without any error.
    for (size_t i = 0; i < kWindows.size() && i < kTypes.size(); ++i)
        kTable.push_back({{kWindows[i]}, NONE, {P(uiCode, kP1, kP2, kTypes[i])}});
}

// Same pairing by position as AddEach, but with the four-value 957 message and a fixed sub index
// of -1. Types may repeat, as for the four bazaar windows that share one task, and the window
// handle in the message then tells them apart.
void AddEachButton(std::vector<Row>& kTable, std::vector<int32_t> kWindows, std::vector<int32_t> kTypes)
{
    for (size_t i = 0; i < kWindows.size() && i < kTypes.size(); ++i)
        kTable.push_back({{kWindows[i]}, NONE, {Button(-1, kTypes[i])}});
}

// The three stages of a button notification and the final bazaar check.
const std::vector<std::vector<Row>>& ButtonStages()
{
    // Dispatch runs all the stages for each button press and takes at most one row from each.
    // Within a stage an earlier row hides a later one for the same window; rows in different
    // stages do not hide each other, so one press can send messages from several stages.
    static const std::vector<std::vector<Row>> s_kStages = [] {
        // The conditions are NONE because a string event fills neither button nor action; only the
        // window, sometimes the sub id and sometimes a running task select the row. The first
        // matching row wins, so a new row for a window already listed here takes effect only if
        // the earlier one can fail.
        std::vector<Row> s1 = {
            {{RV_WINDOW_PARTNER_LIST_0},
             NONE,
             {P(RV_TMES_PARTNER_LIST_BUTTON, F_M, 0, RV_TASK_TYPE_INTERFACE_PARTNER_LIST)}},
            {{RV_WINDOW_CHARACTER_DETAIL_1},
             NONE,
             {P(ROUTE_CHARACTER_DETAIL_BUTTON, F_M, F_X3, RV_TASK_TYPE_INTERFACE_CHARACTER_DETAIL)}},
            {{RV_WINDOW_CHARACTER_DETAIL_2, RV_WINDOW_DEVIL_DETAIL},
             NONE,
             {P(RV_TMES_NAKAMA_BUTTON, F_M, F_X3, RV_TASK_TYPE_NAKAMA)}},
            {{RV_WINDOW_FRIEND}, NONE, {P(RV_TMES_FRIEND_BUTTON, F_M, 0, RV_TASK_TYPE_INTERFACE_FRIEND)}},
            {{RV_WINDOW_NEW_TRADE}, NONE, {P(RV_TMES_TRADE_BUTTON, F_M, F_S, RV_TASK_TYPE_INTERFACE_TRADE)}},
            WithTask({{RV_WINDOW_ICON_TABLE_1}, NONE, {P(RV_TMES_SHOP_COMMAND, F_M, F_S, RV_TASK_TYPE_INTERFACE_SHOP)}},
                     RV_TASK_TYPE_INTERFACE_TRADE),
            WithTask({{RV_WINDOW_ICON_TABLE_1},
                      NONE,
                      {P(RV_TMES_INVENTORY_BUTTON, F_M, F_S, RV_TASK_TYPE_INTERFACE_INVENTORY)}},
                     -RV_TASK_TYPE_INTERFACE_TRADE),
            {{RV_WINDOW_TRADE_INVENTORY}, NONE, {P(RV_TMES_INVENTORY_BUTTON, F_M, 0, RV_TASK_TYPE_INTERFACE_TRADE)}},
            {{RV_WINDOW_NEW_SHORTCUT}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_SHORT_CUT)}},
            {{RV_WINDOW_TREASURE_0}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_LOOT)}},
            {{RV_WINDOW_TREASURE_2}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_ITEM_GIFT)}},
            {{RV_WINDOW_CONTRACT, RV_WINDOW_ICON_TABLE_10},
             NONE,
             {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_DEVIL_GIFT)}},
            {{RV_WINDOW_TREASURE_1}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_BOSS_CHEST)}},
            {{RV_WINDOW_ASSORT}, NONE, {P(RV_TMES_SHOP_COMMAND, F_H, F_M10S, RV_TASK_TYPE_INTERFACE_SHOP)}},
            {{RV_WINDOW_SHOP_0, RV_WINDOW_SHOP_CONFIRM, RV_WINDOW_SHOP_CONFIRM_STACK, RV_WINDOW_SHOP_FITTING,
              RV_WINDOW_SHOP_INVENTORY, RV_WINDOW_GACHA, RV_WINDOW_SYSTEM_MSG_1},
             NONE,
             {P(RV_TMES_SHOP_COMMAND, F_H, F_M, RV_TASK_TYPE_INTERFACE_SHOP)}},
            {{RV_WINDOW_ICON_TABLE_2, RV_WINDOW_ICON_TABLE_3, RV_WINDOW_ICON_TABLE_4},
             NONE,
             {P(RV_TMES_SHOP_COMMAND, F_M, F_S, RV_TASK_TYPE_INTERFACE_SHOP)}},
            {{RV_WINDOW_EXPERT_RANK_DOWN, RV_WINDOW_EXPERT_CONFIRM, RV_WINDOW_EXPERT_SKILL},
             NONE,
             {P(RV_TMES_RANK_DOWN_BUTTON, F_H, F_M, RV_TASK_TYPE_INTERFACE_EXPERT_RANK_DOWN)}},
            {{RV_WINDOW_EDIT_TABLE_1}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_CHANNEL)}},
            {{RV_WINDOW_PARTY, RV_WINDOW_PARTY_D_RULE_CHANGE},
             NONE,
             {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_PARTY_OPERATE)}},
            {{RV_WINDOW_OPTION},
             NONE,
             {TwoInt(RV_TMES_OPTION_CHOICE, F_X3, F_M, F_S, F_F, RV_TASK_TYPE_INTERFACE_OPTION)}},
            {{RV_WINDOW_SYSTEM_MSG_0}, NONE, {P(RvTaskMessage957::CODE, F_M, 0, RV_TASK_TYPE_INTERFACE_SYSTEM_MSG)}},
            {{RV_WINDOW_ICON_TABLE_6, RV_WINDOW_ICON_TABLE_12, RV_WINDOW_ICON_TABLE_13, RV_WINDOW_ICON_TABLE_14,
              RV_WINDOW_ICON_TABLE_15, RV_WINDOW_ICON_TABLE_16, RV_WINDOW_ITEM_WAREHOUSE_LIST},
             NONE,
             {P(RV_TMES_BANK_BUTTON, F_M, F_H, RV_TASK_TYPE_INTERFACE_BANK)}},
            {{RV_WINDOW_LEARN_EXPERT},
             NONE,
             {P(ROUTE_LEARN_EXPERT_BUTTON, F_M, 0, RV_TASK_TYPE_INTERFACE_LEARN_SKILL)}},
            {{RV_WINDOW_EDIT_TABLE_3},
             NONE,
             {P(RV_TMES_ZONE_FLAG_LIST_BUTTON, F_M, 0, RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST)}},
            {{RV_WINDOW_MAP}, NONE, {Button(F_SB, RV_TASK_TYPE_INTERFACE_MAP)}},
            {{RV_WINDOW_RADAR}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_MINI_RADAR)}},
            {{RV_WINDOW_PRECIOUS_0},
             NONE,
             {P(RV_TMES_PRECIOUS_LIST_WINDOW, F_M, 0, RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST)}},
            {{RV_WINDOW_UNION}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_UNION)}},
            {{RV_WINDOW_UNION_CONFIRM}, NONE, {}},
            {{RV_WINDOW_BANK_TICKET_0},
             NONE,
             {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_BANK_TICKET)}},
            {{RV_WINDOW_POST, RV_WINDOW_PRESENT_CONFIRM, RV_WINDOW_PROMOTION_CODE},
             NONE,
             {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_POST)}},
            {{RV_WINDOW_QUEST_EPISODE},
             NONE,
             {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE)}},
            {{RV_WINDOW_QUEST_EPISODE_DETAIL},
             NONE,
             {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE_DETAIL)}},
        };
        // The popup menu is shared by several owners, and the sub id says which one opened it: 0
        // goes to the sub menu task, 1 to chat, 2 to friend, 3 to party and 4 to clan. Any other
        // sub id matches no row here and sends nothing.
        std::vector<Row> s2 = {
            {{RV_WINDOW_PARTNER_LIST_1},
             NONE,
             {P(RV_TMES_PARTNER_LIST_BUTTON, F_M, 0, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_LIST)}},
            {{RV_WINDOW_DEVIL_BANK}, NONE, {P(RV_TMES_BANK_BUTTON, F_M, F_S, RV_TASK_TYPE_INTERFACE_DEVIL_BANK)}},
            {{RV_WINDOW_BANK_TICKET_1},
             NONE,
             {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_TICKET)}},
            {{RV_WINDOW_CLAN}, NONE, {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_CLAN)}},
            {{RV_WINDOW_COMMENT},
             NONE,
             {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_TRADE_MESSAGE),
              P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_PARTY_MESSAGE)}},
            {{RV_WINDOW_PT_ENTRY},
             NONE,
             {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_INVITE),
              P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_ASPIRE)}},
            {{RV_WINDOW_ANALYZE}, NONE, {Button(F_SB, RV_TASK_TYPE_INTERFACE_ANALYZE)}},
            WithSub({{RV_WINDOW_POPUP_MENU}, NONE, {Button(-1, RV_TASK_TYPE_INTERFACE_SUB_MENU)}}, 0),
            WithSub({{RV_WINDOW_POPUP_MENU}, NONE, {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_CHAT)}},
                    1),
            WithSub(
                {{RV_WINDOW_POPUP_MENU}, NONE, {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_FRIEND)}},
                2),
            WithSub({{RV_WINDOW_POPUP_MENU},
                     NONE,
                     {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_PARTY_OPERATE)}},
                    3),
            WithSub({{RV_WINDOW_POPUP_MENU}, NONE, {P(RvTaskMessage957::CODE, F_H, F_M, RV_TASK_TYPE_INTERFACE_CLAN)}},
                    4),
            {{RV_WINDOW_DEVIL_BOOK}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_DEVIL_BOOK)}},
        };
        // The two lists are parallel: the third window, trade search, belongs to the third type,
        // and so on. With the default parameters each row sends main index and sub id.
        AddEach(s2,
                {RV_WINDOW_RECIEVE_LIST, RV_WINDOW_PT_SEARCH, RV_WINDOW_TRADE_SEARCH, RV_WINDOW_TRADE_ENTRY_0,
                 RV_WINDOW_TRADE_MY_ENTRY_0, RV_WINDOW_TRADE_ENTRY_1, RV_WINDOW_TRADE_MY_ENTRY_1,
                 RV_WINDOW_TRADE_DETAIL},
                {RV_TASK_TYPE_INTERFACE_RECIEVE_LIST, RV_TASK_TYPE_INTERFACE_PARTY_SEARCH,
                 RV_TASK_TYPE_INTERFACE_TRADE_SEARCH, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL,
                 RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_SELL, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY,
                 RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_BUY, RV_TASK_TYPE_INTERFACE_TRADE_DETAIL},
                RvTaskMessage957::CODE);
        AddEach(s2,
                {RV_WINDOW_RECIEVE_DETAIL_4, RV_WINDOW_RECIEVE_DETAIL_5, RV_WINDOW_RECIEVE_DETAIL_0,
                 RV_WINDOW_RECIEVE_DETAIL_1, RV_WINDOW_RECIEVE_DETAIL_2, RV_WINDOW_RECIEVE_DETAIL_3},
                {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_SELL, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_BUY,
                 RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN_ENTRY,
                 RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY, RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY},
                RvTaskMessage957::CODE);
        AddEach(s2, {RV_WINDOW_PT_DETAIL, RV_WINDOW_CLAN_SEARCH, RV_WINDOW_WARP},
                {RV_TASK_TYPE_INTERFACE_PARTY_DETAIL, RV_TASK_TYPE_INTERFACE_CLAN_SEARCH, RV_TASK_TYPE_INTERFACE_WARP},
                RvTaskMessage957::CODE);
        AddEachButton(s2,
                      {RV_WINDOW_BAZAAR_CONFIRM, RV_WINDOW_BAZAAR_SELECT, RV_WINDOW_BAZAAR_INVENTORY,
                       RV_WINDOW_BAZAAR_0, RV_WINDOW_BAZAAR_1, RV_WINDOW_ASSORT_RESULT},
                      {RV_TASK_TYPE_INTERFACE_BAZAAR, RV_TASK_TYPE_INTERFACE_BAZAAR, RV_TASK_TYPE_INTERFACE_BAZAAR,
                       RV_TASK_TYPE_INTERFACE_BAZAAR, RV_TASK_TYPE_INTERFACE_BAZAAR_POST,
                       RV_TASK_TYPE_INTERFACE_LUCKY_BAG});

        // Mostly main index and sub id again, but the chat windows send handle and sub id, so the
        // chat task can tell its main window from the option window.
        std::vector<Row> s3 = {
            {{RV_WINDOW_PRECIOUS_1}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_PRECIOUS)}},
            {{RV_WINDOW_CHAT, RV_WINDOW_CHAT_OPTION},
             NONE,
             {P(RvTaskMessage957::CODE, F_H, F_S, RV_TASK_TYPE_INTERFACE_CHAT)}},
            {{RV_WINDOW_ENCHANT}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_ENCHANT)}},
            {{RV_WINDOW_TRI_UNION}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{RV_WINDOW_TRI_UNION_REWARD},
             NONE,
             {P(RV_TMES_TRI_UNION_REWARD_COMMAND, F_M, F_S, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{RV_WINDOW_TRI_UNION_INVENTORY},
             NONE,
             {P(RV_TMES_TRI_UNION_INVENTORY_COMMAND, F_M, F_S, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{RV_WINDOW_TRI_UNION_CONFIRM},
             NONE,
             {P(RV_TMES_TRI_UNION_CONFIRM_COMMAND, F_M, F_S, RV_TASK_TYPE_INTERFACE_TRI_UNION)}},
            {{RV_WINDOW_INFORMATION_0},
             NONE,
             {P(RV_TMES_INFORMATION_DETAIL, F_M, F_S, RV_TASK_TYPE_INTERFACE_INFORMATION)}},
            {{RV_WINDOW_INFORMATION_1},
             NONE,
             {P(RV_TMES_INFORMATION_DETAIL, F_M, F_S, RV_TASK_TYPE_INTERFACE_INFORMATION_LIST)}},
            {{RV_WINDOW_RESOLUT_1}, NONE, {P(RV_TMES_CONFIRM_BUTTON, F_M, F_S, RV_TASK_TYPE_INTERFACE_RESOLUT)}},
            {{RV_WINDOW_PRODUCT}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_PRODUCT)}},
            {{RV_WINDOW_PRODUCT_CONFIRM}, NONE, {P(RV_TMES_CONFIRM_BUTTON, F_M, F_S, RV_TASK_TYPE_INTERFACE_PRODUCT)}},
            {{RV_WINDOW_RECONST}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{RV_WINDOW_RECONST_CONFIRM}, NONE, {P(RV_TMES_CONFIRM_BUTTON, F_M, F_S, RV_TASK_TYPE_INTERFACE_RECONST)}},
            {{RV_WINDOW_NEW_MENU}, NONE, {P(RV_TMES_MENU_CHOICE, F_M, F_S, RV_TASK_TYPE_INTERFACE_MENU)}},
            {{RV_WINDOW_STATUS_UP}, NONE, {P(RV_TMES_STATUS_UP_BUTTON, F_M, F_S, RV_TASK_TYPE_INTERFACE_DETAIL_PC)}},
            {{RV_WINDOW_COMP_SHOP}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_COMP_SHOP)}},
            {{RV_WINDOW_SHOP_2},
             NONE,
             {P(RV_TMES_COMP_SHOP_PRIZE_COMMAND, F_M, F_S, RV_TASK_TYPE_INTERFACE_COMP_SHOP)}},
            {{RV_WINDOW_TICKET_EXCNG},
             NONE,
             {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_EXCHANGE_TICKET)}},
            {{RV_WINDOW_TICKET_EXCNG_CONFIRM},
             NONE,
             {P(RV_TMES_EXCHANGE_TICKET_CONFIRM_COMMAND, F_M, F_S, RV_TASK_TYPE_INTERFACE_EXCHANGE_TICKET)}},
            {{RV_WINDOW_WEB_SYSTEM}, NONE, {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_WEB_SYSTEM)}},
            {{RV_WINDOW_DEVIL_PRESENT},
             NONE,
             {P(RvTaskMessage957::CODE, F_M, F_S, RV_TASK_TYPE_INTERFACE_DEVIL_PRESENT)}},
        };
        // These windows get the 957 object with handle, sub id, main index and -1. The
        // neighbouring AddEach calls send the same code as a plain two-parameter message, so
        // moving a window between the calls changes what its task receives.
        AddEachButton(s3,
                      {RV_WINDOW_REPAIR, RV_WINDOW_KEY_CONFIG, RV_WINDOW_TIME_ATTACK, RV_WINDOW_OPEN_ALL,
                       RV_WINDOW_CLAN_INFO, RV_WINDOW_CLAN_EMB_EDIT},
                      {RV_TASK_TYPE_INTERFACE_REPAIR_MAX_ENDURANCE, RV_TASK_TYPE_INTERFACE_KEY_CONFIG,
                       RV_TASK_TYPE_DUNGEON_TIMER, RV_TASK_TYPE_OPEN_ALL, RV_TASK_TYPE_CLAN_INFO,
                       RV_TASK_TYPE_CLAN_EMBLEM});
        AddEach(s3, {RV_WINDOW_COLLECT, RV_WINDOW_TREASURE_3, RV_WINDOW_TANK, RV_WINDOW_RESOLUT_0},
                {RV_TASK_TYPE_INTERFACE_COLLECT, RV_TASK_TYPE_INTERFACE_PICK_ITEM, RV_TASK_TYPE_INTERFACE_TANK,
                 RV_TASK_TYPE_INTERFACE_RESOLUT},
                RvTaskMessage957::CODE);
        AddEach(
            s3, {RV_WINDOW_NEW_EXPERT, RV_WINDOW_LNC, RV_WINDOW_LEARN_SKILL, RV_WINDOW_SKILL_LIST, RV_WINDOW_PC_DETAIL},
            {RV_TASK_TYPE_INTERFACE_EXPERT_INFO, RV_TASK_TYPE_INTERFACE_LNC_INFO, RV_TASK_TYPE_INTERFACE_LEARN_SKILL,
             RV_TASK_TYPE_INTERFACE_SKILL_INFO, RV_TASK_TYPE_INTERFACE_DETAIL_PC},
            RvTaskMessage957::CODE);

        // A stage of its own, because the fitting and shop inventory windows already match a row
        // in the first stage. Inside that stage this row would never be reached for them; here the
        // shop and the bazaar are both informed.
        std::vector<Row> s4 = {{{RV_WINDOW_SHOP_1, RV_WINDOW_SHOP_FITTING, RV_WINDOW_SHOP_INVENTORY},
                                NONE,
                                {Button(-1, RV_TASK_TYPE_INTERFACE_BAZAAR)}}};
        // The order of the list is the order in which the stages run, and so the order of the
        // messages when more than one stage matches.
        return std::vector<std::vector<Row>>{s1, s2, s3, s4};
    }();
    return s_kStages;
}

// Routes for cell clicks. The second parameter is mostly F_C, the click kind, so the receiver can
// tell different clicks on one cell apart.
const std::vector<Row>& CellTable()
{
    // The row of character detail window 1 accepts click kind 3 alone. The kind is then already
    // known, and the second parameter is free to carry X3. The yes/no and devil detail rows also
    // depend on the sub id, so clicks in other lists of those windows are dropped.
    static const std::vector<Row> s_kTable = {
        {{RV_WINDOW_EDIT_TABLE_2}, NONE, {P(RV_TMES_CONTINUE_ROW_CHOSEN, F_M, F_C, RV_TASK_TYPE_CONTINUE)}},
        WithSub({{RV_WINDOW_YES_NO}, NONE, {P(RV_TMES_YES_NO_ANSWER, F_M, F_C, RV_TASK_TYPE_INTERFACE_YES_NO)}}, 3),
        {{RV_WINDOW_PARTNER_LIST_0},
         NONE,
         {P(RV_TMES_PARTNER_LIST_ICON_CLICK, F_M, F_C, RV_TASK_TYPE_INTERFACE_PARTNER_LIST)}},
        WithSub({{RV_WINDOW_CHARACTER_DETAIL_2, RV_WINDOW_DEVIL_DETAIL},
                 NONE,
                 {P(ROUTE_NAKAMA_CELL, F_M, F_C, RV_TASK_TYPE_NAKAMA)}},
                1),
        {{RV_WINDOW_V_SUB_MENU_1}, NONE, {P(RV_TMES_VSUB_MENU_1_CELL, F_M, F_C, RV_TASK_TYPE_INTERFACE_MENU)}},
        {{RV_WINDOW_V_SUB_MENU_2}, NONE, {P(RV_TMES_VSUB_MENU_2_CELL, F_M, F_C, RV_TASK_TYPE_INTERFACE_MENU)}},
        {{RV_WINDOW_EDIT_TABLE_1}, NONE, {P(RV_TMES_LIST_CELL, F_M, F_C, RV_TASK_TYPE_INTERFACE_CHANNEL)}},
        {{RV_WINDOW_RESPONSE_0}, NONE, {P(RV_TMES_LIST_CELL, F_M, F_C, RV_TASK_TYPE_EVENT_CHOICE)}},
        {{RV_WINDOW_ITEM_WAREHOUSE_LIST}, NONE, {P(RV_TMES_BANK_ROW, F_M, F_C, RV_TASK_TYPE_INTERFACE_BANK)}},
        {{RV_WINDOW_CHARACTER_DETAIL_1},
         C3,
         {P(ROUTE_CHARACTER_DETAIL_CELL, F_M, F_X3, RV_TASK_TYPE_INTERFACE_CHARACTER_DETAIL)}},
        {{RV_WINDOW_EDIT_TABLE_3},
         NONE,
         {P(RV_TMES_ZONE_FLAG_LIST_ROW, F_M, F_C, RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST)}},
        {{RV_WINDOW_PRECIOUS_0}, NONE, {P(ROUTE_PRECIOUS_LIST_CELL, F_M, F_C, RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST)}},
        {{RV_WINDOW_PARTNER_LIST_1},
         NONE,
         {P(RV_TMES_PARTNER_LIST_ICON_CLICK, F_M, F_C, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_LIST)}},
    };
    return s_kTable;
}

// Routes for list selections. Such an event supplies only its GCD, so the rows can use handle,
// main index, sub id, sub index and X3, while button, action and value are always 0 here.
const std::vector<Row>& ListTable()
{
    static const std::vector<Row> s_kTable = [] {
        // The shop confirmation window appears in the first row and again in the bazaar check at
        // the end. All matching rows apply, so a selection there informs both tasks, the shop
        // first.
        std::vector<Row> t = {
            {{RV_WINDOW_SHOP_0, RV_WINDOW_SHOP_CONFIRM, RV_WINDOW_SHOP_CONFIRM_STACK, RV_WINDOW_SHOP_PRESENT,
              RV_WINDOW_SHOP_FITTING},
             NONE,
             {ThreeInt(RV_TMES_SHOP_VALUE, F_H, F_SB, F_M, F_X3, -1, RV_TASK_TYPE_INTERFACE_SHOP)}},
            {{RV_WINDOW_EXPERT_RANK_DOWN, RV_WINDOW_EXPERT_CONFIRM},
             NONE,
             {ThreeInt(RV_TMES_RANK_DOWN_LIST_CHOICE, F_H, F_SB, F_M, F_X3, -1,
                       RV_TASK_TYPE_INTERFACE_EXPERT_RANK_DOWN)}},
            {{RV_WINDOW_FRIEND},
             NONE,
             {ThreeInt(RV_TMES_LIST_ENTRY_EVENT, F_H, 0, F_M, F_X3, F_SB, RV_TASK_TYPE_INTERFACE_FRIEND)}},
            {{RV_WINDOW_FRIEND_STATUS},
             NONE,
             {P(RV_TMES_FRIEND_PROFILE_ANSWER, F_M, 1, RV_TASK_TYPE_INTERFACE_FRIEND)}},
            {{RV_WINDOW_YES_NO_EDIT},
             NONE,
             {P(RV_TMES_YES_NO_EDIT_ANSWER, F_M, 0, RV_TASK_TYPE_INTERFACE_YES_NO_EDIT)}},
            {{RV_WINDOW_YES_NO_WIDE_VER_0},
             NONE,
             {P(RV_TMES_YES_NO_WIDE_ANSWER, F_M, 0, RV_TASK_TYPE_INTERFACE_YES_NO_WIDE)}},
            {{RV_WINDOW_PARTY, RV_WINDOW_PARTY_D_RULE_CHANGE},
             NONE,
             {ThreeInt(RV_TMES_LIST_ENTRY_EVENT, F_H, F_M, F_M, F_X3, F_SB, RV_TASK_TYPE_INTERFACE_PARTY_OPERATE)}},
            {{RV_WINDOW_UNION},
             NONE,
             {ThreeInt(RV_TMES_LIST_ENTRY_EVENT, 0, 0, F_M, F_X3, -1, RV_TASK_TYPE_INTERFACE_UNION)}},
            {{RV_WINDOW_UNION_CONFIRM}, NONE, {P(RV_TMES_UNION_CONFIRM_CHOICE, F_M, 0, RV_TASK_TYPE_INTERFACE_UNION)}},
            {{RV_WINDOW_YES_NO_WARP}, NONE, {P(RV_TMES_LIST_ENTRY_EVENT, F_M, 0, RV_TASK_TYPE_INTERFACE_YES_NO_WARP)}},
            {{RV_WINDOW_BANK_TICKET_0},
             NONE,
             {P(RV_TMES_LIST_ENTRY_EVENT, F_M, 0, RV_TASK_TYPE_INTERFACE_BANK_TICKET)}},
            {{RV_WINDOW_QUEST_EPISODE},
             NONE,
             {P(RV_TMES_LIST_ENTRY_EVENT, F_S, F_M, RV_TASK_TYPE_INTERFACE_QUEST_EPISODE)}},
            {{RV_WINDOW_POST, RV_WINDOW_PRESENT_CONFIRM},
             NONE,
             {P(RV_TMES_LIST_ENTRY_EVENT, F_H, F_M, RV_TASK_TYPE_INTERFACE_POST)}},
            {{RV_WINDOW_BANK_TICKET_1},
             NONE,
             {P(RV_TMES_LIST_ENTRY_EVENT, F_M, 0, RV_TASK_TYPE_INTERFACE_DEVIL_BANK_TICKET)}},
            {{RV_WINDOW_CLAN},
             NONE,
             {ThreeInt(RV_TMES_LIST_ENTRY_EVENT, F_H, F_M, F_M, F_X3, F_SB, RV_TASK_TYPE_INTERFACE_CLAN)}},
            {{RV_WINDOW_CLAN_CONFIRM}, NONE, {P(RvTaskMessage957::CODE, F_M, 0, RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM)}},
            {{RV_WINDOW_CLAN_CONFIRM_EDIT},
             NONE,
             {P(RvTaskMessage957::CODE, F_M, 0, RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM_EDIT)}},
            {{RV_WINDOW_EXPERT_SKILL},
             NONE,
             {P(RV_TMES_RANK_DOWN_SKILL_CHOICE, F_X3, F_M, RV_TASK_TYPE_INTERFACE_EXPERT_RANK_DOWN)}},
            {{RV_WINDOW_SHOP_2},
             NONE,
             {ThreeInt(RV_TMES_LIST_ENTRY_EVENT, F_H, F_SB, F_M, F_X3, -1, RV_TASK_TYPE_INTERFACE_COMP_SHOP)}},
            // The follow-up check of the bazaar.
            {{RV_WINDOW_SHOP_1, RV_WINDOW_SHOP_CONFIRM},
             NONE,
             {P(RV_TMES_LIST_ENTRY_EVENT, F_H, F_M, RV_TASK_TYPE_INTERFACE_BAZAAR)}},
        };
        // The parameters are turned round compared with the button rows: sub id first, then main
        // index. A selection of entry 5 in the list with sub id 2 arrives as (2, 5).
        AddEach(t,
                {RV_WINDOW_RECIEVE_LIST, RV_WINDOW_PT_SEARCH, RV_WINDOW_TRADE_SEARCH, RV_WINDOW_TRADE_ENTRY_0,
                 RV_WINDOW_TRADE_MY_ENTRY_0, RV_WINDOW_TRADE_ENTRY_1, RV_WINDOW_TRADE_MY_ENTRY_1, RV_WINDOW_CLAN_SEARCH,
                 RV_WINDOW_WARP, RV_WINDOW_DEVIL_BOOK},
                {RV_TASK_TYPE_INTERFACE_RECIEVE_LIST, RV_TASK_TYPE_INTERFACE_PARTY_SEARCH,
                 RV_TASK_TYPE_INTERFACE_TRADE_SEARCH, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL,
                 RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_SELL, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY,
                 RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_BUY, RV_TASK_TYPE_INTERFACE_CLAN_SEARCH,
                 RV_TASK_TYPE_INTERFACE_WARP, RV_TASK_TYPE_INTERFACE_DEVIL_BOOK},
                RV_TMES_LIST_ENTRY_EVENT, F_S, F_M);
        return t;
    }();
    return s_kTable;
}

// Combo boxes (10), sliders (12), animations (19), window states (23), edits (26), the calculator
// (31) and the status display (34).
const std::vector<Row>& OtherTable(int32_t iKind)
{
    // Each kind has its own static table, and all of them are built on the first call, whichever
    // kind that call asks for. The combo rows send the sub id of the box and the selected index.
    static const std::vector<Row> s_kCombo = [] {
        std::vector<Row> t;
        AddEach(t, {RV_WINDOW_TRADE_ENTRY_0, RV_WINDOW_TRADE_ENTRY_1, RV_WINDOW_PRODUCT, RV_WINDOW_RECONST_CONFIRM},
                {RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL, RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY,
                 RV_TASK_TYPE_INTERFACE_PRODUCT, RV_TASK_TYPE_INTERFACE_RECONST},
                RV_TMES_COMBO_CHOICE, F_S, F_V);
        return t;
    }();
    // The slider position goes in the third value, F_V. The flag is always 0, as slider
    // notifications do not provide one.
    static const std::vector<Row> s_kSlider = {
        {{RV_WINDOW_OPTION}, NONE, {TwoInt(RV_TMES_OPTION_SLIDER, F_X3, F_S, F_V, 0, RV_TASK_TYPE_INTERFACE_OPTION)}}};
    // The image kind stores the mouse button in V and not in B, so these rows send action and
    // button. The event's main index and sub id are not read, so rows here cannot tell apart two
    // images of one window.
    static const std::vector<Row> s_kImage = {
        {{RV_WINDOW_CHARACTER_DETAIL_1},
         NONE,
         {P(RV_TMES_DETAIL_MODEL_MOUSE, F_A, F_V, RV_TASK_TYPE_INTERFACE_CHARACTER_DETAIL)}},
        {{RV_WINDOW_CHARACTER_DETAIL_2, RV_WINDOW_DEVIL_DETAIL},
         NONE,
         {P(RV_TMES_NAKAMA_MODEL_MOUSE, F_A, F_V, RV_TASK_TYPE_NAKAMA)}},
        {{RV_WINDOW_SHOP_FITTING},
         NONE,
         {P(RV_TMES_SHOP_FITTING_INPUT, F_A, F_V, RV_TASK_TYPE_INTERFACE_SHOP_FITTING)}},
        {{RV_WINDOW_PC_DETAIL}, NONE, {P(RV_TMES_DETAIL_MODEL_MOUSE, F_A, F_V, RV_TASK_TYPE_INTERFACE_DETAIL_PC)}},
    };
    // A closed yes/no or calculator window is answered with constants, (1, 3) and (0, 0), so that
    // the waiting task gets a reply even if no button was pressed. The task condition prevents an
    // answer when no such task is running.
    static const std::vector<Row> s_kWindowState = {
        WithTask({{RV_WINDOW_YES_NO}, K3N4, {P(RV_TMES_YES_NO_ANSWER, 1, 3, RV_TASK_TYPE_INTERFACE_YES_NO)}},
                 RV_TASK_TYPE_INTERFACE_YES_NO),
        WithTask(
            {{RV_WINDOW_CALCULATOR}, K3N4, {P(RV_TMES_CALCULATOR_ANSWER, 0, 0, RV_TASK_TYPE_INTERFACE_CALCULATOR)}},
            RV_TASK_TYPE_INTERFACE_CALCULATOR),
        {{RV_WINDOW_ICON_TABLE_1}, K3N1, {P(RV_TMES_INVENTORY_RESELECT, 0, 0, RV_TASK_TYPE_INTERFACE_INVENTORY)}},
        {{RV_WINDOW_NEW_SHORTCUT}, K1, {P(RV_TMES_SHORT_CUT_WHEEL, F_V, 0, RV_TASK_TYPE_INTERFACE_SHORT_CUT)}},
    };
    static const std::vector<Row> s_kEdit = {
        {{RV_WINDOW_CLAN}, NONE, {P(RV_TMES_CLAN_COMMENT_COMMITTED, F_M, F_V, RV_TASK_TYPE_INTERFACE_CLAN)}}};
    // No window is checked, because the calculator event has no GCD and the window id is 0. The
    // value goes first and the flag second.
    static const std::vector<Row> s_kCalculator = {
        {{ANY_WINDOW}, NONE, {P(RV_TMES_CALCULATOR_ANSWER, F_V, F_F, RV_TASK_TYPE_INTERFACE_CALCULATOR)}}};
    static const std::vector<Row> s_kStatus = {
        {{ANY_WINDOW}, NONE, {P(RV_TMES_PARTY_INFO_ROW, F_V, 0, RV_TASK_TYPE_INTERFACE_PARTY_INFO)}}};
    static const std::vector<Row> s_kNone;
    switch (iKind) {
    case KvUI_ComboBoxEvent::TYPE:
        return s_kCombo;
    case KvUI_SliderCtrl::EVENT_TYPE:
        return s_kSlider;
    case KvUI_ImageEvent::TYPE:
        return s_kImage;
    case ROUTE_KIND_WINDOW_STATE:
        return s_kWindowState;
    case KvUI_EditFocusEvent::TYPE:
        return s_kEdit;
    case RvUI_CalculatorEvent::TYPE:
        return s_kCalculator;
    case RvUI_StatusDisplayEvent::TYPE:
        return s_kStatus;
    // Covers a kind that ReadFields accepts but that has no table. The shared empty table keeps
    // the returned reference valid, and ApplyTable then does nothing.
    default:
        return s_kNone;
    }
}

// Spreads a GCD over the short field names. It changes the source side only; the icon case fills
// the target fields itself.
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
    // The kind number chooses the class, and the dynamic_cast confirms it before a member is read.
    // On a mismatch the function returns before it writes anything, so k keeps its defaults.
    switch (kEvent.m_iType) {
    case ROUTE_KIND_ICON: {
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
        // A handle separate from that of the target GCD: T is the target window as the event
        // reports it, H2 the window of the target icon. The shortcut test in Dispatch uses H2.
        k.T = pk->m_iTargetWindowHandle;
        return true;
    }
    case ROUTE_KIND_CELL:
    case KvUI_SliderCtrl::EVENT_TYPE: {
        const auto* pk = dynamic_cast<const KvUI_ValueEvent*>(&kEvent);
        if (!pk)
            return false;
        TakeGCD(k, pk->m_kGCD);
        // Stored twice so that cell rows can read it as F_C and slider rows as F_V. The C3
        // condition looks at C.
        k.C = pk->m_iValue;
        k.V = pk->m_iValue;
        return true;
    }
    case KvUI_StringEvent::TYPE: {
        const auto* pk = dynamic_cast<const KvUI_StringEvent*>(&kEvent);
        if (!pk)
            return false;
        TakeGCD(k, pk->m_kGCD);
        k.F = pk->m_ucFlag;
        return true;
    }
    case KvUI_ComboBoxEvent::TYPE: {
        const auto* pk = dynamic_cast<const KvUI_ComboBoxEvent*>(&kEvent);
        if (!pk)
            return false;
        TakeGCD(k, pk->m_kGCD);
        k.V = pk->selectedIndex;
        return true;
    }
    case KvUI_ImageEvent::TYPE: {
        const auto* pk = dynamic_cast<const KvUI_ImageEvent*>(&kEvent);
        if (!pk)
            return false;
        // TakeGCD is not used here, so M stays -1 and S stays 0 whatever the event's GCD holds.
        // Only the handle, action and button are available to image rows.
        k.H = pk->m_kGCD.m_iWindowHandle;
        k.V = pk->m_iButton;
        k.A = pk->m_iAction;
        return true;
    }
    case ROUTE_KIND_WINDOW_STATE: {
        const auto* pk = dynamic_cast<const KvUI_WindowStateEvent*>(&kEvent);
        if (!pk)
            return false;
        k.H = pk->m_iWindowHandle;
        k.K = pk->m_iSubKind;
        // The two slots read here serve different sub kinds. For a passed-on message (K = 1) the
        // shortcut row sends V, and for a state change (K = 3) the conditions compare N with 4 or
        // 1. A row should not use V for a state change without checking what that slot then holds.
        k.V = pk->m_aiValues[1];
        k.N = pk->m_aiValues[5];
        return true;
    }
    case KvUI_ListSelectEvent::TYPE: {
        const auto* pk = dynamic_cast<const KvUI_ListSelectEvent*>(&kEvent);
        if (!pk)
            return false;
        TakeGCD(k, pk->m_kGCD);
        return true;
    }
    case KvUI_EditFocusEvent::TYPE: {
        const auto* pk = dynamic_cast<const KvUI_EditFocusEvent*>(&kEvent);
        if (!pk)
            return false;
        // Only the handle, main index and parameter are taken. The sub id stays 0, so a WithSub
        // condition on an edit row would not see the real one.
        k.H = pk->m_kGCD.m_iWindowHandle;
        k.M = pk->m_kGCD.m_iMainIndex;
        k.V = pk->m_iParameter;
        return true;
    }
    case RvUI_CalculatorEvent::TYPE: {
        const auto* pk = dynamic_cast<const RvUI_CalculatorEvent*>(&kEvent);
        if (!pk)
            return false;
        // There is no window handle to read, so H stays 0 and Dispatch skips the window lookup.
        // Rows for this kind must use ANY_WINDOW to match reliably.
        k.F = pk->m_ucFlag;
        k.V = pk->m_iValue;
        return true;
    }
    case RvUI_StatusDisplayEvent::TYPE: {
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

// Posts a chat reset with parameter 0 so that the chat side starts from a known state. A missing
// task manager is tolerated: the message is then not created, and the task still reports success.
bool RvInterfaceTask::Initialize()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessage(new RvTaskMessage1Int(CODE_CHAT_RESET, 0));
    return true;
}

// Handles everything queued since the last call and then empties the queue. The order is fixed:
// dispatch reads the records, the unapplied ones are passed to their windows, and only then are
// they cleared. Clearing earlier would lose notifications that no task or window had seen.
bool RvInterfaceTask::Update()
{
    for (const auto& kEntry : KvUI_GFCManager::GetEventQueue()) {
        // Entries may have an empty second member. They are skipped, because Dispatch takes a
        // reference and cannot accept a null record.
        if (kEntry.second)
            Dispatch(*kEntry.second);
    }
    // The events the tasks before this one posted since the UI manager's update reach their windows before the
    // queue is emptied.
    KvUI_GFCManager::ProcessUnappliedEvents();
    KvUI_GFCManager::ClearEventQueue();
    return true;
}

// Accepts any message without looking at it. This task takes its input from the UI event queue and
// not from task messages.
bool RvInterfaceTask::RecvMsg(RvTaskMessage*)
{
    return true;
}

// Routes one notification. It only reads the record and posts messages, so the queue that Update
// is walking is not changed from here.
void RvInterfaceTask::Dispatch(const KvUI_UIEvent& kEvent)
{
    // Chat input is handled before ReadFields because it carries two texts, which Fields and the
    // Post recipes have no place for. It is posted without a receiver type, unlike the table
    // messages, and the return keeps it away from the tables even when the cast fails or there is
    // no task manager.
    if (kEvent.m_iType == RvUI_ChatInputEvent::TYPE) {
        const auto* pkChat = dynamic_cast<const RvUI_ChatInputEvent*>(&kEvent);
        RvTaskManager* pkManager = RvTaskManager::GetInstance();
        if (pkChat && pkManager)
            pkManager->PostMessage(new RvTwoTextTaskMessage(CODE_CHAT_INPUT, pkChat->m_iWord, pkChat->m_kText1.c_str(),
                                                            pkChat->m_kText2.c_str()));
        return;
    }
    // A new record for every notification, so no value from an earlier one can leak into fields
    // that this kind leaves unset.
    Fields k;
    if (!ReadFields(kEvent, k))
        return;
    // The tables are written with window ids, but events carry handles, so the handle is
    // translated here. Handle 0 means that no window was given, and the lookup is skipped.
    const int32_t iWindowId = k.H != 0 ? RvUI_InterfaceManager::GetWindowIdOfHandle(k.H) : 0;
    switch (kEvent.m_iType) {
    case ROUTE_KIND_ICON: {
        ApplyTable(IconTable(), iWindowId, k, false);
        // An icon dropped from another window onto an icon of the shortcut window.
        const int32_t iShortcut = RvUI_InterfaceManager::GetWindow(SHORTCUT_WINDOW);
        // The icon row of the shortcut window already covers events that start there, and leaving
        // that window out avoids a second message. The test for 0 is needed because H2 is also 0
        // when there is no target, which would equal the handle of a missing shortcut window. If
        // the shortcut window has handle 57 and an inventory icon is dropped with H2 = 57, the
        // inventory task gets its message first and the shortcut task the same data after it.
        if (iWindowId != SHORTCUT_WINDOW && iShortcut != 0 && k.H2 == iShortcut && k.S != SUB_MIN)
            Execute(Icon(RV_TASK_TYPE_INTERFACE_SHORT_CUT), k);
        break;
    }
    case KvUI_StringEvent::TYPE:
        // The one kind that stops at the first match, and it does so per stage: ApplyTable returns
        // from its own table only, and the loop goes on with the next stage.
        for (const std::vector<Row>& kStage : ButtonStages())
            ApplyTable(kStage, iWindowId, k, true);
        break;
    case ROUTE_KIND_CELL:
        ApplyTable(CellTable(), iWindowId, k, false);
        break;
    case KvUI_ListSelectEvent::TYPE:
        ApplyTable(ListTable(), iWindowId, k, false);
        break;
    default:
        // The remaining kinds share one call. Kinds that ReadFields rejects have already returned
        // above, so OtherTable sees only kinds whose fields were filled.
        ApplyTable(OtherTable(kEvent.m_iType), iWindowId, k, false);
        break;
    }
}

namespace {

// The three creators have the signature the factory expects and ignore the message, so a task made
// this way starts in its default state. Each returns a new object that the caller has to take
// over.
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

// Connects the three type ids with their creators. It has to run before the factory is asked for
// one of these types, and a new task of this group needs both a creator above and a line here.
void RegisterInterfaceEventTasks()
{
    RvTaskFactory::Register(RvInterfaceTask::TYPE_ID, &CreateInterfaceTask);
    RvTaskFactory::Register(RvSkipNonvisualTask::TYPE_ID, &CreateSkipNonvisualTask);
    RvTaskFactory::Register(RvInterfaceChatTask::TYPE_ID, &CreateInterfaceChatTask);
}
