#pragma once
// The typed tables of zones, skills, expert classes, player characters, devils, models and
// statuses. Plain records are their schema's bytes; the records with list or map members
// keep them at the offsets the data files fix, the bytes between as raw ranges.

#include "client/data/RvNestedType.h"
#include "client/data/RvPlainRecord.h"
#include "client/data/RvTypedDataTable.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

typedef RvPlainRecord<1384> RvZoneDataRecord;
class RvZoneDataTable : public RvTypedDataTable<RvZoneDataRecord>
{
public:
    using RvTypedDataTable<RvZoneDataRecord>::RvTypedDataTable;
};

struct RvSkillDataRecord
{
    unsigned char m_aucHead[12]; // id at 0, int32 at 4
    // The skill code walks the lists at 144 and 164, not the one at 12: the 4-byte list it reads
    // (stat modifiers, the partner AI's target kinds, the cost modifiers' sub-list) is the one
    // at 164. The list at 12 is loaded and kept, read by no one.
    RvSkillTbl m_kHeadList;
    unsigned char m_aucBody[20]; // group key (int32) at 32
    RvCostTbl m_kCosts;
    unsigned char m_aucMiddle[88];
    RvAddStatusTbl m_kAddStatus;
    unsigned char m_aucAfterStatus[8];
    RvConditionTbl m_kConditions;
    unsigned char m_aucTail[32];

    int32_t GetGroupKey() const { return RvRecordValue<int32_t>(*this, 32); }

    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvSkillDataRecord, m_kHeadList), RV_MEMBER_SLOT(RvSkillDataRecord, m_kCosts),
                      RV_MEMBER_SLOT(RvSkillDataRecord, m_kAddStatus), RV_MEMBER_SLOT(RvSkillDataRecord, m_kConditions))
};
static_assert(offsetof(RvSkillDataRecord, m_kHeadList) == 12);
static_assert(offsetof(RvSkillDataRecord, m_kCosts) == 44);
static_assert(offsetof(RvSkillDataRecord, m_kAddStatus) == 144);
static_assert(offsetof(RvSkillDataRecord, m_kConditions) == 164);
static_assert(sizeof(RvSkillDataRecord) == 208);

class RvSkillDataTable : public RvTypedDataTable<RvSkillDataRecord>
{
public:
    typedef std::vector<const RvSkillDataRecord*> Group;

    using RvTypedDataTable<RvSkillDataRecord>::RvTypedDataTable;
    ~RvSkillDataTable() override;

    // The records of one group key in file order, or null.
    const Group* FindGroup(int32_t iGroupKey) const;

protected:
    void IndexRecords(int32_t iCount) override;
    void ReleaseRecords() override;

private:
    std::map<int32_t, Group> m_kGroups;
};

typedef RvPlainRecord<33300> RvCSkillDataRecord;
class RvCSkillDataTable : public RvTypedDataTable<RvCSkillDataRecord>
{
public:
    using RvTypedDataTable<RvCSkillDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<2304> RvExpertClassDataRecord;
class RvExpertClassDataTable : public RvTypedDataTable<RvExpertClassDataRecord>
{
public:
    // Where a skill is learnt: the expert class (record id), its rank and its slot.
    struct SkillEntry
    {
        int32_t iExpertClassId;
        int32_t iRank;
        int32_t iSlot;
    };
    static constexpr int32_t RANK_COUNT = 11;
    static constexpr int32_t SLOT_COUNT = 10;
    static constexpr int32_t VALUE_COUNT = 4;

    using RvTypedDataTable<RvExpertClassDataRecord>::RvTypedDataTable;
    ~RvExpertClassDataTable() override;

    // The first place in file order that teaches the skill, or null (0 is never a skill).
    const SkillEntry* FindSkill(int32_t iSkillId) const;

protected:
    void IndexRecords(int32_t iCount) override;
    void ReleaseRecords() override;

private:
    std::map<int32_t, SkillEntry> m_kSkills;
};

typedef RvPlainRecord<116> RvExpertTitleDataRecord;
class RvExpertTitleDataTable : public RvTypedDataTable<RvExpertTitleDataRecord>
{
public:
    RvExpertTitleDataTable();
    RvExpertTitleDataTable(const char* pcBinaryPath, const char* pcSchemaPath);
    ~RvExpertTitleDataTable() override;
    // The table built last, until it is destroyed; null otherwise.
    static RvExpertTitleDataTable* GetInstance() { return ms_pkInstance; }

private:
    static RvExpertTitleDataTable* ms_pkInstance;
};

struct RvPCDataRecord
{
    unsigned char m_aucHead[84];
    RvUnionTbl m_kUnions;
    RvExpertGrowthTbl m_kGrowth;
    unsigned char m_aucTail[248]; // int32 at 108

    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvPCDataRecord, m_kUnions), RV_MEMBER_SLOT(RvPCDataRecord, m_kGrowth))
};
static_assert(offsetof(RvPCDataRecord, m_kUnions) == 84);
static_assert(offsetof(RvPCDataRecord, m_kGrowth) == 96);
static_assert(offsetof(RvPCDataRecord, m_aucTail) == 108);
static_assert(sizeof(RvPCDataRecord) == 356);

class RvPCDataTable : public RvTypedDataTable<RvPCDataRecord>
{
public:
    using RvTypedDataTable<RvPCDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<2208> RvDevilDataRecord;
class RvDevilDataTable : public RvTypedDataTable<RvDevilDataRecord>
{
public:
    RvDevilDataTable();
    RvDevilDataTable(const char* pcBinaryPath, const char* pcSchemaPath);
    ~RvDevilDataTable() override;
    static RvDevilDataTable* GetInstance() { return ms_pkInstance; }

private:
    static RvDevilDataTable* ms_pkInstance;
};

typedef RvPlainRecord<136> RvDevilLVUpRateDataRecord;
class RvDevilLVUpRateDataTable : public RvTypedDataTable<RvDevilLVUpRateDataRecord>
{
public:
    using RvTypedDataTable<RvDevilLVUpRateDataRecord>::RvTypedDataTable;
};

struct RvCModelDataRecord
{
    unsigned char m_aucHead[156];
    RvCModelMotionMap m_kMotions;

    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvCModelDataRecord, m_kMotions))
};
static_assert(offsetof(RvCModelDataRecord, m_kMotions) == 156);
static_assert(sizeof(RvCModelDataRecord) == 168);
// The record of the model tables ("CModelData" and its sister files).
typedef RvCModelDataRecord CModelData;

// Three independent objects of this class hold the three model tables.
class RvCModelDataTable : public RvTypedDataTable<RvCModelDataRecord>
{
public:
    using RvTypedDataTable<RvCModelDataRecord>::RvTypedDataTable;
};

struct RvStatusDataRecord
{
    unsigned char m_aucHead[12]; // byte at 4
    RvConditionTbl m_kConditions;
    unsigned char m_aucTail[24]; // byte at 44

    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvStatusDataRecord, m_kConditions))
};
static_assert(offsetof(RvStatusDataRecord, m_kConditions) == 12);
static_assert(sizeof(RvStatusDataRecord) == 48);

class RvStatusDataTable : public RvTypedDataTable<RvStatusDataRecord>
{
public:
    using RvTypedDataTable<RvStatusDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<1020> RvCStatusDataRecord;
class RvCStatusDataTable : public RvTypedDataTable<RvCStatusDataRecord>
{
public:
    using RvTypedDataTable<RvCStatusDataRecord>::RvTypedDataTable;
};
