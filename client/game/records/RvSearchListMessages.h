#pragma once
// The task messages of the twelve search lists. Each list kind 0-11 owns a block of fifteen
// codes from its base code; the offset in the block names the operation, the same for every
// kind: +0 to +6 are requests (own state, page, detail, register, update, remove, answer),
// +7 to +14 what the server answers (own state, page, detail, register result, update result,
// removal, new message, answer result). A board's thirty codes hold its even kind's block,
// then its odd kind's.

#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvSearchRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

static constexpr int RV_SEARCH_KINDS = 12;
static constexpr int RV_SEARCH_BLOCK = 15;

// The first code of a kind's block; 0 for a kind outside 0-11.
constexpr uint32_t RvSearchBaseCode(int iKind)
{
    constexpr uint32_t auiBoardStart[6] = {567, 537, 627, 597, 687, 657};
    return iKind < 0 || iKind >= RV_SEARCH_KINDS ? 0 : auiBoardStart[iKind / 2] + RV_SEARCH_BLOCK * (iKind % 2);
}

constexpr uint32_t RvSearchCode(int iKind, int iOffset)
{
    return RvSearchBaseCode(iKind) + static_cast<uint32_t>(iOffset);
}

// The post or message record a kind's pages and details carry.
template <int Kind>
using RvSearchRecordOf = typename std::conditional<
    Kind % 2 == 1, RvReceivedMessageRecord,
    typename std::conditional<Kind <= 2, RvSearchListRecord,
                              typename std::conditional<Kind <= 6, RvRequestRecord, RvTradeSearchRecord>::type>::type>::
    type;

// Kinds 0, 2, 4 and 6 keep one own post; the others a list.
constexpr bool RvSearchHasOnePost(int iKind)
{
    return iKind == 0 || iKind == 2 || iKind == 4 || iKind == 6;
}

// Calls f(std::integral_constant<int, kind>) for a kind 0-11; false for any other kind.
template <class F, int... Ks> bool RvWithSearchKindOf(int iKind, F&& f, std::integer_sequence<int, Ks...>)
{
    return ((iKind == Ks ? (f(std::integral_constant<int, Ks>()), true) : false) || ...);
}
template <class F> bool RvWithSearchKind(int iKind, F&& f)
{
    return RvWithSearchKindOf(iKind, f, std::make_integer_sequence<int, RV_SEARCH_KINDS>());
}

// Descending by key: iteration gives the newest entries first.
template <class Record> using RvSearchNewestFirst = std::map<int32_t, Record, std::greater<int32_t>>;

// +7 for kinds 0, 2, 4 and 6: the result and the own post (post id -1 when there is none).
template <int Kind> class RvSearchOwnPostMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = RvSearchCode(Kind, 7);
    explicit RvSearchOwnPostMessage(int32_t iResult = 0) : RvTaskMessage(CODE), m_result(iResult)
    {
        m_record.m_postId = -1;
    }
    int32_t m_result;
    RvSearchRecordOf<Kind> m_record;
};

// +7 for the other kinds: the result and the own posts (8, 10) or the sent messages (odd).
template <int Kind> class RvSearchOwnListMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = RvSearchCode(Kind, 7);
    typedef typename std::conditional<Kind % 2 == 1, RvSentMessageRecord, RvTradeSearchRecord>::type Record;
    explicit RvSearchOwnListMessage(int32_t iResult = 0) : RvTaskMessage(CODE), m_result(iResult) {}
    int32_t m_result;
    std::vector<Record> m_records;
};

template <int Kind>
using RvSearchStateMessageOf = typename std::conditional<RvSearchHasOnePost(Kind), RvSearchOwnPostMessage<Kind>,
                                                         RvSearchOwnListMessage<Kind>>::type;

// +8: a page of the list, newest first; a repeated id keeps the later record.
template <int Kind> class RvSearchPageMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = RvSearchCode(Kind, 8);
    explicit RvSearchPageMessage(int32_t iResult = 0) : RvTaskMessage(CODE), m_result(iResult) {}
    int32_t m_result;
    int32_t m_firstValue = 0;
    int32_t m_trailingValue = -1; // negative: this page ends the list
    RvSearchNewestFirst<RvSearchRecordOf<Kind>> m_records;
};

// +9: one entry's detail (result -10: the entry no longer exists).
template <int Kind> class RvSearchDetailMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = RvSearchCode(Kind, 9);
    RvSearchDetailMessage(int32_t iEntryId = 0, int32_t iResult = 0)
        : RvTaskMessage(CODE), m_entryId(iEntryId), m_result(iResult)
    {
    }
    int32_t m_entryId;
    int32_t m_result;
    RvSearchRecordOf<Kind> m_record;
};

// +12: an entry removed; flag 1 asks for a notice.
template <int Kind> class RvSearchRemovedMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = RvSearchCode(Kind, 12);
    RvSearchRemovedMessage() : RvTaskMessage(CODE) {}
    int32_t m_entryId = 0;
    int32_t m_result = 0;
    int32_t m_flag = 0;
};

// +14: the result of an answer to a message.
template <int Kind> class RvSearchAnswerResultMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = RvSearchCode(Kind, 14);
    RvSearchAnswerResultMessage() : RvTaskMessage(CODE) {}
    int32_t m_entryId = 0;
    int32_t m_requestId = 0;
    int32_t m_answer = 0;
    int32_t m_result = 0;
};

// +7: the own state of each kind.
typedef RvSearchOwnPostMessage<0> RvTaskMessage574;
typedef RvSearchOwnListMessage<1> RvTaskMessage589;
typedef RvSearchOwnPostMessage<2> RvTaskMessage544;
typedef RvSearchOwnListMessage<3> RvTaskMessage559;
typedef RvSearchOwnPostMessage<4> RvTaskMessage634;
typedef RvSearchOwnListMessage<5> RvTaskMessage649;
typedef RvSearchOwnPostMessage<6> RvTaskMessage604;
typedef RvSearchOwnListMessage<7> RvTaskMessage619;
typedef RvSearchOwnListMessage<8> RvTaskMessage694;
typedef RvSearchOwnListMessage<9> RvTaskMessage709;
typedef RvSearchOwnListMessage<10> RvTaskMessage664;
typedef RvSearchOwnListMessage<11> RvTaskMessage679;
// +8: a page of each kind.
typedef RvSearchPageMessage<0> RvTaskMessage575;
typedef RvSearchPageMessage<1> RvTaskMessage590;
typedef RvSearchPageMessage<2> RvTaskMessage545;
typedef RvSearchPageMessage<3> RvTaskMessage560;
typedef RvSearchPageMessage<4> RvTaskMessage635;
typedef RvSearchPageMessage<5> RvTaskMessage650;
typedef RvSearchPageMessage<6> RvTaskMessage605;
typedef RvSearchPageMessage<7> RvTaskMessage620;
typedef RvSearchPageMessage<8> RvTaskMessage695;
typedef RvSearchPageMessage<9> RvTaskMessage710;
typedef RvSearchPageMessage<10> RvTaskMessage665;
typedef RvSearchPageMessage<11> RvTaskMessage680;
// +9: one entry's detail of each kind.
typedef RvSearchDetailMessage<0> RvTaskMessage576;
typedef RvSearchDetailMessage<1> RvTaskMessage591;
typedef RvSearchDetailMessage<2> RvTaskMessage546;
typedef RvSearchDetailMessage<3> RvTaskMessage561;
typedef RvSearchDetailMessage<4> RvTaskMessage636;
typedef RvSearchDetailMessage<5> RvTaskMessage651;
typedef RvSearchDetailMessage<6> RvTaskMessage606;
typedef RvSearchDetailMessage<7> RvTaskMessage621;
typedef RvSearchDetailMessage<8> RvTaskMessage696;
typedef RvSearchDetailMessage<9> RvTaskMessage711;
typedef RvSearchDetailMessage<10> RvTaskMessage666;
typedef RvSearchDetailMessage<11> RvTaskMessage681;
// +12: an entry removed, of each kind.
typedef RvSearchRemovedMessage<0> RvTaskMessage579;
typedef RvSearchRemovedMessage<1> RvTaskMessage594;
typedef RvSearchRemovedMessage<2> RvTaskMessage549;
typedef RvSearchRemovedMessage<3> RvTaskMessage564;
typedef RvSearchRemovedMessage<4> RvTaskMessage639;
typedef RvSearchRemovedMessage<5> RvTaskMessage654;
typedef RvSearchRemovedMessage<6> RvTaskMessage609;
typedef RvSearchRemovedMessage<7> RvTaskMessage624;
typedef RvSearchRemovedMessage<8> RvTaskMessage699;
typedef RvSearchRemovedMessage<9> RvTaskMessage714;
typedef RvSearchRemovedMessage<10> RvTaskMessage669;
typedef RvSearchRemovedMessage<11> RvTaskMessage684;
// +14: the result of an answer, of each kind.
typedef RvSearchAnswerResultMessage<0> RvTaskMessage581;
typedef RvSearchAnswerResultMessage<1> RvTaskMessage596;
typedef RvSearchAnswerResultMessage<2> RvTaskMessage551;
typedef RvSearchAnswerResultMessage<3> RvTaskMessage566;
typedef RvSearchAnswerResultMessage<4> RvTaskMessage641;
typedef RvSearchAnswerResultMessage<5> RvTaskMessage656;
typedef RvSearchAnswerResultMessage<6> RvTaskMessage611;
typedef RvSearchAnswerResultMessage<7> RvTaskMessage626;
typedef RvSearchAnswerResultMessage<8> RvTaskMessage701;
typedef RvSearchAnswerResultMessage<9> RvTaskMessage716;
typedef RvSearchAnswerResultMessage<10> RvTaskMessage671;
typedef RvSearchAnswerResultMessage<11> RvTaskMessage686;

// Requests. +0 (own state) carries nothing, +2 (detail) and +5 (remove) the entry id in
// param 1.

// +1: a page from a start entry id (0x7FFFFFFF: the newest); the filter travels as one byte,
// the second filter only for kinds 8 and 10.
class RvSearchPageRequestMessage : public RvTaskMessage
{
public:
    RvSearchPageRequestMessage(uint32_t uiCode, int32_t iStartId, int32_t iSecond, int32_t iFilter,
                               int32_t iFilter2 = 0)
        : RvTaskMessage(uiCode), m_startId(iStartId), m_second(iSecond), m_filter(iFilter), m_filter2(iFilter2)
    {
    }
    int32_t m_startId;
    int32_t m_second;
    int32_t m_filter; // the odd kinds: the post id
    int32_t m_filter2;
};

// +3 of the even kinds: the post to register, as a record of the kind.
template <class Record> class RvSearchRegisterMessage : public RvTaskMessage
{
public:
    RvSearchRegisterMessage(uint32_t uiCode, const Record& kRecord) : RvTaskMessage(uiCode), m_record(kRecord) {}
    Record m_record;
};

// +3 of the odd kinds: a message to a post.
class RvSearchSendMessage : public RvTaskMessage
{
public:
    RvSearchSendMessage(uint32_t uiCode, const std::string& kText, int32_t iPostId)
        : RvTaskMessage(uiCode), m_text(kText), m_postId(iPostId)
    {
    }
    std::string m_text;
    int32_t m_postId;
};

// +4 of kinds 4 and 6: the changed values of a clan post by change bit (1 value 1; 2 low and
// high value; 4 first detail value; 8 third and second detail values; 16 text; 32 short text;
// 64 value 2; kind 4 has no bits 32 and 64).
class RvClanPostUpdateMessage : public RvTaskMessage
{
public:
    explicit RvClanPostUpdateMessage(uint32_t uiCode) : RvTaskMessage(uiCode) {}
    int32_t m_postId = 0;
    uint8_t m_changeBits = 0;
    uint8_t m_value1 = 0;
    uint16_t m_lowValue = 0;
    uint16_t m_highValue = 0;
    uint8_t m_firstDetail = 0;
    uint8_t m_thirdDetail = 0;
    uint8_t m_secondDetail = 0;
    std::string m_text;
    std::string m_shortText;
    uint8_t m_value2 = 0;
};

// +4 of the other kinds: the changed values in group order. Kinds 0 and 2: bit 1 two bytes
// (values 0, 1), bit 2 two 16-bit values (2, 3), bit 4 the text. Kinds 8 and 10: bit 1 a
// 32-bit value (0), bit 2 a 16-bit and two 32-bit values (1-3), bit 4 the text. The odd
// kinds always send the text.
class RvSearchUpdateMessage : public RvTaskMessage
{
public:
    explicit RvSearchUpdateMessage(uint32_t uiCode) : RvTaskMessage(uiCode) {}
    int32_t m_postId = 0;
    uint8_t m_changeBits = 0;
    uint32_t m_values[4] = {};
    std::string m_text;
};

// +6: an answer to a message: three values (and for kind 6 a text).
class RvSearchAnswerMessage : public RvTaskMessage
{
public:
    RvSearchAnswerMessage(uint32_t uiCode, int32_t iValue1, int32_t iValue2, int32_t iValue3,
                          const std::string& kText = std::string())
        : RvTaskMessage(uiCode), m_values{iValue1, iValue2, iValue3}, m_text(kText)
    {
    }
    int32_t m_values[3];
    std::string m_text;
};

// The search-list task and the board windows. Codes in board order Party, PartyEntry, Clan,
// ClanEntry, Buy, Sell: board page requests 787-797 (odd), their replies 788-798 (even),
// received-list page requests 799-809 (odd), their replies 800-810 (even); 971 the
// new-arrival indicator (param 1: 1 an own post got an unseen message, 0 none left).
static constexpr uint32_t RV_BOARD_PAGE_REQUEST_FIRST = 787;
static constexpr uint32_t RV_RECEIVED_PAGE_REQUEST_FIRST = 799;
static constexpr uint32_t RV_NEW_ARRIVAL = 971;

// A board page asked for by a board window (negative page: the newest posts); the second
// filter only on the Buy and Sell boards.
class RvBoardPageRequestMessage : public RvTaskMessage
{
public:
    RvBoardPageRequestMessage(uint32_t uiCode, int32_t iPage, uint8_t ucFilter, int32_t iFilter2 = 0)
        : RvTaskMessage(uiCode), m_page(iPage), m_filter(ucFilter), m_filter2(iFilter2)
    {
    }
    int32_t m_page;
    uint8_t m_filter;
    int32_t m_filter2;
};

// A received-message page asked for by the received-list window.
class RvReceivedPageRequestMessage : public RvTaskMessage
{
public:
    RvReceivedPageRequestMessage(uint32_t uiCode, int32_t iPage) : RvTaskMessage(uiCode), m_page(iPage) {}
    int32_t m_page;
};

// The answer to either page request: 0 ready, -1 failed, -2 too soon, -3 busy.
class RvPageReplyMessage : public RvTaskMessage
{
public:
    RvPageReplyMessage(uint32_t uiCode, int32_t iResult, int32_t iPage)
        : RvTaskMessage(uiCode), m_result(iResult), m_page(iPage)
    {
    }
    int32_t m_result;
    int32_t m_page;
};
