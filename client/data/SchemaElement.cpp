/*
 * Translates between the schema's type names, type codes and value sizes with one table whose row
 * number is the code. A search by name scans the rows, while a search by code checks the range and
 * then indexes. Unknown input gives -1, null or 0, so callers have to test the result.
 */
#include "client/data/SchemaElement.h"

#include <cstring>

namespace {

struct SchemaTypeEntry
{
    // Must not be null, because SchemaTypeCode hands it to strcmp. A row missing at the table's
    // end would be zero-filled and leave a null name.
    const char* pcName;
    // Size alone does not mark a container: RvDropItem also takes 12 bytes but is a fixed
    // structure.
    int32_t iValueSize;
};

// Per code: the name and the bytes of one value (28 for the text member, 12 for a list or
// map member, a fixed struct's own size).
const SchemaTypeEntry g_akSchemaTypes[SCHEMA_TYPE_COUNT] = {
    {"s8", 1},
    {"u8", 1},
    {"s16", 2},
    {"u16", 2},
    {"s32", 4},
    {"u32", 4},
    {"f32", 4},
    {"bool", 1},
    {"string", SCHEMA_TEXT_MEMBER_SIZE},
    {"RvSkillTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvCorrectTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvUnionTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvCostTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvAddStatusTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvExpertGrowthTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvAcquisitionSkillData", 8},
    {"RvTitleData", 116},
    {"RvExpertClassData", 204},
    {"RvCreateAreaIdTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvChannelTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvZoneLensFlareLayerData", 20},
    {"RvDropItem", 12},
    {"RvConditionTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvPopUnitListIdTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvCSkillEquipCategory", 1404},
    {"RvCModelMotionMap", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvCEquipModelProcInfo", 40},
    {"RvEventPhaseTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvEventResultTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvTalkMsgMap", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvEventMsgMap", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvPMCameraKeyTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvPMMsgKeyTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvPMBGMKeyTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvPMSEKeyTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvPMEffectKeyTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvPMFadeKeyTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvPMGouraudKeyTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvPMFogKeyTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvPMScalingHelperTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvPMAttachCharacterTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvActionTblData", 104},
    {"RvSpotDynamicMap", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvQuestConditionData", 16},
    {"RvQuestPhaseData", 144},
    {"RvFacilityData", 784},
    {"RvZoneChangeData", 784},
    {"RvCEventFrameTbl", SCHEMA_CONTAINER_MEMBER_SIZE},
    {"RvDevilLVUpData", 8},
};

} // namespace

int32_t SchemaTypeCode(const char* pcName)
{
    if (!pcName)
        return SCHEMA_TYPE_UNKNOWN;
    // The row found is the code itself, so moving a row changes its code; "string" has to stay in
    // row 8 to match SCHEMA_TYPE_STRING.
    for (int32_t i = 0; i < SCHEMA_TYPE_COUNT; ++i) {
        if (std::strcmp(pcName, g_akSchemaTypes[i].pcName) == 0)
            return i;
    }
    return SCHEMA_TYPE_UNKNOWN;
}

const char* SchemaTypeName(int32_t iTypeCode)
{
    if (iTypeCode < 0 || iTypeCode >= SCHEMA_TYPE_COUNT)
        return nullptr;
    return g_akSchemaTypes[iTypeCode].pcName;
}

int64_t SchemaElementSize(int32_t iTypeCode, int64_t llCount)
{
    if (iTypeCode < 0 || iTypeCode >= SCHEMA_TYPE_COUNT)
        return 0;
    // The 64-bit count makes the product 64 bits wide: 3 texts give 84, and 100 million give
    // 2,800,000,000, more than an int32 holds. A negative count gives a negative size.
    return g_akSchemaTypes[iTypeCode].iValueSize * llCount;
}

bool IsIgnoreWord(const char* pcWord)
{
    return pcWord && std::strcmp(pcWord, "ignore") == 0;
}
