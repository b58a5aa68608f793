#pragma once
// The writer side of the binary table format, for tools, tests and benchmarks: collects
// records field by field and lays out the file (record count, list field count, the
// record-major list counts, then the records).
//
//     RvTableFileWriter kWriter(1);  // one list or map field per record
//     kWriter.BeginRecord();
//     kWriter.AddInt32(7);
//     kWriter.AddText("name");
//     kWriter.AddCount(2);           // the list field's item count, then its items
//     kWriter.AddInt32(10);
//     kWriter.AddInt32(11);
//     std::string kFile = kWriter.Bytes();

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class RvTableFileWriter
{
public:
    explicit RvTableFileWriter(int16_t sListFields);

    void BeginRecord();
    // The next list or map item count of the current record (in schema order).
    void AddCount(int16_t sCount);

    void AddBytes(const void* pvBytes, size_t stCount);
    void AddInt8(int8_t cValue);
    void AddUInt8(uint8_t ucValue);
    void AddInt16(int16_t sValue);
    void AddUInt16(uint16_t usValue);
    void AddInt32(int32_t iValue);
    void AddUInt32(uint32_t uiValue);
    void AddFloat(float fValue);
    // A text element: its byte count (the text and its NUL), then the bytes.
    void AddText(const std::string& kText);
    // A text element of exactly these bytes, terminator or not.
    void AddTextBytes(const void* pvBytes, uint32_t uiCount);

    int32_t GetRecordCount() const { return static_cast<int32_t>(m_kRecords.size()); }
    // The whole file. A record given fewer counts than the list field count gets zeros.
    std::string Bytes() const;

private:
    struct PendingRecord
    {
        std::vector<int16_t> kCounts;
        std::string kBytes;
    };

    PendingRecord& Current();

    int16_t m_sListFields;
    std::vector<PendingRecord> m_kRecords;
};
