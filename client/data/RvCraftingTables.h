#pragma once
// The typed tables of enchanting, tanks, disassembly, synthesis, modification, triple unions,
// key items, devil fusion and the devil compendium. Several are looked up by more than their
// id: a second or third key maps to the id of the first record in file order that carries it,
// and a group index lists every record of a key in file order.

#include "client/data/RvPlainRecord.h"
#include "client/data/RvTypedDataTable.h"

#include <cstdint>
#include <map>

typedef RvPlainRecord<6464> RvEnchantDataRecord;
class RvEnchantDataTable : public RvNarrowKeyTable<RvEnchantDataRecord, int16_t>
{
public:
    using RvNarrowKeyTable<RvEnchantDataRecord, int16_t>::RvNarrowKeyTable;
    ~RvEnchantDataTable() override;

    const RvEnchantDataRecord* FindByKey2(int32_t iKey) const;
    const RvEnchantDataRecord* FindByKey3(int32_t iKey) const;

protected:
    void IndexRecords(int32_t iCount) override;
    void ReleaseRecords() override;

private:
    std::map<uint32_t, int32_t> m_kKey2;
    std::map<uint32_t, int32_t> m_kKey3;
};

typedef RvPlainRecord<12> RvTankDataRecord;
class RvTankDataTable : public RvTypedDataTable<RvTankDataRecord>
{
public:
    using RvTypedDataTable<RvTankDataRecord>::RvTypedDataTable;
    ~RvTankDataTable() override;

    const RvTankDataRecord* FindByKey2(int32_t iKey) const;

protected:
    void IndexRecords(int32_t iCount) override;
    void ReleaseRecords() override;

private:
    std::map<uint32_t, int32_t> m_kKey2;
};

typedef RvPlainRecord<76> RvDisassemblyDataRecord;
class RvDisassemblyDataTable : public RvTypedDataTable<RvDisassemblyDataRecord>
{
public:
    using RvTypedDataTable<RvDisassemblyDataRecord>::RvTypedDataTable;
    ~RvDisassemblyDataTable() override;

    const RvDisassemblyDataRecord* FindByKey2(int32_t iKey) const;
    // By the low 8 bits of the key.
    const RvDisassemblyDataRecord* FindByKey3(int32_t iKey) const;
    // By the second key when some record has it, else by the third.
    const RvDisassemblyDataRecord* FindByKey2OrKey3(int32_t iKey2, uint8_t ucKey3) const;
    // The record of an item by its item id, else by its kind byte.
    const RvDisassemblyDataRecord* FindDisassembly(int32_t iItemId, uint8_t ucKind) const
    {
        return FindByKey2OrKey3(iItemId, ucKind);
    }

protected:
    void IndexRecords(int32_t iCount) override;
    void ReleaseRecords() override;

private:
    std::map<uint32_t, int32_t> m_kKey2; // non-zero keys only
    std::map<uint8_t, int32_t> m_kKey3;  // records without a second key
};

typedef RvPlainRecord<20> RvDisassemblyTriggerDataRecord;
class RvDisassemblyTriggerDataTable : public RvTypedDataTable<RvDisassemblyTriggerDataRecord>
{
public:
    using RvTypedDataTable<RvDisassemblyTriggerDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<128> RvSynthesisDataRecord;
class RvSynthesisDataTable : public RvTypedDataTable<RvSynthesisDataRecord>
{
public:
    typedef RvRecordGroup<const RvSynthesisDataRecord*> Group;
    typedef RvRecordGroup<int32_t> KeyList;

    using RvTypedDataTable<RvSynthesisDataRecord>::RvTypedDataTable;
    ~RvSynthesisDataTable() override;

    // The records whose int32 at 8 is the key.
    const Group* FindGroup(int32_t iKey) const;
    // The int32 values at 8 of the records whose int32 at 4 is the key, duplicates kept.
    const KeyList* FindKeyList(int32_t iKey) const;

protected:
    void IndexRecords(int32_t iCount) override;
    void ReleaseRecords() override;

private:
    std::map<uint32_t, Group> m_kGroups;
    std::map<uint32_t, KeyList> m_kKeyLists;
};

typedef RvPlainRecord<8> RvCSynthesisCatalystDataRecord;
class RvCSynthesisCatalystDataTable : public RvTypedDataTable<RvCSynthesisCatalystDataRecord>
{
public:
    typedef RvRecordGroup<const RvCSynthesisCatalystDataRecord*> Group;

    using RvTypedDataTable<RvCSynthesisCatalystDataRecord>::RvTypedDataTable;
    ~RvCSynthesisCatalystDataTable() override;

    // The records whose byte at 4 is the low 8 bits of the key.
    const Group* FindGroup(int32_t iKey) const;

protected:
    void IndexRecords(int32_t iCount) override;
    void ReleaseRecords() override;

private:
    std::map<uint8_t, Group> m_kGroups;
};

typedef RvPlainRecord<24> RvModificationDataRecord;
class RvModificationDataTable : public RvTypedDataTable<RvModificationDataRecord>
{
public:
    using RvTypedDataTable<RvModificationDataRecord>::RvTypedDataTable;
    ~RvModificationDataTable() override;

    // By the int32 at 12.
    const RvModificationDataRecord* FindByKey2(int32_t iKey) const;

protected:
    void IndexRecords(int32_t iCount) override;
    void ReleaseRecords() override;

private:
    std::map<uint32_t, int32_t> m_kKey2;
};

typedef RvPlainRecord<20> RvModificationTriggerDataRecord;
class RvModificationTriggerDataTable : public RvNarrowKeyTable<RvModificationTriggerDataRecord, uint8_t>
{
public:
    using RvNarrowKeyTable<RvModificationTriggerDataRecord, uint8_t>::RvNarrowKeyTable;
};

typedef RvPlainRecord<8> RvModifiedEffectDataRecord;
class RvModifiedEffectDataTable : public RvNarrowKeyTable<RvModifiedEffectDataRecord, uint8_t>
{
public:
    typedef RvRecordGroup<const RvModifiedEffectDataRecord*> Group;

    using RvNarrowKeyTable<RvModifiedEffectDataRecord, uint8_t>::RvNarrowKeyTable;
    ~RvModifiedEffectDataTable() override;

    // The records whose byte at 2 is the low 8 bits of the key.
    const Group* FindGroup(int32_t iKey) const;

protected:
    void IndexRecords(int32_t iCount) override;
    void ReleaseRecords() override;

private:
    std::map<uint8_t, Group> m_kGroups;
};

typedef RvPlainRecord<876> RvCModifiedEffectDataRecord;
class RvCModifiedEffectDataTable : public RvNarrowKeyTable<RvCModifiedEffectDataRecord, uint8_t>
{
public:
    using RvNarrowKeyTable<RvCModifiedEffectDataRecord, uint8_t>::RvNarrowKeyTable;
};

// A presence test: the record is its id alone.
typedef RvPlainRecord<4> RvModificationCatalystDataRecord;
class RvModificationCatalystDataTable : public RvTypedDataTable<RvModificationCatalystDataRecord>
{
public:
    using RvTypedDataTable<RvModificationCatalystDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<64> RvTriUnionSpecialDataRecord;
class RvTriUnionSpecialDataTable : public RvNarrowKeyTable<RvTriUnionSpecialDataRecord, uint8_t>
{
public:
    using RvNarrowKeyTable<RvTriUnionSpecialDataRecord, uint8_t>::RvNarrowKeyTable;
};

typedef RvPlainRecord<48> RvDevilFusionDataRecord;
class RvDevilFusionDataTable : public RvNarrowKeyTable<RvDevilFusionDataRecord, uint8_t>
{
public:
    using RvNarrowKeyTable<RvDevilFusionDataRecord, uint8_t>::RvNarrowKeyTable;
};

// The devil compendium; it counts, over the records whose flag at 14 is set, the distinct
// entry numbers (uint32 at 4) and devil ids (uint32 at 8) below 4096.
typedef RvPlainRecord<28> RvDevilBookDataRecord;
class RvDevilBookDataTable : public RvTypedDataTable<RvDevilBookDataRecord>
{
public:
    static constexpr uint32_t ENTRY_LIMIT = 4096;

    RvDevilBookDataTable();
    RvDevilBookDataTable(const char* pcBinaryPath, const char* pcSchemaPath);
    ~RvDevilBookDataTable() override;
    static RvDevilBookDataTable* GetInstance() { return ms_pkInstance; }

    int32_t GetEntryTotal() const { return m_iEntryTotal; }
    int32_t GetDevilTotal() const { return m_iDevilTotal; }

protected:
    void IndexRecords(int32_t iCount) override;

private:
    static RvDevilBookDataTable* ms_pkInstance;
    int32_t m_iEntryTotal;
    int32_t m_iDevilTotal;
};
