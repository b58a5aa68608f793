/*
 * Keeps the player data current for six search boards: cached board pages, own posts, messages
 * received on them and messages sent. RecvMsg splits a message code into board and offset,
 * WithBoard turns the board number into a handler type, and that type's static methods do the
 * work. A page request is answered from the cache when that suffices; otherwise a request is
 * posted, and the answer's handler merges the records and posts the page reply. The open request
 * is noted in the player data, its page, start key and target post in the task, so Refused lets
 * one list request run at a time.
 */
#include "client/game/RvSearchListUpdateTask.h"

#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchListMessages.h"

#include <windows.h>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The boards own consecutive blocks of 30 codes, so the last code is 537 + 6 × 30 - 1 = 716. The
// block size, the number of boards and this last code have to change together, or RecvMsg would
// cut off or misplace codes at the end of the range.
constexpr uint32_t SEARCH_FIRST_CODE = 537;
constexpr uint32_t SEARCH_LAST_CODE = 716;
constexpr uint32_t SEARCH_BLOCK_SIZE = 30;
// Replies step by two per board: 788 to 798 for the board pages and 800 to 810 for the received
// lists.
constexpr uint32_t BOARD_PAGE_REPLY_FIRST = 788;
constexpr uint32_t RECEIVED_PAGE_REPLY_FIRST = 800;
// Used in two ways: it cuts the received messages into pages, and for a board with a single own
// post an answer with fewer than ten records means that no older messages are left to fetch.
constexpr int RECEIVED_PAGE_SIZE = 10;
// Counted from the last good board page answer. After it the whole cache of the board is dropped
// and paging starts again at page 0.
constexpr float CACHE_LIFETIME = 600.0f;
// Counted per record from its m_receivedAt; an older record on the page being shown makes that
// page be fetched again.
constexpr float ENTRY_LIFETIME = 120.0f;
// NEWEST_LIFETIME applies when the server is known to hold a newer post than the cache,
// LIST_LIFETIME when the cache's first post is the newest one known. Both matter for requests with
// a negative page.
constexpr float NEWEST_LIFETIME = 15.0f;
constexpr float LIST_LIFETIME = 60.0f;
// Both times run from the moment a request was sent, not from its answer. Refused applies them.
constexpr float REQUEST_SPACING = 1.0f;
constexpr float LOST_REQUEST_WAIT = 30.0f;
constexpr float CLAN_POST_LIFETIME = 864000.0f;
constexpr int32_t CATEGORY_FAILURE = 1;
constexpr int32_t CATEGORY_NOTICE = 7;
// The request-in-flight kinds: board pages by board, received lists after them.
constexpr int32_t RECEIVED_REQUEST_KIND = RvSearchListUpdateTask::BOARDS;

// The client notices of a board (0: none).
struct BoardNotices
{
    // These fields follow the column order of g_akNotices, which fills them by position; a new
    // field in the middle needs a new column in each row there.
    int32_t iRegistrationFailed;
    int32_t iDeletionFailed;
    int32_t iDeletedReason1;
    int32_t iHandled0Failed;
    int32_t iHandled1Failed;
    int32_t iSendingFailed;
    int32_t iSent;
    int32_t iSentRemoved;
    int32_t iRemovedReason4;
};

// One row per board, indexed by the board number. The handled columns are filled for the first two
// rows and the reason 4 column for the last two, which matches the handlers that read them:
// OnMessageHandled gives its notice on the party boards, OnMessageRemoved its reason 4 notice on
// the trade boards.
constexpr BoardNotices g_akNotices[RvSearchListUpdateTask::BOARDS] = {
    {24020, 24021, 24022, 24023, 24024, 24036, 24035, 24037, 0},
    {24025, 24026, 24027, 24028, 24024, 24039, 24038, 24040, 0},
    {0, 0, 0, 0, 0, 24042, 24041, 24043, 0},
    {0, 0, 0, 0, 0, 24045, 24044, 24046, 0},
    {24029, 24030, 24031, 0, 0, 24048, 24047, 24049, 24050},
    {24032, 24033, 24034, 0, 0, 24052, 24051, 24053, 24054},
};

// Rounds up, so a partly filled page counts: 21 entries at 10 per page give (21 + 9) / 10 = 3. An
// empty list gives 0. The page size must not be 0.
int32_t PageCount(size_t stSize, int iPageSize)
{
    return static_cast<int32_t>((stSize + static_cast<size_t>(iPageSize) - 1) / static_cast<size_t>(iPageSize));
}

// The page to show after an arrival: the asked page, at most the last one.
int32_t ShownPage(int32_t iRequested, size_t stSize, int iPageSize)
{
    // The empty case is handled first because the last page would otherwise be 0 - 1 = -1. With 25
    // entries at 10 per page a request for page 3 shows page 2.
    return stSize == 0 ? 0 : std::min(iRequested, PageCount(stSize, iPageSize) - 1);
}

// Removes the keys strictly between the two bounds; both bounds themselves stay. It looks at each
// entry, so it does not depend on the sort order of the map.
template <class Map> void EraseBetween(Map& kMap, int32_t iLow, int32_t iHigh)
{
    // The iterator moves on through the return value of erase, since the erased one is no longer
    // valid.
    for (auto kIt = kMap.begin(); kIt != kMap.end();) {
        if (kIt->first > iLow && kIt->first < iHigh)
            kIt = kMap.erase(kIt);
        else
            ++kIt;
    }
}

} // namespace

// Per board: its list kind (posts; the messages are the kind after it), record type, page
// size and the player-data members that hold it.
template <int B> struct RvSearchBoardHandler
{
    // The posts' kinds do not follow the board order: boards 0 to 5 have kinds 2, 0, 6, 4, 10 and
    // 8. The kind picks the record and message types, while the board number picks the code block,
    // the notices and the per-board arrays.
    static constexpr int KIND = B == 0 ? 2 : B == 1 ? 0 : B == 2 ? 6 : B == 3 ? 4 : B == 4 ? 10 : 8;
    static constexpr int MESSAGE_KIND = KIND + 1;
    // Key into m_latestSent. It differs from the board number: board 0 has slot 2 / 2 = 1 and
    // board 1 has slot 0. The received and sent message maps are indexed by the board number
    // instead, so the two must not be swapped.
    static constexpr int SLOT = KIND / 2;
    static constexpr bool TRADE = B >= RvSearchListUpdateTask::BUY;
    static constexpr bool CLAN_BOARD = B == RvSearchListUpdateTask::CLAN || B == RvSearchListUpdateTask::CLAN_ENTRY;
    static constexpr bool PARTY_BOARD = B == RvSearchListUpdateTask::PARTY || B == RvSearchListUpdateTask::PARTY_ENTRY;
    static constexpr int PAGE = B == RvSearchListUpdateTask::CLAN         ? 4
                                : B == RvSearchListUpdateTask::CLAN_ENTRY ? 16
                                                                          : 10;
    // For board 3 the block starts at 537 + 90 = 627, its board replies use 788 + 6 = 794 and its
    // received-list replies 800 + 6 = 806.
    static constexpr uint32_t BLOCK = SEARCH_FIRST_CODE + SEARCH_BLOCK_SIZE * B;
    static constexpr uint32_t BOARD_REPLY = BOARD_PAGE_REPLY_FIRST + 2 * B;
    static constexpr uint32_t RECEIVED_REPLY = RECEIVED_PAGE_REPLY_FIRST + 2 * B;
    typedef RvSearchRecordOf<KIND> Record;
    typedef RvSearchNewestFirst<Record> Cache;

    typedef RvSearchListUpdateTask Task;

    static const BoardNotices& Notices() { return g_akNotices[B]; }

    // Returns a reference into the player data, so the handlers change the stored board directly.
    // The final else takes whatever board has no branch above it; a further board would need its
    // own branch here and in the accessors below.
    static Cache& CacheOf(RvPlayerData& kData)
    {
        if constexpr (B == Task::PARTY)
            return kData.m_partyBoard;
        else if constexpr (B == Task::PARTY_ENTRY)
            return kData.m_partyEntryBoard;
        else if constexpr (B == Task::CLAN)
            return kData.m_clanBoard;
        else if constexpr (B == Task::CLAN_ENTRY)
            return kData.m_clanEntryBoard;
        else if constexpr (B == Task::BUY)
            return kData.m_buyBoard;
        else
            return kData.m_sellBoard;
    }
    static uint8_t& FilterOf(RvPlayerData& kData)
    {
        if constexpr (B == Task::PARTY)
            return kData.m_partyFilter;
        else if constexpr (B == Task::PARTY_ENTRY)
            return kData.m_partyEntryFilter;
        else if constexpr (B == Task::CLAN)
            return kData.m_clanFilter;
        else if constexpr (B == Task::CLAN_ENTRY)
            return kData.m_clanEntryFilter;
        else if constexpr (B == Task::BUY)
            return kData.m_buyFilter;
        else
            return kData.m_sellFilter;
    }
    static int32_t& SecondFilterOf(RvPlayerData& kData)
    {
        // The second filter exists for the trade boards. The assertion stops the build if another
        // board calls this, which is why the callers wrap the call in if constexpr and not in a
        // plain if.
        static_assert(TRADE);
        if constexpr (B == Task::BUY)
            return kData.m_buyFilter2;
        else
            return kData.m_sellFilter2;
    }
    static Record& OwnPostOf(RvPlayerData& kData)
    {
        // Boards outside trade hold a single own post, the trade boards a map of them. The two
        // assertions keep a handler from using the wrong shape.
        static_assert(!TRADE);
        if constexpr (B == Task::PARTY)
            return kData.m_ownPartyPost;
        else if constexpr (B == Task::PARTY_ENTRY)
            return kData.m_ownPartyEntryPost;
        else if constexpr (B == Task::CLAN)
            return kData.m_ownClanPost;
        else
            return kData.m_ownClanEntryPost;
    }
    static RvPlayerData::NewestFirst<RvTradeSearchRecord>& OwnPostsOf(RvPlayerData& kData)
    {
        static_assert(TRADE);
        if constexpr (B == Task::BUY)
            return kData.m_ownBuyPosts;
        else
            return kData.m_ownSellPosts;
    }
    static RvPlayerData::NewestFirst<RvReceivedMessageRecord>& ReceivedOf(RvPlayerData& kData)
    {
        return kData.m_receivedMessages[B];
    }
    static std::map<int32_t, RvSentMessageRecord>& SentOf(RvPlayerData& kData) { return kData.m_sentMessages[B]; }

    // The state of the post a message is about: the own post's for Party to ClanEntry (when
    // the id is the own post's), the post's own state on the trade boards; null otherwise.
    static RvSearchPostState* StateFor(Task& kTask, int32_t iPostId)
    {
        // Null also serves as the test for a post that is not the player's: the trade branches of
        // OnMessageArrived and OnMessageHandled drop their message on it.
        if constexpr (TRADE) {
            Task::TradeStates& kStates = kTask.TradeStatesOf(B);
            auto kAt = kStates.find(iPostId);
            return kAt == kStates.end() ? nullptr : &kAt->second;
        } else {
            RvSearchPostState& kState = kTask.m_akPostStates[B];
            return kState.m_postId == iPostId ? &kState : nullptr;
        }
    }

    // Binds a post state to a new post id and forgets what was fetched for the earlier one. NEWEST
    // as the oldest fetched key means that nothing has been fetched yet, so the next received-page
    // request starts from the top.
    static void ResetState(Task& kTask, RvSearchPostState& kState, int32_t iPostId)
    {
        // The mark is cleared through ClearNewArrival and not by a plain assignment, because the
        // end of the last mark has to be announced with an RV_NEW_ARRIVAL message.
        if (kState.m_newArrival)
            kTask.ClearNewArrival(kState);
        kState.m_postId = iPostId;
        kState.m_oldestFetched = Task::NEWEST;
        kState.m_fetchPending = 0;
    }

    // --- board pages ---

    static void SendBoardPage(Task& kTask, RvPlayerData& kData, int32_t iPage, int32_t iStartKey, uint8_t ucFilter,
                              int32_t iFilter2, bool bRefresh)
    {
        // Marks the request as open before it is posted. From here until OnBoardPage resets the
        // kind, or 30 s pass, Refused turns down further list requests of all six boards.
        kData.m_searchRequestKind = B;
        kData.m_searchRequestTime = kTask.GetTaskTime();
        // The filters are stored with the request, so the next page request is compared with the
        // ones the cached posts were asked for.
        FilterOf(kData) = ucFilter;
        if constexpr (TRADE)
            SecondFilterOf(kData) = iFilter2;
        // OnBoardPage reads these four values to place the answer: the page to show, the key the
        // answer starts after, the lower end of the range and whether this was a refresh. They are
        // shared by the boards, which works because one request is open at a time.
        kTask.m_iRequestedPage = iPage;
        kTask.m_iStartKey = iStartKey;
        kTask.m_iLowerBound = 0;
        kTask.m_ucRefresh = bRefresh ? 1 : 0;
        kTask.Post(new RvSearchPageRequestMessage(BLOCK + 1, iStartKey, 0, ucFilter, TRADE ? iFilter2 : 0));
    }

    // Decides between an answer from the cache and a request to the server. The order is: turn
    // down if a request is open or too recent, drop an outdated cache, handle a negative page as a
    // wish for the top of the list, then check whether the page is complete and fresh.
    static void OnBoardPageRequest(Task& kTask, const RvTaskMessage* pkMessage)
    {
        const RvBoardPageRequestMessage* pkRequest = dynamic_cast<const RvBoardPageRequestMessage*>(pkMessage);
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkRequest || !pkData || kTask.Refused(*pkData, BOARD_REPLY))
            return;
        const float fNow = kTask.GetTaskTime();
        Cache& kCache = CacheOf(*pkData);
        Task::BoardListState& kList = kTask.m_akBoards[B];
        int32_t iPage = pkRequest->m_page;
        const uint8_t ucFilter = pkRequest->m_filter;
        const int32_t iFilter2 = pkRequest->m_filter2;

        // Posts cached under another filter do not belong in the new list, so a changed filter
        // empties the cache. The new filter is stored in SendBoardPage, which is certain to run
        // next, because an empty cache leads to a request from the top.
        bool bChanged = ucFilter != FilterOf(*pkData);
        if constexpr (TRADE)
            bChanged = bChanged || iFilter2 != SecondFilterOf(*pkData);
        if (bChanged || fNow > kList.m_listTime + CACHE_LIFETIME) {
            kList = Task::BoardListState{0, -1.0f};
            kCache.clear();
            iPage = 0;
        }

        // A negative page asks for the first page and for a look at whether it is out of date. If
        // no refresh is due, or the cache is empty, the code goes on below with page 0.
        if (iPage < 0) {
            bool bRefresh = false;
            if (!kCache.empty()) {
                const Record& kFirst = kCache.begin()->second;
                const int32_t iNewest = kList.m_newestPostId;
                // If the server reported a newer post than the first cached one, the list is due
                // 15 s after that post arrived, otherwise 60 s after the last page answer. With
                // newest 120, first cached post 117 received at 200 and the time at 216, 215 < 216
                // starts a refresh.
                const float fDue = (iNewest > 0 && kFirst.m_postId < iNewest) ? kFirst.m_receivedAt + NEWEST_LIFETIME
                                                                              : kList.m_listTime + LIST_LIFETIME;
                bRefresh = fDue < fNow;
            }
            iPage = 0;
            if (bRefresh) {
                SendBoardPage(kTask, *pkData, iPage, Task::NEWEST, ucFilter, iFilter2, true);
                return;
            }
        }

        const int32_t iSize = static_cast<int32_t>(kCache.size());
        // Allows one page past the last, not just the last: with 20 cached posts at 10 per page, a
        // request for page 5 becomes page 2, which is not cached yet and leads to a fetch of the
        // next posts. ShownPage brings the number back if none arrive.
        iPage = std::min(iPage, PageCount(kCache.size(), PAGE));
        const int32_t iFirst = iPage * PAGE;
        // True when the whole page is in the cache. Page 1 at 10 per page needs index 19, so at
        // least 20 posts.
        if (iFirst + PAGE - 1 < iSize) {
            int32_t iBefore = Task::NEWEST;
            int32_t i = 0;
            // Walks from the first post to find the key just before the page, which becomes the
            // start key of a repeated fetch. For page 2 at 10 per page that is the key at index
            // 19; for page 0 it stays NEWEST, so the fetch starts at the top.
            for (auto kIt = kCache.begin(); kIt != kCache.end() && i <= iFirst + PAGE - 2; ++kIt, ++i) {
                if (i == iFirst - 1)
                    iBefore = kIt->first;
                // the page's last post is not examined
                if (i >= iFirst && kIt->second.m_receivedAt + ENTRY_LIFETIME < fNow) {
                    SendBoardPage(kTask, *pkData, iPage, iBefore, ucFilter, iFilter2, false);
                    return;
                }
            }
            kTask.Reply(BOARD_REPLY, 0, iPage);
            return;
        }
        if (kCache.empty()) {
            SendBoardPage(kTask, *pkData, iPage, Task::NEWEST, ucFilter, iFilter2, false);
            return;
        }
        // The page is not fully cached, so the posts after the last cached one are needed, unless
        // that post is known to end the list. Post id 1 counts as the end as well, even without
        // the flag.
        const Record& kLast = kCache.rbegin()->second;
        if (kLast.m_postId == 1 || kLast.m_endOfList)
            kTask.Reply(BOARD_REPLY, 0, iPage);
        else
            SendBoardPage(kTask, *pkData, iPage, kLast.m_postId, ucFilter, iFilter2, false);
    }

    // The fields a board page carries; the rest of the cached record starts empty.
    static Record PageFields(const Record& kPost)
    {
        // A trade page record is taken over whole. For the other boards the copy starts from an
        // empty record, so details loaded earlier for the same post are gone once OnBoardPage
        // stores it.
        if constexpr (TRADE) {
            return kPost;
        } else {
            Record kRecord;
            kRecord.m_postId = kPost.m_postId;
            if constexpr (PARTY_BOARD) {
                kRecord.m_firstChoice = kPost.m_firstChoice;
                kRecord.m_secondChoice = kPost.m_secondChoice;
                kRecord.m_posterName = kPost.m_posterName;
            } else if constexpr (B == Task::CLAN) {
                kRecord.m_value1 = kPost.m_value1;
                kRecord.m_clanName = kPost.m_clanName;
                kRecord.m_memberCount = kPost.m_memberCount;
                kRecord.m_shortText = kPost.m_shortText;
                kRecord.m_value2 = kPost.m_value2;
            } else {
                kRecord.m_value1 = kPost.m_value1;
                kRecord.m_posterName = kPost.m_posterName;
            }
            return kRecord;
        }
    }

    static void OnBoardPage(Task& kTask, const RvTaskMessage* pkMessage)
    {
        const RvSearchPageMessage<KIND>* pkPage = dynamic_cast<const RvSearchPageMessage<KIND>*>(pkMessage);
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkPage)
            return;
        if (!pkData) {
            kTask.Reply(BOARD_REPLY, -1, 0);
            return;
        }
        // The request is closed before the result is looked at, so a failed answer also frees the
        // boards for the next request.
        pkData->m_searchRequestKind = -1;
        if (pkPage->m_result != 0) {
            kTask.Reply(BOARD_REPLY, -1, 0);
            return;
        }
        const float fNow = kTask.GetTaskTime();
        // The first value is taken as the newest post id and compared with the top of the cache by
        // a later negative-page request. The time restarts both the 60 s and the 600 s count.
        kTask.m_akBoards[B] = Task::BoardListState{pkPage->m_firstValue, fNow};
        Cache& kCache = CacheOf(*pkData);
        const auto& kPosts = pkPage->m_records;
        // A negative trailing value marks the answer as reaching the end of the list. Its lowest
        // post then gets m_endOfList, which keeps OnBoardPageRequest from asking for posts after
        // it.
        const bool bHasLast = pkPage->m_trailingValue < 0 && !kPosts.empty();
        const int32_t iLowest = kPosts.empty() ? 0 : kPosts.rbegin()->first;
        // A refresh can bring a page that lies wholly above the cached posts while more posts
        // follow it. With 120 to 111 arrived and 90 the newest cached, the posts between 111 and
        // 90 are unknown, and the cache would hide that gap, so it is emptied.
        if (pkPage->m_trailingValue >= 0 && kTask.m_ucRefresh && !kCache.empty() && !kPosts.empty() &&
            kCache.begin()->first < iLowest)
            kCache.clear();
        // The answer speaks for the range from its lowest post up to the start key. An empty
        // answer speaks for everything from the lower bound up, which SendBoardPage sets to 0.
        const int32_t iLow = (!kPosts.empty() && iLowest > kTask.m_iLowerBound) ? iLowest : kTask.m_iLowerBound;
        // Cached posts inside that range which the answer lacks are gone from the server's list.
        // With start key 100 and an answer of 97, 95 and 90, cached 99, 98, 96 and 94 go; 90
        // survives the erase and is overwritten below. This must run before the new posts are
        // stored, or it would remove them.
        EraseBetween(kCache, iLow, kTask.m_iStartKey);
        for (const auto& kPost : kPosts) {
            Record kRecord = PageFields(kPost.second);
            kRecord.m_postId = kPost.first;
            // The page brings no details, so the flag falls back to 0 until OnPostDetail sets it.
            kRecord.m_detailFlag = 0;
            kRecord.m_receivedAt = fNow;
            kRecord.m_endOfList = bHasLast && kPost.first == iLowest ? 1 : 0;
            kCache[kPost.first] = kRecord;
        }
        // The asked page may not exist after the merge, for example when the fetch for page 2
        // brought no further posts, so the reply names the last page there is.
        kTask.Reply(BOARD_REPLY, 0, ShownPage(kTask.m_iRequestedPage, kCache.size(), PAGE));
    }

    static void OnPostDetail(Task& kTask, const RvTaskMessage* pkMessage)
    {
        const RvSearchDetailMessage<KIND>* pkDetail = dynamic_cast<const RvSearchDetailMessage<KIND>*>(pkMessage);
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkDetail || !pkData)
            return;
        Cache& kCache = CacheOf(*pkData);
        // Result -10 is treated as a post that no longer exists and removes it from the cache.
        // Other failures leave the cached post as it is.
        if (pkDetail->m_result == -10) {
            kCache.erase(pkDetail->m_entryId);
            return;
        }
        if (pkDetail->m_result != 0)
            return;
        // Details are merged into a cached post and do not create one. Without the page fields the
        // record would be incomplete, and a lone post would disturb the paging by key.
        auto kAt = kCache.find(pkDetail->m_entryId);
        if (kAt == kCache.end())
            return;
        Record& kPost = kAt->second;
        const Record& kFrom = pkDetail->m_record;
        // Copies field by field and not the whole record, so what the page or the task set, such
        // as m_endOfList and the post id, stays in place.
        if constexpr (PARTY_BOARD) {
            kPost.m_posterName = kFrom.m_posterName;
            kPost.m_timeFrom = kFrom.m_timeFrom;
            kPost.m_timeTo = kFrom.m_timeTo;
            std::copy(std::begin(kFrom.m_detailValues), std::end(kFrom.m_detailValues), kPost.m_detailValues);
            kPost.m_text = kFrom.m_text;
            kPost.m_detailValueA = kFrom.m_detailValueA;
            kPost.m_detailValueB = kFrom.m_detailValueB;
            if constexpr (B == Task::PARTY)
                kPost.m_partyValue = kFrom.m_partyValue;
        } else if constexpr (CLAN_BOARD) {
            std::copy(std::begin(kFrom.m_detailValues), std::end(kFrom.m_detailValues), kPost.m_detailValues);
            kPost.m_text = kFrom.m_text;
            kPost.m_lowValue = kFrom.m_lowValue;
            kPost.m_highValue = kFrom.m_highValue;
            if constexpr (B == Task::CLAN)
                kPost.m_clanName = kFrom.m_clanName;
            kPost.m_posterName = kFrom.m_posterName;
            std::copy(std::begin(kFrom.m_posterValues), std::end(kFrom.m_posterValues), kPost.m_posterValues);
        } else {
            kPost.m_posterName = kFrom.m_posterName;
            kPost.m_value5 = kFrom.m_value5;
            kPost.m_value6 = kFrom.m_value6;
            std::copy(std::begin(kFrom.m_detailValues), std::end(kFrom.m_detailValues), kPost.m_detailValues);
            kPost.m_value7 = kFrom.m_value7;
            kPost.m_value8 = kFrom.m_value8;
            kPost.m_seconds = kFrom.m_seconds;
            kPost.m_value9 = kFrom.m_value9;
            kPost.m_value10 = kFrom.m_value10;
            kPost.m_value11 = kFrom.m_value11;
            kPost.m_text = kFrom.m_text;
            std::copy(std::begin(kFrom.m_detailValues2), std::end(kFrom.m_detailValues2), kPost.m_detailValues2);
            kPost.m_registeredAt = kFrom.m_registeredAt;
        }
        kPost.m_detailFlag = 1;
        // Fresh details count as a fresh post, so its 120 s start again.
        kPost.m_receivedAt = kTask.GetTaskTime();
    }

    // --- the own posts ---

    static void OnDraft(Task& kTask, const RvTaskMessage* pkMessage)
    {
        // Keeps the post the player is registering before the server has confirmed it, under the
        // id -1. OnRegistered later gives it its real id, so the draft has to be stored before
        // that result arrives.
        const RvSearchRegisterMessage<Record>* pkDraft =
            dynamic_cast<const RvSearchRegisterMessage<Record>*>(pkMessage);
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkDraft || !pkData)
            return;
        const Record& kFrom = pkDraft->m_record;
        const char* pcName = kTask.FindPlayerName();
        if constexpr (TRADE) {
            Record kPost = kFrom;
            kPost.m_postId = -1;
            kPost.m_draftFlag = 1;
            kPost.m_detailFlag = 1;
            if (kPost.m_posterName.empty() && pcName)
                kPost.m_posterName = pcName;
            // Key -1 holds one draft per trade board; a second draft replaces the first.
            // Registered posts lie in the same map under their own ids.
            OwnPostsOf(*pkData)[-1] = kPost;
        } else if constexpr (PARTY_BOARD) {
            // The single own post is overwritten in place. Fields not set here, like a poster name
            // already known, keep their value.
            Record& kPost = OwnPostOf(*pkData);
            kPost.m_postId = -1;
            kPost.m_firstChoice = kFrom.m_firstChoice;
            kPost.m_secondChoice = kFrom.m_secondChoice;
            kPost.m_detailFlag = 1;
            kPost.m_timeFrom = kFrom.m_timeFrom;
            kPost.m_timeTo = kFrom.m_timeTo;
            kPost.m_text = kFrom.m_text;
            kPost.m_detailValueA = 0;
            kPost.m_detailValueB = 0;
            kPost.m_partyValue = 0;
            if (kPost.m_posterName.empty() && pcName)
                kPost.m_posterName = pcName;
        } else {
            Record& kPost = OwnPostOf(*pkData);
            kPost.m_postId = -1;
            kPost.m_value1 = kFrom.m_value1;
            kPost.m_lowValue = kFrom.m_lowValue;
            kPost.m_highValue = kFrom.m_highValue;
            std::copy(std::begin(kFrom.m_detailValues), std::end(kFrom.m_detailValues), kPost.m_detailValues);
            kPost.m_text = kFrom.m_text;
            kPost.m_detailFlag = 1;
            if (pcName)
                kPost.m_posterName = pcName;
            if constexpr (B == Task::CLAN) {
                // These fields do not come from the player's input: the clan name and member count
                // are filled from the player data, and the time restarts at the full lifetime.
                kPost.m_draftValue = 1;
                kPost.m_shortText = kFrom.m_shortText;
                kPost.m_value2 = kFrom.m_value2;
                kPost.m_remainingTime = CLAN_POST_LIFETIME;
                if (!pkData->m_clanName.empty())
                    kPost.m_clanName = pkData->m_clanName;
                kPost.m_memberCount = pkData->m_clanMemberCount;
            }
            // The state leaves the earlier post here, so a received-page request gets an empty
            // page until OnRegistered or OnOwnPosts binds a real id.
            kTask.m_akPostStates[B].m_postId = -1;
        }
    }

    static void OnEdit(Task& kTask, const RvTaskMessage* pkMessage)
    {
        // Boards without clan posts ignore this message; for them the body is empty.
        if constexpr (CLAN_BOARD) {
            const RvClanPostUpdateMessage* pkEdit = dynamic_cast<const RvClanPostUpdateMessage*>(pkMessage);
            RvPlayerData* pkData = kTask.FindPlayerData();
            if (!pkEdit || !pkData)
                return;
            Record& kPost = OwnPostOf(*pkData);
            // A clan post edit must name the own post. The clan entry board takes the edit without
            // comparing the id.
            if (B == Task::CLAN && pkEdit->m_postId != kPost.m_postId)
                return;
            // Each bit releases one group of fields, so unchanged ones need not be sent. A value
            // of 18 = 2 + 16 changes the low and high value and the text and leaves the rest.
            const uint8_t ucBits = pkEdit->m_changeBits;
            if (ucBits & 1)
                kPost.m_value1 = pkEdit->m_value1;
            if (ucBits & 2) {
                kPost.m_lowValue = pkEdit->m_lowValue;
                kPost.m_highValue = pkEdit->m_highValue;
            }
            if (ucBits & 4)
                kPost.m_detailValues[0] = pkEdit->m_firstDetail;
            if (ucBits & 8) {
                kPost.m_detailValues[1] = pkEdit->m_secondDetail;
                kPost.m_detailValues[2] = pkEdit->m_thirdDetail;
            }
            if (ucBits & 16)
                kPost.m_text = pkEdit->m_text;
            // The board is tested in a plain if, so both clan boards' records must have this field
            // for the template to compile, although it is written for one of them.
            if (B == Task::CLAN && (ucBits & 32))
                kPost.m_shortText = pkEdit->m_shortText;
            if (B == Task::CLAN && (ucBits & 64))
                kPost.m_value2 = pkEdit->m_value2;
        }
    }

    // Takes the server's list of own posts as the truth. The trade boards replace their whole set,
    // drafts included; the other boards fill their single post and rebind its state.
    static void OnOwnPosts(Task& kTask, const RvTaskMessage* pkMessage)
    {
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkData)
            return;
        if constexpr (TRADE) {
            const RvSearchOwnListMessage<KIND>* pkList = dynamic_cast<const RvSearchOwnListMessage<KIND>*>(pkMessage);
            if (!pkList || pkList->m_result != 0)
                return;
            auto& kOwn = OwnPostsOf(*pkData);
            kOwn.clear();
            // The received messages go too, since the rebuilt states say that nothing has been
            // fetched and the next request loads the messages from the top.
            ReceivedOf(*pkData).clear();
            Task::TradeStates& kStates = kTask.TradeStatesOf(B);
            // Noted before the states are cleared, because the marks disappear with them and
            // ClearNewArrival is not called here. Without this the end of the last mark would not
            // be announced.
            bool bHadArrival = false;
            for (const auto& kState : kStates)
                bHadArrival = bHadArrival || kState.second.m_newArrival;
            kStates.clear();
            for (const RvTradeSearchRecord& kFrom : pkList->m_records) {
                RvTradeSearchRecord kPost = kFrom;
                kPost.m_detailFlag = 1;
                kPost.m_draftFlag = 0;
                kOwn[kPost.m_postId] = kPost;
                RvSearchPostState kState;
                kState.m_postId = kPost.m_postId;
                kStates[kPost.m_postId] = kState;
            }
            // The zero message goes out if this board held a mark and no other board still does.
            if (bHadArrival && !kTask.AnyNewArrival())
                kTask.Post(new RvTaskMessage(RV_NEW_ARRIVAL, 0, 0));
        } else {
            const RvSearchOwnPostMessage<KIND>* pkOwn = dynamic_cast<const RvSearchOwnPostMessage<KIND>*>(pkMessage);
            if (!pkOwn || pkOwn->m_result != 0)
                return;
            Record& kPost = OwnPostOf(*pkData);
            RvSearchPostState& kState = kTask.m_akPostStates[B];
            const Record& kFrom = pkOwn->m_record;
            // A negative id means that the server has no own post for the player.
            if (kFrom.m_postId < 0) {
                // Only the Party board drops what it keeps; the others keep their post.
                if constexpr (B == Task::PARTY) {
                    kPost.m_postId = -1;
                    ResetState(kTask, kState, -2);
                }
                return;
            }
            kPost.m_postId = kFrom.m_postId;
            if constexpr (PARTY_BOARD) {
                kPost.m_firstChoice = kFrom.m_firstChoice;
                kPost.m_secondChoice = kFrom.m_secondChoice;
                kPost.m_timeFrom = kFrom.m_timeFrom;
                kPost.m_timeTo = kFrom.m_timeTo;
                kPost.m_text = kFrom.m_text;
                kPost.m_detailFlag = 1;
                kPost.m_detailValueA = kFrom.m_detailValueA;
                kPost.m_detailValueB = kFrom.m_detailValueB;
                kPost.m_partyValue = 0;
            } else {
                kPost.m_value1 = kFrom.m_value1;
                kPost.m_lowValue = kFrom.m_lowValue;
                kPost.m_highValue = kFrom.m_highValue;
                std::copy(std::begin(kFrom.m_detailValues), std::end(kFrom.m_detailValues), kPost.m_detailValues);
                kPost.m_text = kFrom.m_text;
                kPost.m_remainingTime = kFrom.m_remainingTime;
                kPost.m_detailFlag = 1;
                if constexpr (B == Task::CLAN) {
                    kPost.m_shortText = kFrom.m_shortText;
                    kPost.m_value2 = kFrom.m_value2;
                    // The poster of a clan post is the clan member with role 2, not necessarily
                    // the player. The first match ends the search, and null member entries are
                    // skipped; without a match the name stays as it was.
                    for (const auto& kMember : pkData->m_clanMembers) {
                        if (kMember.second && kMember.second->m_role == 2) {
                            kPost.m_posterName = kMember.second->m_name;
                            kPost.m_posterValues[4] = kMember.second->m_state;
                            break;
                        }
                    }
                    if (!pkData->m_clanName.empty())
                        kPost.m_clanName = pkData->m_clanName;
                    kPost.m_receivedAt = kTask.GetTaskTime();
                } else if (const char* pcName = kTask.FindPlayerName()) {
                    kPost.m_posterName = pcName;
                }
            }
            // Done last and with the server's id, so messages for this post are fetched again from
            // the top.
            ResetState(kTask, kState, kFrom.m_postId);
        }
    }

    static void OnRegistered(Task& kTask, const RvTaskMessage* pkMessage)
    {
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkData)
            return;
        // The first parameter is the result, 0 for success, and the second the id the server gave
        // the post.
        const int32_t iResult = pkMessage->GetParam1();
        const int32_t iPostId = pkMessage->GetParam2();
        if constexpr (TRADE) {
            auto& kOwn = OwnPostsOf(*pkData);
            if (iResult != 0) {
                kTask.Notice(Notices().iRegistrationFailed, CATEGORY_FAILURE);
            } else if (kOwn.count(-1) != 0) {
                // Moves the draft from key -1 to its real id. The own copy is stored before the
                // cache fields are changed, so those changes reach the board copy alone.
                RvTradeSearchRecord kPost = kOwn[-1];
                kPost.m_postId = iPostId;
                kPost.m_registeredAt = static_cast<uint32_t>(time(nullptr));
                kPost.m_draftFlag = 0;
                kOwn[iPostId] = kPost;
                RvSearchPostState kState;
                kState.m_postId = iPostId;
                kTask.TradeStatesOf(B)[iPostId] = kState;
                // The time -1 makes the new post look old, so a complete page that shows it is
                // fetched again and the server's version replaces this local one. The same is done
                // for the other boards below.
                kPost.m_receivedAt = -1.0f;
                kPost.m_endOfList = 0;
                CacheOf(*pkData)[iPostId] = kPost;
            }
            // Runs after success and failure alike, so a refused draft does not stay among the own
            // posts.
            kOwn.erase(-1);
        } else {
            if (iResult != 0) {
                if (Notices().iRegistrationFailed != 0)
                    kTask.Notice(Notices().iRegistrationFailed, CATEGORY_FAILURE);
                // Unlike on the trade boards, the draft stays in the own post with its id -1 after
                // a failure.
                return;
            }
            Record& kPost = OwnPostOf(*pkData);
            kPost.m_postId = iPostId;
            // Binds the state to the new id before the post is copied to the board cache, and ends
            // a new-arrival mark left from an earlier post.
            ResetState(kTask, kTask.m_akPostStates[B], iPostId);
            kPost.m_receivedAt = -1.0f;
            kPost.m_endOfList = 0;
            CacheOf(*pkData)[iPostId] = kPost;
        }
    }

    static void OnRenewed(Task& kTask, const RvTaskMessage* pkMessage)
    {
        // The first parameter is the post id and the second the result. A result other than 0
        // posts the first code of this board's block, which OnBlock itself does not handle;
        // success gives a clan post its full lifetime again.
        if constexpr (CLAN_BOARD) {
            RvPlayerData* pkData = kTask.FindPlayerData();
            if (!pkData)
                return;
            Record& kPost = OwnPostOf(*pkData);
            if (pkMessage->GetParam1() != kPost.m_postId)
                return;
            if (pkMessage->GetParam2() != 0)
                kTask.Post(new RvTaskMessage(BLOCK));
            else if (B == Task::CLAN)
                kPost.m_remainingTime = CLAN_POST_LIFETIME;
        }
    }

    // Takes a deleted post out of the cache, the own posts, the received messages and the state,
    // so that none of them refers to an id that is gone.
    static void OnPostDeleted(Task& kTask, const RvTaskMessage* pkMessage)
    {
        const RvSearchRemovedMessage<KIND>* pkDeleted = dynamic_cast<const RvSearchRemovedMessage<KIND>*>(pkMessage);
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkDeleted || !pkData)
            return;
        const int32_t iPostId = pkDeleted->m_entryId;
        if (pkDeleted->m_result != 0) {
            if (Notices().iDeletionFailed != 0)
                kTask.Notice(Notices().iDeletionFailed, CATEGORY_FAILURE);
            return;
        }
        if constexpr (TRADE) {
            if (pkDeleted->m_flag == 1)
                kTask.Notice(Notices().iDeletedReason1, CATEGORY_NOTICE);
            OwnPostsOf(*pkData).erase(iPostId);
            auto& kReceived = ReceivedOf(*pkData);
            // The received messages of the board's own posts share one map, so those of the
            // deleted post are picked out and the others stay.
            for (auto kIt = kReceived.begin(); kIt != kReceived.end();) {
                if (kIt->second.m_postId == iPostId)
                    kIt = kReceived.erase(kIt);
                else
                    ++kIt;
            }
            CacheOf(*pkData).erase(iPostId);
            if (RvSearchPostState* pkState = StateFor(kTask, iPostId)) {
                // The mark is cleared while the state still exists: ClearNewArrival writes to it
                // and then checks the remaining marks. The erase afterwards ends the lifetime of
                // that state.
                kTask.ClearNewArrival(*pkState);
                kTask.TradeStatesOf(B).erase(iPostId);
            }
        } else {
            // Another player's deleted post leaves the board cache as well; the steps after the id
            // check concern the own post.
            CacheOf(*pkData).erase(iPostId);
            Record& kPost = OwnPostOf(*pkData);
            if (kPost.m_postId != iPostId)
                return;
            if (pkDeleted->m_flag == 1 && Notices().iDeletedReason1 != 0)
                kTask.Notice(Notices().iDeletedReason1, CATEGORY_NOTICE);
            RvSearchPostState& kState = kTask.m_akPostStates[B];
            // The id -2 stands for no post and -1 for a draft. Both are below 0, the test by which
            // OnReceivedPageRequest answers with an empty page. The received messages can be
            // cleared as a whole here, because they belong to this single post.
            kPost.m_postId = -2;
            kState.m_postId = -2;
            ReceivedOf(*pkData).clear();
            kTask.ClearNewArrival(kState);
        }
    }

    // --- messages on the own posts ---

    static RvReceivedMessageRecord ArrivedMessage(Task& kTask, RvPlayerData& kData, int32_t iMessageId, int32_t iPostId)
    {
        // Builds a placeholder: the arrival tells the ids but no text or sender. The fetched flag
        // 0 makes the next request for the page that holds it ask the server for the contents.
        RvReceivedMessageRecord kMessage;
        kMessage.m_messageId = iMessageId;
        kMessage.m_fetchedFlag = 0;
        kMessage.m_detailFlag = 0;
        kMessage.m_postId = iPostId;
        kMessage.m_receivedAt = kTask.GetTaskTime();
        if constexpr (TRADE) {
            auto& kOwn = OwnPostsOf(kData);
            auto kAt = kOwn.find(iPostId);
            // The article comes from the own post the message is about, or is 0 if that post is
            // not found.
            kMessage.m_article = kAt == kOwn.end() ? 0 : kAt->second.m_article;
        }
        return kMessage;
    }

    static void OnMessageArrived(Task& kTask, const RvTaskMessage* pkMessage, bool bMark)
    {
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkData)
            return;
        // +13 carries the post id first, +28 the message id first.
        const int32_t iPostId = bMark ? pkMessage->GetParam1() : pkMessage->GetParam2();
        const int32_t iMessageId = bMark ? pkMessage->GetParam2() : pkMessage->GetParam1();
        RvSearchPostState* pkState = nullptr;
        if constexpr (TRADE) {
            pkState = StateFor(kTask, iPostId);
            if (!pkState)
                return;
        } else {
            // Messages for a post that is no longer the player's own are dropped.
            if (OwnPostOf(*pkData).m_postId != iPostId)
                return;
            pkState = &kTask.m_akPostStates[B];
        }
        // A repeated arrival of the same message id replaces the entry and sets it back to
        // unfetched.
        ReceivedOf(*pkData)[iMessageId] = ArrivedMessage(kTask, *pkData, iMessageId, iPostId);
        if (bMark)
            kTask.MarkNewArrival(*pkState);
    }

    static void OnMessageHandled(Task& kTask, const RvTaskMessage* pkMessage)
    {
        const RvSearchAnswerResultMessage<KIND>* pkHandled =
            dynamic_cast<const RvSearchAnswerResultMessage<KIND>*>(pkMessage);
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkHandled || !pkData)
            return;
        // An answer to a post that is not the player's own changes nothing.
        if constexpr (TRADE) {
            if (!StateFor(kTask, pkHandled->m_entryId))
                return;
        } else {
            if (OwnPostOf(*pkData).m_postId != pkHandled->m_entryId)
                return;
        }
        const int32_t iKind = pkHandled->m_answer;
        // The trade boards know answer 1, the others 0 and 1. Further values are ignored before
        // the result is read.
        const bool bHandledKind = TRADE ? iKind == 1 : (iKind == 0 || iKind == 1);
        if (!bHandledKind)
            return;
        if (pkHandled->m_result == 0) {
            // An answered message is finished and leaves the list. After a failure it stays, so
            // the player can still see it.
            ReceivedOf(*pkData).erase(pkHandled->m_requestId);
        } else if constexpr (PARTY_BOARD) {
            kTask.Notice(iKind == 0 ? Notices().iHandled0Failed : Notices().iHandled1Failed, CATEGORY_FAILURE);
        }
    }

    // --- the received-message lists ---

    static void OnReceivedPageRequest(Task& kTask, const RvTaskMessage* pkMessage)
    {
        const RvReceivedPageRequestMessage* pkRequest = dynamic_cast<const RvReceivedPageRequestMessage*>(pkMessage);
        if (!pkRequest)
            return;
        // Without an own post there can be no messages. This is answered before Refused, so it
        // succeeds even while another request is open.
        if constexpr (TRADE) {
            if (kTask.TradeStatesOf(B).empty()) {
                kTask.Reply(RECEIVED_REPLY, 0, 0);
                return;
            }
        } else {
            if (kTask.m_akPostStates[B].m_postId < 0) {
                kTask.Reply(RECEIVED_REPLY, 0, 0);
                return;
            }
        }
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkData) {
            kTask.Reply(RECEIVED_REPLY, -1, 0);
            return;
        }
        if (kTask.Refused(*pkData, RECEIVED_REPLY))
            return;
        const float fNow = kTask.GetTaskTime();
        auto& kReceived = ReceivedOf(*pkData);
        int32_t iPage = pkRequest->m_page;
        // As with the board pages, one page past the last is allowed so that older messages can be
        // asked for; a negative page means the first.
        iPage = iPage < 0 ? 0 : std::min(iPage, PageCount(kReceived.size(), RECEIVED_PAGE_SIZE));
        const int32_t iFirst = iPage * RECEIVED_PAGE_SIZE;

        // The loop gathers what the decision below needs: iBefore is the key just ahead of the
        // page, iLast the key in the page's last place. For page 1 these are indexes 9 and 19.
        // iLast stays NEWEST if the page is not full.
        int32_t iBefore = Task::NEWEST;
        int32_t iLast = Task::NEWEST;
        // Starting at the present time makes an empty page count as fresh.
        float fOldest = fNow;
        bool bUnfetched = false;
        std::vector<int32_t> kStalePosts;
        int32_t i = 0;
        for (auto kIt = kReceived.begin(); kIt != kReceived.end(); ++kIt, ++i) {
            const RvReceivedMessageRecord& kMessage = kIt->second;
            if (i <= iFirst - 1)
                iBefore = kIt->first;
            if (i >= iFirst) {
                fOldest = std::min(fOldest, kMessage.m_receivedAt);
                bUnfetched = bUnfetched || kMessage.m_fetchedFlag == 0;
                if (kMessage.m_fetchedFlag == 0 || kMessage.m_receivedAt + ENTRY_LIFETIME < fNow)
                    kStalePosts.push_back(kMessage.m_postId);
            }
            if (i >= iFirst + RECEIVED_PAGE_SIZE - 1) {
                iLast = kIt->first;
                break;
            }
        }

        // Messages of several own posts are mixed in one list, but the server is asked per post.
        // So each post is judged separately, the ones in need are marked, and SendNextTradeFetch
        // works through them one after another.
        if constexpr (TRADE) {
            bool bMarked = false;
            for (auto& kEntry : kTask.TradeStatesOf(B)) {
                RvSearchPostState& kState = kEntry.second;
                const int32_t iOldest = kState.m_oldestFetched;
                bool bMark = false;
                // This post was not fetched yet, or its fetched messages end above the page's last
                // key. Older ones of it may then belong on this page, so its fetch goes on from
                // where it stopped.
                if (iOldest == Task::NEWEST || iOldest > iLast) {
                    kState.m_fetchStartKey = iOldest;
                    bMark = true;
                } else if (std::find(kStalePosts.begin(), kStalePosts.end(), kEntry.first) != kStalePosts.end()) {
                    kState.m_fetchStartKey = iBefore;
                    bMark = true;
                }
                if (bMark) {
                    kState.m_fetchPending = 1;
                    kState.m_secondValue = 0;
                    bMarked = true;
                }
            }
            if (!bMarked) {
                kTask.Reply(RECEIVED_REPLY, 0, iPage);
                return;
            }
            // Kept for the reply, which OnReceivedPage sends after the last marked post is done
            // and not after each one.
            kTask.m_iRequestedPage = iPage;
            if (!kTask.SendNextTradeFetch(B))
                kTask.Reply(RECEIVED_REPLY, 0, iPage);
        } else {
            const RvSearchPostState& kState = kTask.m_akPostStates[B];
            const int32_t iOldest = kState.m_oldestFetched;
            int32_t iStartKey;
            // Fetches on from the oldest fetched key when the page reaches beyond it. If the page
            // is not full, a key of 1 or more says that older messages may exist. With ids 50 to
            // 41 fetched, page 1 is empty and the fetch starts at 41; once an answer was short the
            // key is -1 and this no longer holds.
            if (iOldest == Task::NEWEST || iOldest > iLast || (iLast == Task::NEWEST && iOldest >= 1))
                iStartKey = iOldest;
            else if (bUnfetched || fOldest + ENTRY_LIFETIME < fNow)
                iStartKey = iBefore;
            else {
                kTask.Reply(RECEIVED_REPLY, 0, iPage);
                return;
            }
            pkData->m_searchRequestKind = RECEIVED_REQUEST_KIND + B;
            pkData->m_searchRequestTime = fNow;
            kTask.m_iRequestedPage = iPage;
            kTask.m_iStartKey = iStartKey;
            kTask.m_iLowerBound = 0;
            // The answer handler takes the post id from here. If the own post changes before the
            // answer comes, the comparison there rejects the old post's messages.
            kTask.m_iReceivedListTarget = OwnPostOf(*pkData).m_postId;
            kTask.Post(new RvSearchPageRequestMessage(BLOCK + 16, iStartKey, 0, kTask.m_iReceivedListTarget));
        }
    }

    // Sends the request for the first marked post and returns true, or returns false if none is
    // marked or the player data is missing; the caller then has to send the page reply. It does
    // not pass through Refused, so a chain of fetches runs without the 1 s pause.
    static bool SendNextTradeFetch(Task& kTask)
    {
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkData)
            return false;
        for (auto& kEntry : kTask.TradeStatesOf(B)) {
            RvSearchPostState& kState = kEntry.second;
            if (!kState.m_fetchPending)
                continue;
            pkData->m_searchRequestKind = RECEIVED_REQUEST_KIND + B;
            pkData->m_searchRequestTime = kTask.GetTaskTime();
            kTask.Post(
                new RvSearchPageRequestMessage(BLOCK + 16, kState.m_fetchStartKey, kState.m_secondValue, kEntry.first));
            // Cleared at sending time, so the next call moves on to another post.
            kState.m_fetchPending = 0;
            kTask.m_iReceivedListTarget = kEntry.first;
            return true;
        }
        return false;
    }

    static void OnReceivedPage(Task& kTask, const RvTaskMessage* pkMessage)
    {
        const RvSearchPageMessage<MESSAGE_KIND>* pkPage =
            dynamic_cast<const RvSearchPageMessage<MESSAGE_KIND>*>(pkMessage);
        if (!pkPage)
            return;
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkData) {
            kTask.Reply(RECEIVED_REPLY, -1, 0);
            return;
        }
        // Closed first, because SendNextTradeFetch below may open the next request and set the
        // kind again.
        pkData->m_searchRequestKind = -1;
        const float fNow = kTask.GetTaskTime();
        const int32_t iTarget = kTask.m_iReceivedListTarget;
        auto& kReceived = ReceivedOf(*pkData);
        if constexpr (TRADE) {
            if (pkPage->m_result != 0) {
                kTask.Reply(RECEIVED_REPLY, -1, 0);
                return;
            }
            // The post may have been deleted while the request was open. Its records are then
            // skipped, but the chain still goes on to the remaining posts.
            if (RvSearchPostState* pkState = StateFor(kTask, iTarget)) {
                pkState->m_fetchPending = 0;
                // Fetching a post's messages counts as having seen them, so its new-arrival mark
                // ends here.
                kTask.ClearNewArrival(*pkState);
                auto& kOwn = OwnPostsOf(*pkData);
                auto kAt = kOwn.find(iTarget);
                const uint32_t uiArticle = kAt == kOwn.end() ? 0 : kAt->second.m_article;
                for (const auto& kFrom : pkPage->m_records) {
                    RvReceivedMessageRecord kMessage = kFrom.second;
                    kMessage.m_messageId = kFrom.first;
                    kMessage.m_postId = iTarget;
                    kMessage.m_fetchedFlag = 1;
                    kMessage.m_detailFlag = 0;
                    kMessage.m_receivedAt = fNow;
                    kMessage.m_article = uiArticle;
                    kReceived[kFrom.first] = kMessage;
                    // Moves the oldest fetched key down. This needs NEWEST to compare above real
                    // message ids, so that the first fetched id replaces it.
                    pkState->m_oldestFetched = std::min(pkState->m_oldestFetched, kFrom.first);
                }
            }
            // The page reply waits until no marked post is left, so the client gets one reply per
            // page request.
            if (!kTask.SendNextTradeFetch(B))
                kTask.Reply(RECEIVED_REPLY, 0, ShownPage(kTask.m_iRequestedPage, kReceived.size(), RECEIVED_PAGE_SIZE));
        } else {
            RvSearchPostState& kState = kTask.m_akPostStates[B];
            if (iTarget != OwnPostOf(*pkData).m_postId || pkPage->m_result != 0) {
                kTask.Reply(RECEIVED_REPLY, -1, 0);
                return;
            }
            kTask.ClearNewArrival(kState);
            // A short answer means there are no older messages. The value -1 is set before the
            // loop, and the minimum taken there keeps it, since message ids are above it;
            // OnReceivedPageRequest then stops asking for more.
            if (pkPage->m_records.size() < static_cast<size_t>(RECEIVED_PAGE_SIZE))
                kState.m_oldestFetched = -1;
            for (const auto& kFrom : pkPage->m_records) {
                RvReceivedMessageRecord kMessage = kFrom.second;
                kMessage.m_messageId = kFrom.first;
                kMessage.m_postId = iTarget;
                kMessage.m_fetchedFlag = 1;
                kMessage.m_receivedAt = fNow;
                kMessage.m_detailFlag = 0;
                kReceived[kFrom.first] = kMessage;
                kState.m_oldestFetched = std::min(kState.m_oldestFetched, kFrom.first);
            }
            kTask.Reply(RECEIVED_REPLY, 0, ShownPage(kTask.m_iRequestedPage, kReceived.size(), RECEIVED_PAGE_SIZE));
        }
    }

    static void OnReceivedDetail(Task& kTask, const RvTaskMessage* pkMessage)
    {
        const RvSearchDetailMessage<MESSAGE_KIND>* pkDetail =
            dynamic_cast<const RvSearchDetailMessage<MESSAGE_KIND>*>(pkMessage);
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkDetail || !pkData)
            return;
        auto& kReceived = ReceivedOf(*pkData);
        // As with board posts, -10 removes the message, another failure changes nothing, and
        // details are stored for a message that is already in the list.
        if (pkDetail->m_result == -10) {
            kReceived.erase(pkDetail->m_entryId);
            return;
        }
        if (pkDetail->m_result != 0)
            return;
        auto kAt = kReceived.find(pkDetail->m_entryId);
        if (kAt == kReceived.end())
            return;
        RvReceivedMessageRecord& kMessage = kAt->second;
        const RvReceivedMessageRecord& kFrom = pkDetail->m_record;
        kMessage.m_detailFlag = 1;
        kMessage.m_receivedAt = kTask.GetTaskTime();
        kMessage.m_text = kFrom.m_text;
        kMessage.m_senderName = kFrom.m_senderName;
        std::copy(std::begin(kFrom.m_detailValues), std::end(kFrom.m_detailValues), kMessage.m_detailValues);
        kMessage.m_detailValueA = kFrom.m_detailValueA;
        kMessage.m_detailValueB = kFrom.m_detailValueB;
    }

    // --- the messages the player sent ---

    static void OnSentDraft(Task& kTask, const RvTaskMessage* pkMessage)
    {
        const RvSearchSendMessage* pkSend = dynamic_cast<const RvSearchSendMessage*>(pkMessage);
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkSend || !pkData)
            return;
        // Keeps the message under the id -1 until OnSendingResult brings its real one. It is
        // stored twice, as the latest sent message of the slot and in the board's sent list, and
        // later handlers have to update both.
        RvSentMessageRecord kSent;
        kSent.m_messageId = -1;
        kSent.m_text = pkSend->m_text;
        kSent.m_postId = pkSend->m_postId;
        if constexpr (TRADE) {
            Cache& kCache = CacheOf(*pkData);
            // The article is known if the post is still in the board cache; otherwise the field
            // keeps its initial value.
            auto kAt = kCache.find(pkSend->m_postId);
            if (kAt != kCache.end())
                kSent.m_article = kAt->second.m_article;
        }
        pkData->m_latestSent[SLOT] = kSent;
        SentOf(*pkData)[-1] = kSent;
    }

    static void OnSentList(Task& kTask, const RvTaskMessage* pkMessage)
    {
        const RvSearchOwnListMessage<MESSAGE_KIND>* pkList =
            dynamic_cast<const RvSearchOwnListMessage<MESSAGE_KIND>*>(pkMessage);
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkList || !pkData || pkList->m_result != 0)
            return;
        // Erased first, so that an empty list from the server leaves no latest message behind. The
        // first record of a filled list is taken as the latest.
        pkData->m_latestSent.erase(SLOT);
        auto& kSent = SentOf(*pkData);
        kSent.clear();
        if (!pkList->m_records.empty())
            pkData->m_latestSent[SLOT] = pkList->m_records.front();
        for (const RvSentMessageRecord& kMessage : pkList->m_records)
            kSent[kMessage.m_messageId] = kMessage;
    }

    static void OnSendingResult(Task& kTask, const RvTaskMessage* pkMessage)
    {
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkData)
            return;
        // After a failure the draft stays under -1 in both places, until the next draft overwrites
        // it or a new list replaces it.
        if (pkMessage->GetParam1() != 0) {
            kTask.Notice(Notices().iSendingFailed, CATEGORY_FAILURE);
            return;
        }
        const int32_t iMessageId = pkMessage->GetParam2();
        auto kLatest = pkData->m_latestSent.find(SLOT);
        if (kLatest != pkData->m_latestSent.end())
            kLatest->second.m_messageId = iMessageId;
        auto& kSent = SentOf(*pkData);
        auto kDraft = kSent.find(-1);
        if (kDraft != kSent.end()) {
            // Copied before the erase, because the iterator is invalid afterwards. The map key
            // cannot be changed in place, so the entry moves from -1 to its new id.
            RvSentMessageRecord kMessage = kDraft->second;
            kMessage.m_messageId = iMessageId;
            kSent.erase(kDraft);
            kSent[iMessageId] = kMessage;
        }
        kTask.Notice(Notices().iSent, CATEGORY_NOTICE);
    }

    // The id may belong to a sent or a received message, so both lists are searched. The notice
    // for a sent message depends on the reason and on the message having been in the sent list.
    static void OnMessageRemoved(Task& kTask, const RvTaskMessage* pkMessage)
    {
        const RvSearchRemovedMessage<MESSAGE_KIND>* pkRemoved =
            dynamic_cast<const RvSearchRemovedMessage<MESSAGE_KIND>*>(pkMessage);
        RvPlayerData* pkData = kTask.FindPlayerData();
        if (!pkRemoved || !pkData || pkRemoved->m_result != 0)
            return;
        const int32_t iMessageId = pkRemoved->m_entryId;
        const int32_t iReason = pkRemoved->m_flag;
        auto kLatest = pkData->m_latestSent.find(SLOT);
        if (kLatest != pkData->m_latestSent.end() && kLatest->second.m_messageId == iMessageId)
            pkData->m_latestSent.erase(kLatest);
        auto& kSent = SentOf(*pkData);
        if (kSent.erase(iMessageId) != 0 && (iReason == 1 || iReason == 2 || iReason == 4 || iReason == 5))
            kTask.Notice(Notices().iSentRemoved, CATEGORY_NOTICE);

        auto& kReceived = ReceivedOf(*pkData);
        auto kAt = kReceived.find(iMessageId);
        if (kAt == kReceived.end())
            return;
        // The entry is counted as fetched before the check, or it would itself keep the result
        // false although it is about to go. If nothing unfetched is left on the board, the
        // new-arrival mark is cleared.
        if (kAt->second.m_fetchedFlag == 0) {
            kAt->second.m_fetchedFlag = 1;
            bool bAllFetched = true;
            for (const auto& kMessage : kReceived)
                bAllFetched = bAllFetched && kMessage.second.m_fetchedFlag == 1;
            if (bAllFetched) {
                RvSearchPostState* pkState = nullptr;
                if constexpr (TRADE)
                    pkState = StateFor(kTask, kAt->second.m_postId);
                else
                    pkState = &kTask.m_akPostStates[B];
                if (pkState)
                    kTask.ClearNewArrival(*pkState);
            }
        }
        // Erased after the check, which still reads the post id through this iterator.
        kReceived.erase(kAt);
        if (TRADE && iReason == 4)
            kTask.Notice(Notices().iRemovedReason4, CATEGORY_NOTICE);
    }

    // One code of the board's block (537 + 30 × board + offset).
    static void OnBlock(Task& kTask, uint32_t uiOffset, const RvTaskMessage* pkMessage)
    {
        // Offsets without a case are ignored, among them 1 and 16, the page requests this handler
        // posts itself. Example: code 605 is 537 + 2 × 30 + 8, so board 2 and OnBoardPage.
        switch (uiOffset) {
        case 3:
            OnDraft(kTask, pkMessage);
            break;
        case 4:
            OnEdit(kTask, pkMessage);
            break;
        case 7:
            OnOwnPosts(kTask, pkMessage);
            break;
        case 8:
            OnBoardPage(kTask, pkMessage);
            break;
        case 9:
            OnPostDetail(kTask, pkMessage);
            break;
        case 10:
            OnRegistered(kTask, pkMessage);
            break;
        case 11:
            OnRenewed(kTask, pkMessage);
            break;
        case 12:
            OnPostDeleted(kTask, pkMessage);
            break;
        case 13:
            OnMessageArrived(kTask, pkMessage, true);
            break;
        case 14:
            OnMessageHandled(kTask, pkMessage);
            break;
        case 18:
            OnSentDraft(kTask, pkMessage);
            break;
        case 22:
            OnSentList(kTask, pkMessage);
            break;
        case 23:
            OnReceivedPage(kTask, pkMessage);
            break;
        case 24:
            OnReceivedDetail(kTask, pkMessage);
            break;
        case 25:
            OnSendingResult(kTask, pkMessage);
            break;
        case 27:
            OnMessageRemoved(kTask, pkMessage);
            break;
        case 28:
            // The trade boards ignore this form of arrival. For the others it stores the message
            // without setting the new-arrival mark.
            if constexpr (!TRADE)
                OnMessageArrived(kTask, pkMessage, false);
            break;
        default:
            break;
        }
    }
};

namespace {

// Calls f(handler) with the handler type of a board 0-5.
template <class F> void WithBoard(int iBoard, F&& f)
{
    // Turns a number known at run time into a type fixed at compile time. The callable is compiled
    // for all six types, so what it calls must be valid for each board; a number outside 0 to 5
    // calls nothing.
    switch (iBoard) {
    case 0:
        f(RvSearchBoardHandler<0>());
        break;
    case 1:
        f(RvSearchBoardHandler<1>());
        break;
    case 2:
        f(RvSearchBoardHandler<2>());
        break;
    case 3:
        f(RvSearchBoardHandler<3>());
        break;
    case 4:
        f(RvSearchBoardHandler<4>());
        break;
    case 5:
        f(RvSearchBoardHandler<5>());
        break;
    default:
        break;
    }
}

} // namespace

RvSearchListUpdateTask::RvSearchListUpdateTask()
    : m_iRequestedPage(0), m_iStartKey(0), m_iLowerBound(0), m_ucRefresh(0), m_iReceivedListTarget(-1)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    // A list time of -1 means that no page has arrived yet.
    for (BoardListState& kBoard : m_akBoards)
        kBoard = BoardListState{0, -1.0f};
}

RvSearchListUpdateTask::~RvSearchListUpdateTask()
{
    m_kBuyStates.clear();
    m_kSellStates.clear();
}

bool RvSearchListUpdateTask::Initialize()
{
    m_iReceivedListTarget = -1;
    m_kBuyStates.clear();
    m_kSellStates.clear();
    for (BoardListState& kBoard : m_akBoards)
        kBoard = BoardListState{0, -1.0f};
    // The fetch fields of these states are set by ResetState once a post id is known. Until then
    // the negative id makes received-page requests end before those fields are read.
    for (RvSearchPostState& kState : m_akPostStates) {
        kState.m_postId = -2;
        kState.m_newArrival = 0;
    }
    return true;
}

// Sends a code to its board's handler: first the server and draft codes in blocks of 30, then the
// client's two groups of page requests, which use every second code. It returns true in each case,
// also for null and for codes it does not handle.
bool RvSearchListUpdateTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode >= SEARCH_FIRST_CODE && uiCode <= SEARCH_LAST_CODE) {
        const uint32_t uiOffset = (uiCode - SEARCH_FIRST_CODE) % SEARCH_BLOCK_SIZE;
        // The lambda takes the handler by value and uses its type alone. With a reference
        // parameter decltype would name a reference type, and the static call would not compile.
        WithBoard(static_cast<int>((uiCode - SEARCH_FIRST_CODE) / SEARCH_BLOCK_SIZE),
                  [&](auto kHandler) { decltype(kHandler)::OnBlock(*this, uiOffset, pkMessage); });
    } else if (uiCode >= RV_BOARD_PAGE_REQUEST_FIRST && uiCode < RV_BOARD_PAGE_REQUEST_FIRST + 2 * BOARDS &&
               (uiCode - RV_BOARD_PAGE_REQUEST_FIRST) % 2 == 0) {
        WithBoard(static_cast<int>((uiCode - RV_BOARD_PAGE_REQUEST_FIRST) / 2),
                  [&](auto kHandler) { decltype(kHandler)::OnBoardPageRequest(*this, pkMessage); });
    } else if (uiCode >= RV_RECEIVED_PAGE_REQUEST_FIRST && uiCode < RV_RECEIVED_PAGE_REQUEST_FIRST + 2 * BOARDS &&
               (uiCode - RV_RECEIVED_PAGE_REQUEST_FIRST) % 2 == 0) {
        WithBoard(static_cast<int>((uiCode - RV_RECEIVED_PAGE_REQUEST_FIRST) / 2),
                  [&](auto kHandler) { decltype(kHandler)::OnReceivedPageRequest(*this, pkMessage); });
    }
    return true;
}

bool RvSearchListUpdateTask::SendNextTradeFetch(int iBoard)
{
    // Lets the handlers restart the chain by board number. The other boards have no chain and get
    // false, which stands for nothing sent.
    if (iBoard == BUY)
        return RvSearchBoardHandler<BUY>::SendNextTradeFetch(*this);
    if (iBoard == SELL)
        return RvSearchBoardHandler<SELL>::SendNextTradeFetch(*this);
    return false;
}

bool RvSearchListUpdateTask::AnyNewArrival() const
{
    // The single-post states and both trade maps share one announcement, so all of them are
    // searched.
    for (const RvSearchPostState& kState : m_akPostStates) {
        if (kState.m_newArrival)
            return true;
    }
    for (const TradeStates* pkStates : {&m_kBuyStates, &m_kSellStates}) {
        for (const auto& kState : *pkStates) {
            if (kState.second.m_newArrival)
                return true;
        }
    }
    return false;
}

void RvSearchListUpdateTask::MarkNewArrival(RvSearchPostState& kState)
{
    // Further messages on a post already marked post nothing. Marks are kept per post, so a first
    // message on another post announces the arrival again.
    if (kState.m_newArrival)
        return;
    Post(new RvTaskMessage(RV_NEW_ARRIVAL, 1, 0));
    kState.m_newArrival = 1;
}

void RvSearchListUpdateTask::ClearNewArrival(RvSearchPostState& kState)
{
    // Reset before the search, or this state would be found itself. If no mark is left the zero
    // message is posted, even when this state was not marked before.
    kState.m_newArrival = 0;
    if (!AnyNewArrival())
        Post(new RvTaskMessage(RV_NEW_ARRIVAL, 0, 0));
}

RvPlayerData* RvSearchListUpdateTask::FindPlayerData() const
{
    // Looked up anew on each call and not kept, and null if the access object is not found, so the
    // callers test the result.
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess(GetManager());
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

const char* RvSearchListUpdateTask::FindPlayerName() const
{
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess(GetManager());
    return pkPlayer ? pkPlayer->GetPlayerName() : nullptr;
}

void RvSearchListUpdateTask::Post(RvTaskMessage* pkMessage)
{
    // Takes over the message: with a manager it is passed on, without one it is deleted here, so
    // callers can pass a new object and forget it.
    if (RvTaskManager* pkManager = GetManager())
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

// The results used here are 0 for a page ready in the player data, -1 for a failure, -2 for a
// request too soon after the last and -3 for one while another is open.
void RvSearchListUpdateTask::Reply(uint32_t uiCode, int32_t iResult, int32_t iPage)
{
    Post(new RvPageReplyMessage(uiCode, iResult, iPage));
}

void RvSearchListUpdateTask::Notice(int32_t iMessageId, int32_t iCategory)
{
    // The notice tables use 0 for boards that have no text for an event, so this test lets the
    // handlers pass a table entry on unchecked.
    if (iMessageId != 0)
        RvCoomon::PostChatText(GetMessage(iMessageId), iCategory);
}

// Returns true after posting the refusal, so the caller simply stops. With a request sent at 100,
// one at 110 gets -3, while at 131 the first counts as lost, since 130 < 131, and the new one may
// go.
bool RvSearchListUpdateTask::Refused(RvPlayerData& kData, uint32_t uiReplyCode)
{
    // An answer that never came would hold every board back for good: after the wait the
    // request list task gives a request, it counts as lost.
    if (kData.m_searchRequestKind >= 0 && kData.m_searchRequestTime + LOST_REQUEST_WAIT < GetTaskTime())
        kData.m_searchRequestKind = -1;
    if (kData.m_searchRequestKind >= 0) {
        Reply(uiReplyCode, -3, 0);
        return true;
    }
    // The spacing also applies after a quick answer: a request sent at 100 and answered at 100.2
    // still blocks the next one until 101.
    if (kData.m_searchRequestTime + REQUEST_SPACING > GetTaskTime()) {
        Reply(uiReplyCode, -2, 0);
        return true;
    }
    return false;
}

namespace {

// The factory's creation function for this type; the message passed to it is not used.
RvTask* CreateSearchListUpdateTask(const RvTaskMessage*)
{
    return new RvSearchListUpdateTask;
}

} // namespace

void RegisterSearchListUpdateTask()
{
    RvTaskFactory::Register(RvSearchListUpdateTask::TYPE_ID, &CreateSearchListUpdateTask);
}
