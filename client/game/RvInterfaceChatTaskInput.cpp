// The chat task's keys, tabs, history browsing, window buttons, emote menu and full-screen events.

#include "client/game/RvInterfaceChatTask.h"

#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvChatWindows.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceChatSupport.h"
#include "client/graphics/KvInputState.h"
#include "engine/system/NiLog.h"

namespace {

constexpr unsigned int KEY_ESCAPE = 1;
constexpr unsigned int KEY_ENTER = 28;
constexpr unsigned int KEY_PAD_ENTER = 106;
constexpr unsigned int KEY_OLDER = 121;
constexpr unsigned int KEY_NEWER = 126;
constexpr int ACTION_TAB_NEXT = 65;
constexpr int ACTION_TAB_PREVIOUS = 66;
constexpr int ACTION_TAB_FIRST = 67; // 67 to 71 select tabs 0 to 4
constexpr int32_t MSG_EMOTE_MENU = 26173;
constexpr uint32_t EMOTE_MASK = 0x1000;
constexpr int32_t POPUP_CONTEXT = 1;
constexpr uint32_t STATUS_FORM_CHANGE = 801;
constexpr size_t INPUT_BYTES = 512;
constexpr size_t TARGET_BYTES = 64;

bool ActionPressed(int iAction)
{
    const RvKeyConfig* pkKeys = RvKeyConfig::GetInstance();
    return pkKeys && pkKeys->IsActionPressed(iAction, true);
}

std::string MessageTextOf(const RvChatWindowOps& kChat)
{
    // The zero fill and the forced last zero end the string whatever GetMessageText writes, so at
    // most 511 bytes come back.
    char acText[INPUT_BYTES] = {};
    kChat.GetMessageText(acText, sizeof(acText));
    acText[sizeof(acText) - 1] = '\0';
    return acText;
}

} // namespace

bool RvInterfaceChatTask::IsWindowShown(int32_t iHandle) const
{
    // A handle without a window counts as not shown, so callers may pass one whose window is gone.
    const KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(iHandle);
    return pkWindow && pkWindow->IsVisible() && !pkWindow->IsClosed() && pkWindow->GetState() != 0;
}

void RvInterfaceChatTask::UpdateKeys()
{
    // During an IME composition the keys belong to the editor; Enter may only be confirming a
    // candidate and must not send the line.
    if (KvUI_GFCManager::IsIMEComposing())
        return;
    // Escape closes the option window as its close button does, without saving.
    const RvKeyInputState* pkKeys = RvKeyInputState::GetInstance();
    if (pkKeys && pkKeys->IsKeyPressed(KEY_ESCAPE) && IsWindowShown(m_iOptionHandle))
        if (KvUI_WindowCtrl* pkOptions = KvUI_GFCManager::GetWindowCtrl(m_iOptionHandle))
            pkOptions->Close(nullptr);
    if (RvUI_InterfaceManager::IsChatInputFocused() && (IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_PAD_ENTER))) {
        // Ctrl is tested before Alt and Alt before Shift, and a modifier whose tab is disabled
        // falls through to the next. Ctrl+Shift+Enter with tab 2 disabled therefore sends on
        // channel 0. Plain Enter leaves -1 and sends nothing here.
        int32_t iChannel = -1;
        if (IsCtrlDown() && m_bTab2Enabled)
            iChannel = 2;
        else if (IsAltDown() && m_bTab3Enabled)
            iChannel = 3;
        else if (IsShiftDown())
            iChannel = 0;
        RvChatWindowOps* pkChat = ChatWindow();
        if (iChannel >= 0 && pkChat) {
            // The text is copied out first, so clearing the input afterwards does not touch what
            // is sent. An empty line is neither sent nor cleared.
            const std::string kText = MessageTextOf(*pkChat);
            if (!kText.empty()) {
                SendChat(iChannel, kText.c_str(), nullptr);
                SetMessageText("");
            }
        }
    }
    // At most one tab action takes effect per call: next, then previous, then the lowest directly
    // chosen tab.
    if (ActionPressed(ACTION_TAB_NEXT)) {
        StepTab(1);
    } else if (ActionPressed(ACTION_TAB_PREVIOUS)) {
        StepTab(-1);
    } else {
        for (int32_t iTab = 0; iTab < 5; ++iTab) {
            if (!ActionPressed(ACTION_TAB_FIRST + iTab))
                continue;
            // A key for a disabled tab ends the search without changing the selection.
            if ((iTab == 2 && !m_bTab2Enabled) || (iTab == 3 && !m_bTab3Enabled))
                break;
            SelectTab(iTab);
            break;
        }
    }
}

void RvInterfaceChatTask::StepTab(int iStep)
{
    RvChatWindowOps* pkChat = ChatWindow();
    if (!pkChat)
        return;
    int32_t iTab = pkChat->GetSelectedTab();
    for (int i = 0; i < 5; ++i) {
        // Adding 5 keeps the remainder from going negative: from tab 0 a step of -1 gives 4. With
        // tabs 2 and 3 disabled, a step of 1 from tab 1 passes over both and also ends at 4. Tabs
        // 0, 1 and 4 are never skipped, so an allowed tab is always found.
        iTab = (iTab + iStep + 5) % 5;
        if ((iTab == 2 && !m_bTab2Enabled) || (iTab == 3 && !m_bTab3Enabled))
            continue;
        break;
    }
    SelectTab(iTab);
}

void RvInterfaceChatTask::RefreshTab2()
{
    const RvPlayerData* pkData = chat_support::OwnPlayerData();
    if (!chat_support::FindTaskOfType(RV_TASK_TYPE_PLAYER_INFO) || !pkData)
        return;
    // Tab 2 needs a party that is not empty. If the player data is not there yet, the return above
    // leaves m_bTab2Pending untouched; it is cleared only after a real refresh.
    m_bTab2Enabled = !pkData->m_party.empty();
    SetPartEnabled(2, m_bTab2Enabled);
    RvChatWindowOps* pkChat = ChatWindow();
    // A tab that has just been disabled must not stay selected, so the selection falls back to tab
    // 0.
    if (!m_bTab2Enabled && pkChat && pkChat->GetSelectedTab() == 2)
        SelectTab(0);
    m_bTab2Pending = false;
}

void RvInterfaceChatTask::RefreshTab3()
{
    const RvPlayerData* pkData = chat_support::OwnPlayerData();
    if (!chat_support::FindTaskOfType(RV_TASK_TYPE_PLAYER_INFO) || !pkData)
        return;
    // Clan ids of 0 or below mean no clan and disable tab 3. The rest follows RefreshTab2,
    // including the pending flag that survives a missing player.
    m_bTab3Enabled = pkData->m_clanId >= 1;
    SetPartEnabled(3, m_bTab3Enabled);
    RvChatWindowOps* pkChat = ChatWindow();
    if (!m_bTab3Enabled && pkChat && pkChat->GetSelectedTab() == 3)
        SelectTab(0);
    m_bTab3Pending = false;
}

void RvInterfaceChatTask::BrowseHistory()
{
    // While the IME candidate list is open, the same keys may be moving through the candidates.
    if (!RvUI_InterfaceManager::IsChatInputFocused() || KvUI_GFCManager::IsIMECandidateOpen())
        return;
    int iStep = 0;
    if (IsKeyPressed(KEY_OLDER))
        iStep = 1;
    else if (IsKeyPressed(KEY_NEWER))
        iStep = -1;
    RvChatWindowOps* pkChat = ChatWindow();
    if (iStep == 0 || !pkChat)
        return;
    // Position -1 is the line being typed. It is saved before the first step away, so that
    // stepping back past the newest entry can restore it. The target name is kept only for channel
    // 4, the one channel that shows it again below.
    if (m_iHistoryPosition == -1) {
        m_kSavedInput.iChannel = pkChat->GetSelectedTab();
        m_kSavedInput.kText = MessageTextOf(*pkChat);
        m_kSavedInput.kTarget.clear();
        if (m_kSavedInput.iChannel == 4) {
            char acTarget[TARGET_BYTES] = {};
            pkChat->GetTargetName(acTarget, sizeof(acTarget));
            acTarget[sizeof(acTarget) - 1] = '\0';
            m_kSavedInput.kTarget = acTarget;
        }
    }
    // Positions count back from the newest entry at the end of m_kHistory. With three entries,
    // position 0 is index 2 and position 2 is index 0; position 3 is refused and leaves the input
    // unchanged.
    const int32_t iPosition = m_iHistoryPosition + iStep;
    if (iPosition < -1 || iPosition >= static_cast<int32_t>(m_kHistory.size()))
        return;
    const HistoryEntry& kEntry =
        iPosition == -1 ? m_kSavedInput : m_kHistory[m_kHistory.size() - 1 - static_cast<size_t>(iPosition)];
    SelectTab(kEntry.iChannel);
    SetMessageText(kEntry.kText.c_str());
    if (kEntry.iChannel == 4)
        pkChat->SetTargetName(kEntry.kTarget.c_str());
    m_iHistoryPosition = iPosition;
}

void RvInterfaceChatTask::OnWindowButton(int32_t iWindowHandle, int32_t iValue)
{
    const int32_t iWindowId = iWindowHandle != 0 ? RvUI_InterfaceManager::GetWindowIdOfHandle(iWindowHandle) : 0;
    if (iWindowId == CHAT_WINDOW && iValue == 5) {
        // The button toggles the menu. While all windows are hidden it can only close it.
        if (!IsWindowShown(m_iPopupHandle) && !KvUI_GFCManager::IsAllWindowsHidden())
            OpenEmoteMenu();
        else
            CloseEmoteMenu();
    } else if (iWindowId == CHAT_WINDOW && iValue == 6) {
        KvUI_WindowCtrl* pkOptions = KvUI_GFCManager::GetWindowCtrl(m_iOptionHandle);
        if (!pkOptions)
            return;
        if (!IsWindowShown(m_iOptionHandle) && !KvUI_GFCManager::IsAllWindowsHidden()) {
            // Loading before the window is shown replaces ticks left over from an earlier visit
            // that was closed without saving.
            m_kOptions.Load();
            pkOptions->OnRestore(nullptr, nullptr);
            // The window's lower edge meets the mouse: at mouse height 500 a window 200 high
            // starts at 300.
            pkOptions->MoveTo(GetMouseX(), GetMouseY() - pkOptions->GetHeight());
        } else {
            pkOptions->Close(nullptr);
        }
    } else if (iWindowId == OPTION_WINDOW) {
        KvUI_WindowCtrl* pkOptions = KvUI_GFCManager::GetWindowCtrl(iWindowHandle);
        if (iValue == 0) {
            // Save moves the check boxes into m_kOptions, where ApplyOptions reads them, so the
            // order matters. Its result is not used: if the file cannot be written, ApplyOptions
            // still runs.
            m_kOptions.Save();
            ApplyOptions();
            pkOptions->Close(nullptr);
        } else if (iValue == 1) {
            pkOptions->Close(nullptr);
        }
    } else if (iWindowId == POPUP_WINDOW) {
        static const int32_t s_aiCommands[] = {14, 15, 16, 18, 19, 20, 22, 23, 24, 36, 17, 21};
        // Values 17 to 28 index the twelve commands: 17 gives 14, 26 gives 36 and 28 gives 21. The
        // range and the table must change together. Any other value just closes the menu.
        if (iValue >= 17 && iValue <= 28) {
            const int32_t iCommand = s_aiCommands[iValue - 17];
            if (RvCoomon::IsBasicCommandUsable(iCommand))
                RvCoomon::ExecuteBasicCommand(iCommand);
        }
        CloseEmoteMenu();
    }
}

bool RvInterfaceChatTask::OpenEmoteMenu()
{
    const RvUnitStatus* pkStatus = chat_support::OwnPlayerStatus();
    // The menu stays closed without complete player data or while the form change status is
    // active.
    if (!chat_support::FindTaskOfType(RV_TASK_TYPE_PLAYER_INFO) || !chat_support::OwnPlayerData() || !pkStatus ||
        chat_support::HasStatusEffect(pkStatus, STATUS_FORM_CHANGE))
        return false;
    KvUI_WindowCtrl* pkMenu = KvUI_GFCManager::GetWindowCtrl(m_iPopupHandle);
    // Both pointers refer to the same window: one moves and shows it, the other fills its entries.
    RvPopupMenuOps* pkEntries = dynamic_cast<RvPopupMenuOps*>(pkMenu);
    if (!pkMenu || !pkEntries)
        return false;
    // The player data names no record that widens the mask yet.
    pkEntries->SetEntries(GetMessage(MSG_EMOTE_MENU), EMOTE_MASK, POPUP_CONTEXT);
    pkMenu->OnRestore(nullptr, nullptr);
    pkMenu->MoveTo(GetMouseX(), GetMouseY() - pkMenu->GetHeight());
    m_bEmoteMenuOpen = true;
    return true;
}

void RvInterfaceChatTask::CloseEmoteMenu()
{
    // The flag is cleared even when the window no longer exists.
    m_bEmoteMenuOpen = false;
    if (KvUI_WindowCtrl* pkMenu = KvUI_GFCManager::GetWindowCtrl(m_iPopupHandle))
        pkMenu->Close(nullptr);
}

void RvInterfaceChatTask::CheckEmoteMenuClick()
{
    if (!IsMouseButtonClicked(0) && !IsMouseButtonClicked(1))
        return;
    // Clicks on the menu or the chat window do not close it here. The chat window's own button
    // toggles the menu, and closing it first could make that same press open it again. A popup
    // filled for another context is left alone.
    const int32_t iUnder = KvUI_GFCManager::GetWindowHandleAtPoint(GetMouseX(), GetMouseY());
    const RvPopupMenuOps* pkMenu = dynamic_cast<RvPopupMenuOps*>(KvUI_GFCManager::GetWindowCtrl(m_iPopupHandle));
    if (iUnder != m_iPopupHandle && iUnder != RvUI_InterfaceManager::GetWindow(CHAT_WINDOW) && pkMenu &&
        pkMenu->GetContext() == POPUP_CONTEXT)
        CloseEmoteMenu();
}

void RvInterfaceChatTask::OnFullScreenEvent(int32_t iEnd, int32_t iPart5Off)
{
    KvUI_WindowCtrl* pkChat = chat_support::WindowById(CHAT_WINDOW);
    if (iEnd != 0) {
        if (pkChat) {
            pkChat->OnRestore(nullptr, nullptr);
            if (m_bChatWasMinimised)
                pkChat->Minimize(nullptr);
        }
    } else {
        // The state must be read before Close changes it. When full screen ends, the chat window
        // is restored and then minimised again if it was before; the option window and the emote
        // menu stay closed.
        m_bChatWasMinimised = pkChat && pkChat->GetState() == KvUI_WindowCtrl::STATE_MINIMIZED;
        if (pkChat)
            pkChat->Close(nullptr);
        if (KvUI_WindowCtrl* pkOptions = KvUI_GFCManager::GetWindowCtrl(m_iOptionHandle))
            pkOptions->Close(nullptr);
        CloseEmoteMenu();
    }
    // Part 5 is set at both the start and the end, from iPart5Off alone.
    SetPartEnabled(5, iPart5Off == 0);
}
