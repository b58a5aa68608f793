#pragma once
// How a typed record tells the table where its owning members lie, so that a schema that
// would put raw bytes over a text, list or map member (or a member where the record has
// plain bytes) is refused before anything is filled.
//
// A record with text, list or map members lists them, in any order, inside its definition
// (a member function body sees the complete record, so offsetof works there):
//
//     struct RvItemDataRecord
//     {
//         int32_t m_iId;
//         ...
//         RvCorrectTbl m_kCorrect; // at 12
//         ...
//         RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvItemDataRecord, m_kCorrect), ...)
//     };
//
// A record of plain fields lists nothing (RvTypedDataTable checks that it is trivially
// copyable).

#include <cstddef>
#include <cstdint>

enum RvMemberKind : int32_t
{
    RV_MEMBER_TEXT = 1,
    RV_MEMBER_LIST = 2,
    RV_MEMBER_MAP = 3,
};

// One address per item type, standing for the type when a slot is compared with a schema.
template <class Item> struct RvItemTag
{
    static constexpr char kTag = 0;
};

struct RvMemberSlot
{
    uint32_t uiOffset;
    RvMemberKind eKind;
    const void* pvItemTag; // null for a text member
};

struct RvMemberSlots
{
    const RvMemberSlot* pkSlots;
    uint32_t uiCount;
};

struct RvRecordLayout
{
    uint32_t uiSize;
    const RvMemberSlot* pkSlots;
    uint32_t uiSlotCount;
};

#define RV_MEMBER_SLOT(Record, Member)                                                                                 \
    RvMemberSlot                                                                                                       \
    {                                                                                                                  \
        static_cast<uint32_t>(offsetof(Record, Member)), decltype(Record::Member)::kMemberKind,                        \
            decltype(Record::Member)::ItemTag()                                                                        \
    }

// Inside a record's definition: the static Members() that RvTypedDataTable reads.
#define RV_RECORD_MEMBERS(...)                                                                                         \
    static RvMemberSlots Members()                                                                                     \
    {                                                                                                                  \
        static constexpr RvMemberSlot s_akSlots[] = {__VA_ARGS__};                                                     \
        return RvMemberSlots{s_akSlots, static_cast<uint32_t>(sizeof(s_akSlots) / sizeof(s_akSlots[0]))};              \
    }
