#pragma once
// What the fusion result preview window shows of a devil a fusion would give: its texts, level,
// alignment class, gauges, attributes, type and three skill lists (its current skills, the skills
// it may inherit with their chance, and its base skills). The fusion tasks build it from a
// preview unit and hand it to the window by value.

#include <cstddef>
#include <cstdint>

struct FusionPreviewRecord
{
    static constexpr size_t TEXT_SIZE = 192;
    static constexpr size_t DESCRIPTION_SIZE = 6144;
    static constexpr int MAX_CURRENT = 8;
    static constexpr int MAX_INHERITABLE = 24;
    static constexpr int MAX_BASE = 8;
    static constexpr int ATTRIBUTES = 6;

    struct Skill
    {
        int32_t iconId = 0;
        char description[DESCRIPTION_SIZE] = {};
    };
    struct InheritableSkill
    {
        int32_t iconId = 0;
        char description[DESCRIPTION_SIZE] = {};
        float rate = 0.0f; // percent
    };
    struct BaseSkill
    {
        int32_t iconId = 0;
        char description[DESCRIPTION_SIZE] = {};
        uint8_t available = 0;
    };

    char raceText[TEXT_SIZE] = {};
    char name[TEXT_SIZE] = {};
    int32_t level = 0;
    int32_t alignment = 0; // 0 law, 1 neutral, 2 chaos
    int32_t maxHp = 0;
    int32_t maxMp = 0;
    int32_t attributes[ATTRIBUTES] = {};
    int32_t typeValue = 0;
    int32_t currentCount = 0;
    Skill current[MAX_CURRENT];
    int32_t inheritableCount = 0;
    InheritableSkill inheritable[MAX_INHERITABLE];
    int32_t baseCount = 0;
    BaseSkill base[MAX_BASE];
};
