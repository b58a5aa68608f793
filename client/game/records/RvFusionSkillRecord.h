#pragma once
// A DevilFusionData record as the fusion-skill search and the fusion skill list use it: the
// skill, whether it is a special fusion, the devils it needs and four values the search
// carries along (the gauge level and the count of item 800 the skill takes, the skill whose
// presentation it plays and the great devil that joins it).

#include "client/data/RvCraftingTables.h"

#include <cstddef>
#include <cstdint>

struct RvFusionSkillRecord
{
    static constexpr int DEVILS = 6;
    // Byte offsets in the 48-byte table record.
    static constexpr size_t SKILL_ID_OFFSET = 0;
    static constexpr size_t SPECIAL_FLAG_OFFSET = 4;
    static constexpr size_t DEVIL_IDS_OFFSET = 8;
    static constexpr size_t GAUGE_LEVEL_OFFSET = 32;
    static constexpr size_t ITEM_COUNT_OFFSET = 36;
    static constexpr size_t EFFECT_SKILL_OFFSET = 40;
    static constexpr size_t GREAT_DEVIL_OFFSET = 44;

    int32_t m_skillId = -1;
    uint8_t m_specialFlag = 0;
    int32_t m_devilIds[DEVILS] = {-1, -1, -1, -1, -1, -1}; // 0 and -1: no devil
    uint8_t m_gaugeLevel = 1;
    uint32_t m_itemCount = 0;
    int32_t m_effectSkillId = -1;
    int32_t m_greatDevilId = -1;

    static RvFusionSkillRecord FromData(const RvDevilFusionDataRecord& kData)
    {
        RvFusionSkillRecord kRecord;
        kRecord.m_skillId = kData.Get<int32_t>(SKILL_ID_OFFSET);
        kRecord.m_specialFlag = kData.Get<uint8_t>(SPECIAL_FLAG_OFFSET);
        for (int i = 0; i < DEVILS; ++i)
            kRecord.m_devilIds[i] = kData.Get<int32_t>(DEVIL_IDS_OFFSET + 4 * static_cast<size_t>(i));
        kRecord.m_gaugeLevel = kData.Get<uint8_t>(GAUGE_LEVEL_OFFSET);
        kRecord.m_itemCount = kData.Get<uint32_t>(ITEM_COUNT_OFFSET);
        kRecord.m_effectSkillId = kData.Get<int32_t>(EFFECT_SKILL_OFFSET);
        kRecord.m_greatDevilId = kData.Get<int32_t>(GREAT_DEVIL_OFFSET);
        return kRecord;
    }
};
