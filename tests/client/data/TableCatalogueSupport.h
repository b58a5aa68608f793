#pragma once
// Builds a table's sources in memory: a schema text and records laid out as raw bytes with
// chosen fields, then loads a typed table from them in buffer mode.

#include "client/data/RvDataTable.h"
#include "client/data/RvTableFileWriter.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace catalogue_test {

// A record's plain bytes with values placed at offsets.
class RawRecord
{
public:
    explicit RawRecord(size_t stSize) : m_kBytes(stSize, '\0') {}
    template <class T> RawRecord& Put(size_t stOffset, T kValue)
    {
        std::memcpy(&m_kBytes[stOffset], &kValue, sizeof(kValue));
        return *this;
    }
    RawRecord& PutText(size_t stOffset, const char* pcText)
    {
        std::memcpy(&m_kBytes[stOffset], pcText, std::strlen(pcText) + 1);
        return *this;
    }
    const std::string& Bytes() const { return m_kBytes; }

private:
    std::string m_kBytes;
};

// A schema for a plain record of that size: one raw array covering all of it.
inline std::string PlainSchema(size_t stSize)
{
    return "ary\tu8\t" + std::to_string(stSize) + "\tbytes\n";
}

// A file of plain records.
inline std::string PlainFile(const std::vector<RawRecord>& kRecords)
{
    RvTableFileWriter kWriter(0);
    for (const RawRecord& kRecord : kRecords) {
        kWriter.BeginRecord();
        kWriter.AddBytes(kRecord.Bytes().data(), kRecord.Bytes().size());
    }
    return kWriter.Bytes();
}

// The schema and a file of message records (id, text), as "CMessageDataFormat.txt" lays them out.
inline constexpr const char* kMessageRecordSchema = "ind\ts32\tid\nstring\ttext\n";
inline std::string MessageRecordFile(const std::vector<std::pair<int32_t, std::string>>& kMessages)
{
    RvTableFileWriter kWriter(0);
    for (const auto& kMessage : kMessages) {
        kWriter.BeginRecord();
        kWriter.AddInt32(kMessage.first);
        kWriter.AddText(kMessage.second);
    }
    return kWriter.Bytes();
}

inline int LoadFromBuffers(RvDataTable& kTable, const std::string& kBinary, const std::string& kSchema)
{
    kTable.SetSourceBuffers(kBinary.data(), static_cast<int32_t>(kBinary.size()), kSchema.data(),
                            static_cast<int32_t>(kSchema.size()));
    return kTable.ReadTableBinary();
}

} // namespace catalogue_test
