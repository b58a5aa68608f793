#include "updater/FileEntry.h"

bool FileEntry::operator<(const FileEntry& kOther) const
{
    const bool bOwn = m_kPath.find("TalveriUpdate") != std::string::npos;
    const bool bOtherOwn = kOther.m_kPath.find("TalveriUpdate") != std::string::npos;
    if (bOwn != bOtherOwn)
        return bOwn;
    if (m_kPath.size() != kOther.m_kPath.size())
        return m_kPath.size() < kOther.m_kPath.size();
    return m_kPath < kOther.m_kPath;
}

bool FileEntry::SameAs(const FileEntry& kOther) const
{
    return m_kPath == kOther.m_kPath && m_bCompressed == kOther.m_bCompressed &&
           m_kPayloadDigest == kOther.m_kPayloadDigest && m_kPayloadSize == kOther.m_kPayloadSize &&
           m_kFileDigest == kOther.m_kFileDigest && m_kFileSize == kOther.m_kFileSize;
}

bool IsGameFolderPath(const std::string& kPath)
{
    if (kPath.empty() || kPath[0] == '\\' || kPath[0] == '/')
        return false;
    if (kPath.size() >= 2 && kPath[1] == ':')
        return false;
    size_t stStart = 0;
    while (stStart <= kPath.size()) {
        size_t stEnd = kPath.find_first_of("\\/", stStart);
        if (stEnd == std::string::npos)
            stEnd = kPath.size();
        if (kPath.compare(stStart, stEnd - stStart, "..") == 0)
            return false;
        stStart = stEnd + 1;
    }
    return true;
}
