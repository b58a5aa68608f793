#pragma once
// The records of the party board: the fixed-width lookup texts its tasks keep and copy to each other, the channel
// list, and what the tasks hand to the search window (299) and the entry window (300). Mode 0 is the invite board
// (server board kind 2), mode 1 the aspire board (kind 0), everywhere.

#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessage219.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int32_t PARTY_BOARD_INVITE = 0;
constexpr int32_t PARTY_BOARD_ASPIRE = 1;
constexpr size_t PARTY_BOARD_TEXT_BYTES = 192;
constexpr size_t PARTY_BOARD_COMMENT_BYTES = 768;
// Whose entry the detail task shows.
constexpr uint8_t PARTY_BOARD_OWN_ENTRY = 1;
constexpr uint8_t PARTY_BOARD_OTHER_ENTRY = 2;

// Copies pcText (null: empty) into the field of stFieldSize bytes: zero-filled, always NUL-terminated, cut before
// a UTF-8 sequence that would not fit whole.
void PartyBoardCopyText(char* pcField, size_t stFieldSize, const char* pcText);

// One NUL-terminated UTF-8 text in a zero-filled buffer of fixed size.
template <size_t N> struct PartyBoardText
{
    char m_text[N] = {};
    PartyBoardText() = default;
    explicit PartyBoardText(const char* pcText) { Set(pcText); }
    void Set(const char* pcText) { PartyBoardCopyText(m_text, N, pcText); }
    const char* Get() const { return m_text; }
};
using PartyBoardText200 = PartyBoardText<200>;
using PartyBoardText192 = PartyBoardText<PARTY_BOARD_TEXT_BYTES>;

// A channel of the game world: id, name and the two values the channel list carries.
using PartyBoardChannel = RvTaskMessage219::Entry;

// One row of the search window's list: the mark shown when 1, then poster, purpose and play style.
struct PartyBoardListRow
{
    uint8_t m_mark = 0;
    char m_columns[3][PARTY_BOARD_TEXT_BYTES] = {};
};

// What the entry task shows in the entry window's form.
struct PartyBoardForm
{
    int32_t m_mode = PARTY_BOARD_INVITE;
    int32_t m_reserved = 0;
    char m_name[PARTY_BOARD_TEXT_BYTES] = {};
    char m_channelName[PARTY_BOARD_TEXT_BYTES] = {};
    char m_zoneName[PARTY_BOARD_TEXT_BYTES] = {};
};

// What the entry window's form holds: item indexes of the two choice lists, the playing time (minutes in steps of
// 10) and the comment.
struct PartyBoardFormInput
{
    int32_t m_purposeIndex = 0;
    int32_t m_playStyleIndex = 0;
    int32_t m_startHour = 0;
    int32_t m_startMinute = 0;
    int32_t m_endHour = 0;
    int32_t m_endMinute = 0;
    char m_comment[PARTY_BOARD_COMMENT_BYTES] = {};
};

// 898: the running detail task shows another entry.
class RvPartyDetailMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 898;
    RvPartyDetailMessage(int32_t iEntryId, uint8_t ucMode, uint8_t ucOwnership)
        : RvTaskMessage(CODE), m_entryId(iEntryId), m_mode(ucMode), m_ownership(ucOwnership)
    {
    }
    int32_t m_entryId;
    uint8_t m_mode;
    uint8_t m_ownership;
};
