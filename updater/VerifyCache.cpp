#include "updater/VerifyCache.h"

#include "updater/UpdaterLog.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The widths of a line's fields, which the reader takes and the writer keeps to.
constexpr size_t s_astCacheFieldWidth[6] = {FILE_ENTRY_PATH_MAX,         FILE_ENTRY_CACHE_DIGEST_MAX,
                                            FILE_ENTRY_SIZE_MAX,         FILE_ENTRY_CACHE_DIGEST_MAX,
                                            FILE_ENTRY_SIZE_MAX,         VERIFY_CACHE_FLAG_MAX};

// Reads one cache line into the entry. False when the line yields nothing or a field is
// longer than its width (logged).
bool ReadCacheLine(const char* pcLine, FileEntry& kEntry)
{
    std::string akField[6];
    const char* pc = pcLine;
    for (int i = 0; i < 6; ++i) {
        while (*pc && std::isspace(static_cast<unsigned char>(*pc)))
            ++pc;
        const char* pcStart = pc;
        while (*pc && !std::isspace(static_cast<unsigned char>(*pc)))
            ++pc;
        const size_t stLength = static_cast<size_t>(pc - pcStart);
        if (stLength == 0)
            break;
        if (stLength > s_astCacheFieldWidth[i]) {
            WriteUpdaterLog("%s : line with a field over its width skipped\n", VERIFY_CACHE_FILE);
            return false;
        }
        akField[i].assign(pcStart, stLength);
    }
    if (akField[0].empty())
        return false;
    kEntry.m_kPath = akField[0];
    kEntry.m_kPayloadDigest = akField[1];
    kEntry.m_kPayloadSize = akField[2];
    kEntry.m_kFileDigest = akField[3];
    kEntry.m_kFileSize = akField[4];
    kEntry.m_bCompressed = std::atoi(akField[5].c_str()) != 0;
    return true;
}

} // namespace

std::map<std::string, FileEntry>& GetVerifyCache()
{
    static std::map<std::string, FileEntry> s_kCache;
    return s_kCache;
}

void LoadVerifyCache()
{
    FILE* pkFile = fopen(VERIFY_CACHE_FILE, "r");
    if (!pkFile)
        return;
    char acLine[VERIFY_CACHE_LINE_MAX + 2];
    while (std::fgets(acLine, sizeof(acLine), pkFile)) {
        const size_t stLength = std::strlen(acLine);
        if (stLength > VERIFY_CACHE_LINE_MAX && acLine[stLength - 1] != '\n')
            break; // a longer line ends the reading
        FileEntry kEntry;
        if (ReadCacheLine(acLine, kEntry))
            GetVerifyCache().emplace(kEntry.m_kPath, kEntry);
    }
    std::fclose(pkFile);
}

void SaveVerifyCache()
{
    std::map<std::string, FileEntry>& kCache = GetVerifyCache();
    if (kCache.empty())
        return;
    if (FILE* pkFile = fopen(VERIFY_CACHE_FILE, "w")) {
        for (const auto& kPair : kCache) {
            const FileEntry& kEntry = kPair.second;
            const size_t astLength[5] = {kEntry.m_kPath.size(), kEntry.m_kPayloadDigest.size(),
                                         kEntry.m_kPayloadSize.size(), kEntry.m_kFileDigest.size(),
                                         kEntry.m_kFileSize.size()};
            bool bFits = true;
            size_t stLine = 6; // the five blanks and the flag
            for (int i = 0; i < 5; ++i) {
                bFits = bFits && astLength[i] <= s_astCacheFieldWidth[i];
                stLine += astLength[i];
            }
            // The reader would refuse the line, or stop at it; such a file is digested again next time.
            if (!bFits) {
                WriteUpdaterLog("%s : entry with a field over its width not written\n", VERIFY_CACHE_FILE);
                continue;
            }
            if (stLine > VERIFY_CACHE_LINE_MAX) {
                WriteUpdaterLog("%s : entry of %s not written, its line is longer than %d characters\n",
                                VERIFY_CACHE_FILE, kEntry.m_kPath.c_str(), VERIFY_CACHE_LINE_MAX);
                continue;
            }
            std::fprintf(pkFile, "%s %s %s %s %s %d\n", kEntry.m_kPath.c_str(), kEntry.m_kPayloadDigest.c_str(),
                         kEntry.m_kPayloadSize.c_str(), kEntry.m_kFileDigest.c_str(), kEntry.m_kFileSize.c_str(),
                         kEntry.m_bCompressed ? 1 : 0);
            std::fflush(pkFile);
        }
        std::fclose(pkFile);
    }
    kCache.clear();
}

bool IsEntryCached(const FileEntry& kEntry)
{
    const auto kFound = GetVerifyCache().find(kEntry.m_kPath);
    return kFound != GetVerifyCache().end() && kFound->second.SameAs(kEntry);
}

void RememberVerifiedEntry(const FileEntry& kEntry)
{
    GetVerifyCache()[kEntry.m_kPath] = kEntry;
}
