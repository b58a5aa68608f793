#pragma once
// The posts and messages of the six search boards, as the board pages, details and own-post
// lists carry them. Every number starts at 0 and every text empty; the records copy field by
// field.
//
// The server's twelve list kinds pair up into the boards: an even kind lists the posts and the
// odd kind after it the messages sent to posts. The board slot of a kind is kind / 2.

#include <cstdint>
#include <string>

// A post of the Party and PartyEntry boards (kinds 2 and 0).
struct RvSearchListRecord
{
    int32_t m_postId = 0;
    uint8_t m_firstChoice = 0;
    uint8_t m_secondChoice = 0;
    uint8_t m_detailFlag = 0;
    uint16_t m_timeFrom = 0; // minutes of the day
    uint16_t m_timeTo = 0;
    std::string m_posterName;
    uint8_t m_detailValues[5] = {};
    std::string m_text;
    uint32_t m_detailValueA = 0;
    uint32_t m_detailValueB = 0;
    int8_t m_partyValue = 0;
    uint32_t m_spare = 0;
    float m_receivedAt = 0.0f; // task seconds; -1.0 = fetch again
    uint8_t m_endOfList = 0;
};

// A post of the Clan and ClanEntry boards (kinds 6 and 4).
struct RvRequestRecord
{
    int32_t m_postId = 0;
    uint8_t m_value1 = 0;
    std::string m_clanName;
    int32_t m_memberCount = 0;
    std::string m_shortText;
    uint8_t m_detailFlag = 0;
    uint8_t m_spare[3] = {};
    uint8_t m_detailValues[3] = {};
    std::string m_text;
    uint8_t m_value2 = 0;
    uint16_t m_lowValue = 0;
    uint16_t m_highValue = 0;
    float m_remainingTime = 0.0f;
    std::string m_posterName;
    uint8_t m_posterValues[5] = {};
    uint32_t m_draftValue = 0;
    float m_receivedAt = 0.0f;
    uint8_t m_endOfList = 0;
};

// A post of the Buy and Sell boards (kinds 10 and 8).
struct RvTradeSearchRecord
{
    int32_t m_postId = 0;
    uint8_t m_value1 = 0;
    uint8_t m_value2 = 0;
    uint32_t m_article = 0;
    std::string m_posterName;
    uint8_t m_value3 = 0;
    uint8_t m_value4 = 0;
    uint8_t m_detailFlag = 0;
    int16_t m_value5 = 0;
    int16_t m_value6 = 0;
    uint8_t m_detailValues[5] = {};
    uint32_t m_value7 = 0;
    int8_t m_value8 = 0;
    uint8_t m_seconds = 0; // whole seconds, rounded up from the server's milliseconds
    uint16_t m_value9 = 0;
    uint32_t m_value10 = 0;
    uint32_t m_value11 = 0;
    std::string m_text;
    uint8_t m_detailValues2[5] = {};
    uint32_t m_registeredAt = 0;
    int32_t m_draftFlag = 0;
    float m_receivedAt = 0.0f;
    uint8_t m_endOfList = 0;
};

// A message another player sent to one of the own posts (the odd kinds' pages and details).
struct RvReceivedMessageRecord
{
    int32_t m_messageId = 0;
    uint8_t m_fetchedFlag = 0;
    std::string m_senderName;
    int8_t m_value1 = 0;
    int32_t m_value2 = 0;
    uint8_t m_detailFlag = 0;
    std::string m_text;
    uint8_t m_detailValues[4] = {};
    uint32_t m_detailValueA = 0;
    uint32_t m_detailValueB = 0;
    int32_t m_postId = 0;
    float m_receivedAt = 0.0f;
    uint32_t m_article = 0;
};

// A message the player sent to another player's post (the odd kinds' own-state lists).
struct RvSentMessageRecord
{
    int32_t m_messageId = 0;
    std::string m_text;
    int32_t m_postId = 0;
    std::string m_name;
    uint8_t m_value1 = 0;
    uint32_t m_article = 0;
    std::string m_secondName;
};

// The names the list protocol gives these records.
using RvSearchEntryRecord = RvTradeSearchRecord;
using RvSearchRequestRecord = RvReceivedMessageRecord;
using RvListStateRecord = RvSentMessageRecord;
