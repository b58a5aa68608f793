#pragma once
// The base of every game data table. A table takes two sources, a binary record file and
// its schema text (two files it reads itself, or two buffers a loader has decrypted), and
// ReadTableBinary turns them into a record array that the typed table owns and indexes.
//
// A load fails (result 0, no records, nothing half-filled) when a source is missing, the
// schema is malformed, the schema's record does not match the typed record (size, or the
// places, kinds and item sizes of its text, list and map members), the file's list field count differs
// from the schema's, or the file ends before the last record. The tables log nothing.
//
// A typed table (RvTypedDataTable gives the pattern) supplies the four virtual operations
// and releases its records in its own destructor: the base cannot call them from its own.

#include "client/data/RvBinaryReader.h"
#include "client/data/RvRecordLayout.h"
#include "client/data/RvSchemaReader.h"
#include "client/data/SchemaElement.h"
#include "engine/system/NiMemory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct RvNestedType;

class RvDataTable : public NiMemObject
{
public:
    static constexpr size_t PATH_SIZE = 256;
    // Larger source files are refused before they are read.
    static constexpr int32_t MAX_SOURCE_SIZE = 0x10000000;

    // With paths the table reads both files itself (file mode); without, it waits for
    // SetSourceBuffers. A path longer than 255 characters is refused at load time rather
    // than cut into another file's name.
    explicit RvDataTable(const char* pcBinaryPath = nullptr, const char* pcSchemaPath = nullptr);
    virtual ~RvDataTable();
    RvDataTable(const RvDataTable&) = delete;
    RvDataTable& operator=(const RvDataTable&) = delete;

    // Buffer mode: both buffers must stay valid until ReadTableBinary returns; the table
    // keeps copies of everything it loads and forgets the buffers afterwards.
    void SetSourceBuffers(const void* pvBinary, int32_t iBinarySize, const char* pcSchema, int32_t iSchemaSize);

    // 1 when the table loaded, 0 otherwise (the table is then empty).
    int ReadTableBinary();

    int16_t GetRecordCount() const { return m_sRecordCount; }
    int16_t GetListFieldCount() const { return m_sListFieldCount; }
    int32_t GetRecordSize() const { return m_iRecordSize; }
    const std::vector<SchemaElement>& GetElements() const { return m_kElements; }
    const char* GetBinaryPath() const { return m_acBinaryPath; }
    const char* GetSchemaPath() const { return m_acSchemaPath; }
    bool IsFileMode() const { return m_bFileMode; }
    // The record size and owning members a schema of this table must lay out (for tools that write tables).
    RvRecordLayout GetTypedLayout() const { return GetRecordLayout(); }

protected:
    // A new array of iCount records (zeroed, then constructed where the record type needs
    // it), kept by the typed table; null when it cannot be had.
    virtual void* AllocateRecords(int32_t iCount) = 0;
    // Empties the indices and frees the record array.
    virtual void ReleaseRecords() = 0;
    // Enters records 0..iCount-1 into the indices.
    virtual void IndexRecords(int32_t iCount) = 0;
    // The typed record's size and owning members, checked against the parsed schema.
    virtual RvRecordLayout GetRecordLayout() const = 0;

    // Parses the schema text: record count x record size, or 0 or less for a failed parse.
    int32_t ParseTableSchema();
    // True when the parsed elements lay out exactly the typed record: its size, and at each
    // text, list or map member's offset an element of that kind whose items have the member's
    // item size (and, for maps, its key rule). The schema's type names are data: a list of
    // another type with items of that size fills the record's member. kMemberTypes gets, per
    // element, the record member's own type for list and map elements (null elsewhere).
    bool CheckRecordLayout(std::vector<const RvNestedType*>& kMemberTypes) const;
    // Fills the allocated record array from the binary file: 1, or 0 when it ended early.
    int FillRecords();

private:
    int Load();
    bool ReadSourceFiles();
    bool ReadCounts();
    bool FileHoldsRecords() const;
    void ForgetSources();
    void Empty();

    char m_acBinaryPath[PATH_SIZE];
    char m_acSchemaPath[PATH_SIZE];
    bool m_bPathTooLong;
    RvSchemaReader m_kSchemaReader;
    RvBinaryReader m_kBinaryReader;
    std::vector<SchemaElement> m_kElements;
    const char* m_pcSchemaBuffer;
    const unsigned char* m_pucBinaryBuffer;
    char* m_pcReadSchema;           // file mode: what this load read, freed after it
    unsigned char* m_pucReadBinary; // file mode
    void* m_pvRecords;
    int32_t m_iSchemaSize;
    int32_t m_iBinarySize;
    int16_t m_sRecordCount;
    int16_t m_sListFieldCount;
    bool m_bFileMode;
    std::vector<int16_t> m_kListCounts;              // record-major, L per record
    std::vector<const RvNestedType*> m_kMemberTypes; // per element: the record's list or map type
    int32_t m_iRecordSize;
};
