#pragma once
// The structures a record holds inside itself, by schema type code: list types (a
// "list_begin" field, a list member of items), map types (a "map_begin" field, an ordered
// map member) and fixed structs (raw bytes used like any plain value). The type fixes the
// item size, which a block's members must fill exactly, and for maps the key rule; the
// layout inside an item is the schema's, so items are byte structures read by offset.
//
// The member types carry the schema's names (RvCorrectTbl is the list member of
// RvCorrectTblItem items), so a record declares its fields as the schema names them.

#include "client/data/RvListMember.h"
#include "client/data/RvMapMember.h"
#include "client/data/SchemaElement.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// An item or fixed struct of N bytes.
template <size_t N> struct RvNestedBytes
{
    unsigned char m_aucBytes[N];

    // The value at a byte offset; 0 when it does not lie wholly inside the structure.
    template <class T> T Get(size_t stOffset) const
    {
        T kValue{};
        if (stOffset <= N && sizeof(T) <= N - stOffset)
            std::memcpy(&kValue, m_aucBytes + stOffset, sizeof(T));
        return kValue;
    }
    // The text from a byte offset up to its NUL or the end of the structure.
    std::string_view TextAt(size_t stOffset) const
    {
        if (stOffset >= N)
            return std::string_view();
        const char* pcText = reinterpret_cast<const char*>(m_aucBytes + stOffset);
        const void* pvNul = std::memchr(pcText, 0, N - stOffset);
        size_t stLength = pvNul ? static_cast<size_t>(static_cast<const char*>(pvNul) - pcText) : N - stOffset;
        return std::string_view(pcText, stLength);
    }
};

// Items of the list and map types.
typedef int32_t RvSkillTblItem; // codes 9, 18 and 23 share the plain int32 item
typedef int32_t RvCreateAreaIdTblItem;
typedef int32_t RvPopUnitListIdTblItem;
struct RvCorrectTblItem : RvNestedBytes<4>
{
};
struct RvUnionTblItem : RvNestedBytes<8>
{
};
struct RvCostTblItem : RvNestedBytes<8>
{
};
struct RvAddStatusTblItem : RvNestedBytes<12>
{
};
struct RvExpertGrowthTblItem : RvNestedBytes<4>
{
};
struct RvChannelTblItem : RvNestedBytes<108>
{
};
struct RvConditionTblItem : RvNestedBytes<4>
{
};
struct RvCModelMotionMapItem : RvNestedBytes<32>
{
}; // keyed by its first int32
struct RvEventPhaseTblItem : RvNestedBytes<60>
{
};
struct RvEventResultTblItem : RvNestedBytes<56>
{
};
struct RvTalkMsgMapItem : RvNestedBytes<196>
{
}; // keyed by position
struct RvEventMsgMapItem : RvNestedBytes<388>
{
}; // keyed by position
struct RvPMCameraKeyTblItem : RvNestedBytes<40>
{
};
struct RvPMMsgKeyTblItem : RvNestedBytes<784>
{
};
struct RvPMBGMKeyTblItem : RvNestedBytes<24>
{
};
struct RvPMSEKeyTblItem : RvNestedBytes<12>
{
};
struct RvPMEffectKeyTblItem : RvNestedBytes<88>
{
};
struct RvPMFadeKeyTblItem : RvNestedBytes<12>
{
};
struct RvPMGouraudKeyTblItem : RvNestedBytes<36>
{
};
struct RvPMFogKeyTblItem : RvNestedBytes<20>
{
};
struct RvPMScalingHelperTblItem : RvNestedBytes<40>
{
};
struct RvPMAttachCharacterTblItem : RvNestedBytes<112>
{
};
struct RvSpotDynamicMapItem : RvNestedBytes<24>
{
}; // keyed by position
struct RvCEventFrameTblItem : RvNestedBytes<416>
{
};

// The record members of the list and map types.
typedef RvListMember<RvSkillTblItem> RvSkillTbl;
typedef RvListMember<RvCorrectTblItem> RvCorrectTbl;
typedef RvListMember<RvUnionTblItem> RvUnionTbl;
typedef RvListMember<RvCostTblItem> RvCostTbl;
typedef RvListMember<RvAddStatusTblItem> RvAddStatusTbl;
typedef RvListMember<RvExpertGrowthTblItem> RvExpertGrowthTbl;
typedef RvListMember<RvCreateAreaIdTblItem> RvCreateAreaIdTbl;
typedef RvListMember<RvChannelTblItem> RvChannelTbl;
typedef RvListMember<RvConditionTblItem> RvConditionTbl;
typedef RvListMember<RvPopUnitListIdTblItem> RvPopUnitListIdTbl;
typedef RvMapMember<RvCModelMotionMapItem> RvCModelMotionMap;
typedef RvListMember<RvEventPhaseTblItem> RvEventPhaseTbl;
typedef RvListMember<RvEventResultTblItem> RvEventResultTbl;
typedef RvMapMember<RvTalkMsgMapItem> RvTalkMsgMap;
typedef RvMapMember<RvEventMsgMapItem> RvEventMsgMap;
typedef RvListMember<RvPMCameraKeyTblItem> RvPMCameraKeyTbl;
typedef RvListMember<RvPMMsgKeyTblItem> RvPMMsgKeyTbl;
typedef RvListMember<RvPMBGMKeyTblItem> RvPMBGMKeyTbl;
typedef RvListMember<RvPMSEKeyTblItem> RvPMSEKeyTbl;
typedef RvListMember<RvPMEffectKeyTblItem> RvPMEffectKeyTbl;
typedef RvListMember<RvPMFadeKeyTblItem> RvPMFadeKeyTbl;
typedef RvListMember<RvPMGouraudKeyTblItem> RvPMGouraudKeyTbl;
typedef RvListMember<RvPMFogKeyTblItem> RvPMFogKeyTbl;
typedef RvListMember<RvPMScalingHelperTblItem> RvPMScalingHelperTbl;
typedef RvListMember<RvPMAttachCharacterTblItem> RvPMAttachCharacterTbl;
typedef RvMapMember<RvSpotDynamicMapItem> RvSpotDynamicMap;
typedef RvListMember<RvCEventFrameTblItem> RvCEventFrameTbl;

// The fixed structs, copied byte for byte.
struct RvAcquisitionSkillData : RvNestedBytes<8>
{
};
struct RvTitleData : RvNestedBytes<116>
{
};
struct RvExpertClassData : RvNestedBytes<204>
{
};
struct RvZoneLensFlareLayerData : RvNestedBytes<20>
{
};
struct RvDropItem : RvNestedBytes<12>
{
};
struct RvCSkillEquipCategory : RvNestedBytes<1404>
{
};
struct RvCEquipModelProcInfo : RvNestedBytes<40>
{
};
struct RvActionTblData : RvNestedBytes<104>
{
};
struct RvQuestConditionData : RvNestedBytes<16>
{
};
struct RvQuestPhaseData : RvNestedBytes<144>
{
};
struct RvFacilityData : RvNestedBytes<784>
{
};
struct RvZoneChangeData : RvNestedBytes<784>
{
};
struct RvDevilLVUpData : RvNestedBytes<8>
{
};

enum RvNestedGroup : int32_t
{
    RV_NESTED_VALUE = 0, // codes 0-7
    RV_NESTED_TEXT = 1,  // code 8
    RV_NESTED_LIST = 2,
    RV_NESTED_MAP = 3,
    RV_NESTED_FIXED = 4,
};

enum RvMapKeyRule : int32_t
{
    RV_MAP_KEY_NONE = 0,
    RV_MAP_KEY_FIRST_INT32 = 1, // the item's first int32
    RV_MAP_KEY_POSITION = 2,    // the item's position in the field, 0 to count - 1
};

// The largest item of a list or map type.
constexpr int32_t RV_MAX_ITEM_SIZE = 784;

struct RvNestedType
{
    RvNestedGroup eGroup;
    // Lists and maps: the item size. Values and fixed structs: one value's size. Text: 28.
    int32_t iItemSize;
    RvMapKeyRule eKeyRule;
    // Text, lists and maps: the member's item tag (null for text), compared with a record's
    // slots, and the operations on a member at a given address.
    const void* pvItemTag;
    void (*pfnConstruct)(unsigned char* pucMember);
    void (*pfnDestroy)(unsigned char* pucMember);
    void (*pfnAppend)(unsigned char* pucMember, const unsigned char* pucItem);
    bool (*pfnInsert)(unsigned char* pucMember, int32_t iKey, const unsigned char* pucItem);
};

// The description of a type code 0-48, or null.
const RvNestedType* RvFindNestedType(int32_t iTypeCode);
// The list or map type whose member a record declares (by its item tag), or null. Codes that
// share an item type share their operations, so the first of them serves.
const RvNestedType* RvFindMemberType(RvNestedGroup eGroup, const void* pvItemTag);
