/*
 * One task class serves six detail windows, and a row of RD_FAMILIES supplies what differs: ids,
 * board and message codes. Mode 0 looks at an entry the player received, any other mode at one the
 * player sent. Initialize gets the window, blanks it and calls RequestOrShow, which fills it from
 * the player data or first asks for the missing detail; the reply then leads to Fill through
 * Update. Button messages go through OnButton to an answer, a withdrawal, the chat or the close.
 * The task ends by posting a message to the process manager.
 */
#include "client/tasks/RvInterfaceRecieveDetailTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceRecieveListTask.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Chat.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSearchListUpdateTask.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchListMessages.h"

#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceRecieveDetailSellTask);
RV_INTERFACE_TASK(RvInterfaceRecieveDetailBuyTask);
RV_INTERFACE_TASK(RvInterfaceRecieveDetailPartyTask);
RV_INTERFACE_TASK(RvInterfaceRecieveDetailPartyEntryTask);
RV_INTERFACE_TASK(RvInterfaceRecieveDetailClanTask);
RV_INTERFACE_TASK(RvInterfaceRecieveDetailClanEntryTask);

namespace {

using Board = RvSearchListUpdateTask::Board;
constexpr uint32_t RD_END_PROCESS = RV_TMES_END_PROCESS;
constexpr int32_t RD_CHAT_WINDOW = RV_WINDOW_CHAT;
constexpr int32_t RD_CHAT_TAB = 4;
// Counted from the detail reply. The reply also sets FLAG_FILL_PENDING, so Fill runs at the next
// Update and once more after this delay.
constexpr float RD_FILL_DELAY = 0.5f;
// The buttons of the detail window: the first answers yes (or opens the chat on a trade board), the second answers
// no or withdraws, the third closes.
constexpr int32_t RD_BUTTON_FIRST = 0;
constexpr int32_t RD_BUTTON_SECOND = 1;
constexpr int32_t RD_BUTTON_CLOSE = 2;

// The position of a row must equal its kind (the fourth value), because
// RvRecieveDetailFamilyOfKind uses the kind as the index. The order also carries meaning: 0 and 1
// use the clan body, 2 and 3 the party body, 4 and 5 the trade body. The last four numbers are the
// family's own message codes.
constexpr RvRecieveDetailFamily RD_FAMILIES[6] = {
    {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN, "RvInterfaceRecieveDetailClanTask", RV_WINDOW_RECIEVE_DETAIL_0, 0,
     Board::CLAN, 614, 621, 603, 617},
    {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN_ENTRY, "RvInterfaceRecieveDetailClanEntryTask",
     RV_WINDOW_RECIEVE_DETAIL_1, 1, Board::CLAN_ENTRY, 644, 651, 633, 647},
    {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY, "RvInterfaceRecieveDetailPartyTask", RV_WINDOW_RECIEVE_DETAIL_2, 2,
     Board::PARTY, 554, 561, 543, 557},
    {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY, "RvInterfaceRecieveDetailPartyEntryTask",
     RV_WINDOW_RECIEVE_DETAIL_3, 3, Board::PARTY_ENTRY, 584, 591, 573, 587},
    {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_SELL, "RvInterfaceRecieveDetailSellTask", RV_WINDOW_RECIEVE_DETAIL_4, 4,
     Board::SELL, 704, 711, 693, 707},
    {RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_BUY, "RvInterfaceRecieveDetailBuyTask", RV_WINDOW_RECIEVE_DETAIL_5, 5,
     Board::BUY, 674, 681, 663, 677},
};

RvPlayerInfo* RdPlayerInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

RvPlayerData* RdPlayerData()
{
    RvPlayerInfo* pkInfo = RdPlayerInfo();
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

const RvGameInfoTask* RdGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// Takes over the message: it goes to the manager or is deleted here, so a caller must not use it
// afterwards.
void RdBroadcast(RvTaskMessage* pkMessage)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

// The text is cut to N - 1 bytes so that the copy, which includes the terminator, fits the field:
// a field of 32 bytes takes at most 31 bytes of text.
template <size_t N> void RdCopy(char (&acField)[N], const std::string& kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, N - 1);
    std::memcpy(acField, kCut.c_str(), kCut.size() + 1);
}

// A text field of a table record: up to its terminator or the room it has.
std::string RdRecordText(const void* pvRecord, size_t stOffset, size_t stRoom)
{
    const char* pcText = static_cast<const char*>(pvRecord) + stOffset;
    return std::string(pcText, strnlen(pcText, stRoom));
}

} // namespace

const RvRecieveDetailFamily& RvRecieveDetailFamilyOfKind(int iKind)
{
    // A kind outside 0 to 5 falls back to row 0, the clan family.
    return RD_FAMILIES[iKind >= 0 && iKind < 6 ? iKind : 0];
}

// The opening request carries the entry id in its second parameter. Only an RvProcRequestMessage
// brings a mode; with another message, or none, the member keeps its default.
RvInterfaceRecieveDetailTask::RvInterfaceRecieveDetailTask(const RvRecieveDetailFamily& kFamily,
                                                           const RvTaskMessage* pkRequest)
    : family(kFamily)
{
    SetTypeId(family.iTypeId);
    SetName(family.pcClassName);
    if (pkRequest) {
        entryId = pkRequest->GetParam2();
        if (const auto* pkOpen = dynamic_cast<const RvProcRequestMessage*>(pkRequest))
            mode = static_cast<uint8_t>(pkOpen->GetValue(0));
    }
}

// After CloseAndEnd the handle is 0 and Window() gives null, so the window is not closed a second
// time.
RvInterfaceRecieveDetailTask::~RvInterfaceRecieveDetailTask()
{
    if (RvUI_Window_RecieveDetail* pkWindow = Window())
        pkWindow->Close(nullptr);
}

// Looks the control up by its handle on each call. Callers test the result instead of relying on
// the stored pointer.
RvUI_Window_RecieveDetail* RvInterfaceRecieveDetailTask::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_RecieveDetail>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

// Looks in the received list of this family's board, so equal ids on two boards do not clash. The
// result points into the player data itself: use it at once and do not keep it.
const RvReceivedMessageRecord* RvInterfaceRecieveDetailTask::FindReceived() const
{
    RvPlayerData* pkData = RdPlayerData();
    if (!pkData)
        return nullptr;
    const auto& kList = pkData->m_receivedMessages[family.iBoard];
    auto kAt = kList.find(entryId);
    return kAt == kList.end() ? nullptr : &kAt->second;
}

const RvSentMessageRecord* RvInterfaceRecieveDetailTask::FindSent() const
{
    RvPlayerData* pkData = RdPlayerData();
    if (!pkData)
        return nullptr;
    const auto& kList = pkData->m_sentMessages[family.iBoard];
    auto kAt = kList.find(entryId);
    return kAt == kList.end() ? nullptr : &kAt->second;
}

// Also runs again on RETARGET, which is why the flags and the timer are reset first: a request or
// a fill noted for the former entry is forgotten. An open window is reused, and one is created
// only if there is none.
bool RvInterfaceRecieveDetailTask::Initialize()
{
    flags = 0;
    timerDue = 0.0f;
    timerArmed = 0;
    timerActive = 0;
    windowHandle = RvUI_InterfaceManager::GetWindow(family.iWindowId);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(family.iWindowId, nullptr, nullptr, true);
    window = Window();
    if (window) {
        window->OnRestore(nullptr, nullptr);
        // An empty header and body wipe what a former entry left in a reused window, since the new
        // data may come later or not at all.
        window->SetHeader(RecieveDetailHeader());
        // The trade test has to come first, because the sell and buy kinds, 4 and 5, would pass
        // the test for kind 2 and above as well.
        if (Trade())
            window->SetTradeBody(RecieveTradeDetailBody());
        else if (family.iKind >= 2)
            window->SetPartyBody(RecievePartyDetailBody());
        else
            window->SetClanBody(RecieveClanDetailBody());
    }
    if (!window) {
        windowHandle = 0;
        // Without a window the task still reports success and asks the process manager to end it.
        PostToTaskType(new RvTaskMessage(RD_END_PROCESS, family.iTypeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return true;
    }
    if (mode != 0)
        window->SetButtonDisableFlags(0x4);
    RequestOrShow();
    return true;
}

// A sent entry needs no request and is filled in at once. A received entry that has its detail is
// left to the next Update through FLAG_FILL_PENDING, and one without it is asked for from here.
void RvInterfaceRecieveDetailTask::RequestOrShow()
{
    if (!RdPlayerData())
        return;
    if (mode != 0) {
        Fill();
        return;
    }
    const RvReceivedMessageRecord* pkEntry = FindReceived();
    if (!pkEntry)
        return;
    if (pkEntry->m_detailFlag == 1) {
        flags |= FLAG_FILL_PENDING;
        return;
    }
    // Keeps a second request from going out while one is unanswered. RecvMsg also depends on this
    // flag, since it ignores a detail reply when the flag is not set.
    if (flags & FLAG_REQUESTED)
        return;
    RdBroadcast(new RvTaskMessage(family.uiDetailRequest, entryId, 0));
    flags |= FLAG_REQUESTED;
}

// Builds the body that fits the family. The item id matters only on the trade boards, and a null
// comment becomes an empty one.
void RvInterfaceRecieveDetailTask::HandToWindow(const RecieveDetailHeader& kHeader, uint32_t uiItemId,
                                                const char* pcComment)
{
    RvUI_Window_RecieveDetail* pkWindow = Window();
    if (!pkWindow)
        return;
    pkWindow->SetHeader(kHeader);
    const std::string kComment = pcComment ? pcComment : "";
    if (Trade()) {
        RecieveTradeDetailBody kBody;
        // If the item is not found, icon, kind text and name stay at their defaults, and the
        // comment is still shown.
        if (const RvGameInfoTask* pkGame = RdGameInfo())
            if (const RvCItemDataRecord* pkItem = pkGame->GetCItemData(static_cast<int32_t>(uiItemId))) {
                kBody.iconId = pkItem->Get<uint16_t>(RvTextField::CITEM_ICON);
                GetItemKindText(kBody.itemKindText, sizeof(kBody.itemKindText),
                                pkItem->Get<uint8_t>(RvTextField::CITEM_CATEGORY));
                RdCopy(kBody.itemName, RdRecordText(pkItem, RvTextField::CITEM_NAME, 100));
            }
        RdCopy(kBody.comment, kComment);
        pkWindow->SetTradeBody(kBody);
    } else if (family.iKind >= 2) {
        RecievePartyDetailBody kBody;
        RdCopy(kBody.comment, kComment);
        pkWindow->SetPartyBody(kBody);
    } else {
        RecieveClanDetailBody kBody;
        RdCopy(kBody.comment, kComment);
        pkWindow->SetClanBody(kBody);
    }
}

// Leaves the window as it is when the window, the game info, the player data, the player's status
// or the entry is missing, so it may be called too early without harm to what is shown.
void RvInterfaceRecieveDetailTask::Fill()
{
    RvPlayerInfo* pkInfo = RdPlayerInfo();
    const RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
    if (!Window() || !RdGameInfo() || !RdPlayerData() || !pkStatus)
        return;
    RecieveDetailHeader kHeader;
    kHeader.kind = family.iKind;
    if (mode == 0) {
        const RvReceivedMessageRecord* pkEntry = FindReceived();
        // While the flag is 0 the detail has not arrived and there is no text to show.
        if (!pkEntry || pkEntry->m_detailFlag == 0)
            return;
        RdCopy(kHeader.senderName, pkEntry->m_senderName);
        kHeader.state = RvRecieveDisplayState(pkEntry->m_value1);
        HandToWindow(kHeader, pkEntry->m_article, pkEntry->m_text.c_str());
        return;
    }
    const RvSentMessageRecord* pkEntry = FindSent();
    if (!pkEntry)
        return;
    // The player is the sender of a sent entry, so the name comes from the own status. The state
    // in the header keeps its default.
    RdCopy(kHeader.senderName, std::string(pkStatus->m_name, strnlen(pkStatus->m_name, sizeof(pkStatus->m_name))));
    HandToWindow(kHeader, pkEntry->m_article, pkEntry->m_text.c_str());
}

bool RvInterfaceRecieveDetailTask::Update()
{
    // Runs once for each reply: one received at 10.0 sets the due time to 10.5, and the first
    // Update past that fills the window and clears the timer.
    if (timerActive && GetTaskTime() > timerDue) {
        if (timerArmed)
            Fill();
        timerDue = 0.0f;
        timerArmed = 0;
        timerActive = 0;
    }
    if (Window() && (flags & FLAG_FILL_PENDING)) {
        Fill();
        // Cleared whether or not Fill found its data, so each setting of the flag gives one
        // attempt.
        flags &= static_cast<uint16_t>(~FLAG_FILL_PENDING);
    }
    if (RvUI_Window_RecieveDetail* pkWindow = Window()) {
        const RvPlayerData* pkData = RdPlayerData();
        // The mask is worked out anew on each update, because a pending request can begin or end
        // while the window is open. With one pending and mode 1 it is 0x1 | 0x4 = 0x5.
        int32_t iButtons = pkData && pkData->m_pendingRequestKind != 0 ? 0x1 : 0;
        if (mode != 0)
            iButtons |= 0x4;
        pkWindow->SetButtonDisableFlags(iButtons);
    }
    return true;
}

// The flag is 0 for yes and 1 for no, as OnButton passes it. Nothing is sent before the detail has
// arrived. Only the clan family, kind 0, adds the sender's name.
void RvInterfaceRecieveDetailTask::Answer(int32_t iFlag)
{
    const RvReceivedMessageRecord* pkEntry = FindReceived();
    if (!pkEntry || pkEntry->m_detailFlag == 0)
        return;
    RdBroadcast(new RvSearchAnswerMessage(family.uiAnswer, pkEntry->m_postId, entryId, iFlag,
                                          family.iKind == 0 ? pkEntry->m_senderName : std::string()));
}

void RvInterfaceRecieveDetailTask::Withdraw()
{
    // An entry that has already left the sent list sends nothing.
    if (FindSent())
        RdBroadcast(new RvTaskMessage(family.uiWithdraw, entryId, 0));
}

// Puts the sender's name into the chat input so the player can write to them. It does nothing
// unless the chat window exists, and the tab is switched even if the entry is gone by then.
void RvInterfaceRecieveDetailTask::ChatWithSender()
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(RD_CHAT_WINDOW);
    RvUI_Window_Chat* pkChat = iHandle ? KvUI_Cast<RvUI_Window_Chat>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
    if (!pkChat)
        return;
    pkChat->SelectTab(RD_CHAT_TAB);
    const RvReceivedMessageRecord* pkEntry = FindReceived();
    if (!pkEntry)
        return;
    if (family.iKind == 4) {
        RvCoomon::ShowChatInputText(pkEntry->m_senderName.c_str());
    } else {
        pkChat->FocusInput();
        pkChat->SetMessageText(pkEntry->m_senderName.c_str());
    }
}

// Zeroing the handle makes Window() return null, so an Update that still runs before the task ends
// neither fills the window nor sets its buttons.
void RvInterfaceRecieveDetailTask::CloseAndEnd()
{
    if (RvUI_Window_RecieveDetail* pkWindow = Window())
        pkWindow->Close(nullptr);
    windowHandle = 0;
    window = nullptr;
    PostToTaskType(new RvTaskMessage(RD_END_PROCESS, family.iTypeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceRecieveDetailTask::OnButton(int32_t iButton)
{
    switch (iButton) {
    case RD_BUTTON_FIRST:
        // On a trade board the first button leaves the detail window open and, for a sent entry,
        // does nothing. On the other boards it closes the window in either mode, but answers only
        // for a received entry.
        if (Trade()) {
            if (mode == 0)
                ChatWithSender();
            return;
        }
        if (mode == 0)
            Answer(0);
        CloseAndEnd();
        return;
    case RD_BUTTON_SECOND:
        // Answer and Withdraw look the entry up by entryId, so they run before the window is
        // closed and the end is asked for.
        if (mode == 0)
            Answer(1);
        else
            Withdraw();
        CloseAndEnd();
        return;
    case RD_BUTTON_CLOSE:
        CloseAndEnd();
        return;
    default:
        return;
    }
}

bool RvInterfaceRecieveDetailTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode == RETARGET) {
        // Here the id is in the first parameter and the mode in the low byte of the second, unlike
        // the opening request. Both must be set before Initialize, which uses them to choose what
        // to show.
        entryId = pkMessage->GetParam1();
        mode = static_cast<uint8_t>(pkMessage->GetParam2() & 0xFF);
        Initialize();
    } else if (uiCode == family.uiDetailReply) {
        // A reply counts only while this task has a request open. The requested flag is then
        // exchanged for the pending one, so a repeated reply does not restart the timer.
        if (flags & FLAG_REQUESTED) {
            timerDue = GetTaskTime() + RD_FILL_DELAY;
            timerArmed = 1;
            timerActive = 1;
            flags = static_cast<uint16_t>((flags & ~FLAG_REQUESTED) | FLAG_FILL_PENDING);
        }
    } else if (uiCode == RvTaskMessage956::CODE) {
        if (pkMessage->GetParam1() == 0x40000 && pkMessage->GetParam2() == 4)
            CloseAndEnd();
    } else if (uiCode == RvTaskMessage957::CODE) {
        // The first parameter is the button number that OnButton expects; events with a second
        // parameter other than 0 are ignored.
        if (pkMessage->GetParam2() == 0)
            OnButton(pkMessage->GetParam1());
    }
    return true;
}
