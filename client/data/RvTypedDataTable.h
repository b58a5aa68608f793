#pragma once
// The pattern every typed table follows: a record array of one record type filled in file
// order, an id index from each record's key to the record, and Find by id.
//
// The record type is a plain structure laid out exactly as the schema: its size is the
// schema's record size, text fields are RvTextMember, list and map fields are the member
// types of RvNestedType.h. A record with such members lists them with RV_RECORD_MEMBERS
// (RvRecordLayout.h); a record without them must be trivially copyable. Fields of schema
// type "bool" are bytes (uint8_t): the file may hold any value there. The key is the int32 at the start of the record
// unless the class overrides RecordKey; an index insert never replaces, so the first record of a key wins. Keys are
// ordered as unsigned 32-bit values.
//
// A class with extra indices overrides IndexRecords (calling this one) and ReleaseRecords
// (emptying its own indices, then calling this one).

#include "client/data/RvDataTable.h"

#include <cstring>
#include <map>
#include <new>
#include <type_traits>

template <class Record> class RvTypedDataTable : public RvDataTable
{
public:
    typedef std::map<uint32_t, const Record*> Index;

    RvTypedDataTable() : RvDataTable(nullptr, nullptr), m_pkRecords(nullptr), m_iRecordCount(0) {}
    RvTypedDataTable(const char* pcBinaryPath, const char* pcSchemaPath)
        : RvDataTable(pcBinaryPath, pcSchemaPath), m_pkRecords(nullptr), m_iRecordCount(0)
    {
    }
    ~RvTypedDataTable() override { RvTypedDataTable::ReleaseRecords(); }

    // The record with that id, or null.
    const Record* Find(int32_t iId) const
    {
        typename Index::const_iterator kAt = m_kIndex.find(static_cast<uint32_t>(iId));
        return kAt == m_kIndex.end() ? nullptr : kAt->second;
    }
    const Record* GetRecords() const { return m_pkRecords; }
    int32_t GetCount() const { return m_iRecordCount; }
    // Record i in file order, or null outside 0..count-1.
    const Record* GetRecord(int32_t i) const { return i >= 0 && i < m_iRecordCount ? &m_pkRecords[i] : nullptr; }
    const Index& GetIndex() const { return m_kIndex; }

    static RvRecordLayout RecordLayout()
    {
        if constexpr (requires { Record::Members(); }) {
            RvMemberSlots kSlots = Record::Members();
            return RvRecordLayout{static_cast<uint32_t>(sizeof(Record)), kSlots.pkSlots, kSlots.uiCount};
        } else {
            static_assert(std::is_trivially_copyable_v<Record>,
                          "a record with text, list or map members lists them with RV_RECORD_MEMBERS");
            return RvRecordLayout{static_cast<uint32_t>(sizeof(Record)), nullptr, 0};
        }
    }

protected:
    void* AllocateRecords(int32_t iCount) override
    {
        RvTypedDataTable::ReleaseRecords();
        if (iCount <= 0)
            return nullptr;
        size_t stBytes = sizeof(Record) * static_cast<size_t>(iCount);
        void* pvMem = NiAllocAligned(stBytes, alignof(Record) < 16 ? 16 : alignof(Record));
        if (!pvMem)
            return nullptr;
        // Every record starts as zero bytes, which is also the empty state of its members.
        std::memset(pvMem, 0, stBytes);
        Record* pkRecords = static_cast<Record*>(pvMem);
        if constexpr (!std::is_trivially_default_constructible_v<Record>) {
            for (int32_t i = 0; i < iCount; ++i)
                new (&pkRecords[i]) Record();
        }
        m_pkRecords = pkRecords;
        m_iRecordCount = iCount;
        return pkRecords;
    }

    void ReleaseRecords() override
    {
        m_kIndex.clear();
        if (!m_pkRecords)
            return;
        if constexpr (!std::is_trivially_destructible_v<Record>) {
            for (int32_t i = m_iRecordCount; i > 0; --i)
                m_pkRecords[i - 1].~Record();
        }
        NiFreeAligned(m_pkRecords);
        m_pkRecords = nullptr;
        m_iRecordCount = 0;
    }

    void IndexRecords(int32_t iCount) override
    {
        for (int32_t i = 0; i < iCount && i < m_iRecordCount; ++i)
            m_kIndex.emplace(RecordKey(m_pkRecords[i]), &m_pkRecords[i]);
    }

    RvRecordLayout GetRecordLayout() const override { return RecordLayout(); }

    // The index key of a record: its leading int32 (a narrower record reads what it has).
    virtual uint32_t RecordKey(const Record& kRecord) const
    {
        int32_t iId = 0;
        std::memcpy(&iId, reinterpret_cast<const unsigned char*>(&kRecord),
                    sizeof(Record) < sizeof(iId) ? sizeof(Record) : sizeof(iId));
        return static_cast<uint32_t>(iId);
    }

    Index m_kIndex;
    Record* m_pkRecords;
    int32_t m_iRecordCount;
};
