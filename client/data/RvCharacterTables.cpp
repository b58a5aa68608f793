#include "client/data/RvCharacterTables.h"

RvSkillDataTable::~RvSkillDataTable()
{
    RvSkillDataTable::ReleaseRecords();
}

const RvSkillDataTable::Group* RvSkillDataTable::FindGroup(int32_t iGroupKey) const
{
    std::map<int32_t, Group>::const_iterator kAt = m_kGroups.find(iGroupKey);
    return kAt == m_kGroups.end() ? nullptr : &kAt->second;
}

void RvSkillDataTable::IndexRecords(int32_t iCount)
{
    RvTypedDataTable<RvSkillDataRecord>::IndexRecords(iCount);
    for (int32_t i = 0; i < iCount && i < m_iRecordCount; ++i)
        m_kGroups[m_pkRecords[i].GetGroupKey()].push_back(&m_pkRecords[i]);
}

void RvSkillDataTable::ReleaseRecords()
{
    m_kGroups.clear();
    RvTypedDataTable<RvSkillDataRecord>::ReleaseRecords();
}

RvExpertClassDataTable::~RvExpertClassDataTable()
{
    RvExpertClassDataTable::ReleaseRecords();
}

const RvExpertClassDataTable::SkillEntry* RvExpertClassDataTable::FindSkill(int32_t iSkillId) const
{
    std::map<int32_t, SkillEntry>::const_iterator kAt = m_kSkills.find(iSkillId);
    return kAt == m_kSkills.end() ? nullptr : &kAt->second;
}

void RvExpertClassDataTable::IndexRecords(int32_t iCount)
{
    for (int32_t i = 0; i < iCount && i < m_iRecordCount; ++i) {
        const RvExpertClassDataRecord& kRecord = m_pkRecords[i];
        int32_t iClassId = kRecord.Get<int32_t>(0);
        for (int32_t iRank = 0; iRank < RANK_COUNT; ++iRank) {
            for (int32_t iSlot = 0; iSlot < SLOT_COUNT; ++iSlot) {
                for (int32_t iValue = 0; iValue < VALUE_COUNT; ++iValue) {
                    int32_t iSkill = kRecord.Get<int32_t>(16 + 204 * iRank + 20 * iSlot + 4 * iValue);
                    if (iSkill != 0)
                        m_kSkills.emplace(iSkill, SkillEntry{iClassId, iRank, iSlot});
                }
            }
        }
    }
    RvTypedDataTable<RvExpertClassDataRecord>::IndexRecords(iCount);
}

void RvExpertClassDataTable::ReleaseRecords()
{
    m_kSkills.clear();
    RvTypedDataTable<RvExpertClassDataRecord>::ReleaseRecords();
}

RvExpertTitleDataTable* RvExpertTitleDataTable::ms_pkInstance = nullptr;

RvExpertTitleDataTable::RvExpertTitleDataTable()
{
    ms_pkInstance = this;
}

RvExpertTitleDataTable::RvExpertTitleDataTable(const char* pcBinaryPath, const char* pcSchemaPath)
    : RvTypedDataTable<RvExpertTitleDataRecord>(pcBinaryPath, pcSchemaPath)
{
    ms_pkInstance = this;
}

RvExpertTitleDataTable::~RvExpertTitleDataTable()
{
    ms_pkInstance = nullptr;
}

RvDevilDataTable* RvDevilDataTable::ms_pkInstance = nullptr;

RvDevilDataTable::RvDevilDataTable()
{
    ms_pkInstance = this;
}

RvDevilDataTable::RvDevilDataTable(const char* pcBinaryPath, const char* pcSchemaPath)
    : RvTypedDataTable<RvDevilDataRecord>(pcBinaryPath, pcSchemaPath)
{
    ms_pkInstance = this;
}

RvDevilDataTable::~RvDevilDataTable()
{
    ms_pkInstance = nullptr;
}
