#pragma once
// The fusion rules: which devil two or three source devils yield, which skills the result may
// inherit and with what chance, the special three-devil fusions, and the formulas of the cost
// and the success rate. The client evaluates them only to show a fusion before the server
// performs it. The race lists (every fusion result by race and level) and the three tables
// are process-wide; every other operation reads them and its arguments only.
//
// Operations that give a devil id answer -1 for no result.

#include "client/data/RvCharacterTables.h"
#include "client/data/RvCraftingTables.h"
#include "client/tasks/UnionSlot.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class UnionCalculator;

// The TriUnionSpecialData record (64 bytes, keyed by its first byte).
namespace RvTriUnionSpecialField {

constexpr size_t KEY = 0;            // uint8
constexpr size_t ENABLED = 1;        // uint8, 0 never matches
constexpr size_t RESULT = 4;         // int32, the devil id given
constexpr size_t REQUIRED_FLAGS = 8; // uint8 x 4, bit numbers of the special flag set (0 none)
constexpr size_t INGREDIENTS = 12;   // 3 x (uint8 kind, int32 value at +4), 8 bytes apart
constexpr size_t INGREDIENT_STRIDE = 8;
constexpr size_t CONDITIONS = 36; // 2 x (uint8 type, int32 low at +4, int32 high at +8), 12 bytes apart
constexpr size_t CONDITION_STRIDE = 12;

static_assert(CONDITIONS + 2 * CONDITION_STRIDE <= sizeof(RvTriUnionSpecialDataRecord));

} // namespace RvTriUnionSpecialField

class UnionRules
{
public:
    static constexpr int RACE_COUNT = 38;
    static constexpr uint8_t ELEMENT_RACE = 55;
    static constexpr int32_t FIRST_ELEMENT = 581; // the element devils' base ids 581-584
    static constexpr int32_t LAST_ELEMENT = 584;
    static constexpr int32_t FIRST_FUSION_SKILL = 5000; // bit 0 of a skill set
    static constexpr int32_t SKILL_SET_BYTES = 128;
    static constexpr int32_t SPECIAL_FLAG_BYTES = 32;
    static constexpr int32_t MAX_RATE = 10000; // inheritance rates in hundredths of a percent

    typedef std::map<uint8_t, int32_t> RaceList; // base level -> devil id
    typedef std::map<int32_t, int16_t> RateMap;  // skill id -> inheritance rate

    // 0, or -1 when the devil or skill table is missing or the devil table holds no records (the
    // tables are stored first). A missing special table means no special fusion matches.
    static int Initialize(const RvDevilDataTable* pkDevils, const RvSkillDataTable* pkSkills,
                          const RvTriUnionSpecialDataTable* pkSpecials);

    static int RaceIndexOf(int iRaceId);
    static int RaceIdOf(int iRaceIndex);
    static int RaceOrderOf(int iRaceId);
    static const RaceList* GetRaceList(int iRaceId);
    static const RvDevilDataRecord* FindDevil(int32_t iDevilId);

    static int32_t PickInRace(int iRaceId, int iTarget, int8_t cStep);
    static int32_t TwoWayResult(const UnionSlot& kA, const UnionSlot& kB);
    static int32_t ThreeWayResult(const UnionSlot& kS0, const UnionSlot& kS1, const UnionSlot& kS2);
    static int32_t ResultFor(const UnionSlot& kS0, const UnionSlot& kS1, const UnionSlot& kS2);
    static int32_t SpecialResult(const UnionSlot& kS0, const UnionSlot& kS1, const UnionSlot& kS2,
                                 const UnionCalculator& kCalculator, int iPhase);

    // 0, or -1 (the map untouched) when the result record or the skill set is missing.
    static int InheritRates(const RvDevilDataRecord* pkResult, const std::vector<int32_t>& kCandidates, RateMap& kRates,
                            int32_t iExpert17Class, int32_t iExpert17Rank, const uint8_t* pucSkillSet);
    static int InheritSkillBonus(int8_t cBonusKey, const uint8_t* pucSkillSet);

    // Whether a fusion skill id 5000-6023 is set in a 128-byte skill set.
    static bool HasSkill(const uint8_t* pucSkillSet, int32_t iSkillId);
    static void AddSkill(uint8_t* pucSkillSet, int32_t iSkillId);

    // The formulas.
    static int32_t TwoWayCostOf(int iLevel);
    static int32_t ThreeWayCostOfLevel(int iLevel);
    static int32_t ThreeWayCostOf(int32_t iDevilId);
    static double LoyaltyMultiplier(int iLevel, uint16_t usLoyalty);
    static int32_t ThreeWayLoyaltyBonus(uint16_t usY0, uint16_t usY1, uint16_t usY2);
    static int32_t ThreeWayRate(int iLevel, int iDifficulty, int32_t iExpert17Class, int32_t iExpert17Rank,
                                const int32_t aiExpert18Classes[3], const int32_t aiExpert18Ranks[3],
                                const uint16_t ausLoyalty[3], int32_t iBonus);
    static int RacePenalty(int iRaceId);
    static int RaceSkillBonus(int iRaceId, const uint8_t* pucSkillSet);

    // The expert gain formulas with their roll (no client path calls them).
    static bool RollPercent(int iPercent);
    static int32_t ExpertGainChecked(int iKind, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g);

private:
    static int32_t ElementStep(const UnionSlot& kOther, int32_t iElementBaseId);
    static int32_t Chain(const UnionSlot& kX, const UnionSlot& kY, const UnionSlot& kZ, int iOffset);
    static int32_t FamilyCountRule(const UnionSlot* apkOrdered[3], int iOffset);
    static int32_t ChainStepUpRule(const UnionSlot* apkOrdered[3], int iOffset);
    static int32_t ElementCountRule(const UnionSlot* apkOrdered[3], int iOffset);
    static int32_t FamilyTableRule(const UnionSlot* apkOrdered[3], int iOffset);
    static bool SpecialMatches(const RvTriUnionSpecialDataRecord& kRecord, const UnionSlot* apkSources[3],
                               const UnionCalculator& kCalculator, int iPhase);

    static const RvDevilDataTable* ms_pkDevils;
    static const RvSkillDataTable* ms_pkSkills;
    static const RvTriUnionSpecialDataTable* ms_pkSpecials;
    static RaceList ms_akRaceLists[RACE_COUNT + 1];
};
