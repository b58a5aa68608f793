#pragma once
// The status parameters of a character or devil: 117 values, each with a base, the value its
// formula gives (calculated) and the value after the stat modifiers of skills and effects,
// held to the parameter's range (final). The devil screens and the devil tooltip fill the
// bases from DevilData with RvStatCalc::LoadDevilBaseStats and then run
// RvCalcCharacterStats.
//
// Parameters 10, 11 and 78-93 are real-valued: their calculated and final fields hold the
// bits of a float. Parameters 49-73 are three chances packed as slot 1 | slot 2 << 8 |
// slot 3 << 16 (each 0..100); their base is value x 10 + slot.

#include "client/data/RvCharacterTables.h"

#include <cstdint>
#include <list>
#include <map>

struct RvStatModifier
{
    uint8_t m_index; // the parameter, 0-116
    uint8_t m_kind;  // 0 flat, 1 percent of the calculated value, 2 multiplier, 3-5 chance slots
    int16_t m_value;
};
static_assert(sizeof(RvStatModifier) == 4);

static constexpr int RV_STAT_PARAM_COUNT = 117;

struct RvStatParam
{
    std::list<RvStatModifier> m_modifiers; // filled only while RvCalcCharacterStats runs
    int32_t m_base = 0;
    int32_t m_calculated = 0;
    int32_t m_final = 0;

    // The real-valued parameters' fields as floats.
    float GetCalculatedReal() const;
    float GetFinalReal() const;
    void SetCalculatedReal(float fValue);
    void SetFinalReal(float fValue);

    static bool IsReal(int iIndex) { return iIndex == 10 || iIndex == 11 || (iIndex >= 78 && iIndex <= 93); }
    static bool IsPacked(int iIndex) { return iIndex >= 49 && iIndex <= 73; }
};

// An entry of the effect list: id -1 is empty and skipped.
struct RvStatEffectEntry
{
    int32_t m_effectId = -1;
    std::list<RvStatModifier> m_modifiers;
};

typedef std::map<int32_t, const RvSkillDataRecord*> RvStatSkillMap;
typedef std::list<RvStatEffectEntry> RvStatEffectList;

class RvStatCalc
{
public:
    virtual ~RvStatCalc() = default;

    // The bases of the devil at the level: its record's base values, the level-up increments
    // of parameters 0-5 and its LNC value as parameter 74. False, with nothing written,
    // without the table or the devil's record.
    bool LoadDevilBaseStats(RvStatParam* pkParams, int32_t iDevilId, int32_t iLevel, const RvDevilDataTable* pkDevils,
                            const RvDevilLVUpRateDataTable* pkLevelUps) const;
};

// Calculated and final values of all 117 parameters from their bases, the modifiers of the
// skills (in skill id order) and of the effects, and the level. The modifier lists are left
// empty.
void RvCalcCharacterStats(RvStatParam* pkParams, const RvStatSkillMap& kSkills, const RvStatEffectList& kEffects,
                          uint32_t uiLevel);
// Append the modifiers to the lists of the parameters they name; a modifier naming no
// parameter (index 117 or more) is skipped and logged.
void RvApplySkillModifiers(RvStatParam* pkParams, const RvStatSkillMap& kSkills);
void RvApplyEffectModifiers(RvStatParam* pkParams, const RvStatEffectList& kEffects);

// The four modifier evaluations over a parameter's list.
int32_t RvModifierSum(const RvStatParam& kParam);
float RvModifierSumReal(const RvStatParam& kParam);
float RvModifierSumHundredths(const RvStatParam& kParam);
int32_t RvPackedChanceSum(const RvStatParam& kParam);
