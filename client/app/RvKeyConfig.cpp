/*
 * Keeps a key and a modifier set for each action id and answers whether an action fires in the
 * current frame. A constant table gives the names and defaults; the constructor copies the
 * defaults, Load lays a file's bindings over the live ones, and Save writes them back under the
 * action names. IsActionPressed and IsActionDown both pass through IsActionAllowed, which fetches
 * the binding and checks focus and modifiers before the key itself is looked at. SetBinding and
 * ResetToDefaults raise the modified flag; a successful Load or Save lowers it.
 */
#include "client/app/RvKeyConfig.h"

#include "client/app/OptionStore.h"
#include "client/app/RvKeyInputState.h"

#include <cstring>

namespace {

// One row of the action table. The row's position is the action id, so moving a row changes ids,
// while saved files go by name and still match.
struct RvKeyAction
{
    const char* m_pcName; // null: the id is not an action
    int16_t m_sDefaultKey;
    uint8_t m_ucDefaultModifiers;
};

// By action id. Key codes: 1 Esc, 2-11 "1"-"0", 12 "-", 15 Tab, 16 Q, 17 W, 23 I, 24 O,
// 25 P, 30 A, 31 S, 32 D, 37 K, 50 M, 57 Space, 59-68 F1-F10, 85 F11, 86 F12, 97 "^",
// 117 SysRq, 121 Up, 122 PageUp, 123 Left, 124 Right, 126 Down, 127 PageDown.
constexpr RvKeyAction g_akKeyActions[RvKeyConfig::ACTION_COUNT] = {
    {"ScreenShot", 117, 0},
    {nullptr, 0, 0},
    {"MoveLeftTurn", 30, 0},
    {"MoveForward", 17, 0},
    {"MoveBack", 31, 0},
    {nullptr, 0, 0},
    {nullptr, 0, 0},
    {"MoveRightTurn", 32, 0},
    {"CameraUp", 121, 0},
    {"CameraDown", 126, 0},
    {"CameraLeft", 123, 0},
    {"CameraRight", 124, 0},
    {"CameraZoomIn", 122, 0},
    {"CameraZoomOut", 127, 0},
    {"Cancel", 1, 0},
    {"CancelOther", 1, 1},
    {"CallRest", 0, 0},
    {"CallReload", 0, 0},
    {"CallDevilAttack", 0, 0},
    {"CallDevilWait", 0, 0},
    {"CallShoot", 57, 0},
    {"CallShootPc", 0, 0},
    {"CallShootDevil", 0, 0},
    {"CallSelectPc", 0, 0},
    {"CallTerminate", 0, 0},
    {"CallItem", 23, 0},
    {"CallMap", 50, 0},
    {"CallPrecious", 0, 0},
    {"CallMapHere", 0, 0},
    {"CallTank", 0, 0},
    {"CallPcInfo", 0, 0},
    {"CallLnc", 0, 0},
    {nullptr, 0, 0},
    {"CallExpert", 0, 0},
    {"CallCommand", 0, 0},
    {"CallSkill", 37, 0},
    {"CallChainExpert", 0, 0},
    {"CallComp", 0, 0},
    {"CallDevilBook", 0, 0},
    {"CallDevilInfo", 0, 0},
    {nullptr, 0, 0},
    {"CallDevilSkill", 0, 0},
    {"CallDevilAI", 0, 0},
    {"CallDevilFeature", 0, 0},
    {"CallFusionGauge", 0, 0},
    {"CallEpisode", 0, 0},
    {"CallQuest", 16, 0},
    {"CallG1Trial", 0, 0},
    {"CallFriend", 0, 0},
    {"CallParty", 25, 0},
    {"CallKlan", 0, 0},
    {"CallPartyList", 0, 0},
    {"CallTradeList", 0, 0},
    {"CallRecvList", 0, 0},
    {"CallBazaarPost", 0, 0},
    {"CallChannel", 0, 0},
    {"CallOption", 24, 0},
    {"CallPost", 0, 0},
    {"CallAllClose", 0, 0},
    {"SwitchHead", 0, 0},
    {"SwitchUIMode", 0, 0},
    {"HideInterface", 0, 0},
    {"SwapCurrent", 0, 0},
    {"TableUp", 0, 0},
    {"TableDown", 0, 0},
    {"SetChatNext", 15, 0},
    {"SetChatPrior", 15, 1},
    {"SetSayChat", 0, 0},
    {"SetShoutChat", 0, 0},
    {"SetPartyChat", 0, 0},
    {"SetKlanChat", 0, 0},
    {"SetTellChat", 0, 0},
    {"EmoteBow", 0, 0},
    {"EmoteThanks", 0, 0},
    {"EmoteLaugh", 0, 0},
    {"EmoteYES", 0, 0},
    {"EmoteNO", 0, 0},
    {"EmoteWhistle", 0, 0},
    {"EmoteBye", 0, 0},
    {"EmoteClap", 0, 0},
    {"EmotePoint", 0, 0},
    {"ShortCutNakama00", 59, 0},
    {"ShortCutNakama01", 60, 0},
    {"ShortCutNakama02", 61, 0},
    {"ShortCutNakama03", 62, 0},
    {"ShortCutNakama04", 63, 0},
    {"ShortCutNakama05", 64, 0},
    {"ShortCutNakama06", 65, 0},
    {"ShortCutNakama07", 66, 0},
    {"ShortCutPlayer00", 67, 0},
    {"ShortCutPlayer01", 68, 0},
    {"ShortCutPlayer02", 85, 0},
    {"ShortCutPlayer03", 86, 0},
    {"ShortCutPlayer04", 2, 0},
    {"ShortCutPlayer05", 3, 0},
    {"ShortCutPlayer06", 4, 0},
    {"ShortCutPlayer07", 5, 0},
    {"ShortCutPlayer08", 6, 0},
    {"ShortCutPlayer09", 7, 0},
    {"ShortCutPlayer10", 8, 0},
    {"ShortCutPlayer11", 9, 0},
    {"ShortCutPlayer12", 10, 0},
    {"ShortCutPlayer13", 11, 0},
    {"ShortCutPlayer14", 12, 0},
    {"ShortCutPlayer15", 97, 0},
};

// Display names by key code 0 to 144 (the keyboard's codes in DirectInput order).
constexpr const char* g_apcKeyNames[RvKeyConfig::MAX_KEY_CODE + 1] = {
    "None",        "Esc",        "1",          "2",         "3",          "4",
    "5",           "6",          "7",          "8",         "9",          "0",
    "-",           "=",          "BackSpace",  "Tab",       "Q",          "W",
    "E",           "R",          "T",          "Y",         "U",          "I",
    "O",           "P",          "[",          "]",         "Enter",      "LCtrl",
    "A",           "S",          "D",          "F",         "G",          "H",
    "J",           "K",          "L",          ";",         "'",          "`",
    "LShift",      "\\",         "Z",          "X",         "C",          "V",
    "B",           "N",          "M",          ",",         ".",          "/",
    "RShift",      "Num*",       "LAlt",       "Space",     "CapsLock",   "F1",
    "F2",          "F3",         "F4",         "F5",        "F6",         "F7",
    "F8",          "F9",         "F10",        "NumLock",   "ScrollLock", "Num7",
    "Num8",        "Num9",       "Num-",       "Num4",      "Num5",       "Num6",
    "Num+",        "Num1",       "Num2",       "Num3",      "Num0",       "Num.",
    "OEM102",      "F11",        "F12",        "F13",       "F14",        "F15",
    "Kana",        "AbntC1",     "Convert",    "NoConvert", "Yen",        "AbntC2",
    "Num=",        "^",          "@",          ":",         "_",          "Kanji",
    "Stop",        "AX",         "Unlabeled",  "NextTrack", "NumEnter",   "RCtrl",
    "Mute",        "Calculator", "PlayPause",  "MediaStop", "VolumeDown", "VolumeUp",
    "WebHome",     "Num,",       "Num/",       "SysRq",     "RAlt",       "Pause",
    "Home",        "Up",         "PageUp",     "Left",      "Right",      "End",
    "Down",        "PageDown",   "Insert",     "Delete",    "LWin",       "RWin",
    "Apps",        "Power",      "Sleep",      "Wake",      "WebSearch",  "WebFavorites",
    "WebRefresh",  "WebStop",    "WebForward", "WebBack",   "MyComputer", "Mail",
    "MediaSelect",
};

// Keys that are never bound: none, Escape (it clears a binding), the modifiers, the locks,
// the input-method keys, SysRq, the Windows and system keys and the media keys.
constexpr int g_aiUnbindableKeys[] = {0,   1,   29,  42,  54,  56,  58,  69,  70,  90,  92,  93,  101, 102,
                                      105, 107, 108, 109, 110, 111, 112, 113, 114, 117, 118, 130, 131, 132,
                                      133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144};

RvKeyConfig* g_pkKeyConfig = nullptr;

// A binding as the file writes it: 1 to 4 decimal digits (at most 7144). Anything else (an
// empty value, a sign, text) is no binding.
bool ParseEncodedBinding(const char* pcValue, int& iEncoded)
{
    if (!pcValue || !*pcValue)
        return false;
    int iValue = 0;
    int iDigits = 0;
    for (const char* pc = pcValue; *pc; ++pc) {
        // The digit count is checked before the value grows, so iValue stays at 9999 or less and
        // cannot overflow. A five-digit value such as "01015" is refused although its number would
        // fit.
        if (*pc < '0' || *pc > '9' || ++iDigits > 4)
            return false;
        iValue = iValue * 10 + (*pc - '0');
    }
    iEncoded = iValue;
    return true;
}

} // namespace

RvKeyConfig::RvKeyConfig() : m_asKey{}, m_aucModifiers{}, m_pkState(nullptr), m_bModified(false)
{
    ResetToDefaults();
    // ResetToDefaults raises the flag, but untouched defaults are nothing to save, so it is
    // lowered again.
    m_bModified = false;
}

RvKeyConfig* RvKeyConfig::GetInstance()
{
    if (!g_pkKeyConfig)
        g_pkKeyConfig = new RvKeyConfig;
    return g_pkKeyConfig;
}

// Pointers from an earlier GetInstance are dead after this. A later GetInstance builds a new
// object on the defaults, so the file has to be loaded again.
void RvKeyConfig::DestroyInstance()
{
    delete g_pkKeyConfig;
    g_pkKeyConfig = nullptr;
}

bool RvKeyConfig::IsKnownAction(int iAction)
{
    // The range test comes first because it guards the table index. A row with a null name, such
    // as id 1, counts as unknown.
    return iAction >= 0 && iAction < ACTION_COUNT && g_akKeyActions[iAction].m_pcName;
}

const char* RvKeyConfig::GetActionName(int iAction)
{
    return IsKnownAction(iAction) ? g_akKeyActions[iAction].m_pcName : nullptr;
}

int RvKeyConfig::FindAction(const char* pcName)
{
    if (!pcName)
        return -1;
    // Exact, case-sensitive comparison; null names are skipped because strcmp needs two real
    // strings.
    for (int i = 0; i < ACTION_COUNT; ++i) {
        if (g_akKeyActions[i].m_pcName && strcmp(g_akKeyActions[i].m_pcName, pcName) == 0)
            return i;
    }
    return -1;
}

bool RvKeyConfig::GetDefaultBinding(int iAction, int& iKey, uint8_t& ucModifiers)
{
    if (!IsKnownAction(iAction))
        return false;
    iKey = g_akKeyActions[iAction].m_sDefaultKey;
    ucModifiers = g_akKeyActions[iAction].m_ucDefaultModifiers;
    return true;
}

int RvKeyConfig::GetBoundKeyCode(int iAction) const
{
    // An unbound action would encode as 0; it becomes -1 here, while Save writes the plain 0.
    // CancelOther on its default gives 1 + 1000 x 1 = 1001.
    if (!IsKnownAction(iAction) || m_asKey[iAction] == 0)
        return -1;
    return EncodeBinding(m_asKey[iAction], m_aucModifiers[iAction]);
}

bool RvKeyConfig::GetBinding(int iAction, int& iKey, uint8_t& ucModifiers) const
{
    // An unbound action still succeeds, with key 0, so callers have to test the key too. On false
    // the outputs are not written.
    if (!IsKnownAction(iAction))
        return false;
    iKey = m_asKey[iAction];
    ucModifiers = m_aucModifiers[iAction];
    return true;
}

bool RvKeyConfig::SetBinding(int iAction, int iKey, int iModifiers)
{
    // The checks cover ranges only: IsBindableKey is not consulted, and another action with the
    // same key and modifiers keeps its binding.
    if (!IsKnownAction(iAction) || iKey < 0 || iKey > MAX_KEY_CODE || iModifiers < 0 || iModifiers > MODIFIER_MASK)
        return false;
    m_asKey[iAction] = static_cast<int16_t>(iKey);
    // Without a key the modifiers are dropped, so an unbound action has a single form: key 0 with
    // modifiers 4 is stored as 0 and 0.
    m_aucModifiers[iAction] = static_cast<uint8_t>(iKey == 0 ? 0 : iModifiers);
    m_bModified = true;
    return true;
}

void RvKeyConfig::ResetToDefaults()
{
    for (int i = 0; i < ACTION_COUNT; ++i) {
        m_asKey[i] = g_akKeyActions[i].m_sDefaultKey;
        m_aucModifiers[i] = g_akKeyActions[i].m_ucDefaultModifiers;
    }
    m_bModified = true;
}

bool RvKeyConfig::IsBindableKey(int iKey)
{
    if (iKey < 0 || iKey > MAX_KEY_CODE)
        return false;
    // Linear search through the exclusions: 16 (Q) is not listed and passes; 117 (SysRq) is listed
    // and fails, although it is ScreenShot's default.
    for (int iUnbindable : g_aiUnbindableKeys) {
        if (iUnbindable == iKey)
            return false;
    }
    return true;
}

const char* RvKeyConfig::GetKeyName(int iKey)
{
    return iKey >= 0 && iKey <= MAX_KEY_CODE ? g_apcKeyNames[iKey] : nullptr;
}

void RvKeyConfig::SetInputState(const RvKeyInputState* pkState)
{
    // Only the pointer is kept, so the state must outlive its use by the queries.
    m_pkState = pkState;
}

// The shared gate of both queries. It hands the bound key back through iKey, which callers may use
// only after true.
bool RvKeyConfig::IsActionAllowed(int iAction, bool bEvenWithFocus, int& iKey, uint8_t& ucModifiers) const
{
    if (!GetBinding(iAction, iKey, ucModifiers) || iKey == 0)
        return false;
    const RvKeyInputState* pkState = m_pkState ? m_pkState : RvKeyInputState::GetInstance();
    // Key capture blocks even callers that pass bEvenWithFocus, so a key being assigned does not
    // also trigger an action.
    if (pkState->IsKeyCaptureActive())
        return false;
    if (pkState->HasInputFocus() && !bEvenWithFocus)
        return false;
    // Equality, not a subset test: with only Shift held the state gives 1, so Tab matches
    // SetChatPrior (15, 1) and not SetChatNext (15, 0). The same test stops MoveForward on W while
    // Shift is held.
    return pkState->GetModifiers() == ucModifiers;
}

bool RvKeyConfig::IsActionPressed(int iAction, bool bEvenWithFocus) const
{
    int iKey;
    uint8_t ucModifiers;
    if (!IsActionAllowed(iAction, bEvenWithFocus, iKey, ucModifiers))
        return false;
    // Makes the same choice of state as IsActionAllowed, so modifiers and key come from one
    // keyboard.
    return (m_pkState ? m_pkState : RvKeyInputState::GetInstance())->IsKeyPressed(iKey);
}

bool RvKeyConfig::IsActionDown(int iAction, bool bEvenWithFocus) const
{
    int iKey;
    uint8_t ucModifiers;
    if (!IsActionAllowed(iAction, bEvenWithFocus, iKey, ucModifiers))
        return false;
    return (m_pkState ? m_pkState : RvKeyInputState::GetInstance())->IsKeyDown(iKey);
}

bool RvKeyConfig::Load(const char* pcPath)
{
    OptionStore kFile;
    if (!kFile.Load(pcPath))
        return false;
    for (int i = 0; i < ACTION_COUNT; ++i) {
        const char* pcValue = IsKnownAction(i) ? kFile.GetValue(g_akKeyActions[i].m_pcName) : nullptr;
        int iEncoded;
        // "1015" splits into key 15 and modifiers 1, Shift+Tab; "0" unbinds. "8015" passes the
        // parser, but SetBinding refuses modifiers 8 and the action keeps its current binding,
        // which need not be the default.
        if (ParseEncodedBinding(pcValue, iEncoded))
            SetBinding(i, iEncoded % 1000, iEncoded / 1000);
    }
    // SetBinding raised the flag for each value taken; what was just read needs no saving.
    m_bModified = false;
    return true;
}

bool RvKeyConfig::Save(const char* pcPath) const
{
    OptionStore kFile;
    for (int i = 0; i < ACTION_COUNT; ++i) {
        // Unbound actions are written as 0 rather than left out, so loading the file unbinds them
        // again instead of keeping a default.
        if (IsKnownAction(i))
            kFile.SetInt(g_akKeyActions[i].m_pcName, EncodeBinding(m_asKey[i], m_aucModifiers[i]));
    }
    // The flag is left as it was on failure, so IsModified still reports an unsaved change.
    if (!kFile.Save(pcPath))
        return false;
    m_bModified = false;
    return true;
}
