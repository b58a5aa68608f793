#pragma once
// Per-packet figures of one direction of a session: count, bytes, largest and smallest
// packet by packet id, and their text dump. Sessions keep none unless statistics are enabled.

#include "engine/system/NiMemory.h"

#include <cstdint>
#include <map>
#include <string>

class KvPacketStatistics : public NiMemObject
{
public:
    struct Record
    {
        uint16_t m_usPacketId;
        std::string m_kName;
        int64_t m_llTotal;
        int m_iLargest;
        int m_iSmallest; // 0 until the first packet
        int m_iCount;
    };

    // Enters the id with its name when it has no record yet.
    void Register(uint16_t usPacketId, const std::string& kName);
    // Counts one packet of iSize bytes; a record without a name takes a non-empty one.
    void Count(uint16_t usPacketId, const std::string& kName, int iSize);
    // The header line and one line per record in ascending id; false when the file cannot
    // be opened.
    bool Dump(const char* pcPath) const;

    const Record* Find(uint16_t usPacketId) const;
    size_t GetSize() const { return m_kRecords.size(); }

private:
    std::map<uint16_t, Record> m_kRecords;
};
