/*
 * Turns task messages into lines of the chat window, and typed input into outgoing chat messages.
 * RecvMsg serves both directions: it unpacks a message and passes it to SendChat, ShowReceivedChat
 * or ShowSystemText, while Update polls the input and does the tab refreshes that RecvMsg has
 * merely marked as pending. Window channels become message kinds on the way out, and kinds become
 * tabs on the way in. The chat window is looked up for each use, so output to a missing window is
 * dropped.
 */
#include "client/game/RvInterfaceChatTask.h"

#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskMessages.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvChatWindows.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceChatSupport.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/records/RvSocialMessages.h"

#include <windows.h>

#include <cstdio>

namespace {

constexpr int32_t MSG_REFUSED_SILENCED = 25030;
constexpr int32_t MSG_NO_WHISPER_TARGET = 25031;
constexpr int32_t MSG_WHISPER_SENT = 25032;
constexpr int32_t MSG_CHAT_LINE = 25033;
constexpr int32_t MSG_WHISPER_RECEIVED = 25036;
constexpr int32_t SYSTEM_MESSAGE_EMPTY_WHISPER = 401;
constexpr uint32_t STATUS_SILENCED = 902;
constexpr size_t LINE_BYTES = 1535;
constexpr uint32_t CHAT_PARTY_EXPEL_ANSWER = 375; // the server's answer to a party member's expulsion
constexpr uint32_t BALLOON_DURATION = 10000;

// Channel 2 has no case of its own and falls to kind 0 together with unknown channels.
int32_t KindOfChannel(int32_t iChannel)
{
    switch (iChannel) {
    case 0:
        return 4;
    case 1:
        return 3;
    case 3:
        return 7;
    case 4:
        return 5;
    default:
        return 0;
    }
}

// Undoes KindOfChannel for channels 0 to 4: channel 3 is sent as kind 7, which falls to the
// default and lands in tab 3 again. Kind 6 has no channel and gets tab 5. Keep both switches in
// step when adding a channel.
int32_t TabOfKind(int32_t iKind)
{
    switch (iKind) {
    case 0:
        return 2;
    case 3:
        return 1;
    case 4:
        return 0;
    case 5:
        return 4;
    case 6:
        return 5;
    default:
        return 3;
    }
}

void RemoveLineBreaks(std::string& kText)
{
    RvCoomon::ReplaceLineBreaks(kText, "");
}

} // namespace

RvInterfaceChatTask::RvInterfaceChatTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    m_iPopupHandle = RvUI_InterfaceManager::CreateWindow(POPUP_WINDOW, nullptr, nullptr, true);
    m_iOptionHandle = RvUI_InterfaceManager::CreateWindow(OPTION_WINDOW, nullptr, nullptr, true);
    // Both windows are created once and closed at once; their handles are kept so that they can be
    // found again later.
    for (int32_t iHandle : {m_iPopupHandle, m_iOptionHandle})
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(iHandle))
            pkWindow->Close(nullptr);
}

RvInterfaceChatTask::~RvInterfaceChatTask()
{
    // The windows may already be gone when the task is destroyed, so each is looked up and tested
    // before use.
    if (RvChatWindowOps* pkChat = ChatWindow())
        pkChat->SetExtraControlsShown(0);
    if (KvUI_WindowCtrl* pkWindow = chat_support::WindowById(CHAT_WINDOW))
        pkWindow->Close(nullptr);
    CloseAllBalloons();
    m_kLog.Close();
    for (int32_t iHandle : {m_iOptionHandle, m_iPopupHandle})
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(iHandle))
            pkWindow->Close(nullptr);
}

bool RvInterfaceChatTask::Initialize()
{
    m_kBalloons.clear();
    m_kLog.Reset();
    m_kLog.Open();
    // Marking both tabs as pending makes the first Update work out their state from scratch.
    m_bTab2Pending = m_bTab3Pending = true;
    m_bTab2Enabled = m_bTab3Enabled = false;
    m_bChatWasMinimised = false;
    m_kHistory.clear();
    m_iHistoryPosition = -1;
    m_kSavedInput = HistoryEntry();
    m_kWhisperNames.clear();
    m_kOtherLists.clear();
    m_ucWorldId = 0;
    m_kCharacterName.clear();
    return true;
}

bool RvInterfaceChatTask::Update()
{
    UpdateKeys();
    // Party and clan messages set just these flags, so several messages between two updates cost
    // one refresh.
    if (m_bTab2Pending)
        RefreshTab2();
    if (m_bTab3Pending)
        RefreshTab3();
    BrowseHistory();
    if (m_bEmoteMenuOpen)
        CheckEmoteMenuClick();
    return true;
}

bool RvInterfaceChatTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    // Balloons are moved on this message and not in Update, so their positions are worked out once
    // the 3D drawing has ended.
    case RV_TMES_DRAW_3D_END:
        UpdateBalloons();
        break;
    case 24: {
        const bool bOn = m_kOptions.Get(9) != 0;
        // The log is touched only when option 9 differs from its current state, so a repeated
        // message does not start a running log again.
        if (bOn != m_kLog.IsLogging()) {
            if (bOn)
                m_kLog.Start(false);
            else
                m_kLog.Close();
        }
        break;
    }
    case RV_TMES_CHAT_TEXT:
        if (const auto* pkText = dynamic_cast<const RvTaskMessage40*>(pkMessage))
            ShowSystemText(pkText->GetText(), pkText->GetCategory());
        break;
    case RV_TMES_LOGOUT_DONE:
        // A negative first parameter skips the saving.
        if (pkMessage->GetParam1() >= 0)
            SaveWhisperNames();
        break;
    case RV_TMES_SERVER_ADDRESS:
        SaveWhisperNames();
        break;
    case 247:
        if (const auto* pkChat = dynamic_cast<const RvTaskMessage247*>(pkMessage))
            ShowReceivedChat(pkChat->GetKind(), pkChat->GetName(), pkChat->GetText(), pkChat->GetValue());
        break;
    case RV_TMES_PARTY_MEMBER_RECORD:
    case RV_TMES_PARTY_MEMBER_LEFT:
    case RV_TMES_PARTY_DISSOLVED:
    case CHAT_PARTY_EXPEL_ANSWER:
        m_bTab2Pending = true;
        break;
    case RV_TMES_CLAN_DISBANDED:
    case RV_TMES_CLAN_MEMBER_EXPELLED:
    case RV_TMES_CLAN_MEMBER_LEFT:
    case RvTaskMessage504::CODE:
        m_bTab3Pending = true;
        break;
    case RV_TMES_INTERFACE_STARTED:
        // The old lines are cleared before the counter restarts, so the new numbering begins with
        // an empty window.
        ResetChatWindow();
        m_iLineCounter = 0;
        break;
    case RV_TMES_CLOSE_EVENT_WINDOWS:
        LoadWhisperNames();
        break;
    case RV_TMES_CHAT_INPUT:
        if (const auto* pkInput = dynamic_cast<const RvTwoTextTaskMessage*>(pkMessage))
            SendChat(pkInput->GetWord(), pkInput->GetText1(), pkInput->GetText2());
        break;
    case RvTaskMessage957::CODE:
        OnWindowButton(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case RV_TMES_FULL_SCREEN_EVENT:
        OnFullScreenEvent(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    default:
        break;
    }
    return true;
}

RvChatWindowOps* RvInterfaceChatTask::ChatWindow() const
{
    return chat_support::WindowOps<RvChatWindowOps>(CHAT_WINDOW);
}

void RvInterfaceChatTask::ShowLine(const char* pcText, int32_t iLineKind, bool bHighlight)
{
    if (RvChatWindowOps* pkChat = ChatWindow()) {
        pkChat->AddLine(pcText ? pcText : "", m_iLineCounter, iLineKind, bHighlight);
        // The counter moves only when a window took the line, so the numbers of shown lines have
        // no gaps.
        ++m_iLineCounter;
    }
}

void RvInterfaceChatTask::SelectTab(int32_t iTab)
{
    if (RvChatWindowOps* pkChat = ChatWindow()) {
        pkChat->SelectTab(iTab);
        pkChat->FocusInput();
    }
}

void RvInterfaceChatTask::SetMessageText(const char* pcText)
{
    if (RvChatWindowOps* pkChat = ChatWindow())
        pkChat->SetMessageText(pcText ? pcText : "");
}

void RvInterfaceChatTask::SetPartEnabled(int32_t iIndex, bool bOn)
{
    if (RvChatWindowOps* pkChat = ChatWindow())
        pkChat->SetPartEnabled(iIndex, bOn);
}

// The time of day after the line, before it is shown (option 10) or after.
void RvInterfaceChatTask::ShowTimedLine(std::string& kLine, int32_t iLineKind, bool bHighlight)
{
    SYSTEMTIME kTime;
    GetLocalTime(&kTime);
    char acTime[32];
    snprintf(acTime, sizeof(acTime), " (%02d:%02d:%02d)", kTime.wHour, kTime.wMinute, kTime.wSecond);
    // Both branches leave the time on kLine, since callers write it to the log afterwards; the
    // option affects just the window. At five past nine and three seconds the suffix is "
    // (09:05:03)".
    if (m_kOptions.Get(10)) {
        kLine += acTime;
        ShowLine(kLine.c_str(), iLineKind, bHighlight);
    } else {
        ShowLine(kLine.c_str(), iLineKind, bHighlight);
        kLine += acTime;
    }
}

void RvInterfaceChatTask::AppendHistory(int32_t iChannel, const char* pcText, const char* pcTarget)
{
    // Room is made before the push, so the history holds at most HISTORY_SIZE entries, with the
    // oldest at the front.
    while (m_kHistory.size() >= static_cast<size_t>(HISTORY_SIZE))
        m_kHistory.pop_front();
    m_kHistory.push_back({iChannel, pcText ? pcText : "", pcTarget ? pcTarget : ""});
    // A new entry ends any browsing: the position goes back to -1 and the input put aside for it
    // is dropped.
    m_iHistoryPosition = -1;
    m_kSavedInput = HistoryEntry();
}

// Returns false when something needed is missing, such as the text, the player's status or the
// window. Input that is refused with a line to the player, or that is empty after trimming, counts
// as handled and returns true.
bool RvInterfaceChatTask::SendChat(int32_t iChannel, const char* pcText, const char* pcTarget)
{
    const int32_t iKind = KindOfChannel(iChannel);
    if (!pcText)
        return false;
    std::string kText = pcText;
    RvCoomon::TrimTrailingBlanks(kText);
    RemoveLineBreaks(kText);
    if (kText.empty())
        return true;
    const RvUnitStatus* pkStatus = chat_support::OwnPlayerStatus();
    if (!chat_support::FindTaskOfType(RV_TASK_TYPE_PLAYER_INFO) || !pkStatus)
        return false;

    // The refused text is not posted but still enters the history, so the player can call it up
    // again.
    if (chat_support::HasStatusEffect(pkStatus, STATUS_SILENCED)) {
        ShowLine(GetMessage(MSG_REFUSED_SILENCED), 7, true);
        AppendHistory(iChannel, kText.c_str(), pcTarget);
        return true;
    }
    if (iKind == 5) {
        // A null target is a caller's error, while an empty one means the player named nobody and
        // is answered with a line.
        if (!pcTarget)
            return false;
        if (!*pcTarget) {
            ShowLine(GetMessage(MSG_NO_WHISPER_TARGET), 6, true);
            AppendHistory(iChannel, kText.c_str(), "");
            return true;
        }
        PostToAllTasks(new RvChatSendMessage(5, kText.c_str(), pcTarget, -1));
        std::string kLine = RvCoomon::FormatDataText(GetMessage(MSG_WHISPER_SENT), {pcTarget, kText}, LINE_BYTES);
        // A whisper gets its own line and log entry here, unlike the other kinds, which are just
        // posted. Line kind 4 is the tab that TabOfKind gives for kind 5.
        ShowTimedLine(kLine, 4, false);
        m_kLog.WriteLine(5, kLine.c_str());
        AddWhisperName(pcTarget);
    } else if (iKind == 7) {
        const RvPlayerData* pkData = chat_support::OwnPlayerData();
        // The clan id travels with the message, and receivers compare it with their own, so
        // without player data nothing is posted.
        if (!pkData)
            return false;
        PostToAllTasks(new RvChatSendMessage(7, kText.c_str(), nullptr, pkData->m_clanId));
    } else {
        PostToAllTasks(new RvChatSendMessage(static_cast<int16_t>(iKind), kText.c_str(), nullptr, -1));
    }
    // The message has been posted by now, so false from here does not mean that nothing was sent.
    if (!ChatWindow())
        return false;
    AppendHistory(iChannel, kText.c_str(), iKind == 5 ? pcTarget : nullptr);
    return true;
}

void RvInterfaceChatTask::ShowReceivedChat(int32_t iKind, const char* pcSender, const char* pcText, int32_t iGroupId)
{
    std::string kText = pcText ? pcText : "";
    const char* pcFrom = pcSender ? pcSender : "";
    RemoveLineBreaks(kText);
    std::string kLine;
    if (iKind == 5) {
        // An empty whisper yields a system message instead of a line, and its sender is not added
        // to the whisper names.
        if (kText.empty()) {
            RvCoomon::OutputSystemMessage(SYSTEM_MESSAGE_EMPTY_WHISPER, "", "", 0);
            return;
        }
        kLine = RvCoomon::FormatDataText(GetMessage(MSG_WHISPER_RECEIVED), {pcFrom, kText}, LINE_BYTES);
        AddWhisperName(pcFrom);
    } else if (iKind == 6) {
        // Kind 6 is shown as bare text, without the sender's name.
        kLine = kText;
    } else {
        if (iKind == 7) {
            const RvPlayerData* pkData = chat_support::OwnPlayerData();
            // Clan chat is dropped unless its group id equals the own clan id.
            if (!chat_support::FindTaskOfType(RV_TASK_TYPE_PLAYER_INFO) || !pkData || pkData->m_clanId != iGroupId)
                return;
        }
        kLine = RvCoomon::FormatDataText(GetMessage(MSG_CHAT_LINE), {pcFrom, kText}, LINE_BYTES);
    }
    const int32_t iTab = TabOfKind(iKind);
    if (!chat_support::FindTaskOfType(RV_TASK_TYPE_PLAYER_INFO) || !chat_support::OwnPlayerData())
        return;
    const char* pcOwn = chat_support::OwnPlayerName();
    // Lines from others are highlighted, and so is everything while the own name is unknown.
    const bool bHighlight = !(pcOwn && std::string(pcOwn) == pcFrom);
    ShowTimedLine(kLine, iTab, bHighlight);
    m_kLog.WriteLine(iKind, kLine.c_str());
    // Of all kinds, only kind 4 also raises a balloon. It gets the text without name or time,
    // because kLine has both by now.
    if (iKind == 4)
        SayBalloon(pcFrom, kText.c_str(), BALLOON_DURATION, false, 0, true);
}

void RvInterfaceChatTask::ShowSystemText(const char* pcText, int32_t iCategory)
{
    // Categories 1 to 9 become line kinds 6 to 14; anything else becomes 5. So category 3 gives 8,
    // and both 0 and 10 give 5.
    const int32_t iLineKind = iCategory >= 1 && iCategory <= 9 ? 5 + iCategory : 5;
    if (!chat_support::FindTaskOfType(RV_TASK_TYPE_PLAYER_INFO) || !chat_support::OwnPlayerData())
        return;
    const char* pcOwn = chat_support::OwnPlayerName();
    const std::string kText = pcText ? pcText : "";
    // The name is searched for anywhere in the text, so a system text that mentions the own player
    // is not highlighted.
    const bool bHighlight = !(pcOwn && kText.find(pcOwn) != std::string::npos);
    ShowLine(kText.c_str(), iLineKind, bHighlight);
}

bool RvInterfaceChatTask::AddWhisperName(const char* pcName)
{
    if (!pcName || !*pcName)
        return false;
    // A known name moves to the front with its count raised: from A (2 uses), B (1 use), adding B
    // gives B (2), A (2). The loop must stop after the erase, which invalidates the iterator.
    int32_t iUses = 1;
    for (auto it = m_kWhisperNames.begin(); it != m_kWhisperNames.end(); ++it) {
        if (it->kName == pcName) {
            iUses = it->iUses + 1;
            m_kWhisperNames.erase(it);
            break;
        }
    }
    m_kWhisperNames.insert(m_kWhisperNames.begin(), {pcName, iUses});
    // The name used longest ago sits at the back and is dropped first; its count is lost with it.
    while (m_kWhisperNames.size() > static_cast<size_t>(WHISPER_NAMES))
        m_kWhisperNames.pop_back();
    if (RvChatWindowOps* pkChat = ChatWindow()) {
        // The window's list is rebuilt whole so that its order matches m_kWhisperNames, most
        // recent first.
        pkChat->ClearTargetNames();
        for (const WhisperName& kName : m_kWhisperNames)
            pkChat->AddTargetName(kName.kName.c_str());
    }
    return true;
}

void RvInterfaceChatTask::ResetChatWindow()
{
    RvChatWindowOps* pkChat = ChatWindow();
    if (!pkChat)
        return;
    // ChatWindow is a cast of this same window, so the test above also covers this pointer.
    chat_support::WindowById(CHAT_WINDOW)->OnRestore(nullptr, nullptr);
    pkChat->ClearTargetNames();
    pkChat->SetTargetName("");
    pkChat->ClearLines();
    // Options are loaded before they are applied, so the reset window takes on the stored
    // settings.
    m_kOptions.Load();
    ApplyOptions();
}
