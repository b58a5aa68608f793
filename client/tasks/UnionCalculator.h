#pragma once
// Evaluates one prospective fusion for display: from the player's data and two or three source
// devils it finds the result with the fusion rules, says whether the player may perform it
// (the status), and gives its price, success rate, loyalty bonus and the chance of each skill
// being inherited. It never rolls on the client's paths: the server decides the fusion.
//
// Each evaluation is ResetResult, then Calculate, then the getters.

#include "client/data/RvCharacterTables.h"
#include "client/tasks/UnionRules.h"
#include "client/tasks/UnionSlot.h"

#include <cstdint>

class UnionCalculator
{
public:
    static constexpr int SLOT_COUNT = 3;
    static constexpr int32_t STATUS_NONE = -1;
    static constexpr int32_t STATUS_OK = 0;
    static constexpr int32_t STATUS_NO_MONEY = 1;
    static constexpr int32_t STATUS_NO_LEVEL = 2;
    static constexpr int32_t STATUS_NOT_ALLOWED = 3; // never set by Calculate
    static constexpr int32_t STATUS_NO_RESULT = 4;

    UnionCalculator();
    ~UnionCalculator();
    UnionCalculator(const UnionCalculator&) = delete;
    UnionCalculator& operator=(const UnionCalculator&) = delete;

    // -1, nothing stored, without a skill set. With assume-all the player counts as expert-17
    // class 4 rank 0 and holds exactly the seven race skills, whatever was passed.
    int SetPlayer(uint8_t ucLevel, uint32_t uiMoney, int32_t iExpert17Class, int32_t iExpert17Rank,
                  int32_t iExpert18Class, int32_t iExpert18Rank, const uint8_t* pucSkillSet,
                  const uint8_t* pucSpecialFlags, int32_t iConditionValue, int iAssumeAll);
    // Participant 0 or 1 (the other two players of a three-way fusion).
    int SetParticipant(int iParticipant, int32_t iExpert18Class, int32_t iExpert18Rank);
    void SetMoonPhase(int32_t iPhase) { m_iMoonPhase = iPhase; }
    // -1 for a slot outside 0-2, or when DevilData lacks the devil (the slot is then empty).
    int SetSlot(int iSlot, int32_t iDevilId, uint8_t ucLevel, const int32_t aiSkills[8], uint16_t usLoyalty);
    void ClearSlot(int iSlot);
    void ResetResult();

    // The new status, or -1 when it stops early (empty source 0 or 1, player level 0, a result
    // DevilData lacks). It only ever raises the status.
    int32_t Calculate(bool bSpecial, bool bWithSkills);

    bool GetResult(const RvDevilDataRecord*& pkRecord, int32_t& iDevilId) const;
    int32_t GetResultKind() const;
    int32_t GetCost() const;
    int32_t GetSuccessRate(int32_t iBonus) const;
    double GetLoyaltyBonus() const;
    int32_t FindSpecial(const UnionSlot& kS0, const UnionSlot& kS1, const UnionSlot& kS2) const;
    // The expert gain of a performed fusion, with its roll (no client path calls it).
    int32_t ExpertGain(int iKind, int iParticipant) const;

    int32_t GetStatus() const { return m_iStatus; }
    int32_t GetResultId() const { return m_iResultId; }
    const RvDevilDataRecord* GetResultRecord() const { return m_pkResult; }
    bool IsElementResult() const { return m_ucElementResult != 0; }
    uint16_t GetAverageLoyalty() const { return m_usAverageLoyalty; }
    const UnionRules::RateMap& GetInheritRates() const { return m_kRates; }
    const UnionSlot& GetSlot(int iSlot) const { return m_akSlots[iSlot < 0 || iSlot >= SLOT_COUNT ? 0 : iSlot]; }
    bool IsThreeWay() const { return !m_akSlots[2].IsEmpty(); }
    const uint8_t* GetSkillSet() const { return m_aucSkillSet; }
    const uint8_t* GetSpecialFlags() const { return m_aucSpecialFlags; }
    int32_t GetConditionValue() const { return m_iConditionValue; }
    int32_t GetMoonPhase() const { return m_iMoonPhase; }

private:
    struct Expert
    {
        int32_t iClass = 0;
        int32_t iRank = 0;
    };

    int32_t m_iPlayerLevel;
    uint32_t m_uiMoney;
    Expert m_kExpert17;
    Expert m_kExpert18;
    uint8_t m_aucSkillSet[UnionRules::SKILL_SET_BYTES];
    uint8_t m_aucSpecialFlags[UnionRules::SPECIAL_FLAG_BYTES];
    int32_t m_iConditionValue;
    UnionSlot m_akSlots[SLOT_COUNT];
    const RvDevilDataRecord* m_pkResult;
    int32_t m_iResultId;
    UnionRules::RateMap m_kRates;
    int32_t m_iStatus;
    uint8_t m_ucElementResult;
    uint16_t m_usAverageLoyalty;
    Expert m_akParticipants[2];
    int32_t m_iMoonPhase;
};
