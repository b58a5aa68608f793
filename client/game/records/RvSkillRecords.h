#pragma once
// The skill tables' records: a skill entry (the player's skills and a devil's active, reserve
// and learning skills), a skill cost modifier and an expert class record.

#include "client/data/RvCharacterTables.h"

#include <cstdint>
#include <map>

struct RvSkillEntry
{
    uint32_t m_skillId = 0; // unsigned, as the server sends it
    const RvSkillDataRecord* m_skillData = nullptr;
    const RvCSkillDataRecord* m_clientSkillData = nullptr;
    const RvExpertClassDataTable::SkillEntry* m_expertRequirement = nullptr;
    uint8_t m_usable = 0;
    uint8_t m_flag = 0;
    int32_t m_value = 0;
    float m_cooldownEnd = 0.0f;
    uint8_t m_costAffordable = 0;
    // Slot of an active skill, order index of a reserve or learning skill.
    int32_t m_slotIndex = 0;
    // 0-10000, learning skills only.
    int16_t m_learningProgress = 0;
    float m_hpCostFactor = 1.0f;
    float m_mpCostFactor = 1.0f;
    // The game-clock tick of the skill's last use (its cool-down group's).
    uint32_t m_lastUseTick = 0;
};

// Skill ids come unsigned from the server, and the skill lists keep that order.
typedef std::map<uint32_t, RvSkillEntry> RvSkillIdMap;

// One entry of a skill cost modifier list: the skills it matches and the percentages it applies.
struct RvSkillCostModifier
{
    int32_t m_matchKeyA = 0;
    int32_t m_matchKeyB = 0;
    uint8_t m_hpPercent = 100;
    uint8_t m_mpPercent = 100;
};

// One expert class of the expert table; the last six fields derive from the points.
struct RvExpertRecord
{
    int32_t m_classId = 0;
    int32_t m_points = 0;
    // points / 10000, kept when the points fall.
    int8_t m_highestRank = 0;
    uint8_t m_flag = 0;
    int32_t m_rank = 0;
    int32_t m_subRank = 0;
    int32_t m_remainder = 0;
    int32_t m_highestTens = 0;
    int32_t m_highestUnits = 0;
};
