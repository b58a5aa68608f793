#pragma once
// The search list task ("SearchListUpdate", type 187) keeps the client's copy of the six
// search boards (Party, PartyEntry, Clan, ClanEntry, Buy, Sell) in the own player data in
// step with the server. Board and mail windows ask it for pages (787-798, 799-810); it
// answers from the cache while the cached page is fresh, or sends one request and answers
// when the page came. It also applies the server's events about the own posts, the messages
// received on them and the messages the player sent, shows their notices in the chat and
// drives the new-arrival indicator (971). All its work happens in its message handler.
//
// One search-list request is outstanding at a time for all boards together, and requests are
// at least a second apart; one unanswered for 30 s counts as lost. A board's cache is dropped
// when its filter changes or after 600 s.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <map>

class RvPlayerData;
class RvTaskMessage;

// The state of one own post: its id (-2 none, -1 draft), the oldest message id fetched
// (2147483647 nothing yet, -1 everything), the fetch of the trade boards and the new-arrival
// flag.
struct RvSearchPostState
{
    int32_t m_postId = -2;
    int32_t m_oldestFetched = 2147483647;
    uint8_t m_fetchPending = 0;
    int32_t m_fetchStartKey = 0;
    int32_t m_secondValue = 0;
    uint8_t m_newArrival = 0;
};

class RvSearchListUpdateTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_SEARCH_LIST_UPDATE;
    static constexpr const char* TASK_NAME = "SearchListUpdate";
    static constexpr int32_t RUN_ORDER = 18;
    static constexpr int32_t NEWEST = 2147483647;

    // Board order of the task's tables and of the interface codes.
    enum Board
    {
        PARTY = 0,
        PARTY_ENTRY = 1,
        CLAN = 2,
        CLAN_ENTRY = 3,
        BUY = 4,
        SELL = 5,
        BOARDS = 6,
    };

    struct BoardListState
    {
        int32_t m_newestPostId;
        float m_listTime;
    };

    typedef std::map<int32_t, RvSearchPostState> TradeStates;

    RvSearchListUpdateTask();
    ~RvSearchListUpdateTask() override;

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The next marked post of a trade board gets its received-list request; false when none
    // is marked.
    bool SendNextTradeFetch(int iBoard);
    // Sets a post's new-arrival flag; the indicator goes on (971 with 1) when it was clear.
    void MarkNewArrival(RvSearchPostState& kState);
    // Clears it; the indicator goes off (971 with 0) when no post keeps its flag.
    void ClearNewArrival(RvSearchPostState& kState);

    const BoardListState& GetBoardListState(int iBoard) const { return m_akBoards[iBoard]; }
    // The own post state of Party to ClanEntry.
    const RvSearchPostState& GetPostState(int iBoard) const { return m_akPostStates[iBoard]; }
    // The post states of Buy or Sell.
    const TradeStates& GetTradeStates(int iBoard) const { return iBoard == BUY ? m_kBuyStates : m_kSellStates; }
    int32_t GetReceivedListTarget() const { return m_iReceivedListTarget; }

private:
    template <int B> friend struct RvSearchBoardHandler;

    RvPlayerData* FindPlayerData() const;
    const char* FindPlayerName() const;
    void Post(RvTaskMessage* pkMessage);
    void Reply(uint32_t uiCode, int32_t iResult, int32_t iPage);
    void Notice(int32_t iMessageId, int32_t iCategory);
    // The refusals of a page request, replied; true when refused.
    bool Refused(RvPlayerData& kData, uint32_t uiReplyCode);
    TradeStates& TradeStatesOf(int iBoard) { return iBoard == BUY ? m_kBuyStates : m_kSellStates; }
    bool AnyNewArrival() const;

    int32_t m_iRequestedPage;
    int32_t m_iStartKey;
    int32_t m_iLowerBound;
    uint8_t m_ucRefresh;
    BoardListState m_akBoards[BOARDS];
    int32_t m_iReceivedListTarget;
    RvSearchPostState m_akPostStates[4];
    TradeStates m_kBuyStates;
    TradeStates m_kSellStates;
};

// Registers the task with the task factory, for the game process manager's default start.
void RegisterSearchListUpdateTask();
