/*
 * Holds the player, up to two other participants and three source slots, and turns them into one
 * fusion result with its status, price and rates. The setters only store input; Calculate asks
 * UnionRules for the result devil and records why the player may not make it; the getters then
 * derive their numbers from that stored result and the current slots. A filled third slot switches
 * cost, loyalty and rate to the three-way formulas. The status outlives a change of sources, so
 * ResetResult belongs before each new Calculate.
 */
#include "client/tasks/UnionCalculator.h"

#include "client/game/RvDevilRecordFields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace union_calculator {

// The same ids as in the race skill table of UnionRules, where each bonus equals its race's
// penalty, so holding them all cancels every race penalty.
constexpr int32_t g_aiRaceSkills[] = {5706, 5707, 5708, 5709, 5710, 5719, 5720};

int32_t ClampedRate(double dRate)
{
    // The inner clamp keeps the double within what int32 can hold before the cast. The fraction is
    // dropped: 57.9 gives 57, 130 gives 100 and -3 gives 0.
    return std::clamp(static_cast<int32_t>(std::trunc(std::clamp(dRate, -1000.0, 1000.0))), 0, 100);
}

} // namespace union_calculator

UnionCalculator::UnionCalculator()
    : m_iPlayerLevel(0), m_uiMoney(0), m_aucSkillSet{}, m_aucSpecialFlags{}, m_iConditionValue(0), m_pkResult(nullptr),
      m_iResultId(-1), m_iStatus(STATUS_NONE), m_ucElementResult(0), m_usAverageLoyalty(0), m_iMoonPhase(0)
{
}

UnionCalculator::~UnionCalculator() = default;

int UnionCalculator::SetPlayer(uint8_t ucLevel, uint32_t uiMoney, int32_t iExpert17Class, int32_t iExpert17Rank,
                               int32_t iExpert18Class, int32_t iExpert18Rank, const uint8_t* pucSkillSet,
                               const uint8_t* pucSpecialFlags, int32_t iConditionValue, int iAssumeAll)
{
    if (!pucSkillSet)
        return -1;
    m_iPlayerLevel = ucLevel;
    m_uiMoney = uiMoney;
    m_kExpert18 = Expert{iExpert18Class, iExpert18Rank};
    // Without flags every flag counts as clear, so a special fusion that requires one cannot
    // match.
    if (pucSpecialFlags)
        std::memcpy(m_aucSpecialFlags, pucSpecialFlags, sizeof(m_aucSpecialFlags));
    else
        std::memset(m_aucSpecialFlags, 0, sizeof(m_aucSpecialFlags));
    m_iConditionValue = iConditionValue;
    if (iAssumeAll == 0) {
        m_kExpert17 = Expert{iExpert17Class, iExpert17Rank};
        std::memcpy(m_aucSkillSet, pucSkillSet, sizeof(m_aucSkillSet));
    } else {
        m_kExpert17 = Expert{4, 0};
        std::memset(m_aucSkillSet, 0, sizeof(m_aucSkillSet));
        for (int32_t iSkill : union_calculator::g_aiRaceSkills)
            UnionRules::AddSkill(m_aucSkillSet, iSkill);
    }
    return 0;
}

int UnionCalculator::SetParticipant(int iParticipant, int32_t iExpert18Class, int32_t iExpert18Rank)
{
    if (iParticipant != 0 && iParticipant != 1)
        return -1;
    // Entries 0 and 1 become the second and third expert in the three-way rate; the first is the
    // player's own.
    m_akParticipants[iParticipant] = Expert{iExpert18Class, iExpert18Rank};
    return 0;
}

int UnionCalculator::SetSlot(int iSlot, int32_t iDevilId, uint8_t ucLevel, const int32_t aiSkills[8],
                             uint16_t usLoyalty)
{
    if (iSlot < 0 || iSlot >= SLOT_COUNT)
        return -1;
    const RvDevilDataRecord* pkRecord = UnionRules::FindDevil(iDevilId);
    if (!pkRecord) {
        ClearSlot(iSlot);
        return -1;
    }
    UnionSlot& kSlot = m_akSlots[iSlot];
    kSlot.m_pkRecord = pkRecord;
    kSlot.m_iDevilId = iDevilId;
    kSlot.m_ucLevel = ucLevel;
    kSlot.m_kSkills.clear();
    // A null array gives a devil without skills; 0 and -1 mark empty places and are left out.
    for (int i = 0; aiSkills && i < 8; ++i) {
        if (aiSkills[i] != -1 && aiSkills[i] != 0)
            kSlot.m_kSkills.push_back(aiSkills[i]);
    }
    kSlot.m_usLoyalty = usLoyalty;
    // The old result belonged to the old sources. The status is not touched here, which is why
    // ResetResult is still needed.
    m_pkResult = nullptr;
    m_iResultId = -1;
    return 0;
}

void UnionCalculator::ClearSlot(int iSlot)
{
    if (iSlot < 0 || iSlot >= SLOT_COUNT)
        return;
    UnionSlot& kSlot = m_akSlots[iSlot];
    kSlot.m_pkRecord = nullptr;
    kSlot.m_iDevilId = -1;
    kSlot.m_ucLevel = 0;
    // Swapping with a temporary also frees the vector's storage, which clear() would keep.
    std::vector<int32_t>().swap(kSlot.m_kSkills);
    kSlot.m_usLoyalty = 0;
}

void UnionCalculator::ResetResult()
{
    m_pkResult = nullptr;
    m_iResultId = -1;
    m_iStatus = STATUS_NONE;
    m_ucElementResult = 0;
    m_kRates.clear();
    m_usAverageLoyalty = 0;
}

int32_t UnionCalculator::Calculate(bool bSpecial, bool bWithSkills)
{
    if (m_akSlots[0].IsEmpty() || m_akSlots[1].IsEmpty() || m_iPlayerLevel == 0)
        return -1;
    // The third slot may be empty here: the ordinary rules then do a two-way fusion, while the
    // special path returns -1.
    m_iResultId = bSpecial ? FindSpecial(m_akSlots[0], m_akSlots[1], m_akSlots[2])
                           : UnionRules::ResultFor(m_akSlots[0], m_akSlots[1], m_akSlots[2]);
    if (m_iResultId == -1) {
        // The status constants are ordered by precedence, and max keeps the highest: too little
        // money (1) and too low a level (2) together report 2.
        m_iStatus = std::max(m_iStatus, STATUS_NO_RESULT);
        return m_iStatus;
    }
    m_pkResult = UnionRules::FindDevil(m_iResultId);
    if (!m_pkResult)
        return -1;
    const int iLevel = m_pkResult->Get<uint8_t>(RvDevilField::LEVEL);
    int32_t iCost;
    if (!IsThreeWay()) {
        // The divisor is 4 for two sources and 5 for three, so 4000 and 6000 give 2500, and three
        // times 5000 gives 3000.
        m_usAverageLoyalty = static_cast<uint16_t>((m_akSlots[0].m_usLoyalty + m_akSlots[1].m_usLoyalty) / 4);
        iCost = UnionRules::TwoWayCostOf(iLevel);
    } else {
        m_usAverageLoyalty =
            static_cast<uint16_t>((m_akSlots[0].m_usLoyalty + m_akSlots[1].m_usLoyalty + m_akSlots[2].m_usLoyalty) / 5);
        iCost = UnionRules::ThreeWayCostOfLevel(iLevel);
    }
    // Both sides are widened to 64 bits so that the signed cost and the unsigned money compare by
    // value, even for 3000000000.
    if (static_cast<int64_t>(iCost) > static_cast<int64_t>(m_uiMoney))
        m_iStatus = std::max(m_iStatus, STATUS_NO_MONEY);
    if (iLevel > m_iPlayerLevel)
        m_iStatus = std::max(m_iStatus, STATUS_NO_LEVEL);
    m_ucElementResult = m_pkResult->Get<uint8_t>(RvDevilField::RACE) == UnionRules::ELEMENT_RACE ? 1 : 0;
    if (bWithSkills) {
        std::vector<int32_t> kCandidates;
        // A skill held by two sources goes in twice on purpose of the sum: InheritRates adds up
        // the rates of repeated candidates.
        for (const UnionSlot& kSlot : m_akSlots)
            kCandidates.insert(kCandidates.end(), kSlot.m_kSkills.begin(), kSlot.m_kSkills.end());
        UnionRules::InheritRates(m_pkResult, kCandidates, m_kRates, m_kExpert17.iClass, m_kExpert17.iRank,
                                 m_aucSkillSet);
    }
    // Reached with STATUS_NONE only when no obstacle above raised it.
    if (m_iStatus == STATUS_NONE)
        m_iStatus = STATUS_OK;
    return m_iStatus;
}

bool UnionCalculator::GetResult(const RvDevilDataRecord*& pkRecord, int32_t& iDevilId) const
{
    // True means only that a status exists. After a reset and a Calculate that found nothing, the
    // record handed out is null and the id -1, so callers test the pointer.
    if (m_iStatus == STATUS_NONE)
        return false;
    pkRecord = m_pkResult;
    iDevilId = m_iResultId;
    return true;
}

int32_t UnionCalculator::GetResultKind() const
{
    // An element result adds 1 to the kind: 0 or 1 when the fusion can be done, 3 or 4 when the
    // player is barred from it. 2 means no result and -1 not calculated.
    switch (m_iStatus) {
    case STATUS_OK:
        return m_ucElementResult ? 1 : 0;
    case STATUS_NO_MONEY:
    case STATUS_NO_LEVEL:
    case STATUS_NOT_ALLOWED:
        return m_ucElementResult ? 4 : 3;
    case STATUS_NO_RESULT:
        return 2;
    default:
        return -1;
    }
}

int32_t UnionCalculator::GetCost() const
{
    if (m_iStatus == STATUS_NONE || !m_pkResult)
        return -1;
    const int iLevel = m_pkResult->Get<uint8_t>(RvDevilField::LEVEL);
    return IsThreeWay() ? UnionRules::ThreeWayCostOfLevel(iLevel) : UnionRules::TwoWayCostOf(iLevel);
}

double UnionCalculator::GetLoyaltyBonus() const
{
    if (IsThreeWay())
        return UnionRules::ThreeWayLoyaltyBonus(m_akSlots[0].m_usLoyalty, m_akSlots[1].m_usLoyalty,
                                                m_akSlots[2].m_usLoyalty);
    // Each source adds its own share: two devils of level 50 with loyalty 9000 give 3.0 * 0.8 =
    // 2.4 each, so 4.8.
    return UnionRules::LoyaltyMultiplier(m_akSlots[1].m_ucLevel, m_akSlots[1].m_usLoyalty) +
           UnionRules::LoyaltyMultiplier(m_akSlots[0].m_ucLevel, m_akSlots[0].m_usLoyalty);
}

int32_t UnionCalculator::GetSuccessRate(int32_t iBonus) const
{
    if (m_iStatus == STATUS_NONE || m_iResultId == -1 || !m_pkResult)
        return -1;
    const int iLevel = m_pkResult->Get<uint8_t>(RvDevilField::LEVEL);
    const int iDifficulty = m_pkResult->Get<uint8_t>(RvDevilField::DIFFICULTY);
    if (IsThreeWay()) {
        const int32_t aiClasses[3] = {m_kExpert18.iClass, m_akParticipants[0].iClass, m_akParticipants[1].iClass};
        const int32_t aiRanks[3] = {m_kExpert18.iRank, m_akParticipants[0].iRank, m_akParticipants[1].iRank};
        const uint16_t ausLoyalty[3] = {m_akSlots[0].m_usLoyalty, m_akSlots[1].m_usLoyalty, m_akSlots[2].m_usLoyalty};
        return UnionRules::ThreeWayRate(iLevel, iDifficulty, m_kExpert17.iClass, m_kExpert17.iRank, aiClasses, aiRanks,
                                        ausLoyalty, iBonus);
    }
    const int iRace = m_pkResult->Get<uint8_t>(RvDevilField::RACE);
    // Integer arithmetic, so half the level rounds down. Class 4, rank 0, difficulty 10 and level
    // 41 give 40 + 100 - 10 - 41 - 20 = 69.
    const int32_t x = 10 * m_kExpert17.iClass + 100 + m_kExpert17.iRank - iDifficulty - iLevel - iLevel / 2;
    // Going on from 69, expert-18 rank 5 and class 2 add 1 and 4, which makes 74 for a race
    // without penalty; a loyalty bonus of 4.8 then ends at 78.
    const double f = x + 0.2 * m_kExpert18.iRank + 2.0 * m_kExpert18.iClass - UnionRules::RacePenalty(iRace) +
                     UnionRules::RaceSkillBonus(iRace, m_aucSkillSet);
    return union_calculator::ClampedRate(f + GetLoyaltyBonus() + iBonus);
}

int32_t UnionCalculator::FindSpecial(const UnionSlot& kS0, const UnionSlot& kS1, const UnionSlot& kS2) const
{
    if (kS2.m_iDevilId == -1)
        return -1;
    return UnionRules::SpecialResult(kS0, kS1, kS2, *this, m_iMoonPhase);
}

int32_t UnionCalculator::ExpertGain(int iKind, int iParticipant) const
{
    if (!IsThreeWay()) {
        const Expert& kOwn = m_kExpert18;
        // At class 4 the chance passed is 60. The two sums are the divisors used below, so 0 or
        // less has to leave first.
        if (!UnionRules::RollPercent((10 - kOwn.iClass) * 10) || kOwn.iClass + 1 <= 0 || kOwn.iRank + 1 <= 0)
            return 0;
        // Class 4, rank 0 gives 5000 / 5 / 1 / 2 = 500, or 125 for kind 1, truncating at each
        // division.
        return 5000 / (kOwn.iClass + 1) / (kOwn.iRank + 1) / (iKind == 1 ? 4 : 1) / 2;
    }
    if (iParticipant < 0 || iParticipant > 2)
        return 0;
    // Participant 0 is the player; 1 and 2 map to entries 0 and 1 of the stored participants.
    const Expert& kExpert = iParticipant == 0 ? m_kExpert18 : m_akParticipants[iParticipant - 1];
    // At class 4 the chance is 84. For kind 1 at rank 0 the gain is 5000 / 5 / 1 / 3 = 333, times
    // 0.7, cut to 233.
    if (!UnionRules::RollPercent((25 - kExpert.iClass) * 4) || kExpert.iClass + 1 <= 0 || kExpert.iRank + 1 <= 0)
        return 0;
    return static_cast<int32_t>(
        std::trunc(5000 / (kExpert.iClass + 1) / (kExpert.iRank + 1) / (iKind == 1 ? 3 : 1) * 0.7));
}
