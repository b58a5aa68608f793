/*
 * Ties each record layout to a table template, so that loading and lookup come from the base
 * classes and little code is needed here. The tables differ mainly in their record type and in
 * whether they use RvTypedDataTable or the narrow-key base with a uint16_t or uint8_t key. Only
 * the item record spells out nested members; the others are RvPlainRecord types.
 */
#pragma once
// The typed tables of items, equipment models, shops, prizes, exchanges and valuables.

#include "client/data/RvNestedType.h"
#include "client/data/RvPlainRecord.h"
#include "client/data/RvTypedDataTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct RvItemDataRecord
{
    unsigned char m_aucHead[12]; // byte at 5
    RvCorrectTbl m_kCorrect;
    unsigned char m_aucBody[36];
    RvSkillTbl m_kValues; // int32 items
    unsigned char m_aucTail[4];

    // Names the two members that are more than plain bytes; the byte arrays around them need no
    // entry.
    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvItemDataRecord, m_kCorrect), RV_MEMBER_SLOT(RvItemDataRecord, m_kValues))
};
// Pins the offsets: 12 head bytes, a 12-byte member, 36 body bytes, another 12-byte member and 4
// tail bytes make 76. Nested members are filled through byte addresses, so a shifted field would
// send items into the wrong bytes.
static_assert(offsetof(RvItemDataRecord, m_kCorrect) == 12);
static_assert(offsetof(RvItemDataRecord, m_kValues) == 60);
static_assert(sizeof(RvItemDataRecord) == 76);

class RvItemDataTable : public RvTypedDataTable<RvItemDataRecord>
{
public:
    using RvTypedDataTable<RvItemDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<1908> RvCItemDataRecord;
// Declares its own constructors instead of inheriting them, since each must also record the object
// in ms_pkInstance. GetInstance gives null until a table is constructed and again after its
// destruction.
class RvCItemDataTable : public RvTypedDataTable<RvCItemDataRecord>
{
public:
    RvCItemDataTable();
    RvCItemDataTable(const char* pcBinaryPath, const char* pcSchemaPath);
    ~RvCItemDataTable() override;
    static RvCItemDataTable* GetInstance() { return ms_pkInstance; }

private:
    static RvCItemDataTable* ms_pkInstance;
};

typedef RvPlainRecord<1044> RvCEquipModelDataRecord;
class RvCEquipModelDataTable : public RvTypedDataTable<RvCEquipModelDataRecord>
{
public:
    using RvTypedDataTable<RvCEquipModelDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<24> RvShopProductDataRecord;
class RvShopProductDataTable : public RvTypedDataTable<RvShopProductDataRecord>
{
public:
    using RvTypedDataTable<RvShopProductDataRecord>::RvTypedDataTable;
};

// Prize lists: every record of one id is kept, in file order; Find gives the first.
typedef RvPlainRecord<12> RvCFortuneDataRecord;
class RvCFortuneDataTable : public RvNarrowKeyTable<RvCFortuneDataRecord, uint16_t>
{
public:
    using RvNarrowKeyTable<RvCFortuneDataRecord, uint16_t>::RvNarrowKeyTable;

    // Every record of the id, in file order (empty when there is none).
    std::vector<const RvCFortuneDataRecord*> FindAll(int32_t iId) const;
};

typedef RvPlainRecord<2604> RvExchangeDataRecord;
class RvExchangeDataTable : public RvTypedDataTable<RvExchangeDataRecord>
{
public:
    using RvTypedDataTable<RvExchangeDataRecord>::RvTypedDataTable;
};

typedef RvPlainRecord<712> RvCValuablesDataRecord;
class RvCValuablesDataTable : public RvNarrowKeyTable<RvCValuablesDataRecord, uint16_t>
{
public:
    using RvNarrowKeyTable<RvCValuablesDataRecord, uint16_t>::RvNarrowKeyTable;
};

typedef RvPlainRecord<880> RvCKeyItemDataRecord;
// A uint8_t key can tell at most 256 ids apart.
class RvCKeyItemDataTable : public RvNarrowKeyTable<RvCKeyItemDataRecord, uint8_t>
{
public:
    using RvNarrowKeyTable<RvCKeyItemDataRecord, uint8_t>::RvNarrowKeyTable;
};

typedef RvPlainRecord<1228> RvTimeLimitDataRecord;
class RvTimeLimitDataTable : public RvTypedDataTable<RvTimeLimitDataRecord>
{
public:
    using RvTypedDataTable<RvTimeLimitDataRecord>::RvTypedDataTable;
};
