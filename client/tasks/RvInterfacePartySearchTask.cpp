/*
 * Drives the party board window from opening to close. The tab and filter read from the window
 * choose what a page request asks for. While its reply is outstanding, or the cool-down runs,
 * paging and new searches are refused. A good reply only arms a timer; Update later builds the
 * rows from the player's cached board, then refreshes the state flags and the button mask, in that
 * order. Window commands arrive through RecvMsg and may start or end the entry and detail tasks by
 * messages to the process manager. The page, its end and the last accepted page move together, so
 * a refused step can be undone.
 */
#include "client/tasks/RvInterfacePartySearchTask.h"
#include "client/app/RvInterfaceNumbers.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PTSearch.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage219.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchListMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfacePartySearchTask);

namespace {
constexpr uint32_t PS_END_PROCESS = RV_TMES_END_PROCESS;
constexpr uint32_t PS_ASK_CHANNELS = 167;
constexpr uint32_t PS_CHANNEL_LIST = 219;
constexpr uint32_t PS_CLOSE_EVENT = RvTaskMessage956::CODE;
constexpr uint32_t PS_COMMAND = RvTaskMessage957::CODE;
constexpr uint32_t PS_ROW = 959;
// Indexed by PsBoard: invite first, aspire second. The request codes, reply codes, entry task
// types and entry interfaces must all keep this order, or a board would open or request the other
// one's data.
constexpr uint32_t PS_PAGE_REQUEST[2] = {787, 789};
constexpr uint32_t PS_PAGE_REPLY[2] = {788, 790};
constexpr int32_t PS_ENTRY_TYPES[2] = {RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_INVITE,
                                       RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_ASPIRE};
constexpr int32_t PS_ENTRY_INTERFACES[2] = {RV_INTERFACE_PARTY_ENTRY_INVITE, RV_INTERFACE_PARTY_ENTRY_ASPIRE};
constexpr int32_t PS_DETAIL_TYPE = RV_TASK_TYPE_INTERFACE_PARTY_DETAIL;
constexpr int32_t PS_MESSAGE_TYPE = RV_TASK_TYPE_INTERFACE_PARTY_MESSAGE;
constexpr int32_t PS_DETAIL_INTERFACE = RV_INTERFACE_PARTY_DETAIL;
constexpr int PS_LOG = 12;
constexpr int32_t PS_CHAT_CATEGORY = 1;
constexpr float PS_REFRESH_DELAY = 0.5f;
constexpr uint8_t PS_ACTION_REBUILD = 1;
constexpr float PS_COOL_DOWN = 1.0f;
constexpr int PS_POSTER_COLUMNS = 16;

void PsEnd(int32_t iTypeId)
{
    PostToTaskType(new RvTaskMessage(PS_END_PROCESS, iTypeId, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool PsRuns(int32_t iTypeId)
{
    RvTaskManager* pkManager = BoardManager();
    return pkManager && pkManager->TaskExists(iTypeId);
}

// Maps any mode other than aspire to invite, so the result is always a valid index into the
// two-element tables above, even if the window reports an unexpected tab.
int32_t PsBoard(int32_t iMode)
{
    return iMode == PARTY_BOARD_ASPIRE ? PARTY_BOARD_ASPIRE : PARTY_BOARD_INVITE;
}

RvPlayerData::NewestFirst<RvSearchListRecord>& PsCache(RvPlayerData& kData, int32_t iMode)
{
    return iMode == PARTY_BOARD_ASPIRE ? kData.m_partyEntryBoard : kData.m_partyBoard;
}

const RvSearchListRecord& PsOwnEntry(const RvPlayerData& kData, int32_t iMode)
{
    return iMode == PARTY_BOARD_ASPIRE ? kData.m_ownPartyEntryPost : kData.m_ownPartyPost;
}

uint8_t PsLastFilter(const RvPlayerData& kData, int32_t iMode)
{
    return iMode == PARTY_BOARD_ASPIRE ? kData.m_partyEntryFilter : kData.m_partyFilter;
}

// The name at the 1-based position, or null.
const char* PsNameAt(const std::list<PartyBoardText192>& kNames, int iPosition)
{
    // Record choices count from 1, so 0 means no name, and so does anything past the end: with 5
    // names, positions 1 to 5 are found while 0 and 6 give null. The returned text belongs to the
    // list element and must not be kept across BuildNames, which clears the lists.
    if (iPosition < 1 || static_cast<size_t>(iPosition) > kNames.size())
        return nullptr;
    auto kAt = kNames.begin();
    std::advance(kAt, iPosition - 1);
    return kAt->Get();
}

} // namespace

RvInterfacePartySearchTask::RvInterfacePartySearchTask()
    : RvBoardWindowTask(TYPE_ID, "RvInterfacePartySearchTask", WINDOW_ID)
{
}

RvInterfacePartySearchTask::~RvInterfacePartySearchTask()
{
    CloseWindow();
    // The entry, detail and message tasks depend on this one for their lists, so those still
    // running are asked to end along with it.
    for (int32_t iType : {PS_ENTRY_TYPES[0], PS_ENTRY_TYPES[1], PS_DETAIL_TYPE, PS_MESSAGE_TYPE})
        if (PsRuns(iType))
            PsEnd(iType);
}

RvInterfacePartySearchTask* RvInterfacePartySearchTask::Find()
{
    RvTaskManager* pkManager = BoardManager();
    return pkManager ? dynamic_cast<RvInterfacePartySearchTask*>(pkManager->FindTask(TYPE_ID)) : nullptr;
}

void RvInterfacePartySearchTask::EndTask()
{
    PsEnd(TYPE_ID);
}

// Returns true on every path, so the result does not tell whether the board opened. The names must
// be built before the first page is requested, because the rows turn purpose and play style
// numbers into text through them.
bool RvInterfacePartySearchTask::Initialize()
{
    RvPlayerData* pkData = BoardPlayerData();
    if (!pkData) {
        NiLogMessage(PS_LOG, "RvInterfacePartySearchTask::Initialize> no player data: the board stays closed\n");
        return true;
    }
    selectedRow = 255;
    flags = 0;
    refreshTimer.Clear();
    // Page -1 marks a fresh search. It goes out in the first request, after which RequestPage
    // turns it into page 0.
    page = -1;
    acceptedPage = 0;
    pageEnd = 1;
    filter = 255;
    if (!OpenWindow()) {
        NiLogMessage(PS_LOG, "RvInterfacePartySearchTask::Initialize> window %d cannot open\n", WINDOW_ID);
        EndTask();
        return true;
    }
    int32_t iTab = 0;
    int32_t iFilter = 0;
    Window()->GetSearchState(iTab, iFilter);
    mode = PsBoard(iTab);
    // At opening the filter is the one last stored for this board in the player data. The combo
    // value read into iFilter is not used here; later searches take it through ReadWindowState.
    filter = PsLastFilter(*pkData, mode);
    purposeNames200.clear();
    filterNames.clear();
    Window()->SetFilterList(filterNames);
    if (!BuildNames()) {
        NiLogMessage(PS_LOG, "RvInterfacePartySearchTask::Initialize> the game information task is missing\n");
        CloseWindow();
        EndTask();
        return true;
    }
    Window()->SetFilterList(filterNames);
    Window()->SetList({});
    RequestPage();
    PostToTaskType(new RvTaskMessage(PS_ASK_CHANNELS, 0, 0), RV_TASK_TYPE_USER_INFO);
    // OnChannels accepts a channel list only while this flag is up, so lists this task did not ask
    // for are ignored.
    flags |= FLAG_CHANNELS_ASKED;
    return true;
}

// Reads the names from id 1 upward and stops at the first missing one, so a gap hides whatever
// follows it: if ids 1 to 5 exist and 6 does not, id 7 is never read. This keeps list position
// equal to id, which PsNameAt relies on.
bool RvInterfacePartySearchTask::BuildNames()
{
    const RvGameInfoTask* pkGame = BoardGameInfo();
    if (!pkGame)
        return false;
    purposeNames.clear();
    playStyleNames.clear();
    for (int32_t i = 1; i <= MAX_NAMES; ++i) {
        const char* pcText = pkGame->GetPartyPurposeText(i);
        if (!pcText)
            break;
        purposeNames.emplace_back(pcText);
    }
    for (int32_t i = 1; i <= MAX_NAMES; ++i) {
        const char* pcText = pkGame->GetPartyPlayStyleText(i);
        if (!pcText)
            break;
        playStyleNames.emplace_back(pcText);
    }
    const char* pcAny = GetMessage(TEXT_ANY_PURPOSE);
    filterNames.clear();
    // The any-purpose text takes item 0 even when the message is missing, as an empty string.
    // Without that placeholder every purpose would slide down by one and the combo index would no
    // longer equal the purpose id.
    filterNames.emplace_back(pcAny ? pcAny : "");
    purposeNames200.clear();
    for (const PartyBoardText192& kName : purposeNames) {
        filterNames.emplace_back(kName.Get());
        purposeNames200.emplace_back(kName.Get());
    }
    // Raised after the lists are filled, since CopyList lets other tasks copy a list as soon as
    // its flag is up.
    flags |= FLAG_FILTER_NAMES_READY | FLAG_PURPOSES_READY | FLAG_PLAY_STYLES_READY;
    return true;
}

// Sends the current mode, page and filter, so callers must set all three first. While a reply is
// outstanding the call sends nothing.
void RvInterfacePartySearchTask::RequestPage()
{
    if (flags & FLAG_PAGE_PENDING)
        return;
    BoardPost(new RvBoardPageRequestMessage(PS_PAGE_REQUEST[PsBoard(mode)], page, filter));
    // The message has already taken the -1. Locally the fresh search is page 0, so that the row
    // range starts at 0 and the first-page flag comes on.
    if (page == -1)
        page = 0;
    flags |= FLAG_PAGE_PENDING;
}

void RvInterfacePartySearchTask::Restart()
{
    page = -1;
    acceptedPage = 0;
    pageEnd = 1;
    RequestPage();
}

// Takes the mode and filter from the window. With no window both stay at zero, which means the
// invite board and any purpose.
void RvInterfacePartySearchTask::ReadWindowState()
{
    int32_t iTab = 0;
    int32_t iFilter = 0;
    if (RvUI_Window_PTSearch* pkWindow = Window())
        pkWindow->GetSearchState(iTab, iFilter);
    mode = PsBoard(iTab);
    // The filter combo lists the any-purpose text and then the purposes: its index is the purpose id.
    if (iFilter < 0 || iFilter > 255) {
        NiLogMessage(PS_LOG, "RvInterfacePartySearchTask::ReadWindowState> filter item %d is not a purpose\n", iFilter);
        // The filter is stored in one byte, so a value outside 0 to 255 falls back to any purpose.
        // A plain cast would turn -1 into 255.
        iFilter = 0;
    }
    filter = static_cast<uint8_t>(iFilter);
}

bool RvInterfacePartySearchTask::Update()
{
    // The rebuild comes first because it decides FLAG_END_SHOWN. The flags follow, and the buttons
    // last, so the mask reflects the rows shown in the same tick.
    if (refreshTimer.TakeDue(GetTaskTime()) == PS_ACTION_REBUILD)
        RebuildList();
    UpdateFlags();
    UpdateButtons();
    return true;
}

// Recomputes the flags that follow from the page, the player data and the clock; the pending,
// channel and name flags are left alone. FLAG_OWN_ENTRY looks at both boards but FLAG_NO_OWN_ENTRY
// only at the current one, so both are up when the player's post is on the other board.
void RvInterfacePartySearchTask::UpdateFlags()
{
    RvPlayerData* pkData = BoardPlayerData();
    if (!pkData)
        return;
    // The cool-down includes its last instant: a search made at 20.0 blocks up to and including
    // 21.0.
    auto set = [this](uint16_t usFlag, bool bOn) { SetBoardFlag(flags, usFlag, bOn); };
    set(FLAG_COOL_DOWN, !(GetTaskTime() > pkData->m_searchRequestTime + PS_COOL_DOWN));
    set(FLAG_FIRST_PAGE, page == 0);
    // A page counts as last when the cache cannot fill it. On page 2, 29 cached entries are fewer
    // than 30, so it is the last; with exactly 30 it is not, and the next page may still be
    // requested. The 64-bit arithmetic keeps a large page number from overflowing.
    const int64_t llCached = static_cast<int64_t>(PsCache(*pkData, mode).size());
    set(FLAG_LAST_PAGE, llCached < static_cast<int64_t>(page) * ROWS + ROWS);
    set(FLAG_NO_OWN_ENTRY, PsOwnEntry(*pkData, mode).m_postId < 0);
    set(FLAG_OWN_ENTRY, pkData->m_ownPartyPost.m_postId >= 0 || pkData->m_ownPartyEntryPost.m_postId >= 0);
    // Outside a party neither the leader nor the member flag is set.
    const bool bParty = !pkData->m_party.empty();
    set(FLAG_PARTY_LEADER, bParty && pkData->m_partyLeader == 1);
    set(FLAG_PARTY_MEMBER, bParty && pkData->m_partyLeader != 1);
}

void RvInterfacePartySearchTask::UpdateButtons()
{
    RvUI_Window_PTSearch* pkWindow = Window();
    RvPlayerData* pkData = BoardPlayerData();
    if (!pkWindow || !pkData)
        return;
    const bool bPending = pkData->m_pendingRequestKind != 0;
    // Bits add up from independent conditions, and a set bit marks a control as unavailable. With
    // no post, no party, nothing pending and 25 cached entries, page 0 gives 0x08 for the first
    // page and 0x02 for the missing own entry, together 0x0A.
    int32_t iMask = bPending ? 0x01 : 0;
    if (Blocked())
        iMask |= 0x38;
    if (flags & FLAG_FIRST_PAGE)
        iMask |= 0x08;
    if (flags & (FLAG_LAST_PAGE | FLAG_END_SHOWN))
        iMask |= 0x10;
    if (flags & (FLAG_OWN_ENTRY | FLAG_PARTY_MEMBER))
        iMask |= 0x04;
    if (flags & (FLAG_NO_OWN_ENTRY | FLAG_PARTY_MEMBER))
        iMask |= 0x02;
    // On the aspire board a party leader gets both own-entry bits, whatever the own-entry flags
    // say. A plain member gets them on either board through the two tests above.
    if ((flags & FLAG_PARTY_LEADER) && mode == PARTY_BOARD_ASPIRE)
        iMask |= 0x06;
    pkWindow->SetButtonStates(iMask);
    pkWindow->SetTabStates(Blocked() || bPending ? 1 : 0);
}

void RvInterfacePartySearchTask::RebuildList()
{
    RvUI_Window_PTSearch* pkWindow = Window();
    RvPlayerData* pkData = BoardPlayerData();
    if (!pkWindow || !pkData)
        return;
    // Rows that stay empty must not keep the id of a post from the previous page, because
    // OnRowSelected looks entries up by these ids.
    for (int32_t& iId : rowEntryIds)
        iId = -1;
    flags &= static_cast<uint16_t>(~FLAG_END_SHOWN);
    const int64_t llEnd = static_cast<int64_t>(pageEnd) * ROWS;
    // The rows cover a half-open range of cache positions: page 2 with pageEnd 3 shows 20 to 29.
    // The minimum keeps the start from passing the end.
    const int64_t llFirst = std::min<int64_t>(static_cast<int64_t>(page) * ROWS, llEnd);
    std::list<PartyBoardListRow> kRows;
    int64_t llIndex = 0;
    for (const auto& kAt : PsCache(*pkData, mode)) {
        const int64_t i = llIndex++;
        if (i < llFirst || i >= llEnd)
            continue;
        // rowEntryIds has ROWS slots, so this bound also protects the write below should page and
        // pageEnd ever span more than one page.
        if (kRows.size() >= static_cast<size_t>(ROWS))
            break;
        const RvSearchListRecord& kEntry = kAt.second;
        PartyBoardListRow& kRow = kRows.emplace_back();
        // The name is cut in a copy. The cached record keeps the full name, which OnRowSelected
        // compares with the player's own.
        std::string kPoster = kEntry.m_posterName;
        RvCoomon::TruncateUtf8ToWidth(kPoster, PS_POSTER_COLUMNS);
        PartyBoardCopyText(kRow.m_columns[0], sizeof(kRow.m_columns[0]), kPoster.c_str());
        const char* pcPurpose = PsNameAt(purposeNames, kEntry.m_firstChoice);
        const char* pcPlayStyle = PsNameAt(playStyleNames, kEntry.m_secondChoice);
        // A choice without a name is logged but its row stays, so the visible rows and rowEntryIds
        // keep matching.
        if (!pcPurpose || !pcPlayStyle)
            NiLogMessage(PS_LOG,
                         "RvInterfacePartySearchTask::RebuildList> entry %d: purpose %u or play style %u "
                         "has no name\n",
                         kEntry.m_postId, kEntry.m_firstChoice, kEntry.m_secondChoice);
        PartyBoardCopyText(kRow.m_columns[1], sizeof(kRow.m_columns[1]), pcPurpose);
        PartyBoardCopyText(kRow.m_columns[2], sizeof(kRow.m_columns[2]), pcPlayStyle);
        // The row is already in the list, so size minus one is its own index: 0 for the first row.
        rowEntryIds[kRows.size() - 1] = kEntry.m_postId;
        // The end marker counts only on an entry that is shown. It then sets the same button bit
        // as the last page, even if the page is full.
        if (kEntry.m_endOfList == 1)
            flags |= FLAG_END_SHOWN;
    }
    pkWindow->SetList(std::move(kRows));
}

void RvInterfacePartySearchTask::OnPageReply(const RvTaskMessage& kMessage)
{
    const RvPageReplyMessage* pkReply = dynamic_cast<const RvPageReplyMessage*>(&kMessage);
    if (!pkReply) {
        NiLogMessage(PS_LOG, "RvInterfacePartySearchTask::RecvMsg> %u came without its result\n", kMessage.GetCode());
        return;
    }
    if (pkReply->m_result != 0) {
        // The end of the page moves back with it: left at the refused step it would empty the next list built.
        page = acceptedPage;
        pageEnd = acceptedPage + 1;
        const char* pcText = GetMessage(TEXT_PAGE_FAILED);
        RvCoomon::PostChatText(pcText ? pcText : "", PS_CHAT_CATEGORY);
        flags &= static_cast<uint16_t>(~FLAG_PAGE_PENDING);
        return;
    }
    if (!(flags & FLAG_PAGE_PENDING))
        return;
    flags &= static_cast<uint16_t>(~FLAG_PAGE_PENDING);
    // Only now does the requested page become the one to return to after a later refusal. The rows
    // are not taken from the reply; Update builds them from the cache when the timer is due.
    acceptedPage = pkReply->m_page;
    refreshTimer.Arm(GetTaskTime() + PS_REFRESH_DELAY, PS_ACTION_REBUILD);
}

void RvInterfacePartySearchTask::OnChannels(const RvTaskMessage& kMessage)
{
    if (!(flags & FLAG_CHANNELS_ASKED))
        return;
    const RvTaskMessage219* pkList = dynamic_cast<const RvTaskMessage219*>(&kMessage);
    // On a wrong message type the asked flag stays up, so a proper list can still be accepted
    // later.
    if (!pkList) {
        NiLogMessage(PS_LOG, "RvInterfacePartySearchTask::RecvMsg> 219 came without the channel list\n");
        return;
    }
    channels = pkList->GetEntries();
    // Names are ordered by byte value, so ASCII capitals come before small letters. The stable
    // sort keeps channels with equal names in the order they came.
    std::stable_sort(channels.begin(), channels.end(), [](const PartyBoardChannel& a, const PartyBoardChannel& b) {
        return std::strcmp(a.m_kName.c_str(), b.m_kName.c_str()) < 0;
    });
    flags = static_cast<uint16_t>((flags & ~FLAG_CHANNELS_ASKED) | FLAG_CHANNELS_READY);
}

// Sub id 0 carries a button in iIndex; any other sub id starts a new search with the window's
// current tab and filter.
void RvInterfacePartySearchTask::OnCommand(int32_t iSubId, int32_t iIndex)
{
    RvTaskManager* pkManager = BoardManager();
    if (!pkManager)
        return;
    if (iSubId == 0) {
        switch (iIndex) {
        case BOARD_SEARCH_ENTRY: {
            if (flags & FLAG_OWN_ENTRY)
                return;
            ReadWindowState();
            const int32_t iBoard = PsBoard(mode);
            // The two boards are 0 and 1, so 1 - iBoard is the other one. The button works as a
            // toggle: an open form for either board is closed by this press, and opening one then
            // takes another press.
            const int32_t iOther = 1 - iBoard;
            if (PsRuns(PS_ENTRY_TYPES[iBoard]))
                PsEnd(PS_ENTRY_TYPES[iBoard]);
            else if (PsRuns(PS_ENTRY_TYPES[iOther]))
                PsEnd(PS_ENTRY_TYPES[iOther]);
            else
                pkManager->SendMessageToType(new RvProcRequestMessage(PS_ENTRY_INTERFACES[iBoard], 0, 0, 0, 0),
                                             RV_TASK_TYPE_GAME_PROC_MANAGER);
            return;
        }
        case BOARD_SEARCH_OWN: {
            RvPlayerData* pkData = BoardPlayerData();
            if ((flags & FLAG_NO_OWN_ENTRY) || !pkData)
                return;
            ReadWindowState();
            if (PsRuns(PS_DETAIL_TYPE))
                PsEnd(PS_DETAIL_TYPE);
            else
                pkManager->SendMessageToType(new RvProcRequestMessage(PS_DETAIL_INTERFACE,
                                                                      PsOwnEntry(*pkData, mode).m_postId, mode,
                                                                      PARTY_BOARD_OWN_ENTRY, 0),
                                             RV_TASK_TYPE_GAME_PROC_MANAGER);
            return;
        }
        case BOARD_SEARCH_PREVIOUS:
            if (Blocked() || page <= 0)
                return;
            // Page and pageEnd move by the same step so the range stays one page long: 2 and 3
            // become 1 and 2. acceptedPage waits for the reply.
            --page;
            --pageEnd;
            RequestPage();
            return;
        case BOARD_SEARCH_NEXT:
            if (Blocked())
                return;
            ++page;
            ++pageEnd;
            RequestPage();
            return;
        case BOARD_SEARCH_CLOSE:
            CloseWindow();
            EndTask();
            return;
        default:
            return;
        }
    }
    // A tab, or the search button (sub id -1).
    if (Blocked())
        return;
    // Must run before Restart, which sends the mode and filter at once.
    ReadWindowState();
    Restart();
}

// Opening an entry takes two selections of the same row: the first marks it, the second shows the
// details.
void RvInterfacePartySearchTask::OnRowSelected(int32_t iRow)
{
    RvPlayerData* pkData = BoardPlayerData();
    RvPlayerInfo* pkInfo = BoardPlayerInfo();
    const RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
    if (Blocked() || !pkData || !pkStatus || iRow < 0 || iRow >= ROWS)
        return;
    const auto& kCache = PsCache(*pkData, mode);
    if (kCache.empty())
        return;
    // The initial 255 matches no row from 0 to 9, so the first selection after opening can only
    // mark.
    if (iRow != selectedRow) {
        selectedRow = static_cast<uint8_t>(iRow);
        return;
    }
    // Looking the post up again by id means an entry that has left the cache since the rows were
    // built is simply not found.
    const auto kAt = kCache.find(rowEntryIds[iRow]);
    if (kAt == kCache.end())
        return;
    // Ownership is decided by comparing the poster's name with the player's, up to the size of the
    // status name field, not by the post id.
    const uint8_t ucOwnership =
        std::strncmp(kAt->second.m_posterName.c_str(), pkStatus->m_name, sizeof(pkStatus->m_name)) == 0
            ? PARTY_BOARD_OWN_ENTRY
            : PARTY_BOARD_OTHER_ENTRY;
    const uint8_t ucMode = static_cast<uint8_t>(mode);
    RvTaskManager* pkManager = BoardManager();
    if (!pkManager)
        return;
    // A running detail task is switched to the new entry by message; otherwise the process manager
    // is asked to start one with the same values.
    if (pkManager->TaskExists(PS_DETAIL_TYPE))
        pkManager->SendMessageToType(new RvPartyDetailMessage(kAt->first, ucMode, ucOwnership), PS_DETAIL_TYPE);
    else
        pkManager->SendMessageToType(new RvProcRequestMessage(PS_DETAIL_INTERFACE, kAt->first, ucMode, ucOwnership, 0),
                                     RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfacePartySearchTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    switch (uiCode) {
    case PS_CHANNEL_LIST:
        OnChannels(*pkMessage);
        break;
    case RV_TMES_PARTY_WITHDRAW_INVITE:
    case RV_TMES_PARTY_WITHDRAW_ASPIRE:
    case RV_TMES_PARTY_POSTED_INVITE:
    case RV_TMES_PARTY_POSTED_ASPIRE:
        if (Window()) {
            ReadWindowState();
            // Overrides the combo value just read, so after a post or withdrawal the board reloads
            // for any purpose. Setting it before ReadWindowState would have no effect.
            filter = 0;
            Restart();
        }
        break;
    case PS_CLOSE_EVENT:
        if (IsBoardTitleClose(*pkMessage)) {
            CloseWindow();
            EndTask();
        }
        break;
    case PS_COMMAND:
        // The parameters arrive swapped relative to OnCommand: the sub id is the second one and
        // the index the first.
        OnCommand(pkMessage->GetParam2(), pkMessage->GetParam1());
        break;
    case PS_ROW:
        OnRowSelected(pkMessage->GetParam2());
        break;
    default:
        if (uiCode == PS_PAGE_REPLY[0] || uiCode == PS_PAGE_REPLY[1])
            OnPageReply(*pkMessage);
        break;
    }
    return true;
}
