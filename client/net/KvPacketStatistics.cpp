/*
 * Keeps one record per packet id in an ordered map, which Count updates and Dump writes out.
 */
#include "client/net/KvPacketStatistics.h"

// The dump is a text file of the platform: CR LF line ends.
#include <windows.h>

#include <cstdio>

void KvPacketStatistics::Register(uint16_t usPacketId, const std::string& kName)
{
    // emplace leaves an existing record alone, so registering an id again resets neither its name
    // nor its figures.
    m_kRecords.emplace(usPacketId, Record{usPacketId, kName, 0, 0, 0, 0});
}

void KvPacketStatistics::Count(uint16_t usPacketId, const std::string& kName, int iSize)
{
    auto kIt = m_kRecords.find(usPacketId);
    if (kIt == m_kRecords.end())
        kIt = m_kRecords.emplace(usPacketId, Record{usPacketId, kName, 0, 0, 0, 0}).first;
    else if (kIt->second.m_kName.empty() && !kName.empty())
        kIt->second.m_kName = kName;
    Record& kRecord = kIt->second;
    kRecord.m_llTotal += iSize;
    // Zero marks a smallest size not yet set, so the first packet replaces it. Sizes 40, 12 and 90
    // give smallest 12, largest 90, total 142 and count 3.
    if (kRecord.m_iSmallest == 0 || iSize < kRecord.m_iSmallest)
        kRecord.m_iSmallest = iSize;
    if (iSize > kRecord.m_iLargest)
        kRecord.m_iLargest = iSize;
    ++kRecord.m_iCount;
}

bool KvPacketStatistics::Dump(const char* pcPath) const
{
    FILE* pkFile = pcPath ? fopen(pcPath, "w") : nullptr;
    if (!pkFile)
        return false;
    fprintf(pkFile, "[PID],[NAME],[COUNT],[TOTAL],[MAX],[MIN]\n");
    for (const auto& kEntry : m_kRecords) {
        const Record& kRecord = kEntry.second;
        fprintf(pkFile, "%d,%s,%d,%lld,%d,%d\n", kRecord.m_usPacketId, kRecord.m_kName.c_str(), kRecord.m_iCount,
                static_cast<long long>(kRecord.m_llTotal), kRecord.m_iLargest, kRecord.m_iSmallest);
    }
    fclose(pkFile);
    return true;
}

const KvPacketStatistics::Record* KvPacketStatistics::Find(uint16_t usPacketId) const
{
    // The pointer stays valid while other ids are added, since a std::map does not move its
    // elements.
    auto kIt = m_kRecords.find(usPacketId);
    return kIt == m_kRecords.end() ? nullptr : &kIt->second;
}
