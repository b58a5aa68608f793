/*
 * Describes every schema type code in one constant table, so that code working on raw record bytes
 * can handle nested members without knowing their C++ types. Small templates build the rows,
 * storing the item size, key rule and typed functions behind plain pointers. RvFindNestedType goes
 * from a type code to its row, and RvFindMemberType goes from a member's group and item tag to the
 * same rows.
 */
#include "client/data/RvNestedType.h"

#include "client/data/RvTextMember.h"

#include <new>

namespace {

template <class Member> void RvNestedConstruct(unsigned char* pucMember)
{
    // Builds the member in place, so the bytes must not already hold a live one, or what it owns
    // would leak.
    new (pucMember) Member();
}

template <class Member> void RvNestedDestroy(unsigned char* pucMember)
{
    // Ends the member's life but leaves its bytes alone, as they belong to the record.
    reinterpret_cast<Member*>(pucMember)->~Member();
}

constexpr RvNestedType RvValueType(int32_t iSize)
{
    // Scalars need no setup or cleanup, so every function pointer is null; check the group before
    // calling through a row.
    return {RV_NESTED_VALUE, iSize, RV_MAP_KEY_NONE, nullptr, nullptr, nullptr, nullptr, nullptr};
}

template <class Fixed> constexpr RvNestedType RvFixedType()
{
    // The tag stays null, so RvFindMemberType cannot find fixed structures.
    return {RV_NESTED_FIXED, static_cast<int32_t>(sizeof(Fixed)), RV_MAP_KEY_NONE, nullptr, nullptr, nullptr, nullptr,
            nullptr};
}

template <class Item> constexpr RvNestedType RvListType()
{
    static_assert(sizeof(Item) <= RV_MAX_ITEM_SIZE);
    typedef RvListMember<Item> Member;
    return {RV_NESTED_LIST,
            static_cast<int32_t>(sizeof(Item)),
            RV_MAP_KEY_NONE,
            Member::ItemTag(),
            &RvNestedConstruct<Member>,
            &RvNestedDestroy<Member>,
            &Member::AppendBytes,
            nullptr};
}

template <class Item> constexpr RvNestedType RvMapType(RvMapKeyRule eKeyRule)
{
    // The lower bound leaves room for the int32 that RV_MAP_KEY_FIRST_INT32 takes as the key from
    // the item.
    static_assert(sizeof(Item) <= RV_MAX_ITEM_SIZE && sizeof(Item) >= sizeof(int32_t));
    typedef RvMapMember<Item> Member;
    return {RV_NESTED_MAP,
            static_cast<int32_t>(sizeof(Item)),
            eKeyRule,
            Member::ItemTag(),
            &RvNestedConstruct<Member>,
            &RvNestedDestroy<Member>,
            nullptr,
            &Member::InsertBytes};
}

// The position is the type code: 0 is s8, 8 is text and 9 the RvSkillTblItem list. Moving or
// inserting a row renumbers those after it, and a missing row would still compile, leaving a
// zeroed entry at the end.
constexpr RvNestedType g_akRvNestedTypes[SCHEMA_TYPE_COUNT] = {
    RvValueType(1), // s8
    RvValueType(1), // u8
    RvValueType(2), // s16
    RvValueType(2), // u16
    RvValueType(4), // s32
    RvValueType(4), // u32
    RvValueType(4), // f32
    RvValueType(1), // bool
    {RV_NESTED_TEXT, SCHEMA_TEXT_MEMBER_SIZE, RV_MAP_KEY_NONE, nullptr, &RvNestedConstruct<RvTextMember>,
     &RvNestedDestroy<RvTextMember>, nullptr, nullptr},
    RvListType<RvSkillTblItem>(),
    RvListType<RvCorrectTblItem>(),
    RvListType<RvUnionTblItem>(),
    RvListType<RvCostTblItem>(),
    RvListType<RvAddStatusTblItem>(),
    RvListType<RvExpertGrowthTblItem>(),
    RvFixedType<RvAcquisitionSkillData>(),
    RvFixedType<RvTitleData>(),
    RvFixedType<RvExpertClassData>(),
    RvListType<RvCreateAreaIdTblItem>(),
    RvListType<RvChannelTblItem>(),
    RvFixedType<RvZoneLensFlareLayerData>(),
    RvFixedType<RvDropItem>(),
    RvListType<RvConditionTblItem>(),
    RvListType<RvPopUnitListIdTblItem>(),
    RvFixedType<RvCSkillEquipCategory>(),
    RvMapType<RvCModelMotionMapItem>(RV_MAP_KEY_FIRST_INT32),
    RvFixedType<RvCEquipModelProcInfo>(),
    RvListType<RvEventPhaseTblItem>(),
    RvListType<RvEventResultTblItem>(),
    RvMapType<RvTalkMsgMapItem>(RV_MAP_KEY_POSITION),
    RvMapType<RvEventMsgMapItem>(RV_MAP_KEY_POSITION),
    RvListType<RvPMCameraKeyTblItem>(),
    RvListType<RvPMMsgKeyTblItem>(),
    RvListType<RvPMBGMKeyTblItem>(),
    RvListType<RvPMSEKeyTblItem>(),
    RvListType<RvPMEffectKeyTblItem>(),
    RvListType<RvPMFadeKeyTblItem>(),
    RvListType<RvPMGouraudKeyTblItem>(),
    RvListType<RvPMFogKeyTblItem>(),
    RvListType<RvPMScalingHelperTblItem>(),
    RvListType<RvPMAttachCharacterTblItem>(),
    RvFixedType<RvActionTblData>(),
    RvMapType<RvSpotDynamicMapItem>(RV_MAP_KEY_POSITION),
    RvFixedType<RvQuestConditionData>(),
    RvFixedType<RvQuestPhaseData>(),
    RvFixedType<RvFacilityData>(),
    RvFixedType<RvZoneChangeData>(),
    RvListType<RvCEventFrameTblItem>(),
    RvFixedType<RvDevilLVUpData>(),
};

} // namespace

const RvNestedType* RvFindNestedType(int32_t iTypeCode)
{
    // The code is signed, so both ends are checked; SCHEMA_TYPE_COUNT itself is already out of
    // range.
    if (iTypeCode < 0 || iTypeCode >= SCHEMA_TYPE_COUNT)
        return nullptr;
    return &g_akRvNestedTypes[iTypeCode];
}

const RvNestedType* RvFindMemberType(RvNestedGroup eGroup, const void* pvItemTag)
{
    // Value, text and fixed rows carry a null tag, so without this test a null tag with
    // RV_NESTED_VALUE would match the s8 row.
    if (!pvItemTag)
        return nullptr;
    for (const RvNestedType& kType : g_akRvNestedTypes) {
        // Tags are compared by address, one per item type; the group separates a list from a map
        // of the same item.
        if (kType.eGroup == eGroup && kType.pvItemTag == pvItemTag)
            return &kType;
    }
    return nullptr;
}
