#pragma once
// The task messages of item lists, direct trade, shops, chests, devil storage and the bank:
// the requests of the item, trade, shop, chest, devil and bank tasks, and the server's answers.
// Fields named only by their type are carried unchanged between the packets and the tasks.

#include "client/app/RvTaskMessage.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvUnitData.h"
#include "client/game/records/RvValuesMessage.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KvUnPacker;

// The 64-bit value of two 32-bit halves, low word first.
inline int64_t RvJoinHalves(int32_t iLow, int32_t iHigh)
{
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(iHigh)) << 32) |
                                static_cast<uint32_t>(iLow));
}

// 188: move an item (by serial) from one container box to a slot of another (kind 0 the bag,
// 2 a storage box). The constructor takes nine 32-bit values, 64-bit ones as two halves.
class RvTaskMessage188 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 188;
    RvTaskMessage188(int32_t iSourceKind, int32_t iSourceBoxLow, int32_t iSourceBoxHigh, int32_t iSerialLow,
                     int32_t iSerialHigh, int32_t iTargetKind, int32_t iTargetBoxLow, int32_t iTargetBoxHigh,
                     int32_t iTargetSlot)
        : RvTaskMessage(CODE), m_sourceKind(static_cast<uint8_t>(iSourceKind)),
          m_sourceBox(RvJoinHalves(iSourceBoxLow, iSourceBoxHigh)), m_serial(RvJoinHalves(iSerialLow, iSerialHigh)),
          m_targetKind(static_cast<uint8_t>(iTargetKind)), m_targetBox(RvJoinHalves(iTargetBoxLow, iTargetBoxHigh)),
          m_targetSlot(static_cast<uint16_t>(iTargetSlot))
    {
    }
    uint8_t m_sourceKind;
    int64_t m_sourceBox;
    int64_t m_serial;
    uint8_t m_targetKind;
    int64_t m_targetBox;
    uint16_t m_targetSlot;
};

// 189: discard an item by serial.
class RvTaskMessage189 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 189;
    RvTaskMessage189(int32_t iSerialLow, int32_t iSerialHigh)
        : RvTaskMessage(CODE), m_serial(RvJoinHalves(iSerialLow, iSerialHigh))
    {
    }
    int64_t m_serial;
};

// 263: an item list, whole (update flag 0) or as slot changes (1), of list kind 0 (the
// inventory) or 2 (a bank page); the records by slot. An emptied slot has object id 0 or less.
class RvTaskMessage263 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 263;
    explicit RvTaskMessage263(int32_t iUpdateFlag) : RvTaskMessage(CODE), m_updateFlag(iUpdateFlag) {}
    int32_t m_updateFlag;
    int8_t m_listKind = 0;
    int64_t m_listPage = 0;
    int32_t m_result = 0;
    uint16_t m_countValue = 0;
    std::map<int32_t, RvItemRecord> m_items;
};

typedef RvValuesMessage<264, int32_t, int32_t> RvTaskMessage264;

// 265: the fifteen values of packet 124, in order.
class RvTaskMessage265 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 265;
    static constexpr int VALUE_COUNT = 15;
    RvTaskMessage265() : RvTaskMessage(CODE) {}
    std::vector<int64_t> m_values;
};

// Trade: 381 offers an item (object id) with a value; 388 the other party's offer.
typedef RvValuesMessage<381, int64_t, int32_t> RvTaskMessage381;
typedef RvValuesMessage<388, int32_t, int64_t, int32_t, uint32_t> RvTaskMessage388;

// 389: the other party's item as shown, the value in the record's slot, and a value.
class RvTaskMessage389 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 389;
    RvTaskMessage389() : RvTaskMessage(CODE) {}
    int32_t m_value = 0;
    RvItemRecord m_item;
    uint32_t m_value2 = 0;
};

// Chests. 192: own unit id, chest unit id, slot (0-7, or 255 for all), a byte.
typedef RvValuesMessage<192, int32_t, int32_t, int8_t, int8_t> RvTaskMessage192;

// 266: a chest's contents by slot (item id and count), with the float kept beside them.
class RvTaskMessage266 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 266;
    RvTaskMessage266() : RvTaskMessage(CODE) {}
    int32_t m_openerId = 0;
    int32_t m_chestId = 0;
    float m_value = 0.0f;
    std::map<int32_t, RvItemRecord> m_contents;
};

// 267: items taken from a chest (result 0): slot -> value.
class RvTaskMessage267 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 267;
    RvTaskMessage267() : RvTaskMessage(CODE) {}
    int32_t m_takerId = 0;
    int32_t m_chestId = 0;
    int8_t m_result = 0;
    std::map<int8_t, int8_t> m_taken;
};

// 269 and 270: chest open answers: unit id, chest unit id, result.
typedef RvValuesMessage<269, int32_t, int32_t, int8_t> RvTaskMessage269;
typedef RvValuesMessage<270, int32_t, int32_t, int8_t> RvTaskMessage270;

// 268: a devil offered as a gift; its unit data holds status, devil and list blocks.
class RvTaskMessage268 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 268;
    RvTaskMessage268() : RvTaskMessage(CODE), m_spUnitData(new RvUnitData(RV_MASK_DEVIL_LIST)) {}
    int32_t m_value = 0;
    RvUnitDataPtr m_spUnitData;
};

typedef RvValuesMessage<274, int32_t, int32_t> RvTaskMessage274;

// 277: a two-way fusion result; the value is 0xFFFFFFFF when the server sent none.
class RvTaskMessage277 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 277;
    RvTaskMessage277() : RvTaskMessage(CODE) {}
    int32_t m_result = 0;
    uint32_t m_value = 0xFFFFFFFFu;
};

// 279: the bank boxes' rental records (seconds, end time 0.0, three values).
class RvTaskMessage279 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 279;
    RvTaskMessage279() : RvTaskMessage(CODE) {}
    int32_t m_result = 0;
    std::vector<RvBankRentalRecord> m_entries;
};

typedef RvValuesMessage<280, int8_t, int64_t, int32_t, int32_t> RvTaskMessage280;

// 329: the shop catalogue packet's reader, valid only while the message is being delivered.
class RvTaskMessage329 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 329;
    explicit RvTaskMessage329(KvUnPacker& kReader) : RvTaskMessage(CODE), m_pkReader(&kReader) {}
    KvUnPacker& GetReader() const { return *m_pkReader; }

private:
    KvUnPacker* m_pkReader;
};

// Shop answers in packet order.
typedef RvValuesMessage<330, int32_t, int32_t, int32_t, int8_t, int32_t> RvTaskMessage330;
typedef RvValuesMessage<331, int32_t, int64_t, int32_t> RvTaskMessage331;
typedef RvValuesMessage<332, int32_t, int64_t, uint16_t, int8_t, int32_t> RvTaskMessage332;

// 322: buy: the two shop keys, entry, amount and two texts (empty from the buy task).
class RvTaskMessage322 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 322;
    RvTaskMessage322(int32_t iShopKey1, int32_t iShopKey2, int32_t iEntry, int32_t iAmount, const char* pcText1 = "",
                     const char* pcText2 = "")
        : RvTaskMessage(CODE), m_shopKey1(iShopKey1), m_shopKey2(iShopKey2), m_entry(iEntry), m_amount(iAmount),
          m_text1(pcText1 ? pcText1 : ""), m_text2(pcText2 ? pcText2 : "")
    {
    }
    int32_t m_shopKey1;
    int32_t m_shopKey2;
    int32_t m_entry;
    int32_t m_amount;
    std::string m_text1;
    std::string m_text2;
};

// 323 sell and 324 repair: the two shop keys, the item's object id and the amount.
typedef RvValuesMessage<323, int32_t, int32_t, int64_t, uint32_t> RvTaskMessage323;
typedef RvValuesMessage<324, int32_t, int32_t, int64_t, uint32_t> RvTaskMessage324;

// 197: move a partner devil between the partner list (place 0) and devil storage (1).
class RvTaskMessage197 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 197;
    RvTaskMessage197(uint32_t uiKind, int32_t iIdLow, int32_t iIdHigh, uint8_t ucPlace, uint8_t ucSlot)
        : RvTaskMessage(CODE), m_kind(uiKind), m_devilId(static_cast<uint64_t>(RvJoinHalves(iIdLow, iIdHigh))),
          m_place(ucPlace), m_slot(ucSlot)
    {
    }
    uint32_t m_kind;
    uint64_t m_devilId;
    uint8_t m_place;
    uint8_t m_slot;
};

// 198: let a partner devil go.
class RvTaskMessage198 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 198;
    RvTaskMessage198(int32_t iIdLow, int32_t iIdHigh)
        : RvTaskMessage(CODE), m_devilId(static_cast<uint64_t>(RvJoinHalves(iIdLow, iIdHigh)))
    {
    }
    uint64_t m_devilId;
};

// 201: two-way fusion: NPC id, the two source devils' object ids and a third value (0).
typedef RvValuesMessage<201, int32_t, int64_t, int64_t, int64_t> RvTaskMessage201;

// 204: bank ticket: two 64-bit ids, each given as halves (low first).
class RvTaskMessage204 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 204;
    RvTaskMessage204(int32_t iFirstLow, int32_t iFirstHigh, int32_t iSecondLow, int32_t iSecondHigh)
        : RvTaskMessage(CODE), m_first(RvJoinHalves(iFirstLow, iFirstHigh)),
          m_second(RvJoinHalves(iSecondLow, iSecondHigh))
    {
    }
    int64_t m_first;
    int64_t m_second;
};
