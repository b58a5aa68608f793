/*
 * Turns board state held in the player data into rows of the list window, and user input into page
 * requests and detail tasks. Input and server answers arrive in RecvMsg; a change of tab, mode or
 * page goes through LoadTab, which either fills the rows at once or posts a page request and sets
 * FLAG_BUSY. A successful answer reaches OnPageAnswer, which arms a timer, and Update calls
 * FillRows when it runs out. FillRows also records the entry id behind each row in rowIds, which
 * OpenDetail needs to turn the selected row into a reply. Update derives the paging flags and
 * disabled buttons anew on each pass.
 */
#include "client/tasks/RvInterfaceRecieveListTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSearchListUpdateTask.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchListMessages.h"

#include <cstdio>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceRecieveListTask);

namespace {
constexpr uint32_t RL_END_PROCESS = RV_TMES_END_PROCESS;
// Broadcast once from Initialize; the account list that comes back as 219 is taken only while
// FLAG_WAITING_ACCOUNTS is set.
constexpr uint32_t RL_ASK_ACCOUNTS = 167;
constexpr uint32_t RL_ACCOUNTS = 219;
constexpr uint32_t RL_RETARGET = 897;
// The buttons of the list window (kind 0); kinds 1 and 2 are the tab and the mode.
constexpr int32_t RL_BUTTON_DETAIL = 0;
constexpr int32_t RL_BUTTON_PREVIOUS = 1;
constexpr int32_t RL_BUTTON_NEXT = 2;
constexpr int32_t RL_BUTTON_CLOSE = 3;
constexpr uint32_t RL_ROW = RV_TMES_LIST_ENTRY_EVENT; // a row of the list was selected: param2 = row
// The replies to the received-list page requests, in board order: Party, PartyEntry, Clan, ClanEntry, Buy, Sell.
constexpr uint32_t RL_PARTY_PAGE_REPLY = RV_RECEIVED_PAGE_REQUEST_FIRST + 1;
// Each reply code is its request code plus one. LoadTab sends FIRST + 2 * board, so board 1 goes
// out as FIRST + 2 and is answered by FIRST + 3. A change to the board order has to be carried
// through here too.
constexpr uint32_t RL_PARTY_ENTRY_PAGE_REPLY = RV_RECEIVED_PAGE_REQUEST_FIRST + 3;
constexpr uint32_t RL_CLAN_PAGE_REPLY = RV_RECEIVED_PAGE_REQUEST_FIRST + 5;
constexpr uint32_t RL_CLAN_ENTRY_PAGE_REPLY = RV_RECEIVED_PAGE_REQUEST_FIRST + 7;
constexpr uint32_t RL_BUY_PAGE_REPLY = RV_RECEIVED_PAGE_REQUEST_FIRST + 9;
constexpr uint32_t RL_SELL_PAGE_REPLY = RV_RECEIVED_PAGE_REQUEST_FIRST + 11;
// Seconds between a successful page answer and the refill of the rows from the player data.
constexpr float RL_REFILL_DELAY = 0.5f;
// Seconds after the player data's last board request during which paging, row selection and the
// tabs stay blocked.
constexpr float RL_COOL_DOWN = 3.0f;
constexpr int32_t RL_TEXT_REFUSED = 26152;
constexpr int32_t RL_TEXT_ITEM_LINE = 26153;
constexpr int RL_NAME_COLUMNS = 16;

using Board = RvSearchListUpdateTask::Board;

// A detail task: its type and the interface number that opens it.
struct RlDetail
{
    // The type finds or ends a running task; the interface number is needed only to have the
    // process manager start a new one.
    int32_t iType;
    int32_t iInterface;
};
constexpr RlDetail RL_SELL{RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_SELL, RV_INTERFACE_RECIEVE_DETAIL_SELL};
constexpr RlDetail RL_BUY{RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_BUY, RV_INTERFACE_RECIEVE_DETAIL_BUY};
constexpr RlDetail RL_PARTY{RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY, RV_INTERFACE_RECIEVE_DETAIL_PARTY};
constexpr RlDetail RL_PARTY_ENTRY{RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY,
                                  RV_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY};
constexpr RlDetail RL_CLAN{RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN, RV_INTERFACE_RECIEVE_DETAIL_CLAN};
constexpr RlDetail RL_CLAN_ENTRY{RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN_ENTRY,
                                 RV_INTERFACE_RECIEVE_DETAIL_CLAN_ENTRY};

// Looked up anew on each call and not kept. Null when there is no task manager, no player info
// task or no data yet, so callers test the result before use.
RvPlayerData* RlPlayerData()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    RvPlayerInfo* pkInfo =
        pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

const RvGameInfoTask* RlGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

bool RlTaskExists(int32_t iType)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager && pkManager->TaskExists(iType);
}

// Takes over the message: it is handed to the manager, or deleted here when there is no manager,
// so the caller must not touch it afterwards.
void RlBroadcast(RvTaskMessage* pkMessage)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

// Asks the process manager to end the task, with the task type as first parameter; the message
// does not go to the task itself. This task uses it on itself as well.
void RlEndTask(int32_t iType)
{
    PostToTaskType(new RvTaskMessage(RL_END_PROCESS, iType, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// The board whose own post the clan or party tab follows in received mode: the post, else the entry post, else
// neither (-1).
int RlReceivedBoard(const RvPlayerData& kData, int32_t iTab)
{
    if (iTab == RvInterfaceRecieveListTask::TAB_CLAN)
        return kData.m_ownClanPost.m_postId >= 1        ? Board::CLAN
               : kData.m_ownClanEntryPost.m_postId >= 1 ? Board::CLAN_ENTRY
                                                        : -1;
    if (iTab == RvInterfaceRecieveListTask::TAB_PARTY)
        return kData.m_ownPartyPost.m_postId >= 1        ? Board::PARTY
               : kData.m_ownPartyEntryPost.m_postId >= 1 ? Board::PARTY_ENTRY
                                                         : -1;
    return iTab == RvInterfaceRecieveListTask::TAB_SELL ? Board::SELL : Board::BUY;
}

// The board of the list the tab shows (received: without a post, the entry post's list; sent: the posts' list
// when it has entries, else the entry posts').
int RlShownBoard(const RvPlayerData& kData, int32_t iTab, uint8_t ucMode)
{
    const bool bClan = iTab == RvInterfaceRecieveListTask::TAB_CLAN;
    const bool bParty = iTab == RvInterfaceRecieveListTask::TAB_PARTY;
    if (!bClan && !bParty)
        return iTab == RvInterfaceRecieveListTask::TAB_SELL ? Board::SELL : Board::BUY;
    const int iPost = bClan ? Board::CLAN : Board::PARTY;
    const int iEntry = bClan ? Board::CLAN_ENTRY : Board::PARTY_ENTRY;
    if (ucMode == 0) {
        const int iBoard = RlReceivedBoard(kData, iTab);
        return iBoard < 0 ? iEntry : iBoard;
    }
    return kData.m_sentMessages[iPost].empty() ? iEntry : iPost;
}

// Row kinds by board: 0 clan, 1 clan entry, 2 party, 3 party entry, 4 sell, 5 buy.
int32_t RlRowKind(int iBoard)
{
    switch (iBoard) {
    case Board::CLAN:
        return 0;
    case Board::CLAN_ENTRY:
        return 1;
    case Board::PARTY:
        return 2;
    case Board::PARTY_ENTRY:
        return 3;
    case Board::SELL:
        return 4;
    default:
        return 5;
    }
}

// Cuts to N - 1 bytes so that the terminator, copied by the + 1, still fits the field. The cut is
// made by a UTF-8 helper because a plain byte cut could split a character.
template <size_t N> void RlCopy(char (&acField)[N], const std::string& kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, N - 1);
    std::memcpy(acField, kCut.c_str(), kCut.size() + 1);
}

// The name cut to 16 display columns.
std::string RlName(const std::string& kName)
{
    std::string kCut = kName;
    RvCoomon::TruncateUtf8ToWidth(kCut, RL_NAME_COLUMNS);
    return kCut;
}

// "<item name>..." from the item line format; empty when the tables lack the item.
std::string RlItemLine(const RvGameInfoTask& kGame, uint32_t uiItemId)
{
    const RvCItemDataRecord* pkItem = kGame.GetCItemData(static_cast<int32_t>(uiItemId));
    if (!pkItem)
        return {};
    // The name is read at a byte offset inside the raw record. At most 100 bytes are scanned, so a
    // name that fills its field without a terminator does not run on into the rest of the record.
    const char* pcName = reinterpret_cast<const char*>(pkItem) + RvTextField::CITEM_NAME;
    const std::string kName(pcName, strnlen(pcName, 100));
    return RvCoomon::FormatDataText(GetMessage(RL_TEXT_ITEM_LINE), {kName.c_str(), ""}, 63);
}

} // namespace

int32_t RvRecieveDisplayState(int32_t iStored)
{
    switch (iStored) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 0;
    default:
        return 1;
    }
}

RvInterfaceRecieveListTask::RvInterfaceRecieveListTask()
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceRecieveListTask");
}

RvInterfaceRecieveListTask::~RvInterfaceRecieveListTask()
{
    // After CloseAndEnd the handle is already 0, so Window() gives null and the window is not
    // closed a second time.
    if (RvUI_Window_RecieveList* pkWindow = Window())
        pkWindow->Close(nullptr);
    windowHandle = 0;
    window = nullptr;
    // Detail tasks do not outlive the list that opened them; those still running are asked to end.
    for (const RlDetail& kDetail : {RL_PARTY, RL_PARTY_ENTRY, RL_SELL, RL_BUY, RL_CLAN, RL_CLAN_ENTRY})
        if (RlTaskExists(kDetail.iType))
            RlEndTask(kDetail.iType);
}

RvUI_Window_RecieveList* RvInterfaceRecieveListTask::Window() const
{
    // Resolves the handle on each call instead of returning the kept pointer, and gives null for
    // handle 0. Callers must test the result.
    return windowHandle ? KvUI_Cast<RvUI_Window_RecieveList>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceRecieveListTask::Initialize()
{
    selectedRow = -1;
    flags = 0;
    timerDue = 0.0f;
    timerArmed = 0;
    timerActive = 0;
    // Without player data there are no lists to show, and initialization fails before a window is
    // created.
    if (!RlPlayerData())
        return false;
    // -1 marks a freshly opened tab. LoadTab sends it as it stands in the first request and then
    // sets the page to 0.
    page = -1;
    confirmedPage = 0;
    // An existing window is reused; one is created only when none is found.
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    window = Window();
    if (!window) {
        windowHandle = 0;
        // A missing window still returns true: the task counts as initialized and ends through the
        // process manager like any other.
        RlEndTask(TYPE_ID);
        return true;
    }
    window->OnRestore(nullptr, nullptr);
    // Mode and tab come from the window, so the task starts on what the window shows. Both must be
    // read before LoadTab, which chooses the board by them.
    mode = static_cast<uint8_t>(window->GetMode());
    tab = window->GetTab();
    window->SetRows(RecieveRowList());
    LoadTab();
    RlBroadcast(new RvTaskMessage(RL_ASK_ACCOUNTS, 0, 0));
    flags |= FLAG_WAITING_ACCOUNTS;
    return true;
}

void RvInterfaceRecieveListTask::CloseAndEnd()
{
    if (RvUI_Window_RecieveList* pkWindow = Window())
        pkWindow->Close(nullptr);
    windowHandle = 0;
    window = nullptr;
    RlEndTask(TYPE_ID);
}

// Brings the current tab, mode and page to the window. Callers set those three first; the method
// itself changes the page only from -1 to 0.
void RvInterfaceRecieveListTask::LoadTab()
{
    RvPlayerData* pkData = RlPlayerData();
    if (!pkData)
        return;
    const bool bTrade = tab == TAB_SELL || tab == TAB_BUY;
    // Sent lists are shown from the player data without a request, and so is a clan or party tab
    // for which the player has no post, since there is no board to ask about.
    if (mode != 0 || (!bTrade && RlReceivedBoard(*pkData, tab) < 0)) {
        if (page == -1)
            page = 0;
        FillRows();
        return;
    }
    // One request at a time: while an answer is outstanding nothing is sent, and the refill after
    // that answer shows whatever tab and page are current by then.
    if (flags & FLAG_BUSY) {
        if (bTrade && page == -1)
            page = 0;
        return;
    }
    const int iBoard = RlReceivedBoard(*pkData, tab);
    // The page goes out before -1 is turned into 0 below, so the server sees -1 for a fresh tab
    // and 0 only when the player pages back or the first page is reloaded.
    RlBroadcast(
        new RvReceivedPageRequestMessage(RV_RECEIVED_PAGE_REQUEST_FIRST + 2 * static_cast<uint32_t>(iBoard), page));
    flags |= FLAG_BUSY;
    if (page == -1)
        page = 0;
}

size_t RvInterfaceRecieveListTask::ShownCount(const RvPlayerData& kData) const
{
    const int iBoard = RlShownBoard(kData, tab, mode);
    return mode == 0 ? kData.m_receivedMessages[iBoard].size() : kData.m_sentMessages[iBoard].size();
}

void RvInterfaceRecieveListTask::FillRows()
{
    RvUI_Window_RecieveList* pkWindow = Window();
    const RvGameInfoTask* pkGame = RlGameInfo();
    RvPlayerData* pkData = RlPlayerData();
    if (!pkWindow || !pkGame || !pkData)
        return;
    RecieveRowList kRows;
    // Rows that stay unfilled keep the id -1, so no id of an earlier page is left behind a blank
    // row.
    for (int32_t& iId : rowIds)
        iId = -1;
    const int iBoard = RlShownBoard(*pkData, tab, mode);
    const int32_t iKind = RlRowKind(iBoard);
    const bool bTrade = iKind >= 4;
    // The number of entries to skip: page 2 skips 20 and shows entries 20 to 29, counted from the
    // end of the list. A page still at -1 counts as 0. The 64-bit type keeps the product from
    // overflowing.
    const long long llFirst = static_cast<long long>(page < 0 ? 0 : page) * ROWS;
    auto addRow = [&](int32_t iEntryId, const std::string& kText, int32_t iState) {
        RecieveListRow kRow;
        kRow.kind = iKind;
        RlCopy(kRow.text, kText);
        kRow.state = iState;
        // The id is stored at the current size, before the push, so rowIds[i] belongs to row i.
        // The ROWS limit in both loops below keeps this index inside the array.
        rowIds[kRows.size()] = iEntryId;
        kRows.push_back(kRow);
    };
    long long llAt = 0;
    if (mode == 0) {
        // Received lists are kept newest first: walked here from the oldest.
        const auto& kList = pkData->m_receivedMessages[iBoard];
        for (auto kIt = kList.rbegin(); kIt != kList.rend() && kRows.size() < ROWS; ++kIt, ++llAt) {
            if (llAt < llFirst)
                continue;
            const RvReceivedMessageRecord& kEntry = kIt->second;
            addRow(kIt->first, bTrade ? RlItemLine(*pkGame, kEntry.m_article) : RlName(kEntry.m_senderName),
                   RvRecieveDisplayState(kEntry.m_value1));
        }
    } else {
        const auto& kList = pkData->m_sentMessages[iBoard];
        for (auto kIt = kList.rbegin(); kIt != kList.rend() && kRows.size() < ROWS; ++kIt, ++llAt) {
            if (llAt < llFirst)
                continue;
            const RvSentMessageRecord& kEntry = kIt->second;
            // Sent replies have no stored state to translate here; their rows carry state 0.
            addRow(kIt->first, bTrade ? RlItemLine(*pkGame, kEntry.m_article) : RlName(kEntry.m_name), 0);
        }
    }
    pkWindow->SetRows(kRows);
}

bool RvInterfaceRecieveListTask::Update()
{
    const float fNow = GetTaskTime();
    // The timer fires once: due time and both marks are cleared after the refill, until
    // OnPageAnswer arms it again.
    if (timerActive && fNow > timerDue) {
        if (timerArmed)
            FillRows();
        timerDue = 0.0f;
        timerArmed = 0;
        timerActive = 0;
    }
    RvPlayerData* pkData = RlPlayerData();
    if (!pkData)
        return true;
    // A negative time: no board request yet.
    if (pkData->m_searchRequestTime >= 0.0f && fNow <= pkData->m_searchRequestTime + RL_COOL_DOWN)
        flags |= FLAG_COOL_DOWN;
    else
        flags &= static_cast<uint16_t>(~FLAG_COOL_DOWN);
    // These three flags are worked out from scratch on every pass, while FLAG_BUSY and the account
    // flags persist until a message changes them.
    flags &= static_cast<uint16_t>(~(FLAG_FIRST_PAGE | FLAG_LAST_PAGE | FLAG_NO_SELECTION));
    if (page == 0)
        flags |= FLAG_FIRST_PAGE;
    const bool bTrade = tab == TAB_SELL || tab == TAB_BUY;
    // The page is the last when its ten rows reach past the list. With 25 entries, page 1 gives 20
    // > 25, not last, and page 2 gives 30 > 25, last. A received page 0 with exactly 10 entries is
    // not last, so the next page can still be asked for.
    if ((static_cast<long long>(page) + 1) * ROWS > static_cast<long long>(ShownCount(*pkData)) ||
        (mode == 0 && !bTrade && RlReceivedBoard(*pkData, tab) < 0))
        flags |= FLAG_LAST_PAGE;
    // Sent clan and party replies have a single page, so both paging directions are turned off.
    if (mode == 1 && !bTrade)
        flags |= FLAG_FIRST_PAGE | FLAG_LAST_PAGE;
    if (selectedRow == -1)
        flags |= FLAG_NO_SELECTION;
    if (RvUI_Window_RecieveList* pkWindow = Window()) {
        const bool bPending = pkData->m_pendingRequestKind != 0;
        // These bits are not 1 shifted by the button numbers of OnCommand: 0x4 goes with the first
        // page, 0x8 with the last, 0x2 with no selection. While blocked, 0xC turns off both paging
        // directions at once. On an idle page 0 with nothing selected and more to follow the value
        // is 0x6.
        int32_t iButtons = bPending ? 0x1 : 0;
        if (Blocked())
            iButtons |= 0xC;
        if (flags & FLAG_NO_SELECTION)
            iButtons |= 0x2;
        if (flags & FLAG_FIRST_PAGE)
            iButtons |= 0x4;
        if (flags & FLAG_LAST_PAGE)
            iButtons |= 0x8;
        pkWindow->SetButtonDisableFlags(iButtons);
        pkWindow->SetTabDisableFlags(bPending || Blocked() ? 1 : 0);
    }
    return true;
}

void RvInterfaceRecieveListTask::OnPageAnswer(const RvTaskMessage& kMessage)
{
    const auto* pkAnswer = dynamic_cast<const RvPageReplyMessage*>(&kMessage);
    if (!pkAnswer)
        return;
    if (pkAnswer->m_result != 0) {
        // LoadTab was called with the page already moved, so a refusal puts it back to the last
        // page that was answered. The rows in the window were not touched and still match it.
        page = confirmedPage;
        RvCoomon::PostChatText(GetMessage(RL_TEXT_REFUSED), 1);
        flags &= static_cast<uint16_t>(~FLAG_BUSY);
        return;
    }
    // A successful answer that nobody here is waiting for leaves page, selection and timer alone.
    if (!(flags & FLAG_BUSY))
        return;
    flags &= static_cast<uint16_t>(~FLAG_BUSY);
    confirmedPage = page;
    // The selected row number would point at a different reply once the new page is filled in.
    selectedRow = -1;
    timerDue = GetTaskTime() + RL_REFILL_DELAY;
    timerArmed = 1;
    timerActive = 1;
}

void RvInterfaceRecieveListTask::OpenDetail()
{
    RvPlayerData* pkData = RlPlayerData();
    if (!pkData)
        return;
    // Without a valid selection the id is -1, and it is passed on like that.
    const int32_t iEntryId = selectedRow >= 0 && selectedRow < ROWS ? rowIds[selectedRow] : -1;
    // A running detail task is re-targeted with the new id and mode; otherwise the process manager
    // is asked to open one with the same two values.
    auto open = [&](const RlDetail& kDetail) {
        if (RlTaskExists(kDetail.iType))
            PostToTaskType(new RvTaskMessage(RL_RETARGET, iEntryId, mode), kDetail.iType);
        else
            PostToTaskType(new RvProcRequestMessage(kDetail.iInterface, iEntryId, mode, 0, 0),
                           RV_TASK_TYPE_GAME_PROC_MANAGER);
    };
    auto endOther = [](const RlDetail& kOther) {
        if (RlTaskExists(kOther.iType))
            RlEndTask(kOther.iType);
    };
    if (tab == TAB_SELL || tab == TAB_BUY) {
        const int iBoard = tab == TAB_SELL ? Board::SELL : Board::BUY;
        if (mode == 0 && pkData->m_receivedMessages[iBoard].empty())
            return;
        open(tab == TAB_SELL ? RL_SELL : RL_BUY);
        return;
    }
    const bool bClan = tab == TAB_CLAN;
    const int iPost = bClan ? Board::CLAN : Board::PARTY;
    const int iEntry = bClan ? Board::CLAN_ENTRY : Board::PARTY_ENTRY;
    const RlDetail& kPostDetail = bClan ? RL_CLAN : RL_PARTY;
    const RlDetail& kEntryDetail = bClan ? RL_CLAN_ENTRY : RL_PARTY_ENTRY;
    const int32_t iPostId = bClan ? pkData->m_ownClanPost.m_postId : pkData->m_ownPartyPost.m_postId;
    const int32_t iEntryPostId = bClan ? pkData->m_ownClanEntryPost.m_postId : pkData->m_ownPartyEntryPost.m_postId;
    // In received mode the player's own post decides, in sent mode whether that list has entries.
    // The post goes before the entry post, as in RlShownBoard, so the detail matches the list
    // shown. When neither applies nothing opens.
    const bool bPostPath = mode == 0 ? iPostId >= 1 : !pkData->m_sentMessages[iPost].empty();
    const bool bEntryPath = mode == 0 ? iEntryPostId >= 1 : !pkData->m_sentMessages[iEntry].empty();
    if (bPostPath) {
        open(kPostDetail);
        // The post and entry details of one tab replace each other; the one that no longer fits
        // the list is ended.
        endOther(kEntryDetail);
    } else if (bEntryPath) {
        open(kEntryDetail);
        endOther(kPostDetail);
    }
}

void RvInterfaceRecieveListTask::OnCommand(int32_t iValue, int32_t iKind)
{
    if (iKind == 0) {
        switch (iValue) {
        case RL_BUTTON_DETAIL:
            OpenDetail();
            break;
        case RL_BUTTON_PREVIOUS:
            // Page 0 is the lower limit. The page moves before LoadTab because the request carries
            // the new number, and a refusal undoes the step in OnPageAnswer.
            if (!Blocked() && page > 0) {
                --page;
                LoadTab();
            }
            break;
        case RL_BUTTON_NEXT:
            if (!Blocked()) {
                ++page;
                LoadTab();
            }
            break;
        case RL_BUTTON_CLOSE:
            CloseAndEnd();
            break;
        default:
            break;
        }
        return;
    }
    if (iKind != 1 && iKind != 2)
        return;
    if (iKind == 1)
        tab = iValue;
    else
        mode = static_cast<uint8_t>(iValue);
    // A new tab or mode starts from the beginning, and confirmedPage goes back too, so that a
    // refusal does not restore a page number of the previous list.
    page = -1;
    confirmedPage = 0;
    if (RvUI_Window_RecieveList* pkWindow = Window())
        pkWindow->SetRows(RecieveRowList());
    LoadTab();
}

bool RvInterfaceRecieveListTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    switch (uiCode) {
    case RL_ACCOUNTS:
        // Only the first list after the request is taken. A message with the right code but
        // another class ends the waiting and leaves the account list as it was.
        if (flags & FLAG_WAITING_ACCOUNTS) {
            if (const auto* pkList = dynamic_cast<const RvTaskMessage219*>(pkMessage)) {
                accountList = pkList->GetEntries();
                flags = static_cast<uint16_t>((flags & ~FLAG_WAITING_ACCOUNTS) | FLAG_ACCOUNTS);
            } else {
                flags &= static_cast<uint16_t>(~FLAG_WAITING_ACCOUNTS);
            }
        }
        return true;
    case RvTaskMessage956::CODE:
        if (pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == 4)
            CloseAndEnd();
        return true;
    case RvTaskMessage957::CODE:
        OnCommand(pkMessage->GetParam1(), pkMessage->GetParam2());
        return true;
    case RL_ROW: {
        if (Blocked() || !RlPlayerData())
            return true;
        const int32_t iRow = pkMessage->GetParam2();
        // The first event on a row selects it and a second on the same row opens its detail.
        // Selecting 3, then 5, then 5 opens row 5.
        if (iRow == selectedRow)
            OpenDetail();
        else if (iRow >= -128 && iRow <= 127)
            selectedRow = static_cast<int8_t>(iRow);
        return true;
    }
    case RL_PARTY_PAGE_REPLY:
    case RL_PARTY_ENTRY_PAGE_REPLY:
    case RL_CLAN_PAGE_REPLY:
    case RL_CLAN_ENTRY_PAGE_REPLY:
    case RL_BUY_PAGE_REPLY:
    case RL_SELL_PAGE_REPLY:
        OnPageAnswer(*pkMessage);
        return true;
    default:
        break;
    }
    // The boards' notifications: the tab that shows the board reloads.
    auto among = [uiCode](std::initializer_list<uint32_t> kCodes) {
        for (uint32_t c : kCodes)
            if (c == uiCode)
                return true;
        return false;
    };
    if ((tab == TAB_PARTY && among({549, 550, 562, 564, 565, 579, 580, 592, 594, 595})) ||
        (tab == TAB_CLAN && among({609, 610, 622, 624, 625, 639, 640, 652, 654, 655})) ||
        (tab == TAB_SELL && among({699, 700, 712, 714, 715})) || (tab == TAB_BUY && among({669, 670, 682, 684, 685})))
        LoadTab();
    return true;
}
