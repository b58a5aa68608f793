// The updater's verification-cache reader on arbitrary files: every entry it takes holds no
// field over its width, and writing the cache and reading it back gives the same entries
// for paths without white space, also after the widest line the writer makes.

#include "fuzz/FuzzSupport.h"

#include "updater/VerifyCache.h"

#include <cctype>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > (1u << 20))
        return 0;
    GetVerifyCache().clear();
    if (!FuzzWriteScratch(VERIFY_CACHE_FILE, pucData, stSize))
        __builtin_trap();
    LoadVerifyCache();
    const std::map<std::string, FileEntry> kLoaded = GetVerifyCache();
    for (const auto& kPair : kLoaded) {
        const FileEntry& kEntry = kPair.second;
        if (kEntry.m_kPath.empty() || kEntry.m_kPath.size() > FILE_ENTRY_PATH_MAX ||
            kEntry.m_kPayloadDigest.size() > FILE_ENTRY_CACHE_DIGEST_MAX ||
            kEntry.m_kPayloadSize.size() > FILE_ENTRY_SIZE_MAX ||
            kEntry.m_kFileDigest.size() > FILE_ENTRY_CACHE_DIGEST_MAX ||
            kEntry.m_kFileSize.size() > FILE_ENTRY_SIZE_MAX)
            __builtin_trap();
    }
    // The widest entry the writer writes goes first in path order: what follows must still be read.
    std::map<std::string, FileEntry> kWritten = kLoaded;
    FileEntry kWidest;
    kWidest.m_kPath.assign(FILE_ENTRY_PATH_MAX, '!');
    kWidest.m_kPayloadDigest.assign(FILE_ENTRY_CACHE_DIGEST_MAX, 'd');
    kWidest.m_kPayloadSize.assign(FILE_ENTRY_SIZE_MAX, '9');
    kWidest.m_kFileDigest.assign(FILE_ENTRY_CACHE_DIGEST_MAX, 'f');
    kWidest.m_kFileSize.assign(FILE_ENTRY_SIZE_MAX, '9');
    if (!kLoaded.empty() && kWritten.emplace(kWidest.m_kPath, kWidest).second)
        RememberVerifiedEntry(kWidest);
    SaveVerifyCache();
    if (!GetVerifyCache().empty())
        __builtin_trap();
    LoadVerifyCache();
    for (const auto& kPair : kWritten) {
        // an entry with all six fields comes back as it went
        const FileEntry& kEntry = kPair.second;
        if (kEntry.m_kFileSize.empty())
            continue;
        const auto kBack = GetVerifyCache().find(kPair.first);
        if (kBack == GetVerifyCache().end() || !kBack->second.SameAs(kEntry))
            __builtin_trap();
    }
    GetVerifyCache().clear();
    return 0;
}
