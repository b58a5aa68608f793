#include "client/data/RvCraftingTables.h"

#include <bitset>

namespace {

template <class Map, class Table>
auto FindCraftingByKey(const Map& kKeys, typename Map::key_type kKey, const Table& kTable) -> decltype(kTable.Find(0))
{
    typename Map::const_iterator kAt = kKeys.find(kKey);
    return kAt == kKeys.end() ? nullptr : kTable.Find(kAt->second);
}

template <class Map>
auto FindCraftingGroup(const Map& kGroups, typename Map::key_type kKey) -> const typename Map::mapped_type*
{
    typename Map::const_iterator kAt = kGroups.find(kKey);
    return kAt == kGroups.end() ? nullptr : &kAt->second;
}

template <class Map, class Entry> void AppendCraftingGroup(Map& kGroups, typename Map::key_type kKey, Entry kEntry)
{
    typename Map::mapped_type& kGroup = kGroups[kKey];
    kGroup.iKey = static_cast<int32_t>(kKey);
    kGroup.kEntries.push_back(kEntry);
}

} // namespace

RvEnchantDataTable::~RvEnchantDataTable()
{
    RvEnchantDataTable::ReleaseRecords();
}

const RvEnchantDataRecord* RvEnchantDataTable::FindByKey2(int32_t iKey) const
{
    return FindCraftingByKey(m_kKey2, static_cast<uint32_t>(iKey), *this);
}

const RvEnchantDataRecord* RvEnchantDataTable::FindByKey3(int32_t iKey) const
{
    return FindCraftingByKey(m_kKey3, static_cast<uint32_t>(iKey), *this);
}

void RvEnchantDataTable::IndexRecords(int32_t iCount)
{
    RvNarrowKeyTable<RvEnchantDataRecord, int16_t>::IndexRecords(iCount);
    for (int32_t i = 0; i < iCount && i < m_iRecordCount; ++i) {
        int32_t iId = m_pkRecords[i].Get<int16_t>(0);
        m_kKey2.emplace(m_pkRecords[i].Get<uint32_t>(4), iId);
        m_kKey3.emplace(m_pkRecords[i].Get<uint32_t>(8), iId);
    }
}

void RvEnchantDataTable::ReleaseRecords()
{
    m_kKey2.clear();
    m_kKey3.clear();
    RvNarrowKeyTable<RvEnchantDataRecord, int16_t>::ReleaseRecords();
}

RvTankDataTable::~RvTankDataTable()
{
    RvTankDataTable::ReleaseRecords();
}

const RvTankDataRecord* RvTankDataTable::FindByKey2(int32_t iKey) const
{
    return FindCraftingByKey(m_kKey2, static_cast<uint32_t>(iKey), *this);
}

void RvTankDataTable::IndexRecords(int32_t iCount)
{
    RvTypedDataTable<RvTankDataRecord>::IndexRecords(iCount);
    for (int32_t i = 0; i < iCount && i < m_iRecordCount; ++i)
        m_kKey2.emplace(m_pkRecords[i].Get<uint32_t>(4), m_pkRecords[i].Get<int32_t>(0));
}

void RvTankDataTable::ReleaseRecords()
{
    m_kKey2.clear();
    RvTypedDataTable<RvTankDataRecord>::ReleaseRecords();
}

RvDisassemblyDataTable::~RvDisassemblyDataTable()
{
    RvDisassemblyDataTable::ReleaseRecords();
}

const RvDisassemblyDataRecord* RvDisassemblyDataTable::FindByKey2(int32_t iKey) const
{
    return FindCraftingByKey(m_kKey2, static_cast<uint32_t>(iKey), *this);
}

const RvDisassemblyDataRecord* RvDisassemblyDataTable::FindByKey3(int32_t iKey) const
{
    return FindCraftingByKey(m_kKey3, static_cast<uint8_t>(iKey & 0xFF), *this);
}

const RvDisassemblyDataRecord* RvDisassemblyDataTable::FindByKey2OrKey3(int32_t iKey2, uint8_t ucKey3) const
{
    std::map<uint32_t, int32_t>::const_iterator kAt2 = m_kKey2.find(static_cast<uint32_t>(iKey2));
    if (kAt2 != m_kKey2.end())
        return Find(kAt2->second);
    return FindByKey3(ucKey3);
}

void RvDisassemblyDataTable::IndexRecords(int32_t iCount)
{
    RvTypedDataTable<RvDisassemblyDataRecord>::IndexRecords(iCount);
    for (int32_t i = 0; i < iCount && i < m_iRecordCount; ++i) {
        int32_t iId = m_pkRecords[i].Get<int32_t>(0);
        uint32_t uiKey2 = m_pkRecords[i].Get<uint32_t>(4);
        uint8_t ucKey3 = m_pkRecords[i].Get<uint8_t>(8);
        if (uiKey2 != 0)
            m_kKey2.emplace(uiKey2, iId);
        else if (ucKey3 != 0)
            m_kKey3.emplace(ucKey3, iId);
    }
}

void RvDisassemblyDataTable::ReleaseRecords()
{
    m_kKey2.clear();
    m_kKey3.clear();
    RvTypedDataTable<RvDisassemblyDataRecord>::ReleaseRecords();
}

RvSynthesisDataTable::~RvSynthesisDataTable()
{
    RvSynthesisDataTable::ReleaseRecords();
}

const RvSynthesisDataTable::Group* RvSynthesisDataTable::FindGroup(int32_t iKey) const
{
    return FindCraftingGroup(m_kGroups, static_cast<uint32_t>(iKey));
}

const RvSynthesisDataTable::KeyList* RvSynthesisDataTable::FindKeyList(int32_t iKey) const
{
    return FindCraftingGroup(m_kKeyLists, static_cast<uint32_t>(iKey));
}

void RvSynthesisDataTable::IndexRecords(int32_t iCount)
{
    RvTypedDataTable<RvSynthesisDataRecord>::IndexRecords(iCount);
    for (int32_t i = 0; i < iCount && i < m_iRecordCount; ++i) {
        const RvSynthesisDataRecord* pkRecord = &m_pkRecords[i];
        AppendCraftingGroup(m_kGroups, pkRecord->Get<uint32_t>(8), pkRecord);
        AppendCraftingGroup(m_kKeyLists, pkRecord->Get<uint32_t>(4), pkRecord->Get<int32_t>(8));
    }
}

void RvSynthesisDataTable::ReleaseRecords()
{
    m_kGroups.clear();
    m_kKeyLists.clear();
    RvTypedDataTable<RvSynthesisDataRecord>::ReleaseRecords();
}

RvCSynthesisCatalystDataTable::~RvCSynthesisCatalystDataTable()
{
    RvCSynthesisCatalystDataTable::ReleaseRecords();
}

const RvCSynthesisCatalystDataTable::Group* RvCSynthesisCatalystDataTable::FindGroup(int32_t iKey) const
{
    return FindCraftingGroup(m_kGroups, static_cast<uint8_t>(iKey & 0xFF));
}

void RvCSynthesisCatalystDataTable::IndexRecords(int32_t iCount)
{
    RvTypedDataTable<RvCSynthesisCatalystDataRecord>::IndexRecords(iCount);
    for (int32_t i = 0; i < iCount && i < m_iRecordCount; ++i)
        AppendCraftingGroup(m_kGroups, m_pkRecords[i].Get<uint8_t>(4), &m_pkRecords[i]);
}

void RvCSynthesisCatalystDataTable::ReleaseRecords()
{
    m_kGroups.clear();
    RvTypedDataTable<RvCSynthesisCatalystDataRecord>::ReleaseRecords();
}

RvModificationDataTable::~RvModificationDataTable()
{
    RvModificationDataTable::ReleaseRecords();
}

const RvModificationDataRecord* RvModificationDataTable::FindByKey2(int32_t iKey) const
{
    return FindCraftingByKey(m_kKey2, static_cast<uint32_t>(iKey), *this);
}

void RvModificationDataTable::IndexRecords(int32_t iCount)
{
    RvTypedDataTable<RvModificationDataRecord>::IndexRecords(iCount);
    for (int32_t i = 0; i < iCount && i < m_iRecordCount; ++i)
        m_kKey2.emplace(m_pkRecords[i].Get<uint32_t>(12), m_pkRecords[i].Get<int32_t>(0));
}

void RvModificationDataTable::ReleaseRecords()
{
    m_kKey2.clear();
    RvTypedDataTable<RvModificationDataRecord>::ReleaseRecords();
}

RvModifiedEffectDataTable::~RvModifiedEffectDataTable()
{
    RvModifiedEffectDataTable::ReleaseRecords();
}

const RvModifiedEffectDataTable::Group* RvModifiedEffectDataTable::FindGroup(int32_t iKey) const
{
    return FindCraftingGroup(m_kGroups, static_cast<uint8_t>(iKey & 0xFF));
}

void RvModifiedEffectDataTable::IndexRecords(int32_t iCount)
{
    RvNarrowKeyTable<RvModifiedEffectDataRecord, uint8_t>::IndexRecords(iCount);
    for (int32_t i = 0; i < iCount && i < m_iRecordCount; ++i)
        AppendCraftingGroup(m_kGroups, m_pkRecords[i].Get<uint8_t>(2), &m_pkRecords[i]);
}

void RvModifiedEffectDataTable::ReleaseRecords()
{
    m_kGroups.clear();
    RvNarrowKeyTable<RvModifiedEffectDataRecord, uint8_t>::ReleaseRecords();
}

RvDevilBookDataTable* RvDevilBookDataTable::ms_pkInstance = nullptr;

RvDevilBookDataTable::RvDevilBookDataTable() : m_iEntryTotal(0), m_iDevilTotal(0)
{
    ms_pkInstance = this;
}

RvDevilBookDataTable::RvDevilBookDataTable(const char* pcBinaryPath, const char* pcSchemaPath)
    : RvTypedDataTable<RvDevilBookDataRecord>(pcBinaryPath, pcSchemaPath), m_iEntryTotal(0), m_iDevilTotal(0)
{
    ms_pkInstance = this;
}

RvDevilBookDataTable::~RvDevilBookDataTable()
{
    ms_pkInstance = nullptr;
}

void RvDevilBookDataTable::IndexRecords(int32_t iCount)
{
    std::bitset<ENTRY_LIMIT> kEntries;
    std::bitset<ENTRY_LIMIT> kDevils;
    m_iEntryTotal = 0;
    m_iDevilTotal = 0;
    RvTypedDataTable<RvDevilBookDataRecord>::IndexRecords(iCount);
    for (int32_t i = 0; i < iCount && i < m_iRecordCount; ++i) {
        const RvDevilBookDataRecord& kRecord = m_pkRecords[i];
        if (kRecord.Get<uint8_t>(14) == 0)
            continue;
        uint32_t uiEntry = kRecord.Get<uint32_t>(4);
        if (uiEntry < ENTRY_LIMIT && !kEntries.test(uiEntry)) {
            kEntries.set(uiEntry);
            ++m_iEntryTotal;
        }
        uint32_t uiDevil = kRecord.Get<uint32_t>(8);
        if (uiDevil < ENTRY_LIMIT && !kDevils.test(uiDevil)) {
            kDevils.set(uiDevil);
            ++m_iDevilTotal;
        }
    }
}
