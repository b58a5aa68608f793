/*
 * Drives a window with two boards, clans in mode 0 and members in mode 1, from the records cached
 * in RvPlayerData. Commands ask for a page, and Update applies it, which fills the form or sends
 * the requests that the page needs. RecvMsg does not draw replies at once: it arms a single
 * delayed action, and RunDueAction later fills the window from the cache. The fields mode,
 * listPage, filter and entryId serve both boards, so helpers that work on a given board swap mode
 * and put it back. The choice lists must be loaded before SetupWindow passes them on.
 */
#include "client/tasks/RvInterfaceClanSearchTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchListMessages.h"
#include "engine/system/NiLog.h"

#include <cstring>
#include <iterator>

RV_INTERFACE_TASK(RvInterfaceClanSearchTask);

namespace {
constexpr int CS_LOG = 12;
// Both times are in the unit of GetTaskTime, against which they are added and compared.
constexpr float CS_ACTION_DELAY = 0.5f;
constexpr float CS_COOL_DOWN = 1.0f;
constexpr int32_t CS_MASTER_RANK = 2;

// Board kinds: the clan board is kind 6 (its messages kind 7), the member board kind 4 (messages kind 5).
constexpr int CS_CLAN_KIND = 6;
constexpr int CS_MEMBER_KIND = 4;
// The boards' page requests to the search-list task (two codes a board, in board order: the clan board is the
// third, the member board the fourth) and their replies.
constexpr uint32_t CS_CLAN_PAGE_REQUEST = RV_BOARD_PAGE_REQUEST_FIRST + 2 * 2;
constexpr uint32_t CS_MEMBER_PAGE_REQUEST = RV_BOARD_PAGE_REQUEST_FIRST + 2 * 3;
// A reply code is one above its request: the clan board asks with FIRST + 4 and is answered with
// FIRST + 5, the member board uses FIRST + 6 and FIRST + 7.
constexpr uint32_t CS_CLAN_PAGE_REPLY = CS_CLAN_PAGE_REQUEST + 1;
constexpr uint32_t CS_MEMBER_PAGE_REPLY = CS_MEMBER_PAGE_REQUEST + 1;
// The server's answers to a board's register, update and removal requests (offsets 10 to 12 of its block).
constexpr uint32_t CS_CLAN_REGISTERED = RvSearchCode(CS_CLAN_KIND, 10);
// These codes are case labels in RecvMsg, so they must stay compile-time constants and differ from
// each other and from the other labels there.
constexpr uint32_t CS_CLAN_UPDATED = RvSearchCode(CS_CLAN_KIND, 11);
constexpr uint32_t CS_CLAN_REMOVED = RvSearchCode(CS_CLAN_KIND, 12);
constexpr uint32_t CS_MEMBER_REGISTERED = RvSearchCode(CS_MEMBER_KIND, 10);
constexpr uint32_t CS_MEMBER_UPDATED = RvSearchCode(CS_MEMBER_KIND, 11);
constexpr uint32_t CS_MEMBER_REMOVED = RvSearchCode(CS_MEMBER_KIND, 12);

// The actions the task runs a moment after a server reply (the deferred action).
constexpr uint8_t CS_ACTION_FILL_CLAN_LIST = 2;
constexpr uint8_t CS_ACTION_FILL_MEMBER_LIST = 3;
constexpr uint8_t CS_ACTION_SHOW_CLAN_ENTRY = 4;
constexpr uint8_t CS_ACTION_SHOW_MEMBER_ENTRY = 5;
constexpr uint8_t CS_ACTION_SHOW_OWN_CLAN_ENTRY = 6;
constexpr uint8_t CS_ACTION_SHOW_OWN_MEMBER_ENTRY = 7;

// Looks the task up anew on each call and gives null when the manager or the task is missing or
// has another class. Callers test the result before they use it.
RvPlayerInfo* CsPlayerInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

RvPlayerData* CsPlayerData()
{
    RvPlayerInfo* pkInfo = CsPlayerInfo();
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

const RvGameInfoTask* CsGameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// The player's own name, or null without the player's status.
const char* CsOwnName()
{
    RvPlayerInfo* pkInfo = CsPlayerInfo();
    const RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
    return pkStatus ? pkStatus->m_name : nullptr;
}

// Takes over the message: it is handed to the manager, or deleted here when there is none, so
// callers pass a fresh object and do not touch it afterwards.
void CsBroadcast(RvTaskMessage* pkMessage)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

// Copies the text into the fixed field, cut to its width less the terminator without splitting a character.
template <size_t N> void CsCopy(char (&acField)[N], const std::string& kText, size_t stMaxBytes = N - 1)
{
    // A limit above N - 1 is lowered to it, so the terminator copied below has room. For a field
    // of 8 bytes at most 7 bytes of text are kept, and a three-byte character that starts after
    // the fifth byte is dropped whole.
    const std::string kCut = RvCoomon::CutUtf8(kText, stMaxBytes < N - 1 ? stMaxBytes : N - 1);
    std::memcpy(acField, kCut.c_str(), kCut.size() + 1);
}

// Gives the element at a zero-based position, or null when the position is negative or past the
// end. The stored values come from outside the choice lists, so callers rely on this check. The
// pointer refers into the list and lasts until that element is removed, as LoadChoiceLists does.
template <class T> const T* CsAt(const std::list<T>& kList, int32_t iPosition)
{
    if (iPosition < 0 || static_cast<size_t>(iPosition) >= kList.size())
        return nullptr;
    auto it = kList.begin();
    std::advance(it, iPosition);
    return &*it;
}

RvSearchNewestFirst<RvRequestRecord>* CsBoard(RvPlayerData& kData, int32_t iMode)
{
    return iMode == 0 ? &kData.m_clanBoard : &kData.m_clanEntryBoard;
}

// Returns the stored record itself, not a copy. A negative m_postId in it means that the player
// has no entry on that board.
RvRequestRecord& CsOwnEntry(RvPlayerData& kData, int32_t iMode)
{
    return iMode == 0 ? kData.m_ownClanPost : kData.m_ownClanEntryPost;
}

} // namespace

RvInterfaceClanSearchTask::RvInterfaceClanSearchTask()
    : RvBoardWindowTask(TYPE_ID, "RvInterfaceClanSearchTask", WINDOW_ID)
{
}

// Closes the window and tells all tasks that the service has ended, whichever way the task came to
// its end.
RvInterfaceClanSearchTask::~RvInterfaceClanSearchTask()
{
    CloseWindow();
    CsBroadcast(new RvTaskMessage(RV_TMES_SERVICE_ENDED, 0, 0));
}

// Only asks for the end: the message goes to the game process manager, and the task runs on until
// that acts on it.
void RvInterfaceClanSearchTask::EndTask()
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfaceClanSearchTask::Initialize()
{
    if (!CsPlayerInfo() || !CsPlayerData())
        return true;
    stateFlags = 0;
    actionDue = 0.0f;
    deferredAction = 0;
    actionArmed = 0;
    actionEntryId = 0;
    entryId = -1;
    selectedRow = -1;
    listPage = -1;
    previousListPage = 0;
    disabledMask = 0;
    filter = 255;
    requestedPage = 0;
    appliedPage = 0;
    clanCaptionState = 0;
    memberCaptionState = 0;
    bool bReady = OpenWindow();
    // ApplyPage does nothing while requestedPage equals appliedPage, and both are 0 here. A window
    // that still shows another page is therefore turned back directly.
    mode = 0;
    if (bReady && Window()->GetPage() != requestedPage)
        Window()->SetPage(requestedPage);
    // The order matters: SetupWindow hands the window the lists that LoadChoiceLists builds. The
    // first failing step skips the ones after it and ends the task.
    bReady = bReady && LoadChoiceLists() && SetupWindow();
    if (!bReady) {
        NiLogMessage(CS_LOG, "RvInterfaceClanSearchTask::Initialize> the board cannot open\n");
        EndTask();
    }
    return true;
}

// Rebuilds the choices from the game tables, clearing them first so that a second call does not
// double them. Board records store positions in these lists, so the order in which elements are
// added decides which text a record shows.
bool RvInterfaceClanSearchTask::LoadChoiceLists()
{
    playStyles.clear();
    series.clear();
    categories.clear();
    fourth.clear();
    const RvGameInfoTask* pkGame = CsGameInfo();
    if (!pkGame)
        return false;
    // Cuts each text to at most 191 bytes without splitting a character.
    auto element = [](const char* pcText) { return RvCoomon::CutUtf8(pcText, 191); };
    // Play style ids run 1, 11, 21 and so on up to 2541, at most 255 entries. The first missing id
    // ends the list, so there are no gaps and id 21 is always at position 2.
    for (int32_t iId = 1; iId <= 2541; iId += 10) {
        const char* pcText = pkGame->GetKlanPlaystyleText(iId);
        if (!pcText)
            break;
        playStyles.push_back(element(pcText));
    }
    // Missing ids are skipped instead of ending the loop, so a position need not be id - 1: with
    // ids 1 and 3 present, id 3 lands at position 1.
    for (int32_t iId = 1; iId <= 254; ++iId)
        if (const char* pcText = pkGame->GetKlanSeriesText(iId))
            series.push_back(element(pcText));
    for (int32_t k = 1; k <= 254; ++k) {
        const char* pcName = pkGame->GetKlanCategoryText(k);
        if (!pcName)
            continue;
        ClanBoardCategory kCategory;
        CsCopy(kCategory.name, pcName);
        // A category owns the ids from k * 1000 + 1 to k * 1000 + 254, so category 3 reads 3001 to
        // 3254. Missing ids are skipped, and a category without any sub-choice is still added.
        for (int32_t iId = k * 1000 + 1; iId <= k * 1000 + 254; ++iId)
            if (const char* pcText = pkGame->GetKlanCharacterText(iId))
                kCategory.subChoices.push_back(element(pcText));
        categories.push_back(kCategory);
    }
    return true;
}

// Puts the window into its blank starting state. It needs the window, the game tables, the
// player's status and a known zone; without one of these it returns false and Initialize ends the
// task.
bool RvInterfaceClanSearchTask::SetupWindow()
{
    RvUI_Window_ClanSearch* pkWindow = Window();
    const RvGameInfoTask* pkGame = CsGameInfo();
    RvPlayerInfo* pkInfo = CsPlayerInfo();
    if (!pkWindow || !pkGame || !pkInfo || !pkInfo->GetPlayerStatus())
        return false;
    const RvZoneDataRecord* pkZone = pkGame->GetZoneData(pkInfo->GetZoneId());
    if (!pkZone) {
        NiLogMessage(CS_LOG, "RvInterfaceClanSearchTask::SetupWindow> zone %d is not in the zone table\n",
                     pkInfo->GetZoneId());
        return false;
    }
    pkWindow->SetWelcomeText(std::string(pkZone->TextAt(RvZoneField::NAME)).c_str());
    // The filter gets the play styles plus a closing element for all of them. With 5 styles that
    // element is at position 5, after positions 0 to 4. The copy keeps it out of playStyles, which
    // the form also uses.
    std::list<std::string> kFilters = playStyles;
    const char* pcAll = GetMessage(TEXT_ALL_STYLES);
    kFilters.push_back(pcAll ? pcAll : "");
    pkWindow->SetFilterChoices(kFilters);
    pkWindow->SetClanEntryList({});
    pkWindow->SetMemberEntryList({});
    pkWindow->SetFormChoices(playStyles, series, categories, fourth);
    const ClanBoardEntryRecord kEmpty{};
    pkWindow->SetClanEntryDetail(kEmpty);
    pkWindow->SetMemberEntryDetail(kEmpty);
    return true;
}

// There is a single slot, so arming again replaces an action that has not run yet and restarts its
// delay. Armed at time 10.0, the action runs in the first Update after 10.5. The entry id matters
// only to the two actions that show another player's entry.
void RvInterfaceClanSearchTask::ArmAction(uint8_t ucAction, int32_t iEntryId)
{
    actionDue = GetTaskTime() + CS_ACTION_DELAY;
    deferredAction = ucAction;
    actionArmed = 1;
    actionEntryId = iEntryId;
}

bool RvInterfaceClanSearchTask::Update()
{
    // A due action can ask for another page, which ApplyPage then applies in the same Update. The
    // flags follow because ApplyPage may reset listPage, and the buttons come last because their
    // mask is built from the flags.
    RunDueAction();
    ApplyPage();
    UpdateFlags();
    UpdateButtons();
    return true;
}

void RvInterfaceClanSearchTask::RunDueAction()
{
    if (actionArmed != 1 || !(GetTaskTime() > actionDue))
        return;
    // Without a window the action is dropped, not kept for later, since the slot is cleared below
    // in either case.
    if (Window()) {
        switch (deferredAction) {
        case CS_ACTION_FILL_CLAN_LIST:
            FillClanList();
            break;
        case CS_ACTION_FILL_MEMBER_LIST:
            FillMemberList();
            break;
        case CS_ACTION_SHOW_CLAN_ENTRY:
            ShowEntry(RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL, actionEntryId);
            break;
        case CS_ACTION_SHOW_MEMBER_ENTRY:
            ShowEntry(RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL, actionEntryId);
            break;
        case CS_ACTION_SHOW_OWN_CLAN_ENTRY:
            // The player's own entry is taken from its own record, not looked up on a board, so no
            // id is needed.
            ShowEntry(RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD, -1);
            break;
        case CS_ACTION_SHOW_OWN_MEMBER_ENTRY:
            ShowEntry(RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL_WITH_PERIOD, -1);
            break;
        default:
            break;
        }
    }
    actionDue = 0.0f;
    deferredAction = 0;
    actionArmed = 0;
    actionEntryId = 0;
}

// Carries out a page change once. The early return for equal pages keeps Update from sending the
// page's requests again on every call. Commands only name the wanted page; what the page needs is
// fetched or filled here.
void RvInterfaceClanSearchTask::ApplyPage()
{
    RvUI_Window_ClanSearch* pkWindow = Window();
    if (!pkWindow || requestedPage == appliedPage)
        return;
    if (pkWindow->GetPage() != requestedPage)
        pkWindow->SetPage(requestedPage);
    // This blank record clears what the detail page showed before, so the previous entry does not
    // remain while the new one is awaited. Its icon is -1 because 0 is a value that a zeroed
    // record would also have.
    ClanBoardEntryRecord kEmptyWithIcon{};
    kEmptyWithIcon.icon = -1;
    switch (requestedPage) {
    case RvUI_Window_ClanSearch::PAGE_CLAN_LIST:
    case RvUI_Window_ClanSearch::PAGE_MEMBER_LIST: {
        const bool bClan = requestedPage == RvUI_Window_ClanSearch::PAGE_CLAN_LIST;
        // Coming back from a detail page keeps the list, its page number and its filter. From any
        // other page the list starts again and is requested anew.
        const bool bFromDetail = bClan ? (appliedPage == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD ||
                                          appliedPage == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL)
                                       : (appliedPage == RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL_WITH_PERIOD ||
                                          appliedPage == RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL);
        if (!bFromDetail) {
            // This return leaves appliedPage unchanged, so the page change is tried again in the
            // next Update.
            if (!CsPlayerData())
                return;
            // Page -1 asks for a fresh list; RequestListPage turns it into 0 once the request is
            // sent.
            listPage = -1;
            previousListPage = 0;
            filter = static_cast<uint8_t>(pkWindow->GetFilterIndex());
            RequestListPage();
            pkWindow->SetEntryButtonCaptions(false);
            (bClan ? clanCaptionState : memberCaptionState) = 0;
        }
        break;
    }
    case RvUI_Window_ClanSearch::PAGE_CLAN_FORM:
        FillClanForm();
        break;
    case RvUI_Window_ClanSearch::PAGE_MEMBER_FORM:
        FillMemberForm();
        break;
    case RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD:
        stateFlags &= ~FLAG_FILLED_FROM_OWN;
        pkWindow->SetClanEntryDetail(kEmptyWithIcon);
        // During the cool-down the cached own post is shown at once. Otherwise it is requested,
        // and the display follows when RvTaskMessage604 arrives with result 0. The flag tested is
        // the one from the previous Update, as UpdateFlags runs after this method.
        if (stateFlags & FLAG_COOL_DOWN)
            ShowEntry(RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD, -1);
        else
            CsBroadcast(new RvTaskMessage(RvSearchCode(CS_CLAN_KIND, 0), 0, 0));
        break;
    case RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL:
        stateFlags &= ~FLAG_FILLED_FROM_OWN;
        pkWindow->SetClanEntryDetail(kEmptyWithIcon);
        OpenClanEntry();
        break;
    case RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL_WITH_PERIOD:
        stateFlags &= ~FLAG_FILLED_FROM_OWN;
        pkWindow->SetMemberEntryDetail(kEmptyWithIcon);
        // The member board's own entry is shown from the cache without a request; a later
        // RvTaskMessage634 with result 0 shows it again.
        ShowEntry(RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL_WITH_PERIOD, -1);
        break;
    case RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL:
        stateFlags &= ~FLAG_FILLED_FROM_OWN;
        pkWindow->SetMemberEntryDetail(kEmptyWithIcon);
        OpenMemberEntry();
        break;
    default:
        break;
    }
    appliedPage = requestedPage;
}

// Derives the flags that UpdateButtons and ShowEntry read from the player data, the list position
// and the time. Flags that track requests or the shown content are set and cleared elsewhere and
// are left alone here.
void RvInterfaceClanSearchTask::UpdateFlags()
{
    RvPlayerData* pkData = CsPlayerData();
    if (!pkData)
        return;
    // With a request at time 20.0 the cool-down lasts up to and including 21.0.
    if (pkData->m_searchRequestTime + CS_COOL_DOWN >= GetTaskTime())
        stateFlags |= FLAG_COOL_DOWN;
    else
        stateFlags &= ~FLAG_COOL_DOWN;
    auto set = [this](uint32_t uiFlag, bool bOn) {
        if (bOn)
            stateFlags |= uiFlag;
        else
            stateFlags &= ~uiFlag;
    };
    set(FLAG_FIRST_PAGE, listPage == 0);
    // The flag is set when the cache cannot fill the current page. With 4 entries a page and
    // listPage 1, 8 entries are needed: 7 cached ones set it, 8 do not. The 64-bit product keeps a
    // large page number from overflowing.
    const size_t stCached = CsBoard(*pkData, mode)->size();
    set(FLAG_CACHE_ENDS, static_cast<int64_t>(listPage + 1) * EntriesPerPage() > static_cast<int64_t>(stCached));
    const bool bOwn = CsOwnEntry(*pkData, mode).m_postId >= 0;
    set(FLAG_OWN_ENTRY, bOwn);
    set(FLAG_NO_OWN_ENTRY, !bOwn);
    // Both rank flags are cleared first, so a player who has left the clan, or whose name is not
    // among its members, ends up with neither.
    stateFlags &= ~(FLAG_CLAN_MASTER | FLAG_CLAN_MEMBER);
    if (pkData->m_clanId >= 0) {
        const char* pcOwn = CsOwnName();
        for (const auto& kMember : pkData->m_clanMembers) {
            // The player is found in the member list by name; a role of 2 makes a master, any
            // other role a plain member.
            if (kMember.second && pcOwn && kMember.second->m_name == pcOwn) {
                stateFlags |= kMember.second->m_role == CS_MASTER_RANK ? FLAG_CLAN_MASTER : FLAG_CLAN_MEMBER;
                break;
            }
        }
        // Refreshed only for a player in a clan. UpdateButtons reads this flag only in its clan
        // branch, so an old value has no effect on a player without one.
        RvPlayerInfo* pkInfo = CsPlayerInfo();
        set(FLAG_OTHER_ZONE, pkInfo && pkInfo->GetZoneId() != pkData->m_clanZoneId);
    }
}

// Builds a mask in which a set bit disables a button, and passes it on only when it changed.
// Conditions only add bits, so none of them can enable what another has disabled. Example: in mode
// 0 with no clan, no pending request and a running cool-down, 0x4E and 0x30 combine to 0x7E,
// leaving bit 0x01 clear.
void RvInterfaceClanSearchTask::UpdateButtons()
{
    RvUI_Window_ClanSearch* pkWindow = Window();
    RvPlayerData* pkData = CsPlayerData();
    if (!pkWindow || !pkData)
        return;
    int32_t iMask = 0;
    if (pkData->m_pendingRequestKind != 0)
        iMask |= 0x01;
    // 0x4E joins the bits 0x02, 0x04, 0x08 and 0x40. They go out while a page is awaited, the same
    // condition under which Page refuses to act.
    if (stateFlags & (FLAG_PAGE_REQUESTED | FLAG_COOL_DOWN))
        iMask |= 0x4E;
    // Bit 0x04 belongs to the start of the list and bit 0x08 to its end, reached when the cache
    // runs out or the server's last entry is on show.
    if (stateFlags & FLAG_FIRST_PAGE)
        iMask |= 0x04;
    if (stateFlags & (FLAG_CACHE_ENDS | FLAG_LAST_ENTRY_SHOWN))
        iMask |= 0x08;
    if (stateFlags & FLAG_NO_OWN_ENTRY)
        iMask |= 0x10;
    // Set once the form or an own entry page was filled from the player's own record; the branches
    // below then leave bit 0x01 alone.
    const bool bFilled = (stateFlags & FLAG_FILLED_FROM_OWN) != 0;
    if (pkData->m_clanId >= 0) {
        // The rules differ by rank. In another zone than the clan's, 0x31 takes away bits 0x01,
        // 0x10 and 0x20 together on the clan board, for the master and the others alike.
        if (stateFlags & FLAG_CLAN_MASTER) {
            if (mode == 0) {
                if (requestedPage != 1 && !bFilled)
                    iMask |= 0x01;
                if (stateFlags & FLAG_OTHER_ZONE)
                    iMask |= 0x31;
            } else {
                iMask |= 0x30;
            }
        } else {
            // Reached by plain members and also by a player whose name was not found in the member
            // list, so an unknown rank is treated like that of a member.
            iMask |= 0x20;
            if (mode == 0) {
                if (stateFlags & FLAG_OTHER_ZONE)
                    iMask |= 0x31;
                if (requestedPage != 1)
                    iMask |= 0x01;
            } else {
                iMask |= 0x10;
                if (requestedPage != 2 && !bFilled)
                    iMask |= 0x01;
            }
        }
    } else if (mode == 0) {
        iMask |= 0x30;
    } else if (requestedPage != 2 && !bFilled) {
        iMask |= 0x01;
    }
    if (iMask != disabledMask) {
        pkWindow->SetDisabledButtons(iMask);
        disabledMask = iMask;
    }
    const int32_t iPage = pkWindow->GetPage();
    // Each board remembers which captions it last set, so the window is called only when the own
    // entry appears or disappears. The page is read from the window, and on a page outside 1 to 4
    // the captions stay as they are.
    uint8_t* pucState = nullptr;
    if (iPage == 1 || iPage == 3)
        pucState = &clanCaptionState;
    else if (iPage == 2 || iPage == 4)
        pucState = &memberCaptionState;
    if (!pucState)
        return;
    const bool bOwn = (stateFlags & FLAG_OWN_ENTRY) != 0;
    if (bOwn && *pucState == 0) {
        pkWindow->SetEntryButtonCaptions(true);
        *pucState = 1;
    } else if (!bOwn && *pucState == 1) {
        pkWindow->SetEntryButtonCaptions(false);
        *pucState = 0;
    }
}

// Sends the request for the current listPage and filter, with the code picked by mode. One request
// may be open at a time: while FLAG_PAGE_REQUESTED is set a further call sends nothing, and the
// reply in RecvMsg clears the flag.
void RvInterfaceClanSearchTask::RequestListPage()
{
    if (stateFlags & FLAG_PAGE_REQUESTED)
        return;
    const uint32_t uiCode = mode == 0 ? CS_CLAN_PAGE_REQUEST : CS_MEMBER_PAGE_REQUEST;
    CsBroadcast(new RvBoardPageRequestMessage(uiCode, listPage, filter));
    // The message carried -1 to ask for a fresh list, but what comes back is the first page, so
    // FillList has to count from 0.
    if (listPage == -1)
        listPage = 0;
    stateFlags |= FLAG_PAGE_REQUESTED;
}

// Reloads a board from its first page after an entry was registered, updated or removed.
// RequestListPage picks its code by mode, so mode is switched for the call and put back, leaving
// the player's current board unchanged. The filter is set to 0 here and not read from the window.
void RvInterfaceClanSearchTask::RestartList(int32_t iMode)
{
    if (!Window())
        return;
    const int32_t iCurrent = mode;
    mode = iMode;
    listPage = -1;
    previousListPage = 0;
    filter = 0;
    RequestListPage();
    mode = iCurrent;
}

// Index 0 reloads the list with the filter chosen in the window, 1 goes back a page and 2 goes
// forward. Nothing happens while a page is awaited or the cool-down runs.
void RvInterfaceClanSearchTask::Page(int32_t iIndex)
{
    if (stateFlags & (FLAG_PAGE_REQUESTED | FLAG_COOL_DOWN))
        return;
    switch (iIndex) {
    case 0:
        if (!Window())
            return;
        listPage = -1;
        previousListPage = 0;
        filter = static_cast<uint8_t>(Window()->GetFilterIndex());
        break;
    case 1:
        if (listPage <= 0)
            return;
        // The old page is saved before the step, because a failed reply puts listPage back to it.
        // Going from page 3 to 4 and failing returns to 3.
        previousListPage = listPage;
        --listPage;
        break;
    case 2:
        previousListPage = listPage;
        ++listPage;
        break;
    default:
        return;
    }
    RequestListPage();
}

// FillList takes the board, the row count and the id array from mode, so mode is switched around
// the call and then restored.
void RvInterfaceClanSearchTask::FillBoardList(int32_t iMode)
{
    const int32_t iCurrent = mode;
    mode = iMode;
    FillList();
    mode = iCurrent;
}

std::string RvInterfaceClanSearchTask::PlayStyleText(uint8_t ucPlayStyle) const
{
    // Stored play styles count from 1 and list positions from 0, so style 3 is at position 2.
    // Style 0 gives the first text too, and a style past the end gives an empty one.
    const std::string* pkText = CsAt(playStyles, ucPlayStyle == 0 ? 0 : ucPlayStyle - 1);
    return pkText ? *pkText : std::string();
}

// Shows one page of the cached board and records which entry each row holds. OpenEntry and
// OnCommand later turn a clicked row into an entry through those ids, so rows and ids must be
// filled in the same order.
void RvInterfaceClanSearchTask::FillList()
{
    RvUI_Window_ClanSearch* pkWindow = Window();
    RvPlayerData* pkData = CsPlayerData();
    if (!pkWindow || !CsGameInfo() || !pkData)
        return;
    const bool bClan = mode == 0;
    int32_t* piIds = bClan ? clanRowEntryIds : memberRowEntryIds;
    const int iRows = bClan ? 4 : 16;
    // All ids are reset first, so on a short page the unused rows do not keep the entries of the
    // page before.
    for (int i = 0; i < iRows; ++i)
        piIds[i] = -1;
    stateFlags &= ~FLAG_LAST_ENTRY_SHOWN;
    // The clan board shows 4 rows and the member board 16. On clan page 2 the first index is 8, so
    // the entries 8 to 11 are taken; a page of -1 gives a range below 0 and thus no rows.
    const int64_t llFirst = static_cast<int64_t>(listPage) * iRows;
    std::list<ClanBoardClanRow> kClanRows;
    std::list<ClanBoardMemberRow> kMemberRows;
    int64_t llIndex = 0;
    int iRow = 0;
    for (const auto& kAt : *CsBoard(*pkData, mode)) {
        const int64_t i = llIndex++;
        if (i < llFirst || i >= llFirst + iRows)
            continue;
        const RvRequestRecord& kEntry = kAt.second;
        piIds[iRow++] = kEntry.m_postId;
        // An entry marked as the end of the list sets the flag that disables bit 0x08 in
        // UpdateButtons.
        if (kEntry.m_endOfList == 1)
            stateFlags |= FLAG_LAST_ENTRY_SHOWN;
        if (bClan) {
            ClanBoardClanRow kRow;
            kRow.icon = kEntry.m_value2;
            CsCopy(kRow.name, kEntry.m_clanName, 95);
            CsCopy(kRow.headline, kEntry.m_shortText, 191);
            kRow.number = kEntry.m_memberCount;
            kClanRows.push_back(kRow);
        } else {
            ClanBoardMemberRow kRow;
            std::string kName = kEntry.m_posterName;
            // The name is first fitted to a display width of 16, then cut to the field's byte
            // limit by CsCopy; the two limits measure different things.
            RvCoomon::TruncateUtf8ToWidth(kName, 16);
            CsCopy(kRow.characterName, kName, 95);
            CsCopy(kRow.playStyleText, PlayStyleText(kEntry.m_value1));
            kMemberRows.push_back(kRow);
        }
    }
    if (bClan)
        pkWindow->SetClanEntryList(kClanRows);
    else
        pkWindow->SetMemberEntryList(kMemberRows);
}

// Fills the form from the player's own entry, or leaves it blank when there is none. It also sets
// entryId, which SubmitForm uses to choose between changing that entry and registering a new one,
// so the form has to be filled before it is submitted.
void RvInterfaceClanSearchTask::FillForm()
{
    RvUI_Window_ClanSearch* pkWindow = Window();
    RvPlayerData* pkData = CsPlayerData();
    if (!pkWindow || !pkData)
        return;
    ClanBoardFormRecord kForm{};
    const RvRequestRecord& kOwn = CsOwnEntry(*pkData, mode);
    entryId = kOwn.m_postId;
    if (entryId >= 0) {
        if (mode == 0)
            kForm.icon = kOwn.m_value2;
        // The stored play style counts from 1 and the form's choice from 0: style 3 becomes choice
        // 2, and 0 stays 0.
        kForm.choice0 = kOwn.m_value1 > 0 ? kOwn.m_value1 - 1 : 0;
        kForm.choice1 = kOwn.m_lowValue;
        kForm.choice2 = kOwn.m_highValue;
        kForm.choice3 = kOwn.m_detailValues[0];
        // The last two are crossed on purpose of the layout: detail value 2 is the category and 1
        // the sub-choice within it, as ShowEntry reads them. SubmitForm crosses them the same way
        // back.
        kForm.choice4 = kOwn.m_detailValues[2];
        kForm.choice5 = kOwn.m_detailValues[1];
        if (mode == 0)
            CsCopy(kForm.headline, kOwn.m_shortText);
        CsCopy(kForm.comment, kOwn.m_text);
    }
    pkWindow->SetFormRecord(kForm);
    stateFlags |= FLAG_FILLED_FROM_OWN;
}

// Sends the form as a change of the entry in entryId, or as a new entry when entryId is negative,
// then asks for the list page. The server's answer makes RecvMsg restart that board's list, so the
// cache is not altered here.
void RvInterfaceClanSearchTask::SubmitForm()
{
    RvUI_Window_ClanSearch* pkWindow = Window();
    if (!pkWindow || !CsPlayerData())
        return;
    ClanBoardFormRecord kForm{};
    pkWindow->GetFormRecord(kForm);
    const bool bClan = mode == 0;
    const int iKind = bClan ? CS_CLAN_KIND : CS_MEMBER_KIND;
    if (entryId >= 0) {
        RvClanPostUpdateMessage* pkChange = new RvClanPostUpdateMessage(RvSearchCode(iKind, 4));
        pkChange->m_postId = entryId;
        // The clan board sets seven change bits and the member board five, whatever the player
        // actually edited.
        pkChange->m_changeBits = bClan ? 0x7F : 0x1F;
        // Undoes the shift made in FillForm: choice 2 is stored as style 3.
        pkChange->m_value1 = static_cast<uint8_t>(kForm.choice0 + 1);
        pkChange->m_lowValue = static_cast<uint16_t>(kForm.choice1);
        pkChange->m_highValue = static_cast<uint16_t>(kForm.choice2);
        pkChange->m_firstDetail = static_cast<uint8_t>(kForm.choice3);
        pkChange->m_thirdDetail = static_cast<uint8_t>(kForm.choice4);
        pkChange->m_secondDetail = static_cast<uint8_t>(kForm.choice5);
        pkChange->m_text = kForm.comment;
        if (bClan) {
            pkChange->m_shortText = kForm.headline;
            pkChange->m_value2 = static_cast<uint8_t>(kForm.icon);
        }
        CsBroadcast(pkChange);
    } else {
        RvRequestRecord kEntry;
        kEntry.m_value1 = static_cast<uint8_t>(kForm.choice0 + 1);
        kEntry.m_lowValue = static_cast<uint16_t>(kForm.choice1);
        kEntry.m_highValue = static_cast<uint16_t>(kForm.choice2);
        kEntry.m_detailValues[0] = static_cast<uint8_t>(kForm.choice3);
        kEntry.m_detailValues[2] = static_cast<uint8_t>(kForm.choice4);
        kEntry.m_detailValues[1] = static_cast<uint8_t>(kForm.choice5);
        kEntry.m_text = kForm.comment;
        if (bClan) {
            kEntry.m_shortText = kForm.headline;
            kEntry.m_value2 = static_cast<uint8_t>(kForm.icon);
        }
        CsBroadcast(new RvSearchRegisterMessage<RvRequestRecord>(RvSearchCode(iKind, 3), kEntry));
    }
    SetRequestedPage(ListWindowPage());
}

// Opens the entry of the selected row: the player's own, one whose details are cached, or one
// whose details must first be requested. In the last case nothing is shown yet; the reply arms the
// display.
void RvInterfaceClanSearchTask::OpenEntry()
{
    RvPlayerData* pkData = CsPlayerData();
    const char* pcOwn = CsOwnName();
    if (!pkData || !pcOwn || selectedRow < 0)
        return;
    const bool bClan = mode == 0;
    // selectedRow serves both boards and can reach 15 on the member board, while the clan board
    // has 4 ids, so it is capped at 3 for clans.
    const int32_t iId = bClan ? clanRowEntryIds[selectedRow < 4 ? selectedRow : 3] : memberRowEntryIds[selectedRow];
    auto* pkBoard = CsBoard(*pkData, mode);
    auto it = pkBoard->find(iId);
    if (it == pkBoard->end())
        return;
    const RvRequestRecord& kEntry = it->second;
    if (bClan && kEntry.m_posterName == pcOwn) {
        ShowEntry(RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD, -1);
    } else if (kEntry.m_detailFlag == 1) {
        ShowEntry(bClan ? RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL : RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL,
                  kEntry.m_postId);
    } else if (!(stateFlags & FLAG_DETAIL_REQUESTED)) {
        CsBroadcast(new RvTaskMessage(RvSearchCode(bClan ? CS_CLAN_KIND : CS_MEMBER_KIND, 2), kEntry.m_postId, 0));
        stateFlags |= FLAG_DETAIL_REQUESTED;
    }
}

// Fills a detail page from cached records. iKind is the page constant and decides the source: the
// pages with a period use the player's own record and ignore iEntryId, the others look iEntryId up
// on the board. If the entry is missing or its details have not arrived, the window is left
// untouched.
void RvInterfaceClanSearchTask::ShowEntry(int32_t iKind, int32_t iEntryId)
{
    RvUI_Window_ClanSearch* pkWindow = Window();
    RvPlayerData* pkData = CsPlayerData();
    const char* pcOwn = CsOwnName();
    if (!pkWindow || !pkData || !pcOwn)
        return;
    const RvRequestRecord* pkEntry = nullptr;
    if (iKind == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD ||
        iKind == RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL_WITH_PERIOD) {
        pkEntry = iKind == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD ? &pkData->m_ownClanPost
                                                                                : &pkData->m_ownClanEntryPost;
        stateFlags |= FLAG_FILLED_FROM_OWN;
    } else if (iKind == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL ||
               iKind == RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL) {
        auto* pkBoard = CsBoard(*pkData, iKind == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL ? 0 : 1);
        auto it = pkBoard->find(iEntryId);
        pkEntry = it == pkBoard->end() ? nullptr : &it->second;
    }
    if (!pkEntry || pkEntry->m_postId < 0 || pkEntry->m_detailFlag == 0)
        return;
    // An entry of the player's own clan, and below one posted by the player, belongs on the page
    // with a period. Only the page is requested here; ApplyPage then fills it from the own record.
    if (iKind == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL && pkEntry->m_clanName == pkData->m_clanName) {
        SetRequestedPage(RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD);
        return;
    }
    if (iKind == RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL && pkEntry->m_posterName == pcOwn) {
        SetRequestedPage(RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL_WITH_PERIOD);
        return;
    }
    ClanBoardEntryRecord kRecord{};
    kRecord.icon = pkEntry->m_value2;
    CsCopy(kRecord.name, (iKind == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD ||
                          iKind == RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL_WITH_PERIOD)
                             ? pkData->m_clanName
                             : pkEntry->m_clanName);
    kRecord.playStyleId = pkEntry->m_value1;
    CsCopy(kRecord.playStyleText, PlayStyleText(pkEntry->m_value1));
    kRecord.number = pkEntry->m_memberCount;
    kRecord.firstHour = pkEntry->m_lowValue;
    kRecord.secondHour = pkEntry->m_highValue;
    // Stored values are positions in the choice lists. One outside its list leaves the text field
    // empty, as the record starts zeroed.
    if (const std::string* pkSeries = CsAt(series, pkEntry->m_detailValues[0]))
        CsCopy(kRecord.seriesText, *pkSeries);
    if (const ClanBoardCategory* pkCategory = CsAt(categories, pkEntry->m_detailValues[2])) {
        // The length is bounded by the size of the array, so reading the name does not depend on a
        // terminator.
        CsCopy(kRecord.categoryText, std::string(pkCategory->name, strnlen(pkCategory->name, sizeof(pkCategory->name))),
               95);
        // Sub-choices are numbered within their category, so they are looked up only after the
        // category was found.
        if (const std::string* pkSub = CsAt(pkCategory->subChoices, pkEntry->m_detailValues[1]))
            CsCopy(kRecord.subChoiceText, *pkSub);
    }
    CsCopy(kRecord.comment, pkEntry->m_text, 767);
    // The period is the server's; a value outside what an int holds shows as 0.
    const float fPeriod = pkEntry->m_remainingTime;
    if (fPeriod > 0.0f && fPeriod < 2.0e9f) {
        // Days and the remaining hours, both rounded down. 100000 seconds give 1 day, and 27 whole
        // hours leave 3 after the days are taken off.
        kRecord.periodDays = static_cast<int32_t>(fPeriod / 86400.0f);
        kRecord.periodHours = static_cast<int32_t>(fPeriod / 3600.0f) % 24;
    }
    std::string kName;
    if (iKind == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD) {
        // The clan's own page names its master: the player when holding that rank, otherwise the
        // first member with the master role. If none is found the name stays empty.
        if (stateFlags & FLAG_CLAN_MASTER) {
            kName = pcOwn;
        } else if (stateFlags & FLAG_CLAN_MEMBER) {
            for (const auto& kMember : pkData->m_clanMembers)
                if (kMember.second && kMember.second->m_role == CS_MASTER_RANK) {
                    kName = kMember.second->m_name;
                    break;
                }
        }
    } else if (iKind == RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL_WITH_PERIOD) {
        kName = pcOwn;
    } else {
        kName = pkEntry->m_posterName;
    }
    CsCopy(kRecord.characterName, kName);
    if (iKind == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL || iKind == RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL ||
        (iKind == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD && (stateFlags & FLAG_CLAN_MEMBER))) {
        // Translates the poster's stored value into the window's state: 1 becomes 2, 2 becomes 3,
        // 3 becomes 0 and anything else 1. On the pages left out by the condition above the state
        // stays 0 from the zeroed record.
        switch (pkEntry->m_posterValues[4]) {
        case 1:
            kRecord.state = 2;
            break;
        case 2:
            kRecord.state = 3;
            break;
        case 3:
            kRecord.state = 0;
            break;
        default:
            kRecord.state = 1;
            break;
        }
    }
    if (iKind == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD ||
        iKind == RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL)
        pkWindow->SetClanEntryDetail(kRecord);
    else
        pkWindow->SetMemberEntryDetail(kRecord);
    // Remembers the entry on show, which is the one SendMessageToEntry addresses. The early
    // returns above leave the former id in place.
    entryId = pkEntry->m_postId;
}

// Sends the typed text to the entry in entryId. The board is taken from requestedPage and not from
// mode, so this must be called before another page is requested.
void RvInterfaceClanSearchTask::SendMessageToEntry()
{
    RvUI_Window_ClanSearch* pkWindow = Window();
    RvPlayerData* pkData = CsPlayerData();
    if (!pkWindow || !pkData)
        return;
    const bool bClan = requestedPage == RvUI_Window_ClanSearch::PAGE_CLAN_MESSAGE;
    const std::string kText = pkWindow->GetMessageText();
    CsBroadcast(
        new RvSearchSendMessage(RvSearchCode(bClan ? CS_CLAN_KIND + 1 : CS_MEMBER_KIND + 1, 3), kText, entryId));
    // The last sent message is kept under key 3 for clans and 2 for members. Only an existing slot
    // is updated; none is created here.
    auto it = pkData->m_latestSent.find(bClan ? 3 : 2);
    if (it != pkData->m_latestSent.end()) {
        it->second.m_postId = entryId;
        it->second.m_text = kText;
    }
}

// Asks the server to remove the player's own entry on the current board. The cached record stays
// until the player data changes, and nothing is sent when its id is not above 0.
void RvInterfaceClanSearchTask::DeleteOwnEntry()
{
    RvPlayerData* pkData = CsPlayerData();
    if (!pkData)
        return;
    const RvRequestRecord& kOwn = CsOwnEntry(*pkData, mode);
    if (kOwn.m_postId > 0)
        CsBroadcast(new RvTaskMessage(RvSearchCode(mode == 0 ? CS_CLAN_KIND : CS_MEMBER_KIND, 5), kOwn.m_postId, 0));
}

// Turns a window command into a page request or an action, by button group and index. Without
// player data or the player's name every command is dropped. Indexes not listed in a group do
// nothing.
void RvInterfaceClanSearchTask::OnCommand(int32_t iGroup, int32_t iIndex)
{
    RvPlayerData* pkData = CsPlayerData();
    const char* pcOwn = CsOwnName();
    if (!pkData || !pcOwn)
        return;
    switch (iGroup) {
    case RvUI_Window_ClanSearch::GROUP_FRAME:
        if (iIndex == 0) {
            CloseWindow();
            EndTask();
        } else if (iIndex == 1 || iIndex == 2) {
            SetRequestedPage(RvUI_Window_ClanSearch::PAGE_TOP);
            mode = 0;
        } else if (iIndex == 4) {
            mode = 0;
            SetRequestedPage(RvUI_Window_ClanSearch::PAGE_CLAN_LIST);
        } else if (iIndex == 5) {
            mode = 1;
            SetRequestedPage(RvUI_Window_ClanSearch::PAGE_MEMBER_LIST);
        } else if (iIndex == 6) {
            SetRequestedPage(FormWindowPage());
        } else if (iIndex == 7) {
            SetRequestedPage(OwnEntryWindowPage());
        }
        break;
    case RvUI_Window_ClanSearch::GROUP_MENU:
        if (iIndex == 0) {
            SetRequestedPage(RvUI_Window_ClanSearch::PAGE_CLAN_LIST);
        } else if (iIndex == 1) {
            CloseWindow();
            EndTask();
        }
        break;
    case RvUI_Window_ClanSearch::GROUP_SIDE:
        if (iIndex == 0) {
            mode = 1;
            SetRequestedPage(RvUI_Window_ClanSearch::PAGE_MEMBER_LIST);
        } else if (iIndex == 1) {
            SetRequestedPage(RvUI_Window_ClanSearch::PAGE_CLAN_LIST);
            mode = 0;
        }
        break;
    case RvUI_Window_ClanSearch::GROUP_CLAN_CARD:
    case RvUI_Window_ClanSearch::GROUP_MEMBER_ROW: {
        const bool bClan = iGroup == RvUI_Window_ClanSearch::GROUP_CLAN_CARD;
        const int32_t iLast = bClan ? 3 : 15;
        // The index is clamped to the rows of the board before it is used on the id array: on the
        // clan board 20 becomes 3 and -1 becomes 0.
        selectedRow = static_cast<int8_t>(iIndex > iLast ? iLast : (iIndex < 0 ? 0 : iIndex));
        auto* pkBoard = CsBoard(*pkData, bClan ? 0 : 1);
        auto it = pkBoard->find(bClan ? clanRowEntryIds[selectedRow] : memberRowEntryIds[selectedRow]);
        // A row whose id is not on the board, such as an entry dropped from the cache, opens no
        // page.
        if (it == pkBoard->end())
            break;
        if (bClan)
            SetRequestedPage(it->second.m_clanName == pkData->m_clanName
                                 ? RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD
                                 : RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL);
        else
            SetRequestedPage(it->second.m_posterName == pcOwn ? RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL_WITH_PERIOD
                                                              : RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL);
        break;
    }
    case RvUI_Window_ClanSearch::GROUP_LIST:
        if (iIndex == 0)
            SetRequestedPage(OwnEntryWindowPage());
        else if (iIndex == 1)
            SetRequestedPage(FormWindowPage());
        break;
    case RvUI_Window_ClanSearch::GROUP_PAGING:
        Page(iIndex);
        break;
    case RvUI_Window_ClanSearch::GROUP_FORM:
        if (iIndex == 0)
            SetRequestedPage(ListWindowPage());
        else if (iIndex == 1)
            SubmitForm();
        break;
    case RvUI_Window_ClanSearch::GROUP_DETAIL:
        if (iIndex == 0) {
            SetRequestedPage(ListWindowPage());
        } else if (iIndex == 1) {
            switch (requestedPage) {
            case RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL_WITH_PERIOD:
                // The own entry is deleted before the page changes. Going from a detail page to
                // the list sends no request in ApplyPage, so the list is renewed when the server's
                // removal answer reaches RecvMsg.
                DeleteOwnEntry();
                SetRequestedPage(RvUI_Window_ClanSearch::PAGE_CLAN_LIST);
                break;
            case RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL:
                SetRequestedPage(RvUI_Window_ClanSearch::PAGE_CLAN_MESSAGE);
                break;
            case RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL_WITH_PERIOD:
                DeleteOwnEntry();
                SetRequestedPage(RvUI_Window_ClanSearch::PAGE_MEMBER_LIST);
                break;
            case RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL:
                SetRequestedPage(RvUI_Window_ClanSearch::PAGE_MEMBER_MESSAGE);
                break;
            default:
                break;
            }
        }
        break;
    case RvUI_Window_ClanSearch::GROUP_MESSAGE:
        if (iIndex == 0) {
            if (requestedPage == RvUI_Window_ClanSearch::PAGE_CLAN_MESSAGE)
                SetRequestedPage(RvUI_Window_ClanSearch::PAGE_CLAN_DETAIL);
            else if (requestedPage == RvUI_Window_ClanSearch::PAGE_MEMBER_MESSAGE)
                SetRequestedPage(RvUI_Window_ClanSearch::PAGE_MEMBER_DETAIL);
        } else if (iIndex == 1 && (requestedPage == RvUI_Window_ClanSearch::PAGE_CLAN_MESSAGE ||
                                   requestedPage == RvUI_Window_ClanSearch::PAGE_MEMBER_MESSAGE)) {
            // The target is worked out and the message sent before the page changes, because
            // SendMessageToEntry reads requestedPage to pick the board.
            const int32_t iNext = requestedPage == RvUI_Window_ClanSearch::PAGE_CLAN_MESSAGE
                                      ? RvUI_Window_ClanSearch::PAGE_CLAN_LIST
                                      : RvUI_Window_ClanSearch::PAGE_MEMBER_LIST;
            SendMessageToEntry();
            SetRequestedPage(iNext);
        }
        break;
    default:
        break;
    }
}

// Takes in server replies and window events. Replies are checked by code and then by class with
// dynamic_cast, and those that lead to a display only arm an action, so drawing happens in Update.
bool RvInterfaceClanSearchTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RvTaskMessage604::CODE:
        if (const auto* pkOwn = dynamic_cast<const RvTaskMessage604*>(pkMessage); pkOwn && pkOwn->m_result == 0)
            ArmAction(CS_ACTION_SHOW_OWN_CLAN_ENTRY);
        break;
    case RvTaskMessage634::CODE:
        if (const auto* pkOwn = dynamic_cast<const RvTaskMessage634*>(pkMessage); pkOwn && pkOwn->m_result == 0)
            ArmAction(CS_ACTION_SHOW_OWN_MEMBER_ENTRY);
        break;
    case RvTaskMessage606::CODE:
        if (const auto* pkDetail = dynamic_cast<const RvTaskMessage606*>(pkMessage))
            if (pkDetail->m_result == 0 && (stateFlags & FLAG_DETAIL_REQUESTED))
                ArmAction(CS_ACTION_SHOW_CLAN_ENTRY, pkDetail->m_entryId);
        // Cleared whatever the result, so after a failed reply OpenEntry can ask again. A reply
        // that no one asked for here arms nothing, since the flag is tested first.
        stateFlags &= ~FLAG_DETAIL_REQUESTED;
        break;
    case RvTaskMessage636::CODE:
        if (const auto* pkDetail = dynamic_cast<const RvTaskMessage636*>(pkMessage))
            if (pkDetail->m_result == 0 && (stateFlags & FLAG_DETAIL_REQUESTED))
                ArmAction(CS_ACTION_SHOW_MEMBER_ENTRY, pkDetail->m_entryId);
        stateFlags &= ~FLAG_DETAIL_REQUESTED;
        break;
    case CS_CLAN_REGISTERED:
    case CS_CLAN_UPDATED:
    case CS_CLAN_REMOVED:
        RestartList(0);
        break;
    case CS_MEMBER_REGISTERED:
    case CS_MEMBER_UPDATED:
    case CS_MEMBER_REMOVED:
        RestartList(1);
        break;
    case CS_CLAN_PAGE_REPLY:
    case CS_MEMBER_PAGE_REPLY:
        if (const auto* pkReply = dynamic_cast<const RvPageReplyMessage*>(pkMessage)) {
            if (pkReply->m_result != 0) {
                // After a failure the list goes back to the page it showed before the request,
                // which matches the rows still in the window.
                listPage = previousListPage;
                stateFlags &= ~FLAG_PAGE_REQUESTED;
            } else if (stateFlags & FLAG_PAGE_REQUESTED) {
                stateFlags &= ~FLAG_PAGE_REQUESTED;
                ArmAction(pkMessage->GetCode() == CS_CLAN_PAGE_REPLY ? CS_ACTION_FILL_CLAN_LIST
                                                                     : CS_ACTION_FILL_MEMBER_LIST);
            }
        }
        break;
    case RvTaskMessage956::CODE:
        if (pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == 4) {
            CloseWindow();
            EndTask();
        }
        break;
    case RvTaskMessage957::CODE:
        // The message carries the index first and the group second, the reverse of the order
        // OnCommand takes.
        OnCommand(pkMessage->GetParam2(), pkMessage->GetParam1());
        break;
    default:
        break;
    }
    return true;
}
