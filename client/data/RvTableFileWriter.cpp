/*
 * Collects each record's list counts and field bytes separately, because the file puts the counts
 * of all records ahead of the first record's data. The Add methods write to the last record begun,
 * and Bytes joins the parts without changing them, so it can be called repeatedly.
 */
#include "client/data/RvTableFileWriter.h"

#include <cstring>

namespace {

void RvWriterAppendLittleEndian(std::string& kOut, uint64_t ullValue, size_t stBytes)
{
    // Shifting puts the lowest byte first whatever the host's byte order: 0x0102 in two bytes
    // becomes 02 01.
    for (size_t i = 0; i < stBytes; ++i)
        kOut.push_back(static_cast<char>(ullValue >> (8 * i)));
}

} // namespace

RvTableFileWriter::RvTableFileWriter(int16_t sListFields) : m_sListFields(sListFields < 0 ? 0 : sListFields)
{
}

void RvTableFileWriter::BeginRecord()
{
    m_kRecords.emplace_back();
}

RvTableFileWriter::PendingRecord& RvTableFileWriter::Current()
{
    // An Add before the first BeginRecord opens a record itself, so back() is never called on an
    // empty list.
    if (m_kRecords.empty())
        BeginRecord();
    return m_kRecords.back();
}

void RvTableFileWriter::AddCount(int16_t sCount)
{
    Current().kCounts.push_back(sCount);
}

void RvTableFileWriter::AddBytes(const void* pvBytes, size_t stCount)
{
    if (pvBytes && stCount)
        Current().kBytes.append(static_cast<const char*>(pvBytes), stCount);
}

void RvTableFileWriter::AddInt8(int8_t cValue)
{
    RvWriterAppendLittleEndian(Current().kBytes, static_cast<uint8_t>(cValue), 1);
}

void RvTableFileWriter::AddUInt8(uint8_t ucValue)
{
    RvWriterAppendLittleEndian(Current().kBytes, ucValue, 1);
}

void RvTableFileWriter::AddInt16(int16_t sValue)
{
    RvWriterAppendLittleEndian(Current().kBytes, static_cast<uint16_t>(sValue), 2);
}

void RvTableFileWriter::AddUInt16(uint16_t usValue)
{
    RvWriterAppendLittleEndian(Current().kBytes, usValue, 2);
}

void RvTableFileWriter::AddInt32(int32_t iValue)
{
    RvWriterAppendLittleEndian(Current().kBytes, static_cast<uint32_t>(iValue), 4);
}

void RvTableFileWriter::AddUInt32(uint32_t uiValue)
{
    RvWriterAppendLittleEndian(Current().kBytes, uiValue, 4);
}

void RvTableFileWriter::AddFloat(float fValue)
{
    uint32_t uiBits;
    // Copies the bit pattern; a cast would convert the value, turning 1.5 into 1.
    std::memcpy(&uiBits, &fValue, sizeof(uiBits));
    AddUInt32(uiBits);
}

void RvTableFileWriter::AddText(const std::string& kText)
{
    // The count includes the NUL that c_str() supplies: "name" is written as 5 and then five
    // bytes.
    AddTextBytes(kText.c_str(), static_cast<uint32_t>(kText.size() + 1));
}

void RvTableFileWriter::AddTextBytes(const void* pvBytes, uint32_t uiCount)
{
    AddUInt32(uiCount);
    AddBytes(pvBytes, uiCount);
}

std::string RvTableFileWriter::Bytes() const
{
    std::string kOut;
    RvWriterAppendLittleEndian(kOut, static_cast<uint16_t>(m_kRecords.size()), 2);
    RvWriterAppendLittleEndian(kOut, static_cast<uint16_t>(m_sListFields), 2);
    for (const PendingRecord& kRecord : m_kRecords) {
        // Counts beyond the list field count are left out. Two records with one list field give 4
        // header bytes and 4 count bytes, so records start at offset 8.
        for (int16_t k = 0; k < m_sListFields; ++k) {
            int16_t sCount = static_cast<size_t>(k) < kRecord.kCounts.size() ? kRecord.kCounts[k] : 0;
            RvWriterAppendLittleEndian(kOut, static_cast<uint16_t>(sCount), 2);
        }
    }
    for (const PendingRecord& kRecord : m_kRecords)
        kOut += kRecord.kBytes;
    return kOut;
}
