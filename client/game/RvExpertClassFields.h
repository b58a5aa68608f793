#pragma once
// The layout of an ExpertClassData record as the expert windows' tasks read it: the highest class number and
// the highest rank within it, per class number a block of ten rank steps (a required count and four skill ids,
// 0 = none) followed by the class number's name text id, and the chain part (flag, component count and the
// components: class id, required level = class number x 10 + rank, weight). The skill ids lie where the table's
// skill index reads them (16 + 204 x class number + 20 x rank + 4 x slot). Every read is bounds-checked.

#include "client/data/RvCharacterTables.h"
#include "client/data/RvPlainRecord.h"

#include <cstddef>
#include <cstdint>

namespace RvExpertClassLayout {

constexpr size_t HIGHEST_CLASS = 4; // int16
constexpr size_t HIGHEST_RANK = 6;  // int16
constexpr size_t BLOCKS = 12;
constexpr size_t BLOCK_SIZE = 204;
constexpr size_t STEP_SIZE = 20;
constexpr size_t NAME_IN_BLOCK = 200; // int32, after the ten steps
constexpr int CLASS_NUMBERS = 11;     // class numbers 0 to 10 have steps; 0 to 9 have names
constexpr int RANKS = 10;
constexpr int STEP_SKILLS = 4;
constexpr size_t CHAIN_FLAG = 2252;      // uint8
constexpr size_t COMPONENT_COUNT = 2253; // uint8
constexpr size_t COMPONENTS = 2256;
constexpr size_t COMPONENT_SIZE = 12; // int32 class id, int16 required level, (2), float weight
constexpr int MAX_COMPONENTS = static_cast<int>((sizeof(RvExpertClassDataRecord) - COMPONENTS) / COMPONENT_SIZE);
static_assert(BLOCKS + BLOCK_SIZE * 10 + STEP_SIZE * RANKS <= CHAIN_FLAG);

inline int16_t HighestClass(const RvExpertClassDataRecord& kRecord)
{
    return RvRecordValue<int16_t>(kRecord, HIGHEST_CLASS);
}
inline int16_t HighestRank(const RvExpertClassDataRecord& kRecord)
{
    return RvRecordValue<int16_t>(kRecord, HIGHEST_RANK);
}
inline bool HasStep(int iClass, int iRank)
{
    return iClass >= 0 && iClass < CLASS_NUMBERS && iRank >= 0 && iRank < RANKS;
}
// 0 outside the steps.
inline int32_t StepRequired(const RvExpertClassDataRecord& kRecord, int iClass, int iRank)
{
    return HasStep(iClass, iRank) ? RvRecordValue<int32_t>(kRecord, BLOCKS + BLOCK_SIZE * iClass + STEP_SIZE * iRank)
                                  : 0;
}
inline int32_t StepSkill(const RvExpertClassDataRecord& kRecord, int iClass, int iRank, int iSlot)
{
    if (!HasStep(iClass, iRank) || iSlot < 0 || iSlot >= STEP_SKILLS)
        return 0;
    return RvRecordValue<int32_t>(kRecord, BLOCKS + 4 + BLOCK_SIZE * iClass + STEP_SIZE * iRank + 4 * iSlot);
}
// The client text id of the class number's name; 0 outside 0 to 9.
inline int32_t ClassNameText(const RvExpertClassDataRecord& kRecord, int iClass)
{
    return iClass >= 0 && iClass < 10 ? RvRecordValue<int32_t>(kRecord, BLOCKS + BLOCK_SIZE * iClass + NAME_IN_BLOCK)
                                      : 0;
}
inline uint8_t ChainFlag(const RvExpertClassDataRecord& kRecord)
{
    return RvRecordValue<uint8_t>(kRecord, CHAIN_FLAG);
}
// The components the record holds room for, at most.
inline int ComponentCount(const RvExpertClassDataRecord& kRecord)
{
    const int iCount = RvRecordValue<uint8_t>(kRecord, COMPONENT_COUNT);
    return iCount < MAX_COMPONENTS ? iCount : MAX_COMPONENTS;
}
inline int32_t ComponentClass(const RvExpertClassDataRecord& kRecord, int i)
{
    return RvRecordValue<int32_t>(kRecord, COMPONENTS + COMPONENT_SIZE * i);
}
inline int16_t ComponentLevel(const RvExpertClassDataRecord& kRecord, int i)
{
    return RvRecordValue<int16_t>(kRecord, COMPONENTS + COMPONENT_SIZE * i + 4);
}
inline float ComponentWeight(const RvExpertClassDataRecord& kRecord, int i)
{
    return RvRecordValue<float>(kRecord, COMPONENTS + COMPONENT_SIZE * i + 8);
}

} // namespace RvExpertClassLayout
