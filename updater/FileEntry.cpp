#include "updater/FileEntry.h"

#include <cctype>
#include <cstring>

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

bool NamesGameFolderFile(const std::string& kPath, const char* pcName)
{
    std::string kOnly;
    size_t stStart = 0;
    while (stStart <= kPath.size()) {
        size_t stEnd = kPath.find_first_of("\\/", stStart);
        if (stEnd == std::string::npos)
            stEnd = kPath.size();
        std::string kPart = kPath.substr(stStart, stEnd - stStart);
        stStart = stEnd + 1;
        if (kPart.empty() || kPart == ".")
            continue;
        if (!kOnly.empty())
            return false; // a second component: in a folder
        kOnly = kPart;
    }
    while (!kOnly.empty() && (kOnly.back() == '.' || kOnly.back() == ' '))
        kOnly.pop_back();
    const size_t stName = std::strlen(pcName);
    if (kOnly.size() != stName)
        return false;
    for (size_t i = 0; i < stName; ++i)
        if (std::tolower(static_cast<unsigned char>(kOnly[i])) != std::tolower(static_cast<unsigned char>(pcName[i])))
            return false;
    return true;
}

bool StartsWithGameFolderName(const std::string& kPath, const char* pcName)
{
    size_t stStart = 0;
    while (stStart <= kPath.size()) {
        size_t stEnd = kPath.find_first_of("\\/", stStart);
        if (stEnd == std::string::npos)
            stEnd = kPath.size();
        std::string kPart = kPath.substr(stStart, stEnd - stStart);
        stStart = stEnd + 1;
        if (kPart.empty() || kPart == ".")
            continue;
        return NamesGameFolderFile(kPart, pcName);
    }
    return false;
}
