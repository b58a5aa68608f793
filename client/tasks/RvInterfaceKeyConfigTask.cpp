/*
 * Lets the player rebind keys and applies every change to RvKeyConfig at once, keeping the initial
 * bindings so that they can be put back. Three tables work together: pages maps each row to an
 * action, bindings holds the state of each action, and useCount counts the users of each key and
 * modifier combination. Update polls the keyboard for the focused row and AssignBinding keeps
 * tables, window and configuration in step. The counts drive the conflict marks and the question
 * asked on confirm. Unless the changes were confirmed, the destructor restores the initial
 * bindings.
 */
#include "client/tasks/RvInterfaceKeyConfigTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_KeyConfig.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvInterfaceMessages.h"
#include "engine/system/NiLog.h"

RV_INTERFACE_TASK(RvInterfaceKeyConfigTask);

namespace {

constexpr uint32_t KC_MSG_RESET = RV_TMES_FEATURE_AGAIN;
constexpr uint32_t KC_MSG_CONTROL = RvTaskMessage956::CODE;
constexpr uint32_t KC_MSG_BUTTON = RvTaskMessage957::CODE;
constexpr int32_t KC_CLICK_ACTION = 1;
constexpr int KC_ESCAPE = 1;
constexpr int KC_LOG_CHANNEL = 12;

struct KeyConfigRowAction
{
    int32_t iRow;
    const char* pcAction;
};

// Row numbers are those of the window and have gaps, such as 11, 14 and 20. StateAt finds no
// action at a gap, so a key pressed there changes nothing.
const KeyConfigRowAction KC_PAGE0[] = {
    {1, "MoveForward"},     {2, "MoveBack"},        {3, "MoveLeftTurn"},   {4, "MoveRightTurn"},
    {5, "CameraZoomIn"},    {6, "CameraZoomOut"},   {7, "CameraUp"},       {8, "CameraDown"},
    {9, "CameraLeft"},      {10, "CameraRight"},    {12, "CallShootPc"},   {13, "CallShootDevil"},
    {15, "CallRest"},       {16, "CallReload"},     {17, "CallDevilAttack"}, {18, "CallDevilWait"},
    {19, "SwapCurrent"},    {21, "EmoteBow"},       {22, "EmoteThanks"},   {23, "EmoteLaugh"},
    {24, "EmoteYES"},       {25, "EmoteNO"},        {26, "EmoteWhistle"},  {27, "EmoteBye"},
    {28, "EmoteClap"},      {29, "EmotePoint"},     {31, "SwitchHead"},    {33, "CallSelectPc"},
    {34, "CallTerminate"},
};

const KeyConfigRowAction KC_PAGE2[] = {
    {1, "CallPcInfo"},      {2, "CallSkill"},       {3, "CallCommand"},    {4, "CallExpert"},
    {5, "CallChainExpert"}, {6, "CallLnc"},         {8, "CallComp"},       {9, "CallFusionGauge"},
    {10, "CallDevilBook"},  {11, "CallDevilInfo"},  {12, "CallDevilSkill"}, {13, "CallDevilAI"},
    {14, "CallDevilFeature"}, {16, "CallItem"},     {17, "CallPrecious"},  {18, "CallMap"},
    {19, "CallTank"},       {20, "CallMapHere"},    {22, "CallQuest"},     {23, "CallEpisode"},
    {24, "CallG1Trial"},    {26, "CallParty"},      {27, "CallKlan"},      {28, "CallFriend"},
    {29, "CallPartyList"},  {30, "CallTradeList"},  {31, "CallRecvList"},  {32, "CallBazaarPost"},
    {34, "CallChannel"},    {35, "CallOption"},     {37, "CallPost"},      {39, "CallAllClose"},
    {40, "SwitchUIMode"},   {42, "SetSayChat"},     {43, "SetShoutChat"},  {44, "SetPartyChat"},
    {45, "SetKlanChat"},    {46, "SetTellChat"},
};

// Actions without a row whose keys still count as taken.
const char* const KC_HIDDEN_ACTIONS[] = {"CallShoot", "SetChatNext", "SetChatPrior"};

RvUI_Window_KeyConfig* KeyConfigWindow(int32_t iHandle)
{
    return KvUI_Cast<RvUI_Window_KeyConfig>(KvUI_GFCManager::GetCtrl(iHandle));
}

// The live binding of an action: false for an action the key configuration does not know.
bool ReadBinding(int32_t iAction, int32_t& iKey, int32_t& iModifiers)
{
    int iBoundKey = 0;
    uint8_t ucModifiers = 0;
    if (!RvKeyConfig::GetInstance()->GetBinding(iAction, iBoundKey, ucModifiers))
        return false;
    iKey = iBoundKey;
    iModifiers = ucModifiers;
    return true;
}

// Shortens the text to at most uiBytes without splitting a character: it steps back while the
// first byte to be dropped is a UTF-8 continuation byte. For the bytes 61 C3 A9 and a limit of 2,
// A9 is a continuation, so the cut moves to 1 and only 61 remains.
std::string CutUtf8(std::string kText, size_t uiBytes)
{
    if (kText.size() <= uiBytes)
        return kText;
    size_t uiLength = uiBytes;
    while (uiLength > 0 && (static_cast<unsigned char>(kText[uiLength]) & 0xC0) == 0x80)
        --uiLength;
    kText.resize(uiLength);
    return kText;
}

} // namespace

RvInterfaceKeyConfigTask::RvInterfaceKeyConfigTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvInterfaceKeyConfigTask::~RvInterfaceKeyConfigTask()
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID)))
        pkWindow->Close(nullptr);
    // The duplicate question may still be open when the task ends, so it is told to end too.
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, WIDE_YES_NO_TYPE, static_cast<int32_t>(MSG_DUPLICATE_ANSWER)),
                   WIDE_YES_NO_TYPE);
    // Covers each way of ending without a confirm, and must run before bindings is cleared. After
    // Cancel it writes the same values a second time, which changes nothing.
    if (!confirmed)
        RestoreInitialBindings();
    // Update sets this flag from the focus; without the reset it could stay on after the task is
    // gone.
    RvKeyInputState::GetInstance()->SetKeyCaptureActive(false);
    for (std::map<int32_t, int32_t>& kPage : pages)
        kPage.clear();
    bindings.clear();
    useCount.clear();
}

bool RvInterfaceKeyConfigTask::Initialize()
{
    for (std::map<int32_t, int32_t>& kPage : pages)
        kPage.clear();
    // Must come before OpenAndFill, which adds the visible actions to these counts and does not
    // clear them itself.
    RebuildUseCounts();
    OpenAndFill();
    confirmed = false;
    return true;
}

void RvInterfaceKeyConfigTask::BuildPages()
{
    for (std::map<int32_t, int32_t>& kPage : pages)
        kPage.clear();
    for (const KeyConfigRowAction& kRow : KC_PAGE0)
        pages[0][kRow.iRow] = RvKeyConfig::FindAction(kRow.pcAction);
    pages[1][1] = RvKeyConfig::FindAction("TableUp");
    pages[1][2] = RvKeyConfig::FindAction("TableDown");
    char acName[32];
    for (int i = 0; i < 8; ++i) {
        snprintf(acName, sizeof(acName), "ShortCutNakama%02d", i);
        // Rows 4 to 11 take numbers 00 to 07. The second loop fills rows 13 to 28 with 00 to 15,
        // so ShortCutPlayer03 is in row 16.
        pages[1][4 + i] = RvKeyConfig::FindAction(acName);
    }
    for (int i = 0; i < 16; ++i) {
        snprintf(acName, sizeof(acName), "ShortCutPlayer%02d", i);
        pages[1][13 + i] = RvKeyConfig::FindAction(acName);
    }
    for (const KeyConfigRowAction& kRow : KC_PAGE2)
        pages[2][kRow.iRow] = RvKeyConfig::FindAction(kRow.pcAction);
    // Two ids the key configuration does not know: their rows always show "--".
    pages[2][48] = 32;
    pages[2][49] = 40;
}

// Works in two passes: the first reads and counts all bindings, the second fills the rows. A row
// can share its key with a later one, so no conflict mark can be decided before the counting is
// complete.
void RvInterfaceKeyConfigTask::OpenAndFill()
{
    configWindow = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!KvUI_GFCManager::GetCtrl(configWindow))
        configWindow = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    if (!KvUI_GFCManager::GetCtrl(configWindow))
        NiLogMessage(KC_LOG_CHANNEL, "RvInterfaceKeyConfigTask> no key configuration window: no key is taken\n");

    BuildPages();
    bindings.clear();
    for (int32_t p = 0; p < PAGES; ++p) {
        for (const auto& [iRow, iAction] : pages[p]) {
            KeyBindingState kState;
            kState.actionId = iAction;
            kState.page = p;
            kState.row = iRow;
            int32_t iKey = -1;
            int32_t iModifiers = 0;
            if (!ReadBinding(iAction, iKey, iModifiers)) {
                // Key values have three meanings from here on: -1 is an action without a known
                // binding, shown as "--" and closed to changes; 0 is an action with no key, shown
                // as "-"; anything above 0 is a key code.
                iKey = -1;
                iModifiers = 0;
            }
            kState.currentKey = kState.initialKey = iKey;
            kState.currentModifiers = static_cast<uint8_t>(iModifiers);
            kState.initialModifiers = iModifiers;
            // Actions without a key are not counted, so they never conflict with each other.
            if (iKey >= 1)
                ++useCount[EncodeKeyBinding(iKey, iModifiers)];
            // The table is keyed by action, so if two rows name the same action the later one owns
            // the state.
            bindings[iAction] = kState;
        }
    }
    for (int32_t p = 0; p < PAGES; ++p) {
        for (const auto& [iRow, iAction] : pages[p]) {
            const auto it = bindings.find(iAction);
            // A row that does not own its action's state shows "-" and cannot be edited.
            if (it == bindings.end() || it->second.page != p || it->second.row != iRow) {
                SetRowText(p, iRow, "-");
                SetRowState(p, iRow, ROW_NORMAL);
                continue;
            }
            const KeyBindingState& kState = it->second;
            if (kState.currentKey < 0) {
                SetRowText(p, iRow, "--");
                continue;
            }
            const auto itCount = useCount.find(EncodeKeyBinding(kState.currentKey, kState.currentModifiers));
            // The row itself accounts for one use, so a count of 2 means another action has the
            // same combination. That can also be a hidden action, which then shows as a conflict
            // on this row alone.
            const bool bShared = kState.currentKey > 0 && itCount != useCount.end() && itCount->second > 1;
            ShowRow(kState, bShared ? ROW_CONFLICT : ROW_NORMAL);
        }
    }
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(configWindow))
        pkWindow->OnRestore(nullptr, nullptr);
}

void RvInterfaceKeyConfigTask::RebuildUseCounts()
{
    useCount.clear();
    for (const char* pcAction : KC_HIDDEN_ACTIONS) {
        int32_t iKey = 0;
        int32_t iModifiers = 0;
        // The count is set to 1 and not increased, so hidden actions that share a key do not count
        // as a conflict among themselves.
        if (ReadBinding(RvKeyConfig::FindAction(pcAction), iKey, iModifiers) && iKey > 0)
            useCount[EncodeKeyBinding(iKey, iModifiers)] = 1;
    }
}

// Returns "-" for no key and an empty string for a key without a name. Modifier bits put their
// texts in front in bit order: the value 5 has bits 0 and 2 set and adds the first and third text.
// The result is cut to the byte limit of the row.
std::string RvInterfaceKeyConfigTask::FormatKeyBinding(int32_t iKey, int32_t iModifiers)
{
    if (iKey == 0)
        return "-";
    const char* pcName = RvKeyConfig::GetKeyName(iKey);
    if (!pcName || !*pcName)
        return std::string();
    std::string kText;
    for (int b = 0; b < 3; ++b)
        if (iModifiers & (1 << b))
            kText += GetMessage(TEXT_MODIFIERS[b]);
    kText += pcName;
    return CutUtf8(kText, BINDING_TEXT_BYTES);
}

// Without a window this does nothing, so the binding tables can be worked on even if the window
// could not be created.
void RvInterfaceKeyConfigTask::SetRowText(int32_t iPage, int32_t iRow, const char* pcText) const
{
    if (RvUI_Window_KeyConfig* pkWindow = KeyConfigWindow(configWindow))
        pkWindow->SetRowText(iRow, pcText, iPage);
}

void RvInterfaceKeyConfigTask::SetRowState(int32_t iPage, int32_t iRow, int32_t iState) const
{
    if (RvUI_Window_KeyConfig* pkWindow = KeyConfigWindow(configWindow))
        pkWindow->SetRowState(iRow, iState, iPage);
}

void RvInterfaceKeyConfigTask::ShowRow(const KeyBindingState& kState, int32_t iRowState) const
{
    const std::string kText = FormatKeyBinding(kState.currentKey, kState.currentModifiers);
    // A key without a name leaves the old text standing; the row state is updated all the same.
    if (!kText.empty())
        SetRowText(kState.page, kState.row, kText.c_str());
    SetRowState(kState.page, kState.row, iRowState);
}

// Returns null for a page out of range, a row without an action and a row that does not own its
// action's state. The pointer refers into bindings and is valid until that table is cleared.
KeyBindingState* RvInterfaceKeyConfigTask::StateAt(int32_t iPage, int32_t iRow)
{
    if (iPage < 0 || iPage >= PAGES)
        return nullptr;
    const auto itRow = pages[iPage].find(iRow);
    if (itRow == pages[iPage].end())
        return nullptr;
    const auto it = bindings.find(itRow->second);
    return it != bindings.end() && it->second.page == iPage && it->second.row == iRow ? &it->second : nullptr;
}

// Finds the first other action with the given combination. The result is null when the only other
// user is a hidden action, since those are counted but have no entry in bindings.
KeyBindingState* RvInterfaceKeyConfigTask::OtherWithBinding(const KeyBindingState& kExcept, int32_t iCode)
{
    for (auto& [iAction, kState] : bindings)
        if (&kState != &kExcept && kState.currentKey > 0 &&
            EncodeKeyBinding(kState.currentKey, kState.currentModifiers) == iCode)
            return &kState;
    return nullptr;
}

bool RvInterfaceKeyConfigTask::Update()
{
    RvUI_Window_KeyConfig* pkWindow = KeyConfigWindow(configWindow);
    const int32_t iFocused = pkWindow ? pkWindow->GetFocusedKeyRow() : -1;
    // Set anew on each update, so capture stops once no key row has the focus.
    RvKeyInputState::GetInstance()->SetKeyCaptureActive(iFocused >= 0);
    CaptureKey();
    return true;
}

// First checks whether any key is down at all, then picks the key for the focused row. Nothing
// happens without a window, a current tab or a focused row.
void RvInterfaceKeyConfigTask::CaptureKey()
{
    const RvKeyInputState* pkKeys = inputState ? inputState : RvKeyInputState::GetInstance();
    bool bAnyPressed = false;
    for (int k = 1; k <= RvKeyConfig::MAX_KEY_CODE && !bAnyPressed; ++k)
        bAnyPressed = pkKeys->IsKeyPressed(k);
    RvUI_Window_KeyConfig* pkWindow = KeyConfigWindow(configWindow);
    if (!bAnyPressed || !pkWindow || pkWindow->GetCurrentTab() < 0)
        return;
    const int32_t iRow = pkWindow->GetFocusedKeyRow();
    if (iRow < 0)
        return;
    int iKey = -1;
    // The lowest pressed code that can be bound wins. Escape is let through whether or not it is
    // bindable, because it has its own meaning below.
    for (int k = 0; k <= RvKeyConfig::MAX_KEY_CODE; ++k) {
        if (pkKeys->IsKeyPressed(k) && (k == KC_ESCAPE || RvKeyConfig::IsBindableKey(k))) {
            iKey = k;
            break;
        }
    }
    if (iKey <= 0)
        return;
    int32_t iModifiers = 0;
    // Escape removes the binding: key 0 with no modifiers.
    if (iKey == KC_ESCAPE) {
        iKey = 0;
    } else {
        iModifiers = pkKeys->GetModifiers() & RvKeyConfig::MODIFIER_MASK;
    }
    AssignBinding(pkWindow->GetCurrentTab(), iRow, iKey, iModifiers);
}

// Moves one action from its old combination to a new one. The old use is taken off the counts
// first, then the state changes, then the new use is added. For example, A and B share key 30 and
// A moves to the free key 31: the count of 30 drops from 2 to 1 and B loses its conflict mark,
// while 31 starts at 1 and A shows as changed.
void RvInterfaceKeyConfigTask::AssignBinding(int32_t iPage, int32_t iRow, int32_t iKey, int32_t iModifiers)
{
    KeyBindingState* pkState = StateAt(iPage, iRow);
    // Actions without a known binding keep their "--" and accept no key.
    if (!pkState || pkState->currentKey < 0)
        return;
    const int32_t iOld = EncodeKeyBinding(pkState->currentKey, pkState->currentModifiers);
    const int32_t iNew = EncodeKeyBinding(iKey, iModifiers);
    // A key held down arrives here on every update; from the second time on it ends at this check.
    if (iOld == iNew)
        return;

    if (pkState->currentKey > 0) {
        const auto itOld = useCount.find(iOld);
        if (itOld != useCount.end() && itOld->second > 1) {
            // Only the drop to 1 clears a mark, since with two or more users left they still
            // conflict. The remaining user goes back to changed or normal, whichever fits its own
            // state.
            if (--itOld->second == 1)
                if (KeyBindingState* pkOther = OtherWithBinding(*pkState, iOld))
                    SetRowState(pkOther->page, pkOther->row, pkOther->changed ? ROW_CHANGED : ROW_NORMAL);
        } else if (itOld != useCount.end()) {
            // The last user has left, so the entry is removed.
            useCount.erase(itOld);
        }
    }

    pkState->currentKey = iKey;
    pkState->currentModifiers = static_cast<uint8_t>(iModifiers);
    bool bConflict = false;
    if (iKey > 0) {
        // A combination not yet in use is created here with a count of 0.
        int32_t& iCount = useCount[iNew];
        bConflict = iCount > 0;
        ++iCount;
        // At exactly 2 the former sole user becomes part of a conflict and must be marked. From 3
        // on the others already carry the mark.
        if (iCount == 2)
            if (KeyBindingState* pkOther = OtherWithBinding(*pkState, iNew))
                SetRowState(pkOther->page, pkOther->row, ROW_CONFLICT);
    }
    // Measured against the binding at opening, so going back to the original key clears the flag
    // and nothing needs restoring.
    pkState->changed = pkState->currentKey != pkState->initialKey ||
                               pkState->currentModifiers != pkState->initialModifiers
                           ? 1
                           : 0;
    // A conflict takes precedence over the changed mark.
    ShowRow(*pkState, bConflict ? ROW_CONFLICT : pkState->changed ? ROW_CHANGED : ROW_NORMAL);
    // The change takes effect at once, before any confirm, which is why leaving without one has to
    // restore the initial bindings.
    RvKeyConfig::GetInstance()->SetBinding(pkState->actionId, iKey, iModifiers);
}

bool RvInterfaceKeyConfigTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_DUPLICATE_ANSWER:
        // Parameter 0 accepts the shared keys. Any other answer leaves the window open for further
        // changes.
        if (pkMessage->GetParam1() == 0)
            EndKeyConfig(true);
        break;
    // No binding is set to its default here. A window in its normal state is closed without a
    // confirm, so the destructor restores the keys; a minimized one is brought back.
    case KC_MSG_RESET: {
        KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(configWindow);
        if (pkWindow && pkWindow->GetState() == KvUI_WindowCtrl::STATE_NORMAL)
            EndKeyConfig(false);
        else if (pkWindow && pkWindow->IsMinimized())
            pkWindow->OnRestore(nullptr, nullptr);
        break;
    }
    case KC_MSG_CONTROL: {
        const RvTaskMessage956* pkControl = dynamic_cast<const RvTaskMessage956*>(pkMessage);
        // A close that comes from the minimized icon does not cancel.
        if (pkControl && pkControl->GetAction() == KC_CLICK_ACTION &&
            pkControl->GetSourceWord(1) != GCD::KIND_MINIMIZED_ICON && pkControl->GetSourceWord(4) == GCD::SUB_CLOSE)
            Cancel();
        break;
    }
    case KC_MSG_BUTTON: {
        // The button's index is the main index of its address.
        const RvTaskMessage957* pkButton = dynamic_cast<const RvTaskMessage957*>(pkMessage);
        // A message that is not a 957 object can still carry the button index in its first
        // parameter.
        const int32_t iButton = pkButton ? pkButton->GetMainIndex() : pkMessage->GetParam1();
        if (iButton == RvUI_Window_KeyConfig::BUTTON_CONFIRM)
            Confirm();
        else if (iButton == RvUI_Window_KeyConfig::BUTTON_DEFAULTS)
            ResetToDefaults();
        else if (iButton == RvUI_Window_KeyConfig::BUTTON_CANCEL)
            Cancel();
        break;
    }
    default:
        break;
    }
    return true;
}

// Since the bindings are already live, confirming only has to end the task and announce them. If
// any combination has more than one user, hidden actions included, the player is asked first and
// the end waits for the answer.
void RvInterfaceKeyConfigTask::Confirm()
{
    bool bShared = false;
    for (const auto& [iCode, iCount] : useCount)
        bShared = bShared || iCount > 1;
    if (!bShared) {
        EndKeyConfig(true);
        return;
    }
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = WIDE_YES_NO_INTERFACE,
                                               .secondValue = static_cast<int32_t>(MSG_DUPLICATE_ANSWER),
                                               .text1 = GetMessage(TEXT_DUPLICATE),
                                               .object = configWindow,
                                               .flag2 = 1}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// The defaults go live at once, but the initial bindings are kept, so Cancel still returns to the
// keys in force when the window opened.
void RvInterfaceKeyConfigTask::ResetToDefaults()
{
    RvKeyConfig::GetInstance()->ResetToDefaults();
    // Starts again from the hidden actions alone; the loop then adds each visible binding as it
    // reads it.
    RebuildUseCounts();
    for (int32_t p = 0; p < PAGES; ++p) {
        for (const auto& [iRow, iAction] : pages[p]) {
            KeyBindingState* pkState = StateAt(p, iRow);
            if (!pkState) {
                SetRowText(p, iRow, "-");
                SetRowState(p, iRow, ROW_NORMAL);
                continue;
            }
            int32_t iKey = -1;
            int32_t iModifiers = 0;
            // Skipped rows keep their text and are not counted.
            if (pkState->currentKey < 0 || !ReadBinding(iAction, iKey, iModifiers))
                continue;
            pkState->currentKey = iKey;
            pkState->currentModifiers = static_cast<uint8_t>(iModifiers);
            pkState->changed = iKey != pkState->initialKey || iModifiers != pkState->initialModifiers ? 1 : 0;
            ShowRow(*pkState, pkState->changed ? ROW_CHANGED : ROW_NORMAL);
            if (iKey >= 1)
                ++useCount[EncodeKeyBinding(iKey, iModifiers)];
        }
    }
}

// Writes straight to RvKeyConfig and leaves the tables and the changed flags alone, so a second
// call repeats the same writes. Actions without a known initial binding are left out.
void RvInterfaceKeyConfigTask::RestoreInitialBindings()
{
    for (const auto& [iAction, kState] : bindings)
        if (kState.changed && kState.initialKey >= 0)
            RvKeyConfig::GetInstance()->SetBinding(iAction, kState.initialKey, kState.initialModifiers);
}

void RvInterfaceKeyConfigTask::Cancel()
{
    RestoreInitialBindings();
    EndKeyConfig(false);
}

// The end request is posted in both cases; the announcement to all tasks goes out only on a
// confirm.
void RvInterfaceKeyConfigTask::EndKeyConfig(bool bConfirm)
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    if (!bConfirm)
        return;
    PostToAllTasks(new RvTaskMessage(MSG_BINDINGS_CHANGED));
    // Must be set before the task is destroyed, or the destructor would put the old keys back.
    confirmed = true;
}
