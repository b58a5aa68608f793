/*
 * Computes status parameters from bases, modifiers and level. RvCalcCharacterStats first
 * distributes the skill and effect modifiers to the parameters' lists, then walks the parameters
 * in ascending index and finally clears the lists. The ascending walk matters: formulas read the
 * final values of lower-numbered parameters, so 8 needs 6 and 2, and 6 needs 0 and 2. Each
 * parameter takes one of four paths (packed, 10 and 11, other real, integer), each with its own
 * modifier sum and range.
 */
#include "client/game/RvStatCalc.h"

#include "client/game/RvDevilRecordFields.h"
#include "engine/system/NiLog.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int STAT_LOG_CHANNEL = 12;

// The formulas' constants are single-precision values; the arithmetic is double.
constexpr double K_HUNDREDTH = 0.01f;
constexpr double K_THIRD = 0.33333334f;
constexpr double K_HALF = 0.5f;
constexpr double K_THREE = 3.0f;
constexpr double K_HUNDRED = 100.0f;
constexpr double K_THIRTY_THIRD = 0.030303031f;
constexpr double K_TEN = 10.0f;
constexpr double K_TENTH = 0.1f;
constexpr double K_THOUSANDTH = 0.001f;
constexpr double K_NINTH = 0.11111111f;
constexpr double K_ONE = 1.0f;

// Toward zero, held to the 32-bit range (0 for a value that is not a number).
int32_t Trunc(double dValue)
{
    // Not-a-number fails both range tests below, and casting it or an out-of-range double to an
    // integer is undefined, so all three cases are handled before the cast.
    if (std::isnan(dValue))
        return 0;
    if (dValue >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (dValue <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(dValue);
}

// Takes 64 bits so that callers can add two 32-bit values without overflow before clamping.
int32_t Clamp(int64_t llValue, int32_t iLow, int32_t iHigh)
{
    return static_cast<int32_t>(llValue < iLow ? iLow : llValue > iHigh ? iHigh : llValue);
}

float ClampReal(float fValue, float fLow, float fHigh)
{
    // Both comparisons below are false for a value that is not a number, which would otherwise
    // pass through unclamped.
    if (std::isnan(fValue))
        return fLow;
    return fValue < fLow ? fLow : fValue > fHigh ? fHigh : fValue;
}

struct Range
{
    int32_t iLow;
    int32_t iHigh;
};

// The limits of an integer parameter's final value. Each test relies on the earlier ones having
// returned, so their order matters. Real and packed indices must not be asked for: 10, for
// example, would get the range of 12-15.
Range IntegerRange(int i)
{
    if (i <= 5)
        return {0, 999};
    if (i <= 9)
        return {1, 30000};
    if (i <= 15)
        return {0, 9999};
    if (i == 16)
        return {0, 999};
    if (i == 17)
        return {1, 9999};
    if (i == 18)
        return {1, 255};
    if (i <= 20)
        return {0, 9999};
    if (i == 21)
        return {0, 999};
    if (i <= 25)
        return {0, 99};
    if (i >= 74 && i <= 77)
        return {-10000, 10000};
    return {-999, 100}; // 26-48 and 94-116
}

// The value before modifiers of an integer parameter.
int32_t Calculated(const RvStatParam* pkParams, int i, double dLevel)
{
    const double b = pkParams[i].m_base;
    // Reads final values, so modifiers and clamping of the source parameters carry over into the
    // formulas.
    auto P = [pkParams](int n) { return static_cast<double>(pkParams[n].m_final); };
    switch (i) {
    case 6:
    case 7: {
        const int iOwn = i == 6 ? 2 : 3;
        // Example for parameter 6 with base 100, level 10, parameter 0 at 30 and parameter 2 at
        // 11: (11 + 30 + 100) x 100 x 0.01 = 141, plus 10, plus 5.5, truncated to 156.
        return Trunc((P(iOwn) + K_THREE * dLevel + K_HUNDRED) * b * K_HUNDREDTH + P(i - 6) * K_THIRD +
                     P(iOwn) * K_HALF);
    }
    case 8:
    case 9:
        // The 1 is added after truncation. With parameter 6 at 550, parameter 2 at 50 and base 2:
        // 5.5 + 1.515 + 2 = 9.015, giving 9 + 1 = 10.
        return Trunc(P(i - 2) * K_HUNDREDTH + P(i == 8 ? 2 : 3) * K_THIRTY_THIRD + b) + 1;
    case 12:
    case 13:
    case 14:
    case 15: {
        static const int s_aiSource[] = {0, 4, 1, 3};
        // The base counts twice, as a summand and as a scale. Base 50, source 20 and level 15 give
        // (50 + 10) x 1.05 + 1.5 = 64.5, so 64.
        return Trunc((b + P(s_aiSource[i - 12]) * K_HALF) * (b * K_THOUSANDTH + K_ONE) + dLevel * K_TENTH);
    }
    case 16:
        return Trunc(P(5) * K_TEN + b);
    case 19:
    case 20:
        return Trunc((b + P(i == 19 ? 2 : 3) * K_NINTH) * (b * K_THOUSANDTH + K_ONE) + dLevel * K_TENTH);
    case 21:
        return Trunc(b + P(5));
    default:
        return pkParams[i].m_base;
    }
}

// The starting values make an empty modifier list change nothing.
struct Sums
{
    double dMultiplier = 1.0;
    double dFlat = 0.0;
};

// Flat and percent modifiers add up in dFlat, multipliers in dMultiplier. Multipliers add rather
// than compound: two of 20 give 1.4, not 1.44. Kinds 3-5 have no effect here.
Sums SumModifiers(const RvStatParam& kParam, double dCalculated, bool bTruncatePercent, double dFlatScale)
{
    Sums kSums;
    for (const RvStatModifier& kModifier : kParam.m_modifiers) {
        switch (kModifier.m_kind) {
        case 0:
            kSums.dFlat += kModifier.m_value * dFlatScale;
            break;
        case 1: {
            const double dPart = kModifier.m_value * dCalculated * K_HUNDREDTH;
            // For integer parameters each percent share is truncated before summing, so two shares
            // of 0.6 add nothing. The constant 0.01f lies slightly below 0.01, so 10 percent of 10
            // is 0.99999998 and truncates to 0; a double literal would change such results.
            kSums.dFlat += bTruncatePercent ? Trunc(dPart) : dPart;
            break;
        }
        case 2:
            kSums.dMultiplier += kModifier.m_value * K_HUNDREDTH;
            break;
        default:
            break;
        }
    }
    return kSums;
}

float RealSum(const RvStatParam& kParam, double dFlatScale)
{
    const double dCalculated = kParam.GetCalculatedReal();
    const Sums kSums = SumModifiers(kParam, dCalculated, false, dFlatScale);
    // The change to add to the calculated value, not the total. Added to it, the result is
    // multiplier x (calculated + flat).
    return static_cast<float>((kSums.dMultiplier - 1.0) * dCalculated + kSums.dMultiplier * kSums.dFlat);
}

void AppendModifier(RvStatParam* pkParams, const RvStatModifier& kModifier, int& iSkipped)
{
    // The index is a byte from table or effect data and can reach 255, beyond the parameter array.
    if (kModifier.m_index >= RV_STAT_PARAM_COUNT) {
        ++iSkipped;
        return;
    }
    pkParams[kModifier.m_index].m_modifiers.push_back(kModifier);
}

void LogSkipped(const char* pcWhere, int iSkipped)
{
    if (iSkipped > 0)
        NiLogMessage(STAT_LOG_CHANNEL, "%s> %d modifiers name no parameter (index 117 or more); skipped\n", pcWhere,
                     iSkipped);
}

} // namespace

float RvStatParam::GetCalculatedReal() const
{
    float fValue;
    // Copies the bits instead of converting the number; reading the integer through a float
    // pointer would break the aliasing rules.
    std::memcpy(&fValue, &m_calculated, sizeof(fValue));
    return fValue;
}

float RvStatParam::GetFinalReal() const
{
    float fValue;
    std::memcpy(&fValue, &m_final, sizeof(fValue));
    return fValue;
}

void RvStatParam::SetCalculatedReal(float fValue)
{
    std::memcpy(&m_calculated, &fValue, sizeof(fValue));
}

void RvStatParam::SetFinalReal(float fValue)
{
    std::memcpy(&m_final, &fValue, sizeof(fValue));
}

bool RvStatCalc::LoadDevilBaseStats(RvStatParam* pkParams, int32_t iDevilId, int32_t iLevel,
                                    const RvDevilDataTable* pkDevils, const RvDevilLVUpRateDataTable* pkLevelUps) const
{
    const RvDevilDataRecord* pkDevil = pkDevils ? pkDevils->Find(iDevilId) : nullptr;
    if (!pkParams || !pkDevil)
        return false;
    for (int i = 0; i < RV_STAT_PARAM_COUNT; ++i)
        pkParams[i].m_base = pkDevil->Get<int16_t>(RvDevilField::BASE_PARAMS + 2 * i);
    const uint8_t ucRate = pkDevil->Get<uint8_t>(RvDevilField::LEVEL_UP_RATE);
    // Increments fall on steps 0, 4, 8 ... 96 and additionally 98. Level 10 covers steps 0-9 and
    // so gets three (0, 4, 8); level 99 gets 26.
    for (int32_t i = 0; i < iLevel; ++i) {
        if (i % 4 != 0 && i != 98)
            continue;
        const RvDevilLVUpRateDataRecord* pkRate = pkLevelUps ? pkLevelUps->Find(ucRate) : nullptr;
        // Without a rate record the bases stay at the devil's own values, and the load still
        // succeeds.
        if (!pkRate)
            continue;
        // The increments come from one of four groups, chosen by the step: 0-20, 21-40, 41-60 and
        // 61 upward.
        const int iGroup = i <= 20 ? 0 : i <= 40 ? 1 : i <= 60 ? 2 : 3;
        const size_t stGroup = RvDevilLevelUpField::GROUPS + iGroup * RvDevilLevelUpField::GROUP_STRIDE;
        for (int j = 0; j < 6; ++j)
            pkParams[j].m_base += pkRate->Get<uint8_t>(stGroup + j);
    }
    // Must follow the first loop, which also writes a base for 74 that this value replaces.
    pkParams[74].m_base = pkDevil->Get<int16_t>(RvDevilField::LNC);
    return true;
}

void RvApplySkillModifiers(RvStatParam* pkParams, const RvStatSkillMap& kSkills)
{
    int iSkipped = 0;
    for (const auto& kEntry : kSkills) {
        if (!kEntry.second)
            continue;
        // A condition item holds the modifier in four bytes: index, kind, then a 16-bit value.
        for (const RvConditionTblItem& kItem : kEntry.second->m_kConditions.items())
            AppendModifier(pkParams,
                           RvStatModifier{kItem.Get<uint8_t>(0), kItem.Get<uint8_t>(1), kItem.Get<int16_t>(2)},
                           iSkipped);
    }
    LogSkipped("RvApplySkillModifiers", iSkipped);
}

void RvApplyEffectModifiers(RvStatParam* pkParams, const RvStatEffectList& kEffects)
{
    int iSkipped = 0;
    for (const RvStatEffectEntry& kEntry : kEffects) {
        if (kEntry.m_effectId == -1)
            continue;
        for (const RvStatModifier& kModifier : kEntry.m_modifiers)
            AppendModifier(pkParams, kModifier, iSkipped);
    }
    LogSkipped("RvApplyEffectModifiers", iSkipped);
}

int32_t RvModifierSum(const RvStatParam& kParam)
{
    const double dCalculated = kParam.m_calculated;
    const Sums kSums = SumModifiers(kParam, dCalculated, true, 1.0);
    // Example with calculated 150 and modifiers flat 10, percent 15, multiplier 20: flat is 10 +
    // 22 = 32, so 0.2 x 150 + 32 x 1.2 = 68.4, giving 68.
    return Trunc((kSums.dMultiplier - 1.0) * dCalculated + kSums.dFlat * kSums.dMultiplier);
}

float RvModifierSumReal(const RvStatParam& kParam)
{
    return RealSum(kParam, 1.0);
}

float RvModifierSumHundredths(const RvStatParam& kParam)
{
    // These parameters are calculated as base x 0.01, so flat modifiers are scaled alike: a flat
    // 50 adds 0.5.
    return RealSum(kParam, K_HUNDREDTH);
}

int32_t RvPackedChanceSum(const RvStatParam& kParam)
{
    int64_t allSlots[3] = {0, 0, 0};
    // Base 352 puts 35 into slot 2. A last digit outside 1-3, or a negative base, leaves all slots
    // at 0.
    const int32_t iSlot = kParam.m_base % 10;
    if (iSlot >= 1 && iSlot <= 3)
        allSlots[iSlot - 1] = kParam.m_base / 10;
    for (const RvStatModifier& kModifier : kParam.m_modifiers) {
        // For packed parameters a flat modifier's value names a slot and adds 100 to it, while
        // kinds 3-5 add their value to slots 1-3. Kinds 1 and 2 are ignored.
        if (kModifier.m_kind == 0 && kModifier.m_value >= 1 && kModifier.m_value <= 3)
            allSlots[kModifier.m_value - 1] += 100;
        else if (kModifier.m_kind >= 3 && kModifier.m_kind <= 5)
            allSlots[kModifier.m_kind - 3] += kModifier.m_value;
    }
    int32_t iPacked = 0;
    // Clamping waits until all modifiers are summed, so negative ones can offset a slot above 100.
    // It also keeps each slot inside its own byte: 45 in slot 2 packs as 45 x 256 = 11520.
    for (int i = 0; i < 3; ++i)
        iPacked |= Clamp(allSlots[i], 0, 100) << (8 * i);
    return iPacked;
}

void RvCalcCharacterStats(RvStatParam* pkParams, const RvStatSkillMap& kSkills, const RvStatEffectList& kEffects,
                          uint32_t uiLevel)
{
    if (!pkParams)
        return;
    for (int i = 0; i < RV_STAT_PARAM_COUNT; ++i)
        pkParams[i].m_final = 0;
    RvApplySkillModifiers(pkParams, kSkills);
    RvApplyEffectModifiers(pkParams, kEffects);
    const double dLevel = uiLevel;
    for (int i = 0; i < RV_STAT_PARAM_COUNT; ++i) {
        RvStatParam& kParam = pkParams[i];
        if (RvStatParam::IsPacked(i)) {
            kParam.m_calculated = kParam.m_base;
            kParam.m_final = RvPackedChanceSum(kParam);
        } else if (i == 10 || i == 11) {
            kParam.SetCalculatedReal(static_cast<float>(kParam.m_base * K_TEN));
            // Flat modifiers count in whole units here, unlike the base: base 30 gives 300, and a
            // flat 25 makes 325.
            kParam.SetFinalReal(ClampReal(kParam.GetCalculatedReal() + RvModifierSumReal(kParam), 1.0f, 450.0f));
        } else if (RvStatParam::IsReal(i)) {
            kParam.SetCalculatedReal(static_cast<float>(kParam.m_base * K_HUNDREDTH));
            kParam.SetFinalReal(ClampReal(kParam.GetCalculatedReal() + RvModifierSumHundredths(kParam), 0.0f, 999.0f));
        } else {
            kParam.m_calculated = Calculated(pkParams, i, dLevel);
            const Range kRange = IntegerRange(i);
            kParam.m_final =
                Clamp(static_cast<int64_t>(kParam.m_calculated) + RvModifierSum(kParam), kRange.iLow, kRange.iHigh);
        }
    }
    // The modifiers are appended on each run, so any left over would count again in the next one.
    for (int i = 0; i < RV_STAT_PARAM_COUNT; ++i)
        pkParams[i].m_modifiers.clear();
}
