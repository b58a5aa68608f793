#pragma once
// The task messages of mail and the shortcut pages (275, 437, 439), event scenes (395,
// 400-407), friends, player requests and the party (337-374), quest records (415-420), the
// clan (477-506) and the remaining notices (290-334, 436-441, 487-511, 785, 786). Messages
// whose payload is a row of plain values are RvValuesMessage rows; the others list their
// fields in payload order. Fields named only by their type are the consumer tasks' to read.

#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvSocialRecords.h"
#include "client/game/records/RvValuesMessage.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Mail and shortcut pages.

struct RvMailListRecord
{
    int32_t m_mailId = 0;
    int8_t m_value = 0;
    int32_t m_values[4] = {};
    std::string m_text1; // filled when the mail itself is read (439)
    std::string m_text2;
};

// 437: the mail list.
class RvTaskMessage437 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 437;
    RvTaskMessage437() : RvTaskMessage(CODE) {}
    int32_t m_result = 0;
    std::vector<RvMailListRecord> m_records;
};

// 439: one mail; with a non-zero result the byte is 0 and both texts empty.
class RvTaskMessage439 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 439;
    static constexpr int TEXT1_SIZE = 195;
    static constexpr int TEXT2_SIZE = 603;
    RvTaskMessage439() : RvTaskMessage(CODE) {}
    int32_t m_mailId = 0;
    int32_t m_result = 0;
    int8_t m_value = 0;
    std::string m_text1;
    std::string m_text2;
};

struct RvShortcutSlot
{
    int8_t m_kind = 0;
    int64_t m_value = 0;
};

static constexpr int RV_SHORTCUT_SLOTS = 16;

// 275: a shortcut page from the server; the slots are filled only when the result is 0.
class RvTaskMessage275 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 275;
    RvTaskMessage275() : RvTaskMessage(CODE) {}
    int8_t m_page = 0;
    uint8_t m_result = 0; // the low byte of the packet's result
    RvShortcutSlot m_slots[RV_SHORTCUT_SLOTS];
};

// 200: a shortcut page to save.
class RvTaskMessage200 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 200;
    explicit RvTaskMessage200(int8_t cPage = 0) : RvTaskMessage(CODE), m_page(cPage) {}
    int8_t m_page;
    RvShortcutSlot m_slots[RV_SHORTCUT_SLOTS];
};

// Event scenes.

// 400: an NPC talks (167), or the talk list of an event scene (489).
class RvTaskMessage400 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 400;
    RvTaskMessage400() : RvTaskMessage(CODE) {}
    int32_t m_unitId = 0;
    int32_t m_value = 0;
    int16_t m_short = 0;
    std::vector<int32_t> m_list;
};

// 401: a choice with its pairs in packet order.
class RvTaskMessage401 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 401;
    RvTaskMessage401() : RvTaskMessage(CODE) {}
    int32_t m_unitId = 0;
    int32_t m_value = 0;
    std::vector<std::pair<int32_t, int32_t>> m_pairs;
};

// 403: unit id, action and value.
typedef RvValuesMessage<403, int32_t, int32_t, int32_t> RvTaskMessage403;

// 404: a 256-bit flag set.
class RvTaskMessage404 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 404;
    static constexpr int SIZE = 32;
    RvTaskMessage404() : RvTaskMessage(CODE) {}
    uint8_t m_flags[SIZE] = {};
};

typedef RvValuesMessage<407, int32_t, float, float> RvTaskMessage407;

// 395: an answer of the event scene: kind 392 becomes packet 392 (unit id, value), every
// other kind packet 183 (value).
class RvEventReplyMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 395;
    RvEventReplyMessage(int32_t iKind, int32_t iValue, int32_t iUnitId = -1)
        : RvTaskMessage(CODE), m_kind(iKind), m_value(iValue), m_unitId(iUnitId)
    {
    }
    int32_t m_kind;
    int32_t m_value;
    int32_t m_unitId;
};

// Friends, player requests and the party.

// 340: the own friend card and its two flags.
class RvTaskMessage340 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 340;
    RvTaskMessage340() : RvTaskMessage(CODE) {}
    RvFriendRecord m_record;
    uint8_t m_flags[2] = {};
};

// 341: a friend added or replaced, with the total count byte (0 from packet 197).
class RvTaskMessage341 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 341;
    RvTaskMessage341() : RvTaskMessage(CODE) {}
    int8_t m_count = 0;
    RvFriendRecord m_record;
};

// 342: a name and a result.
class RvTaskMessage342 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 342;
    RvTaskMessage342() : RvTaskMessage(CODE) {}
    std::string m_name;
    int32_t m_value = 0;
};

// A message of one name (343, 362).
template <uint32_t Code> class RvNameMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = Code;
    RvNameMessage() : RvTaskMessage(CODE) {}
    std::string m_name;
};
typedef RvNameMessage<343> RvTaskMessage343;
typedef RvNameMessage<362> RvTaskMessage362;

// 345: a friend's changed details; the record holds the friend id and the members the mask
// names (bit 0 state, 1 zone id, 2 world id, 3 comment, 4 the values).
class RvTaskMessage345 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 345;
    RvTaskMessage345() : RvTaskMessage(CODE) {}
    uint8_t m_mask = 0;
    RvFriendRecord m_record;
};

// A name and a result value (358, 359, 360).
template <uint32_t Code, class Value> class RvNameValueMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = Code;
    RvNameValueMessage() : RvTaskMessage(CODE) {}
    std::string m_name;
    Value m_value = 0;
};
typedef RvNameValueMessage<358, uint16_t> RvTaskMessage358;
typedef RvNameValueMessage<359, uint32_t> RvTaskMessage359;
typedef RvNameValueMessage<360, uint16_t> RvTaskMessage360;

// 361: a party member.
class RvTaskMessage361 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 361;
    RvTaskMessage361() : RvTaskMessage(CODE) {}
    RvPartyMemberRecord m_record;
};

// 371: a party member's status.
class RvTaskMessage371 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 371;
    RvTaskMessage371() : RvTaskMessage(CODE) {}
    int32_t m_unitId = 0;
    int8_t m_value = 0;
    int16_t m_hp = 0;
    int16_t m_maxHp = 0;
    int16_t m_mp = 0;
    int16_t m_maxMp = 0;
    RvPartyStatusMap m_statusEffects;
};

// 372: member unit id, partner unit id, partner devil id, partner maximum HP and HP.
typedef RvValuesMessage<372, int32_t, int32_t, uint32_t, uint16_t, uint16_t> RvTaskMessage372;
// 374: member unit id and the five partner values.
typedef RvValuesMessage<374, int32_t, uint8_t, uint8_t, uint8_t, uint8_t, int8_t> RvTaskMessage374;

// 337: the answer to a player's request: the name and a result.
class RvTaskMessage337 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 337;
    RvTaskMessage337(const char* pcName, int32_t iValue)
        : RvTaskMessage(CODE), m_name(pcName ? pcName : ""), m_value(iValue)
    {
    }
    std::string m_name;
    int32_t m_value;
};

// 348: a clan request's answer: the name and the request id.
class RvTaskMessage348 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 348;
    RvTaskMessage348(const char* pcName, int32_t iRequestId)
        : RvTaskMessage(CODE), m_name(pcName ? pcName : ""), m_requestId(iRequestId)
    {
    }
    std::string m_name;
    int32_t m_requestId;
};

// 339: the own profile change: change bits (0 status, 1 comment, 2 the option bytes), the
// status, the comment and the two option bytes.
class RvProfileUpdateMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 339;
    RvProfileUpdateMessage(uint8_t ucChangeBits = 0, uint8_t ucStatus = 255, const char* pcComment = "",
                           uint8_t ucOption1 = 0, uint8_t ucOption2 = 0)
        : RvTaskMessage(CODE), m_changeBits(ucChangeBits), m_status(ucStatus), m_comment(pcComment ? pcComment : ""),
          m_option1(ucOption1), m_option2(ucOption2)
    {
    }
    uint8_t m_changeBits;
    uint8_t m_status;
    std::string m_comment;
    uint8_t m_option1;
    uint8_t m_option2;
};

// Quest records.

struct RvQuestRecord
{
    int16_t m_id = 0;
    int8_t m_value = 0;
    int32_t m_values[8] = {};
    // Filled from the game data by the player information.
    int32_t m_dataValues[2] = {};
};

class RvTaskMessage415 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 415;
    RvTaskMessage415() : RvTaskMessage(CODE) {}
    std::vector<RvQuestRecord> m_records;
};

// 416: a quest text, at most 127 bytes.
class RvTaskMessage416 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 416;
    static constexpr int SIZE = 128;
    RvTaskMessage416() : RvTaskMessage(CODE) {}
    char m_text[SIZE] = {};
};

class RvTaskMessage418 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 418;
    RvTaskMessage418() : RvTaskMessage(CODE) {}
    int16_t m_id = 0;
    int32_t m_values[8] = {};
};

// 419 (add) and 420 (remove): quest ids of the own player's id set.
template <uint32_t Code> class RvQuestIdsMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = Code;
    RvQuestIdsMessage() : RvTaskMessage(CODE) {}
    std::set<int16_t> m_ids;
};
typedef RvQuestIdsMessage<419> RvTaskMessage419;
typedef RvQuestIdsMessage<420> RvTaskMessage420;

// The clan.

class RvTaskMessage492 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 492;
    RvTaskMessage492() : RvTaskMessage(CODE) {}
    int32_t m_value1 = 0;
    std::string m_text1;
    std::string m_text2;
    int32_t m_value2 = 0;
};

// 493: a member joined.
class RvTaskMessage493 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 493;
    RvTaskMessage493() : RvTaskMessage(CODE) {}
    int32_t m_clanId = 0;
    RvClanMemberRecord m_record;
};

typedef RvValuesMessage<500, int32_t, int8_t, int32_t> RvTaskMessage500;

// 504: the clan's information.
class RvTaskMessage504 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 504;
    static constexpr int DATA_SIZE = 32;
    RvTaskMessage504() : RvTaskMessage(CODE) {}
    int32_t m_clanId = 0;
    uint32_t m_memberCount = 0;
    std::string m_clanName;
    std::vector<int32_t> m_memberIds;
    int8_t m_emblemLevel = 0;
    uint8_t m_emblemPart1[4] = {};
    uint8_t m_emblemPart2[4] = {};
    uint8_t m_emblemBits[DATA_SIZE] = {};
};

// 505: member details.
class RvTaskMessage505 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 505;
    RvTaskMessage505() : RvTaskMessage(CODE) {}
    int32_t m_clanId = 0;
    std::vector<RvClanMemberRecord> m_records;
};

// 506: a member's changed fields (mask bits 1 state, 2 zone id, 4 world id, 8 comment, 16
// the second value, 32 the first).
class RvTaskMessage506 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 506;
    RvTaskMessage506() : RvTaskMessage(CODE) {}
    int32_t m_clanId = 0;
    int32_t m_memberId = 0;
    uint8_t m_mask = 0;
    RvClanMemberRecord m_record;
};

// 477: a clan offer accepted: two offer values, a value sent as a byte and the own name.
class RvTaskMessage477 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 477;
    RvTaskMessage477(int32_t iValue1, int32_t iValue2, int32_t iValue3, const char* pcName)
        : RvTaskMessage(CODE), m_value1(iValue1), m_value2(iValue2), m_value3(iValue3), m_name(pcName ? pcName : "")
    {
    }
    int32_t m_value1;
    int32_t m_value2;
    int32_t m_value3;
    std::string m_name;
};

// 483: a clan chat line: the clan id and the text.
class RvTaskMessage483 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 483;
    RvTaskMessage483(int32_t iValue, const char* pcText)
        : RvTaskMessage(CODE), m_value(iValue), m_text(pcText ? pcText : "")
    {
    }
    int32_t m_value;
    std::string m_text;
};

// 485: the clan members whose details are asked for (at most 127 go out).
class RvTaskMessage485 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 485;
    static constexpr size_t MAX_IDS = 127;
    explicit RvTaskMessage485(int32_t iClanId = 0) : RvTaskMessage(CODE), m_clanId(iClanId) {}
    int32_t m_clanId;
    std::vector<int32_t> m_memberIds;
};

// 486: a change of the clan's information by mask (bit 1 the value, bit 2 the text, bit 4
// the two flags).
class RvTaskMessage486 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 486;
    RvTaskMessage486() : RvTaskMessage(CODE) {}
    int32_t m_value = 0;
    uint8_t m_mask = 0;
    uint8_t m_byte = 0;
    std::string m_text;
    uint8_t m_flag1 = 0;
    uint8_t m_flag2 = 0;
};

// 299: a value, a byte and a text (packet 342).
class RvTaskMessage299 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 299;
    RvTaskMessage299(int32_t iValue, uint8_t ucByte, const char* pcText)
        : RvTaskMessage(CODE), m_value(iValue), m_byte(ucByte), m_text(pcText ? pcText : "")
    {
    }
    int32_t m_value;
    uint8_t m_byte;
    std::string m_text;
};

// The remaining notices.

// A clan emblem: part 1 in bytes 0-3, part 2 in bytes 4-7.
static constexpr int RV_EMBLEM_SIZE = 8;

// 436: the name typed in the post window.
class RvTaskMessage436 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 436;
    explicit RvTaskMessage436(const char* pcText) : RvTaskMessage(CODE), m_text(pcText ? pcText : "") {}
    const std::string& GetText() const { return m_text; }
    std::string m_text;
};

// 441: the answer about a name; the last three values are -1 when the result is not 0.
class RvTaskMessage441 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 441;
    static constexpr int NAME_SIZE = 32;
    RvTaskMessage441() : RvTaskMessage(CODE) {}
    std::string m_name;
    int32_t m_result = 0;
    int32_t m_value1 = -1;
    int32_t m_value2 = -1;
    int8_t m_value3 = -1;
};

// 487: a clan's emblem to set.
class RvTaskMessage487 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 487;
    explicit RvTaskMessage487(int32_t iClanId = 0) : RvTaskMessage(CODE), m_clanId(iClanId) {}
    int32_t m_clanId;
    uint8_t m_emblem[RV_EMBLEM_SIZE] = {};
};

// 509: a unit's clan emblem.
class RvTaskMessage509 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 509;
    RvTaskMessage509() : RvTaskMessage(CODE) {}
    int32_t m_unitId = 0;
    uint8_t m_emblem[RV_EMBLEM_SIZE] = {};
};

// 511: a change of the own clan's bit set, emblem and clan byte, by flags (2 bits, 4 emblem,
// 8 clan byte).
class RvTaskMessage511 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 511;
    RvTaskMessage511() : RvTaskMessage(CODE) {}
    int32_t m_clanId = 0;
    int8_t m_flags = 0;
    std::vector<uint8_t> m_setBits;
    std::vector<uint8_t> m_clearBits;
    uint8_t m_emblem[RV_EMBLEM_SIZE] = {};
    uint8_t m_clanByte = 255; // 255 until read
};

struct RvSlotDetail
{
    uint16_t m_slot = 0;
    int16_t m_enchantIds[2] = {};
    uint8_t m_values[5] = {};
};

// 290: the details of a unit's equipment slots, slot order.
class RvTaskMessage290 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 290;
    RvTaskMessage290() : RvTaskMessage(CODE) {}
    int32_t m_unitId = 0;
    uint16_t m_slotMask = 0;
    std::vector<RvSlotDetail> m_details;
};

// 291: unit id, equipment slot, item id (-1 removes) and the two enchant ids.
typedef RvValuesMessage<291, int32_t, uint8_t, uint32_t, int16_t, int16_t> RvTaskMessage291;
typedef RvValuesMessage<293, uint32_t, int32_t, uint32_t, uint32_t> RvTaskMessage293;
// 309: unit id, kind and value.
typedef RvValuesMessage<309, int32_t, int8_t, uint32_t> RvTaskMessage309;

struct RvPrizeEntry
{
    int32_t m_key = 0;
    std::string m_text;
    int8_t m_value1 = 0;
    int32_t m_value2 = 0;
    bool m_flag = false;
    int8_t m_value3 = 0;
    uint32_t m_value4 = 0;
};

// 334: the prize list of a shop by key.
class RvTaskMessage334 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 334;
    static constexpr int TEXT_SIZE = 192;
    RvTaskMessage334() : RvTaskMessage(CODE) {}
    int32_t m_value = 0;
    std::map<int32_t, RvPrizeEntry> m_entries;
};

// 412: a screen quake request.
class RvTaskMessage412 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 412;
    RvTaskMessage412() : RvTaskMessage(CODE) {}
    uint8_t m_result = 0;
    std::vector<int32_t> m_values;
};

// 785: an exchange of a ticket object (id never 0) by its index in the exchange list.
class RvTaskMessage785 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 785;
    RvTaskMessage785(int64_t llObjectId, uint8_t ucIndex)
        : RvTaskMessage(CODE), m_objectId(llObjectId), m_index(ucIndex)
    {
    }
    int64_t m_objectId;
    uint8_t m_index;
};

typedef RvValuesMessage<786, int64_t, int8_t, int32_t> RvTaskMessage786;
