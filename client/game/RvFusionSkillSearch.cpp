/*
 * Finds the skills a party can perform with its partner, in two passes that share one slot
 * counter. The first matches records that need three or more devils, copies the members taking
 * part into a work party and ranks that party alone. The second pairs the partner with the other
 * members in turn, tries the records first and then a skill derived from the two devils' table
 * values. Both end in BuildFusionSkillResult, so a skill id absent from the fusion table yields no
 * result. Parties must hold their members from index 0 without gaps, because several loops run up
 * to the member count.
 */
#include "client/game/RvFusionSkillSearch.h"

#include <cstdlib>

namespace {

// Rows are the pair groups 0 to 20, columns the tiers 0 to 2: group 6 with tier 1 gives 40002.
// Rows 0 and 5 are equal, as are rows 19 and 20. GetPairSkillId repeats these limits as numbers,
// so they have to change together.
constexpr int32_t g_aaiPairSkills[21][3] = {
    {40025, 40026, 40027}, {40028, 40029, 40030}, {40031, 40032, 40033}, {40037, 40038, 40039}, {40034, 40035, 40036},
    {40025, 40026, 40027}, {40001, 40002, 40003}, {40004, 40005, 40006}, {40007, 40008, 40009}, {40010, 40011, 40012},
    {40016, 40017, 40018}, {40019, 40020, 40021}, {40022, 40023, 40024}, {40049, 40050, 40051}, {40055, 40056, 40057},
    {40043, 40044, 40045}, {40046, 40047, 40048}, {40052, 40053, 40054}, {40040, 40041, 40042}, {40013, 40014, 40015},
    {40013, 40014, 40015},
};

struct RaceOrdinal
{
    uint8_t ucRace;
    int iOrdinal;
};

// The ordinals 1 to 36 occur once each. They are averaged over a party to pick a row of the tag
// table, so changing one also moves the tags of mixed parties.
constexpr RaceOrdinal g_akRaceOrdinals[] = {
    {1, 2},    {2, 8},    {3, 6},    {4, 10},   {5, 4},    {6, 5},    {7, 3},    {8, 21},   {9, 19},
    {10, 29},  {11, 22},  {12, 24},  {13, 27},  {14, 1},   {51, 20},  {52, 9},   {53, 25},  {54, 28},
    {55, 11},  {58, 17},  {59, 32},  {60, 23},  {61, 26},  {62, 7},   {101, 36}, {102, 33}, {103, 35},
    {104, 13}, {105, 30}, {106, 34}, {107, 15}, {108, 14}, {109, 31}, {110, 16}, {111, 12}, {112, 18},
};

constexpr uint8_t NO_TAG = 255;
// The row is the average ordinal minus one. Unused places hold the same 255 that
// RvFusionSkillResult::Reset writes, so an empty row looks just like tags that were not set.
constexpr uint8_t g_aaucRaceTags[36][4] = {
    {1, 2, 3, 4},
    {1, 2, 17, NO_TAG},
    {3, NO_TAG, NO_TAG, NO_TAG},
    {9, NO_TAG, NO_TAG, NO_TAG},
    {2, 12, NO_TAG, NO_TAG},
    {2, NO_TAG, NO_TAG, NO_TAG},
    {NO_TAG, NO_TAG, NO_TAG, NO_TAG},
    {5, NO_TAG, NO_TAG, NO_TAG},
    {NO_TAG, NO_TAG, NO_TAG, NO_TAG},
    {6, NO_TAG, NO_TAG, NO_TAG},
    {NO_TAG, NO_TAG, NO_TAG, NO_TAG},
    {1, NO_TAG, NO_TAG, NO_TAG},
    {6, NO_TAG, NO_TAG, NO_TAG},
    {NO_TAG, NO_TAG, NO_TAG, NO_TAG},
    {7, NO_TAG, NO_TAG, NO_TAG},
    {1, NO_TAG, NO_TAG, NO_TAG},
    {14, NO_TAG, NO_TAG, NO_TAG},
    {4, NO_TAG, NO_TAG, NO_TAG},
    {NO_TAG, NO_TAG, NO_TAG, NO_TAG},
    {15, NO_TAG, NO_TAG, NO_TAG},
    {17, NO_TAG, NO_TAG, NO_TAG},
    {NO_TAG, NO_TAG, NO_TAG, NO_TAG},
    {5, NO_TAG, NO_TAG, NO_TAG},
    {8, NO_TAG, NO_TAG, NO_TAG},
    {NO_TAG, NO_TAG, NO_TAG, NO_TAG},
    {12, NO_TAG, NO_TAG, NO_TAG},
    {NO_TAG, NO_TAG, NO_TAG, NO_TAG},
    {4, NO_TAG, NO_TAG, NO_TAG},
    {14, NO_TAG, NO_TAG, NO_TAG},
    {NO_TAG, NO_TAG, NO_TAG, NO_TAG},
    {5, NO_TAG, NO_TAG, NO_TAG},
    {NO_TAG, NO_TAG, NO_TAG, NO_TAG},
    {NO_TAG, NO_TAG, NO_TAG, NO_TAG},
    {12, NO_TAG, NO_TAG, NO_TAG},
    {13, 16, NO_TAG, NO_TAG},
    {11, 15, 18, NO_TAG},
};

// Both 0 and -1 mark an unused place in a record. Empty party entries also carry -1, so without
// this test an unused place would match one of them.
bool IsRequiredDevil(int32_t iDevilId)
{
    return iDevilId != 0 && iDevilId != -1;
}

bool HasRecords(const RvDevilFusionDataTable* pkFusions)
{
    return pkFusions && pkFusions->GetCount() > 0;
}

// Takes the truncated mean level factor. Between 5 and 28 the integer division makes steps of
// four: 14 gives 85 + 5 * (9 / 4) = 95.
int LevelFactorTerm(int32_t d)
{
    if (d <= 4)
        return 80;
    if (d >= 29)
        return 120;
    return 85 + 5 * ((d - 5) / 4); // 5-8 85, 9-12 90, ..., 25-28 110
}

// Upper limits are inclusive: with base 90, a mean of 2000 gives 90, 2001 gives 95, and anything
// above 8000 stays at 110.
int MemberValueTerm(int32_t e, int iBase)
{
    if (e <= 2000)
        return iBase;
    if (e <= 4000)
        return iBase + 5;
    if (e <= 6000)
        return iBase + 10;
    if (e <= 8000)
        return iBase + 15;
    return iBase + 20;
}

// This is the whole rank of a special skill, from 80 to 140, not one term of a sum. It uses the
// same limits as MemberValueTerm.
int SpecialTerm(int32_t e)
{
    if (e <= 2000)
        return 80;
    if (e <= 4000)
        return 100;
    if (e <= 6000)
        return 120;
    if (e <= 8000)
        return 130;
    return 140;
}

// A smaller distance scores higher. The limits are exclusive here, unlike in the value terms: 3999
// gives 110 and 4000 gives 100.
int LncDistanceTerm(int32_t f)
{
    if (f < 4000)
        return 110;
    if (f < 8000)
        return 100;
    if (f < 12000)
        return 90;
    if (f < 16000)
        return 80;
    return 70;
}

// Stores the candidate, or keeps the better rank where a slot holds its skill already.
void KeepBetter(RvFusionSkillResultList& kList, const RvFusionSkillResult& kCandidate, int& iCounter)
{
    RvFusionSkillResult kFound;
    int iSlot = kList.FindById(kCandidate.m_record.m_skillId, kFound);
    // A replacement stays in its slot and leaves the counter alone, so it still works once the
    // counter has reached the end, while a new skill is then dropped. On equal ranks the earlier
    // result stays.
    if (iSlot < 0) {
        if (iCounter < RvFusionSkillResultList::SLOTS)
            kList.Set(iCounter++, kCandidate);
    } else if (kFound.m_rank < kCandidate.m_rank) {
        kList.Clear(iSlot);
        kList.Set(iSlot, kCandidate);
    }
}

} // namespace

bool RvDevilFusionFields::Read(const RvDevilDataTable* pkTable, int32_t iDevilId)
{
    const RvDevilDataRecord* pkRecord = pkTable ? pkTable->Find(iDevilId) : nullptr;
    if (!pkRecord)
        return false;
    // The type given to Get sets how many bytes are read and whether they are signed, so it has to
    // agree with the width noted beside each offset.
    m_lnc = pkRecord->Get<int16_t>(LNC_OFFSET);
    m_race = pkRecord->Get<uint8_t>(RACE_OFFSET);
    m_levelFactor = pkRecord->Get<uint8_t>(LEVEL_FACTOR_OFFSET);
    m_pairTier = pkRecord->Get<uint8_t>(PAIR_TIER_OFFSET);
    m_pairGroup = pkRecord->Get<uint8_t>(PAIR_GROUP_OFFSET);
    return true;
}

void RvFusionSkillParty::Reset()
{
    for (RvFusionSkillMember& kMember : m_members)
        kMember = RvFusionSkillMember();
    m_partnerObjectId = -1;
}

// Without the partner flag the stored partner id is left alone. The pair search depends on this:
// it rewrites index 1 again and again while the partner stays at index 0.
bool RvFusionSkillParty::SetMember(uint8_t ucIndex, int32_t iDevilId, uint16_t usValue, int64_t llObjectId,
                                   bool bPartner)
{
    if (ucIndex >= MEMBERS)
        return false;
    m_members[ucIndex] = RvFusionSkillMember{iDevilId, usValue, llObjectId};
    if (bPartner)
        m_partnerObjectId = llObjectId;
    return true;
}

bool RvFusionSkillParty::SetMember(uint8_t ucIndex, const RvFusionSkillMember& kMember, bool bPartner)
{
    return SetMember(ucIndex, kMember.m_devilId, kMember.m_value, kMember.m_objectId, bPartner);
}

bool RvFusionSkillParty::GetMember(uint8_t ucIndex, RvFusionSkillMember& kOut) const
{
    if (ucIndex >= MEMBERS || m_members[ucIndex].m_devilId == -1)
        return false;
    kOut = m_members[ucIndex];
    return true;
}

// Counts filled entries wherever they stand. The result equals the end of the used range only
// while the entries are packed from index 0.
int RvFusionSkillParty::CountMembers() const
{
    int iCount = 0;
    for (const RvFusionSkillMember& kMember : m_members) {
        if (kMember.m_devilId != -1)
            ++iCount;
    }
    return iCount;
}

uint8_t RvFusionSkillParty::GetPartnerMemberIndex() const
{
    // Empty members have object id -1 too, so -1 has to mean that no partner is set. An id that
    // belongs to no filled entry also ends in NO_INDEX.
    if (m_partnerObjectId == -1)
        return NO_INDEX;
    for (uint8_t i = 0; i < MEMBERS; ++i) {
        if (m_members[i].m_devilId != -1 && m_members[i].m_objectId == m_partnerObjectId)
            return i;
    }
    return NO_INDEX;
}

bool RvFusionSkillParty::GetPartnerMember(RvFusionSkillMember& kOut) const
{
    uint8_t ucIndex = GetPartnerMemberIndex();
    if (ucIndex == NO_INDEX)
        return false;
    kOut = m_members[ucIndex];
    return true;
}

int32_t RvFusionSkillParty::GetPartnerMemberId() const
{
    uint8_t ucIndex = GetPartnerMemberIndex();
    return ucIndex == NO_INDEX ? -1 : m_members[ucIndex].m_devilId;
}

bool RvFusionSkillParty::FindMemberForDevil(int32_t iDevilId, RvFusionSkillMember& kOut) const
{
    if (!IsRequiredDevil(iDevilId))
        return false;
    RvFusionSkillMember kPartner;
    // The partner is taken even when a duplicate has the greater value: a partner with 1000 beats
    // another member of the same devil with 5000. MatchFusionRecord needs this, since it rejects a
    // match without the partner.
    if (GetPartnerMember(kPartner) && kPartner.m_devilId == iDevilId) {
        kOut = kPartner;
        return true;
    }
    const RvFusionSkillMember* pkBest = nullptr;
    for (const RvFusionSkillMember& kMember : m_members) {
        if (kMember.m_devilId == iDevilId && (!pkBest || kMember.m_value > pkBest->m_value))
            pkBest = &kMember;
    }
    if (!pkBest)
        return false;
    kOut = *pkBest;
    return true;
}

void RvFusionSkillResult::Reset()
{
    m_record = RvFusionSkillRecord();
    for (RvFusionSkillMember& kMember : m_participants)
        kMember = RvFusionSkillMember();
    m_rank = 1;
    for (uint8_t& ucTag : m_raceTags)
        ucTag = 255;
}

// Packs the members to the front and stops at six, although the rank still counts a larger party
// in full. Places after the last one filled keep their old content, so the result should be reset
// first.
bool RvFusionSkillResult::FillParticipants(const RvFusionSkillParty& kParty)
{
    int iFilled = 0;
    for (uint8_t i = 0; i < RvFusionSkillParty::MEMBERS && iFilled < PARTICIPANTS; ++i) {
        RvFusionSkillMember kMember;
        if (kParty.GetMember(i, kMember))
            m_participants[iFilled++] = kMember;
    }
    return iFilled > 0;
}

// A slot is empty when its skill id is -1; no separate flag exists. Clear therefore relies on a
// default record carrying that id.
bool RvFusionSkillResultList::Get(int iSlot, RvFusionSkillResult& kOut) const
{
    if (iSlot < 0 || iSlot >= SLOTS || m_slots[iSlot].m_record.m_skillId == -1)
        return false;
    kOut = m_slots[iSlot];
    return true;
}

bool RvFusionSkillResultList::Set(int iSlot, const RvFusionSkillResult& kResult)
{
    if (iSlot < 0 || iSlot >= SLOTS)
        return false;
    m_slots[iSlot] = kResult;
    return true;
}

bool RvFusionSkillResultList::Clear(int iSlot)
{
    if (iSlot < 0 || iSlot >= SLOTS)
        return false;
    m_slots[iSlot].Reset();
    return true;
}

int RvFusionSkillResultList::Count() const
{
    int iCount = 0;
    for (const RvFusionSkillResult& kSlot : m_slots) {
        if (kSlot.m_record.m_skillId != -1)
            ++iCount;
    }
    return iCount;
}

int RvFusionSkillResultList::FindById(int32_t iSkillId, RvFusionSkillResult& kOut) const
{
    for (int i = 0; i < SLOTS; ++i) {
        // The first test keeps a search for id -1 from returning an empty slot as a hit.
        if (m_slots[i].m_record.m_skillId != -1 && m_slots[i].m_record.m_skillId == iSkillId) {
            kOut = m_slots[i];
            return i;
        }
    }
    return -1;
}

int GetRaceOrdinal(uint8_t ucRace)
{
    for (const RaceOrdinal& kEntry : g_akRaceOrdinals) {
        if (kEntry.ucRace == ucRace)
            return kEntry.iOrdinal;
    }
    // The high value usually pushes the average past 36: ordinals 2 and 127 average 64, which
    // leaves the tags unset. A large party can still absorb it: 127 and nine times 1 give 136 / 10
    // = 13.
    return 127;
}

int32_t GetPairSkillId(int iGroup, int iTier)
{
    if (iGroup < 0 || iGroup > 20 || iTier < 0 || iTier > 2)
        return -1;
    return g_aaiPairSkills[iGroup][iTier];
}

bool FindFusionRecord(const RvDevilFusionDataTable* pkFusions, int32_t iSkillId, RvFusionSkillRecord& kOut)
{
    // The table's own index is keyed on a byte; skills are told apart by their whole id.
    if (!pkFusions)
        return false;
    // A plain scan from the front. BuildFusionSkillResult runs it for every result it builds, so
    // each match costs up to one more pass over the table.
    for (int32_t i = 0; i < pkFusions->GetCount(); ++i) {
        RvFusionSkillRecord kRecord = RvFusionSkillRecord::FromData(*pkFusions->GetRecord(i));
        if (kRecord.m_skillId == iSkillId) {
            kOut = kRecord;
            return true;
        }
    }
    return false;
}

int CountRequiredDevils(const RvFusionSkillRecord& kRecord)
{
    int iCount = 0;
    for (int32_t iDevilId : kRecord.m_devilIds) {
        if (IsRequiredDevil(iDevilId))
            ++iCount;
    }
    return iCount;
}

bool MatchFusionRecord(const RvFusionSkillRecord& kRecord, const RvFusionSkillParty& kParty,
                       RvFusionSkillParty* pkMatched)
{
    int iFound = 0;
    bool bPartnerFound = false;
    for (int32_t iDevilId : kRecord.m_devilIds) {
        if (!IsRequiredDevil(iDevilId))
            continue;
        RvFusionSkillMember kMember;
        // One missing devil rejects the record at once, which can leave the matched party partly
        // filled. The caller has to reset that party before the next record.
        if (!kParty.FindMemberForDevil(iDevilId, kMember))
            return false;
        bool bPartner = kParty.GetPartnerObjectId() != -1 && kMember.m_objectId == kParty.GetPartnerObjectId();
        bPartnerFound = bPartnerFound || bPartner;
        // The running count serves as the index, so the matched party is packed from 0 in the
        // record's order, as the rank loop requires.
        if (pkMatched)
            pkMatched->SetMember(static_cast<uint8_t>(iFound), kMember, bPartner);
        ++iFound;
    }
    // A record without required devils reaches this line with both counts at 0 and still fails,
    // because no partner was found.
    return iFound == CountRequiredDevils(kRecord) && bPartnerFound;
}

// Averages the members' values with truncating division and turns the means into a percentage-like
// score where higher is better. Ordinary skills range from 40 to 150.
int32_t ComputeFusionSkillRank(const RvFusionSkillParty& kParty, int16_t sPlayerLnc, uint8_t ucSpecialFlag,
                               const RvDevilDataTable* pkDevils)
{
    const int n = kParty.CountMembers();
    if (n <= 0)
        return RV_FUSION_NO_RANK;
    int32_t iLevelSum = 0;
    int32_t iValueSum = 0;
    int32_t iLncSum = 0;
    int iSameRace = 0;
    uint8_t ucFirstRace = 0;
    for (int i = 0; i < n; ++i) {
        RvFusionSkillMember kMember;
        // The return value is not checked, because indices below the member count are filled in a
        // packed party.
        kParty.GetMember(static_cast<uint8_t>(i), kMember);
        RvDevilFusionFields kDevil;
        if (!kDevil.Read(pkDevils, kMember.m_devilId))
            return RV_FUSION_NO_RANK;
        if (i == 0)
            ucFirstRace = kDevil.m_race;
        iLevelSum += kDevil.m_levelFactor;
        iValueSum += kMember.m_value;
        // Absolute distances are summed, so members on opposite sides of the player's value do not
        // cancel out: 3000 above and 3000 below average 3000, not 0.
        iLncSum += std::abs(static_cast<int32_t>(kDevil.m_lnc) - static_cast<int32_t>(sPlayerLnc));
        if (kDevil.m_race == ucFirstRace)
            ++iSameRace;
    }
    const int32_t d = iLevelSum / n;
    const int32_t e = iValueSum / n;
    const int32_t f = iLncSum / n;
    // The special case comes after the loop, so a missing devil record fails special skills as
    // well, though their rank uses the member values alone.
    if (ucSpecialFlag != 0)
        return SpecialTerm(e);
    // Example: means of 10, 3000 and 5000 with a single race give 90 + 95 + 100 + 110 - 300 = 95.
    // With mixed races the result is 85.
    return LevelFactorTerm(d) + MemberValueTerm(e, 90) + LncDistanceTerm(f) + (iSameRace == n ? 110 : 100) - 300;
}

bool SetFusionRaceTags(const RvFusionSkillParty& kParty, RvFusionSkillResult& kResult, const RvDevilDataTable* pkDevils)
{
    int iSum = 0;
    int iCount = 0;
    for (uint8_t i = 0; i < RvFusionSkillParty::MEMBERS; ++i) {
        RvFusionSkillMember kMember;
        if (!kParty.GetMember(i, kMember))
            continue;
        RvDevilFusionFields kDevil;
        if (!kDevil.Read(pkDevils, kMember.m_devilId))
            return false;
        iSum += GetRaceOrdinal(kDevil.m_race);
        ++iCount;
    }
    if (iCount == 0)
        return false;
    // Example: races 1 and 3 have ordinals 2 and 6, the average is 4, and row index 3 supplies tag
    // 9 and three empty places.
    const int iAverage = iSum / iCount;
    // An average outside the table counts as success and leaves the tags as they were.
    if (iAverage < 1 || iAverage > 36)
        return true;
    for (int i = 0; i < RvFusionSkillResult::RACE_TAGS; ++i)
        kResult.m_raceTags[i] = g_aaucRaceTags[iAverage - 1][i];
    return true;
}

int32_t FindPairFusionSkill(const RvFusionSkillParty& kParty, const RvDevilDataTable* pkDevils,
                            const RvDevilFusionDataTable* pkFusions)
{
    const int iMembers = kParty.CountMembers();
    if (iMembers < 2 || kParty.GetPartnerObjectId() == -1 || !HasRecords(pkFusions))
        return -1;
    for (int32_t i = 0; i < pkFusions->GetCount(); ++i) {
        RvFusionSkillRecord kRecord = RvFusionSkillRecord::FromData(*pkFusions->GetRecord(i));
        // The counts must be equal, so a record needing fewer devils than the party holds is
        // passed over even when all of its devils are present.
        if (CountRequiredDevils(kRecord) == iMembers && MatchFusionRecord(kRecord, kParty, nullptr))
            return kRecord.m_skillId;
    }
    // The derived skill exists for pairs alone; a larger party needs a record of its own.
    if (iMembers > 2)
        return -1;

    RvFusionSkillMember kFirst;
    RvFusionSkillMember kSecond;
    kParty.GetMember(0, kFirst);
    kParty.GetMember(1, kSecond);
    // The pair group comes from the devil that is not the partner, so swapping the partner role
    // can change the skill. Levels and tiers below are taken from both.
    const RvFusionSkillMember& kOther = kParty.GetPartnerMemberIndex() == 0 ? kSecond : kFirst;
    RvDevilFusionFields kOtherDevil;
    if (!kOtherDevil.Read(pkDevils, kOther.m_devilId))
        return -1;
    RvDevilFusionFields kDevil0;
    RvDevilFusionFields kDevil1;
    if (!kDevil0.Read(pkDevils, kFirst.m_devilId) || !kDevil1.Read(pkDevils, kSecond.m_devilId))
        return -1;
    // Example: level factors 18 and 24 average 21, which adds 3. Pair tiers 2 and 3 halve to 2, so
    // t is 5 and the column is 1; group 6 then gives 40002.
    const int g = (kDevil0.m_levelFactor + kDevil1.m_levelFactor) / 2;
    int t = static_cast<uint8_t>(kDevil0.m_pairTier + kDevil1.m_pairTier) >> 1;
    if (g >= 25)
        t += 4;
    else if (g >= 20)
        t += 3;
    else if (g >= 16)
        t += 2;
    else if (g >= 11)
        t += 1;
    const int iTier = t <= 2 ? 0 : (t <= 5 ? 1 : 2);
    return GetPairSkillId(kOtherDevil.m_pairGroup, iTier);
}

bool BuildFusionSkillResult(int32_t iSkillId, const RvFusionSkillParty& kParty, int16_t sPlayerLnc,
                            RvFusionSkillResult& kResult, const RvDevilDataTable* pkDevils,
                            const RvDevilFusionDataTable* pkFusions)
{
    RvFusionSkillRecord kRecord;
    if (!FindFusionRecord(pkFusions, iSkillId, kRecord))
        return false;
    // The record is stored before the later checks, so a false return can leave the result partly
    // filled. SearchFusionSkills resets its candidate before each build.
    kResult.m_record = kRecord;
    if (kParty.CountMembers() < 2)
        return false;
    kResult.FillParticipants(kParty);
    const int32_t iRank = ComputeFusionSkillRank(kParty, sPlayerLnc, kRecord.m_specialFlag, pkDevils);
    // RV_FUSION_NO_RANK is the largest int32 value and would beat every real rank in KeepBetter,
    // so it has to be stopped here.
    if (iRank == RV_FUSION_NO_RANK)
        return false;
    kResult.m_rank = iRank;
    if (kRecord.m_specialFlag == 0)
        SetFusionRaceTags(kParty, kResult, pkDevils);
    return true;
}

bool SearchFusionSkills(const RvFusionSkillParty* pkParty, int16_t sPlayerLnc, RvFusionSkillResultList* pkList,
                        const RvDevilDataTable* pkDevils, const RvDevilFusionDataTable* pkFusions)
{
    if (!pkParty || !pkList)
        return false;
    RvFusionSkillResult kCandidate;
    RvFusionSkillParty kWork;
    // The list holds fifteen; the counter stops there instead of wrapping round.
    int iCounter = 0;
    if (!HasRecords(pkFusions))
        return false;

    for (int32_t i = 0; i < pkFusions->GetCount(); ++i) {
        RvFusionSkillRecord kRecord = RvFusionSkillRecord::FromData(*pkFusions->GetRecord(i));
        // Records for one or two devils are left to the pair pass below, which would otherwise
        // list them a second time.
        if (CountRequiredDevils(kRecord) <= 2)
            continue;
        kWork.Reset();
        if (!MatchFusionRecord(kRecord, *pkParty, &kWork))
            continue;
        kCandidate.Reset();
        if (BuildFusionSkillResult(kRecord.m_skillId, kWork, sPlayerLnc, kCandidate, pkDevils, pkFusions))
            KeepBetter(*pkList, kCandidate, iCounter);
    }

    RvFusionSkillMember kPartner;
    if (!pkParty->GetPartnerMember(kPartner))
        return false;
    kWork.Reset();
    // The partner stays at index 0 for the whole loop, and index 1 is overwritten with one other
    // member at a time.
    kWork.SetMember(0, kPartner, true);
    const int iMembers = pkParty->CountMembers();
    for (int i = 0; i < iMembers; ++i) {
        RvFusionSkillMember kMember;
        if (!pkParty->GetMember(static_cast<uint8_t>(i), kMember) || kMember.m_objectId == kPartner.m_objectId)
            continue;
        kWork.SetMember(1, kMember, false);
        kCandidate.Reset();
        if (kWork.CountMembers() < 2)
            continue;
        const int32_t iSkillId = FindPairFusionSkill(kWork, pkDevils, pkFusions);
        if (iSkillId == -1)
            continue;
        if (!BuildFusionSkillResult(iSkillId, kWork, sPlayerLnc, kCandidate, pkDevils, pkFusions))
            continue;
        RvFusionSkillResult kFound;
        // A special skill already listed competes by rank for its slot. Other pair results take a
        // new slot even when the skill is listed, so one skill can appear several times with
        // different second members.
        if (kCandidate.m_record.m_specialFlag != 0 && pkList->FindById(iSkillId, kFound) >= 0)
            KeepBetter(*pkList, kCandidate, iCounter);
        else if (iCounter < RvFusionSkillResultList::SLOTS)
            pkList->Set(iCounter++, kCandidate);
    }
    // True means that both passes ran; the list may still be empty.
    return true;
}
