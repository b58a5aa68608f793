#pragma once
// The fusion-skill search: which skills the summoned partner can perform together with other
// devils of the player. A party of up to ten devils (one of them the partner) is matched
// against every DevilFusionData record and against the generic pair skills; each match is
// ranked and the list keeps up to fifteen results. The search reads the tables and the
// records passed in and keeps nothing of its own.

#include "client/data/RvCharacterTables.h"
#include "client/data/RvCraftingTables.h"
#include "client/game/records/RvFusionSkillRecord.h"

#include <cstddef>
#include <cstdint>

// The DevilData values the search reads, at offsets chosen here (the table's layout names
// no field).
struct RvDevilFusionFields
{
    static constexpr size_t LNC_OFFSET = 104;          // int16
    static constexpr size_t RACE_OFFSET = 120;         // uint8
    static constexpr size_t PAIR_GROUP_OFFSET = 121;   // uint8, 0-20
    static constexpr size_t LEVEL_FACTOR_OFFSET = 126; // uint8
    static constexpr size_t PAIR_TIER_OFFSET = 130;    // uint8

    int16_t m_lnc = 0;
    uint8_t m_race = 0;
    uint8_t m_levelFactor = 0;
    uint8_t m_pairTier = 0;
    uint8_t m_pairGroup = 0;

    // False, and nothing read, when the table or the devil's record is missing.
    bool Read(const RvDevilDataTable* pkTable, int32_t iDevilId);
};

// One devil of a party: an empty entry has devil id -1.
struct RvFusionSkillMember
{
    int32_t m_devilId = -1;
    uint16_t m_value = 0;
    int64_t m_objectId = -1;
};

class RvFusionSkillParty
{
public:
    static constexpr int MEMBERS = 10;
    static constexpr uint8_t NO_INDEX = 255;

    RvFusionSkillParty() { Reset(); }
    virtual ~RvFusionSkillParty() = default;
    RvFusionSkillParty(const RvFusionSkillParty&) = default;
    RvFusionSkillParty& operator=(const RvFusionSkillParty&) = default;

    void Reset();
    // False for an index of 10 or more. With the partner flag the party's partner object id
    // becomes the member's.
    bool SetMember(uint8_t ucIndex, int32_t iDevilId, uint16_t usValue, int64_t llObjectId, bool bPartner);
    bool SetMember(uint8_t ucIndex, const RvFusionSkillMember& kMember, bool bPartner = false);
    // False for an index of 10 or more or an empty entry (out untouched).
    bool GetMember(uint8_t ucIndex, RvFusionSkillMember& kOut) const;
    int CountMembers() const;
    // The member whose object id is the partner object id; false without one.
    bool GetPartnerMember(RvFusionSkillMember& kOut) const;
    int32_t GetPartnerMemberId() const;
    uint8_t GetPartnerMemberIndex() const;
    // The member that takes a required devil's place: the partner when it is that devil, else
    // the one of that devil with the greatest value (the lowest index among equals).
    bool FindMemberForDevil(int32_t iDevilId, RvFusionSkillMember& kOut) const;

    int64_t GetPartnerObjectId() const { return m_partnerObjectId; }
    void SetPartnerObjectId(int64_t llObjectId) { m_partnerObjectId = llObjectId; }

private:
    RvFusionSkillMember m_members[MEMBERS];
    int64_t m_partnerObjectId;
};

class RvFusionSkillResult
{
public:
    static constexpr int PARTICIPANTS = 6;
    static constexpr int RACE_TAGS = 4;

    RvFusionSkillResult() { Reset(); }
    virtual ~RvFusionSkillResult() = default;
    RvFusionSkillResult(const RvFusionSkillResult&) = default;
    RvFusionSkillResult& operator=(const RvFusionSkillResult&) = default;

    void Reset();
    // The party's members in index order into the six places; false when it has none.
    bool FillParticipants(const RvFusionSkillParty& kParty);

    RvFusionSkillRecord m_record;
    RvFusionSkillMember m_participants[PARTICIPANTS];
    int32_t m_rank;
    uint8_t m_raceTags[RACE_TAGS];
};

class RvFusionSkillResultList
{
public:
    static constexpr int SLOTS = 15;

    RvFusionSkillResultList() = default;
    virtual ~RvFusionSkillResultList() = default;

    // False for a slot of 15 or more, and for an empty slot (out untouched).
    bool Get(int iSlot, RvFusionSkillResult& kOut) const;
    bool Set(int iSlot, const RvFusionSkillResult& kResult);
    bool Clear(int iSlot);
    int Count() const;
    // The first slot holding the skill (copied to out), or -1.
    int FindById(int32_t iSkillId, RvFusionSkillResult& kOut) const;

private:
    RvFusionSkillResult m_slots[SLOTS];
};

static constexpr int32_t RV_FUSION_NO_RANK = 2147483647;

// Fills the list; false without a party or a list, with a fusion table without records, or
// for a party without its partner (group fusions found before that check stay).
bool SearchFusionSkills(const RvFusionSkillParty* pkParty, int16_t sPlayerLnc, RvFusionSkillResultList* pkList,
                        const RvDevilDataTable* pkDevils, const RvDevilFusionDataTable* pkFusions);
// Whether the party holds every devil the record needs with the partner among them; the
// members that take part go into the matched party when one is given.
bool MatchFusionRecord(const RvFusionSkillRecord& kRecord, const RvFusionSkillParty& kParty,
                       RvFusionSkillParty* pkMatched);
int CountRequiredDevils(const RvFusionSkillRecord& kRecord);
// The skill of a party of two or more with its partner, or -1.
int32_t FindPairFusionSkill(const RvFusionSkillParty& kParty, const RvDevilDataTable* pkDevils,
                            const RvDevilFusionDataTable* pkFusions);
bool BuildFusionSkillResult(int32_t iSkillId, const RvFusionSkillParty& kParty, int16_t sPlayerLnc,
                            RvFusionSkillResult& kResult, const RvDevilDataTable* pkDevils,
                            const RvDevilFusionDataTable* pkFusions);
// RV_FUSION_NO_RANK when a member's DevilData record is missing.
int32_t ComputeFusionSkillRank(const RvFusionSkillParty& kParty, int16_t sPlayerLnc, uint8_t ucSpecialFlag,
                               const RvDevilDataTable* pkDevils);
bool SetFusionRaceTags(const RvFusionSkillParty& kParty, RvFusionSkillResult& kResult,
                       const RvDevilDataTable* pkDevils);
// 1-36, or 127 for a race without an ordinal.
int GetRaceOrdinal(uint8_t ucRace);
// -1 for a group above 20 or a tier above 2.
int32_t GetPairSkillId(int iGroup, int iTier);
// The first record of the table with that skill id; false when there is none.
bool FindFusionRecord(const RvDevilFusionDataTable* pkFusions, int32_t iSkillId, RvFusionSkillRecord& kOut);
